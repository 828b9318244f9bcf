# The record and set kind, with records without fields.
zuvoz_test(record_test SOURCES record_test.cc record_fixture_types.cc DEPS hnbap_commondatatypes)
