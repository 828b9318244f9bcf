// Helpers of the tests of grouped PFCP IEs and message bodies: grouped IEs built from their
// member IEs (hex), session messages around a body, and the check that a body's members decode in
// any order, with IEs among them that no member takes.
#ifndef TESTS_PFCP_PFCP_GROUPED_SUPPORT_HH
#define TESTS_PFCP_PFCP_GROUPED_SUPPORT_HH

#include "pfcp_ie_tables.hh"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

namespace pfcp_grouped {

using namespace pfcp_tables;

// The IEs of a grouped body given as whole IEs (hex), wrapped in the grouped IE's header.
inline std::string grouped(int type, const std::vector<std::string>& members) {
  std::string body;
  for (const std::string& m : members) body += m;
  char head[16];
  snprintf(head, sizeof head, "%04x%04x", type & 0xffff, (unsigned)(body.size() / 2) & 0xffff);
  return head + body;
}
inline std::vector<std::string> reversed(std::vector<std::string> v) { return {v.rbegin(), v.rend()}; }

inline std::string joined(const std::vector<std::string>& ies) {
  std::string out;
  for (const std::string& ie : ies) out += ie;
  return out;
}

// IEs of types the bodies do not know: one from a later release, one vendor-specific (enterprise
// ID first), and one of no content.
inline const std::string UNKNOWN = "00ff0002abcd", VENDOR = "8001000600004e20beef", EMPTY_UNKNOWN = "00fe0000";

// A session message: the PFCP header with the S flag, message type `type`, SEID 0 and sequence
// number 42, then the body.
inline std::string session_message(int type, const std::string& body) {
  char head[16];
  snprintf(head, sizeof head, "21%02x%04x", type & 0xff, (unsigned)(body.size() / 2 + 12) & 0xffff);
  return head + std::string("0000000000000000" "00002a00") + body;
}

// ---- Every grouped IE and message body: its members in order and in another ----

template <class T>
struct AnyOrder {
  const char* name;
  void (*encoder)(const T&, OCTETSTRING&, const UNIVERSAL_CHARSTRING&);
  INTEGER (*decoder)(OCTETSTRING&, T&, const UNIVERSAL_CHARSTRING&);
};

// `members` (whole IEs in declaration order; the IEs of one list member together in one entry, so
// that they keep their order) under the grouped IE's header, or alone for a message body (type:
// minus the message type).
inline std::string body_of(int type, const std::vector<std::string>& members) {
  return type < 0 ? [&] {
    std::string out;
    for (const std::string& m : members) out += m;
    return out;
  }()
                  : grouped(type, members);
}

// The members in declaration order decode and encode back; reversed with unknown IEs among them
// they decode to the same members; without the first member (when it is mandatory) the value is
// incomplete.
template <class T, class Body>
void decodes_in_any_order(const AnyOrder<T>& t, int type, const std::vector<std::string>& members,
                          bool first_mandatory, Body body) {
  SCOPED_TRACE(t.name);
  const std::string wire = body_of(type, members);
  T in_order;
  Decoded d = decode_with(t.decoder, in_order, wire);
  ASSERT_EQ(d.result, OK);
  EXPECT_EQ(d.rest, "");
  EXPECT_EQ(encode_with(t.encoder, in_order), wire);
  if (type >= 0) written().push_back(wire);
  if (type < 0 && pfcp_wireshark::tshark_available()) {
    // A message body: tshark reads it in its message, every IE and no complaint.
    const auto rows = pfcp_wireshark::read_with_tshark({session_message(-type, wire)},
                                                       {"pfcp.msg_type", "pfcp.ie_type", "_ws.expert.message"}, true);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0][0], std::to_string(-type));
    EXPECT_EQ(rows[0][1], ie_types_in(wire));
    EXPECT_EQ(rows[0][2], "");
  }

  std::vector<std::string> other = {UNKNOWN};
  for (size_t i = members.size(); i-- > 0;) {
    other.push_back(members[i]);
    if (i == members.size() / 2) other.push_back(VENDOR);
  }
  other.push_back(EMPTY_UNKNOWN);
  T any_order;
  d = decode_with(t.decoder, any_order, body_of(type, other));
  ASSERT_EQ(d.result, OK);
  EXPECT_EQ(text(body(any_order)), text(body(in_order)));
  EXPECT_TRUE(body(any_order) == body(in_order));

  if (first_mandatory) {
    T missing;
    const std::vector<std::string> rest(members.begin() + 1, members.end());
    EXPECT_EQ(decode_with(t.decoder, missing, body_of(type, rest)).result, INCOMPLETE);
  }
}

template <class T>
auto& grouped_body(T& v) {
  return v.grouped__ie();
}

}  // namespace pfcp_grouped

#endif
