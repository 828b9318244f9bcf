/*
 * Defines the RAW coding parts and type descriptors of the fixed-size octet string, bit string and
 * integer types, together with the module object that registers them as a module. The type lists
 * in the header drive both the declarations there and the definitions here, so a size added to a
 * list gets both. The tables are constant.
 */
#include "General_Types.hh"

#include "kit/module_frame.hh"
#include "kit/raw_descriptor.hh"

#include <climits>

namespace General__Types {

// The digest that identifies this module's source to the runtime.
static const unsigned char module_checksum[] = {0x47, 0x65, 0x6e, 0x65, 0x72, 0x61, 0x6c, 0x5f,
                                                0x54, 0x79, 0x70, 0x65, 0x73, 0x00, 0x01, 0x00};

// Adjacent literals join, so GT_NAME("OCT" "3") becomes "@General_Types.OCT3".
#define GT_NAME(type) "@General_Types." type

// Descriptors: constant tables. Each carries the runtime's parts of its built-in type beside
// its own RAW part.
#define GT_DEFINE_OCT(n)                                                                      \
  const TTCN_RAWdescriptor_t OCT##n##_raw_ = kit::raw::part(8 * n);                         \
  const kit::Descriptor OCT##n##_descr_ = {{GT_NAME("OCT" #n), &OCTETSTRING_ber_, &OCT##n##_raw_, \
                                            &OCTETSTRING_text_, NULL, &OCTETSTRING_json_, NULL, NULL, \
                                            TTCN_Typedescriptor_t::DONTCARE},                 \
                                           NULL};
// The width goes to the RAW part in bits as it stands, whereas the octet strings above multiply
// theirs by 8: BIT3 is 3 bits wide and OCT3 is 24.
#define GT_DEFINE_BIT(n)                                                                      \
  const TTCN_RAWdescriptor_t BIT##n##_raw_ = kit::raw::part(n);                             \
  const kit::Descriptor BIT##n##_descr_ = {{GT_NAME("BIT" #n), &BITSTRING_ber_, &BIT##n##_raw_, NULL, \
                                            NULL, &BITSTRING_json_, NULL, NULL,               \
                                            TTCN_Typedescriptor_t::DONTCARE},                 \
                                           NULL};
// Identifier and model name are separate arguments because the two differ in their underscores.
// The RAW part precedes the descriptor, which takes its address.
#define GT_DEFINE_INTEGER(id, name, raw_part)                                                 \
  const TTCN_RAWdescriptor_t id##_raw_ = raw_part;                                           \
  const kit::Descriptor id##_descr_ = {{GT_NAME(name), &INTEGER_ber_, &id##_raw_, &INTEGER_text_, NULL, \
                                        &INTEGER_json_, NULL, NULL, TTCN_Typedescriptor_t::DONTCARE}, \
                                       NULL};
#define GT_DEFINE_INTb(n) GT_DEFINE_INTEGER(INT##n##b, "INT" #n "b", kit::raw::part(n))
// For n = 2 this defines LIN2__BO__LAST_raw_ with 16 bits, most significant octet first, and a
// descriptor named "@General_Types.LIN2_BO_LAST".
#define GT_DEFINE_LIN(n) GT_DEFINE_INTEGER(LIN##n##__BO__LAST, "LIN" #n "_BO_LAST", kit::raw::msb_first(8 * n))

// The extern declarations in the header give these constants external linkage; a namespace-level
// const would otherwise be local to this translation unit.
GT_OCTET_TYPES(GT_DEFINE_OCT)
GT_BIT_TYPES(GT_DEFINE_BIT)
GT_DEFINE_INTEGER(INT1, "INT1", kit::raw::part(8))
GT_INTb_TYPES(GT_DEFINE_INTb)
GT_LIN_TYPES(GT_DEFINE_LIN)

TTCN_Module module_object("General_Types", __DATE__, __TIME__, module_checksum, pre_init_module, NULL, 0, UINT_MAX,
                          UINT_MAX, UINT_MAX, NULL, 0, NULL, post_init_module, NULL, NULL, NULL, NULL, NULL, NULL,
                          NULL);
KIT_VERSION_CHECKER;

// The module imports nothing and has no constants, parameters or functions: its hooks only
// mark where an error raised meanwhile belongs.
void pre_init_module() { TTCN_Location current_location("General_Types", 0, TTCN_Location::LOCATION_UNKNOWN, "General_Types"); }

void post_init_module() { TTCN_Location current_location("General_Types", 0, TTCN_Location::LOCATION_UNKNOWN, "General_Types"); }

}  // namespace General__Types
