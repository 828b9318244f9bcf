// The SCCP and M3UA codecs: exact octets both ways for each message the CN links use, the
// failures of malformed input (incomplete 2, invalid 1, nothing raised with errors ignored), and
// Wireshark's reading of an M3UA DATA carrying SCCP carrying RANAP, with no expert note.
#include "platform/M3UA/M3UA_Types.hh"
#include "platform/RANAP/RANAP_Templates.hh"
#include "platform/RANAP/RANAP_Types.hh"
#include "platform/SCCP/SCCP_Templates.hh"
#include "platform/SCCP/SCCP_Types.hh"
#include "runtime_fixture.hh"
#include "tshark.hh"
#include "module_start.hh"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

using namespace SCCP__Types;
using namespace M3UA__Types;
using fixture::hex;
using fixture::octets;
using SCCPasp__Types::SCCP__PAR__Global__Title;
using SCCPasp__Types::SCCP__RoutingIndicator;

namespace {

// The coding name that every encoder and decoder call below passes on.
const UNIVERSAL_CHARSTRING RAW("RAW");

// The modules' start-up, as a test program's would run it.
const ::testing::Environment* const modules =
    fixture::start_modules({&SCCP__Templates::module_object, &RANAP__Templates::module_object}, fixture::ModuleStart::pre_init_only);

// The template function yields a template, and valueof() turns it into the plain value that
// messages hold. pc_ssn(1, 142) goes out as 43 01 00 8e behind its length octet: the indicator,
// the point code least significant octet first, then 0x8e, which is 142.
SCCP__PAR__Address pc_ssn(int pc, int ssn) { return SCCP__Templates::ts__SccpAddr__PC__SSN(pc, ssn).valueof(); }

// Unlike the other builders, this one takes its data as hex text, so a caller holding an
// OCTETSTRING passes hex(...) of it.
SCCP__PDU udt(const SCCP__PAR__Address& called, const SCCP__PAR__Address& calling, const std::string& data) {
  SCCP__PDU p;
  p.udt().protocolClass() = 0;
  p.udt().calledPAddress() = called;
  p.udt().callingPAddress() = calling;
  p.udt().data() = octets(data);
  return p;
}

// The class and the called address are fixed. Callers pass OMIT_VALUE for an absent field, because
// a field left unassigned would be unbound, which the runtime does not treat as omitted.
SCCP__PDU cr(int slr, const OPTIONAL<SCCP__PAR__Address>& calling, const OPTIONAL<OCTETSTRING>& data) {
  SCCP__PDU p;
  p.cr().sourceLocRef() = slr;
  p.cr().protocolClass() = 2;
  p.cr().calledPAddress() = pc_ssn(1, 142);
  p.cr().callingPAddress() = calling;
  p.cr().data() = data;
  return p;
}

// Nothing is range-checked here, so the refusal test can build segmentations whose numbers do not
// fit their bits.
SCCP__Segmentation segmentation(bool first, int cls, int remaining, int ref) {
  SCCP__Segmentation s;
  s.firstSegment() = first;
  s.protocolClass() = cls;
  s.remainingSegments() = remaining;
  s.localRef() = ref;
  return s;
}

// The parts XUDT and XUDTS share, from point code `from` to `to`.
template <class M>
void extended(M& m, int hops, int from, int to, const OCTETSTRING& data, const OPTIONAL<SCCP__Segmentation>& seg,
              const OPTIONAL<INTEGER>& importance) {
  // The destination is the called address and the origin the calling one, so a caller turns a
  // message round by swapping `from` and `to`.
  m.hopCounter() = hops;
  m.calledPAddress() = pc_ssn(to, 142);
  m.callingPAddress() = pc_ssn(from, 142);
  m.data() = data;
  m.segmentation() = seg;
  m.importance() = importance;
}

// The connectionless messages the gateway sends: from point code 2 to the CN link at 1, a
// service message back to 2 (its addresses those of the returned message turned round).
SCCP__PDU xudt(int cls, int hops, const OCTETSTRING& data, const OPTIONAL<SCCP__Segmentation>& seg,
               const OPTIONAL<INTEGER>& importance) {
  SCCP__PDU p;
  p.xudt().protocolClass() = cls;
  extended(p.xudt(), hops, 2, 1, data, seg, importance);
  return p;
}

// The addresses are the mirror of those xudt() sets: point code 2 is called and 1 is calling.
SCCP__PDU udts(int cause, const OCTETSTRING& data) {
  SCCP__PDU p;
  p.udts().returnCause() = cause;
  p.udts().calledPAddress() = pc_ssn(2, 142);
  p.udts().callingPAddress() = pc_ssn(1, 142);
  p.udts().data() = data;
  return p;
}

SCCP__PDU xudts(int cause, int hops, const OCTETSTRING& data, const OPTIONAL<SCCP__Segmentation>& seg,
                const OPTIONAL<INTEGER>& importance) {
  // The first argument is a return cause, where xudt() takes a protocol class; both are plain
  // ints, so the compiler will not notice a mix-up.
  SCCP__PDU p;
  p.xudts().returnCause() = cause;
  extended(p.xudts(), hops, 1, 2, data, seg, importance);
  return p;
}

// The output starts as a bound string of length zero. If the encoder refuses the value and writes
// nothing, the result is "", which is what the refusal test compares with.
std::string encoded(const SCCP__PDU& p) {
  OCTETSTRING os(0, NULL);
  SCCP__PDU_encoder(p, os, RAW);
  return hex(os);
}

// One value and its octets in hex, used in both directions. The wire text is split into literals
// by field, which the compiler joins into one string.
struct SccpCase {
  const char* name;
  SCCP__PDU value;
  const char* wire;
};

// Each optional field of a value here is set, to omit if need be, since the values are both
// encoded and compared with decoded ones.
std::vector<SccpCase> sccp_cases() {
  std::vector<SccpCase> cases;
  // A pointer counts from its own octet to the length octet of its part. Here the pointers stand
  // at offsets 2, 3 and 4: 2+3=5 is the called address, 3+7=10 the calling address and 4+11=15 the
  // data.
  cases.push_back({"UDT class 0, PC and SSN both ways", udt(pc_ssn(1, 142), pc_ssn(2, 142), "0102"),
                   "0900" "03070b" "044301008e" "044302008e" "020102"});
  // The pointers are at offsets 5 and 6: 5+2=7 is the called address and 6+6=12 the optional part.
  // There each parameter is a name, a length and its contents (04 the calling address, 0f the
  // data), and a 00 octet ends the list.
  cases.push_back({"CR with calling address and data", cr(1, pc_ssn(2, 142), octets("0a0b")),
                   "01010000" "02" "0206" "044301008e" "04044302008e" "0f020a0b" "00"});
  // With no optional parameter the second pointer is 0 and no end octet follows. The reference
  // 0xabcdef goes out least significant octet first, as ef cd ab.
  cases.push_back({"CR without optional part", cr(0xabcdef, OMIT_VALUE, OMIT_VALUE), "01efcdab" "02" "0200" "044301008e"});
  // A CC has no mandatory variable part, so its only pointer, the last octet, is the one to the
  // optional part, here 0.
  SCCP__PDU cc;
  cc.cc().destLocRef() = 1;
  cc.cc().sourceLocRef() = 2;
  cc.cc().protocolClass() = 2;
  cc.cc().calledPAddress() = OMIT_VALUE;
  cc.cc().data() = OMIT_VALUE;
  cases.push_back({"CC", cc, "02010000020000" "02" "00"});
  SCCP__PDU cref;
  cref.cref().destLocRef() = 1;
  cref.cref().refusalCause() = SCCP__Templates::sccp__par__reason__end__user__failure;
  cref.cref().calledPAddress() = OMIT_VALUE;
  cref.cref().data() = OMIT_VALUE;
  cases.push_back({"CREF end user failure", cref, "03010000" "02" "00"});
  // The pointer after the cause is 1 because the optional part starts in the very next octet.
  SCCP__PDU rlsd;
  rlsd.rlsd().destLocRef() = 1;
  rlsd.rlsd().sourceLocRef() = 2;
  rlsd.rlsd().releaseCause() = 3;
  rlsd.rlsd().data() = octets("ff");
  cases.push_back({"RLSD with data", rlsd, "04010000020000" "03" "01" "0f01ff" "00"});
  // The RLC answers the RLSD above, so the two references change places. Its layout is fixed and
  // holds no pointer.
  SCCP__PDU rlc;
  rlc.rlc().destLocRef() = 2;
  rlc.rlc().sourceLocRef() = 1;
  cases.push_back({"RLC", rlc, "05020000010000"});
  // After the reference come the M bit octet, a pointer of 1 to the data that follows directly,
  // and the data behind its length.
  SCCP__PDU dt1;
  dt1.dt1().destLocRef() = 1;
  dt1.dt1().more() = 1;
  dt1.dt1().data() = octets("aabbcc");
  cases.push_back({"DT1 with the M bit", dt1, "06010000" "01" "01" "03aabbcc"});
  // Every field of an IT has a fixed size: the class, two octets of sequencing and one of credit.
  // There is no pointer.
  SCCP__PDU it;
  it.it().destLocRef() = 1;
  it.it().sourceLocRef() = 2;
  it.it().protocolClass() = 2;
  it.it().sequencingSegmenting() = octets("0000");
  it.it().credit() = 0;
  cases.push_back({"IT", it, "10010000020000" "02" "0000" "00"});
  // A global title of indicator 4 with an odd number of digits, routed on GT.
  SCCP__PAR__Address gt_addr;
  // The indicator octet comes out as 12: title indicator 4 in bits 3 to 6 and the subsystem bit,
  // with the point code bit and the route-on-SSN bit clear. The point code is therefore absent
  // from the octets and 06 follows at once.
  gt_addr.routingIndicator() = SCCP__RoutingIndicator::route__on__GT;
  gt_addr.signPointCode() = OMIT_VALUE;
  gt_addr.subsystemNumber() = 6;
  SCCP__PAR__Global__Title gt;
  gt.translationType() = 0;
  gt.numberingPlan() = 1;
  gt.natureOfAddress() = 4;
  // Five digits go out as 94 21 03: two to an octet, the earlier one in the low half, and a zero
  // filling the last high half. The odd count shows in the octet 11, which is numbering plan 1
  // with encoding scheme 1.
  gt.digits() = str2hex("49123");
  gt_addr.globalTitle() = gt;
  // The calling point code 0x3fff is the largest that 14 bits hold; the refusal test tries the
  // next one, 0x4000.
  cases.push_back({"UDT to a global title", udt(gt_addr, pc_ssn(0x3fff, 142), "00"),
                   "0900" "030b0f" "08" "1206001104942103" "04" "43ff3f8e" "01" "00"});
  // XUDT: class, hop counter, then four pointers, the last to the optional part (0: none).
  cases.push_back({"XUDT class 0 without optional part", xudt(0, 15, octets("0102"), OMIT_VALUE, OMIT_VALUE),
                   "11" "00" "0f" "04080c00" "044301008e" "044302008e" "020102"});
  // Segmentation c2: first segment, class 1, two remaining; its local reference 0x123456 least
  // significant octet first.
  cases.push_back({"XUDT class 1, first of three segments, importance 5",
                   xudt(1, 14, octets("aabbcc"), segmentation(true, 1, 2, 0x123456), INTEGER(5)),
                   "11" "01" "0e" "04080c0f" "044301008e" "044302008e" "03aabbcc" "1004c2563412" "120105" "00"});
  // The data is 01dd at offsets 17 and 18, so the optional part starts at 19, and its pointer at
  // offset 6 is 19-6=13, or 0d. A segment that is not the first, of class 0 with none remaining,
  // has a first octet of 00.
  cases.push_back({"XUDT, last segment, class 0", xudt(0, 15, octets("dd"), segmentation(false, 0, 0, 0xabcdef), OMIT_VALUE),
                   "11" "00" "0f" "04080c0d" "044301008e" "044302008e" "01dd" "100400efcdab" "00"});
  // A UDTS is laid out like a UDT with the return cause in place of the class, so the pointers are
  // the same 03, 07 and 0b.
  cases.push_back({"UDTS subsystem failure", udts(3, octets("0102")), "0a" "03" "03070b" "044302008e" "044301008e" "020102"});
  // Only the first-segment bit is set in the segmentation's first octet, which makes it 80.
  cases.push_back({"XUDTS unqualified, unsegmented first segment",
                   xudts(7, 15, octets("aabbcc"), segmentation(true, 0, 0, 1), OMIT_VALUE),
                   "12" "07" "0f" "04080c0f" "044302008e" "044301008e" "03aabbcc" "100480010000" "00"});
  // Importance 7 is the largest that its 3 bits hold. Without a segmentation the optional part
  // opens directly with parameter 12.
  cases.push_back({"XUDTS hop counter violation, importance only", xudts(12, 1, octets("ee"), OMIT_VALUE, INTEGER(7)),
                   "12" "0c" "01" "04080c0d" "044302008e" "044301008e" "01ee" "120107" "00"});
  return cases;
}

}  // namespace

TEST(SccpCodec, MessagesEncodeToTheirOctetsAndBack) {
  for (const SccpCase& c : sccp_cases()) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(encoded(c.value), c.wire);
    SCCP__PDU back;
    OCTETSTRING in = octets(c.wire);
    // This is an ASSERT because a failed decode leaves nothing sound to compare; it ends the whole
    // test, so later cases do not run.
    ASSERT_EQ((int)SCCP__PDU_decoder(in, back, RAW), 0);
    EXPECT_TRUE(back == c.value);
    // The decoder takes the octets it has read out of its input, so a complete message must leave
    // none behind.
    EXPECT_EQ(in.lengthof(), 0);
  }
}

// This runs in one direction only: the decoded value holds nothing of the passed-over parameters,
// so encoding it would not give these octets again.
TEST(SccpCodec, DecodingPassesOverOptionalParametersItDoesNotKeep) {
  // CR with credit (09), hop counter (11) and importance (12) around the data: only the data stays.
  OCTETSTRING in = octets("01010000" "02" "0206" "044301008e" "090100" "0f020a0b" "11010f" "120104" "00");
  SCCP__PDU p;
  ASSERT_EQ((int)SCCP__PDU_decoder(in, p, RAW), 0);
  EXPECT_TRUE(p == cr(1, OMIT_VALUE, octets("0a0b")));
}

TEST(SccpCodec, ExtendedUnitdataPassesOverUnknownOptionalParametersAndSpareBits) {
  // Both inputs must decode to this one value. In the second, importance fd keeps its low three
  // bits, 101 or 5, and f2 differs from c2 only in the two spare bits between the class and the
  // remaining count.
  const SCCP__PDU want = xudt(1, 14, octets("aabbcc"), segmentation(true, 1, 2, 0x123456), INTEGER(5));
  const struct {
    const char* name;
    const char* wire;
  } cases[] = {
      {"an unknown parameter (1f) before the segmentation",
       "11" "01" "0e" "04080c0f" "044301008e" "044302008e" "03aabbcc" "1f02abcd" "1004c2563412" "120105" "00"},
      {"importance and segmentation in the other order, spare bits set",
       "11" "01" "0e" "04080c0f" "044301008e" "044302008e" "03aabbcc" "1201fd" "1004f2563412" "00"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    OCTETSTRING in = octets(c.wire);
    SCCP__PDU p;
    ASSERT_EQ((int)SCCP__PDU_decoder(in, p, RAW), 0);
    EXPECT_TRUE(p == want) << fixture::logged([&] { p.log(); });
  }
}

// The results tell two kinds of failure apart. A pointer or length that reaches beyond the octets
// at hand gives 2: pointer 20 at offset 2 leads to offset 34. Contents that more octets could not
// mend give 1: pointer 01 at offset 2 leads to offset 3, which is itself a pointer.
TEST(SccpCodec, MalformedInputIsReportedNotRaised) {
  struct Case {
    const char* name;
    const char* wire;
    int result;
  } const cases[] = {
      {"empty", "", 2},
      {"CR cut in its reference", "0100", 2},
      {"UDT whose pointer runs past the end", "0900" "20070b", 2},
      {"UDT whose data length runs past the end", "0900" "03070b" "044301008e" "044302008e" "05", 2},
      {"optional part without its end", "01010000" "02" "0206" "044301008e" "0f01", 2},
      {"a message type the suite does not speak (LUDT)", "1300", 1},
      {"XUDT cut in its hop counter", "1100", 2},
      {"XUDT whose data pointer runs past the end", "11000f" "040840" "00" "044301008e" "044302008e" "020102", 2},
      {"XUDT whose optional part pointer runs past the end", "11000f" "04080c40" "044301008e" "044302008e" "020102", 2},
      {"XUDT whose called address pointer points into the fixed part", "11000f" "01080c00" "044301008e" "044302008e" "020102", 1},
      {"XUDT cut inside its segmentation",
       "11010e" "04080c0f" "044301008e" "044302008e" "03aabbcc" "1004c256", 2},
      {"XUDT whose segmentation is two octets", "11010e" "04080c0f" "044301008e" "044302008e" "03aabbcc" "1002c256" "00", 1},
      {"XUDTS whose importance is two octets", "12070f" "04080c0f" "044302008e" "044301008e" "03aabbcc" "12020101" "00", 1},
      {"UDTS whose calling address length runs past the end", "0a03" "03070b" "044302008e" "09", 2},
      {"a pointer into the fixed part", "0900" "01070b" "044301008e" "044302008e" "020102", 1},
      {"global title indicator 5", "0900" "030408" "0114" "044302008e" "0100", 1},
      {"global title not in BCD", "0900" "03080c" "050c00139421" "044302008e" "0100", 1},
      {"DT1 without data", "06000001" "00" "01" "00", 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The error behaviour is a setting of the whole runtime, not of one call. While errors are
    // ignored, a failure shows only in the decoder's return value.
    TTCN_EncDec::set_error_behavior(TTCN_EncDec::ET_ALL, TTCN_EncDec::EB_IGNORE);
    OCTETSTRING in = octets(c.wire);
    SCCP__PDU p;
    EXPECT_EQ((int)SCCP__PDU_decoder(in, p, RAW), c.result);
    // Later tests rely on the default behaviour. The check above is an EXPECT, so a mismatch still
    // reaches this line.
    TTCN_EncDec::set_error_behavior(TTCN_EncDec::ET_ALL, TTCN_EncDec::EB_DEFAULT);
  }
}

TEST(SccpCodec, ValuesTheLayoutCannotHoldAreRefused) {
  // One setting covers all the checks down to the restoring call at the end, so an ASSERT between
  // them would return with errors still ignored.
  TTCN_EncDec::set_error_behavior(TTCN_EncDec::ET_ALL, TTCN_EncDec::EB_IGNORE);
  // Two hex digits make an octet, so this is one octet more than SCCP_OPTIONAL_DATA_MAX.
  SCCP__PDU big = cr(1, OMIT_VALUE, octets(std::string(2 * (SCCP_OPTIONAL_DATA_MAX + 1), 'a')));
  EXPECT_EQ(encoded(big), "");
  SCCP__PDU far = udt(pc_ssn(0x4000, 142), pc_ssn(2, 142), "00");
  EXPECT_EQ(encoded(far), "");
  // 0x1000000 needs 25 bits, and a local reference has three octets.
  SCCP__PDU ref = cr(0x1000000, OMIT_VALUE, OMIT_VALUE);
  EXPECT_EQ(encoded(ref), "");
  // A segmentation's fields have 4 bits, 1 bit and 24 bits; importance 3 bits.
  EXPECT_EQ(encoded(xudt(1, 15, octets("00"), segmentation(true, 1, 16, 1), OMIT_VALUE)), "");
  // Class 2 does not fit the single class bit of a segmentation, although it is a valid protocol
  // class in a CR.
  EXPECT_EQ(encoded(xudt(1, 15, octets("00"), segmentation(true, 2, 1, 1), OMIT_VALUE)), "");
  EXPECT_EQ(encoded(xudt(1, 15, octets("00"), segmentation(true, 1, 1, 0x1000000), OMIT_VALUE)), "");
  EXPECT_EQ(encoded(xudts(1, 15, octets("00"), OMIT_VALUE, INTEGER(8))), "");
  // The hop counter is one octet, so 256 is the first value beyond it.
  EXPECT_EQ(encoded(xudt(0, 256, octets("00"), OMIT_VALUE, OMIT_VALUE)), "");
  // 255 octets of data fit their part, but the optional part behind them is out of its
  // pointer's reach.
  const OCTETSTRING most = octets(std::string(2 * 255, 'a'));
  // Without an optional part its pointer is 0, so the length of the data does not matter to it.
  EXPECT_NE(encoded(xudt(1, 15, most, OMIT_VALUE, OMIT_VALUE)), "");
  // The data's length octet is at offset 17, so 255 octets of data put the optional part at 273.
  // Its pointer at offset 6 would have to be 267, more than an octet holds; with these addresses
  // the reach ends at 243 octets of data.
  EXPECT_EQ(encoded(xudt(1, 15, most, OMIT_VALUE, INTEGER(1))), "");
  // The default must be back before other tests run.
  TTCN_EncDec::set_error_behavior(TTCN_EncDec::ET_ALL, TTCN_EncDec::EB_DEFAULT);
}

namespace {

// Going through a 64-bit value keeps numbers above 2^31-1 positive: 0x90000002 stays 2415919106,
// where a 32-bit int would turn negative.
INTEGER u32(uint32_t v) {
  INTEGER n;
  n.set_long_long_val(v);
  return n;
}

// A routing context parameter holds a list; this makes one with a single entry.
M3UA__Parameter rctx(uint32_t n) {
  M3UA__Parameter p;
  p.routingContext()[0].rctx() = u32(n);
  return p;
}

// Only class, type and parameters are set. The version, the message length and the parameter
// lengths and padding that show in the octets come from the encoder.
M3UA__PDU m3ua(int cls, int type, const std::vector<M3UA__Parameter>& ps) {
  M3UA__PDU m;
  m.msgClass() = cls;
  m.msgType() = type;
  // The list is made empty first, so that a message without parameters, such as ASPUP, has a bound
  // empty list and not an unbound one.
  m.parameters() = NULL_VALUE;
  for (size_t i = 0; i < ps.size(); ++i) m.parameters()[(int)i] = ps[i];
  return m;
}

// si, ni, mp and sls take an octet each and give 03 02 00 05. Service indicator 3 means SCCP,
// which is how Wireshark knows what the protocol data carries.
M3UA__PDU data_msg(uint32_t rc, uint32_t opc, uint32_t dpc, const OCTETSTRING& data) {
  M3UA__Parameter pd;
  pd.protocolData().opc() = u32(opc);
  pd.protocolData().dpc() = u32(dpc);
  pd.protocolData().si() = 3;
  pd.protocolData().ni() = 2;
  pd.protocolData().mp() = 0;
  pd.protocolData().sls() = 5;
  pd.protocolData().data() = data;
  return m3ua(M3UA_CLASS_XFER, M3UA_XFER_DATA, {rctx(rc), pd});
}

// As with encoded(), the output starts empty and bound.
std::string m3ua_encoded(const M3UA__PDU& m) {
  OCTETSTRING os(0, NULL);
  M3UA__PDU_encoder(m, os, RAW);
  return hex(os);
}

}  // namespace

TEST(M3uaCodec, MessagesEncodeToTheirOctetsAndBack) {
  M3UA__Parameter tmt, beat, apc, other, info;
  tmt.trafficModeType() = 2;
  beat.heartbeatData() = octets("010203");
  // An affected point code is one octet of mask and three of point code, so mask 0 and code 1 give
  // 00000001.
  apc.affectedPointCode()[0].mask() = 0;
  apc.affectedPointCode()[0].pc() = 1;
  other.other().tag() = 0x0013;  // correlation id, which the suite does not read
  other.other().value__() = octets("00000007");
  info.infoString() = "asp";
  // A parameter's length leaves out its padding, but the message length counts it. In the first
  // DATA the protocol data is 4+12+3=19 octets, or 0x13, and is padded to 20; the message is
  // 8+8+20=36, or 0x24.
  const struct {
    const char* name;
    M3UA__PDU value;
    const char* wire;
  } cases[] = {
      {"ASPUP", m3ua(M3UA_CLASS_ASPSM, M3UA_ASPSM_ASPUP, {}), "0100030100000008"},
      {"ASPAC with traffic mode and routing context", m3ua(M3UA_CLASS_ASPTM, M3UA_ASPTM_ASPAC, {tmt, rctx(1)}),
       "0100040100000018" "000b000800000002" "0006000800000001"},
      {"DATA, protocol data padded", data_msg(1, 1, 2, octets("aabbcc")),
       "0100010100000024" "0006000800000001" "02100013" "00000001" "00000002" "03020005" "aabbcc00"},
      // Numbers beyond 2^31 take the whole field.
      {"DATA with 32-bit point codes", data_msg(0xfffffffe, 0xdd000001, 0x90000002, octets("ab")),
       "0100010100000024" "00060008fffffffe" "02100011" "dd000001" "90000002" "03020005" "ab000000"},
      {"BEAT with data", m3ua(M3UA_CLASS_ASPSM, M3UA_ASPSM_BEAT, {beat}), "0100030300000010" "0009000701020300"},
      {"DUNA", m3ua(M3UA_CLASS_SSNM, M3UA_SSNM_DUNA, {rctx(1), apc}),
       "0100020100000018" "0006000800000001" "0012000800000001"},
      {"NTFY with a parameter kept as octets and an info string",
       m3ua(M3UA_CLASS_MGMT, M3UA_MGMT_NTFY, {other, info}),
       "0100000100000018" "0013000800000007" "0004000761737000"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(m3ua_encoded(c.value), c.wire);
    M3UA__PDU back;
    OCTETSTRING in = octets(c.wire);
    ASSERT_EQ((int)M3UA__PDU_decoder(in, back, RAW), 0);
    EXPECT_TRUE(back == c.value);
  }
}

// A parameter that runs past its message gives 2 even when the message itself is all there: twelve
// octets are announced and present, but the parameter claims sixteen.
TEST(M3uaCodec, MalformedInputIsReportedNotRaised) {
  struct Case {
    const char* name;
    const char* wire;
    int result;
    int rest;  // octets written back after a success
  } const cases[] = {
      {"header cut", "010003", 2, 0},
      {"message shorter than its length", "0100030100000010" "00090007", 2, 0},
      {"parameter past the message", "010003030000000c" "00090010", 2, 0},
      {"version 2", "0200030100000008", 1, 0},
      {"message length below the header", "0100030100000004", 1, 0},
      {"parameter length below its header", "010003030000000c" "00090002", 1, 0},
      {"a known parameter too short is kept as octets", "010001010000000c" "02100004", 0, 0},
      {"the next message stays in the input", "0100030100000008" "01000301", 0, 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TTCN_EncDec::set_error_behavior(TTCN_EncDec::ET_ALL, TTCN_EncDec::EB_IGNORE);
    OCTETSTRING in = octets(c.wire);
    M3UA__PDU m;
    EXPECT_EQ((int)M3UA__PDU_decoder(in, m, RAW), c.result);
    // What is left in the input is compared only after a success; the 0 in the rows of failing
    // cases is not looked at.
    if (c.result == 0) {
      EXPECT_EQ(in.lengthof(), c.rest);
    }
    TTCN_EncDec::set_error_behavior(TTCN_EncDec::ET_ALL, TTCN_EncDec::EB_DEFAULT);
  }
}

// Wireshark reads the M3UA, the SCCP inside its protocol data and the RANAP the SCCP carries.
TEST(SccpM3uaWireshark, ReadsDataWithSccpAndRanap) {
  // The skip comes before any encoding, so a machine without tshark reports the test as skipped
  // and not as failed.
  if (!fixture::tshark_available()) GTEST_SKIP() << "tshark is not on PATH";
  using namespace RANAP__Templates;
  const OCTETSTRING reset = RANAP__Types::enc__RANAP__PDU(
      f__ts__RANAP__Reset(ts__RanapCause__om__intervention(), RANAP__IEs::CN__DomainIndicator::ps__domain));
  // A Direct Transfer of an MM Identity Request (for the IMSI).
  const OCTETSTRING direct = RANAP__Types::enc__RANAP__PDU(ts__RANAP__DirectTransfer(octets("051801")));
  // CR from the gateway (point code 2), CC and DT1 back from the CN (1), RLSD from the gateway.
  SCCP__PDU cc;
  // 0x000101 is the reference the gateway chose in its CR and 0x000202 the CN's. Each message
  // names the receiver's reference as its destination, so CC and DT1 go to 0x000101 and the RLSD
  // to 0x000202.
  cc.cc().destLocRef() = 0x000101;
  cc.cc().sourceLocRef() = 0x000202;
  cc.cc().protocolClass() = 2;
  cc.cc().calledPAddress() = OMIT_VALUE;
  cc.cc().data() = OMIT_VALUE;
  SCCP__PDU dt1;
  dt1.dt1().destLocRef() = 0x000101;
  dt1.dt1().more() = 0;
  dt1.dt1().data() = direct;
  SCCP__PDU rlsd;
  rlsd.rlsd().destLocRef() = 0x000202;
  rlsd.rlsd().sourceLocRef() = 0x000101;
  rlsd.rlsd().releaseCause() = 3;
  rlsd.rlsd().data() = OMIT_VALUE;
  // The M3UA point codes follow each message's direction: 2 to 1 from the gateway, 1 to 2 from the
  // CN.
  const struct {
    SCCP__PDU pdu;
    int opc, dpc;
  } sccp[] = {{udt(pc_ssn(1, 142), pc_ssn(2, 142), hex(reset)), 2, 1},
              {cr(0x000101, pc_ssn(2, 142), direct), 2, 1},
              {cc, 1, 2},
              {dt1, 1, 2},
              {rlsd, 2, 1}};
  std::vector<std::string> packets;
  for (const auto& one : sccp) {
    // Both strings are new for each message, so no octets of the one before can be left in them.
    OCTETSTRING s(0, NULL), m(0, NULL);
    SCCP__PDU_encoder(one.pdu, s, RAW);
    M3UA__PDU_encoder(data_msg(1, one.opc, one.dpc, s), m, RAW);
    // The length is given explicitly because the packets contain zero octets, at which a plain C
    // string would end.
    packets.emplace_back((const char*)(const unsigned char*)m, m.lengthof());
  }
  // The last two columns ask for expert notes and malformed packets; no expected row below names
  // either of them.
  const std::vector<std::string> columns = {
      "m3ua.message_class", "m3ua.message_type", "m3ua.routing_context", "m3ua.protocol_data_opc",
      "m3ua.protocol_data_dpc", "sccp.message_type", "sccp.called.pc", "sccp.called.ssn", "sccp.calling.pc",
      "sccp.slr", "sccp.dlr", "sccp.release_cause", "ranap.procedureCode", "_ws.expert", "_ws.malformed"};
  // The packets begin directly with M3UA, with no IP or SCTP in front, so they are written with a
  // user link type that is mapped to the m3ua dissector.
  const fixture::TsharkReading reading =
      fixture::read_fields(packets, fixture::LINK_USER0, columns, fixture::user_dlt("m3ua"));
  ASSERT_EQ(reading.status, 0) << reading.errors;
  // The row count is asserted because the loop below indexes the rows by packet number.
  ASSERT_EQ(reading.rows.size(), 5u);
  const std::map<std::string, std::string> common = {
      {"m3ua.message_class", "1"}, {"m3ua.message_type", "1"}, {"m3ua.routing_context", "1"}};
  // The rows stand in the order of `sccp`. Procedure code 9 is the Reset and 20 the Direct
  // Transfer; CC and RLSD carry no RANAP and so name no code.
  const std::vector<std::map<std::string, std::string>> want = {
      {{"m3ua.protocol_data_opc", "2"}, {"m3ua.protocol_data_dpc", "1"}, {"sccp.message_type", "0x09"},
       {"sccp.called.pc", "1"}, {"sccp.called.ssn", "142"}, {"sccp.calling.pc", "2"}, {"ranap.procedureCode", "9"}},
      {{"m3ua.protocol_data_opc", "2"}, {"m3ua.protocol_data_dpc", "1"}, {"sccp.message_type", "0x01"},
       {"sccp.called.pc", "1"}, {"sccp.called.ssn", "142"}, {"sccp.calling.pc", "2"}, {"sccp.slr", "0x000101"},
       {"ranap.procedureCode", "20"}},
      {{"m3ua.protocol_data_opc", "1"}, {"m3ua.protocol_data_dpc", "2"}, {"sccp.message_type", "0x02"},
       {"sccp.dlr", "0x000101"}, {"sccp.slr", "0x000202"}},
      {{"m3ua.protocol_data_opc", "1"}, {"m3ua.protocol_data_dpc", "2"}, {"sccp.message_type", "0x06"},
       {"sccp.dlr", "0x000101"}, {"ranap.procedureCode", "20"}},
      {{"m3ua.protocol_data_opc", "2"}, {"m3ua.protocol_data_dpc", "1"}, {"sccp.message_type", "0x04"},
       {"sccp.dlr", "0x000202"}, {"sccp.slr", "0x000101"}, {"sccp.release_cause", "0x03"}},
  };
  for (size_t i = 0; i < want.size(); ++i) {
    SCOPED_TRACE("packet " + std::to_string(i));
    std::map<std::string, std::string> all = common;
    // insert() keeps an entry that already exists, so a row cannot override one of the common
    // fields.
    all.insert(want[i].begin(), want[i].end());
    fixture::expect_fields(reading.rows[i], columns, all);
  }
}

// Wireshark reads the connectionless messages of classes 0 and 1 as this codec writes them: the
// class and hop counter of an XUDT, the return cause of a UDTS and an XUDTS, every field of a
// segmentation (its local reference least significant octet first) and the importance; the RANAP
// inside where the data is whole.
TEST(SccpM3uaWireshark, ReadsExtendedAndServiceMessages) {
  if (!fixture::tshark_available()) GTEST_SKIP() << "tshark is not on PATH";
  using namespace RANAP__Templates;
  const OCTETSTRING reset = RANAP__Types::enc__RANAP__PDU(
      f__ts__RANAP__Reset(ts__RanapCause__om__intervention(), RANAP__IEs::CN__DomainIndicator::cs__domain));
  // The last message is marked as a first segment with none remaining. Its data is therefore
  // whole, and the Reset inside is expected to be read, unlike the data of the second message.
  const SCCP__PDU pdus[] = {
      xudt(0, 15, reset, OMIT_VALUE, OMIT_VALUE),
      xudt(1, 14, octets("aabbcc"), segmentation(true, 1, 2, 0x123456), INTEGER(5)),
      udts(3, reset),
      xudts(1, 15, reset, segmentation(true, 0, 0, 0x000001), INTEGER(2)),
  };
  std::vector<std::string> packets;
  for (const SCCP__PDU& pdu : pdus) {
    OCTETSTRING s(0, NULL), m(0, NULL);
    SCCP__PDU_encoder(pdu, s, RAW);
    // A refused value would leave this string empty, and the message shows which one it was before
    // tshark is run on it.
    ASSERT_GT(s.lengthof(), 0) << fixture::logged([&] { pdu.log(); });
    // All four travel from 2 to 1 at the M3UA level, service messages too; the called and calling
    // columns come from the SCCP addresses.
    M3UA__PDU_encoder(data_msg(1, 2, 1, s), m, RAW);
    packets.emplace_back((const char*)(const unsigned char*)m, m.lengthof());
  }
  const std::vector<std::string> columns = {
      "sccp.message_type", "sccp.class", "sccp.hops", "sccp.return_cause", "sccp.called.pc", "sccp.calling.pc",
      "sccp.segmentation.first", "sccp.segmentation.class", "sccp.segmentation.remaining", "sccp.segmentation.slr",
      "sccp.importance", "ranap.procedureCode", "_ws.expert", "_ws.malformed"};
  const fixture::TsharkReading reading =
      fixture::read_fields(packets, fixture::LINK_USER0, columns, fixture::user_dlt("m3ua"));
  ASSERT_EQ(reading.status, 0) << reading.errors;
  ASSERT_EQ(reading.rows.size(), 4u);
  const std::vector<std::map<std::string, std::string>> want = {
      {{"sccp.message_type", "0x11"}, {"sccp.class", "0x00"}, {"sccp.hops", "0x0f"}, {"sccp.called.pc", "1"},
       {"sccp.calling.pc", "2"}, {"ranap.procedureCode", "9"}},
      // A first segment of three: Wireshark keeps its data for reassembly and reads no RANAP.
      {{"sccp.message_type", "0x11"}, {"sccp.class", "0x01"}, {"sccp.hops", "0x0e"}, {"sccp.called.pc", "1"},
       {"sccp.calling.pc", "2"}, {"sccp.segmentation.first", "0x01"}, {"sccp.segmentation.class", "0x01"},
       {"sccp.segmentation.remaining", "0x02"}, {"sccp.segmentation.slr", "0x123456"}, {"sccp.importance", "0x05"}},
      {{"sccp.message_type", "0x0a"}, {"sccp.return_cause", "0x03"}, {"sccp.called.pc", "2"}, {"sccp.calling.pc", "1"},
       {"ranap.procedureCode", "9"}},
      {{"sccp.message_type", "0x12"}, {"sccp.hops", "0x0f"}, {"sccp.return_cause", "0x01"}, {"sccp.called.pc", "2"},
       {"sccp.calling.pc", "1"}, {"sccp.segmentation.first", "0x01"}, {"sccp.segmentation.class", "0x00"},
       {"sccp.segmentation.remaining", "0x00"}, {"sccp.segmentation.slr", "0x000001"}, {"sccp.importance", "0x02"},
       {"ranap.procedureCode", "9"}},
  };
  for (size_t i = 0; i < want.size(); ++i) {
    SCOPED_TRACE("packet " + std::to_string(i));
    fixture::expect_fields(reading.rows[i], columns, want[i]);
  }
}
