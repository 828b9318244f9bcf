// The MGCP module declares its types and its text codec functions.
#include "platform/MGCP/MGCP_Types.hh"

#include "module_reach.hh"

static OCTETSTRING encode_one() {
  const CHARSTRING text = MGCP__Types::enc__MgcpResponse(MGCP__Types::dec__MgcpResponse("200 1 OK\r\n"));
  return OCTETSTRING(text.lengthof(), (const unsigned char*)(const char*)text);
}

ModuleReach reach_mgcp_types() {
  return {"MGCP_Types", &MGCP__Types::module_object, &MGCP__Types::MgcpCommand_descr_, nullptr, nullptr,
          encode_one};
}
