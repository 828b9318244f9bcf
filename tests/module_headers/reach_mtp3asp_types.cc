// The module declares its type, its descriptors and its module object.
#include "platform/SCCP/MTP3asp_Types.hh"

#include "module_reach.hh"

ModuleReach reach_mtp3asp_types() {
  return {"MTP3asp_Types", &MTP3asp__Types::module_object, &MTP3asp__Types::MTP3__Field__sio_descr_, nullptr, nullptr,
          nullptr};
}
