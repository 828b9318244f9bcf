// The module header alone: the first unit's objects, and those of the second unit (the codec
// functions of PDU_PFCP), which it declares too.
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
            // A Heartbeat Request through each of the four codec functions.
            static const unsigned char heartbeat[] = {0x20, 0x01, 0x00, 0x0c, 0x00, 0x00, 0x01, 0x00,
                                                      0x00, 0x60, 0x00, 0x04, 0x00, 0x00, 0x01, 0x02};
            OCTETSTRING fast;
            enc__PDU__PFCP__fast(dec__PDU__PFCP(OCTETSTRING(sizeof heartbeat, heartbeat)), fast);
            PDU__PFCP back;
            if (dec__PDU__PFCP__backtrack(fast, back) != 0) return out;
            return out + enc__PDU__PFCP(back);
          }};
}
