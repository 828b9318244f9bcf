// The PER start-up objects of a module unit: one constraint object per type (and per field or
// alternative that has one), built when the library is loaded, in the order they are written,
// destroyed in reverse order at unload, and read-only in between; the PER part of a descriptor
// that points to it; and the empty default-coding names. Written inside the module's namespace:
//   KIT_PER_PLAIN(Cause)                         SEQUENCE, CHOICE, ENUMERATED and open types: the
//                                                extension marker lives in the info struct
//   KIT_PER_RANGE(RNC__ID, 0, 65535, false)      an INTEGER's values, a SEQUENCE OF's or an OCTET
//                                                STRING's size
//   KIT_PER_SINGLE(PLMNidentity, 3)              a fixed size
//   KIT_PER_SINGLE(CellIdentity_size, 28)        a BIT STRING: its size object first, then
//   KIT_PER_BITSTRING(CellIdentity)              the bit-string constraint over it
//   KIT_DEFAULT_CODING(Cause_radioNetwork)       a default-coding name
//   KIT_PER_PART(Cause)                          the descriptor's PER part (a constant table)
#ifndef KIT_PER_CONSTRAINTS_HH
#define KIT_PER_CONSTRAINTS_HH

#include "per/per_constraint.hh"

#include <TTCN3.hh>

#define KIT_PER_PLAIN(T) static const Per_Constraint T##_per_cons_(false);
#define KIT_PER_RANGE(T, lower, upper, extensible) \
  static const Per_Integer_Constraint T##_per_cons_(new INTEGER(lower), new INTEGER(upper), extensible);
#define KIT_PER_SINGLE(T, size) \
  static const Per_Integer_Constraint T##_per_cons_(PER_INT_SINGLE_VALUE, new INTEGER(size), false);
#define KIT_PER_BITSTRING(T) static const Per_BitString_Constraint T##_per_cons_(false, &T##_size_per_cons_);
#define KIT_DEFAULT_CODING(name) UNIVERSAL_CHARSTRING name##_default_coding("");
#define KIT_PER_PART(T) const TTCN_PERdescriptor_t T##_per_ = {&T##_per_cons_};

#endif
