// The second unit's header: what the first declares, reached through it, and the codec
// functions of the second unit.
#include "zuvoz/pfcp/PFCP_Types_part_1.hh"

#include "module_reach.hh"

using namespace PFCP__Types;

// Builds a heartbeat request field by field and encodes it, with no decoder involved.
ModuleReach reach_pfcp_types_part_1() {
  return {"PFCP_Types", &module_object, &SDF__Filter__list_descr_, &SDF__Filter__list_default_coding, nullptr, [] {
            PDU__PFCP pdu;
            pdu.s__flag() = BITSTRING(1, (const unsigned char*)"\0");
            pdu.mp() = BITSTRING(1, (const unsigned char*)"\0");
            pdu.spare() = BITSTRING(3, (const unsigned char*)"\0");
            pdu.version() = 1;
            // The type and the length below are given as 0 yet come out as 01 and 000c, so the
            // encoder derives both from the message body.
            pdu.message__type() = 0;
            pdu.lengthIndicator() = 0;
            // An optional field must be omitted explicitly, because an unbound one cannot be
            // encoded.
            pdu.seid() = OMIT_VALUE;
            pdu.sequence__number() = 1;
            pdu.spare2() = BITSTRING(4, (const unsigned char*)"\0");
            pdu.mp__or__spare() = BITSTRING(4, (const unsigned char*)"\0");
            // The element's type 96, length 4 and value 258 become 0060, 0004 and 00000102.
            pdu.message__body().heartbeat__request().recovery__time__stamp() = Recovery__Time__Stamp(96, 4, 258);
            return enc__PDU__PFCP(pdu);
          }};
}
