/*
 * Multiplexes the RANAP of several handler components over one RUA port. main_ stores the
 * callbacks, empties the connection table and then loops on as_main_rua. Messages from below are
 * routed by context id, messages from CLIENT by the sending component, and both look in the one
 * ConnectionTable, where a Connect from either side adds an entry and a Disconnect from either
 * side removes it. Connectionless RANAP bypasses the table and goes to the unitdata callback.
 * f_ranap_reset and as_reset_ack also work on the RUA port without the table. The remainder
 * registers functions, ports and the parameter with the runtime.
 */
#include "RUA_Emulation.hh"

#include "kit/start_function.hh"
#include "kit/alt.hh"
#include "kit/codec_port.hh"
#include "kit/decoded_match.hh"
#include "kit/default_altstep.hh"
#include "kit/hand_written_module.hh"
#include "kit/log_text.hh"
#include "kit/send_unless_ended.hh"
#include "platform/Misc_Helpers/Misc_Helpers.hh"
#include "platform/RANAP/RANAP_Constants.hh"
#include "platform/RANAP/RANAP_Templates.hh"
#include "platform/RANAP/RANAP_Types.hh"
#include "zuvoz/asn1-common/RUA_Constants.hh"
#include "zuvoz/iuh/RUA_Templates.hh"

#include <string>

namespace RUA__Emulation {

using namespace RUA__Templates;
using RANAP__Types::dec__RANAP__PDU;
using RANAP__Types::enc__RANAP__PDU;
using RUA__IEs::CN__DomainIndicator;
using RUA__PDU__Descriptions::RUA__PDU;
using RUA__PDU__Descriptions::RUA__PDU_template;

// The name under which this module registers; start_on sends it too, so that a started function is
// looked up in this module.
static const char module_name[] = "RUA_Emulation";

// The digest that identifies this module's source to the runtime.
static const unsigned char module_checksum[] = {0x52, 0x55, 0x41, 0x5f, 0x45, 0x6d, 0x75, 0x6c,
                                                0x61, 0x74, 0x69, 0x6f, 0x6e, 0x00, 0x01, 0x00};

// Context ids are 24 bits on the wire.
constexpr int CONTEXT_ID_BITS = 24;
// 16777216 ids, 0 to 16777215. It is long long so that f_gen_context_id can compare it with a
// module parameter wider than an int.
constexpr long long CONTEXT_ID_VALUES = 1LL << CONTEXT_ID_BITS;

// Two of these ports carry the name "RUA" but belong to different component types: this one is the
// handler's, the next one is the emulation's side towards Iuh.
RUA__Conn__PT RUA__ConnHdlr_component_RUA("RUA");
Iuh__Emulation::RUA__PT RUA__Emulation__CT_component_RUA("RUA");
RUA__Conn__PT RUA__Emulation__CT_component_CLIENT("CLIENT");
// An entry is free when its context id is -1, a number that 24 bits can never give. Its component
// is then NULL_COMPREF.
ConnectionData RUA__Emulation__CT_component_ConnectionTable[CONNECTION_TABLE_SIZE];
// Passed unchanged to the create callback with every Connect from the gateway that gets that far.
CHARSTRING RUA__Emulation__CT_component_g__rua__id;
RuaOps RUA__Emulation__CT_component_g__rua__ops;
// Exclusive upper bound for the ids that f_gen_context_id draws. It does not limit the ids the
// gateway may choose in its own Connect.
INTEGER mp__max__context__id;

// The default of f_ranap_reset's grnc_id: omit once the module is post-initialised.
static RANAP__IEs::GlobalRNC__ID_template f__ranap__reset_grnc__id_defval;

namespace {

// Short names for the emulation component's own objects. ConnectionTable is a plain pointer and
// has lost the array's length, which is why the loops over it count to CONNECTION_TABLE_SIZE.
Iuh__Emulation::RUA__PT& RUA = RUA__Emulation__CT_component_RUA;
RUA__Conn__PT& CLIENT = RUA__Emulation__CT_component_CLIENT;
ConnectionData* const ConnectionTable = RUA__Emulation__CT_component_ConnectionTable;

// Ends the test with verdict fail: the text followed directly by the value that caused it.
template <class V>
[[noreturn]] void shut_down(int line, const char* text, const V& value) {
  // The log2str event collects the value's log form as text instead of writing it to the log, so
  // any type with a log() method can end the reason. INTEGER(258) gives a reason ending in "258".
  TTCN_Logger::begin_event_log2str();
  value.log();
  const std::string reason = std::string(text) + (const char*)TTCN_Logger::end_event_log2str();
  Misc__Helpers::f__shutdown(CHARSTRING(module_name), INTEGER(line), VERDICTTYPE(FAIL), CHARSTRING(reason.c_str()));
}

void log_warning(const std::string& text) { TTCN_Logger::log_str(TTCN_Logger::WARNING_UNQUALIFIED, text.c_str()); }

// Down to the Iuh emulation. As a test case ends, the main controller kills its components one by
// one, and the Iuh emulation may go first: a send then fails, and is logged and dropped rather than
// turning the test case's verdict (a fail with its reason, say) into an error.
void send_down(const RUA__PDU_template& pdu) {
  // Filled in when the send fails, for the warning only; the caller gets no sign that the message
  // was dropped.
  std::string why;
  if (!kit::send_unless_ended([&] { RUA.send(pdu); }, why))
    log_warning("RUA: dropped a message for the Iuh emulation, which has ended (" + why + "): " + kit::text_of(pdu));
}

// A context id as the table keeps it (its 24 bits read as a number, first bit most
// significant) and back.
int id_number(const BITSTRING& context_id) { return (int)bit2int(context_id); }
// The inverse for 0 to 16777215: 258 becomes '000000000000000100000010'B, which id_number reads
// back as 258. The free mark -1 must not come here, as it has no such bit form.
BITSTRING id_bits(int n) { return int2bit(n, CONTEXT_ID_BITS); }

// Returns the first entry holding n, or -1. Called with n = -1 it finds the first free entry
// instead, so a negative result then means that the table is full.
int idx_by_context_id(int n) {
  for (int i = 0; i < CONNECTION_TABLE_SIZE; ++i)
    if (ConnectionTable[i].context__id() == n) return i;
  return -1;
}

// The lowest entry wins if a handler holds more than one connection. Free entries hold
// NULL_COMPREF, so the answer means something only for a real component.
int idx_by_comp(const COMPONENT& client) {
  for (int i = 0; i < CONNECTION_TABLE_SIZE; ++i)
    if (ConnectionTable[i].comp__ref() == client) return i;
  return -1;
}

// A component the emulation can route to: bound, not null, and still there (a handler that has
// ended and been taken down has no connection left to send on).
bool handler_reachable(const COMPONENT& client) {
  // The bound check comes first because comparing an unbound component reference is a runtime
  // error.
  if (!client.is_bound() || client == NULL_COMPREF) return false;
  return TTCN_Runtime::component_alive((component)client);
}

// The RUA cause with which the emulation refuses a connection it cannot serve.
RUA__IEs::Cause refusal_cause() {
  // One cause for both directions: it goes into the Disconnect sent to the gateway and into the
  // indication given to a handler.
  RUA__IEs::Cause c;
  c.radioNetwork() = RUA__IEs::CauseRadioNetwork::connect__failed;
  return c;
}

}  // namespace

// --- The connection table ----------------------------------------------------------------------

void f__conn__table__init() {
  // Puts this function on the runtime's location stack until the scope ends, so that log lines and
  // errors name it. The other functions that open this way do it for the same reason.
  TTCN_Location current_location(module_name, 0, TTCN_Location::LOCATION_FUNCTION, "f_conn_table_init");
  // Every entry gets both marks of a free one. This has to run before the first lookup, since
  // init_comp_type leaves the entries without values.
  for (int i = 0; i < CONNECTION_TABLE_SIZE; ++i) {
    ConnectionTable[i].comp__ref() = NULL_COMPREF;
    ConnectionTable[i].context__id() = -1;
  }
}

// Only looks, and so can be asked about an id that may be absent, unlike f_comp_by_context_id,
// which ends the test for one.
BOOLEAN f__context__id__known(const BITSTRING& context_id) {
  return idx_by_context_id(id_number(context_id)) >= 0;
}

BOOLEAN f__comp__known(const COMPONENT& client) { return idx_by_comp(client) >= 0; }

// For messages that belong to an existing connection: an unknown id does not come back as a null
// component but ends the test with verdict fail.
COMPONENT f__comp__by__context__id(const BITSTRING& context_id) {
  const int n = id_number(context_id);
  const int i = idx_by_context_id(n);
  if (i < 0)
    shut_down(__LINE__, "the gateway sent RUA for a context id that no connection holds (never opened, or released): ",
              INTEGER(n));
  return ConnectionTable[i].comp__ref();
}

// Ends the test when the component has no entry, so callers may index the table with the result
// unchecked. Where having no entry is normal, as for a new connection request, idx_by_comp is used
// instead.
INTEGER f__idx__by__comp(const COMPONENT& client) {
  const int i = idx_by_comp(client);
  if (i < 0)
    shut_down(__LINE__, "a handler sent on a RUA connection the gateway has released or refused already: handler ",
              client);
  return i;
}

// An entry found by its component holds a real id, so the conversion to 24 bits always has a
// number it can represent.
BITSTRING f__context__id__by__comp(const COMPONENT& client) {
  return id_bits((int)ConnectionTable[(int)f__idx__by__comp(client)].context__id());
}

// A table that is full, or an id already in use, is refused: the caller refuses the connection
// (checked before), so reaching either here is a fault of the test, which ends with a clear
// reason.
void f__conn__table__add(const COMPONENT& comp_ref, const CN__DomainIndicator& domain, const BITSTRING& context_id) {
  TTCN_Location current_location(module_name, 0, TTCN_Location::LOCATION_FUNCTION, "f_conn_table_add");
  const int n = id_number(context_id);
  // Ids must be unique among the entries in use, because idx_by_context_id stops at the first
  // match and a second holder would never be reached.
  if (idx_by_context_id(n) >= 0) shut_down(__LINE__, "RUA Connection table: context id already in use: ", INTEGER(n));
  // Searching for -1 yields the first free entry.
  const int i = idx_by_context_id(-1);
  if (i < 0) {
    TTCN_Logger::log_str(TTCN_Logger::USER_UNQUALIFIED, "RUA Connection table full!");
    shut_down(__LINE__, "RUA Connection table full! No entry for context id ", INTEGER(n));
  }
  ConnectionTable[i].comp__ref() = comp_ref;
  ConnectionTable[i].domain() = domain;
  ConnectionTable[i].context__id() = n;
  // Asking first saves building the text when this kind of event is not logged.
  if (TTCN_Logger::log_this_event(TTCN_Logger::USER_UNQUALIFIED)) {
    TTCN_Logger::begin_event(TTCN_Logger::USER_UNQUALIFIED);
    TTCN_Logger::log_event_str("Added conn table entry ");
    INTEGER(i).log();
    comp_ref.log();
    INTEGER(n).log();
    TTCN_Logger::end_event();
  }
}

void f__conn__table__del(const BITSTRING& context_id) {
  TTCN_Location current_location(module_name, 0, TTCN_Location::LOCATION_FUNCTION, "f_conn_table_del");
  const int n = id_number(context_id);
  const int i = idx_by_context_id(n);
  if (i < 0) shut_down(__LINE__, "RUA Connection table attempt to delete non-existant ", INTEGER(n));
  // Logged before the entry is cleared, while it still names its component.
  if (TTCN_Logger::log_this_event(TTCN_Logger::USER_UNQUALIFIED)) {
    TTCN_Logger::begin_event(TTCN_Logger::USER_UNQUALIFIED);
    TTCN_Logger::log_event_str("Deleted conn table entry ");
    INTEGER(i).log();
    ConnectionTable[i].comp__ref().log();
    INTEGER(n).log();
    TTCN_Logger::end_event();
  }
  // This frees the entry for the next add. The domain stays behind, and f_conn_table_add
  // overwrites it before the entry is used again.
  ConnectionTable[i].context__id() = -1;
  ConnectionTable[i].comp__ref() = NULL_COMPREF;
}

// A random id below mp_max_context_id (and below 2^24) that no entry holds. The draw is bounded:
// after a few random tries the candidates are walked from a random start, so the function ends
// whatever the parameter; when no candidate is free the test ends with the reason.
BITSTRING f__gen__context__id() {
  TTCN_Location current_location(module_name, 0, TTCN_Location::LOCATION_FUNCTION, "f_gen_context_id");
  // Read as long long so that a large parameter is cut to 2^24 instead of overflowing an int. The
  // default 16777215 gives ids 0 to 16777214, and a parameter of 20 gives 0 to 19. Zero or less
  // leaves nothing to draw and ends the test.
  const long long max = (long long)mp__max__context__id.get_long_long_val();
  const long long range = max < CONTEXT_ID_VALUES ? max : CONTEXT_ID_VALUES;
  if (range <= 0) shut_down(__LINE__, "RUA: no context id can be drawn: mp_max_context_id is ", mp__max__context__id);
  constexpr int RANDOM_TRIES = 32;
  for (int t = 0; t < RANDOM_TRIES; ++t) {
    // rnd() stays below 1, so n runs from 0 to range - 1. With the default range at most 16 of
    // 16777215 values are taken, so the first draw nearly always succeeds; the tries matter for a
    // small range.
    const int n = (int)(rnd() * (double)range);
    if (idx_by_context_id(n) < 0) return id_bits(n);
  }
  // At most 17 candidates need a look: only 16 can be taken.
  const long long start = (long long)(rnd() * (double)range);
  // The walk wraps at the range: range 3 and start 2 look at 2, 0 and 1. The bound k < range keeps
  // it from looking at a candidate twice. It can come up empty only if the range is 16 or less and
  // every id in it is held.
  for (long long k = 0; k < range && k <= CONNECTION_TABLE_SIZE; ++k) {
    const int n = (int)((start + k) % range);
    if (idx_by_context_id(n) < 0) return id_bits(n);
  }
  shut_down(__LINE__, "RUA: no free context id below mp_max_context_id ", mp__max__context__id);
}

// --- Callbacks and routing ---------------------------------------------------------------------

RANAP__PDU_template CommonRanapUnitdataCallback(const RANAP__PDU& ranap) {
  // Runs the callback in the emulation's own component, so no other message is served until it
  // returns.
  TTCN_Location current_location(module_name, 0, TTCN_Location::LOCATION_FUNCTION, "CommonRanapUnitdataCallback");
  const RuaOps& ops = RUA__Emulation__CT_component_g__rua__ops;
  return ((const RanapUnitdataCallback&)ops.unitdata__cb()).invoke(ranap);
}

// A message for a handler that has ended goes nowhere: it is logged and dropped, and the
// emulation serves the others.
void f__handle__userData__RANAP(const COMPONENT& client, const RANAP__PDU& ranap) {
  // This check covers handlers already gone. One that ends between the check and the send is
  // caught by send_unless_ended below; both cases only log.
  if (!handler_reachable(client)) {
    TTCN_Logger::begin_event(TTCN_Logger::WARNING_UNQUALIFIED);
    TTCN_Logger::log_event_str("RUA: dropped RANAP for handler ");
    client.log();
    TTCN_Logger::log_event_str(", which has ended: ");
    ranap.log();
    TTCN_Logger::end_event();
    return;
  }
  std::string why;
  if (!kit::send_unless_ended([&] { CLIENT.send(ranap, client); }, why))
    log_warning("RUA: dropped RANAP for a handler that ended meanwhile (" + why + "): " + kit::text_of(ranap));
}

namespace {

// Matches any octets at all. The main loop therefore takes a connectionless transfer even if its
// payload is no RANAP, and leaves judging the payload to ranap_of.
OCTETSTRING_template any_octets() { return OCTETSTRING_template(ANY_VALUE); }

// The RANAP octets of a connectionless transfer as a decoded-content match of `expected`.
OCTETSTRING_template decoded_ranap(const RANAP__PDU_template& expected) {
  // The octets are decoded as part of the match, so a receive with this template takes a message
  // only if its payload decodes and fits. Otherwise the message stays in the queue for the next
  // branch.
  return kit::decoded_octets<RANAP__PDU>(expected, &RANAP__PDU__Descriptions::RANAP__PDU_decoder, "PER",
                                         RANAP__PDU__Descriptions::RANAP__PDU_descr_);
}

// The RANAP a sound RUA message carries. Octets that are no RANAP are logged with what carried
// them and why they do not decode, and dropped, as the CN links drop theirs: the handler waiting
// for the message then fails on its own timer, with its own reason.
bool ranap_of(const OCTETSTRING& octets, RANAP__PDU& pdu, const std::string& carrier) {
  // pdu may be used only after a true result. On false the undecodable octets are already logged,
  // so callers simply skip the delivery.
  std::string reason;
  if (kit::decode_payload(octets, pdu, &RANAP__PDU__Descriptions::RANAP__PDU_decoder, "PER", reason)) return true;
  kit::log_undecodable("RUA: dropped the RANAP of " + carrier, reason, octets);
  return false;
}

// Names the carrier in a log line, for example "a Connect (context id 258)".
std::string of_context(const char* message, const BITSTRING& context_id) {
  return std::string(message) + " (context id " + std::to_string(id_number(context_id)) + ")";
}

// The CN domain of a RANAP Reset: its CN-DomainIndicator IE, wherever it stands.
RANAP__IEs::CN__DomainIndicator reset_domain(const RANAP__PDU& reset) {
  // The caller must pass a Reset, since the alternatives are read without asking which one is
  // chosen. If no IE has the wanted id, the CS domain is assumed.
  const auto& ies = reset.initiatingMessage().value__().reset().protocolIEs();
  for (int i = 0; i < ies.lengthof(); ++i)
    if (ies[i].id() == RANAP__Constants::id__CN__DomainIndicator) return ies[i].value__().cN__DomainIndicator();
  return RANAP__IEs::CN__DomainIndicator(RANAP__IEs::CN__DomainIndicator::cs__domain);
}

// No context id and no table entry are involved, so this works before any connection exists.
void send_connectionless(const RANAP__PDU& ranap) {
  send_down(ts__RUA__ConnectionlessTransfer(enc__RANAP__PDU(ranap)));
}

// Whatever no branch takes would block its queue for good: logged and dropped.
alt_status drop_stray_rua() {
  // Without a template the receive takes whatever is at the head of the queue, so this must be
  // tried after all the specific RUA branches. The status is handed on, so an empty queue still
  // counts as "maybe later".
  const alt_status s = RUA.receive();
  if (s == ALT_YES) log_warning("RUA: dropped an unexpected message from the Iuh emulation");
  return s;
}
alt_status drop_stray_client() {
  COMPONENT sender;
  // Takes any message from any component. The sender is kept for the warning alone, and gets no
  // answer.
  const alt_status s = CLIENT.receive(any_compref, &sender);
  if (s != ALT_YES) return s;
  TTCN_Logger::begin_event(TTCN_Logger::WARNING_UNQUALIFIED);
  TTCN_Logger::log_event_str("RUA: dropped an unexpected message from handler ");
  sender.log();
  TTCN_Logger::end_event();
  return ALT_YES;
}

// The gateway's Connect: the create callback names the handler. A null handler, a handler that
// is gone, an id already in use or a full table refuse the connection with a Disconnect.
void connect_from_gateway(const RUA__PDU& pdu) {
  // The IEs are read by position: 0 is the domain, 1 the context id and 3 the RANAP. The function
  // therefore relies on its caller having matched the message against the Connect template.
  const auto& ies = pdu.initiatingMessage().value__().connect__().protocolIEs();
  const CN__DomainIndicator domain = ies[0].value__().cN__DomainIndicator();
  const BITSTRING context_id = ies[1].value__().context__ID();
  RANAP__PDU ranap;
  // Undecodable RANAP does not refuse the connection: the entry is still added and only the
  // delivery at the end is skipped.
  const bool sound = ranap_of(ies[3].value__().rANAP__Message(), ranap, of_context("a Connect", context_id));
  const char* refusal = NULL;
  COMPONENT handler;
  // The id and the free entry are checked before the callback is asked, so no handler is named for
  // a connection that cannot be stored. On these two paths handler stays unbound, and the warning
  // below logs it as such.
  if (f__context__id__known(context_id)) {
    refusal = "its context id is already in use";
  } else if (idx_by_context_id(-1) < 0) {
    TTCN_Logger::log_str(TTCN_Logger::USER_UNQUALIFIED, "RUA Connection table full!");
    refusal = "the connection table is full";
  } else {
    const RuaOps& ops = RUA__Emulation__CT_component_g__rua__ops;
    handler = ((const RanapCreateCallback&)ops.create__cb()).invoke(context_id, domain,
                                                                   RUA__Emulation__CT_component_g__rua__id);
    if (!handler_reachable(handler)) refusal = "the create callback gave no handler";
  }
  if (refusal != NULL) {
    TTCN_Logger::begin_event(TTCN_Logger::WARNING_UNQUALIFIED);
    TTCN_Logger::log_event("RUA: refused the gateway's Connect (%s): context id %d, handler ", refusal,
                           id_number(context_id));
    handler.log();
    TTCN_Logger::end_event();
    // A refused Connect leaves no entry, so nothing has to be deleted. The Disconnect carries the
    // gateway's own domain and context id.
    send_down(ts__RUA__Disconnect__no__ranap(domain, context_id, refusal_cause()));
    return;
  }
  // The entry goes in before the RANAP goes up, so that the handler's answer finds its connection
  // when the loop reads it.
  f__conn__table__add(handler, domain, context_id);
  if (sound) f__handle__userData__RANAP(handler, ranap);
}

void disconnect_from_gateway(const RUA__PDU& pdu) {
  const auto& ies = pdu.initiatingMessage().value__().disconnect__().protocolIEs();
  // Position 2 holds the cause here, and the optional RANAP comes fourth, unlike in a Direct
  // Transfer, where position 2 is the RANAP.
  const RUA__IEs::Cause cause = ies[2].value__().cause();
  const BITSTRING context_id = ies[1].value__().context__ID();
  // A Disconnect for an id that no entry holds ends the test here, before anything is delivered.
  const COMPONENT handler = f__comp__by__context__id(context_id);
  // Only a RANAP-Message IE is RANAP: a fourth IE of another id is passed over.
  if (ies.lengthof() > 3) {
    RANAP__PDU ranap;
    if (ies[3].id() != RUA__Constants::id__RANAP__Message)
      log_warning("RUA: a Disconnect's fourth IE is no RANAP message: passed over");
    else if (ranap_of(ies[3].value__().rANAP__Message(), ranap, of_context("a Disconnect", context_id)))
      f__handle__userData__RANAP(handler, ranap);
  }
  // RANAP carried by the Disconnect was sent above, so the handler gets it ahead of the release.
  // With no component connected to CLIENT there is nobody to tell, and only the entry is removed.
  if (CLIENT.check_port_state(CHARSTRING("Connected"))) {
    RUA__Disc__Ind ind;
    ind.cause() = cause;
    // Stays empty when the handler is already known to be gone, because the send is then not
    // tried; the warning in that case has no reason in brackets.
    std::string why;
    if (!handler_reachable(handler) || !kit::send_unless_ended([&] { CLIENT.send(ind, handler); }, why))
      log_warning("RUA: dropped the release of a connection whose handler has ended" + (why.empty() ? "" : " (" + why + ")"));
  }
  // Done whether or not the handler could be told, so the entry and its id are free again even if
  // the handler has ended.
  f__conn__table__del(context_id);
}

}  // namespace

// --- The altsteps ------------------------------------------------------------------------------

alt_status as__main__rua_instance() {
  TTCN_Location current_location(module_name, 0, TTCN_Location::LOCATION_ALTSTEP, "as_main_rua");
  RUA__PDU rua;
  RANAP__PDU ranap;
  RUA__Conn__Req conn_req;
  RUA__Disc__Req disc_req;
  COMPONENT client;
  // An empty queue gives ALT_MAYBE and a head that does not match gives ALT_NO. One "maybe" is
  // remembered so that the altstep as a whole reports it when no branch takes anything; returning
  // ALT_NO then would say that waiting is pointless.
  bool maybe = false;
  auto tried = [&maybe](alt_status s) {
    if (s == ALT_MAYBE) maybe = true;
    return s == ALT_YES;
  };

  // The branches are tried in order and the first that takes a message ends the pass, so one call
  // handles at most one message. RUA is looked at before CLIENT.
  if (tried(RUA.receive(tr__RUA__ConnectionlessTransfer(any_octets()), &rua))) {
    const auto& ies = rua.initiatingMessage().value__().connectionlessTransfer().protocolIEs();
    RANAP__PDU ranap;
    if (!ranap_of(ies[0].value__().rANAP__Message(), ranap, "a Connectionless Transfer")) return ALT_YES;
    const RANAP__PDU_template answer = CommonRanapUnitdataCallback(ranap);
    // A callback that has nothing to answer returns a template that is no specific value, such as
    // omit, and nothing is sent.
    if (answer.is_value()) send_connectionless(answer.valueof());
    return ALT_YES;
  }
  if (tried(RUA.receive(tr__RUA__Connect(), &rua))) {
    connect_from_gateway(rua);
    return ALT_YES;
  }
  if (tried(RUA.receive(tr__RUA__DirectTransfer(), &rua))) {
    const auto& ies = rua.initiatingMessage().value__().directTransfer().protocolIEs();
    // The handler is looked up before the RANAP is decoded, so an unknown context id ends the test
    // even when the payload would have been dropped.
    const COMPONENT handler = f__comp__by__context__id(ies[1].value__().context__ID());
    if (ranap_of(ies[2].value__().rANAP__Message(), ranap, of_context("a Direct Transfer", ies[1].value__().context__ID())))
      f__handle__userData__RANAP(handler, ranap);
    return ALT_YES;
  }
  if (tried(RUA.receive(tr__RUA__Disconnect__opt__ranap(), &rua))) {
    disconnect_from_gateway(rua);
    return ALT_YES;
  }
  // RANAP without a request around it belongs to the connection its sender already holds. The
  // entry supplies the domain and the id, and a sender without an entry ends the test.
  if (tried(CLIENT.receive(RANAP__PDU_template(ANY_VALUE), &ranap, any_compref, &client))) {
    const int i = (int)f__idx__by__comp(client);
    const BITSTRING context_id = id_bits((int)ConnectionTable[i].context__id());
    send_down(ts__RUA__DirectTransfer(ConnectionTable[i].domain(), context_id, enc__RANAP__PDU(ranap)));
    return ALT_YES;
  }
  if (tried(CLIENT.receive(RUA__Disc__Req_template(ANY_VALUE), &disc_req, any_compref, &client))) {
    const int i = (int)f__idx__by__comp(client);
    const BITSTRING context_id = id_bits((int)ConnectionTable[i].context__id());
    // Domain and id are copied out of the entry first, as the same branch deletes it after the
    // send.
    const CN__DomainIndicator domain = ConnectionTable[i].domain();
    if (disc_req.ranap().ispresent())
      send_down(ts__RUA__Disconnect(domain, context_id, disc_req.cause(),
                                    enc__RANAP__PDU((const RANAP__PDU&)disc_req.ranap())));
    else
      send_down(ts__RUA__Disconnect__no__ranap(domain, context_id, disc_req.cause()));
    // The handler's own release needs no reply from the gateway: the id may be drawn again at
    // once, and the handler gets no indication back.
    f__conn__table__del(context_id);
    return ALT_YES;
  }
  if (tried(CLIENT.receive(RUA__Conn__Req_template(ANY_VALUE), &conn_req, any_compref, &client))) {
    // Encoded once up front, because both an existing and a new connection send these octets.
    const OCTETSTRING octets = enc__RANAP__PDU(conn_req.ranap());
    const int i = idx_by_comp(client);
    // A handler that already has a connection keeps it: its request travels as a Direct Transfer
    // with the stored domain, and the request's own ps_domain is not looked at. Handlers can so
    // use the same request type for first and later messages.
    if (i >= 0) {
      send_down(ts__RUA__DirectTransfer(ConnectionTable[i].domain(), id_bits((int)ConnectionTable[i].context__id()),
                                        octets));
      return ALT_YES;
    }
    // A full table refuses the new connection: the handler hears of it at once.
    if (idx_by_context_id(-1) < 0) {
      TTCN_Logger::log_str(TTCN_Logger::USER_UNQUALIFIED, "RUA Connection table full!");
      RUA__Disc__Ind ind;
      ind.cause() = refusal_cause();
      CLIENT.send(ind, client);
      return ALT_YES;
    }
    // The id is drawn while the table is known to have a free entry, and nothing else runs between
    // the draw and the add, so the checks in f_conn_table_add hold.
    const BITSTRING context_id = f__gen__context__id();
    const CN__DomainIndicator domain(conn_req.ps__domain() ? CN__DomainIndicator::ps__domain
                                                           : CN__DomainIndicator::cs__domain);
    // The entry is made before the Connect leaves, so whatever the gateway sends back for this id
    // can be routed to the handler.
    f__conn__table__add(client, domain, context_id);
    send_down(ts__RUA__Connect(domain, context_id, RUA__IEs::Establishment__Cause::normal__call, octets));
    return ALT_YES;
  }
  // The catch-alls stand last because they match everything; moved up, they would swallow messages
  // the branches above are there to serve.
  if (tried(drop_stray_rua())) return ALT_YES;
  if (tried(drop_stray_client())) return ALT_YES;
  return maybe ? ALT_MAYBE : ALT_NO;
}

// This form and the activation as a default share as_main_rua_instance, which main_ calls directly
// inside its own alt.
void as__main__rua() { kit::run_altstep("as_main_rua", as__main__rua_instance); }
DEFAULT activate_as__main__rua() { return kit::activate("as_main_rua", as__main__rua_instance); }

// Answers a Reset sent by the gateway. It takes only a transfer whose payload decodes to a Reset
// and leaves others queued, which lets f_ranap_reset combine it with further branches.
alt_status as__reset__ack_instance() {
  TTCN_Location current_location(module_name, 0, TTCN_Location::LOCATION_ALTSTEP, "as_reset_ack");
  RUA__PDU rua;
  const alt_status s = RUA.receive(tr__RUA__ConnectionlessTransfer(decoded_ranap(RANAP__Templates::tr__RANAP__Reset())), &rua);
  if (s != ALT_YES) return s;
  const auto& ies = rua.initiatingMessage().value__().connectionlessTransfer().protocolIEs();
  // Decoding again cannot meet foreign octets, since the receive took the message only after its
  // content had decoded as a Reset.
  const RANAP__PDU reset = dec__RANAP__PDU(ies[0].value__().rANAP__Message());
  // The acknowledgement names the domain being reset, so a Reset for the PS domain is answered for
  // PS.
  send_connectionless(RANAP__Templates::f__ts__RANAP__ResetAck(reset_domain(reset)));
  return ALT_YES;
}

void as__reset__ack() { kit::run_altstep("as_reset_ack", as__reset__ack_instance); }
DEFAULT activate_as__reset__ack() { return kit::activate("as_reset_ack", as__reset__ack_instance); }

// --- The reset procedure and the main loop ------------------------------------------------------

void f__ranap__reset(const RANAP__IEs::CN__DomainIndicator& domain, const RANAP__IEs::GlobalRNC__ID_template& grnc_id) {
  TTCN_Location current_location(module_name, 0, TTCN_Location::LOCATION_FUNCTION, "f_ranap_reset");
  TIMER T("T", 5.0);
  // Turns the template into an optional value: omit leaves the IE out. Anything else must be one
  // specific value, because valueof raises an error for a wildcard.
  const OPTIONAL<RANAP__IEs::GlobalRNC__ID> grnc =
      grnc_id.get_selection() == OMIT_VALUE ? OPTIONAL<RANAP__IEs::GlobalRNC__ID>(OMIT_VALUE)
                                            : OPTIONAL<RANAP__IEs::GlobalRNC__ID>(grnc_id.valueof());
  send_connectionless(RANAP__Templates::f__ts__RANAP__Reset(RANAP__Templates::ts__RanapCause__om__intervention(), domain,
                                                            grnc));
  // Started once, outside the loop, so the five seconds cover the whole wait and dropped messages
  // do not extend it.
  T.start();
  const RUA__PDU_template reset_ack = tr__RUA__ConnectionlessTransfer(decoded_ranap(RANAP__Templates::tr__RANAP__ResetAck()));
  for (;;) {
    // The cases of the switch are positions in this list: 0 the acknowledgement, 1 as_reset_ack, 2
    // any other RUA message, 3 the timeout. The catch-all has to follow the first two, and
    // inserting a branch shifts the numbers.
    const size_t taken = kit::alt("file RUA_Emulation, the alt of f_ranap_reset",
                                  {[&] { return RUA.receive(reset_ack); }, [] { return as__reset__ack_instance(); },
                                   [&] { return RUA.receive(); }, [&] { return T.timeout(); }});
    switch (taken) {
    case 0:
      TTCN_Logger::log_str(TTCN_Logger::USER_UNQUALIFIED,
                           "RUA-RANAP: Received RESET-ACK in response to RESET, we're reay to go!");
      return;
    case 2:
      continue;  // anything else from the gateway is dropped while the procedure waits
    case 3:
      shut_down(__LINE__, "RUA-RANAP: Timeout waiting for RESET-ACK after sending RESET", CHARSTRING(""));
    default:
      return;  // the gateway's own reset answered, or a default took the event
    }
  }
}

// Stands in for the default argument. The stored template becomes omit in post_init_module, so
// this overload must not be called earlier.
void f__ranap__reset(const RANAP__IEs::CN__DomainIndicator& domain) {
  f__ranap__reset(domain, f__ranap__reset_grnc__id_defval);
}

void main_(const RuaOps& ops, const CHARSTRING& id) {
  TTCN_Location current_location(module_name, 0, TTCN_Location::LOCATION_FUNCTION, "main");
  // Callbacks and id are stored before the loop because as_main_rua hands them to every callback
  // it invokes.
  RUA__Emulation__CT_component_g__rua__id = id;
  RUA__Emulation__CT_component_g__rua__ops = ops;
  f__conn__table__init();
  // Never returns: the component serves messages until it is stopped or killed, or until a fault
  // ends the test.
  for (;;) kit::alt("file RUA_Emulation, the loop of main", {[] { return as__main__rua_instance(); }});
}

// --- Start entries and the runtime's hooks -----------------------------------------------------

namespace {

// This module's functions, started by name (kit/start_function.hh).
template <class... A>
void start_on(const COMPONENT& c, const char* function, const A&... args) {
  kit::start_on(c, module_name, function, args...);
}
using kit::run_started;

}  // namespace

// The name and the order of the arguments here must agree with the branch of the same name in
// start_ptc_function, which reads them back on the other component. That holds for each start
// entry below.
void start_f__context__id__known(const COMPONENT& c, const BITSTRING& id) { start_on(c, "f_context_id_known", id); }
void start_f__comp__known(const COMPONENT& c, const COMPONENT& client) { start_on(c, "f_comp_known", client); }
void start_f__context__id__by__comp(const COMPONENT& c, const COMPONENT& client) {
  start_on(c, "f_context_id_by_comp", client);
}
void start_f__idx__by__comp(const COMPONENT& c, const COMPONENT& client) { start_on(c, "f_idx_by_comp", client); }
void start_f__gen__context__id(const COMPONENT& c) { start_on(c, "f_gen_context_id"); }
void start_f__conn__table__init(const COMPONENT& c) { start_on(c, "f_conn_table_init"); }
void start_f__conn__table__add(const COMPONENT& c, const COMPONENT& comp_ref, const CN__DomainIndicator& domain,
                               const BITSTRING& id) {
  start_on(c, "f_conn_table_add", comp_ref, domain, id);
}
void start_f__conn__table__del(const COMPONENT& c, const BITSTRING& id) { start_on(c, "f_conn_table_del", id); }
void start_f__comp__by__context__id(const COMPONENT& c, const BITSTRING& id) {
  start_on(c, "f_comp_by_context_id", id);
}
void start_CommonRanapUnitdataCallback(const COMPONENT& c, const RANAP__PDU& ranap) {
  start_on(c, "CommonRanapUnitdataCallback", ranap);
}
void start_f__handle__userData__RANAP(const COMPONENT& c, const COMPONENT& client, const RANAP__PDU& ranap) {
  start_on(c, "f_handle_userData_RANAP", client, ranap);
}
void start_f__ranap__reset(const COMPONENT& c, const RANAP__IEs::CN__DomainIndicator& domain,
                           const RANAP__IEs::GlobalRNC__ID_template& grnc_id) {
  start_on(c, "f_ranap_reset", domain, grnc_id);
}
void start_main_(const COMPONENT& c, const RuaOps& ops, const CHARSTRING& id) { start_on(c, "main", ops, id); }

// Runs on the started component: picks the function by name and unpacks its arguments from buf.
// Return values are discarded, as nobody is there to receive them. FALSE means that this module
// has no such function.
static boolean start_ptc_function(const char* name, Text_Buf& buf) {
  using Domain = CN__DomainIndicator;
  if (strcmp(name, "f_context_id_known") == 0)
    return run_started<BITSTRING>(name, buf, [](const BITSTRING& id) { (void)f__context__id__known(id); });
  if (strcmp(name, "f_comp_known") == 0)
    return run_started<COMPONENT>(name, buf, [](const COMPONENT& c) { (void)f__comp__known(c); });
  if (strcmp(name, "f_context_id_by_comp") == 0)
    return run_started<COMPONENT>(name, buf, [](const COMPONENT& c) { (void)f__context__id__by__comp(c); });
  if (strcmp(name, "f_idx_by_comp") == 0)
    return run_started<COMPONENT>(name, buf, [](const COMPONENT& c) { (void)f__idx__by__comp(c); });
  if (strcmp(name, "f_gen_context_id") == 0) return run_started<>(name, buf, [] { (void)f__gen__context__id(); });
  if (strcmp(name, "f_conn_table_init") == 0) return run_started<>(name, buf, [] { f__conn__table__init(); });
  if (strcmp(name, "f_conn_table_add") == 0)
    return run_started<COMPONENT, Domain, BITSTRING>(
        name, buf, [](const COMPONENT& c, const Domain& d, const BITSTRING& id) { f__conn__table__add(c, d, id); });
  // A table function started this way works on the table of the component it runs on, not on that
  // of the component that started it.
  if (strcmp(name, "f_conn_table_del") == 0)
    return run_started<BITSTRING>(name, buf, [](const BITSTRING& id) { f__conn__table__del(id); });
  if (strcmp(name, "f_comp_by_context_id") == 0)
    return run_started<BITSTRING>(name, buf, [](const BITSTRING& id) { (void)f__comp__by__context__id(id); });
  if (strcmp(name, "CommonRanapUnitdataCallback") == 0)
    return run_started<RANAP__PDU>(name, buf, [](const RANAP__PDU& p) { (void)CommonRanapUnitdataCallback(p); });
  if (strcmp(name, "f_handle_userData_RANAP") == 0)
    return run_started<COMPONENT, RANAP__PDU>(
        name, buf, [](const COMPONENT& c, const RANAP__PDU& p) { f__handle__userData__RANAP(c, p); });
  // The domain here is the RANAP type, not the RUA type that Domain abbreviates above; the two
  // differ although their names match.
  if (strcmp(name, "f_ranap_reset") == 0)
    return run_started<RANAP__IEs::CN__DomainIndicator, RANAP__IEs::GlobalRNC__ID_template>(
        name, buf, [](const RANAP__IEs::CN__DomainIndicator& d, const RANAP__IEs::GlobalRNC__ID_template& g) {
          f__ranap__reset(d, g);
        });
  if (strcmp(name, "main") == 0)
    return run_started<RuaOps, CHARSTRING>(name, buf, [](const RuaOps& ops, const CHARSTRING& id) { main_(ops, id); });
  return FALSE;
}

static boolean set_module_param(Module_Param& param) {
  // FALSE leaves a parameter of another name unclaimed instead of raising an error here.
  if (strcmp(param.get_id()->get_current_name(), "mp_max_context_id") != 0) return FALSE;
  mp__max__context__id.set_param(param);
  return TRUE;
}

static void log_module_param() {
  TTCN_Logger::log_event_str("mp_max_context_id := ");
  mp__max__context__id.log();
}

static boolean init_comp_type(const char* component_type, boolean) {
  // A handler component gets only its one port; the table, the callbacks and CLIENT belong to the
  // emulation component.
  if (strcmp(component_type, "RUA_ConnHdlr") == 0) {
    RUA__ConnHdlr_component_RUA.activate_port();
    return TRUE;
  }
  if (strcmp(component_type, "RUA_Emulation_CT") == 0) {
    RUA.activate_port();
    CLIENT.activate_port();
    // Clears what an earlier component in this process may have left. The entries have no values
    // afterwards, and f_conn_table_init, called from main_, makes them free entries.
    for (ConnectionData& entry : RUA__Emulation__CT_component_ConnectionTable) entry.clean_up();
    RUA__Emulation__CT_component_g__rua__id.clean_up();
    RUA__Emulation__CT_component_g__rua__ops.clean_up();
    return TRUE;
  }
  return FALSE;
}

static boolean init_system_port(const char* component_type, const char* port_name) {
  // Both the component type and the port name are needed to choose, as "RUA" names a different
  // port in each of the two types.
  return kit::start_system_port({{"RUA_ConnHdlr", "RUA", RUA__ConnHdlr_component_RUA},
                                 {"RUA_Emulation_CT", "RUA", RUA},
                                 {"RUA_Emulation_CT", "CLIENT", CLIENT}},
                                component_type, port_name);
}

KIT_MODULE_OBJECT_WITH_HOOKS(module_name, set_module_param, log_module_param, init_comp_type, init_system_port,
                             start_ptc_function, NULL);

// Shared by both start-up phases so that they cannot disagree. Being static, the list keeps its
// array for as long as the program runs.
static const std::initializer_list<TTCN_Module*> imports = {
    &Iuh__Emulation::module_object, &RANAP__Types::module_object, &RANAP__Templates::module_object,
    &RUA__Templates::module_object};

void pre_init_module() {
  // f_ranap_reset is overloaded, and the type of this pointer selects the form with two arguments.
  // That is the form the start entry and start_ptc_function use.
  void (*reset)(const RANAP__IEs::CN__DomainIndicator&, const RANAP__IEs::GlobalRNC__ID_template&) = &f__ranap__reset;
  kit::pre_init(
      module_object, imports,
      {{"f_context_id_known", (genericfunc_t)&f__context__id__known, (genericfunc_t)&start_f__context__id__known},
       {"f_comp_known", (genericfunc_t)&f__comp__known, (genericfunc_t)&start_f__comp__known},
       {"f_context_id_by_comp", (genericfunc_t)&f__context__id__by__comp,
        (genericfunc_t)&start_f__context__id__by__comp},
       {"f_idx_by_comp", (genericfunc_t)&f__idx__by__comp, (genericfunc_t)&start_f__idx__by__comp},
       {"f_gen_context_id", (genericfunc_t)&f__gen__context__id, (genericfunc_t)&start_f__gen__context__id},
       {"f_conn_table_init", (genericfunc_t)&f__conn__table__init, (genericfunc_t)&start_f__conn__table__init},
       {"f_conn_table_add", (genericfunc_t)&f__conn__table__add, (genericfunc_t)&start_f__conn__table__add},
       {"f_conn_table_del", (genericfunc_t)&f__conn__table__del, (genericfunc_t)&start_f__conn__table__del},
       {"f_comp_by_context_id", (genericfunc_t)&f__comp__by__context__id,
        (genericfunc_t)&start_f__comp__by__context__id},
       {"CommonRanapUnitdataCallback", (genericfunc_t)&CommonRanapUnitdataCallback,
        (genericfunc_t)&start_CommonRanapUnitdataCallback},
       {"f_handle_userData_RANAP", (genericfunc_t)&f__handle__userData__RANAP,
        (genericfunc_t)&start_f__handle__userData__RANAP},
       {"f_ranap_reset", (genericfunc_t)reset, (genericfunc_t)&start_f__ranap__reset},
       {"main", (genericfunc_t)&main_, (genericfunc_t)&start_main_}},
      {{"as_reset_ack", (genericfunc_t)&as__reset__ack_instance, (genericfunc_t)&activate_as__reset__ack,
        (genericfunc_t)&as__reset__ack},
       {"as_main_rua", (genericfunc_t)&as__main__rua_instance, (genericfunc_t)&activate_as__main__rua,
        (genericfunc_t)&as__main__rua}},
      [] {
        // The default is set at pre-initialisation, so a configured value that arrives later
        // through set_module_param replaces it.
        mp__max__context__id = 16777215;
        module_object.add_modulepar("mp_max_context_id");
      });
}

void post_init_module() {
  // The omit default is assigned here instead of at its definition, so it is in place once the
  // module's start-up is complete.
  kit::post_init(module_object, imports, [] { f__ranap__reset_grnc__id_defval = OMIT_VALUE; });
}

}  // namespace RUA__Emulation
