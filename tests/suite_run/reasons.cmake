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
set_tests_properties(suite_without_sccp_max_optional_data PROPERTIES LABELS "suite;variant" TIMEOUT ${suite_timeout}
                     SKIP_RETURN_CODE 77 RESOURCE_LOCK "${default_ports_lock}" ENVIRONMENT "BUILD_DIR=${CMAKE_BINARY_DIR}")
