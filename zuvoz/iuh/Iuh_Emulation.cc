/*
 * Relays HNBAP and RUA PDUs between the ports of the test side and one SCTP association to the
 * gateway, as server or client. main_ stores the parameters, maps the port, listens or connects,
 * then loops over the queues; the connection ids it keeps decide where f__iuh__conn__id sends and
 * which received messages are accepted. Association changes reach the test as up and down events
 * on the HNBAP port. The second half lets the runtime start these functions by name and set up the
 * component's ports and variables.
 */
#include "Iuh_Emulation.hh"
#include "zuvoz/iuh/HNBAP_Templates.hh"
#include "zuvoz/iuh/RUA_Templates.hh"

#include "kit/start_function.hh"
#include "kit/alt.hh"
#include "kit/hand_written_module.hh"
#include "platform/DNS_Helpers/DNS_Helpers.hh"
#include "platform/IPL4asp/SCTP_Templates.hh"
#include "platform/Misc_Helpers/Misc_Helpers.hh"

#include <string>

namespace Iuh__Emulation {

using namespace Iuh__CodecPort;
using namespace Iuh__CodecPort__CtrlFunct;
using Iuh__Types::Iuh__PDU_template;

static const char module_name[] = "Iuh_Emulation";

// The digest that identifies this module's source to the runtime.
static const unsigned char module_checksum[] = {0x49, 0x75, 0x68, 0x5f, 0x45, 0x6d, 0x75, 0x6c,
                                                0x61, 0x74, 0x69, 0x6f, 0x6e, 0x00, 0x01, 0x00};

// The first two ports belong to component type Iuh_ConnHdlr, the rest to Iuh_Emulation_CT. The
// runtime gives each parallel component its own process, so these globals act as component
// variables and are not shared between components.
HNBAP__PT Iuh__ConnHdlr_component_HNBAP("HNBAP");
RUA__PT Iuh__ConnHdlr_component_RUA("RUA");
Iuh__CODEC__PT Iuh__Emulation__CT_component_Iuh("Iuh");
HNBAP__PT Iuh__Emulation__CT_component_HNBAP("HNBAP");
RUA__PT Iuh__Emulation__CT_component_RUA("RUA");
Iuh__conn__parameters Iuh__Emulation__CT_component_g__pars;
CHARSTRING Iuh__Emulation__CT_component_g__Iuh__id;
// The id that listen or connect returned, and the id of the latest connection accepted in server
// mode; -1 stands for none.
INTEGER Iuh__Emulation__CT_component_g__self__conn__id, Iuh__Emulation__CT_component_g__last__conn__id;

namespace {

// Short names for the objects above, not copies: a change through either name is seen through the
// other.
Iuh__CODEC__PT& Iuh = Iuh__Emulation__CT_component_Iuh;
HNBAP__PT& HNBAP = Iuh__Emulation__CT_component_HNBAP;
RUA__PT& RUA = Iuh__Emulation__CT_component_RUA;
Iuh__conn__parameters& g_pars = Iuh__Emulation__CT_component_g__pars;
INTEGER& g_self_conn_id = Iuh__Emulation__CT_component_g__self__conn__id;
INTEGER& g_last_conn_id = Iuh__Emulation__CT_component_g__last__conn__id;

// f_shutdown with this module as the place, the verdict fail and the text followed directly by
// the value that caused it (if any).
template <class V = INTEGER>
[[noreturn]] void shut_down(int line, const char* text, const V* value = nullptr) {
  // Callers such as f__iuh__conn__id carry on without a return after the call, so f__shutdown must
  // not come back.
  std::string reason = text;
  if (value != nullptr) {
    TTCN_Logger::begin_event_log2str();
    value->log();
    reason += (const char*)TTCN_Logger::end_event_log2str();
  }
  Misc__Helpers::f__shutdown(CHARSTRING(module_name), INTEGER(line), VERDICTTYPE(FAIL), CHARSTRING(reason.c_str()));
}

void log_user(const std::string& text) { TTCN_Logger::log_str(TTCN_Logger::USER_UNQUALIFIED, text.c_str()); }

// The SCTP particulars of listen and connect: the template's defaults.
ProtoTuple sctp_proto() {
  ProtoTuple p;
  // valueof needs a template with specific values; a wildcard in the defaults would raise an error
  // here.
  p.sctp() = SCTP__Templates::ts__SctpTuple().valueof();
  return p;
}

IUHEM__Event_template event(IUHEM__EventUpDown::enum_type up_down) {
  IUHEM__Event_template t;
  t.up__down() = up_down;
  return t;
}

PortEvent_template any_event_of(PortEvent_info::union_selection_type kind) {
  PortEvent_template t;
  // The kind is not checked further: anything but ALT_connOpened gives the pattern for connClosed.
  if (kind == PortEvent_info::ALT_connOpened)
    t.connOpened() = ANY_VALUE;
  else
    t.connClosed() = ANY_VALUE;
  return t;
}

}  // namespace

// A remote port of -1 means there is no peer to connect to, so the emulation listens; another
// value makes it a client. The answer comes from g_pars, so main_ must have stored the parameters
// first.
BOOLEAN emu__is__server() { return g_pars.remote__sctp__port() == -1; }

INTEGER f__iuh__conn__id() {
  // A server sends on the connection accepted last, a client on the one it opened. If a server
  // accepts id 5 and then id 7, the result is 7; once 7 closes it is -1, and the next use ends the
  // test with a fail verdict.
  const INTEGER id = emu__is__server() ? g_last_conn_id : g_self_conn_id;
  if (id == -1) shut_down(__LINE__, "no Iuh association to send on: the gateway closed it, or it never came up");
  return id;
}

void f__send__IUHEM__Event(const IUHEM__Event_template& ev) {
  // Sending on an unconnected port is a runtime error, so an event with no test component to hear
  // it is skipped silently.
  if (HNBAP.check_port_state(CHARSTRING("Connected"))) HNBAP.send(ev);
}

Iuh__RecvFrom_template tr__Iuh__RecvFrom__R(const Iuh__PDU_template& msg) {
  TTCN_Location current_location(module_name, 0, TTCN_Location::LOCATION_TEMPLATE, "tr_Iuh_RecvFrom_R");
  return t__Iuh__RecvFrom(msg);
}

// The relay loop's branches, in the order they are tried against the queue heads.
enum Branch {
  // Each value is the index of its branch in the kit::alt list of main_, counted from 0:
  // CONN_OPENED is 5, the sixth entry. A new branch must go into both lists at the same position,
  // and the three STRAY entries must stay behind the specific ones, or they would take messages
  // meant for those.
  FROM_HNBAP,      // an HNBAP PDU from the test component: to the gateway
  FROM_RUA,        // a RUA PDU from the RUA emulation: to the gateway
  FROM_GATEWAY,    // a message from the gateway
  ASSOC_CHANGE,    // SCTP notifications: consumed
  PEER_ADDR_CHANGE,
  CONN_OPENED,     // the gateway connected to the listening emulation
  CONN_CLOSED,
  // Whatever no branch above takes would block its queue for good: it is logged and dropped.
  STRAY_ON_IUH,
  STRAY_ON_HNBAP,
  STRAY_ON_RUA,
};

void main_(const Iuh__conn__parameters& p, const CHARSTRING& id) {
  TTCN_Location current_location(module_name, 0, TTCN_Location::LOCATION_FUNCTION, "main");
  // Stored before anything else, because emu__is__server below reads g_pars.
  g_pars = p;
  Iuh__Emulation__CT_component_g__Iuh__id = id;
  Map_Params params(0);
  // The mapping must precede listen and connect: they work through the port's provider, whose
  // lookup needs a mapped port.
  TTCN_Runtime::map_port(self, Iuh.get_name(), SYSTEM_COMPREF, "Iuh_CODEC_PT", params);
  const bool server = emu__is__server();
  const Result res = server ? f__IPL4__listen(Iuh, p.local__ip(), p.local__sctp__port(), sctp_proto())
                            : f__IPL4__connect(Iuh, p.remote__ip(), p.remote__sctp__port(), p.local__ip(),
                                               p.local__sctp__port(), -1, sctp_proto());
  // A result without a connection id counts as failure. The is_bound test comes first so that no
  // field of an unbound result is read.
  if (!res.is_bound() || !res.connId().ispresent())
    shut_down(__LINE__, "Could not connect Iuh socket, check your configuration");
  g_self_conn_id = (const INTEGER&)res.connId();
  // A client is up as soon as connect has given an id. A server has only a listening socket here
  // and reports up when CONN_OPENED arrives.
  if (!server) f__send__IUHEM__Event(event(IUHEM__EventUpDown::IUHEM__EVENT__UP));

  // Matches each Iuh_RecvFrom, raw payloads included. The two narrower templates below are not
  // branches of their own; they sort the message after it has been taken and its connection
  // checked.
  const Iuh__RecvFrom_template any_received = tr__Iuh__RecvFrom__R(Iuh__PDU_template(ANY_VALUE));
  const Iuh__RecvFrom_template hnbap_received = t__Iuh__RecvFrom__HNBAP();
  const Iuh__RecvFrom_template rua_received = t__Iuh__RecvFrom__RUA();
  const PortEvent_template assoc_change = SCTP__Templates::tr__SctpAssocChange();
  const PortEvent_template peer_addr_change = SCTP__Templates::tr__SctpPeerAddrChange();
  const PortEvent_template opened = any_event_of(PortEvent_info::ALT_connOpened);
  const PortEvent_template closed = any_event_of(PortEvent_info::ALT_connClosed);
  for (;;) {
    // Declared inside the loop so that each round starts with unbound variables and nothing of an
    // earlier message lingers.
    Iuh__RecvFrom mrf;
    HNBAP__PDU hnbap_msg;
    RUA__PDU rua_msg;
    PortEvent port_event;
    // A receive looks only at the head of its port's queue, and the first branch that fits removes
    // the message and gives taken its index. With messages waiting on several ports, the order of
    // the list decides, so PDUs from the test side go before those from the gateway.
    const size_t taken = kit::alt(
        "file Iuh_Emulation, the relay loop of main",
        {[&] { return HNBAP.receive(HNBAP__PDU__Descriptions::HNBAP__PDU_template(ANY_VALUE), &hnbap_msg); },
         [&] { return RUA.receive(RUA__PDU__Descriptions::RUA__PDU_template(ANY_VALUE), &rua_msg); },
         [&] { return Iuh.receive(any_received, &mrf); },
         [&] { return Iuh.receive(assoc_change, &port_event); },
         [&] { return Iuh.receive(peer_addr_change, &port_event); },
         [&] { return Iuh.receive(opened, &port_event); },
         [&] { return Iuh.receive(closed, &port_event); },
         [&] { return Iuh.receive(); },
         [&] { return HNBAP.receive(); },
         [&] { return RUA.receive(); }});
    switch (taken) {
    case FROM_HNBAP:
      // The id is looked up for each send, so after a reconnect the next PDU already goes to the
      // new association; with none open the lookup shuts the test down.
      Iuh.send(t__Iuh__Send__HNBAP(f__iuh__conn__id(), hnbap_msg), SYSTEM_COMPREF);
      break;
    case FROM_RUA:
      Iuh.send(t__Iuh__Send__RUA(f__iuh__conn__id(), rua_msg), SYSTEM_COMPREF);
      break;
    case FROM_GATEWAY:
      // The connection is checked before the content, so a raw payload on the wrong association
      // also ends the test. With connections 5 and 7 accepted in that order, a message arriving on
      // 5 fails, and the whole message is added to the reason.
      if (mrf.connId() != f__iuh__conn__id())
        shut_down(__LINE__, "the gateway sent on an Iuh association other than the HNB's current one: ", &mrf);
      if (hnbap_received.match(mrf)) {
        HNBAP.send(mrf.msg().hnbap());
      } else if (rua_received.match(mrf)) {
        RUA.send(mrf.msg().rua());
      } else {
        // A payload protocol the emulation does not speak: any peer may send one, so it ends
        // nothing.
        TTCN_Logger::begin_event(TTCN_Logger::WARNING_UNQUALIFIED);
        TTCN_Logger::log_event_str("Iuh: dropped a message that is neither HNBAP nor RUA: ");
        mrf.log();
        TTCN_Logger::end_event();
      }
      break;
    case ASSOC_CHANGE:
    // These notifications leave the ids alone; up and down are judged by connOpened and connClosed
    // only.
    case PEER_ADDR_CHANGE:
      break;
    case CONN_OPENED:
      // A client takes its id from the result of connect, so an opened event has no place in that
      // mode.
      if (!server) shut_down(__LINE__, "Unexpected event receiver in client mode", &port_event);
      // The newest connection takes over at once. The earlier one is not closed here, only no
      // longer used.
      g_last_conn_id = port_event.connOpened().connId();
      log_user("Established a new Iuh connection (conn_id=" + std::to_string((int)g_last_conn_id) + ")");
      f__send__IUHEM__Event(event(IUHEM__EventUpDown::IUHEM__EVENT__UP));
      break;
    case CONN_CLOSED:
      // In server mode only the current association's end is news: one that a later
      // connection has replaced closes unreported.
      if (server && port_event.connClosed().connId() != g_last_conn_id) {
        log_user("Iuh: an earlier connection (conn_id=" + std::to_string((int)port_event.connClosed().connId()) +
                 ") closed");
        break;
      }
      log_user("Iuh: Closed");
      // In client mode this leaves f__iuh__conn__id with no association to return.
      g_self_conn_id = -1;
      // The closed connection is forgotten: until the next one opens there is none to use.
      if (server) g_last_conn_id = -1;
      // The event must go out before the stop below, which ends a client for good. A server stays
      // in the loop and can accept another connection.
      f__send__IUHEM__Event(event(IUHEM__EventUpDown::IUHEM__EVENT__DOWN));
      if (!server) TTCN_Runtime::stop_execution();
      break;
    case STRAY_ON_IUH:
    case STRAY_ON_HNBAP:
    case STRAY_ON_RUA:
      TTCN_Logger::log_str(TTCN_Logger::WARNING_UNQUALIFIED,
                           taken == STRAY_ON_IUH     ? "Iuh: dropped an unexpected item on port Iuh"
                           : taken == STRAY_ON_HNBAP ? "Iuh: dropped an unexpected message on port HNBAP"
                                                     : "Iuh: dropped an unexpected message on port RUA");
      break;
    default:  // an activated default took the event (the emulation activates none)
      break;
    }
  }
}

// --- Start entries and the runtime's hooks -----------------------------------------------------------

namespace {

// This module's functions, started by name (kit/start_function.hh).
template <class... A>
void start_on(const COMPONENT& c, const char* function, const A&... args) {
  // The function travels as a name with its arguments serialised, so names, argument types and
  // their order must agree with start_ptc_function, which unpacks them on the target component.
  kit::start_on(c, module_name, function, args...);
}
using kit::run_started;

}  // namespace

void start_main_(const COMPONENT& c, const Iuh__conn__parameters& p, const CHARSTRING& id) {
  start_on(c, "main", p, id);
}
void start_emu__is__server(const COMPONENT& c) { start_on(c, "emu_is_server"); }
void start_f__iuh__conn__id(const COMPONENT& c) { start_on(c, "f_iuh_conn_id"); }
void start_f__send__IUHEM__Event(const COMPONENT& c, const IUHEM__Event_template& ev) {
  start_on(c, "f_send_IUHEM_Event", ev);
}
void start_tr__Iuh__RecvFrom__R(const COMPONENT& c, const Iuh__PDU_template& msg) {
  start_on(c, "tr_Iuh_RecvFrom_R", msg);
}

// Runs on the started component: finds the function by name and lets run_started unpack its
// arguments from buf. Return values are discarded, and FALSE says that the name is not one of this
// module's.
static boolean start_ptc_function(const char* function_name, Text_Buf& buf) {
  if (strcmp(function_name, "tr_Iuh_RecvFrom_R") == 0)
    return run_started<Iuh__PDU_template>(function_name, buf,
                                          [](const Iuh__PDU_template& m) { (void)tr__Iuh__RecvFrom__R(m); });
  if (strcmp(function_name, "emu_is_server") == 0)
    return run_started<>(function_name, buf, [] { (void)emu__is__server(); });
  if (strcmp(function_name, "f_iuh_conn_id") == 0)
    return run_started<>(function_name, buf, [] { (void)f__iuh__conn__id(); });
  if (strcmp(function_name, "f_send_IUHEM_Event") == 0)
    return run_started<IUHEM__Event_template>(function_name, buf,
                                              [](const IUHEM__Event_template& e) { f__send__IUHEM__Event(e); });
  if (strcmp(function_name, "main") == 0)
    return run_started<Iuh__conn__parameters, CHARSTRING>(
        function_name, buf, [](const Iuh__conn__parameters& p, const CHARSTRING& id) { main_(p, id); });
  return FALSE;
}

// Sets up the ports and variables of a new component by its type name; FALSE tells the runtime
// that the type is not defined here.
static boolean init_comp_type(const char* component_type, boolean) {
  if (strcmp(component_type, "Iuh_ConnHdlr") == 0) {
    Iuh__ConnHdlr_component_HNBAP.activate_port();
    Iuh__ConnHdlr_component_RUA.activate_port();
    return TRUE;
  }
  if (strcmp(component_type, "Iuh_Emulation_CT") == 0) {
    Iuh.activate_port();
    HNBAP.activate_port();
    RUA.activate_port();
    // The parameters and the id stay unbound until main_ stores them, while the connection ids
    // start at -1, so that a lookup before any association finds none.
    g_pars.clean_up();
    Iuh__Emulation__CT_component_g__Iuh__id.clean_up();
    g_self_conn_id = -1;
    g_last_conn_id = -1;
    return TRUE;
  }
  return FALSE;
}

static boolean init_system_port(const char* component_type, const char* port_name) {
  // A port is found by component type and port name together, as HNBAP and RUA occur in both
  // types.
  return kit::start_system_port({{"Iuh_ConnHdlr", "HNBAP", Iuh__ConnHdlr_component_HNBAP},
                                 {"Iuh_ConnHdlr", "RUA", Iuh__ConnHdlr_component_RUA},
                                 {"Iuh_Emulation_CT", "HNBAP", HNBAP},
                                 {"Iuh_Emulation_CT", "Iuh", Iuh},
                                 {"Iuh_Emulation_CT", "RUA", RUA}},
                                component_type, port_name);
}

KIT_MODULE_OBJECT_WITH_HOOKS(module_name, NULL, NULL, init_comp_type, init_system_port, start_ptc_function, NULL);

// One list serves both init steps, so an added import is covered by each. Being static, it also
// keeps its underlying array alive for the later calls.
static const std::initializer_list<TTCN_Module*> imports = {
    &Iuh__CodecPort__CtrlFunct::module_object, &HNBAP__Templates::module_object, &RUA__Templates::module_object,
    &SCTP__Templates::module_object,           &Misc__Helpers::module_object,    &DNS__Helpers::module_object};

void pre_init_module() {
  // Each entry gives the name, the function to call directly and the entry that starts it on
  // another component. A name changed here must change in the start entry and in
  // start_ptc_function too.
  kit::pre_init(module_object, imports,
                {{"tr_Iuh_RecvFrom_R", (genericfunc_t)&tr__Iuh__RecvFrom__R, (genericfunc_t)&start_tr__Iuh__RecvFrom__R},
                 {"emu_is_server", (genericfunc_t)&emu__is__server, (genericfunc_t)&start_emu__is__server},
                 {"f_iuh_conn_id", (genericfunc_t)&f__iuh__conn__id, (genericfunc_t)&start_f__iuh__conn__id},
                 {"f_send_IUHEM_Event", (genericfunc_t)&f__send__IUHEM__Event,
                  (genericfunc_t)&start_f__send__IUHEM__Event},
                 {"main", (genericfunc_t)&main_, (genericfunc_t)&start_main_}});
}

void post_init_module() { kit::post_init(module_object, imports); }

}  // namespace Iuh__Emulation
