# The CS and PS RAB test cases against the fixture gateway doing its RAB work in another valid
# order (the gateway's variant.* switches): each run's test cases must all pass. And the fault
# the second RAB assignment test exists to catch: it must fail, for the reason that names it.
# Included from the suite's block of CMakeLists.txt (fixture_run, run_suite, options are its).
set(cs_release_runs
    "release_teardown_first|TC_rab_assignment TC_rab_assignment_concurrent TC_rab_release TC_rab_release_abnormal TC_rab_assign_fail TC_second_rab_assignment TC_ps_rab_assignment TC_ps_rab_release TC_ps_rab_release_abnormal"
    "crcx_cn_first|TC_rab_assignment TC_rab_assignment_concurrent TC_rab_release TC_rab_assign_fail TC_rab_assign_mgw_iuup_addr_chg TC_second_rab_assignment"
    "crcx_together|TC_rab_assignment TC_rab_assignment_concurrent TC_rab_release TC_rab_assign_fail TC_rab_assign_mgw_iuup_addr_chg TC_second_rab_assignment"
    "mdcx_before_forward|TC_rab_assignment TC_rab_assignment_concurrent TC_rab_assign_fail TC_rab_assign_mgw_iuup_addr_chg TC_second_rab_assignment")
foreach(run IN LISTS cs_release_runs)
  string(REPLACE "|" ";" fields "${run}")
  list(GET fields 0 variant)
  list(GET fields 1 cases)
  string(REPLACE " " ";" cases "${cases}")
  set(name suite_rab_variant_${variant})
  # The run's table: every test case passes.
  set(expected ${CMAKE_CURRENT_BINARY_DIR}/${name}.expected)
  set(lines "")
  foreach(tc IN LISTS cases)
    string(APPEND lines "${tc} pass\n")
  endforeach()
  file(WRITE ${expected} "${lines}")
  list(LENGTH cases n)
  math(EXPR run_timeout "120 + 55 * ${n}")
  add_test(NAME ${name}
           COMMAND ${ZUVOZ_OWN_NETNS} ${fixture_run} ${CMAKE_CURRENT_BINARY_DIR}/${name} ${run_suite}
                   --set variant.${variant}=1 -- ${options} --expected ${expected} ${cases})
  set_tests_properties(${name} PROPERTIES LABELS "suite;rab" TIMEOUT ${run_timeout} SKIP_RETURN_CODE 77
                       RESOURCE_LOCK "${default_ports_lock}" ENVIRONMENT "BUILD_DIR=${CMAKE_BINARY_DIR}")
endforeach()

add_test(NAME suite_rab_fault_dlcx_on_second_rab
         COMMAND ${ZUVOZ_OWN_NETNS} ${fixture_run} ${CMAKE_CURRENT_BINARY_DIR}/suite_rab_fault_dlcx_on_second_rab ${run_suite}
                 --set fault.dlcx_on_second_rab=1
                 --fail TC_second_rab_assignment "the gateway deleted the RAB's standing MGW connection" -- ${options})
set_tests_properties(suite_rab_fault_dlcx_on_second_rab PROPERTIES LABELS "suite;rab" TIMEOUT 240 SKIP_RETURN_CODE 77
                     RESOURCE_LOCK "${default_ports_lock}" ENVIRONMENT "BUILD_DIR=${CMAKE_BINARY_DIR}")
