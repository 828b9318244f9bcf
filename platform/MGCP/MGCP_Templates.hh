// MGCP_Templates: what the emulated MGW's handlers match and send. Receive templates of the call
// agent's commands (tr_CRCX, tr_MDCX, tr_DLCX), the MGW's answers (ts_CRCX_ACK and ts_MDCX_ACK:
// 200 with the connection id, the specific endpoint and a session description; ts_DLCX_ACK: 250),
// session descriptions (ts_SDP with its rtpmap and ptime attributes, tr_SDP of a connection
// address and port), and the parameter look-ups a handler needs.
#ifndef PLATFORM_MGCP_MGCP_TEMPLATES_HH
#define PLATFORM_MGCP_MGCP_TEMPLATES_HH

#include "platform/MGCP/MGCP_Types.hh"

namespace MGCP__Templates {

using namespace MGCP__Types;
using namespace SDP__Types;

// A command of that verb on endpoint `ep` (default any) carrying `sdp` (default: any or none).
MgcpCommand_template tr__CRCX(const CHARSTRING_template& ep = CHARSTRING_template(ANY_VALUE),
                              const SDP__Message_template& sdp = SDP__Message_template(ANY_OR_OMIT));
MgcpCommand_template tr__MDCX(const SDP__Message_template& sdp = SDP__Message_template(ANY_OR_OMIT));
MgcpCommand_template tr__DLCX(const CHARSTRING_template& ep = CHARSTRING_template(ANY_VALUE));

// 200 for a CRCX: "I: <conn_id>", "Z: <ep>" (the endpoint the wildcard was resolved to), `sdp`.
MgcpResponse_template ts__CRCX__ACK(const CHARSTRING& trans_id, const CHARSTRING& conn_id, const CHARSTRING& ep,
                                    const SDP__Message_template& sdp);
// 200 for an MDCX: "I: <conn_id>" and `sdp`.
MgcpResponse_template ts__MDCX__ACK(const CHARSTRING& trans_id, const CHARSTRING& conn_id,
                                    const SDP__Message_template& sdp);
// 250 for a DLCX: the connection is deleted.
MgcpResponse_template ts__DLCX__ACK(const CHARSTRING& trans_id);
// Any other answer: `code` with its commentary and no parameters.
MgcpResponse_template ts__MGCP__Resp(const CHARSTRING& code, const CHARSTRING& trans_id, const CHARSTRING& text);

// A description of one audio medium: IN IP4 `addr`, port `port`, payload types `fmts` (each
// with its rtpmap text, "VND.3GPP.IUFP/16000" ...), ptime 20.
SDP__Message_template ts__SDP(const CHARSTRING& addr, const INTEGER& port, const CHARSTRING& session_id,
                              const CHARSTRING& payload_type, const CHARSTRING& rtpmap);
// Any description whose session connection address is `addr` and first medium's port `port`.
SDP__Message_template tr__SDP(const CHARSTRING_template& addr, const INTEGER_template& port);

// The value of a command's parameter of that code (first one). A command without it fails the
// test and ends it, the reason naming the command and the parameter ("MDCX command 7 has no
// I (connection id) parameter"); the extract helpers read C and I.
CHARSTRING f__MgcpCmd__param(const MgcpCommand& cmd, const CHARSTRING& code);
CHARSTRING f__MgcpCmd__extract__call__id(const MgcpCommand& cmd);
CHARSTRING f__MgcpCmd__extract__conn__id(const MgcpCommand& cmd);

extern TTCN_Module module_object;
void pre_init_module();
void post_init_module();

}  // namespace MGCP__Templates

#endif
