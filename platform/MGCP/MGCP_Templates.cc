/*
 * Builds the templates a handler uses to match CRCX, MDCX and DLCX commands and to answer them,
 * together with the session descriptions they carry. The receiving templates leave open whatever a
 * test does not pin down, while the sending ones fill in concrete fields; the helpers command()
 * and response() give both kinds their common shape. The functions at the end read one parameter
 * out of a received command and end the test when it is absent.
 */
#include "MGCP_Templates.hh"

#include "kit/hand_written_module.hh"
#include "platform/Misc_Helpers/Misc_Helpers.hh"

#include <string>

namespace MGCP__Templates {

static const char module_name[] = "MGCP_Templates";

// The digest that identifies this module's source to the runtime.
static const unsigned char module_checksum[] = {0x4d, 0x47, 0x43, 0x50, 0x5f, 0x54, 0x65, 0x6d,
                                                0x70, 0x6c, 0x61, 0x74, 0x65, 0x73, 0x00, 0x01};

namespace {

// Only verb, endpoint and session description select a command. The transaction id stays open
// because the call agent chooses it, and the handler reads it from the received command for its
// answer.
MgcpCommand_template command(const char* verb, const CHARSTRING_template& ep, const SDP__Message_template& sdp) {
  MgcpCommand_template t;
  t.line().verb() = CHARSTRING(verb);
  t.line().trans__id() = ANY_VALUE;
  t.line().ep() = ep;
  t.line().version() = ANY_VALUE;
  t.params() = ANY_VALUE;
  t.sdp() = sdp;
  return t;
}

// The transaction id has to be that of the command being answered, since the emulation finds the
// call agent's address by it.
MgcpResponse_template response(const char* code, const CHARSTRING& trans_id, const MgcpParameterList& params,
                               const SDP__Message_template& sdp) {
  MgcpResponse_template t;
  t.line().code() = CHARSTRING(code);
  t.line().trans__id() = trans_id;
  t.line().string() = CHARSTRING("OK");
  t.params() = params;
  t.sdp() = sdp;
  return t;
}

MgcpParameterList params_of(std::initializer_list<std::pair<const char*, CHARSTRING>> list) {
  MgcpParameterList p(NULL_VALUE);
  for (const auto& [code, value] : list) p[p.size_of()] = MgcpParameter(code, value);
  return p;
}

}  // namespace

MgcpCommand_template tr__CRCX(const CHARSTRING_template& ep, const SDP__Message_template& sdp) {
  TTCN_Location current_location(module_name, 0, TTCN_Location::LOCATION_TEMPLATE, "tr_CRCX");
  return command("CRCX", ep, sdp);
}

MgcpCommand_template tr__MDCX(const SDP__Message_template& sdp) {
  TTCN_Location current_location(module_name, 0, TTCN_Location::LOCATION_TEMPLATE, "tr_MDCX");
  return command("MDCX", CHARSTRING_template(ANY_VALUE), sdp);
}

MgcpCommand_template tr__DLCX(const CHARSTRING_template& ep) {
  TTCN_Location current_location(module_name, 0, TTCN_Location::LOCATION_TEMPLATE, "tr_DLCX");
  // Matches a DLCX with or without a session description.
  return command("DLCX", ep, SDP__Message_template(ANY_OR_OMIT));
}

MgcpResponse_template ts__CRCX__ACK(const CHARSTRING& trans_id, const CHARSTRING& conn_id, const CHARSTRING& ep,
                                    const SDP__Message_template& sdp) {
  TTCN_Location current_location(module_name, 0, TTCN_Location::LOCATION_TEMPLATE, "ts_CRCX_ACK");
  // Both parameters matter to the emulation too: from the answer it records this handler as holder
  // of the connection and of the endpoint, and later commands for either reach it.
  return response("200", trans_id, params_of({{"I", conn_id}, {"Z", ep}}), sdp);
}

MgcpResponse_template ts__MDCX__ACK(const CHARSTRING& trans_id, const CHARSTRING& conn_id,
                                    const SDP__Message_template& sdp) {
  TTCN_Location current_location(module_name, 0, TTCN_Location::LOCATION_TEMPLATE, "ts_MDCX_ACK");
  return response("200", trans_id, params_of({{"I", conn_id}}), sdp);
}

MgcpResponse_template ts__DLCX__ACK(const CHARSTRING& trans_id) {
  TTCN_Location current_location(module_name, 0, TTCN_Location::LOCATION_TEMPLATE, "ts_DLCX_ACK");
  // A deleted connection is confirmed with 250 in RFC 3435, not with the general 200. The
  // parameter list is empty, not omitted.
  return response("250", trans_id, MgcpParameterList(NULL_VALUE), SDP__Message_template(OMIT_VALUE));
}

MgcpResponse_template ts__MGCP__Resp(const CHARSTRING& code, const CHARSTRING& trans_id, const CHARSTRING& text) {
  TTCN_Location current_location(module_name, 0, TTCN_Location::LOCATION_TEMPLATE, "ts_MGCP_Resp");
  // Code and text given here are both overwritten below; the call only supplies the common shape
  // without parameters or session description.
  MgcpResponse_template t = response("200", trans_id, MgcpParameterList(NULL_VALUE), SDP__Message_template(OMIT_VALUE));
  t.line().code() = code;
  t.line().string() = text;
  return t;
}

// Describes one audio stream with a single payload type. The address is used both as origin and as
// connection address, and the codec attributes are set on the media description, not on the
// session.
SDP__Message_template ts__SDP(const CHARSTRING& addr, const INTEGER& port, const CHARSTRING& session_id,
                              const CHARSTRING& payload_type, const CHARSTRING& rtpmap) {
  TTCN_Location current_location(module_name, 0, TTCN_Location::LOCATION_TEMPLATE, "ts_SDP");
  SDP__Message m;
  m.protocol__version() = 0;
  m.origin() = SDP__Origin("-", session_id, "1", "IN", "IP4", addr);
  m.session__name() = "-";
  m.information() = OMIT_VALUE;
  m.connection() = SDP__connection("IN", "IP4", addr);
  m.times()[0] = SDP__time("0", "0");
  m.attributes() = OMIT_VALUE;
  SDP__media__desc& d = m.media__list()()[0];
  SDP__fmt__list fmts(NULL_VALUE);
  fmts[0] = payload_type;
  d.media__field() = SDP__media__field("audio", port, OMIT_VALUE, "RTP/AVP", fmts);
  d.information() = OMIT_VALUE;
  d.connections() = OMIT_VALUE;
  const std::string map = (const char*)rtpmap;
  // "AMR/16000" splits at index 3 into the codec "AMR" and the clock rate "16000". Without a
  // slash, substr(0, npos) keeps the whole text as the codec and the rate becomes 8000.
  const size_t slash = map.find('/');
  SDP__attribute__list& a = d.attributes()();
  a[0].rtpmap() = SDP__attribute__rtpmap(payload_type, map.substr(0, slash).c_str(),
                                         slash == std::string::npos ? "8000" : map.substr(slash + 1).c_str(), OMIT_VALUE);
  // The packet duration in milliseconds, fixed at 20 whatever the codec.
  a[1].ptime().duration() = "20";
  return SDP__Message_template(m);
}

SDP__Message_template tr__SDP(const CHARSTRING_template& addr, const INTEGER_template& port) {
  TTCN_Location current_location(module_name, 0, TTCN_Location::LOCATION_TEMPLATE, "tr_SDP");
  SDP__Message_template t;
  t.protocol__version() = 0;
  t.origin() = ANY_VALUE;
  t.session__name() = ANY_VALUE;
  t.information() = ANY_OR_OMIT;
  // Setting fields of the optional connection requires it to be present, so a description that
  // gives its address only at media level does not match.
  t.connection().conn__addr() = addr;
  t.connection().net__type() = CHARSTRING("IN");
  t.connection().addr__type() = CHARSTRING("IP4");
  t.times() = ANY_VALUE;
  t.attributes() = ANY_OR_OMIT;
  SDP__media__desc_template d;
  d.media__field().media() = CHARSTRING("audio");
  d.media__field().port__number() = port;
  d.media__field().num__of__ports() = ANY_OR_OMIT;
  d.media__field().transport() = ANY_VALUE;
  d.media__field().fmts() = ANY_VALUE;
  d.information() = ANY_OR_OMIT;
  d.connections() = ANY_OR_OMIT;
  d.attributes() = ANY_OR_OMIT;
  // With only element 0 set, exactly one media description matches; a message offering audio and a
  // second stream is rejected.
  t.media__list()[0] = d;
  return t;
}

namespace {

// What the parameters a handler reads are, for the reason of a command that lacks one.
std::string parameter_name(const std::string& code) {
  static const struct {
    const char* code;
    const char* name;
  } names[] = {{"C", "call id"},    {"I", "connection id"},    {"L", "local connection options"},
               {"M", "connection mode"}, {"X", "request id"}, {"Z", "specific endpoint id"}};
  for (const auto& n : names)
    if (code == n.code) return code + " (" + n.name + ")";
  return code;
}

}  // namespace

// A command from the gateway without the parameter is the gateway's fault: the test fails,
// naming the command and the parameter, and ends (the handler cannot go on without it).
CHARSTRING f__MgcpCmd__param(const MgcpCommand& cmd, const CHARSTRING& code) {
  const CHARSTRING* v = mgcp_param(cmd.params(), (const char*)code);
  if (v == nullptr)
    Misc__Helpers::f__shutdown(module_name, __LINE__, FAIL,
                               CHARSTRING((std::string((const char*)cmd.line().verb()) + " command " +
                                           (const char*)cmd.line().trans__id() + " has no " +
                                           parameter_name((const char*)code) + " parameter")
                                              .c_str()));
  // Relies on f_shutdown not returning, as v would be null here. The value is returned as an
  // object of its own, so it stays usable after `cmd` is gone.
  return *v;
}

CHARSTRING f__MgcpCmd__extract__call__id(const MgcpCommand& cmd) { return f__MgcpCmd__param(cmd, "C"); }

CHARSTRING f__MgcpCmd__extract__conn__id(const MgcpCommand& cmd) { return f__MgcpCmd__param(cmd, "I"); }

KIT_MODULE_OBJECT(module_name);

void pre_init_module() {
  // The same two imports are listed again in post_init_module; a change to one list belongs in the
  // other as well.
  kit::pre_init(module_object, {&MGCP__Types::module_object, &Misc__Helpers::module_object},
                {{"f_MgcpCmd_param", (genericfunc_t)&f__MgcpCmd__param},
                 {"f_MgcpCmd_extract_call_id", (genericfunc_t)&f__MgcpCmd__extract__call__id},
                 {"f_MgcpCmd_extract_conn_id", (genericfunc_t)&f__MgcpCmd__extract__conn__id}});
}

void post_init_module() { kit::post_init(module_object, {&MGCP__Types::module_object, &Misc__Helpers::module_object}); }

}  // namespace MGCP__Templates
