// M3UA (RFC 4666) octets, read and written by hand: the common header, the parameters (tag,
// length, value, padded to four octets) and the Protocol Data of a DATA message.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace gw {
namespace m3ua {

enum Class : uint8_t { MGMT = 0, TRANSFER = 1, SSNM = 2, ASPSM = 3, ASPTM = 4, RKM = 9 };
// Types per class.
enum : uint8_t { MGMT_ERR = 0, MGMT_NTFY = 1 };
enum : uint8_t { TRANSFER_DATA = 1 };
enum : uint8_t { SSNM_DUNA = 1, SSNM_DAVA = 2, SSNM_DAUD = 3, SSNM_SCON = 4, SSNM_DUPU = 5, SSNM_DRST = 6 };
enum : uint8_t { ASPSM_UP = 1, ASPSM_DN = 2, ASPSM_BEAT = 3, ASPSM_UP_ACK = 4, ASPSM_DN_ACK = 5, ASPSM_BEAT_ACK = 6 };
enum : uint8_t { ASPTM_AC = 1, ASPTM_IA = 2, ASPTM_AC_ACK = 3, ASPTM_IA_ACK = 4 };

// Parameter tags.
enum : uint16_t {
  TAG_INFO_STRING = 0x0004,
  TAG_ROUTING_CONTEXT = 0x0006,
  TAG_DIAGNOSTIC_INFO = 0x0007,
  TAG_HEARTBEAT_DATA = 0x0009,
  TAG_TRAFFIC_MODE = 0x000b,
  TAG_ERROR_CODE = 0x000c,
  TAG_STATUS = 0x000d,
  TAG_ASP_ID = 0x0011,
  TAG_AFFECTED_PC = 0x0012,
  TAG_NETWORK_APPEARANCE = 0x0200,
  TAG_PROTOCOL_DATA = 0x0210,
};

// Error codes of ERR.
enum : uint32_t {
  ERR_INVALID_VERSION = 0x01,
  ERR_UNSUPPORTED_CLASS = 0x03,
  ERR_UNSUPPORTED_TYPE = 0x04,
  ERR_UNEXPECTED_MESSAGE = 0x06,
  ERR_PROTOCOL_ERROR = 0x07,
  ERR_REFUSED_MANAGEMENT_BLOCKING = 0x0d,
  ERR_INVALID_PARAMETER_VALUE = 0x11,
  ERR_PARAMETER_FIELD_ERROR = 0x12,
  ERR_DESTINATION_STATUS_UNKNOWN = 0x14,
  ERR_MISSING_PARAMETER = 0x16,
  ERR_INVALID_ROUTING_CONTEXT = 0x19,
  ERR_NO_CONFIGURED_AS = 0x1a,
};

// NTFY status: type 1 (AS state change) with AS-INACTIVE 2, AS-ACTIVE 3, AS-PENDING 4.
enum : uint16_t { STATUS_AS_STATE_CHANGE = 1, AS_INACTIVE = 2, AS_ACTIVE = 3, AS_PENDING = 4 };

constexpr uint32_t PPID = 3;
constexpr uint8_t SI_SCCP = 3;

struct Param {
  uint16_t tag;
  std::string value;
};

struct Message {
  uint8_t cls = 0, type = 0;
  std::vector<Param> params;
  const Param* find(uint16_t tag) const;
};

// Reads a whole message; false with the reason and the ERR code that answers it.
bool decode(const std::string& in, Message& m, std::string& why, uint32_t& error_code);
std::string encode(const Message& m);

// One 32-bit value as four octets, and back from a parameter of exactly that length.
std::string u32(uint32_t v);
bool read_u32(const Param* p, uint32_t& v);

// The Protocol Data parameter of DATA: OPC, DPC, SI, NI, MP, SLS and the user's octets.
struct ProtocolData {
  uint32_t opc = 0, dpc = 0;
  uint8_t si = SI_SCCP, ni = 2, mp = 0, sls = 0;
  std::string data;
};
bool decode_protocol_data(const std::string& value, ProtocolData& pd);
std::string encode_protocol_data(const ProtocolData& pd);

// The messages the signalling gateway sends.
std::string data(uint32_t routing_context, const ProtocolData& pd);
std::string error(uint32_t code, const std::string& diagnostic);
std::string notify_as_state(uint16_t state, const uint32_t* routing_context);
// DUNA or DAVA for one affected point code (mask 0).
std::string destination_state(uint8_t type, uint32_t point_code, const uint32_t* routing_context);

}  // namespace m3ua
}  // namespace gw
