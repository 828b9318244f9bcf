# The kit's error-context entries: lazy entries read as the runtime's own when a report is made.
zuvoz_test(error_context_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/error_context_test.cc DEPS zuvoz_kit)
