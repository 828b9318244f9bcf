#include "RAN_Emulation.hh"

#include "kit/alt.hh"
#include "kit/binary_codec.hh"
#include "kit/codec_port.hh"
#include "kit/hand_written_module.hh"
#include "kit/log_text.hh"
#include "kit/send_unless_ended.hh"
#include "kit/start_function.hh"
#include "platform/IPL4asp/SCTP_Templates.hh"
#include "platform/M3UA/M3UA_Types.hh"
#include "platform/Misc_Helpers/Misc_Helpers.hh"
#include "platform/RANAP/RANAP_Constants.hh"
#include "platform/RANAP/RANAP_Templates.hh"
#include "platform/RANAP/RANAP_Types.hh"
#include "platform/SCCP/SCCP_Types.hh"
#include "segment_reassembly.hh"

#include <deque>
#include <string>
#include <vector>

namespace RAN__Emulation {

using namespace IPL4asp__PortType;
using namespace M3UA__Types;
using namespace SCCP__Types;
using SCCPasp__Types::SCCP__PAR__Address;

static const char module_name[] = "RAN_Emulation";

// The digest that identifies this module's source to the runtime.
static const unsigned char module_checksum[] = {0x52, 0x41, 0x4e, 0x5f, 0x45, 0x6d, 0x75, 0x6c,
                                                0x61, 0x74, 0x69, 0x6f, 0x6e, 0x00, 0x01, 0x00};

RAN__Conn__PT RAN__ConnHdlr_component_RAN__CONN("RAN_CONN");
RAN__PROC__PT RAN__ConnHdlr_component_RAN__CONN__PROC("RAN_CONN_PROC");
IPL4asp__PT RAN__Emulation__CT_component_M3UA("M3UA");
RAN__Conn__PT RAN__Emulation__CT_component_CLIENT("CLIENT");
RAN__PROC__PT RAN__Emulation__CT_component_PROC("PROC");
RanOps RAN__Emulation__CT_component_g__ran__ops;
RAN__Link RAN__Emulation__CT_component_g__ran__link;
CHARSTRING RAN__Emulation__CT_component_g__ran__id;

namespace {

IPL4asp__PT& M3UA = RAN__Emulation__CT_component_M3UA;
RAN__Conn__PT& CLIENT = RAN__Emulation__CT_component_CLIENT;
RAN__PROC__PT& PROC = RAN__Emulation__CT_component_PROC;
const RanOps& g_ops = RAN__Emulation__CT_component_g__ran__ops;
const RAN__Link& g_link = RAN__Emulation__CT_component_g__ran__link;

// SCCP: the service indicator of the MTP routing label, the protocol class of connections and
// the causes the link gives (Q.713 3.11, 3.15).
constexpr int SI_SCCP = 3, PROTOCOL_CLASS_2 = 2, CAUSE_END_USER_ORIGINATED = 0, REFUSAL_UNEQUIPPED_USER = 19;
// How long the link waits for each answer while it comes up, and how often it looks for
// handlers that have ended.
constexpr double ANSWER_WAIT = 5.0, HANDLER_CHECK = 1.0;
// How long the segments of one XUDT may take to come (Q.714's T(reass) is 10 to 20 s), how many
// messages may be in reassembly at once and how long one may grow: bounds on what a peer can
// make the link hold.
constexpr double REASSEMBLY_TIME = 15.0;
constexpr size_t REASSEMBLIES_AT_ONCE = 32, REASSEMBLED_MAX = 65536;
// How many of the connectionless messages it sent the link remembers, to name the sender of one
// the gateway returns: a returned message comes back within moments, behind at most a few others.
constexpr size_t SENT_REMEMBERED = 64;

// One SCCP connection the gateway opened: the link's local reference and the gateway's, the
// handler (once the first RANAP message named it), whether the link has confirmed it, whether
// the link released it and waits for the RLC, the data of a DT1 sequence not yet complete, and
// whether the connection request carried no RANAP.
struct Connection {
  int local_ref;
  int remote_ref;
  COMPONENT hdlr = COMPONENT(NULL_COMPREF);
  bool hdlr_known = false;
  bool confirmed = false;
  bool releasing = false;
  bool cr_without_data = false;
  std::string partial;
};

// A connectionless message the link sent: its data, and the handler that sent it (null for the
// link's own messages, `own_reset` for its Reset at start).
struct SentUnitdata {
  OCTETSTRING data;
  COMPONENT sender;
  bool own_reset;
};

// The link's state, one set per process (every component runs in a process of its own).
struct State {
  int conn_id = -1;
  bool asp_active = false;
  bool starting = false;    // the Reset at start runs: the gateway's Reset is answered here
  bool reset_acked = false;
  bool reset_returned = false;  // the gateway returned this attempt's Reset
  int next_ref = 1;
  std::vector<Connection> conns;
  std::vector<std::pair<OCTETSTRING, COMPONENT>> expectations;
  sccp_segments::Reassembly reassembly{{REASSEMBLY_TIME, REASSEMBLIES_AT_ONCE, REASSEMBLED_MAX}};
  std::deque<SentUnitdata> sent;  // the most recent last
};
State g;

// The M3UA answer (class and type) that a wait of bring_up waits for, and whether it came.
bool g_answer_seen = false;
int g_answer_class = -1, g_answer_type = -1;

void log_line(TTCN_Logger::Severity severity, const std::string& text) {
  TTCN_Logger::log_str(severity, (std::string("RAN ") + (const char*)RAN__Emulation__CT_component_g__ran__id + ": " + text).c_str());
}
void log_user(const std::string& text) { log_line(TTCN_Logger::USER_UNQUALIFIED, text); }
void log_warning(const std::string& text) { log_line(TTCN_Logger::WARNING_UNQUALIFIED, text); }
template <class V>
void log_warning(const std::string& text, const V& value) {
  TTCN_Logger::begin_event(TTCN_Logger::WARNING_UNQUALIFIED);
  TTCN_Logger::log_event("RAN %s: %s", (const char*)RAN__Emulation__CT_component_g__ran__id, text.c_str());
  value.log();
  TTCN_Logger::end_event();
}

// --- The addresses of the link ---------------------------------------------------------------------

const SCCP__PAR__Address& own_address() {
  return g_ops.sccp__addr__local().ispresent() ? (const SCCP__PAR__Address&)g_ops.sccp__addr__local()
                                                : g_link.sccp__addr__own();
}
const SCCP__PAR__Address& peer_address() {
  return g_ops.sccp__addr__peer().ispresent() ? (const SCCP__PAR__Address&)g_ops.sccp__addr__peer()
                                               : g_link.sccp__addr__peer();
}

// --- M3UA out --------------------------------------------------------------------------------------

M3UA__Parameter routing_context() {
  M3UA__Parameter p;
  p.routingContext()[0].rctx() = g_link.rctx();
  return p;
}

M3UA__PDU m3ua(int cls, int type) {
  M3UA__PDU m;
  m.msgClass() = cls;
  m.msgType() = type;
  m.parameters() = NULL_VALUE;
  return m;
}

// Every message goes on stream 0: the link needs no ordering of its own between connections,
// and stream 0 is the one every association has.
void send_m3ua(const M3UA__PDU& m) {
  if (g.conn_id < 0) {
    log_warning("no association to the STP: dropped ", m);
    return;
  }
  const OCTETSTRING octets = enc__M3UA__PDU(m);
  if (octets.lengthof() == 0) {
    log_warning("an M3UA message that does not encode: dropped ", m);
    return;
  }
  ASP__Send send;
  send.connId() = g.conn_id;
  SctpTuple& sctp = send.proto()().sctp();
  sctp.sinfo__stream() = 0;
  sctp.sinfo__ppid() = M3UA_PPID;
  sctp.remSocks() = OMIT_VALUE;
  sctp.assocId() = OMIT_VALUE;
  send.msg() = octets;
  M3UA.send(send, SYSTEM_COMPREF);
}

// An SCCP message to the gateway in an M3UA DATA; the signalling link selection spreads the
// connections (by their local reference).
void send_sccp(const SCCP__PDU& pdu, int sls = 0) {
  const OCTETSTRING octets = enc__SCCP__PDU(pdu);
  if (octets.lengthof() == 0) {
    log_warning("an SCCP message that does not encode: dropped ", pdu);
    return;
  }
  M3UA__PDU m = m3ua(M3UA_CLASS_XFER, M3UA_XFER_DATA);
  m.parameters()[0] = routing_context();
  M3UA__Protocol__Data& d = m.parameters()[1].protocolData();
  d.opc() = g_link.own__pc();
  d.dpc() = g_link.peer__pc();
  d.si() = SI_SCCP;
  d.ni() = g_link.ni();
  d.mp() = 0;
  d.sls() = sls & 0x0f;
  d.data() = octets;
  send_m3ua(m);
}

// A UDT from `sender` (a handler, or null for the link itself), remembered so that a return of
// it can be told to whoever sent it.
void send_udt(const SCCP__PAR__Address& called, const SCCP__PAR__Address& calling, const RANAP__PDU& ranap,
              const COMPONENT& sender = COMPONENT(NULL_COMPREF), bool own_reset = false) {
  SCCP__PDU p;
  p.udt().protocolClass() = 0;
  p.udt().calledPAddress() = called;
  p.udt().callingPAddress() = calling;
  p.udt().data() = RANAP__Types::enc__RANAP__PDU(ranap);
  send_sccp(p);
  if (g.sent.size() >= SENT_REMEMBERED) g.sent.pop_front();
  g.sent.push_back({p.udt().data(), sender, own_reset});
}

// --- Connections -----------------------------------------------------------------------------------

Connection* by_local_ref(int ref) {
  for (Connection& c : g.conns)
    if (c.local_ref == ref) return &c;
  return nullptr;
}

Connection* by_hdlr(const COMPONENT& hdlr) {
  for (Connection& c : g.conns)
    if (c.hdlr_known && c.hdlr == hdlr && !c.releasing) return &c;
  return nullptr;
}

void forget(int local_ref) {
  for (size_t i = 0; i < g.conns.size(); ++i)
    if (g.conns[i].local_ref == local_ref) {
      g.conns.erase(g.conns.begin() + (long)i);
      return;
    }
}

// A local reference no connection of the link holds: 24 bits, never 0.
int new_local_ref() {
  for (;;) {
    const int ref = g.next_ref;
    g.next_ref = g.next_ref >= 0xffffff ? 1 : g.next_ref + 1;
    if (by_local_ref(ref) == nullptr) return ref;
  }
}

bool running(const COMPONENT& c) {
  return c.is_bound() && c != NULL_COMPREF && TTCN_Runtime::component_running((component)c);
}

void send_prim(const COMPONENT& hdlr, RAN__Conn__Prim__Type::enum_type type, int reason = -1) {
  if (!running(hdlr)) return;
  RAN__Conn__Prim p;
  p.prim() = type;
  if (reason >= 0)
    p.reason() = reason;
  else
    p.reason() = OMIT_VALUE;
  std::string why;
  if (!kit::send_unless_ended([&] { CLIENT.send(p, hdlr); }, why))
    log_warning("dropped a connection primitive for a handler that ended meanwhile (" + why + "): ", p);
}

void confirm(Connection& c) {
  SCCP__PDU p;
  p.cc().destLocRef() = c.remote_ref;
  p.cc().sourceLocRef() = c.local_ref;
  p.cc().protocolClass() = PROTOCOL_CLASS_2;
  p.cc().calledPAddress() = OMIT_VALUE;
  p.cc().data() = OMIT_VALUE;
  send_sccp(p, c.local_ref);
  c.confirmed = true;
}

// Ends a connection from the link's side: a pending one is refused (and forgotten), a confirmed
// one released (and forgotten at its RLC).
void end_connection(Connection& c, int cause) {
  SCCP__PDU p;
  if (!c.confirmed) {
    p.cref().destLocRef() = c.remote_ref;
    p.cref().refusalCause() = cause;
    p.cref().calledPAddress() = OMIT_VALUE;
    p.cref().data() = OMIT_VALUE;
    send_sccp(p, c.local_ref);
    forget(c.local_ref);
    return;
  }
  p.rlsd().destLocRef() = c.remote_ref;
  p.rlsd().sourceLocRef() = c.local_ref;
  p.rlsd().releaseCause() = cause;
  p.rlsd().data() = OMIT_VALUE;
  send_sccp(p, c.local_ref);
  c.releasing = true;
}

// RANAP to a handler as DT1s of at most 255 octets, all but the last with the M bit.
void send_data(const Connection& c, const RANAP__PDU& ranap) {
  const OCTETSTRING all = RANAP__Types::enc__RANAP__PDU(ranap);
  int at = 0;
  do {
    const int n = std::min(all.lengthof() - at, SCCP_DT1_MAX_DATA);
    SCCP__PDU p;
    p.dt1().destLocRef() = c.remote_ref;
    p.dt1().more() = at + n < all.lengthof() ? 1 : 0;
    p.dt1().data() = OCTETSTRING(n, (const unsigned char*)all + at);
    send_sccp(p, c.local_ref);
    at += n;
  } while (at < all.lengthof());
}

// RANAP that does not decode is logged with what carried it and why, and dropped, as the RUA
// emulation drops its own: the handler waiting for it fails on its own timer, with its reason.
bool decode_ranap(const OCTETSTRING& octets, RANAP__PDU& pdu, const std::string& where) {
  std::string reason;
  if (kit::decode_payload(octets, pdu, &RANAP__PDU__Descriptions::RANAP__PDU_decoder, "PER", reason)) return true;
  kit::log_undecodable(std::string("RAN ") + (const char*)RAN__Emulation__CT_component_g__ran__id + ": dropped " + where,
                       reason, octets);
  return false;
}

// The first RANAP message of a connection names its handler; every message goes to it.
void deliver(Connection& c, const OCTETSTRING& octets) {
  RANAP__PDU pdu;
  char ref[8];
  snprintf(ref, sizeof ref, "%06x", (unsigned)c.local_ref & 0xffffff);
  if (!decode_ranap(octets, pdu, std::string("the RANAP of connection ") + ref)) return;
  if (!c.hdlr_known) {
    c.hdlr = ((const RanapCreateCallback&)g_ops.ranap__create__cb()).invoke(pdu, RAN__Emulation__CT_component_g__ran__id);
    c.hdlr_known = true;
    if (!running(c.hdlr)) {
      log_warning("no handler takes the connection that begins with ", pdu);
      end_connection(c, c.confirmed ? CAUSE_END_USER_ORIGINATED : REFUSAL_UNEQUIPPED_USER);
      return;
    }
    if (c.cr_without_data) send_prim(c.hdlr, RAN__Conn__Prim__Type::MSC__CONN__PRIM__CR__WITHOUT__DATA);
  }
  if (!running(c.hdlr)) {
    log_warning("dropped RANAP for a handler that has ended: ", pdu);
    return;
  }
  std::string why;
  if (!kit::send_unless_ended([&] { CLIENT.send(pdu, c.hdlr); }, why))
    log_warning("dropped RANAP for a handler that ended meanwhile (" + why + "): ", pdu);
}

// --- SCCP from the gateway -------------------------------------------------------------------------

// Connectionless RANAP, whether a UDT or an XUDT (whole, or put together from its segments)
// carried it: answers go back as UDT to its calling address.
void unitdata(const SCCP__PAR__Address& called, const SCCP__PAR__Address& calling, const OCTETSTRING& data,
              const char* carrier) {
  RANAP__PDU pdu;
  if (!decode_ranap(data, pdu, std::string("the RANAP of ") + carrier)) return;
  const bool reset = RANAP__Templates::tr__RANAP__Reset().match(pdu);
  if (g.starting && reset) {
    log_user("answering the gateway's RANAP Reset");
    send_udt(calling, called, RANAP__Templates::f__ts__RANAP__ResetAck(f__ranap__reset__domain(pdu)));
    return;
  }
  if (g.starting && RANAP__Templates::tr__RANAP__ResetAck().match(pdu)) {
    log_user("RANAP Reset acknowledged");
    g.reset_acked = true;
    return;
  }
  const RANAP__PDU_template answer = ((const RanapUnitdataCallback&)g_ops.ranap__unitdata__cb()).invoke(pdu);
  if (answer.is_value()) send_udt(calling, called, answer.valueof());
}

// An XUDT whose segmentation says it is one of several waits for the others (keyed by its
// calling address and segmentation local reference); a whole one goes up at once.
void extended_unitdata(const SCCP__XUDT& xudt) {
  if (!xudt.segmentation().ispresent()) {
    unitdata(xudt.calledPAddress(), xudt.callingPAddress(), xudt.data(), "an XUDT");
    return;
  }
  const SCCP__Segmentation& seg = xudt.segmentation();
  const bool first = (bool)seg.firstSegment();
  const unsigned remaining = (unsigned)(int)seg.remainingSegments();
  if (first && remaining == 0) {
    unitdata(xudt.calledPAddress(), xudt.callingPAddress(), xudt.data(), "an XUDT");
    return;
  }
  char ref[16];
  snprintf(ref, sizeof ref, "0x%06x", (unsigned)(int)seg.localRef() & 0xffffff);
  const std::string key =
      std::string("the XUDT of segmentation local reference ") + ref + " from " + kit::text_of(xudt.callingPAddress());
  const sccp_segments::Outcome out =
      g.reassembly.add(key, first, remaining, kit::binary::bytes_of(xudt.data()), TTCN_Snapshot::time_now());
  for (const std::string& w : out.warnings) log_warning(w);
  if (!out.complete) return;
  unitdata(xudt.calledPAddress(), xudt.callingPAddress(),
           OCTETSTRING((int)out.data.size(), (const unsigned char*)out.data.data()), "a reassembled XUDT");
}

// The gateway could not deliver a message: logged with its return cause, never handed to the
// unitdata callback. Whoever sent it hears of it: a handler still running by a primitive, the
// link's Reset at start by the end of that attempt.
void returned(const SCCP__PDU& pdu, const char* type, int cause, const OCTETSTRING& data) {
  const SentUnitdata* sent = nullptr;
  for (auto it = g.sent.rbegin(); it != g.sent.rend() && sent == nullptr; ++it)
    if (it->data == data) sent = &*it;
  std::string whose = "a message the link did not send lately";
  if (sent != nullptr && sent->own_reset) {
    whose = g.starting ? "the link's RANAP Reset (this attempt ends)" : "an earlier RANAP Reset of the link's";
    if (g.starting) g.reset_returned = true;
  } else if (sent != nullptr && sent->sender == NULL_COMPREF) {
    whose = "an answer of the link's";
  } else if (sent != nullptr) {
    const bool told = running(sent->sender);
    whose = "the unitdata of handler " + kit::text_of(sent->sender) + (told ? "" : ", which has ended");
    if (told) send_prim(sent->sender, RAN__Conn__Prim__Type::MSC__CONN__PRIM__UNITDATA__RETURNED, cause);
  }
  log_warning(std::string("the gateway returned ") + whose + " in a " + type + ", return cause " +
                  std::to_string(cause) + ": " + sccp_return_cause_text(cause) + ": ",
              pdu);
}

// A CR without data names no handler yet: every handler still waiting for its connection hears
// of it, so that one whose first message never follows can say the gateway lost it.
void tell_waiting_handlers_of_empty_cr(int local_ref) {
  for (const auto& e : g.expectations)
    if (running(e.second)) send_prim(e.second, RAN__Conn__Prim__Type::MSC__CONN__PRIM__EMPTY__CR__SEEN, local_ref);
}

void connection_request(const SCCP__CR& cr) {
  Connection c;
  c.local_ref = new_local_ref();
  c.remote_ref = (int)cr.sourceLocRef();
  c.cr_without_data = !cr.data().ispresent();
  g.conns.push_back(c);
  Connection& added = g.conns.back();
  if (added.cr_without_data) tell_waiting_handlers_of_empty_cr(added.local_ref);
  // Without data no handler can be found (it is named by the first RANAP message), and the
  // gateway sends that message only once the connection is confirmed: the link confirms it.
  if (g_ops.ranap__connect__ind__auto__res() || added.cr_without_data) confirm(added);
  if (!added.cr_without_data) deliver(added, cr.data());
}

void data_form_1(const SCCP__DT1& dt1) {
  Connection* c = by_local_ref((int)dt1.destLocRef());
  if (c == nullptr || c->releasing) {
    log_warning("dropped a DT1 for a local reference the link does not know: ", dt1);
    return;
  }
  c->partial.append((const char*)(const unsigned char*)dt1.data(), dt1.data().lengthof());
  if (dt1.more() == 1) return;
  const OCTETSTRING whole((int)c->partial.size(), (const unsigned char*)c->partial.data());
  c->partial.clear();
  deliver(*c, whole);
}

void released(const SCCP__RLSD& rlsd) {
  SCCP__PDU rlc;
  rlc.rlc().destLocRef() = rlsd.sourceLocRef();
  rlc.rlc().sourceLocRef() = rlsd.destLocRef();
  Connection* c = by_local_ref((int)rlsd.destLocRef());
  if (c == nullptr) {
    // The gateway still holds a connection the link has forgotten: the RLC lets it go.
    log_warning("RLSD for a local reference the link does not know, answered with RLC: ", rlsd);
    send_sccp(rlc);
    return;
  }
  send_sccp(rlc, c->local_ref);
  if (!c->releasing) send_prim(c->hdlr, RAN__Conn__Prim__Type::MSC__CONN__PRIM__DISC__IND, (int)rlsd.releaseCause());
  forget(c->local_ref);
}

void sccp_from_gateway(const OCTETSTRING& octets) {
  SCCP__PDU pdu;
  std::string reason;
  if (!kit::decode_payload(octets, pdu, &SCCP__PDU_decoder, "RAW", reason)) {
    kit::log_undecodable(std::string("RAN ") + (const char*)RAN__Emulation__CT_component_g__ran__id +
                             ": dropped SCCP",
                         reason, octets);
    return;
  }
  using S = SCCP__PDU_info;
  switch (pdu.get_selection()) {
  case S::ALT_udt:
    unitdata(pdu.udt().calledPAddress(), pdu.udt().callingPAddress(), pdu.udt().data(), "a UDT");
    return;
  case S::ALT_xudt:
    extended_unitdata(pdu.xudt());
    return;
  case S::ALT_udts:
    returned(pdu, "UDTS", (int)pdu.udts().returnCause(), pdu.udts().data());
    return;
  case S::ALT_xudts:
    returned(pdu, "XUDTS", (int)pdu.xudts().returnCause(), pdu.xudts().data());
    return;
  case S::ALT_cr:
    connection_request(pdu.cr());
    return;
  case S::ALT_dt1:
    data_form_1(pdu.dt1());
    return;
  case S::ALT_rlsd:
    released(pdu.rlsd());
    return;
  case S::ALT_rlc: {
    Connection* c = by_local_ref((int)pdu.rlc().destLocRef());
    if (c == nullptr) {
      log_warning("dropped an RLC for a local reference the link does not know: ", pdu);
      return;
    }
    forget(c->local_ref);
    return;
  }
  case S::ALT_it:
    if (by_local_ref((int)pdu.it().destLocRef()) == nullptr)
      log_warning("dropped an inactivity test for a local reference the link does not know: ", pdu);
    return;
  case S::ALT_err: {
    log_warning("the gateway reports an SCCP error: ", pdu);
    Connection* c = by_local_ref((int)pdu.err().destLocRef());
    if (c != nullptr) {
      send_prim(c->hdlr, RAN__Conn__Prim__Type::MSC__CONN__PRIM__DISC__IND, (int)pdu.err().errorCause());
      forget(c->local_ref);
    }
    return;
  }
  default:
    // The link opens no connection of its own: a CC or CREF answers nothing it sent.
    log_warning("dropped an SCCP message the link does not expect: ", pdu);
  }
}

// --- M3UA from the STP -----------------------------------------------------------------------------

// The parameter of `tag` in a message, or null.
const M3UA__Parameter* parameter(const M3UA__PDU& m, M3UA__Parameter_info::union_selection_type kind) {
  for (int i = 0; i < m.parameters().lengthof(); ++i)
    if (m.parameters()[i].get_selection() == kind) return &m.parameters()[i];
  return nullptr;
}

bool is(const M3UA__PDU& m, int cls, int type) { return m.msgClass() == cls && m.msgType() == type; }

void m3ua_from_stp(const M3UA__PDU& m) {
  if (is(m, g_answer_class, g_answer_type)) g_answer_seen = true;
  if (is(m, M3UA_CLASS_XFER, M3UA_XFER_DATA)) {
    const M3UA__Parameter* pd = parameter(m, M3UA__Parameter_info::ALT_protocolData);
    if (pd == nullptr) {
      log_warning("dropped a DATA without protocol data: ", m);
      return;
    }
    const M3UA__Protocol__Data& d = pd->protocolData();
    if (d.si() != SI_SCCP || d.dpc() != g_link.own__pc()) {
      log_warning("dropped a DATA that is not SCCP for the link's point code: ", m);
      return;
    }
    sccp_from_gateway(d.data());
    return;
  }
  if (is(m, M3UA_CLASS_ASPSM, M3UA_ASPSM_BEAT)) {
    M3UA__PDU ack = m3ua(M3UA_CLASS_ASPSM, M3UA_ASPSM_BEAT_ACK);
    ack.parameters() = m.parameters();
    send_m3ua(ack);
    return;
  }
  if (is(m, M3UA_CLASS_ASPSM, M3UA_ASPSM_ASPUP_ACK) || is(m, M3UA_CLASS_ASPTM, M3UA_ASPTM_ASPAC_ACK) ||
      is(m, M3UA_CLASS_ASPSM, M3UA_ASPSM_BEAT_ACK) || is(m, M3UA_CLASS_MGMT, M3UA_MGMT_NTFY) ||
      is(m, M3UA_CLASS_SSNM, M3UA_SSNM_DUNA) || is(m, M3UA_CLASS_SSNM, M3UA_SSNM_DAVA) ||
      is(m, M3UA_CLASS_SSNM, M3UA_SSNM_SCON) || is(m, M3UA_CLASS_SSNM, M3UA_SSNM_DUPU)) {
    TTCN_Logger::begin_event(TTCN_Logger::USER_UNQUALIFIED);
    TTCN_Logger::log_event("RAN %s: from the STP: ", (const char*)RAN__Emulation__CT_component_g__ran__id);
    m.log();
    TTCN_Logger::end_event();
    return;
  }
  if (is(m, M3UA_CLASS_MGMT, M3UA_MGMT_ERR)) {
    log_warning("the STP reports an error: ", m);
    return;
  }
  log_warning("dropped an M3UA message the link does not expect: ", m);
}

bool decode_m3ua(const ASP__RecvFrom& rf, M3UA__PDU& m) {
  const long long ppid =
      rf.proto().sctp().sinfo__ppid().ispresent() ? ((const INTEGER&)rf.proto().sctp().sinfo__ppid()).get_long_long_val() : -1;
  if (ppid != M3UA_PPID) {
    log_warning("dropped a message of a protocol other than M3UA: ", rf);
    return false;
  }
  std::string reason;
  if (kit::decode_payload(rf.msg(), m, &M3UA__PDU_decoder, "RAW", reason)) return true;
  kit::log_undecodable(std::string("RAN ") + (const char*)RAN__Emulation__CT_component_g__ran__id + ": dropped M3UA",
                       reason, rf.msg());
  return false;
}

// --- Handlers --------------------------------------------------------------------------------------

void from_handler(const RANAP__PDU& pdu, const COMPONENT& hdlr) {
  Connection* c = by_hdlr(hdlr);
  if (c == nullptr || !c->confirmed) {
    log_warning("dropped RANAP from a handler without a confirmed connection: ", pdu);
    return;
  }
  send_data(*c, pdu);
}

void prim_from_handler(const RAN__Conn__Prim& prim, const COMPONENT& hdlr) {
  Connection* c = by_hdlr(hdlr);
  if (c == nullptr) {
    log_warning("dropped a primitive from a handler without a connection: ", prim);
    return;
  }
  switch (prim.prim()) {
  case RAN__Conn__Prim__Type::MSC__CONN__PRIM__CONNECT__RES:
    if (c->confirmed)
      log_warning("the connection is confirmed already: dropped ", prim);
    else
      confirm(*c);
    return;
  case RAN__Conn__Prim__Type::MSC__CONN__PRIM__DISC__REQ:
    end_connection(*c, prim.reason().ispresent() ? (int)(const INTEGER&)prim.reason() : CAUSE_END_USER_ORIGINATED);
    return;
  default:
    log_warning("dropped a primitive a handler does not send: ", prim);
  }
}

// Connections whose handler has ended are released: nothing would answer for them.
void release_orphans() {
  std::vector<int> orphans;
  for (const Connection& c : g.conns)
    if (c.hdlr_known && !c.releasing && !running(c.hdlr)) orphans.push_back(c.local_ref);
  for (int ref : orphans) {
    Connection* c = by_local_ref(ref);
    log_user("releasing local reference " + std::to_string(ref) + ", whose handler has ended");
    end_connection(*c, CAUSE_END_USER_ORIGINATED);
  }
}

// --- The link's loop -------------------------------------------------------------------------------

enum Branch {
  FROM_STP,
  ASSOC_CLOSED,
  STRAY_ON_M3UA,
  RANAP_FROM_HANDLER,
  PRIM_FROM_HANDLER,
  UNITDATA_FROM_HANDLER,
  STRAY_ON_CLIENT,
  REGISTER,
  STRAY_ON_PROC,
  HANDLER_CHECK_DUE,
  WAIT_OVER,
};

// One event of the link; answers false when `wait` (if running) has run out.
bool serve(TIMER& handler_check, TIMER* wait) {
  ASP__RecvFrom rf;
  PortEvent ev;
  RANAP__PDU pdu;
  RAN__Conn__Prim prim;
  RANAP__N__UNITDATA__req ud;
  COMPONENT sender;
  OCTETSTRING l3;
  COMPONENT hdlr;
  PortEvent_template closed;
  closed.connClosed() = ANY_VALUE;
  const size_t taken = kit::alt(
      "file RAN_Emulation, the loop of the link",
      {[&] { return M3UA.receive(ASP__RecvFrom_template(ANY_VALUE), &rf); },
       [&] { return M3UA.receive(closed, &ev); },
       [&] { return M3UA.receive(); },
       [&] { return CLIENT.receive(RANAP__PDU_template(ANY_VALUE), &pdu, any_compref, &sender); },
       [&] { return CLIENT.receive(RAN__Conn__Prim_template(ANY_VALUE), &prim, any_compref, &sender); },
       [&] { return CLIENT.receive(RANAP__CodecPort::RANAP__N__UNITDATA__req_template(ANY_VALUE), &ud, any_compref, &sender); },
       [&] { return CLIENT.receive(any_compref, &sender); },
       [&] { return PROC.getcall(RAN__register::templ(), any_compref, RAN__register::call_redirect(&l3, &hdlr), &sender); },
       [&] { return PROC.getcall(any_compref, &sender); },
       [&] { return handler_check.timeout(); },
       [&] { return wait != nullptr ? wait->timeout() : ALT_NO; }});
  switch (taken) {
  case FROM_STP: {
    M3UA__PDU m;
    if (decode_m3ua(rf, m)) m3ua_from_stp(m);
    return true;
  }
  case ASSOC_CLOSED:
    log_warning("the association to the STP closed: ", ev);
    g.conn_id = -1;
    g.asp_active = false;
    return true;
  case STRAY_ON_M3UA:
    return true;  // association and address events: nothing to do
  case RANAP_FROM_HANDLER:
    from_handler(pdu, sender);
    return true;
  case PRIM_FROM_HANDLER:
    prim_from_handler(prim, sender);
    return true;
  case UNITDATA_FROM_HANDLER:
    send_udt(ud.calledAddress(), ud.callingAddress(), ud.userData(), sender);
    return true;
  case STRAY_ON_CLIENT:
    log_warning("dropped an unexpected message from handler ", sender);
    return true;
  case REGISTER:
    g.expectations.emplace_back(l3, hdlr);
    PROC.reply(RAN__register::templ(), sender);
    return true;
  case STRAY_ON_PROC:
    log_warning("dropped an unexpected call from handler ", sender);
    return true;
  case HANDLER_CHECK_DUE:
    release_orphans();
    for (const std::string& w : g.reassembly.expire(TTCN_Snapshot::time_now())) log_warning(w);
    handler_check.start(HANDLER_CHECK);
    return true;
  case WAIT_OVER:
    return false;
  default:
    return true;
  }
}

// Waits, serving the link, until `done` holds or `seconds` pass; answers `done`.
bool serve_until(TIMER& handler_check, double seconds, const std::function<bool()>& done) {
  TIMER wait("T_answer", seconds);
  wait.start();
  while (!done())
    if (!serve(handler_check, &wait)) return done();
  wait.stop();
  return true;
}

bool await_answer(TIMER& handler_check, int cls, int type) {
  g_answer_seen = false;
  g_answer_class = cls;
  g_answer_type = type;
  return serve_until(handler_check, ANSWER_WAIT, [] { return g_answer_seen; });
}

// Connect to the STP, then ASP Up and ASP Active with the link's routing context.
bool bring_up(TIMER& handler_check) {
  ProtoTuple proto;
  proto.sctp() = SCTP__Templates::ts__SctpTuple(M3UA_PPID).valueof();
  const Result res = f__IPL4__connect(M3UA, g_link.remote__ip(), g_link.remote__port(), g_link.local__ip(),
                                      g_link.local__port(), -1, proto);
  if (!res.is_bound() || !res.connId().ispresent()) {
    log_warning("could not connect to the STP: ", res);
    return false;
  }
  g.conn_id = (int)(const INTEGER&)res.connId();
  send_m3ua(m3ua(M3UA_CLASS_ASPSM, M3UA_ASPSM_ASPUP));
  if (!await_answer(handler_check, M3UA_CLASS_ASPSM, M3UA_ASPSM_ASPUP_ACK)) {
    log_warning("no ASP Up Ack from the STP");
    return false;
  }
  M3UA__PDU aspac = m3ua(M3UA_CLASS_ASPTM, M3UA_ASPTM_ASPAC);
  aspac.parameters()[0] = routing_context();
  send_m3ua(aspac);
  if (!await_answer(handler_check, M3UA_CLASS_ASPTM, M3UA_ASPTM_ASPAC_ACK)) {
    log_warning("no ASP Active Ack from the STP");
    return false;
  }
  g.asp_active = true;
  log_user("ASP active");
  return true;
}

// The link's Reset in its domain; the gateway's own Reset is answered meanwhile.
void reset(TIMER& handler_check) {
  g.starting = true;
  g.reset_acked = false;
  const RANAP__IEs::CN__DomainIndicator::enum_type domain =
      g_ops.ps__domain() ? RANAP__IEs::CN__DomainIndicator::ps__domain : RANAP__IEs::CN__DomainIndicator::cs__domain;
  const int attempts = std::max(1, (int)g_ops.bssap__reset__retries());
  for (int i = 0; i < attempts && !g.reset_acked; ++i) {
    g.reset_returned = false;
    send_udt(peer_address(), own_address(),
             RANAP__Templates::f__ts__RANAP__Reset(RANAP__Templates::ts__RanapCause__om__intervention(), domain,
                                                   g_ops.grnc__id()),
             COMPONENT(NULL_COMPREF), true);
    serve_until(handler_check, ANSWER_WAIT, [] { return g.reset_acked || g.reset_returned; });
  }
  if (!g.reset_acked) log_warning("no RANAP Reset Acknowledge from the gateway");
  g.starting = false;
}

// When the link is stopped, its connections are released and its ASP goes down: the gateway
// and the STP hear of it at once.
struct ReleaseOnStop {
  ~ReleaseOnStop() {
    if (g.conn_id < 0) return;
    try {
      for (Connection& c : std::vector<Connection>(g.conns))
        if (!c.releasing) end_connection(c, CAUSE_END_USER_ORIGINATED);
      send_m3ua(m3ua(M3UA_CLASS_ASPSM, M3UA_ASPSM_ASPDN));
    } catch (...) {
    }
  }
};

}  // namespace

RAN__Conn__Prim_template ts__MSC__CONN__PRIM__CONNECT__RES() {
  RAN__Conn__Prim_template t;
  t.prim() = RAN__Conn__Prim__Type::MSC__CONN__PRIM__CONNECT__RES;
  t.reason() = OMIT_VALUE;
  return t;
}

RAN__Conn__Prim_template ts__MSC__CONN__PRIM__DISC__REQ(const INTEGER& reason) {
  RAN__Conn__Prim_template t;
  t.prim() = RAN__Conn__Prim__Type::MSC__CONN__PRIM__DISC__REQ;
  t.reason() = reason;
  return t;
}

RAN__Conn__Prim_template tr__MSC__CONN__PRIM__DISC__IND() {
  RAN__Conn__Prim_template t;
  t.prim() = RAN__Conn__Prim__Type::MSC__CONN__PRIM__DISC__IND;
  t.reason() = ANY_OR_OMIT;
  return t;
}

RAN__Conn__Prim_template tr__MSC__CONN__PRIM__CR__WITHOUT__DATA() {
  RAN__Conn__Prim_template t;
  t.prim() = RAN__Conn__Prim__Type::MSC__CONN__PRIM__CR__WITHOUT__DATA;
  t.reason() = OMIT_VALUE;
  return t;
}

RAN__Conn__Prim_template tr__MSC__CONN__PRIM__UNITDATA__RETURNED() {
  RAN__Conn__Prim_template t;
  t.prim() = RAN__Conn__Prim__Type::MSC__CONN__PRIM__UNITDATA__RETURNED;
  t.reason() = ANY_VALUE;
  return t;
}

std::string sccp_return_cause_text(int cause) {
  static const char* const texts[] = {"no translation for an address of such nature",
                                      "no translation for this specific address",
                                      "subsystem congestion",
                                      "subsystem failure",
                                      "unequipped user",
                                      "MTP failure",
                                      "network congestion",
                                      "unqualified",
                                      "error in message transport",
                                      "error in local processing",
                                      "destination cannot perform reassembly",
                                      "SCCP failure",
                                      "hop counter violation",
                                      "segmentation not supported",
                                      "segmentation failure"};
  if (cause < 0 || cause >= (int)(sizeof texts / sizeof texts[0])) return "spare";
  return texts[cause];
}

RANAP__IEs::CN__DomainIndicator f__ranap__reset__domain(const RANAP__PDU& reset) {
  if (!RANAP__Templates::tr__RANAP__Reset().match(reset))
    return RANAP__IEs::CN__DomainIndicator(RANAP__IEs::CN__DomainIndicator::cs__domain);
  const auto& ies = reset.initiatingMessage().value__().reset().protocolIEs();
  for (int i = 0; i < ies.lengthof(); ++i)
    if (ies[i].id() == RANAP__Constants::id__CN__DomainIndicator &&
        ies[i].value__().get_selection() ==
            RANAP__PDU__Contents::_root_RANAP__Containers_ProtocolIE__Field_RANAP__PDU__Contents_inst7_value___type_info::
                ALT_cN__DomainIndicator)
      return ies[i].value__().cN__DomainIndicator();
  return RANAP__IEs::CN__DomainIndicator(RANAP__IEs::CN__DomainIndicator::cs__domain);
}

BOOLEAN f__ranap__initial__ue__nas(const RANAP__PDU& pdu, OCTETSTRING& nas) {
  if (pdu.get_selection() != RANAP__PDU__Descriptions::RANAP__PDU_info::ALT_initiatingMessage) return false;
  const auto& v = pdu.initiatingMessage().value__();
  if (v.get_selection() != RANAP__PDU__Descriptions::InitiatingMessage_value___type_info::ALT_initialUE__Message)
    return false;
  const auto& ies = v.initialUE__Message().protocolIEs();
  for (int i = 0; i < ies.lengthof(); ++i) {
    const auto& value = ies[i].value__();
    if (ies[i].id() == RANAP__Constants::id__NAS__PDU &&
        value.get_selection() == RANAP__PDU__Contents::
                                     _root_RANAP__Containers_ProtocolIE__Field_RANAP__PDU__Contents_inst12_value___type_info::
                                         ALT_nAS__PDU) {
      nas = value.nAS__PDU();
      return true;
    }
  }
  return false;
}

COMPONENT RanapExpectedCreateCallback(const RANAP__PDU& ranap, const CHARSTRING& id) {
  TTCN_Location current_location(module_name, 0, TTCN_Location::LOCATION_FUNCTION, "RanapExpectedCreateCallback");
  OCTETSTRING nas;
  if (!f__ranap__initial__ue__nas(ranap, nas)) {
    log_warning("a connection that does not begin with an Initial UE has no expected handler: ", ranap);
    return COMPONENT(NULL_COMPREF);
  }
  // A registration whose handler has ended is used up: it must not take the connection of a
  // handler that registered the same message after it.
  for (size_t i = 0; i < g.expectations.size();) {
    if (!running(g.expectations[i].second)) {
      g.expectations.erase(g.expectations.begin() + (long)i);
      continue;
    }
    if (g.expectations[i].first == nas) {
      const COMPONENT hdlr = g.expectations[i].second;
      g.expectations.erase(g.expectations.begin() + (long)i);
      return hdlr;
    }
    ++i;
  }
  log_warning("no handler expects the NAS message ", nas);
  return COMPONENT(NULL_COMPREF);
}

void f__ran__register__l3(const OCTETSTRING& l3_enc) {
  TTCN_Location current_location(module_name, 0, TTCN_Location::LOCATION_FUNCTION, "f_ran_register_l3");
  RAN__PROC__PT& proc = RAN__ConnHdlr_component_RAN__CONN__PROC;
  RAN__register::templ call;
  call.in<0>() = l3_enc;
  call.in<1>() = COMPONENT(self);
  proc.call(call);
  kit::await_response("file RAN_Emulation, f_ran_register_l3",
                      {[&] { return proc.getreply(RAN__register::templ(), any_compref, RAN__register::reply_redirect()); }});
}

void f__ran__watch(const CHARSTRING& reason) {
  TTCN_Location current_location(module_name, 0, TTCN_Location::LOCATION_FUNCTION, "f_ran_watch");
  RAN__Conn__PT& conn = RAN__ConnHdlr_component_RAN__CONN;
  RANAP__PDU pdu;
  for (;;) {
    const size_t taken =
        kit::alt("file RAN_Emulation, f_ran_watch",
                 {[&] { return conn.receive(RANAP__PDU_template(ANY_VALUE), &pdu); },
                  [&] { return conn.receive(RAN__Conn__Prim_template(ANY_VALUE)); }});
    if (taken != 0) continue;
    // The message goes to the log; the reason stays the short sentence that names the links.
    TTCN_Logger::begin_event(TTCN_Logger::USER_UNQUALIFIED);
    TTCN_Logger::log_event_str("f_ran_watch: the connection's first message: ");
    pdu.log();
    TTCN_Logger::end_event();
    Misc__Helpers::f__shutdown(CHARSTRING(module_name), INTEGER(__LINE__), VERDICTTYPE(FAIL), reason);
  }
}

RanOps ranap_cn_ops(const RanapUnitdataCallback& unitdata_cb) {
  RanOps ops;
  ops.ranap__create__cb() = RanapCreateCallback(&RanapExpectedCreateCallback);
  ops.ranap__unitdata__cb() = unitdata_cb;
  ops.ranap__connect__ind__auto__res() = TRUE;
  ops.ps__domain() = FALSE;
  ops.grnc__id() = OMIT_VALUE;
  ops.decode__dtap() = FALSE;
  ops.role__ms() = FALSE;
  ops.protocol() = RanProtocol::RAN__PROTOCOL__RANAP;
  ops.transport() = RAN__Transport::RANAP__TRANSPORT__IuCS;
  ops.use__vexmux() = FALSE;
  ops.bssap__reset__retries() = 1;
  ops.sccp__addr__local() = OMIT_VALUE;
  ops.sccp__addr__peer() = OMIT_VALUE;
  return ops;
}

void f__ran__configure(const RanOps& ops, const RAN__Link& link, const CHARSTRING& id) {
  TTCN_Location current_location(module_name, 0, TTCN_Location::LOCATION_FUNCTION, "f_ran_configure");
  RAN__Emulation__CT_component_g__ran__ops = ops;
  RAN__Emulation__CT_component_g__ran__link = link;
  RAN__Emulation__CT_component_g__ran__id = id;
}

void main_() {
  TTCN_Location current_location(module_name, 0, TTCN_Location::LOCATION_FUNCTION, "main");
  Map_Params params(0);
  TTCN_Runtime::map_port(self, M3UA.get_name(), SYSTEM_COMPREF, "M3UA", params);
  TIMER handler_check("T_handler_check", HANDLER_CHECK);
  handler_check.start();
  ReleaseOnStop release_on_stop;
  TIMER retry("T_retry", HANDLER_CHECK);
  for (;;) {
    if (g.conn_id < 0) {
      if (bring_up(handler_check)) {
        reset(handler_check);
      } else {
        if (g.conn_id >= 0) f__IPL4__close(M3UA, g.conn_id);
        g.conn_id = -1;
        retry.start();
        while (serve(handler_check, &retry)) {
        }
        continue;
      }
    }
    serve(handler_check, nullptr);
  }
}

// --- Start entries and the runtime's hooks -----------------------------------------------------------

namespace {

template <class... A>
void start_on(const COMPONENT& c, const char* function, const A&... args) {
  kit::start_on(c, module_name, function, args...);
}
using kit::run_started;

}  // namespace

void start_f__ran__configure(const COMPONENT& c, const RanOps& ops, const RAN__Link& link, const CHARSTRING& id) {
  start_on(c, "f_ran_configure", ops, link, id);
}
void start_main_(const COMPONENT& c) { start_on(c, "main"); }
void start_f__ran__register__l3(const COMPONENT& c, const OCTETSTRING& l3_enc) {
  start_on(c, "f_ran_register_l3", l3_enc);
}
void start_f__ran__watch(const COMPONENT& c, const CHARSTRING& reason) { start_on(c, "f_ran_watch", reason); }

static boolean start_ptc_function(const char* name, Text_Buf& buf) {
  if (strcmp(name, "f_ran_configure") == 0)
    return run_started<RanOps, RAN__Link, CHARSTRING>(
        name, buf, [](const RanOps& o, const RAN__Link& l, const CHARSTRING& id) { f__ran__configure(o, l, id); });
  if (strcmp(name, "main") == 0) return run_started<>(name, buf, [] { main_(); });
  if (strcmp(name, "f_ran_register_l3") == 0)
    return run_started<OCTETSTRING>(name, buf, [](const OCTETSTRING& l3) { f__ran__register__l3(l3); });
  if (strcmp(name, "f_ran_watch") == 0)
    return run_started<CHARSTRING>(name, buf, [](const CHARSTRING& reason) { f__ran__watch(reason); });
  return FALSE;
}

static boolean init_comp_type(const char* component_type, boolean) {
  if (strcmp(component_type, "RAN_ConnHdlr") == 0) {
    RAN__ConnHdlr_component_RAN__CONN.activate_port();
    RAN__ConnHdlr_component_RAN__CONN__PROC.activate_port();
    return TRUE;
  }
  if (strcmp(component_type, "RAN_Emulation_CT") == 0) {
    M3UA.activate_port();
    CLIENT.activate_port();
    PROC.activate_port();
    RAN__Emulation__CT_component_g__ran__ops.clean_up();
    RAN__Emulation__CT_component_g__ran__link.clean_up();
    RAN__Emulation__CT_component_g__ran__id.clean_up();
    g = State();
    g.next_ref = 1 + (int)(rnd() * 0xfffff);
    return TRUE;
  }
  return FALSE;
}

static boolean init_system_port(const char* component_type, const char* port_name) {
  return kit::start_system_port({{"RAN_ConnHdlr", "RAN_CONN", RAN__ConnHdlr_component_RAN__CONN},
                                 {"RAN_ConnHdlr", "RAN_CONN_PROC", RAN__ConnHdlr_component_RAN__CONN__PROC},
                                 {"RAN_Emulation_CT", "M3UA", M3UA},
                                 {"RAN_Emulation_CT", "CLIENT", CLIENT},
                                 {"RAN_Emulation_CT", "PROC", PROC}},
                                component_type, port_name);
}

KIT_MODULE_OBJECT_WITH_HOOKS(module_name, NULL, NULL, init_comp_type, init_system_port, start_ptc_function, NULL);

static const std::initializer_list<TTCN_Module*> imports = {
    &IPL4asp__PortType::module_object, &SCTP__Templates::module_object, &M3UA__Types::module_object,
    &SCCP__Types::module_object,       &RANAP__Types::module_object,    &RANAP__Templates::module_object,
    &RANAP__CodecPort::module_object, &Misc__Helpers::module_object};

void pre_init_module() {
  kit::pre_init(
      module_object, imports,
      {{"f_ranap_reset_domain", (genericfunc_t)&f__ranap__reset__domain},
       {"RanapExpectedCreateCallback", (genericfunc_t)&RanapExpectedCreateCallback},
       {"f_ran_register_l3", (genericfunc_t)&f__ran__register__l3, (genericfunc_t)&start_f__ran__register__l3},
       {"f_ran_watch", (genericfunc_t)&f__ran__watch, (genericfunc_t)&start_f__ran__watch},
       {"f_ran_configure", (genericfunc_t)&f__ran__configure, (genericfunc_t)&start_f__ran__configure},
       {"main", (genericfunc_t)&main_, (genericfunc_t)&start_main_},
       {"ts_MSC_CONN_PRIM_CONNECT_RES", (genericfunc_t)&ts__MSC__CONN__PRIM__CONNECT__RES},
       {"ts_MSC_CONN_PRIM_DISC_REQ", (genericfunc_t)&ts__MSC__CONN__PRIM__DISC__REQ},
       {"tr_MSC_CONN_PRIM_DISC_IND", (genericfunc_t)&tr__MSC__CONN__PRIM__DISC__IND},
       {"tr_MSC_CONN_PRIM_CR_WITHOUT_DATA", (genericfunc_t)&tr__MSC__CONN__PRIM__CR__WITHOUT__DATA},
       {"tr_MSC_CONN_PRIM_UNITDATA_RETURNED", (genericfunc_t)&tr__MSC__CONN__PRIM__UNITDATA__RETURNED}});
}

void post_init_module() { kit::post_init(module_object, imports); }

}  // namespace RAN__Emulation
