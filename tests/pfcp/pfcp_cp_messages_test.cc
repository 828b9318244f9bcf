// What a conformant CP function may send the emulated UPF, beyond what the fixture gateway sends:
// optional IEs of its own choice, several rules of a kind, rules of other kinds, IEs of later
// releases or of a vendor. Each message must decode (the codec port drops what does not) and
// match the receive template the emulation or the connection handler takes it with; and the
// values the handler reads of it (F-TEIDs with CHOOSE and its ID, the FARs' outer headers) must
// come out as sent.
#include "zuvoz/pfcp/PFCP_Templates.hh"
#include "zuvoz/pfcp/PFCP_Types_part_1.hh"

#include "pfcp_grouped_support.hh"
#include "runtime_fixture.hh"
#include "module_start.hh"

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

using namespace PFCP__Templates;
using fixture::octets;
using pfcp_grouped::grouped;

namespace {

const ::testing::Environment* const template_module = fixture::start_modules({&PFCP__Templates::module_object});

// A PFCP message written by hand: version 1, the S flag when there is a SEID, the length over
// everything after it.
std::string message(int type, const std::string& seid, int sequence, const std::string& body) {
  char head[32];
  snprintf(head, sizeof head, "%02x%02x%04x", seid.empty() ? 0x20 : 0x21, type,
           (unsigned)((seid.size() + body.size()) / 2 + 4));
  char seq[16];
  snprintf(seq, sizeof seq, "%06x00", sequence);
  return head + seid + seq + body;
}

const std::string SEID_0 = "0000000000000000", SEID_UPF = "00000000000004d2";

// IEs as TS 29.244 lays them out.
const std::string NODE_V4 = "003c0005" "00" "7f000002", RECOVERY = "00600004" "eb4f0a10",
                  F_SEID = "0039000d" "02" "0000000000000063" "7f000002",
                  // Source IP Address (IPv4): what a Heartbeat Request may carry.
                  SOURCE_IP = "00c00005" "02" "7f000002",
                  // CP Function Features of one octet, and of two (a later release's second octet).
                  CP_FEATURES_1 = "00590001" "01", CP_FEATURES_2 = "00590002" "0101",
                  // Two IEs of types the association's body does not know, one of them grouped.
                  LATER_IE = "00ed0001" "01", LATER_GROUPED = "00e90007" "00e80003" "02" "6970",
                  PDN_IPV4 = "00710001" "01",
                  // User ID with the IMSI flag; APN/DNN "internet"; User Plane Inactivity Timer.
                  USER_ID = "008d000a" "01" "08" "0910101032540600", APN = "009f0009" "08" "696e7465726e6574",
                  INACTIVITY = "00750004" "0000003c", VENDOR = pfcp_grouped::VENDOR, UNKNOWN = pfcp_grouped::UNKNOWN,
                  SRC_ACCESS = "0014000100", SRC_CORE = "0014000101", DST_ACCESS = "002a000100", DST_CORE = "002a000101",
                  FORW = "002c000102", BUFF = "002c000104", OHR = "005f000100", PRECEDENCE = "001d0004000000ff",
                  PDR_1 = "003800020001", PDR_2 = "003800020002", FAR_1 = "006c000400000001",
                  FAR_2 = "006c000400000002", FAR_3 = "006c000400000003",
                  // CHOOSE (IPv4) with CHOOSE ID 7; CHOOSE without an ID; an F-TEID the CP function chose.
                  CHOOSE_ID_7 = "00150002" "0d" "07", CHOOSE = "00150001" "05",
                  OWN_FTEID = "00150009" "01" "80000001" "7f000001",
                  // Outer Header Creation GTP-U/UDP/IPv4 to the SGSN's end and to the HNB's.
                  OHC_SGSN = "0054000a" "0100" "000004d2" "7f010501", OHC_HNB = "0054000a" "0100" "000004d3" "7f010601",
                  URR = grouped(6, {"005100040000000a", "003e000102", "0025000201" "00"}),
                  QER_1 = grouped(7, {"006d000400000001", "0019000100"}),
                  QER_2 = grouped(7, {"006d000400000002", "0019000100"}),
                  // 3GPP Interface Type (a later release's PDI member) inside a PDI.
                  IFACE_TYPE = "00a0000100";

std::string create_pdr(const std::string& id, const std::string& src, const std::string& fteid, const std::string& far,
                       const std::string& extra = "") {
  return grouped(1, {id, PRECEDENCE, grouped(2, {src, fteid, extra}), OHR, far});
}

const std::string PDR_UP_CHOOSE_7 = create_pdr(PDR_1, SRC_ACCESS, CHOOSE_ID_7, FAR_1, IFACE_TYPE),
                  PDR_UP_CHOOSE_7_AGAIN = create_pdr("003800020003", SRC_ACCESS, CHOOSE_ID_7, FAR_1),
                  PDR_DOWN_OWN = create_pdr(PDR_2, SRC_CORE, OWN_FTEID, FAR_2),
                  FAR_UP = grouped(3, {FAR_1, FORW, grouped(4, {DST_CORE, OHC_SGSN})}),
                  FAR_DOWN_BUFF = grouped(3, {FAR_2, BUFF}),
                  UPDATE_FAR_DOWN = grouped(10, {FAR_2, FORW, grouped(11, {DST_ACCESS, OHC_HNB})}),
                  UPDATE_FAR_UP = grouped(10, {FAR_1, FORW}),
                  CREATE_FAR_DOWN = grouped(3, {FAR_3, FORW, grouped(4, {DST_ACCESS, OHC_HNB}), UNKNOWN}),
                  UPDATE_PDR_DOWN = grouped(9, {PDR_2, FAR_3}), REMOVE_FAR_2 = grouped(16, {FAR_2});

// The handler's receive template of any Session Modification Request of its session.
PDU__PFCP_template any_modification(const OCTETSTRING& seid) {
  PDU__PFCP_template t = tr__PFCP__Session__Mod__Req(seid);
  t.message__body().pfcp__session__modification__request() = ANY_VALUE;
  return t;
}

struct CpCase {
  const char* name;
  std::string wire;
  std::function<PDU__PFCP_template()> taken_by;
};

TEST(PfcpCpMessages, ValidMessagesOfAnyCpFunctionDecodeAndMatchWhatTakesThem) {
  const std::vector<CpCase> cases = {
      {"heartbeat request with a source IP address", message(1, "", 7, RECOVERY + SOURCE_IP),
       [] { return tr__PFCP__Heartbeat__Req(); }},
      {"heartbeat request with a vendor IE before the time stamp", message(1, "", 7, VENDOR + RECOVERY),
       [] { return tr__PFCP__Heartbeat__Req(); }},
      {"association setup request with CP function features of one octet",
       message(5, "", 8, NODE_V4 + RECOVERY + CP_FEATURES_1), [] { return tr__PFCP__Assoc__Setup__Req(); }},
      {"association setup request with CP function features of two octets and later IEs",
       message(5, "", 8, NODE_V4 + RECOVERY + CP_FEATURES_2 + LATER_IE + LATER_GROUPED + VENDOR),
       [] { return tr__PFCP__Assoc__Setup__Req(); }},
      {"session establishment request with PDN type, user ID, APN, timer and the rules of every kind",
       message(50, SEID_0, 9,
               NODE_V4 + F_SEID + PDR_UP_CHOOSE_7 + PDR_UP_CHOOSE_7_AGAIN + PDR_DOWN_OWN + FAR_UP + FAR_DOWN_BUFF + URR +
                   QER_1 + QER_2 + PDN_IPV4 + INACTIVITY + USER_ID + APN + RECOVERY + VENDOR),
       [] { return tr__PFCP__Session__Est__Req(); }},
      {"session establishment request, its rules in another order",
       message(50, SEID_0, 9, FAR_DOWN_BUFF + PDR_DOWN_OWN + F_SEID + FAR_UP + NODE_V4 + PDR_UP_CHOOSE_7),
       [] { return tr__PFCP__Session__Est__Req(); }},
      {"session modification request with one update FAR", message(52, SEID_UPF, 10, UPDATE_FAR_DOWN),
       [] { return any_modification(octets(SEID_UPF)); }},
      {"session modification request with two update FARs and the CP F-SEID",
       message(52, SEID_UPF, 10, F_SEID + UPDATE_FAR_DOWN + UPDATE_FAR_UP),
       [] { return any_modification(octets(SEID_UPF)); }},
      {"session modification request creating a FAR and moving a PDR onto it",
       message(52, SEID_UPF, 10, REMOVE_FAR_2 + CREATE_FAR_DOWN + UPDATE_PDR_DOWN + VENDOR),
       [] { return any_modification(octets(SEID_UPF)); }},
      {"session modification request creating the core-side PDR and its FAR",
       message(52, SEID_UPF, 10, create_pdr(PDR_2, SRC_CORE, CHOOSE, FAR_3) + CREATE_FAR_DOWN + QER_1 + URR),
       [] { return any_modification(octets(SEID_UPF)); }},
      {"session deletion request with an IE of a later release and a vendor IE",
       message(54, SEID_UPF, 11, UNKNOWN + VENDOR), [] { return tr__PFCP__Session__Del__Req(octets(SEID_UPF)); }},
  };
  for (const CpCase& c : cases) {
    SCOPED_TRACE(c.name);
    PDU__PFCP pdu;
    OCTETSTRING wire = octets(c.wire);
    ASSERT_EQ((int)dec__PDU__PFCP__backtrack(wire, pdu), 0) << "does not decode";
    EXPECT_TRUE(c.taken_by().match(pdu));
  }
}

// What the handler reads of the F-TEIDs and FARs: CHOOSE with its ID, the CP function's own
// F-TEID, and each FAR's outer header, as they were sent.
TEST(PfcpCpMessages, TheHandlersValuesComeOutAsSent) {
  const PDU__PFCP est = dec__PDU__PFCP(octets(
      message(50, SEID_0, 9, NODE_V4 + F_SEID + PDR_UP_CHOOSE_7 + PDR_DOWN_OWN + FAR_UP + FAR_DOWN_BUFF + USER_ID)));
  const auto& body = est.message__body().pfcp__session__establishment__request();
  ASSERT_EQ(body.create__PDR__list().lengthof(), 2);
  const auto& choose = body.create__PDR__list()[0].grouped__ie().pdi().grouped__ie().local__F__TEID()();
  EXPECT_EQ((int)bit2int(choose.ch()), 1);
  EXPECT_EQ((int)bit2int(choose.chid()), 1);
  EXPECT_FALSE(choose.teid().ispresent());
  ASSERT_TRUE(choose.choose__id().ispresent());
  EXPECT_EQ(choose.choose__id()(), octets("07"));
  const auto& own = body.create__PDR__list()[1].grouped__ie().pdi().grouped__ie().local__F__TEID()();
  EXPECT_EQ((int)bit2int(own.ch()), 0);
  EXPECT_EQ(own.teid()(), octets("80000001"));
  EXPECT_EQ(own.ipv4__address()(), octets("7f000001"));
  const auto& ohc = body.create__FAR__list()[0].grouped__ie().forwarding__parameters()().grouped__ie().outer__header__creation()();
  EXPECT_EQ((int)bit2int(ohc.ohc__description__oct5()) & 1, 1);
  EXPECT_EQ(ohc.teid()(), octets("000004d2"));
  EXPECT_EQ(ohc.ipv4()(), octets("7f010501"));

  const PDU__PFCP mod =
      dec__PDU__PFCP(octets(message(52, SEID_UPF, 10, UPDATE_FAR_DOWN + UPDATE_FAR_UP + CREATE_FAR_DOWN + UPDATE_PDR_DOWN)));
  const auto& m = mod.message__body().pfcp__session__modification__request();
  ASSERT_TRUE(m.update__FAR__list().ispresent());
  ASSERT_EQ(m.update__FAR__list()().lengthof(), 2);
  const auto& down = m.update__FAR__list()()[0].grouped__ie();
  EXPECT_EQ((int)down.far__id().id__value(), 2);
  EXPECT_EQ(down.forwarding__parameters()().grouped__ie().outer__header__creation()().ipv4()(), octets("7f010601"));
  EXPECT_FALSE(m.update__FAR__list()()[1].grouped__ie().forwarding__parameters().ispresent());
  ASSERT_TRUE(m.create__FAR__list().ispresent());
  EXPECT_EQ((int)m.create__FAR__list()()[0].grouped__ie().far__id().id__value(), 3);
  ASSERT_TRUE(m.update__PDR__list().ispresent());
  EXPECT_EQ((int)m.update__PDR__list()()[0].grouped__ie().far__id()().id__value(), 3);
}

// The handler's answer to a modification that creates a PDR with CHOOSE: the Session
// Modification Response's Created PDR, as TS 29.244 lays it out after the Cause.
TEST(PfcpCpMessages, AModificationResponseCarriesTheCreatedPdrs) {
  PDU__PFCP_template resp = ts__PFCP__Session__Mod__Resp(10, octets("0000000000000063"));
  auto& list = resp.message__body().pfcp__session__modification__response().created__PDR();
  list[0] = ts__PFCP__Created__PDR(ts__PFCP__PDR__ID(octets("0002")).valueof(),
                                   ts__PFCP__F__TEID__ipv4(octets("00003ef1"), octets("7f000006")));
  const std::string created = grouped(8, {PDR_2, "00150009" "01" "00003ef1" "7f000006"});
  EXPECT_EQ(fixture::hex(enc__PDU__PFCP(resp.valueof())),
            message(53, "0000000000000063", 10, "0013000101" + created));
}

}  // namespace
