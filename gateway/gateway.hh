// What every protocol unit of the gateway is given: the loop it registers with, the
// configuration it reads, the model it shares and the other units it may call. A unit's
// pointer is null until that unit exists, and units check before they call one another.
#pragma once

#include "config.hh"
#include "event_loop.hh"
#include "model.hh"

#include <cstdint>
#include <string>

namespace gw {

// What the Iuh side offers the others: RUA towards one HNB. `hnb_id` is the model's Hnb::id.
struct RuaDownlink {
  virtual ~RuaDownlink() = default;
  virtual void rua_connectionless(uint32_t hnb_id, const std::string& ranap) = 0;
  virtual void rua_direct_transfer(uint32_t hnb_id, bool is_ps, uint32_t context_id, const std::string& ranap) = 0;
  // RUA Disconnect with a RUA Cause (radioNetwork normal, ...) and the RANAP message if any.
  virtual void rua_disconnect(uint32_t hnb_id, bool is_ps, uint32_t context_id, const std::string& rua_cause,
                              const std::string* ranap) = 0;
};

// What the Iu side offers the Iuh side: RANAP towards the CN, one RUA connection mapped onto one
// SCCP connection of the CN link the Iu side chooses.
struct IuUplink {
  virtual ~IuUplink() = default;
  virtual void rua_connect(uint32_t hnb_id, bool is_ps, uint32_t context_id, const std::string& ranap) = 0;
  virtual void rua_direct_transfer(uint32_t hnb_id, bool is_ps, uint32_t context_id, const std::string& ranap) = 0;
  virtual void rua_disconnect(uint32_t hnb_id, bool is_ps, uint32_t context_id, const std::string* ranap) = 0;
  virtual void rua_connectionless(uint32_t hnb_id, const std::string& ranap) = 0;
  // The HNB's association is gone: every connection of it is released towards the CN.
  virtual void hnb_lost(uint32_t hnb_id) = 0;
};

// What the operator's VTY changes at once on the Iu side: "msc|sgsn N ranap reset" (the link's
// connections end and its Reset goes out again), "sccp max-optional-data" (-1: "standard", 128
// octets; for the CRs sent from then on) and "apply sccp".
struct IuControl {
  virtual ~IuControl() = default;
  virtual void ranap_reset(bool is_ps, int index) = 0;
  virtual void set_max_optional_data(int octets) = 0;
  // "apply sccp": the links' "remote-addr" changes take effect.
  virtual void apply_sccp() = 0;
};

// What the STP's VTY changes at once: "asp NAME ..." "shutdown" / "no shutdown" (false for an ASP
// the STP does not have).
struct StpControl {
  virtual ~StpControl() = default;
  virtual bool shutdown_asp(const std::string& name, bool shut) = 0;
};

struct Gateway {
  EventLoop& loop;
  const Config& cfg;
  Model& model;
  RuaDownlink* iuh = nullptr;
  IuUplink* iu = nullptr;
  // For the management units (VTY): the STP and the Iu side.
  StpControl* stp = nullptr;
  IuControl* iu_side = nullptr;
};

}  // namespace gw
