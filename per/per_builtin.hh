// PER coders (aligned variant) of the runtime's built-in value classes. The kit's coding
// dispatch finds them by overload: per_encode(value, descriptor, buffer, option). The
// descriptor's PER part supplies the constraint: a Per_Integer_Constraint for INTEGER (bounds)
// and OCTET STRING (size), a Per_BitString_Constraint for BIT STRING; no constraint, or a plain
// Per_Constraint, leaves the value unconstrained.
#ifndef PER_PER_BUILTIN_HH
#define PER_PER_BUILTIN_HH

#include "kit/descriptor.hh"
#include "per_buffer.hh"
#include "per_constraint.hh"
#include "per_length.hh"
#include "per_number.hh"
#include "per_opentype.hh"

// PER parts of unconstrained positions of a built-in type.
extern const TTCN_PERdescriptor_t BOOLEAN_per_;
extern const TTCN_PERdescriptor_t OBJID_per_;
extern const TTCN_PERdescriptor_t OCTETSTRING_per_;

namespace per {
// The runtime's descriptor of OCTET STRING with the PER part of an unconstrained position: the
// descriptor of a module's type that is an OCTET STRING without a size, which has none of its own.
extern const kit::Descriptor OCTETSTRING_descr_;

inline const Per_Constraint* constraint_of(const kit::Descriptor& td) { return td.per ? td.per->c : NULL; }
inline const Per_Integer_Constraint* integer_constraint_of(const kit::Descriptor& td) {
  const Per_Constraint* c = constraint_of(td);
  return c ? c->as_integer() : NULL;
}
}  // namespace per

void per_encode(const INTEGER& value, const kit::Descriptor& td, TTCN_Buffer& buf, int opt);
void per_decode(INTEGER& value, const kit::Descriptor& td, TTCN_Buffer& buf, int opt);
void per_encode(const BOOLEAN& value, const kit::Descriptor& td, TTCN_Buffer& buf, int opt);
void per_decode(BOOLEAN& value, const kit::Descriptor& td, TTCN_Buffer& buf, int opt);
void per_encode(const BITSTRING& value, const kit::Descriptor& td, TTCN_Buffer& buf, int opt);
void per_decode(BITSTRING& value, const kit::Descriptor& td, TTCN_Buffer& buf, int opt);
void per_encode(const OCTETSTRING& value, const kit::Descriptor& td, TTCN_Buffer& buf, int opt);
void per_decode(OCTETSTRING& value, const kit::Descriptor& td, TTCN_Buffer& buf, int opt);
void per_encode(const OBJID& value, const kit::Descriptor& td, TTCN_Buffer& buf, int opt);
void per_decode(OBJID& value, const kit::Descriptor& td, TTCN_Buffer& buf, int opt);

#endif
