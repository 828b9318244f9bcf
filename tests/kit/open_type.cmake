# The open-type passes of open types with alternatives (BER, OER, PER) and the PER coding of the
# composite kinds, on a small information object set.
zuvoz_test(open_type_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/open_type_test.cc
           ${CMAKE_CURRENT_LIST_DIR}/open_type_fixture_types.cc DEPS hnbap_commondatatypes)
