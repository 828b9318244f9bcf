# Gateway text the suite cannot take (a number out of range, a mangled telnet greeting, RANAP
# that does not decode inside sound RUA): the test case meeting it fails for that reason, the
# next test case of the same run passes, and the program does not abort.
set(goes_on ${CMAKE_CURRENT_SOURCE_DIR}/run_goes_on.sh)
foreach(run
        "vty_number_out_of_range|fault.vty_number_out_of_range=1|TC_hnb_disconnected_timeout|fail|the gateway's timer X35: the interface answered \"99999999999\", not a whole number in 0..2147483647|TC_hnb_register|-"
        "telnet_greeting_mangled|fault.telnet_greeting_mangled=1|TC_hnb_register|fail|no prompt from the command line|TC_ue_register|-"
        "ranap_corrupt_in_rua|fault.ranap_corrupt_in_rua=1|TC_ranap_cs_bidir|fail|Timeout waiting for RANAP|TC_ranap_ps_bidir|RUA: dropped the RANAP of a Direct Transfer")
  string(REPLACE "|" ";" fields "${run}")
  list(GET fields 0 name)
  list(GET fields 1 setting)
  list(GET fields 2 tc)
  list(GET fields 3 verdict)
  list(GET fields 4 reason)
  list(GET fields 5 next)
  list(GET fields 6 logged)
  set(logged_option)
  if(NOT logged STREQUAL "-")
    set(logged_option --logged "${logged}")
  endif()
  add_test(NAME suite_goes_on_${name}
           COMMAND ${ZUVOZ_OWN_NETNS} ${goes_on} ${CMAKE_CURRENT_BINARY_DIR}/suite_goes_on_${name} ${run_suite}
                   ${setting} ${tc} ${verdict} "${reason}" --then ${next} ${logged_option} -- ${options})
  set_tests_properties(suite_goes_on_${name} PROPERTIES LABELS "suite;goes-on" TIMEOUT 300 SKIP_RETURN_CODE 77
                       ENVIRONMENT "BUILD_DIR=${CMAKE_BINARY_DIR}" RESOURCE_LOCK "${default_ports_lock}")
endforeach()
