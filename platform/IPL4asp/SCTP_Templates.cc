/*
 * Builds templates for SCTP message particulars and SCTP notifications. Each function fills a
 * local template from its arguments and returns it by value, so calls share no template state. The
 * default arguments stand in the header.
 */
#include "SCTP_Templates.hh"

#include "kit/hand_written_module.hh"

namespace SCTP__Templates {

// The digest that identifies this module's source to the runtime.
static const unsigned char module_checksum[] = {0x53, 0x43, 0x54, 0x50, 0x5f, 0x54, 0x65, 0x6d,
                                                0x70, 0x6c, 0x61, 0x74, 0x65, 0x73, 0x01, 0x00};

// Stream and peer addresses are set to omit, so only the two arguments can carry a value: with
// ppid 18 and the default assoc_id, sinfo_ppid is 18 and the other three fields are omit.
SctpTuple_template ts__SctpTuple(const INTEGER_template& ppid, const INTEGER_template& assoc_id) {
  TTCN_Location current_location("SCTP_Templates", 0, TTCN_Location::LOCATION_TEMPLATE, "ts_SctpTuple");
  SctpTuple_template t;
  t.sinfo__stream() = OMIT_VALUE;
  t.sinfo__ppid() = ppid;
  t.remSocks() = OMIT_VALUE;
  t.assocId() = assoc_id;
  return t;
}

PortEvent_template tr__SctpAssocChange(const SAC__STATE_template& state, const INTEGER_template& conn_id,
                                       const SctpTuple_template& sctp) {
  TTCN_Location current_location("SCTP_Templates", 0, TTCN_Location::LOCATION_TEMPLATE, "tr_SctpAssocChange");
  PortEvent_template t;
  // Going through the accessors selects sctpEvent and, within it, sctpAssocChange; the reference
  // then fills the template in place. Other events, such as connClosed, therefore don't match,
  // even with all arguments at their defaults.
  SctpAssocChange_template& change = t.sctpEvent().sctpAssocChange();
  change.clientId() = conn_id;
  // Selects the sctp alternative too, so the default for sctp means any SCTP particulars, not any
  // protocol.
  change.proto().sctp() = sctp;
  change.sac() = state;
  return t;
}

PortEvent_template tr__SctpPeerAddrChange(const SPC__STATE_template& state, const INTEGER_template& conn_id) {
  TTCN_Location current_location("SCTP_Templates", 0, TTCN_Location::LOCATION_TEMPLATE, "tr_SctpPeerAddrChange");
  PortEvent_template t;
  SctpPeerAddrChange_template& change = t.sctpEvent().sctpPeerAddrChange();
  change.clientId() = conn_id;
  change.spc() = state;
  return t;
}

KIT_MODULE_OBJECT("SCTP_Templates");

void pre_init_module() { kit::pre_init(module_object, {&Socket__API__Definitions::module_object}); }

void post_init_module() { kit::post_init(module_object, {&Socket__API__Definitions::module_object}); }

}  // namespace SCTP__Templates
