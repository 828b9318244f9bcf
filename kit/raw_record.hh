// The RAW coding of a PFCP information element record, written once for every IE type.
//
// A record keeps its fields in a std::tuple (a mandatory field as its value class, an optional
// one as OPTIONAL of it), its Info struct lists the field descriptors in declaration order
// (`fields[i].descr`) and states its coding rules (`raw`, see raw_rules.hh). The record kind's
// RAW_encode and RAW_decode members forward here.
//
// On the wire: elementIdentifier (the type's IE type, whatever the value holds), lengthIndicator
// (the octets of every field after it, computed), then the fields in declaration order, each at
// its descriptor's width, sub-octet fields packed from the least significant bit up.
#ifndef KIT_RAW_RECORD_HH
#define KIT_RAW_RECORD_HH

#include "raw_reader.hh"
#include "raw_rules.hh"

#include <TTCN3.hh>

#include <optional>
#include <tuple>
#include <type_traits>
#include <utility>

namespace kit {
namespace raw {

// The IE header: two octets of type, two of length.
constexpr int HEADER_BITS = 32;

template <class F>
struct field_traits {
  using value_type = F;
  static constexpr bool optional = false;
};
template <class V>
struct field_traits<OPTIONAL<V>> {
  using value_type = V;
  static constexpr bool optional = true;
};

template <class Info, int I>
const TTCN_Typedescriptor_t& field_descr() {
  return *Info::fields[I].descr;
}

// Compile-time walks over the field positions; `step` answers false to stop the walk.
template <class Step, std::size_t... I>
bool walk(Step&& step, std::index_sequence<I...>) {
  return (step(std::integral_constant<int, (int)I>{}) && ...);
}
template <int N, class Step>
bool walk_fields(Step&& step) {
  return walk(std::forward<Step>(step), std::make_index_sequence<N>{});
}

// An optional field that is neither omitted nor present is the runtime's error.
template <class F>
bool goes_out(const F& f) {
  if constexpr (field_traits<F>::optional)
    return f.ispresent();
  else
    return true;
}

template <class F>
const typename field_traits<F>::value_type& value_of(const F& f) {
  return f;
}

// The number a flag, length or count field holds; -1 when it holds none (or is no number).
template <class T>
long long number_of(const T&) {
  return -1;
}
inline long long number_of(const INTEGER& v) { return v.is_bound() ? v.get_long_long_val() : -1; }
// A flag's bits read in place (the runtime keeps bit i in bit i % 8 of octet i / 8; the first bit
// is the most significant, as bit2int has it), without making an INTEGER of them.
inline long long number_of(const BITSTRING& v) {
  if (!v.is_bound()) return -1;
  const int n = v.lengthof();
  if (n > 62) return bit2int(v).get_long_long_val();
  const unsigned char* bits = (const unsigned char*)v;
  long long x = 0;
  for (int i = 0; i < n; ++i) x = (x << 1) | ((bits[i / 8] >> (i % 8)) & 1);
  return x;
}
template <class V>
long long number_of(const OPTIONAL<V>& v) {
  return v.is_present() ? number_of((const V&)v) : -1;
}

// Writes a computed number into a field's node. Always as an integer: the runtime's bit and
// octet strings leave their own storage in the node, which a temporary would not outlive, and
// an integer of the field's width puts the same bits where the bit string would put them (its
// last bit lowest).
inline int encode_number(long long n, const TTCN_Typedescriptor_t& td, RAW_enc_tree& node) {
  return INTEGER((int)n).RAW_encode(td, node);
}

// A field's value into its node. The runtime's integer coder is off by one bit at the ends of a
// wide two's complement field: it refuses the smallest number of the width (-2^(n-1)), whose
// bits are those of 2^(n-1) unsigned, and takes 2^(n-1), which the width does not hold.
template <class V>
int encode_value(const V& v, const TTCN_Typedescriptor_t& td, RAW_enc_tree& node) {
  return v.RAW_encode(td, node);
}
inline int encode_value(const INTEGER& v, const TTCN_Typedescriptor_t& td, RAW_enc_tree& node) {
  const int n = td.raw->fieldlength;
  if (td.raw->comp != SG_2COMPL || n < 2 || !v.is_bound()) return v.RAW_encode(td, node);
  INTEGER half = 1;
  for (int i = 1; i < n; ++i) half = half * 2;
  if (v >= half)
    TTCN_EncDec_ErrorContext::error(TTCN_EncDec::ET_LEN_ERR, "There are insufficient bits to encode '%s': ",
                                    td.name);
  if (v != -half) return v.RAW_encode(td, node);
  TTCN_RAWdescriptor_t raw = *td.raw;
  raw.comp = SG_NO;
  const TTCN_Typedescriptor_t unsigned_td = {td.name, td.ber,  &raw,   td.text,        td.xer,
                                             td.json, td.oer, td.oftype_descr, td.asnbasetype};
  return half.RAW_encode(unsigned_td, node);
}

template <class Tuple>
bool any_bound(const Tuple& f) {
  return std::apply([](const auto&... field) { return (field.is_bound() || ...); }, f);
}

// A child node of `parent` at position `index`, coded with `td`'s RAW part. A record, list or
// union value turns it into an inner node when it encodes itself into it.
inline RAW_enc_tree* child(RAW_enc_tree& parent, int index, const TTCN_Typedescriptor_t& td) {
  return new RAW_enc_tree(TRUE, &parent, &parent.curr_pos, index, td.raw);
}

inline int octets_of(const RAW_enc_tree* node) { return node ? (node->length + 7) / 8 : 0; }

template <class L, class = void>
struct has_n_elements : std::false_type {};
template <class L>
struct has_n_elements<L, std::void_t<decltype(std::declval<const L&>().n_elements())>> : std::true_type {};

// The size of a list field, for its count: a list of the kit (n_elements) or one of the runtime's
// lists of built-in elements (size_of); an unbound list counts 0 and reports itself when encoded.
template <class L>
int element_count(const L& list) {
  if constexpr (field_traits<L>::optional)
    return list.is_present() ? element_count((const typename field_traits<L>::value_type&)list) : 0;
  else if (!list.is_bound())
    return 0;
  else if constexpr (has_n_elements<L>::value)
    return list.n_elements();
  else
    return list.size_of();
}

template <class Info, int F, class Tuple>
bool flag_kept(const Tuple& f) {
  bool kept = false;
  for (const KeptFlag& k : Info::raw.kept_flags)
    if (k.flag == F)
      walk_fields<(int)std::tuple_size<Tuple>::value>([&](auto i) {
        kept = kept || (i == k.when_field && number_of(std::get<i>(f)) == k.when);
        return true;
      });
  return kept;
}

// Whether the number `v` in the flag `F` announces exactly the fields that go out: each field
// the flag governs is on the wire when, and only when, `v` is one of its admissible numbers.
template <class Info, int F>
bool announces_exactly(long long v, const bool* out) {
  for (const Presence& p : Info::raw.presence)
    if (p.flag == F && holds(p.admissible, v) != out[p.field]) return false;
  return true;
}

// A flag takes the number that announces exactly the fields going out: the value's own when it
// does, else the smallest admissible number that does (a description octet whose fields each
// ask for a bit becomes the OR of those bits, where the table lists that OR). When no number
// does, it is the OR of the first admissible number of each field going out, or 0 when none
// goes out (unless the flag keeps a meaning of its own without its fields: then it is written
// as the value holds it).
template <class Info, int F, class Tuple>
void encode_flag(const Tuple& f, const bool* out, const TTCN_Typedescriptor_t& td, RAW_enc_tree* node) {
  constexpr const Rules& rules = Info::raw;
  using Field = std::tuple_element_t<F, Tuple>;
  const Field& flag = std::get<F>(f);
  bool announced = false;
  NumberSet admissible = 0;
  long long called = 0;
  for (const Presence& p : rules.presence)
    if (p.flag == F) {
      admissible |= p.admissible;
      if (out[p.field]) {
        announced = true;
        called |= first_of(p.admissible);
      }
    }
  if (!node) {
    if (announced)
      TTCN_EncDec_ErrorContext::error(TTCN_EncDec::ET_OMITTED_TAG, "Encoding a tagged, but omitted value.");
    return;
  }
  const long long held = number_of(flag);
  if (held < 0 || (!announced && flag_kept<Info, F>(f)) || announces_exactly<Info, F>(held, out)) {
    value_of(flag).RAW_encode(td, *node);  // an unbound flag reports itself
    return;
  }
  for (int v = 0; v < 64; ++v)
    if (holds(admissible, v) && announces_exactly<Info, F>(v, out)) {
      encode_number(v, td, *node);
      return;
    }
  encode_number(called, td, *node);
}

template <class U>
int chosen_alternative(const U& u) {
  if constexpr (field_traits<U>::optional)
    return u.is_present() ? chosen_alternative((const typename field_traits<U>::value_type&)u) : -1;
  else {
    int row = -1;
    u.visit([&row](auto I, const auto&) { row = (int)decltype(I)::value; });
    return row;
  }
}

// A selector takes the number of the alternative chosen in its union field.
template <class Info, int S, class Tuple>
void encode_selector(const Tuple& f, const TTCN_Typedescriptor_t& td, RAW_enc_tree& node) {
  constexpr const Selector* sel = selector_at(Info::raw, S);
  const auto& choice = std::get<sel->choice>(f);
  const int alt = chosen_alternative(choice);
  if (alt >= 0 && alt < sel->numbers.count)
    encode_number(sel->numbers.items[alt], td, node);
  else
    value_of(std::get<S>(f)).RAW_encode(td, node);
}

template <class Info, class Tuple>
int encode_record(const Tuple& f, RAW_enc_tree& myleaf) {
  constexpr int n = (int)std::tuple_size<Tuple>::value;
  constexpr const Rules& rules = Info::raw;
  if (!any_bound(f)) {
    TTCN_EncDec_ErrorContext::error(TTCN_EncDec::ET_UNBOUND, "Encoding an unbound value.");
    return 0;
  }
  bool out[n];
  walk_fields<n>([&](auto i) {
    out[i] = goes_out(std::get<i>(f));
    return true;
  });
  // A length always precedes the field it counts, so that the field can be read back.
  for (const InnerLength& l : rules.inner_lengths)
    if (out[l.counted]) out[l.length] = true;

  myleaf.isleaf = FALSE;
  myleaf.body.node.num_of_nodes = n;
  myleaf.body.node.nodes = init_nodes_of_enc_tree(n);
  RAW_enc_tree** nodes = myleaf.body.node.nodes;
  walk_fields<n>([&](auto i) {
    nodes[i] = out[i] ? child(myleaf, i, field_descr<Info, i>()) : NULL;
    return true;
  });

  // Everything but the lengths, which need the encodings they count.
  walk_fields<n>([&](auto i) {
    constexpr int I = decltype(i)::value;
    using F = std::tuple_element_t<I, Tuple>;
    const TTCN_Typedescriptor_t& td = field_descr<Info, I>();
    const F& field = std::get<I>(f);
    if constexpr (I == 0) {
      // The IE type is the type's, not the value's; the value must still hold one.
      if (field.is_bound())
        encode_number(rules.ie_type, td, *nodes[0]);
      else
        field.RAW_encode(td, *nodes[0]);
    } else if constexpr (I == 1 || counted_by(rules, I) >= 0) {
      // lengths: below
    } else if constexpr (list_counted_by(rules, I) >= 0) {
      if (nodes[I]) encode_number(element_count(std::get<list_counted_by(rules, I)>(f)), td, *nodes[I]);
    } else if constexpr (is_selector(rules, I)) {
      if (nodes[I]) encode_selector<Info, I>(f, td, *nodes[I]);
    } else if constexpr (is_flag(rules, I)) {
      encode_flag<Info, I>(f, out, td, nodes[I]);
    } else if (nodes[I]) {
      // Checked here, as not every value class checks itself (the runtime's lists would not).
      if (value_of(field).is_bound())
        encode_value(value_of(field), td, *nodes[I]);
      else
        TTCN_EncDec_ErrorContext::error(TTCN_EncDec::ET_UNBOUND, "Encoding an unbound value.");
    }
    return true;
  });

  for (const InnerLength& l : rules.inner_lengths)
    walk_fields<n>([&](auto i) {
      constexpr int I = decltype(i)::value;
      if constexpr (counted_by(rules, I) >= 0) {
        if (I == l.length && nodes[I])
          encode_number(octets_of(nodes[l.counted]), field_descr<Info, I>(), *nodes[I]);
      }
      return true;
    });

  int content_bits = 0;
  for (int i = 2; i < n; ++i) content_bits += nodes[i] ? nodes[i]->length : 0;
  const int content_octets = (content_bits + 7) / 8;
  encode_number(content_octets, field_descr<Info, 1>(), *nodes[1]);

  int encoded = 0;
  for (int i = 0; i < n; ++i)
    if (nodes[i]) encoded += nodes[i]->length;
  myleaf.length = encoded;
  return encoded;
}

// Decoding. The IE ends at its start plus 4 plus its length, whatever its fields took: octets
// the fields leave inside the IE are passed over. A length that runs past the input (as far as
// the caller's limit reaches) is an incomplete message. The IE type is compared once the header
// was read, before the value; another type answers -1 and the caller restores the position.
template <class Info, class Tuple>
int decode_record(Tuple& f, const TTCN_Typedescriptor_t& td, TTCN_Buffer& buf, int limit, raw_order_t top_bit_ord,
                  boolean no_err, const RAW_Force_Omit* force_omit) {
  constexpr int n = (int)std::tuple_size<Tuple>::value;
  constexpr const Rules& rules = Info::raw;
  const raw_order_t top = td.raw->top_bit_order == TOP_BIT_INHERITED ? top_bit_ord
                          : td.raw->top_bit_order == TOP_BIT_RIGHT    ? ORDER_LSB
                                                                      : ORDER_MSB;
  const int start = (int)buf.get_pos_bit();
  // An IE whose header is cut off by the end of the input (or of its bound) is incomplete; the
  // runtime's field decoders would otherwise read what little is there as the whole header.
  if (limit < HEADER_BITS || (int)buf.get_len() * 8 - start < HEADER_BITS) return -TTCN_EncDec::ET_INCOMPL_MSG;
  int budget = 0;     // octets of the IE not yet taken, in bits
  int own[n];         // what the inner length of a counted field leaves it; -1 where none counts
  int selection[n];   // count or alternative handed to a list or union field
  for (int i = 0; i < n; ++i) {
    own[i] = length_of(rules, i) >= 0 ? 0 : -1;
    selection[i] = -1;
  }
  int failure = 0;
  walk_fields<n>([&](auto i) {
    constexpr int I = decltype(i)::value;
    using F = std::tuple_element_t<I, Tuple>;
    using V = typename field_traits<F>::value_type;
    const TTCN_Typedescriptor_t& ftd = field_descr<Info, I>();
    F& field = std::get<I>(f);
    std::optional<RAW_Force_Omit> field_force_omit;
    if (force_omit || ftd.raw->forceomit) field_force_omit.emplace(I, force_omit, ftd.raw->forceomit);
    const RAW_Force_Omit* const omits = field_force_omit ? &*field_force_omit : NULL;
    int bound = I < 2 ? limit : (budget < limit ? budget : limit);
    if (own[I] >= 0 && own[I] < bound) bound = own[I];
    int got;
    if constexpr (!field_traits<F>::optional) {
      got = decode_leaf(field, ftd, buf, bound, top, no_err, selection[I], omits);
      if (got < 0) {
        failure = got;
        return false;
      }
    } else {
      bool wanted = bound > 0 && !(force_omit && (*force_omit)(I));
      if constexpr (has_presence(rules, I)) {
        constexpr const Presence* p = presence_of(rules, I);
        wanted = wanted && holds(p->admissible, number_of(std::get<p->flag>(f)));
      }
      got = 0;
      if (wanted) {
        const int before = (int)buf.get_pos_bit();
        V& v = field;
        got = decode_leaf(v, ftd, buf, bound, top, TRUE, selection[I], omits);
        if (got <= 0) {
          buf.set_pos_bit(before);
          got = 0;
        }
      }
      if (got == 0) field = OMIT_VALUE;
    }
    limit -= got;
    if (I >= 2) budget -= got;
    if constexpr (I == 1) {
      const long long octets = number_of(field);
      if (octets * 8 > limit) {
        failure = -TTCN_EncDec::ET_INCOMPL_MSG;
        return false;
      }
      budget = (int)octets * 8;
      // An IE of another type is refused before its value is read: its value may not be what
      // this IE's fields expect, and must not make the answer "incomplete".
      if (number_of(std::get<0>(f)) != rules.ie_type) {
        failure = -1;
        return false;
      }
    }
    if constexpr (counted_by(rules, I) >= 0) {
      const long long octets = number_of(field);
      if (octets >= 0) own[counted_by(rules, I)] = (int)octets * 8;
    }
    if constexpr (list_counted_by(rules, I) >= 0) selection[list_counted_by(rules, I)] = (int)number_of(field);
    if constexpr (is_selector(rules, I)) {
      constexpr const Selector* s = selector_at(rules, I);
      const long long held = number_of(field);
      for (int alt = 0; alt < s->numbers.count; ++alt)
        if (s->numbers.items[alt] == held) selection[s->choice] = alt;
    }
    return true;
  });
  if (failure) return failure;
  // decoded so far: the header (32 bits) and what the fields took; the rest of the length is
  // passed over
  const int end = start + HEADER_BITS + (int)number_of(std::get<1>(f)) * 8;
  buf.set_pos_bit(end);
  return end - start;
}

}  // namespace raw
}  // namespace kit

#endif
