// Checking message templates against whole PDUs of a vectors file (per_vectors.hh): each send
// template encodes to the octets of its vector, and each receive template matches exactly the
// vectors it names among all the file's vectors, each decoded as a peer's PDU.
#ifndef TESTS_IUH_TEMPLATE_VECTORS_HH
#define TESTS_IUH_TEMPLATE_VECTORS_HH

#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>
#include <vector>

#include "per_vectors.hh"

namespace template_vectors {

using namespace per_vectors;

template <class PduTemplate>
struct Send {
  const char* vector;
  std::function<PduTemplate()> build;
};

template <class PduTemplate>
struct Receive {
  const char* name;
  std::function<PduTemplate()> build;
  std::set<std::string> matches;  // the vectors it matches; it matches no other
};

template <class Pdu, class PduTemplate>
void check_sends(const char* file, Encoder<Pdu> encoder, const std::vector<Send<PduTemplate>>& sends) {
  const std::vector<PerVector> all = load_vectors(file);
  for (const Send<PduTemplate>& s : sends) {
    SCOPED_TRACE(s.vector);
    std::string expected = "<no vector>";
    for (const PerVector& v : all)
      if (v.name == s.vector) expected = v.hex;
    const Pdu pdu = s.build().valueof();
    EXPECT_EQ(per_hex(encoder, pdu), expected);
  }
}

template <class Pdu, class PduTemplate>
void check_receives(const char* file, Decoder<Pdu> decoder, const std::vector<Receive<PduTemplate>>& receives) {
  const std::vector<PerVector> all = load_vectors(file);
  ASSERT_FALSE(all.empty());
  for (const PerVector& v : all) {
    Decoded<Pdu> d = per_decoded(decoder, fixture::octets(v.hex));
    ASSERT_EQ(d.result, 0) << v.name;
    for (const Receive<PduTemplate>& r : receives) {
      SCOPED_TRACE(std::string(r.name) + " against " + v.name);
      EXPECT_EQ((bool)r.build().match(d.value), r.matches.count(v.name) == 1);
    }
  }
}

}  // namespace template_vectors

#endif
