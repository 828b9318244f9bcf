// HNBAP and RUA PDUs as the gateway reads and writes them. Both protocols wrap every message the
// same way: a CHOICE of initiating message, successful and unsuccessful outcome, each a procedure
// code, a criticality and the message as an open type; every message but the private one is a
// container of protocol IEs, an optional container of protocol extensions and an extension
// marker. The envelope and the containers are read here; what an IE's value holds is read by the
// procedure that needs it, so the IEs may come in any order and unknown IEs, extensions and
// extension additions are read past.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace gw::iuh {

enum Outcome { INITIATING = 0, SUCCESSFUL = 1, UNSUCCESSFUL = 2 };
enum Criticality { REJECT = 0, IGNORE = 1, NOTIFY = 2 };

// One protocol IE or protocol extension: its id, criticality and its value's octets (the open
// type's contents).
struct Field {
  int id = 0;
  int criticality = REJECT;
  std::string value;
};

struct Envelope {
  int outcome = INITIATING;
  int procedure = 0;
  int criticality = REJECT;
  std::string message;  // the message's octets
};

struct Message {
  std::vector<Field> ies;
  std::vector<Field> extensions;
};

// False with the reason when the octets are no PDU (cut off, an extension alternative of the
// CHOICE, a criticality out of range, octets after the end).
bool decode_envelope(const std::string& octets, Envelope& out, std::string& why);
// Reads a message of protocol IEs. False with the reason when it does not decode.
bool decode_message(const std::string& octets, Message& out, std::string& why);

std::string encode(const Envelope& e);
// A message of protocol IEs (and extensions, if any), in the order given.
std::string encode_message(const Message& m);
inline std::string encode_pdu(int outcome, int procedure, int criticality, const Message& m) {
  return encode(Envelope{outcome, procedure, criticality, encode_message(m)});
}

// The first field of that id, or null.
const Field* find(const std::vector<Field>& fields, int id);

}  // namespace gw::iuh
