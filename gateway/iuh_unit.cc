/*
 * Serves the HNBs on the Iuh side: it registers them and their UEs over HNBAP and passes RANAP
 * between their RUA connections and the Iu side. A received message is routed by its PPID, decoded
 * in two stages (envelope, then IEs) and handed to a handler, which changes the shared model and
 * may answer through send(). hnb_of_assoc_ ties a live association to its HNB record, and x35_
 * holds the removal timers of records whose association is lost. An association's entry has to
 * leave hnb_of_assoc_ before its record is removed, because lookups through it expect the record
 * to exist.
 */
#include "iuh_unit.hh"

#include "iuh_hnbap.hh"
#include "iuh_ies.hh"
#include "iuh_rua.hh"
#include "log.hh"

#include <set>
#include <tuple>

namespace gw {

using namespace iuh;

namespace {

constexpr const char* UNIT = "iuh";
// Together with an HNB's ctr_index this is the key of its counters in the stats, both when they
// are created and when they are dropped.
constexpr const char* CTR_GROUP = "hnb";
constexpr const char* CTR_ESTABLISHED = "iuh:established";

// The HNB's name as StatsD reports its counters: "hnb.001-01-L2342-R11-S55-C1".
std::string statsd_name(const Hnb& h) {
  return "hnb." + hnbap::mcc(h.plmn) + "-" + hnbap::mnc(h.plmn) + "-L" + std::to_string(h.lac) + "-R" +
         std::to_string(h.rac) + "-S" + std::to_string(h.sac) + "-C" + std::to_string(h.cell_id);
}

std::string cell_text(const Hnb& h) {
  return hnbap::mcc(h.plmn) + "-" + hnbap::mnc(h.plmn) + " LAC " + std::to_string(h.lac) + " RAC " +
         std::to_string(h.rac) + " SAC " + std::to_string(h.sac) + " cell " + std::to_string(h.cell_id);
}

}  // namespace

IuhUnit::IuhUnit(Gateway& gateway, SctpStack& sctp) : gw_(gateway), sctp_(sctp) {}

// Settings are checked before the port is opened, and the unit makes itself known in gw_.iuh only
// once listening has succeeded, so after a failure that pointer is left as it was.
bool IuhUnit::start(std::string& error) {
  const Config& cfg = gw_.cfg;
  for (const auto& [key, dflt, low] : {std::tuple{"iuh.port", 29169L, 1L}, std::tuple{"iuh.rnc_id", 23L, 0L}}) {
    const long v = cfg.num(key, dflt);
    // Checked as long, before the casts to 16 bits below: 65536 would otherwise turn into 0. Port
    // 0 is refused, but 0 is a valid RNC-ID.
    if (v < low || v > 65535) {
      error = std::string(key) + ": " + std::to_string(v) + " is not in " + std::to_string(low) + "..65535";
      return false;
    }
  }
  port_ = (uint16_t)cfg.num("iuh.port", 29169);
  rnc_id_ = (uint16_t)cfg.num("iuh.rnc_id", 23);
  // The value already in the model is the default, so leaving the key out of the configuration
  // changes nothing.
  gw_.model.timers.x35_s = cfg.num("timer.x35", gw_.model.timers.x35_s);
  corrupt_ranap_left_ = cfg.num("fault.ranap_corrupt_in_rua", 0);
  if (corrupt_ranap_left_ > 0)
    GW_LOG(UNIT, "test aid fault.ranap_corrupt_in_rua on: the RANAP of the first %ld Direct Transfer(s) to an HNB is cut",
           corrupt_ranap_left_);
  if (!sctp_.listen(port_, this, error)) return false;
  gw_.iuh = this;
  GW_LOG(UNIT, "serving HNBs on SCTP port %u", port_);
  return true;
}

// --- associations ------------------------------------------------------------------------------

void IuhUnit::sctp_message(int assoc, uint32_t ppid, uint16_t, const std::string& octets) {
  switch (ppid) {
    case hnbap::PPID:
      hnbap(assoc, octets);
      return;
    case rua::PPID:
      rua(assoc, octets);
      return;
    default:
      GW_LOG(UNIT, "association %d: %zu octets of the unknown PPID %u dropped: %s", assoc, octets.size(), ppid,
             Log::hex(octets.data(), octets.size(), 32).c_str());
  }
}

// The HNB's record outlives its association for X35; its UEs and connections go at once.
void IuhUnit::sctp_down(int assoc) {
  auto it = hnb_of_assoc_.find(assoc);
  // An association that never registered an HNB, or has de-registered it, has nothing to clean up.
  if (it == hnb_of_assoc_.end()) return;
  const uint32_t id = it->second;
  hnb_of_assoc_.erase(it);
  Hnb& h = gw_.model.hnbs.at(id);
  // A negative assoc marks the record as unreachable; serving() then refuses to send RUA to it.
  h.assoc = -1;
  drop_ues(id);
  if (gw_.iu != nullptr) gw_.iu->hnb_lost(id);
  const long x35 = gw_.model.timers.x35_s;
  GW_LOG(UNIT, "HNB %u (%s) lost its association; its record is kept for X35 = %ld s", id, h.identity.c_str(), x35);
  // A zero or negative X35 still removes the record through the loop, with no delay, and not
  // inside this call. The timer captures the id and looks the record up again when it fires, so it
  // holds no reference into the model.
  x35_[id] = gw_.loop.after(std::chrono::seconds(x35 > 0 ? x35 : 0), [this, id] {
    // The entry goes first, so that cancel_x35() inside remove_hnb() does not find the timer that
    // is just running.
    x35_.erase(id);
    remove_hnb(id, "X35 expired");
  });
}

// --- HNBAP -------------------------------------------------------------------------------------

bool IuhUnit::envelope(int assoc, bool is_rua, const std::string& octets, Envelope& e) {
  std::string why;
  if (!decode_envelope(octets, e, why)) {
    GW_LOG(UNIT, "association %d: %s that does not decode (%s): %s", assoc, is_rua ? "RUA" : "HNBAP", why.c_str(),
           Log::hex(octets.data(), octets.size(), 32).c_str());
    // Without a decoded envelope there is no procedure to refer to, hence the null.
    protocol_error(assoc, is_rua, TRANSFER_SYNTAX_ERROR, nullptr);
    return false;
  }
  GW_LOG(UNIT, "association %d: received %s (%zu octets)", assoc, procedure_name(is_rua, e).c_str(), octets.size());
  return true;
}

// item is a protocol cause and also the index into names, so the two orders must agree; from 4
// upwards the log text is the general "protocol error". The radio network item count differs by
// protocol and is chosen along with the PPID.
void IuhUnit::protocol_error(int assoc, bool is_rua, int item, const Envelope* about) {
  static const char* const names[] = {"transfer syntax error", "abstract syntax error (reject)",
                                      "abstract syntax error (ignore and notify)", "not compatible with the receiver state"};
  const int items = is_rua ? rua::RADIO_NETWORK_ITEMS : hnbap::RADIO_NETWORK_ITEMS;
  send(assoc, is_rua ? rua::PPID : hnbap::PPID, error_indication({PROTOCOL, item}, items, about),
       std::string(is_rua ? "RUA" : "HNBAP") + " Error Indication (" + (item < 4 ? names[item] : "protocol error") + ")");
}

void IuhUnit::hnbap(int assoc, const std::string& octets) {
  Envelope e;
  Message m;
  std::string why;
  // The envelope is decoded first, so that a procedure not served is answered by its criticality
  // without its IEs being decoded at all.
  if (!envelope(assoc, false, octets, e)) return;
  // The outcome is part of the test: a response that carries a served procedure code must not
  // reach a handler written for requests.
  const bool served = e.outcome == INITIATING &&
                      (e.procedure == hnbap::HNB_REGISTER || e.procedure == hnbap::HNB_DE_REGISTER ||
                       e.procedure == hnbap::UE_REGISTER || e.procedure == hnbap::UE_DE_REGISTER ||
                       e.procedure == hnbap::ERROR_INDICATION);
  if (!served) {
    unknown_procedure(assoc, false, e);
    return;
  }
  if (!decode_message(e.message, m, why)) {
    GW_LOG(UNIT, "association %d: its message does not decode (%s)", assoc, why.c_str());
    protocol_error(assoc, false, TRANSFER_SYNTAX_ERROR, &e);
    return;
  }
  switch (e.procedure) {
    case hnbap::HNB_REGISTER: hnb_register(assoc, m); break;
    case hnbap::HNB_DE_REGISTER: hnb_de_register(assoc); break;
    case hnbap::UE_REGISTER: ue_register(assoc, e, m); break;
    case hnbap::UE_DE_REGISTER: ue_de_register(assoc, m); break;
    // A decoded Error Indication is only logged. Answering it with another one could keep both
    // sides sending errors to each other.
    case hnbap::ERROR_INDICATION: {
      Cause c{};
      const Field* f = find(m.ies, hnbap::ID_CAUSE);
      if (f != nullptr && read_cause(f->value, hnbap::RADIO_NETWORK_ITEMS, c))
        GW_LOG(UNIT, "association %d: the HNB reports an error, cause group %d item %d", assoc, c.group, c.item);
      break;
    }
  }
}

void IuhUnit::unknown_procedure(int assoc, bool is_rua, const Envelope& e) {
  // The outcome is looked at before the criticality, so a stray answer is reported even when it is
  // marked ignore.
  if (e.outcome != INITIATING) {
    // The gateway starts no procedure that an HNB answers.
    GW_LOG(UNIT, "association %d: an answer to nothing the gateway sent, dropped", assoc);
    protocol_error(assoc, is_rua, MESSAGE_NOT_COMPATIBLE_WITH_RECEIVER_STATE, &e);
    return;
  }
  if (e.criticality == IGNORE) {
    GW_LOG(UNIT, "association %d: procedure %d not served, ignored as its criticality asks", assoc, e.procedure);
    return;
  }
  GW_LOG(UNIT, "association %d: procedure %d not served", assoc, e.procedure);
  // Criticality reject gives the reject cause; what is left here, notify, gives ignore-and-notify.
  protocol_error(assoc, is_rua,
                 e.criticality == REJECT ? ABSTRACT_SYNTAX_ERROR_REJECT : ABSTRACT_SYNTAX_ERROR_IGNORE_AND_NOTIFY, &e);
}

// Registers an HNB or renews its registration. Every refusal comes before the first change to the
// model, so a rejected request leaves an existing registration on this association as it was.
void IuhUnit::hnb_register(int assoc, const Message& m) {
  hnbap::Registration r;
  std::string why;
  if (!hnbap::read_hnb_register(m, r, why)) {
    GW_LOG(UNIT, "association %d: HNB Register Request refused: %s", assoc, why.c_str());
    send(assoc, hnbap::PPID, hnbap::hnb_register_reject({PROTOCOL, ABSTRACT_SYNTAX_ERROR_REJECT}),
         "HNB Register Reject (abstract syntax error)");
    return;
  }
  Model& model = gw_.model;
  // Null unless this association has registered before. The search below skips this record, so an
  // HNB that repeats its request does not count as its own duplicate.
  Hnb* own = registered_on(assoc);
  // Another record of the same cell: a live one makes this a duplicate; one whose association is
  // lost is this HNB coming back, and its record is taken over.
  Hnb* same_cell = nullptr;
  for (auto& [id, h] : model.hnbs)
    if (&h != own && h.plmn == r.plmn && h.cell_id == r.cell_id) same_cell = &h;
  if (same_cell != nullptr && !same_cell->lost()) {
    GW_LOG(UNIT, "association %d: HNB %s claims the cell of HNB %u (%s): rejected", assoc, r.identity.c_str(),
           same_cell->id, same_cell->identity.c_str());
    send(assoc, hnbap::PPID, hnbap::hnb_register_reject({RADIO_NETWORK, hnbap::RN_UNSPECIFIED}),
         "HNB Register Reject (duplicate cell identity)");
    return;
  }
  // Four cases follow. Without a record of its own, the association takes over a lost record of
  // the cell or gets a new one. With one, it keeps that record, and a lost record of the cell is
  // removed. Only the first two count as established.
  Hnb* h = own;
  bool established = false;
  if (h == nullptr && same_cell != nullptr) {
    h = same_cell;
    // Left running, the timer would remove the record although its HNB is connected again. The
    // record keeps its id and its counter instance.
    cancel_x35(h->id);
    established = true;
    GW_LOG(UNIT, "association %d: HNB %u (%s) is back", assoc, h->id, r.identity.c_str());
  } else if (h == nullptr) {
    const uint32_t id = model.next_hnb_id++;
    h = &model.hnbs[id];
    h->id = id;
    h->ctr_index = free_ctr_index();
    established = true;
  } else if (same_cell != nullptr) {
    // A register on the same association replaces the first; a lost record of the new cell
    // would be a second record of it.
    remove_hnb(same_cell->id, "replaced by a re-registration");
  }
  // Written in all the cases, since a repeated request may bring a new identity or another cell.
  // UE contexts of a record already on this association are not touched.
  h->assoc = assoc;
  h->identity = r.identity;
  h->plmn = r.plmn;
  h->cell_id = r.cell_id;
  h->lac = r.lac;
  h->rac = r.rac;
  h->sac = r.sac;
  hnb_of_assoc_[assoc] = h->id;
  Stats::Instance& ctr = model.stats.instances[{CTR_GROUP, h->ctr_index}];
  // Set again on each registration because the name is built from the cell's values, which may
  // just have changed.
  ctr.statsd_name = statsd_name(*h);
  long& established_count = ctr.counters[CTR_ESTABLISHED];
  for (const char* name : HNB_RAB_COUNTERS) ctr.counters[name];  // present from the start, at 0
  // For example, a new HNB counts 1, and 2 when it comes back within X35 on the same instance; a
  // second request on one association leaves it at 2.
  if (established) ++established_count;
  GW_LOG(UNIT, "association %d: HNB %u \"%s\" registered: %s; \"%s\" instance %d, %s %ld, StatsD %s", assoc,
         h->id, h->identity.c_str(), cell_text(*h).c_str(), CTR_GROUP, h->ctr_index, CTR_ESTABLISHED,
         established_count, ctr.statsd_name.c_str());
  send(assoc, hnbap::PPID, hnbap::hnb_register_accept(rnc_id_),
       "HNB Register Accept (RNC-ID " + std::to_string(rnc_id_) + ")");
}

void IuhUnit::hnb_de_register(int assoc) {
  auto it = hnb_of_assoc_.find(assoc);
  if (it == hnb_of_assoc_.end()) {
    GW_LOG(UNIT, "association %d: HNB De-Register from an HNB not registered, ignored", assoc);
    return;
  }
  const uint32_t id = it->second;
  // With the entry gone, the later loss of this association finds no HNB and starts no X35. The
  // association itself stays open and can register again, which makes a new record.
  hnb_of_assoc_.erase(it);
  // The Iu side is told while the record still exists.
  if (gw_.iu != nullptr) gw_.iu->hnb_lost(id);
  remove_hnb(id, "de-registered");
}

void IuhUnit::ue_register(int assoc, const Envelope& e, const Message& m) {
  const Field* identity = find(m.ies, hnbap::ID_UE_IDENTITY);
  hnbap::UeIdentity ue;
  std::string why;
  // The identity has to be readable before any reject is built, because both rejects below send
  // its original octets back.
  if (identity == nullptr || !hnbap::read_ue_identity(identity->value, ue, why)) {
    if (identity == nullptr) why = "UE-Identity missing";
    GW_LOG(UNIT, "association %d: UE Register Request not understood: %s", assoc, why.c_str());
    protocol_error(assoc, false, ABSTRACT_SYNTAX_ERROR_REJECT, &e);
    return;
  }
  Hnb* h = registered_on(assoc);
  if (h == nullptr) {
    GW_LOG(UNIT, "association %d: UE Register Request for %s before the HNB registered", assoc, ue.text().c_str());
    send(assoc, hnbap::PPID, hnbap::ue_register_reject(identity->value, {RADIO_NETWORK, hnbap::HNB_NOT_REGISTERED}),
         "UE Register Reject (HNB not registered)");
    return;
  }
  if (ue.kind == hnbap::UeIdentity::OTHER) {
    send(assoc, hnbap::PPID, hnbap::ue_register_reject(identity->value, {RADIO_NETWORK, hnbap::INVALID_UE_IDENTITY}),
         "UE Register Reject (neither IMSI nor TMSI with LAI)");
    return;
  }
  // A UE that registers again on the same HNB keeps its context.
  Ue* found = nullptr;
  for (auto& [ctx, u] : gw_.model.ues) {
    // Identities are compared within one kind only. A context without a TMSI does not match a TMSI
    // request, so a UE first known by IMSI alone gets a second context when it registers by TMSI.
    const bool same = ue.kind == hnbap::UeIdentity::IMSI ? u.imsi == ue.imsi : (u.tmsi && *u.tmsi == ue.tmsi);
    // The HNB is part of the match: the same UE on another HNB gets a context of its own.
    if (u.hnb_id == h->id && same) found = &u;
  }
  if (found == nullptr) {
    const uint32_t ctx = new_context_id();
    found = &gw_.model.ues[ctx];
    found->context_id = ctx;
    found->hnb_id = h->id;
    if (ue.kind == hnbap::UeIdentity::IMSI) found->imsi = ue.imsi;
    else found->tmsi = ue.tmsi;
  }
  GW_LOG(UNIT, "association %d: UE %s registered on HNB %u, context %u", assoc, ue.text().c_str(), h->id,
         found->context_id);
  send(assoc, hnbap::PPID, hnbap::ue_register_accept(identity->value, found->context_id),
       "UE Register Accept (context " + std::to_string(found->context_id) + ")");
}

void IuhUnit::ue_de_register(int assoc, const Message& m) {
  const Field* f = find(m.ies, hnbap::ID_CONTEXT_ID);
  uint32_t ctx = 0;
  Hnb* h = registered_on(assoc);
  if (f == nullptr || !read_context_id(f->value, ctx) || h == nullptr) {
    GW_LOG(UNIT, "association %d: UE De-Register without a context of this HNB, ignored", assoc);
    return;
  }
  auto u = gw_.model.ues.find(ctx);
  // A context number is unique across the gateway, so the owner is checked too; otherwise one HNB
  // could remove a UE of another.
  if (u == gw_.model.ues.end() || u->second.hnb_id != h->id) {
    GW_LOG(UNIT, "association %d: UE De-Register of the unknown context %u, ignored", assoc, ctx);
    return;
  }
  gw_.model.ues.erase(u);
  GW_LOG(UNIT, "association %d: UE context %u de-registered", assoc, ctx);
}

// --- RUA ---------------------------------------------------------------------------------------

void IuhUnit::rua(int assoc, const std::string& octets) {
  Envelope e;
  Message m;
  std::string why;
  if (!envelope(assoc, true, octets, e)) return;
  // The range test relies on the RUA procedure codes running without a gap from 1, Connect, to 5,
  // Error Indication.
  if (e.outcome != INITIATING || e.procedure < rua::CONNECT || e.procedure > rua::ERROR_INDICATION) {
    unknown_procedure(assoc, true, e);
    return;
  }
  rua::Transfer t;
  // Both steps share one failure path, and why comes from whichever failed, as the second runs
  // only after the first succeeds.
  if (!decode_message(e.message, m, why) || !rua::read_transfer(m, t, why)) {
    GW_LOG(UNIT, "association %d: its message does not decode (%s)", assoc, why.c_str());
    protocol_error(assoc, true, TRANSFER_SYNTAX_ERROR, &e);
    return;
  }
  const bool connection = e.procedure != rua::CONNECTIONLESS_TRANSFER && e.procedure != rua::ERROR_INDICATION;
  // Connect and Direct Transfer need domain, context and RANAP. Disconnect needs domain, context
  // and cause, with RANAP optional. Connectionless Transfer needs RANAP alone, and Error
  // Indication nothing. The unchecked reads of the optionals further down depend on this test.
  const bool complete = connection ? t.is_ps && t.context_id && (t.ranap || e.procedure == rua::DISCONNECT) &&
                                         (t.cause || e.procedure != rua::DISCONNECT)
                                   : (t.ranap || e.procedure == rua::ERROR_INDICATION);
  if (!complete) {
    GW_LOG(UNIT, "association %d: a mandatory IE is missing", assoc);
    protocol_error(assoc, true, ABSTRACT_SYNTAX_ERROR_REJECT, &e);
    return;
  }
  if (e.procedure == rua::ERROR_INDICATION) {
    GW_LOG(UNIT, "association %d: the HNB reports an error", assoc);
    return;
  }
  Hnb* h = registered_on(assoc);
  IuUplink* iu = gw_.iu;
  // Null means the message can go to the Iu side; otherwise this is the reason for the log.
  const char* refusal = h == nullptr ? "the HNB is not registered" : iu == nullptr ? "there is no Iu side" : nullptr;
  const bool is_ps = connection && *t.is_ps;
  const uint32_t ctx = connection ? *t.context_id : 0;
  switch (e.procedure) {
    case rua::CONNECT:
      if (refusal == nullptr) return iu->rua_connect(h->id, is_ps, ctx, *t.ranap);
      GW_LOG(UNIT, "association %d: RUA Connect of context %u refused: %s", assoc, ctx, refusal);
      // Only a refused Connect gets an answer, which tells the HNB that its new connection does
      // not exist. The other procedures are logged and dropped.
      send(assoc, rua::PPID, rua::disconnect(is_ps, ctx, {RADIO_NETWORK, rua::CONNECT_FAILED}, nullptr),
           "RUA Disconnect (connect failed)");
      return;
    case rua::DIRECT_TRANSFER:
      if (refusal == nullptr) return iu->rua_direct_transfer(h->id, is_ps, ctx, *t.ranap);
      break;
    case rua::DISCONNECT:
      if (refusal == nullptr) return iu->rua_disconnect(h->id, is_ps, ctx, t.ranap ? &*t.ranap : nullptr);
      break;
    case rua::CONNECTIONLESS_TRANSFER:
      if (refusal == nullptr) return iu->rua_connectionless(h->id, *t.ranap);
      break;
  }
  // Reached only with a refusal set, since each case above returns when there is none.
  GW_LOG(UNIT, "association %d: %s dropped: %s", assoc, procedure_name(true, e).c_str(), refusal);
}

// --- RUA towards an HNB --------------------------------------------------------------------------

Hnb* IuhUnit::serving(uint32_t hnb_id) {
  auto it = gw_.model.hnbs.find(hnb_id);
  // Covers an unknown id as well as a record waiting out X35, so callers get either a record with
  // an association or null.
  if (it == gw_.model.hnbs.end() || it->second.assoc < 0) {
    GW_LOG(UNIT, "HNB %u has no association: RUA not sent", hnb_id);
    return nullptr;
  }
  return &it->second;
}

void IuhUnit::rua_connectionless(uint32_t hnb_id, const std::string& ranap) {
  if (Hnb* h = serving(hnb_id)) send(h->assoc, rua::PPID, rua::connectionless_transfer(ranap), "RUA Connectionless Transfer");
}

void IuhUnit::rua_direct_transfer(uint32_t hnb_id, bool is_ps, uint32_t context_id, const std::string& ranap) {
  Hnb* h = serving(hnb_id);
  if (!h) return;
  // The count goes down only while it is above 0: with 2, the first two transfers are cut and the
  // third goes out whole. As serving() is asked first, a transfer that cannot be sent uses up
  // none.
  const bool corrupt = corrupt_ranap_left_ > 0 && corrupt_ranap_left_--;
  if (corrupt) GW_LOG(UNIT, "context %u: fault.ranap_corrupt_in_rua: the Direct Transfer's RANAP cut", context_id);
  send(h->assoc, rua::PPID, rua::direct_transfer(is_ps, context_id, corrupt ? rua::corrupted_ranap(ranap) : ranap),
       "RUA Direct Transfer (context " + std::to_string(context_id) + ")");
}

void IuhUnit::rua_disconnect(uint32_t hnb_id, bool is_ps, uint32_t context_id, const std::string& rua_cause,
                             const std::string* ranap) {
  // This default survives an unknown text because cause_from_text() writes c only on a match, so
  // the Disconnect is still sent.
  Cause c{RADIO_NETWORK, rua::RN_UNSPECIFIED};
  if (!rua::cause_from_text(rua_cause, c))
    GW_LOG(UNIT, "RUA cause \"%s\" unknown: radioNetwork unspecified instead", rua_cause.c_str());
  if (Hnb* h = serving(hnb_id))
    send(h->assoc, rua::PPID, rua::disconnect(is_ps, context_id, c, ranap),
         "RUA Disconnect (context " + std::to_string(context_id) + ")");
}

// --- the model -----------------------------------------------------------------------------------

Hnb* IuhUnit::registered_on(int assoc) {
  auto it = hnb_of_assoc_.find(assoc);
  // at() throws if the record is missing, which is why entries must leave hnb_of_assoc_ before
  // their record does.
  return it == hnb_of_assoc_.end() ? nullptr : &gw_.model.hnbs.at(it->second);
}

// The smallest instance number no record holds: HNBs registered one after another on a fresh
// gateway are instances 0, 1, ...; a record removed frees its number for the next new one.
int IuhUnit::free_ctr_index() const {
  // With 0 and 2 in use the result is 1. Lost records still waiting for X35 keep their numbers.
  std::set<int> used;
  for (const auto& [id, h] : gw_.model.hnbs) used.insert(h.ctr_index);
  int i = 0;
  while (used.count(i)) ++i;
  return i;
}

// Removes the record with its UEs, timer and counters; an unknown id is ignored. It neither clears
// hnb_of_assoc_ nor tells the Iu side, so callers must have seen to both.
void IuhUnit::remove_hnb(uint32_t hnb_id, const char* why) {
  auto it = gw_.model.hnbs.find(hnb_id);
  if (it == gw_.model.hnbs.end()) return;
  drop_ues(hnb_id);
  cancel_x35(hnb_id);
  GW_LOG(UNIT, "HNB %u (%s) removed: %s", hnb_id, it->second.identity.c_str(), why);
  gw_.model.stats.drop(CTR_GROUP, it->second.ctr_index);
  // Last, because the log line and the counter drop above still read the record.
  gw_.model.hnbs.erase(it);
}

void IuhUnit::drop_ues(uint32_t hnb_id) {
  // erase() returns the next element; stepping on from an erased one would be invalid.
  for (auto u = gw_.model.ues.begin(); u != gw_.model.ues.end();)
    u = u->second.hnb_id == hnb_id ? gw_.model.ues.erase(u) : std::next(u);
}

void IuhUnit::cancel_x35(uint32_t hnb_id) {
  auto timer = x35_.find(hnb_id);
  if (timer == x35_.end()) return;
  gw_.loop.cancel(timer->second);
  // x35_ holds pending timers only, so a missing entry means there is nothing to cancel.
  x35_.erase(timer);
}

uint32_t IuhUnit::new_context_id() {
  // 24 bits; a number in use is passed over.
  for (;;) {
    const uint32_t id = next_context_id_;
    // Counts on from the last number and wraps from 0xffffff to 0, so a number just released is
    // not handed out again at once. With 5 next but in use, the result is 6.
    next_context_id_ = (next_context_id_ + 1) & 0xffffff;
    if (gw_.model.ues.count(id) == 0) return id;
  }
}

// Sends on stream 0 and logs only what the stack accepted; callers are not told of a failure.
void IuhUnit::send(int assoc, uint32_t ppid, const std::string& octets, const std::string& what) {
  if (sctp_.send(assoc, ppid, 0, octets)) GW_LOG(UNIT, "association %d: sent %s, %zu octets", assoc, what.c_str(), octets.size());
}

}  // namespace gw
