/*
 * Defines what the type declarations of the header need exactly once in the program: the
 * descriptors, the unbound element of OptionList and the module object. The two init functions
 * hand that object to the kit, together with the module whose types these build on.
 */
#include "IPL4asp_Types.hh"

#include "kit/hand_written_module.hh"

namespace IPL4asp__Types {

// The digest that identifies this module's source to the runtime.
static const unsigned char module_checksum[] = {0x49, 0x50, 0x4c, 0x34, 0x61, 0x73, 0x70, 0x5f,
                                                0x54, 0x79, 0x70, 0x65, 0x73, 0x00, 0x01, 0x00};

// The types have no codings: a descriptor carries the name only.
#define IT_DESCR(id, name, element)                                                                    \
  const kit::Descriptor id##_descr_ = {{"@IPL4asp_Types." name, NULL, NULL, NULL, NULL, NULL, NULL, element, \
                                        TTCN_Typedescriptor_t::DONTCARE},                               \
                                       NULL};
// The id has doubled underscores, the TTCN-3 name single ones: this line defines ASP__Send_descr_
// with the name "@IPL4asp_Types.ASP_Send". Only the list type passes an element descriptor.
IT_DESCR(ASP__Send, "ASP_Send", NULL)
IT_DESCR(ASP__SendTo, "ASP_SendTo", NULL)
IT_DESCR(ASP__RecvFrom, "ASP_RecvFrom", NULL)
IT_DESCR(ASP__ConnId__ReadyToRelease, "ASP_ConnId_ReadyToRelease", NULL)
IT_DESCR(SctpInit, "SctpInit", NULL)
IT_DESCR(Option, "Option", NULL)
IT_DESCR(OptionList, "OptionList", &Option_descr_)
#undef IT_DESCR

KIT_UNBOUND_ELEM(OptionList_info);

KIT_MODULE_OBJECT("IPL4asp_Types");

void pre_init_module() { kit::pre_init(module_object, {&Socket__API__Definitions::module_object}); }

void post_init_module() { kit::post_init(module_object, {&Socket__API__Definitions::module_object}); }

}  // namespace IPL4asp__Types
