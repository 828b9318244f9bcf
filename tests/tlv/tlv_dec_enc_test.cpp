// Table-driven decoding (ordered and unordered), encoding and rendering of
// IE lists.
#include <cerrno>
#include <cstddef>
#include <cstring>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <talloc.h>

#include <vexolan/gtlv/gtlv.h>
#include <vexolan/gtlv/gtlv_dec_enc.h>

#include "tlv_test_support.h"

namespace {

using Table = std::vector<vexo_gtlv_coding>;

// --- A small protocol: one-octet IEs, an optional one, two repeated ones and
// a grouped IE ---

enum : unsigned { TAG_A = 1, TAG_B, TAG_C, TAG_O, TAG_G, TAG_D, TAG_E, TAG_X };

// Tags missing from this list are rendered by number, such as "unknown 0x2000" in the test with
// too many entries.
const value_string names[] = {
	{ TAG_A, "A" }, { TAG_B, "B" }, { TAG_C, "C" }, { TAG_O, "O" }, { TAG_G, "G" },
	{ TAG_D, "D" }, { TAG_E, "E" }, { TAG_X, "X" }, { 0, nullptr },
};

// The member e has a flag but no count, so it comes at most once; d is mandatory.
struct Inner {
	uint8_t d;
	bool e_present;
	uint8_t e;
};

// Covers each kind of entry: a is mandatory, b optional, c repeated one to three times, o optional
// with up to two places, and g a mandatory group. As a and g have neither flag nor count, they are
// rendered even when nothing was decoded into them, as 'A'=0 or 'G'={ 'D'=0 }.
struct Msg {
	uint8_t a;
	bool b_present;
	uint8_t b;
	uint8_t c[3];
	unsigned int c_count;
	bool o_present;
	uint8_t o[2];
	unsigned int o_count;
	Inner g;
};

int dec_u8(void *, void *to, const vexo_gtlv_load *gtlv)
{
	if (gtlv->len != 1)
		return -EINVAL;
	*static_cast<uint8_t *>(to) = gtlv->val[0];
	return 0;
}

// The refusal comes before msgb_put, so the value adds nothing to the message.
int enc_u8(vexo_gtlv_put *gtlv, const void *, const void *from)
{
	// 0xee stands for a value the protocol cannot encode.
	if (*static_cast<const uint8_t *>(from) == 0xee)
		return -EINVAL;
	*msgb_put(gtlv->dst, 1) = *static_cast<const uint8_t *>(from);
	return 0;
}

int str_u8(char *buf, size_t len, const void *from)
{
	return snprintf(buf, len, "%u", *static_cast<const uint8_t *>(from));
}

// Everything not set here is zero, which makes the entry a single mandatory IE until optional() or
// repeated() changes it.
vexo_gtlv_coding u8_ie(unsigned tag, size_t ofs)
{
	vexo_gtlv_coding e{};
	e.tag_inst.tag = tag;
	e.dec_func = dec_u8;
	e.enc_func = enc_u8;
	e.enc_to_str_func = str_u8;
	e.memb_ofs = ofs;
	return e;
}

// Takes and returns the entry by value, so that these helpers can be nested around u8_ie().
vexo_gtlv_coding optional(vexo_gtlv_coding e, size_t flag_ofs)
{
	e.has_presence_flag = true;
	e.presence_flag_ofs = flag_ofs;
	return e;
}

// The pitch is the distance in octets between two array elements, 1 for the uint8_t arrays here.
// The caller must pass a maximum that fits the array.
vexo_gtlv_coding repeated(vexo_gtlv_coding e, size_t count_ofs, unsigned pitch, unsigned max, unsigned mandatory)
{
	e.has_count = true;
	e.count_ofs = count_ofs;
	e.memb_array_pitch = pitch;
	e.count_max = max;
	e.count_mandatory = mandatory;
	return e;
}

// Stores a pointer into the inner table's storage, so that table must outlive the entry and must
// not be changed in size. Without a nested_cfg, the inner list uses the flavour of the outer one.
vexo_gtlv_coding nested(unsigned tag, size_t ofs, const Table &inner)
{
	vexo_gtlv_coding e{};
	e.tag_inst.tag = tag;
	e.memb_ofs = ofs;
	e.nested_ies = inner.data();
	return e;
}

// The separate flag keeps instance 0 distinct from a tag that has no instance at all.
vexo_gtlv_coding instance(vexo_gtlv_coding e, unsigned inst)
{
	e.tag_inst.instance_present = true;
	e.tag_inst.instance = inst;
	return e;
}

// Works on a copy and adds the all-zero entry that ends a table. The caller's entries stay as they
// were and can be altered again for a further table.
Table with_end(Table t)
{
	t.push_back(vexo_gtlv_coding{});
	return t;
}

// Must stay defined before msg_table, which is initialised after it and keeps a pointer to these
// entries.
const Table inner_table = with_end({
	u8_ie(TAG_D, offsetof(Inner, d)),
	optional(u8_ie(TAG_E, offsetof(Inner, e)), offsetof(Inner, e_present)),
});

// Returned without the end entry so that tests can alter single entries by index: 0 is A, 1 is B,
// 2 is C, 3 is O and 4 is G. The order is also the one that ordered decoding expects.
Table msg_entries(const Table &inner = inner_table)
{
	return {
		u8_ie(TAG_A, offsetof(Msg, a)),
		optional(u8_ie(TAG_B, offsetof(Msg, b)), offsetof(Msg, b_present)),
		repeated(u8_ie(TAG_C, offsetof(Msg, c)), offsetof(Msg, c_count), 1, 3, 1),
		repeated(optional(u8_ie(TAG_O, offsetof(Msg, o)), offsetof(Msg, o_present)), offsetof(Msg, o_count), 1,
			 2, 0),
		nested(TAG_G, offsetof(Msg, g), inner),
	};
}

const Table msg_table = with_end(msg_entries());

// TLV octets in the one-octet flavour.
Bytes ie(unsigned tag, const Bytes &val)
{
	// The length is a single octet, so values must stay within 255 octets. As an example, tag 1
	// with value 10 becomes 01 01 0a.
	Bytes b{ static_cast<uint8_t>(tag), static_cast<uint8_t>(val.size()) };
	b.insert(b.end(), val.begin(), val.end());
	return b;
}

Bytes cat(std::initializer_list<Bytes> parts)
{
	Bytes b;
	for (const auto &p : parts)
		b.insert(b.end(), p.begin(), p.end());
	return b;
}

template <typename T> std::string render(const Table &t, const T &s)
{
	// The text belongs to talloc, so it is copied into a std::string before it is freed.
	char *str = vexo_gtlvs_encode_to_str_c(nullptr, &s, sizeof(s), 0, t.data(), names);
	std::string r = str;
	talloc_free(str);
	return r;
}

// The text is rendered after a failed decode as well, so a test can pin down what had been stored
// before the error.
struct Decoded {
	int rc;
	std::string reports;
	std::string text;
};

// Decodes IN into a zeroed T, once with and once without a callback: both
// must give the same result and the same structure.
template <typename T>
Decoded decode(const Table &t, const Bytes &in, bool ordered, const vexo_gtlv_cfg *cfg = &vexo_t8l8v_cfg)
{
	T s{}, quiet{};
	ErrLog log;
	vexo_gtlv_load l = make_load(cfg, in);
	int rc = vexo_gtlvs_decode(&s, sizeof(s), 0, &l, ordered, t.data(), ErrLog::cb, &log, names);

	// The first decode has moved its reader forward, so the quiet run needs a fresh one over the
	// same octets.
	vexo_gtlv_load l2 = make_load(cfg, in);
	EXPECT_EQ(rc, vexo_gtlvs_decode(&quiet, sizeof(quiet), 0, &l2, ordered, t.data(), nullptr, nullptr, names));
	EXPECT_EQ(0, memcmp(&s, &quiet, sizeof(s)));
	for (size_t i = 0; i < log.files.size(); i++) {
		// Each report must name the decoder's source file and pass the outermost structure, even
		// when the error lies in a nested list.
		EXPECT_EQ("gtlv_dec_enc.c", log.files[i]);
		EXPECT_EQ(static_cast<void *>(&s), log.structs[i]);
	}
	// Ties reports to the result: a failure has at least one report and a success has none.
	EXPECT_EQ(rc != 0, !log.texts.empty());
	return { rc, log.all(), render(t, s) };
}

// The constants carry their value in their name or in FULL_TEXT, so that inputs and expected texts
// can be matched by eye: A holds 10, B 11, C12 holds 12.
const Bytes A = ie(TAG_A, { 10 });
const Bytes B = ie(TAG_B, { 11 });
const Bytes C12 = ie(TAG_C, { 12 });
const Bytes C13 = ie(TAG_C, { 13 });
const Bytes O14 = ie(TAG_O, { 14 });
const Bytes O15 = ie(TAG_O, { 15 });
const Bytes G = ie(TAG_G, ie(TAG_D, { 7 }));
// Tag 9 comes right after TAG_X, the last one in use, so no table here knows it.
const Bytes UNKNOWN = ie(0x09, { 0xff });
const char *const FULL_TEXT = " 'A'=10 'B'=11 'C'={ 12, 13 } 'O'={ 14 } 'G'={ 'D'=7 }";

// The reports are compared as one string, so their order matters too: for a nested error, the
// inner report comes before the one of the enclosing IE.
struct DecodeCase {
	const char *name;
	Bytes in;
	int rc;
	std::string reports;
	std::string text;
};

// Takes the input through decode<Msg>(), so each row is also run without a callback. The trace
// names the row that failed.
void run_cases(const Table &t, bool ordered, const std::vector<DecodeCase> &cases)
{
	for (const auto &c : cases) {
		SCOPED_TRACE(c.name);
		Decoded d = decode<Msg>(t, c.in, ordered);
		EXPECT_EQ(c.rc, d.rc);
		EXPECT_EQ(c.reports, d.reports);
		EXPECT_EQ(c.text, d.text);
	}
}

TEST(TlvDecodeOrdered, Table)
{
	// Ordered decoding walks the table and looks for each entry's tag from the current position
	// on. A tag that is out of place is passed over: after C12 and an unknown tag, C13 no longer
	// belongs to C. With four C, the first three fill c and the fourth has nowhere to go. A broken
	// TLV is reported under the entry being looked for, so the cut C after A is blamed on B.
	run_cases(msg_table, true, {
		{ "in table order", cat({ A, B, C12, C13, O14, G }), 0, "", FULL_TEXT },
		{ "unknown tags skipped", cat({ UNKNOWN, A, B, UNKNOWN, C12, C13, O14, G, UNKNOWN }), 0, "", FULL_TEXT },
		{ "optional IEs absent", cat({ A, C12, G }), 0, "", " 'A'=10 'C'={ 12 } 'G'={ 'D'=7 }" },
		{ "mandatory IE missing", cat({ B, C12, G }), -ENOENT,
		  "tag 0x1 = A: Missing mandatory IE (-2: No such file or directory)\n", " 'A'=0 'G'={ 'D'=0 }" },
		{ "repeated IE missing", cat({ A, G }), -ENOENT,
		  "tag 0x3 = C: Missing mandatory IE (-2: No such file or directory)\n", " 'A'=10 'G'={ 'D'=0 }" },
		{ "repeated IE taken only while consecutive", cat({ A, C12, UNKNOWN, C13, G }), 0, "",
		  " 'A'=10 'C'={ 12 } 'G'={ 'D'=7 }" },
		{ "more instances than places", cat({ A, C12, C13, C12, C13, G }), -EOPNOTSUPP,
		  "tag 0x3 = C: Only 3 instances of this IE are supported per message (-95: Operation not supported)\n",
		  " 'A'=10 'C'={ 12, 13, 12 } 'G'={ 'D'=0 }" },
		{ "optional repeated IE takes all its places", cat({ A, C12, O14, O15, G }), 0, "",
		  " 'A'=10 'C'={ 12 } 'O'={ 14, 15 } 'G'={ 'D'=7 }" },
		{ "value past the end", cat({ A, { TAG_C, 5, 12 } }), -EBADMSG,
		  "tag 0x2 = B: Error in TLV structure (-74: Bad message)\n", " 'A'=10 'G'={ 'D'=0 }" },
		{ "broken TLV after a repeated IE", cat({ A, B, C12, { TAG_C, 5 } }), -EBADMSG,
		  "tag 0x3 = C: Error in TLV structure (-74: Bad message)\n", " 'A'=10 'B'=11 'C'={ 12 } 'G'={ 'D'=0 }" },
		{ "IE decoder fails", cat({ ie(TAG_A, { 1, 2 }), C12, G }), -EINVAL,
		  "tag 0x1 = A: Error while decoding this IE (-22: Invalid argument)\n", " 'A'=0 'G'={ 'D'=0 }" },
		{ "nested mandatory IE missing", cat({ A, C12, ie(TAG_G, ie(TAG_E, { 8 })) }), -ENOENT,
		  "tag 0x6 = D: Missing mandatory IE (-2: No such file or directory)\n"
		  "tag 0x5 = G: Error while decoding TLV structure nested inside this IE (-2: No such file or directory)\n",
		  " 'A'=10 'C'={ 12 } 'G'={ 'D'=0 }" },
		{ "nested list decoded in order too", cat({ A, C12, ie(TAG_G, cat({ ie(TAG_E, { 8 }), ie(TAG_D, { 7 }) })) }),
		  0, "", " 'A'=10 'C'={ 12 } 'G'={ 'D'=7 }" },
	});
}

TEST(TlvDecodeUnordered, Table)
{
	// Unordered decoding looks up each TLV in the table and checks for missing IEs at the end, so
	// a missing A gives -EINVAL here and -ENOENT in ordered mode. Two B fail on the second one,
	// before the missing A is noticed. An error also stops the reading: in the last row G comes
	// first and fails, so A stays 0. The cut C is named by its own tag here.
	run_cases(msg_table, false, {
		{ "any order", cat({ G, O14, C13, B, A, C12 }), 0, "",
		  " 'A'=10 'B'=11 'C'={ 13, 12 } 'O'={ 14 } 'G'={ 'D'=7 }" },
		{ "unknown tags ignored", cat({ UNKNOWN, A, UNKNOWN, C12, G }), 0, "", " 'A'=10 'C'={ 12 } 'G'={ 'D'=7 }" },
		{ "second single IE", cat({ A, C12, G, A }), -EOPNOTSUPP,
		  "tag 0x1 = A: Only 1 instances of this IE are supported per message (-95: Operation not supported)\n",
		  " 'A'=10 'C'={ 12 } 'G'={ 'D'=7 }" },
		{ "second optional IE", cat({ B, B }), -EOPNOTSUPP,
		  "tag 0x2 = B: Only 1 instances of this IE are supported per message (-95: Operation not supported)\n",
		  " 'A'=0 'B'=11 'G'={ 'D'=0 }" },
		{ "mandatory IE missing", cat({ C12, G }), -EINVAL,
		  "tag 0x1 = A: Missing mandatory IE (-22: Invalid argument)\n", " 'A'=0 'C'={ 12 } 'G'={ 'D'=7 }" },
		{ "too few instances", cat({ A, G }), -EINVAL,
		  "tag 0x3 = C: 1 instances of this IE are mandatory, got 0 (-22: Invalid argument)\n",
		  " 'A'=10 'G'={ 'D'=7 }" },
		// An optional repeated IE takes every instance up to its places.
		{ "optional repeated IE takes all its places", cat({ O14, A, C12, O15, G }), 0, "",
		  " 'A'=10 'C'={ 12 } 'O'={ 14, 15 } 'G'={ 'D'=7 }" },
		{ "optional repeated IE beyond its places", cat({ O14, O15, O14 }), -EOPNOTSUPP,
		  "tag 0x4 = O: Only 2 instances of this IE are supported per message (-95: Operation not supported)\n",
		  " 'A'=0 'O'={ 14, 15 } 'G'={ 'D'=0 }" },
		{ "failing IE decoder shows a short value", cat({ ie(TAG_A, { 0xaa, 0xbb }) }), -EINVAL,
		  "tag 0x1 = A: Error while decoding this IE. L=2 V=[ aa bb ] (-22: Invalid argument)\n",
		  " 'A'=0 'G'={ 'D'=0 }" },
		{ "failing IE decoder shows 16 octets of a long value",
		  ie(TAG_A, { 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19 }), -EINVAL,
		  "tag 0x1 = A: Error while decoding this IE. L=20 V=[ 00 01 02 03 04 05 06 07 08 09 0a 0b 0c 0d 0e 0f "
		  "...] (-22: Invalid argument)\n",
		  " 'A'=0 'G'={ 'D'=0 }" },
		{ "value past the end", cat({ A, { TAG_C, 5, 12 } }), -EBADMSG,
		  "tag 0x3 = C: Decoding IEs failed on or after this tag (-74: Bad message)\n", " 'A'=10 'G'={ 'D'=0 }" },
		{ "nested list in any order", cat({ ie(TAG_G, cat({ ie(TAG_E, { 8 }), ie(TAG_D, { 7 }) })), C12, A }), 0,
		  "", " 'A'=10 'C'={ 12 } 'G'={ 'D'=7 'E'=8 }" },
		{ "nested error", cat({ ie(TAG_G, cat({ ie(TAG_E, { 8 }) })), C12, A }), -EINVAL,
		  "tag 0x6 = D: Missing mandatory IE (-22: Invalid argument)\n"
		  "tag 0x5 = G: Error while decoding TLV structure nested inside this IE (-22: Invalid argument)\n",
		  " 'A'=0 'G'={ 'D'=0 'E'=8 }" },
	});
}

// A repeated IE whose instances go on in a later entry once it is full.
struct Multi {
	// Two entries with the same tag fill x and y, and x has a single place, so the second instance
	// already has to move on.
	uint8_t x[1];
	unsigned int x_count;
	uint8_t a;
	uint8_t y[2];
	unsigned int y_count;
	bool b_present;
	uint8_t b;
};

TEST(TlvDecodeOrdered, FullRepeatedIePassesOnToLaterEntry)
{
	const Table t = with_end({
		repeated(u8_ie(TAG_C, offsetof(Multi, x)), offsetof(Multi, x_count), 1, 1, 1),
		repeated(u8_ie(TAG_C, offsetof(Multi, y)), offsetof(Multi, y_count), 1, 2, 0),
	});
	// The first C goes into x; the second and third find it full and go into y.
	Decoded d = decode<Multi>(t, cat({ ie(TAG_C, { 1 }), ie(TAG_C, { 2 }), ie(TAG_C, { 3 }) }), true);
	EXPECT_EQ(0, d.rc);
	EXPECT_EQ(" 'C'={ 1 } 'C'={ 2, 3 }", d.text);

	// Both arrays are full at the fourth C. The report gives the limit of the later entry, 2, and
	// not the 3 places of both together.
	d = decode<Multi>(t, cat({ ie(TAG_C, { 1 }), ie(TAG_C, { 2 }), ie(TAG_C, { 3 }), ie(TAG_C, { 4 }) }), true);
	EXPECT_EQ(-EOPNOTSUPP, d.rc);
	EXPECT_EQ("tag 0x3 = C: Only 2 instances of this IE are supported per message (-95: Operation not supported)\n",
		  d.reports);
}

TEST(TlvDecodeOrdered, EntriesPassedOverByOverflowCountAsAbsent)
{
	// The second C overflows into the last entry; A and B stand between
	// and are not searched any more: B is simply absent, the mandatory A
	// is missing rather than silently left out.
	const Table t = with_end({
		repeated(u8_ie(TAG_C, offsetof(Multi, x)), offsetof(Multi, x_count), 1, 1, 1),
		optional(u8_ie(TAG_B, offsetof(Multi, b)), offsetof(Multi, b_present)),
		u8_ie(TAG_A, offsetof(Multi, a)),
		repeated(u8_ie(TAG_C, offsetof(Multi, y)), offsetof(Multi, y_count), 1, 2, 0),
	});
	// A does follow in the input, yet it is reported missing, since the walk had already left its
	// entry when the second C went into y.
	Decoded d = decode<Multi>(t, cat({ ie(TAG_C, { 1 }), ie(TAG_C, { 2 }), A }), true);
	EXPECT_EQ(-ENOENT, d.rc);
	EXPECT_EQ("tag 0x1 = A: Missing mandatory IE (-2: No such file or directory)\n", d.reports);

	// In table order, the same IEs decode.
	d = decode<Multi>(t, cat({ ie(TAG_C, { 1 }), A, ie(TAG_C, { 2 }) }), true);
	EXPECT_EQ(0, d.rc);
	EXPECT_EQ(" 'C'={ 1 } 'A'=10 'C'={ 2 }", d.text);
}

TEST(TlvDecodeOrdered, MandatoryCountIsEnforced)
{
	Table entries = msg_entries();
	entries[2].count_mandatory = 2;
	const Table t = with_end(entries);
	Decoded d = decode<Msg>(t, cat({ A, C12, G }), true);
	// One C where two are needed gives -EINVAL in ordered mode as well; -ENOENT is kept for the
	// case where the IE does not come at all.
	EXPECT_EQ(-EINVAL, d.rc);
	EXPECT_EQ("tag 0x3 = C: 2 instances of this IE are mandatory, got 1 (-22: Invalid argument)\n", d.reports);

	d = decode<Msg>(t, cat({ A, C12, C13, G }), true);
	EXPECT_EQ(0, d.rc);
	d = decode<Msg>(t, cat({ A, C12, G }), false);
	EXPECT_EQ(-EINVAL, d.rc);
	EXPECT_EQ("tag 0x3 = C: 2 instances of this IE are mandatory, got 1 (-22: Invalid argument)\n", d.reports);
}

TEST(TlvDecode, TagsWithInstance)
{
	// X instance 0 repeated, X instance 1 single mandatory.
	const Table t = with_end({
		instance(repeated(u8_ie(TAG_X, offsetof(Multi, y)), offsetof(Multi, y_count), 1, 2, 1), 0),
		instance(u8_ie(TAG_X, offsetof(Multi, a)), 1),
	});
	// The octets are tag, instance, length and value, so x0a reads as tag 8, instance 0, one
	// octet, 0xa0. The values appear in decimal below: 160, 161 and 176.
	const Bytes x0a{ TAG_X, 0, 1, 0xa0 }, x0b{ TAG_X, 0, 1, 0xa1 }, x1{ TAG_X, 1, 1, 0xb0 };
	// Instance 0xff matches neither entry, so this TLV must be skipped like an unknown tag
	// although the tag itself is X.
	const Bytes plain{ TAG_X, 0xff, 1, 0xc0 };
	for (bool ordered : { true, false }) {
		SCOPED_TRACE(ordered ? "ordered" : "unordered");
		Decoded d = decode<Multi>(t, cat({ plain, x0a, x0b, x1 }), ordered, &test_tilv_cfg);
		EXPECT_EQ(0, d.rc);
		EXPECT_EQ(" 'X'={ 160, 161 } 'X'=176", d.text);

		// Instance 0 is there, but that does not stand in for the mandatory instance 1, and the
		// report names the instance.
		d = decode<Multi>(t, cat({ x0a }), ordered, &test_tilv_cfg);
		EXPECT_EQ(ordered ? -ENOENT : -EINVAL, d.rc);
		EXPECT_EQ(ordered ? "tag 0x8 = X instance 1: Missing mandatory IE (-2: No such file or directory)\n"
				  : "tag 0x8 = X instance 1: Missing mandatory IE (-22: Invalid argument)\n",
			  d.reports);
	}
	// The limit counts per instance: the single X of instance 1 does not use up a place of
	// instance 0, whose third TLV is the one refused.
	Decoded d = decode<Multi>(t, cat({ x1, x0a, x0b, x0a }), false, &test_tilv_cfg);
	EXPECT_EQ("tag 0x8 = X instance 0: Only 2 instances of this IE are supported per message "
		  "(-95: Operation not supported)\n",
		  d.reports);
}

TEST(TlvDecode, NestedListWithOwnFlavourAndOrdering)
{
	Table entries = msg_entries();
	entries[4].nested_cfg = &vexo_t16l16v_cfg;
	const Table t = with_end(entries);
	// The outer header has one-octet fields, the list inside two-octet ones: E with value 8 comes
	// first, then D with value 7. The wrong order inside is what lets the loop tell the two modes
	// apart.
	const Bytes g16 = ie(TAG_G, { 0x00, TAG_E, 0x00, 0x01, 8, 0x00, TAG_D, 0x00, 0x01, 7 });
	for (bool ordered : { true, false }) {
		Decoded d = decode<Msg>(t, cat({ A, C12, g16 }), ordered);
		EXPECT_EQ(0, d.rc);
		// Ordered, E before D is passed over; unordered, both are taken.
		EXPECT_EQ(ordered ? " 'A'=10 'C'={ 12 } 'G'={ 'D'=7 }" : " 'A'=10 'C'={ 12 } 'G'={ 'D'=7 'E'=8 }",
			  d.text);
	}

	// An explicit ordering in the entry wins over the one passed to the decoder. E is taken
	// although the outer list is ordered; the case below has it the other way round.
	entries[4].nested_ordering = VEXO_GTLV_NESTED_UNORDERED;
	const Table unordered_inside = with_end(entries);
	Decoded d = decode<Msg>(unordered_inside, cat({ A, C12, g16 }), true);
	EXPECT_EQ(" 'A'=10 'C'={ 12 } 'G'={ 'D'=7 'E'=8 }", d.text);

	entries[4].nested_ordering = VEXO_GTLV_NESTED_ORDERED;
	const Table ordered_inside = with_end(entries);
	d = decode<Msg>(ordered_inside, cat({ A, C12, g16 }), false);
	EXPECT_EQ(" 'A'=10 'C'={ 12 } 'G'={ 'D'=7 }", d.text);
}

TEST(TlvDecode, NoTableNoReport)
{
	// Without a table, all three functions return an error alone: there is no entry that a report
	// could name, and the message must stay empty.
	Msg m{};
	ErrLog log;
	Bytes in = A;
	vexo_gtlv_load l = make_load(&vexo_t8l8v_cfg, in);
	EXPECT_EQ(-EOPNOTSUPP, vexo_gtlvs_decode(&m, sizeof(m), 0, &l, true, nullptr, ErrLog::cb, &log, names));
	MsgbPtr out = make_msgb();
	vexo_gtlv_put p{ &vexo_t8l8v_cfg, out.get(), {}, nullptr, nullptr };
	EXPECT_EQ(-EOPNOTSUPP, vexo_gtlvs_encode(&p, &m, sizeof(m), 0, nullptr, ErrLog::cb, &log, names));
	char buf[8] = "keep";
	EXPECT_EQ(-EOPNOTSUPP, vexo_gtlvs_encode_to_str_buf(buf, sizeof(buf), &m, sizeof(m), 0, nullptr, names));
	EXPECT_TRUE(log.texts.empty());
	EXPECT_EQ(0u, msgb_length(out.get()));
}

TEST(TlvDecode, EntryWithoutDecoderIsReported)
{
	// The renderer of A is left in place, so decode() can still print the structure after the
	// failure.
	Table entries = msg_entries();
	entries[0].dec_func = nullptr;
	const Table t = with_end(entries);
	for (bool ordered : { true, false }) {
		Decoded d = decode<Msg>(t, cat({ A, C12, G }), ordered);
		EXPECT_EQ(-EIO, d.rc);
		EXPECT_EQ("tag 0x1 = A: IE definition lacks a dec_func() (-5: Input/output error)\n", d.reports);
	}
}

TEST(TlvDecode, UnorderedTableBeyondDecodedMarks)
{
	// All entries store into the same two members, since just the number of entries matters here.
	struct Flags {
		bool present;
		uint8_t v;
	};
	Table entries;
	// Gives the tags 0x100 to 0x10ff, so the 4097th entry with tag 0x2000 does not clash with
	// them. That entry is the first one that unordered decoding can no longer keep track of.
	for (unsigned i = 0; i < 4096; i++)
		entries.push_back(optional(u8_ie(0x100 + i, offsetof(Flags, v)), offsetof(Flags, present)));
	entries.push_back(u8_ie(0x2000, offsetof(Flags, v)));
	const Table t = with_end(entries);
	// In the two-octet flavour this is tag 0x2000 with the value 5, meant for the last entry; the
	// next one is tag 0x100, meant for the first.
	const Bytes tail_ie{ 0x20, 0x00, 0x00, 0x01, 0x05 };
	const Bytes early_ie{ 0x01, 0x00, 0x00, 0x01, 0x05 };

	// The tag is found in the table, but its position lies beyond the limit, so the decoder must
	// refuse it and not store the value.
	Decoded d = decode<Flags>(t, tail_ie, false, &vexo_t16l16v_cfg);
	EXPECT_EQ(-EOPNOTSUPP, d.rc);
	EXPECT_EQ("tag 0x2000 = unknown 0x2000: Too many IE definitions for decoding an unordered TLV structure "
		  "(-95: Operation not supported)\n",
		  d.reports);

	// The entries before the 4096th still decode; the missing last one is
	// reported the same way.
	d = decode<Flags>(t, early_ie, false, &vexo_t16l16v_cfg);
	EXPECT_EQ(-EOPNOTSUPP, d.rc);
	EXPECT_EQ("tag 0x2000 = unknown 0x2000: Too many IE definitions for decoding an unordered TLV structure "
		  "(-95: Operation not supported)\n",
		  d.reports);
}

TEST(TlvDecodeDeathTest, TableFaultsEndTheProgram)
{
	Msg m{};
	Bytes in = cat({ A, C12, G });

	Table beyond = msg_entries();
	// An offset equal to the size is the first octet past the end, the smallest one that has to be
	// caught.
	beyond[0].memb_ofs = sizeof(Msg);
	const Table t1 = with_end(beyond);
	// EXPECT_DEATH runs its statement in a child process, so the reader and m are unchanged
	// afterwards and serve the later checks too.
	vexo_gtlv_load l = make_load(&vexo_t8l8v_cfg, in);
	EXPECT_DEATH(vexo_gtlvs_decode(&m, sizeof(m), 0, &l, true, t1.data(), nullptr, nullptr, names),
		     "memb < end.*gtlv_dec_enc\\.c");

	// A count that starts inside the structure but does not fit in it.
	Table count_beyond = msg_entries();
	// With a four-octet unsigned int, the last two octets of the count lie outside, so checking
	// its start alone would not be enough.
	count_beyond[2].count_ofs = sizeof(Msg) - 2;
	const Table t2 = with_end(count_beyond);
	EXPECT_DEATH(vexo_gtlvs_decode(&m, sizeof(m), 0, &l, false, t2.data(), nullptr, nullptr, names),
		     "gtlv_dec_enc\\.c");

	// The table is sound here; the object offset, 0 in the other calls, moves every member past
	// the end.
	EXPECT_DEATH(vexo_gtlvs_decode(&m, sizeof(m), sizeof(m), &l, true, msg_table.data(), nullptr, nullptr, names),
		     "memb < end");

	Table bad_ordering = msg_entries();
	// The setting matters once the decoder reaches G, which is why the input carries a complete
	// message.
	bad_ordering[4].nested_ordering = static_cast<vexo_gtlv_nested_ordering>(3);
	const Table t3 = with_end(bad_ordering);
	EXPECT_DEATH(vexo_gtlvs_decode(&m, sizeof(m), 0, &l, true, t3.data(), nullptr, nullptr, names),
		     "nested_ordering");
}

// --- Encoding ---

Msg full_msg()
{
	// Holds the values of FULL_TEXT, so it encodes to A, B, C12, C13, O14 and G. Unused places
	// stay zero, which comparisons of whole structures need.
	Msg m{};
	m.a = 10;
	m.b_present = true;
	m.b = 11;
	m.c[0] = 12;
	m.c[1] = 13;
	m.c_count = 2;
	m.o_present = true;
	m.o[0] = 14;
	m.o_count = 1;
	m.g.d = 7;
	return m;
}

struct Encoded {
	int rc;
	std::string reports;
	Bytes out;
};

// The room sets the size of the message, so a small one makes the encoder run out of space at a
// chosen point.
Encoded encode(const Table &t, const Msg &m, uint32_t room = 1024, const vexo_gtlv_cfg *cfg = &vexo_t8l8v_cfg)
{
	ErrLog log;
	MsgbPtr out = make_msgb(room);
	vexo_gtlv_put p{ cfg, out.get(), {}, nullptr, nullptr };
	int rc = vexo_gtlvs_encode(&p, &m, sizeof(m), 0, t.data(), ErrLog::cb, &log, names);

	MsgbPtr quiet = make_msgb(room);
	// The second run has no callback and must write the same octets with the same result, also
	// when it fails.
	vexo_gtlv_put q{ cfg, quiet.get(), {}, nullptr, nullptr };
	EXPECT_EQ(rc, vexo_gtlvs_encode(&q, &m, sizeof(m), 0, t.data(), nullptr, nullptr, names));
	EXPECT_EQ(msgb_bytes(out.get()), msgb_bytes(quiet.get()));
	return { rc, log.all(), msgb_bytes(out.get()) };
}

TEST(TlvEncode, RoundTripsThroughBothDecodingModes)
{
	const Msg m = full_msg();
	Encoded e = encode(msg_table, m);
	ASSERT_EQ(0, e.rc) << e.reports;
	// The encoder writes in table order, the one order that both decoding modes accept.
	EXPECT_EQ(hex(cat({ A, B, C12, C13, O14, G })), hex(e.out));
	for (bool ordered : { true, false }) {
		Msg back{};
		vexo_gtlv_load l = make_load(&vexo_t8l8v_cfg, e.out);
		ASSERT_EQ(0, vexo_gtlvs_decode(&back, sizeof(back), 0, &l, ordered, msg_table.data(), nullptr, nullptr,
					       names));
		EXPECT_EQ(0, memcmp(&m, &back, sizeof(m)));
	}
}

TEST(TlvEncode, LeavesOutAbsentAndEmptyIes)
{
	Msg m = full_msg();
	m.b_present = false;
	m.o_present = true;
	// The flag says present but there are no instances, so O must be left out just like B, without
	// an empty TLV.
	m.o_count = 0;
	m.g.e_present = true;
	m.g.e = 8;
	Encoded e = encode(msg_table, m);
	ASSERT_EQ(0, e.rc);
	EXPECT_EQ(hex(cat({ A, C12, C13, ie(TAG_G, cat({ ie(TAG_D, { 7 }), ie(TAG_E, { 8 }) })) })), hex(e.out));
}

TEST(TlvEncode, NestedListInOwnFlavour)
{
	Table entries = msg_entries();
	entries[4].nested_cfg = &vexo_t16l16v_cfg;
	Msg m = full_msg();
	m.b_present = m.o_present = false;
	m.g.e_present = true;
	m.g.e = 8;
	Encoded e = encode(with_end(entries), m);
	ASSERT_EQ(0, e.rc);
	// G keeps its one-octet header, with length 10 for two inner TLVs of five octets each.
	EXPECT_EQ(hex(cat({ A, C12, C13, ie(TAG_G, { 0, TAG_D, 0, 1, 7, 0, TAG_E, 0, 1, 8 }) })), hex(e.out));
}

TEST(TlvEncode, TagWithInstance)
{
	const Table t = with_end({
		instance(repeated(u8_ie(TAG_X, offsetof(Msg, c)), offsetof(Msg, c_count), 1, 3, 0), 2),
	});
	Msg m{};
	m.c[0] = 5;
	m.c_count = 1;
	Encoded e = encode(t, m, 64, &test_tilv_cfg);
	ASSERT_EQ(0, e.rc);
	// Read as tag 8, instance 2, length 1 and value 5.
	EXPECT_EQ("08020105", hex(e.out));
}

// Errors keep the TLVs before the failing IE and nothing of the failing one.
TEST(TlvEncode, ErrorsLeaveOnlyCompleteTlvs)
{
	Table no_pitch = msg_entries();
	// Without a pitch the encoder could not step from one instance to the next. This is refused
	// even with a count of zero, so the check comes before the instances are counted.
	no_pitch[2].memb_array_pitch = 0;
	Table no_encoder = msg_entries();
	no_encoder[2].enc_func = nullptr;

	Msg zero_count = full_msg();
	zero_count.c_count = 0;
	Msg too_many = full_msg();
	// The count is checked before the first instance is written, so the output ends before C
	// altogether.
	too_many.c_count = 4;
	Msg bad_value = full_msg();
	// The second instance fails, so the finished TLV of the first one stays and the started one is
	// taken back.
	bad_value.c[1] = 0xee;
	Msg bad_nested = full_msg();
	// The failing value sits inside G, so the header of G has to go as well.
	bad_nested.g.d = 0xee;

	const Bytes before_c = cat({ A, B });
	// The rooms are worked out from the sizes: A and B take 6 octets, so with 7 the two-octet
	// header of C does not fit. Up to O14 there are 15 octets and the header of G makes 17, so
	// with 18 the header of D inside does not fit. In that case G is reported, while the plain
	// lack of room for a header gives no report.
	struct {
		const char *name;
		Table t;
		Msg m;
		uint32_t room;
		int rc;
		std::string reports;
		Bytes out;
	} const cases[] = {
		{ "no pitch", with_end(no_pitch), full_msg(), 1024, -EFAULT,
		  "tag 0x3 = C: Error in protocol definition: The ie_coding lacks a memb_array_pitch value, cannot be "
		  "used as multi-IE\n (-14: Bad address)\n",
		  before_c },
		{ "no pitch, no instances", with_end(no_pitch), zero_count, 1024, -EFAULT,
		  "tag 0x3 = C: Error in protocol definition: The ie_coding lacks a memb_array_pitch value, cannot be "
		  "used as multi-IE\n (-14: Bad address)\n",
		  before_c },
		{ "more instances than places", msg_table, too_many, 1024, -EOPNOTSUPP,
		  "tag 0x3 = C: Only 3 instances of this IE are supported per message (-95: Operation not supported)\n",
		  before_c },
		{ "IE encoder fails", msg_table, bad_value, 1024, -EINVAL,
		  "tag 0x3 = C: Error while encoding this IE (-22: Invalid argument)\n", cat({ A, B, C12 }) },
		{ "nested IE encoder fails", msg_table, bad_nested, 1024, -EINVAL,
		  "tag 0x6 = D: Error while encoding this IE (-22: Invalid argument)\n"
		  "tag 0x5 = G: Error while encoding TLV structure nested inside this IE (-22: Invalid argument)\n",
		  cat({ A, B, C12, C13, O14 }) },
		{ "entry without encoder", with_end(no_encoder), full_msg(), 1024, -EIO,
		  "tag 0x3 = C: Error while encoding this IE (-5: Input/output error)\n", before_c },
		{ "no room for a header", msg_table, full_msg(), 7, -ENOSPC, "", cat({ A, B }) },
		{ "no room inside a nested IE", msg_table, full_msg(), 18, -ENOSPC,
		  "tag 0x5 = G: Error while encoding TLV structure nested inside this IE (-28: No space left on device)\n",
		  cat({ A, B, C12, C13, O14 }) },
	};
	for (const auto &c : cases) {
		SCOPED_TRACE(c.name);
		Encoded e = encode(c.t, c.m, c.room);
		EXPECT_EQ(c.rc, e.rc);
		EXPECT_EQ(c.reports, e.reports);
		EXPECT_EQ(hex(c.out), hex(e.out));
	}
}

// The length is wider than an octet and data has room for 300, so that a value too long for a
// one-octet length field can be built.
struct Blob {
	uint8_t before;
	size_t len;
	uint8_t data[300];
};

int enc_blob(vexo_gtlv_put *gtlv, const void *, const void *from)
{
	const Blob *b = static_cast<const Blob *>(from);
	memcpy(msgb_put(gtlv->dst, b->len), b->data, b->len);
	return 0;
}

TEST(TlvEncode, ValueTooLongForLengthFieldIsDropped)
{
	struct S {
		uint8_t a;
		Blob blob;
	};
	vexo_gtlv_coding blob_ie{};
	blob_ie.tag_inst.tag = TAG_B;
	blob_ie.enc_func = enc_blob;
	blob_ie.memb_ofs = offsetof(S, blob);
	const Table t = with_end({ u8_ie(TAG_A, offsetof(S, a)), blob_ie });

	// 255 is the largest length that fits the field and 256 the first that does not. The latter
	// shows up after the value is written, so the TLV must be removed again and A alone remains.
	for (size_t len : { 255, 256 }) {
		S s{};
		s.a = 10;
		s.blob.len = len;
		MsgbPtr out = make_msgb(1024);
		vexo_gtlv_put p{ &vexo_t8l8v_cfg, out.get(), {}, nullptr, nullptr };
		int rc = vexo_gtlvs_encode(&p, &s, sizeof(s), 0, t.data(), nullptr, nullptr, names);
		if (len == 255) {
			EXPECT_EQ(0, rc);
			// A takes three octets, then come a header of two and the value of 255.
			EXPECT_EQ(3u + 2 + 255, msgb_length(out.get()));
		} else {
			EXPECT_EQ(-EMSGSIZE, rc);
			EXPECT_EQ(hex(A), hex(msgb_bytes(out.get())));
		}
	}
}

// --- Rendering ---

struct Example {
	uint8_t a;
	uint8_t b[2];
	unsigned int b_count;
	struct {
		uint8_t d;
	} c;
};

int str_char(char *buf, size_t len, const void *from)
{
	return snprintf(buf, len, "%c", *static_cast<const char *>(from));
}

TEST(TlvRender, ShowsSingleRepeatedAndNestedIes)
{
	const value_string example_names[] = { { 1, "A" }, { 2, "B" }, { 3, "C" }, { 4, "D" }, { 0, nullptr } };
	// Offsets in an inner table count from the start of the group, so d is at 0 although c itself
	// lies further into Example.
	const Table inner = with_end({ u8_ie(4, 0) });
	vexo_gtlv_coding b = repeated(u8_ie(2, offsetof(Example, b)), offsetof(Example, b_count), 1, 2, 0);
	b.enc_to_str_func = str_char;
	const Table t = with_end({ u8_ie(1, offsetof(Example, a)), b, nested(3, offsetof(Example, c), inner) });
	Example ex{ 1, { 'x', 'y' }, 2, { 0 } };

	char buf[128];
	const std::string expect = " 'A'=1 'B'={ x, y } 'C'={ 'D'=0 }";
	EXPECT_EQ((int)expect.size(),
		  vexo_gtlvs_encode_to_str_buf(buf, sizeof(buf), &ex, sizeof(ex), 0, t.data(), example_names));
	EXPECT_EQ(expect, buf);

	// Every buffer size cuts the same text and reports its full length.
	for (size_t size = 0; size <= expect.size() + 1; size++) {
		// The filling makes a missing terminator show up, since the comparison below would then
		// run on into the # characters.
		memset(buf, '#', sizeof(buf));
		// With size 0 the buffer may be null, and the full length is still returned, so a caller
		// can measure first and allocate later.
		EXPECT_EQ((int)expect.size(),
			  vexo_gtlvs_encode_to_str_buf(size ? buf : nullptr, size, &ex, sizeof(ex), 0, t.data(),
						       example_names));
		if (size) {
			// One place goes to the terminator: size 1 gives an empty string and size 5 the first
			// four characters.
			EXPECT_EQ(expect.substr(0, size - 1), buf) << size;
		}
	}
}

TEST(TlvRender, LeavesOutAbsentIesAndMarksMissingRenderer)
{
	Msg m = full_msg();
	m.b_present = false;
	m.o_count = 0;
	Table entries = msg_entries();
	// A missing renderer is marked in the text and rendering goes on, in contrast to one that
	// fails.
	entries[0].enc_to_str_func = nullptr;
	EXPECT_EQ(" 'A'=(enc_to_str_func==NULL) 'C'={ 12, 13 } 'G'={ 'D'=7 }", render(with_end(entries), m));
}

int str_fail(char *buf, size_t len, const void *)
{
	// Scribbles into the buffer before failing.
	if (len)
		snprintf(buf, len, "garbage");
	return -EINVAL;
}

TEST(TlvRender, FailedRendererStopsTheTextButNotTheCount)
{
	Msg m = full_msg();
	m.o_present = false;
	Table entries = msg_entries();
	entries[1].enc_to_str_func = str_fail;
	const Table t = with_end(entries);
	char buf[128];
	// The text ends right before the failing value and must show nothing of what str_fail wrote.
	// The IEs after it still count towards the returned length; the failed value itself counts as
	// nothing.
	const std::string shown = " 'A'=10 'B'=";
	const std::string counted = " 'C'={ 12, 13 } 'G'={ 'D'=7 }";
	EXPECT_EQ((int)(shown.size() + counted.size()),
		  vexo_gtlvs_encode_to_str_buf(buf, sizeof(buf), &m, sizeof(m), 0, t.data(), names));
	EXPECT_EQ(shown, buf);

	// Inside a nested IE, the text stops at the failing value as well.
	Table inner = with_end({ u8_ie(TAG_D, offsetof(Inner, d)) });
	inner[0].enc_to_str_func = str_fail;
	Table outer = msg_entries(inner);
	const Table t2 = with_end(outer);
	m.b_present = false;
	// The closing brace of G is counted but not shown, as the text has stopped at D by then.
	EXPECT_EQ((int)strlen(" 'A'=10 'C'={ 12, 13 } 'G'={ 'D'= }"),
		  vexo_gtlvs_encode_to_str_buf(buf, sizeof(buf), &m, sizeof(m), 0, t2.data(), names));
	EXPECT_STREQ(" 'A'=10 'C'={ 12, 13 } 'G'={ 'D'=", buf);
}

TEST(TlvRender, MoreInstancesThanPlacesFail)
{
	Msg m = full_msg();
	// One more than c has places. The function that fills a buffer returns the error, while the
	// allocating one has no result code and gives the text "ERROR".
	m.c_count = 4;
	char buf[128];
	EXPECT_EQ(-EOPNOTSUPP, vexo_gtlvs_encode_to_str_buf(buf, sizeof(buf), &m, sizeof(m), 0, msg_table.data(), names));
	EXPECT_EQ("ERROR", render(msg_table, m));

	Table zero_places = msg_entries();
	// A maximum of zero allows no instance, so a count of one is already too many.
	zero_places[2].count_max = 0;
	m.c_count = 1;
	EXPECT_EQ(-EOPNOTSUPP,
		  vexo_gtlvs_encode_to_str_buf(buf, sizeof(buf), &m, sizeof(m), 0, with_end(zero_places).data(), names));
}

TEST(TlvRender, AllocatedTextGrowsBeyondFirstGuess)
{
	struct Many {
		uint8_t v[100];
		unsigned int count;
	} many{};
	many.count = 100;
	// Three digits for each value make the length easy to work out: 7 characters before the list,
	// 300 digits, 198 for the separators and 2 at the end, 507 in all.
	for (unsigned i = 0; i < 100; i++)
		many.v[i] = (uint8_t)(200 + i % 50);
	const Table t = with_end({ repeated(u8_ie(TAG_C, offsetof(Many, v)), offsetof(Many, count), 1, 100, 0) });

	void *ctx = talloc_named_const(nullptr, 0, "test");
	char *s = vexo_gtlvs_encode_to_str_c(ctx, &many, sizeof(many), 0, t.data(), names);
	std::string expect = " 'C'={ ";
	for (unsigned i = 0; i < 100; i++)
		expect += (i ? ", " : "") + std::to_string(200 + i % 50);
	expect += " }";
	EXPECT_EQ(expect, s);
	EXPECT_GT(expect.size(), 256u);
	// The string must have its exact size, 507 characters and the terminator, with no spare room
	// left from growing.
	EXPECT_EQ(expect.size() + 1, talloc_get_size(s));
	EXPECT_STREQ("vexo_gtlvs_encode_to_str_c", talloc_get_name(s));

	// One more than count_max, so the rendering fails before it could read past v.
	many.count = 101;
	char *err = vexo_gtlvs_encode_to_str_c(ctx, &many, sizeof(many), 0, t.data(), names);
	EXPECT_STREQ("ERROR", err);
	EXPECT_STREQ("vexo_gtlvs_encode_to_str_c", talloc_get_name(err));
	// The error text is an ordinary child of the context, so callers free it in the same way as a
	// good one.
	EXPECT_EQ(ctx, talloc_parent(err));
	// Frees both strings along with their parent.
	talloc_free(ctx);
}

} // namespace
