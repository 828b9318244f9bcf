// The little of RANAP (TS 25.413, aligned PER) the Iu side reads and writes itself: the PDU's
// envelope (outcome, procedure code, criticality, the message as an open type) and the message's
// protocol IE container, enough to tell Reset, Reset Acknowledge and Paging apart, to find an IE
// by its id, and to write Reset and Reset Acknowledge. Every other message passes opaque.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace gw {
namespace ranap {

enum Outcome { INITIATING = 0, SUCCESSFUL = 1, UNSUCCESSFUL = 2, OUTCOME = 3 };
enum Procedure { PROC_RESET = 9, PROC_IU_RELEASE_REQUEST = 11, PROC_PAGING = 14 };
enum IeId { ID_CN_DOMAIN = 3, ID_CAUSE = 4 };

struct Ie {
  int id;
  int criticality;
  std::string value;
};

struct Pdu {
  int outcome = 0;
  int procedure = 0;
  int criticality = 0;
  std::vector<Ie> ies;
  const Ie* find(int id) const;
};

// Reads the envelope and the IE container; false for anything that is not one (an extension
// alternative of the PDU, a cut-off message, lengths beyond the octets).
bool decode(const std::string& in, Pdu& p);

// The CN domain of a CN-DomainIndicator IE's value (ENUMERATED {cs, ps}: one bit): false when malformed.
bool domain_of(const Ie& ie, bool& is_ps);

// Reset with the cause misc: om-intervention, and Reset Acknowledge, of one CN domain.
std::string reset(bool is_ps);
std::string reset_ack(bool is_ps);

// Iu Release Request (criticality ignore) with the cause transmissionNetwork
// iu-transport-connection-failed-to-establish: the gateway could not set up the connection's
// user plane.
std::string iu_release_request_transport_failed();

const char* describe(const Pdu& p);  // "Reset", "Reset Acknowledge", "Paging" or "other"

}  // namespace ranap
}  // namespace gw
