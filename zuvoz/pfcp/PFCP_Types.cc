// PFCP_Types, first unit (libpfcp-types): the descriptors of its types and the module-level
// objects of both units, built at load in this order: the bit-string constants, the
// default-coding names, the module object, the version check, the empty list elements.
#include "PFCP_Types.hh"

#include "kit/module_frame.hh"

#include <climits>

namespace PFCP__Types {

using namespace General__Types;

// Descriptors: constant tables.
PFCP_TYPE_DESCR(Cause, "Cause")
PFCP_HEADER_DESCR(Cause, "Cause")
PFCP_FIELD_DESCR(Cause_causeValue, "Cause.causeValue", OCTETSTRING, &OCT1_raw_)

PFCP_TYPE_DESCR(Source__Interface, "Source_Interface")
PFCP_HEADER_DESCR(Source__Interface, "Source_Interface")
PFCP_FIELD_DESCR(Source__Interface_interfacevalue, "Source_Interface.interfacevalue", INTEGER, &INT4b_raw_)
PFCP_FIELD_DESCR(Source__Interface_spare, "Source_Interface.spare", BITSTRING, &BIT4_raw_)

PFCP_TYPE_DESCR(F__TEID, "F_TEID")
PFCP_HEADER_DESCR(F__TEID, "F_TEID")
PFCP_FIELD_DESCR(F__TEID_v4, "F_TEID.v4", BITSTRING, &BIT1_raw_)
PFCP_FIELD_DESCR(F__TEID_v6, "F_TEID.v6", BITSTRING, &BIT1_raw_)
PFCP_FIELD_DESCR(F__TEID_ch, "F_TEID.ch", BITSTRING, &BIT1_raw_)
PFCP_FIELD_DESCR(F__TEID_chid, "F_TEID.chid", BITSTRING, &BIT1_raw_)
PFCP_FIELD_DESCR(F__TEID_spare, "F_TEID.spare", BITSTRING, &BIT4_raw_)
PFCP_FIELD_DESCR(F__TEID_teid, "F_TEID.teid", OCTETSTRING, &OCT4_raw_)
PFCP_OWN_FIELD_DESCR(F__TEID_ipv4__address, "F_TEID.ipv4_address", OCTETSTRING, kit::raw::fixed_octets(4))
PFCP_OWN_FIELD_DESCR(F__TEID_ipv6__address, "F_TEID.ipv6_address", OCTETSTRING, kit::raw::fixed_octets(16))
PFCP_OWN_FIELD_DESCR(F__TEID_choose__id, "F_TEID.choose_id", OCTETSTRING, kit::raw::fixed_octets(1))

PFCP_TYPE_DESCR(Network__Instance, "Network_Instance")
PFCP_HEADER_DESCR(Network__Instance, "Network_Instance")
PFCP_FIELD_DESCR(Network__Instance_pdn__instance, "Network_Instance.pdn_instance", OCTETSTRING, &OCTETSTRING_raw_)
const kit::Descriptor& PDN__Instance_descr_ = Network__Instance_descr_;

PFCP_TYPE_DESCR(SDF__Filter, "SDF_Filter")
PFCP_HEADER_DESCR(SDF__Filter, "SDF_Filter")
PFCP_FIELD_DESCR(SDF__Filter_fd, "SDF_Filter.fd", BITSTRING, &BIT1_raw_)
PFCP_FIELD_DESCR(SDF__Filter_ttc, "SDF_Filter.ttc", BITSTRING, &BIT1_raw_)
PFCP_FIELD_DESCR(SDF__Filter_spi, "SDF_Filter.spi", BITSTRING, &BIT1_raw_)
PFCP_FIELD_DESCR(SDF__Filter_fl, "SDF_Filter.fl", BITSTRING, &BIT1_raw_)
PFCP_FIELD_DESCR(SDF__Filter_bid, "SDF_Filter.bid", BITSTRING, &BIT1_raw_)
PFCP_FIELD_DESCR(SDF__Filter_spare, "SDF_Filter.spare", BITSTRING, &BIT11_raw_)
PFCP_OWN_FIELD_DESCR(SDF__Filter_lengthFlowDesc, "SDF_Filter.lengthFlowDesc", INTEGER, kit::raw::msb_first(16))
PFCP_OWN_FIELD_DESCR(SDF__Filter_flow__description, "SDF_Filter.flow_description", OCTETSTRING, kit::raw::part(0))
PFCP_OWN_FIELD_DESCR(SDF__Filter_ToS__Traffic__Class, "SDF_Filter.ToS_Traffic_Class", OCTETSTRING,
                     kit::raw::fixed_octets(2))
PFCP_OWN_FIELD_DESCR(SDF__Filter_security__parameter__index, "SDF_Filter.security_parameter_index", OCTETSTRING,
                     kit::raw::fixed_octets(4))
PFCP_OWN_FIELD_DESCR(SDF__Filter_flow__label, "SDF_Filter.flow_label", OCTETSTRING, kit::raw::fixed_octets(3))
PFCP_OWN_FIELD_DESCR(SDF__Filter_SDF__filter__id, "SDF_Filter.SDF_filter_id", INTEGER, kit::raw::msb_first(32))
PFCP_LIST_DESCR(SDF__Filter__list, "SDF_Filter_list", SDF__Filter)

PFCP_TYPE_DESCR(Application__ID, "Application_ID")
PFCP_HEADER_DESCR(Application__ID, "Application_ID")
PFCP_FIELD_DESCR(Application__ID_application__id, "Application_ID.application_id", OCTETSTRING, &OCTETSTRING_raw_)

PFCP_TYPE_DESCR(Gate__Status, "Gate_Status")
PFCP_HEADER_DESCR(Gate__Status, "Gate_Status")
PFCP_FIELD_DESCR(Gate__Status_dl__gate, "Gate_Status.dl_gate", INTEGER, &INT2b_raw_)
PFCP_FIELD_DESCR(Gate__Status_ul__gate, "Gate_Status.ul_gate", INTEGER, &INT2b_raw_)
PFCP_FIELD_DESCR(Gate__Status_spare, "Gate_Status.spare", BITSTRING, &BIT4_raw_)

PFCP_TYPE_DESCR(MBR, "MBR")
PFCP_HEADER_DESCR(MBR, "MBR")
PFCP_FIELD_DESCR(MBR_ul__mbr, "MBR.ul_mbr", OCTETSTRING, &OCT5_raw_)
PFCP_FIELD_DESCR(MBR_dl__mbr, "MBR.dl_mbr", OCTETSTRING, &OCT5_raw_)

PFCP_TYPE_DESCR(GBR, "GBR")
PFCP_HEADER_DESCR(GBR, "GBR")
PFCP_FIELD_DESCR(GBR_ul__gbr, "GBR.ul_gbr", OCTETSTRING, &OCT5_raw_)
PFCP_FIELD_DESCR(GBR_dl__gbr, "GBR.dl_gbr", OCTETSTRING, &OCT5_raw_)

// Start-up objects, in the order they are built; destroyed in reverse order at unload.
// The runtime keeps bit i of a bit string at weight 2^(i mod 8) of octet i/8.
static const unsigned char bs_1_bits[] = {0x80}, bs_2_bits[] = {0x40}, bs_3_bits[] = {0xC0}, bs_4_bits[] = {0x20},
                           bs_5_bits[] = {0x10}, bs_0_bits[] = {0x01};
static const BITSTRING const_bs_1(8, bs_1_bits), const_bs_2(8, bs_2_bits), const_bs_3(8, bs_3_bits),
    const_bs_4(8, bs_4_bits), const_bs_5(8, bs_5_bits), const_bs_0(1, bs_0_bits);
const BITSTRING& bs_0 = const_bs_0;
const BITSTRING& bs_1 = const_bs_1;
const BITSTRING& bs_2 = const_bs_2;
const BITSTRING& bs_3 = const_bs_3;
const BITSTRING& bs_4 = const_bs_4;
const BITSTRING& bs_5 = const_bs_5;

#define PFCP_DEFINE_DEFAULT_CODING(id) UNIVERSAL_CHARSTRING id##_default_coding("RAW");
PFCP_TYPES_DEFAULT_CODINGS(PFCP_DEFINE_DEFAULT_CODING)
#undef PFCP_DEFINE_DEFAULT_CODING

// The digest that identifies this module's source to the runtime.
static const unsigned char module_checksum[] = {0x50, 0x46, 0x43, 0x50, 0x5f, 0x54, 0x79, 0x70,
                                                0x65, 0x73, 0x00, 0x01, 0x00, 0x1c, 0x00, 0x1b};

// The hooks are the second unit's: this library reaches them only through the dynamic linker,
// so it loads together with libpfcp-types-part1 (see DESIGN.md, Layout).
TTCN_Module module_object("PFCP_Types", __DATE__, __TIME__, module_checksum, pre_init_module, NULL, 0, UINT_MAX,
                          UINT_MAX, UINT_MAX, NULL, 0, NULL, post_init_module, NULL, NULL, NULL, NULL, NULL, NULL,
                          NULL);
KIT_VERSION_CHECKER;

KIT_UNBOUND_ELEM(SDF__Filter__list_info);

}  // namespace PFCP__Types
