// Our coders against the vectors of vectors.txt, which tests/fixtures/erlang/crosscheck.escript checks against
// an independent implementation: the same octets out, the same value back, and every
// truncation of the input an incomplete message.
#include "per_test_support.hh"
#include "per_test_types.hh"
#include "per_vectors.hh"
#include "zuvoz/asn1-common/HNBAP_CommonDataTypes.hh"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <map>
#include <sstream>

using namespace pertest;
using fixture::octets;

namespace {

using Vector = per_vectors::PerVector;  // its octets expanded

std::vector<Vector> load_vectors() { return per_vectors::load_vectors(PER_VECTORS_FILE); }

// Where two hex texts first differ (they can be 140000 digits long).
std::string difference(const std::string& got, const std::string& want) {
  // Equal texts give an empty string, which is what the test compares against.
  if (got == want) return "";
  size_t i = 0;
  while (i < got.size() && i < want.size() && got[i] == want[i]) ++i;
  // `i` counts hex digits, two to an octet: "0102" against "0103" stops at i = 3, reported as
  // octet 1, with excerpts "2" and "3". `i` never exceeds either size, so `substr` cannot throw;
  // when one text is a prefix of the other, its excerpt is empty.
  return "lengths " + std::to_string(got.size() / 2) + " and " + std::to_string(want.size() / 2) +
         " octets, first difference at octet " + std::to_string(i / 2) + ": got " + got.substr(i, 16) +
         ", want " + want.substr(i, 16);
}

// `DECODED_OTHER` is a decode without error that gave another value or left octets unread.
// `INCOMPLETE` is kept apart from `FAILED` because the truncation test accepts nothing else.
enum Outcome { DECODED_EQUAL, DECODED_OTHER, FAILED, INCOMPLETE };

// The closures hide the value's type, so one map can hold integers, strings and enumerations
// together.
struct Case {
  std::function<std::string()> encode;
  std::function<Outcome(const OCTETSTRING&)> decode;
};

// A value on its own, through the coder entry points.
template <class T>
Case single(const kit::Descriptor& td, const T& value) {
  // `[=]` copies the value and the descriptor, although both parameters are references, so the
  // closures stay valid after the temporaries passed in are gone.
  return {[=] { return per_hex(value, td); },
          [=](const OCTETSTRING& os) {
            // The decoder takes the octets it reads out of its input, so it works on a copy, and
            // whatever remains there shows trailing octets that were not consumed.
            OCTETSTRING in = os;
            T out;
            switch (per_decode(in, out, td)) {
              case 0: return in.lengthof() == 0 && out == value ? DECODED_EQUAL : DECODED_OTHER;
              case 2: return INCOMPLETE;
              default: return FAILED;
            }
          }};
}

// A value between two TRUE booleans, as a SEQUENCE of the three puts them.
template <class T>
Case wrapped(const kit::Descriptor& td, const T& value) {
  // The leading bit puts the value off an octet boundary, so missing or surplus alignment padding
  // changes the result; the trailing bit shows exactly where the value ended. For 5 in the range
  // 5..5 the value adds nothing and the two TRUE bits are adjacent.
  return {[=] {
            // All three share one buffer and skip the entry point, because the bit position has to
            // carry over from one value to the next.
            TTCN_Buffer buf;
            kit::per_encode_value(BOOLEAN(TRUE), Bool_descr, buf, 1);
            kit::per_encode_value(value, td, buf, 1);
            kit::per_encode_value(BOOLEAN(TRUE), Bool_descr, buf, 1);
            return fixture::hex(buf);
          },
          [=](const OCTETSTRING& os) {
            TTCN_Buffer buf(os);
            BOOLEAN pre, post;
            T out;
            // The error type is static state that outlives a decode, so an earlier case's error
            // would otherwise be read as this one's.
            TTCN_EncDec::clear_error();
            try {
              kit::per_decode_value(pre, Bool_descr, buf, 1);
              kit::per_decode_value(out, td, buf, 1);
              kit::per_decode_value(post, Bool_descr, buf, 1);
              // Steps over the padding bits of the last octet, so that the position can be
              // compared with the buffer's length.
              PER_octet_align(buf, false);
            } catch (const PER_Buffer_Exception&) {
            }
            // An exception only ends the reading early; the outcome is taken from the recorded
            // error type, whether or not one was thrown.
            switch (TTCN_EncDec::get_last_error_type()) {
              case TTCN_EncDec::ET_NONE:
                return pre == TRUE && post == TRUE && out == value && buf.get_pos() == buf.get_len() ? DECODED_EQUAL
                                                                                                     : DECODED_OTHER;
              case TTCN_EncDec::ET_INCOMPL_MSG: return INCOMPLETE;
              default: return FAILED;
            }
          }};
}

OCTETSTRING repeated(unsigned char octet, int n) {
  std::string s(n, (char)octet);
  return OCTETSTRING(n, (const unsigned char*)s.data());
}
// Rounds up to whole octets: 17 bits need (17 + 7) / 8 = 3. The spare bits of the last octet are
// ones too, but lie beyond the n bits given as the length.
BITSTRING ones(int n) {
  std::string s((n + 7) / 8, (char)0xFF);
  return BITSTRING(n, (const unsigned char*)s.data());
}
// A bit string from its bits in transmission order.
BITSTRING bits(const std::string& text) { return str2bit(CHARSTRING(text.c_str())); }
OCTETSTRING os(const std::string& hex) { return octets(hex); }
OBJID oid(std::initializer_list<OBJID::objid_element> components) {
  std::vector<OBJID::objid_element> v(components);
  return OBJID((int)v.size(), v.data());
}

// The keys must match the names in the vectors file, since both tests look cases up by name. A key
// entered twice would silently keep only its first case. Each call builds a new map, so one test
// may erase entries without affecting the other.
std::map<std::string, Case> cases() {
  using HNBAP__CommonDataTypes::Criticality;
  using HNBAP__CommonDataTypes::Criticality_descr_;
  // 8 + 151 + 1 = 160 bits, the largest root size of `Bs160`, and 1 + 159 + 1 = 161 bits, the
  // first size beyond it. The closing 1 makes a lost or shifted last bit visible.
  std::string bs160(8, '1'), bs161 = "1";
  bs160 += std::string(151, '0') + "1";
  bs161 += std::string(159, '0') + "1";
  // The unconstrained lengths sit where PER changes the length's form: 127 fits one octet, 128
  // needs two, and from 16384 the contents are split into fragments of 16K to 64K. So 16385 is a
  // 16K fragment and 1 octet, 65536 a 64K fragment and a closing zero length, and 70000 a 64K
  // fragment and 4464 octets.
  return {
      {"int-range1-between-bits", wrapped(R1_descr, INTEGER(5))},
      {"int-range2", single(R2_descr, INTEGER(1))},
      {"int-range255", single(R255_descr, INTEGER(254))},
      {"int-range256", single(R256_descr, INTEGER(255))},
      {"int-range256-between-bits", wrapped(R256_descr, INTEGER(255))},
      {"int-range257", single(R257_descr, INTEGER(256))},
      {"int-range64k", single(R64K_descr, INTEGER(65535))},
      {"int-range64k-between-bits", wrapped(R64K_descr, INTEGER(1))},
      {"int-range64k1-low", single(R64K1_descr, INTEGER(0))},
      {"int-range64k1-high", single(R64K1_descr, INTEGER(65536))},
      {"int-range32-0", single(R32_descr, INTEGER(0))},
      {"int-range32-256", single(R32_descr, INTEGER(256))},
      {"int-range32-max", single(R32_descr, INTEGER("4294967295"))},
      {"int-range32-between-bits", wrapped(R32_descr, INTEGER(65536))},
      {"int-range64-max", single(R64_descr, INTEGER("18446744073709551615"))},
      {"int-semi-0", single(Semi_descr, INTEGER(0))},
      {"int-semi-256", single(Semi_descr, INTEGER(256))},
      {"int-semi-lb", single(Semi5_descr, INTEGER(-5))},
      {"int-semi-big", single(Semi5_descr, INTEGER("18446744073709551616"))},
      {"int-uncons-0", single(Uncons_descr, INTEGER(0))},
      {"int-uncons-minus1", single(Uncons_descr, INTEGER(-1))},
      {"int-uncons-128", single(Uncons_descr, INTEGER(128))},
      {"int-uncons-minus129", single(Uncons_descr, INTEGER(-129))},
      {"int-uncons-2e70", single(Uncons_descr, INTEGER("1180591620717411303424"))},
      {"int-uncons-minus2e70", single(Uncons_descr, INTEGER("-1180591620717411303424"))},
      {"int-ext-root", single(ExtInt_descr, INTEGER(3))},
      {"int-ext-above", single(ExtInt_descr, INTEGER(8))},
      {"int-ext-below", single(ExtInt_descr, INTEGER(-1))},
      {"bool-true", single(Bool_descr, BOOLEAN(TRUE))},
      {"bool-false", single(Bool_descr, BOOLEAN(FALSE))},
      {"os-fix1", single(OsFix1_descr, os("ab"))},
      {"os-fix2", single(OsFix2_descr, os("0102"))},
      {"os-fix2-between-bits", wrapped(OsFix2_descr, os("0102"))},
      {"os-fix3", single(OsFix3_descr, os("010203"))},
      {"os-fix3-between-bits", wrapped(OsFix3_descr, os("010203"))},
      {"os-range", single(OsRange_descr, os("0102"))},
      {"os-range-empty-between-bits", wrapped(OsRangeZ_descr, os(""))},
      {"os-range-one-between-bits", wrapped(OsRangeZ_descr, os("07"))},
      {"os-ext-root", single(OsExt_descr, os("0102"))},
      {"os-ext-above", single(OsExt_descr, os("0102030405"))},
      {"os-semi", single(OsSemi_descr, os("0102"))},
      {"os-uncons-empty", single(OsUncons_descr, os(""))},
      {"os-uncons-127", single(OsUncons_descr, repeated(7, 127))},
      {"os-uncons-128", single(OsUncons_descr, repeated(7, 128))},
      {"os-uncons-16383", single(OsUncons_descr, repeated(7, 16383))},
      {"os-uncons-16384", single(OsUncons_descr, repeated(7, 16384))},
      {"os-uncons-16385", single(OsUncons_descr, repeated(7, 16385))},
      {"os-uncons-32768", single(OsUncons_descr, repeated(7, 32768))},
      {"os-uncons-49152", single(OsUncons_descr, repeated(7, 49152))},
      {"os-uncons-65536", single(OsUncons_descr, repeated(7, 65536))},
      {"os-uncons-70000", single(OsUncons_descr, repeated(7, 70000))},
      {"bs-fix16-between-bits", wrapped(Bs16_descr, bits("1010010111000011"))},
      {"bs-fix17-between-bits", wrapped(Bs17_descr, ones(17))},
      {"bs-fix28", single(Bs28_descr, bits("1010101111001101111011110001"))},
      {"bs-fix28-between-bits", wrapped(Bs28_descr, bits("1010101111001101111011110001"))},
      {"bs-range-1", single(Bs160_descr, bits("1"))},
      {"bs-range-160", single(Bs160_descr, bits(bs160))},
      {"bs-ext-161", single(Bs160_descr, bits(bs161))},
      {"bs-uncons-empty", single(BsUncons_descr, bits(""))},
      {"bs-uncons-16384", single(BsUncons_descr, ones(16384))},
      {"bs-uncons-16390", single(BsUncons_descr, ones(16390))},
      {"oid-short", single(Oid_descr, oid({0, 4, 0, 127, 0, 5}))},
      {"oid-arc2", single(Oid_descr, oid({2, 100, 3}))},
      {"oid-rsa", single(Oid_descr, oid({1, 2, 840, 113549}))},
      {"oid-arc2-max", single(Oid_descr, oid({2, 4294967295u, 7}))},
      {"enum-crit-reject", single(Criticality_descr_, Criticality(Criticality::reject))},
      {"enum-crit-notify", single(Criticality_descr_, Criticality(Criticality::notify))},
      {"enum-w0-between-bits", wrapped(E1_descr, E1(0))},
      {"enum-w1", single(E2_descr, E2(1))},
      {"enum-w3", single(E7_descr, E7(6))},
      {"enum-w4", single(E14_descr, E14(13))},
      {"enum-w0-ext-between-bits", wrapped(E1x_descr, E1x(0))},
      {"enum-w1-ext-root", single(E2x_descr, E2x(1))},
      {"enum-w1-ext-addition", single(E2x_descr, E2x(2))},
      {"enum-w2-ext", single(E3x_descr, E3x(2))},
      {"enum-w3-ext", single(E7x_descr, E7x(5))},
      {"enum-w4-ext", single(E14x_descr, E14x(12))},
  };
}

// Names are matched both ways: a vector without a case stops the test, and a case without a vector
// is reported at the end.
TEST(PerVectors, EncodeAndDecodeAsTheCrossCheckedVectors) {
  std::vector<Vector> vectors = load_vectors();
  ASSERT_FALSE(vectors.empty()) << "no vectors in " << PER_VECTORS_FILE;
  std::map<std::string, Case> all = cases();
  for (const Vector& v : vectors) {
    SCOPED_TRACE(v.name);
    auto it = all.find(v.name);
    // Has to be fatal, as the lines below dereference `it`. A name that occurs twice in the file
    // also ends here, because its case was erased the first time.
    ASSERT_NE(it, all.end()) << "no value for this vector";
    // Comparing the difference with "" keeps a failure message short where the full texts could
    // fill the log.
    EXPECT_EQ(difference(it->second.encode(), v.hex), "");
    EXPECT_EQ(it->second.decode(octets(v.hex)), DECODED_EQUAL);
    all.erase(it);
  }
  for (const auto& unused : all) ADD_FAILURE() << unused.first << " has no vector";
}

// A receiver reading from a stream depends on this result to tell "wait for more octets" from "bad
// message", so a cut that gives `FAILED` or a decoded value counts as a failure.
TEST(PerVectors, EveryTruncationIsAnIncompleteMessage) {
  fixture::CodecErrorsAsWarnings warnings;
  std::map<std::string, Case> all = cases();
  for (const Vector& v : load_vectors()) {
    SCOPED_TRACE(v.name);
    OCTETSTRING whole = octets(v.hex);
    int n = whole.lengthof();
    // Every cut of the short ones; a few of the long ones (each decode reads up to the cut).
    std::vector<int> cuts;
    // The full length is left out, since that input decodes. For n = 100 the cuts are 0, 1, 2, 50,
    // 98 and 99; cut 0 is the empty input, which must be incomplete as well.
    for (int cut = 0; cut < n; ++cut)
      if (n <= 64 || cut < 3 || cut == n / 2 || cut > n - 3) cuts.push_back(cut);
    // `at` throws for a vector name without a case, which ends the test instead of skipping that
    // vector.
    for (int cut : cuts)
      EXPECT_EQ(all.at(v.name).decode(OCTETSTRING(cut, (const unsigned char*)whole)), INCOMPLETE) << "cut " << cut;
  }
}

}  // namespace
