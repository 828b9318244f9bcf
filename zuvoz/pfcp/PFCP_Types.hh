// PFCP_Types: the PFCP information elements and messages in the 3GPP TS 29.244 layout, coded in
// RAW by the kit's PFCP rules (kit/raw.hh). The module is two units in one namespace:
// PFCP_Types.cc (libpfcp-types) holds the module-level objects of both units and the first
// types; PFCP_Types_part_1.cc (libpfcp-types-part1) the later types, the coder entry points and
// the module's initialisation hooks. DESIGN.md's Layout tells how the two libraries link.
#ifndef ZUVOZ_PFCP_PFCP_TYPES_HH
#define ZUVOZ_PFCP_PFCP_TYPES_HH

#include "pfcp_declare.hh"

namespace PFCP__Types {

// Descriptors of the types and their fields (constant tables of the first unit).
extern const kit::Descriptor Cause_descr_, Cause_elementIdentifier_descr_, Cause_lengthIndicator_descr_,
    Cause_causeValue_descr_;
// A single underscore in a TTCN-3 name is doubled in C++, so a lone underscore marks a joint:
// Source__Interface_spare_descr_ is the descriptor of field spare in type Source_Interface.
extern const kit::Descriptor Source__Interface_descr_, Source__Interface_elementIdentifier_descr_,
    Source__Interface_lengthIndicator_descr_, Source__Interface_interfacevalue_descr_, Source__Interface_spare_descr_;
extern const kit::Descriptor F__TEID_descr_, F__TEID_elementIdentifier_descr_, F__TEID_lengthIndicator_descr_,
    F__TEID_v4_descr_, F__TEID_v6_descr_, F__TEID_ch_descr_, F__TEID_chid_descr_, F__TEID_spare_descr_,
    F__TEID_teid_descr_, F__TEID_ipv4__address_descr_, F__TEID_ipv6__address_descr_, F__TEID_choose__id_descr_;
extern const kit::Descriptor Network__Instance_descr_, Network__Instance_elementIdentifier_descr_,
    Network__Instance_lengthIndicator_descr_, Network__Instance_pdn__instance_descr_;
// A reference where the neighbours are objects: PDN__Instance is only a typedef of
// Network__Instance further down, so it has no field descriptors of its own either.
extern const kit::Descriptor& PDN__Instance_descr_;
extern const kit::Descriptor SDF__Filter_descr_, SDF__Filter_elementIdentifier_descr_,
    SDF__Filter_lengthIndicator_descr_, SDF__Filter_fd_descr_, SDF__Filter_ttc_descr_, SDF__Filter_spi_descr_,
    SDF__Filter_fl_descr_, SDF__Filter_bid_descr_, SDF__Filter_spare_descr_, SDF__Filter_lengthFlowDesc_descr_,
    SDF__Filter_flow__description_descr_, SDF__Filter_ToS__Traffic__Class_descr_,
    SDF__Filter_security__parameter__index_descr_, SDF__Filter_flow__label_descr_, SDF__Filter_SDF__filter__id_descr_;
// The list has no header or named fields, so one descriptor is enough; PFCP_LIST_DESCR links it to
// the descriptor of its element type.
extern const kit::Descriptor SDF__Filter__list_descr_;
extern const kit::Descriptor Application__ID_descr_, Application__ID_elementIdentifier_descr_,
    Application__ID_lengthIndicator_descr_, Application__ID_application__id_descr_;
extern const kit::Descriptor Gate__Status_descr_, Gate__Status_elementIdentifier_descr_,
    Gate__Status_lengthIndicator_descr_, Gate__Status_dl__gate_descr_, Gate__Status_ul__gate_descr_,
    Gate__Status_spare_descr_;
extern const kit::Descriptor MBR_descr_, MBR_elementIdentifier_descr_, MBR_lengthIndicator_descr_,
    MBR_ul__mbr_descr_, MBR_dl__mbr_descr_;
extern const kit::Descriptor GBR_descr_, GBR_elementIdentifier_descr_, GBR_lengthIndicator_descr_,
    GBR_ul__gbr_descr_, GBR_dl__gbr_descr_;

// Cause (IE type 19): the outcome of a request, one octet.
struct Cause_info {
  using field_types = std::tuple<INTEGER, INTEGER, OCTETSTRING>;
  // Entry n here, type n in field_types and X(n, ...) in the field macro describe the same field,
  // so the three must keep one order. The last member is true exactly where field_types has
  // OPTIONAL. Only the addresses of the descriptors are taken, which is why the table can be
  // constexpr although they are defined in another unit.
  static constexpr kit::FieldInfo fields[] = {{"elementIdentifier", &Cause_elementIdentifier_descr_, false},
                                              {"lengthIndicator", &Cause_lengthIndicator_descr_, false},
                                              {"causeValue", &Cause_causeValue_descr_, false}};
  // Binding the reference needs just the address of an object with static storage, not its
  // contents, so an extern descriptor is enough here.
  static constexpr const kit::Descriptor& descr = Cause_descr_;
  // The second unit passes the same kit::RAW_CODINGS to KIT_DEFINE_CODERS, so a change of the
  // codings has to be made in both places.
  static constexpr unsigned codings = kit::RAW_CODINGS;
  // The number is the IE type, which the header carries in two octets: 19 goes out as 00 13. With
  // a length of 1 and a cause value of 01 the whole IE is 00 13 00 01 01, as the length leaves out
  // the four header octets.
  static constexpr kit::raw::Rules raw = {19};
};
// The macro stays defined for whoever includes this header, so its name has to be unique beyond
// this module.
#define PFCP_Cause_FIELDS(X) X(0, elementIdentifier) X(1, lengthIndicator) X(2, causeValue)
// Makes the value class Cause and its companion Cause_template from Cause_info, which therefore
// has to be complete at this point.
KIT_RECORD_CLASSES(Cause, PFCP_Cause_FIELDS)

// Source Interface (IE type 20): interface value in bits 1-4, spare above.
struct Source__Interface_info {
  using field_types = std::tuple<INTEGER, INTEGER, INTEGER, BITSTRING>;
  // Fields that share an octet are listed from bit 1 upwards, so interfacevalue stands before
  // spare. An octet of 02 reads as interface value 2 with four zero spare bits; swapping the two
  // entries would move the value to the upper half.
  static constexpr kit::FieldInfo fields[] = {
      {"elementIdentifier", &Source__Interface_elementIdentifier_descr_, false},
      {"lengthIndicator", &Source__Interface_lengthIndicator_descr_, false},
      {"interfacevalue", &Source__Interface_interfacevalue_descr_, false},
      {"spare", &Source__Interface_spare_descr_, false}};
  static constexpr const kit::Descriptor& descr = Source__Interface_descr_;
  static constexpr unsigned codings = kit::RAW_CODINGS;
  static constexpr kit::raw::Rules raw = {20};
};
#define PFCP_Source_Interface_FIELDS(X) X(0, elementIdentifier) X(1, lengthIndicator) X(2, interfacevalue) X(3, spare)
KIT_RECORD_CLASSES(Source__Interface, PFCP_Source_Interface_FIELDS)

// F-TEID (IE type 21): flags V4, V6, CH, CHID, then the TEID (when octets remain) and what the
// flags announce. V4 and V6 with CH set ask the peer to choose an address: they stay set
// without an address.
struct F__TEID_info {
  // These are field positions for the rule tables below. Counting starts at 2 because 0 and 1 are
  // the header fields, which makes teid 7 and choose_id 10. The enum must come before the tables,
  // since their initialisers use its names.
  enum { v4 = 2, v6, ch, chid, spare, teid, ipv4_address, ipv6_address, choose_id };
  using field_types = std::tuple<INTEGER, INTEGER, BITSTRING, BITSTRING, BITSTRING, BITSTRING, BITSTRING,
                                 OPTIONAL<OCTETSTRING>, OPTIONAL<OCTETSTRING>, OPTIONAL<OCTETSTRING>,
                                 OPTIONAL<OCTETSTRING>>;
  // The last four entries are optional and the flags are not: the flags octet is there in any
  // F-TEID and tells what follows it.
  static constexpr kit::FieldInfo fields[] = {{"elementIdentifier", &F__TEID_elementIdentifier_descr_, false},
                                              {"lengthIndicator", &F__TEID_lengthIndicator_descr_, false},
                                              {"v4", &F__TEID_v4_descr_, false},
                                              {"v6", &F__TEID_v6_descr_, false},
                                              {"ch", &F__TEID_ch_descr_, false},
                                              {"chid", &F__TEID_chid_descr_, false},
                                              {"spare", &F__TEID_spare_descr_, false},
                                              {"teid", &F__TEID_teid_descr_, true},
                                              {"ipv4_address", &F__TEID_ipv4__address_descr_, true},
                                              {"ipv6_address", &F__TEID_ipv6__address_descr_, true},
                                              {"choose_id", &F__TEID_choose__id_descr_, true}};
  static constexpr const kit::Descriptor& descr = F__TEID_descr_;
  static constexpr unsigned codings = kit::RAW_CODINGS;
  // Pairs of optional field and governing flag, in that order. With only V4 set the body is one
  // flags octet, four of TEID and four of address, so lengthIndicator is 9. The teid is optional
  // too but has no pair, as no flag announces it.
  static constexpr kit::raw::Presence presence[] = {{ipv4_address, v4}, {ipv6_address, v6}, {choose_id, chid}};
  // Reads as flag, the flag it depends on, and that flag's value. With CH at 1 the tie between V4
  // or V6 and its address is loosened: V4 and CH together give a flags octet of 05 with no
  // ipv4_address behind it.
  static constexpr kit::raw::KeptFlag kept_flags[] = {{v4, ch, 1}, {v6, ch, 1}};
  // The members are filled by position: IE type, presence pairs, kept flags.
  static constexpr kit::raw::Rules raw = {21, presence, kept_flags};
};
// The numbers must match the enum in F__TEID_info, where for example ipv4_address is 8. The names
// differ from it in the doubled underscore, because here they become C++ member names.
#define PFCP_F_TEID_FIELDS(X)                                                                                  \
  X(0, elementIdentifier) X(1, lengthIndicator) X(2, v4) X(3, v6) X(4, ch) X(5, chid) X(6, spare) X(7, teid) \
  X(8, ipv4__address) X(9, ipv6__address) X(10, choose__id)
KIT_RECORD_CLASSES(F__TEID, PFCP_F_TEID_FIELDS)

// Network Instance (IE type 22), also known as PDN_Instance: opaque octets.
struct Network__Instance_info {
  using field_types = std::tuple<INTEGER, INTEGER, OCTETSTRING>;
  // The octet string has no length of its own in the IE, so its end follows from lengthIndicator:
  // a name of eight octets gives a length of 8 and an IE of twelve octets.
  static constexpr kit::FieldInfo fields[] = {
      {"elementIdentifier", &Network__Instance_elementIdentifier_descr_, false},
      {"lengthIndicator", &Network__Instance_lengthIndicator_descr_, false},
      {"pdn_instance", &Network__Instance_pdn__instance_descr_, false}};
  static constexpr const kit::Descriptor& descr = Network__Instance_descr_;
  static constexpr unsigned codings = kit::RAW_CODINGS;
  static constexpr kit::raw::Rules raw = {22};
};
#define PFCP_Network_Instance_FIELDS(X) X(0, elementIdentifier) X(1, lengthIndicator) X(2, pdn__instance)
KIT_RECORD_CLASSES(Network__Instance, PFCP_Network_Instance_FIELDS)
typedef Network__Instance PDN__Instance;
// A typedef makes no new type, so the coders of Network__Instance serve PDN__Instance as well, and
// a function cannot be overloaded on the two names.
typedef Network__Instance_template PDN__Instance_template;

// SDF Filter (IE type 23): five flags and eleven spare bits, then what the flags announce; the
// flow description comes behind a length of its own.
struct SDF__Filter_info {
  // Positions in field_types, as for the F-TEID. A field put in the middle shifts the numbers
  // after it, so the enum, field_types, fields and the X numbers have to change together.
  enum {
    fd = 2,
    ttc,
    // The flag, position 4; the value it announces is security_parameter_index at position 11.
    spi,
    fl,
    bid,
    // The spare bits take a position as well, so the first announced field is number 8.
    spare,
    lengthFlowDesc,
    flow_description,
    ToS_Traffic_Class,
    security_parameter_index,
    flow_label,
    SDF_filter_id
  };
  using field_types = std::tuple<INTEGER, INTEGER, BITSTRING, BITSTRING, BITSTRING, BITSTRING, BITSTRING, BITSTRING,
                                 OPTIONAL<INTEGER>, OPTIONAL<OCTETSTRING>, OPTIONAL<OCTETSTRING>,
                                 OPTIONAL<OCTETSTRING>, OPTIONAL<OCTETSTRING>, OPTIONAL<INTEGER>>;
  // The flags fill the first body octet from bit 1 upwards, and the spare bits complete that octet
  // and fill the second. A filter with only fd set therefore begins its body with 01 00.
  static constexpr kit::FieldInfo fields[] = {
      {"elementIdentifier", &SDF__Filter_elementIdentifier_descr_, false},
      {"lengthIndicator", &SDF__Filter_lengthIndicator_descr_, false},
      {"fd", &SDF__Filter_fd_descr_, false},
      {"ttc", &SDF__Filter_ttc_descr_, false},
      {"spi", &SDF__Filter_spi_descr_, false},
      {"fl", &SDF__Filter_fl_descr_, false},
      {"bid", &SDF__Filter_bid_descr_, false},
      {"spare", &SDF__Filter_spare_descr_, false},
      {"lengthFlowDesc", &SDF__Filter_lengthFlowDesc_descr_, true},
      {"flow_description", &SDF__Filter_flow__description_descr_, true},
      {"ToS_Traffic_Class", &SDF__Filter_ToS__Traffic__Class_descr_, true},
      {"security_parameter_index", &SDF__Filter_security__parameter__index_descr_, true},
      {"flow_label", &SDF__Filter_flow__label_descr_, true},
      {"SDF_filter_id", &SDF__Filter_SDF__filter__id_descr_, true}};
  static constexpr const kit::Descriptor& descr = SDF__Filter_descr_;
  static constexpr unsigned codings = kit::RAW_CODINGS;
  // One flag may govern two fields: fd covers the length and the text it measures, so both are
  // present or both are left out. The other four flags announce one field each.
  static constexpr kit::raw::Presence presence[] = {{lengthFlowDesc, fd},
                                                    {flow_description, fd},
                                                    {ToS_Traffic_Class, ttc},
                                                    {security_parameter_index, spi},
                                                    {flow_label, fl},
                                                    {SDF_filter_id, bid}};
  // Pairs a length field with the field it measures. A flow description of 20 octets gives
  // lengthFlowDesc 20; with no other flag set, lengthIndicator is 24, for two octets of flags, two
  // of inner length and the text.
  static constexpr kit::raw::InnerLength inner_lengths[] = {{lengthFlowDesc, flow_description}};
  // The empty braces stand for no kept flags. They are needed to bring inner_lengths to the fourth
  // member, as the initialiser goes by position.
  static constexpr kit::raw::Rules raw = {23, presence, {}, inner_lengths};
};
#define PFCP_SDF_Filter_FIELDS(X)                                                                             \
  X(0, elementIdentifier) X(1, lengthIndicator) X(2, fd) X(3, ttc) X(4, spi) X(5, fl) X(6, bid) X(7, spare) \
  X(8, lengthFlowDesc) X(9, flow__description) X(10, ToS__Traffic__Class) X(11, security__parameter__index) \
  X(12, flow__label) X(13, SDF__filter__id)
// Has to stand before SDF__Filter__list_info, which names SDF__Filter as its element type.
KIT_RECORD_CLASSES(SDF__Filter, PFCP_SDF_Filter_FIELDS)

// The SDF filters of a grouped body: complete SDF Filter IEs one after the other.
struct SDF__Filter__list_info {
  using element_type = SDF__Filter;
  // There is no Rules member beside this one, because the list has no IE type: type 23 and the
  // length stand in the header of each element.
  static constexpr const kit::Descriptor& descr = SDF__Filter__list_descr_;
  static constexpr unsigned codings = kit::RAW_CODINGS;
  // Only declared here. It is neither constexpr nor inline, so it needs exactly one definition in
  // a source file; a definition in this header would be repeated in each unit that includes it.
  static const element_type UNBOUND_ELEM;
};
using SDF__Filter__list = kit::RecordOf<SDF__Filter__list_info>;
using SDF__Filter__list_template = kit::RecordOfTemplate<SDF__Filter__list_info>;

// Application ID (IE type 24): opaque octets.
struct Application__ID_info {
  using field_types = std::tuple<INTEGER, INTEGER, OCTETSTRING>;
  // The same shape as Network Instance: the identifier runs to the end that lengthIndicator sets,
  // with no terminator or inner length.
  static constexpr kit::FieldInfo fields[] = {
      {"elementIdentifier", &Application__ID_elementIdentifier_descr_, false},
      {"lengthIndicator", &Application__ID_lengthIndicator_descr_, false},
      {"application_id", &Application__ID_application__id_descr_, false}};
  static constexpr const kit::Descriptor& descr = Application__ID_descr_;
  static constexpr unsigned codings = kit::RAW_CODINGS;
  static constexpr kit::raw::Rules raw = {24};
};
#define PFCP_Application_ID_FIELDS(X) X(0, elementIdentifier) X(1, lengthIndicator) X(2, application__id)
KIT_RECORD_CLASSES(Application__ID, PFCP_Application_ID_FIELDS)

// Gate Status (IE type 25): downlink gate in bits 1-2, uplink gate in bits 3-4.
struct Gate__Status_info {
  using field_types = std::tuple<INTEGER, INTEGER, INTEGER, INTEGER, BITSTRING>;
  // The downlink gate comes first because it holds the lowest bits. dl_gate 1 with ul_gate 0 gives
  // the octet 01, and dl_gate 0 with ul_gate 1 gives 04.
  static constexpr kit::FieldInfo fields[] = {{"elementIdentifier", &Gate__Status_elementIdentifier_descr_, false},
                                              {"lengthIndicator", &Gate__Status_lengthIndicator_descr_, false},
                                              {"dl_gate", &Gate__Status_dl__gate_descr_, false},
                                              {"ul_gate", &Gate__Status_ul__gate_descr_, false},
                                              {"spare", &Gate__Status_spare_descr_, false}};
  static constexpr const kit::Descriptor& descr = Gate__Status_descr_;
  static constexpr unsigned codings = kit::RAW_CODINGS;
  static constexpr kit::raw::Rules raw = {25};
};
#define PFCP_Gate_Status_FIELDS(X) X(0, elementIdentifier) X(1, lengthIndicator) X(2, dl__gate) X(3, ul__gate) X(4, spare)
KIT_RECORD_CLASSES(Gate__Status, PFCP_Gate_Status_FIELDS)

// MBR (IE type 26) and GBR (IE type 27): uplink and downlink rates of five octets each.
struct MBR_info {
  using field_types = std::tuple<INTEGER, INTEGER, OCTETSTRING, OCTETSTRING>;
  // The rates are octet strings, not integers, so the caller lays out the five octets, most
  // significant first: 1000 is 00 00 00 03 E8. Uplink precedes downlink, and the two make a
  // lengthIndicator of 10.
  static constexpr kit::FieldInfo fields[] = {{"elementIdentifier", &MBR_elementIdentifier_descr_, false},
                                              {"lengthIndicator", &MBR_lengthIndicator_descr_, false},
                                              {"ul_mbr", &MBR_ul__mbr_descr_, false},
                                              {"dl_mbr", &MBR_dl__mbr_descr_, false}};
  static constexpr const kit::Descriptor& descr = MBR_descr_;
  static constexpr unsigned codings = kit::RAW_CODINGS;
  static constexpr kit::raw::Rules raw = {26};
};
#define PFCP_MBR_FIELDS(X) X(0, elementIdentifier) X(1, lengthIndicator) X(2, ul__mbr) X(3, dl__mbr)
KIT_RECORD_CLASSES(MBR, PFCP_MBR_FIELDS)

struct GBR_info {
  using field_types = std::tuple<INTEGER, INTEGER, OCTETSTRING, OCTETSTRING>;
  // Octet for octet the layout of MBR, so on the wire only the IE type tells the two apart.
  static constexpr kit::FieldInfo fields[] = {{"elementIdentifier", &GBR_elementIdentifier_descr_, false},
                                              {"lengthIndicator", &GBR_lengthIndicator_descr_, false},
                                              {"ul_gbr", &GBR_ul__gbr_descr_, false},
                                              {"dl_gbr", &GBR_dl__gbr_descr_, false}};
  static constexpr const kit::Descriptor& descr = GBR_descr_;
  static constexpr unsigned codings = kit::RAW_CODINGS;
  static constexpr kit::raw::Rules raw = {27};
};
#define PFCP_GBR_FIELDS(X) X(0, elementIdentifier) X(1, lengthIndicator) X(2, ul__gbr) X(3, dl__gbr)
// GBR is a class of its own despite the equal layout, so the compiler keeps it from being passed
// where an MBR is expected.
KIT_RECORD_CLASSES(GBR, PFCP_GBR_FIELDS)

// Module-level objects of the first unit.
extern const BITSTRING& bs_0;  // '1'B: the flag value that makes a flagged field present
// C++ leaves the order of dynamic initialisation between units open, so initialisers of static
// objects in other units must not read these.
extern const BITSTRING &bs_1, &bs_2, &bs_3, &bs_4, &bs_5;

// The default coding of every type, field and list element: "RAW". Listed in the order they
// are built.
#define PFCP_TYPES_DEFAULT_CODINGS(X)                                                                          \
  X(Cause_elementIdentifier) X(Cause_lengthIndicator) X(Cause_causeValue) X(Cause)                              \
  X(Source__Interface_elementIdentifier) X(Source__Interface_lengthIndicator) X(Source__Interface_interfacevalue) \
  X(Source__Interface_spare) X(Source__Interface)                                                               \
  X(F__TEID_elementIdentifier) X(F__TEID_lengthIndicator) X(F__TEID_v4) X(F__TEID_v6) X(F__TEID_ch)            \
  X(F__TEID_chid) X(F__TEID_spare) X(F__TEID_teid) X(F__TEID_ipv4__address) X(F__TEID_ipv6__address)           \
  X(F__TEID_choose__id) X(F__TEID)                                                                              \
  X(Network__Instance_elementIdentifier) X(Network__Instance_lengthIndicator) X(Network__Instance_pdn__instance) \
  X(Network__Instance) X(PDN__Instance)                                                                         \
  X(SDF__Filter_elementIdentifier) X(SDF__Filter_lengthIndicator) X(SDF__Filter_fd) X(SDF__Filter_ttc)          \
  X(SDF__Filter_spi) X(SDF__Filter_fl) X(SDF__Filter_bid) X(SDF__Filter_spare) X(SDF__Filter_lengthFlowDesc)    \
  X(SDF__Filter_flow__description) X(SDF__Filter_ToS__Traffic__Class) X(SDF__Filter_security__parameter__index) \
  X(SDF__Filter_flow__label) X(SDF__Filter_SDF__filter__id) X(SDF__Filter) X(SDF__Filter__list_0)               \
  X(SDF__Filter__list)                                                                                          \
  X(Application__ID_elementIdentifier) X(Application__ID_lengthIndicator) X(Application__ID_application__id)    \
  X(Application__ID)                                                                                            \
  X(Gate__Status_elementIdentifier) X(Gate__Status_lengthIndicator) X(Gate__Status_dl__gate)                    \
  X(Gate__Status_ul__gate) X(Gate__Status_spare) X(Gate__Status)                                                \
  X(MBR_elementIdentifier) X(MBR_lengthIndicator) X(MBR_ul__mbr) X(MBR_dl__mbr) X(MBR)                         \
  X(GBR_elementIdentifier) X(GBR_lengthIndicator) X(GBR_ul__gbr) X(GBR_dl__gbr) X(GBR)
// Pastes the suffix onto the listed name: Cause_causeValue becomes
// Cause_causeValue_default_coding. An entry added to the list thus also needs an object defined
// under that name.
#define PFCP_DECLARE_DEFAULT_CODING(id) extern UNIVERSAL_CHARSTRING id##_default_coding;
// The list macro, unlike the helper, stays defined, so another unit can expand it with a macro of
// its own and keep the same names and order.
PFCP_TYPES_DEFAULT_CODINGS(PFCP_DECLARE_DEFAULT_CODING)
#undef PFCP_DECLARE_DEFAULT_CODING

// The module object (first unit); its hooks are the second unit's.
extern TTCN_Module module_object;
// Defined in the second unit but used by the first unit's module object, while the second unit
// uses the first's descriptors: each unit depends on the other.
void pre_init_module();
void post_init_module();

// Coder entry points (second unit): RAW only.
KIT_DECLARE_CODERS(Cause, Cause);
// Each declaration here needs its KIT_DEFINE_CODERS line in the second unit. Single fields have
// none, as they are coded as part of their record.
KIT_DECLARE_CODERS(Source__Interface, Source__Interface);
KIT_DECLARE_CODERS(F__TEID, F__TEID);
KIT_DECLARE_CODERS(Network__Instance, Network__Instance);
KIT_DECLARE_CODERS(SDF__Filter, SDF__Filter);
// The list can be coded by itself, without the grouped IE around it; what results is the filters
// alone, with no outer header.
KIT_DECLARE_CODERS(SDF__Filter__list, SDF__Filter__list);
KIT_DECLARE_CODERS(Application__ID, Application__ID);
KIT_DECLARE_CODERS(Gate__Status, Gate__Status);
KIT_DECLARE_CODERS(MBR, MBR);
KIT_DECLARE_CODERS(GBR, GBR);

}  // namespace PFCP__Types

#endif
