// What the RAB logic reads and changes of RANAP (TS 25.413): the items of RAB Assignment Request
// and Response, and the transport layer address and association of each. The message bodies are
// decoded and encoded with the project's RANAP library (aligned PER, its TITAN types): the RAB
// parameters in front of the transport layer information leave no octet boundary to cut at.
// Nothing of the library shows in this header; every call answers false with the reason instead
// of raising.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace gw {
namespace rab {

// A RAB's user-plane end as RANAP names it: the transport layer address (IPv4, as 32 bits or as
// a 160-bit NSAP with the IANA ICP) and the Iu transport association (the binding ID of an RTP
// port for CS, the GTP-U TEI for PS).
struct Transport {
  std::string ip;
  bool nsap = false;    // the address came as an NSAP, and goes out again as one
  bool tei = false;     // gTP-TEI rather than bindingID
  uint32_t value = 0;   // the TEI, or the RTP port (the binding ID's first two octets)
};

struct SetupItem {
  int rab_id = 0;
  bool has_user_plane = false;      // userPlaneInformation present
  bool has_transport = false;       // transportLayerInformation present
  bool transport_understood = false;  // ... and its address and association read as Transport
  Transport transport;
};
struct ReleaseItem {
  int rab_id = 0;
  bool normal = false;  // the cause is a normal release (nAS normal-release)
  std::string cause;    // for the log: "nAS 83"
};
struct Request {
  std::vector<SetupItem> setups;
  std::vector<ReleaseItem> releases;
};

struct ModifiedItem {
  int rab_id = 0;
  bool has_transport = false;         // transportLayerAddress or iuTransportAssociation present
  bool transport_understood = false;  // both present and read as Transport
  Transport transport;
};
struct FailedItem {
  int rab_id = 0;
  std::string cause;
};
struct Response {
  std::vector<ModifiedItem> setups;
  std::vector<int> released;
  std::vector<FailedItem> failed;
};

enum class Kind { OTHER, RAB_REQUEST, RAB_RESPONSE, IU_RELEASE_COMMAND, IU_RELEASE_COMPLETE };
// The message's kind from its envelope alone (OTHER for what is not even an envelope).
Kind kind_of(const std::string& ranap);
const char* kind_name(Kind k);

// Prepares the RANAP library (its module and the codec's error handling) once; the runtime must
// be up: start_runtime() in a program of its own, the test main in a test.
void prepare_codec();
// Brings the library's runtime up for a program that is not a TITAN test: its log goes nowhere.
void start_runtime(const char* program);

bool read_request(const std::string& ranap, Request& out, std::string& why);
bool read_response(const std::string& ranap, Response& out, std::string& why);

// The message again with the transport of each RAB of `by_rab` replaced (the address in the form
// the message had it); the items of other RABs and everything else as decoded.
bool rewrite_request(const std::string& ranap, const std::map<int, Transport>& by_rab, std::string& out,
                     std::string& why);
bool rewrite_response(const std::string& ranap, const std::map<int, Transport>& by_rab, std::string& out,
                      std::string& why);

// Test aid variant.tla_nsap: every address the rewrites write goes out as a 160-bit NSAP
// (AFI 35, ICP 0001, the IPv4 address, zero padding), whatever form the message had it in.
void set_nsap_addresses(bool always);

std::string text_of(const Transport& t);  // "10.0.0.1:4000" or "10.0.0.1 TEI 0x1234"

}  // namespace rab
}  // namespace gw
