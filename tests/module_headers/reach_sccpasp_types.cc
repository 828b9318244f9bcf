// The module declares the party address, its descriptors and its module object.
#include "platform/SCCP/SCCPasp_Types.hh"

#include "module_reach.hh"

ModuleReach reach_sccpasp_types() {
  return {"SCCPasp_Types", &SCCPasp__Types::module_object, &SCCPasp__Types::SCCP__PAR__Address_descr_, nullptr, nullptr,
          nullptr};
}
