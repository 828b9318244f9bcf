// PFCP_Templates: the PFCP messages and information elements the suite sends and expects as the
// UPF's PFCP endpoint, as functions of their parameters, and the code points it names
// (PFCP_Templates.types). A send template (ts_) is a specific value, or becomes one when its
// template arguments are; a receive template (tr_) checks what its parameters give and lets the
// rest through. The header's message type, length and S flag are left to the encoder, so a send
// template keeps 0 in them. A parameter with a default takes a module-level object, filled at
// the module's post-initialisation and reachable as `<template>_<parameter>_defval`.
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

// The header of every message: version 1, the rest zero or absent (send) or free (receive).
extern const PDU__PFCP_template& ts__PDU__PFCP__;
extern const PDU__PFCP_template& tr__PDU__PFCP__;

// ---- Recovery Time Stamp (IE 96) ----
Recovery__Time__Stamp_template ts__PFCP__Recovery__Timestamp(const INTEGER_template& time);
extern const INTEGER_template& tr__PFCP__Recovery__Timestamp_time__value_defval;
Recovery__Time__Stamp_template tr__PFCP__Recovery__Timestamp(
    const INTEGER_template& time_value = tr__PFCP__Recovery__Timestamp_time__value_defval);

// ---- Heartbeat ----
PDU__PFCP_template ts__PFCP__Heartbeat__Req(const INTEGER_template& recovery_time_stamp);
extern const INTEGER_template& tr__PFCP__Heartbeat__Req_recovery__time__stamp_defval;
PDU__PFCP_template tr__PFCP__Heartbeat__Req(
    const INTEGER_template& recovery_time_stamp = tr__PFCP__Heartbeat__Req_recovery__time__stamp_defval);
PDU__PFCP_template ts__PFCP__Heartbeat__Resp(const INTEGER_template& recovery_time_stamp);
extern const INTEGER_template& tr__PFCP__Heartbeat__Resp_recovery__time__stamp_defval;
PDU__PFCP_template tr__PFCP__Heartbeat__Resp(
    const INTEGER_template& recovery_time_stamp = tr__PFCP__Heartbeat__Resp_recovery__time__stamp_defval);

}  // namespace PFCP__Templates

#endif
