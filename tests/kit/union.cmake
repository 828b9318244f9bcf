# The union kind and its template, on PrivateIE-ID and on open-type fixtures.
zuvoz_test(union_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/union_test.cc ${CMAKE_CURRENT_LIST_DIR}/union_fixture_types.cc
           DEPS hnbap_commondatatypes rua_commondatatypes)
