// The emulation module declares its module object, its types' descriptors and its module
// parameter (as the constant: its default after pre-initialisation).
#include "zuvoz/iuh/RUA_Emulation.hh"

#include "module_reach.hh"

ModuleReach reach_rua_emulation() {
  return {"RUA_Emulation", &RUA__Emulation::module_object, &RUA__Emulation::RUA__Conn__Req_descr_, nullptr,
          &RUA__Emulation::mp__max__context__id, nullptr};
}
