# Arbitrary octets through every decoder entry point of every kind and of the landed modules:
# results, never crashes, and usable values whenever a decoding succeeds.
zuvoz_test(decoder_robustness_test SOURCES decoder_robustness_test.cc decoder_entry_points.cc
           record_fixture_types.cc record_of_fixture_types.cc
           DEPS hnbap_ies hnbap_pdu_contents hnbap_pdu_descriptions rua_ies rua_commondatatypes hnbap_commondatatypes pfcp_types general_types
                ranap_commondatatypes ranap_ies ranap_pdu_contents ranap_pdu_descriptions)
