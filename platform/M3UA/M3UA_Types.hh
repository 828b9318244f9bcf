// M3UA_Types: an M3UA message (the module's table), its binary codec after RFC 4666 3 and the
// module's start-up.
//
// The codec is written by hand (kit/binary_codec.hh): the common header (version 1, a spare
// octet, class, type, the length of the whole message), then tag-length-value parameters whose
// length counts their own four-octet header but not the padding to a multiple of four octets.
// Encoding writes the parameters in the value's order, each padded with zeros; decoding bounds
// the parameters by the message length, keeps the parameters the suite reads in their own
// alternative and every other one, and one of them whose value has no room for its fields, as
// `other`. A version other than 1, a message length below the header or a parameter length below
// its header is an invalid message; input that ends before the message length an incomplete one.
#ifndef PLATFORM_M3UA_M3UA_TYPES_HH
#define PLATFORM_M3UA_M3UA_TYPES_HH

#include "platform/M3UA/M3UA_Types_types.hh"

namespace M3UA__Types {

// Message classes and types (RFC 4666 3.1.3).
constexpr int M3UA_CLASS_MGMT = 0, M3UA_CLASS_XFER = 1, M3UA_CLASS_SSNM = 2, M3UA_CLASS_ASPSM = 3,
              M3UA_CLASS_ASPTM = 4;
constexpr int M3UA_MGMT_ERR = 0, M3UA_MGMT_NTFY = 1;
constexpr int M3UA_XFER_DATA = 1;
constexpr int M3UA_SSNM_DUNA = 1, M3UA_SSNM_DAVA = 2, M3UA_SSNM_DAUD = 3, M3UA_SSNM_SCON = 4, M3UA_SSNM_DUPU = 5,
              M3UA_SSNM_DRST = 6;
constexpr int M3UA_ASPSM_ASPUP = 1, M3UA_ASPSM_ASPDN = 2, M3UA_ASPSM_BEAT = 3, M3UA_ASPSM_ASPUP_ACK = 4,
              M3UA_ASPSM_ASPDN_ACK = 5, M3UA_ASPSM_BEAT_ACK = 6;
constexpr int M3UA_ASPTM_ASPAC = 1, M3UA_ASPTM_ASPIA = 2, M3UA_ASPTM_ASPAC_ACK = 3, M3UA_ASPTM_ASPIA_ACK = 4;

// Parameter tags (RFC 4666 3.2, 3.3).
constexpr int M3UA_TAG_INFO_STRING = 0x0004, M3UA_TAG_ROUTING_CONTEXT = 0x0006, M3UA_TAG_HEARTBEAT_DATA = 0x0009,
              M3UA_TAG_TRAFFIC_MODE_TYPE = 0x000b, M3UA_TAG_ERROR_CODE = 0x000c, M3UA_TAG_STATUS = 0x000d,
              M3UA_TAG_ASP_IDENTIFIER = 0x0011, M3UA_TAG_AFFECTED_POINT_CODE = 0x0012,
              M3UA_TAG_NETWORK_APPEARANCE = 0x0200, M3UA_TAG_PROTOCOL_DATA = 0x0210;

// The SCTP payload protocol identifier of M3UA, and its registered port.
constexpr int M3UA_PPID = 3, M3UA_PORT = 2905;

// The coder entry points (coding "RAW").
void M3UA__PDU_encoder(const M3UA__PDU& value, OCTETSTRING& os, const UNIVERSAL_CHARSTRING& coding);
INTEGER M3UA__PDU_decoder(OCTETSTRING& os, M3UA__PDU& value, const UNIVERSAL_CHARSTRING& coding);

OCTETSTRING enc__M3UA__PDU(const M3UA__PDU& pdu);
bool dec__M3UA__PDU(const OCTETSTRING& os, M3UA__PDU& pdu);

#define M3UA__Types_ENTRY_POINTS(X) X(M3UA__PDU, M3UA__PDU)

extern TTCN_Module module_object;
void pre_init_module();
void post_init_module();

}  // namespace M3UA__Types

#endif
