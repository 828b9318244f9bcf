// RAW parts of descriptors (the runtime's TTCN_RAWdescriptor_t) as constant tables. Every RAW
// part of ours is one of three shapes: a fixed-width field, a field or type with no fixed width,
// or an octet string of fixed size that is left-aligned. No padding, pre-padding, extension bit,
// pointer offset or force-omit list anywhere; the top bit order is always inherited.
#ifndef KIT_RAW_DESCRIPTOR_HH
#define KIT_RAW_DESCRIPTOR_HH

#include <TTCN3.hh>

namespace kit {
namespace raw {

// A field of `bits` bits (0: no fixed width), unsigned unless `sign` says otherwise; `byteorder`
// ORDER_MSB writes the most significant octet first. `length_restriction` is in octets (-1:
// none). `fieldorder` ORDER_MSB packs a field that shares its octets from the most significant
// bit down instead of from bit 1 up.
constexpr TTCN_RAWdescriptor_t part(int bits, raw_order_t byteorder = ORDER_LSB, int length_restriction = -1,
                                    raw_order_t alignment = ORDER_LSB, raw_sign_t sign = SG_NO,
                                    raw_order_t fieldorder = ORDER_LSB) {
  return TTCN_RAWdescriptor_t{bits,
                              sign,
                              byteorder,
                              alignment,
                              ORDER_LSB,
                              ORDER_LSB,
                              EXT_BIT_NO,
                              ORDER_LSB,
                              fieldorder,
                              TOP_BIT_INHERITED,
                              0,
                              0,
                              0,
                              8,
                              0,
                              NULL,
                              length_restriction,
                              CharCoding::UNKNOWN,
                              NULL,
                              false};
}

// An integer of `bits` bits, most significant octet first.
constexpr TTCN_RAWdescriptor_t msb_first(int bits) { return part(bits, ORDER_MSB); }

// A two's complement integer of `bits` bits, most significant octet first.
constexpr TTCN_RAWdescriptor_t signed_msb_first(int bits) { return part(bits, ORDER_MSB, -1, ORDER_LSB, SG_2COMPL); }

// A field of `bits` bits packed from the most significant bit of its octets down, its most
// significant part first: a flag in bit 8 and the number below it.
constexpr TTCN_RAWdescriptor_t from_top(int bits) { return part(bits, ORDER_MSB, -1, ORDER_LSB, SG_NO, ORDER_MSB); }

// An octet string of exactly `octets` octets, left-aligned.
constexpr TTCN_RAWdescriptor_t fixed_octets(int octets) { return part(8 * octets, ORDER_LSB, octets, ORDER_MSB); }

// A record, set, union or list: no fixed width, unit octet, default orders.
constexpr TTCN_RAWdescriptor_t structured() { return part(0); }

}  // namespace raw
}  // namespace kit

#endif
