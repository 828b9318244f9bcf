#include "zuvoz/pfcp/PFCP_Types.hh"

#include "module_reach.hh"

using namespace PFCP__Types;

ModuleReach reach_pfcp_types() {
  return {"PFCP_Types", &module_object, &F__TEID_ipv4__address_descr_, &F__TEID_default_coding, nullptr, [] {
            Cause cause;
            cause.elementIdentifier() = 19;
            cause.lengthIndicator() = 1;
            cause.causeValue() = OCTETSTRING(1, (const unsigned char*)"\x01");
            OCTETSTRING out;
            Cause_encoder(cause, out, "RAW");
            return out;
          }};
}
