// ROVAZ_Idade and its connection handler on the single-mode runtime: what the test module computes
// without the main controller. The per-HNB StatsD prefix, the CN index of a pool's link, a
// handler's parameters as f_TestHdlrParams builds them, the module parameters set by name and
// logged in their order, a function started by name (its arguments read back from their text),
// the gateway's timer read from its running configuration, the first RANAP message of a
// handler padded to the length a test asks for, the handler's release waits passing over the
// RANAP that a release delivers ahead of itself; the CN pool tests' Complete Layer 3 messages
// (read back by tshark: their kinds, identities and NRI containers as the lists cycle) and a CN
// link's address read from the running configuration.
#include "zuvoz/ROVAZ_Idade.hh"

#include "platform/RANAP/RANAP_Templates.hh"
#include "platform/RANAP/RANAP_Types.hh"
#include "platform/SCCP/SCCP_Templates.hh"
#include "platform/Vexolan_Types/Vexolan_Types.hh"
#include "platform/L3_Templates/L3_Templates.hh"
#include "initial_ue.hh"
#include "runtime_fixture.hh"
#include "tshark.hh"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <ctime>
#include <string>

using namespace ROVAZ__Idade;
using fixture::logged;
using fixture::ttcn_error;

namespace {

class RovazIdade : public testing::Test {
protected:
  static void SetUpTestSuite() {
    module_object.pre_init_module();
    module_object.post_init_module();
  }
  void TearDown() override { mp__statsd__prefix = "TTCN3."; }
};

HnbConfig hnb(int i) {
  HnbConfig c;
  c.lai().mcc__mnc() = str2hex("00F110");
  c.lai().lac() = 2342 + i;
  c.rac() = 11 + i;
  c.sac() = 55;
  c.cell__id() = i + 1;
  return c;
}

// A module parameter as the configuration parser hands it over: its module and its name.
template <class P>
std::unique_ptr<Module_Param> param(const char* name, P* p) {
  Vector<char*> path;
  path.push_back(mcopystr("ROVAZ_Idade"));
  path.push_back(mcopystr(name));
  p->set_id(new Module_Param_Name(path));
  return std::unique_ptr<Module_Param>(p);
}

TEST_F(RovazIdade, TheHnbCounterPrefixNamesTheCellBehindTheStatsdPrefix) {
  struct Case {
    HnbConfig cfg;
    const char* prefix;
    const char* expected;
  };
  HnbConfig three_digit_mnc = hnb(0);
  three_digit_mnc.lai().mcc__mnc() = str2hex("622240");  // MCC 262, MNC 042
  const Case cases[] = {
      {hnb(0), "TTCN3.", "TTCN3.hnb.001-01-L2342-R11-S55-C1."},
      {hnb(1), "TTCN3.", "TTCN3.hnb.001-01-L2343-R12-S55-C2."},
      {hnb(0), "lab.gw7.", "lab.gw7.hnb.001-01-L2342-R11-S55-C1."},
      {three_digit_mnc, "", "hnb.262-042-L2342-R11-S55-C1."},
  };
  for (const Case& c : cases) {
    mp__statsd__prefix = c.prefix;
    EXPECT_EQ(std::string((const char*)f__hnb__ctr__prefix(c.cfg)), c.expected);
  }
}

TEST_F(RovazIdade, CnIndexOfAPoolsLink) {
  const struct {
    bool is_ps;
    int cn_nr, idx;
  } cases[] = {{false, 0, 0}, {false, 3, 3}, {true, 0, 4}, {true, 3, 7}};
  for (const auto& c : cases) EXPECT_EQ((int)f__cn__idx(c.is_ps, c.cn_nr), c.idx) << c.is_ps << " " << c.cn_nr;
  EXPECT_EQ((int)f__cn__idx(TRUE), 4);  // cn_nr's default: link 0
}

class HandlerParams : public RovazIdade {
protected:
  void SetUp() override {
    // The CN links f_init would have started: MSC 0 and SGSN 0, each with its own address.
    for (int idx : {0, 4}) {
      test__CT_component_g__cn[idx].sccpa().sccp__addr__own() =
          SCCP__Templates::ts__SccpAddr__PC__SSN(16 + idx, 142).valueof();
      test__CT_component_g__cn[idx].sccpa().sccp__addr__peer() = SCCP__Templates::ts__SccpAddr__PC__SSN(9, 142).valueof();
    }
  }
  void TearDown() override {
    for (auto& cn : test__CT_component_g__cn) cn.clean_up();
    mp__enable__pfcp__tests = FALSE;
  }
};

TEST_F(HandlerParams, DefaultsGiveACsHandlerOnMscLinkZero) {
  const TestHdlrParams p = f__TestHdlrParams(1);
  EXPECT_EQ(p.imsi(), Vexolan__Types::f__gen__imsi(1));
  EXPECT_FALSE((bool)p.ps__domain());
  EXPECT_EQ((int)p.cn__idx(), 0);
  EXPECT_EQ((int)p.hnb__idx(), 0);
  EXPECT_FALSE(p.hnb().ispresent());
  EXPECT_FALSE((bool)p.expect__separate__sccp__cr());
  EXPECT_EQ((int)p.tx__sccp__cr__data__len(), 0);
  EXPECT_TRUE((bool)p.expect__compl__l3__success());
  EXPECT_TRUE(p.rab__rel__cause() == RANAP__Templates::ts__RanapCause__nas__normal());
  EXPECT_EQ((int)p.zuvoz__timer__x31(), 5);
  EXPECT_EQ((int)p.pfcp__pars().upf__seid(), 1001);
  EXPECT_FALSE((bool)p.pfcp__pars().pfcp__enabled());
  EXPECT_TRUE(p.sccp__addr__msc()() == test__CT_component_g__cn[0].sccpa().sccp__addr__own());
  EXPECT_TRUE(p.sccp__addr__zuvoz()() == test__CT_component_g__cn[0].sccpa().sccp__addr__peer());
}

TEST_F(HandlerParams, ThePsDomainTakesSgsnLinkZeroAndTheTestsChoices) {
  mp__enable__pfcp__tests = TRUE;
  const TestHdlrParams p =
      f__TestHdlrParams(7, TRUE, TRUE, 129, FALSE, 0, RANAP__Templates::ts__RanapCause__radio__conn__lost());
  EXPECT_EQ((int)p.cn__idx(), 4);
  EXPECT_TRUE((bool)p.ps__domain());
  EXPECT_TRUE((bool)p.expect__separate__sccp__cr());
  EXPECT_EQ((int)p.tx__sccp__cr__data__len(), 129);
  EXPECT_FALSE((bool)p.expect__compl__l3__success());
  EXPECT_TRUE(p.rab__rel__cause() == RANAP__Templates::ts__RanapCause__radio__conn__lost());
  EXPECT_TRUE((bool)p.pfcp__pars().pfcp__enabled());
  EXPECT_EQ((int)p.pfcp__pars().upf__seid(), 1007);
  EXPECT_TRUE(p.sccp__addr__msc()() == test__CT_component_g__cn[4].sccpa().sccp__addr__own());
  // Handlers of different subscribers use different MGW connections.
  EXPECT_FALSE(f__TestHdlrParams(8).mgcp__pars() == p.mgcp__pars());
}

TEST_F(HandlerParams, ALinkThatWasNotStartedIsAnError) {
  // MSC link 1 and SGSN link 2 were not started; index 9 is beyond the links.
  EXPECT_NE(ttcn_error([] { (void)f__TestHdlrParams(1, FALSE, FALSE, 0, TRUE, 1); }), "<no error>");
  EXPECT_NE(ttcn_error([] { (void)f__TestHdlrParams(1, TRUE, FALSE, 0, TRUE, 2); }), "<no error>");
  EXPECT_THAT(ttcn_error([] { (void)f__TestHdlrParams(1, FALSE, FALSE, 0, TRUE, 9); }),
              testing::HasSubstr("Index overflow when accessing g_cn: 9 (size 8)."));
}

TEST_F(RovazIdade, ModuleParametersAreSetByNameAndLoggedInTheirOrder) {
  const std::string defaults = logged([] { log_module_param(); });
  EXPECT_EQ(defaults.rfind("mp_hnodeb_ip := \"127.0.0.1\", mp_hnodeb_port := -1, mp_zuvoz_ip := \"127.0.0.1\", "
                           "mp_zuvoz_iuh_port := 29169, mp_zuvoz_ctrl_port := 4262, ",
                           0),
            0u)
      << defaults;
  const char* const order[] = {"mp_hnodeb_ip",       "mp_hnodeb_port",       "mp_zuvoz_ip",          "mp_zuvoz_iuh_port",
                               "mp_zuvoz_ctrl_port", "mp_local_statsd_ip",   "mp_local_statsd_port", "mp_statsd_prefix",
                               "mp_mgw_ip",          "mp_mgw_port",          "mp_cn_cfg := { }",      "mp_enable_pfcp_tests",
                               "mp_pfcp_ip_local",   "mp_pfcp_ip_remote",    "mp_pfcp_upf_node_id",  "mp_validate_talloc_asn1",
                               "mp_zuvoz_timer_x31 := 5"};
  size_t at = 0;
  for (const char* name : order) {
    const size_t found = defaults.find(name, at);
    ASSERT_NE(found, std::string::npos) << name << " not after position " << at << " in " << defaults;
    at = found;
  }
  EXPECT_EQ(defaults.substr(defaults.size() - 25), ", mp_zuvoz_timer_x31 := 5");

  auto port = param("mp_zuvoz_iuh_port", new Module_Param_Integer(new int_val_t(39169)));
  Module_List::set_param(*port);
  EXPECT_EQ((int)mp__zuvoz__iuh__port, 39169);
  auto prefix = param("mp_statsd_prefix", new Module_Param_Charstring(5, mcopystr("lab7.")));
  Module_List::set_param(*prefix);
  EXPECT_NE(logged([] { log_module_param(); }).find("mp_statsd_prefix := \"lab7.\""), std::string::npos);
  // A name of another module's is not this module's to take.
  Vector<char*> other;
  other.push_back(mcopystr("mp_max_context_id"));
  Module_Param_Integer foreign(new int_val_t(3));
  foreign.set_id(new Module_Param_Name(other));
  EXPECT_FALSE(set_module_param(foreign));
  // The value of the wrong kind is refused by the runtime's rules for the type.
  auto wrong = param("mp_zuvoz_iuh_port", new Module_Param_Charstring(3, mcopystr("abc")));
  EXPECT_NE(fixture::param_error([&] { Module_List::set_param(*wrong); }), "<no error>");
  EXPECT_EQ((int)mp__zuvoz__iuh__port, 39169);
  mp__zuvoz__iuh__port = 29169;
}

TEST_F(RovazIdade, AFunctionStartedByNameRunsWithItsArgumentsFromTheirText) {
  // What the start entry sends: the arguments as text, in parameter order; the started
  // component finds the function by its name and reads them back.
  test__CT_component_g__ctr__hnb = NULL_VALUE;
  test__CT_component_g__ctr__hnb[0] = counternames__hnb;
  Text_Buf buf;
  INTEGER(0).encode_text(buf);
  CHARSTRING("iuh:established").encode_text(buf);
  INTEGER(3).encode_text(buf);
  const kit::Function* f = kit::find_startable(functions(), "f_ctrs_hnb_add");
  ASSERT_NE(f, nullptr);
  f->call(buf);
  EXPECT_EQ((int)test__CT_component_g__ctr__hnb[0][0].val(), 3);

  // The runtime knows each by name, with the start entry a function reference starts it by.
  EXPECT_EQ(module_object.get_function_address_by_name("f_ctrs_hnb_add"), f->function);
  EXPECT_EQ(Module_List::lookup_start_by_function_address(f->function), f->start);
  EXPECT_EQ(module_object.get_function_address_by_name("f_hnbap_ue_register"), (genericfunc_t)&f__hnbap__ue__register);
  // Functions of a port parameter, and f_cn_idx, are registered without a start.
  for (const char* name : {"f_vty_run_zuvoz", "f_vty_cnlink_allow_attach", "f_hnb_ctr_prefix", "f_cn_idx"}) {
    EXPECT_EQ(kit::find_startable(functions(), name), nullptr) << name;
    const genericfunc_t address = module_object.get_function_address_by_name(name);
    EXPECT_NE(address, (genericfunc_t)NULL) << name;
    EXPECT_THAT(ttcn_error([&] { (void)module_object.get_function_start_by_address(address); }),
                testing::HasSubstr("cannot be started on a parallel test component"))
        << name;
  }
  Text_Buf none;
  EXPECT_FALSE(kit::run_by_name(functions(), "f_vty_run_zuvoz", none));
  EXPECT_FALSE(kit::run_by_name(functions(), "TC_hnb_register", none));
}

TEST_F(RovazIdade, TheGatewaysTimerIsReadFromItsRunningConfiguration) {
  const struct {
    const char* config;
    int x35;
  } cases[] = {
      {"!\nzuvoz\n timer zuvoz X35 7\ncs7 instance 0\n", 7},
      {"!\nzuvoz\n timer zuvoz X351 3\n timer zuvoz X35 12\n", 12},
      {"!\nzuvoz\n timer zuvoz X35 9 \r\n", 9},
      {"!\nzuvoz\n timer zuvoz X35 2147483647\n", 2147483647},
      {"!\nzuvoz\n timer zuvoz X31 5\n", -1},
      {"", -1},
  };
  for (const auto& c : cases) EXPECT_EQ((int)f__zuvoz__timer__of__config(c.config, "X35"), c.x35) << c.config;
}

// A value the gateway shows for its timer that the test cannot set back is the gateway's fault:
// the test case fails with the text and ends (not a dynamic error, which would blame the suite),
// and the program goes on.
TEST_F(RovazIdade, ATimerNoIntegerHoldsFailsTheTestCaseWithTheText) {
  for (const char* shown : {"99999999999", "2147483648", "99999999999999999999999", "-1", "five", "5s", "+5", ""}) {
    SCOPED_TRACE(shown);
    const std::string config = std::string("!\nzuvoz\n timer zuvoz X35 ") + shown + "\n";
    const fixture::TestcaseEnd end = fixture::run_as_testcase(
        "ROVAZ_Idade", "test_CT", [&] { (void)f__zuvoz__timer__of__config(config.c_str(), "X35"); });
    EXPECT_EQ(end.verdict, FAIL);
    EXPECT_FALSE(end.returned);
    EXPECT_EQ(end.reason, std::string("the gateway's timer X35: the interface answered \"") + shown +
                              "\", not a whole number in 0..2147483647");
  }
}

// The first message of a handler padded to the length the SCCP CR limit tests ask for: exactly
// that many octets, in both domains, on both sides of the length forms' 128.
TEST_F(RovazIdade, TheInitialUeIsPaddedToTheAskedLength) {
  for (bool ps : {false, true})
    for (int len : {100, 101, 127, 128, 129, 200, 201}) {
      TestHdlrParams p = ConnHdlr::t__pars(100, ps, 0, FALSE, len, TRUE, ps ? 4 : 0, ConnHdlr::t__MgcpParams(100),
                                           ConnHdlr::t__PfcpParams(FALSE, "127.0.0.1", "x", 1100),
                                           RANAP__Templates::ts__RanapCause__nas__normal(), 5, 20.0)
                             .valueof();
      p.hnb() = hnb(0);
      const RANAP__PDU__Descriptions::RANAP__PDU ue = ConnHdlr::f__build__initial__ue(p);
      EXPECT_EQ(RANAP__Types::enc__RANAP__PDU(ue).lengthof(), len) << (ps ? "PS " : "CS ") << len;
    }
}

// A message arriving on a handler's port as a connected component's would (the port's own
// arrival, which only the port and its provider call).
template <class Port>
struct Arrival : Port {
  template <class T>
  static void of(Port& port, const T& message) {
    void (Port::*enqueue)(const T&, component) = &Arrival::template enqueue<T>;
    (port.*enqueue)(message, SYSTEM_COMPREF);
  }
};
template <class Port, class T>
void arrive(Port& port, const T& message) {
  Arrival<Port>::of(port, message);
}

// A RUA Disconnect or an SCCP release that carries RANAP reaches the handler as that RANAP first:
// the release waits take it and end on the release behind it, well inside the handler's guard.
TEST_F(RovazIdade, AReleaseWaitPassesOverTheRanapQueuedAheadOfTheRelease) {
  TestHdlrParams p = ConnHdlr::t__pars(9, FALSE, 0, FALSE, 0, TRUE, 0, ConnHdlr::t__MgcpParams(9),
                                       ConnHdlr::t__PfcpParams(FALSE, "127.0.0.1", "x", 1009),
                                       RANAP__Templates::ts__RanapCause__nas__normal(), 5, 20.0)
                         .valueof();
  ConnHdlr::ConnHdlr_component_g__pars = p;
  const RANAP__PDU__Descriptions::RANAP__PDU last = RANAP__Templates::ts__RANAP__IuReleaseComplete();

  RUA__Emulation::RUA__Conn__PT& rua = RUA__Emulation::RUA__ConnHdlr_component_RUA;
  rua.activate_port();
  rua.start();
  RUA__Emulation::RUA__Disc__Ind ind;
  ind.cause().radioNetwork() = RUA__IEs::CauseRadioNetwork::normal;
  arrive(rua, last);
  arrive(rua, ind);
  const time_t start = time(NULL);
  f__await__rua__disc__ind();
  EXPECT_EQ(rua.receive(), ALT_MAYBE) << "the RANAP and the RUA Disconnect are both taken: the queue is empty";
  rua.stop();
  rua.deactivate_port(FALSE);

  RAN__Emulation::RAN__Conn__PT& ran = RAN__Emulation::RAN__ConnHdlr_component_RAN__CONN;
  ran.activate_port();
  ran.start();
  arrive(ran, last);
  arrive(ran, RAN__Emulation::RAN__Conn__Prim(RAN__Emulation::RAN__Conn__Prim__Type::MSC__CONN__PRIM__DISC__IND, OMIT_VALUE));
  f__await__sccp__release();
  EXPECT_EQ(ran.receive(), ALT_MAYBE) << "the RANAP and the release are both taken: the queue is empty";
  ran.stop();
  ran.deactivate_port(FALSE);
  EXPECT_LT(time(NULL) - start, 5) << "no wait for the guard";
}

}  // namespace

namespace {

// --- The CN pool tests' Complete Layer 3 messages -----------------------------------------------

// Each message inside the Initial UE that carries it, read back by tshark: its kind (the MM, RR or
// GMM message type), its identity (IMSI digits or TMSI) and its NRI container, if any.
struct Compl3Reading {
  std::string type, imsi, tmsi, nri;
};

std::vector<Compl3Reading> read_compl3(const std::vector<std::pair<bool, OCTETSTRING>>& pdus) {
  std::vector<std::string> packets;
  for (const auto& [is_ps, nas] : pdus) {
    const OCTETSTRING pdu = fixture::initial_ue(is_ps, nas);
    packets.emplace_back((const char*)(const unsigned char*)pdu, pdu.lengthof());
  }
  const std::vector<std::string> columns = {"gsm_a.dtap.msg_mm_type", "gsm_a.dtap.msg_rr_type",
                                            "gsm_a.dtap.msg_gmm_type", "e212.imsi", "3gpp.tmsi",
                                            "gsm_a.gm.gmm.nri_cont_value", "_ws.expert", "_ws.malformed"};
  const fixture::TsharkReading t = fixture::read_fields(packets, fixture::LINK_USER0, columns, fixture::user_dlt("ranap"));
  EXPECT_EQ(t.status, 0) << t.errors;
  std::vector<Compl3Reading> out;
  for (const auto& row : t.rows) {
    EXPECT_EQ(row[6] + row[7], "") << "tshark notes a message";
    const std::string type = !row[0].empty() ? "MM " + row[0] : !row[1].empty() ? "RR " + row[1] : "GMM " + row[2];
    out.push_back({type, row[3], row[4], row[5]});
  }
  return out;
}

std::string imsi_nr(int nr) { return (const char*)hex2str(Vexolan__Types::f__gen__imsi(nr)); }

TEST_F(RovazIdade, EachDomainsMessagesTakeTheirKindsInTurnWithImsiNumberI) {
  if (!fixture::tshark_available()) GTEST_SKIP() << "tshark is not on PATH";
  const char* const cs_kinds[] = {"MM 0x08", "MM 0x24", "RR 0x27", "MM 0x01"};  // LU, CM Service, Paging Resp, IMSI Detach
  const char* const ps_kinds[] = {"GMM 0x01", "GMM 0x08", "GMM 0x05"};          // Attach, RAU, Detach
  for (bool is_ps : {false, true}) {
    const ro__octetstring list = f__gen__compl3__by__domain(is_ps, 5);
    ASSERT_EQ(list.lengthof(), 5);
    std::vector<std::pair<bool, OCTETSTRING>> pdus;
    for (int i = 0; i < 5; ++i) pdus.emplace_back(is_ps, list[i]);
    const std::vector<Compl3Reading> read = read_compl3(pdus);
    ASSERT_EQ(read.size(), 5u);
    for (int i = 0; i < 5; ++i) {
      SCOPED_TRACE(std::to_string(is_ps) + " message " + std::to_string(i));
      EXPECT_EQ(read[i].type, is_ps ? ps_kinds[i % 3] : cs_kinds[i % 4]);
      EXPECT_EQ(read[i].imsi, imsi_nr(i));
      EXPECT_EQ(read[i].nri, "");  // the generated PS messages carry no NRI container
    }
  }
}

TEST_F(RovazIdade, KindsAndIdentitiesCycleApartAndTheNriContainerFollowsPsNri) {
  if (!fixture::tshark_available()) GTEST_SKIP() << "tshark is not on PATH";
  // Three kinds and two identities: (k0, m0), (k1, m1), (k2, m0), (k0, m1).
  ro__Compl3Type kinds(NULL_VALUE);
  kinds[0] = Compl3Type::LU;
  kinds[1] = Compl3Type::PAGRESP;
  kinds[2] = Compl3Type::CMSERV;
  ro__MobileIdentityLV ids(NULL_VALUE);
  ids[0] = f__gen__mi__imsi(7);
  ids[1] = L3__Templates::ts__MI__TMSI__NRI__LV(300).valueof();
  const ro__octetstring cycled = f__gen__compl__l3(kinds, ids, 4);
  ASSERT_EQ(cycled.lengthof(), 4);
  // One identity for every message, and a longer identity list than needed.
  const ro__octetstring same = f__gen__compl3__by__domain(FALSE, 2, ro__MobileIdentityLV_template(f__gen__mi__imsis(1)));
  const ro__octetstring surplus = f__gen__compl3__by__domain(TRUE, 1, ro__MobileIdentityLV_template(f__gen__mi__imsis(3)));
  const MobileL3__CommonIE__Types::MobileIdentityLV_template tmsi(L3__Templates::ts__MI__TMSI__NRI__LV(300).valueof());
  std::vector<std::pair<bool, OCTETSTRING>> pdus = {
      {false, cycled[0]}, {false, cycled[1]}, {false, cycled[2]}, {false, cycled[3]}, {false, same[0]},
      {false, same[1]},   {true, surplus[0]},
      {true, f__gen__one__compl__l3(Compl3Type::ATTACHREQ, tmsi)},      // ps_nri -1: no container
      {true, f__gen__one__compl__l3(Compl3Type::ATTACHREQ, tmsi, 0)},   // NRI 0
      {true, f__gen__one__compl__l3(Compl3Type::RAUREQ, tmsi, 300)},
      {true, f__gen__one__compl__l3(Compl3Type::DETREQ, tmsi, 300)},    // no container in a Detach
      {false, f__gen__one__compl__l3(Compl3Type::LU, tmsi, 300)}};      // nor in a CS message
  const std::vector<Compl3Reading> read = read_compl3(pdus);
  ASSERT_EQ(read.size(), pdus.size());
  const std::string tmsi_300 = read[1].tmsi;
  EXPECT_FALSE(tmsi_300.empty());
  const struct {
    const char *type, *imsi, *tmsi, *nri;
  } want[] = {{"MM 0x08", "7", "", ""},         {"RR 0x27", "", "tmsi", ""},       {"MM 0x24", "7", "", ""},
              {"MM 0x08", "", "tmsi", ""},      {"MM 0x08", "0", "", ""},          {"MM 0x24", "0", "", ""},
              {"GMM 0x01", "0", "", ""},        {"GMM 0x01", "", "tmsi", ""},      {"GMM 0x01", "", "tmsi", "0x0000"},
              {"GMM 0x08", "", "tmsi", "0x012c"}, {"GMM 0x05", "", "tmsi", ""},    {"MM 0x08", "", "tmsi", ""}};
  for (size_t i = 0; i < pdus.size(); ++i) {
    SCOPED_TRACE("message " + std::to_string(i));
    EXPECT_EQ(read[i].type, want[i].type);
    EXPECT_EQ(read[i].imsi, *want[i].imsi ? imsi_nr(std::stoi(want[i].imsi)) : "");
    EXPECT_EQ(read[i].tmsi, *want[i].tmsi ? tmsi_300 : "");
    EXPECT_EQ(read[i].nri, want[i].nri);
  }
}

TEST_F(RovazIdade, ACountOfNoneReadsNoListAndEmptyListsAreTheModuloError) {
  const ro__Compl3Type no_kinds(NULL_VALUE);
  const ro__MobileIdentityLV no_ids(NULL_VALUE);
  EXPECT_EQ(f__gen__compl__l3(no_kinds, no_ids, 0).lengthof(), 0);
  EXPECT_EQ(f__gen__compl__l3(no_kinds, no_ids, -2).lengthof(), 0);
  EXPECT_EQ(f__gen__mi__imsis(0).lengthof(), 0);
  EXPECT_EQ(f__gen__compl3__by__domain(TRUE, 0).lengthof(), 0);
  EXPECT_THAT(ttcn_error([&] { (void)f__gen__compl__l3(no_kinds, f__gen__mi__imsis(1), 1); }),
              testing::HasSubstr("zero"));
  EXPECT_THAT(ttcn_error([] { (void)f__gen__compl3__by__domain(FALSE, 1, ro__MobileIdentityLV_template(ANY_VALUE)); }),
              testing::HasSubstr("non-specific template of type @ROVAZ_Idade.ro_MobileIdentityLV"));
  EXPECT_THAT(ttcn_error([] { (void)f__gen__one__compl__l3(Compl3Type(), MobileL3__CommonIE__Types::MobileIdentityLV_template(f__gen__mi__imsi(0))); }),
              testing::HasSubstr("unbound value of enumerated type @ROVAZ_Idade.Compl3Type"));
}

TEST_F(RovazIdade, ALinksRemoteAddressIsReadFromItsNodeInTheRunningConfiguration) {
  const char* config =
      "!\r\ncs7 instance 0\r\n sccp-address msc-0\r\n  point-code 0.2.0\r\nmsc 0\r\n remote-addr msc-0\r\n"
      " allow-attach\r\nmsc 1\r\n no allow-attach\r\nsgsn 0\r\n remote-addr sgsn-0\r\nend\r\n";
  EXPECT_EQ(std::string((const char*)f__cnlink__remote__addr__of__config(config, "msc 0")), "msc-0");
  EXPECT_EQ(std::string((const char*)f__cnlink__remote__addr__of__config(config, "sgsn 0")), "sgsn-0");
  EXPECT_EQ(std::string((const char*)f__cnlink__remote__addr__of__config(config, "msc 1")), "");
  EXPECT_EQ(std::string((const char*)f__cnlink__remote__addr__of__config(config, "msc 3")), "");
}

}  // namespace
