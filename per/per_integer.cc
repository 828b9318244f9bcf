// PER of INTEGER (X.691 12) and BOOLEAN (X.691 11).
#include "per_builtin.hh"

#include "codec_base/error_context.hh"  // reports with the lazy entries open

#include <climits>

namespace {

// A machine number into an INTEGER, in the small form when it fits one (as the runtime's own
// arithmetic leaves it).
void assign(INTEGER& value, long long x) {
  if (x >= INT_MIN && x <= INT_MAX)
    value = (int)x;
  else
    value.set_long_long_val(x);
}

}  // namespace

void per_encode(const INTEGER& value, const kit::Descriptor& td, TTCN_Buffer& buf, int) {
  if (!value.is_bound()) {
    kit::coding_error(TTCN_EncDec::ET_UNBOUND, "Encoding an unbound integer value.");
    return;
  }
  const Per_Integer_Constraint* c = per::integer_constraint_of(td);
  // A value of the small form within native bounds: no arithmetic on INTEGERs.
  if (c != NULL && c->has_native_bounds() && value.is_native()) {
    const long long x = (int)value, lb = c->get_native_lower_bound(), ub = c->get_native_upper_bound();
    const bool within = x >= lb && x <= ub;
    if (within || c->has_extension_marker()) {
      if (c->has_extension_marker()) PER_put_bit(buf, !within);
      if (within)
        per::put_constrained(buf, (uint64_t)(x - lb), (uint64_t)(ub - lb));
      else
        per::put_length_prefixed(buf, value, true);
      return;
    }
  }
  bool ext = c && c->has_extension_marker();
  bool in_root = !c || c->is_within_extension_root(value);
  if (!in_root && !ext) {
    kit::coding_error(TTCN_EncDec::ET_CONSTRAINT,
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

void per::report_integer_above_range(INTEGER& value, long long decoded) {
  assign(value, decoded);
  kit::coding_error(TTCN_EncDec::ET_CONSTRAINT, "Decoded INTEGER value does not match PER-visible constraints.");
}

void per::decode_integer(INTEGER& value, const Per_Integer_Constraint* c, TTCN_Buffer& buf) {
  bool outside_root = c && c->has_extension_marker() && PER_get_bit(buf);
  if (outside_root || !c || !c->has_lower_bound()) {
    value = get_length_prefixed(buf, true);
    return;
  }
  if (c->has_native_bounds()) {  // within the root of an extensible one
    decode_native_integer(value, *c, buf);
    return;
  }
  if (!c->has_upper_bound()) {
    value = c->get_lower_bound() + get_length_prefixed(buf, false);
    return;
  }
  const INTEGER& ub = c->get_upper_bound();
  INTEGER decoded = c->get_lower_bound() + get_constrained(buf, ub - c->get_lower_bound());
  value = decoded;
  if (decoded > ub)
    kit::coding_error(TTCN_EncDec::ET_CONSTRAINT, "Decoded INTEGER value does not match PER-visible constraints.");
}

void per_encode(const BOOLEAN& value, const kit::Descriptor&, TTCN_Buffer& buf, int) {
  if (!value.is_bound()) {
    kit::coding_error(TTCN_EncDec::ET_UNBOUND, "Encoding an unbound boolean value.");
    return;
  }
  PER_put_bit(buf, (boolean)value);
}

void per_decode(BOOLEAN& value, const kit::Descriptor&, TTCN_Buffer& buf, int) { value = PER_get_bit(buf); }
