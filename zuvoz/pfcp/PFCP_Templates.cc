#include "zuvoz/pfcp/PFCP_Templates.hh"

#include "platform/Vexolan_Types/Vexolan_Types.hh"

#include <climits>

namespace PFCP__Templates {

static const char module_name[] = "PFCP_Templates";

// The digest that identifies this module's source to the runtime.
static const unsigned char module_checksum[] = {0x50, 0x46, 0x43, 0x50, 0x5f, 0x54, 0x65, 0x6d,
                                                0x70, 0x6c, 0x61, 0x74, 0x65, 0x73, 0x00, 0x01};

namespace {

// Reports a template to the runtime's location tracking for the time of its call.
struct TemplateLocation : TTCN_Location {
  explicit TemplateLocation(const char* name) : TTCN_Location(module_name, 0, LOCATION_TEMPLATE, name) {}
};

BITSTRING zero_bits(int n) {
  return int2bit(0, n);
}

// ---- module-level objects: unbound until pre- or post-initialisation ----
INTEGER const_PFCP__Node__ID__IPv4;
INTEGER const_PFCP__Node__ID__IPv6;
INTEGER const_PFCP__Node__ID__FQDN;
PDU__PFCP_template template_ts__PDU__PFCP__;
PDU__PFCP_template template_tr__PDU__PFCP__;
INTEGER_template template_tr__PFCP__Recovery__Timestamp_time__value_defval;
INTEGER_template template_tr__PFCP__Heartbeat__Req_recovery__time__stamp_defval;
INTEGER_template template_tr__PFCP__Heartbeat__Resp_recovery__time__stamp_defval;

}  // namespace

const INTEGER& PFCP__Node__ID__IPv4 = const_PFCP__Node__ID__IPv4;
const INTEGER& PFCP__Node__ID__IPv6 = const_PFCP__Node__ID__IPv6;
const INTEGER& PFCP__Node__ID__FQDN = const_PFCP__Node__ID__FQDN;
const PDU__PFCP_template& ts__PDU__PFCP__ = template_ts__PDU__PFCP__;
const PDU__PFCP_template& tr__PDU__PFCP__ = template_tr__PDU__PFCP__;
const INTEGER_template& tr__PFCP__Recovery__Timestamp_time__value_defval =
    template_tr__PFCP__Recovery__Timestamp_time__value_defval;
const INTEGER_template& tr__PFCP__Heartbeat__Req_recovery__time__stamp_defval =
    template_tr__PFCP__Heartbeat__Req_recovery__time__stamp_defval;
const INTEGER_template& tr__PFCP__Heartbeat__Resp_recovery__time__stamp_defval =
    template_tr__PFCP__Heartbeat__Resp_recovery__time__stamp_defval;

// ---- Recovery Time Stamp ----

Recovery__Time__Stamp_template ts__PFCP__Recovery__Timestamp(const INTEGER_template& time) {
  TemplateLocation location("ts_PFCP_Recovery_Timestamp");
  Recovery__Time__Stamp_template t;
  t.elementIdentifier() = 96;
  t.lengthIndicator() = 0;
  t.time__value() = time;
  return t;
}

Recovery__Time__Stamp_template tr__PFCP__Recovery__Timestamp(const INTEGER_template& time_value) {
  TemplateLocation location("tr_PFCP_Recovery_Timestamp");
  Recovery__Time__Stamp_template t;
  t.elementIdentifier() = 96;
  t.lengthIndicator() = ANY_VALUE;
  t.time__value() = time_value;
  return t;
}

// ---- Heartbeat ----

PDU__PFCP_template ts__PFCP__Heartbeat__Req(const INTEGER_template& recovery_time_stamp) {
  TemplateLocation location("ts_PFCP_Heartbeat_Req");
  PDU__PFCP_template t(ts__PDU__PFCP__);
  t.message__body().heartbeat__request().recovery__time__stamp() = ts__PFCP__Recovery__Timestamp(recovery_time_stamp);
  return t;
}

PDU__PFCP_template tr__PFCP__Heartbeat__Req(const INTEGER_template& recovery_time_stamp) {
  TemplateLocation location("tr_PFCP_Heartbeat_Req");
  PDU__PFCP_template t(tr__PDU__PFCP__);
  t.message__body().heartbeat__request().recovery__time__stamp() = tr__PFCP__Recovery__Timestamp(recovery_time_stamp);
  return t;
}

PDU__PFCP_template ts__PFCP__Heartbeat__Resp(const INTEGER_template& recovery_time_stamp) {
  TemplateLocation location("ts_PFCP_Heartbeat_Resp");
  PDU__PFCP_template t(ts__PDU__PFCP__);
  t.message__body().heartbeat__response().recovery__time__stamp() = ts__PFCP__Recovery__Timestamp(recovery_time_stamp);
  return t;
}

PDU__PFCP_template tr__PFCP__Heartbeat__Resp(const INTEGER_template& recovery_time_stamp) {
  TemplateLocation location("tr_PFCP_Heartbeat_Resp");
  PDU__PFCP_template t(tr__PDU__PFCP__);
  t.message__body().heartbeat__response().recovery__time__stamp() =
      tr__PFCP__Recovery__Timestamp(recovery_time_stamp);
  return t;
}

// ---- module start-up ----

TTCN_Module module_object(module_name, __DATE__, __TIME__, module_checksum, pre_init_module, NULL, 0, UINT_MAX,
                          UINT_MAX, UINT_MAX, NULL, 0, NULL, post_init_module, NULL, NULL, NULL, NULL, NULL, NULL,
                          NULL);
KIT_VERSION_CHECKER;

void pre_init_module() {
  TTCN_Location current_location(module_name, 0, TTCN_Location::LOCATION_UNKNOWN, module_name);
  Vexolan__Types::module_object.pre_init_module();
  PFCP__Types::module_object.pre_init_module();
  const_PFCP__Node__ID__IPv4 = 0;
  const_PFCP__Node__ID__IPv6 = 1;
  const_PFCP__Node__ID__FQDN = 2;
}

void post_init_module() {
  TTCN_Location current_location(module_name, 0, TTCN_Location::LOCATION_UNKNOWN, module_name);
  Vexolan__Types::module_object.post_init_module();
  PFCP__Types::module_object.post_init_module();

  template_tr__PFCP__Recovery__Timestamp_time__value_defval = ANY_VALUE;

  PDU__PFCP_template& ts = template_ts__PDU__PFCP__;
  ts.s__flag() = zero_bits(1);
  ts.mp() = zero_bits(1);
  ts.spare() = zero_bits(3);
  ts.version() = 1;
  ts.message__type() = 0;
  ts.lengthIndicator() = 0;
  ts.seid() = OMIT_VALUE;
  ts.sequence__number() = 0;
  ts.spare2() = zero_bits(4);
  ts.mp__or__spare() = zero_bits(4);
  ts.check_restriction(TR_VALUE, "@PFCP_Templates.ts_PDU_PFCP_");

  PDU__PFCP_template& tr = template_tr__PDU__PFCP__;
  tr.s__flag() = ANY_VALUE;
  tr.mp() = ANY_VALUE;
  tr.spare() = ANY_VALUE;
  tr.version() = 1;
  tr.message__type() = ANY_VALUE;
  tr.lengthIndicator() = ANY_VALUE;
  tr.seid() = ANY_OR_OMIT;
  tr.sequence__number() = ANY_VALUE;
  tr.spare2() = ANY_VALUE;
  tr.mp__or__spare() = ANY_VALUE;
  tr.message__body() = ANY_VALUE;

  template_tr__PFCP__Heartbeat__Req_recovery__time__stamp_defval = ANY_VALUE;
  template_tr__PFCP__Heartbeat__Resp_recovery__time__stamp_defval = ANY_VALUE;
}

}  // namespace PFCP__Templates
