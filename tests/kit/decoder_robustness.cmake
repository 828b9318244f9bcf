# Arbitrary octets through every decoder entry point of every kind: results, never crashes.
zuvoz_test(decoder_robustness_test SOURCES decoder_robustness_test.cc record_fixture_types.cc
           record_of_fixture_types.cc DEPS hnbap_commondatatypes rua_ies)
