// SDP_Types: session descriptions (RFC 4566) as text. The encoder writes the lines in the order
// the RFC gives, each ended by CR LF. The decoder takes what the types can hold and nothing else:
// v=0, o=, s=, optional i= and c=, one or more t=, session a= lines, then m= sections with their
// optional i=, c= and a= lines; a connection address for every medium (at session level or in
// the medium). Any other line, a line out of order, a field missing or a line cut off is a
// decoding error with a text that says which line and why.
#ifndef PLATFORM_MGCP_SDP_TYPES_HH
#define PLATFORM_MGCP_SDP_TYPES_HH

#include "platform/MGCP/SDP_Types_types.hh"

#include <string>

namespace SDP__Types {

// The text of a session description.
std::string sdp_encode(const SDP__Message& msg);
// A session description from `text` (the whole of it); false with the reason in `error`.
bool sdp_decode(const std::string& text, SDP__Message& msg, std::string& error);

// The same as the module's functions, registered by name: decoding reports an invalid message
// through the runtime's codec errors ("SDP: <reason>").
CHARSTRING enc__SDP__Message(const SDP__Message& msg);
SDP__Message dec__SDP__Message(const CHARSTRING& text);

extern TTCN_Module module_object;
void pre_init_module();
void post_init_module();

}  // namespace SDP__Types

#endif
