# Arbitrary octets through every decoder entry point of every kind and of the landed modules:
# results, never crashes, and usable values whenever a decoding succeeds.
include(${CMAKE_CURRENT_LIST_DIR}/entry_points/modules.cmake)
zuvoz_test(decoder_robustness_test NO_MEMCHECK
           SOURCES decoder_robustness_test.cc decoder_entry_points.cc ${DECODER_MODULE_UNITS}
           record_fixture_types.cc record_of_fixture_types.cc
           DEPS ${DECODER_MODULE_LIBS} general_types)
# Under memcheck the whole test takes minutes (natively 12.5 s; a fresh CI machine took 569 s):
# most of it is the dynamic errors that end the decoding of bad inputs, which are what the first
# test checks. So memcheck runs it in shards of the entry points, each a test of its own that ctest
# runs beside the others, on the same inputs as the whole run (the test's DECODER_ROBUSTNESS_SHARD).
set(shards 8)
math(EXPR last "${shards} - 1")
foreach(i RANGE ${last})
  zuvoz_memcheck(memcheck.decoder_robustness_test.${i} decoder_robustness_test
                 ENVIRONMENT "DECODER_ROBUSTNESS_SHARD=${i}/${shards}")
  set_tests_properties(memcheck.decoder_robustness_test.${i} PROPERTIES COST 110)
endforeach()
