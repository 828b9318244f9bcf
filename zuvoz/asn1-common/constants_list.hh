// Declarations of a constants module. The including header defines CONST_NS (its namespace)
// and CONST_LIST(P, I, L), the module's constants in declaration order: P for a procedure code,
// I for a protocol IE id, L for a plain limit, each as (code identifier, ASN.1 name, value).
#include "kit/module_frame.hh"

namespace CONST_NS {

#define CONST_DECLARE(id, asn1_name, value) extern const INTEGER& id;
CONST_LIST(CONST_DECLARE, CONST_DECLARE, CONST_DECLARE)
#undef CONST_DECLARE

extern TTCN_Module module_object;
void pre_init_module();

}  // namespace CONST_NS
