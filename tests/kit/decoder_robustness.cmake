# Arbitrary octets through every decoder entry point of every kind and of the landed modules:
# results, never crashes, and usable values whenever a decoding succeeds.
include(${CMAKE_CURRENT_LIST_DIR}/entry_points/modules.cmake)
zuvoz_test(decoder_robustness_test SOURCES decoder_robustness_test.cc decoder_entry_points.cc ${DECODER_MODULE_UNITS}
           record_fixture_types.cc record_of_fixture_types.cc
           DEPS ${DECODER_MODULE_LIBS} general_types)
# Under memcheck the test took 400 s on this machine beside a parallel build (natively 12.5 s);
# most of it is the dynamic errors that end the decoding of bad inputs, which are what the first
# test checks. The helper's usual 900 s leaves room for a busier machine.
if(TEST memcheck.decoder_robustness_test)
  set_tests_properties(memcheck.decoder_robustness_test PROPERTIES TIMEOUT 900)
endif()
