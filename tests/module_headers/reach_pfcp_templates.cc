// The templates module declares its enumerations, constants, templates and module object.
#include "zuvoz/pfcp/PFCP_Templates.hh"

#include "module_reach.hh"

ModuleReach reach_pfcp_templates() {
  return {"PFCP_Templates", &PFCP__Templates::module_object, &PFCP__Templates::e__PFCP__Cause_descr_, nullptr,
          &PFCP__Templates::PFCP__Node__ID__FQDN, [] {
            OCTETSTRING out;
            PFCP__Types::Recovery__Time__Stamp_encoder(
                PFCP__Templates::ts__PFCP__Recovery__Timestamp(5).valueof(), out, "RAW");
            return out;
          }};
}
