/*
 * Supplies a reason value and an address template, and registers the template function with the
 * runtime by name. The reason gets its value from the function that pre_init_module passes to
 * kit::pre_init, so it is not to be read before that start-up has run.
 */
#include "SCCP_Templates.hh"

#include "kit/hand_written_module.hh"

namespace SCCP__Templates {

// The digest that identifies this module's source to the runtime.
static const unsigned char module_checksum[] = {0x53, 0x43, 0x43, 0x50, 0x5f, 0x54, 0x65, 0x6d,
                                                0x70, 0x6c, 0x61, 0x74, 0x65, 0x73, 0x01, 0x00};

INTEGER sccp__par__reason__end__user__failure;

SCCPasp__Types::SCCP__PAR__Address_template ts__SccpAddr__PC__SSN(const INTEGER& pc, const INTEGER& ssn) {
  TTCN_Location current_location("SCCP_Templates", 0, TTCN_Location::LOCATION_TEMPLATE, "ts_SccpAddr_PC_SSN");
  SCCPasp__Types::SCCP__PAR__Address_template t;
  t.routingIndicator() = SCCPasp__Types::SCCP__RoutingIndicator::route__on__SSN;
  t.signPointCode() = pc;
  t.subsystemNumber() = ssn;
  // Set explicitly, because a template field left alone is uninitialized rather than omitted.
  t.globalTitle() = OMIT_VALUE;
  return t;
}

KIT_MODULE_OBJECT("SCCP_Templates");

void pre_init_module() {
  kit::pre_init(module_object, {&SCCPasp__Types::module_object},
                {{"ts_SccpAddr_PC_SSN", (genericfunc_t)&ts__SccpAddr__PC__SSN}}, {},
                [] { sccp__par__reason__end__user__failure = 2; });
}

void post_init_module() { kit::post_init(module_object, {&SCCPasp__Types::module_object}); }

}  // namespace SCCP__Templates
