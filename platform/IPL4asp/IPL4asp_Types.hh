// IPL4asp_Types: the primitives of the IP test port (what is sent and what arrives) and the
// options of listen and connect. Plain TTCN-3 types without codings.
#ifndef PLATFORM_IPL4ASP_IPL4ASP_TYPES_HH
#define PLATFORM_IPL4ASP_IPL4ASP_TYPES_HH

#include "Socket_API_Definitions.hh"

namespace IPL4asp__Types {

using namespace Socket__API__Definitions;

extern const kit::Descriptor ASP__Send_descr_, ASP__SendTo_descr_, ASP__RecvFrom_descr_,
    ASP__ConnId__ReadyToRelease_descr_, SctpInit_descr_, Option_descr_, OptionList_descr_;

// --- The type declarations of the module -------------------------------------------------------

// One message out on a connection (for SCTP with its payload protocol id in `proto`).
struct ASP__Send_info {
  using field_types = std::tuple<ConnectionId, OPTIONAL<ProtoTuple>, OCTETSTRING>;
  static constexpr kit::FieldInfo fields[] = {
      {"connId", nullptr, false}, {"proto", nullptr, true}, {"msg", nullptr, false}};
  static constexpr const kit::Descriptor& descr = ASP__Send_descr_;
  static constexpr unsigned codings = kit::NO_CODINGS;
};
#define ASP__Send_FIELDS(X) X(0, connId) X(1, proto) X(2, msg)
KIT_RECORD_CLASSES(ASP__Send, ASP__Send_FIELDS)

// One datagram out from a connection's socket to the given address.
struct ASP__SendTo_info {
  using field_types = std::tuple<ConnectionId, HostName, PortNumber, OPTIONAL<ProtoTuple>, OCTETSTRING>;
  static constexpr kit::FieldInfo fields[] = {{"connId", nullptr, false},
                                              {"remName", nullptr, false},
                                              {"remPort", nullptr, false},
                                              {"proto", nullptr, true},
                                              {"msg", nullptr, false}};
  static constexpr const kit::Descriptor& descr = ASP__SendTo_descr_;
  static constexpr unsigned codings = kit::NO_CODINGS;
};
#define ASP__SendTo_FIELDS(X) X(0, connId) X(1, remName) X(2, remPort) X(3, proto) X(4, msg)
KIT_RECORD_CLASSES(ASP__SendTo, ASP__SendTo_FIELDS)

// One message in: a datagram, or one whole SCTP message with its payload protocol id.
struct ASP__RecvFrom_info {
  using field_types =
      std::tuple<ConnectionId, HostName, PortNumber, HostName, PortNumber, ProtoTuple, INTEGER, OCTETSTRING>;
  static constexpr kit::FieldInfo fields[] = {{"connId", nullptr, false},  {"remName", nullptr, false},
                                              {"remPort", nullptr, false}, {"locName", nullptr, false},
                                              {"locPort", nullptr, false}, {"proto", nullptr, false},
                                              {"userData", nullptr, false}, {"msg", nullptr, false}};
  static constexpr const kit::Descriptor& descr = ASP__RecvFrom_descr_;
  static constexpr unsigned codings = kit::NO_CODINGS;
};
#define ASP__RecvFrom_FIELDS(X) \
  X(0, connId) X(1, remName) X(2, remPort) X(3, locName) X(4, locPort) X(5, proto) X(6, userData) X(7, msg)
KIT_RECORD_CLASSES(ASP__RecvFrom, ASP__RecvFrom_FIELDS)

// Part of the port type's interface; this port never sends it (a closed connection's id is
// never given out again, so there is nothing to release).
struct ASP__ConnId__ReadyToRelease_info {
  using field_types = std::tuple<ConnectionId>;
  static constexpr kit::FieldInfo fields[] = {{"connId", nullptr, false}};
  static constexpr const kit::Descriptor& descr = ASP__ConnId__ReadyToRelease_descr_;
  static constexpr unsigned codings = kit::NO_CODINGS;
};
#define ASP__ConnId__ReadyToRelease_FIELDS(X) X(0, connId)
KIT_RECORD_CLASSES(ASP__ConnId__ReadyToRelease, ASP__ConnId__ReadyToRelease_FIELDS)

// The streams an SCTP association asks for.
struct SctpInit_info {
  using field_types = std::tuple<INTEGER, INTEGER>;
  static constexpr kit::FieldInfo fields[] = {{"sinit_num_ostreams", nullptr, false},
                                              {"sinit_max_instreams", nullptr, false}};
  static constexpr const kit::Descriptor& descr = SctpInit_descr_;
  static constexpr unsigned codings = kit::NO_CODINGS;
};
#define SctpInit_FIELDS(X) X(0, sinit__num__ostreams) X(1, sinit__max__instreams)
KIT_RECORD_CLASSES(SctpInit, SctpInit_FIELDS)

// An option of listen or connect: SCTP streams, or SCTP without delay (no bundling wait).
struct Option_info {
  enum union_selection_type { UNBOUND_VALUE = 0, ALT_sctpInit = 1, ALT_noDelay = 2 };
  using alternative_types = std::tuple<SctpInit, BOOLEAN>;
  static constexpr kit::Alternative alternatives[] = {{"sctpInit", "sctpInit", nullptr},
                                                      {"noDelay", "noDelay", nullptr}};
  static constexpr const kit::Descriptor& descr = Option_descr_;
  static constexpr unsigned codings = kit::NO_CODINGS;
  static constexpr const char* code_name = "Option";
};
#define Option_ALTERNATIVES(X) X(1, sctpInit, SctpInit) X(2, noDelay, BOOLEAN)
KIT_UNION_CLASSES(Option, Option_ALTERNATIVES)

struct OptionList_info {
  using element_type = Option;
  static constexpr const kit::Descriptor& descr = OptionList_descr_;
  static constexpr unsigned codings = kit::NO_CODINGS;
  static const element_type UNBOUND_ELEM;
};
using OptionList = kit::RecordOf<OptionList_info>;
using OptionList_template = kit::RecordOfTemplate<OptionList_info>;

// -----------------------------------------------------------------------------------------------

extern TTCN_Module module_object;
void pre_init_module();
void post_init_module();

}  // namespace IPL4asp__Types

#endif
