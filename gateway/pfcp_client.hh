// The gateway's PFCP side towards one UPF: the CP function over UDP. It keeps one association
// with the UPF and, per RAB, one session of two PDRs and two FARs that relay GTP-U between the
// HNB (access) and the SGSN (core).
//
// Association: while pfcp.enable is set, Association Setup Request (the gateway's Node ID and
// Recovery Time Stamp) every pfcp.assoc_retry_ms until accepted; then Heartbeat Request every
// pfcp.heartbeat_ms. pfcp.heartbeat_misses unanswered heartbeats in a row lose the association;
// a Recovery Time Stamp other than the one the UPF had at association (in a heartbeat either way)
// means the UPF restarted: the association is set up again at once. Either way the sessions are
// forgotten (their pending callbacks fail) and logged. The gauge "upf.0.pfcp_associated" is 1
// exactly while associated.
//
// Transactions: a request is sent again with the same sequence number every pfcp.retransmit_ms
// while unanswered, and times out after pfcp.transaction_timeout_ms; each callback is called
// exactly once (answer, rejection, time-out or loss of the association). Datagrams from anyone
// but the UPF, malformed ones and answers to no outstanding request are logged and dropped.
//
// Configuration keys (defaults): pfcp.enable (1; 0: no socket, no association), pfcp.local_ip (127.0.0.2), pfcp.local_port
// (8805), pfcp.remote_ip (127.0.0.1), pfcp.remote_port (8805), pfcp.node_id (local_ip: an IPv4
// Node ID, else an FQDN), pfcp.heartbeat_ms (500), pfcp.heartbeat_misses (3),
// pfcp.assoc_retry_ms (250), pfcp.retransmit_ms (500), pfcp.transaction_timeout_ms (3000).
// Test aids (off by default, gateway/README.md): variant.pfcp_own_fteid, variant.pfcp_core_pdr_at_modification,
// variant.pfcp_mod_layout (several_update_far, create_far): other valid layouts of a session;
// fault.pfcp_no_tunnel_end (hnb, sgsn): no FAR names that tunnel end.
#pragma once

#include "gateway.hh"

#include <netinet/in.h>

#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>

namespace gw {

class PfcpClient {
 public:
  struct Fteid {  // a GTP-U tunnel end
    uint32_t teid = 0;
    std::string ipv4;
  };
  struct SessionResult {
    bool ok = false;
    std::string reason;  // why not ok, for the log
    Fteid access, core;  // the UPF's F-TEIDs (Created PDRs) of its access (HNB) and core (SGSN) side
  };
  using SessionCb = std::function<void(const SessionResult&)>;
  using DoneCb = std::function<void(bool ok, const std::string& reason)>;
  // Sees every datagram sent and received (for captures): sent, local and remote address, octets.
  using Tap = std::function<void(bool sent, const sockaddr_in& local, const sockaddr_in& remote, const std::string&)>;

  explicit PfcpClient(Gateway& gw);  // reads the pfcp.* keys from gw.cfg
  ~PfcpClient();
  PfcpClient(const PfcpClient&) = delete;
  PfcpClient& operator=(const PfcpClient&) = delete;

  bool start(std::string& error);  // opens the socket and, when enabled, begins the association
  bool enabled() const;            // pfcp.enable
  bool associated() const;
  const sockaddr_in& local_address() const;

  // One session per RAB. establish: the CN side's (SGSN's) tunnel end is known; the UPF is asked
  // for both its ends (access and core F-TEID, CHOOSE), or the gateway chooses them itself (the
  // test aids); returns the gateway's own (CP) SEID of the session, 0 and an immediate cb(!ok)
  // when not associated.
  uint64_t establish(const Fteid& cn_side, SessionCb cb);
  // modify: the HNB's tunnel end is now known (its RAB Assignment Response): the UPF forwards
  // towards it.
  void modify(uint64_t cp_seid, const Fteid& ran_side, DoneCb cb);
  // remove: Session Deletion; the session is forgotten whatever the answer.
  void remove(uint64_t cp_seid, DoneCb cb);

  void set_tap(Tap tap);

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace gw
