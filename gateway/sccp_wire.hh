// SCCP (ITU-T Q.713) octets, read and written by hand: the connectionless messages (UDT, XUDT,
// UDTS) and those of protocol class 2 (CR, CC, CREF, RLSD, RLC, DT1, ERR, IT), with their
// mandatory fixed part, pointers to the variable part and the optional part; party addresses
// with an ITU point code (14 bits), a subsystem number and an optional global title.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace gw {
namespace sccp {

enum Type : uint8_t {
  CR = 0x01, CC = 0x02, CREF = 0x03, RLSD = 0x04, RLC = 0x05, DT1 = 0x06,
  UDT = 0x09, UDTS = 0x0a, ERR = 0x0f, IT = 0x10, XUDT = 0x11,
};

constexpr uint8_t SSN_RANAP = 142;
// Release and refusal causes the gateway gives: end user originated.
constexpr uint8_t CAUSE_END_USER_ORIGINATED = 0x00;
// The most octets one DT1 carries; a longer message is segmented with the "more data" bit.
constexpr size_t DT1_MAX_DATA = 255;
// The hop counter a connectionless message starts with (Q.714: at most 15).
constexpr uint8_t HOP_COUNTER_START = 15;
// The segmentation parameter counts the segments after its own in 4 bits: 16 in all at most.
constexpr size_t MAX_SEGMENTS = 16;
// The return cause of the UDTS the gateway sends (Q.713 3.12): unqualified, no reason given.
constexpr uint8_t RETURN_CAUSE_UNQUALIFIED = 7;

struct Address {
  bool route_on_ssn = true;       // routing indicator
  uint8_t gti = 0;                // global title indicator; the title itself in `gt`
  std::optional<uint16_t> pc;     // 14 bits
  std::optional<uint8_t> ssn;
  std::string gt;
  bool operator==(const Address& o) const {
    return route_on_ssn == o.route_on_ssn && gti == o.gti && pc == o.pc && ssn == o.ssn && gt == o.gt;
  }
};

// XUDT's segmentation parameter (Q.713 3.17).
struct Segmentation {
  bool first = false;          // the first segment of its message
  uint8_t original_class = 0;  // the message's protocol class before segmentation (0 or 1)
  uint8_t remaining = 0;       // segments after this one (0-15)
  uint32_t local_ref = 0;      // 24 bits, the same in each segment of one message
  bool operator==(const Segmentation& o) const {
    return first == o.first && original_class == o.original_class && remaining == o.remaining && local_ref == o.local_ref;
  }
};

struct Message {
  uint8_t type = 0;
  uint32_t dst_ref = 0, src_ref = 0;  // 24 bits
  uint8_t protocol_class = 0;
  uint8_t cause = 0;                  // release, refusal, return or error cause
  bool more_data = false;             // DT1: the M bit of segmenting/reassembling
  uint8_t hop_counter = 0;            // XUDT
  std::optional<Segmentation> segmentation;  // XUDT
  std::optional<Address> called, calling;
  std::optional<std::string> data;
};

// Reads a whole message of the types above; false with the reason for anything else.
bool decode(const std::string& in, Message& m, std::string& why);
// Writes CR, CC, CREF, RLSD, RLC, DT1, UDT, UDTS, XUDT, IT (ERR is not sent); empty when a field
// does not fit.
std::string encode(const Message& m);

// Data of protocol class 0 as XUDT (Q.714 4.1.1.2): one XUDT of class 0 without optional part
// when it fits `max_data` octets; else segments of `max_data` octets (the last one the rest),
// each of class 1 (in-sequence delivery) with a segmentation parameter naming class 0, the first
// flagged and counting the others, all with `local_ref`. Empty when it takes more than
// MAX_SEGMENTS, or for no data or a `max_data` of 0.
std::vector<Message> xudt_segments(const Address& called, const Address& calling, const std::string& data,
                                   size_t max_data, uint32_t local_ref);
// The UDTS that returns a UDT (Q.713 4.11): the cause, the UDT's calling party as the called,
// its called party as the calling, its data.
Message returned_udt(const Message& udt, uint8_t return_cause);

bool decode_address(const std::string& in, Address& a);
std::string encode_address(const Address& a);

// Point codes as "a.b.c" (3, 8 and 3 bits of the 14).
std::string point_code_text(uint32_t pc);
bool parse_point_code(const std::string& text, uint32_t& pc);

const char* type_name(uint8_t type);

}  // namespace sccp
}  // namespace gw
