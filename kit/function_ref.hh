// Function references: a value designates one function of a fixed signature (or is null, or
// unbound), is invoked in the calling component, started on another component through the start
// entry registered with the function, compared by identity, and crosses components by name (the
// registering module and the registered name, resolved by the runtime's Module_List in the
// receiving process). Written once over the signature; a type is one statement in its module's
// table:
//
//   RanapCreateCallback ::= function (bitstring, CN-DomainIndicator, charstring) return component
//
// which the generator turns into
//
//   using RanapCreateCallback = kit::FunctionRef<RanapCreateCallback_info, COMPONENT,
//                                                const BITSTRING&, const CN__DomainIndicator&, const CHARSTRING&>;
//
// `Info` gives the descriptor (`descr`), whose name every error text carries.
#ifndef KIT_FUNCTION_REF_HH
#define KIT_FUNCTION_REF_HH

#include <TTCN3.hh>

namespace kit {

// Holds a function pointer with a bound flag as a value, and builds a matching template over the
// same pointer type. Both classes keep the typed pointer and cast it to genericfunc_t only when
// handing it to Module_List, which does logging, text coding and start lookup by address. In the
// template, the inherited template_selection says which field counts: single_ for a specific
// value, list_ with count_ for the two list kinds. Whatever changes the selection therefore has to
// release the old list first. Lists hold templates of the same class, so matching, copying,
// logging and coding recurse into them.
template <class Info, class R, class... A>
class FunctionRefTemplate;

template <class Info, class R, class... A>
class FunctionRef {
public:
  using function_type = R (*)(A...);
  // The start entry registered with a function: the component first, then the arguments.
  using start_type = void (*)(const COMPONENT&, A...);
  using template_type = FunctionRefTemplate<Info, R, A...>;

  FunctionRef() : bound_(false), f_(nullptr) {}
  // Not explicit, so a plain function can stand where a reference is expected. The result is bound
  // whatever f is, the null marker included.
  FunctionRef(function_type f) : bound_(true), f_(f) {}
  FunctionRef(const FunctionRef& other) : bound_(other.bound_), f_(other.f_) {
    if (!other.bound_) TTCN_error("Copying an unbound %s value.", name());
  }
  FunctionRef& operator=(function_type f) {
    bound_ = true;
    f_ = f;
    return *this;
  }
  FunctionRef& operator=(const FunctionRef& other) {
    // Tested before anything is written, so a failed assignment leaves the target as it was.
    if (!other.bound_) TTCN_error("Assignment of an unbound value.");
    bound_ = true;
    f_ = other.f_;
    return *this;
  }

  // The TTCN-3 null of function references.
  static FunctionRef null() { return FunctionRef((function_type)Module_List::get_fat_null()); }

  boolean operator==(function_type f) const {
    must_bound_text("Unbound left operand of %s comparison.");
    return f_ == f;
  }
  // The left operand is tested first, so when both are unbound the error names the left one. Two
  // null references compare equal, because both hold the pointer that get_fat_null returns.
  boolean operator==(const FunctionRef& other) const {
    must_bound_text("Unbound left operand of %s comparison.");
    other.must_bound_text("Unbound right operand of %s comparison.");
    return f_ == other.f_;
  }
  // Both forms negate operator==, so an unbound operand is an error here too and never counts as
  // "different".
  boolean operator!=(function_type f) const { return !(*this == f); }
  boolean operator!=(const FunctionRef& other) const { return !(*this == other); }
  // Here the reference stands on the right, so the error has to speak of the right operand.
  friend boolean operator==(function_type f, const FunctionRef& r) {
    r.must_bound_text("Unbound right operand of %s comparison.");
    return f == r.f_;
  }
  friend boolean operator!=(function_type f, const FunctionRef& r) { return !(f == r); }

  // Gives nullptr for an unbound reference instead of raising an error; a caller that needs a
  // function tests is_bound first.
  function_type pointer() const { return f_; }
  boolean is_bound() const { return bound_; }
  boolean is_value() const { return bound_; }
  // A null reference counts as bound, as a value and as present; only an unbound one does not.
  boolean is_present() const { return bound_; }
  void clean_up() {
    bound_ = false;
    f_ = nullptr;
  }
  // The caller's message goes through "%s", so a percent sign in it is printed as it stands. In
  // must_bound_text the argument is itself the format and needs one %s for the type name.
  void must_bound(const char* err_msg) const {
    if (!bound_) TTCN_error("%s", err_msg);
  }

  // Calls the function in this component.
  R invoke(A... args) const {
    if (!bound_) TTCN_error("Call of unbound function.");
    // Null is the runtime's own marker pointer, so the test compares with get_fat_null() and not
    // with nullptr, which is what an unbound reference holds.
    if (f_ == (function_type)Module_List::get_fat_null()) TTCN_error("null reference cannot be invoked.");
    return f_(args...);
  }

  // Starts the function on `component`: the runtime finds the start entry registered with it and
  // refuses an unbound or null reference, or a function registered without one.
  void start(const COMPONENT& component, A... args) const {
    // The cast must restore the exact type the entry was registered with. For a function R(const
    // BITSTRING&) that is void(const COMPONENT&, const BITSTRING&): the component comes first and
    // the return type is gone.
    const start_type entry = (start_type)Module_List::lookup_start_by_function_address((genericfunc_t)f_);
    entry(component, args...);
  }

  void log() const { Module_List::log_function((genericfunc_t)f_); }
  void set_param(Module_Param&) { TTCN_error("Not supported."); }
  void set_implicit_omit() {}
  void encode_text(Text_Buf& text_buf) const { Module_List::encode_function(text_buf, (genericfunc_t)f_); }
  void decode_text(Text_Buf& text_buf) {
    // Decoded into a generic pointer first, because f_ has the signature's own type. The members
    // are set only afterwards, so an error in decoding leaves the reference unchanged.
    genericfunc_t f = nullptr;
    Module_List::decode_function(text_buf, &f);
    bound_ = true;
    f_ = (function_type)f;
  }

  static const char* name() { return Info::descr.name; }

private:
  void must_bound_text(const char* format) const {
    if (!bound_) TTCN_error(format, name());
  }

  // Kept apart from f_ because null is a bound value: the pointer alone is not what tells bound
  // from unbound.
  bool bound_;
  function_type f_;
};

// The template: specific value (a function or null), omit, any, any-or-omit, value list and
// complemented list; no other matching.
template <class Info, class R, class... A>
class FunctionRefTemplate : public Base_Template {
public:
  using value_type = FunctionRef<Info, R, A...>;
  using function_type = typename value_type::function_type;

  FunctionRefTemplate() {}
  FunctionRefTemplate(template_sel other) : Base_Template(other) { check_single_selection(other); }
  FunctionRefTemplate(function_type f) : Base_Template(SPECIFIC_VALUE) { single_ = f; }
  FunctionRefTemplate(const value_type& v) : Base_Template(SPECIFIC_VALUE) {
    if (!v.is_bound()) TTCN_error("Creating a template from an unbound %s value.", name());
    single_ = v.pointer();
  }
  // The template starts uninitialized with no list, so the assignment's clean_up finds nothing to
  // free.
  FunctionRefTemplate(const OPTIONAL<value_type>& v) { *this = v; }
  FunctionRefTemplate(const FunctionRefTemplate& other) : Base_Template() { copy_template(other); }
  ~FunctionRefTemplate() { clean_up(); }

  FunctionRefTemplate& operator=(template_sel other) {
    // Checked before clean_up, so a refused selection leaves the template as it was. List kinds
    // are set up through set_type, which also allocates the elements.
    check_single_selection(other);
    clean_up();
    set_selection(other);
    return *this;
  }
  FunctionRefTemplate& operator=(function_type f) {
    clean_up();
    set_selection(SPECIFIC_VALUE);
    single_ = f;
    return *this;
  }
  FunctionRefTemplate& operator=(const value_type& v) {
    if (!v.is_bound()) TTCN_error("Assignment of an unbound %s value to a template.", name());
    return *this = v.pointer();
  }
  FunctionRefTemplate& operator=(const OPTIONAL<value_type>& v) {
    // The old content goes first, so after the error for an unbound field the template is left
    // uninitialized.
    clean_up();
    switch (v.get_selection()) {
    case OPTIONAL_PRESENT:
      set_selection(SPECIFIC_VALUE);
      single_ = ((const value_type&)v).pointer();
      break;
    case OPTIONAL_OMIT:
      set_selection(OMIT_VALUE);
      break;
    default:
      TTCN_error("Using an unbound optional field.");
    }
    return *this;
  }
  FunctionRefTemplate& operator=(const FunctionRefTemplate& other) {
    // Without this test, self-assignment would free the list and then try to copy from an
    // uninitialized template.
    if (&other != this) {
      clean_up();
      copy_template(other);
    }
    return *this;
  }

  boolean match(function_type f, boolean legacy = FALSE) const {
    switch (template_selection) {
    case SPECIFIC_VALUE:
      return single_ == f;
    case OMIT_VALUE:
      return FALSE;
    case ANY_VALUE:
    case ANY_OR_OMIT:
      return TRUE;
    case VALUE_LIST:
    case COMPLEMENTED_LIST:
      // The first matching element decides. With complement(a, b), b matches at i = 1 and the
      // result is FALSE; c matches nothing and the loop ends in TRUE. An empty value list matches
      // nothing, an empty complemented list everything.
      for (unsigned i = 0; i < count_; ++i)
        if (list_[i].match(f, FALSE)) return template_selection == VALUE_LIST;
      return template_selection == COMPLEMENTED_LIST;
    default:
      TTCN_error("Matching with an unitialized/unsupported %s template.", name());
    }
  }
  boolean match(const value_type& v, boolean legacy = FALSE) const {
    // An unbound value is a mismatch and not an error, even against ANY_VALUE.
    if (!v.is_bound()) return FALSE;
    return match(v.pointer(), legacy);
  }

  value_type valueof() const {
    // An ifpresent template is refused even with a specific value, since it also matches omit.
    if (template_selection != SPECIFIC_VALUE || is_ifpresent)
      TTCN_error("Performing a valueof or send operation on a non-specific %s template.", name());
    return value_type(single_);
  }

  // Makes n uninitialized elements, to be filled through list_item. Matching raises an error if it
  // reaches one that was never set.
  void set_type(template_sel sel, unsigned n) {
    if (sel != VALUE_LIST && sel != COMPLEMENTED_LIST)
      TTCN_error("Setting an invalid type for an %s template.", name());
    clean_up();
    set_selection(sel);
    count_ = n;
    list_ = new FunctionRefTemplate[n];
  }
  FunctionRefTemplate& list_item(unsigned i) {
    if (template_selection != VALUE_LIST && template_selection != COMPLEMENTED_LIST)
      TTCN_error("Accessing a list element of a non-list template of type %s", name());
    // The index is unsigned, so this one comparison covers the range. The list does not grow on
    // access: with count_ 2, only 0 and 1 are accepted.
    if (i >= count_) TTCN_error("Index overflow in a value list template of type %s.", name());
    return list_[i];
  }

  void log() const {
    switch (template_selection) {
    case SPECIFIC_VALUE:
      Module_List::log_function((genericfunc_t)single_);
      break;
    case COMPLEMENTED_LIST:
      TTCN_Logger::log_event_str("complement");
      [[fallthrough]];
    case VALUE_LIST:
      TTCN_Logger::log_char('(');
      for (unsigned i = 0; i < count_; ++i) {
        if (i > 0) TTCN_Logger::log_event_str(", ");
        list_[i].log();
      }
      TTCN_Logger::log_char(')');
      break;
    default:
      log_generic();
    }
    log_ifpresent();
  }
  void log_match(const value_type& v, boolean legacy = FALSE) const {
    log();
    TTCN_Logger::log_event_str(" with ");
    v.log();
    TTCN_Logger::log_event_str(match(v, legacy) ? " matched" : " unmatched");
  }

  void encode_text(Text_Buf& text_buf) const {
    // The selection goes first because decode_text chooses by it how to read the rest; the two
    // methods must keep the same order.
    encode_text_base(text_buf);
    switch (template_selection) {
    case OMIT_VALUE:
    case ANY_VALUE:
    case ANY_OR_OMIT:
      break;
    case SPECIFIC_VALUE:
      Module_List::encode_function(text_buf, (genericfunc_t)single_);
      break;
    case VALUE_LIST:
    case COMPLEMENTED_LIST:
      text_buf.push_int(count_);
      for (unsigned i = 0; i < count_; ++i) list_[i].encode_text(text_buf);
      break;
    default:
      TTCN_error("Text encoder: Encoding an uninitialized/unsupported template of type %s.", name());
    }
  }
  void decode_text(Text_Buf& text_buf) {
    // Must come before decode_text_base, which overwrites the selection that clean_up needs to
    // know whether a list is to be freed.
    clean_up();
    decode_text_base(text_buf);
    switch (template_selection) {
    case OMIT_VALUE:
    case ANY_VALUE:
    case ANY_OR_OMIT:
      break;
    case SPECIFIC_VALUE: {
      genericfunc_t f = nullptr;
      Module_List::decode_function(text_buf, &f);
      single_ = (function_type)f;
      break;
    }
    case VALUE_LIST:
    case COMPLEMENTED_LIST:
      count_ = text_buf.pull_int().get_val();
      list_ = new FunctionRefTemplate[count_];
      for (unsigned i = 0; i < count_; ++i) list_[i].decode_text(text_buf);
      break;
    default:
      TTCN_error("Text decoder: An unknown/unsupported selection was received in a template of type %s.", name());
    }
  }

  // True only for an initialized template that cannot match omit.
  boolean is_present(boolean legacy = FALSE) const {
    return template_selection != UNINITIALIZED_TEMPLATE && !match_omit(legacy);
  }
  boolean match_omit(boolean legacy = FALSE) const {
    if (is_ifpresent) return TRUE;
    switch (template_selection) {
    case OMIT_VALUE:
    case ANY_OR_OMIT:
      return TRUE;
    case VALUE_LIST:
    case COMPLEMENTED_LIST:
      // Lists count as matching omit only in legacy mode. The elements are then asked with FALSE,
      // so a list nested in a list does not count. For a legacy complement(omit) the element
      // matches and the result is FALSE.
      if (!legacy) return FALSE;
      for (unsigned i = 0; i < count_; ++i)
        if (list_[i].match_omit(FALSE)) return template_selection == VALUE_LIST;
      return template_selection == COMPLEMENTED_LIST;
    default:
      return FALSE;
    }
  }
  void set_param(Module_Param&) { TTCN_error("Not supported."); }
  void check_restriction(template_res t_res, const char* t_name = NULL, boolean legacy = FALSE) const {
    if (template_selection == UNINITIALIZED_TEMPLATE) return;
    // A TR_VALUE check that comes with a name is relaxed to TR_OMIT, so an omit template passes
    // it; without a name only a specific value does.
    switch (t_name != NULL && t_res == TR_VALUE ? TR_OMIT : t_res) {
    case TR_VALUE:
      if (!is_ifpresent && template_selection == SPECIFIC_VALUE) return;
      break;
    case TR_OMIT:
      if (!is_ifpresent && (template_selection == OMIT_VALUE || template_selection == SPECIFIC_VALUE)) return;
      break;
    case TR_PRESENT:
      if (!match_omit(legacy)) return;
      break;
    default:
      return;
    }
    TTCN_error("Restriction `%s' on template of type %s violated.", get_res_name(t_res), t_name ? t_name : name());
  }
  void clean_up() {
    // The selection decides whether there is a list to free, so it is reset last. single_ keeps
    // its old pointer, which is not read until a specific value is set again.
    if (template_selection == VALUE_LIST || template_selection == COMPLEMENTED_LIST) delete[] list_;
    list_ = nullptr;
    count_ = 0;
    template_selection = UNINITIALIZED_TEMPLATE;
  }

private:
  static const char* name() { return value_type::name(); }

  // Expects a target without a list, as callers construct it fresh or call clean_up first;
  // otherwise the old list would leak. Elements are copied deeply, so each template owns its own
  // list.
  void copy_template(const FunctionRefTemplate& other) {
    switch (other.template_selection) {
    case SPECIFIC_VALUE:
      single_ = other.single_;
      break;
    case OMIT_VALUE:
    case ANY_VALUE:
    case ANY_OR_OMIT:
      break;
    case VALUE_LIST:
    case COMPLEMENTED_LIST:
      count_ = other.count_;
      list_ = new FunctionRefTemplate[count_];
      for (unsigned i = 0; i < count_; ++i) list_[i].copy_template(other.list_[i]);
      break;
    default:
      TTCN_error("Copying an unitialized/unsupported %s template.", name());
    }
    // Takes over the ifpresent flag together with the selection.
    set_selection(other);
  }

  // Meaningful only under SPECIFIC_VALUE, where it may also be the null marker.
  function_type single_ = nullptr;
  unsigned count_ = 0;
  // Owned by this template: count_ elements under the two list kinds, otherwise nullptr.
  FunctionRefTemplate* list_ = nullptr;
};

}  // namespace kit

#endif
