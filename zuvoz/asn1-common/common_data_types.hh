// The common data types of an Iuh protocol. HNBAP and RUA declare the same types under two
// module names; each module's header defines CDT_NS (its namespace) and CDT_MODULE (its ASN.1
// name) and includes this file, so the one design is written once.
#include "kit/enumerated.hh"
#include "kit/module_frame.hh"
#include "kit/union_template.hh"
#include "per/per_constraint.hh"

namespace CDT_NS {

// The limits are exposed as const references, so other modules can read them but cannot assign to
// them.
extern const INTEGER& maxPrivateIEs;
extern const INTEGER& maxProtocolExtensions;
extern const INTEGER& maxProtocolIEs;

extern const kit::Descriptor Criticality_descr_, Presence_descr_, TriggeringMessage_descr_, ProcedureCode_descr_,
    ProtocolIE__ID_descr_, PrivateIE__ID_descr_, PrivateIE__ID_local_descr_, PrivateIE__ID_global_descr_;
// Fields of other modules point at these entries too: CriticalityDiagnostics.procedureCode, for
// instance, uses ProcedureCode_per_ and so keeps the same PER constraint as the type.
extern const TTCN_PERdescriptor_t Criticality_per_, Presence_per_, TriggeringMessage_per_, ProcedureCode_per_,
    ProtocolIE__ID_per_, PrivateIE__ID_per_, PrivateIE__ID_local_per_;
extern const TTCN_JSONdescriptor_t Criticality_json_, Presence_json_, TriggeringMessage_json_, PrivateIE__ID_json_;
extern const TTCN_OERdescriptor_t ProcedureCode_oer_, ProtocolIE__ID_oer_;

// Compile-time description from which the kit templates build the value and template classes. The
// descriptor is bound by reference, so it needs only the declaration above and not the definition.
struct Criticality_info {
  // The two sentinels follow the real values and are left out of items, so they have no name to be
  // coded under.
  enum enum_type { reject = 0, ignore = 1, notify = 2, UNKNOWN_VALUE = 3, UNBOUND_VALUE = 4 };
  static constexpr kit::EnumItem items[] = {{"reject", 0}, {"ignore", 1}, {"notify", 2}};
  static constexpr const kit::Descriptor& descr = Criticality_descr_;
  static constexpr unsigned codings = kit::ASN1_CODINGS;
  // Three root values, 0 to 2, need two bits, because one bit tells only two apart.
  static constexpr int per_root_width = 2;
};
using Criticality = kit::Enumerated<Criticality_info>;
using Criticality_template = kit::EnumeratedTemplate<Criticality_info>;

struct Presence_info {
  // The code identifier doubles the underscore of the name "optional_", giving optional__.
  enum enum_type { optional__ = 0, conditional = 1, mandatory = 2, UNKNOWN_VALUE = 3, UNBOUND_VALUE = 4 };
  static constexpr kit::EnumItem items[] = {{"optional_", 0}, {"conditional", 1}, {"mandatory", 2}};
  static constexpr const kit::Descriptor& descr = Presence_descr_;
  static constexpr unsigned codings = kit::ASN1_CODINGS;
  static constexpr int per_root_width = 2;
};
using Presence = kit::Enumerated<Presence_info>;
using Presence_template = kit::EnumeratedTemplate<Presence_info>;

struct PrivateIE__ID_info {
  // Zero means that no alternative is chosen, so the selection is one ahead of the table index:
  // ALT_local = 1 belongs to alternatives[0] and ALT_global = 2 to alternatives[1].
  enum union_selection_type { UNBOUND_VALUE = 0, ALT_local = 1, ALT_global = 2 };
  using alternative_types = std::tuple<INTEGER, OBJID>;
  static constexpr kit::Alternative alternatives[] = {{"local", "local", &PrivateIE__ID_local_descr_},
                                                      {"global", "global", &PrivateIE__ID_global_descr_}};
  static constexpr const kit::Descriptor& descr = PrivateIE__ID_descr_;
  static constexpr unsigned codings = kit::ASN1_CODINGS;
  static constexpr const char* code_name = "PrivateIE__ID";
};
// The numbers, names and types here must agree with union_selection_type, alternatives and
// alternative_types above, in the same order.
#define PrivateIE__ID_ALTERNATIVES(X) X(1, local, INTEGER) X(2, global, OBJID)
KIT_UNION_CLASSES(PrivateIE__ID, PrivateIE__ID_ALTERNATIVES)

struct TriggeringMessage_info {
  enum enum_type {
    initiating__message = 0,
    successful__outcome = 1,
    unsuccessful__outcome = 2,
    UNKNOWN_VALUE = 3,
    UNBOUND_VALUE = 4
  };
  static constexpr kit::EnumItem items[] = {
      {"initiating_message", 0}, {"successful_outcome", 1}, {"unsuccessful_outcome", 2}};
  static constexpr const kit::Descriptor& descr = TriggeringMessage_descr_;
  static constexpr unsigned codings = kit::ASN1_CODINGS;
  static constexpr int per_root_width = 2;
};
using TriggeringMessage = kit::Enumerated<TriggeringMessage_info>;
using TriggeringMessage_template = kit::EnumeratedTemplate<TriggeringMessage_info>;

// Entry points, in declaration order.
KIT_DECLARE_CODERS(Criticality, Criticality);
KIT_DECLARE_CODERS(Presence, Presence);
// The alternatives get entry points of their own, under their own names, although their values are
// plain INTEGER and OBJID.
KIT_DECLARE_CODERS(PrivateIE__ID_local, INTEGER);
KIT_DECLARE_CODERS(PrivateIE__ID_global, OBJID);
KIT_DECLARE_CODERS(PrivateIE__ID, PrivateIE__ID);
KIT_DECLARE_CODERS(ProcedureCode, INTEGER);
KIT_DECLARE_CODERS(ProtocolIE__ID, INTEGER);
KIT_DECLARE_CODERS(TriggeringMessage, TriggeringMessage);

extern TTCN_Module module_object;
void pre_init_module();

}  // namespace CDT_NS
