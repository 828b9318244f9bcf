// General_Types declares field types and their descriptors; it has no coders of its own.
#include "platform/General_Types/General_Types.hh"

#include "module_reach.hh"

ModuleReach reach_general_types() {
  return {"General_Types", &General__Types::module_object, &General__Types::LIN2__BO__LAST_descr_, nullptr, nullptr,
          nullptr};
}
