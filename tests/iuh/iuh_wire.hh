// The octets the fixture gateway (iuh_peer) reads and writes: HNBAP and RUA PDUs made of an
// envelope (outcome, procedure code, criticality) around a message that holds only its protocol
// IE container, in X.691 aligned PER, written and read by hand so that the peer shares no code
// with the coders it tests.
#ifndef TESTS_IUH_IUH_WIRE_HH
#define TESTS_IUH_IUH_WIRE_HH

#include <cstdint>
#include <string>
#include <vector>

namespace iuh_wire {

enum Outcome { INITIATING = 0, SUCCESSFUL = 1, UNSUCCESSFUL = 2 };
enum Criticality { REJECT = 0, IGNORE = 1, NOTIFY = 2 };

// Procedure codes and IE ids the peer uses.
constexpr int HNBAP_HNB_REGISTER = 1, HNBAP_ID_RNC_ID = 14;
constexpr int RUA_CONNECT = 1, RUA_DIRECT_TRANSFER = 2, RUA_DISCONNECT = 3, RUA_CONNECTIONLESS_TRANSFER = 4;
constexpr int RUA_ID_CAUSE = 1, RUA_ID_CONTEXT_ID = 3, RUA_ID_RANAP_MESSAGE = 4, RUA_ID_CN_DOMAIN = 7;
// RANAP's PDU has the same envelope as HNBAP's and RUA's (an extensible CHOICE of four, the
// procedure code in one octet): its Reset and the IEs of that.
constexpr int RANAP_RESET = 9, RANAP_ID_CN_DOMAIN = 3, RANAP_ID_CAUSE = 4;

// One protocol IE: its id, its criticality and its value's octets (the open type's contents).
struct Ie {
  int id;
  int criticality;
  std::string value;
};

struct Pdu {
  int outcome;
  int procedure;
  int criticality;
  std::vector<Ie> ies;
};

// An aligned-PER length determinant of an unconstrained length (below 16K).
inline std::string length(size_t n) {
  if (n < 128) return std::string(1, (char)n);
  return std::string{(char)(0x80 | (n >> 8)), (char)(n & 0xff)};
}

// The PDU's octets: the CHOICE's extension bit and index, the procedure code (0..255, one
// octet), the criticality, then the message as an open type: its extension bit, the absent
// extension container's bit, the IE count (0..65535, two octets) and each IE (id in two octets,
// criticality, its value as an open type).
inline std::string encode(const Pdu& p) {
  std::string msg{0, (char)(p.ies.size() >> 8), (char)(p.ies.size() & 0xff)};
  for (const Ie& ie : p.ies) {
    msg += std::string{(char)(ie.id >> 8), (char)(ie.id & 0xff), (char)(ie.criticality << 6)};
    msg += length(ie.value.size()) + ie.value;
  }
  return std::string{(char)(p.outcome << 5), (char)p.procedure, (char)(p.criticality << 6)} + length(msg.size()) + msg;
}

// Reads what `encode` writes; false for anything else (an extension, a cut-off PDU, octets left
// over), so that the peer answers only what it understood.
inline bool decode(const std::string& in, Pdu& p) {
  size_t at = 0;
  auto octet = [&](int& v) {
    if (at >= in.size()) return false;
    v = (unsigned char)in[at++];
    return true;
  };
  auto len = [&](size_t& n) {
    int a = 0, b = 0;
    if (!octet(a)) return false;
    if (a < 128) {
      n = (size_t)a;
      return true;
    }
    if ((a & 0xc0) != 0x80 || !octet(b)) return false;
    n = ((size_t)(a & 0x3f) << 8) | (size_t)b;
    return true;
  };
  int head = 0, crit = 0, ext = 0, hi = 0, lo = 0;
  size_t msg_len = 0;
  if (!octet(head) || (head & 0x80) || (head & 0x1f) || !octet(p.procedure) || !octet(crit) || (crit & 0x3f) ||
      !len(msg_len) || in.size() - at != msg_len || !octet(ext) || ext != 0 || !octet(hi) || !octet(lo))
    return false;
  p.outcome = head >> 5;
  p.criticality = crit >> 6;
  p.ies.clear();
  for (int count = hi << 8 | lo; count > 0; --count) {
    Ie ie;
    int a = 0, b = 0, c = 0;
    size_t n = 0;
    if (!octet(a) || !octet(b) || !octet(c) || (c & 0x3f) || !len(n) || in.size() - at < n) return false;
    ie.id = a << 8 | b;
    ie.criticality = c >> 6;
    ie.value = in.substr(at, n);
    at += n;
    p.ies.push_back(ie);
  }
  return at == in.size();
}

inline const Ie* find(const Pdu& p, int id) {
  for (const Ie& ie : p.ies)
    if (ie.id == id) return &ie;
  return nullptr;
}

// HNBRegisterAccept with the RNC id (INTEGER (0..65535): two octets).
inline std::string hnb_register_accept(uint16_t rnc_id) {
  return encode({SUCCESSFUL, HNBAP_HNB_REGISTER, REJECT,
                 {{HNBAP_ID_RNC_ID, REJECT, std::string{(char)(rnc_id >> 8), (char)(rnc_id & 0xff)}}}});
}

// The gateway's answer to a RUA Connect: a DirectTransfer on the same CN domain and context,
// carrying the RANAP message back (OCTET STRING: its length, then its octets). Empty when the
// Connect lacks one of the three IEs.
inline std::string rua_answer_to_connect(const Pdu& connect) {
  const Ie* domain = find(connect, RUA_ID_CN_DOMAIN);
  const Ie* context = find(connect, RUA_ID_CONTEXT_ID);
  const Ie* ranap = find(connect, RUA_ID_RANAP_MESSAGE);
  if (domain == nullptr || context == nullptr || ranap == nullptr) return "";
  return encode({INITIATING, RUA_DIRECT_TRANSFER, IGNORE, {*domain, *context, *ranap}});
}

// A RANAP Reset of the CS domain with the cause misc: om-intervention (the CHOICE's extension
// bit, index 4 of six in three bits, then 113..128 in four bits: 0x40).
inline std::string ranap_reset() {
  return encode({INITIATING, RANAP_RESET, REJECT, {{RANAP_ID_CAUSE, IGNORE, "\x40"}, {RANAP_ID_CN_DOMAIN, REJECT, std::string(1, '\0')}}});
}

// A RUA message that carries only RANAP: a Connectionless Transfer.
inline std::string rua_connectionless(const std::string& ranap) {
  return encode({INITIATING, RUA_CONNECTIONLESS_TRANSFER, IGNORE, {{RUA_ID_RANAP_MESSAGE, REJECT, length(ranap.size()) + ranap}}});
}

// The gateway's release of a connection: domain, context, the cause radioNetwork: normal (one
// octet of zero bits) and, when given, a last RANAP message (the RANAP-Message IE's value).
inline std::string rua_disconnect(const Ie& domain, const Ie& context, const Ie* ranap) {
  Pdu p{INITIATING, RUA_DISCONNECT, IGNORE, {domain, context, {RUA_ID_CAUSE, REJECT, std::string(1, '\0')}}};
  if (ranap != nullptr) p.ies.push_back(*ranap);
  return encode(p);
}

}  // namespace iuh_wire

#endif
