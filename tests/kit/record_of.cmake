# The record-of kind (value and template classes), on example lists of Criticality.
zuvoz_test(record_of_test SOURCES record_of_test.cc record_of_fixture_types.cc DEPS hnbap_commondatatypes)
