/*
 * Serves the call agent from a single endless loop in main_ that takes one event at a time. A
 * command passes the sender check and the lookup of known transactions, then finds its handler
 * through g_held or the create callback; the handler's answer finds its transaction again by id,
 * is stored there and goes to the recorded peer. All routing state lies in file-scope variables
 * that main_ resets and the loop and its callbacks use in turn, so nothing is locked. A handler
 * has to register its expectation before its command arrives, since the create callback looks only
 * at what is already registered.
 */
#include "MGCP_Emulation.hh"

#include "kit/alt.hh"
#include "kit/hand_written_module.hh"
#include "kit/log_text.hh"
#include "kit/send_unless_ended.hh"
#include "kit/start_function.hh"

#include <algorithm>
#include <cctype>
#include <deque>
#include <map>
#include <string>
#include <vector>

namespace MGCP__Emulation {

using namespace MGCP__CodecPort;
using namespace MGCP__CodecPort__CtrlFunct;

static const char module_name[] = "MGCP_Emulation";

// The digest that identifies this module's source to the runtime.
static const unsigned char module_checksum[] = {0x4d, 0x47, 0x43, 0x50, 0x5f, 0x45, 0x6d, 0x75,
                                                0x6c, 0x61, 0x74, 0x69, 0x6f, 0x6e, 0x00, 0x01};

// The names "MGCP" and "MGCP_PROC" each occur twice, once per component type; component_ports()
// ties each object to its type, so a component starts the set that belongs to it.
MGCP__Conn__PT MGCP__ConnHdlr_component_MGCP("MGCP");
MGCPEM__PROC__PT MGCP__ConnHdlr_component_MGCP__PROC("MGCP_PROC");
MGCP__CODEC__PT MGCP__Emulation__CT_component_MGCP("MGCP");
MGCP__Conn__PT MGCP__Emulation__CT_component_MGCP__CLIENT("MGCP_CLIENT");
MGCPEM__PROC__PT MGCP__Emulation__CT_component_MGCP__PROC("MGCP_PROC");

namespace {

MGCP__CODEC__PT& MGCP = MGCP__Emulation__CT_component_MGCP;
MGCP__Conn__PT& MGCP_CLIENT = MGCP__Emulation__CT_component_MGCP__CLIENT;
MGCPEM__PROC__PT& MGCP_PROC = MGCP__Emulation__CT_component_MGCP__PROC;

// The routing state of the emulation's component: the expectations in the order registered, and
// what each handler holds (endpoint names, call ids, connection ids, each "<kind>:<value>").
struct Expectation {
  ExpectCriteria criteria;
  component hdlr;
};
// Equal criteria may stand here more than once: each entry serves one transaction, so a handler
// that registers twice can take two.
std::vector<Expectation> g_expects;
std::map<std::string, component> g_held;

// The transactions handed to a handler, by "<sender> <transaction id>": the peer to answer and,
// once answered, the answer, sent again for a repeated command. The oldest are forgotten first
// (RFC 3435 keeps answers for T-HIST, 30 s; a call agent never repeats that many transactions).
struct Transaction {
  MGCP__Peer peer;
  bool answered = false;
  // Not set until `answered` is true, so that flag has to be tested before this is read.
  MgcpResponse answer;
};
// This map and the queue below hold the same keys and change together in remember() and main_.
// from_handler relies on it: it walks the queue and indexes the map, which would silently create
// an empty entry for a key that is missing.
std::map<std::string, Transaction> g_transactions;
std::deque<std::string> g_transaction_order;
constexpr size_t MAX_TRANSACTIONS = 4096;

MGCP__conn__parameters g_pars;

using kit::log_user;
using kit::log_warning;
using kit::text_of;

std::string str(const CHARSTRING& s) { return std::string((const char*)s, s.lengthof()); }

// For a sender "agent" on port 2727 and transaction 42 the key is "agent:2727 42". The same id
// from another port is therefore another transaction, and the space before the id is what
// from_handler searches for.
std::string transaction_key(const MGCP__Peer& peer, const CHARSTRING& trans_id) {
  return str(peer.remote__name()) + ":" + std::to_string((long long)peer.remote__port().get_long_long_val()) + " " +
         str(trans_id);
}

// Endpoint names, connection and call identifiers compare without regard to case (RFC 3435):
// the emulation keys and matches them in lower case, so that a call agent may write
// "RTPBRIDGE/1@MGW" or "A1" for what the handler answered as "rtpbridge/1@mgw" or "a1".
std::string folded(const CHARSTRING& s) {
  std::string t = str(s);
  // The lambda takes unsigned char because std::tolower is undefined for negative values other
  // than EOF, which a plain char above 127 could yield.
  std::transform(t.begin(), t.end(), t.begin(), [](unsigned char c) { return (char)std::tolower(c); });
  return t;
}

// A name with `*` or `$` does not denote one particular endpoint, so no handler can be said to
// hold it.
bool is_wildcard(const CHARSTRING& ep) {
  const std::string e = str(ep);
  return e.find('*') != std::string::npos || e.find('$') != std::string::npos;
}

// What a command names that a handler can hold: its connection, its endpoint, its call.
std::vector<std::string> held_keys(const MgcpCommand& cmd) {
  // The order is the order of lookup in holder_of, the most specific first: a command with I "A1"
  // and C "7" tries "I:a1", then its endpoint, then "C:7", so two handlers sharing a call still
  // get the commands for their own connections. The prefixes keep equal values of different kinds
  // apart.
  std::vector<std::string> keys;
  if (const CHARSTRING* i = mgcp_param(cmd.params(), "I")) keys.push_back("I:" + folded(*i));
  if (!is_wildcard(cmd.line().ep())) keys.push_back("ep:" + folded(cmd.line().ep()));
  if (const CHARSTRING* c = mgcp_param(cmd.params(), "C")) keys.push_back("C:" + folded(*c));
  return keys;
}

component holder_of(const MgcpCommand& cmd) {
  for (const std::string& k : held_keys(cmd)) {
    auto it = g_held.find(k);
    if (it != g_held.end()) return it->second;
  }
  return NULL_COMPREF;
}

// The last claim wins. emplace leaves an existing entry alone, so a change of holder is written
// and logged separately, while the same handler claiming a key again changes nothing.
void hold(const std::string& key, component vc) {
  auto [it, added] = g_held.emplace(key, vc);
  if (!added && it->second != vc) {
    log_warning("MGCP_Emulation: " + key + " moves from handler " + text_of(it->second) + " to " + text_of(vc));
    it->second = vc;
  }
}

// Drops what the handler holds and what it still expects, so no later command is routed to it. Its
// transactions stay, so answers it has already given can still be repeated.
void forget_handler(component vc) {
  // erase invalidates the iterator it is given, so the loop goes on from the one it returns.
  for (auto it = g_held.begin(); it != g_held.end();) it = it->second == vc ? g_held.erase(it) : std::next(it);
  g_expects.erase(std::remove_if(g_expects.begin(), g_expects.end(), [&](const Expectation& e) { return e.hdlr == vc; }),
                  g_expects.end());
}

bool matches(const ExpectCriteria& c, const MgcpCommand& cmd) {
  if (c.endpoint().ispresent() && folded(c.endpoint()()) != folded(cmd.line().ep())) return false;
  if (c.transid().ispresent() && c.transid()() != cmd.line().trans__id()) return false;
  if (c.connid().ispresent()) {
    const CHARSTRING* i = mgcp_param(cmd.params(), "I");
    if (i == nullptr || folded(*i) != folded(c.connid()())) return false;
  }
  return true;
}

void send_to_call_agent(const MGCP__Peer& peer, const MgcpMessage& msg) {
  MGCP__Unitdata ud;
  ud.peer() = peer;
  ud.msg() = msg;
  MGCP.send(ud, SYSTEM_COMPREF);
}

void remember(const std::string& key, const MGCP__Peer& peer) {
  // Only a new key enters the queue, so none stands there twice. When the 4097th is added, the
  // oldest is removed from both containers, leaving 4096 once the map entry is made below.
  if (g_transactions.count(key) == 0) {
    g_transaction_order.push_back(key);
    if (g_transaction_order.size() > MAX_TRANSACTIONS) {
      g_transactions.erase(g_transaction_order.front());
      g_transaction_order.pop_front();
    }
  }
  g_transactions[key].peer = peer;
}

// A command to its handler; a handler that has ended (no connection any more) is a logged drop.
bool send_to_handler(const MgcpCommand& cmd, component vc) {
  std::string why;
  if (kit::send_unless_ended([&] { MGCP_CLIENT.send(cmd, vc); }, why)) return true;
  log_warning("MGCP_Emulation: dropped a command for handler " + text_of(vc) + ", which has ended (" + why +
              "): " + text_of(cmd));
  forget_handler(vc);
  return false;
}

void unitdata(const MGCPOps& ops, const MGCP__Peer& peer, const MgcpMessage& msg) {
  const MgcpMessage_template answer = ops.unitdata__cb().invoke(msg);
  // Only a template that is one concrete value can be sent; a callback returns a wildcard to say
  // that there is no answer.
  if (answer.is_value()) send_to_call_agent(peer, answer.valueof());
}

void from_call_agent(const MGCPOps& ops, const CHARSTRING& id, const MGCP__Unitdata& ud) {
  const MGCP__Peer& peer = ud.peer();
  // A configured port of 0 or less accepts the call agent from any source port; with 2727, only
  // datagrams sent from port 2727 pass.
  const bool port_checked = g_pars.callagent__udp__port() > 0;
  if (peer.remote__name() != g_pars.callagent__ip() ||
      (port_checked && peer.remote__port() != g_pars.callagent__udp__port())) {
    log_warning("MGCP_Emulation: dropped a datagram from " + text_of(peer) + ", which is not the call agent " +
                text_of(g_pars.callagent__ip()) + ": " + text_of(ud.msg()));
    return;
  }
  // The emulation sends no commands, so a response here belongs to no transaction and goes to the
  // callback.
  if (ud.msg().get_selection() != MgcpMessage::ALT_command) {
    unitdata(ops, peer, ud.msg());
    return;
  }
  const MgcpCommand& cmd = ud.msg().command();
  const std::string key = transaction_key(peer, cmd.line().trans__id());
  auto known = g_transactions.find(key);
  // This check has to come before the routing: the first copy has made a handler the holder, so a
  // repeat would otherwise reach that handler and be worked on twice.
  if (known != g_transactions.end()) {
    if (!known->second.answered) {
      log_user("MGCP_Emulation: a repeated command, its answer is outstanding: " + key);
      return;
    }
    log_user("MGCP_Emulation: a repeated command, sending its answer again: " + key);
    MgcpMessage m;
    m.response() = known->second.answer;
    send_to_call_agent(peer, m);
    return;
  }
  component vc = holder_of(cmd);
  if (vc == NULL_COMPREF) {
    vc = (component)ops.create__cb().invoke(cmd, id);
    if (vc != NULL_COMPREF)
      for (const std::string& k : held_keys(cmd)) hold(k, vc);
  }
  // Such a command is not remembered, so a repeat of it goes through the create callback again and
  // may then find a handler that has registered meanwhile.
  if (vc == NULL_COMPREF) {
    unitdata(ops, peer, ud.msg());
    return;
  }
  log_user("MGCP_Emulation: " + str(cmd.line().verb()) + " " + str(cmd.line().trans__id()) + " to handler " +
           text_of(vc));
  // Remembered only once it is handed over. If the handler has ended, the command stays unknown
  // and forget_handler has released its keys, so the call agent's repeat is routed afresh.
  if (send_to_handler(cmd, vc)) remember(key, peer);
}

void from_handler(const MgcpResponse& resp, component vc) {
  // The answer goes to whoever sent the command with its transaction id, most recent first.
  const std::string suffix = " " + str(resp.line().trans__id());
  for (auto k = g_transaction_order.rbegin(); k != g_transaction_order.rend(); ++k) {
    // The size test keeps the unsigned subtraction from wrapping. As the suffix starts with a
    // space, " 42" matches "agent:2727 42" but not "agent:2727 142".
    if (k->size() < suffix.size() || k->compare(k->size() - suffix.size(), suffix.size(), suffix) != 0) continue;
    Transaction& t = g_transactions[*k];
    // A response names no peer, so the newest open transaction with its id gets it. Answered ones
    // are passed over; a second answer to the same command thus ends in the warning below, unless
    // another sender's command with that id is still open.
    if (t.answered) continue;
    t.answered = true;
    t.answer = resp;
    // The call agent may learn these names only from this answer and use them in its next
    // commands, so the handler must be found under them from now on.
    if (const CHARSTRING* z = mgcp_param(resp.params(), "Z")) hold("ep:" + folded(*z), vc);
    if (const CHARSTRING* i = mgcp_param(resp.params(), "I")) hold("I:" + folded(*i), vc);
    MgcpMessage m;
    m.response() = resp;
    send_to_call_agent(t.peer, m);
    return;
  }
  log_warning("MGCP_Emulation: dropped an answer from handler " + text_of(vc) +
              " for no outstanding command: " + text_of(resp));
}

// The values are the positions of the branches in the list given to kit::alt in main_; a branch
// added or moved there has to be added or moved here too.
enum Branch { FROM_CALL_AGENT, OTHER_ON_MGCP, ANSWER, COMMAND_FROM_HANDLER, REGISTER, STRAY_REPLY };

}  // namespace

COMPONENT ExpectedCreateCallback(const MgcpCommand& cmd, const CHARSTRING& id) {
  for (auto it = g_expects.begin(); it != g_expects.end(); ++it) {
    if (!matches(it->criteria, cmd)) continue;
    // Copied out first, because erase destroys the entry that `it` points to.
    const component vc = it->hdlr;
    g_expects.erase(it);
    return COMPONENT(vc);
  }
  log_user(str(id) + ": no handler expects " + text_of(cmd));
  return COMPONENT(NULL_COMPREF);
}

MgcpMessage_template DummyUnitdataCallback(const MgcpMessage& msg) {
  log_warning("MGCP_Emulation: no handler for " + text_of(msg) + ", no answer");
  // A wildcard is no concrete value, so unitdata() sends nothing.
  return MgcpMessage_template(ANY_VALUE);
}

void main_(const MGCPOps& ops, const MGCP__conn__parameters& p, const CHARSTRING& id) {
  TTCN_Location current_location(module_name, 0, TTCN_Location::LOCATION_FUNCTION, "main");
  g_pars = p;
  // A run starts without handlers or transactions left by an earlier one; the transaction map and
  // its queue have to be emptied together.
  g_expects.clear();
  g_held.clear();
  g_transactions.clear();
  g_transaction_order.clear();
  ProtoTuple udp;
  udp.udp() = NULL_VALUE;
  const Result res = f__IPL4__listen(MGCP, p.mgw__ip(), p.mgw__udp__port(), udp);
  // Without a connection id there is no socket to serve: the verdict is set to fail and
  // stop_execution ends the component before the loop.
  if (!res.connId().ispresent()) {
    TTCN_Runtime::setverdict(FAIL, ("MGCP_Emulation: cannot listen on " + str(p.mgw__ip()) + ":" +
                                    std::to_string((long long)p.mgw__udp__port().get_long_long_val()))
                                       .c_str());
    TTCN_Runtime::stop_execution();
  }
  log_user(str(id) + ": the emulated MGW listens on " + text_of(p.mgw__ip()) + ":" + text_of(p.mgw__udp__port()));
  const MGCP__Unitdata_template any_datagram = tr__MGCP__UD();
  const MgcpResponse_template any_response(ANY_VALUE);
  const MgcpCommand_template any_command(ANY_VALUE);
  const MGCPEM__register::templ register_call;
  for (;;) {
    // Declared inside the loop, so each round starts with unset variables and a branch sees only
    // what its own event filled in.
    MGCP__Unitdata ud;
    MgcpResponse resp;
    MgcpCommand cmd;
    COMPONENT vc;
    ExpectCriteria crit;
    COMPONENT hdlr;
    // Branches are tried in order, so the datagram branch must stay ahead of the bare receive() on
    // the same port, which takes any message and would swallow the datagrams.
    const size_t taken = kit::alt(
        "file MGCP_Emulation, the loop of main",
        {[&] { return MGCP.receive(any_datagram, &ud); },
         [&] { return MGCP.receive(); },
         [&] { return MGCP_CLIENT.receive(any_response, &resp, any_compref, &vc); },
         [&] { return MGCP_CLIENT.receive(any_command, &cmd, any_compref, &vc); },
         [&] {
           return MGCP_PROC.getcall(register_call, any_compref, MGCPEM__register::call_redirect(&crit, &hdlr), &vc);
         },
         [&] { return MGCP_PROC.getreply(any_compref, &vc); }});
    switch (taken) {
    case FROM_CALL_AGENT:
      from_call_agent(ops, id, ud);
      break;
    case OTHER_ON_MGCP:
      log_user("MGCP_Emulation: an event of the IP test port on port MGCP, nothing to do");
      break;
    case ANSWER:
      from_handler(resp, (component)vc);
      break;
    case COMMAND_FROM_HANDLER:
      log_warning("MGCP_Emulation: dropped a command from handler " + text_of(vc) +
                  ": the emulated MGW sends none of its own: " + text_of(cmd));
      break;
    case REGISTER:
      g_expects.push_back(Expectation{crit, (component)hdlr});
      log_user("MGCP_Emulation: handler " + text_of(hdlr) + " expects " + text_of(crit));
      // Replying after the push is what lets the handler trigger traffic as soon as its call
      // returns. The reply goes to the caller `vc`, while the expectation belongs to the `hdlr` it
      // passed.
      MGCP_PROC.reply(MGCPEM__register::templ(), vc);
      break;
    case STRAY_REPLY:
      log_warning("MGCP_Emulation: dropped a reply from " + text_of(vc) + " on port MGCP_PROC");
      break;
    default:  // an activated default took the event
      break;
    }
  }
}

void f__create__mgcp__expect(const ExpectCriteria& cmd) {
  TTCN_Location current_location(module_name, 0, TTCN_Location::LOCATION_FUNCTION, "f_create_mgcp_expect");
  // This is the handler's own port; the alias MGCP_PROC above is the emulation's end.
  MGCPEM__PROC__PT& proc = MGCP__ConnHdlr_component_MGCP__PROC;
  MGCPEM__register::templ call;
  call.in<0>() = cmd;
  call.in<1>() = COMPONENT(self);
  proc.call(call);
  const MGCPEM__register::templ any_reply;
  kit::await_response("file MGCP_Emulation, f_create_mgcp_expect",
                      {[&] { return proc.getreply(any_reply, any_compref, MGCPEM__register::reply_redirect()); }});
}

// --- Start entries and the runtime's hooks -----------------------------------------------------------

void start_main_(const COMPONENT& c, const MGCPOps& ops, const MGCP__conn__parameters& p, const CHARSTRING& id) {
  kit::start_on(c, module_name, "main", ops, p, id);
}

// The name and the order of the three argument types have to agree with start_main_, which
// supplies them on the starting side. An unknown name yields FALSE.
static boolean start_ptc_function(const char* function_name, Text_Buf& buf) {
  if (strcmp(function_name, "main") == 0)
    return kit::run_started<MGCPOps, MGCP__conn__parameters, CHARSTRING>(
        function_name, buf,
        [](const MGCPOps& ops, const MGCP__conn__parameters& p, const CHARSTRING& id) { main_(ops, p, id); });
  return FALSE;
}

// The ports of the module's component types, activated at a component's start and mapped by name.
static const std::vector<kit::SystemPort>& component_ports() {
  // A port added to either component type needs a row here to be activated and mapped.
  static const std::vector<kit::SystemPort> ports = {
      {"MGCP_ConnHdlr", "MGCP", MGCP__ConnHdlr_component_MGCP},
      {"MGCP_ConnHdlr", "MGCP_PROC", MGCP__ConnHdlr_component_MGCP__PROC},
      {"MGCP_Emulation_CT", "MGCP", MGCP},
      {"MGCP_Emulation_CT", "MGCP_CLIENT", MGCP_CLIENT},
      {"MGCP_Emulation_CT", "MGCP_PROC", MGCP_PROC}};
  return ports;
}

static boolean init_comp_type(const char* component_type, boolean) {
  return kit::activate_ports(component_ports(), component_type);
}

static boolean init_system_port(const char* component_type, const char* port_name) {
  return kit::start_system_port(component_ports(), component_type, port_name);
}

KIT_MODULE_OBJECT_WITH_HOOKS(module_name, NULL, NULL, init_comp_type, init_system_port, start_ptc_function, NULL);

static const std::initializer_list<TTCN_Module*> imports = {&MGCP__CodecPort__CtrlFunct::module_object,
                                                            &MGCP__Types::module_object};

void pre_init_module() {
  // Only main has a start entry and can be started on another component. The callbacks are listed
  // because a function reference sent to another component, as in MGCPOps, is resolved there by
  // name.
  kit::pre_init(module_object, imports,
                {{"main", (genericfunc_t)&main_, (genericfunc_t)&start_main_},
                 {"ExpectedCreateCallback", (genericfunc_t)&ExpectedCreateCallback},
                 {"DummyUnitdataCallback", (genericfunc_t)&DummyUnitdataCallback},
                 {"f_create_mgcp_expect", (genericfunc_t)&f__create__mgcp__expect}});
}

void post_init_module() { kit::post_init(module_object, imports); }

}  // namespace MGCP__Emulation
