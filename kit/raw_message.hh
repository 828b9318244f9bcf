// The RAW coding of a PFCP message, written once: the header fields and the body, a union that
// the header's message type chooses.
//
// A message is a record of the kit whose Info says `is_message` and names, in `envelope`, the
// fields the rules tie together: the length (the octets of every field after it), a flag with
// the optional field it announces (the S flag and the SEID), and the message type with the body
// union it chooses. Every other field is written and read as its descriptor says, sub-octet
// fields packed from bit 1 up.
//
// Encoding writes the flag from the presence of its field, the message type from the body's
// alternative (as the value holds it for the union's `otherwise` alternative) and the length
// computed; the value itself is left as it is. A message too long for its 16-bit length is
// reported and writes nothing.
//
// Decoding bounds every field after the length by it; a length that runs past the input, and a
// flag that announces a field the message has no room for, are an incomplete message. The body
// gets the alternative of its message type (or -1 for a type the union does not map) and the
// octets the length leaves it; the message ends where its length says, whatever the body took.
//
// The record kind's RAW_encode and RAW_decode members forward here when `Info::is_message` is
// true.
#ifndef KIT_RAW_MESSAGE_HH
#define KIT_RAW_MESSAGE_HH

#include "raw_record.hh"
#include "raw_union.hh"

#include <TTCN3.hh>

#include <algorithm>

namespace kit {
namespace raw {

// Field positions in the message record's declaration order.
struct Envelope {
  int length;  // the octets of every later field, 16 bits
  int flag;    // '1'B exactly when `flagged` is present
  int flagged;
  int type;  // the message type, which chooses the alternative of `body`
  int body;
};

// The row of the alternative whose number is `type`, or -1 when no alternative has it.
template <class U>
int row_of_type(long long type) {
  using UI = typename U::info_type;
  for (int row = 0; row < (int)U::n_alternatives; ++row)
    if (row != otherwise_row<UI>::value && UI::when[row] == type) return row;
  return -1;
}

template <class Info, class Tuple>
int encode_message(const Tuple& f, RAW_enc_tree& myleaf) {
  constexpr int n = (int)std::tuple_size<Tuple>::value;
  if (!any_bound(f)) {
    TTCN_EncDec_ErrorContext::error(TTCN_EncDec::ET_UNBOUND, "Encoding an unbound value.");
    return 0;
  }
  myleaf.isleaf = FALSE;
  myleaf.body.node.num_of_nodes = n;
  myleaf.body.node.nodes = init_nodes_of_enc_tree(n);
  RAW_enc_tree** nodes = myleaf.body.node.nodes;
  walk_fields<n>([&](auto i) {
    nodes[i] = goes_out(std::get<i>(f)) ? child(myleaf, i, field_descr<Info, i>()) : NULL;
    return true;
  });
  walk_fields<n>([&](auto i) {
    constexpr int I = decltype(i)::value;
    const TTCN_Typedescriptor_t& td = field_descr<Info, I>();
    const auto& field = std::get<I>(f);
    if constexpr (I == Info::envelope.length) {
      // below, once the later fields are written
    } else if constexpr (I == Info::envelope.flag) {
      encode_number(nodes[Info::envelope.flagged] ? 1 : 0, td, *nodes[I]);
    } else if constexpr (I == Info::envelope.type) {
      using U = typename field_traits<std::tuple_element_t<Info::envelope.body, Tuple>>::value_type;
      const int row = chosen_alternative(std::get<Info::envelope.body>(f));
      if (row >= 0 && row != otherwise_row<typename U::info_type>::value)
        encode_number(U::info_type::when[row], td, *nodes[I]);
      else
        value_of(field).RAW_encode(td, *nodes[I]);
    } else if (nodes[I]) {
      value_of(field).RAW_encode(td, *nodes[I]);
    }
    return true;
  });

  int after = 0;
  for (int i = Info::envelope.length + 1; i < n; ++i) after += nodes[i] ? nodes[i]->length : 0;
  const int octets = (after + 7) / 8;
  const int most = (1 << field_descr<Info, Info::envelope.length>().raw->fieldlength) - 1;
  if (octets > most) {
    TTCN_EncDec_ErrorContext::error(TTCN_EncDec::ET_LEN_ERR,
                                    "The message of %d octets after its length field does not fit that field "
                                    "(at most %d).",
                                    octets, most);
    for (int i = 0; i < n; ++i) {
      delete nodes[i];
      nodes[i] = NULL;
    }
    myleaf.length = 0;
    return 0;
  }
  encode_number(octets, field_descr<Info, Info::envelope.length>(), *nodes[Info::envelope.length]);

  int encoded = 0;
  for (int i = 0; i < n; ++i)
    if (nodes[i]) encoded += nodes[i]->length;
  myleaf.length = encoded;
  return encoded;
}

template <class Info, class Tuple>
int decode_message(Tuple& f, const TTCN_Typedescriptor_t& td, TTCN_Buffer& buf, int limit, raw_order_t top_bit_ord,
                   boolean no_err) {
  constexpr int n = (int)std::tuple_size<Tuple>::value;
  const raw_order_t top = td.raw->top_bit_order == TOP_BIT_INHERITED ? top_bit_ord
                          : td.raw->top_bit_order == TOP_BIT_RIGHT    ? ORDER_LSB
                                                                      : ORDER_MSB;
  const int start = (int)buf.get_pos_bit();
  // The input as far as the caller's limit reaches: no field is read beyond it.
  const int input = std::min(limit, (int)buf.get_len() * 8 - start);
  int end = input;  // where the message ends: its length's end once that is read
  int failure = 0;
  walk_fields<n>([&](auto i) {
    constexpr int I = decltype(i)::value;
    using F = std::tuple_element_t<I, Tuple>;
    const TTCN_Typedescriptor_t& ftd = field_descr<Info, I>();
    F& field = std::get<I>(f);
    const int at = (int)buf.get_pos_bit() - start;
    const int bound = end - at;
    if constexpr (I == Info::envelope.flagged) {
      if (number_of(std::get<Info::envelope.flag>(f)) != 1) {
        field = OMIT_VALUE;
        return true;
      }
    }
    // A field of fixed width with less room than that is cut off (the runtime's decoders would
    // read what little is left as the field); so is the field a set flag announces.
    if (ftd.raw->fieldlength > bound) {
      failure = -TTCN_EncDec::ET_INCOMPL_MSG;
      return false;
    }
    int got;
    if constexpr (I == Info::envelope.flagged) {
      typename field_traits<F>::value_type& v = field;
      got = decode_leaf(v, ftd, buf, bound, top, TRUE, -1, NULL);
      if (got < 0) got = -TTCN_EncDec::ET_INCOMPL_MSG;
    } else if constexpr (I == Info::envelope.body) {
      got = field.RAW_decode(ftd, buf, bound, top, no_err, row_of_type<F>(number_of(std::get<Info::envelope.type>(f))));
    } else {
      got = decode_leaf(field, ftd, buf, bound, top, no_err, -1, NULL);
    }
    if (got < 0) {
      failure = got;
      return false;
    }
    if constexpr (I == Info::envelope.length) {
      const int last = at + got + (int)number_of(field) * 8;
      if (last > input) {
        failure = -TTCN_EncDec::ET_INCOMPL_MSG;
        return false;
      }
      end = last;
    }
    return true;
  });
  if (failure) return failure;
  // Octets the length covers and the body did not take are passed over with the message.
  buf.set_pos_bit(start + end);
  return end;
}

}  // namespace raw
}  // namespace kit

#endif
