// The gateway's STP and Iu side in the test's process, with emulated CN links that reach the STP
// over SCTP (the same userspace stack, over real UDP sockets) and a recording HNB side in place
// of the Iuh unit. Each step runs the gateway's loop until what it waits for has happened.
#pragma once

#include "hex_octets.hh"
#include "iu_side.hh"
#include "m3ua_wire.hh"
#include "sccp_wire.hh"
#include "sctp_stack.hh"
#include "stp_server.hh"

#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace iu_test {

// What the Iu side hands the HNBs.
struct RecordingIuh : gw::RuaDownlink {
  struct Event {
    std::string kind;  // "connectionless", "direct_transfer", "disconnect"
    uint32_t hnb_id;
    bool is_ps;
    uint32_t context_id;
    std::string ranap;
    bool has_ranap;
  };
  std::deque<Event> events;
  void rua_connectionless(uint32_t hnb_id, const std::string& ranap) override {
    events.push_back({"connectionless", hnb_id, false, 0, ranap, true});
  }
  void rua_direct_transfer(uint32_t hnb_id, bool is_ps, uint32_t context_id, const std::string& ranap) override {
    events.push_back({"direct_transfer", hnb_id, is_ps, context_id, ranap, true});
  }
  void rua_disconnect(uint32_t hnb_id, bool is_ps, uint32_t context_id, const std::string&, const std::string* ranap) override {
    events.push_back({"disconnect", hnb_id, is_ps, context_id, ranap ? *ranap : "", ranap != nullptr});
  }
};

// One emulated CN link: an ASP on its own association to the STP.
struct CnPeer : gw::SctpStack::Server {
  int assoc = -1;
  bool up = false, down = false;
  uint32_t pc = 0, rc = 0;
  std::deque<std::string> rx;  // M3UA messages as they came
  void sctp_up(int, const std::string&) override { up = true; }
  void sctp_message(int, uint32_t, uint16_t, const std::string& m) override { rx.push_back(m); }
  void sctp_down(int) override { down = true; }
};

class IuRelay : public ::testing::Test {
 protected:
  gw::EventLoop loop;
  gw::Config cfg;
  gw::Model model;
  gw::Gateway gateway{loop, cfg, model};
  RecordingIuh iuh;
  std::unique_ptr<gw::SctpStack> sctp;
  std::unique_ptr<gw::Stp> stp;
  std::unique_ptr<gw::IuSide> iu;
  std::vector<std::string> captured;  // the STP's SCTP packets as raw IPv4 datagrams
  uint32_t gateway_pc = 0;

  void SetUp() override;
  void TearDown() override;

  // Runs the loop until `done` holds or `ms` pass; answers `done`'s last value.
  bool run_until(const std::function<bool()>& done, int ms = 3000);

  void connect(CnPeer& peer, bool is_ps, int index);
  // ASPUP and ASPAC with the peer's routing context, and their acknowledgements.
  void activate(CnPeer& peer);
  // ASPUP and ASPAC, then the gateway's Reset answered: the link is connected.
  void bring_up(CnPeer& peer, bool is_ps, int index);
  void send_m3ua(CnPeer& peer, const std::string& m);
  std::string next_m3ua(CnPeer& peer);  // empty after the time-out
  gw::m3ua::Message expect_m3ua(CnPeer& peer, uint8_t cls, uint8_t type);
  // The next DATA's SCCP message, checked to be `type` from the gateway to the peer.
  gw::sccp::Message expect_sccp(CnPeer& peer, uint8_t type);
  void send_sccp(CnPeer& peer, const gw::sccp::Message& m);
  void send_sccp_octets(CnPeer& peer, const std::string& sccp);
  // Connectionless RANAP from the peer to the gateway's RANAP subsystem.
  void send_udt(CnPeer& peer, const std::string& ranap);
  RecordingIuh::Event expect_hnb(const std::string& kind);
  void register_hnb(uint32_t id);

  gw::sccp::Address address(uint32_t pc) const;
};

}  // namespace iu_test
