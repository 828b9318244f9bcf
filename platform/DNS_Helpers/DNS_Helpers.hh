// DNS_Helpers: a module that the emulations import and start up. Nothing of the suite resolves a
// name through it yet (the IP test port resolves host names itself), so it holds only its
// module object.
#ifndef PLATFORM_DNS_HELPERS_DNS_HELPERS_HH
#define PLATFORM_DNS_HELPERS_DNS_HELPERS_HH

#include <TTCN3.hh>

namespace DNS__Helpers {

extern TTCN_Module module_object;
void pre_init_module();
void post_init_module();

}  // namespace DNS__Helpers

#endif
