// SCCP_Templates: the SCCP values the suite's callers name: the release and refusal reason the
// tests give when the CN side ends a connection, and a party address routed on its subsystem
// number.
#ifndef PLATFORM_SCCP_SCCP_TEMPLATES_HH
#define PLATFORM_SCCP_SCCP_TEMPLATES_HH

#include "platform/SCCP/SCCPasp_Types.hh"

namespace SCCP__Templates {

// "end user failure": 2 both as a release cause (ITU-T Q.713 3.11) and as a refusal cause
// (3.15), so one value serves a release and a refusal.
extern INTEGER sccp__par__reason__end__user__failure;

// An address of point code `pc` and subsystem `ssn`, routed on the SSN, without a global title.
SCCPasp__Types::SCCP__PAR__Address_template ts__SccpAddr__PC__SSN(const INTEGER& pc, const INTEGER& ssn);

extern TTCN_Module module_object;
void pre_init_module();
void post_init_module();

}  // namespace SCCP__Templates

#endif
