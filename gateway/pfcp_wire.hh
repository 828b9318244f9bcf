// PFCP octets, written and read by hand (TS 29.244): the message header (version 1, S flag,
// SEID, sequence number), the IE framing (type, length, value; grouped IEs hold IEs) and the IEs
// the gateway's CP function sends and reads. Readers are bounded by their input: a message or IE
// that does not decode is an error with its reason, never a read past the end; an IE no reader
// takes is passed over.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace gw::pfcp {

enum MessageType : uint8_t {
  HEARTBEAT_REQUEST = 1,
  HEARTBEAT_RESPONSE = 2,
  ASSOCIATION_SETUP_REQUEST = 5,
  ASSOCIATION_SETUP_RESPONSE = 6,
  ASSOCIATION_RELEASE_REQUEST = 9,
  ASSOCIATION_RELEASE_RESPONSE = 10,
  SESSION_ESTABLISHMENT_REQUEST = 50,
  SESSION_ESTABLISHMENT_RESPONSE = 51,
  SESSION_MODIFICATION_REQUEST = 52,
  SESSION_MODIFICATION_RESPONSE = 53,
  SESSION_DELETION_REQUEST = 54,
  SESSION_DELETION_RESPONSE = 55,
};
const char* message_name(uint8_t type);
// Node-related messages are all below 50 and carry no SEID; session messages carry one.
inline bool is_session_message(uint8_t type) { return type >= 50; }
inline bool is_request(uint8_t type) { return type % 2 == 1; }

enum IeType : uint16_t {
  CREATE_PDR = 1,
  PDI = 2,
  CREATE_FAR = 3,
  FORWARDING_PARAMETERS = 4,
  CREATED_PDR = 8,
  UPDATE_PDR = 9,
  UPDATE_FAR = 10,
  UPDATE_FORWARDING_PARAMETERS = 11,
  CAUSE = 19,
  SOURCE_INTERFACE = 20,
  F_TEID = 21,
  NETWORK_INSTANCE = 22,
  PRECEDENCE = 29,
  DESTINATION_INTERFACE = 42,
  APPLY_ACTION = 44,
  PDR_ID = 56,
  F_SEID = 57,
  NODE_ID = 60,
  OUTER_HEADER_CREATION = 84,
  OUTER_HEADER_REMOVAL = 95,
  RECOVERY_TIME_STAMP = 96,
  FAR_ID = 108,
};

enum Cause : uint8_t { REQUEST_ACCEPTED = 1, REQUEST_REJECTED = 64, SESSION_CONTEXT_NOT_FOUND = 65 };
enum Interface : uint8_t { ACCESS = 0, CORE = 1 };
enum ApplyAction : uint8_t { DROP = 0x01, FORW = 0x02, BUFF = 0x04, NOCP = 0x08 };
// Outer Header Removal's description: strip GTP-U, UDP and IPv4.
constexpr uint8_t REMOVE_GTPU_UDP_IPV4 = 0;

struct Header {
  uint8_t type = 0;
  std::optional<uint64_t> seid;  // present exactly when the S flag is set
  uint32_t seq = 0;              // 24 bits
};

// A GTP-U tunnel end: TEID and IPv4 address (4 octets); `choose` asks the peer to allocate both.
struct Fteid {
  bool choose = false;
  uint32_t teid = 0;
  std::string ipv4;  // 4 octets, empty when absent
};
struct Fseid {
  uint64_t seid = 0;
  std::string ipv4;  // 4 octets, empty when absent
};
// Node ID: an IPv4 address (4 octets) or an FQDN (dotted text; DNS labels on the wire).
struct NodeId {
  bool fqdn = false;
  std::string value;
};
struct CreatedPdr {
  uint16_t pdr_id = 0;
  std::optional<Fteid> local_fteid;
};

// One IE as it lies in its message: type and value (the octets after the length).
struct Ie {
  uint16_t type = 0;
  std::string_view value;
};

// Writing. A message is built by appending IEs to its body; a grouped IE's value is the
// concatenation of its members' IEs.
std::string ie(uint16_t type, std::string_view value);
std::string message(const Header& h, std::string_view body);  // the length follows the body
std::string u8(uint8_t v);
std::string u16(uint16_t v);
std::string u32(uint32_t v);
std::string node_id_value(const NodeId& n);
std::string fteid_value(const Fteid& f);
std::string fseid_value(const Fseid& f);
// Outer Header Creation of GTP-U/UDP/IPv4 towards `teid` at `ipv4` (4 octets).
std::string outer_header_creation_value(uint32_t teid, std::string_view ipv4);

// Reading. Each returns false with `error` when its input does not decode.
bool read_header(std::string_view msg, Header& h, std::string_view& body, std::string& error);
bool read_ies(std::string_view body, std::vector<Ie>& out, std::string& error);
bool read_node_id(std::string_view v, NodeId& n, std::string& error);
bool read_fteid(std::string_view v, Fteid& f, std::string& error);
bool read_fseid(std::string_view v, Fseid& f, std::string& error);
bool read_u8(std::string_view v, uint8_t& out, std::string& error);
bool read_u16(std::string_view v, uint16_t& out, std::string& error);
bool read_u32(std::string_view v, uint32_t& out, std::string& error);
bool read_created_pdr(std::string_view v, CreatedPdr& c, std::string& error);

// What the CP function reads of any message the UPF sends it: the header and the IEs it
// understands at the top level (an IE of another type is passed over; the first of a kind counts
// but for Created PDR, which may repeat).
struct Message {
  Header header;
  std::optional<NodeId> node_id;
  std::optional<uint8_t> cause;
  std::optional<uint32_t> recovery_time_stamp;
  std::optional<Fseid> fseid;
  std::vector<CreatedPdr> created_pdrs;
};
bool read_message(std::string_view octets, Message& m, std::string& error);

// Text for the log.
std::string ipv4_text(std::string_view four_octets);
// A dotted IPv4 address as its 4 octets; false when it is none.
bool ipv4_octets(const std::string& dotted, std::string& out);

}  // namespace gw::pfcp
