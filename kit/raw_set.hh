// The RAW coding of a PFCP set, written once: the body of a grouped IE and the body of a message.
//
// A set's members are IEs: a single IE record of the kit, mandatory or optional (OPTIONAL of
// it), or a list of such records (a record-of of the kit), each member taking the IEs of its
// record's IE type (`Info::raw.ie_type` of the record, or of the list's element).
//
// On the wire: the present members in declaration order, a list's IEs together at its place.
// Decoding reads IE after IE until the set's bound, in any order: an IE goes to the member of its
// type (a single member once, a list member as often as it comes, in arrival order); an IE that
// no member takes (a type no member has, or a second IE of a single member) is passed over whole.
// A member IE that does not decode makes the set fail with its answer. A header or a length that
// runs past the bound is an incomplete message, and so is a mandatory member that never came.
//
// The record kind's RAW_encode and RAW_decode members forward here when `Info::is_set` is true.
#ifndef KIT_RAW_SET_HH
#define KIT_RAW_SET_HH

#include "raw_record.hh"

#include <TTCN3.hh>

namespace kit {
namespace raw {

template <class V, class = void>
struct is_ie_list : std::false_type {};
template <class V>
struct is_ie_list<V, std::void_t<typename V::element_type>> : std::true_type {};

// The IE type a member takes: its record's, or its list element's.
template <class V>
constexpr int member_ie_type() {
  if constexpr (is_ie_list<V>::value)
    return member_ie_type<typename V::element_type>();
  else
    return V::info::raw.ie_type;
}

// The two header fields of the IE at the buffer's position: type and length in octets.
inline void peek_header(const TTCN_Buffer& buf, int& type, int& length) {
  const unsigned char* p = buf.get_data() + buf.get_pos();
  type = (p[0] << 8) | p[1];
  length = (p[2] << 8) | p[3];
}

template <class Info, class Tuple>
int encode_set(const Tuple& f, RAW_enc_tree& myleaf) {
  constexpr int n = (int)std::tuple_size<Tuple>::value;
  if (!any_bound(f)) {
    TTCN_EncDec_ErrorContext::error(TTCN_EncDec::ET_UNBOUND, "Encoding an unbound value.");
    return 0;
  }
  myleaf.isleaf = FALSE;
  myleaf.body.node.num_of_nodes = n;
  myleaf.body.node.nodes = init_nodes_of_enc_tree(n);
  int encoded = 0;
  walk_fields<n>([&](auto i) {
    constexpr int I = decltype(i)::value;
    const auto& member = std::get<I>(f);
    if (!goes_out(member)) return true;
    const TTCN_Typedescriptor_t& td = field_descr<Info, I>();
    RAW_enc_tree* node = child(myleaf, I, td);
    myleaf.body.node.nodes[I] = node;
    encoded += value_of(member).RAW_encode(td, *node);
    return true;
  });
  myleaf.length = encoded;
  return encoded;
}

// Offers the IE at the buffer's position (`bits` long with its header) to member I: answers the
// bits it took, 0 when the member does not take IEs of `type` or took its one already, or the
// member's negative answer.
template <class Info, int I, class Tuple>
int offer(Tuple& f, TTCN_Buffer& buf, int type, int bits, bool* taken, int* elements, raw_order_t top,
          const RAW_Force_Omit* force_omit) {
  using F = std::tuple_element_t<I, Tuple>;
  using V = typename field_traits<F>::value_type;
  if (member_ie_type<V>() != type) return 0;
  if constexpr (field_traits<F>::optional)
    if (force_omit && (*force_omit)(I)) return 0;
  const TTCN_Typedescriptor_t& td = field_descr<Info, I>();
  F& field = std::get<I>(f);
  int got;
  if constexpr (is_ie_list<V>::value) {
    V& list = field;
    got = list.RAW_decode(td, buf, bits, top, TRUE, 1, elements[I] == 0);
    if (got > 0) ++elements[I];
  } else {
    if (taken[I]) return 0;
    V& member = field;
    got = member.RAW_decode(td, buf, bits, top, TRUE);
  }
  if (got > 0) taken[I] = true;
  return got;
}

template <class Info, class Tuple>
int decode_set(Tuple& f, const TTCN_Typedescriptor_t& td, TTCN_Buffer& buf, int limit, raw_order_t top_bit_ord,
               const RAW_Force_Omit* force_omit) {
  constexpr int n = (int)std::tuple_size<Tuple>::value;
  const raw_order_t top = td.raw->top_bit_order == TOP_BIT_INHERITED ? top_bit_ord
                          : td.raw->top_bit_order == TOP_BIT_RIGHT    ? ORDER_LSB
                                                                      : ORDER_MSB;
  const int start = (int)buf.get_pos_bit();
  bool taken[n] = {};
  int elements[n] = {};
  // Every optional member starts omitted; a mandatory one holds what it held until its IE comes.
  walk_fields<n>([&](auto i) {
    if constexpr (field_traits<std::tuple_element_t<decltype(i)::value, Tuple>>::optional)
      std::get<decltype(i)::value>(f) = OMIT_VALUE;
    return true;
  });
  int decoded = 0;
  while (limit - decoded > 0) {
    const int at = start + decoded;
    if (limit - decoded < HEADER_BITS || (int)buf.get_len() * 8 - at < HEADER_BITS) return -TTCN_EncDec::ET_INCOMPL_MSG;
    int type, length;
    peek_header(buf, type, length);
    const int bits = HEADER_BITS + 8 * length;
    if (bits > limit - decoded || (int)buf.get_len() * 8 - at < bits) return -TTCN_EncDec::ET_INCOMPL_MSG;
    int got = 0;
    walk_fields<n>([&](auto i) {
      got = offer<Info, decltype(i)::value>(f, buf, type, bits, taken, elements, top, force_omit);
      return got == 0;
    });
    if (got < 0) {
      buf.set_pos_bit(at);
      return got;
    }
    // Whatever the member took, the IE ends where its length says; an IE no member took is
    // passed over whole.
    decoded += bits;
    buf.set_pos_bit(at + bits);
  }
  bool complete = true;
  walk_fields<n>([&](auto i) {
    constexpr int I = decltype(i)::value;
    if constexpr (!field_traits<std::tuple_element_t<I, Tuple>>::optional) complete = complete && taken[I];
    return true;
  });
  if (!complete) return -TTCN_EncDec::ET_INCOMPL_MSG;
  return decoded;
}

}  // namespace raw
}  // namespace kit

#endif
