// A send (or reply) to one component that may have ended meanwhile: a handler whose function has
// returned loses its connections before the main controller knows it is gone, so asking whether
// it is alive leaves a window in which the send raises. Inside the runtime's try block the send
// fails without an error verdict, and the emulation logs and drops instead.
#pragma once

#include <TTCN3.hh>

#include <string>

namespace kit {

// Runs `send`; answers whether it went, and when not, the runtime's text in `why`.
template <class Send>
bool send_unless_ended(Send send, std::string& why) {
  try {
    TTCN_TryBlock try_block;
    send();
    return true;
  } catch (const TTCN_Error& e) {
    why = e.get_message();
    return false;
  }
}

}  // namespace kit
