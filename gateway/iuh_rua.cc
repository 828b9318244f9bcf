/*
 * Translates between RUA messages and the few values the gateway works with. Reading takes an
 * already decoded list of IEs, looks up one kind after another and fills a Transfer. Writing goes
 * the other way: shared helpers make the domain, context and RANAP fields, each sender adds what
 * its procedure needs, and encode_pdu wraps the list as an initiating message. No state is kept
 * between calls.
 */
#include "iuh_rua.hh"

#include "iuh_per.hh"

#include <vector>

namespace gw::iuh::rua {

namespace {

// CN-DomainIndicator: ENUMERATED { cs-domain, ps-domain } in one bit.
std::string domain_value(bool is_ps) { return std::string(1, is_ps ? '\x80' : '\0'); }

Message connection_ies(bool is_ps, uint32_t context_id) {
  Message m;
  m.ies.push_back({ID_CN_DOMAIN, REJECT, domain_value(is_ps)});
  m.ies.push_back({ID_CONTEXT_ID, REJECT, context_id_value(context_id)});
  return m;
}

Field ranap_ie(const std::string& ranap) { return {ID_RANAP_MESSAGE, REJECT, as_octet_string(ranap)}; }

}  // namespace

bool read_transfer(const Message& m, Transfer& out, std::string& why) {
  // A missing IE is no error here; the caller decides which ones the procedure needs. The single
  // bit set means PS, so the octet 0x80 gives true and 0x00 false.
  if (const Field* f = find(m.ies, ID_CN_DOMAIN)) {
    PerReader r(f->value);
    out.is_ps = r.bits(1) != 0;
    if (!r.at_end()) return why = "CN-DomainIndicator does not decode", false;
  }
  if (const Field* f = find(m.ies, ID_CONTEXT_ID)) {
    uint32_t id = 0;
    if (!read_context_id(f->value, id)) return why = "Context-ID is not 24 bits", false;
    out.context_id = id;
  }
  if (const Field* f = find(m.ies, ID_RANAP_MESSAGE)) {
    PerReader r(f->value);
    std::string ranap = r.unconstrained_octets();
    // at_end() fails both after a bad read and when octets follow the string; ok() tells the two
    // apart for the reason.
    if (!r.at_end()) return why = "RANAP-Message does not decode: " + (r.ok() ? "octets left over" : r.fault()), false;
    out.ranap = std::move(ranap);
  }
  if (const Field* f = find(m.ies, ID_CAUSE)) {
    Cause c{};
    if (!read_cause(f->value, RADIO_NETWORK_ITEMS, c)) return why = "Cause does not decode", false;
    out.cause = c;
  }
  return true;
}

std::string connect(bool is_ps, uint32_t context_id, const std::string& ranap) {
  Message m = connection_ies(is_ps, context_id);
  // Establishment-Cause normal-call: the extension bit, then the second of two items.
  m.ies.push_back({ID_ESTABLISHMENT_CAUSE, REJECT, std::string(1, '\x40')});
  m.ies.push_back(ranap_ie(ranap));
  return encode_pdu(INITIATING, CONNECT, IGNORE, m);
}

std::string direct_transfer(bool is_ps, uint32_t context_id, const std::string& ranap) {
  Message m = connection_ies(is_ps, context_id);
  m.ies.push_back(ranap_ie(ranap));
  return encode_pdu(INITIATING, DIRECT_TRANSFER, IGNORE, m);
}

std::string disconnect(bool is_ps, uint32_t context_id, const Cause& c, const std::string* ranap) {
  Message m = connection_ies(is_ps, context_id);
  m.ies.push_back({ID_CAUSE, REJECT, cause_value(c, RADIO_NETWORK_ITEMS)});
  // Null leaves the IE out, while a pointer to an empty string still adds one.
  if (ranap != nullptr) m.ies.push_back(ranap_ie(*ranap));
  return encode_pdu(INITIATING, DISCONNECT, IGNORE, m);
}

std::string connectionless_transfer(const std::string& ranap) {
  Message m;
  m.ies.push_back(ranap_ie(ranap));
  return encode_pdu(INITIATING, CONNECTIONLESS_TRANSFER, IGNORE, m);
}

std::string corrupted_ranap(const std::string& ranap) { return ranap.substr(0, 2); }

std::string error_indication(const Cause& c, const Envelope* about) {
  return iuh::error_indication(c, RADIO_NETWORK_ITEMS, about);
}

// out is written only on a match, so a caller can put a default in it beforehand.
bool cause_from_text(const std::string& text, Cause& out) {
  struct Group {
    const char* name;
    CauseGroup group;
    std::vector<const char*> items;
  };
  static const Group groups[] = {
      {"radioNetwork", RADIO_NETWORK, {"normal", "connect-failed", "network-release", "unspecified"}},
      {"transport", TRANSPORT, {"transport-resource-unavailable", "unspecified"}},
      {"protocol", PROTOCOL,
       {"transfer-syntax-error", "abstract-syntax-error-reject", "abstract-syntax-error-ignore-and-notify",
        "message-not-compatible-with-receiver-state", "semantic-error", "unspecified",
        "abstract-syntax-error-falsely-constructed-message"}},
      {"misc", MISC, {"processing-overload", "hardware-failure", "o-and-m-intervention", "unspecified"}}};
  const auto space = text.find(' ');
  if (space == std::string::npos) return false;
  const std::string group = text.substr(0, space), item = text.substr(space + 1);
  for (const Group& g : groups) {
    if (group != g.name) continue;
    // The item's place in the list is the value sent, so the lists must keep their order. The
    // group has to match first: "unspecified" is 3 in radioNetwork, 1 in transport and 5 in
    // protocol.
    for (size_t i = 0; i < g.items.size(); ++i)
      if (item == g.items[i]) {
        out = Cause{g.group, (int)i};
        return true;
      }
  }
  return false;
}

}  // namespace gw::iuh::rua
