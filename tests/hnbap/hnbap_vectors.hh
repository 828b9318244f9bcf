// The cross-checked vectors of vectors.txt as the HNBAP tests read them, and what our side does
// with each: a table of cases by vector name, which the tests of each group of IEs contribute to.
#ifndef TESTS_HNBAP_HNBAP_VECTORS_HH
#define TESTS_HNBAP_HNBAP_VECTORS_HH

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "hnbap_test_support.hh"

namespace hnbap_test {

inline std::vector<PerVector> load_vectors() { return per_vectors::load_vectors(HNBAP_VECTORS_FILE); }

// The cases and the truncation decoders (by vector-name prefix) of the location, macro-coverage,
// HNB and UE registration IEs (hnbap_registration_vectors.cc).
std::map<std::string, Case> registration_cases();
PrefixDecoders registration_decoders();

// The same of the TNL update and configuration-transfer IEs (hnbap_tnl_config_vectors.cc).
std::map<std::string, Case> tnl_config_cases();
std::vector<std::pair<std::string, std::function<int(const OCTETSTRING&)>>> tnl_config_decoders();

// The same of the HNB and UE registration messages (hnbap_message_vectors.cc).
std::map<std::string, Case> message_cases();
std::vector<std::pair<std::string, std::function<int(const OCTETSTRING&)>>> message_decoders();

// The same of whole HNBAP PDUs (hnbap_pdu_vectors.cc).
std::map<std::string, Case> pdu_cases();
std::vector<std::pair<std::string, std::function<int(const OCTETSTRING&)>>> pdu_decoders();

}  // namespace hnbap_test

#endif
