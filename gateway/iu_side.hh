// The gateway's Iu side: its own SCCP (ITU-T Q.713/Q.714) over the STP, towards each CN link,
// and the mapping of the HNBs' RUA connections onto SCCP connections.
//
// A CN link is "connected" once its point code is reachable and a RANAP Reset has been
// acknowledged in either direction (the gauge "<msc|sgsn>.N.connected" in the model's stats);
// the gateway repeats its Reset until the link answers. One RUA connection is one SCCP
// connection (protocol class 2) of the link that the CN pool picks for the domain (cn_pool.hh:
// by a Paging it answers, by the NRI of its TMSI, else round robin): a RUA
// Connect opens it with a CR that carries the RANAP message while it fits the
// "sccp max-optional-data" limit (else the message follows in the first DT1); what the HNB sends
// before the CN confirms is held and sent in order after the CC; a RUA Disconnect while the CR is
// pending releases the connection right after the CC. A CREF or an RLSD from the CN, or the loss
// of the link, ends the RUA connection with a RUA Disconnect. Connectionless RANAP: the CN's
// Reset is acknowledged here, a Reset Acknowledge ends the gateway's Reset, a Paging is recorded
// for the pool (a malformed one dropped), and it and anything else goes to every registered HNB; an HNB's Reset is acknowledged here, anything else goes as UDT to the
// first connected link of the domain its CN-DomainIndicator names (CS without one).
// Two test aids (off by default): variant.sccp_xudt sends every connectionless message as XUDT,
// segmented beyond sccp.xudt_max_data octets; variant.sccp_udts returns the first Reset
// Acknowledge a link sends in a UDTS instead of taking it.
#pragma once

#include "cn_pool.hh"
#include "gateway.hh"
#include "iu_ranap.hh"
#include "rab_assignment.hh"
#include "sccp_wire.hh"
#include "stp_server.hh"

#include <chrono>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

namespace gw {

class IuSide : public IuUplink, public IuControl, public StpUser, public RabPath {
 public:
  IuSide(Gateway& gw, Stp& stp);

  // Reads its keys, fills the model's CN links and their gauges (0); false with the reason.
  bool start(std::string& error);

  // "msc N ranap reset" / "sgsn N ranap reset": the link is reset again (now if reachable).
  void ranap_reset(bool is_ps, int index) override;
  // "sccp max-optional-data N" (N >= 0) or "standard" (-1, 128 octets): the limit of the RANAP a
  // CR carries, for the CRs sent from now on.
  void set_max_optional_data(int octets) override;
  // "apply sccp": each link whose "remote-addr" names an SCCP address of another point code
  // releases its connections (RUA Disconnect to the HNB, RLSD to the old address) and is reset
  // at the new address, to which its later traffic goes (iu_side_pool.cc).
  void apply_sccp() override;
  // The first connected link of the domain (where an HNB's connectionless RANAP goes): -1 for none.
  int choose_link(bool is_ps) const;
  size_t connection_count() const { return conns_.size(); }
  // The RAB logic that sees the RANAP of every connection on its way (null: it passes as it came).
  void set_rab(RabAssignment* rab) { rab_ = rab; }

  // RabPath: the RAB logic's messages onwards, by the connection's serial.
  void rab_to_hnb(uint64_t conn, const std::string& ranap) override;
  void rab_to_cn(uint64_t conn, const std::string& ranap) override;

  // IuUplink
  void rua_connect(uint32_t hnb_id, bool is_ps, uint32_t context_id, const std::string& ranap) override;
  void rua_direct_transfer(uint32_t hnb_id, bool is_ps, uint32_t context_id, const std::string& ranap) override;
  void rua_disconnect(uint32_t hnb_id, bool is_ps, uint32_t context_id, const std::string* ranap) override;
  void rua_connectionless(uint32_t hnb_id, const std::string& ranap) override;
  void hnb_lost(uint32_t hnb_id) override;

  // StpUser
  void stp_deliver(uint32_t opc, uint32_t dpc, const std::string& sccp) override;
  void stp_point_code(uint32_t pc, bool available) override;

 private:
  enum class State { WAIT_CC, ACTIVE, RELEASE_AFTER_CC, RELEASING };
  struct Conn {
    uint32_t hnb_id = 0;
    bool is_ps = false;
    uint32_t context_id = 0;
    int link = 0;
    uint32_t local_ref = 0;
    uint32_t remote_ref = 0;
    State state = State::WAIT_CC;
    std::vector<std::string> held;        // RANAP from the HNB waiting for the CC
    std::optional<std::string> last;      // the RUA Disconnect's RANAP, sent before the RLSD
    std::string reassembly;               // DT1 segments with "more data"
    uint64_t serial = 0;                  // tells a later connection of the same reference apart
  };
  using ContextKey = std::tuple<uint32_t, bool, uint32_t>;

  Gateway& gw_;
  Stp& stp_;
  CnPool pool_{gw_.model};
  uint32_t own_pc_ = 0;
  std::chrono::milliseconds reset_repeat_{2000};
  std::chrono::milliseconds release_guard_{10000};
  std::chrono::milliseconds connect_guard_{60000};
  // Test aids ("fault.*" keys, off by default): the gateway breaks one rule of the races on
  // purpose, so that the suite's race tests can be seen to catch it.
  bool fault_dt_before_cc_ = false;             // a Direct Transfer goes before the CC, not held
  bool fault_no_rlsd_after_late_cc_ = false;    // a RUA Disconnect during the CR wait: no RLSD after the CC
  bool fault_no_disconnect_after_cref_ = false; // a CREF leaves the RUA connection up
  bool fault_cr_ignores_limit_ = false;         // a first message up to 255 octets goes inside the CR
  bool fault_lose_held_message_ = false;        // a first message too long for the CR is never sent
  // Other forms of connectionless SCCP ("variant.*" keys, off by default), for the runs that
  // prove the suite takes them as it takes the default.
  bool variant_xudt_ = false;        // connectionless messages go as XUDT
  size_t xudt_max_data_ = 0;         // data octets of one XUDT; more are segmented
  uint32_t next_segmentation_ref_ = 1;
  bool variant_udts_ = false;        // the first Reset Acknowledge from a link goes back in a UDTS
  bool udts_returned_ = false;
  struct LinkState {
    bool reachable = false;
    EventLoop::TimerId reset_timer = 0;
  };
  std::vector<LinkState> links_;  // by the model's cn_links index
  std::map<uint32_t, Conn> conns_;  // by local reference
  std::map<ContextKey, uint32_t> by_context_;
  uint32_t next_ref_ = 1;
  uint64_t next_serial_ = 1;
  RabAssignment* rab_ = nullptr;

  sccp::Address own_address() const;
  sccp::Address link_address(int link) const;
  int link_by_pc(uint32_t pc) const;
  int link_of(bool is_ps, int index) const;
  std::string link_name(int link) const;
  void set_connected(int link, bool connected);
  void send_reset(int link);
  void send_sccp(int link, const sccp::Message& m);
  // Connectionless RANAP to the link: a UDT, or XUDT under variant.sccp_xudt.
  void send_unitdata(int link, const std::string& ranap);
  // Under variant.sccp_udts: the first Reset Acknowledge returned in a UDTS (true: it was).
  bool return_in_udts(int link, const sccp::Message& m, const ranap::Pdu& pdu);
  void send_data(Conn& c, const std::string& ranap);
  void release(Conn& c);
  void forget(uint32_t local_ref);
  void unmap(const Conn& c);
  void drop_link_connections(int link, const char* why);
  uint32_t allocate_ref();
  Conn* conn_from(int link, uint32_t local_ref, const char* what);
  Conn* conn_of(uint32_t hnb_id, bool is_ps, uint32_t context_id);
  Conn* conn_by_serial(uint64_t serial);
  void disconnect_hnb(const Conn& c, const std::string* ranap);

  // The CN pool's part (iu_side_pool.cc): the link of a RUA Connect by its Initial UE Message
  // (-1: none takes it), and a CN's Paging recorded (false: malformed, not to be relayed).
  int route_connect(uint32_t hnb_id, bool is_ps, const std::string& ranap);
  bool note_paging(int link, const ranap::Pdu& pdu, const std::string& ranap);

  void on_connectionless(int link, const sccp::Message& m);
  void on_cc(int link, const sccp::Message& m);
  void on_cref(int link, const sccp::Message& m);
  void on_dt1(int link, const sccp::Message& m);
  void on_rlsd(int link, const sccp::Message& m);
};

}  // namespace gw
