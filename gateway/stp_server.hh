// The signalling transfer point: an M3UA signalling gateway (RFC 4666, SG role) on the configured
// SCTP port. Each CN link's ASP (its name, routing context and point code from the CN link's
// keys) comes up and goes active over its own association; the gateway's own SCCP is the ASP
// "stp.gateway_asp" inside the process. DATA is routed by its destination point code: to the
// gateway's SCCP, or to the active ASP of the CN link that owns the point code. When an ASP goes
// active or away, the gateway's SCCP hears its point code become available or unavailable (the
// DAVA and DUNA of an in-process user); when the gateway's own ASP is shut down or restarted,
// every CN ASP gets DUNA or DAVA for the gateway's point code. The news of a point code gone can
// be made to reach the gateway later ("stp.unavailable_notice_ms"), as from a distant STP.
#pragma once

#include "config.hh"
#include "event_loop.hh"
#include "gateway.hh"
#include "m3ua_wire.hh"
#include "sctp_stack.hh"

#include <chrono>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace gw {

// The gateway's SCCP as the STP's in-process user.
struct StpUser {
  virtual ~StpUser() = default;
  virtual void stp_deliver(uint32_t opc, uint32_t dpc, const std::string& sccp) = 0;
  virtual void stp_point_code(uint32_t pc, bool available) = 0;
};

class Stp : public SctpStack::Server, public StpControl {
 public:
  Stp(EventLoop& loop, SctpStack& sctp, const Config& cfg);

  // Reads its keys and listens; false with the reason.
  bool start(std::string& error);
  void set_user(StpUser* user) { user_ = user; }

  uint16_t port() const { return port_; }
  uint32_t gateway_point_code() const { return gateway_pc_; }
  // SCCP from the gateway towards `dpc`; false (logged) when no active ASP serves it.
  bool send_from_gateway(uint32_t dpc, uint8_t sls, const std::string& sccp);
  bool reachable(uint32_t pc) const;

  // "shutdown" / "no shutdown" of an ASP by its name; false for a name not configured.
  bool shutdown_asp(const std::string& name, bool shut) override;

  // SctpStack::Server
  void sctp_up(int assoc, const std::string& peer) override;
  void sctp_message(int assoc, uint32_t ppid, uint16_t stream, const std::string& message) override;
  void sctp_down(int assoc) override;

  struct Asp {
    std::string name;
    uint32_t routing_context = 0;
    uint32_t point_code = 0;
    bool shut = false;
    int assoc = -1;  // the association it is active on, -1 when not active
  };

 private:
  EventLoop& loop_;
  SctpStack& sctp_;
  const Config& cfg_;
  StpUser* user_ = nullptr;
  uint16_t port_ = 2905;
  uint32_t gateway_pc_ = 0;
  std::string gateway_asp_;
  bool gateway_shut_ = false;
  std::vector<Asp> asps_;
  std::map<int, bool> assocs_;  // association -> ASP up (ASPUP acknowledged)
  // "stp.unavailable_notice_ms": how much later the gateway hears that a CN point code has gone,
  // as from an STP across the network (0: at once, as it happens).
  std::chrono::milliseconds unavailable_notice_{0};

  void send_mgmt(int assoc, const std::string& message);
  void reply_error(int assoc, uint32_t code, const std::string& diagnostic, const char* why);
  void on_aspac(int assoc, const m3ua::Message& m);
  void activate(size_t asp, int assoc);
  void deactivate(size_t asp, const char* why);
  void on_data(int assoc, const m3ua::Message& m);
  void on_daud(int assoc, const m3ua::Message& m);
  Asp* asp_by_pc(uint32_t pc);
  void forward(const Asp& to, uint32_t opc, uint32_t dpc, uint8_t sls, uint8_t ni, const std::string& sccp);
  bool gateway_reachable() const { return !gateway_shut_; }
};

}  // namespace gw
