#include "output_corruption.hh"

#include "log.hh"

#include <cstdlib>

namespace gw {

namespace {

constexpr const char* UNIT = "corrupt";

const char* const interface_names[gateway_interface_count] = {"iuh", "m3ua", "mgcp", "pfcp", "ctrl", "vty", "statsd"};
const char* const corruption_names[corruption_count] = {"bits flipped", "truncated", "octets appended",
                                                        "octets replaced", "duplicated", "length overrun"};

// Where a binary interface's first length field lies: `width` octets at `at`, counting the octets
// from `counted_from` to the end. Iuh's is the aligned PER length of the PDU's open type (one or
// two octets after the PDU choice, procedure code and criticality). The text interfaces have none.
struct LengthField {
  bool present;
  size_t at, width, counted_from;
  bool per;
};
const LengthField length_fields[gateway_interface_count] = {
    {true, 3, 0, 0, true},    // iuh: the PER determinant's form says its width
    {true, 4, 4, 0, false},   // m3ua: the common header's message length, the whole message
    {false, 0, 0, 0, false},  // mgcp
    {true, 2, 2, 4, false},   // pfcp: the header's length, what follows the first four octets
    {true, 0, 2, 3, false},   // ctrl: the IPA header's length, what follows the header
    {false, 0, 0, 0, false},  // vty
    {false, 0, 0, 0, false},  // statsd
};

uint64_t read_be(const std::string& m, size_t at, size_t width) {
  uint64_t v = 0;
  for (size_t k = 0; k < width; ++k) v = v << 8 | static_cast<uint8_t>(m[at + k]);
  return v;
}

void write_be(std::string& m, size_t at, size_t width, uint64_t v) {
  for (size_t k = width; k-- > 0; v >>= 8) m[at + k] = static_cast<char>(v & 0xff);
}

}  // namespace

const char* interface_name(GatewayInterface i) { return interface_names[static_cast<size_t>(i)]; }
const char* corruption_name(Corruption c) { return corruption_names[static_cast<size_t>(c)]; }

GatewayInterface sctp_interface(uint32_t ppid) { return ppid == 3 ? GatewayInterface::M3UA : GatewayInterface::IUH; }

bool OutputCorruption::configure(const Config& cfg, std::string& error) {
  const std::string names = cfg.str("fault.corrupt", "");
  const std::string rate = cfg.str("fault.corrupt_rate", "0.05");
  const long seed = cfg.num("fault.corrupt_seed", 1);
  // Every name between commas counts, an empty one too (a stray comma is a typo, not "none").
  for (size_t start = 0, end = 0; !names.empty() && end != std::string::npos; start = end + 1) {
    end = names.find(',', start);
    const std::string name = names.substr(start, end == std::string::npos ? std::string::npos : end - start);
    bool known = false;
    for (size_t i = 0; i < gateway_interface_count; ++i)
      if (name == "all" || name == interface_names[i]) on_[i] = known = true;
    if (!known) {
      error = "fault.corrupt: no interface " + name + " (iuh, m3ua, mgcp, pfcp, ctrl, vty, statsd, all)";
      return false;
    }
  }
  char* end = nullptr;
  rate_ = std::strtod(rate.c_str(), &end);
  if (rate.empty() || *end || !(rate_ >= 0 && rate_ <= 1)) {
    error = "fault.corrupt_rate: " + rate + " is not a fraction from 0 to 1";
    return false;
  }
  for (std::mt19937_64& r : random_) r.seed(static_cast<uint64_t>(seed));
  std::string chosen;
  for (size_t i = 0; i < gateway_interface_count; ++i)
    if (on_[i]) chosen += std::string(chosen.empty() ? "" : ",") + interface_names[i];
  if (chosen.empty()) return true;
  // One line per key, as every test aid that is on says.
  GW_LOG(UNIT, "test aid fault.corrupt on: the output of %s corrupted at random", chosen.c_str());
  GW_LOG(UNIT, "test aid fault.corrupt_rate on: a fraction %g of their messages", rate_);
  GW_LOG(UNIT, "test aid fault.corrupt_seed on: the random choices from seed %ld", seed);
  return true;
}

std::vector<std::string> OutputCorruption::apply(GatewayInterface i, const std::string& message) {
  // Nothing to send is nothing to corrupt (a telnet answer that came out empty).
  if (!on(i) || message.empty()) return {message};
  const uint64_t n = ++messages_[static_cast<size_t>(i)];
  if (!std::bernoulli_distribution(rate_)(random(i))) return {message};
  std::string what;
  std::vector<std::string> out = corrupt(i, static_cast<Corruption>(below(i, corruption_count)), message, what);
  GW_LOG(UNIT, "%s message %llu (%zu octets): %s; was %s", interface_name(i), (unsigned long long)n, message.size(),
         what.c_str(), Log::hex(message.data(), message.size(), 24).c_str());
  return out;
}

std::string OutputCorruption::stream(GatewayInterface i, const std::string& message) {
  if (!on(i)) return message;
  std::string joined;
  for (const std::string& m : apply(i, message)) joined += m;
  return joined;
}

std::vector<std::string> OutputCorruption::corrupt(GatewayInterface i, Corruption c, const std::string& message,
                                                   std::string& what) {
  std::string m = message;
  what = corruption_name(c);
  if (m.empty()) c = Corruption::APPEND;
  if (c == Corruption::TRUNCATE && m.size() < 2) c = Corruption::FLIP_BITS;
  if (c == Corruption::OVERRUN_LENGTH && overrun_length(i, m, what)) return {m};
  if (c == Corruption::OVERRUN_LENGTH) c = Corruption::FLIP_BITS;
  what = corruption_name(c);
  switch (c) {
    case Corruption::FLIP_BITS:
      what += " at";
      for (size_t k = 1 + below(i, 3); k-- > 0;) {
        const size_t at = below(i, m.size()), bit = below(i, 8);
        m[at] = static_cast<char>(m[at] ^ (1u << bit));
        what += " " + std::to_string(at) + "." + std::to_string(bit);
      }
      break;
    case Corruption::TRUNCATE:
      m.resize(1 + below(i, m.size() - 1));
      what += " to " + std::to_string(m.size()) + " octets";
      break;
    case Corruption::APPEND: {
      const size_t n = 1 + below(i, 16);
      for (size_t k = 0; k < n; ++k) m += static_cast<char>(below(i, 256));
      what = std::to_string(n) + " " + what;
      break;
    }
    case Corruption::REPLACE:
      what += " at";
      for (size_t k = 1 + below(i, 4); k-- > 0;) {
        // Never by the octet that is there: a replacement always changes the message.
        const size_t at = below(i, m.size());
        m[at] = static_cast<char>(m[at] ^ (1 + below(i, 255)));
        what += " " + std::to_string(at);
      }
      break;
    case Corruption::DUPLICATE:
      return {m, m};
    case Corruption::OVERRUN_LENGTH:
      break;
  }
  return {m};
}

// The length field made to claim more octets than follow it, within what its form can say; false
// where the interface has none or the message cannot say more.
bool OutputCorruption::overrun_length(GatewayInterface i, std::string& m, std::string& what) {
  const LengthField& f = length_fields[static_cast<size_t>(i)];
  if (!f.present || m.size() <= f.at) return false;
  size_t width = f.width, counted_from = f.counted_from;
  uint64_t max = (uint64_t{1} << (8 * width)) - 1, flags = 0;
  if (f.per) {
    const uint8_t first = static_cast<uint8_t>(m[f.at]);
    if (first < 0x80) {
      width = 1, max = 0x7f;
    } else if (first < 0xc0) {
      width = 2, max = 0x3fff, flags = 0x8000;
    } else {
      return false;  // fragmented: no single length to overrun
    }
    counted_from = f.at + width;
  }
  if (m.size() < f.at + width || m.size() < counted_from) return false;
  const uint64_t value = read_be(m, f.at, width) & ~flags, there = m.size() - counted_from;
  const uint64_t least = (value > there ? value : there) + 1;
  if (least > max) return false;
  const uint64_t room = max - least + 1;
  const uint64_t claimed = least + below(i, room < 64 ? room : 64);
  write_be(m, f.at, width, claimed | flags);
  what += " at octet " + std::to_string(f.at) + ": " + std::to_string(value) + " -> " + std::to_string(claimed) +
          " with " + std::to_string(there) + " there";
  return true;
}

OutputCorruption& output_corruption() {
  static OutputCorruption the_one;
  return the_one;
}

}  // namespace gw
