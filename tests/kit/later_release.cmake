# What a later release's peer may send, in BER, OER and JSON, on the HNBAP types.
zuvoz_test(later_release_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/later_release_test.cc DEPS hnbap_ies)
