# The PS RAB test cases against the fixture gateway in the other valid layouts of its PFCP
# session and of its transport layer addresses (the gateway's variant.* switches): each must pass
# as against the default. And against a gateway whose FARs never name one of the tunnel ends
# (fault.pfcp_no_tunnel_end): TC_ps_rab_assignment must fail, its reason naming the missing end.
# Included from CMakeLists.txt inside its if(TARGET hnbgw-tests), with its variables.
# Each run: its name, the setting, its test cases separated by blanks.
set(ps_rab_cases "TC_ps_rab_assignment TC_ps_rab_assignment_concurrent TC_ps_rab_release")
set(ps_rab_runs
    "own_fteid|variant.pfcp_own_fteid=1|${ps_rab_cases}"
    "core_pdr_at_modification|variant.pfcp_core_pdr_at_modification=1|${ps_rab_cases}"
    "several_update_far|variant.pfcp_mod_layout=several_update_far|${ps_rab_cases}"
    "create_far|variant.pfcp_mod_layout=create_far|${ps_rab_cases}"
    # The CS RAB's addresses go through the same reading as the PS RAB's.
    "tla_nsap|variant.tla_nsap=1|TC_ps_rab_assignment TC_ps_rab_assignment_concurrent TC_rab_assignment")
set(ps_rab_tests)
foreach(run IN LISTS ps_rab_runs)
  string(REPLACE "|" ";" fields "${run}")
  list(GET fields 0 name)
  list(GET fields 1 setting)
  list(GET fields 2 cases)
  separate_arguments(cases)
  add_test(NAME suite_ps_rab_variant_${name}
           COMMAND ${ZUVOZ_OWN_NETNS} ${fixture_run} ${CMAKE_CURRENT_BINARY_DIR}/suite_ps_rab_variant_${name} ${run_suite}
                   --set ${setting} -- ${options} ${cases})
  list(APPEND ps_rab_tests suite_ps_rab_variant_${name})
endforeach()
foreach(end hnb sgsn)
  string(TOUPPER ${end} whose)
  add_test(NAME suite_ps_rab_fault_no_tunnel_end_${end}
           COMMAND ${ZUVOZ_OWN_NETNS} ${fixture_run} ${CMAKE_CURRENT_BINARY_DIR}/suite_ps_rab_fault_no_tunnel_end_${end}
                   ${run_suite} --set fault.pfcp_no_tunnel_end=${end}
                   --fail TC_ps_rab_assignment "the UPF never learnt the ${whose}'s GTP-U end" -- ${options})
  list(APPEND ps_rab_tests suite_ps_rab_fault_no_tunnel_end_${end})
endforeach()
set_tests_properties(${ps_rab_tests} PROPERTIES LABELS "suite;ps-rab" TIMEOUT 400 SKIP_RETURN_CODE 77
                     RESOURCE_LOCK "${default_ports_lock}" ENVIRONMENT "BUILD_DIR=${CMAKE_BINARY_DIR}")
