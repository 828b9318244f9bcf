// The gateway's RAB Assignment handling (TS 25.413 RANAP, TS 25.467): the user plane of each
// RAB goes through the gateway's media gateway (CS, over MGCP) or its UPF (PS, over PFCP), so
// the transport addresses RANAP carries are swapped on the way between CN and HNB.
//
// CS, on the MSC's RAB Assignment Request with transport layer information (the MSC's RTP
// address and port as the binding ID): CRCX of the RAN-side connection, then the request goes
// to the HNB with the MGW's RAN-side address in place of the MSC's. On the HNB's response: MDCX
// of the RAN-side connection towards the HNB's address, CRCX of the CN-side connection (same
// call, on the endpoint the first CRCX got) towards the MSC's, then the response goes to the MSC
// with the MGW's CN-side address in place of the HNB's. A failed item in the response, a release
// item in a request, the Iu release and the loss of the connection delete the RAB's connections
// (one DLCX of the call on its endpoint). An MGCP failure or time-out drops the RAB's message and
// asks the MSC for an Iu Release.
//
// PS, when PFCP is enabled: on the SGSN's request a PFCP session (its GTP-U end) and the request
// goes on with the UPF's access-side F-TEID; on the HNB's response a session modification
// towards the HNB's end and the response goes on with the UPF's core-side F-TEID. A release item
// confirmed by the HNB, the Iu release and the loss of the connection delete the session.
// Without PFCP the PS messages pass as they came.
//
// A message that needs no MGW or UPF (no transport layer information, a RAB the gateway does not
// hold, anything else) passes with its octets unchanged. While a step waits for the MGW or UPF,
// later messages of the same direction wait behind it, so that nothing overtakes. A message the
// RANAP library cannot read is logged and passes unchanged.
//
// Counters (group "hnb", the HNB's instance): ranap.cs.rab_act.req (setup items towards the
// HNB), ranap.cs.rab_act.cnf (setup/modified items of the response), ranap.cs.rab_act.fail
// (failed items), ranap.{cs,ps}.rab_rel.req.normal / .abnormal (release items of the CN's
// request, normal for nAS normal-release); each is counted when its message is forwarded.
//
// Fault switches for the suite's negative runs (default off, each logged at start):
// fault.keep_mgw_connection (no DLCX ever), fault.no_rewrite (the RAB messages go on with their
// own addresses, the MGW and UPF are still asked), fault.uncounted = <counter> (never counted),
// fault.dlcx_on_second_rab (a request item without transport layer information for a RAB that
// stands deletes its MGW call).
//
// Variant switches: other valid orders of the same work, for the suite to be seen to accept them
// (default off, each logged at start): variant.release_teardown_first (the Iu Release Command,
// release items of a request and released or failed items of a response go on only once the
// MGW or UPF has done the deletion they cause; not at all when it does not), variant.crcx_cn_first
// (CRCX of the CN side, towards the MSC, before the RAN side's), variant.crcx_together (both CRCX
// at once, the CN side's first, before either is answered), variant.mdcx_before_forward (an MDCX
// of the RAN side before the request goes on, which goes with the address of the MDCX answer).
#pragma once

#include "gateway.hh"
#include "mgcp_call_agent.hh"
#include "pfcp_client.hh"
#include "rab_ranap.hh"

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace gw {

// What the Iu side gives the RAB logic: RANAP onwards on one of its connections (by the
// connection's serial); a connection that has gone in between takes nothing.
struct RabPath {
  virtual ~RabPath() = default;
  virtual void rab_to_hnb(uint64_t conn, const std::string& ranap) = 0;
  virtual void rab_to_cn(uint64_t conn, const std::string& ranap) = 0;
};

class RabAssignment {
 public:
  // `mgcp` and `pfcp` may be null: no MGW (CS RAB messages pass unchanged), no PFCP.
  RabAssignment(Gateway& gw, MgcpCallAgent* mgcp, PfcpClient* pfcp);
  ~RabAssignment();
  RabAssignment(const RabAssignment&) = delete;
  RabAssignment& operator=(const RabAssignment&) = delete;

  // Reads the fault switches and prepares the RANAP codec.
  bool start(std::string& error);
  void set_path(RabPath* path) { path_ = path; }

  // RANAP of a connection on its way: forwarded through the path, now or once the MGW or UPF has
  // answered.
  void from_cn(uint64_t conn, uint32_t hnb_id, bool is_ps, const std::string& ranap);
  void from_hnb(uint64_t conn, uint32_t hnb_id, bool is_ps, const std::string& ranap);
  // The connection has ended: whatever it holds at the MGW and UPF is deleted.
  void connection_gone(uint64_t conn);

  size_t rab_count() const;  // RABs held, over all connections

 private:
  struct Rab {
    uint64_t serial = 0;  // tells a later RAB of the same ID apart in a callback
    // CS: the MGW's connections of the call on one endpoint.
    std::string call_id, endpoint, ran_conn, cn_conn;
    rab::Transport cn_end, mgw_ran, mgw_cn;  // the MSC's RTP end, the MGW's two ends
    // PS: the UPF's session.
    uint64_t seid = 0;
    PfcpClient::Fteid upf_access, upf_core;
  };
  struct Direction {
    bool busy = false;                 // a step waits for the MGW or UPF
    std::deque<std::string> held;      // what came meanwhile, in order
  };
  struct Conn {
    uint32_t hnb_id = 0;
    bool is_ps = false;
    std::map<int, Rab> rabs;  // by RAB ID
    Direction down, up;       // towards the HNB, towards the CN
  };
  using Done = std::function<void()>;
  using Answered = std::function<void(bool ok)>;  // a deletion's end: false unless done well

  Gateway& gw_;
  MgcpCallAgent* mgcp_;
  PfcpClient* pfcp_;
  RabPath* path_ = nullptr;
  bool keep_mgw_ = false, no_rewrite_ = false, dlcx_on_second_rab_ = false;
  bool teardown_first_ = false, crcx_cn_first_ = false, crcx_together_ = false, mdcx_before_forward_ = false;
  std::string uncounted_;
  std::map<uint64_t, Conn> conns_;  // by the Iu side's connection serial (never reused)
  uint64_t next_rab_serial_ = 1;

  struct Pending;  // one step's outstanding answers to the MGW or the UPF

  Rab* rab_of(uint64_t id, int rab_id, uint64_t serial);
  bool pfcp_on() const;
  void handle(uint64_t id, bool down, const std::string& ranap);
  void finish_step(uint64_t id, bool down);
  void end_step(uint64_t id, bool down, const std::string& ranap, const Pending& step,
                const std::function<void(uint32_t hnb_id, bool is_ps)>& count);
  void forward(uint64_t id, bool down, const std::string& ranap);
  void count(uint32_t hnb_id, const std::string& name, size_t n = 1);

  // Deleting what a RAB holds: true when a deletion went out, and then `answered` (when given) is
  // called once the MGW or UPF has answered it (ok: deleted) or it has failed or timed out.
  bool delete_mgw(uint64_t id, Rab& r, const char* why, Answered answered = nullptr);
  bool delete_session(uint64_t id, Rab& r, const char* why, Answered answered = nullptr);
  bool delete_rab(uint64_t id, bool is_ps, Rab& r, const char* why, Answered answered = nullptr);
  // A deletion that a message causes: under variant.release_teardown_first it holds the message's
  // step (counted in `step`, ended through `done`) until answered, and one not done well holds
  // it for good (the message is dropped); `holds` is set when it does.
  void teardown(uint64_t id, bool is_ps, Rab& r, const char* why, const std::shared_ptr<Pending>& step,
                const Done& done, bool& holds);
  void release_all(uint64_t id, Conn& c, const char* why);
  // The Iu Release Command under variant.release_teardown_first: forwarded once every deletion of
  // the connection's RABs has been done (dropped if one is not).
  void release_all_then_forward(uint64_t id, bool down, Conn& c, const std::string& ranap, const char* why);

  // CS
  bool cs_request(uint64_t id, Conn& c, const std::string& ranap, const rab::Request& req);
  bool cs_response(uint64_t id, Conn& c, const std::string& ranap, const rab::Response& resp);
  // The MGW's part of a RAB before its request goes on: the connections the variants ask for
  // (the RAN side's at least) and the MDCX before forwarding; each MGCP transaction holds one
  // count of `step` until its answer.
  void cs_prepare(uint64_t id, int rab_id, uint64_t serial, const std::shared_ptr<Pending>& step, const Done& done);
  void cs_crcx(uint64_t id, int rab_id, uint64_t serial, bool cn_side, const std::shared_ptr<Pending>& step,
               const Done& done, const Done& then);
  void cs_mdcx_ran(uint64_t id, int rab_id, uint64_t serial, const std::shared_ptr<Pending>& step, const Done& done);
  // PS
  bool ps_request(uint64_t id, Conn& c, const std::string& ranap, const rab::Request& req);
  bool ps_response(uint64_t id, Conn& c, const std::string& ranap, const rab::Response& resp);

  void send_rewritten(uint64_t id, bool down, const std::string& ranap, const std::map<int, rab::Transport>& by_rab);
  void count_request(uint32_t hnb_id, bool is_ps, const rab::Request& req);
  void count_response(uint32_t hnb_id, bool is_ps, const rab::Response& resp);
};

}  // namespace gw
