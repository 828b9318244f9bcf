// The Iuh unit: the HNBs' SCTP associations, HNBAP (HNB and UE registration) and RUA. It keeps
// the model's HNB and UE records, offers RUA towards an HNB to the other units (RuaDownlink) and
// hands what HNBs send in RUA to the Iu side (IuUplink), or refuses it while there is none.
//
// Its associations are the SCTP server of the gateway's shared stack (sctp_stack.hh) on the Iuh
// port. Configuration keys (defaults match the suite's default .cfg):
//   iuh.port = 29169   iuh.rnc_id = 23   timer.x35 = 5 (seconds)
#pragma once

#include "gateway.hh"
#include "iuh_pdu.hh"
#include "sctp_stack.hh"

#include <map>
#include <memory>
#include <string>

namespace gw {

class IuhUnit : public RuaDownlink, public SctpStack::Server {
 public:
  IuhUnit(Gateway& gateway, SctpStack& sctp);
  // Reads the unit's keys and listens on the Iuh port; false with the reason when it cannot.
  bool start(std::string& error);
  uint16_t port() const { return port_; }

  void rua_connectionless(uint32_t hnb_id, const std::string& ranap) override;
  void rua_direct_transfer(uint32_t hnb_id, bool is_ps, uint32_t context_id, const std::string& ranap) override;
  void rua_disconnect(uint32_t hnb_id, bool is_ps, uint32_t context_id, const std::string& rua_cause,
                      const std::string* ranap) override;

  // SctpStack::Server
  void sctp_up(int, const std::string&) override {}
  void sctp_message(int assoc, uint32_t ppid, uint16_t stream, const std::string& octets) override;
  void sctp_down(int assoc) override;

 private:
  Gateway& gw_;
  SctpStack& sctp_;
  uint16_t port_ = 29169;
  uint16_t rnc_id_ = 23;
  long corrupt_ranap_left_ = 0;  // test aid fault.ranap_corrupt_in_rua: Direct Transfers still to corrupt
  uint32_t next_context_id_ = 1;
  std::map<int, uint32_t> hnb_of_assoc_;             // association -> the HNB registered on it
  std::map<uint32_t, EventLoop::TimerId> x35_;       // HNB -> the timer that removes its record

  // Reads a PDU's envelope and logs it; one that does not decode is answered with an Error
  // Indication (transfer syntax error).
  bool envelope(int assoc, bool is_rua, const std::string& octets, iuh::Envelope& e);
  // An Error Indication with a CauseProtocol item, about the PDU `about` when its envelope was read.
  void protocol_error(int assoc, bool is_rua, int item, const iuh::Envelope* about);
  void hnbap(int assoc, const std::string& octets);
  void hnb_register(int assoc, const iuh::Message& m);
  void hnb_de_register(int assoc);
  void ue_register(int assoc, const iuh::Envelope& e, const iuh::Message& m);
  void ue_de_register(int assoc, const iuh::Message& m);
  void rua(int assoc, const std::string& octets);
  // An initiating message of a procedure the gateway does not serve: answered as its criticality
  // asks (an Error Indication for reject and notify, nothing for ignore).
  void unknown_procedure(int assoc, bool is_rua, const iuh::Envelope& e);

  Hnb* registered_on(int assoc);
  Hnb* serving(uint32_t hnb_id);
  int free_ctr_index() const;
  void remove_hnb(uint32_t hnb_id, const char* why);
  void drop_ues(uint32_t hnb_id);    // the HNB's UE contexts go with its association
  void cancel_x35(uint32_t hnb_id);
  uint32_t new_context_id();
  void send(int assoc, uint32_t ppid, const std::string& octets, const std::string& what);
};

}  // namespace gw
