// HNBAP_Templates: building the HNBAP message templates from their parameters (see the header).
#include "zuvoz/iuh/HNBAP_Templates.hh"

#include "kit/hand_written_module.hh"
#include "kit/ie_templates.hh"
#include "platform/Vexolan_Types/Vexolan_Types.hh"

namespace HNBAP__Templates {

namespace {

using namespace HNBAP__Constants;
using namespace HNBAP__IEs;
using HNBAP__CommonDataTypes::Criticality;

// Builds whole HNBAP messages as templates, to be sent or to be matched against received ones. A
// public function sets the current location, then calls `message` with a PDU kind, a procedure
// code, a message selector, a form and one setter for each IE. `message` selects the nested
// alternatives in place, turns the setters into list fields in argument order and returns the
// finished PDU template. The `ts_` functions use Form::send and the `tr_` functions one of the two
// receive forms. Default parameter values are filled in at post-initialisation, so templates that
// rely on them must not be built earlier.
const char source_name[] = "HNBAP_Templates";

// The digest that identifies this module's source to the runtime.
const unsigned char module_checksum[] = {0x48, 0x4e, 0x42, 0x41, 0x50, 0x5f, 0x54, 0x65,
                                         0x6d, 0x70, 0x6c, 0x61, 0x74, 0x65, 0x73, 0x01};

// What the template reports to the runtime's location tracking while it builds.
#define HNBAP_TEMPLATE(name) \
  TTCN_Location current_location(source_name, __LINE__, TTCN_Location::LOCATION_TEMPLATE, name)

// `reject` is also the criticality that `message` gives to the procedure itself, whatever the
// criticality of its IEs. Only the cause, the registration cause and the UE capabilities use
// `ignore`.
constexpr Criticality::enum_type reject = Criticality::reject, ignore = Criticality::ignore;

// An IE of a message, apart from the container it goes in: its id, its criticality and the value
// `set` gives the open type.
template <class Set>
auto ie(const INTEGER& id, Criticality::enum_type criticality, Set set) {
  // The lambda outlives this call, so it has to copy: `criticality` and `set` are this function's
  // own parameters and would dangle if captured by reference. The caller must pair the id with the
  // matching alternative in `set`, as id__LAC with `lAC()`.
  return [=](auto& field) {
    field.id() = id;
    field.criticality() = criticality;
    set(field.value__());
  };
}

// Turns a setter into a field. `Field` is given explicitly because each message has its own field
// type, which the setter does not know until it is called here.
template <class Field, class Fill>
Field field_of(const Fill& fill) {
  Field f;
  fill(f);
  return f;
}

// Send or receive: whether the IE list ends with the named IEs or lets further IEs follow, and
// the message's protocol extensions (none sent; any or none taken).
enum class Form { send, receive, receive_then_others };

// An HNBAP message in its PDU: the kind that `kind(pdu)` selects, the procedure code,
// criticality reject, the message that `choose(value_)` selects and its IEs in order.
template <class Kind, class Choose, class... Fills>
HNBAP__PDU_template message(Kind kind, const INTEGER& procedure, Choose choose, Form form, const Fills&... fills) {
  // All later writes go through references into this one object, so the setters have finished
  // their work on it by the time it is returned.
  HNBAP__PDU_template t;
  kit::envelope(kind(t), procedure, reject, [&](auto& value) {
    // The `auto&` is essential: a plain `auto` would fill a copy and leave the PDU without its
    // IEs. The list and field types are then derived from this message's type, with the reference
    // stripped off first.
    auto& m = choose(value);
    using Message = std::decay_t<decltype(m)>;
    using IEs = kit::ies_of_t<Message>;
    using Field = kit::ie_field_template_t<Message>;
    // The pack expands in argument order, so the order of the setters in a call is the order of
    // the IEs on the wire. With `in_order`, a message with one IE more does not match; the other
    // form takes extra IEs, but only after the named ones.
    m.protocolIEs() = form == Form::receive_then_others ? kit::in_order_then_others<IEs>(field_of<Field>(fills)...)
                                                        : kit::in_order<IEs>(field_of<Field>(fills)...);
    // Both receive forms share the second branch; they differ only in the IE list.
    if (form == Form::send)
      m.protocolExtensions() = OMIT_VALUE;
    else
      m.protocolExtensions() = ANY_OR_OMIT;
  });
  return t;
}

// Without `-> auto&` these lambdas would return by value, and `message` would fill a copy instead
// of the PDU. Calling the accessor is also what selects the alternative.
auto initiating = [](HNBAP__PDU_template& t) -> auto& { return t.initiatingMessage(); };
auto successful = [](HNBAP__PDU_template& t) -> auto& { return t.successfulOutcome(); };
auto unsuccessful = [](HNBAP__PDU_template& t) -> auto& { return t.unsuccessfulOutcome(); };

// The seven IEs of an HNB Register Request.
HNBAP__PDU_template hnb_register_request(Form form, const OCTETSTRING_template& hNB_Identity_Info,
                                         const OCTETSTRING_template& plmnid, const BITSTRING_template& cell_identity,
                                         const OCTETSTRING_template& lac, const OCTETSTRING_template& rac,
                                         const OCTETSTRING_template& sac) {
  // The setters below may capture by reference because they run inside this call, while the
  // parameters are still alive. Sending and receiving share the whole list and differ only in
  // `form`.
  return message(
      initiating, id__HNBRegister, [](auto& v) -> auto& { return v.hNBRegisterRequest(); }, form,
      ie(id__HNB__Identity, reject,
         [&](auto& v) {
           v.hNB__Identity().hNB__Identity__Info() = hNB_Identity_Info;
           v.hNB__Identity().iE__Extensions() = OMIT_VALUE;
         }),
      ie(id__HNB__Location__Information, reject,
         [](auto& v) {
           auto& location = v.hNB__Location__Information();
           // These omissions also hold for the receive form: a request that carries macro coverage
           // information or coordinates does not match. The location IE is the only one of the
           // seven without a parameter.
           location.macroCoverageInfo() = OMIT_VALUE;
           location.geographicalCoordinates() = OMIT_VALUE;
           location.iE__Extensions() = OMIT_VALUE;
         }),
      ie(id__PLMNidentity, reject, [&](auto& v) { v.pLMNidentity() = plmnid; }),
      ie(id__CellIdentity, reject, [&](auto& v) { v.cellIdentity() = cell_identity; }),
      ie(id__LAC, reject, [&](auto& v) { v.lAC() = lac; }), ie(id__RAC, reject, [&](auto& v) { v.rAC() = rac; }),
      ie(id__SAC, reject, [&](auto& v) { v.sAC() = sac; }));
}

// Like the helpers below, this copies its argument into the setter, which runs only later, inside
// `message`. The same helper serves the sent and the received accept.
auto rnc_id_ie(const INTEGER_template& rnc_id) {
  return ie(id__RNC__ID, reject, [=](auto& v) { v.rNC__ID() = rnc_id; });
}
// Shared by both reject messages and by the de-registration, so a change of criticality here
// reaches all of them.
auto cause_ie(const Cause_template& cause) {
  return ie(id__Cause, ignore, [=](auto& v) { v.cause() = cause; });
}
auto ue_identity_ie(const UE__Identity_template& ue_id) {
  return ie(id__UE__Identity, reject, [=](auto& v) { v.uE__Identity() = ue_id; });
}
auto context_ie(const BITSTRING_template& context_id) {
  return ie(id__Context__ID, reject, [=](auto& v) { v.context__ID() = context_id; });
}
// The cause is fixed for both directions, so the receive template for a UE Register Request takes
// only registrations with the cause `normal`.
auto normal_registration_ie() {
  return ie(id__Registration__Cause, ignore, [](auto& v) { v.registration__Cause() = Registration__Cause::normal; });
}
// Criticality ignore where the IE set says reject: what the gateways expect of an HNB.
template <class Fill>
auto ue_capabilities_ie(Fill fill) {
  return ie(id__UE__Capabilities, ignore, [=](auto& v) { fill(v.uE__Capabilities()); });
}

// Selectors used by more than one template; the others are written where they are needed. They
// must go with the right kind: requests with `initiating`, accepts with `successful`, rejects with
// `unsuccessful`.
auto hnb_register_accept = [](auto& v) -> auto& { return v.hNBRegisterAccept(); };
auto hnb_register_reject = [](auto& v) -> auto& { return v.hNBRegisterReject(); };
auto ue_register_request = [](auto& v) -> auto& { return v.uERegisterRequest(); };
auto ue_register_accept = [](auto& v) -> auto& { return v.uERegisterAccept(); };
auto ue_register_reject = [](auto& v) -> auto& { return v.uERegisterReject(); };

}  // namespace

// Default arguments for the receive templates, named after template and parameter. They are plain
// globals that hold no value until `set_default_values` has run.
OCTETSTRING_template tr__HNBAP__HNBRegisterRequest_hNB__Identity__Info_defval;
OCTETSTRING_template tr__HNBAP__HNBRegisterRequest_plmnid_defval;
BITSTRING_template tr__HNBAP__HNBRegisterRequest_cell__identity_defval;
OCTETSTRING_template tr__HNBAP__HNBRegisterRequest_lac_defval;
OCTETSTRING_template tr__HNBAP__HNBRegisterRequest_rac_defval;
OCTETSTRING_template tr__HNBAP__HNBRegisterRequest_sac_defval;
INTEGER_template tr__HNBAP__HNBRegisterAccept_rnc__id_defval;
Cause_template tr__HNBAP__HNBRegisterReject_cause_defval;
Cause_template tr__HNBAP__UERegisterReject_cause_defval;

// Wraps a radio network cause in the outer choice, ready for the templates that take a whole
// Cause: `overload` becomes radioNetwork with `overload`. Causes from the other three groups must
// be built by the caller.
Cause_template ts__HnbapCause(const CauseRadioNetwork_template& cause) {
  // Declares a local object, so the location applies until the function returns; it has to come
  // before the building starts. `__LINE__` gives the line of this use, not that of the macro.
  HNBAP_TEMPLATE("ts_HnbapCause");
  Cause_template t;
  t.radioNetwork() = cause;
  return t;
}

HNBAP__PDU_template ts__HNBAP__HNBRegisterRequest(const OCTETSTRING_template& hNB_Identity_Info,
                                                  const OCTETSTRING_template& plmnid,
                                                  const BITSTRING_template& cell_identity,
                                                  const OCTETSTRING_template& lac, const OCTETSTRING_template& rac,
                                                  const OCTETSTRING_template& sac) {
  HNBAP_TEMPLATE("ts_HNBAP_HNBRegisterRequest");
  return hnb_register_request(Form::send, hNB_Identity_Info, plmnid, cell_identity, lac, rac, sac);
}

HNBAP__PDU_template tr__HNBAP__HNBRegisterRequest(const OCTETSTRING_template& hNB_Identity_Info,
                                                  const OCTETSTRING_template& plmnid,
                                                  const BITSTRING_template& cell_identity,
                                                  const OCTETSTRING_template& lac, const OCTETSTRING_template& rac,
                                                  const OCTETSTRING_template& sac) {
  HNBAP_TEMPLATE("tr_HNBAP_HNBRegisterRequest");
  // Form::receive asks for exactly the seven IEs in their fixed order, with no others after them.
  return hnb_register_request(Form::receive, hNB_Identity_Info, plmnid, cell_identity, lac, rac, sac);
}

HNBAP__PDU_template ts__HNBAP__HNBRegisterAccept(const INTEGER_template& rnc_id) {
  HNBAP_TEMPLATE("ts_HNBAP_HNBRegisterAccept");
  return message(successful, id__HNBRegister, hnb_register_accept, Form::send, rnc_id_ie(rnc_id));
}

// Takes the RNC-ID as the only IE: an accept with anything after it does not match, unlike the
// reject below.
HNBAP__PDU_template tr__HNBAP__HNBRegisterAccept(const INTEGER_template& rnc_id) {
  HNBAP_TEMPLATE("tr_HNBAP_HNBRegisterAccept");
  return message(successful, id__HNBRegister, hnb_register_accept, Form::receive, rnc_id_ie(rnc_id));
}

HNBAP__PDU_template ts__HNBAP__HNBRegisterReject(const Cause_template& cause) {
  HNBAP_TEMPLATE("ts_HNBAP_HNBRegisterReject");
  return message(unsuccessful, id__HNBRegister, hnb_register_reject, Form::send, cause_ie(cause));
}

HNBAP__PDU_template tr__HNBAP__HNBRegisterReject(const Cause_template& cause) {
  HNBAP_TEMPLATE("tr_HNBAP_HNBRegisterReject");
  // The cause must come first, but other IEs may follow it, so a reject with more detail still
  // matches.
  return message(unsuccessful, id__HNBRegister, hnb_register_reject, Form::receive_then_others, cause_ie(cause));
}

HNBAP__PDU_template ts__HNBAP__UERegisterRequest(const UE__Identity_template& ue_id) {
  HNBAP_TEMPLATE("ts_HNBAP_UERegisterRequest");
  return message(initiating, id__UERegister, ue_register_request, Form::send, ue_identity_ie(ue_id),
                 normal_registration_ie(), ue_capabilities_ie([](auto& c) {
                   // The sent capabilities are fixed rather than passed in; a test that needs
                   // other ones has to change the returned template.
                   c.access__stratum__release__indicator() = Access__stratum__release__indicator::rel__8__and__beyond;
                   c.csg__capability() = CSG__Capability::not__csg__capable;
                   c.iE__Extensions() = OMIT_VALUE;
                 }));
}

// The capabilities: any release, any CSG capability, with or without extensions.
HNBAP__PDU_template tr__HNBAP__UERegisterRequest(const UE__Identity_template& ue_id) {
  HNBAP_TEMPLATE("tr_HNBAP_UERegisterRequest");
  return message(initiating, id__UERegister, ue_register_request, Form::receive, ue_identity_ie(ue_id),
                 normal_registration_ie(), ue_capabilities_ie([](auto& c) {
                   // ANY_VALUE still requires the member to be present, while ANY_OR_OMIT below
                   // also accepts its absence.
                   c.access__stratum__release__indicator() = ANY_VALUE;
                   c.csg__capability() = ANY_VALUE;
                   c.iE__Extensions() = ANY_OR_OMIT;
                 }));
}

HNBAP__PDU_template ts__HNBAP__UERegisterAccept(const UE__Identity_template& ue_id,
                                                const BITSTRING_template& context_id) {
  HNBAP_TEMPLATE("ts_HNBAP_UERegisterAccept");
  return message(successful, id__UERegister, ue_register_accept, Form::send, ue_identity_ie(ue_id),
                 context_ie(context_id));
}

// There is no parameter for the context id: it must be present as the second IE, but its value is
// free. A caller that needs it has to read it from the received message.
HNBAP__PDU_template tr__HNBAP__UERegisterAccept(const UE__Identity_template& ue_id) {
  HNBAP_TEMPLATE("tr_HNBAP_UERegisterAccept");
  return message(successful, id__UERegister, ue_register_accept, Form::receive_then_others, ue_identity_ie(ue_id),
                 context_ie(BITSTRING_template(ANY_VALUE)));
}

HNBAP__PDU_template ts__HNBAP__UERegisterReject(const UE__Identity_template& ue_id, const Cause_template& cause) {
  HNBAP_TEMPLATE("ts_HNBAP_UERegisterReject");
  return message(unsuccessful, id__UERegister, ue_register_reject, Form::send, ue_identity_ie(ue_id),
                 cause_ie(cause));
}

HNBAP__PDU_template tr__HNBAP__UERegisterReject(const UE__Identity_template& ue_id, const Cause_template& cause) {
  HNBAP_TEMPLATE("tr_HNBAP_UERegisterReject");
  // The UE identity and the cause must be the first two IEs, in this order; whatever follows them
  // is accepted.
  return message(unsuccessful, id__UERegister, ue_register_reject, Form::receive_then_others, ue_identity_ie(ue_id),
                 cause_ie(cause));
}

HNBAP__PDU_template ts__HNBAP__HNBDe__Register(const Cause_template& cause) {
  HNBAP_TEMPLATE("ts_HNBAP_HNBDe_Register");
  // Starts a procedure of its own, so the kind is `initiating` although the message carries a
  // cause just like the rejects.
  return message(initiating, id__HNBDe__Register, [](auto& v) -> auto& { return v.hNBDe__Register(); }, Form::send,
                 cause_ie(cause));
}

// Registers the module under the same name that the templates report in their locations.
KIT_MODULE_OBJECT(source_name);

void pre_init_module() {
  // The list names the modules whose types and constants this one builds on; a newly used module
  // belongs here too.
  kit::pre_init(module_object, {&HNBAP__PDU__Descriptions::module_object, &Vexolan__Types::module_object});
}

// The default values of the templates' parameters.
static void set_default_values() {
  // ANY_VALUE makes an argument that is left out match any value, but the IE itself must still be
  // there. Each of the nine `_defval` objects needs its line here, or its template would be built
  // from an unset default.
  tr__HNBAP__HNBRegisterRequest_hNB__Identity__Info_defval = ANY_VALUE;
  tr__HNBAP__HNBRegisterRequest_plmnid_defval = ANY_VALUE;
  tr__HNBAP__HNBRegisterRequest_cell__identity_defval = ANY_VALUE;
  tr__HNBAP__HNBRegisterRequest_lac_defval = ANY_VALUE;
  tr__HNBAP__HNBRegisterRequest_rac_defval = ANY_VALUE;
  tr__HNBAP__HNBRegisterRequest_sac_defval = ANY_VALUE;
  tr__HNBAP__HNBRegisterAccept_rnc__id_defval = ANY_VALUE;
  tr__HNBAP__HNBRegisterReject_cause_defval = ANY_VALUE;
  tr__HNBAP__UERegisterReject_cause_defval = ANY_VALUE;
}

// `set_default_values` is handed over as a function rather than called here, so `kit::post_init`
// decides when it runs.
void post_init_module() { kit::post_init(module_object, {&Vexolan__Types::module_object}, set_default_values); }

}  // namespace HNBAP__Templates
