// Round trip of the test protocol "tp" through its generated structures,
// tables and message-level functions.
#include <cerrno>
#include <cstring>
#include <string>

#include <gtest/gtest.h>

extern "C" {
#include "tp_gen.h"
}

#include "../tlv_test_support.h"

namespace {

// Fills the generated structures by hand, encodes them, and checks the octets, the decoded copy,
// the text and the error reports. hello() and zeroed() supply the unions, encode() turns one into
// octets, and the tests decode those into another zeroed union. Whole unions are compared with
// memcmp, so each must start from zeroed() or padding could differ. Reports are collected in an
// ErrLog, which keeps growing until it is replaced.
const value_string tp_names[] = {
	{ TP_IEI_SEQ, "SEQ" }, { TP_IEI_NAME, "NAME" }, { TP_IEI_PEER, "PEER" },
	{ TP_IEI_ADDR, "ADDR" }, { TP_IEI_CAUSE, "CAUSE" }, { 0, nullptr },
};

void set_name(tp_ie_name *n, const char *s)
{
	// The length leaves out the terminator that strcpy adds, so s may have at most 15 characters
	// to fit str[16].
	n->len = (uint8_t)strlen(s);
	strcpy(n->str, s);
}

union tp_ies zeroed()
{
	union tp_ies u;
	// Clears the full union, including padding and the space of the longer message when the
	// shorter one is used.
	memset(&u, 0, sizeof(u));
	return u;
}

union tp_ies hello()
{
	union tp_ies u = zeroed();
	tp_msg_hello &h = u.hello;
	h.seq = 0x1234;
	h.name_present = true;
	set_name(&h.name, "gw");
	h.peer_count = 2;
	set_name(&h.peer[0].name, "a");
	h.peer[0].addr_present = true;
	h.peer[0].addr_count = 2;
	h.peer[0].addr[0] = { { 10, 0, 0, 1 } };
	h.peer[0].addr[1] = { { 10, 0, 0, 2 } };
	set_name(&h.peer[1].name, "b");
	return u;
}

// The octets are returned even when encoding fails, so the result code travels through rc.
Bytes encode(const union tp_ies &u, enum tp_msg_type type, const vexo_gtlv_cfg *cfg, int *rc, ErrLog *log)
{
	MsgbPtr m = make_msgb(256);
	vexo_gtlv_put p{ cfg, m.get(), {}, nullptr, nullptr };
	*rc = tp_ies_encode(&p, &u, type, ErrLog::cb, log, tp_names);
	return msgb_bytes(m.get());
}

TEST(TlvGenRoundTrip, HelloThroughGeneratedFunctions)
{
	const union tp_ies in = hello();
	ErrLog log;
	int rc = -1;
	const Bytes wire = encode(in, TP_MSGT_HELLO, &vexo_t16l16v_cfg, &rc, &log);
	ASSERT_EQ(0, rc) << log.all();
	// The first PEER has length 0x15 = 21: its name takes 4 + 1 octets and each of the two
	// addresses 4 + 4. The second PEER holds just a name, hence 5.
	EXPECT_EQ("0001" "0002" "1234"
		  "0002" "0002" "6777"
		  "0003" "0015" "0002000161" "00040004" "0a000001" "00040004" "0a000002"
		  "0003" "0005" "0002000162",
		  hex(wire));

	for (bool ordered : { true, false }) {
		union tp_ies out = zeroed();
		vexo_gtlv_load l = make_load(&vexo_t16l16v_cfg, wire);
		EXPECT_EQ(0, tp_ies_decode(&out, &l, ordered, TP_MSGT_HELLO, ErrLog::cb, &log, tp_names)) << log.all();
		EXPECT_EQ(0, memcmp(&in, &out, sizeof(in)));
	}

	char text[256];
	const std::string expect =
		" 'SEQ'=4660 'NAME'=gw 'PEER'={ { 'NAME'=a 'ADDR'={ 10.0.0.1, 10.0.0.2 } }, { 'NAME'=b } }";
	// The returned length leaves out the terminator. SEQ is shown in decimal, so 0x1234 appears as
	// 4660.
	EXPECT_EQ((int)expect.size(), tp_ies_encode_to_str(text, sizeof(text), &in, TP_MSGT_HELLO, tp_names));
	EXPECT_EQ(expect, text);
}

TEST(TlvGenRoundTrip, ByeInTheOtherFlavour)
{
	union tp_ies in = zeroed();
	in.bye.seq = 7;
	in.bye.cause_present = true;
	in.bye.cause.value = 3;
	ErrLog log;
	int rc = -1;
	const Bytes wire = encode(in, TP_MSGT_BYE, &vexo_t8l8v_cfg, &rc, &log);
	ASSERT_EQ(0, rc) << log.all();
	// Tag and length shrink to one octet each in this flavour, but the value of SEQ keeps its two
	// octets.
	EXPECT_EQ("01020007" "050103", hex(wire));

	union tp_ies out = zeroed();
	vexo_gtlv_load l = make_load(&vexo_t8l8v_cfg, wire);
	ASSERT_EQ(0, tp_ies_decode(&out, &l, false, TP_MSGT_BYE, nullptr, nullptr, tp_names));
	EXPECT_EQ(0, memcmp(&in, &out, sizeof(in)));
}

TEST(TlvGenRoundTrip, GeneratedTablesCarryCountsAndPresence)
{
	// A hello without peers breaks the mandatory count of the generated
	// table; the message types without a table are not supported.
	union tp_ies in = hello();
	in.hello.peer_count = 0;
	ErrLog log;
	int rc = -1;
	const Bytes wire = encode(in, TP_MSGT_HELLO, &vexo_t16l16v_cfg, &rc, &log);
	// The encoder does not enforce the mandatory count; the decoder below is what refuses the
	// message.
	ASSERT_EQ(0, rc);

	union tp_ies out = zeroed();
	vexo_gtlv_load l = make_load(&vexo_t16l16v_cfg, wire);
	EXPECT_EQ(-EINVAL, tp_ies_decode(&out, &l, false, TP_MSGT_HELLO, ErrLog::cb, &log, tp_names));
	EXPECT_EQ("tag 0x3 = PEER: 1 instances of this IE are mandatory, got 0 (-22: Invalid argument)\n", log.all());

	in = hello();
	// One more than the places in peer, so the encoder has to refuse the count.
	in.hello.peer_count = 3;
	// Starts an empty log, as the comparison below covers the whole collected text.
	log = ErrLog();
	encode(in, TP_MSGT_HELLO, &vexo_t16l16v_cfg, &rc, &log);
	EXPECT_EQ(-EOPNOTSUPP, rc);
	EXPECT_EQ("tag 0x3 = PEER: Only 2 instances of this IE are supported per message (-95: Operation not supported)\n",
		  log.all());

	EXPECT_NE(nullptr, tp_get_msg_coding(TP_MSGT_HELLO));
	// Type 2 is a gap between the two defined values and 200 lies beyond the last one; both must
	// give no table.
	EXPECT_EQ(nullptr, tp_get_msg_coding(static_cast<tp_msg_type>(2)));
	EXPECT_EQ(nullptr, tp_get_msg_coding(static_cast<tp_msg_type>(200)));
	l = make_load(&vexo_t16l16v_cfg, wire);
	EXPECT_EQ(-EOPNOTSUPP, tp_ies_decode(&out, &l, true, static_cast<tp_msg_type>(2), nullptr, nullptr, tp_names));
	char text[8];
	EXPECT_EQ(-EOPNOTSUPP, tp_ies_encode_to_str(text, sizeof(text), &in, static_cast<tp_msg_type>(0), tp_names));
}

} // namespace
