# The whole suite against a gateway whose SCCP sends its connectionless messages in other valid
# forms (sccp_connectionless_run.sh): every verdict as the suite's table has it, and the logs show
# each form sent and taken. 55 s a test case and two minutes to start, as the other whole runs.
set(connectionless_run ${CMAKE_CURRENT_SOURCE_DIR}/sccp_connectionless_run.sh)
# What a CN link logs as it drops SCCP, connectionless RANAP or a reassembly (every warning of
# the reassembly names "the XUDT of segmentation local reference ...").
set(connectionless_drops --suite-not-logged "dropped SCCP" --suite-not-logged "dropped the RANAP of"
    --suite-not-logged "XUDT of segmentation local reference")

# XUDT (variant.sccp_xudt) with 16 data octets to an XUDT: the gateway's RANAP Reset (17 octets)
# goes in two segments and its Reset Acknowledge (12) whole. Since the gateway then sends no UDT,
# a link that answers the gateway's Reset has reassembled it, and one that takes the gateway's
# acknowledge has read a whole XUDT.
add_test(NAME suite_sccp_xudt
         COMMAND ${ZUVOZ_OWN_NETNS} ${connectionless_run} ${CMAKE_CURRENT_BINARY_DIR}/suite_sccp_xudt ${run_suite}
                 variant.sccp_xudt=1 --set sccp.xudt_max_data=16
                 --gateway-logged "XUDT, 12 octets" --gateway-logged "XUDT segmented, 17 octets in 2 segments"
                 --suite-logged "answering the gateway's RANAP Reset" --suite-logged "RANAP Reset acknowledged"
                 ${connectionless_drops} -- ${options})
# UDTS (variant.sccp_udts): the first Reset Acknowledge a link sends the gateway comes back with
# return cause 7 (unqualified); the link is connected by its own Reset all the same, so every
# verdict stands, and the link logs what it got back.
add_test(NAME suite_sccp_udts
         COMMAND ${ZUVOZ_OWN_NETNS} ${connectionless_run} ${CMAKE_CURRENT_BINARY_DIR}/suite_sccp_udts ${run_suite}
                 variant.sccp_udts=1
                 --gateway-logged "returned the Reset Acknowledge in a UDTS, return cause 7"
                 --suite-logged "the gateway returned .* in a UDTS, return cause 7"
                 ${connectionless_drops} -- ${options})
set_tests_properties(suite_sccp_xudt suite_sccp_udts PROPERTIES LABELS "suite;variant" TIMEOUT ${suite_timeout} COST 200
                     SKIP_RETURN_CODE 77 RESOURCE_LOCK "${default_ports_lock}" ENVIRONMENT "BUILD_DIR=${CMAKE_BINARY_DIR}")
