#include "PFCP_Emulation.hh"

#include "kit/send_unless_ended.hh"
#include "kit/default_altstep.hh"
#include "kit/alt.hh"
#include "kit/hand_written_module.hh"
#include "kit/log_text.hh"
#include "kit/start_function.hh"
#include "platform/Misc_Helpers/Misc_Helpers.hh"
#include "platform/Vexolan_Types/Vexolan_Types.hh"
#include "zuvoz/pfcp/PFCP_Templates.hh"

#include <algorithm>
#include <arpa/inet.h>
#include <ctime>
#include <deque>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace PFCP__Emulation {

using namespace PFCP__CodecPort;
using namespace PFCP__CodecPort__CtrlFunct;

static const char module_name[] = "PFCP_Emulation";

// The digest that identifies this module's source to the runtime.
static const unsigned char module_checksum[] = {0x50, 0x46, 0x43, 0x50, 0x5f, 0x45, 0x6d, 0x75,
                                                0x6c, 0x61, 0x74, 0x69, 0x6f, 0x6e, 0x00, 0x01};

INTEGER PFCP__PORT;
INTEGER mp__pfcp__recovery__timestamp;

PFCPEM__PT PFCP__ConnHdlr_component_PFCP("PFCP");
PFCPEM__PROC__PT PFCP__ConnHdlr_component_PFCP__PROC("PFCP_PROC");
PFCP__PT PFCP__Emulation__CT_component_PFCP("PFCP");
PFCPEM__PT PFCP__Emulation__CT_component_CLIENT("CLIENT");
PFCPEM__PROC__PT PFCP__Emulation__CT_component_CLIENT__PROC("CLIENT_PROC");
PFCP__Emulation__Cfg PFCP__Emulation__CT_component_g__pfcp__cfg;
INTEGER PFCP__Emulation__CT_component_g__pfcp__conn__id;
INTEGER PFCP__Emulation__CT_component_g__recovery__timestamp;
INTEGER PFCP__Emulation__CT_component_g__next__sequence__nr__state;

static PDU__PFCP_template template_as__pfcp__ignore_pfcp__expect_defval;
const PDU__PFCP_template& as__pfcp__ignore_pfcp__expect_defval = template_as__pfcp__ignore_pfcp__expect_defval;

namespace {

PFCP__PT& PFCP = PFCP__Emulation__CT_component_PFCP;
PFCPEM__PT& CLIENT = PFCP__Emulation__CT_component_CLIENT;
PFCPEM__PROC__PT& CLIENT_PROC = PFCP__Emulation__CT_component_CLIENT__PROC;
PFCP__Emulation__Cfg& g_pfcp_cfg = PFCP__Emulation__CT_component_g__pfcp__cfg;
INTEGER& g_pfcp_conn_id = PFCP__Emulation__CT_component_g__pfcp__conn__id;
INTEGER& g_recovery_timestamp = PFCP__Emulation__CT_component_g__recovery__timestamp;
INTEGER& g_next_sequence_nr_state = PFCP__Emulation__CT_component_g__next__sequence__nr__state;

// The routing tables, each key unique in its table, entries in the order they were added: the
// broadcast subscribers; the clients waiting for the response to a request they sent, by its
// sequence number; the clients that claimed a SEID.
std::vector<component> g_conns_bcast;
std::vector<std::pair<INTEGER, component>> g_conns_seqnr;

std::vector<std::pair<OCTETSTRING, component>> g_conns_seid;

// The gateway's requests handed on to clients, by sequence number, with the answer once a client
// sent it (the last 4096). The same number again is a retransmission, or a datagram the network
// duplicated: a UPF serves a request once, so it is answered again from the kept answer, or
// dropped while the answer is outstanding.
struct Served {
  INTEGER seq;
  std::optional<PDU__PFCP> answer;  // a value class copies only when bound
};
std::deque<Served> g_served;
constexpr size_t SERVED_KEPT = 4096;

constexpr int MAX_SEQUENCE_NR = 16777215;  // the 24-bit field of the header

// The recovery time stamp's default: now, in seconds since 1900 (the NTP era of TS 29.244's
// Recovery Time Stamp), modulo 2^32.
INTEGER ntp_now() {
  const unsigned long long seconds = (unsigned long long)time(NULL) + 2208988800ULL;
  INTEGER v;
  v.set_long_long_val((long long)(seconds & 0xffffffffULL));
  return v;
}

using kit::log_user;
using kit::log_warning;
using kit::text_of;

template <class Table, class Key>
auto find(Table& table, const Key& key) {
  auto it = table.begin();
  while (it != table.end() && !(it->first == key)) ++it;
  return it;
}

// Removes the entries that `pred` picks, keeping the others' order; answers how many went.
template <class Table, class Pred>
size_t erase_where(Table& table, Pred pred) {
  const size_t before = table.size();
  table.erase(std::remove_if(table.begin(), table.end(), pred), table.end());
  return before - table.size();
}

// A client that has ended takes nothing any more: its entries go with it.
void forget_client(component vc) {
  erase_where(g_conns_bcast, [&](component c) { return c == vc; });
  erase_where(g_conns_seqnr, [&](const auto& e) { return e.second == vc; });
  erase_where(g_conns_seid, [&](const auto& e) { return e.second == vc; });
}

// A PDU to one client; a client that has ended (no connection to it any more) is a logged drop.
void send_to_client(const PDU__PFCP& pdu, component vc) {
  std::string why;
  if (kit::send_unless_ended([&] { CLIENT.send(pdu, vc); }, why)) return;
  log_warning("PFCP_Emulation: dropped a PDU for vc_conn " + text_of(vc) + ", which has ended (" + why +
              "): " + text_of(pdu));
  forget_client(vc);
}

// A reply to one client's call; a client that ended while the emulation served it (a handler
// that failed) is a logged drop, not an error of the emulation's that would hide the handler's
// reason behind a verdict error.
template <class Reply>
void reply_to_client(const Reply& reply, component vc) {
  std::string why;
  if (kit::send_unless_ended([&] { CLIENT_PROC.reply(reply, vc); }, why)) return;
  log_warning("PFCP_Emulation: dropped a reply for vc_conn " + text_of(vc) + ", which has ended (" + why + ")");
  forget_client(vc);
}

const BITSTRING& bit_one() {
  static const unsigned char one = 1;
  static const BITSTRING b(1, &one);
  return b;
}

}  // namespace

// --- The routing tables ------------------------------------------------------------------------------

INTEGER f__PFCPEM__next__sequence__nr() {
  g_next_sequence_nr_state = g_next_sequence_nr_state + 1;
  if (g_next_sequence_nr_state > MAX_SEQUENCE_NR) g_next_sequence_nr_state = 1;
  return g_next_sequence_nr_state;
}

COMPONENT f__PFCPEM__conn__by__seqnr(const INTEGER& seqnr) {
  auto it = find(g_conns_seqnr, seqnr);
  return COMPONENT(it == g_conns_seqnr.end() ? NULL_COMPREF : it->second);
}

COMPONENT f__PFCPEM__conn__by__seid(const OCTETSTRING& seid) {
  auto it = find(g_conns_seid, seid);
  return COMPONENT(it == g_conns_seid.end() ? NULL_COMPREF : it->second);
}

bool f__PFCPEM__is__request(const PDU__PFCP& pdu) {
  using Body = PFCP__Types::PFCP__message__body_info;
  const auto selection = pdu.message__body().get_selection();
  if (selection != Body::ALT_dummy) {
    const std::string name = Body::alternatives[selection - 1].name;
    return name.size() > 8 && name.compare(name.size() - 8, 8, "_request") == 0;
  }
  // A message the body union does not map keeps its type: node requests are odd below 50
  // (Version Not Supported, 11, is a response), session requests even from 50.
  const int type = (int)pdu.message__type();
  return type < 50 ? (type % 2 == 1 && type != 11) : type % 2 == 0;
}

// A response goes to the client whose request it answers, and only once; anything else with a
// SEID to the client that claimed the SEID. A request from the gateway never takes a client's
// pending number: the two sides number their requests independently.
COMPONENT f__PFCPEM__conn__for__pdu(const PDU__PFCP& pdu) {
  if (!f__PFCPEM__is__request(pdu)) {
    const COMPONENT vc = f__PFCPEM__conn__by__seqnr(pdu.sequence__number());
    if ((component)vc != NULL_COMPREF) {
      f__PFCPEM__conns__seqnr__del(pdu.sequence__number());
      return vc;
    }
  }
  if (pdu.s__flag() == bit_one() && pdu.seid().ispresent()) return f__PFCPEM__conn__by__seid(pdu.seid()());
  return COMPONENT(NULL_COMPREF);
}

BOOLEAN f__PFCPEM__conns__bcast__add(const COMPONENT& vc) {
  for (component c : g_conns_bcast)
    if (c == (component)vc) {
      log_user("f_PFCPEM_conns_bcast_add(): vc_conn " + text_of(vc) + " is already in the list");
      return FALSE;
    }
  g_conns_bcast.push_back((component)vc);
  log_user("f_PFCPEM_conns_bcast_add(): vc_conn " + text_of(vc) + " subscribed for broadcast");
  return TRUE;
}

BOOLEAN f__PFCPEM__conns__bcast__del(const COMPONENT& vc) {
  if (erase_where(g_conns_bcast, [&](component c) { return c == (component)vc; }) == 0) {
    log_user("f_PFCPEM_conns_bcast_del(): vc_conn " + text_of(vc) + " was not in the list");
    return FALSE;
  }
  log_user("f_PFCPEM_conns_bcast_del(): vc_conn " + text_of(vc) + " unsubscribed from broadcast");
  return TRUE;
}

BOOLEAN f__PFCPEM__conns__seqnr__add(const COMPONENT& vc, const INTEGER& seqnr) {
  auto it = find(g_conns_seqnr, seqnr);
  if (it != g_conns_seqnr.end()) {
    log_user("f_PFCPEM_conns_seqnr_add(): SeqNr " + text_of(seqnr) + " is already claimed by vc_conn " +
             text_of(it->second));
    return FALSE;
  }
  g_conns_seqnr.emplace_back(seqnr, (component)vc);
  return TRUE;
}

BOOLEAN f__PFCPEM__conns__seqnr__del(const INTEGER& seqnr) {
  if (erase_where(g_conns_seqnr, [&](const auto& e) { return e.first == seqnr; }) == 0) {
    log_user("f_PFCPEM_conns_seqnr_del(): SeqNr " + text_of(seqnr) + " was not in the list");
    return FALSE;
  }
  return TRUE;
}

BOOLEAN f__PFCPEM__conns__seid__add(const COMPONENT& vc, const OCTETSTRING& seid) {
  auto it = find(g_conns_seid, seid);
  if (it != g_conns_seid.end()) {
    log_user("f_PFCPEM_conns_seid_add(): SEID " + text_of(seid) + " is already claimed by vc_conn " +
             text_of(it->second));
    return FALSE;
  }
  g_conns_seid.emplace_back(seid, (component)vc);
  return TRUE;
}

BOOLEAN f__PFCPEM__conns__seid__del(const OCTETSTRING& seid) {
  if (erase_where(g_conns_seid, [&](const auto& e) { return e.first == seid; }) == 0) {
    log_user("f_PFCPEM_conns_seid_del(): SEID " + text_of(seid) + " was not in the list");
    return FALSE;
  }
  return TRUE;
}

// --- The component --------------------------------------------------------------------------------

void f__init(const PFCP__Emulation__Cfg& cfg) {
  TTCN_Location current_location(module_name, 0, TTCN_Location::LOCATION_FUNCTION, "f_init");
  Map_Params params(0);
  TTCN_Runtime::map_port(self, PFCP.get_name(), SYSTEM_COMPREF, "PFCP", params);
  ProtoTuple udp;
  udp.udp() = NULL_VALUE;
  const Result res = f__IPL4__listen(PFCP, cfg.pfcp__bind__ip(), cfg.pfcp__bind__port(), udp);
  g_pfcp_conn_id = (const INTEGER&)res.connId();
  g_recovery_timestamp = mp__pfcp__recovery__timestamp;
  g_pfcp_cfg = cfg;
  g_conns_bcast.clear();
  g_conns_seqnr.clear();
  g_conns_seid.clear();
  g_served.clear();
  g_next_sequence_nr_state = (1 + Vexolan__Types::f__rnd__int(1000)) * 10000;
}

namespace {

// The emulation's own Node ID: its address as an IPv4 Node ID, or, for a name, that name as an
// FQDN in DNS label form.
PFCP__Types::Node__ID_template own_node_id() {
  const std::string host = (const char*)g_pfcp_cfg.pfcp__bind__ip();
  unsigned char a[4];
  if (inet_pton(AF_INET, host.c_str(), a) == 1) return PFCP__Templates::ts__PFCP__Node__ID__ipv4(OCTETSTRING(4, a));
  std::string labels;
  for (size_t start = 0; start <= host.size();) {
    const size_t dot = std::min(host.find('.', start), host.size());
    labels += (char)(dot - start);
    labels += host.substr(start, dot - start);
    start = dot + 1;
  }
  return PFCP__Templates::ts__PFCP__Node__ID__fqdn(CHARSTRING((int)labels.size(), labels.data()));
}

}  // namespace

PFCP__Types::UP__Function__Features f__PFCPEM__up__function__features() {
  PFCP__Types::UP__Function__Features f;
  f.elementIdentifier() = 43;
  f.lengthIndicator() = 2;
  f.oct5() = int2bit(0x10, 8);  // FTUP is bit 5 of octet 5
  f.oct6() = int2bit(0, 8);
  return f;
}

namespace {

// True when the gateway's request `ud` was served already (answered again, or dropped while its
// answer is outstanding); otherwise it is kept as served from now on.
bool served_again(PFCP__Unitdata& ud) {
  const INTEGER seq = ud.pdu().sequence__number();
  auto it = std::find_if(g_served.begin(), g_served.end(), [&](const Served& s) { return s.seq == seq; });
  if (it == g_served.end()) {
    if (g_served.size() == SERVED_KEPT) g_served.pop_front();
    g_served.push_back({seq, std::nullopt});
    return false;
  }
  if (!it->answer) {
    log_user("PFCP_Emulation: dropped a repeated request, its answer is outstanding: " + text_of(ud.pdu()));
    return true;
  }
  log_user("PFCP_Emulation: a repeated request answered again with " + text_of(*it->answer));
  ud.pdu() = *it->answer;
  PFCP.send(ud, SYSTEM_COMPREF);
  return true;
}

// A client's answer to a request of the gateway, kept for the request's repetitions.
void keep_answer(const PDU__PFCP& answer) {
  for (Served& s : g_served)
    if (s.seq == answer.sequence__number() && !s.answer) {
      s.answer = answer;
      return;
    }
}

// An Association Setup Request that no client is subscribed to hear would be lost, and the
// gateway would never take the emulation for a UPF: the emulation accepts it itself, with the
// run's recovery time stamp as its heartbeats carry it.
void answer_association_setup(PFCP__Unitdata& ud) {
  log_user("Rx Association Setup Req with no broadcast subscriber, accepted by the emulation: " + text_of(ud.pdu()));
  const INTEGER seq = ud.pdu().sequence__number();
  ud.pdu() = PFCP__Templates::ts__PFCP__Assoc__Setup__Resp(
                 seq, own_node_id(), PFCP__Templates::ts__PFCP__Cause(PFCP__Templates::e__PFCP__Cause::REQUEST__ACCEPTED),
                 g_recovery_timestamp)
                 .valueof();
  ud.pdu().message__body().pfcp__association__setup__response().up__function__features() =
      f__PFCPEM__up__function__features();
  keep_answer(ud.pdu());
  PFCP.send(ud, SYSTEM_COMPREF);
}

// A datagram from the gateway: a heartbeat is answered here, anything else routed.
void from_gateway(PFCP__Unitdata& ud, const PDU__PFCP_template& heartbeat_req) {
  if (ud.peer().remote__name() != g_pfcp_cfg.pfcp__remote__ip()) {
    log_warning("PFCP_Emulation: dropped a datagram from " + text_of(ud.peer()) + ", which is not the gateway " +
                text_of(g_pfcp_cfg.pfcp__remote__ip()) + ": " + text_of(ud.pdu()));
    return;
  }
  if (heartbeat_req.match(ud.pdu())) {
    log_user("Rx Heartbeat Req: " + text_of(ud.pdu()));
    PDU__PFCP resp = PFCP__Templates::ts__PFCP__Heartbeat__Resp(g_recovery_timestamp).valueof();
    resp.sequence__number() = ud.pdu().sequence__number();
    ud.pdu() = resp;
    PFCP.send(ud, SYSTEM_COMPREF);
    return;
  }
  log_user("PFCP_Emulation main() PFCP.receive: " + text_of(ud));
  if (f__PFCPEM__is__request(ud.pdu()) && served_again(ud)) return;
  const COMPONENT vc = f__PFCPEM__conn__for__pdu(ud.pdu());
  if ((component)vc != NULL_COMPREF) {
    log_user("found destination " + text_of(vc));
    send_to_client(ud.pdu(), (component)vc);
    return;
  }
  if (g_conns_bcast.empty() && PFCP__Templates::tr__PFCP__Assoc__Setup__Req().match(ud.pdu())) {
    answer_association_setup(ud);
    return;
  }
  const std::vector<component> subscribers = g_conns_bcast;  // a failed send prunes the table
  for (component c : subscribers) {
    log_user("broadcasting to " + text_of(c));
    send_to_client(ud.pdu(), c);
  }
}

// A client's PDU to the gateway, numbered where the client left 0; a request's number is held
// for its response.
void from_client(PDU__PFCP& pdu, const COMPONENT& vc) {
  log_user("PFCP_Emulation main() CLIENT.receive from " + text_of(vc) + ": " + text_of(pdu));
  if (pdu.sequence__number() == 0) pdu.sequence__number() = f__PFCPEM__next__sequence__nr();
  PFCP__Unitdata ud;
  ud.peer().conn__id() = g_pfcp_conn_id;
  ud.peer().remote__name() = g_pfcp_cfg.pfcp__remote__ip();
  ud.peer().remote__port() = g_pfcp_cfg.pfcp__remote__port();
  ud.pdu() = pdu;
  if (f__PFCPEM__is__request(pdu))
    (void)f__PFCPEM__conns__seqnr__add(vc, pdu.sequence__number());
  else
    keep_answer(pdu);
  PFCP.send(ud, SYSTEM_COMPREF);
}

// The main loop's branches, in the order they are tried against the queue heads.
enum Branch {
  FROM_GATEWAY,
  OTHER_ON_PFCP,  // the IP test port's events: nothing to do, but they must not block the datagrams
  FROM_CLIENT,
  SUBSCRIBE_BCAST,
  UNSUBSCRIBE_BCAST,
  SUBSCRIBE_SEID,
  UNSUBSCRIBE_SEID,
  GET_RECOVERY_TIMESTAMP,
  STRAY_REPLY,  // no client answers the emulation: a reply would block the queue
};

}  // namespace

void main_(const PFCP__Emulation__Cfg& cfg) {
  TTCN_Location current_location(module_name, 0, TTCN_Location::LOCATION_FUNCTION, "main");
  f__init(cfg);
  const PFCP__Unitdata_template any_datagram = tr__PFCP__UD();
  const PDU__PFCP_template heartbeat_req = PFCP__Templates::tr__PFCP__Heartbeat__Req();
  const PDU__PFCP_template any_pdu(ANY_VALUE);
  const PFCPEM__subscribe__bcast::templ subscribe_bcast;
  const PFCPEM__unsubscribe__bcast::templ unsubscribe_bcast;
  const PFCPEM__subscribe__seid::templ subscribe_seid;
  const PFCPEM__unsubscribe__seid::templ unsubscribe_seid;
  const PFCPEM__get__recovery__timestamp::templ get_rts;
  for (;;) {
    PFCP__Unitdata ud;
    PDU__PFCP pdu;
    COMPONENT vc;
    OCTETSTRING seid;
    const size_t taken = kit::alt(
        "file PFCP_Emulation, the loop of main",
        {[&] { return PFCP.receive(any_datagram, &ud); },
         [&] { return PFCP.receive(); },
         [&] { return CLIENT.receive(any_pdu, &pdu, any_compref, &vc); },
         [&] {
           return CLIENT_PROC.getcall(subscribe_bcast, any_compref, PFCPEM__subscribe__bcast::call_redirect(), &vc);
         },
         [&] {
           return CLIENT_PROC.getcall(unsubscribe_bcast, any_compref, PFCPEM__unsubscribe__bcast::call_redirect(),
                                      &vc);
         },
         [&] {
           return CLIENT_PROC.getcall(subscribe_seid, any_compref, PFCPEM__subscribe__seid::call_redirect(&seid), &vc);
         },
         [&] {
           return CLIENT_PROC.getcall(unsubscribe_seid, any_compref, PFCPEM__unsubscribe__seid::call_redirect(&seid),
                                      &vc);
         },
         [&] {
           return CLIENT_PROC.getcall(get_rts, any_compref, PFCPEM__get__recovery__timestamp::call_redirect(), &vc);
         },
         [&] { return CLIENT_PROC.getreply(any_compref, &vc); }});
    switch (taken) {
    case FROM_GATEWAY:
      from_gateway(ud, heartbeat_req);
      break;
    case OTHER_ON_PFCP:
      log_user("PFCP_Emulation: an event of the IP test port on port PFCP, nothing to do");
      break;
    case FROM_CLIENT:
      from_client(pdu, vc);
      break;
    case SUBSCRIBE_BCAST: {
      PFCPEM__subscribe__bcast::templ r;
      r.out<0>() = f__PFCPEM__conns__bcast__add(vc);
      reply_to_client(r, vc);
      break;
    }
    case UNSUBSCRIBE_BCAST: {
      PFCPEM__unsubscribe__bcast::templ r;
      r.out<0>() = f__PFCPEM__conns__bcast__del(vc);
      reply_to_client(r, vc);
      break;
    }
    case SUBSCRIBE_SEID: {
      PFCPEM__subscribe__seid::templ r;
      r.out<0>() = f__PFCPEM__conns__seid__add(vc, seid);
      reply_to_client(r, vc);
      break;
    }
    case UNSUBSCRIBE_SEID: {
      PFCPEM__unsubscribe__seid::templ r;
      r.out<0>() = f__PFCPEM__conns__seid__del(seid);
      reply_to_client(r, vc);
      break;
    }
    case GET_RECOVERY_TIMESTAMP: {
      PFCPEM__get__recovery__timestamp::templ r;
      r.out<0>() = g_recovery_timestamp;
      reply_to_client(r, vc);
      break;
    }
    case STRAY_REPLY:
      log_warning("PFCP_Emulation: dropped a reply from " + text_of(vc) + " on port CLIENT_PROC");
      break;
    default:  // an activated default took the event
      break;
    }
  }
}

// --- The clients' wrappers ------------------------------------------------------------------------

namespace {

PFCPEM__PROC__PT& PFCP_PROC = PFCP__ConnHdlr_component_PFCP__PROC;

// A subscription call: blocks until the emulation replies; a refusal fails the test and ends it.
template <class Sig>
void call_expecting_success(typename Sig::templ call, const char* function, int line) {
  PFCP_PROC.call(call);
  typename Sig::templ accepted, refused;
  accepted.template out<0>() = TRUE;
  refused.template out<0>() = FALSE;
  const size_t taken = kit::await_response(
      "file PFCP_Emulation", {[&] { return PFCP_PROC.getreply(accepted, any_compref, typename Sig::reply_redirect(NULL)); },
                              [&] { return PFCP_PROC.getreply(refused, any_compref, typename Sig::reply_redirect(NULL)); }});
  if (taken == 0) return;
  const std::string reason = std::string(function) + "() failed";
  TTCN_Runtime::setverdict(FAIL, reason.c_str());
  Misc__Helpers::f__shutdown(CHARSTRING(module_name), INTEGER(line), VERDICTTYPE(NONE), CHARSTRING(""));
}

}  // namespace

void f__PFCPEM__subscribe__bcast() {
  call_expecting_success<PFCPEM__subscribe__bcast>({}, "f_PFCPEM_subscribe_bcast", __LINE__);
}

void f__PFCPEM__unsubscribe__bcast() {
  call_expecting_success<PFCPEM__unsubscribe__bcast>({}, "f_PFCPEM_unsubscribe_bcast", __LINE__);
}

void f__PFCPEM__subscribe__seid(const OCTETSTRING& seid) {
  PFCPEM__subscribe__seid::templ t;
  t.in<0>() = seid;
  call_expecting_success<PFCPEM__subscribe__seid>(t, "f_PFCPEM_subscribe_seid", __LINE__);
}

void f__PFCPEM__unsubscribe__seid(const OCTETSTRING& seid) {
  PFCPEM__unsubscribe__seid::templ t;
  t.in<0>() = seid;
  call_expecting_success<PFCPEM__unsubscribe__seid>(t, "f_PFCPEM_unsubscribe_seid", __LINE__);
}

INTEGER f__PFCPEM__get__recovery__timestamp() {
  PFCP_PROC.call(PFCPEM__get__recovery__timestamp::templ());
  INTEGER rts;
  const PFCPEM__get__recovery__timestamp::templ any_rts;
  kit::await_response("file PFCP_Emulation", {[&] {
                        return PFCP_PROC.getreply(any_rts, any_compref,
                                                  PFCPEM__get__recovery__timestamp::reply_redirect(&rts));
                      }});
  return rts;
}

// --- as_pfcp_ignore --------------------------------------------------------------------------------

alt_status as__pfcp__ignore_instance(PFCPEM__PT& pt, const PDU__PFCP_template& pfcp_expect) {
  PDU__PFCP pdu;
  const alt_status status = pt.receive(pfcp_expect, &pdu);
  if (status != ALT_YES) return status;
  log_user("Ignoring PFCP PDU (SeqNr := " + text_of(pdu.sequence__number()) + ")");
  return ALT_REPEAT;
}

void as__pfcp__ignore(PFCPEM__PT& pt, const PDU__PFCP_template& pfcp_expect) {
  kit::alt("file PFCP_Emulation, altstep as_pfcp_ignore", {[&] { return as__pfcp__ignore_instance(pt, pfcp_expect); }});
}

// The activated form: the port and a copy of the template, evaluated whenever the defaults are.
// The runtime's default object activates itself and is deleted at deactivation.
Default_Base* activate_as__pfcp__ignore(PFCPEM__PT& pt, const PDU__PFCP_template& pfcp_expect) {
  return new kit::ActivatedAltstep("as_pfcp_ignore",
                                   [&pt, pfcp_expect] { return as__pfcp__ignore_instance(pt, pfcp_expect); });
}

// --- Start entries and the runtime's hooks -----------------------------------------------------------

void start_f__init(const COMPONENT& c, const PFCP__Emulation__Cfg& cfg) {
  kit::start_on(c, module_name, "f_init", cfg);
}
void start_main_(const COMPONENT& c, const PFCP__Emulation__Cfg& cfg) { kit::start_on(c, module_name, "main", cfg); }

static boolean start_ptc_function(const char* function_name, Text_Buf& buf) {
  if (strcmp(function_name, "main") == 0)
    return kit::run_started<PFCP__Emulation__Cfg>(function_name, buf, [](const PFCP__Emulation__Cfg& c) { main_(c); });
  if (strcmp(function_name, "f_init") == 0)
    return kit::run_started<PFCP__Emulation__Cfg>(function_name, buf, [](const PFCP__Emulation__Cfg& c) { f__init(c); });
  return FALSE;
}

static boolean init_comp_type(const char* component_type, boolean) {
  if (strcmp(component_type, "PFCP_ConnHdlr") == 0) {
    PFCP__ConnHdlr_component_PFCP.activate_port();
    PFCP__ConnHdlr_component_PFCP__PROC.activate_port();
    return TRUE;
  }
  if (strcmp(component_type, "PFCP_Emulation_CT") == 0) {
    PFCP.activate_port();
    CLIENT.activate_port();
    CLIENT_PROC.activate_port();
    g_pfcp_cfg.clean_up();
    g_pfcp_conn_id.clean_up();
    g_recovery_timestamp.clean_up();
    g_next_sequence_nr_state.clean_up();
    return TRUE;
  }
  return FALSE;
}

static boolean init_system_port(const char* component_type, const char* port_name) {
  return kit::start_system_port({{"PFCP_ConnHdlr", "PFCP", PFCP__ConnHdlr_component_PFCP},
                                 {"PFCP_ConnHdlr", "PFCP_PROC", PFCP__ConnHdlr_component_PFCP__PROC},
                                 {"PFCP_Emulation_CT", "PFCP", PFCP},
                                 {"PFCP_Emulation_CT", "CLIENT", CLIENT},
                                 {"PFCP_Emulation_CT", "CLIENT_PROC", CLIENT_PROC}},
                                component_type, port_name);
}

static boolean set_module_param(Module_Param& param) {
  if (strcmp(param.get_id()->get_current_name(), "mp_pfcp_recovery_timestamp") != 0) return FALSE;
  mp__pfcp__recovery__timestamp.set_param(param);
  return TRUE;
}

static void log_module_param() { mp__pfcp__recovery__timestamp.log(); }

KIT_MODULE_OBJECT_WITH_HOOKS(module_name, set_module_param, log_module_param, init_comp_type, init_system_port,
                             start_ptc_function, NULL);

static const std::initializer_list<TTCN_Module*> imports = {
    &Misc__Helpers::module_object, &PFCP__Templates::module_object, &PFCP__CodecPort__CtrlFunct::module_object,
    &Vexolan__Types::module_object};

void pre_init_module() {
  kit::pre_init(
      module_object, imports,
      {{"f_PFCPEM_next_sequence_nr", (genericfunc_t)&f__PFCPEM__next__sequence__nr},
       {"f_PFCPEM_conn_by_seqnr", (genericfunc_t)&f__PFCPEM__conn__by__seqnr},
       {"f_PFCPEM_conn_by_seid", (genericfunc_t)&f__PFCPEM__conn__by__seid},
       {"f_PFCPEM_conn_for_pdu", (genericfunc_t)&f__PFCPEM__conn__for__pdu},
       {"f_PFCPEM_conns_bcast_add", (genericfunc_t)&f__PFCPEM__conns__bcast__add},
       {"f_PFCPEM_conns_bcast_del", (genericfunc_t)&f__PFCPEM__conns__bcast__del},
       {"f_PFCPEM_conns_seqnr_add", (genericfunc_t)&f__PFCPEM__conns__seqnr__add},
       {"f_PFCPEM_conns_seqnr_del", (genericfunc_t)&f__PFCPEM__conns__seqnr__del},
       {"f_PFCPEM_conns_seid_add", (genericfunc_t)&f__PFCPEM__conns__seid__add},
       {"f_PFCPEM_conns_seid_del", (genericfunc_t)&f__PFCPEM__conns__seid__del},
       {"f_init", (genericfunc_t)&f__init, (genericfunc_t)&start_f__init},
       {"main", (genericfunc_t)&main_, (genericfunc_t)&start_main_},
       {"f_PFCPEM_subscribe_bcast", (genericfunc_t)&f__PFCPEM__subscribe__bcast},
       {"f_PFCPEM_unsubscribe_bcast", (genericfunc_t)&f__PFCPEM__unsubscribe__bcast},
       {"f_PFCPEM_subscribe_seid", (genericfunc_t)&f__PFCPEM__subscribe__seid},
       {"f_PFCPEM_unsubscribe_seid", (genericfunc_t)&f__PFCPEM__unsubscribe__seid},
       {"f_PFCPEM_get_recovery_timestamp", (genericfunc_t)&f__PFCPEM__get__recovery__timestamp},
       {"f_PFCPEM_up_function_features", (genericfunc_t)&f__PFCPEM__up__function__features}},
      {{"as_pfcp_ignore", (genericfunc_t)&as__pfcp__ignore_instance, (genericfunc_t)&activate_as__pfcp__ignore,
        (genericfunc_t)&as__pfcp__ignore}},
      [] {
        PFCP__PORT = 8805;
        // Taken once, when the run starts: every component of the run is started from this process.
        mp__pfcp__recovery__timestamp = ntp_now();
        module_object.add_modulepar("mp_pfcp_recovery_timestamp");
      });
}

void post_init_module() {
  kit::post_init(module_object, imports, [] { template_as__pfcp__ignore_pfcp__expect_defval = ANY_VALUE; });
}

}  // namespace PFCP__Emulation
