// The second unit's header: what the first declares, reached through it.
#include "zuvoz/pfcp/PFCP_Types_part_1.hh"

#include "module_reach.hh"

using namespace PFCP__Types;

ModuleReach reach_pfcp_types_part_1() {
  return {"PFCP_Types", &module_object, &SDF__Filter__list_descr_, &SDF__Filter__list_default_coding, nullptr, [] {
            Gate__Status gate;
            gate.elementIdentifier() = 25;
            gate.lengthIndicator() = 1;
            gate.dl__gate() = 1;
            gate.ul__gate() = 0;
            gate.spare() = BITSTRING(4, (const unsigned char*)"\0");
            OCTETSTRING out;
            Gate__Status_encoder(gate, out, "RAW");
            return out;
          }};
}
