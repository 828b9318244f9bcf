// Socket_API_Definitions: the socket-level types of the IP test port: addresses, the protocol of
// a connection (ProtoTuple), the result of a control function (Result) and the port events
// (PortEvent). Plain TTCN-3 types without codings; they cross between components as text.
#ifndef PLATFORM_IPL4ASP_SOCKET_API_DEFINITIONS_HH
#define PLATFORM_IPL4ASP_SOCKET_API_DEFINITIONS_HH

#include "kit/enumerated.hh"
#include "kit/record.hh"
#include "kit/record_of.hh"
#include "kit/record_template.hh"
#include "kit/union_template.hh"

namespace Socket__API__Definitions {

// Connection ids are positive; host names are addresses or names; port numbers 0..65535
// (-1 or 0: any).
typedef INTEGER ConnectionId;
typedef INTEGER_template ConnectionId_template;
// An alias, not a type of its own: port numbers and connection ids are both INTEGER, so the
// compiler doesn't notice when one is passed for the other.
typedef INTEGER PortNumber;
typedef INTEGER_template PortNumber_template;
typedef CHARSTRING HostName;
typedef CHARSTRING_template HostName_template;

// Declared ahead of the type declarations because each _info struct binds a reference to its
// descriptor. The extern declaration also gives these const objects external linkage; without it a
// const at namespace scope would be local to the source file that defines it.
extern const kit::Descriptor Socket_descr_, SocketList_descr_, UdpTuple_descr_, SctpTuple_descr_,
    UnspecifiedTuple_descr_, ProtoTuple_descr_, PortError_descr_, Result_descr_, SAC__STATE_descr_,
    SPC__STATE_descr_, SctpAssocChange_descr_, SctpPeerAddrChange_descr_, SctpEvent_descr_,
    ConnectionOpenedEvent_descr_, PortEvent_descr_;

// --- The type declarations of the module -------------------------------------------------------

struct Socket_info {
  using field_types = std::tuple<HostName, PortNumber>;
  // One entry for each member of field_types, in the same order. The last value of an entry is
  // true exactly where the member is OPTIONAL; keep the two in step when a field is added or
  // moved.
  static constexpr kit::FieldInfo fields[] = {{"hostName", nullptr, false}, {"portNumber", nullptr, false}};
  static constexpr const kit::Descriptor& descr = Socket_descr_;
  static constexpr unsigned codings = kit::NO_CODINGS;
};
// The number is the field's position in field_types, counted from 0: X(1, portNumber) stands for
// the PortNumber member. A new field needs an entry here as well as in the tuple and in fields.
#define Socket_FIELDS(X) X(0, hostName) X(1, portNumber)
// Must come before SocketList_info, which names Socket as its element type.
KIT_RECORD_CLASSES(Socket, Socket_FIELDS)

struct SocketList_info {
  using element_type = Socket;
  static constexpr const kit::Descriptor& descr = SocketList_descr_;
  static constexpr unsigned codings = kit::NO_CODINGS;
  // Only declared here; KIT_UNBOUND_ELEM in the source file supplies the one definition.
  static const element_type UNBOUND_ELEM;
};
using SocketList = kit::RecordOf<SocketList_info>;
using SocketList_template = kit::RecordOfTemplate<SocketList_info>;

// There are no fields: the information is that this alternative was chosen in ProtoTuple. The
// separate _info struct keeps UdpTuple a different C++ type from UnspecifiedTuple, although both
// are empty.
struct UdpTuple_info {
  static constexpr const kit::Descriptor& descr = UdpTuple_descr_;
  static constexpr unsigned codings = kit::NO_CODINGS;
};
using UdpTuple = kit::EmptyRecord<UdpTuple_info>;
using UdpTuple_template = kit::EmptyRecordTemplate<UdpTuple_info>;

struct UnspecifiedTuple_info {
  static constexpr const kit::Descriptor& descr = UnspecifiedTuple_descr_;
  static constexpr unsigned codings = kit::NO_CODINGS;
};
using UnspecifiedTuple = kit::EmptyRecord<UnspecifiedTuple_info>;
using UnspecifiedTuple_template = kit::EmptyRecordTemplate<UnspecifiedTuple_info>;

// One SCTP message's particulars: stream, payload protocol id (host order), the peer's
// addresses and the association id.
struct SctpTuple_info {
  using field_types = std::tuple<OPTIONAL<INTEGER>, OPTIONAL<INTEGER>, OPTIONAL<SocketList>, OPTIONAL<INTEGER>>;
  // All four fields are optional, so a reader has to check that a field is present before using
  // its value. ts_SctpTuple, for instance, leaves out the stream and the peer addresses.
  static constexpr kit::FieldInfo fields[] = {{"sinfo_stream", nullptr, true},
                                              {"sinfo_ppid", nullptr, true},
                                              {"remSocks", nullptr, true},
                                              {"assocId", nullptr, true}};
  static constexpr const kit::Descriptor& descr = SctpTuple_descr_;
  static constexpr unsigned codings = kit::NO_CODINGS;
};
// The accessor names double each underscore of the TTCN-3 name: sinfo_ppid in fields is
// sinfo__ppid() in C++.
#define SctpTuple_FIELDS(X) X(0, sinfo__stream) X(1, sinfo__ppid) X(2, remSocks) X(3, assocId)
KIT_RECORD_CLASSES(SctpTuple, SctpTuple_FIELDS)

struct ProtoTuple_info {
  // Selection values start at 1 because 0 means that nothing is selected. The tuple and the
  // alternatives table count from 0, so ALT_sctp = 2 belongs to entry 1 of both.
  enum union_selection_type { UNBOUND_VALUE = 0, ALT_udp = 1, ALT_sctp = 2, ALT_unspecified = 3 };
  using alternative_types = std::tuple<UdpTuple, SctpTuple, UnspecifiedTuple>;
  // The order must follow both alternative_types and the ALT_ values.
  static constexpr kit::Alternative alternatives[] = {
      {"udp", "udp", nullptr}, {"sctp", "sctp", nullptr}, {"unspecified", "unspecified", nullptr}};
  static constexpr const kit::Descriptor& descr = ProtoTuple_descr_;
  static constexpr unsigned codings = kit::NO_CODINGS;
  static constexpr const char* code_name = "ProtoTuple";
};
// Here the number is the selection value, counted from 1, unlike the field lists of the records,
// which count from 0. X(2, sctp, SctpTuple) thus goes with ALT_sctp = 2.
#define ProtoTuple_ALTERNATIVES(X) X(1, udp, UdpTuple) X(2, sctp, SctpTuple) X(3, unspecified, UnspecifiedTuple)
KIT_UNION_CLASSES(ProtoTuple, ProtoTuple_ALTERNATIVES)

// Why a control function failed.
struct PortError_info {
  enum enum_type {
    ERROR__GENERAL = 0,
    ERROR__INVALID__INPUT__PARAMETER = 1,
    ERROR__HOSTNAME = 2,
    ERROR__SOCKET = 3,
    ERROR__TIMEOUT = 4,
    ERROR__UNSUPPORTED = 5,
    ERROR__AVAILABLE = 6,
    // The two special values follow directly after the last real one and have no entry in items. A
    // new error code would take 7 and move them to 8 and 9.
    UNKNOWN_VALUE = 7,
    UNBOUND_VALUE = 8
  };
  // Pairs each TTCN-3 name with its number in enum_type. The numbers are written out again here,
  // so a change in one place needs the same change in the other.
  static constexpr kit::EnumItem items[] = {{"ERROR_GENERAL", 0},  {"ERROR_INVALID_INPUT_PARAMETER", 1},
                                            {"ERROR_HOSTNAME", 2}, {"ERROR_SOCKET", 3},
                                            {"ERROR_TIMEOUT", 4},  {"ERROR_UNSUPPORTED", 5},
                                            {"ERROR_AVAILABLE", 6}};
  static constexpr const kit::Descriptor& descr = PortError_descr_;
  static constexpr unsigned codings = kit::NO_CODINGS;
};
using PortError = kit::Enumerated<PortError_info>;
using PortError_template = kit::EnumeratedTemplate<PortError_info>;

// What a control function answers: the connection id on success; on failure no connection id
// but the reason, and the system's error number and text where there is one.
struct Result_info {
  using field_types = std::tuple<OPTIONAL<PortError>, OPTIONAL<INTEGER>, OPTIONAL<INTEGER>, OPTIONAL<CHARSTRING>>;
  // Both errorCode and connId are optional and nothing in the record keeps them from being set
  // together or both left out. That exactly one of them tells the outcome is up to whoever fills
  // the Result.
  static constexpr kit::FieldInfo fields[] = {{"errorCode", nullptr, true},
                                              {"connId", nullptr, true},
                                              {"os_error_code", nullptr, true},
                                              {"os_error_text", nullptr, true}};
  static constexpr const kit::Descriptor& descr = Result_descr_;
  static constexpr unsigned codings = kit::NO_CODINGS;
};
#define Result_FIELDS(X) X(0, errorCode) X(1, connId) X(2, os__error__code) X(3, os__error__text)
KIT_RECORD_CLASSES(Result, Result_FIELDS)

struct SAC__STATE_info {
  // These numbers belong to this type and are not those of every SCTP stack: usrsctp, for one,
  // counts its association states from 1. A state taken from a stack has to be translated by its
  // name, not cast.
  enum enum_type {
    SCTP__COMM__UP = 0,
    SCTP__COMM__LOST = 1,
    SCTP__RESTART = 2,
    SCTP__SHUTDOWN__COMP = 3,
    SCTP__CANT__STR__ASSOC = 4,
    UNKNOWN_VALUE = 5,
    UNBOUND_VALUE = 6
  };
  // Holds the five real states only; UNKNOWN_VALUE and UNBOUND_VALUE have no TTCN-3 name.
  static constexpr kit::EnumItem items[] = {{"SCTP_COMM_UP", 0},
                                            {"SCTP_COMM_LOST", 1},
                                            {"SCTP_RESTART", 2},
                                            {"SCTP_SHUTDOWN_COMP", 3},
                                            {"SCTP_CANT_STR_ASSOC", 4}};
  static constexpr const kit::Descriptor& descr = SAC__STATE_descr_;
  static constexpr unsigned codings = kit::NO_CODINGS;
};
using SAC__STATE = kit::Enumerated<SAC__STATE_info>;
using SAC__STATE_template = kit::EnumeratedTemplate<SAC__STATE_info>;

// The state of a single peer address, as opposed to SAC__STATE, which describes the association as
// a whole.
struct SPC__STATE_info {
  enum enum_type {
    SCTP__ADDR__AVAILABLE = 0,
    SCTP__ADDR__UNREACHABLE = 1,
    SCTP__ADDR__REMOVED = 2,
    SCTP__ADDR__ADDED = 3,
    SCTP__ADDR__MADE__PRIM = 4,
    SCTP__ADDR__CONFIRMED = 5,
    // Comes after the six real states 0 to 5, so a state added at the end moves both special
    // values up by one.
    UNKNOWN_VALUE = 6,
    UNBOUND_VALUE = 7
  };
  static constexpr kit::EnumItem items[] = {{"SCTP_ADDR_AVAILABLE", 0}, {"SCTP_ADDR_UNREACHABLE", 1},
                                            {"SCTP_ADDR_REMOVED", 2},   {"SCTP_ADDR_ADDED", 3},
                                            {"SCTP_ADDR_MADE_PRIM", 4}, {"SCTP_ADDR_CONFIRMED", 5}};
  static constexpr const kit::Descriptor& descr = SPC__STATE_descr_;
  static constexpr unsigned codings = kit::NO_CODINGS;
};
using SPC__STATE = kit::Enumerated<SPC__STATE_info>;
using SPC__STATE_template = kit::EnumeratedTemplate<SPC__STATE_info>;

struct SctpAssocChange_info {
  using field_types = std::tuple<ConnectionId, ProtoTuple, SAC__STATE>;
  // The protocol is a whole ProtoTuple rather than an SctpTuple, so code that reads or matches the
  // SCTP particulars has to go through its sctp alternative, as tr_SctpAssocChange does.
  static constexpr kit::FieldInfo fields[] = {
      {"clientId", nullptr, false}, {"proto", nullptr, false}, {"sac", nullptr, false}};
  static constexpr const kit::Descriptor& descr = SctpAssocChange_descr_;
  static constexpr unsigned codings = kit::NO_CODINGS;
};
#define SctpAssocChange_FIELDS(X) X(0, clientId) X(1, proto) X(2, sac)
KIT_RECORD_CLASSES(SctpAssocChange, SctpAssocChange_FIELDS)

struct SctpPeerAddrChange_info {
  using field_types = std::tuple<ConnectionId, SPC__STATE>;
  // Only the connection and the new state are carried, not the address itself: for a peer with
  // several addresses the event doesn't tell which one changed.
  static constexpr kit::FieldInfo fields[] = {{"clientId", nullptr, false}, {"spc", nullptr, false}};
  static constexpr const kit::Descriptor& descr = SctpPeerAddrChange_descr_;
  static constexpr unsigned codings = kit::NO_CODINGS;
};
#define SctpPeerAddrChange_FIELDS(X) X(0, clientId) X(1, spc)
KIT_RECORD_CLASSES(SctpPeerAddrChange, SctpPeerAddrChange_FIELDS)

struct SctpEvent_info {
  // The selection decides which record is held. Both records have a clientId, but it can be
  // reached only through the selected alternative.
  enum union_selection_type { UNBOUND_VALUE = 0, ALT_sctpAssocChange = 1, ALT_sctpPeerAddrChange = 2 };
  using alternative_types = std::tuple<SctpAssocChange, SctpPeerAddrChange>;
  static constexpr kit::Alternative alternatives[] = {{"sctpAssocChange", "sctpAssocChange", nullptr},
                                                      {"sctpPeerAddrChange", "sctpPeerAddrChange", nullptr}};
  static constexpr const kit::Descriptor& descr = SctpEvent_descr_;
  static constexpr unsigned codings = kit::NO_CODINGS;
  static constexpr const char* code_name = "SctpEvent";
};
#define SctpEvent_ALTERNATIVES(X) X(1, sctpAssocChange, SctpAssocChange) X(2, sctpPeerAddrChange, SctpPeerAddrChange)
KIT_UNION_CLASSES(SctpEvent, SctpEvent_ALTERNATIVES)

// A connection that came up or went away, with both ends and the user data set on it.
struct ConnectionOpenedEvent_info {
  using field_types = std::tuple<ConnectionId, HostName, PortNumber, HostName, PortNumber, ProtoTuple, INTEGER>;
  // Both ends are given as name and port, the remote one first, in the same order as the first
  // five fields of ASP_RecvFrom. None of the fields is optional, so whoever builds the event has
  // to set all seven, userData included.
  static constexpr kit::FieldInfo fields[] = {{"connId", nullptr, false},  {"remName", nullptr, false},
                                              {"remPort", nullptr, false}, {"locName", nullptr, false},
                                              {"locPort", nullptr, false}, {"proto", nullptr, false},
                                              {"userData", nullptr, false}};
  static constexpr const kit::Descriptor& descr = ConnectionOpenedEvent_descr_;
  static constexpr unsigned codings = kit::NO_CODINGS;
};
#define ConnectionOpenedEvent_FIELDS(X) \
  X(0, connId) X(1, remName) X(2, remPort) X(3, locName) X(4, locPort) X(5, proto) X(6, userData)
KIT_RECORD_CLASSES(ConnectionOpenedEvent, ConnectionOpenedEvent_FIELDS)

struct PortEvent_info {
  // connOpened and connClosed hold the same record type, so the selection value alone tells an
  // opened connection from a closed one.
  enum union_selection_type { UNBOUND_VALUE = 0, ALT_sctpEvent = 1, ALT_connOpened = 2, ALT_connClosed = 3 };
  using alternative_types = std::tuple<SctpEvent, ConnectionOpenedEvent, ConnectionOpenedEvent>;
  // Entries 1 and 2 differ only in their names, and alternative_types has the same type twice at
  // these places. The compiler would not notice if they were swapped here, so check the order
  // against ALT_connOpened = 2 and ALT_connClosed = 3.
  static constexpr kit::Alternative alternatives[] = {
      {"sctpEvent", "sctpEvent", nullptr}, {"connOpened", "connOpened", nullptr}, {"connClosed", "connClosed", nullptr}};
  static constexpr const kit::Descriptor& descr = PortEvent_descr_;
  static constexpr unsigned codings = kit::NO_CODINGS;
  static constexpr const char* code_name = "PortEvent";
};
// An SCTP notification is nested two deep: sctpEvent is selected here, then the kind of change
// within SctpEvent. The types named must already be declared, which is why PortEvent comes last.
#define PortEvent_ALTERNATIVES(X) \
  X(1, sctpEvent, SctpEvent) X(2, connOpened, ConnectionOpenedEvent) X(3, connClosed, ConnectionOpenedEvent)
KIT_UNION_CLASSES(PortEvent, PortEvent_ALTERNATIVES)

// -----------------------------------------------------------------------------------------------

extern TTCN_Module module_object;
// The modules that build on these types pass this module's module_object as an import to their own
// init calls; this module itself passes an empty import list.
void pre_init_module();
void post_init_module();

}  // namespace Socket__API__Definitions

#endif
