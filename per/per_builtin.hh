// PER coders (aligned variant) of the runtime's built-in value classes. The kit's coding
// dispatch finds them by overload: per_encode(value, descriptor, buffer, option). The
// descriptor's PER part supplies the constraint: a Per_Integer_Constraint for INTEGER (bounds)
// and OCTET STRING (size), a Per_BitString_Constraint for BIT STRING; no constraint, or a plain
// Per_Constraint, leaves the value unconstrained.
#ifndef PER_PER_BUILTIN_HH
#define PER_PER_BUILTIN_HH

#include "codec_base/descriptor.hh"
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

namespace per {
// Every INTEGER but those decode_native_integer takes: unconstrained, semi-constrained,
// extensible, or of bounds beyond the small form.
void decode_integer(INTEGER& value, const Per_Integer_Constraint* c, TTCN_Buffer& buf);
// A decoded number above its INTEGER's upper bound (a bit-field can hold more numbers than the
// range has): the value takes it, and it is reported.
void report_integer_above_range(INTEGER& value, long long decoded);
// A constrained INTEGER of native bounds without extension marker (identifiers, procedure codes,
// counts), at every IE: inline, and always so, with the reads below it. A type's own unit
// instantiates its coding dispatch too, so these reads have more than one caller there, and the
// compiler's size limits for such functions would otherwise leave calls at every identifier.
[[gnu::always_inline]] inline void decode_native_integer(INTEGER& value, const Per_Integer_Constraint& c, TTCN_Buffer& buf) {
  const long long lb = c.get_native_lower_bound(), ub = c.get_native_upper_bound();
  // Bounds of the small form: the offset has at most four octets, so nothing overflows.
  const long long decoded = lb + (long long)get_constrained(buf, (uint64_t)(ub - lb));
  if (decoded <= ub)
    value = (int)decoded;  // within int, as the bounds are
  else
    report_integer_above_range(value, decoded);
}
}  // namespace per

[[gnu::always_inline]] inline void per_decode(INTEGER& value, const kit::Descriptor& td, TTCN_Buffer& buf, int) {
  const Per_Integer_Constraint* c = per::integer_constraint_of(td);
  if (c != NULL && c->has_native_root())
    per::decode_native_integer(value, *c, buf);
  else
    per::decode_integer(value, c, buf);
}

void per_encode(const BOOLEAN& value, const kit::Descriptor& td, TTCN_Buffer& buf, int opt);
void per_decode(BOOLEAN& value, const kit::Descriptor& td, TTCN_Buffer& buf, int opt);
void per_encode(const BITSTRING& value, const kit::Descriptor& td, TTCN_Buffer& buf, int opt);
void per_decode(BITSTRING& value, const kit::Descriptor& td, TTCN_Buffer& buf, int opt);
void per_encode(const OCTETSTRING& value, const kit::Descriptor& td, TTCN_Buffer& buf, int opt);
void per_decode(OCTETSTRING& value, const kit::Descriptor& td, TTCN_Buffer& buf, int opt);
// An octet string of `td` at the start of a fragmented open-type field's contents (the field's
// first determinant, announcing `first` octets, just read from `in`), decoded with one copy of
// its octets (per::find_opentype_octets). Only a string whose length is a length determinant (no
// size constraint, or one without an upper bound below 64K or an extension marker), whose size
// is in its constraint and whose field decodes so without a word to report; false otherwise,
// with nothing read or changed.
bool per_decode_fragmented_opentype(OCTETSTRING& value, const kit::Descriptor& td, TTCN_Buffer& in, size_t first);
void per_encode(const OBJID& value, const kit::Descriptor& td, TTCN_Buffer& buf, int opt);
void per_decode(OBJID& value, const kit::Descriptor& td, TTCN_Buffer& buf, int opt);

#endif
