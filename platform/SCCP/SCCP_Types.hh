// SCCP_Types: the SCCP messages of the CN links (the module's table), their binary codec after
// ITU-T Q.713 and the module's start-up.
//
// The codec is written by hand (kit/binary_codec.hh): each message reaches its variable
// parameters through one-octet pointers and its optional ones through a pointer to a list of
// tagged parameters ended by the end-of-optional-parameters octet. Encoding writes the parameters
// in Q.713's order, the address indicator from the presence of the address's fields, a local
// reference (a segmentation's too) as three octets and a point code as 14 bits, both least
// significant octet first; decoding follows the pointers, bounded by the message, and passes
// over optional parameters a message does not keep (credit, hop counter and importance of a
// CR; any unknown name). UDT, UDTS, XUDT and XUDTS share one layout of their variable parts
// (called, calling, data), the extended two an optional part with segmentation and importance.
// Only the message types of the table decode; any other, a pointer past the message, a variable
// part that overlaps the fixed part, a segmentation or importance parameter of another length,
// and an address the table cannot hold (a global title of another kind, or not BCD) are an
// invalid message, and input that ends early an incomplete one.
#ifndef PLATFORM_SCCP_SCCP_TYPES_HH
#define PLATFORM_SCCP_SCCP_TYPES_HH

#include "platform/SCCP/SCCP_Types_types.hh"
#include "platform/SCCP/SCCPasp_Types.hh"

namespace SCCP__Types {

using SCCPasp__Types::SCCP__PAR__Address;

// The message type codes (Q.713 2.1).
constexpr int SCCP_MSG_CR = 0x01, SCCP_MSG_CC = 0x02, SCCP_MSG_CREF = 0x03, SCCP_MSG_RLSD = 0x04,
              SCCP_MSG_RLC = 0x05, SCCP_MSG_DT1 = 0x06, SCCP_MSG_UDT = 0x09, SCCP_MSG_UDTS = 0x0a,
              SCCP_MSG_ERR = 0x0f, SCCP_MSG_IT = 0x10, SCCP_MSG_XUDT = 0x11, SCCP_MSG_XUDTS = 0x12;

// The most user data one DT1 carries, and the most a CR, CC, CREF or RLSD carries as its
// optional data parameter (Q.713 4.7, 4.2).
constexpr int SCCP_DT1_MAX_DATA = 255;
constexpr int SCCP_OPTIONAL_DATA_MAX = 130;

// The coder entry points (coding "RAW"): a whole message, and an address on its own (the octets
// after the length octet of a called or calling party address).
void SCCP__PDU_encoder(const SCCP__PDU& value, OCTETSTRING& os, const UNIVERSAL_CHARSTRING& coding);
INTEGER SCCP__PDU_decoder(OCTETSTRING& os, SCCP__PDU& value, const UNIVERSAL_CHARSTRING& coding);
void SCCP__PAR__Address_encoder(const SCCP__PAR__Address& value, OCTETSTRING& os, const UNIVERSAL_CHARSTRING& coding);
INTEGER SCCP__PAR__Address_decoder(OCTETSTRING& os, SCCP__PAR__Address& value, const UNIVERSAL_CHARSTRING& coding);

// The codec functions by name: a message to octets and back; the decoder answers false (and
// reports the reason) when the octets are no whole message.
OCTETSTRING enc__SCCP__PDU(const SCCP__PDU& pdu);
bool dec__SCCP__PDU(const OCTETSTRING& os, SCCP__PDU& pdu);

#define SCCP__Types_ENTRY_POINTS(X) X(SCCP__PDU, SCCP__PDU) X(SCCP__PAR__Address, SCCP__PAR__Address)

extern TTCN_Module module_object;
void pre_init_module();
void post_init_module();

}  // namespace SCCP__Types

#endif
