// RUA_Templates: building the RUA message templates from their parameters (see the header).
#include "zuvoz/iuh/RUA_Templates.hh"

#include "kit/hand_written_module.hh"
#include "kit/ie_templates.hh"

namespace RUA__Templates {

namespace {

using namespace RUA__Constants;
using RUA__CommonDataTypes::Criticality;
using RUA__CommonDataTypes::Criticality_template;

// Serves both as the source name in each template's location record and as the name passed to the
// module object further down, so the two stay the same.
const char source_name[] = "RUA_Templates";

// The digest that identifies this module's source to the runtime.
const unsigned char module_checksum[] = {0x52, 0x55, 0x41, 0x5f, 0x54, 0x65, 0x6d, 0x70,
                                         0x6c, 0x61, 0x74, 0x65, 0x73, 0x00, 0x01, 0x00};

// What the template reports to the runtime's location tracking while it builds.
#define RUA_TEMPLATE(name) \
  TTCN_Location current_location(source_name, __LINE__, TTCN_Location::LOCATION_TEMPLATE, name)

// An IE of a message, apart from the container it goes in: criticality reject (every IE the
// templates name has it in its IE set) and the value `set` gives the open type.
template <class Set>
auto ie(const INTEGER& id, Set set) {
  // Captures id and set by value because the filler runs later, inside message(), after the
  // parameters of ie() are gone. The generic field parameter lets one filler serve every message,
  // although each message has its own IE field type.
  return [=](auto& field) {
    field.id() = id;
    // This also binds the receive templates: accepted() relaxes only the criticality of the PDU,
    // so a received IE whose own criticality is ignore does not match.
    field.criticality() = Criticality::reject;
    set(field.value__());
  };
}

// The id and the open type alternative set here must belong together, and the same goes for the
// four helpers below. The inner lambda copies the template, so the filler does not depend on the
// caller's argument staying alive.
auto domain_ie(const CN__DomainIndicator_template& domain) {
  return ie(id__CN__DomainIndicator, [=](auto& v) { v.cN__DomainIndicator() = domain; });
}
auto context_ie(const BITSTRING_template& context_id) {
  return ie(id__Context__ID, [=](auto& v) { v.context__ID() = context_id; });
}
auto est_cause_ie(const Establishment__Cause_template& est_cause) {
  return ie(id__Establishment__Cause, [=](auto& v) { v.establishment__Cause() = est_cause; });
}
auto cause_ie(const Cause_template& cause) {
  return ie(id__Cause, [=](auto& v) { v.cause() = cause; });
}
auto ranap_ie(const OCTETSTRING_template& ranap_msg) {
  return ie(id__RANAP__Message, [=](auto& v) { v.rANAP__Message() = ranap_msg; });
}

// Runs a filler on a fresh field. Field comes first and must be given explicitly, since it appears
// only in the return type and cannot be deduced; Fill is deduced.
template <class Field, class Fill>
Field field_of(const Fill& fill) {
  Field f;
  fill(f);
  return f;
}

// Whether a message template ends with its named IEs or lets further IEs follow them.
enum class Tail { none, others };

// A RUA message in its PDU, always an initiating message: the procedure code, the PDU
// criticality, the message that `choose(value_)` selects, its IEs in order and no protocol
// extensions.
template <class Choose, class... Fills>
RUA__PDU_template message(const INTEGER& procedure, const Criticality_template& criticality, Choose choose, Tail tail,
                          const Fills&... fills) {
  RUA__PDU_template t;
  // The lambda captures by reference, so it can use choose, tail and fills only while message() is
  // still running.
  kit::envelope(t.initiatingMessage(), procedure, criticality, [&](auto& value) {
    auto& m = choose(value);
    using Message = std::decay_t<decltype(m)>;
    using IEs = kit::ies_of_t<Message>;
    using Field = kit::ie_field_template_t<Message>;
    // The pack expansion keeps the argument order, so the order in which a template function lists
    // its fillers is the IE order in the message. For ts__RUA__Disconnect that gives domain at 0,
    // context id at 1, cause at 2 and RANAP message at 3. Tail is an ordinary runtime argument, so
    // both branches are compiled for every message type.
    m.protocolIEs() = tail == Tail::others ? kit::in_order_then_others<IEs>(field_of<Field>(fills)...)
                                           : kit::in_order<IEs>(field_of<Field>(fills)...);
    // In a receive template omit is a condition too: a PDU that carries protocol extensions does
    // not match.
    m.protocolExtensions() = OMIT_VALUE;
  });
  return t;
}

// What we send: reject, as the RUA emulation has always sent.
Criticality_template sent() { return Criticality_template(Criticality::reject); }

// What we accept: our own reject, and ignore, the criticality of every RUA elementary procedure
// and so what a conformant gateway sends.
Criticality_template accepted() {
  Criticality_template t;
  // The size must equal the number of items assigned below, here indices 0 and 1. A value list
  // matches if one of its items does, so criticality notify is refused. It has no single value,
  // which makes the result fit for matching but not for sending.
  t.set_type(VALUE_LIST, 2);
  t.list_item(0) = Criticality::reject;
  t.list_item(1) = Criticality::ignore;
  return t;
}

// These selectors pick the message alternative that message() fills. The explicit reference return
// matters: a plain auto would return a copy, to which the reference in message() could not bind.
auto connect_ = [](auto& v) -> auto& { return v.connect__(); };
auto direct_transfer = [](auto& v) -> auto& { return v.directTransfer(); };
auto disconnect_ = [](auto& v) -> auto& { return v.disconnect__(); };
auto connectionless_transfer = [](auto& v) -> auto& { return v.connectionlessTransfer(); };

}  // namespace

// The header's default arguments refer to these objects and are evaluated at each call, so a
// receive template called without arguments is usable only after post_init_module() has set them.
CN__DomainIndicator_template tr__RUA__Connect_domain_defval;
BITSTRING_template tr__RUA__Connect_context__id_defval;
Establishment__Cause_template tr__RUA__Connect_est__cause_defval;
OCTETSTRING_template tr__RUA__Connect_ranap__msg_defval;
CN__DomainIndicator_template tr__RUA__DirectTransfer_domain_defval;
BITSTRING_template tr__RUA__DirectTransfer_context__id_defval;
OCTETSTRING_template tr__RUA__DirectTransfer_ranap__msg_defval;
CN__DomainIndicator_template tr__RUA__Disconnect_domain_defval;
BITSTRING_template tr__RUA__Disconnect_context__id_defval;
Cause_template tr__RUA__Disconnect_cause_defval;
OCTETSTRING_template tr__RUA__Disconnect_ranap__msg_defval;
CN__DomainIndicator_template tr__RUA__Disconnect__opt__ranap_domain_defval;
BITSTRING_template tr__RUA__Disconnect__opt__ranap_context__id_defval;
Cause_template tr__RUA__Disconnect__opt__ranap_cause_defval;
OCTETSTRING_template tr__RUA__ConnectionlessTransfer_ranap__msg_defval;

Cause_template ts__RUA__Cause(const CauseRadioNetwork_template& cause) {
  // The location object lives until the function returns, so errors raised while the template is
  // built are reported under this name. The string is the TTCN-3 name, with single underscores
  // where the C++ name has double ones.
  RUA_TEMPLATE("ts_RUA_Cause");
  Cause_template t;
  // Accessing the alternative selects it in the union template, so the result stands for a radio
  // network cause and no other cause group. It can be passed as the cause of the Disconnect
  // templates.
  t.radioNetwork() = cause;
  return t;
}

RUA__PDU_template ts__RUA__Connect(const CN__DomainIndicator_template& domain, const BITSTRING_template& context_id,
                                   const Establishment__Cause_template& est_cause,
                                   const OCTETSTRING_template& ranap_msg) {
  RUA_TEMPLATE("ts_RUA_Connect");
  return message(id__Connect, sent(), connect_, Tail::none, domain_ie(domain), context_ie(context_id),
                 est_cause_ie(est_cause), ranap_ie(ranap_msg));
}

// Differs from the send form only in the PDU criticality. The IEs must come in this order with
// nothing after the RANAP message; a parameter left at its default accepts any value, but its IE
// must still be present.
RUA__PDU_template tr__RUA__Connect(const CN__DomainIndicator_template& domain, const BITSTRING_template& context_id,
                                   const Establishment__Cause_template& est_cause,
                                   const OCTETSTRING_template& ranap_msg) {
  RUA_TEMPLATE("tr_RUA_Connect");
  return message(id__Connect, accepted(), connect_, Tail::none, domain_ie(domain), context_ie(context_id),
                 est_cause_ie(est_cause), ranap_ie(ranap_msg));
}

RUA__PDU_template ts__RUA__DirectTransfer(const CN__DomainIndicator_template& domain,
                                          const BITSTRING_template& context_id, const OCTETSTRING_template& ranap_msg) {
  RUA_TEMPLATE("ts_RUA_DirectTransfer");
  return message(id__DirectTransfer, sent(), direct_transfer, Tail::none, domain_ie(domain), context_ie(context_id),
                 ranap_ie(ranap_msg));
}

RUA__PDU_template tr__RUA__DirectTransfer(const CN__DomainIndicator_template& domain,
                                          const BITSTRING_template& context_id, const OCTETSTRING_template& ranap_msg) {
  RUA_TEMPLATE("tr_RUA_DirectTransfer");
  return message(id__DirectTransfer, accepted(), direct_transfer, Tail::none, domain_ie(domain),
                 context_ie(context_id), ranap_ie(ranap_msg));
}

RUA__PDU_template ts__RUA__Disconnect(const CN__DomainIndicator_template& domain, const BITSTRING_template& context_id,
                                      const Cause_template& cause, const OCTETSTRING_template& ranap_msg) {
  RUA_TEMPLATE("ts_RUA_Disconnect");
  return message(id__Disconnect, sent(), disconnect_, Tail::none, domain_ie(domain), context_ie(context_id),
                 cause_ie(cause), ranap_ie(ranap_msg));
}

// Leaves the RANAP IE out altogether instead of sending an empty one. The resulting three-IE
// message fits tr__RUA__Disconnect__opt__ranap but not tr__RUA__Disconnect, which expects a fourth
// IE.
RUA__PDU_template ts__RUA__Disconnect__no__ranap(const CN__DomainIndicator_template& domain,
                                                 const BITSTRING_template& context_id, const Cause_template& cause) {
  RUA_TEMPLATE("ts_RUA_Disconnect_no_ranap");
  return message(id__Disconnect, sent(), disconnect_, Tail::none, domain_ie(domain), context_ie(context_id),
                 cause_ie(cause));
}

RUA__PDU_template tr__RUA__Disconnect(const CN__DomainIndicator_template& domain, const BITSTRING_template& context_id,
                                      const Cause_template& cause, const OCTETSTRING_template& ranap_msg) {
  RUA_TEMPLATE("tr_RUA_Disconnect");
  return message(id__Disconnect, accepted(), disconnect_, Tail::none, domain_ie(domain), context_ie(context_id),
                 cause_ie(cause), ranap_ie(ranap_msg));
}

// Tail::others makes this match a Disconnect with three IEs as well as one with four. Whatever
// follows the cause is not checked, so a caller that wants the RANAP message has to look for it
// among the received IEs.
RUA__PDU_template tr__RUA__Disconnect__opt__ranap(const CN__DomainIndicator_template& domain,
                                                  const BITSTRING_template& context_id, const Cause_template& cause) {
  RUA_TEMPLATE("tr_RUA_Disconnect_opt_ranap");
  return message(id__Disconnect, accepted(), disconnect_, Tail::others, domain_ie(domain), context_ie(context_id),
                 cause_ie(cause));
}

// The only message here without domain and context id: it belongs to no connection, so the RANAP
// message sits at IE position 0.
RUA__PDU_template ts__RUA__ConnectionlessTransfer(const OCTETSTRING_template& ranap_msg) {
  RUA_TEMPLATE("ts_RUA_ConnectionlessTransfer");
  return message(id__ConnectionlessTransfer, sent(), connectionless_transfer, Tail::none, ranap_ie(ranap_msg));
}

RUA__PDU_template tr__RUA__ConnectionlessTransfer(const OCTETSTRING_template& ranap_msg) {
  RUA_TEMPLATE("tr_RUA_ConnectionlessTransfer");
  return message(id__ConnectionlessTransfer, accepted(), connectionless_transfer, Tail::none, ranap_ie(ranap_msg));
}

KIT_MODULE_OBJECT(source_name);

void pre_init_module() { kit::pre_init(module_object, {&RUA__PDU__Descriptions::module_object}); }

// The default values of the templates' parameters.
static void set_default_values() {
  // ANY_VALUE accepts any value that is present, but not an omitted one. A new defaulted receive
  // parameter needs its object defined above, declared extern in the header and assigned here;
  // without the assignment its default stays uninitialised.
  tr__RUA__Connect_domain_defval = ANY_VALUE;
  tr__RUA__Connect_context__id_defval = ANY_VALUE;
  tr__RUA__Connect_est__cause_defval = ANY_VALUE;
  tr__RUA__Connect_ranap__msg_defval = ANY_VALUE;
  tr__RUA__DirectTransfer_domain_defval = ANY_VALUE;
  tr__RUA__DirectTransfer_context__id_defval = ANY_VALUE;
  tr__RUA__DirectTransfer_ranap__msg_defval = ANY_VALUE;
  tr__RUA__Disconnect_domain_defval = ANY_VALUE;
  tr__RUA__Disconnect_context__id_defval = ANY_VALUE;
  tr__RUA__Disconnect_cause_defval = ANY_VALUE;
  tr__RUA__Disconnect_ranap__msg_defval = ANY_VALUE;
  tr__RUA__Disconnect__opt__ranap_domain_defval = ANY_VALUE;
  tr__RUA__Disconnect__opt__ranap_context__id_defval = ANY_VALUE;
  tr__RUA__Disconnect__opt__ranap_cause_defval = ANY_VALUE;
  tr__RUA__ConnectionlessTransfer_ranap__msg_defval = ANY_VALUE;
}

// Hands set_default_values over as a function for kit::post_init to run, instead of calling it
// here.
void post_init_module() { kit::post_init(module_object, {}, set_default_values); }

}  // namespace RUA__Templates
