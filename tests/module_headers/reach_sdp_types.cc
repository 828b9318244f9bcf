// The SDP module declares its types and its text codec functions.
#include "platform/MGCP/SDP_Types.hh"

#include "module_reach.hh"

static OCTETSTRING encode_one() {
  const CHARSTRING text = SDP__Types::enc__SDP__Message(
      SDP__Types::dec__SDP__Message("v=0\r\no=- 1 1 IN IP4 1.2.3.4\r\ns=-\r\nc=IN IP4 1.2.3.4\r\nt=0 0\r\n"));
  return OCTETSTRING(text.lengthof(), (const unsigned char*)(const char*)text);
}

ModuleReach reach_sdp_types() {
  return {"SDP_Types", &SDP__Types::module_object, &SDP__Types::SDP__Message_descr_, nullptr, nullptr, encode_one};
}
