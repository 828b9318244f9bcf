// TELNETasp_PortType: a test port that is a telnet client (RFC 854) of a command-line interface,
// such as the gateway's VTY. Mapping the port connects to the port parameters' host and port;
// each command the user sends goes out as one line ended by CR LF; what the peer sends comes
// back as one charstring per line (CR LF, a lone CR or LF ending it, never part of it) and one
// for each prompt, the text the peer leaves without a line end when it waits for the next
// command. The peer's option offers are refused politely (WILL answered DONT, DO answered WONT),
// so it neither echoes nor expects anything of the client. The interface's greeting, up to its
// first prompt, is read by the mapping itself: the user sees only answers to its commands.
// Mapping never fails: a connection or greeting that fails leaves the port mapped but not
// connected, with the reason as its failure(), which the first command reports.
//
// Port parameters ([TESTPORT_PARAMETERS], e.g. "*.HNBGWVTY.host"):
//   host, port       where the interface listens (defaults 127.0.0.1 and 4261)
//   prompt           the prompt's prefix ("<prefix>> ", "<prefix># ", "<prefix>(<node>)# ");
//                    f_vty_set_prompts sets it too. Without one, any unfinished line that ends
//                    in "> " or "# " is a prompt
//   connectTimeout   seconds the mapping waits for the connection (default 5)
#ifndef PLATFORM_TELNETASP_TELNETASP_PORTTYPE_HH
#define PLATFORM_TELNETASP_TELNETASP_PORTTYPE_HH

#include "kit/message_port.hh"

#include <string>

namespace TELNETasp__PortType {

// Whether `text` is a prompt of the interface whose prompts start with `prefix`.
bool is_prompt(const std::string& prefix, const std::string& text);

class TELNETasp__PT__PROVIDER : public PORT {
public:
  explicit TELNETasp__PT__PROVIDER(const char* port_name = NULL) : PORT(port_name) {}
  ~TELNETasp__PT__PROVIDER();

  void set_parameter(const char* parameter_name, const char* parameter_value) override;
  void set_prompt_prefix(const std::string& prefix) { prompt_ = prefix; }
  const std::string& prompt_prefix() const { return prompt_; }
  // Whether the connection is up (mapped, and the peer has not closed it).
  bool connected() const { return fd_ >= 0; }
  // Why the port is not connected: the map's failure, or the peer's close; empty while connected.
  const std::string& failure() const { return failure_; }

  void outgoing_send(const CHARSTRING& command);

protected:
  virtual void incoming_message(const CHARSTRING& text) = 0;
  void user_map(const char* system_port) override;
  void user_unmap(const char* system_port) override;

private:
  std::string host_ = "127.0.0.1", port_ = "4261", prompt_;
  std::string failure_;
  double connect_timeout_ = 5.0;
  int fd_ = -1;
  std::string line_;      // the text since the last line end
  std::string pending_;   // a telnet command not complete yet
  bool after_cr_ = false;
  bool greeting_ = false;  // mapping: reading up to the interface's first prompt

  void Handle_Fd_Event_Readable(int fd) override;
  void take(const std::string& octets);
  void deliver();  // the line so far, to the user
  void disconnect();
};

class TELNETasp__PT : public kit::MessagePort<TELNETasp__PT, TELNETasp__PT__PROVIDER, kit::Messages<CHARSTRING>,
                                              kit::Messages<CHARSTRING>> {
public:
  using MessagePort::MessagePort;

protected:
  void incoming_message(const CHARSTRING& text) override { enqueue(text); }
};

extern TTCN_Module module_object;
void pre_init_module();
void post_init_module();

}  // namespace TELNETasp__PortType

#endif
