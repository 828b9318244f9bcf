// The templates module declares its reason, its address template and its module object.
#include "platform/SCCP/SCCP_Templates.hh"

#include "module_reach.hh"

ModuleReach reach_sccp_templates() {
  (void)&SCCP__Templates::ts__SccpAddr__PC__SSN;
  return {"SCCP_Templates", &SCCP__Templates::module_object, nullptr, nullptr,
          &SCCP__Templates::sccp__par__reason__end__user__failure, nullptr};
}
