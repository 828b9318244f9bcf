// The direct RAW writer (kit/raw_writer.hh) against the runtime's encoding tree, which it
// replaces on the whole-value path: every leaf shape of the PFCP tables at its edge values, then
// whole IEs and messages (the benchmark's and the fixture gateway's messages, random IE bodies,
// mutated messages) encoded both ways through the same entry points, octets and reported errors
// compared, and values with errors, which must come out of both paths alike.
#include "bench/pfcp_vectors.hh"
#include "pfcp_test_support.hh"
#include "pfcp_wire.hh"
#include "zuvoz/pfcp/PFCP_Types_part_1.hh"

#include "kit/raw_writer.hh"

#include <gtest/gtest.h>

#include <climits>
#include <optional>
#include <random>
#include <string>
#include <variant>
#include <vector>

using namespace PFCP__Types;
using fixture::hex;
using fixture::octets;

namespace {

namespace raw = kit::raw;

// Keeps the address of r, so r must outlive the descriptor; the callers pass members of a LeafCase
// that stays in place while the descriptor is used.
TTCN_Typedescriptor_t leaf_td(const TTCN_RAWdescriptor_t& r) {
  return {"leaf", NULL, &r, NULL, NULL, NULL, NULL, NULL, TTCN_Typedescriptor_t::DONTCARE};
}

// Goes through a decimal string for numbers that do not fit the int an INTEGER is otherwise built
// from here, such as 4294967296.
INTEGER big(const char* decimal) { return str2int(CHARSTRING(decimal)); }

using Leaf = std::variant<INTEGER, OCTETSTRING, BITSTRING>;

// A leaf, after a bit string field `before` (none where empty) that sets where it starts.
struct LeafCase {
  const char* what;
  // Looked at only when before has at least one bit. A field of four bits in front makes the leaf
  // start at the fifth bit of the octet.
  TTCN_RAWdescriptor_t before_raw;
  BITSTRING before;
  TTCN_RAWdescriptor_t raw;
  Leaf value;
  bool direct;  // the writer takes it; otherwise the runtime's coder reports or writes it
};

// The result is the number of bits added to the node, which tree_octets() needs for the length of
// the root.
int tree_encode(const Leaf& v, const TTCN_Typedescriptor_t& td, RAW_enc_tree& node) {
  return std::visit([&](const auto& x) { return raw::encode_value(x, td, node); }, v);
}
// False means the writer declined the value or its position; the test then makes no use of the
// buffer.
bool direct_encode(const Leaf& v, const TTCN_Typedescriptor_t& td, raw::WriteBuffer& w) {
  return std::visit([&](const auto& x) { return raw::write_leaf(x, td, w); }, v);
}

// The fields as the kit's record rule puts them into the runtime's tree.
std::string tree_octets(const LeafCase& c) {
  // The root holds a pointer to this descriptor, and its contents do not vary from case to case,
  // so one static object serves all calls.
  static const TTCN_RAWdescriptor_t whole = raw::structured();
  const TTCN_Typedescriptor_t before_td = leaf_td(c.before_raw), td = leaf_td(c.raw);
  const bool before = c.before.lengthof() > 0;
  RAW_enc_tr_pos rp{0, NULL};
  RAW_enc_tree root(FALSE, NULL, &rp, 1, &whole);
  // The number of nodes is set before the array is made, since the same number sizes it: two with
  // a field in front, one without.
  root.body.node.num_of_nodes = before ? 2 : 1;
  root.body.node.nodes = init_nodes_of_enc_tree(root.body.node.num_of_nodes);
  int i = 0;
  if (before) {
    // A child has to be hung in its place before it is encoded, because its bits go into that
    // node; the bits it reports are then added to the root's length.
    root.body.node.nodes[i] = raw::child(root, i, before_td);
    root.length += raw::encode_value(c.before, before_td, *root.body.node.nodes[i]);
    ++i;
  }
  // Here i is 1 after a preceding field and 0 otherwise, so the leaf takes the last node either
  // way.
  root.body.node.nodes[i] = raw::child(root, i, td);
  root.length += tree_encode(c.value, td, *root.body.node.nodes[i]);
  TTCN_Buffer buf;
  root.put_to_buf(buf);
  return hex(buf);
}

class RawWriterTest : public ::testing::Test {
protected:
  // Lives as long as each test, so encoding errors do not end it and can be compared as results.
  fixture::CodecErrorsAsWarnings warnings;
};

TEST_F(RawWriterTest, LeafShapesWriteTheRuntimesBitsAtTheirEdgeValues) {
  // An empty bit string stands for no preceding field; the descriptor paired with it is then never
  // used.
  const BITSTRING none(0, NULL);
  const TTCN_RAWdescriptor_t no = raw::part(0);
  const TTCN_RAWdescriptor_t four = raw::part(4), three = raw::part(3), five = raw::part(5), seven = raw::part(7);
  // The last column is false where a value does not fit or the writer leaves the shape to the
  // runtime: 16 needs a fifth bit, so INT4b 16 is false. The largest 64-bit number marked true is
  // 2^63-1, although 2^64-1 also fits the width, and 16 bits starting in mid-octet are declined
  // where 12 are taken.
  const std::vector<LeafCase> cases = {
      // numbers of a few bits, packed from bit 1 up
      {"INT1 0", no, none, raw::part(8), INTEGER(0), true},
      {"INT1 255", no, none, raw::part(8), INTEGER(255), true},
      {"INT1 256", no, none, raw::part(8), INTEGER(256), false},
      {"INT1 -1", no, none, raw::part(8), INTEGER(-1), false},
      {"INT4b 15 low", no, none, raw::part(4), INTEGER(15), true},
      {"INT4b 9 high", four, int2bit(5, 4), raw::part(4), INTEGER(9), true},
      {"INT4b 16", no, none, raw::part(4), INTEGER(16), false},
      {"INT3b 5 after 5", five, int2bit(17, 5), raw::part(3), INTEGER(5), true},
      {"INT2b 3 after 3", three, int2bit(2, 3), raw::part(2), INTEGER(3), true},
      {"integer BITS 4 across octets", seven, int2bit(0, 7), raw::part(4), INTEGER(9), true},
      // numbers of whole octets, most significant first
      {"MSB 16 0", no, none, raw::msb_first(16), INTEGER(0), true},
      {"MSB 16 max", no, none, raw::msb_first(16), INTEGER(0xffff), true},
      {"MSB 16 over", no, none, raw::msb_first(16), INTEGER(0x10000), false},
      {"MSB 24 max", no, none, raw::msb_first(24), INTEGER(0xffffff), true},
      {"MSB 32 max", no, none, raw::msb_first(32), big("4294967295"), true},
      {"MSB 32 over", no, none, raw::msb_first(32), big("4294967296"), false},
      {"MSB 32 negative", no, none, raw::msb_first(32), INTEGER(-1), false},
      {"MSB 64 0x0102030405060708", no, none, raw::msb_first(64), big("72623859790382856"), true},
      {"MSB 64 2^63-1", no, none, raw::msb_first(64), big("9223372036854775807"), true},
      {"MSB 64 2^64-1", no, none, raw::msb_first(64), big("18446744073709551615"), false},
      {"MSB 16 after 4", four, int2bit(3, 4), raw::msb_first(16), INTEGER(0x1234), false},
      {"MSB 12 after 4", four, int2bit(3, 4), raw::msb_first(12), INTEGER(0xabc), true},
      // two's complement, the kit writing the ends of the width
      {"SIGNED 32 -2^31", no, none, raw::signed_msb_first(32), INTEGER(INT_MIN), true},
      {"SIGNED 32 2^31-1", no, none, raw::signed_msb_first(32), INTEGER(INT_MAX), true},
      {"SIGNED 32 -1", no, none, raw::signed_msb_first(32), INTEGER(-1), true},
      {"SIGNED 32 2^31", no, none, raw::signed_msb_first(32), big("2147483648"), false},
      {"SIGNED 64 -2^63", no, none, raw::signed_msb_first(64), big("-9223372036854775808"), true},
      {"SIGNED 64 2^63-1", no, none, raw::signed_msb_first(64), big("9223372036854775807"), true},
      {"SIGNED 64 -3", no, none, raw::signed_msb_first(64), INTEGER(-3), true},
      {"SIGNED 64 2^63", no, none, raw::signed_msb_first(64), big("9223372036854775808"), false},
      // from the top of the octet down (AURI and the count below it)
      {"TOP 15 after TOP 1", raw::from_top(1), int2bit(1, 1), raw::from_top(15), INTEGER(0x4321), true},
      {"TOP 15 0 after TOP 1", raw::from_top(1), int2bit(1, 1), raw::from_top(15), INTEGER(0), true},
      {"TOP 15 max after TOP 1", raw::from_top(1), int2bit(0, 1), raw::from_top(15), INTEGER(0x7fff), true},
      {"TOP 15 over", raw::from_top(1), int2bit(0, 1), raw::from_top(15), INTEGER(0x8000), false},
      // bit strings: flags, spares, the VLAN identifier
      {"BIT1 at bit 1", no, none, raw::part(1), int2bit(1, 1), true},
      {"BIT1 at bit 8", seven, int2bit(0x55, 7), raw::part(1), int2bit(1, 1), true},
      {"BIT8", no, none, raw::part(8), int2bit(0x81, 8), true},
      {"BIT4 high", four, int2bit(0, 4), raw::part(4), int2bit(0xa, 4), true},
      {"BIT11 after 5", five, int2bit(0x1f, 5), raw::part(11), int2bit(0x5a3, 11), true},
      {"BIT12 after 4", four, int2bit(0xf, 4), raw::part(12), int2bit(0x9c1, 12), true},
      {"BIT12", no, none, raw::part(12), int2bit(0x9c1, 12), true},
      {"BIT4 of 3 bits", no, none, raw::part(4), int2bit(5, 3), false},
      {"MSB 12 bit string after 4", four, int2bit(0xa, 4), raw::msb_first(12), int2bit(0x9c1, 12), true},
      {"MSB 12 bit string ones", four, int2bit(0, 4), raw::msb_first(12), int2bit(0xfff, 12), true},
      {"TOP 1 bit string", no, none, raw::from_top(1), int2bit(1, 1), true},
      // octet strings: of any length, of the field's size
      {"octetstring empty", no, none, raw::part(0), OCTETSTRING(0, NULL), true},
      {"octetstring", no, none, raw::part(0), octets("0102fe"), true},
      {"octetstring after 4", four, int2bit(1, 4), raw::part(0), octets("01"), false},
      {"OCT4", no, none, raw::part(32), octets("0a000001"), true},
      {"OCT4 of 3", no, none, raw::part(32), octets("0a0000"), false},
      {"FIXED 16", no, none, raw::fixed_octets(16), octets("20010db8000000000000000000000001"), true},
      {"FIXED 4 of 3", no, none, raw::fixed_octets(4), octets("0a0000"), false},
      {"FIXED 4 of 5", no, none, raw::fixed_octets(4), octets("0a00000102"), false},
  };
  for (const LeafCase& c : cases) {
    SCOPED_TRACE(c.what);
    const TTCN_Typedescriptor_t before_td = leaf_td(c.before_raw), td = leaf_td(c.raw);
    raw::WriteBuffer w;
    if (c.before.lengthof() > 0) {
      // The preceding field goes through the writer too and moves its position. If it failed, the
      // leaf would start at the wrong bit and the comparison would mean nothing, so the test stops
      // here.
      ASSERT_TRUE(raw::write_leaf(c.before, before_td, w));
    }
    const bool direct = direct_encode(c.value, td, w);
    EXPECT_EQ(direct, c.direct);
    // A declined leaf has no direct octets to compare; that it was declined is the whole check for
    // such a row.
    if (!direct) continue;
    TTCN_EncDec::clear_error();
    const std::string tree = tree_octets(c);
    // The tree's octets are a valid reference only if the runtime accepted the value, so an error
    // on that side stops the test before the comparison.
    ASSERT_EQ(TTCN_EncDec::get_last_error_type(), TTCN_EncDec::ET_NONE) << TTCN_EncDec::get_error_str();
    EXPECT_EQ(hex(OCTETSTRING((int)w.octets(), w.data())), tree);
  }
}

// What an entry point's encoding gave: octets, and the last error reported.
struct Encoding {
  std::string octets;
  int error;
  std::string text;
  bool operator==(const Encoding& o) const { return octets == o.octets && error == o.error && text == o.text; }
};
// Lets a failed EXPECT_EQ print both encodings in readable form.
std::ostream& operator<<(std::ostream& os, const Encoding& e) {
  return os << e.octets << " error " << e.error << " " << e.text;
}

template <class T>
Encoding encode_path(void (*encoder)(const T&, OCTETSTRING&, const UNIVERSAL_CHARSTRING&), const T& value,
                     bool direct) {
  // Switches the path for code outside this function, so it is set just before the encoder runs
  // and put back to true afterwards; the rest of the tests run with direct writing on.
  raw::direct_writing = direct;
  // Without this, an error left by the other path would be taken for this one's.
  TTCN_EncDec::clear_error();
  OCTETSTRING out(0, NULL);
  encoder(value, out, UNIVERSAL_CHARSTRING("RAW"));
  raw::direct_writing = true;
  // The text is read only when an error was reported, so text from some earlier error does not
  // enter the comparison.
  const bool reported = TTCN_EncDec::get_last_error_type() != TTCN_EncDec::ET_NONE;
  return {hex(out), (int)TTCN_EncDec::get_last_error_type(), reported ? TTCN_EncDec::get_error_str() : ""};
}

// Both paths through the entry point; answers whether the direct writer took the value.
template <class T>
bool same_both_ways(const char* name, void (*encoder)(const T&, OCTETSTRING&, const UNIVERSAL_CHARSTRING&),
                    const T& value, const TTCN_Typedescriptor_t& td) {
  const Encoding tree = encode_path(encoder, value, false);
  const Encoding direct = encode_path(encoder, value, true);
  // Compared whether or not the writer takes the value, so a value it declines must still come out
  // of the entry point exactly as the tree writes it.
  EXPECT_EQ(direct, tree) << name;
  raw::WriteBuffer w;
  // The entry point does not tell which path did the work, so the writer is run once more on a
  // fresh buffer just for its answer.
  return raw::write_value(value, td, w);
}

// Every entry point of the module meets every input; what decodes is encoded both ways.
struct Tally {
  int decoded = 0, direct = 0;
};

template <class T>
void both_ways_over(const char* name, void (*encoder)(const T&, OCTETSTRING&, const UNIVERSAL_CHARSTRING&),
                    INTEGER (*decoder)(OCTETSTRING&, T&, const UNIVERSAL_CHARSTRING&),
                    const TTCN_Typedescriptor_t& td, const std::vector<std::string>& inputs, Tally& tally) {
  for (const std::string& input : inputs) {
    T value;
    // Made anew for each input, because the decoder takes it by non-const reference.
    OCTETSTRING in = octets(input);
    // Many inputs belong to another type or are broken, so a failing decoding is expected here and
    // kept silent. The behaviour goes back to warnings before encoding, where errors are part of
    // the comparison.
    TTCN_EncDec::set_error_behavior(TTCN_EncDec::ET_ALL, TTCN_EncDec::EB_IGNORE);
    const int result = (int)decoder(in, value, UNIVERSAL_CHARSTRING("RAW"));
    TTCN_EncDec::set_error_behavior(TTCN_EncDec::ET_ALL, TTCN_EncDec::EB_WARNING);
    // An input this entry point cannot decode gives no value to encode, so it is left out of both
    // counts.
    if (result != 0) continue;
    ++tally.decoded;
    if (same_both_ways(name, encoder, value, td)) ++tally.direct;
  }
}

std::string hex_of(const std::string& bytes) {
  static const char digits[] = "0123456789abcdef";
  std::string h;
  // Taken as unsigned char so that octets from 80 up do not give a negative index: e6 must become
  // digits 14 and 6.
  for (unsigned char c : bytes) {
    h += digits[c >> 4];
    h += digits[c & 15];
  }
  return h;
}

// The numbers are fixed, so the messages are the same in each run; they serve as inputs themselves
// and as the source of the IEs and the mutated messages.
std::vector<std::string> messages() {
  return {hex(pfcp_vectors::session_establishment_request()), hex(pfcp_vectors::heartbeat_request()),
          hex_of(pfcp_wire::heartbeat_response(7, 0xe63c1a2b)),
          hex_of(pfcp_wire::association_setup_request(8, 0xe63c1a2b)),
          hex_of(pfcp_wire::association_setup_response(9, 0xe63c1a2b)),
          hex_of(pfcp_wire::association_release_request(10)),
          hex_of(pfcp_wire::session_establishment_request(0, 11, 0x0102030405060708ULL)),
          hex_of(pfcp_wire::session_establishment_response(0x0102030405060708ULL, 12, 0x1112131415161718ULL)),
          hex_of(pfcp_wire::session_modification_request(0x1112131415161718ULL, 13))};
}

// The IEs a message body holds, found by walking its IEs (grouped ones too), as inputs for the
// IE entry points; and random bodies behind every IE type's header.
void collect_ies(const std::string& h, size_t at, size_t end, std::vector<std::string>& out) {
  // Positions count hex digits, two to an octet, so the eight digits here are a header of two
  // octets of type and two of length. At least a whole header must be left.
  while (at + 8 <= end) {
    // The length counts octets, hence the factor of two: 0005 covers ten digits behind the header.
    const size_t length = std::stoul(h.substr(at + 4, 4), nullptr, 16) * 2;
    // A length that runs past the end means this is no IE, so the walk of this body stops and
    // keeps what it found before.
    if (at + 8 + length > end) return;
    out.push_back(h.substr(at, 8 + length));
    // Looks into each body without knowing whether the IE is grouped. A plain value that happens
    // to read as an IE is collected too, which only adds an input.
    collect_ies(h, at + 8, at + 8 + length, out);
    // Moves on by at least the header, so an IE of length 0 cannot hold up the loop.
    at += 8 + length;
  }
}

std::vector<std::string> inputs() {
  std::vector<std::string> all = messages();
  std::vector<std::string> ies;
  for (const std::string& m : all) {
    // The lowest bit of the first octet is the S flag: with a SEID the header is 16 octets, or 32
    // digits, and without it 8 octets, or 16 digits. The IEs start right behind it.
    const bool seid = std::stoi(m.substr(0, 2), nullptr, 16) & 1;
    collect_ies(m, seid ? 32 : 16, m.size(), ies);
  }
  // The fixed seed makes the mutations and bodies the same in each run, so a failure can be
  // repeated; adding a draw changes all that follow it.
  std::mt19937 random(29);
  // The messages with octets changed at random: flags, lengths and values no vector has.
  const std::vector<std::string> seeds = all;
  // Runs over a copy because the loop appends to all, which may move its strings. Nine messages
  // with 60 rounds each give 540 mutated ones.
  for (const std::string& m : seeds)
    for (int round = 0; round < 60; ++round) {
      std::string mutated = m;
      for (int k = 0; k < 3; ++k) {
        // Picks an octet, then one of its two digits, so the length stays the same and the string
        // stays valid hex. Up to three digits change, as a draw may hit the same place or the same
        // digit.
        const size_t at = 2 * (random() % (mutated.size() / 2));
        const char* digits = "0123456789abcdef";
        mutated[at + random() % 2] = digits[random() % 16];
      }
      all.push_back(mutated);
    }
  all.insert(all.end(), ies.begin(), ies.end());
  // Six bodies of 0 to 39 octets for each type from 1 to 199, 1194 inputs in all; the header is
  // right, so the body is what the decoders are tried on.
  for (int type = 1; type < 200; ++type)
    for (int round = 0; round < 6; ++round) {
      std::string body;
      const int length = (int)(random() % 40);
      for (int k = 0; k < length; ++k) body += (char)random();
      all.push_back(pfcp_vectors::ie(type, hex_of(body)));
    }
  return all;
}

// Builds the names of the encoder, decoder and descriptor from one name. It also uses all and
// tally from the place of use, so both must exist there under these names.
#define BOTH_WAYS(name, cls)                                                                                 \
  both_ways_over(#name, &PFCP__Types::name##_encoder, &PFCP__Types::name##_decoder, PFCP__Types::name##_descr_, \
                 all, tally);

TEST_F(RawWriterTest, EveryEntryPointWritesWhatTheTreeWrites) {
  const std::vector<std::string> all = inputs();
  Tally tally;
  // Applies the macro to each entry point of the module, each of which then goes through the full
  // list of inputs.
  PFCP__Types_ENTRY_POINTS(BOTH_WAYS)
  // The direct path must carry the realistic messages, not leave them all to the tree.
  EXPECT_GT(tally.decoded, 2000);
  // More than nine tenths of the decoded values must be taken directly; with 2001 decoded the
  // limit is 1800, so 1801 would pass. Equal results alone would not show this, since the tree
  // could have written them all.
  EXPECT_GT(tally.direct, tally.decoded * 9 / 10);
}

TEST_F(RawWriterTest, TheRealisticMessagesTakeTheDirectPath) {
  for (const std::string& m : messages()) {
    SCOPED_TRACE(m);
    PDU__PFCP pdu;
    OCTETSTRING in = octets(m);
    ASSERT_EQ((int)PDU__PFCP_decoder(in, pdu, UNIVERSAL_CHARSTRING("RAW")), 0);
    // Asks for more than equal output: the writer itself must take each of these messages.
    EXPECT_TRUE(same_both_ways("PDU_PFCP", &PDU__PFCP_encoder, pdu, PDU__PFCP_descr_));
    // Decoding and encoding again must give back the very same octets, so the lengths and flags
    // that encoding computes have to agree with those in the message.
    EXPECT_EQ(hex(enc__PDU__PFCP(pdu)), m);
  }
}

// Values the tree path reports or rewrites: both paths write and report the same.
TEST_F(RawWriterTest, ValuesWithErrorsComeOutOfBothPathsAlike) {
  // The unchanged starting value, which each row copies; it needs an F-SEID with an IPv4 address
  // and at least two PDRs for the changes below to reach their fields.
  PDU__PFCP ser;
  OCTETSTRING in = pfcp_vectors::session_establishment_request();
  ASSERT_EQ((int)PDU__PFCP_decoder(in, ser, UNIVERSAL_CHARSTRING("RAW")), 0);

  struct Row {
    const char* what;
    std::function<void(PDU__PFCP&)> change;
    // True where encoding puts the flags right by itself, so the writer still takes the value, and
    // false where the value is unbound or does not fit its field.
    bool direct;
  };
  // The numbers that do not fit are the first ones past the field: 1 << 24 for a sequence number
  // of 24 bits and 8 for a version of 3 bits.
  const std::vector<Row> rows = {
      {"the S flag cleared with a SEID", [](PDU__PFCP& p) { p.s__flag() = int2bit(0, 1); }, true},
      {"the SEID omitted with the S flag set", [](PDU__PFCP& p) { p.seid() = OMIT_VALUE; }, true},
      {"an unbound sequence number", [](PDU__PFCP& p) { p.sequence__number().clean_up(); }, false},
      {"a sequence number too big", [](PDU__PFCP& p) { p.sequence__number() = INTEGER(1 << 24); }, false},
      {"a version too big", [](PDU__PFCP& p) { p.version() = INTEGER(8); }, false},
      {"an unbound body", [](PDU__PFCP& p) { p.message__body().clean_up(); }, false},
      {"an F-SEID whose flags announce no address",
       [](PDU__PFCP& p) {
         auto& body = p.message__body().pfcp__session__establishment__request();
         // The address stays present, so flag and field contradict each other; the next row has
         // the opposite case, a flag without its address.
         body.CP__F__SEID().v4() = int2bit(0, 1);
       },
       true},
      {"an F-SEID without an address",
       [](PDU__PFCP& p) {
         auto& body = p.message__body().pfcp__session__establishment__request();
         // Omitted is not the same as unbound: an omitted optional field can be encoded, and only
         // its flag has to follow.
         body.CP__F__SEID().ipv4__address() = OMIT_VALUE;
       },
       true},
      {"a network instance too long for the message",
       [](PDU__PFCP& p) {
         auto& body = p.message__body().pfcp__session__establishment__request();
         // 70000 octets are more than the 65535 that a 16-bit length can express, so neither this
         // IE nor the groups around it can state their length.
         std::string name(70000, 'x');
         // The extra pair of parentheses gets the value out of an optional field, and the
         // references all the way down make the change land in the copied message.
         body.create__PDR__list()[0].grouped__ie().pdi().grouped__ie().pdn__instance()().pdn__instance() =
             OCTETSTRING((int)name.size(), (const unsigned char*)name.data());
       },
       false},
      {"an unbound PDR",
       [](PDU__PFCP& p) {
         auto& body = p.message__body().pfcp__session__establishment__request();
         // Unbinds the second element only; the list keeps its size, so the error lies deep inside
         // an otherwise complete message.
         body.create__PDR__list()[1].clean_up();
       },
       false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    // A fresh copy for each row keeps the changes from adding up.
    PDU__PFCP changed = ser;
    row.change(changed);
    // Checks two things: the call compares octets and errors of both paths, and its answer says
    // whether the writer took the value.
    EXPECT_EQ(same_both_ways(row.what, &PDU__PFCP_encoder, changed, PDU__PFCP_descr_), row.direct);
  }
}

}  // namespace
