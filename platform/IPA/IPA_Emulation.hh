// IPA_Emulation, the CTRL part: a client of a CTRL interface over IPA (a two-octet length, a
// stream identifier, CTRL in the extension stream 0xEE behind the extension octet 0x00). The
// component IPA_Emulation_CT owns the TCP connection through its system port IPA_PORT
// (IPA_CTRL_TCP_PT: framing, IPA pings answered, other streams logged and dropped) and relays
// CtrlMessages between it and its user on IPA_CTRL_PORT (IPA_CTRL_PT). A text the peer sends that
// is no CTRL message is logged and dropped; a connection that fails or ends fails the test with
// the reason.
#ifndef PLATFORM_IPA_IPA_EMULATION_HH
#define PLATFORM_IPA_IPA_EMULATION_HH

#include "kit/message_port.hh"
#include "platform/IPA/IPA_Emulation_types.hh"

#include <string>

namespace IPA__Emulation {

// The CTRL messages as their texts, and back (false for a text that is none).
std::string ctrl_text(const CtrlMessage& msg);
bool ctrl_parse(const std::string& text, CtrlMessage& msg);

// The TCP side: CTRL texts in and out, IPA framing underneath.
class IPA__CTRL__TCP__PT__PROVIDER : public PORT {
public:
  explicit IPA__CTRL__TCP__PT__PROVIDER(const char* port_name = NULL) : PORT(port_name) {}
  ~IPA__CTRL__TCP__PT__PROVIDER();
  // Connects within connect_timeout seconds; false with `error`.
  bool connect(const std::string& host, int port, double connect_timeout, std::string& error);
  bool connected() const { return fd_ >= 0; }
  void outgoing_send(const CHARSTRING& ctrl_text);

protected:
  virtual void incoming_message(const CHARSTRING& ctrl_text) = 0;
  void user_unmap(const char* system_port) override;

private:
  int fd_ = -1;
  std::string in_;
  void Handle_Fd_Event_Readable(int fd) override;
  void send_frame(unsigned char stream, const std::string& payload);
  void disconnect();
};

class IPA__CTRL__TCP__PT : public kit::MessagePort<IPA__CTRL__TCP__PT, IPA__CTRL__TCP__PT__PROVIDER,
                                                   kit::Messages<CHARSTRING>, kit::Messages<CHARSTRING>> {
public:
  using MessagePort::MessagePort;

protected:
  void incoming_message(const CHARSTRING& text) override { enqueue(text); }
};

// The user's side: CTRL messages.
class IPA__CTRL__PT
    : public kit::MessagePort<IPA__CTRL__PT, PORT, kit::Messages<CtrlMessage>, kit::Messages<CtrlMessage>> {
public:
  using MessagePort::MessagePort;
};

// Component IPA_Emulation_CT.
extern IPA__CTRL__TCP__PT IPA__Emulation__CT_component_IPA__PORT;
extern IPA__CTRL__PT IPA__Emulation__CT_component_IPA__CTRL__PORT;

// Runs on IPA_Emulation_CT: connects to the CTRL interface and relays until the test ends.
void main__client(const CHARSTRING& remote_host, const INTEGER& remote_port);
void start_main__client(const COMPONENT& c, const CHARSTRING& remote_host, const INTEGER& remote_port);

extern TTCN_Module module_object;
void pre_init_module();
void post_init_module();

}  // namespace IPA__Emulation

#endif
