// The RAW coding of a union field of a PFCP information element, written once.
//
// Only the chosen alternative is on the wire. Decoding reads the alternative that the enclosing
// record's selector field names (`selection` >= 0), or, with -1, tries the alternatives in
// declaration order from the same position and keeps the first that decodes. A selection that
// names no alternative is refused (-1).
//
// A message body union (a union of its own, chosen by the message type of the envelope around
// it) lists the number of each alternative in `Info::when`, and may name one alternative that
// holds the octets of any other number (`Info::otherwise`, -1 for none): with -1 that one alone
// is decoded, so a body of a type the union does not map is kept as it came, never read as one
// of the bodies it maps.
//
// The union kind's RAW_encode and RAW_decode members forward here (union.hh: visit() and
// select<I>(); the Info's `alternatives` table holds each alternative's descriptor).
#ifndef KIT_RAW_UNION_HH
#define KIT_RAW_UNION_HH

#include "raw_record.hh"

#include <TTCN3.hh>

namespace kit {
namespace raw {

template <class Info, class = void>
struct otherwise_row : std::integral_constant<int, -1> {};
template <class Info>
struct otherwise_row<Info, std::void_t<decltype(Info::otherwise)>> : std::integral_constant<int, Info::otherwise> {};

template <class Info, class U>
int encode_union(const U& u, RAW_enc_tree& myleaf) {
  constexpr int n = (int)U::n_alternatives;
  myleaf.isleaf = FALSE;
  myleaf.body.node.num_of_nodes = n;
  myleaf.body.node.nodes = init_nodes_of_enc_tree(n);
  int encoded = 0;
  const bool bound = u.visit([&](auto I, const auto& value) {
    const TTCN_Typedescriptor_t& td = *Info::alternatives[I].descr;
    myleaf.body.node.nodes[I] = child(myleaf, (int)I, td);
    encoded = value.RAW_encode(td, *myleaf.body.node.nodes[I]);
  });
  if (!bound) TTCN_EncDec_ErrorContext::error(TTCN_EncDec::ET_UNBOUND, "Encoding an unbound value.");
  myleaf.length = encoded;
  return encoded;
}

template <class Info, class U>
int decode_union(U& u, const TTCN_Typedescriptor_t& td, TTCN_Buffer& buf, int limit, raw_order_t top_bit_ord,
                 boolean no_err, int selection) {
  constexpr int n = (int)U::n_alternatives;
  const raw_order_t top = td.raw->top_bit_order == TOP_BIT_INHERITED ? top_bit_ord
                          : td.raw->top_bit_order == TOP_BIT_RIGHT    ? ORDER_LSB
                                                                      : ORDER_MSB;
  const int start = (int)buf.get_pos_bit();
  if (selection < 0 && otherwise_row<Info>::value >= 0) selection = otherwise_row<Info>::value;
  int result = -1;
  walk_fields<n>([&](auto i) {
    constexpr int I = decltype(i)::value;
    if (selection >= 0 && I != selection) return true;
    buf.set_pos_bit(start);
    const boolean quiet = selection >= 0 ? no_err : TRUE;
    result = u.template select<I>().RAW_decode(*Info::alternatives[I].descr, buf, limit, top, quiet);
    return result < 0 && selection < 0;
  });
  if (result < 0) {
    u.clean_up();
    buf.set_pos_bit(start);
  }
  return result;
}

}  // namespace raw
}  // namespace kit

#endif
