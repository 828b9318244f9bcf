// Tables of PFCP IEs on the wire, both ways, through their coder entry points: the checks every
// IE meets, rows of values and their exact octets, rows of octets and what they decode to. Every
// IE a table encodes is read by tshark after the test as the IE type it claims.
#ifndef TESTS_PFCP_PFCP_IE_TABLES_HH
#define TESTS_PFCP_PFCP_IE_TABLES_HH

#include "pfcp_test_support.hh"
#include "pfcp_wireshark.hh"

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace pfcp_tables {

using fixture::octets;
using pfcp_test::decode_with;
using pfcp_test::Decoded;
using pfcp_test::encode_with;

inline BITSTRING bit(int value) { return int2bit(value, 1); }
inline BITSTRING bits(int value, int length) { return int2bit(value, length); }
inline OCTETSTRING o(const std::string& hex) { return octets(hex); }
inline const template_sel omit = OMIT_VALUE;

// Results of the entry points: 0 success, 1 another IE or a broken one, 2 the input ends early.
inline constexpr int OK = 0, INVALID = 1, INCOMPLETE = 2;

template <class T>
std::string text(const T& value) {
  return fixture::logged([&] { value.log(); });
}

// The length field of an IE in hex octets.
inline int length_of(const std::string& wire) { return std::stoi(wire.substr(4, 4), nullptr, 16); }
inline std::string with_length(const std::string& wire, int length) {
  char buf[5];
  snprintf(buf, sizeof buf, "%04x", length);
  return wire.substr(0, 4) + buf + wire.substr(8);
}

// ---- The checks every IE meets ----

struct Subject {
  const char* name;
  std::function<Decoded(const std::string&, std::string*)> decode;  // the value's log into the string
  std::function<std::string(const std::string&)> reencode;           // decode, then encode again
  std::string good;
  bool open_end;  // the last field takes every octet the IE holds, surplus included
};

template <class T>
Subject subject(const char* name, void (*encoder)(const T&, OCTETSTRING&, const UNIVERSAL_CHARSTRING&),
                INTEGER (*decoder)(OCTETSTRING&, T&, const UNIVERSAL_CHARSTRING&), const std::string& good,
                bool open_end = false) {
  return {name,
          [decoder](const std::string& wire, std::string* logged) {
            T value;
            const Decoded d = decode_with(decoder, value, wire);
            if (logged && d.result == OK) *logged = text(value);
            return d;
          },
          [encoder, decoder](const std::string& wire) {
            T value;
            if (decode_with(decoder, value, wire).result != OK) return std::string("(no value)");
            return encode_with(encoder, value);
          },
          good, open_end};
}

// The IE types of the IEs in `wire` (hex) as a dissector walks them: each IE's type, and after a
// grouped IE's type the types inside its body.
inline bool is_grouped_type(int type) {
  static const int grouped[] = {1,  2,  3,  4,  5,  6,  7,  8,  9,   10,  11,  12,  13,  14,  15,  16,  17,
                                 18, 51, 54, 58, 59, 68, 77, 78, 79, 80, 83,  85,  86,  87,  99,  102, 105, 118,
                                 127, 128, 129, 130, 132};
  for (int g : grouped)
    if (g == type) return true;
  return false;
}
inline std::string ie_types_in(const std::string& wire) {
  std::string out;
  for (size_t at = 0; at + 8 <= wire.size();) {
    const int type = std::stoi(wire.substr(at, 4), nullptr, 16), length = std::stoi(wire.substr(at + 4, 4), nullptr, 16);
    out += (out.empty() ? "" : ",") + std::to_string(type);
    const std::string body = wire.substr(at + 8, 2 * (size_t)length);
    if (is_grouped_type(type) && !body.empty()) out += "," + ie_types_in(body);
    at += 8 + 2 * (size_t)length;
  }
  return out;
}

// Every IE a test encodes is also read by tshark, after the test, as the IE type it claims (with
// the members it holds, for a grouped IE) and without complaint.
inline std::vector<std::string>& written() {
  static std::vector<std::string> wires;
  return wires;
}

class IeTables : public testing::Test {
protected:
  void SetUp() override { written().clear(); }
  void TearDown() override {
    if (written().empty() || !pfcp_wireshark::tshark_available()) return;
    const auto rows = pfcp_wireshark::read_with_tshark(written(), {"pfcp.ie_type", "_ws.expert.message"});
    ASSERT_EQ(rows.size(), written().size()) << "tshark read another number of packets than written";
    for (size_t i = 0; i < rows.size(); ++i) {
      const std::string& wire = written()[i];
      EXPECT_EQ(rows[i][0], "96," + ie_types_in(wire)) << wire;
      EXPECT_EQ(rows[i][1], "") << "Wireshark complains about " << wire;
    }
  }
};

// The checks every IE meets: its good octets decode and encode back, surplus octets inside it
// are passed over, another IE type is refused, a length past the input or a header cut short is
// incomplete, and a length of 0 leaves no room for a mandatory field.
inline void meet_common_rules(const std::vector<Subject>& subjects) {
  for (const Subject& s : subjects) {
    SCOPED_TRACE(s.name);
    const int length = length_of(s.good);
    const std::string other_type =
        s.good.substr(0, 2) + (s.good.substr(2, 2) == "7e" ? "7f" : "7e") + s.good.substr(4);

    std::string good_value;
    Decoded d = s.decode(s.good, &good_value);
    EXPECT_EQ(d.result, OK);
    EXPECT_EQ(d.rest, "");
    EXPECT_EQ(s.reencode(s.good), s.good) << "decoding and encoding again";
    written().push_back(s.good);

    // The IE ends where its length says, whatever its fields took.
    if (!s.open_end) {
      std::string surplus_value;
      d = s.decode(with_length(s.good, length + 2) + "eeee" + "ff", &surplus_value);
      EXPECT_EQ(d.result, OK);
      EXPECT_EQ(d.rest, "ff");
      const std::string old_len = "lengthIndicator := " + std::to_string(length);
      std::string expected = good_value;
      expected.replace(expected.find(old_len), old_len.size(), "lengthIndicator := " + std::to_string(length + 2));
      EXPECT_EQ(surplus_value, expected);
    }

    d = s.decode(other_type, nullptr);
    EXPECT_EQ(d.result, INVALID) << "another IE type";
    EXPECT_EQ(d.rest, other_type);

    const std::string past = with_length(s.good, length + 1);
    d = s.decode(past, nullptr);
    EXPECT_EQ(d.result, INCOMPLETE) << "a length past the input";
    EXPECT_EQ(d.rest, past);

    d = s.decode(s.good.substr(0, 6), nullptr);
    EXPECT_EQ(d.result, INCOMPLETE) << "a header cut short";

    // A length of 0 leaves no room for a mandatory field (an open octet string takes none).
    if (!s.open_end) {
      d = s.decode(with_length(s.good, 0), nullptr);
      EXPECT_EQ(d.result, INCOMPLETE) << "length 0";
    }
  }
}

// `value` encodes to `wire`; when `back`, `wire` decodes to `value` with the length it carries.
// The value keeps what it held.
template <class T>
struct Encoding {
  const char* what;
  T value;
  std::string wire;
  bool back = true;
};

template <class T>
void encodes(void (*encoder)(const T&, OCTETSTRING&, const UNIVERSAL_CHARSTRING&),
             INTEGER (*decoder)(OCTETSTRING&, T&, const UNIVERSAL_CHARSTRING&), const std::vector<Encoding<T>>& rows) {
  for (const Encoding<T>& r : rows) {
    SCOPED_TRACE(r.what);
    const std::string before = text(r.value);
    EXPECT_EQ(encode_with(encoder, r.value), r.wire);
    written().push_back(r.wire);
    EXPECT_EQ(text(r.value), before);
    if (!r.back) continue;
    T back;
    const Decoded d = decode_with(decoder, back, r.wire);
    EXPECT_EQ(d.result, OK);
    EXPECT_EQ(d.rest, "");
    T expected = r.value;
    expected.elementIdentifier() = std::stoi(r.wire.substr(0, 4), nullptr, 16);
    expected.lengthIndicator() = length_of(r.wire);
    EXPECT_EQ(text(back), text(expected));
  }
}

// `wire` decodes with the entry point's result and rest to `value` (when given) with the length
// the wire carries.
template <class T>
struct Decoding {
  const char* what;
  std::string wire;
  int result;
  std::string rest;
  std::optional<T> value;
};

template <class T>
void decodes(INTEGER (*decoder)(OCTETSTRING&, T&, const UNIVERSAL_CHARSTRING&), const std::vector<Decoding<T>>& rows) {
  for (const Decoding<T>& r : rows) {
    SCOPED_TRACE(r.what);
    T value;
    const Decoded d = decode_with(decoder, value, r.wire);
    EXPECT_EQ(d.result, r.result);
    EXPECT_EQ(d.rest, r.rest);
    if (r.value) {
      T expected = *r.value;
      expected.lengthIndicator() = length_of(r.wire);
      EXPECT_EQ(text(value), text(expected));
    }
  }
}

// Flag fields given as the bits of the flag octets, bit 1 of the first octet first, each field
// `widths` bits wide (braces take the fields left to right).
template <class T, class... F>
T flags(int ie_type, unsigned value, F... widths) {
  return T{INTEGER(ie_type), INTEGER(0), [&] {
             const int w = widths;
             const BITSTRING b = bits(value & ((1u << w) - 1), w);
             value >>= w;
             return b;
           }()...};
}

}  // namespace pfcp_tables

#endif
