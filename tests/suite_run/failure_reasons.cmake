# A gateway without "sccp max-optional-data" (variant.no_sccp_max_optional_data): the set-up goes
# on without it, so every test case passes but the three that change the CR limit, which fail
# saying the gateway refused the command. The whole suite: 55 s a test case and two minutes to start.
set(refused "the gateway refused \"sccp max-optional-data")
add_test(NAME suite_without_sccp_max_optional_data
         COMMAND ${ZUVOZ_OWN_NETNS} ${CMAKE_CURRENT_SOURCE_DIR}/whole_suite_with_setting.sh
                 ${CMAKE_CURRENT_BINARY_DIR}/suite_without_sccp_max_optional_data ${run_suite}
                 variant.no_sccp_max_optional_data=1
                 --fail TC_ranap_cs_initial_ue_empty_cr "${refused} 0\""
                 --fail TC_ranap_ps_initial_ue_empty_cr "${refused} 0\""
                 --fail TC_sccp_cr_limit "${refused} standard\""
                 -- ${options})
set_tests_properties(suite_without_sccp_max_optional_data PROPERTIES LABELS "suite;variant" TIMEOUT ${suite_timeout} COST 200
                     SKIP_RETURN_CODE 77 RESOURCE_LOCK "${default_ports_lock}" ENVIRONMENT "BUILD_DIR=${CMAKE_BINARY_DIR}")

# A gateway that mishandles a first message too long for the SCCP CR: each test case must fail
# saying what the gateway did with it (the test aids fault.*), not that a wait timed out.
set(reasons_setting_runs
    "TC_ranap_cs_initial_ue_empty_cr|fault.lose_held_message=1|the gateway lost the first message"
    "TC_ranap_ps_initial_ue_empty_cr|fault.lose_held_message=1|it sent a CR without data at CN link sgsn 0 but not the message after it"
    "TC_sccp_cr_limit|fault.cr_ignores_limit=1|the gateway carried the first message (129 octets) inside the SCCP CR")
foreach(run IN LISTS reasons_setting_runs)
  string(REPLACE "|" ";" fields "${run}")
  list(GET fields 0 case)
  list(GET fields 1 setting)
  list(GET fields 2 reason)
  string(REGEX REPLACE "^[^.]*\\.([^=]*)=.*$" "\\1" key_name "${setting}")
  set(name suite_${case}_with_${key_name})
  add_test(NAME ${name}
           COMMAND ${ZUVOZ_OWN_NETNS} ${CMAKE_CURRENT_SOURCE_DIR}/gateway_setting_run.sh ${CMAKE_CURRENT_BINARY_DIR}/${name}
                   ${run_suite} ${setting} ${case} fail "${reason}" ${options})
  set_tests_properties(${name} PROPERTIES LABELS "suite;reasons" TIMEOUT 240 SKIP_RETURN_CODE 77
                       RESOURCE_LOCK "${default_ports_lock}" ENVIRONMENT "BUILD_DIR=${CMAKE_BINARY_DIR}")
endforeach()

# A CN pool connection that the gateway routes to the wrong link: the failure names the link it
# was meant for and the one it reached (the routing changed as in the cnpool runs: NRIs of links 1
# and 2 swapped, the round robin stuck).
add_test(NAME suite_cnpool_misrouted_names_the_link
         COMMAND ${ZUVOZ_OWN_NETNS} ${fixture_run} ${CMAKE_CURRENT_BINARY_DIR}/suite_cnpool_misrouted_names_the_link ${run_suite}
                 ${swapped_nri}
                 --fail TC_mscpool_L3Complete_by_tmsi_valid_nri_1 "${misrouted} msc 1 (it reached msc 0)"
                 --fail TC_sgsnpool_L3Complete_valid_nri_2 "${misrouted} sgsn 2 (it reached sgsn 1)"
                 --fail TC_mscpool_L3Complete_by_imsi_round_robin "${misrouted} msc 1 (it reached msc 0)"
                 -- ${options})
set_tests_properties(suite_cnpool_misrouted_names_the_link PROPERTIES LABELS "suite;reasons" TIMEOUT 300
                     SKIP_RETURN_CODE 77 RESOURCE_LOCK "${default_ports_lock}" ENVIRONMENT "BUILD_DIR=${CMAKE_BINARY_DIR}")

# A Paging Response that the gateway sends to another link than the one that paged
# (fault.paging_wrong_link: the next connected link of the pool): the failure names the link it
# was meant for and the one it reached.
add_test(NAME suite_paging_wrong_link_names_the_link
         COMMAND ${ZUVOZ_OWN_NETNS} ${fixture_run} ${CMAKE_CURRENT_BINARY_DIR}/suite_paging_wrong_link_names_the_link ${run_suite}
                 --set fault.paging_wrong_link=1
                 --fail TC_mscpool_paging_imsi "${misrouted} msc 0 (it reached msc 1)"
                 --fail TC_mscpool_paging_tmsi "${misrouted} msc 0 (it reached msc 1)"
                 --fail TC_mscpool_paging_imsi_lai_registered "${misrouted} msc 0 (it reached msc 1)"
                 -- ${options})
set_tests_properties(suite_paging_wrong_link_names_the_link PROPERTIES LABELS "suite;reasons" TIMEOUT 300
                     SKIP_RETURN_CODE 77 RESOURCE_LOCK "${default_ports_lock}" ENVIRONMENT "BUILD_DIR=${CMAKE_BINARY_DIR}")
