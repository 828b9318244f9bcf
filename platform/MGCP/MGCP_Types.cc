/*
 * Converts MGCP messages between their text and the generated command and response types, and
 * registers the codec functions by name with the runtime. Encoding goes from an enc function
 * through mgcp_encode, which appends header, parameters and description to one string. Decoding
 * goes from a dec function through decode_or_report to mgcp_decode, which cuts the text at the
 * first empty line, reads the first line and the parameters itself and hands the rest to the SDP
 * decoder. Helpers return false with a reason in a shared error string, and only decode_or_report
 * turns that into a codec error.
 */
#include "MGCP_Types.hh"

#include "kit/hand_written_module.hh"
#include "platform/MGCP/text_lines.hh"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <vector>

namespace MGCP__Types {

// The digest that identifies this module's source to the runtime.
static const unsigned char module_checksum[] = {0x4d, 0x47, 0x43, 0x50, 0x5f, 0x54, 0x79, 0x70,
                                                0x65, 0x73, 0x00, 0x00, 0x00, 0x00, 0x00, 0x01};

namespace {

using mgcp_text::all_digits;
using mgcp_text::tokens;

std::string str(const CHARSTRING& s) { return std::string((const char*)s, s.lengthof()); }

// The lambda takes unsigned char because toupper is undefined for negative values, which a plain
// char can hold for bytes above 127.
std::string upper(std::string s) {
  std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return (char)std::toupper(c); });
  return s;
}

// The verbs of RFC 3435; "X" and three letters or digits is an extension verb.
bool known_verb(const std::string& v) {
  // The comparison is case-sensitive, so the caller passes the verb through upper first; "crcx"
  // and "xab1" are thereby accepted as CRCX and XAB1.
  static const char* const verbs[] = {"EPCF", "CRCX", "MDCX", "DLCX", "RQNT", "NTFY", "AUEP", "AUCX", "RSIP"};
  if (v.size() != 4) return false;
  for (const char* k : verbs)
    if (v == k) return true;
  return v[0] == 'X' && std::all_of(v.begin() + 1, v.end(), [](char c) { return std::isalnum((unsigned char)c); });
}

// The range is checked on the digits without converting them: at most nine characters and at least
// one that is not 0. "0" and "000" fail; "007" passes and stays "007".
bool valid_trans_id(const std::string& t) {
  return all_digits(t) && t.size() <= 9 && t.find_first_not_of('0') != std::string::npos;
}

// "<local name>@<domain>": both parts present, no blanks (the tokeniser saw to those).
bool valid_endpoint(const std::string& ep) {
  // Splits at the last '@', so "a@b@c" has local name "a@b" and domain "c".
  const size_t at = ep.rfind('@');
  return at != std::string::npos && at > 0 && at + 1 < ep.size();
}

// "1.0", optionally followed by a profile name and version ("1.0 NCS 1.0").
bool valid_version(const std::string& v) {
  const std::vector<std::string> t = tokens(v);
  if (t.empty()) return false;
  // Only the first token is checked as a number: "1.0" splits into "1" and "0", while "1.0.1"
  // fails because "0.1" is not all digits.
  const size_t dot = t[0].find('.');
  return dot != std::string::npos && all_digits(t[0].substr(0, dot)) && all_digits(t[0].substr(dot + 1));
}

// Parameters are written in list order, repeated codes included.
void put_params(std::string& out, const MgcpParameterList& params) {
  for (int i = 0; i < params.size_of(); ++i) out += str(params[i].code()) + ": " + str(params[i].val()) + "\r\n";
}

void put_sdp(std::string& out, const OPTIONAL<SDP__Types::SDP__Message>& sdp) {
  if (!sdp.ispresent()) return;
  // The line before has already ended in CR LF, so this second one forms the empty line that
  // mgcp_decode looks for.
  out += "\r\n";
  out += SDP__Types::sdp_encode(sdp());
}

// Returns false in every case, so that a reader can set the reason and leave in one statement.
bool fail(std::string& error, size_t line, const std::string& why) {
  error = "line " + std::to_string(line) + ": " + why;
  return false;
}

bool read_command_line(const std::string& line, MgcpCommandLine& cl, std::string& error) {
  // With the limit of 5, a version with a profile, such as "1.0 NCS 1.0", stays together in t[4]
  // for valid_version.
  const std::vector<std::string> t = tokens(line, 5);
  const std::string verb = t.empty() ? "" : upper(t[0]);
  if (!known_verb(verb)) return fail(error, 1, "\"" + line + "\" does not begin with an MGCP verb");
  if (t.size() < 2 || !valid_trans_id(t[1])) return fail(error, 1, "bad transaction id in \"" + line + "\"");
  if (t.size() < 3 || !valid_endpoint(t[2])) return fail(error, 1, "bad endpoint name in \"" + line + "\"");
  if (t.size() < 5 || upper(t[3]) != "MGCP" || !valid_version(t[4]))
    return fail(error, 1, "no protocol version (MGCP <version>) in \"" + line + "\"");
  // Assigned only after each part has passed its check; the verb is stored in upper case, the
  // other parts as received.
  cl = MgcpCommandLine(verb.c_str(), t[1].c_str(), t[2].c_str(), t[4].c_str());
  return true;
}

bool read_response_line(const std::string& line, MgcpResponseLine& rl, std::string& error) {
  // Reading t[0] without a size check relies on mgcp_decode, which comes here only when the line
  // begins with a digit.
  const std::vector<std::string> t = tokens(line, 3);
  if (t[0].size() != 3 || !all_digits(t[0])) return fail(error, 1, "bad response code in \"" + line + "\"");
  if (t.size() < 2 || !valid_trans_id(t[1])) return fail(error, 1, "bad transaction id in \"" + line + "\"");
  rl.code() = t[0].c_str();
  rl.trans__id() = t[1].c_str();
  // "200 7 OK" gives the commentary "OK"; "200 7" leaves it omitted.
  if (t.size() == 3) rl.string() = t[2].c_str();
  else rl.string() = OMIT_VALUE;
  return true;
}

// The parameter lines from line index 1 up to the empty line or the end; `body` is where the
// session description begins (npos when there is none).
bool read_params(const std::vector<std::string>& lines, MgcpParameterList& params, size_t& body, std::string& error) {
  // Makes the list empty but bound, so a message without parameters still has a usable list.
  params = NULL_VALUE;
  body = std::string::npos;
  for (size_t i = 1; i < lines.size(); ++i) {
    const std::string& l = lines[i];
    if (l.empty()) {
      body = i + 1;
      return true;
    }
    // Tested before the colon, so that the line separating piggy-backed messages gets its own
    // reason instead of "has no colon".
    if (l == ".") return fail(error, i + 1, "piggy-backed messages are not supported");
    // Only the first colon separates, so "L: p:20, a:PCMU" gives code L and the value "p:20,
    // a:PCMU".
    const size_t colon = l.find(':');
    if (colon == std::string::npos) return fail(error, i + 1, "parameter line \"" + l + "\" has no colon");
    const std::string name = l.substr(0, colon);
    if (name.empty() || std::any_of(name.begin(), name.end(),
                                    [](char c) { return !std::isalnum((unsigned char)c) && c != '-'; }))
      return fail(error, i + 1, "bad parameter name in \"" + l + "\"");
    const std::vector<std::string> value = tokens(l.substr(colon + 1), 1);
    // Indexing one past the last element appends, so order and duplicates are kept. A parameter
    // with nothing after its colon gets an empty value rather than an error.
    params[params.size_of()] = MgcpParameter(upper(name).c_str(), value.empty() ? "" : value[0].c_str());
  }
  return true;
}

}  // namespace

// The result points into `params`, so it holds only while that list lives unchanged. The match is
// case-sensitive; decoded codes are in upper case, so `code` must be too.
const CHARSTRING* mgcp_param(const MgcpParameterList& params, const char* code) {
  for (int i = 0; i < params.size_of(); ++i)
    if (params[i].code() == code) return &params[i].val();
  return nullptr;
}

std::string mgcp_encode(const MgcpMessage& msg) {
  std::string out;
  if (msg.get_selection() == MgcpMessage::ALT_command) {
    const MgcpCommand& c = msg.command();
    out = str(c.line().verb()) + " " + str(c.line().trans__id()) + " " + str(c.line().ep()) + " MGCP " +
          str(c.line().version()) + "\r\n";
    put_params(out, c.params());
    put_sdp(out, c.sdp());
  } else {
    const MgcpResponse& r = msg.response();
    out = str(r.line().code()) + " " + str(r.line().trans__id());
    // An omitted commentary and an empty one give the same line, without a trailing blank.
    if (r.line().string().ispresent() && r.line().string()().lengthof() > 0) out += " " + str(r.line().string()());
    out += "\r\n";
    put_params(out, r.params());
    put_sdp(out, r.sdp());
  }
  return out;
}

bool mgcp_decode(const std::string& text, MgcpMessage& msg, std::string& error) {
  // The header lines end at the first empty line; the session description after it is read by
  // its own rules, so its faults are named as its own.
  size_t body_pos = text.size();
  // Finds an empty line ended by LF or CR LF. In "200 7" CR LF CR LF "v=0", the second pass has
  // pos 7 and lf 8 with a CR at 7, so body_pos becomes 9. With no empty line it stays at the
  // text's end.
  for (size_t pos = 0, lf; (lf = text.find('\n', pos)) != std::string::npos; pos = lf + 1)
    if (lf == pos || (lf == pos + 1 && text[pos] == '\r')) {
      body_pos = lf + 1;
      break;
    }
  std::vector<std::string> lines;
  if (!mgcp_text::split_lines(text.substr(0, body_pos), 0, lines, error)) return false;
  if (lines.empty()) return fail(error, 1, "the message is empty");
  MgcpMessage m;
  MgcpParameterList* params;
  OPTIONAL<SDP__Types::SDP__Message>* sdp;
  // No accepted verb begins with a digit, so the first character alone tells a response from a
  // command. Calling response() or command() on the new message also selects that alternative, and
  // the two pointers let the code below serve both.
  if (!lines[0].empty() && std::isdigit((unsigned char)lines[0][0])) {
    if (!read_response_line(lines[0], m.response().line(), error)) return false;
    params = &m.response().params();
    sdp = &m.response().sdp();
  } else {
    if (!read_command_line(lines[0], m.command().line(), error)) return false;
    params = &m.command().params();
    sdp = &m.command().sdp();
  }
  size_t body;
  if (!read_params(lines, *params, body, error)) return false;
  *sdp = OMIT_VALUE;
  // An empty line with nothing after it counts as no description, so sdp stays omitted. Here
  // `body` only tells that the empty line was met; the text is cut at body_pos.
  if (body != std::string::npos && body_pos < text.size()) {
    std::string why;
    if (!SDP__Types::sdp_decode(text.substr(body_pos), (*sdp)(), why)) {
      error = "session description: " + why;
      return false;
    }
  }
  // Copied only on success, so a failed decode leaves the caller's message as it was.
  msg = m;
  return true;
}

namespace {

// The codec error may return, depending on the runtime's error behaviour; the result is then an
// unbound message, which callers must test for.
MgcpMessage decode_or_report(const CHARSTRING& text) {
  MgcpMessage msg;
  std::string error;
  if (!mgcp_decode(str(text), msg, error)) TTCN_EncDec_ErrorContext::error(TTCN_EncDec::ET_INVAL_MSG, "MGCP: %s", error.c_str());
  return msg;
}

CHARSTRING text_of(const std::string& t) { return CHARSTRING((int)t.size(), t.data()); }

}  // namespace

CHARSTRING enc__MgcpMessage(const MgcpMessage& msg) { return text_of(mgcp_encode(msg)); }

CHARSTRING enc__MgcpCommand(const MgcpCommand& cmd) {
  MgcpMessage m;
  // Assigning through command() selects that alternative, so mgcp_encode takes its command branch.
  m.command() = cmd;
  return enc__MgcpMessage(m);
}

CHARSTRING enc__MgcpResponse(const MgcpResponse& resp) {
  MgcpMessage m;
  m.response() = resp;
  return enc__MgcpMessage(m);
}

MgcpMessage dec__MgcpMessage(const CHARSTRING& text) { return decode_or_report(text); }

MgcpCommand dec__MgcpCommand(const CHARSTRING& text) {
  const MgcpMessage m = decode_or_report(text);
  // An unbound message means the fault was already reported, so the wrong-kind error is raised
  // only for a message that did decode.
  if (m.is_bound() && m.get_selection() == MgcpMessage::ALT_command) return m.command();
  if (m.is_bound()) TTCN_EncDec_ErrorContext::error(TTCN_EncDec::ET_INVAL_MSG, "MGCP: a response where a command was expected");
  return MgcpCommand();
}

MgcpResponse dec__MgcpResponse(const CHARSTRING& text) {
  const MgcpMessage m = decode_or_report(text);
  if (m.is_bound() && m.get_selection() == MgcpMessage::ALT_response) return m.response();
  if (m.is_bound()) TTCN_EncDec_ErrorContext::error(TTCN_EncDec::ET_INVAL_MSG, "MGCP: a command where a response was expected");
  return MgcpResponse();
}

KIT_MODULE_OBJECT("MGCP_Types");

void pre_init_module() {
  // The cast drops each function's signature, so whoever looks one up by name must call it with
  // the right type. The names have one underscore where the C++ identifiers have two.
  kit::pre_init(module_object, {&SDP__Types::module_object},
                {{"enc_MgcpCommand", (genericfunc_t)&enc__MgcpCommand},
                 {"enc_MgcpResponse", (genericfunc_t)&enc__MgcpResponse},
                 {"enc_MgcpMessage", (genericfunc_t)&enc__MgcpMessage},
                 {"dec_MgcpCommand", (genericfunc_t)&dec__MgcpCommand},
                 {"dec_MgcpResponse", (genericfunc_t)&dec__MgcpResponse},
                 {"dec_MgcpMessage", (genericfunc_t)&dec__MgcpMessage}});
}

void post_init_module() { kit::post_init(module_object, {&SDP__Types::module_object}); }

}  // namespace MGCP__Types
