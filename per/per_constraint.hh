// PER-visible constraints, built once per type at module start-up, and the PER part of a
// descriptor that points at them.
#ifndef PER_PER_CONSTRAINT_HH
#define PER_PER_CONSTRAINT_HH

#include <TTCN3.hh>

class Per_Integer_Constraint;

// A constraint with only an extension marker (SEQUENCE, CHOICE, ENUMERATED, open types).
class Per_Constraint {
  bool ext;

public:
  explicit constexpr Per_Constraint(bool p_ext) : ext(p_ext) {}
  virtual ~Per_Constraint() {}
  bool has_extension_marker() const { return ext; }
  // The range or size constraint this is, if it is one (the coders ask at every value: a virtual
  // call, not a dynamic_cast).
  virtual const Per_Integer_Constraint* as_integer() const { return NULL; }
};

// How an integer constraint is given: a range of two bounds, or a single value.
enum PerIntSetting { PER_INT_RANGE = 0, PER_INT_SINGLE_VALUE = 1 };

// A value range (constrained INTEGER) or a size range (SEQUENCE OF, OCTET STRING, BIT STRING).
// The constraint owns the bounds it is handed. An absent upper bound (NULL) means unbounded.
class Per_Integer_Constraint : public Per_Constraint {
  INTEGER* lower;
  INTEGER* upper;
  // Both bounds as machine numbers, when both exist and are of INTEGER's small form: the coders'
  // fast path, where no arithmetic on INTEGERs is needed.
  bool native;
  long long native_lb, native_ub;

  void find_native_bounds() {
    native = false;
    native_lb = native_ub = 0;
    if (lower == NULL || upper == NULL || !lower->is_native() || !upper->is_native()) return;
    native = true;
    native_lb = (int)*lower;
    native_ub = (int)*upper;
  }

public:
  Per_Integer_Constraint(INTEGER* p_lower, INTEGER* p_upper, bool p_ext)
      : Per_Constraint(p_ext), lower(p_lower), upper(p_upper) {
    find_native_bounds();
  }
  // The single-value setting: lower and upper bound are the same number.
  Per_Integer_Constraint(PerIntSetting, INTEGER* p_value, bool p_ext)
      : Per_Constraint(p_ext), lower(p_value), upper(new INTEGER(*p_value)) {
    find_native_bounds();
  }
  const Per_Integer_Constraint* as_integer() const override { return this; }
  bool has_native_bounds() const { return native; }
  long long get_native_lower_bound() const { return native_lb; }
  long long get_native_upper_bound() const { return native_ub; }
  ~Per_Integer_Constraint() override {
    delete lower;
    delete upper;
  }
  Per_Integer_Constraint(const Per_Integer_Constraint&) = delete;
  Per_Integer_Constraint& operator=(const Per_Integer_Constraint&) = delete;

  bool has_lower_bound() const { return lower != NULL; }
  bool has_upper_bound() const { return upper != NULL; }
  const INTEGER& get_lower_bound() const { return *lower; }
  const INTEGER& get_upper_bound() const { return *upper; }
  // Number of values between the bounds (0 when unbounded).
  INTEGER get_nof_values() const { return (lower && upper) ? (*upper - *lower) + 1 : INTEGER(0); }
  // Whether a number lies within the root of the constraint.
  bool is_within_extension_root(const INTEGER& x) const {
    if (lower && x < *lower) return false;
    if (upper && x > *upper) return false;
    return true;
  }
};

// A BIT STRING constraint: its size constraint lives in a separate object.
class Per_BitString_Constraint : public Per_Constraint {
  const Per_Integer_Constraint* size;

public:
  Per_BitString_Constraint(bool p_ext, const Per_Integer_Constraint* p_size) : Per_Constraint(p_ext), size(p_size) {}
  const Per_Integer_Constraint* get_size_constraint() const { return size; }
};

// The PER part of a descriptor.
struct TTCN_PERdescriptor_t {
  const Per_Constraint* c;
};

#endif
