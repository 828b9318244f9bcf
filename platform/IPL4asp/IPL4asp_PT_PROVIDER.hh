// The provider of the IP test port: owns the SCTP and UDP sockets of one test port and turns
// them into the primitives of IPL4asp_Types. Port types that map to "IPL4asp" (this module's
// IPL4asp_PT, and the codec ports built over it) derive from it and take its arrivals through
// `incoming_message`.
//
// Behaviour the emulations rely on:
//   - listen and connect answer a Result: a connection id on success, never a dynamic error on
//     failure (the Result then has no connId but the reason);
//   - connect returns once the association is up or has failed, after at most connectTimeout;
//   - a client's own connect gives no connOpened; each association accepted on a listening
//     socket gets a new connection id and one connOpened;
//   - each SCTP message arrives as one ASP_RecvFrom whose proto.sctp.sinfo_ppid is always
//     present (host order here, network order on the wire); each UDP datagram as one;
//   - each association's end (lost, shut down, aborted by the peer) gives exactly one
//     connClosed; a close asked for by the user gives none;
//   - connection ids are positive, unique and never given out twice by the port;
//   - a local port <= 0 asks for an ephemeral one, unique on the host, so that two components
//     never present the same address to the peer;
//   - unmapping aborts every association and closes every socket, so that the next component
//     can bind the same local port.
//
// Port parameters:
//   sctpStack                "auto" (default: the kernel's SCTP where the kernel has it, else
//                            "usrsctp-udp"), "kernel", "usrsctp-udp" (Debian's libusrsctp over
//                            UDP encapsulation, RFC 6951: no privileges needed) or "usrsctp-raw"
//                            (libusrsctp over raw IP: real SCTP on the wire; needs CAP_NET_RAW)
//   sctpUdpEncapsPort        local UDP port of a listening socket in usrsctp-udp (default 9899)
//   sctpUdpEncapsRemotePort  the peer's UDP encapsulation port for connect (default 9899)
//   connectTimeout           seconds that connect waits for the association (default 5)
//   debug                    "yes": log what the port does with its sockets
#ifndef PLATFORM_IPL4ASP_IPL4ASP_PT_PROVIDER_HH
#define PLATFORM_IPL4ASP_IPL4ASP_PT_PROVIDER_HH

#include "platform/IPL4asp/IPL4asp_Types.hh"

#include <memory>

namespace IPL4asp__PortType {

using namespace IPL4asp__Types;

class IPL4asp__PT__PROVIDER : public PORT {
public:
  explicit IPL4asp__PT__PROVIDER(const char* port_name = NULL);
  ~IPL4asp__PT__PROVIDER();

  void set_parameter(const char* parameter_name, const char* parameter_value) override;

  // The control functions.
  Result listen(const HostName& local_host, const PortNumber& local_port, const ProtoTuple& proto,
                const OptionList& options);
  Result connect(const HostName& remote_host, const PortNumber& remote_port, const HostName& local_host,
                 const PortNumber& local_port, const ConnectionId& conn_id, const ProtoTuple& proto,
                 const OptionList& options);
  Result close(const ConnectionId& conn_id, const ProtoTuple& proto);
  Result set_user_data(const ConnectionId& conn_id, const INTEGER& user_data);
  Result get_user_data(const ConnectionId& conn_id, INTEGER& user_data);

  void outgoing_send(const ASP__Send& send_par);
  void outgoing_send(const ASP__SendTo& send_par);

protected:
  virtual void incoming_message(const ASP__RecvFrom& incoming_par) = 0;
  virtual void incoming_message(const PortEvent& incoming_par) = 0;
  virtual void incoming_message(const ASP__ConnId__ReadyToRelease& incoming_par) = 0;

  void user_map(const char* system_port) override;
  void user_unmap(const char* system_port) override;
  void user_start() override;
  void user_stop() override;

private:
  void Handle_Fd_Event_Readable(int fd) override;
  void Handle_Timeout(double time_since_last_call) override;

  struct State;
  friend struct State;
  std::unique_ptr<State> state_;
};

}  // namespace IPL4asp__PortType

#endif
