// The MGCP templates module declares its templates and functions.
#include "platform/MGCP/MGCP_Templates.hh"

#include "module_reach.hh"

// The codec yields text, so its characters are copied by length into an OCTETSTRING, the type that
// ModuleReach.encode must return.
static OCTETSTRING encode_one() {
  const CHARSTRING text = MGCP__Types::enc__MgcpResponse(MGCP__Templates::ts__DLCX__ACK("7").valueof());
  return OCTETSTRING(text.lengthof(), (const unsigned char*)(const char*)text);
}

// Taking the template's address needs its declaration but does not call it.
ModuleReach reach_mgcp_templates() {
  (void)&MGCP__Templates::tr__CRCX;
  return {"MGCP_Templates", &MGCP__Templates::module_object, nullptr, nullptr, nullptr, encode_one};
}
