// Reading and writing single TLVs in both exported flavours, tag-and-instance
// comparison and text forms.
#include <cerrno>
#include <cstring>
#include <string>

#include <gtest/gtest.h>
#include <talloc.h>

#include <vexolan/gtlv/gtlv.h>

#include "tlv_test_support.h"

namespace {

// Exercises the TLV library through its public calls and compares the results with hand-written
// octets. The load tests set a reader over a byte vector, then step, peek or search with it and
// check the return code, the value pointer and the tag. The put tests write into a message buffer
// and compare its content as hex. The remaining tests order tags with instances and render them as
// text. A reader holds pointers into the test's own vector, so that vector must outlive it.
struct Tlv {
	unsigned tag;
	Bytes val;
	bool operator==(const Tlv &o) const { return tag == o.tag && val == o.val; }
};

// Reads all TLVs of B; returns the first error (0 at a clean end).
int read_all(const vexo_gtlv_cfg *cfg, const Bytes &b, std::vector<Tlv> *out)
{
	vexo_gtlv_load l = make_load(cfg, b);
	for (;;) {
		int rc = vexo_gtlv_load_next(&l);
		if (rc)
			return rc;
		// The end also returns 0, so only the null val marks it. An empty TLV has len 0 but a
		// non-null val, and testing len here would stop the loop too early.
		if (!l.val)
			return 0;
		out->push_back({ l.tag_inst.tag, Bytes(l.val, l.val + l.len) });
	}
}

// One input and what read_all must make of it: the final return code and the TLVs delivered before
// it.
struct LoadCase {
	const char *name;
	const vexo_gtlv_cfg *cfg;
	Bytes in;
	int rc;
	std::vector<Tlv> tlvs; // read before the result
};

TEST(TlvLoad, ReadsSequencesAndRejectsBrokenOnes)
{
	// The broken cases fail in two ways: fewer octets left than a header needs, or a length larger
	// than what follows. In the t8 case with a single octet left, 01 00 is a complete empty TLV,
	// then 07 alone is shorter than the two-octet header.
	const LoadCase cases[] = {
		{ "empty", &vexo_t8l8v_cfg, {}, 0, {} },
		{ "t8 two TLVs, empty value last", &vexo_t8l8v_cfg, { 0x01, 0x02, 0xaa, 0xbb, 0x03, 0x00 }, 0,
		  { { 1, { 0xaa, 0xbb } }, { 3, {} } } },
		{ "t8 single octet left", &vexo_t8l8v_cfg, { 0x01, 0x00, 0x07 }, -EBADMSG, { { 1, {} } } },
		{ "t8 value past the end", &vexo_t8l8v_cfg, { 0x01, 0x05, 1, 2, 3 }, -EBADMSG, {} },
		{ "t8 max length", &vexo_t8l8v_cfg, [] { Bytes b{ 0xff, 0xff }; b.resize(257, 0x5a); return b; }(),
		  0, { { 255, Bytes(255, 0x5a) } } },
		{ "t16 tag 56", &vexo_t16l16v_cfg, { 0x00, 0x38, 0x00, 0x02, 0xaa, 0xbb }, 0, { { 56, { 0xaa, 0xbb } } } },
		{ "t16 wide tag and length", &vexo_t16l16v_cfg,
		  [] { Bytes b{ 0x12, 0x34, 0x01, 0x00 }; b.resize(4 + 256, 1); return b; }(), 0,
		  { { 0x1234, Bytes(256, 1) } } },
		{ "t16 three octets left", &vexo_t16l16v_cfg, { 0x00, 0x01, 0x00, 0x00, 0x00, 0x02, 0x00 }, -EBADMSG,
		  { { 1, {} } } },
		{ "t16 value past the end", &vexo_t16l16v_cfg, { 0x00, 0x01, 0x00, 0x03, 0xaa, 0xbb }, -EBADMSG, {} },
	};
	for (const auto &c : cases) {
		SCOPED_TRACE(c.name);
		std::vector<Tlv> got;
		EXPECT_EQ(c.rc, read_all(c.cfg, c.in, &got));
		// Compared for failing cases too, since TLVs read ahead of the broken one must still have
		// been delivered.
		EXPECT_EQ(c.tlvs, got);
	}
}

TEST(TlvLoad, EndOfBufferIsNoErrorAndSetsValNull)
{
	Bytes b{ 0x07, 0x01, 0x42 };
	vexo_gtlv_load l = make_load(&vexo_t8l8v_cfg, b);
	ASSERT_EQ(0, vexo_gtlv_load_next(&l));
	// The value is not copied: val points into the source, right after the two header octets.
	EXPECT_EQ(b.data() + 2, l.val);
	EXPECT_EQ(1u, l.len);
	EXPECT_FALSE(l.tag_inst.instance_present);
	// The value at offset 2 with length 1 ends at offset 3, which is the source length, so nothing
	// is left to read.
	ASSERT_EQ(0, vexo_gtlv_load_next(&l));
	EXPECT_EQ(nullptr, l.val);
}

TEST(TlvLoad, PositionOutsideSourceIsNoSpace)
{
	// The source is only the middle of this array, so the positions before it and at its end are
	// still valid pointers.
	uint8_t buf[8] = { 0x01, 0x00, 0x02, 0x00 };
	vexo_gtlv_load l{};
	l.cfg = &vexo_t8l8v_cfg;
	l.src.data = buf + 2;
	l.src.len = 2;

	l.val = buf; // before src
	l.len = 0;
	EXPECT_EQ(-ENOSPC, vexo_gtlv_load_next(&l));
	EXPECT_EQ(-ENOSPC, vexo_gtlv_load_peek_tag(&l, nullptr));

	l.val = buf + 3; // inside, but the value runs past the end
	// Only one octet of the source lies at or after buf + 3, so a length of 2 overruns it by one.
	l.len = 2;
	EXPECT_EQ(-ENOSPC, vexo_gtlv_load_next(&l));

	l.val = buf + 4; // exactly at the end: a clean end
	l.len = 0;
	EXPECT_EQ(0, vexo_gtlv_load_next(&l));
	EXPECT_EQ(nullptr, l.val);
}

TEST(TlvLoad, InstanceFlavourSetsInstance)
{
	// Two headers of three octets, both with length 0: tag 5 instance 2, then tag 5 with 0xff for
	// no instance.
	Bytes b{ 0x05, 0x02, 0x00, 0x05, 0xff, 0x00 };
	vexo_gtlv_load l = make_load(&test_tilv_cfg, b);
	ASSERT_EQ(0, vexo_gtlv_load_next(&l));
	EXPECT_EQ(5u, l.tag_inst.tag);
	EXPECT_TRUE(l.tag_inst.instance_present);
	EXPECT_EQ(2u, l.tag_inst.instance);
	// The next TLV starts with a cleared tag: no stale instance survives.
	ASSERT_EQ(0, vexo_gtlv_load_next(&l));
	EXPECT_FALSE(l.tag_inst.instance_present);
	EXPECT_EQ(0u, l.tag_inst.instance);
}

// A flavour whose load_tl fails, to see how the failure is passed on.
int failing_load_tl(vexo_gtlv_load *, const uint8_t *, size_t)
{
	return -EIO;
}
// The minimum header size of 1 lets a single octet pass the length check, so that the failing
// function is really reached.
const vexo_gtlv_cfg failing_load_cfg = { 1, failing_load_tl, nullptr };

TEST(TlvLoad, FlavourErrorPassesThroughLoadNextButIsBadMessageForPeek)
{
	Bytes b{ 0x01 };
	vexo_gtlv_load l = make_load(&failing_load_cfg, b);
	EXPECT_EQ(-EIO, vexo_gtlv_load_next(&l));
	// A null val puts the reading position at the start of the source, so the peek meets the same
	// header.
	l.val = nullptr;
	// Peeking reports any failure of the flavour's function as -EBADMSG, so the -EIO does not show
	// here.
	EXPECT_EQ(-EBADMSG, vexo_gtlv_load_peek_tag(&l, nullptr));
}

TEST(TlvLoad, PeekDoesNotMove)
{
	Bytes b{ 0x01, 0x00, 0x02, 0x01, 0xaa };
	vexo_gtlv_load l = make_load(&vexo_t8l8v_cfg, b);
	vexo_gtlv_tag_inst ti{};

	EXPECT_EQ(0, vexo_gtlv_load_peek_tag(&l, &ti));
	EXPECT_EQ(1u, ti.tag);
	EXPECT_EQ(nullptr, l.val);
	EXPECT_EQ(0, vexo_gtlv_load_peek_tag(&l, nullptr));

	ASSERT_EQ(0, vexo_gtlv_load_next(&l));
	vexo_gtlv_load before = l;
	EXPECT_EQ(0, vexo_gtlv_load_peek_tag(&l, &ti));
	EXPECT_EQ(2u, ti.tag);
	// The whole state is compared, not just val, because a peek must leave the length and the
	// current tag alone as well.
	EXPECT_EQ(0, memcmp(&before, &l, sizeof(l)));

	ASSERT_EQ(0, vexo_gtlv_load_next(&l));
	// At the end a peek returns -ENOENT, unlike vexo_gtlv_load_next(), which returns 0 there and
	// sets val to null.
	EXPECT_EQ(-ENOENT, vexo_gtlv_load_peek_tag(&l, &ti));

	Bytes empty;
	vexo_gtlv_load e = make_load(&vexo_t8l8v_cfg, empty);
	EXPECT_EQ(-ENOENT, vexo_gtlv_load_peek_tag(&e, &ti));

	Bytes short_rest{ 0x01 };
	vexo_gtlv_load s = make_load(&vexo_t8l8v_cfg, short_rest);
	EXPECT_EQ(-EBADMSG, vexo_gtlv_load_peek_tag(&s, &ti));

	// Peeking looks at the header only: a value past the end still shows
	// its tag; reading it fails.
	Bytes truncated{ 0x09, 0x04, 0x00 };
	vexo_gtlv_load t = make_load(&vexo_t8l8v_cfg, truncated);
	EXPECT_EQ(0, vexo_gtlv_load_peek_tag(&t, &ti));
	EXPECT_EQ(9u, ti.tag);
	EXPECT_EQ(-EBADMSG, vexo_gtlv_load_next(&t));
}

TEST(TlvLoad, SearchByTagSkipsOthersAndLeavesStateOnFailure)
{
	const Bytes b{ 0x01, 0x00, 0x02, 0x01, 0xaa, 0x03, 0x00, 0x02, 0x01, 0xbb };
	vexo_gtlv_load l = make_load(&vexo_t8l8v_cfg, b);

	ASSERT_EQ(0, vexo_gtlv_load_next_by_tag(&l, 3));
	EXPECT_EQ(3u, l.tag_inst.tag);
	// The headers stand at offsets 0, 2, 5 and 7. Tag 3 is empty, so its val is already the offset
	// of the next header.
	EXPECT_EQ(b.data() + 7, l.val);

	// Tag 1 stands only before the current position.
	vexo_gtlv_load before = l;
	EXPECT_EQ(-ENOENT, vexo_gtlv_load_next_by_tag(&l, 1));
	EXPECT_EQ(0, memcmp(&before, &l, sizeof(l)));

	// The search goes on from tag 3, so it finds the second TLV with tag 2 and not the one holding
	// 0xaa.
	ASSERT_EQ(0, vexo_gtlv_load_next_by_tag(&l, 2));
	EXPECT_EQ(0xbb, l.val[0]);
	EXPECT_EQ(-ENOENT, vexo_gtlv_load_next_by_tag(&l, 2));

	// A broken TLV on the way: the error, and the state stays.
	const Bytes broken{ 0x01, 0x00, 0x02, 0x09, 0x00 };
	// Tag 2 announces 9 octets but only one follows, so the search fails before it could find out
	// that tag 7 is absent.
	vexo_gtlv_load k = make_load(&vexo_t8l8v_cfg, broken);
	before = k;
	EXPECT_EQ(-EBADMSG, vexo_gtlv_load_next_by_tag(&k, 7));
	EXPECT_EQ(0, memcmp(&before, &k, sizeof(k)));
}

TEST(TlvLoad, SearchByTagAndInstance)
{
	// tag 5 inst 0, tag 5 without instance, tag 5 inst 1
	const Bytes b{ 0x05, 0x00, 0x01, 0xa0, 0x05, 0xff, 0x01, 0xb0, 0x05, 0x01, 0x01, 0xa1 };
	// The members are tag, instance_present and instance, in this order.
	const vexo_gtlv_tag_inst inst1{ 5, true, 1 };
	const vexo_gtlv_tag_inst inst0{ 5, true, 0 };

	vexo_gtlv_load l = make_load(&test_tilv_cfg, b);
	ASSERT_EQ(0, vexo_gtlv_load_next_by_tag_inst(&l, &inst1));
	EXPECT_EQ(0xa1, l.val[0]);

	// Searches only go forward. Instance 0 stands before the TLV just found, so the reader has to
	// return to the start.
	l.val = nullptr;
	ASSERT_EQ(0, vexo_gtlv_load_next_by_tag_inst(&l, &inst0));
	EXPECT_EQ(0xa0, l.val[0]);

	// A plain-tag search finds only the TLV without instance.
	l.val = nullptr;
	ASSERT_EQ(0, vexo_gtlv_load_next_by_tag(&l, 5));
	EXPECT_EQ(0xb0, l.val[0]);
	// Tag 5 with instance 1 still follows, but a TLV with an instance does not match a plain tag.
	EXPECT_EQ(-ENOENT, vexo_gtlv_load_next_by_tag(&l, 5));
}

// One header to write: room is the size given to the message buffer, and out is its expected
// content, empty when the call fails.
struct PutCase {
	const char *name;
	const vexo_gtlv_cfg *cfg;
	vexo_gtlv_tag_inst ti;
	size_t len;
	uint32_t room;
	int rc;
	Bytes out;
};

TEST(TlvPut, WritesHeadersOrFailsWithoutWriting)
{
	// Cases that break two limits at once fix the order of the checks: tag, then length, then
	// room. Tag 256 with length 256 and no room gives -EINVAL; with tag 1 it gives -EMSGSIZE.
	const PutCase cases[] = {
		{ "t8", &vexo_t8l8v_cfg, { 0x12, false, 0 }, 0x34, 16, 0, { 0x12, 0x34 } },
		{ "t8 limits", &vexo_t8l8v_cfg, { 255, false, 0 }, 255, 2, 0, { 0xff, 0xff } },
		{ "t8 tag 256", &vexo_t8l8v_cfg, { 256, false, 0 }, 0, 16, -EINVAL, {} },
		{ "t8 length 256", &vexo_t8l8v_cfg, { 1, false, 0 }, 256, 16, -EMSGSIZE, {} },
		{ "t8 one octet of room", &vexo_t8l8v_cfg, { 1, false, 0 }, 0, 1, -ENOSPC, {} },
		{ "t8 tag checked first", &vexo_t8l8v_cfg, { 256, false, 0 }, 256, 0, -EINVAL, {} },
		{ "t8 length before room", &vexo_t8l8v_cfg, { 1, false, 0 }, 256, 0, -EMSGSIZE, {} },
		{ "t16", &vexo_t16l16v_cfg, { 0x1234, false, 0 }, 0x5678, 16, 0, { 0x12, 0x34, 0x56, 0x78 } },
		{ "t16 limits", &vexo_t16l16v_cfg, { 65535, false, 0 }, 65535, 4, 0, { 0xff, 0xff, 0xff, 0xff } },
		{ "t16 tag 65536", &vexo_t16l16v_cfg, { 65536, false, 0 }, 0, 16, -EINVAL, {} },
		{ "t16 length 65536", &vexo_t16l16v_cfg, { 1, false, 0 }, 65536, 16, -EMSGSIZE, {} },
		{ "t16 three octets of room", &vexo_t16l16v_cfg, { 1, false, 0 }, 0, 3, -ENOSPC, {} },
		{ "instance flavour", &test_tilv_cfg, { 7, true, 3 }, 1, 16, 0, { 0x07, 0x03, 0x01 } },
	};
	for (const auto &c : cases) {
		SCOPED_TRACE(c.name);
		MsgbPtr m = make_msgb(c.room);
		// Starting from zeroed state is what lets the failing cases show that last_tl was not set.
		vexo_gtlv_put p{};
		p.cfg = c.cfg;
		p.dst = m.get();
		EXPECT_EQ(c.rc, vexo_gtlv_put_tli(&p, &c.ti, c.len));
		EXPECT_EQ(hex(c.out), hex(msgb_bytes(m.get())));
		if (!c.rc) {
			// The buffer was empty, so the header starts at data, and the value is to start at the
			// tail just behind the header.
			EXPECT_EQ(m->data, p.last_tl);
			EXPECT_EQ(m->tail, p.last_val);
			EXPECT_EQ(0, vexo_gtlv_tag_inst_cmp(&c.ti, &p.last_tag_inst));
		} else {
			EXPECT_EQ(nullptr, p.last_tl);
		}
	}
}

TEST(TlvPut, UpdateRewritesLengthAfterValue)
{
	for (const vexo_gtlv_cfg *cfg : { &vexo_t8l8v_cfg, &vexo_t16l16v_cfg }) {
		MsgbPtr m = make_msgb();
		msgb_append(m.get(), { 0xee }); // something before: the header is not at the start
		vexo_gtlv_put p{};
		p.cfg = cfg;
		p.dst = m.get();

		// The length is not known yet, so 0 holds its place until the value has been appended.
		ASSERT_EQ(0, vexo_gtlv_put_tl(&p, 9, 0));
		msgb_append(m.get(), { 1, 2, 3, 4, 5 });
		// The length comes from the octets between last_val and the tail, 5 here. The update must
		// therefore come before the next header is written.
		ASSERT_EQ(0, vexo_gtlv_put_update_tl(&p));
		EXPECT_EQ(p.last_tl + cfg->tl_min_size, p.last_val);

		// A second, empty TLV goes after the first.
		ASSERT_EQ(0, vexo_gtlv_put_tl(&p, 10, 0));
		ASSERT_EQ(0, vexo_gtlv_put_update_tl(&p));

		if (cfg == &vexo_t8l8v_cfg)
			EXPECT_EQ("ee" "0905" "0102030405" "0a00", hex(msgb_bytes(m.get())));
		else
			EXPECT_EQ("ee" "00090005" "0102030405" "000a0000", hex(msgb_bytes(m.get())));
	}
}

TEST(TlvPut, UpdateTooLongForLengthFieldKeepsProvisionalHeader)
{
	MsgbPtr m = make_msgb();
	vexo_gtlv_put p{};
	p.cfg = &vexo_t8l8v_cfg;
	p.dst = m.get();
	ASSERT_EQ(0, vexo_gtlv_put_tl(&p, 1, 0));
	// One octet more than an 8-bit length can state.
	msgb_append(m.get(), Bytes(256, 0x11));
	EXPECT_EQ(-EMSGSIZE, vexo_gtlv_put_update_tl(&p));
	EXPECT_EQ(0x01, m->data[0]);
	EXPECT_EQ(0x00, m->data[1]);
	// The failed update leaves the two header octets and all 256 value octets in the buffer.
	// Taking them off again is up to the caller.
	EXPECT_EQ(258u, msgb_length(m.get()));
}

TEST(TlvPut, UpdateWithoutHeaderFails)
{
	MsgbPtr m = make_msgb();
	vexo_gtlv_put p{};
	p.cfg = &vexo_t8l8v_cfg;
	p.dst = m.get();
	// In zeroed state last_tl is null, and that is checked before the flavour or the buffer is
	// used.
	EXPECT_EQ(-EINVAL, vexo_gtlv_put_update_tl(&p));
	EXPECT_EQ(0u, msgb_length(m.get()));
}

TEST(TlvDeathTest, FlavourWithoutFunctionsEndsTheProgram)
{
	// The header size of 2 matches the two octets below, so reading passes the length check and
	// gets as far as the missing function.
	const vexo_gtlv_cfg no_funcs = { 2, nullptr, nullptr };
	Bytes b{ 0x01, 0x00 };
	vexo_gtlv_load l = make_load(&no_funcs, b);
	// The statement runs in a child process, so l is unchanged for the next check. The pattern
	// expects the missing function's name and the source file in the message.
	EXPECT_DEATH(vexo_gtlv_load_next(&l), "load_tl.*gtlv\\.c");
	EXPECT_DEATH(vexo_gtlv_load_peek_tag(&l, nullptr), "load_tl");

	MsgbPtr m = make_msgb();
	vexo_gtlv_put p{};
	p.cfg = &no_funcs;
	p.dst = m.get();
	EXPECT_DEATH(vexo_gtlv_put_tl(&p, 1, 0), "store_tl.*gtlv\\.c");
}

TEST(TlvTagInst, ComparisonOrdersTagThenPresenceThenInstance)
{
	struct {
		vexo_gtlv_tag_inst a, b;
		int cmp;
	} const cases[] = {
		{ { 5, false, 0 }, { 5, false, 0 }, 0 },
		{ { 4, true, 9 }, { 5, false, 0 }, -1 },
		{ { 5, false, 0 }, { 5, true, 0 }, -1 },
		{ { 5, true, 1 }, { 5, true, 2 }, -1 },
		{ { 5, true, 2 }, { 5, true, 2 }, 0 },
		{ { 5, false, 7 }, { 5, false, 3 }, 0 }, // no instance: the number does not count
		{ { 0xffffffffu, false, 0 }, { 1, false, 0 }, 1 }, // unsigned
		{ { 5, true, 0xffffffffu }, { 5, true, 0 }, 1 },
	};
	for (const auto &c : cases) {
		EXPECT_EQ(c.cmp, vexo_gtlv_tag_inst_cmp(&c.a, &c.b)) << c.a.tag << " " << c.b.tag;
		// Swapping the arguments must flip the sign, so each row checks both directions.
		EXPECT_EQ(-c.cmp, vexo_gtlv_tag_inst_cmp(&c.b, &c.a)) << c.a.tag << " " << c.b.tag;
	}
	const vexo_gtlv_tag_inst t{ 1, false, 0 };
	EXPECT_EQ(0, vexo_gtlv_tag_inst_cmp(&t, &t));
	// A null pointer sorts before any tag, and two null pointers are equal.
	EXPECT_EQ(-1, vexo_gtlv_tag_inst_cmp(nullptr, &t));
	EXPECT_EQ(1, vexo_gtlv_tag_inst_cmp(&t, nullptr));
	EXPECT_EQ(0, vexo_gtlv_tag_inst_cmp(nullptr, nullptr));
}

// The entry with the null string ends the table. Tag 9 is left out on purpose by the cases below,
// which expect the fallback text for it.
const value_string tag_names[] = {
	{ 3, "THREE" },
	{ 0x1234, "WIDE" },
	{ 0, nullptr },
};

TEST(TlvTagInst, TextFormsAndCutting)
{
	// As with snprintf(), rc is the length of the complete text even when it was cut. "123[45]"
	// has 7 characters; with a buflen of 5 only "123[" and the terminator fit, yet rc stays 7.
	struct {
		vexo_gtlv_tag_inst ti;
		const value_string *names;
		size_t buflen;
		int rc;
		const char *text;
	} const cases[] = {
		{ { 3, true, 1 }, nullptr, 32, 4, "3[1]" },
		{ { 3, false, 0 }, nullptr, 32, 1, "3" },
		{ { 3, true, 12 }, tag_names, 32, 9, "THREE[12]" },
		{ { 0x1234, false, 0 }, tag_names, 32, 4, "WIDE" },
		{ { 9, false, 0 }, tag_names, 32, 11, "unknown 0x9" },
		{ { 123, false, 0 }, nullptr, 2, 3, "1" },
		{ { 123, true, 45 }, nullptr, 5, 7, "123[" },
		{ { 123, true, 45 }, nullptr, 3, 7, "12" },
		{ { 123, true, 45 }, nullptr, 1, 7, "" },
	};
	for (const auto &c : cases) {
		char buf[32];
		// Filling the buffer first makes a missing terminator visible in the string comparison.
		memset(buf, 'x', sizeof(buf));
		EXPECT_EQ(c.rc, vexo_gtlv_tag_inst_to_str_buf(buf, c.buflen, &c.ti, c.names)) << c.text;
		EXPECT_STREQ(c.text, buf);
	}
	const vexo_gtlv_tag_inst ti{ 123, true, 45 };
	// A null buffer of size 0 is allowed and just measures the text.
	EXPECT_EQ(7, vexo_gtlv_tag_inst_to_str_buf(nullptr, 0, &ti, nullptr));
	char untouched = 'x';
	EXPECT_EQ(7, vexo_gtlv_tag_inst_to_str_buf(&untouched, 0, &ti, nullptr));
	// With size 0 not even a terminator may be written.
	EXPECT_EQ('x', untouched);
}

TEST(TlvTagInst, AllocatedTextFitsAnyLength)
{
	void *ctx = talloc_named_const(nullptr, 0, "test");
	// Long enough to overflow the first allocation of 64 octets and force the second one.
	const std::string long_name(100, 'N');
	const value_string names[] = { { 1, long_name.c_str() }, { 0, nullptr } };
	const vexo_gtlv_tag_inst short_ti{ 3, true, 1 };
	// The instance is above INT32_MAX, so it would come out negative if it were printed as signed.
	const vexo_gtlv_tag_inst long_ti{ 1, true, 4000000000u };

	char *s = vexo_gtlv_tag_inst_to_str_c(ctx, &short_ti, nullptr);
	EXPECT_STREQ("3[1]", s);
	EXPECT_STREQ("vexo_gtlv_tag_inst_to_str_c", talloc_get_name(s));

	char *l = vexo_gtlv_tag_inst_to_str_c(ctx, &long_ti, names);
	EXPECT_EQ(long_name + "[4000000000]", l);
	// The second allocation fits exactly: 100 characters of name, 12 for "[4000000000]" and the
	// terminator make 113.
	EXPECT_EQ(strlen(l) + 1, talloc_get_size(l));
	EXPECT_EQ(ctx, talloc_parent(l));
	EXPECT_STREQ("vexo_gtlv_tag_inst_to_str_c", talloc_get_name(l));
	// Both strings are children of ctx and are freed with it.
	talloc_free(ctx);
}

} // namespace
