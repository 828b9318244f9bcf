/*
 * Routes SCCP between the ASPs of the CN links and the gateway's own SCCP, which takes part
 * through user_ without an association. start() fills asps_ once, and from then on its entries are
 * known by their index. State has two levels: assocs_ holds each association and whether ASPUP
 * came over it, and Asp::assoc ties an ASP to the association it is active on. Messages enter at
 * sctp_message(), which decodes them and hands them to on_aspac(), on_data() or on_daud(). Only
 * activate() and deactivate() change Asp::assoc, and they also bring the news to user_.
 */
#include "stp_server.hh"

#include "cn_link_config.hh"
#include "log.hh"
#include "sccp_wire.hh"

namespace gw {

namespace {
// Management goes on stream 0; forward() puts DATA on stream 1 where the peer offers more than
// one.
constexpr uint16_t MGMT_STREAM = 0;
const char* UNIT = "stp";

std::string pc_text(uint32_t pc) { return sccp::point_code_text(pc); }
}  // namespace

Stp::Stp(EventLoop& loop, SctpStack& sctp, const Config& cfg) : loop_(loop), sctp_(sctp), cfg_(cfg) {}

bool Stp::start(std::string& error) {
  port_ = (uint16_t)cfg_.num("stp.port", 2905);
  gateway_asp_ = cfg_.str("stp.gateway_asp", "zuvoz0-0");
  const long notice = cfg_.num("stp.unavailable_notice_ms", 0);
  if (notice < 0) return error = "stp.unavailable_notice_ms: not a number of milliseconds", false;
  unavailable_notice_ = std::chrono::milliseconds(notice);
  if (!read_gateway_point_code(cfg_, gateway_pc_, error)) return false;
  std::vector<CnLinkConfig> links;
  if (!read_cn_links(cfg_, links, error)) return false;
  for (const CnLinkConfig& l : links) {
    // Each link is compared with those already taken, so names, routing contexts and point codes
    // are unique in asps_. The lookups in on_aspac(), on_data() and asp_by_pc() count on at most
    // one match.
    for (const Asp& other : asps_)
      if (other.routing_context == l.routing_context || other.point_code == l.point_code || other.name == l.asp)
        return error = "CN link ASP " + l.asp + " shares its name, routing context or point code with " + other.name, false;
    // on_data() tells its own SCCP from a CN by the point code alone, so no link may share the
    // gateway's.
    if (l.point_code == gateway_pc_) return error = "CN link ASP " + l.asp + " has the gateway's point code", false;
    asps_.push_back(Asp{l.asp, l.routing_context, l.point_code});
  }
  // Listening comes last, so that the first association already finds the whole of asps_.
  if (!sctp_.listen(port_, this, error)) return false;
  GW_LOG(UNIT, "M3UA signalling gateway on SCTP port %u; gateway ASP %s at %s", port_, gateway_asp_.c_str(),
         pc_text(gateway_pc_).c_str());
  for (const Asp& a : asps_)
    GW_LOG(UNIT, "ASP %s: routing context %u, point code %s", a.name.c_str(), a.routing_context, pc_text(a.point_code).c_str());
  return true;
}

// Reachability as the gateway sees it: with its own ASP shut down nothing is reachable, even a CN
// that is active. An unknown point code, the gateway's own included, gives false.
bool Stp::reachable(uint32_t pc) const {
  if (gateway_shut_) return false;
  for (const Asp& a : asps_)
    if (a.point_code == pc) return a.assoc >= 0;
  return false;
}

Stp::Asp* Stp::asp_by_pc(uint32_t pc) {
  for (Asp& a : asps_)
    if (a.point_code == pc) return &a;
  return nullptr;
}

void Stp::send_mgmt(int assoc, const std::string& message) { sctp_.send(assoc, m3ua::PPID, MGMT_STREAM, message); }

// Sends ERR with at most the first 40 octets of the offending message as the diagnostic; a message
// of 100 octets is cut to 40, one of 12 goes back whole.
void Stp::reply_error(int assoc, uint32_t code, const std::string& diagnostic, const char* why) {
  GW_LOG(UNIT, "association %d: %s: sending ERR %u", assoc, why, code);
  send_mgmt(assoc, m3ua::error(code, diagnostic.substr(0, 40)));
}

void Stp::sctp_up(int assoc, const std::string& peer) {
  // False until ASPUP arrives; sctp_message() refuses ASPTM for as long.
  assocs_[assoc] = false;
  GW_LOG(UNIT, "association %d from %s", assoc, peer.c_str());
}

void Stp::sctp_down(int assoc) {
  assocs_.erase(assoc);
  // One association may carry several ASPs, so the loop goes through all of them instead of
  // stopping at the first.
  for (size_t i = 0; i < asps_.size(); ++i)
    if (asps_[i].assoc == assoc) deactivate(i, "association lost");
}

void Stp::activate(size_t i, int assoc) {
  Asp& a = asps_[i];
  // A repeated ASPAC on the same association changes nothing, and user_ is not told a second time.
  if (a.assoc == assoc) return;
  // Another association takes the ASP over: the CN behind it has started anew, so the gateway
  // sees it go away and come back.
  if (a.assoc >= 0) {
    GW_LOG(UNIT, "ASP %s moves from association %d to %d", a.name.c_str(), a.assoc, assoc);
    deactivate(i, "taken over");
  }
  a.assoc = assoc;
  GW_LOG(UNIT, "ASP %s active: point code %s available", a.name.c_str(), pc_text(a.point_code).c_str());
  // This ASP was not active when shutdown_asp() sent DUNA around, so it gets its own now. user_ is
  // not told of the point code here; shutdown_asp() does that for every active ASP when the
  // gateway's ASP restarts.
  if (gateway_shut_) {
    const uint32_t rc = a.routing_context;
    sctp_.send(assoc, m3ua::PPID, MGMT_STREAM, m3ua::destination_state(m3ua::SSNM_DUNA, gateway_pc_, &rc));
    return;
  }
  if (user_) user_->stp_point_code(a.point_code, true);
}

void Stp::deactivate(size_t i, const char* why) {
  Asp& a = asps_[i];
  // An ASP that is already inactive is left alone, so one loss is reported once even when several
  // paths lead here.
  if (a.assoc < 0) return;
  // Cleared before user_ is called, so that reachable() already answers false from within that
  // call.
  a.assoc = -1;
  GW_LOG(UNIT, "ASP %s inactive (%s): point code %s unavailable", a.name.c_str(), why, pc_text(a.point_code).c_str());
  // While the gateway's ASP is shut, user_ has already heard that the active point codes are gone.
  if (!user_ || gateway_shut_) return;
  if (unavailable_notice_.count() == 0) return user_->stp_point_code(a.point_code, false);
  // Told later, unless the point code is back by then (its return was told already).
  const uint32_t pc = a.point_code;
  // The state is looked up again when the timer fires. With a notice of 500 ms, an ASP lost at 0
  // and back at 300 has its return told at 300, and the timer at 500 finds it reachable and stays
  // silent.
  loop_.after(unavailable_notice_, [this, pc] {
    if (reachable(pc) || gateway_shut_) return;
    GW_LOG(UNIT, "point code %s unavailable: the gateway is told now", pc_text(pc).c_str());
    user_->stp_point_code(pc, false);
  });
}

void Stp::sctp_message(int assoc, uint32_t ppid, uint16_t /*stream*/, const std::string& message) {
  // SCTP's payload protocol 0 means unspecified, so it is let through and the decoder decides; any
  // other foreign value is dropped without an ERR.
  if (ppid != m3ua::PPID && ppid != 0) {
    GW_LOG(UNIT, "association %d: payload protocol %u is not M3UA: dropped %s", assoc, ppid, Log::hex(message.data(), message.size()).c_str());
    return;
  }
  m3ua::Message m;
  std::string why;
  uint32_t code = 0;
  if (!m3ua::decode(message, m, why, code)) {
    GW_LOG(UNIT, "association %d: malformed M3UA (%s), dropped: %s", assoc, why.c_str(), Log::hex(message.data(), message.size()).c_str());
    reply_error(assoc, code, message, "malformed message");
    return;
  }
  auto up = assocs_.find(assoc);
  // shutdown_asp() forgets an association before closing it; what still arrives from it ends here.
  if (up == assocs_.end()) return;
  switch (m.cls) {
    case m3ua::ASPSM:
      switch (m.type) {
        case m3ua::ASPSM_UP:
          GW_LOG(UNIT, "association %d: ASPUP", assoc);
          up->second = true;
          send_mgmt(assoc, m3ua::encode({m3ua::ASPSM, m3ua::ASPSM_UP_ACK, {}}));
          return;
        case m3ua::ASPSM_DN:
          GW_LOG(UNIT, "association %d: ASPDN", assoc);
          // From here on ASPTM is refused again until the next ASPUP, and every ASP on the
          // association goes inactive before the acknowledgement is sent.
          up->second = false;
          for (size_t i = 0; i < asps_.size(); ++i)
            if (asps_[i].assoc == assoc) deactivate(i, "ASPDN");
          send_mgmt(assoc, m3ua::encode({m3ua::ASPSM, m3ua::ASPSM_DN_ACK, {}}));
          return;
        case m3ua::ASPSM_BEAT: {
          m3ua::Message ack{m3ua::ASPSM, m3ua::ASPSM_BEAT_ACK, {}};
          // The heartbeat data goes back unchanged, so that the peer can match the answer to its
          // BEAT.
          if (const m3ua::Param* data = m.find(m3ua::TAG_HEARTBEAT_DATA)) ack.params.push_back(*data);
          send_mgmt(assoc, m3ua::encode(ack));
          return;
        }
        default:
          reply_error(assoc, m3ua::ERR_UNEXPECTED_MESSAGE, message, "an acknowledgement the signalling gateway never asked for");
          return;
      }
    case m3ua::ASPTM:
      if (!up->second) return reply_error(assoc, m3ua::ERR_UNEXPECTED_MESSAGE, message, "ASPTM before ASPUP");
      if (m.type == m3ua::ASPTM_AC) return on_aspac(assoc, m);
      if (m.type == m3ua::ASPTM_IA) {
        GW_LOG(UNIT, "association %d: ASPIA", assoc);
        m3ua::Message ack{m3ua::ASPTM, m3ua::ASPTM_IA_ACK, {}};
        if (const m3ua::Param* rc = m.find(m3ua::TAG_ROUTING_CONTEXT)) ack.params.push_back(*rc);
        send_mgmt(assoc, m3ua::encode(ack));
        for (size_t i = 0; i < asps_.size(); ++i) {
          if (asps_[i].assoc != assoc) continue;
          deactivate(i, "ASPIA");
          const uint32_t rc = asps_[i].routing_context;
          send_mgmt(assoc, m3ua::notify_as_state(m3ua::AS_INACTIVE, &rc));
        }
        return;
      }
      return reply_error(assoc, m3ua::ERR_UNEXPECTED_MESSAGE, message, "an ASPTM acknowledgement");
    // No ASPUP check is needed here: on_data() wants an active ASP, an ASP becomes active only
    // after ASPUP, and ASPDN deactivates it.
    case m3ua::TRANSFER:
      return on_data(assoc, m);
    case m3ua::SSNM:
      if (m.type == m3ua::SSNM_DAUD) return on_daud(assoc, m);
      GW_LOG(UNIT, "association %d: SSNM type %u from an ASP, ignored", assoc, m.type);
      return;
    // An ERR or NTFY is logged but never answered, so two ends cannot keep sending each other
    // errors.
    case m3ua::MGMT: {
      uint32_t error_code = 0;
      m3ua::read_u32(m.find(m3ua::TAG_ERROR_CODE), error_code);
      GW_LOG(UNIT, "association %d: %s from the ASP (code %u), noted", assoc, m.type == m3ua::MGMT_ERR ? "ERR" : "NTFY", error_code);
      return;
    }
  }
}

// Works in two passes: every routing context is checked first and its ASP collected, and only then
// is anything acknowledged or activated. One unknown context or one shut ASP thus refuses the
// whole ASPAC and leaves all ASPs as they were.
void Stp::on_aspac(int assoc, const m3ua::Message& m) {
  std::vector<size_t> chosen;
  const m3ua::Param* rc = m.find(m3ua::TAG_ROUTING_CONTEXT);
  const std::string raw = m3ua::encode(m);
  if (rc == nullptr) return reply_error(assoc, m3ua::ERR_NO_CONFIGURED_AS, raw, "ASPAC without a routing context");
  if (rc->value.empty() || rc->value.size() % 4 != 0)
    return reply_error(assoc, m3ua::ERR_PARAMETER_FIELD_ERROR, raw, "ASPAC with a malformed routing context");
  for (size_t at = 0; at < rc->value.size(); at += 4) {
    // Four octets, high one first: 00 00 01 02 gives 258. The casts to unsigned char keep an octet
    // of 0x80 or more from being sign-extended over the others.
    const uint32_t value = (uint32_t)(unsigned char)rc->value[at] << 24 | (uint32_t)(unsigned char)rc->value[at + 1] << 16 |
            (uint32_t)(unsigned char)rc->value[at + 2] << 8 | (unsigned char)rc->value[at + 3];
    // The size of asps_ stands for "not found", as no index can reach it.
    size_t found = asps_.size();
    for (size_t i = 0; i < asps_.size(); ++i)
      if (asps_[i].routing_context == value) found = i;
    if (found == asps_.size()) {
      GW_LOG(UNIT, "association %d: ASPAC for routing context %u, which no ASP has", assoc, value);
      return send_mgmt(assoc, m3ua::encode({m3ua::MGMT, m3ua::MGMT_ERR,
                                            {{m3ua::TAG_ERROR_CODE, m3ua::u32(m3ua::ERR_INVALID_ROUTING_CONTEXT)},
                                             {m3ua::TAG_ROUTING_CONTEXT, m3ua::u32(value)}}}));
    }
    if (asps_[found].shut) {
      GW_LOG(UNIT, "association %d: ASPAC for ASP %s, which is shut down", assoc, asps_[found].name.c_str());
      return send_mgmt(assoc, m3ua::error(m3ua::ERR_REFUSED_MANAGEMENT_BLOCKING, ""));
    }
    // A context listed twice is collected twice; the second round repeats the NTFY, and activate()
    // returns at once.
    chosen.push_back(found);
  }
  m3ua::Message ack{m3ua::ASPTM, m3ua::ASPTM_AC_ACK, {}};
  if (const m3ua::Param* mode = m.find(m3ua::TAG_TRAFFIC_MODE)) ack.params.push_back(*mode);
  ack.params.push_back(*rc);
  GW_LOG(UNIT, "association %d: ASPAC, acknowledged", assoc);
  // The acknowledgement and NTFY go out before activate(), which may send DUNA or cause user_ to
  // send DATA; the ASP thus learns that it is active before traffic reaches it.
  send_mgmt(assoc, m3ua::encode(ack));
  for (size_t i : chosen) {
    const uint32_t value = asps_[i].routing_context;
    send_mgmt(assoc, m3ua::notify_as_state(m3ua::AS_ACTIVE, &value));
    activate(i, assoc);
  }
}

void Stp::on_daud(int assoc, const m3ua::Message& m) {
  const m3ua::Param* affected = m.find(m3ua::TAG_AFFECTED_PC);
  if (affected == nullptr || affected->value.empty() || affected->value.size() % 4 != 0)
    return reply_error(assoc, m3ua::ERR_MISSING_PARAMETER, m3ua::encode(m), "DAUD without affected point codes");
  // One answer goes out per entry. The first octet of an entry is not read and the other three
  // make the point code: 00 00 08 01 is 2049.
  for (size_t at = 0; at < affected->value.size(); at += 4) {
    const uint32_t pc = (uint32_t)(unsigned char)affected->value[at + 1] << 16 |
                        (uint32_t)(unsigned char)affected->value[at + 2] << 8 | (unsigned char)affected->value[at + 3];
    // The gateway's point code is not in asps_, so reachable() would deny it; its own flag answers
    // instead.
    const bool up = pc == gateway_pc_ ? !gateway_shut_ : reachable(pc);
    send_mgmt(assoc, m3ua::destination_state(up ? m3ua::SSNM_DAVA : m3ua::SSNM_DUNA, pc, nullptr));
  }
}

void Stp::on_data(int assoc, const m3ua::Message& m) {
  const std::string raw = m3ua::encode(m);
  const m3ua::Param* pd_param = m.find(m3ua::TAG_PROTOCOL_DATA);
  m3ua::ProtocolData pd;
  if (pd_param == nullptr) return reply_error(assoc, m3ua::ERR_MISSING_PARAMETER, raw, "DATA without protocol data");
  if (!m3ua::decode_protocol_data(pd_param->value, pd))
    return reply_error(assoc, m3ua::ERR_PARAMETER_FIELD_ERROR, raw, "DATA with short protocol data");
  // The sender must be an active ASP of this association, and the OPC its own.
  const Asp* from = nullptr;
  // Both conditions are needed: several ASPs can be active on one association, and the OPC picks
  // the one that speaks.
  for (const Asp& a : asps_)
    if (a.assoc == assoc && a.point_code == pd.opc) from = &a;
  if (from == nullptr) {
    // Tells two cases apart: an association with no active ASP gets an ERR, while one that merely
    // uses a foreign OPC has its DATA dropped with a log line.
    bool any_active = false;
    for (const Asp& a : asps_) any_active |= a.assoc == assoc;
    if (!any_active) return reply_error(assoc, m3ua::ERR_UNEXPECTED_MESSAGE, raw, "DATA from an ASP that is not active");
    GW_LOG(UNIT, "association %d: DATA from OPC %s, which is no active ASP's of this association: dropped", assoc,
           pc_text(pd.opc).c_str());
    return;
  }
  uint32_t rc = 0;
  // The routing context may be left out, but one that is given must be that of the ASP the OPC
  // belongs to.
  if (m.find(m3ua::TAG_ROUTING_CONTEXT) && (!m3ua::read_u32(m.find(m3ua::TAG_ROUTING_CONTEXT), rc) || rc != from->routing_context))
    return reply_error(assoc, m3ua::ERR_INVALID_ROUTING_CONTEXT, raw, "DATA with another ASP's routing context");
  if (pd.si != m3ua::SI_SCCP) {
    GW_LOG(UNIT, "ASP %s: DATA for service indicator %u (not SCCP), dropped", from->name.c_str(), pd.si);
    return;
  }
  if (pd.dpc == gateway_pc_) {
    if (gateway_shut_) {
      GW_LOG(UNIT, "ASP %s: DATA for the gateway, whose ASP is shut down: DUNA", from->name.c_str());
      const uint32_t own_rc = from->routing_context;
      return send_mgmt(assoc, m3ua::destination_state(m3ua::SSNM_DUNA, pd.dpc, &own_rc));
    }
    if (user_) user_->stp_deliver(pd.opc, pd.dpc, pd.data);
    return;
  }
  const Asp* to = asp_by_pc(pd.dpc);
  if (to == nullptr || to->assoc < 0) {
    GW_LOG(UNIT, "ASP %s: DATA for %s, which is unavailable: DUNA", from->name.c_str(), pc_text(pd.dpc).c_str());
    // The DUNA names the unreachable destination but carries the sender's own routing context,
    // since it is the sender that must stop its traffic.
    const uint32_t own_rc = from->routing_context;
    return send_mgmt(assoc, m3ua::destination_state(m3ua::SSNM_DUNA, pd.dpc, &own_rc));
  }
  forward(*to, pd.opc, pd.dpc, pd.sls, pd.ni, pd.data);
}

// Needs an active `to`; both callers check its association first. The OPC, DPC and SCCP pass
// through as given, while the routing context becomes the receiver's. The service indicator is not
// set here and stays at ProtocolData's default.
void Stp::forward(const Asp& to, uint32_t opc, uint32_t dpc, uint8_t sls, uint8_t ni, const std::string& sccp) {
  m3ua::ProtocolData pd;
  pd.opc = opc;
  pd.dpc = dpc;
  pd.ni = ni;
  pd.sls = sls;
  pd.data = sccp;
  // DATA on a stream of its own where the peer has more than one.
  const uint16_t stream = sctp_.out_streams(to.assoc) > 1 ? 1 : 0;
  sctp_.send(to.assoc, m3ua::PPID, stream, m3ua::data(to.routing_context, pd));
}

// True means the message was handed to SCTP, not that it arrived.
bool Stp::send_from_gateway(uint32_t dpc, uint8_t sls, const std::string& sccp) {
  if (gateway_shut_) {
    GW_LOG(UNIT, "gateway ASP %s is shut down: nothing sent to %s", gateway_asp_.c_str(), pc_text(dpc).c_str());
    return false;
  }
  const Asp* to = asp_by_pc(dpc);
  if (to == nullptr || to->assoc < 0) {
    GW_LOG(UNIT, "no active ASP for %s: dropped the gateway's message", pc_text(dpc).c_str());
    return false;
  }
  // The gateway's own messages carry ni 2, whereas routed DATA keeps the ni of its sender.
  forward(*to, gateway_pc_, dpc, sls, 2, sccp);
  return true;
}

bool Stp::shutdown_asp(const std::string& name, bool shut) {
  if (name == gateway_asp_) {
    // Repeating the present state succeeds without sending DUNA or DAVA again.
    if (gateway_shut_ == shut) return true;
    // Set before the news goes out, so that reachable() agrees with it when user_ asks. This news
    // is given at once, without the delay of unavailable_notice_.
    gateway_shut_ = shut;
    GW_LOG(UNIT, "gateway ASP %s %s", name.c_str(), shut ? "shut down" : "restarted");
    for (const Asp& a : asps_) {
      if (a.assoc < 0) continue;
      const uint32_t rc = a.routing_context;
      send_mgmt(a.assoc, m3ua::destination_state(shut ? m3ua::SSNM_DUNA : m3ua::SSNM_DAVA, gateway_pc_, &rc));
      if (user_) user_->stp_point_code(a.point_code, !shut);
    }
    return true;
  }
  for (size_t i = 0; i < asps_.size(); ++i) {
    if (asps_[i].name != name) continue;
    // The flag makes on_aspac() refuse the ASP. Clearing it activates nothing: the CN has to send
    // ASPAC itself.
    asps_[i].shut = shut;
    GW_LOG(UNIT, "ASP %s %s", name.c_str(), shut ? "shut down" : "may come back");
    if (shut && asps_[i].assoc >= 0) {
      // Kept aside because deactivate() resets the field, and the association is still needed to
      // close it and to find the other ASPs on it.
      const int assoc = asps_[i].assoc;
      deactivate(i, "shut down");
      assocs_.erase(assoc);
      sctp_.close(assoc, true);
      for (size_t j = 0; j < asps_.size(); ++j)
        if (asps_[j].assoc == assoc) deactivate(j, "association aborted");
    }
    return true;
  }
  return false;
}

}  // namespace gw
