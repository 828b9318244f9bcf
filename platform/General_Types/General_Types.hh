// General_Types: the fixed-size field types of the PFCP information elements. Each type is a
// plain alias of the runtime's OCTETSTRING, BITSTRING or INTEGER; what makes it a type of its
// own is its descriptor, whose RAW part fixes the width, the sign handling and the octet order.
// Code identifiers double the underscores of the model names (LIN2_BO_LAST is LIN2__BO__LAST).
#ifndef PLATFORM_GENERAL_TYPES_HH
#define PLATFORM_GENERAL_TYPES_HH

#include "kit/descriptor.hh"

#include <TTCN3.hh>

namespace General__Types {

// Octet strings of as many octets as the number says.
#define GT_OCTET_TYPES(X) X(1) X(2) X(3) X(4) X(5) X(6) X(7) X(8) X(9) X(10) X(11) X(12) X(13) X(14) X(15) X(16)
// Bit strings of as many bits as the number says.
#define GT_BIT_TYPES(X) X(1) X(2) X(3) X(4) X(5) X(6) X(7) X(8) X(9) X(10) X(11) X(12)
// Unsigned integers of as many bits as the number says.
#define GT_INTb_TYPES(X) X(2) X(3) X(4) X(5)
// Unsigned integers of as many octets as the number says, most significant octet first.
#define GT_LIN_TYPES(X) X(2) X(3) X(4)

#define GT_DECLARE_OCT(n)                                  \
  typedef OCTETSTRING OCT##n;                              \
  typedef OCTETSTRING_template OCT##n##_template;          \
  extern const TTCN_RAWdescriptor_t OCT##n##_raw_;         \
  extern const kit::Descriptor OCT##n##_descr_;
#define GT_DECLARE_BIT(n)                                  \
  typedef BITSTRING BIT##n;                                \
  typedef BITSTRING_template BIT##n##_template;            \
  extern const TTCN_RAWdescriptor_t BIT##n##_raw_;         \
  extern const kit::Descriptor BIT##n##_descr_;
#define GT_DECLARE_INTb(n)                                 \
  typedef INTEGER INT##n##b;                               \
  typedef INTEGER_template INT##n##b_template;             \
  extern const TTCN_RAWdescriptor_t INT##n##b_raw_;        \
  extern const kit::Descriptor INT##n##b_descr_;
#define GT_DECLARE_LIN(n)                                  \
  typedef INTEGER LIN##n##__BO__LAST;                      \
  typedef INTEGER_template LIN##n##__BO__LAST_template;    \
  extern const TTCN_RAWdescriptor_t LIN##n##__BO__LAST_raw_; \
  extern const kit::Descriptor LIN##n##__BO__LAST_descr_;

GT_OCTET_TYPES(GT_DECLARE_OCT)
GT_BIT_TYPES(GT_DECLARE_BIT)
GT_INTb_TYPES(GT_DECLARE_INTb)
GT_LIN_TYPES(GT_DECLARE_LIN)

// An unsigned integer of one octet.
typedef INTEGER INT1;
typedef INTEGER_template INT1_template;
extern const TTCN_RAWdescriptor_t INT1_raw_;
extern const kit::Descriptor INT1_descr_;

#undef GT_DECLARE_OCT
#undef GT_DECLARE_BIT
#undef GT_DECLARE_INTb
#undef GT_DECLARE_LIN

extern TTCN_Module module_object;
void pre_init_module();
void post_init_module();

}  // namespace General__Types

#endif
