// MGCP_Types: MGCP 1.0 commands and responses (RFC 3435) as text.
//
// The encoder writes the header line, one "<code>: <value>" line per parameter and, when there is
// a session description, an empty line and the description; every line ends in CR LF.
// The decoder is strict where the RFC is: a command line is "<verb> <transaction id> <endpoint>
// MGCP <version>" (a verb of four letters, one of the RFC's or an extension verb "X..."), a
// response line "<code> <transaction id> [<commentary>]" (three digits); a transaction id is 1 to
// 999999999; an endpoint is "<local name>@<domain>"; a parameter line is "<name>:<value>". Verbs
// and parameter names are taken in any case and kept in upper case; lines may end in CR LF or LF.
// Anything else (a line cut off, a parameter without its colon, piggy-backed messages, a session
// description that does not decode) is a decoding error whose text names the line and the fault.
#ifndef PLATFORM_MGCP_MGCP_TYPES_HH
#define PLATFORM_MGCP_MGCP_TYPES_HH

#include "platform/MGCP/MGCP_Types_types.hh"

#include <string>

namespace MGCP__Types {

std::string mgcp_encode(const MgcpMessage& msg);
// A message from one datagram's text; false with the reason in `error`.
bool mgcp_decode(const std::string& text, MgcpMessage& msg, std::string& error);

// The value of the first parameter of that code ("C", "I", "Z" ...), or null when there is none.
const CHARSTRING* mgcp_param(const MgcpParameterList& params, const char* code);

// The module's functions, registered by name. Decoding reports an invalid message through the
// runtime's codec errors ("MGCP: <reason>"); a command's decoder refuses a response and the
// other way round.
CHARSTRING enc__MgcpCommand(const MgcpCommand& cmd);
CHARSTRING enc__MgcpResponse(const MgcpResponse& resp);
CHARSTRING enc__MgcpMessage(const MgcpMessage& msg);
MgcpCommand dec__MgcpCommand(const CHARSTRING& text);
MgcpResponse dec__MgcpResponse(const CHARSTRING& text);
MgcpMessage dec__MgcpMessage(const CHARSTRING& text);

extern TTCN_Module module_object;
void pre_init_module();
void post_init_module();

}  // namespace MGCP__Types

#endif
