// A test aid: the gateway's output corrupted at random, on the interfaces chosen, so that a run of
// the suite meets what a broken gateway sends (bits flipped, a message cut short, octets appended
// or replaced, a message sent twice, a length field claiming more than follows). Every send path
// hands its message here just before the write and writes what comes back; each corruption is
// logged with what it did and where. Off unless `fault.corrupt` names an interface.
#pragma once

#include "config.hh"

#include <cstddef>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

namespace gw {

enum class GatewayInterface { IUH, M3UA, MGCP, PFCP, CTRL, VTY, STATSD };
constexpr size_t gateway_interface_count = 7;

// The kinds of corruption, in the order the random choice takes them.
enum class Corruption { FLIP_BITS, TRUNCATE, APPEND, REPLACE, DUPLICATE, OVERRUN_LENGTH };
constexpr size_t corruption_count = 6;

const char* interface_name(GatewayInterface i);
const char* corruption_name(Corruption c);

// The one SCTP stack carries both: M3UA (PPID 3) for the STP, HNBAP and RUA for the Iuh side.
GatewayInterface sctp_interface(uint32_t ppid);

class OutputCorruption {
 public:
  // fault.corrupt: interface names separated by "," (iuh, m3ua, mgcp, pfcp, ctrl, vty, statsd) or
  // "all"; fault.corrupt_rate: the fraction of their messages corrupted (default 0.05);
  // fault.corrupt_seed: the random generators' seed (default 1). False with `error` for an
  // unknown name or a rate outside 0..1.
  bool configure(const Config& cfg, std::string& error);

  bool on(GatewayInterface i) const { return on_[static_cast<size_t>(i)]; }

  // What to write in place of one message of `i`: the message itself, or corrupted (two messages
  // when duplicated).
  std::vector<std::string> apply(GatewayInterface i, const std::string& message);
  // The same for a byte stream (TCP): the messages joined.
  std::string stream(GatewayInterface i, const std::string& message);

  // `message` with exactly this corruption (what `apply` does once it has chosen); the log line's
  // text in `what`. A corruption that cannot apply to the message (an overrun where there is no
  // length field, a truncation of one octet) flips bits instead.
  std::vector<std::string> corrupt(GatewayInterface i, Corruption c, const std::string& message, std::string& what);

 private:
  bool on_[gateway_interface_count] = {};
  double rate_ = 0.05;
  // One generator per interface, each from the seed: what one interface gets does not depend on
  // how the others' messages fall between its own.
  std::mt19937_64 random_[gateway_interface_count];
  uint64_t messages_[gateway_interface_count] = {};

  std::mt19937_64& random(GatewayInterface i) { return random_[static_cast<size_t>(i)]; }
  size_t below(GatewayInterface i, size_t n) { return std::uniform_int_distribution<size_t>(0, n - 1)(random(i)); }
  bool overrun_length(GatewayInterface i, std::string& m, std::string& what);
};

// The process's one instance, configured by main.
OutputCorruption& output_corruption();

}  // namespace gw
