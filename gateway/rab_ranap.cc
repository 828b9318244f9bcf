/*
 * Reads RAB Assignment messages into plain structs and writes them back with other transport
 * addresses, and sorts RANAP messages by kind. Each read or rewrite call decodes the whole PDU,
 * checks that it is the expected assignment message and walks its lists inside guarded(); a
 * rewrite then patches the decoded PDU in place and encodes it again. A program calls
 * start_runtime() first, then prepare_codec(), then the reads and rewrites. Two pieces of state
 * are shared by the whole process: the codec's error behaviour, which Warnings switches for one
 * call, and the nsap_always flag, which steers the address form of the rewrites.
 */
#include "rab_ranap.hh"

#include "iu_ranap.hh"

#include "platform/RANAP/RANAP_Types.hh"

#include <arpa/inet.h>

#include <cstdio>

namespace gw {
namespace rab {

namespace {

using namespace RANAP__PDU__Descriptions;
using namespace RANAP__PDU__Contents;
using namespace RANAP__IEs;

constexpr int PROC_RAB_ASSIGNMENT = 0, PROC_IU_RELEASE = 1;
// A list IE holds containers whose items carry IDs of their own, so the walks below compare the
// list ID first and then the item ID of each entry.
constexpr int ID_RAB_SETUP_OR_MODIFIED_ITEM = 51, ID_RAB_SETUP_OR_MODIFIED_LIST = 52, ID_RAB_SETUP_OR_MODIFY_ITEM = 53,
              ID_RAB_SETUP_OR_MODIFY_LIST = 54, ID_RAB_RELEASE_ITEM = 40, ID_RAB_RELEASE_LIST = 41,
              ID_RAB_RELEASED_ITEM = 42, ID_RAB_RELEASED_LIST = 43, ID_RAB_FAILED_ITEM = 34, ID_RAB_FAILED_LIST = 35;
constexpr int CAUSE_NAS_NORMAL_RELEASE = 83;
// An NSAP of the IANA ICP that holds an IPv4 address (AFI 35, ICP 0001), 20 octets.
const unsigned char NSAP_IPV4_HEAD[3] = {0x35, 0x00, 0x01};
// The head takes 3 octets and the IPv4 address 4, which leaves 13 octets of zero padding.
constexpr int NSAP_OCTETS = 20;

// The codec reports through the runtime's error behaviour: for the gateway every error is a
// warning, so a decoding ends with a result and the last error, never with an exception. The
// default comes back when the scope ends (a test process shares the runtime).
class Warnings {
 public:
  // Clearing the last error matters as much as the behaviour: encode() judges its result by the
  // last error, so one left from an earlier call would make a good encoding fail.
  Warnings() {
    TTCN_EncDec::set_error_behavior(TTCN_EncDec::ET_ALL, TTCN_EncDec::EB_WARNING);
    TTCN_EncDec::clear_error();
  }
  ~Warnings() { TTCN_EncDec::set_error_behavior(TTCN_EncDec::ET_ALL, TTCN_EncDec::EB_DEFAULT); }
};

// The name is built on the first call and not during static initialisation, so it does not depend
// on the order in which the library's own globals are set up.
const UNIVERSAL_CHARSTRING& per() {
  static const UNIVERSAL_CHARSTRING name("PER");
  return name;
}

bool decode(const std::string& in, RANAP__PDU& pdu, std::string& why) {
  Warnings w;
  OCTETSTRING os((int)in.size(), (const unsigned char*)in.data());
  const int r = (int)RANAP__PDU_decoder(os, pdu, per());
  // Only 0 is a full decoding. The decoder's code 2 means that the octets ended too early, which
  // gets its own wording so that a truncated message can be told from a malformed one in the
  // reason.
  if (r != 0) {
    why = std::string(r == 2 ? "cut off" : "does not decode") + " (" + (const char*)TTCN_EncDec::get_error_str() + ")";
    return false;
  }
  return true;
}

bool encode(const RANAP__PDU& pdu, std::string& out, std::string& why) {
  Warnings w;
  OCTETSTRING os;
  RANAP__PDU_encoder(pdu, os, per());
  // The encoder hands back no status, so the last error since the Warnings constructor decides. On
  // an error `out` keeps what it held before.
  if (TTCN_EncDec::get_last_error_type() != TTCN_EncDec::ET_NONE) {
    why = std::string("does not encode (") + (const char*)TTCN_EncDec::get_error_str() + ")";
    return false;
  }
  out.assign((const char*)(const unsigned char*)os, (size_t)os.lengthof());
  return true;
}

int rab_id_of(const BITSTRING& b) { return (int)bit2int(b); }

// Gives the cause group and its number, such as "nAS 83". The selection number indexes `names`, so
// the order of the table must follow the numbering of the alternatives in Cause; slot 0 is a
// filler, as a selection of 0 or less has returned before the lookup.
std::string cause_text(const Cause& c) {
  static const char* const names[] = {"?", "radioNetwork", "transmissionNetwork", "nAS", "protocol", "misc",
                                      "non-Standard", "radioNetworkExtension"};
  const int sel = (int)c.get_selection();
  if (sel == Cause_info::ALT_unknown || sel <= 0 || sel > 7) return "unknown";
  int number = 0;
  switch (sel) {
    case Cause_info::ALT_radioNetwork: number = (int)c.radioNetwork(); break;
    case Cause_info::ALT_transmissionNetwork: number = (int)c.transmissionNetwork(); break;
    case Cause_info::ALT_nAS: number = (int)c.nAS(); break;
    case Cause_info::ALT_protocol: number = (int)c.protocol(); break;
    case Cause_info::ALT_misc: number = (int)c.misc(); break;
    case Cause_info::ALT_non__Standard: number = (int)c.non__Standard(); break;
    default: number = (int)c.radioNetworkExtension(); break;
  }
  return std::string(names[sel]) + " " + std::to_string(number);
}

// The selection is tested first because reading nAS() from a cause that holds another alternative
// is an error in the library.
bool normal_release(const Cause& c) {
  return c.get_selection() == Cause_info::ALT_nAS && (int)c.nAS() == CAUSE_NAS_NORMAL_RELEASE;
}

std::string ipv4_text(const unsigned char* a) {
  char s[INET_ADDRSTRLEN];
  inet_ntop(AF_INET, a, s, sizeof s);
  return s;
}

// The address and association as Transport; false for a form the gateway does not handle (IPv6,
// another NSAP, an association of a later release).
bool read_transport(const BITSTRING& address, const IuTransportAssociation& assoc, Transport& t) {
  const int bits = address.lengthof();
  // The length alone tells the two forms apart: 32 bits are a bare IPv4 address, 160 bits an NSAP.
  // A 128-bit IPv6 address fails here.
  if (bits != 32 && bits != NSAP_OCTETS * 8) return false;
  const OCTETSTRING octets = bit2oct(address);
  const unsigned char* a = (const unsigned char*)octets;
  if (bits == 32) {
    t.ip = ipv4_text(a);
    t.nsap = false;
  } else {
    // The address is taken only behind the exact three-octet head; the padding after the four
    // address octets is not looked at.
    if (a[0] != NSAP_IPV4_HEAD[0] || a[1] != NSAP_IPV4_HEAD[1] || a[2] != NSAP_IPV4_HEAD[2]) return false;
    t.ip = ipv4_text(a + 3);
    t.nsap = true;
  }
  // From here on t.ip and t.nsap are already filled, so a false answer can leave `t` half written.
  // Callers must go by the return value, which they keep as transport_understood.
  const int sel = (int)assoc.get_selection();
  if (sel != IuTransportAssociation_info::ALT_gTP__TEI && sel != IuTransportAssociation_info::ALT_bindingID) return false;
  t.tei = sel == IuTransportAssociation_info::ALT_gTP__TEI;
  const OCTETSTRING v = t.tei ? assoc.gTP__TEI() : assoc.bindingID();
  if (v.lengthof() != 4) return false;
  const unsigned char* o = (const unsigned char*)v;
  // A TEI uses all four octets, most significant first. A binding ID yields only its first two: 0F
  // A0 00 00 gives 0x0FA0, port 4000, and the last two octets are ignored.
  t.value = t.tei ? (uint32_t)o[0] << 24 | (uint32_t)o[1] << 16 | (uint32_t)o[2] << 8 | o[3] : (uint32_t)o[0] << 8 | o[1];
  return true;
}

// Set through set_nsap_addresses() and read by write_address() alone; reading a message is not
// affected by it.
bool nsap_always = false;

bool write_address(const Transport& t, BITSTRING& address, std::string& why) {
  unsigned char ip[4];
  // The text is parsed before anything is written, so on a bad address the old `address` stays as
  // it was and `why` names the text that failed.
  if (inet_pton(AF_INET, t.ip.c_str(), ip) != 1) return why = "no IPv4 address: " + t.ip, false;
  if (!t.nsap && !nsap_always) {
    address = oct2bit(OCTETSTRING(4, ip));
    return true;
  }
  unsigned char nsap[NSAP_OCTETS] = {};
  std::copy(NSAP_IPV4_HEAD, NSAP_IPV4_HEAD + 3, nsap);
  std::copy(ip, ip + 4, nsap + 3);
  address = oct2bit(OCTETSTRING(NSAP_OCTETS, nsap));
  return true;
}

// The inverse of the association part of read_transport(). Writing through gTP__TEI() or
// bindingID() also selects that alternative, so t.tei decides the form that goes out, whatever the
// message held. TEI 0x1234 goes out as 00 00 12 34, port 4000 as 0F A0 00 00.
void write_association(const Transport& t, IuTransportAssociation& assoc) {
  if (t.tei) {
    const unsigned char o[4] = {(unsigned char)(t.value >> 24), (unsigned char)(t.value >> 16),
                                (unsigned char)(t.value >> 8), (unsigned char)t.value};
    assoc.gTP__TEI() = OCTETSTRING(4, o);
  } else {
    // The binding ID of an RTP port: the port in its first two octets (TS 25.414's use for IP).
    const unsigned char o[4] = {(unsigned char)(t.value >> 8), (unsigned char)t.value, 0, 0};
    assoc.bindingID() = OCTETSTRING(4, o);
  }
}

// RAB Assignment is answered with an `outcome`, not a successful outcome, hence the different
// alternative for the response. The && order matters: the procedure code may be read only once the
// selection is known to match.
bool is_rab_assignment(const RANAP__PDU& pdu, bool request) {
  if (request)
    return pdu.get_selection() == RANAP__PDU_info::ALT_initiatingMessage &&
           (int)pdu.initiatingMessage().procedureCode() == PROC_RAB_ASSIGNMENT;
  return pdu.get_selection() == RANAP__PDU_info::ALT_outcome && (int)pdu.outcome().procedureCode() == PROC_RAB_ASSIGNMENT;
}

// Every TC_Error the library may still raise (a value it cannot hold) is a failure with a reason.
template <class F>
bool guarded(std::string& why, F&& f) {
  // A false from `f` passes through with the reason that `f` has set; only an exception replaces
  // the reason with the general one.
  try {
    return f();
  } catch (...) {
    why = "a value the RANAP library refuses";
    return false;
  }
}

}  // namespace

// Works on the envelope that gw::ranap decodes, not on the full decode() above. A message can
// therefore get a kind here and still be refused by read_request() or read_response() because of
// its body.
Kind kind_of(const std::string& ranap) {
  gw::ranap::Pdu p;
  if (!gw::ranap::decode(ranap, p)) return Kind::OTHER;
  if (p.procedure == PROC_RAB_ASSIGNMENT && p.outcome == gw::ranap::INITIATING) return Kind::RAB_REQUEST;
  if (p.procedure == PROC_RAB_ASSIGNMENT && p.outcome == gw::ranap::OUTCOME) return Kind::RAB_RESPONSE;
  if (p.procedure == PROC_IU_RELEASE && p.outcome == gw::ranap::INITIATING) return Kind::IU_RELEASE_COMMAND;
  if (p.procedure == PROC_IU_RELEASE && p.outcome == gw::ranap::SUCCESSFUL) return Kind::IU_RELEASE_COMPLETE;
  return Kind::OTHER;
}

const char* kind_name(Kind k) {
  switch (k) {
    case Kind::RAB_REQUEST: return "RAB Assignment Request";
    case Kind::RAB_RESPONSE: return "RAB Assignment Response";
    case Kind::IU_RELEASE_COMMAND: return "Iu Release Command";
    case Kind::IU_RELEASE_COMPLETE: return "Iu Release Complete";
    default: return "other";
  }
}

// The flag is set ahead of the initialisation, so the module is initialised on the first call only
// and each later call returns at once.
void prepare_codec() {
  static bool prepared = false;
  if (prepared) return;
  prepared = true;
  RANAP__Types::module_object.pre_init_module();
}

// Does by hand what the main function of a TITAN test does for its runtime. The steps build on
// each other: the logger exists before its plugin is loaded, and the file name is set before the
// file is opened.
void start_runtime(const char* program) {
  TTCN_Logger::initialize_logger();
  TTCN_Logger::set_executable_name(program);
  TTCN_Logger::set_start_time();
  TTCN_Runtime::set_state(TTCN_Runtime::SINGLE_CONTROLPART);
  self = MTC_COMPREF;
  TTCN_Logger::load_plugins(NULL_COMPREF, "SINGLE");
  TTCN_Logger::set_plugin_parameters(NULL_COMPREF, "SINGLE");
  TTCN_Logger::set_file_name("/dev/null", TRUE);
  TTCN_Logger::open_file();
}

bool read_request(const std::string& ranap, Request& out, std::string& why) {
  // Starting from an empty Request keeps items of an earlier message out of a reused object. If
  // the walk fails half way, the items read so far remain, so `out` counts only when the call
  // returns true.
  out = Request{};
  RANAP__PDU pdu;
  if (!decode(ranap, pdu, why)) return false;
  return guarded(why, [&] {
    if (!is_rab_assignment(pdu, true)) return why = "no RAB Assignment Request", false;
    const auto& ies = pdu.initiatingMessage().value__().rAB__AssignmentRequest().protocolIEs();
    for (int i = 0; i < ies.n_elements(); ++i) {
      const int id = (int)ies[i].id();
      if (id == ID_RAB_SETUP_OR_MODIFY_LIST) {
        const RAB__SetupOrModifyList& list = ies[i].value__().rAB__SetupOrModifyList();
        // The outer index runs over the containers of the list and the inner one over the items in
        // a container, so both levels are needed to reach every RAB.
        for (int k = 0; k < list.n_elements(); ++k)
          for (int j = 0; j < list[k].n_elements(); ++j) {
            if ((int)list[k][j].id() != ID_RAB_SETUP_OR_MODIFY_ITEM) continue;
            // Each entry is a pair of values; the RAB ID, the user plane and the transport
            // information are in the first one, and the second is not read here.
            const RAB__SetupOrModifyItemFirst& first = list[k][j].firstValue().rAB__SetupOrModifyItemFirst();
            SetupItem item;
            item.rab_id = rab_id_of(first.rAB__ID());
            item.has_user_plane = first.userPlaneInformation().ispresent();
            item.has_transport = first.transportLayerInformation().ispresent();
            // Without transport information the item is still reported, with transport_understood
            // left false, so a caller sees each RAB of the list and not just those with an
            // address.
            if (item.has_transport) {
              const TransportLayerInformation& tli = first.transportLayerInformation()();
              item.transport_understood =
                  read_transport(tli.transportLayerAddress(), tli.iuTransportAssociation(), item.transport);
            }
            out.setups.push_back(item);
          }
      } else if (id == ID_RAB_RELEASE_LIST) {
        // A request can set up some RABs and release others, so both lists feed the same Request.
        // IEs with other IDs are passed over.
        const RAB__ReleaseList& list = ies[i].value__().rAB__ReleaseList();
        for (int k = 0; k < list.n_elements(); ++k)
          for (int j = 0; j < list[k].n_elements(); ++j) {
            if ((int)list[k][j].id() != ID_RAB_RELEASE_ITEM) continue;
            const RAB__ReleaseItem& r = list[k][j].value__().rAB__ReleaseItem();
            out.releases.push_back({rab_id_of(r.rAB__ID()), normal_release(r.cause()), cause_text(r.cause())});
          }
      }
    }
    return true;
  });
}

bool read_response(const std::string& ranap, Response& out, std::string& why) {
  out = Response{};
  RANAP__PDU pdu;
  if (!decode(ranap, pdu, why)) return false;
  return guarded(why, [&] {
    if (!is_rab_assignment(pdu, false)) return why = "no RAB Assignment Response", false;
    const auto& ies = pdu.outcome().value__().rAB__AssignmentResponse().protocolIEs();
    for (int i = 0; i < ies.n_elements(); ++i) {
      const int id = (int)ies[i].id();
      if (id == ID_RAB_SETUP_OR_MODIFIED_LIST) {
        const RAB__SetupOrModifiedList& list = ies[i].value__().rAB__SetupOrModifiedList();
        for (int k = 0; k < list.n_elements(); ++k)
          for (int j = 0; j < list[k].n_elements(); ++j) {
            if ((int)list[k][j].id() != ID_RAB_SETUP_OR_MODIFIED_ITEM) continue;
            const RAB__SetupOrModifiedItem& m = list[k][j].value__().rAB__SetupOrModifiedItem();
            ModifiedItem item;
            item.rab_id = rab_id_of(m.rAB__ID());
            // One of the two fields is enough for has_transport, but reading needs both. An item
            // with only an address thus ends with has_transport true and transport_understood
            // false.
            item.has_transport = m.transportLayerAddress().ispresent() || m.iuTransportAssociation().ispresent();
            if (m.transportLayerAddress().ispresent() && m.iuTransportAssociation().ispresent())
              item.transport_understood =
                  read_transport(m.transportLayerAddress()(), m.iuTransportAssociation()(), item.transport);
            out.setups.push_back(item);
          }
      } else if (id == ID_RAB_RELEASED_LIST) {
        // Released RABs are reported by ID alone, while the failed ones below also keep their
        // cause as text.
        const RAB__ReleasedList& list = ies[i].value__().rAB__ReleasedList();
        for (int k = 0; k < list.n_elements(); ++k)
          for (int j = 0; j < list[k].n_elements(); ++j)
            if ((int)list[k][j].id() == ID_RAB_RELEASED_ITEM)
              out.released.push_back(rab_id_of(list[k][j].value__().rAB__ReleasedItem().rAB__ID()));
      } else if (id == ID_RAB_FAILED_LIST) {
        const RAB__FailedList& list = ies[i].value__().rAB__FailedList();
        for (int k = 0; k < list.n_elements(); ++k)
          for (int j = 0; j < list[k].n_elements(); ++j) {
            if ((int)list[k][j].id() != ID_RAB_FAILED_ITEM) continue;
            const RAB__FailedItem& f = list[k][j].value__().rAB__FailedItem();
            out.failed.push_back({rab_id_of(f.rAB__ID()), cause_text(f.cause())});
          }
      }
    }
    return true;
  });
}

bool rewrite_request(const std::string& ranap, const std::map<int, Transport>& by_rab, std::string& out,
                     std::string& why) {
  RANAP__PDU pdu;
  if (!decode(ranap, pdu, why)) return false;
  // True means that the walk ended without an error, not that a RAB matched. With no match the
  // message is still encoded again from its decoded form.
  const bool changed = guarded(why, [&] {
    if (!is_rab_assignment(pdu, true)) return why = "no RAB Assignment Request", false;
    auto& ies = pdu.initiatingMessage().value__().rAB__AssignmentRequest().protocolIEs();
    for (int i = 0; i < ies.n_elements(); ++i) {
      if ((int)ies[i].id() != ID_RAB_SETUP_OR_MODIFY_LIST) continue;
      RAB__SetupOrModifyList& list = ies[i].value__().rAB__SetupOrModifyList();
      for (int k = 0; k < list.n_elements(); ++k)
        for (int j = 0; j < list[k].n_elements(); ++j) {
          if ((int)list[k][j].id() != ID_RAB_SETUP_OR_MODIFY_ITEM) continue;
          RAB__SetupOrModifyItemFirst& first = list[k][j].firstValue().rAB__SetupOrModifyItemFirst();
          auto t = by_rab.find(rab_id_of(first.rAB__ID()));
          // Transport information is replaced, never added: an item without it stays without it,
          // even when by_rab names its RAB.
          if (t == by_rab.end() || !first.transportLayerInformation().ispresent()) continue;
          TransportLayerInformation& tli = first.transportLayerInformation()();
          // `tli` refers into the decoded PDU, so this patches the message in place. A bad address
          // ends the whole rewrite: encode() is then not called and `out` stays untouched, so no
          // partly rewritten message gets out.
          if (!write_address(t->second, tli.transportLayerAddress(), why)) return false;
          write_association(t->second, tli.iuTransportAssociation());
        }
    }
    return true;
  });
  return changed && encode(pdu, out, why);
}

bool rewrite_response(const std::string& ranap, const std::map<int, Transport>& by_rab, std::string& out,
                      std::string& why) {
  RANAP__PDU pdu;
  if (!decode(ranap, pdu, why)) return false;
  const bool changed = guarded(why, [&] {
    if (!is_rab_assignment(pdu, false)) return why = "no RAB Assignment Response", false;
    auto& ies = pdu.outcome().value__().rAB__AssignmentResponse().protocolIEs();
    for (int i = 0; i < ies.n_elements(); ++i) {
      if ((int)ies[i].id() != ID_RAB_SETUP_OR_MODIFIED_LIST) continue;
      RAB__SetupOrModifiedList& list = ies[i].value__().rAB__SetupOrModifiedList();
      for (int k = 0; k < list.n_elements(); ++k)
        for (int j = 0; j < list[k].n_elements(); ++j) {
          if ((int)list[k][j].id() != ID_RAB_SETUP_OR_MODIFIED_ITEM) continue;
          RAB__SetupOrModifiedItem& m = list[k][j].value__().rAB__SetupOrModifiedItem();
          auto t = by_rab.find(rab_id_of(m.rAB__ID()));
          // Address and association are replaced together or not at all, which keeps an item from
          // ending up with a new address and the old port or TEI.
          if (t == by_rab.end() || !m.transportLayerAddress().ispresent() || !m.iuTransportAssociation().ispresent())
            continue;
          if (!write_address(t->second, m.transportLayerAddress()(), why)) return false;
          write_association(t->second, m.iuTransportAssociation()());
        }
    }
    return true;
  });
  return changed && encode(pdu, out, why);
}

void set_nsap_addresses(bool always) { nsap_always = always; }

std::string text_of(const Transport& t) {
  // An IPv4 text of 15 characters with " TEI 0x" and eight digits takes 30 characters, well inside
  // the buffer; snprintf would cut anything longer. The TEI is padded to eight digits, so 0x1234
  // prints as 0x00001234.
  char s[64];
  if (t.tei)
    std::snprintf(s, sizeof s, "%s TEI 0x%08x", t.ip.c_str(), t.value);
  else
    std::snprintf(s, sizeof s, "%s:%u", t.ip.c_str(), t.value);
  return s;
}

}  // namespace rab
}  // namespace gw
