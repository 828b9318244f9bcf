// The bit-level primitives: the cursor, normally small numbers, length determinants with
// fragmentation, open-type fields and the end of input.
#include "per_test_support.hh"
#include "per_test_types.hh"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

using namespace pertest;
using fixture::hex;
using fixture::octets;
using fixture::ttcn_error;

namespace {

TEST(PerCursor, WritesBitsAcrossOctetsAndAlignsWithZeros) {
  EXPECT_EQ(written([](TTCN_Buffer& b) {
              per::put_bits(b, 0x5, 3);   // 101
              per::put_bits(b, 0x7F, 7);  // 1111111
              PER_put_bit(b, true);
              PER_octet_align(b, false);
              per::put_bits(b, 0xA, 4);
            }),
            "bfe0a0");
  TTCN_Buffer b = input("bfe0a0");
  EXPECT_EQ(per::get_bits(b, 3), 0x5u);
  EXPECT_EQ(per::get_bits(b, 8), 0xFFu);
  PER_octet_align(b, false);
  EXPECT_EQ(b.get_pos_bit(), 16u);
  EXPECT_EQ(per::get_bits(b, 4), 0xAu);
}

TEST(PerCursor, AppendsAfterEarlierOctetsAndLeavesCopiesAlone) {
  TTCN_Buffer earlier(octets("ff"));
  PER_put_bit(earlier, true);
  EXPECT_EQ(hex(earlier), "ff80");

  TTCN_Buffer original;
  PER_put_bit(original, true);
  TTCN_Buffer copy(original);
  per::put_bits(original, 0x3, 2);
  per::put_octets(original, octets("abcd"), 2);
  EXPECT_EQ(hex(copy), "80");
  EXPECT_EQ(hex(original), "f579a0");  // 1 11 then ab cd shifted by three bits
}

// The reader takes the data and moves the position itself (per_buffer.hh): after every read
// of every width at every bit position, it must agree with what the runtime's own accessors
// say and with the bits counted out one by one, whether or not the buffer shares its memory.
// Buffers of every length from one octet, so that the reads near the end of storage of any size
// (fewer than eight octets included) are taken.
TEST(PerCursor, InlineReadsAgreeWithTheRuntimeAtEveryPositionAndWidth) {
  const OCTETSTRING data = octets("a5c30ff0963c5a6981e7d2b4c8177e11");
  auto bit_at = [&](size_t i) { return (unsigned)((((const unsigned char*)data)[i / 8] >> (7 - i % 8)) & 1); };
  const size_t total = 8 * (size_t)data.lengthof();
  for (int len = 1; len <= data.lengthof(); ++len) {
    const OCTETSTRING head = substr(data, 0, len);
    for (unsigned width = 1; width <= 64; ++width) {
      for (size_t start = 0; start + width <= 8 * (size_t)len; start += len < 9 ? 1 : 3) {
        TTCN_Buffer b(head);
        b.set_pos_bit(start);
        const uint64_t read = per::get_bits(b, width);
        uint64_t expected = 0;
        for (size_t i = start; i < start + width; ++i) expected = (expected << 1) | bit_at(i);
        ASSERT_EQ(read, expected) << "width " << width << " at bit " << start << " of " << len << " octets";
        ASSERT_EQ(b.get_pos_bit(), start + width);
        ASSERT_EQ(b.get_pos(), (start + width) / 8);
        ASSERT_EQ(per::take_bits(b, 0), b.get_data() + (start + width) / 8);
        ASSERT_EQ(b.get_read_data(), b.get_data() + (start + width) / 8);
      }
    }
  }
  TTCN_Buffer b(data);
  per::get_bits(b, 5);
  PER_octet_align(b, true);
  EXPECT_EQ(b.get_pos_bit(), 8u);
  EXPECT_EQ(per::take_bits(b, 8 * 15), b.get_data() + 1);
  EXPECT_EQ(b.get_pos_bit(), total);
  TTCN_Buffer empty;
  EXPECT_EQ(per::take_bits(empty, 0), empty.get_data());
}

// A buffer that ends before its storage does (an open type's kept octets share the input's):
// a read may load octets after its end, but only the buffer's own bits come out, and a read
// past its end is an incomplete message however many octets the storage has after it.
TEST(PerCursor, ReadsAtTheEndOfAShorterBufferSeeOnlyItsOwnBits) {
  const OCTETSTRING data = octets("a5c30ff0963c5a6981e7d2b4c8177e11");
  auto bit_at = [&](size_t i) { return (unsigned)((((const unsigned char*)data)[i / 8] >> (7 - i % 8)) & 1); };
  const TTCN_Buffer whole(data);
  for (size_t len = 1; len <= 8; ++len) {
    for (unsigned width = 1; width <= 57 && width <= 8 * len; ++width) {
      for (size_t start = 0; start + width <= 8 * len; ++start) {
        TTCN_Buffer b = whole;  // shares the storage
        per::buffer_layout::set_length(b, len);
        b.set_pos_bit(start);
        uint64_t expected = 0;
        for (size_t i = start; i < start + width; ++i) expected = (expected << 1) | bit_at(i);
        ASSERT_EQ(per::get_bits(b, width), expected) << "width " << width << " at bit " << start << " of " << len;
      }
    }
    fixture::CodecErrorsAsWarnings warnings;
    TTCN_Buffer b = whole;
    per::buffer_layout::set_length(b, len);
    b.set_pos_bit(8 * len - 1);
    EXPECT_THROW(per::get_bits(b, 2), PER_Buffer_Exception);
    EXPECT_EQ(TTCN_EncDec::get_last_error_type(), TTCN_EncDec::ET_INCOMPL_MSG);
  }
}

// A window on the input (an open type's kept octets) is made without the runtime's calls when it
// holds no storage yet: every field of it, and the users counted on the shared storage, must be
// what the runtime's assignment and the two setters make, and the runtime must release it as one
// of its own. A window that holds storage already is assigned by the runtime.
TEST(PerCursor, AWindowSharesTheInputAsTheRuntimesAssignmentDoes) {
  auto fields = [](const TTCN_Buffer& b) {
    std::string f(reinterpret_cast<const char*>(&b), sizeof b);
    f[8 * sizeof(size_t) + 3] = 0;  // the padding octet after the three flags
    return f;
  };
  auto users = [](const TTCN_Buffer& b) {
    const unsigned char* storage;
    std::memcpy(&storage, &b, sizeof storage);
    unsigned int n;
    std::memcpy(&n, storage, sizeof n);
    return n;
  };
  TTCN_Buffer in;
  in.put_s(40, (const unsigned char*)"0123456789abcdefghijklmnopqrstuvwxyzABCD");
  in.set_pos_bit(8 * 7 + 3);
  for (bool holds_storage : {false, true}) {
    TTCN_Buffer expected, window;
    if (holds_storage) window.put_s(3, (const unsigned char*)"xyz");
    expected = in;
    per::buffer_layout::set_length(expected, 30);
    per::buffer_layout::set_read_pos(expected, 8 * 12);
    per::buffer_layout::share_window(window, in, 12, 30);
    EXPECT_EQ(fields(window), fields(expected)) << "holds storage: " << holds_storage;
    EXPECT_EQ(users(in), 3u);
    EXPECT_EQ(window.get_pos(), 12u);
    EXPECT_EQ(window.get_len(), 30u);
    EXPECT_EQ(std::string((const char*)window.get_read_data(), 18), "cdefghijklmnopqrst");
    EXPECT_EQ(in.get_pos_bit(), 8u * 7 + 3);  // the input is left where it was
  }
  EXPECT_EQ(users(in), 1u);
}

// The writer fills the buffer's storage itself where the buffer owns it and has the room
// (per_buffer.cc): after every write of every width at every bit position, the octets must be
// the bits counted out one by one, with zeros after the cursor, whether the buffer is fresh,
// grows past its storage, or shares its storage with a copy, which keeps its octets.
TEST(PerCursor, WritesAgreeWithTheBitsAtEveryPositionAndWidth) {
  const uint64_t pattern = 0xa5c30ff0963c5a69ull;
  for (unsigned width = 1; width <= 64; ++width) {
    for (unsigned start = 0; start < 24; ++start) {
      for (bool shared : {false, true}) {
        TTCN_Buffer b;
        std::vector<int> bits;
        for (unsigned i = 0; i < start; ++i) {
          PER_put_bit(b, i % 3 == 0);
          bits.push_back(i % 3 == 0);
        }
        TTCN_Buffer copy;  // (the runtime cannot copy a buffer that has no storage yet)
        if (shared && start > 0) copy = b;
        const std::string before = hex(copy);
        per::put_bits(b, pattern, width);
        for (unsigned i = width; i-- > 0;) bits.push_back((int)((pattern >> i) & 1));
        std::vector<unsigned char> octs((bits.size() + 7) / 8, 0);
        for (size_t i = 0; i < bits.size(); ++i)
          if (bits[i]) octs[i / 8] |= (unsigned char)(0x80 >> (i % 8));
        ASSERT_EQ(hex(b), hex(OCTETSTRING((int)octs.size(), octs.data())))
            << "width " << width << " after " << start << " bits";
        ASSERT_EQ(b.get_pos_bit(), start + width);
        if (shared) {
          ASSERT_EQ(hex(copy), before);
        }
      }
    }
  }
  TTCN_Buffer grown;
  for (int i = 0; i < 5000; ++i) per::put_bits(grown, (uint64_t)i, 13);  // well past the first storage
  ASSERT_EQ(grown.get_len(), (5000u * 13 + 7) / 8);
  grown.rewind();
  for (int i = 0; i < 5000; ++i) ASSERT_EQ(per::get_bits(grown, 13), (uint64_t)i & 0x1FFF) << i;
}

TEST(PerCursor, EndOfInputIsReportedThenThrown) {
  {
    fixture::CodecErrorsAsWarnings warnings;
    TTCN_EncDec::clear_error();
    TTCN_Buffer b = input("ff");
    per::get_bits(b, 3);
    EXPECT_THROW(per::get_bits(b, 6), PER_Buffer_Exception);
    EXPECT_EQ(TTCN_EncDec::get_last_error_type(), TTCN_EncDec::ET_INCOMPL_MSG);
  }
  OCTETSTRING in = octets("ff");
  INTEGER value;
  EXPECT_EQ(ttcn_error([&] { per_decode(in, value, R64K_descr); }),
            "While PER-decoding type '@PerVectors.R64K': Unexpected end of input: 16 bit(s) needed at bit 0, "
            "8 bit(s) left.");
}

TEST(PerCursor, DecodingThatRunsOutReturnsIncompleteAndKeepsTheInput) {
  fixture::CodecErrorsAsWarnings warnings;
  OCTETSTRING in = octets("ff");
  INTEGER value(7);
  EXPECT_EQ(per_decode(in, value, R64K_descr), 2);
  EXPECT_EQ(hex(in), "ff");
  EXPECT_TRUE(value == 7);
}

// Normally small numbers: six bits below 64, else a bit 1 and a semi-constrained number.
TEST(PerNumbers, NormallySmall) {
  struct {
    int n;
    const char* hex;
  } cases[] = {{0, "00"}, {5, "0a"}, {63, "7e"}, {64, "800140"}, {300, "8002012c"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.n);
    EXPECT_EQ(written([&](TTCN_Buffer& b) { PER_encode_normally_small(INTEGER(c.n), b, 1); }), c.hex);
    TTCN_Buffer b = input(c.hex);
    INTEGER got;
    PER_decode_normally_small(got, b, 1);
    EXPECT_TRUE(got == c.n);
  }
}

// Length determinants: a constrained whole number below 64K, else unconstrained with 16K
// fragments; the result tells the caller how many fragments of 16K items the determinant
// announced.
TEST(PerLengths, DeterminantsAndFragments) {
  struct {
    int count, nof_values, lb, ub;
    bool normally_small;
    const char* hex;
    int fragments;
  } cases[] = {
      {3, 4, 1, 4, false, "80", 0},         // 1..4: two bits
      {1, 256, 1, 256, false, "00", 0},     // 1..256: one aligned octet
      {256, 256, 1, 256, false, "ff", 0},   //
      {300, 65536, 0, 65535, false, "012c", 0},  // 0..65535: two aligned octets
      {0, 0, 0, 0, false, "00", 0},
      {127, 0, 0, 0, false, "7f", 0},
      {128, 0, 0, 0, false, "8080", 0},
      {16383, 0, 0, 0, false, "bfff", 0},
      {16384, 0, 0, 0, false, "c1", 1},
      {16385, 0, 0, 0, false, "c1", 1},
      {32768, 0, 0, 0, false, "c2", 2},
      {49152, 0, 0, 0, false, "c3", 3},
      {65536, 0, 0, 0, false, "c4", 4},
      {70000, 0, 0, 0, false, "c4", 4},
      {1, 0, 0, 0, true, "00", 0},   // normally small length: n - 1 in six bits
      {64, 0, 0, 0, true, "7e", 0},  //
      {65, 0, 0, 0, true, "8041", 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.count << " of " << c.lb << ".." << c.ub);
    int fragments = -1;
    EXPECT_EQ(written([&](TTCN_Buffer& b) {
                fragments = PER_encode_length(INTEGER(c.count), b, 1, INTEGER(c.nof_values), INTEGER(c.lb),
                                              INTEGER(c.ub), c.normally_small);
              }),
              c.hex);
    EXPECT_EQ(fragments, c.fragments);
    TTCN_Buffer b = input(c.hex);
    INTEGER count;
    EXPECT_EQ(PER_decode_length(count, b, 1, INTEGER(c.nof_values), INTEGER(c.lb), INTEGER(c.ub), c.normally_small),
              c.fragments);
    EXPECT_TRUE(count == (c.fragments ? c.fragments * 16384 : c.count));
  }
}

TEST(PerLengths, AFragmentIsFollowedByAnotherDeterminant) {
  // A list writer's loop: 16384 items end with an empty determinant, 70000 with one of 4464.
  for (int total : {16384, 70000}) {
    SCOPED_TRACE(total);
    std::string hex = written([&](TTCN_Buffer& b) {
      int left = total;
      for (;;) {
        int k = PER_encode_length(INTEGER(left), b, 1, INTEGER(0), INTEGER(0), INTEGER(0), false);
        if (k == 0) break;
        left -= k * 16384;
      }
    });
    EXPECT_EQ(hex, total == 16384 ? "c100" : "c49170");
  }
  // The extension-addition bitmap: the first determinant is a normally small length.
  TTCN_Buffer b = input("8041c100");
  INTEGER count;
  EXPECT_EQ(PER_decode_length(count, b, 1, true), 0);
  EXPECT_TRUE(count == 65);
  EXPECT_EQ(PER_decode_length(count, b, 1, false), 1);
  EXPECT_TRUE(count == 16384);
  EXPECT_EQ(PER_decode_length(count, b, 1, false), 0);
  EXPECT_TRUE(count == 0);
}

TEST(PerLengths, AFragmentOfMoreThan64KIsInvalid) {
  TTCN_Buffer b = input("c5");
  INTEGER count;
  EXPECT_EQ(ttcn_error([&] { PER_decode_length(count, b, 1, false); }),
            "Decoded an invalid fragment length determinant (0xC5).");
}

TEST(PerOpenTypes, WriteTheScratchEncodingAsOneField) {
  TTCN_Buffer scratch;
  per::put_bits(scratch, 0x5, 3);  // an encoding of three bits: one octet
  EXPECT_EQ(written([&](TTCN_Buffer& b) {
              PER_put_bit(b, true);
              PER_encode_opentype(b, scratch, 1);
            }),
            "8001a0");
  TTCN_Buffer empty;
  EXPECT_EQ(written([&](TTCN_Buffer& b) { PER_encode_opentype(b, empty, 1); }), "0100");
}

TEST(PerOpenTypes, ReadReplacesTheTargetAndSkipMovesOn) {
  TTCN_Buffer in = input("8002abcd0107c0");
  TTCN_Buffer target(octets("0102030405"));
  EXPECT_TRUE(PER_get_bit(in));
  PER_decode_opentype(in, target, 1);
  EXPECT_EQ(hex(target), "abcd");
  EXPECT_EQ(target.get_pos(), 0u);
  PER_skip_opentype(in, 1);
  EXPECT_EQ(per::get_bits(in, 2), 0x3u);
}

// A field kept for a later decoding shares the input's octets where it lies in one piece and is
// gathered where it comes in fragments; either way it replaces what was kept before, a later
// write to the input does not reach it, and an error inside it counts bits from its start.
TEST(PerOpenTypes, AKeptFieldSharesOrGathersTheInputsOctets) {
  TTCN_Buffer in = input("8002abcd0107c0");
  TTCN_Buffer kept(octets("0102030405"));
  EXPECT_TRUE(PER_get_bit(in));
  const size_t start = PER_keep_opentype(in, kept);
  EXPECT_EQ(start, 2u);
  EXPECT_EQ(kept.get_data(), in.get_data());  // no copy
  EXPECT_EQ(kept.get_len(), 4u);
  EXPECT_EQ(kept.get_pos(), 2u);
  EXPECT_EQ(per::get_bits(kept, 16), 0xabcdu);
  EXPECT_EQ(per::get_bits(in, 8), 0x01u);  // the input goes on after the field
  in.set_pos(in.get_len());
  per::put_bits(in, 0xff, 8);  // the input written: the kept octets stay
  kept.set_pos(start);
  EXPECT_EQ(per::get_bits(kept, 16), 0xabcdu);
  {
    fixture::CodecErrorsAsWarnings warnings;
    TTCN_EncDec::clear_error();
    kept.set_pos(start);
    const per::FieldWindow window(kept, start);
    per::get_bits(kept, 12);
    EXPECT_THROW(per::get_bits(kept, 8), PER_Buffer_Exception);
    EXPECT_STREQ(TTCN_EncDec::get_error_str(),
                 "Unexpected end of input: 8 bit(s) needed at bit 12, 4 bit(s) left.");
  }

  std::string contents(20000, '\x5a');
  TTCN_Buffer scratch;
  scratch.put_s(contents.size(), (const unsigned char*)contents.data());
  TTCN_Buffer out;
  PER_encode_opentype(out, scratch, 1);
  PER_put_bit(out, true);
  out.rewind();
  EXPECT_EQ(PER_keep_opentype(out, kept), 0u);
  EXPECT_EQ(std::string((const char*)kept.get_data(), kept.get_len()), contents);
  EXPECT_EQ(kept.get_pos(), 0u);
  EXPECT_TRUE(PER_get_bit(out));
}

// A fragmented field read out of the caller's input is copied into octets of its own and the
// input is never written; inside octets the decoding owns it is joined in place: its later
// chunks move up over their determinants, the kept field shares that storage from its first
// chunk, and the input goes on where the field ended as it came.
TEST(PerOpenTypes, AFragmentedFieldIsJoinedInPlaceOnlyInOctetsTheDecodingOwns) {
  std::string contents(70000, '\0');
  for (size_t i = 0; i < contents.size(); ++i) contents[i] = (char)(i * 7 + 1);
  TTCN_Buffer scratch;
  scratch.put_s(contents.size(), (const unsigned char*)contents.data());
  TTCN_Buffer encoded;
  per::put_bits(encoded, 0xa5, 8);
  PER_encode_opentype(encoded, scratch, 1);
  PER_put_bit(encoded, true);
  const std::string sent((const char*)encoded.get_data(), encoded.get_len());
  // One octet, the determinant of four blocks, 64K, the two-octet determinant of the rest.
  ASSERT_EQ(sent.size(), 1 + 1 + 65536 + 2 + (70000 - 65536) + 1u);
  for (bool owned_input : {false, true}) {
    SCOPED_TRACE(owned_input);
    TTCN_Buffer in;
    in.put_s(sent.size(), (const unsigned char*)sent.data());
    in.rewind();
    const per::FieldWindow input_window(in, 0, owned_input);
    EXPECT_EQ(per::get_bits(in, 8), 0xa5u);
    TTCN_Buffer kept(octets("0102"));
    bool owned = false;
    const size_t start = PER_keep_opentype(in, kept, owned);
    EXPECT_TRUE(owned);
    EXPECT_EQ(in.get_pos_bit(), 8 * (sent.size() - 1));  // after the field as it came
    EXPECT_TRUE(PER_get_bit(in));
    ASSERT_EQ(kept.get_len() - start, contents.size());
    EXPECT_EQ(kept.get_pos(), start);
    EXPECT_TRUE(std::string((const char*)kept.get_data() + start, contents.size()) == contents);
    const std::string now((const char*)in.get_data(), in.get_len());
    if (owned_input) {
      EXPECT_EQ(start, 2u);
      EXPECT_EQ(kept.get_data(), in.get_data());  // no copy
      // Before the field's end as it came, the octets it left stay as they were.
      EXPECT_EQ(now.substr(0, 2), sent.substr(0, 2));
      EXPECT_EQ(now.substr(2 + contents.size()), sent.substr(2 + contents.size()));
    } else {
      EXPECT_EQ(start, 0u);
      EXPECT_TRUE(now == sent);  // the caller's input is not written
    }
    fixture::CodecErrorsAsWarnings warnings;
    TTCN_EncDec::clear_error();
    const per::FieldWindow window(kept, start);
    per::buffer_layout::set_read_pos(kept, 8 * (start + contents.size()) - 4);
    EXPECT_THROW(per::get_bits(kept, 8), PER_Buffer_Exception);
    EXPECT_STREQ(TTCN_EncDec::get_error_str(), "Unexpected end of input: 8 bit(s) needed at bit 559996, 4 bit(s) left.");
  }
}

// An octet string filling a fragmented open-type field is read out of both levels' chunks with
// one copy: out of the caller's input into octets of its own, the input never written; inside
// octets the decoding owns and nothing else uses, moved to the storage's front, which the string
// then shares, the field's trailing bit after it left as it was. The sizes put the string's
// determinants and the field's at every kind of boundary: a string of one chunk in a fragmented
// field (16382, 16383), a string of whole fragments ending in an empty determinant, fragments of
// both levels falling apart.
TEST(PerOpenTypes, AnOctetStringInAFragmentedFieldIsCopiedOnce) {
  for (size_t n : {16382, 16383, 16384, 40000, 65536, 65536 + 16384 + 5, 150000}) {
    std::string message(n, '\0');
    for (size_t i = 0; i < n; ++i) message[i] = (char)(i * 13 + 5);
    TTCN_Buffer scratch;
    per_encode(OCTETSTRING((int)n, (const unsigned char*)message.data()), OsUncons_descr, scratch, 1);
    PER_put_bit(scratch, true);  // contents after the string, not part of it
    TTCN_Buffer encoded;
    per::put_bits(encoded, 0xa5, 8);
    PER_encode_opentype(encoded, scratch, 1);
    PER_put_bit(encoded, true);
    const std::string sent((const char*)encoded.get_data(), encoded.get_len());
    // The storage is exactly the input's size, or four times that (`owned_roomy`), where the
    // string would keep three quarters of it unused.
    enum Input { callers, owned, owned_and_shared, owned_roomy };
    for (Input input : {callers, owned, owned_and_shared, owned_roomy}) {
      SCOPED_TRACE(::testing::Message() << n << " octets, input " << input);
      OCTETSTRING got;
      {
        TTCN_Buffer in(OCTETSTRING((int)sent.size(), (const unsigned char*)sent.data()));
        if (input == owned_roomy) {
          in.clear();
          unsigned char* end;
          size_t room = 4 * sent.size();
          in.get_end(end, room);
          std::memcpy(end, sent.data(), sent.size());
          in.increase_length(sent.size());
        }
        ASSERT_EQ(per::buffer_layout::users_of(per::buffer_layout::storage_of(in)), 1u);
        const TTCN_Buffer other_user = input == owned_and_shared ? in : TTCN_Buffer();
        const per::FieldWindow input_window(in, 0, input != callers);
        EXPECT_EQ(per::get_bits(in, 8), 0xa5u);
        bool fragment;
        const size_t first = per::get_unconstrained_length(in, fragment);
        ASSERT_TRUE(fragment);
        const size_t at = in.get_pos_bit();
        per::OpenTypeOctets found;
        ASSERT_TRUE(per::find_opentype_octets(in, first, found));
        EXPECT_EQ(found.octets, n);
        EXPECT_EQ(in.get_pos_bit(), at);  // looking reads nothing
        got = per::take_opentype_octets(in, first, found);
        EXPECT_EQ(in.get_pos_bit(), 8 * (sent.size() - 1));  // after the field as it came
        EXPECT_TRUE(PER_get_bit(in));
        EXPECT_EQ((const unsigned char*)got == in.get_data(), input == owned);
        if (input != owned) {  // the input as it came
          EXPECT_TRUE(std::string((const char*)in.get_data(), in.get_len()) == sent);
        }
      }
      // The string outlives the buffer whose storage it may share.
      ASSERT_EQ((size_t)got.lengthof(), n);
      EXPECT_TRUE(std::string((const char*)(const unsigned char*)got, n) == message);
    }
  }
}

// Anything unsound in either level leaves the field to the general decoding, with nothing read
// or written: the string announcing more than the field holds, an invalid fragment determinant
// of the string, a field cut off in the input, and (through the octet string's decoder) a size
// outside the string's constraint or one whose length is no length determinant.
TEST(PerOpenTypes, AnUnsoundOctetStringInAFragmentedFieldIsLeftAsItCame) {
  const size_t n = 20000;
  std::string message(n, '\x33');
  TTCN_Buffer scratch;
  per_encode(OCTETSTRING((int)n, (const unsigned char*)message.data()), OsUncons_descr, scratch, 1);
  TTCN_Buffer out;
  PER_encode_opentype(out, scratch, 1);
  const std::string sound((const char*)out.get_data(), out.get_len());
  // The field: its fragment of 16K, its final determinant (two octets), the rest. The string: its
  // fragment of 16K, its final determinant of 3616 octets (8e20), which lies in the field's second
  // chunk, after its first octet.
  const size_t second = 1 + 16384 + 2 + 1;
  ASSERT_EQ((unsigned char)sound[second], 0x8E);
  std::string longer_string = sound, invalid_fragment = sound;
  longer_string[second] = (char)0x8F;       // 256 octets more than the field holds
  invalid_fragment[second] = (char)0xC5;    // five blocks
  const Per_Integer_Constraint at_least_50000(num(50000), NULL, false);
  const TTCN_PERdescriptor_t at_least_50000_per = {&at_least_50000};
  const kit::Descriptor at_least_50000_descr = {
      {"@PerVectors.OsSemi50000", NULL, NULL, NULL, NULL, NULL, NULL, NULL, TTCN_Typedescriptor_t::DONTCARE},
      &at_least_50000_per};
  struct Case {
    const char* what;
    std::string field;
    const kit::Descriptor* descr;
  } cases[] = {
      {"string longer than the field", longer_string, &OsUncons_descr},
      {"invalid fragment of the string", invalid_fragment, &OsUncons_descr},
      {"field cut off", sound.substr(0, sound.size() - 10), &OsUncons_descr},
      {"size below the constraint", sound, &at_least_50000_descr},
      {"size constraint with an upper bound", sound, &OsRange_descr},
      {"extensible size constraint", sound, &OsExt_descr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    for (bool owned : {false, true}) {
      TTCN_Buffer in;
      in.put_s(c.field.size(), (const unsigned char*)c.field.data());
      in.rewind();
      const per::FieldWindow window(in, 0, owned);
      bool fragment;
      const size_t first = per::get_unconstrained_length(in, fragment);
      ASSERT_TRUE(fragment);
      const size_t at = in.get_pos_bit();
      OCTETSTRING value = fixture::octets("01");
      EXPECT_FALSE(per_decode_fragmented_opentype(value, *c.descr, in, first));
      EXPECT_EQ(in.get_pos_bit(), at);
      EXPECT_EQ(fixture::hex(value), "01");
      EXPECT_TRUE(std::string((const char*)in.get_data(), in.get_len()) == c.field);
    }
  }
}

TEST(PerOpenTypes, LongEncodingsGoInFragments) {
  std::string contents(20000, '\x5a');
  TTCN_Buffer scratch;
  scratch.put_s(contents.size(), (const unsigned char*)contents.data());
  TTCN_Buffer out;
  PER_encode_opentype(out, scratch, 1);
  PER_put_bit(out, true);
  ASSERT_EQ(out.get_len(), 1u + 16384 + 2 + 3616 + 1);
  EXPECT_EQ(out.get_data()[0], 0xC1);
  EXPECT_EQ(hex(OCTETSTRING(2, out.get_data() + 16385)), "8e20");

  out.rewind();
  TTCN_Buffer target;
  PER_decode_opentype(out, target, 1);
  EXPECT_EQ(std::string((const char*)target.get_data(), target.get_len()), contents);
  EXPECT_TRUE(PER_get_bit(out));
  out.rewind();
  PER_skip_opentype(out, 1);
  EXPECT_TRUE(PER_get_bit(out));
}

// The in-place writer must give the octets of the scratch one at every determinant boundary:
// one octet, two octets, fragments of 16K to 64K, an exact multiple of 16K (a final empty
// determinant) and more than 64K; after a bit and an unaligned encoding.
TEST(PerOpenTypes, InPlaceEncodingsMatchTheScratchOnes) {
  for (size_t n : {0, 1, 127, 128, 16383, 16384, 16385, 32768, 49152 + 200, 65536, 65536 + 16384 + 127, 150000}) {
    SCOPED_TRACE(n);
    std::string contents(n, '\0');
    for (size_t i = 0; i < n; ++i) contents[i] = (char)(i * 7 + 3);
    auto encode_contents = [&](TTCN_Buffer& b) {
      PER_put_bit(b, true);  // contents ending off an octet boundary
      per::put_octets(b, (const unsigned char*)contents.data(), n);
    };
    TTCN_Buffer scratch;
    if (n > 0) encode_contents(scratch);
    const std::string expected = written([&](TTCN_Buffer& b) {
      PER_put_bit(b, true);
      PER_encode_opentype(b, scratch, 1);
      PER_put_bit(b, true);
    });
    EXPECT_EQ(written([&](TTCN_Buffer& b) {
                PER_put_bit(b, true);
                const size_t start = PER_begin_opentype(b);
                if (n > 0) encode_contents(b);
                PER_end_opentype(b, start);
                PER_put_bit(b, true);
              }),
              expected);
  }
}

}  // namespace
