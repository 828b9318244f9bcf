// The IE values HNBAP and RUA share: the Cause (a CHOICE of four enumerations, the first of them
// each protocol's own), criticality diagnostics and the Error Indication built from them, and
// the 24-bit context id.
#pragma once

#include "iuh_pdu.hh"

#include <cstdint>
#include <string>

namespace gw::iuh {

enum CauseGroup { RADIO_NETWORK = 0, TRANSPORT = 1, PROTOCOL = 2, MISC = 3 };
// CauseProtocol's items.
enum { TRANSFER_SYNTAX_ERROR = 0, ABSTRACT_SYNTAX_ERROR_REJECT = 1, ABSTRACT_SYNTAX_ERROR_IGNORE_AND_NOTIFY = 2,
       MESSAGE_NOT_COMPATIBLE_WITH_RECEIVER_STATE = 3, SEMANTIC_ERROR = 4, PROTOCOL_UNSPECIFIED = 5,
       ABSTRACT_SYNTAX_ERROR_FALSELY_CONSTRUCTED_MESSAGE = 6 };

struct Cause {
  CauseGroup group;
  int item;
};

// The Cause's octets; `radio_network_items` is the number of root items of the protocol's
// CauseRadioNetwork (14 in HNBAP, 4 in RUA).
std::string cause_value(const Cause& c, int radio_network_items);
// Reads a Cause value; false when it does not decode (an extension item reads as -1).
bool read_cause(const std::string& value, int radio_network_items, Cause& out);

// Procedure code, triggering message and procedure criticality of the PDU the diagnostics are
// about.
std::string criticality_diagnostics(const Envelope& about);

// Error Indication (procedure 5 of both protocols, criticality ignore): the Cause, and the
// criticality diagnostics of the PDU it answers when its envelope was read.
std::string error_indication(const Cause& c, int radio_network_items, const Envelope* about);

// BIT STRING (SIZE (24)): three octets.
bool read_context_id(const std::string& value, uint32_t& out);
std::string context_id_value(uint32_t id);

// The wire name of a procedure for the log ("HNB Register Request", ...), by protocol.
std::string procedure_name(bool rua, const Envelope& e);

}  // namespace gw::iuh
