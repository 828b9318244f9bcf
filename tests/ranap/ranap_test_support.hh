// What the RANAP tests share: the vectors file, PER through the modules' entry points
// (tests/fixtures/per_vectors.hh) and the values the vectors stand for, built with
// RANAP_Templates.
#ifndef TESTS_RANAP_RANAP_TEST_SUPPORT_HH
#define TESTS_RANAP_RANAP_TEST_SUPPORT_HH

#include <map>
#include <string>
#include <vector>

#include "per_vectors.hh"
#include "platform/RANAP/RANAP_Templates.hh"
#include "runtime_fixture.hh"

namespace ranap_test {

using namespace per_vectors;
using namespace RANAP__Templates;

inline std::vector<PerVector> load_vectors() { return per_vectors::load_vectors(RANAP_VECTORS_FILE); }

// The identities the vectors use.
inline OCTETSTRING plmn() { return fixture::octets("62f210"); }
inline LAI lai() { return ts__RANAP__LAI(plmn(), fixture::octets("abcd")); }
inline OCTETSTRING rac() { return fixture::octets("05"); }
inline SAI sai() { return SAI(plmn(), fixture::octets("abcd"), fixture::octets("0001"), OMIT_VALUE); }
inline GlobalRNC__ID global_rnc() { return GlobalRNC__ID(plmn(), 23); }
inline OCTETSTRING imsi() { return fixture::octets("62021032547698f8"); }

// The case of every vector of vectors.txt (ranap_vectors.cc).
std::map<std::string, Case> cases();
PrefixDecoders decoders();

}  // namespace ranap_test

#endif
