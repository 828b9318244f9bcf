#include "iu_ranap.hh"
#include "octet_reader.hh"

namespace gw {
namespace ranap {

const Ie* Pdu::find(int id) const {
  for (const Ie& ie : ies)
    if (ie.id == id) return &ie;
  return nullptr;
}

namespace {

// An aligned-PER length determinant below 16K.
std::string length(size_t n) {
  if (n < 128) return std::string(1, (char)n);
  return std::string{(char)(0x80 | (n >> 8)), (char)(n & 0xff)};
}

class Reader : public OctetReader {
 public:
  using OctetReader::OctetReader;
  bool len(size_t& n) {
    int a = 0, b = 0;
    if (!octet(a)) return false;
    if (a < 128) return n = (size_t)a, true;
    if ((a & 0xc0) != 0x80 || !octet(b)) return false;  // fragmented forms never carry these messages
    n = ((size_t)(a & 0x3f) << 8) | (size_t)b;
    return true;
  }
};

std::string encode(int outcome, int procedure, const std::vector<Ie>& ies, int criticality = 0) {
  // The message: no extension, no extension container; the IE count in two octets.
  std::string msg{0, (char)(ies.size() >> 8), (char)(ies.size() & 0xff)};
  for (const Ie& ie : ies)
    msg += std::string{(char)(ie.id >> 8), (char)(ie.id & 0xff), (char)(ie.criticality << 6)} + length(ie.value.size()) + ie.value;
  return std::string{(char)(outcome << 5), (char)procedure, (char)(criticality << 6)} + length(msg.size()) + msg;
}

constexpr int REJECT = 0, IGNORE = 1;

std::string domain_value(bool is_ps) { return std::string(1, is_ps ? '\x80' : '\0'); }

}  // namespace

bool decode(const std::string& in, Pdu& p) {
  Reader r(in);
  int head = 0, crit = 0, ext = 0, hi = 0, lo = 0;
  size_t msg_len = 0;
  if (!r.octet(head) || (head & 0x80) || !r.octet(p.procedure) || !r.octet(crit) || !r.len(msg_len) ||
      r.left() != msg_len)
    return false;
  p.outcome = head >> 5 & 3;
  p.criticality = crit >> 6;
  // The message's first octet: its extension bit and the bit of its extension container; the
  // IEs come first either way.
  if (!r.octet(ext) || !r.octet(hi) || !r.octet(lo)) return false;
  p.ies.clear();
  for (int count = hi << 8 | lo; count > 0; --count) {
    Ie ie;
    int a = 0, b = 0, c = 0;
    size_t n = 0;
    if (!r.octet(a) || !r.octet(b) || !r.octet(c) || !r.len(n) || !r.take(n, ie.value)) return false;
    ie.id = a << 8 | b;
    ie.criticality = c >> 6;
    p.ies.push_back(ie);
  }
  return true;
}

bool domain_of(const Ie& ie, bool& is_ps) {
  if (ie.value.size() != 1 || (ie.value[0] & 0x7f) != 0) return false;
  is_ps = (ie.value[0] & 0x80) != 0;
  return true;
}

// Cause misc: om-intervention: the CHOICE's extension bit, index 4 of six in three bits, then
// 113..128 in four bits.
std::string reset(bool is_ps) {
  return encode(INITIATING, PROC_RESET, {{ID_CAUSE, IGNORE, "\x40"}, {ID_CN_DOMAIN, REJECT, domain_value(is_ps)}});
}

std::string reset_ack(bool is_ps) { return encode(SUCCESSFUL, PROC_RESET, {{ID_CN_DOMAIN, REJECT, domain_value(is_ps)}}); }

// The CHOICE's extension bit, index 1 (transmissionNetwork), then 66 of 65..80 in four bits.
std::string iu_release_request_transport_failed() {
  return encode(INITIATING, PROC_IU_RELEASE_REQUEST, {{ID_CAUSE, IGNORE, "\x11"}}, IGNORE);
}

const char* describe(const Pdu& p) {
  if (p.procedure == PROC_RESET && p.outcome == INITIATING) return "Reset";
  if (p.procedure == PROC_RESET && p.outcome == SUCCESSFUL) return "Reset Acknowledge";
  if (p.procedure == PROC_PAGING && p.outcome == INITIATING) return "Paging";
  return "other";
}

}  // namespace ranap
}  // namespace gw
