# Arbitrary octets through every decoder entry point of every kind and of the landed modules:
# results, never crashes, and usable values whenever a decoding succeeds.
include(${CMAKE_CURRENT_LIST_DIR}/entry_points/modules.cmake)
zuvoz_test(decoder_robustness_test SOURCES decoder_robustness_test.cc decoder_entry_points.cc ${DECODER_MODULE_UNITS}
           record_fixture_types.cc record_of_fixture_types.cc
           DEPS ${DECODER_MODULE_LIBS} general_types)
