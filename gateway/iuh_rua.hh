// RUA's messages as the gateway reads and writes them: the connection's CN domain and context id
// and the RANAP message it carries (an OCTET STRING of any length, fragmented from 16K octets).
#pragma once

#include "iuh_ies.hh"
#include "iuh_pdu.hh"

#include <cstdint>
#include <optional>
#include <string>

namespace gw::iuh::rua {

constexpr uint32_t PPID = 19;
constexpr int RADIO_NETWORK_ITEMS = 4;

enum Procedure { CONNECT = 1, DIRECT_TRANSFER = 2, DISCONNECT = 3, CONNECTIONLESS_TRANSFER = 4, ERROR_INDICATION = 5 };
enum IeId { ID_CAUSE = 1, ID_CONTEXT_ID = 3, ID_RANAP_MESSAGE = 4, ID_ESTABLISHMENT_CAUSE = 6, ID_CN_DOMAIN = 7 };
// CauseRadioNetwork's items.
enum { NORMAL = 0, CONNECT_FAILED = 1, NETWORK_RELEASE = 2, RN_UNSPECIFIED = 3 };

// What a RUA message from an HNB carries; absent IEs stay empty.
struct Transfer {
  std::optional<bool> is_ps;
  std::optional<uint32_t> context_id;
  std::optional<std::string> ranap;
  std::optional<Cause> cause;
};
// Reads the IEs the gateway uses, wherever they stand; false with the reason when one of them
// does not decode.
bool read_transfer(const Message& m, Transfer& out, std::string& why);

std::string connect(bool is_ps, uint32_t context_id, const std::string& ranap);
std::string direct_transfer(bool is_ps, uint32_t context_id, const std::string& ranap);
std::string disconnect(bool is_ps, uint32_t context_id, const Cause& c, const std::string* ranap);
std::string connectionless_transfer(const std::string& ranap);
// Test aid fault.ranap_corrupt_in_rua: the RANAP message cut after its first two octets (its
// procedure code, before the value's length), which no RANAP decoder takes; the RUA around it
// stays sound.
std::string corrupted_ranap(const std::string& ranap);
std::string error_indication(const Cause& c, const Envelope* about);

// A RUA Cause from its text, "<group> <item>" with the items' ASN.1 names ("radioNetwork normal",
// "protocol transfer-syntax-error", "misc unspecified"); false when it names none.
bool cause_from_text(const std::string& text, Cause& out);

}  // namespace gw::iuh::rua
