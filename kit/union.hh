// Union types: a value is unbound or holds exactly one alternative, which it owns: a small
// alternative (most IE values and CHOICEs: enumerations, numbers, strings, small records) is held
// in place, so that decoding it allocates nothing for it; a larger one is on the heap, in a block
// of the block pool (block_pool.hh). One class template serves every kind: ASN.1
// CHOICEs, the open types of the information object sets (with alternatives, or over an empty
// set), PFCP unions and the plain unions of the TTCN-3 modules.
// The template class is in union_template.hh.
//
// A concrete union is an info struct and a tiny class that only names its accessors:
//   struct PrivateIE__ID_info {
//     enum union_selection_type { UNBOUND_VALUE = 0, ALT_local = 1, ALT_global = 2 };
//     using alternative_types = std::tuple<INTEGER, OBJID>;
//     static constexpr kit::Alternative alternatives[] = {
//         {"local", "local", &PrivateIE__ID_local_descr_}, {"global", "global", &PrivateIE__ID_global_descr_}};
//     static constexpr const kit::Descriptor& descr = PrivateIE__ID_descr_;
//     static constexpr unsigned codings = kit::ASN1_CODINGS;
//     static constexpr const char* code_name = "PrivateIE__ID";  // named by the OER tag error
//   };
//   class PrivateIE__ID_template;
//   class PrivateIE__ID : public kit::Union<PrivateIE__ID, PrivateIE__ID_info> {
//   public:
//     using template_type = PrivateIE__ID_template;
//     using Union::Union;
//     using Union::operator=;
//     KIT_ALTERNATIVE(1, local, INTEGER)
//     KIT_ALTERNATIVE(2, global, OBJID)
//   };
// An open type adds `static constexpr bool open_type = true;`. One over an empty object set has
// `alternative_types = std::tuple<>`, no `alternatives` table, only UNBOUND_VALUE in its
// selection enum and no accessors: every operation then meets only the unbound case. One with
// alternatives also names its information object set and the field whose identifier chooses
// among them (open_type_pass.hh). A CHOICE with an extension marker adds `extensible = true`.
//
// Coders of other kinds (PER, RAW) reach the alternatives through:
//   visit(f)            f(std::integral_constant<size_t, I>{}, alternative value) for the selected
//                       alternative; I is its row in `alternatives` (selection number - 1).
//                       Answers false, calling nothing, for an unbound value.
//   select<I>()         selects row I (a fresh unbound value unless it is already selected).
//   select_index(i, f)  the same by a run-time row number, then f(I, value); false when i is no row.
//   selected<I>()       the selected value of row I (an error when another row is selected).
//   alternative_row<I>() the row's names and descriptor.
#ifndef KIT_UNION_HH
#define KIT_UNION_HH

#include "ber.hh"
#include "block_pool.hh"
#include "classes.hh"
#include "codec_base/descriptor.hh"
#include "coding.hh"
#include "oer.hh"
#include "open_type_pass.hh"
#include "per_rules.hh"
#include "raw_union.hh"

#include <cstddef>
#include <cstring>
#include <memory>
#include <new>
#include <optional>
#include <string>
#include <tuple>
#include <type_traits>
#include <utility>

namespace kit {

// One alternative: its TTCN-3 name (logs, module parameters, JSON, BER error contexts), its
// ASN.1 name (open-type error contexts) and the descriptor of its position.
struct Alternative {
  const char* name;
  const char* asn_name;
  const Descriptor* descr;
};

namespace union_detail {

template <class Info, class = void>
struct open_type_flag : std::false_type {};
template <class Info>
struct open_type_flag<Info, std::void_t<decltype(Info::open_type)>> : std::bool_constant<Info::open_type> {};

// Whether T is one of the types of the tuple `Types`.
template <class T, class Types>
struct has_alternative;
template <class T, class... Types>
struct has_alternative<T, std::tuple<Types...>> : std::bool_constant<(std::is_same<T, Types>::value || ...)> {};

// Calls f(std::integral_constant<size_t, I>{}) for the I equal to `index`; false when none is.
template <class F, size_t... I>
inline bool dispatch(size_t index, F&& f, std::index_sequence<I...>) {
  return ((index == I ? (f(std::integral_constant<size_t, I>{}), true) : false) || ...);
}

// Asks f(std::integral_constant<size_t, I>{}) for I = 0, 1, ... until one answers true.
template <class F, size_t... I>
bool find_first(F&& f, std::index_sequence<I...>) {
  return (f(std::integral_constant<size_t, I>{}) || ...);
}

// What an open type keeps of its encoding until the open-type pass of its enclosing field has
// chosen the alternative: the BER TLV (pointing into the input being decoded) and, when there
// are alternatives, the PER contents. A copy or an assignment of the value leaves it alone.
template <bool open_type, bool has_alternatives>
struct OpenTypeKeep {};

template <>
struct OpenTypeKeep<true, false> {
  ASN_BER_TLV_t ber_tlv{};
  OpenTypeKeep() {}
  OpenTypeKeep(const OpenTypeKeep&) {}
  OpenTypeKeep& operator=(const OpenTypeKeep&) { return *this; }
};

template <>
struct OpenTypeKeep<true, true> : OpenTypeKeep<true, false> {
  // The PER field's octets are those of the kept buffer from octet `per_start` to its end: a
  // buffer that shares the input's storage, or one of its own (a fragmented field, joined).
  // `per_owned`: the decoding owns that storage, so that a fragmented field nested in the octets
  // is joined in place there (per/per_opentype.hh). The buffer is made when a field is first
  // kept: most fields are decoded where they lie in the input (Union::PER_decode_resolved) and
  // never need one.
  std::optional<TTCN_Buffer> per_kept;
  size_t per_start : 63;
  size_t per_owned : 1;
  OpenTypeKeep() : per_start(0), per_owned(0) {}
  OpenTypeKeep(const OpenTypeKeep&) : OpenTypeKeep<true, false>(), per_start(0), per_owned(0) {}
  OpenTypeKeep& operator=(const OpenTypeKeep&) { return *this; }
  TTCN_Buffer& per_contents() {
    if (!per_kept) per_kept.emplace();
    return *per_kept;
  }
  // Nothing kept, as before the first decoding.
  void drop_per_contents() {
    per_kept.reset();
    per_start = 0;
    per_owned = 0;
  }
};

// A tag in ASN.1 notation: [3], [APPLICATION 3], [UNIVERSAL 3], [PRIVATE 3].
inline std::string tag_text(const ASN_Tag_t& tag) {
  const char* tag_class = tag.tagclass == ASN_TAG_UNIV   ? "UNIVERSAL "
                          : tag.tagclass == ASN_TAG_APPL ? "APPLICATION "
                          : tag.tagclass == ASN_TAG_PRIV ? "PRIVATE "
                                                         : "";
  return "tag [" + std::string(tag_class) + std::to_string(tag.tagnumber) + "]";
}

}  // namespace union_detail

template <class Info>
using OpenTypeKeepOf = union_detail::OpenTypeKeep<union_detail::open_type_flag<Info>::value,
                                                  (std::tuple_size<typename Info::alternative_types>::value > 0)>;

template <class D, class Info>
class Union : public CodedBase<D, Info::codings>, public Info, public OpenTypeKeepOf<Info> {
  using Base = CodedBase<D, Info::codings>;
  using Keep = OpenTypeKeepOf<Info>;

public:
  using info_type = Info;
  using union_selection_type = typename Info::union_selection_type;
  using alternative_types = typename Info::alternative_types;
  static constexpr size_t n_alternatives = std::tuple_size<alternative_types>::value;
  static constexpr bool is_open_type = union_detail::open_type_flag<Info>::value;
  static constexpr bool raw_leaf = true;  // the RAW root of a union value is a leaf
  template <size_t I>
  using alternative_type = std::tuple_element_t<I, alternative_types>;
  // By selection number (1 upwards), as the accessor macro names the alternatives.
  template <int N>
  using value_alternative = alternative_type<N - 1>;

private:
  using rows = std::make_index_sequence<n_alternatives>;

  // Room for an alternative held in place. The alternatives' classes need not be
  // complete where the union's is (a type may hold itself through a list): whether one fits is
  // asked only where it is made and destroyed.
  static constexpr size_t in_place_size = n_alternatives > 0 ? 48 : 0;
  template <size_t I>
  static constexpr bool in_place() {
    return sizeof(alternative_type<I>) <= in_place_size && alignof(alternative_type<I>) <= alignof(std::max_align_t);
  }

  union_selection_type union_selection;
  void* alternative_value;  // an alternative_type<union_selection - 1>, owned; null when unbound
  alignas(in_place_size > 0 ? alignof(std::max_align_t)
                            : 1) unsigned char in_place_storage[in_place_size > 0 ? in_place_size : 1];

public:
  static const char* type_name() { return Info::descr.name; }
  template <size_t I>
  static const Alternative& alternative_row() {
    return Info::alternatives[I];
  }

  Union() : union_selection(Info::UNBOUND_VALUE), alternative_value(nullptr) {}
  Union(const Union& other_value)
      : Base(), Info(), Keep(), union_selection(Info::UNBOUND_VALUE), alternative_value(nullptr) {
    copy_value(other_value);
  }
  ~Union() { clean_up(); }

  Union& operator=(const Union& other_value);

  void copy_value(const Union& other_value);

  boolean operator==(const Union& other_value) const;
  boolean operator!=(const Union& other_value) const;

  // Generic access to the alternatives (see the head of this file).
  template <class F>
  bool visit(F&& f) const {
    if (union_selection == Info::UNBOUND_VALUE) return false;
    return union_detail::dispatch(
        (size_t)union_selection - 1,
        [&](auto I) { f(I, *static_cast<const alternative_type<decltype(I)::value>*>(alternative_value)); }, rows{});
  }
  template <class F>
  bool visit(F&& f) {
    if (union_selection == Info::UNBOUND_VALUE) return false;
    return union_detail::dispatch(
        (size_t)union_selection - 1,
        [&](auto I) { f(I, *static_cast<alternative_type<decltype(I)::value>*>(alternative_value)); }, rows{});
  }
  template <size_t I>
  alternative_type<I>& select() {
    if (!holds(I)) {
      clean_up();
      adopt<I>();
    }
    return *static_cast<alternative_type<I>*>(alternative_value);
  }
  template <class F>
  bool select_index(size_t index, F&& f) {
    return union_detail::dispatch(
        index, [&](auto I) { f(I, select<decltype(I)::value>()); }, rows{});
  }
  template <size_t I>
  const alternative_type<I>& selected() const {
    if (!holds(I))
      TTCN_error("Using non-selected field %s in a value of union type %s.", alternative_row<I>().name, type_name());
    return *static_cast<const alternative_type<I>*>(alternative_value);
  }

  // What KIT_ALTERNATIVE(N, ...) calls: the selecting and the checking accessor.
  template <int N>
  alternative_type<N - 1>& alternative() {
    return select<N - 1>();
  }
  template <int N>
  const alternative_type<N - 1>& alternative() const {
    return selected<N - 1>();
  }

  boolean ischosen(union_selection_type checksel) const;
  union_selection_type get_selection() const { return union_selection; }

  boolean is_bound() const { return union_selection != Info::UNBOUND_VALUE; }
  boolean is_value() const;
  void clean_up() {
    visit([](auto I, auto& value) {
      std::destroy_at(&value);
      if constexpr (!in_place<decltype(I)::value>()) block_pool::give(&value, sizeof value);
    });
    alternative_value = nullptr;
    union_selection = Info::UNBOUND_VALUE;
  }
  void set_implicit_omit();

  void log() const;

  void set_param(Module_Param& param);

  void encode_text(Text_Buf& text_buf) const;
  void decode_text(Text_Buf& text_buf);

  // RAW: the PFCP union rules (raw_union.hh), for the unions that have RAW.
  int RAW_encode(const TTCN_Typedescriptor_t& p_td, RAW_enc_tree& myleaf) const;
  int RAW_decode(const TTCN_Typedescriptor_t& p_td, TTCN_Buffer& p_buf, int limit, raw_order_t top_bit_ord,
                 boolean no_err = FALSE, int sel_field = -1, boolean first_call = TRUE,
                 const RAW_Force_Omit* force_omit = NULL);

  // BER
  ASN_BER_TLV_t* BER_encode_TLV(const TTCN_Typedescriptor_t& p_td, unsigned p_coding) const;

  // Selects the first alternative, in declaration order, whose tags the TLV carries.
  boolean BER_decode_set_selection(const ASN_BER_TLV_t& p_tlv);

  static boolean BER_decode_isMyMsg(const TTCN_Typedescriptor_t& p_td, const ASN_BER_TLV_t& p_tlv);

  boolean BER_decode_TLV(const TTCN_Typedescriptor_t& p_td, const ASN_BER_TLV_t& p_tlv, unsigned L_form);

  // The open-type passes (open_type_pass.hh): the enclosing field's identifier chooses the
  // alternative, which is decoded from the kept encoding. Over an empty object set nothing can
  // ever decode it. A CHOICE has nothing to do in them.
  void BER_decode_opentypes(TTCN_Type_list& p_typelist, unsigned L_form);
  // Each open type's pass takes the position its OER_decode noted, whether or not an alternative
  // is chosen, so that the next open type of the same decoding finds its own.
  void OER_decode_opentypes(TTCN_Type_list& p_typelist, TTCN_Buffer& p_buf, OER_struct& p_oer);
  void PER_decode_opentypes(TTCN_Type_list& p_typelist, int p_opt) {
    if constexpr (is_open_type && n_alternatives > 0)
      resolve_open_type<LazyContext>(
          *this, p_typelist, [&](const Alternative& row, auto& value) { decode_kept(value, *row.descr, p_opt); },
          [&] {
            if constexpr (keeps_unknown_flag<Info>::value) select<n_alternatives - 1>() = kept_octets();
          });
    else
      report_empty_object_set<LazyContext>();
  }

  // PER's pass as the enclosing record runs it (record.hh), the record at hand: no type list, and
  // the record's contexts folded with the pass's own into one entry whose leading texts
  // `Prefix::text()` gives.
  template <class Prefix, class Field>
  void PER_resolve_in(const Field& enclosing, int p_opt) {
    if constexpr (is_open_type && n_alternatives > 0) {
      static_assert(std::is_same<Field, typename Info::constrained_by>::value,
                    "an open type is resolved by the record its identifier field is in");
      resolve_open_type_in<FoldedOpenTypeContexts<Union, Prefix>>(
          *this, enclosing, [&](const Alternative& row, auto& value) { decode_kept(value, *row.descr, p_opt); },
          [&] {
            if constexpr (keeps_unknown_flag<Info>::value) select<n_alternatives - 1>() = kept_octets();
          });
      // Octets of the decoding's own may have been moved about in place by the decoding (a
      // fragmented field inside joined, an octet string moved to the storage's front): kept no
      // longer, as a decoded field keeps nothing.
      if (this->per_owned && is_bound()) this->drop_per_contents();
    } else if constexpr (is_open_type) {
      const LazyContext ec([](const void*, size_t) { return Prefix::text(); }, NULL, 0);
      report_empty_object_set<LazyContext>();
    }
  }

  // PER (per_rules.hh): a CHOICE as its extension bit, index and alternative; an open type as
  // one open-type field, decoded in two passes.
  void PER_encode(const TTCN_Typedescriptor_t&, TTCN_Buffer& p_buf, int p_opt) const {
    if constexpr ((Info::codings & ASN1_CODINGS) == 0)
      per_rules::no_per_coder(type_name());
    else if constexpr (is_open_type)
      per_rules::encode_open_type(*this, p_buf, p_opt);
    else
      per_rules::encode_choice(*this, p_buf, p_opt);
  }
  void PER_decode(const TTCN_Typedescriptor_t&, TTCN_Buffer& p_buf, int p_opt) {
    if constexpr ((Info::codings & ASN1_CODINGS) == 0)
      per_rules::no_per_coder(type_name());
    else if constexpr (is_open_type)
      per_rules::decode_open_type(*this, p_buf, p_opt);
    else
      per_rules::decode_choice(*this, p_buf, p_opt);
  }

  // An open type decoded as a whole value, at its own entry point, has no enclosing field whose
  // identifier could choose its alternative: left unbound, it is reported as the open-type pass
  // reports one it cannot decode. (A CHOICE has nothing left to resolve.)
  void report_unresolved_open_type() const;

  // The BER TLV an open type keeps from its last decoding (valid while that input lives).
  template <class Self = Union>  // a template: only an open type's code has it
  const ASN_BER_TLV_t& kept_ber_tlv() const {
    static_assert(Self::is_open_type, "only open types keep their encoding");
    return this->ber_tlv;
  }
  // PER of an open type, first pass: the field is kept (in place of what an earlier decoding
  // kept), sharing the input's octets where it lies in one piece.
  template <class Self = Union>
  void keep_per_field(TTCN_Buffer& p_buf) {
    static_assert(Self::is_open_type && Self::n_alternatives > 0,
                  "only open types with alternatives keep PER contents");
    bool owned;
    this->per_start = PER_keep_opentype(p_buf, this->per_contents(), owned);
    this->per_owned = owned;
  }
  // PER of an open type that is its record's last field and only open type, in a record without
  // an extension marker (record.hh): nothing is decoded between the first pass and the second
  // there, so both are made at once. A field of one chunk is decoded where it lies in the input,
  // and kept only if the pass leaves the value unbound, as the two passes leave it; a fragmented
  // one is kept and resolved as by the two passes. The errors, their texts and their order are
  // those of the two passes.
  template <class Prefix, class Field>
  void PER_decode_resolved(const Field& enclosing, TTCN_Buffer& p_buf, int p_opt) {
    static_assert(is_open_type && n_alternatives > 0, "only open types with alternatives are resolved");
    clean_up();
    const per::OpenTypeField field = per::read_opentype_field(p_buf);
    if (field.fragmented) {
      if (PER_decode_octets_of_chunks(enclosing, p_buf, field.first)) {
        if (this->per_kept) this->drop_per_contents();  // an earlier decoding's
        return;
      }
      bool owned;
      this->per_start = per::keep_fragmented_opentype(p_buf, this->per_contents(), owned, field.at, field.first);
      this->per_owned = owned;
      PER_resolve_in<Prefix>(enclosing, p_opt);
      return;
    }
    if (this->per_kept) this->drop_per_contents();  // an earlier decoding's
    resolve_open_type_in<FoldedOpenTypeContexts<Union, Prefix>>(
        *this, enclosing,
        [&](const Alternative& row, auto& value) {
          const per::FieldInPlace in_place(p_buf, field.start, field.end, field.owned);
          per_decode_value(value, *row.descr, p_buf, p_opt);
        },
        [&] {
          if constexpr (keeps_unknown_flag<Info>::value)
            select<n_alternatives - 1>() =
                OCTETSTRING((int)(field.end - field.start), per::buffer_layout::data(p_buf) + field.start);
        });
    if (is_bound()) return;
    per::buffer_layout::share_window(this->per_contents(), p_buf, field.start, field.end);
    this->per_start = field.start;
    this->per_owned = field.owned;
  }

private:
  // A fragmented field whose alternative is an octet string (a RANAP message of 16K octets or more
  // in a RUA IE): its octets go from the field's chunks into the value, copied once, instead of
  // being gathered into kept octets first and copied again from there. Only a field that decodes
  // so without a word to report; any other is left as it came, for the general way.
  template <class Field>
  bool PER_decode_octets_of_chunks(const Field& enclosing, TTCN_Buffer& p_buf, size_t first) {
    if constexpr (!union_detail::has_alternative<OCTETSTRING, alternative_types>::value) {
      return false;
    } else {
      const INTEGER& id = enclosing.template field<Info::constraining_field>();
      const size_t k = id.is_bound() ? member_with<Info>(id) : no_member;
      if (k == no_member) return false;
      bool decoded = false;
      union_detail::dispatch(
          Info::object_set[k].alternative,
          [&](auto I) {
            if constexpr (std::is_same<alternative_type<decltype(I)::value>, OCTETSTRING>::value) {
              OCTETSTRING octets;
              decoded =
                  per_decode_fragmented_opentype(octets, *alternative_row<decltype(I)::value>().descr, p_buf, first);
              if (decoded) select<decltype(I)::value>() = octets;
            }
          },
          rows{});
      return decoded;
    }
  }

public:
  // A buffer to fill with the field's octets by hand, emptied of those of an earlier decoding.
  template <class Self = Union>
  TTCN_Buffer& per_contents_for_decoding() {
    static_assert(Self::is_open_type && Self::n_alternatives > 0,
                  "only open types with alternatives keep PER contents");
    this->per_contents().clear();
    this->per_start = 0;
    this->per_owned = 0;
    return this->per_contents();
  }
  // The kept octets in a buffer of their own, from their start (made so when they share another's).
  template <class Self = Union>
  TTCN_Buffer& kept_per_contents() {
    static_assert(Self::is_open_type && Self::n_alternatives > 0,
                  "only open types with alternatives keep PER contents");
    TTCN_Buffer& kept = this->per_contents();
    if (this->per_start != 0) {
      TTCN_Buffer own;
      own.put_s(kept.get_len() - this->per_start, kept.get_data() + this->per_start);
      kept = own;
      this->per_start = 0;
      this->per_owned = 1;
    }
    kept.rewind();
    return kept;
  }

private:
  // Second pass: the alternative decoded from the kept octets where they are.
  template <class T>
  void decode_kept(T& value, const Descriptor& descr, int p_opt) {
    TTCN_Buffer& kept = this->per_contents();
    per::buffer_layout::set_read_pos(kept, 8 * this->per_start);
    const per::FieldWindow window(kept, this->per_start, this->per_owned);
    per_decode_value(value, descr, kept, p_opt);
  }
  template <class Self = Union>
  OCTETSTRING kept_octets() const {
    if (!this->per_kept) return OCTETSTRING(0, NULL);
    const TTCN_Buffer& kept = *this->per_kept;
    return OCTETSTRING((int)(kept.get_len() - this->per_start), kept.get_data() + this->per_start);
  }

public:
  // JSON: an object with one member named after the selected alternative. (No descriptor of
  // ours sets the JSON options, so the as-value form and default values do not arise.)
  int JSON_encode(const TTCN_Typedescriptor_t&, JSON_Tokenizer& p_tok, boolean = FALSE) const;

  int JSON_decode(const TTCN_Typedescriptor_t&, JSON_Tokenizer& p_tok, boolean p_silent, boolean = FALSE,
                  int p_chosen_field = CHOSEN_FIELD_UNSET);

  // OER: a CHOICE writes its alternative's tag, then the alternative. An open type writes the
  // alternative's encoding as an open-type field (length, octets), which is what its decoder
  // reads past.
  int OER_encode(const TTCN_Typedescriptor_t&, TTCN_Buffer& p_buf) const;

  int OER_decode(const TTCN_Typedescriptor_t&, TTCN_Buffer& p_buf, OER_struct& p_oer);

private:
  bool holds(size_t row) const {
    return union_selection != Info::UNBOUND_VALUE && (size_t)union_selection == row + 1;
  }

  // Makes alternative I from `args` (in place or on the heap) and selects it.
  template <size_t I, class... Args>
  void adopt(const Args&... args) {
    if constexpr (in_place<I>()) {
      alternative_value = new (in_place_storage) alternative_type<I>(args...);
    } else {
      void* block = block_pool::take(sizeof(alternative_type<I>));
      try {
        alternative_value = new (block) alternative_type<I>(args...);
      } catch (...) {
        block_pool::give(block, sizeof(alternative_type<I>));
        throw;
      }
    }
    union_selection = (union_selection_type)(I + 1);
  }

  // `Entry` is the kind of context entry the coding opens (open_type_pass.hh).
  template <class Entry>
  void report_empty_object_set() const {
    if constexpr (is_open_type && n_alternatives == 0) {
      const Entry ec(
          text_of<1>(0, [](size_t) { return std::string("While decoding open type '") + type_name() + "': "; }));
      kit::coding_error(TTCN_EncDec::ET_DEC_OPENTYPE, "Cannot decode open type: the constraining object set is empty.");
    }
  }
};

template <class D, class Info>
auto Union<D, Info>::RAW_decode(const TTCN_Typedescriptor_t& p_td, TTCN_Buffer& p_buf, int limit,
                                raw_order_t top_bit_ord, boolean no_err, int sel_field, boolean first_call,
                                const RAW_Force_Omit* force_omit) -> int {
  if constexpr ((Info::codings & RAW_CODINGS) != 0)
    return raw::decode_union<Info>(*this, p_td, p_buf, limit, top_bit_ord, no_err, sel_field);
  else
    return Base_Type::RAW_decode(p_td, p_buf, limit, top_bit_ord, no_err, sel_field, first_call, force_omit);
}

template <class D, class Info>
auto Union<D, Info>::RAW_encode(const TTCN_Typedescriptor_t& p_td, RAW_enc_tree& myleaf) const -> int {
  if constexpr ((Info::codings & RAW_CODINGS) != 0)
    return raw::encode_union<Info>(*this, myleaf);
  else
    return Base_Type::RAW_encode(p_td, myleaf);
}

template <class D, class Info>
auto Union<D, Info>::operator=(const Union& other_value) -> Union& {
  if (this != &other_value) {
    clean_up();
    copy_value(other_value);
  }
  return *this;
}

template <class D, class Info>
auto Union<D, Info>::copy_value(const Union& other_value) -> void {
  if (!other_value.visit([&](auto I, const auto& value) { adopt<decltype(I)::value>(value); }))
    TTCN_error("Assignment of an unbound union value of type %s.", type_name());
}

template <class D, class Info>
auto Union<D, Info>::operator==(const Union& other_value) const -> boolean {
  if (union_selection == Info::UNBOUND_VALUE)
    TTCN_error("The left operand of comparison is an unbound value of union type %s.", type_name());
  if (other_value.union_selection == Info::UNBOUND_VALUE)
    TTCN_error("The right operand of comparison is an unbound value of union type %s.", type_name());
  if (union_selection != other_value.union_selection) return FALSE;
  boolean equal = FALSE;
  visit([&](auto I, const auto& value) { equal = value == other_value.template selected<decltype(I)::value>(); });
  return equal;
}

template <class D, class Info>
auto Union<D, Info>::operator!=(const Union& other_value) const -> boolean {
  return !(*this == other_value);
}

template <class D, class Info>
auto Union<D, Info>::ischosen(union_selection_type checksel) const -> boolean {
  if (checksel == Info::UNBOUND_VALUE)
    TTCN_error("Internal error: Performing ischosen() operation on an invalid field of union type %s.", type_name());
  return union_selection == checksel;
}

template <class D, class Info>
auto Union<D, Info>::is_value() const -> boolean {
  boolean complete = FALSE;
  visit([&](auto, const auto& value) { complete = value.is_value(); });
  return complete;
}

template <class D, class Info>
auto Union<D, Info>::set_implicit_omit() -> void {
  visit([](auto, auto& value) { value.set_implicit_omit(); });
}

template <class D, class Info>
auto Union<D, Info>::log() const -> void {
  if (!visit([](auto I, const auto& value) {
        TTCN_Logger::log_event("{ %s := ", alternative_row<decltype(I)::value>().name);
        value.log();
        TTCN_Logger::log_event_str(" }");
      }))
    TTCN_Logger::log_event_unbound();
}

template <class D, class Info>
auto Union<D, Info>::set_param(Module_Param& param) -> void {
  param.basic_check(Module_Param::BC_VALUE, "union value");
  if (param.get_type() == Module_Param::MP_Value_List && param.get_size() == 0) return;
  // An assignment list without elements names no alternative either (the parser never makes
  // one, but it must not be read past its end).
  if (param.get_type() != Module_Param::MP_Assignment_List || param.get_size() == 0)
    param.error("union value with field name was expected");
  Module_Param* last = param.get_elem(param.get_size() - 1);
  const char* last_name = last->get_id() ? last->get_id()->get_name() : NULL;
  if (last_name == NULL) param.error("union value with field name was expected");
  const bool known = union_detail::find_first(
      [&](auto I) {
        if (strcmp(alternative_row<decltype(I)::value>().name, last_name) != 0) return false;
        auto& value = select<decltype(I)::value>();
        value.set_param(*last);
        if (!value.is_bound()) clean_up();
        return true;
      },
      rows{});
  if (!known) last->error("Field %s does not exist in type %s.", last_name, type_name());
}

template <class D, class Info>
auto Union<D, Info>::encode_text(Text_Buf& text_buf) const -> void {
  text_buf.push_int(union_selection);
  if (!visit([&](auto, const auto& value) { value.encode_text(text_buf); }))
    TTCN_error("Text encoder: Encoding an unbound value of union type %s.", type_name());
}

template <class D, class Info>
auto Union<D, Info>::decode_text(Text_Buf& text_buf) -> void {
  const int number = text_buf.pull_int().get_val();
  if (number < 1 || !select_index((size_t)number - 1, [&](auto, auto& value) { value.decode_text(text_buf); }))
    TTCN_error("Text decoder: Unrecognized union selector was received for type %s.", type_name());
}

template <class D, class Info>
auto Union<D, Info>::BER_encode_TLV(const TTCN_Typedescriptor_t& p_td, unsigned p_coding) const -> ASN_BER_TLV_t* {
  Base_Type::BER_chk_descr(p_td);
  ASN_BER_TLV_t* new_tlv = NULL;
  TTCN_EncDec_ErrorContext ec_0("Alternative '");
  TTCN_EncDec_ErrorContext ec_1;
  if (!visit([&](auto I, const auto& value) {
        const Alternative& row = alternative_row<decltype(I)::value>();
        ec_1.set_msg("%s': ", row.name);
        new_tlv = value.BER_encode_TLV(*row.descr, p_coding);
      }))
    new_tlv = Base_Type::BER_encode_chk_bound(FALSE);
  return ASN_BER_V2TLV(new_tlv, p_td, p_coding);
}

template <class D, class Info>
auto Union<D, Info>::BER_decode_set_selection(const ASN_BER_TLV_t& p_tlv) -> boolean {
  clean_up();
  return union_detail::find_first(
      [&](auto I) {
        constexpr size_t i = decltype(I)::value;
        if (!alternative_type<i>::BER_decode_isMyMsg(*alternative_row<i>().descr, p_tlv)) return false;
        select<i>();
        return true;
      },
      rows{});
}

template <class D, class Info>
auto Union<D, Info>::BER_decode_isMyMsg(const TTCN_Typedescriptor_t& p_td, const ASN_BER_TLV_t& p_tlv) -> boolean {
  if (p_td.ber->n_tags == 0) {
    D probe;
    return probe.BER_decode_set_selection(p_tlv);
  }
  return Base_Type::BER_decode_isMyMsg(p_td, p_tlv);
}

template <class D, class Info>
auto Union<D, Info>::BER_decode_TLV(const TTCN_Typedescriptor_t& p_td, const ASN_BER_TLV_t& p_tlv, unsigned L_form)
    -> boolean {
  Base_Type::BER_chk_descr(p_td);
  ASN_BER_TLV_t stripped_tlv;
  Base_Type::BER_decode_strip_tags(*p_td.ber, p_tlv, L_form, stripped_tlv);
  TTCN_EncDec_ErrorContext ec_0("While decoding '%s' type: ", type_name());
  if constexpr (is_open_type) {
    // Kept undecoded: the open-type pass of the enclosing field chooses the alternative.
    if (!Base_Type::BER_decode_TLV_CHOICE(*p_td.ber, stripped_tlv, L_form, this->ber_tlv)) {
      this->ber_tlv = ASN_BER_TLV_t{};
      return FALSE;
    }
    clean_up();
    return TRUE;
  } else {
    ASN_BER_TLV_t inner_tlv;
    if (!Base_Type::BER_decode_TLV_CHOICE(*p_td.ber, stripped_tlv, L_form, inner_tlv)) return FALSE;
    // Inside an explicit tag the runtime takes the alternative's TLV as its length says; one
    // that runs past the tag's contents is cut off (DESIGN decision 10), never decoded.
    if (!inner_tlv.isComplete || !BerComponents::within(inner_tlv, stripped_tlv)) {
      kit::coding_error(TTCN_EncDec::ET_INCOMPL_MSG, "Invalid or incomplete message was received.");
      return FALSE;
    }
    if (!Base_Type::BER_decode_CHOICE_selection(BER_decode_set_selection(inner_tlv), inner_tlv)) return FALSE;
    TTCN_EncDec_ErrorContext ec_1("Alternative '");
    TTCN_EncDec_ErrorContext ec_2;
    visit([&](auto I, auto& value) {
      const Alternative& row = alternative_row<decltype(I)::value>();
      ec_2.set_msg("%s': ", row.name);
      ber_decode_value(value, *row.descr, inner_tlv, L_form);
    });
    return TRUE;
  }
}

template <class D, class Info>
auto Union<D, Info>::BER_decode_opentypes(TTCN_Type_list& p_typelist, unsigned L_form) -> void {
  if constexpr (is_open_type && n_alternatives > 0)
    resolve_open_type<FixedContext>(*this, p_typelist, [&](const Alternative& row, auto& value) {
      ber_decode_value(value, *row.descr, this->ber_tlv, L_form);
    });
  else
    report_empty_object_set<FixedContext>();
}

template <class D, class Info>
auto Union<D, Info>::OER_decode_opentypes(TTCN_Type_list& p_typelist, TTCN_Buffer& p_buf, OER_struct& p_oer) -> void {
  if constexpr (is_open_type) {
    if (is_bound()) return;
    const bool noted = p_oer.pos < p_oer.opentype_poses.size();
    const size_t start = noted ? p_oer.opentype_poses[p_oer.pos++] : 0;
    if constexpr (n_alternatives > 0) {
      if (!noted) return;
      resolve_open_type<FixedContext>(*this, p_typelist, [&](const Alternative& row, auto& value) {
        const size_t resume = p_buf.get_pos();
        p_buf.set_pos(start);
        OER_struct own_state;
        oer_decode_component(value, *row.descr, p_buf, own_state);
        p_buf.set_pos(resume);
      });
    } else {
      report_empty_object_set<FixedContext>();
    }
  }
}

template <class D, class Info>
auto Union<D, Info>::report_unresolved_open_type() const -> void {
  if (!is_open_type || is_bound()) return;
  if constexpr (n_alternatives == 0) {
    report_empty_object_set<FixedContext>();  // after the decoding: no lazy entry is open
  } else {
    TTCN_EncDec_ErrorContext ec("While decoding open type '%s': ", type_name());
    kit::coding_error(TTCN_EncDec::ET_DEC_OPENTYPE,
                      "Cannot decode open type: no enclosing field chooses its alternative.");
  }
}

template <class D, class Info>
auto Union<D, Info>::JSON_encode(const TTCN_Typedescriptor_t&, JSON_Tokenizer& p_tok, boolean) const -> int {
  if constexpr (n_alternatives == 0) {
    kit::coding_error(TTCN_EncDec::ET_UNBOUND, "Cannot encode union of type %s, because it has zero alternatives.",
                      type_name());
    return -1;
  } else {
    if (!is_bound()) {
      kit::coding_error(TTCN_EncDec::ET_UNBOUND, "Encoding an unbound value of type %s.", type_name());
      return -1;
    }
    int enc_len = p_tok.put_next_token(JSON_TOKEN_OBJECT_START, NULL);
    visit([&](auto I, const auto& value) {
      const Alternative& row = alternative_row<decltype(I)::value>();
      enc_len += p_tok.put_next_token(JSON_TOKEN_NAME, row.name);
      enc_len += value.JSON_encode(*row.descr, p_tok, FALSE);
    });
    enc_len += p_tok.put_next_token(JSON_TOKEN_OBJECT_END, NULL);
    return enc_len;
  }
}

template <class D, class Info>
auto Union<D, Info>::JSON_decode(const TTCN_Typedescriptor_t&, JSON_Tokenizer& p_tok, boolean p_silent, boolean,
                                 int p_chosen_field) -> int {
  if constexpr (n_alternatives == 0) {
    if (!p_silent)
      kit::coding_error(TTCN_EncDec::ET_INVAL_MSG, "Cannot decode union of type %s, because it has zero alternatives.",
                        type_name());
    return JSON_ERROR_FATAL;
  } else {
    if (p_chosen_field >= 0) {
      int result = JSON_ERROR_FATAL;
      if (select_index((size_t)p_chosen_field, [&](auto I, auto& value) {
            result = value.JSON_decode(*alternative_row<decltype(I)::value>().descr, p_tok, TRUE, FALSE);
          }))
        return result;
    }
    json_token_t token = JSON_TOKEN_NONE;
    size_t dec_len = p_tok.get_next_token(&token, NULL, NULL);
    if (token == JSON_TOKEN_ERROR) {
      if (!p_silent)
        kit::coding_error(TTCN_EncDec::ET_INVAL_MSG, "Failed to extract valid token, invalid JSON format%s", "");
      return JSON_ERROR_FATAL;
    }
    if (token != JSON_TOKEN_OBJECT_START) return JSON_ERROR_INVALID_TOKEN;
    char* field_name = NULL;
    size_t name_len = 0;
    dec_len += p_tok.get_next_token(&token, &field_name, &name_len);
    if (token != JSON_TOKEN_NAME) {
      if (!p_silent) kit::coding_error(TTCN_EncDec::ET_INVAL_MSG, "Invalid JSON token, expecting JSON field name");
      return JSON_ERROR_FATAL;
    }
    int alternative_len = 0;
    const bool known = union_detail::find_first(
        [&](auto I) {
          const Alternative& row = alternative_row<decltype(I)::value>();
          const size_t len = strlen(row.name);
          if (len != name_len || memcmp(row.name, field_name, len) != 0) return false;
          alternative_len = select<decltype(I)::value>().JSON_decode(*row.descr, p_tok, p_silent, FALSE);
          if (alternative_len == JSON_ERROR_INVALID_TOKEN && !p_silent)
            kit::coding_error(TTCN_EncDec::ET_INVAL_MSG, "Invalid JSON token found while decoding field '%.*s'",
                              (int)len, row.name);
          return true;
        },
        rows{});
    if (!known) {
      if (!p_silent)
        kit::coding_error(TTCN_EncDec::ET_INVAL_MSG, "Invalid field name '%.*s'", (int)name_len, field_name);
      return JSON_ERROR_FATAL;
    }
    if (alternative_len < 0) return JSON_ERROR_FATAL;
    dec_len += alternative_len;
    dec_len += p_tok.get_next_token(&token, NULL, NULL);
    if (token != JSON_TOKEN_OBJECT_END) {
      if (!p_silent)
        kit::coding_error(TTCN_EncDec::ET_INVAL_MSG, "Invalid JSON token, expecting JSON object end mark%s", "");
      return JSON_ERROR_FATAL;
    }
    return (int)dec_len;
  }
}

template <class D, class Info>
auto Union<D, Info>::OER_encode(const TTCN_Typedescriptor_t&, TTCN_Buffer& p_buf) const -> int {
  if (!is_bound()) {
    kit::coding_error(TTCN_EncDec::ET_UNBOUND, "Encoding an unbound value of type %s.", type_name());
    return -1;
  }
  visit([&](auto I, const auto& value) {
    const Descriptor& descr = *alternative_row<decltype(I)::value>().descr;
    if constexpr (is_open_type) {
      TTCN_Buffer contents;
      value.OER_encode(descr, contents);
      encode_oer_length(contents.get_len(), p_buf, FALSE);
      p_buf.put_buf(contents);
    } else {
      encode_oer_tag(*descr.ber, p_buf);
      value.OER_encode(descr, p_buf);
    }
  });
  return 0;
}

template <class D, class Info>
auto Union<D, Info>::OER_decode(const TTCN_Typedescriptor_t&, TTCN_Buffer& p_buf, OER_struct& p_oer) -> int {
  if constexpr (is_open_type) {
    // Read past, its start noted for the open-type pass.
    size_t length = 0;
    if (!oer_read_length(p_buf, length) || length > p_buf.get_read_len()) {
      oer_report_incomplete();
      return 0;
    }
    clean_up();
    p_oer.opentype_poses.push_back(p_buf.get_pos());
    p_buf.increase_pos(length);
    return 0;
  } else {
    if (!oer_tag_complete(p_buf)) {
      oer_report_incomplete();
      return 0;
    }
    const ASN_Tag_t tag = decode_oer_tag(p_buf);
    const bool found = union_detail::find_first(
        [&](auto I) {
          const Descriptor& descr = *alternative_row<decltype(I)::value>().descr;
          const ASN_BERdescriptor_t& ber = *descr.ber;
          if (ber.n_tags == 0) return false;
          const ASN_Tag_t& outer = ber.tags[ber.n_tags - 1];
          if (outer.tagclass != tag.tagclass || outer.tagnumber != tag.tagnumber) return false;
          oer_decode_component(select<decltype(I)::value>(), descr, p_buf, p_oer);
          return true;
        },
        rows{});
    if (found) return 0;
    if constexpr (!has_extension_marker<Info>::value) {
      TTCN_error("Cannot find matching tag for type %s", Info::code_name);
    } else {
      // An extension alternative comes as an open-type field: read past, then reported.
      size_t length = 0;
      if (!oer_read_length(p_buf, length) || length > p_buf.get_read_len()) {
        oer_report_incomplete();
        return 0;
      }
      p_buf.increase_pos(length);
      report_unknown_alternative(type_name(), union_detail::tag_text(tag).c_str());
    }
    return 0;
  }
}


}  // namespace kit

// The two accessors of alternative N (selection number, 1 upwards) of a union value or template
// class: the non-const one selects (a template: chooses) it, the const one checks that it is
// selected. `type` is the alternative's value class, checked against the info struct.
#define KIT_ALTERNATIVE(n, name, type)                                                                               \
  decltype(auto) name() {                                                                                            \
    static_assert(                                                                                                   \
        std::is_same<type, typename std::remove_reference_t<decltype(*this)>::template value_alternative<n>>::value, \
        "alternative " #n " (" #name ") is not of type " #type);                                                     \
    return this->template alternative<n>();                                                                          \
  }                                                                                                                  \
  decltype(auto) name() const { return this->template alternative<n>(); }

// The value class T and the template class T_template of a union whose info struct is T_info;
// ALTERNATIVES(X) lists X(selection, accessor, alternative class) for every alternative.
#define KIT_UNION_CLASSES(T, ALTERNATIVES) KIT_KIND_CLASSES(T, Union, UnionTemplate, ALTERNATIVES, KIT_ALTERNATIVE)

#endif
