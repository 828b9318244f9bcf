// SCCP (ITU-T Q.713) octets, read and written by hand: the connectionless messages (UDT, XUDT,
// UDTS) and those of protocol class 2 (CR, CC, CREF, RLSD, RLC, DT1, ERR, IT), with their
// mandatory fixed part, pointers to the variable part and the optional part; party addresses
// with an ITU point code (14 bits), a subsystem number and an optional global title.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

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

struct Message {
  uint8_t type = 0;
  uint32_t dst_ref = 0, src_ref = 0;  // 24 bits
  uint8_t protocol_class = 0;
  uint8_t cause = 0;                  // release, refusal, return or error cause
  bool more_data = false;             // DT1: the M bit of segmenting/reassembling
  std::optional<Address> called, calling;
  std::optional<std::string> data;
};

// Reads a whole message of the types above; false with the reason for anything else.
bool decode(const std::string& in, Message& m, std::string& why);
// Writes CR, CC, CREF, RLSD, RLC, DT1, UDT, IT (the others are not sent); empty when a field does not fit.
std::string encode(const Message& m);

bool decode_address(const std::string& in, Address& a);
std::string encode_address(const Address& a);

// Point codes as "a.b.c" (3, 8 and 3 bits of the 14).
std::string point_code_text(uint32_t pc);
bool parse_point_code(const std::string& text, uint32_t& pc);

const char* type_name(uint8_t type);

}  // namespace sccp
}  // namespace gw
