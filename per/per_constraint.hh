// PER-visible constraints, built once per type at module start-up, and the PER part of a
// descriptor that points at them.
#ifndef PER_PER_CONSTRAINT_HH
#define PER_PER_CONSTRAINT_HH

#include <TTCN3.hh>

class Per_Integer_Constraint;

// A constraint with only an extension marker (SEQUENCE, CHOICE, ENUMERATED, open types).
class Per_Constraint {
  bool ext;

protected:
  // What the coders ask of a constraint at every value, set by the derived classes' constructors
  // (a load, not a virtual call or a dynamic_cast): the range or size constraint this is, and the
  // size constraint that governs a string's or list's length (this one, or a BIT STRING's own).
  const Per_Integer_Constraint* integer_;
  const Per_Integer_Constraint* size_;

public:
  explicit constexpr Per_Constraint(bool p_ext) : ext(p_ext), integer_(NULL), size_(NULL) {}
  virtual ~Per_Constraint() {}
  bool has_extension_marker() const { return ext; }
  const Per_Integer_Constraint* as_integer() const { return integer_; }
  const Per_Integer_Constraint* size_constraint() const { return size_; }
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
  // Native bounds without an extension marker: a value is always the constrained number.
  bool native_root;
  // Native bounds 0 <= lb <= ub < 64K: a size within them is a constrained number or none.
  bool small_sizes;
  long long native_lb, native_ub;

  void find_native_bounds() {
    integer_ = size_ = this;
    native = native_root = small_sizes = false;
    native_lb = native_ub = 0;
    if (lower == NULL || upper == NULL || !lower->is_native() || !upper->is_native()) return;
    native = true;
    native_lb = (int)*lower;
    native_ub = (int)*upper;
    native_root = !has_extension_marker() && native_lb <= native_ub;
    small_sizes = native_lb >= 0 && native_ub < 65536 && native_lb <= native_ub;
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
  bool has_native_bounds() const { return native; }
  bool has_native_root() const { return native_root; }
  bool has_small_sizes() const { return small_sizes; }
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
  Per_BitString_Constraint(bool p_ext, const Per_Integer_Constraint* p_size) : Per_Constraint(p_ext), size(p_size) {
    size_ = p_size;
  }
  const Per_Integer_Constraint* get_size_constraint() const { return size; }
};

// The PER part of a descriptor.
struct TTCN_PERdescriptor_t {
  const Per_Constraint* c;
};

#endif
