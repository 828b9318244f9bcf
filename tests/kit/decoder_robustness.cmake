# Arbitrary octets through every decoder entry point of every kind and of the landed modules:
# results, never crashes, and usable values whenever a decoding succeeds.
include(${CMAKE_CURRENT_LIST_DIR}/entry_points/modules.cmake)
zuvoz_test(decoder_robustness_test SOURCES decoder_robustness_test.cc decoder_entry_points.cc ${DECODER_MODULE_UNITS}
           record_fixture_types.cc record_of_fixture_types.cc
           DEPS ${DECODER_MODULE_LIBS} general_types)
# Under memcheck every entry point's thousands of decodings (and the checks of every value that
# decodes) take ten minutes alone on this machine, more beside other tests.
if(TEST memcheck.decoder_robustness_test)
  set_tests_properties(memcheck.decoder_robustness_test PROPERTIES TIMEOUT 2400)
endif()
