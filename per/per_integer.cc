// PER of INTEGER (X.691 12) and BOOLEAN (X.691 11).
#include "per_builtin.hh"

void per_encode(const INTEGER& value, const kit::Descriptor& td, TTCN_Buffer& buf, int) {
  if (!value.is_bound()) {
    TTCN_EncDec_ErrorContext::error(TTCN_EncDec::ET_UNBOUND, "Encoding an unbound integer value.");
    return;
  }
  const Per_Integer_Constraint* c = dynamic_cast<const Per_Integer_Constraint*>(per::constraint_of(td));
  bool ext = c && c->has_extension_marker();
  bool in_root = !c || c->is_within_extension_root(value);
  if (!in_root && !ext) {
    TTCN_EncDec_ErrorContext::error(TTCN_EncDec::ET_CONSTRAINT,
                                    "Encoding an invalid INTEGER value (does not match PER-visible constraints).");
    return;
  }
  if (ext) PER_put_bit(buf, !in_root);
  if (!in_root || !c || !c->has_lower_bound())
    per::put_length_prefixed(buf, value, true);  // unconstrained, or outside an extensible root
  else if (c->has_upper_bound())
    per::put_constrained(buf, value - c->get_lower_bound(), c->get_upper_bound() - c->get_lower_bound());
  else
    per::put_length_prefixed(buf, value - c->get_lower_bound(), false);  // semi-constrained
}

void per_decode(INTEGER& value, const kit::Descriptor& td, TTCN_Buffer& buf, int) {
  const Per_Integer_Constraint* c = dynamic_cast<const Per_Integer_Constraint*>(per::constraint_of(td));
  bool outside_root = c && c->has_extension_marker() && PER_get_bit(buf);
  if (outside_root || !c || !c->has_lower_bound()) {
    value = per::get_length_prefixed(buf, true);
    return;
  }
  if (!c->has_upper_bound()) {
    value = c->get_lower_bound() + per::get_length_prefixed(buf, false);
    return;
  }
  const INTEGER& ub = c->get_upper_bound();
  INTEGER decoded = c->get_lower_bound() + per::get_constrained(buf, ub - c->get_lower_bound());
  value = decoded;
  // A bit-field can hold more numbers than the range has.
  if (decoded > ub)
    TTCN_EncDec_ErrorContext::error(TTCN_EncDec::ET_CONSTRAINT,
                                    "Decoded INTEGER value does not match PER-visible constraints.");
}

void per_encode(const BOOLEAN& value, const kit::Descriptor&, TTCN_Buffer& buf, int) {
  if (!value.is_bound()) {
    TTCN_EncDec_ErrorContext::error(TTCN_EncDec::ET_UNBOUND, "Encoding an unbound boolean value.");
    return;
  }
  PER_put_bit(buf, (boolean)value);
}

void per_decode(BOOLEAN& value, const kit::Descriptor&, TTCN_Buffer& buf, int) { value = PER_get_bit(buf); }
