/*
 * Encodes and decodes the small IE values that HNBAP and RUA have in common, and names procedures
 * for the log. The two protocols differ in how many radio network causes they define, so callers
 * pass that count and it sets the width of the item field. error_indication ties the pieces
 * together: it puts a cause, and optionally diagnostics, into a Message and encodes the whole PDU.
 */
#include "iuh_ies.hh"

#include "iuh_per.hh"

namespace gw::iuh {

namespace {

// The smallest width that can number the items: 14 need 4 bits, 7 need 3, 4 need 2, and a single
// item needs none.
int bits_for(int items) {
  int n = 0;
  while ((1 << n) < items) ++n;
  return n;
}

int group_items(CauseGroup g, int radio_network_items) {
  switch (g) {
    case RADIO_NETWORK: return radio_network_items;
    case TRANSPORT: return 2;
    case PROTOCOL: return 7;
    case MISC: return 4;
  }
  return 1;
}

constexpr int ERROR_INDICATION = 5;
constexpr int ID_CAUSE = 1, ID_CRITICALITY_DIAGNOSTICS = 2;

}  // namespace

// Extension bit of the CHOICE, group, extension bit of the enumeration, item. Item 4 of 14 radio
// network causes gives 0 00 0 0100, the octet 04; protocol cause 6 gives 0 10 0 110 and a padding
// bit, 4c. The item must lie within the group's count.
std::string cause_value(const Cause& c, int radio_network_items) {
  PerWriter w;
  w.bits(0, 1);
  w.bits((uint32_t)c.group, 2);
  w.bits(0, 1);
  w.bits((uint32_t)c.item, bits_for(group_items(c.group, radio_network_items)));
  return w.data();
}

bool read_cause(const std::string& value, int radio_network_items, Cause& out) {
  PerReader r(value);
  if (r.bits(1) != 0) return false;  // an alternative of a later release
  out.group = (CauseGroup)r.bits(2);
  // An extension item still counts as decoded; its group is kept and its number is not read.
  if (r.bits(1) != 0) {
    out.item = -1;
    return r.ok();
  }
  const int items = group_items(out.group, radio_network_items);
  out.item = (int)r.bits(bits_for(items));
  // The field can hold more values than there are items: with 14 items in 4 bits, 14 and 15 are
  // refused.
  return r.ok() && out.item < items;
}

std::string criticality_diagnostics(const Envelope& about) {
  // Extension bit; presence of procedureCode, triggeringMessage and procedureCriticality (set),
  // iEsCriticalityDiagnostics and iE-Extensions (clear); the three values.
  PerWriter w;
  // The procedure code is aligned, so these six bits fill an octet of their own: 70. For procedure
  // 1, initiating, reject, the result is 70 01 00.
  w.bits(0x1c, 6);
  w.number((uint32_t)about.procedure, 1);
  w.bits((uint32_t)about.outcome, 2);
  w.bits((uint32_t)about.criticality, 2);
  return w.data();
}

std::string error_indication(const Cause& c, int radio_network_items, const Envelope* about) {
  Message m;
  m.ies.push_back({ID_CAUSE, IGNORE, cause_value(c, radio_network_items)});
  if (about != nullptr) m.ies.push_back({ID_CRITICALITY_DIAGNOSTICS, IGNORE, criticality_diagnostics(*about)});
  return encode_pdu(INITIATING, ERROR_INDICATION, IGNORE, m);
}

bool read_context_id(const std::string& value, uint32_t& out) {
  if (value.size() != 3) return false;
  out = (uint32_t)(unsigned char)value[0] << 16 | (uint32_t)(unsigned char)value[1] << 8 | (unsigned char)value[2];
  return true;
}

// Bits above the 24th are dropped by the casts, so the id must be below 0x1000000 to read back
// unchanged.
std::string context_id_value(uint32_t id) {
  return std::string{(char)(id >> 16), (char)(id >> 8), (char)id};
}

std::string procedure_name(bool rua, const Envelope& e) {
  static const char* const hnbap_names[] = {"?", "HNB Register", "HNB De-Register", "UE Register", "UE De-Register",
                                            "Error Indication", "Private Message", "CSG Membership Update", "?",
                                            "TNL Update", "HNB Configuration Transfer", "Relocation Complete"};
  static const char* const rua_names[] = {"?", "Connect", "Direct Transfer", "Disconnect", "Connectionless Transfer",
                                          "Error Indication", "Private Message"};
  const char* name = "?";
  if (rua && e.procedure >= 0 && e.procedure < 7) name = rua_names[e.procedure];
  if (!rua && e.procedure >= 0 && e.procedure < 12) name = hnbap_names[e.procedure];
  std::string s = std::string(rua ? "RUA " : "HNBAP ") + name;
  // Codes outside the table and gaps within it both end here and show their number, such as "HNBAP
  // procedure 8".
  if (name[0] == '?') s = std::string(rua ? "RUA" : "HNBAP") + " procedure " + std::to_string(e.procedure);
  if (e.outcome == SUCCESSFUL) s += " (successful outcome)";
  if (e.outcome == UNSUCCESSFUL) s += " (unsuccessful outcome)";
  return s;
}

}  // namespace gw::iuh
