// List types (`record of`, SEQUENCE OF): a value points to an element store that copies share by
// reference count until one of them writes; slots of the store may be empty (never set). The
// template class lives in record_of_template.hh, included at the end.
//
// A concrete list is an info struct and two aliases:
//   extern const kit::Descriptor X_descr_;            // its oftype_descr is the element's descriptor
//   struct X_info {
//     using element_type = HNBAP__CommonDataTypes::Criticality;
//     // using element_template = ...;                // only when not element_type::template_type
//     static constexpr const kit::Descriptor& descr = X_descr_;
//     static constexpr unsigned codings = kit::ASN1_CODINGS;
//     static const element_type UNBOUND_ELEM;         // KIT_UNBOUND_ELEM(X_info) in the module unit
//   };
//   using X = kit::RecordOf<X_info>;
//   using X_template = kit::RecordOfTemplate<X_info>;
//
// Access for coders (PER, RAW), none of which copies an element:
//   n_elements()       the slot count, 0 for an unbound list (check is_bound() first);
//   element(i)         read access to slot i, 0 <= i < n_elements(), unchecked; an empty slot
//                      reads as UNBOUND_ELEM;
//   set_size(n)        resizes for decoding (new slots empty), making a shared store private;
//   operator[](i)      writing access to slot i (creates an unbound element in an empty slot);
//   sized_slot(i)      the same, unchecked, for slots of the size set_size has just given.
#ifndef KIT_RECORD_OF_HH
#define KIT_RECORD_OF_HH

#include "ber.hh"
#include "coding.hh"
#include "oer.hh"
#include "template_of.hh"

#include "block_pool.hh"
#include "per_rules.hh"
#include "raw_list.hh"

#include <algorithm>
#include <memory>
#include <type_traits>

namespace kit {

template <class Info>
class RecordOfTemplate;

// The element's template class: the info's `element_template` when it names one, else the
// element class's own `template_type`.
template <class Info, class = void>
struct element_template_of {
  using type = typename template_of<typename Info::element_type>::type;
};
template <class Info>
struct element_template_of<Info, std::void_t<typename Info::element_template>> {
  using type = typename Info::element_template;
};

template <class Info>
class RecordOf : public CodedBase<RecordOf<Info>, Info::codings>, public Info {
  using Base = CodedBase<RecordOf<Info>, Info::codings>;

public:
  using element_type = typename Info::element_type;
  using template_type = RecordOfTemplate<Info>;
  static constexpr bool raw_leaf = false;  // the RAW root of a list is not a leaf

private:
  // The shared store: every value pointing here holds one count; each element object is
  // owned by the store; a null slot is an element that was never set. The store, its first
  // slot array and room for as many elements are one allocation (`inline_slots` slots right
  // after the store, then `rooms` element rooms), so that a decoded list costs one allocation
  // in all: the element of slot i is made in room i while i < rooms, on the heap beyond (a list
  // grown later). A store that outgrows its slots moves them to an array of their own; the
  // elements stay where they are. The store's block comes from the block pool (block_pool.hh).
  struct Store {
    int ref_count;
    int n_elements;
    element_type** value_elements;
    int inline_slots;
    int rooms;
  };
  Store* val_ptr;

  // Rooms are given to lists of up to this many octets of elements: a long list read from a
  // peer's count makes its elements on the heap, one by one as they are decoded.
  static constexpr size_t max_room_octets = 64 * 1024;

  static element_type** inline_slots_of(Store* s) { return reinterpret_cast<element_type**>(s + 1); }
  static size_t rooms_offset(int n) {
    const size_t a = alignof(element_type), end = sizeof(Store) + (size_t)n * sizeof(element_type*);
    return (end + a - 1) / a * a;
  }
  static element_type* rooms_of(Store* s) {
    return reinterpret_cast<element_type*>(reinterpret_cast<unsigned char*>(s) + rooms_offset(s->inline_slots));
  }
  static size_t store_octets(int n, int rooms) {
    return rooms > 0 ? rooms_offset(n) + (size_t)n * sizeof(element_type)
                     : sizeof(Store) + (size_t)n * sizeof(element_type*);
  }
  static Store* new_store(int n);
  // Makes the element of slot i (a copy of `from`, or an unbound one) in its room or on the heap.
  template <class... From>
  static element_type* make_element(Store* s, int i, const From&... from) {
    if (i < s->rooms) return new (rooms_of(s) + i) element_type(from...);
    return new element_type(from...);
  }
  // These two and sized_slot stay in the class: a decoding and every value's end call them per
  // element, and the enclosing type's unit inlines them.
  static void destroy_element(Store* s, element_type* e) {
    if (e == NULL) return;
    if (s->rooms > 0 && e >= rooms_of(s) && e < rooms_of(s) + s->rooms)
      e->~element_type();
    else
      delete e;
  }
  static void free_store(Store* s) {
    for (int i = 0; i < s->n_elements; i++) destroy_element(s, s->value_elements[i]);
    if (s->value_elements != inline_slots_of(s)) Free(s->value_elements);
    block_pool::give(s, store_octets(s->inline_slots, s->rooms));
  }
  // Resizes the slot array to exactly n slots; new slots are empty. The caller has destroyed
  // the elements of slots that go away.
  static void resize_slots(Store* s, int n);
  // A private copy of one slot, for slot i of store s. An element object that exists but is
  // unbound becomes a new unbound object: copy-constructing it would raise the element's
  // unbound-copy error.
  static element_type* copy_slot(Store* s, int i, const element_type* e);
  // Copy on write: a private store of n slots copied from the shared one.
  void make_private(int n);
  // A value holding a store this function just built.
  static RecordOf adopt(Store* s);
  const element_type& slot(int i) const {
    const element_type* e = val_ptr->value_elements[i];
    return e ? *e : Info::UNBOUND_ELEM;
  }

public:
  static const char* type_name() { return Info::descr.name; }
  const TTCN_Typedescriptor_t* get_descriptor() const { return &Info::descr; }

  RecordOf() : val_ptr(NULL) {}
  RecordOf(null_type) : val_ptr(new_store(0)) {}
  RecordOf(const RecordOf& other_value) : Base(), Info() {
    if (!other_value.val_ptr) TTCN_error("Copying an unbound value of type %s.", type_name());
    val_ptr = other_value.val_ptr;
    val_ptr->ref_count++;
  }
  ~RecordOf() { clean_up(); }

  void clean_up() {
    if (val_ptr == NULL) return;
    if (val_ptr->ref_count > 1) {
      val_ptr->ref_count--;
    } else if (val_ptr->ref_count == 1) {
      free_store(val_ptr);
    } else {
      TTCN_error("Internal error: Invalid reference counter in a record of/set of value.");
    }
    val_ptr = NULL;
  }

  RecordOf& operator=(null_type);
  RecordOf& operator=(const RecordOf& other_value);

  boolean operator==(null_type) const;
  boolean operator!=(null_type other_value) const;
  boolean operator==(const RecordOf& other_value) const;
  boolean operator!=(const RecordOf& other_value) const;

  boolean is_bound() const { return val_ptr != NULL; }
  boolean is_value() const;
  int size_of() const;
  int lengthof() const;

  // Coder access (see the top of this file).
  int n_elements() const { return val_ptr ? val_ptr->n_elements : 0; }
  const element_type& element(int index_value) const { return slot(index_value); }
  // How many values share the store (0 when unbound): copies are cheap until one writes.
  int ref_count() const { return val_ptr ? val_ptr->ref_count : 0; }

  // Writing access: grows the list to the index and makes a shared store private first.
  element_type& operator[](int index_value);
  // Decoding's access to slot i of the list it has just sized with set_size (the store is
  // private and holds the slot): none of operator[]'s checks, at every element decoded.
  element_type& sized_slot(int index_value) {
    element_type*& e = val_ptr->value_elements[index_value];
    if (e == NULL) e = make_element(val_ptr, index_value);
    return *e;
  }
  element_type& operator[](const INTEGER& index_value);
  // Reading access: never grows and never copies.
  const element_type& operator[](int index_value) const;
  const element_type& operator[](const INTEGER& index_value) const;

  // Rotation. The shift is computed in a wider type, so that negating the smallest int
  // cannot overflow.
  RecordOf operator<<=(int rotate_count) const;
  RecordOf operator<<=(const INTEGER& rotate_count) const;
  RecordOf operator>>=(int rotate_count) const;
  RecordOf operator>>=(const INTEGER& rotate_count) const;

  RecordOf operator+(const RecordOf& other_value) const;

  RecordOf substr(int index, int returncount) const;

  RecordOf replace(int index, int len, const RecordOf& repl) const;
  RecordOf replace(int index, int len, const RecordOfTemplate<Info>& repl) const;

  void set_size(int new_size);

  void log() const;

  void set_implicit_omit();

  void set_param(Module_Param& param);

  void encode_text(Text_Buf& text_buf) const;
  void decode_text(Text_Buf& text_buf);

  // RAW: the PFCP list rules (raw_list.hh), for the lists that have RAW.
  int RAW_encode(const TTCN_Typedescriptor_t& p_td, RAW_enc_tree& myleaf) const;
  int RAW_decode(const TTCN_Typedescriptor_t& p_td, TTCN_Buffer& p_buf, int limit, raw_order_t top_bit_ord,
                 boolean no_err = FALSE, int sel_field = -1, boolean first_call = TRUE,
                 const RAW_Force_Omit* force_omit = NULL);

  // BER: a constructed TLV of the elements' TLVs, under the descriptor's tags.
  ASN_BER_TLV_t* BER_encode_TLV(const TTCN_Typedescriptor_t& p_td, unsigned p_coding) const;
  boolean BER_decode_TLV(const TTCN_Typedescriptor_t& p_td, const ASN_BER_TLV_t& p_tlv, unsigned L_form);

  // JSON: an array of the elements (no descriptor of ours sets the JSON options).
  int JSON_encode(const TTCN_Typedescriptor_t& p_td, JSON_Tokenizer& p_tok, boolean = FALSE) const;
  int JSON_decode(const TTCN_Typedescriptor_t& p_td, JSON_Tokenizer& p_tok, boolean p_silent, boolean = FALSE, int = 0);

  // OER: a quantity field, then the elements. No size constraint applies.
  int OER_encode(const TTCN_Typedescriptor_t& p_td, TTCN_Buffer& p_buf) const;
  int OER_decode(const TTCN_Typedescriptor_t& p_td, TTCN_Buffer& p_buf, OER_struct& p_oer);

  // PER (per_rules.hh): the count under the size constraint of the descriptor's PER part, in
  // 16K fragments when long, then the elements with the descriptor's element descriptor.
  void PER_encode(const TTCN_Typedescriptor_t& p_td, TTCN_Buffer& p_buf, int p_opt) const {
    if constexpr ((Info::codings & ASN1_CODINGS) == 0)
      per_rules::no_per_coder(type_name());
    else
      per_rules::encode_sequence_of(*this, p_td, p_buf, p_opt);
  }
  void PER_decode(const TTCN_Typedescriptor_t& p_td, TTCN_Buffer& p_buf, int p_opt) {
    if constexpr ((Info::codings & ASN1_CODINGS) == 0)
      per_rules::no_per_coder(type_name());
    else
      per_rules::decode_sequence_of(*this, p_td, p_buf, p_opt);
  }

private:
  RecordOf rotate_right(long long rotate_count) const;

  // Sets element i from a module parameter; an element left unbound leaves its slot empty.
  void set_element_param(int index_value, Module_Param& param);
};

template <class Info>
auto RecordOf<Info>::RAW_decode(const TTCN_Typedescriptor_t& p_td, TTCN_Buffer& p_buf, int limit,
                                raw_order_t top_bit_ord, boolean no_err, int sel_field, boolean first_call,
                                const RAW_Force_Omit* force_omit) -> int {
  if constexpr ((Info::codings & RAW_CODINGS) != 0)
    return raw::decode_list(*this, p_td, p_buf, limit, top_bit_ord, sel_field, first_call);
  else
    return Base_Type::RAW_decode(p_td, p_buf, limit, top_bit_ord, no_err, sel_field, first_call, force_omit);
}

template <class Info>
auto RecordOf<Info>::RAW_encode(const TTCN_Typedescriptor_t& p_td, RAW_enc_tree& myleaf) const -> int {
  if constexpr ((Info::codings & RAW_CODINGS) != 0)
    return raw::encode_list(*this, p_td, myleaf);
  else
    return Base_Type::RAW_encode(p_td, myleaf);
}

template <class Info>
auto RecordOf<Info>::new_store(int n) -> Store* {
  static_assert(sizeof(Store) % alignof(element_type*) == 0, "the slots follow the store");
  static_assert(alignof(element_type) <= block_pool::granule, "the pool's blocks align the rooms");
  const int rooms = n > 0 && (size_t)n * sizeof(element_type) <= max_room_octets ? n : 0;
  Store* s = static_cast<Store*>(block_pool::take(store_octets(n, rooms)));
  *s = Store{1, 0, n > 0 ? inline_slots_of(s) : NULL, n, rooms};
  resize_slots(s, n);
  return s;
}



template <class Info>
auto RecordOf<Info>::resize_slots(Store* s, int n) -> void {
  if (s->value_elements == inline_slots_of(s)) {
    if (n > s->inline_slots) {  // out of the store's own room: an array of their own
      element_type** own = (element_type**)Malloc((size_t)n * sizeof(element_type*));
      for (int i = 0; i < s->n_elements; i++) own[i] = s->value_elements[i];
      s->value_elements = own;
    }
  } else {
    s->value_elements = (element_type**)Realloc(s->value_elements, n * sizeof(element_type*));
  }
  for (int i = s->n_elements; i < n; i++) s->value_elements[i] = NULL;
  s->n_elements = n;
}

template <class Info>
auto RecordOf<Info>::copy_slot(Store* s, int i, const element_type* e) -> element_type* {
  if (e == NULL) return NULL;
  return e->is_bound() ? make_element(s, i, *e) : make_element(s, i);
}

template <class Info>
auto RecordOf<Info>::make_private(int n) -> void {
  Store* fresh = new_store(n);
  const int n_copy = std::min(n, val_ptr->n_elements);
  for (int i = 0; i < n_copy; i++) fresh->value_elements[i] = copy_slot(fresh, i, val_ptr->value_elements[i]);
  val_ptr->ref_count--;
  val_ptr = fresh;
}

template <class Info>
auto RecordOf<Info>::adopt(Store* s) -> RecordOf {
  RecordOf ret;
  ret.val_ptr = s;
  return ret;
}

template <class Info>
auto RecordOf<Info>::operator=(null_type) -> RecordOf& {
  clean_up();
  val_ptr = new_store(0);
  return *this;
}

template <class Info>
auto RecordOf<Info>::operator=(const RecordOf& other_value) -> RecordOf& {
  if (!other_value.val_ptr) TTCN_error("Assigning an unbound value of type %s.", type_name());
  if (this != &other_value) {
    clean_up();
    val_ptr = other_value.val_ptr;
    val_ptr->ref_count++;
  }
  return *this;
}

template <class Info>
auto RecordOf<Info>::operator==(null_type) const -> boolean {
  if (!val_ptr) TTCN_error("The left operand of comparison is an unbound value of type %s.", type_name());
  return val_ptr->n_elements == 0;
}

template <class Info>
auto RecordOf<Info>::operator!=(null_type other_value) const -> boolean {
  return !(*this == other_value);
}

template <class Info>
auto RecordOf<Info>::operator==(const RecordOf& other_value) const -> boolean {
  if (!val_ptr) TTCN_error("The left operand of comparison is an unbound value of type %s.", type_name());
  if (!other_value.val_ptr) TTCN_error("The right operand of comparison is an unbound value of type %s.", type_name());
  if (val_ptr == other_value.val_ptr) return TRUE;
  if (val_ptr->n_elements != other_value.val_ptr->n_elements) return FALSE;
  for (int i = 0; i < val_ptr->n_elements; i++) {
    const element_type* left = val_ptr->value_elements[i];
    const element_type* right = other_value.val_ptr->value_elements[i];
    if (left && right) {
      if (*left != *right) return FALSE;
    } else if (left || right) {
      return FALSE;
    }
  }
  return TRUE;
}

template <class Info>
auto RecordOf<Info>::operator!=(const RecordOf& other_value) const -> boolean {
  return !(*this == other_value);
}

template <class Info>
auto RecordOf<Info>::is_value() const -> boolean {
  if (!val_ptr) return FALSE;
  for (int i = 0; i < val_ptr->n_elements; i++) {
    const element_type* e = val_ptr->value_elements[i];
    if (!e || !e->is_value()) return FALSE;
  }
  return TRUE;
}

template <class Info>
auto RecordOf<Info>::size_of() const -> int {
  if (!val_ptr) TTCN_error("Performing sizeof operation on an unbound value of type %s.", type_name());
  return val_ptr->n_elements;
}

template <class Info>
auto RecordOf<Info>::lengthof() const -> int {
  if (!val_ptr) TTCN_error("Performing lengthof operation on an unbound value of type %s.", type_name());
  for (int last = val_ptr->n_elements - 1; last >= 0; last--)
    if (val_ptr->value_elements[last]) return last + 1;
  return 0;
}

template <class Info>
auto RecordOf<Info>::operator[](int index_value) -> element_type& {
  if (index_value < 0)
    TTCN_error("Accessing an element of type %s using a negative index: %d.", type_name(), index_value);
  if (val_ptr == NULL) {
    val_ptr = new_store(0);
  } else if (val_ptr->ref_count > 1) {
    make_private(std::max(val_ptr->n_elements, index_value + 1));
  }
  if (index_value >= val_ptr->n_elements) set_size(index_value + 1);
  return sized_slot(index_value);
}


template <class Info>
auto RecordOf<Info>::operator[](const INTEGER& index_value) -> element_type& {
  if (!index_value.is_bound())
    TTCN_error("Using an unbound integer value for indexing a value of type %s.", type_name());
  return (*this)[(int)index_value];
}

template <class Info>
auto RecordOf<Info>::operator[](int index_value) const -> const element_type& {
  if (!val_ptr) TTCN_error("Accessing an element in an unbound value of type %s.", type_name());
  if (index_value < 0)
    TTCN_error("Accessing an element of type %s using a negative index: %d.", type_name(), index_value);
  if (index_value >= val_ptr->n_elements)
    TTCN_error("Index overflow in a value of type %s: The index is %d, but the value has only %d elements.",
               type_name(), index_value, val_ptr->n_elements);
  return slot(index_value);
}

template <class Info>
auto RecordOf<Info>::operator[](const INTEGER& index_value) const -> const element_type& {
  if (!index_value.is_bound())
    TTCN_error("Using an unbound integer value for indexing a value of type %s.", type_name());
  return (*this)[(int)index_value];
}

template <class Info>
auto RecordOf<Info>::operator<<=(int rotate_count) const -> RecordOf {
  return rotate_right(-(long long)rotate_count);
}

template <class Info>
auto RecordOf<Info>::operator<<=(const INTEGER& rotate_count) const -> RecordOf {
  if (!rotate_count.is_bound()) TTCN_error("Unbound integer operand of rotate left operator.");
  return *this >>= (int)(-rotate_count);
}

template <class Info>
auto RecordOf<Info>::operator>>=(int rotate_count) const -> RecordOf {
  return rotate_right(rotate_count);
}

template <class Info>
auto RecordOf<Info>::operator>>=(const INTEGER& rotate_count) const -> RecordOf {
  if (!rotate_count.is_bound()) TTCN_error("Unbound integer operand of rotate right operator.");
  return *this >>= (int)rotate_count;
}

template <class Info>
auto RecordOf<Info>::operator+(const RecordOf& other_value) const -> RecordOf {
  if (!val_ptr || !other_value.val_ptr) TTCN_error("Unbound operand of %s concatenation.", type_name());
  if (val_ptr->n_elements == 0) return other_value;
  if (other_value.val_ptr->n_elements == 0) return *this;
  const int left = val_ptr->n_elements, right = other_value.val_ptr->n_elements;
  RecordOf ret = adopt(new_store(left + right));
  for (int i = 0; i < left; i++) ret.val_ptr->value_elements[i] = copy_slot(ret.val_ptr, i, val_ptr->value_elements[i]);
  for (int i = 0; i < right; i++)
    ret.val_ptr->value_elements[left + i] = copy_slot(ret.val_ptr, left + i, other_value.val_ptr->value_elements[i]);
  return ret;
}

template <class Info>
auto RecordOf<Info>::substr(int index, int returncount) const -> RecordOf {
  if (!val_ptr) TTCN_error("The first argument of substr() is an unbound value of type %s.", type_name());
  check_substr_arguments(val_ptr->n_elements, index, returncount, type_name(), "element");
  RecordOf ret = adopt(new_store(returncount));
  for (int i = 0; i < returncount; i++)
    ret.val_ptr->value_elements[i] = copy_slot(ret.val_ptr, i, val_ptr->value_elements[index + i]);
  return ret;
}

template <class Info>
auto RecordOf<Info>::replace(int index, int len, const RecordOf& repl) const -> RecordOf {
  if (!val_ptr) TTCN_error("The first argument of replace() is an unbound value of type %s.", type_name());
  if (!repl.val_ptr) TTCN_error("The fourth argument of replace() is an unbound value of type %s.", type_name());
  check_replace_arguments(val_ptr->n_elements, index, len, type_name(), "element");
  const int n = val_ptr->n_elements, m = repl.val_ptr->n_elements;
  RecordOf ret = adopt(new_store(n - len + m));
  element_type** out = ret.val_ptr->value_elements;
  for (int i = 0; i < index; i++) out[i] = copy_slot(ret.val_ptr, i, val_ptr->value_elements[i]);
  for (int i = 0; i < m; i++) out[index + i] = copy_slot(ret.val_ptr, index + i, repl.val_ptr->value_elements[i]);
  for (int i = index + len; i < n; i++)
    out[i - len + m] = copy_slot(ret.val_ptr, i - len + m, val_ptr->value_elements[i]);
  return ret;
}

template <class Info>
auto RecordOf<Info>::replace(int index, int len, const RecordOfTemplate<Info>& repl) const -> RecordOf {
  if (!repl.is_value()) TTCN_error("The fourth argument of function replace() is a template with non-specific value.");
  return replace(index, len, repl.valueof());
}

template <class Info>
auto RecordOf<Info>::set_size(int new_size) -> void {
  if (new_size < 0) TTCN_error("Internal error: Setting a negative size for a value of type %s.", type_name());
  if (val_ptr == NULL) {
    val_ptr = new_store(new_size);  // the slots in the store's own allocation
    return;
  } else if (val_ptr->ref_count > 1) {
    make_private(std::min(val_ptr->n_elements, new_size));
  }
  for (int i = new_size; i < val_ptr->n_elements; i++) {
    destroy_element(val_ptr, val_ptr->value_elements[i]);
    val_ptr->value_elements[i] = NULL;
  }
  resize_slots(val_ptr, new_size);
}

template <class Info>
auto RecordOf<Info>::log() const -> void {
  if (!val_ptr) {
    TTCN_Logger::log_event_unbound();
    return;
  }
  if (val_ptr->n_elements == 0) {
    TTCN_Logger::log_event_str("{ }");
    return;
  }
  TTCN_Logger::log_event_str("{ ");
  for (int i = 0; i < val_ptr->n_elements; i++) {
    if (i > 0) TTCN_Logger::log_event_str(", ");
    slot(i).log();
  }
  TTCN_Logger::log_event_str(" }");
}

template <class Info>
auto RecordOf<Info>::set_implicit_omit() -> void {
  if (!val_ptr) return;
  for (int i = 0; i < val_ptr->n_elements; i++)
    if (val_ptr->value_elements[i]) val_ptr->value_elements[i]->set_implicit_omit();
}

template <class Info>
auto RecordOf<Info>::set_param(Module_Param& param) -> void {
  param.basic_check(Module_Param::BC_VALUE | Module_Param::BC_LIST, "record of value");
  switch (param.get_operation_type()) {
    case Module_Param::OT_ASSIGN:
      if (param.get_type() == Module_Param::MP_Value_List && param.get_size() == 0) {
        *this = NULL_VALUE;
        return;
      }
      switch (param.get_type()) {
        case Module_Param::MP_Value_List:
          set_size(param.get_size());
          for (size_t i = 0; i < param.get_size(); i++) {
            Module_Param* const curr = param.get_elem(i);
            if (curr->get_type() != Module_Param::MP_NotUsed) set_element_param((int)i, *curr);
          }
          break;
        case Module_Param::MP_Indexed_List:
          for (size_t i = 0; i < param.get_size(); i++) {
            Module_Param* const curr = param.get_elem(i);
            set_element_param((int)curr->get_id()->get_index(), *curr);
          }
          break;
        default:
          param.type_error("record of value", type_name());
      }
      break;
    case Module_Param::OT_CONCAT:
      switch (param.get_type()) {
        case Module_Param::MP_Value_List: {
          if (!val_ptr) *this = NULL_VALUE;
          const int start = lengthof();
          for (size_t i = 0; i < param.get_size(); i++) {
            Module_Param* const curr = param.get_elem(i);
            if (curr->get_type() != Module_Param::MP_NotUsed) (*this)[start + (int)i].set_param(*curr);
          }
          break;
        }
        case Module_Param::MP_Indexed_List:
          param.error("Cannot concatenate an indexed value list");
        default:
          param.type_error("record of value", type_name());
      }
      break;
    default:
      TTCN_error("Internal error: Unknown operation type.");
  }
}

template <class Info>
auto RecordOf<Info>::encode_text(Text_Buf& text_buf) const -> void {
  if (!val_ptr) TTCN_error("Text encoder: Encoding an unbound value of type %s.", type_name());
  text_buf.push_int(val_ptr->n_elements);
  for (int i = 0; i < val_ptr->n_elements; i++) slot(i).encode_text(text_buf);
}

template <class Info>
auto RecordOf<Info>::decode_text(Text_Buf& text_buf) -> void {
  clean_up();
  const int n = text_buf.pull_int().get_val();
  if (n < 0) TTCN_error("Text decoder: Negative size was received for a value of type %s.", type_name());
  val_ptr = new_store(n);
  for (int i = 0; i < n; i++) {
    val_ptr->value_elements[i] = make_element(val_ptr, i);
    val_ptr->value_elements[i]->decode_text(text_buf);
  }
}

template <class Info>
auto RecordOf<Info>::BER_encode_TLV(const TTCN_Typedescriptor_t& p_td, unsigned p_coding) const -> ASN_BER_TLV_t* {
  Base::BER_chk_descr(p_td);
  ASN_BER_TLV_t* new_tlv = Base::BER_encode_chk_bound(is_bound());
  if (!new_tlv) {
    new_tlv = ASN_BER_TLV_t::construct(NULL);
    TTCN_EncDec_ErrorContext ec;
    try {
      for (int i = 0; i < val_ptr->n_elements; i++) {
        ec.set_msg("Component #%d: ", i);
        new_tlv->add_TLV(slot(i).BER_encode_TLV(element_of(p_td), p_coding));
      }
    } catch (...) {
      // An element's error that ends the test case must not leave the tree behind.
      ASN_BER_TLV_t::destruct(new_tlv);
      throw;
    }
  }
  return ASN_BER_V2TLV(new_tlv, p_td, p_coding);
}

template <class Info>
auto RecordOf<Info>::BER_decode_TLV(const TTCN_Typedescriptor_t& p_td, const ASN_BER_TLV_t& p_tlv, unsigned L_form)
    -> boolean {
  Base::BER_chk_descr(p_td);
  ASN_BER_TLV_t stripped_tlv;
  Base::BER_decode_strip_tags(*p_td.ber, p_tlv, L_form, stripped_tlv);
  TTCN_EncDec_ErrorContext ec_0("While decoding '%s' type: ", p_td.name);
  stripped_tlv.chk_constructed_flag(TRUE);
  clean_up();
  val_ptr = new_store(0);
  size_t V_pos = 0;
  ASN_BER_TLV_t tmp_tlv;
  TTCN_EncDec_ErrorContext ec_1("Component #");
  TTCN_EncDec_ErrorContext ec_2("0: ");
  while (BerComponents::next(stripped_tlv, V_pos, L_form, tmp_tlv)) {
    const int n = val_ptr->n_elements;
    resize_slots(val_ptr, n + 1);
    val_ptr->value_elements[n] = new element_type;
    ber_decode_value(*val_ptr->value_elements[n], element_of(p_td), tmp_tlv, L_form);
    ec_2.set_msg("%d: ", n + 1);
  }
  return TRUE;
}

template <class Info>
auto RecordOf<Info>::JSON_encode(const TTCN_Typedescriptor_t& p_td, JSON_Tokenizer& p_tok, boolean) const -> int {
  if (!val_ptr) {
    kit::coding_error(TTCN_EncDec::ET_UNBOUND, "Encoding an unbound value of type %s.", type_name());
    return -1;
  }
  int enc_len = p_tok.put_next_token(JSON_TOKEN_ARRAY_START, NULL);
  for (int i = 0; i < val_ptr->n_elements; i++) {
    const int ret_val = slot(i).JSON_encode(element_of(p_td), p_tok, FALSE);
    if (ret_val < 0) break;
    enc_len += ret_val;
  }
  enc_len += p_tok.put_next_token(JSON_TOKEN_ARRAY_END, NULL);
  return enc_len;
}

template <class Info>
auto RecordOf<Info>::JSON_decode(const TTCN_Typedescriptor_t& p_td, JSON_Tokenizer& p_tok, boolean p_silent, boolean,
                                 int) -> int {
  json_token_t token = JSON_TOKEN_NONE;
  char* token_str = NULL;
  size_t token_len = 0;
  size_t dec_len = p_tok.get_next_token(&token, &token_str, &token_len);
  if (JSON_TOKEN_ERROR == token) {
    JSON_ERROR(TTCN_EncDec::ET_INVAL_MSG, "Failed to extract valid token, invalid JSON format%s", "");
    return JSON_ERROR_FATAL;
  }
  if (JSON_TOKEN_ARRAY_START != token) return JSON_ERROR_INVALID_TOKEN;
  set_size(0);
  for (;;) {
    const size_t buf_pos = p_tok.get_buf_pos();
    // Owned here until it joins the list: an element's error may end the decoding by a throw.
    std::unique_ptr<element_type> val(new element_type);
    const int ret_val = val->JSON_decode(element_of(p_td), p_tok, p_silent, FALSE);
    if (JSON_ERROR_INVALID_TOKEN == ret_val) {
      p_tok.set_buf_pos(buf_pos);
      break;
    }
    if (JSON_ERROR_FATAL == ret_val) {
      if (p_silent) clean_up();
      return JSON_ERROR_FATAL;
    }
    const int n = val_ptr->n_elements;
    resize_slots(val_ptr, n + 1);
    val_ptr->value_elements[n] = val.release();
    dec_len += ret_val;
  }
  dec_len += p_tok.get_next_token(&token, &token_str, &token_len);
  if (JSON_TOKEN_ARRAY_END != token) {
    JSON_ERROR(TTCN_EncDec::ET_INVAL_MSG, "Invalid JSON token, expecting JSON value or array end mark%s", "");
    if (p_silent) clean_up();
    return JSON_ERROR_FATAL;
  }
  return (int)dec_len;
}

template <class Info>
auto RecordOf<Info>::OER_encode(const TTCN_Typedescriptor_t& p_td, TTCN_Buffer& p_buf) const -> int {
  if (!val_ptr) {
    kit::coding_error(TTCN_EncDec::ET_UNBOUND, "Encoding an unbound value of type %s.", type_name());
    return -1;
  }
  encode_oer_length(val_ptr->n_elements, p_buf, TRUE);
  for (int i = 0; i < val_ptr->n_elements; i++) slot(i).OER_encode(element_of(p_td), p_buf);
  return 0;
}

template <class Info>
auto RecordOf<Info>::OER_decode(const TTCN_Typedescriptor_t& p_td, TTCN_Buffer& p_buf, OER_struct& p_oer) -> int {
  size_t quantity = 0;
  // Every element of our lists takes at least one octet, so a quantity beyond the octets
  // left cannot be complete; refusing it keeps a forged count from sizing the store.
  if (!oer_read_quantity(p_buf, quantity) || quantity > p_buf.get_read_len()) {
    oer_report_incomplete();
    return 0;
  }
  set_size((int)quantity);
  for (int i = 0; i < (int)quantity; i++) oer_decode_component((*this)[i], element_of(p_td), p_buf, p_oer);
  return 0;
}

template <class Info>
auto RecordOf<Info>::rotate_right(long long rotate_count) const -> RecordOf {
  if (!val_ptr) TTCN_error("Performing rotation operation on an unbound value of type %s.", type_name());
  const int c = val_ptr->n_elements;
  if (c == 0) return *this;
  const long long shift = rotate_count >= 0 ? rotate_count % c : c - ((-rotate_count) % c);
  if (shift == 0) return *this;
  RecordOf ret = adopt(new_store(c));
  for (int i = 0; i < c; i++) {
    const int to = (int)((i + shift) % c);
    ret.val_ptr->value_elements[to] = copy_slot(ret.val_ptr, to, val_ptr->value_elements[i]);
  }
  return ret;
}

template <class Info>
auto RecordOf<Info>::set_element_param(int index_value, Module_Param& param) -> void {
  (*this)[index_value].set_param(param);
  element_type*& e = val_ptr->value_elements[index_value];
  if (!e->is_bound()) {
    destroy_element(val_ptr, e);
    e = NULL;
  }
}

// The empty-list marker on the left of a comparison.
template <class Info>
boolean operator==(null_type, const RecordOf<Info>& other_value) {
  if (!other_value.is_bound())
    TTCN_error("The right operand of comparison is an unbound value of type %s.", RecordOf<Info>::type_name());
  return other_value.n_elements() == 0;
}
template <class Info>
boolean operator!=(null_type null_value, const RecordOf<Info>& other_value) {
  return !(null_value == other_value);
}

}  // namespace kit

// The module-level comparisons of the empty-list marker with a list L, in L's namespace (where
// argument lookup finds them).
#define KIT_NULL_COMPARISONS(L)                                                                                   \
  inline boolean operator==(null_type, const L& other_value) { return kit::operator==(NULL_VALUE, other_value); } \
  inline boolean operator!=(null_type, const L& other_value) { return !(NULL_VALUE == other_value); }

// Defines a list's unbound element object; it goes last among the module's start-up objects.
#define KIT_UNBOUND_ELEM(info) const info::element_type info::UNBOUND_ELEM

#include "record_of_template.hh"

#endif
