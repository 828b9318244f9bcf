#include "IPL4asp_Types.hh"

#include "kit/module_frame.hh"

#include <climits>

namespace IPL4asp__Types {

// The digest that identifies this module's source to the runtime.
static const unsigned char module_checksum[] = {0x49, 0x50, 0x4c, 0x34, 0x61, 0x73, 0x70, 0x5f,
                                                0x54, 0x79, 0x70, 0x65, 0x73, 0x00, 0x01, 0x00};

// The types have no codings: a descriptor carries the name only.
#define IT_DESCR(id, name, element)                                                                    \
  const kit::Descriptor id##_descr_ = {{"@IPL4asp_Types." name, NULL, NULL, NULL, NULL, NULL, NULL, element, \
                                        TTCN_Typedescriptor_t::DONTCARE},                               \
                                       NULL};
IT_DESCR(ASP__Send, "ASP_Send", NULL)
IT_DESCR(ASP__SendTo, "ASP_SendTo", NULL)
IT_DESCR(ASP__RecvFrom, "ASP_RecvFrom", NULL)
IT_DESCR(ASP__ConnId__ReadyToRelease, "ASP_ConnId_ReadyToRelease", NULL)
IT_DESCR(SctpInit, "SctpInit", NULL)
IT_DESCR(Option, "Option", NULL)
IT_DESCR(OptionList, "OptionList", &Option_descr_)
#undef IT_DESCR

KIT_UNBOUND_ELEM(OptionList_info);

TTCN_Module module_object("IPL4asp_Types", __DATE__, __TIME__, module_checksum, pre_init_module, NULL, 0, UINT_MAX,
                          UINT_MAX, UINT_MAX, NULL, 0, NULL, post_init_module, NULL, NULL, NULL, NULL, NULL, NULL,
                          NULL);
KIT_VERSION_CHECKER;

void pre_init_module() {
  TTCN_Location current_location("IPL4asp_Types", 0, TTCN_Location::LOCATION_UNKNOWN, "IPL4asp_Types");
  Socket__API__Definitions::module_object.pre_init_module();
}

void post_init_module() {
  TTCN_Location current_location("IPL4asp_Types", 0, TTCN_Location::LOCATION_UNKNOWN, "IPL4asp_Types");
  Socket__API__Definitions::module_object.post_init_module();
}

}  // namespace IPL4asp__Types
