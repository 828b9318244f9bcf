// The RAW coding of a list of PFCP information elements (a record-of type), written once.
//
// A list has no header of its own: its encoding is its elements' encodings one after the other.
// Decoding reads a fixed number of elements (`selection` >= 0: from a count field, or 1 from a
// grouped body collecting an IE at a time) or, with the open count (-1), elements as long as the
// input lasts and they decode. A later call with `first_call` clear appends.
//
// The list kind's RAW_encode and RAW_decode members forward here (record_of.hh: n_elements(),
// element(i), operator[](i) and set_size(n)).
#ifndef KIT_RAW_LIST_HH
#define KIT_RAW_LIST_HH

#include "raw_record.hh"

#include <TTCN3.hh>

namespace kit {
namespace raw {

template <class L>
int encode_list(const L& list, const TTCN_Typedescriptor_t& td, RAW_enc_tree& myleaf) {
  if (!list.is_bound()) {
    TTCN_EncDec_ErrorContext::error(TTCN_EncDec::ET_UNBOUND, "Encoding an unbound value.");
    return 0;
  }
  const TTCN_Typedescriptor_t& element_td = *td.oftype_descr;
  const int count = list.n_elements();
  myleaf.isleaf = FALSE;
  myleaf.rec_of = TRUE;
  myleaf.body.node.num_of_nodes = count;
  myleaf.body.node.nodes = init_nodes_of_enc_tree(count);
  int encoded = 0;
  for (int i = 0; i < count; ++i) {
    myleaf.body.node.nodes[i] = child(myleaf, i, element_td);
    encoded += list.element(i).RAW_encode(element_td, *myleaf.body.node.nodes[i]);
  }
  myleaf.length = encoded;
  return encoded;
}

template <class L>
int decode_list(L& list, const TTCN_Typedescriptor_t& td, TTCN_Buffer& buf, int limit, raw_order_t top_bit_ord,
                int selection, boolean first_call) {
  const TTCN_Typedescriptor_t& element_td = *td.oftype_descr;
  const raw_order_t top = td.raw->top_bit_order == TOP_BIT_INHERITED ? top_bit_ord
                          : td.raw->top_bit_order == TOP_BIT_RIGHT    ? ORDER_LSB
                                                                      : ORDER_MSB;
  const int held = first_call ? 0 : list.n_elements();
  if (first_call) list.set_size(0);
  const int start = (int)buf.get_pos_bit();
  int decoded = 0;
  int read = 0;

  if (selection >= 0) {
    for (; read < selection; ++read) {
      const int got = list[held + read].RAW_decode(element_td, buf, limit - decoded, top, TRUE);
      if (got < 0) {
        list.set_size(held);
        buf.set_pos_bit(start);
        return got;
      }
      decoded += got;
    }
    return decoded;
  }

  if (limit == 0) return first_call ? 0 : -1;
  while (decoded < limit) {
    const int before = (int)buf.get_pos_bit();
    const int left = limit - decoded;
    const int got = list[held + read].RAW_decode(element_td, buf, left, top, TRUE);
    if (got <= 0) {
      // An element cut off by the end of the input makes the list incomplete; any other element
      // that does not decode ends the list and stays in the input for the enclosing decoder.
      if (got == -TTCN_EncDec::ET_INCOMPL_MSG || (got == -TTCN_EncDec::ET_LEN_ERR && left < HEADER_BITS)) {
        list.set_size(held);
        buf.set_pos_bit(start);
        return -TTCN_EncDec::ET_INCOMPL_MSG;
      }
      list.set_size(held + read);
      buf.set_pos_bit(before);
      break;
    }
    decoded += got;
    ++read;
  }
  return read > 0 ? decoded : -1;
}

}  // namespace raw
}  // namespace kit

#endif
