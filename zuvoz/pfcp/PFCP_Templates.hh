// PFCP_Templates: the PFCP messages and information elements the suite sends and expects as the
// UPF's PFCP endpoint, as functions of their parameters, and the code points it names
// (PFCP_Templates.types). A send template (ts_) is a specific value, or becomes one when its
// template arguments are; a receive template (tr_) checks what its parameters give and lets the
// rest through. An IE's length, and the header's message type, length and S flag, are left to
// the encoder, so a send template keeps 0 in them. A parameter with a default takes a
// module-level object, filled at the module's post-initialisation and reachable as
// `<template>_<parameter>_defval` (a caller that leaves the argument out passes it).
#ifndef ZUVOZ_PFCP_PFCP_TEMPLATES_HH
#define ZUVOZ_PFCP_PFCP_TEMPLATES_HH

#include "zuvoz/pfcp/PFCP_Templates_types.hh"
#include "zuvoz/pfcp/PFCP_Types.hh"

namespace PFCP__Templates {

using namespace PFCP__Types;

// The Node ID types (TS 29.244 Node ID IE): set at pre-initialisation.
extern const INTEGER& PFCP__Node__ID__IPv4;
extern const INTEGER& PFCP__Node__ID__IPv6;
extern const INTEGER& PFCP__Node__ID__FQDN;

// ---- Information elements ----

// Cause (IE 19): the cause's code point in one octet.
Cause_template ts__PFCP__Cause(const e__PFCP__Cause& cause);
Cause_template tr__PFCP__Cause(const e__PFCP__Cause& cause);

// Node ID (IE 60).
Node__ID_template ts__PFCP__Node__ID(const INTEGER_template& node_id_type, const OCTETSTRING_template& node_id_value);
extern const INTEGER_template& tr__PFCP__Node__ID_id__type_defval;
extern const OCTETSTRING_template& tr__PFCP__Node__ID_id__value_defval;
Node__ID_template tr__PFCP__Node__ID(const INTEGER_template& id_type = tr__PFCP__Node__ID_id__type_defval,
                                     const OCTETSTRING_template& id_value = tr__PFCP__Node__ID_id__value_defval);
Node__ID_template ts__PFCP__Node__ID__ipv4(const OCTETSTRING_template& addr);
Node__ID_template tr__PFCP__Node__ID__ipv4(const OCTETSTRING_template& addr);
// The name's characters as they stand: a caller that needs the DNS label form passes a name
// already in that form.
Node__ID_template ts__PFCP__Node__ID__fqdn(const CHARSTRING& name);
Node__ID_template tr__PFCP__Node__ID__fqdn(const OCTETSTRING_template& name);

// Recovery Time Stamp (IE 96).
Recovery__Time__Stamp_template ts__PFCP__Recovery__Timestamp(const INTEGER_template& time);
extern const INTEGER_template& tr__PFCP__Recovery__Timestamp_time__value_defval;
Recovery__Time__Stamp_template tr__PFCP__Recovery__Timestamp(
    const INTEGER_template& time_value = tr__PFCP__Recovery__Timestamp_time__value_defval);

// F-SEID (IE 57) with an IPv4 address.
F__SEID_template ts__PFCP__F__SEID__ipv4(const OCTETSTRING_template& addr_v4, const OCTETSTRING_template& seid);
extern const OCTETSTRING_template& tr__PFCP__F__SEID__ipv4_addr__v4_defval;
extern const OCTETSTRING_template& tr__PFCP__F__SEID__ipv4_seid_defval;
F__SEID_template tr__PFCP__F__SEID__ipv4(const OCTETSTRING_template& addr_v4 = tr__PFCP__F__SEID__ipv4_addr__v4_defval,
                                         const OCTETSTRING_template& seid = tr__PFCP__F__SEID__ipv4_seid_defval);

// Source Interface (IE 20) and Destination Interface (IE 42).
Source__Interface_template ts__PFCP__Src__Iface(const e__PFCP__Src__Iface& iface);
Source__Interface_template tr__PFCP__Src__Iface(const e__PFCP__Src__Iface& iface);
Destination__Interface_template ts__PFCP__Destination__Interface(const e__PFCP__Dest__Iface& iface);
Destination__Interface_template tr__PFCP__Destination__Interface(const e__PFCP__Dest__Iface& iface);

// UE IP Address (IE 93) with an IPv4 address; SD set when the address is the destination.
extern const BOOLEAN& ts__PFCP__UE__IP__Address__v4_is__destination_defval;
UE__IP__Address_template ts__PFCP__UE__IP__Address__v4(
    const OCTETSTRING& addr, const BOOLEAN& is_destination = ts__PFCP__UE__IP__Address__v4_is__destination_defval);

// F-TEID (IE 21): a given TEID and IPv4 address, or one the UP function is to choose (CH), with
// a choose ID when given.
F__TEID_template ts__PFCP__F__TEID__ipv4(const OCTETSTRING& teid, const OCTETSTRING& addr);
extern const OCTETSTRING_template& ts__PFCP__F__TEID__choose__v4_choose__id_defval;
F__TEID_template ts__PFCP__F__TEID__choose__v4(
    const OCTETSTRING_template& choose_id = ts__PFCP__F__TEID__choose__v4_choose__id_defval);

// Network Instance (IE 22): the name in DNS label form. f_netinst_str_to_qname writes each dot
// separated label after one octet of its length, as TS 23.003 codes an APN; an empty name has
// no label, and an empty label or one over 63 octets is a dynamic test-case error.
OCTETSTRING f__netinst__str__to__qname(const CHARSTRING& name);
Network__Instance_template ts__PFCP__Network__Instance(const CHARSTRING& name);

// Apply Action (IE 44): the parameters come FORW, DROP, BUFF; receive defaults are '0'B, not ?.
extern const BITSTRING& ts__PFCP__Apply__Action_forw_defval;
extern const BITSTRING& ts__PFCP__Apply__Action_drop_defval;
extern const BITSTRING& ts__PFCP__Apply__Action_buff_defval;
Apply__Action_template ts__PFCP__Apply__Action(const BITSTRING& forw = ts__PFCP__Apply__Action_forw_defval,
                                               const BITSTRING& drop = ts__PFCP__Apply__Action_drop_defval,
                                               const BITSTRING& buff = ts__PFCP__Apply__Action_buff_defval);
extern const BITSTRING_template& tr__PFCP__Apply__Action_forw_defval;
extern const BITSTRING_template& tr__PFCP__Apply__Action_drop_defval;
extern const BITSTRING_template& tr__PFCP__Apply__Action_buff_defval;
Apply__Action_template tr__PFCP__Apply__Action(const BITSTRING_template& forw = tr__PFCP__Apply__Action_forw_defval,
                                               const BITSTRING_template& drop = tr__PFCP__Apply__Action_drop_defval,
                                               const BITSTRING_template& buff = tr__PFCP__Apply__Action_buff_defval);
// One flag set, the others clear.
extern const Apply__Action_template& ts__PFCP__Apply__Action__FORW;
extern const Apply__Action_template& tr__PFCP__Apply__Action__FORW;
extern const Apply__Action_template& ts__PFCP__Apply__Action__DROP;
extern const Apply__Action_template& tr__PFCP__Apply__Action__DROP;
extern const Apply__Action_template& ts__PFCP__Apply__Action__BUFF;
extern const Apply__Action_template& tr__PFCP__Apply__Action__BUFF;

// Outer Header Creation (IE 84): GTP-U/UDP/IPv4 to the TEID and address.
Outer__Header__Creation_template ts__PFCP__Outer__Header__Creation__GTP__ipv4(const OCTETSTRING_template& teid,
                                                                              const OCTETSTRING_template& addr);
extern const OCTETSTRING_template& tr__PFCP__Outer__Header__Creation__GTP__ipv4_remote__teid_defval;
extern const OCTETSTRING_template& tr__PFCP__Outer__Header__Creation__GTP__ipv4_remote__addr__v4_defval;
Outer__Header__Creation_template tr__PFCP__Outer__Header__Creation__GTP__ipv4(
    const OCTETSTRING_template& remote_teid = tr__PFCP__Outer__Header__Creation__GTP__ipv4_remote__teid_defval,
    const OCTETSTRING_template& remote_addr_v4 = tr__PFCP__Outer__Header__Creation__GTP__ipv4_remote__addr__v4_defval);

// Outer Header Removal (IE 95).
Outer__Header__Removal_template ts__PFCP__Outer__Header__Removal(const e__PFCP__Outer__Header__Removal& description);
Outer__Header__Removal_template tr__PFCP__Outer__Header__Removal(const e__PFCP__Outer__Header__Removal& description);

// FAR ID (IE 108), PDR ID (IE 56), Precedence (IE 29).
FAR__ID_template ts__PFCP__FAR__ID(const INTEGER_template& far_id);
extern const INTEGER_template& tr__PFCP__FAR__ID_far__id_defval;
FAR__ID_template tr__PFCP__FAR__ID(const INTEGER_template& far_id = tr__PFCP__FAR__ID_far__id_defval);
PDR__ID_template ts__PFCP__PDR__ID(const OCTETSTRING_template& rule_id);
PDR__ID_template tr__PFCP__PDR__ID(const OCTETSTRING_template& rule_id);
Precedence_template ts__PFCP__Precedence(const INTEGER_template& precedence);
Precedence_template tr__PFCP__Precedence(const INTEGER_template& precedence);

// PDI (IE 2): the parameters come F-TEID, UE IP address, network instance.
extern const F__TEID_template& ts__PFCP__PDI_local__F__TEID_defval;
extern const UE__IP__Address_template& ts__PFCP__PDI_ue__addr__v4_defval;
extern const Network__Instance_template& ts__PFCP__PDI_network__instance_defval;
PDI__IE_template ts__PFCP__PDI(const e__PFCP__Src__Iface& src_iface,
                               const F__TEID_template& local_F_TEID = ts__PFCP__PDI_local__F__TEID_defval,
                               const UE__IP__Address_template& ue_addr_v4 = ts__PFCP__PDI_ue__addr__v4_defval,
                               const Network__Instance_template& network_instance = ts__PFCP__PDI_network__instance_defval);
extern const F__TEID_template& tr__PFCP__PDI_local__F__TEID_defval;
extern const UE__IP__Address_template& tr__PFCP__PDI_ue__addr__v4_defval;
extern const Network__Instance_template& tr__PFCP__PDI_network__instance_defval;
PDI__IE_template tr__PFCP__PDI(const e__PFCP__Src__Iface& src_iface,
                               const F__TEID_template& local_F_TEID = tr__PFCP__PDI_local__F__TEID_defval,
                               const UE__IP__Address_template& ue_addr_v4 = tr__PFCP__PDI_ue__addr__v4_defval,
                               const Network__Instance_template& network_instance = tr__PFCP__PDI_network__instance_defval);

// Forwarding Parameters (IE 4) and Update Forwarding Parameters (IE 11).
extern const Outer__Header__Creation_template& ts__PFCP__Forwarding__Parameters_ohc_defval;
extern const Network__Instance_template& ts__PFCP__Forwarding__Parameters_network__instance_defval;
Forwarding__Parameters_template ts__PFCP__Forwarding__Parameters(
    const e__PFCP__Dest__Iface& dest_iface,
    const Outer__Header__Creation_template& ohc = ts__PFCP__Forwarding__Parameters_ohc_defval,
    const Network__Instance_template& network_instance = ts__PFCP__Forwarding__Parameters_network__instance_defval);
extern const Outer__Header__Creation_template& tr__PFCP__Forwarding__Parameters_ohc_defval;
extern const Network__Instance_template& tr__PFCP__Forwarding__Parameters_network__instance_defval;
Forwarding__Parameters_template tr__PFCP__Forwarding__Parameters(
    const e__PFCP__Dest__Iface& dest_iface,
    const Outer__Header__Creation_template& ohc = tr__PFCP__Forwarding__Parameters_ohc_defval,
    const Network__Instance_template& network_instance = tr__PFCP__Forwarding__Parameters_network__instance_defval);
extern const Destination__Interface_template& ts__PFCP__Update__Forwarding__Parameters_dest__iface_defval;
extern const Outer__Header__Creation_template& ts__PFCP__Update__Forwarding__Parameters_ohc_defval;
extern const Network__Instance_template& ts__PFCP__Update__Forwarding__Parameters_network__instance_defval;
Update__Forwarding__Parameters_template ts__PFCP__Update__Forwarding__Parameters(
    const Destination__Interface_template& dest_iface = ts__PFCP__Update__Forwarding__Parameters_dest__iface_defval,
    const Outer__Header__Creation_template& ohc = ts__PFCP__Update__Forwarding__Parameters_ohc_defval,
    const Network__Instance_template& network_instance =
        ts__PFCP__Update__Forwarding__Parameters_network__instance_defval);
extern const Destination__Interface_template& tr__PFCP__Update__Forwarding__Parameters_dest__iface_defval;
extern const Outer__Header__Creation_template& tr__PFCP__Update__Forwarding__Parameters_ohc_defval;
extern const Network__Instance_template& tr__PFCP__Update__Forwarding__Parameters_network__instance_defval;
Update__Forwarding__Parameters_template tr__PFCP__Update__Forwarding__Parameters(
    const Destination__Interface_template& dest_iface = tr__PFCP__Update__Forwarding__Parameters_dest__iface_defval,
    const Outer__Header__Creation_template& ohc = tr__PFCP__Update__Forwarding__Parameters_ohc_defval,
    const Network__Instance_template& network_instance =
        tr__PFCP__Update__Forwarding__Parameters_network__instance_defval);

// Create FAR (IE 3) and Update FAR (IE 10).
Create__FAR_template ts__PFCP__Create__FAR(const INTEGER_template& far_id, const Apply__Action_template& aa,
                                           const Forwarding__Parameters_template& fp);
extern const INTEGER_template& tr__PFCP__Create__FAR_far__id_defval;
extern const Apply__Action_template& tr__PFCP__Create__FAR_aa_defval;
extern const Forwarding__Parameters_template& tr__PFCP__Create__FAR_fp_defval;
Create__FAR_template tr__PFCP__Create__FAR(const INTEGER_template& far_id = tr__PFCP__Create__FAR_far__id_defval,
                                           const Apply__Action_template& aa = tr__PFCP__Create__FAR_aa_defval,
                                           const Forwarding__Parameters_template& fp = tr__PFCP__Create__FAR_fp_defval);
Update__FAR_template ts__PFCP__Update__FAR(const INTEGER_template& far_id, const Apply__Action_template& aa,
                                           const Update__Forwarding__Parameters_template& fp);
extern const INTEGER_template& tr__PFCP__Update__FAR_far__id_defval;
extern const Apply__Action_template& tr__PFCP__Update__FAR_aa_defval;
extern const Update__Forwarding__Parameters_template& tr__PFCP__Update__FAR_fp_defval;
Update__FAR_template tr__PFCP__Update__FAR(const INTEGER_template& far_id = tr__PFCP__Update__FAR_far__id_defval,
                                           const Apply__Action_template& aa = tr__PFCP__Update__FAR_aa_defval,
                                           const Update__Forwarding__Parameters_template& fp =
                                               tr__PFCP__Update__FAR_fp_defval);

// Create PDR (IE 1): exactly one FAR ID. The outer header removal's default (omit) cannot be a
// C++ default, as the FAR ID after it has none: pass ts_PFCP_Create_PDR_ohr_defval.
extern const Outer__Header__Removal_template& ts__PFCP__Create__PDR_ohr_defval;
Create__PDR_template ts__PFCP__Create__PDR(const INTEGER& pdr_id, const PDI__IE_template& pdi,
                                           const Outer__Header__Removal_template& ohr, const INTEGER_template& far_id);
extern const PDI__IE_template& tr__PFCP__Create__PDR_pdi_defval;
extern const Outer__Header__Removal_template& tr__PFCP__Create__PDR_ohr_defval;
extern const INTEGER_template& tr__PFCP__Create__PDR_far__id_defval;
Create__PDR_template tr__PFCP__Create__PDR(const INTEGER& pdr_id, const PDI__IE_template& pdi = tr__PFCP__Create__PDR_pdi_defval,
                                           const Outer__Header__Removal_template& ohr = tr__PFCP__Create__PDR_ohr_defval,
                                           const INTEGER_template& far_id = tr__PFCP__Create__PDR_far__id_defval);

// Created PDR (IE 8): the PDR ID IE as given.
Created__PDR_template ts__PFCP__Created__PDR(const PDR__ID& pdr_id, const F__TEID_template& local_F_TEID);

// ---- Messages ----

// The header of every message: version 1, the rest zero or absent (send) or free (receive).
extern const PDU__PFCP_template& ts__PDU__PFCP__;
extern const PDU__PFCP_template& tr__PDU__PFCP__;

// Heartbeat.
PDU__PFCP_template ts__PFCP__Heartbeat__Req(const INTEGER_template& recovery_time_stamp);
extern const INTEGER_template& tr__PFCP__Heartbeat__Req_recovery__time__stamp_defval;
PDU__PFCP_template tr__PFCP__Heartbeat__Req(
    const INTEGER_template& recovery_time_stamp = tr__PFCP__Heartbeat__Req_recovery__time__stamp_defval);
PDU__PFCP_template ts__PFCP__Heartbeat__Resp(const INTEGER_template& recovery_time_stamp);
extern const INTEGER_template& tr__PFCP__Heartbeat__Resp_recovery__time__stamp_defval;
PDU__PFCP_template tr__PFCP__Heartbeat__Resp(
    const INTEGER_template& recovery_time_stamp = tr__PFCP__Heartbeat__Resp_recovery__time__stamp_defval);

// Association set-up and release. A response repeats its request's sequence number.
PDU__PFCP_template ts__PFCP__Assoc__Setup__Req(const Node__ID_template& node_id, const INTEGER& recovery_time_stamp);
extern const Node__ID_template& tr__PFCP__Assoc__Setup__Req_node__id_defval;
PDU__PFCP_template tr__PFCP__Assoc__Setup__Req(const Node__ID_template& node_id = tr__PFCP__Assoc__Setup__Req_node__id_defval);
PDU__PFCP_template ts__PFCP__Assoc__Setup__Resp(const INTEGER& sequence_number, const Node__ID_template& node_id,
                                                const Cause_template& cause, const INTEGER& recovery_time_stamp);
extern const Node__ID_template& tr__PFCP__Assoc__Setup__Resp_node__id_defval;
extern const Cause_template& tr__PFCP__Assoc__Setup__Resp_cause_defval;
PDU__PFCP_template tr__PFCP__Assoc__Setup__Resp(const Node__ID_template& node_id = tr__PFCP__Assoc__Setup__Resp_node__id_defval,
                                                const Cause_template& cause = tr__PFCP__Assoc__Setup__Resp_cause_defval);
PDU__PFCP_template ts__PFCP__Assoc__Release__Req(const Node__ID_template& node_id);
extern const Node__ID_template& tr__PFCP__Assoc__Release__Req_node__id_defval;
PDU__PFCP_template tr__PFCP__Assoc__Release__Req(
    const Node__ID_template& node_id = tr__PFCP__Assoc__Release__Req_node__id_defval);
PDU__PFCP_template ts__PFCP__Assoc__Release__Resp(const INTEGER& sequence_number, const Node__ID_template& node_id,
                                                  const Cause_template& cause);
extern const Node__ID_template& tr__PFCP__Assoc__Release__Resp_node__id_defval;
extern const Cause_template& tr__PFCP__Assoc__Release__Resp_cause_defval;
PDU__PFCP_template tr__PFCP__Assoc__Release__Resp(
    const Node__ID_template& node_id = tr__PFCP__Assoc__Release__Resp_node__id_defval,
    const Cause_template& cause = tr__PFCP__Assoc__Release__Resp_cause_defval);

// Session establishment: the request goes to SEID 0.
PDU__PFCP_template ts__PFCP__Session__Est__Req(const Node__ID_template& node_id, const F__SEID_template& cp_f_seid,
                                               const Create__PDR__list_template& create_pdr,
                                               const Create__FAR__list_template& create_far);
extern const Node__ID_template& tr__PFCP__Session__Est__Req_node__id_defval;
extern const F__SEID_template& tr__PFCP__Session__Est__Req_cp__f__seid_defval;
extern const Create__PDR__list_template& tr__PFCP__Session__Est__Req_create__pdr_defval;
extern const Create__FAR__list_template& tr__PFCP__Session__Est__Req_create__far_defval;
PDU__PFCP_template tr__PFCP__Session__Est__Req(
    const Node__ID_template& node_id = tr__PFCP__Session__Est__Req_node__id_defval,
    const F__SEID_template& cp_f_seid = tr__PFCP__Session__Est__Req_cp__f__seid_defval,
    const Create__PDR__list_template& create_pdr = tr__PFCP__Session__Est__Req_create__pdr_defval,
    const Create__FAR__list_template& create_far = tr__PFCP__Session__Est__Req_create__far_defval);
extern const Cause_template& ts__PFCP__Session__Est__Resp_cause_defval;
PDU__PFCP_template ts__PFCP__Session__Est__Resp(const INTEGER_template& sequence_number, const Node__ID_template& node_id,
                                                const OCTETSTRING_template& seid, const F__SEID_template& f_seid,
                                                const PFCP__Session__Establishment__Response_created__PDR__list_template& created_pdr,
                                                const Cause_template& cause = ts__PFCP__Session__Est__Resp_cause_defval);
extern const INTEGER_template& tr__PFCP__Session__Est__Resp_seq__nr_defval;
extern const Node__ID_template& tr__PFCP__Session__Est__Resp_node__id_defval;
extern const OCTETSTRING_template& tr__PFCP__Session__Est__Resp_seid_defval;
extern const F__SEID_template& tr__PFCP__Session__Est__Resp_f__seid_defval;
extern const PFCP__Session__Establishment__Response_created__PDR__list_template& tr__PFCP__Session__Est__Resp_created__pdr_defval;
extern const Cause_template& tr__PFCP__Session__Est__Resp_cause_defval;
PDU__PFCP_template tr__PFCP__Session__Est__Resp(
    const INTEGER_template& seq_nr = tr__PFCP__Session__Est__Resp_seq__nr_defval,
    const Node__ID_template& node_id = tr__PFCP__Session__Est__Resp_node__id_defval,
    const OCTETSTRING_template& seid = tr__PFCP__Session__Est__Resp_seid_defval,
    const F__SEID_template& f_seid = tr__PFCP__Session__Est__Resp_f__seid_defval,
    const PFCP__Session__Establishment__Response_created__PDR__list_template& created_pdr = tr__PFCP__Session__Est__Resp_created__pdr_defval,
    const Cause_template& cause = tr__PFCP__Session__Est__Resp_cause_defval);

// Session modification: the request updates exactly one FAR.
PDU__PFCP_template ts__PFCP__Session__Mod__Req(const OCTETSTRING_template& seid, const Update__FAR_template& update_far);
extern const OCTETSTRING_template& tr__PFCP__Session__Mod__Req_seid_defval;
extern const Update__FAR_template& tr__PFCP__Session__Mod__Req_update__far_defval;
PDU__PFCP_template tr__PFCP__Session__Mod__Req(
    const OCTETSTRING_template& seid = tr__PFCP__Session__Mod__Req_seid_defval,
    const Update__FAR_template& update_far = tr__PFCP__Session__Mod__Req_update__far_defval);
extern const Cause_template& ts__PFCP__Session__Mod__Resp_cause_defval;
PDU__PFCP_template ts__PFCP__Session__Mod__Resp(const INTEGER_template& sequence_number, const OCTETSTRING_template& seid,
                                                const Cause_template& cause = ts__PFCP__Session__Mod__Resp_cause_defval);
extern const OCTETSTRING_template& tr__PFCP__Session__Mod__Resp_seid_defval;
extern const Cause_template& tr__PFCP__Session__Mod__Resp_cause_defval;
PDU__PFCP_template tr__PFCP__Session__Mod__Resp(const OCTETSTRING_template& seid = tr__PFCP__Session__Mod__Resp_seid_defval,
                                                const Cause_template& cause = tr__PFCP__Session__Mod__Resp_cause_defval);

// Session deletion: the request is its header alone.
PDU__PFCP_template ts__PFCP__Session__Del__Req(const OCTETSTRING_template& seid);
extern const OCTETSTRING_template& tr__PFCP__Session__Del__Req_seid_defval;
PDU__PFCP_template tr__PFCP__Session__Del__Req(const OCTETSTRING_template& seid = tr__PFCP__Session__Del__Req_seid_defval);
extern const Cause_template& ts__PFCP__Session__Del__Resp_cause_defval;
PDU__PFCP_template ts__PFCP__Session__Del__Resp(const INTEGER_template& sequence_number, const OCTETSTRING_template& seid,
                                                const Cause_template& cause = ts__PFCP__Session__Del__Resp_cause_defval);
extern const Cause_template& tr__PFCP__Session__Del__Resp_cause_defval;
PDU__PFCP_template tr__PFCP__Session__Del__Resp(const OCTETSTRING_template& seid,
                                                const Cause_template& cause = tr__PFCP__Session__Del__Resp_cause_defval);

}  // namespace PFCP__Templates

#endif
