/*
 * Builds complete layer 3 messages from the mobile station, one encoder for the CS side and one
 * for the PS side. The alternative chosen in the message union decides the protocol discriminator,
 * the message type and the body writer. The header and then the body go into one local Writer,
 * whose content is returned at the end. An error in any field leaves through TTCN_error, so a
 * partly written message never reaches the caller.
 */
#include "platform/MobileL3/MobileL3_Types.hh"

#include "kit/hand_written_module.hh"

namespace MobileL3__Types {

using namespace MobileL3__MM__Types;
using namespace MobileL3__GMM__SM__Types;
using kit::l3::Writer;

// The digest that identifies this module's source to the runtime.
static const unsigned char module_checksum[] = {0x4d, 0x4c, 0x33, 0x5f, 0x54, 0x79, 0x70, 0x65,
                                                0x73, 0x00, 0x00, 0x00, 0x00, 0x01, 0x00, 0x00};

namespace {

// Protocol discriminators (TS 24.007 11.2.3.1.1).
enum { PD_MM = 0x05, PD_RR = 0x06, PD_GMM = 0x08 };

// The discriminator takes the lower half and the skip indicator the upper: skip indicator 1 with
// PD_GMM and type 01 gives 18 01.
void header(Writer& w, const INTEGER& skip, int pd, int type) {
  w.halves(pd, kit::l3::number(skip, 0, 15, "the skip indicator"));
  w.octet(type);
}

}  // namespace

OCTETSTRING enc__PDU__ML3__MS__NW(const PDU__ML3__MS__NW& pdu) {
  // Names this function in the runtime's log and error messages while the encoder runs.
  TTCN_Location current_location("MobileL3_Types", 0, TTCN_Location::LOCATION_FUNCTION, "enc_PDU_ML3_MS_NW");
  Writer w;
  const ML3__MS__NW__Messages& m = pdu.msgs();
  switch (m.get_selection()) {
    case ML3__MS__NW__Messages_info::ALT_locationUpdatingRequest:
      // A message type has meaning only together with its discriminator: 08 is a Location Updating
      // Request under PD_MM and a Routing Area Update Request under PD_GMM.
      header(w, pdu.skipIndicator(), PD_MM, 0x08);
      put_location_updating_request(w, m.locationUpdatingRequest());
      break;
    case ML3__MS__NW__Messages_info::ALT_cMServiceRequest:
      header(w, pdu.skipIndicator(), PD_MM, 0x24);
      put_cm_service_request(w, m.cMServiceRequest());
      break;
    case ML3__MS__NW__Messages_info::ALT_iMSI__DetachIndication:
      header(w, pdu.skipIndicator(), PD_MM, 0x01);
      put_imsi_detach_indication(w, m.iMSI__DetachIndication());
      break;
    case ML3__MS__NW__Messages_info::ALT_pagingResponse:
      // Paging Response is the one message here that goes under radio resource management,
      // although its body writer sits with the mobility management ones.
      header(w, pdu.skipIndicator(), PD_RR, 0x27);
      put_paging_response(w, m.pagingResponse());
      break;
    default:
      TTCN_error("Encoding a layer 3 message: the message is an unbound value.");
  }
  return w.result();
}

// Works like the CS encoder, but every message goes under PD_GMM. A new alternative needs its own
// case here, or it ends in the default branch as an error.
OCTETSTRING enc__PDU__L3__MS__SGSN(const PDU__L3__MS__SGSN& pdu) {
  TTCN_Location current_location("MobileL3_Types", 0, TTCN_Location::LOCATION_FUNCTION, "enc_PDU_L3_MS_SGSN");
  Writer w;
  const L3__MS__SGSN__Messages& m = pdu.msgs();
  switch (m.get_selection()) {
    case L3__MS__SGSN__Messages_info::ALT_attachRequest:
      header(w, pdu.skipIndicator(), PD_GMM, 0x01);
      put_attach_request(w, m.attachRequest());
      break;
    case L3__MS__SGSN__Messages_info::ALT_routingAreaUpdateRequest:
      header(w, pdu.skipIndicator(), PD_GMM, 0x08);
      put_routing_area_update_request(w, m.routingAreaUpdateRequest());
      break;
    case L3__MS__SGSN__Messages_info::ALT_detachRequest:
      header(w, pdu.skipIndicator(), PD_GMM, 0x05);
      put_detach_request(w, m.detachRequest());
      break;
    default:
      TTCN_error("Encoding a layer 3 message: the message is an unbound value.");
  }
  return w.result();
}

KIT_MODULE_OBJECT("MobileL3_Types");

void pre_init_module() {
  // The encoders are registered under their TTCN-3 names, in which each doubled underscore of the
  // C++ name is a single one.
  kit::pre_init(module_object, {&MobileL3__MM__Types::module_object, &MobileL3__GMM__SM__Types::module_object},
                {{"enc_PDU_ML3_MS_NW", (genericfunc_t)&enc__PDU__ML3__MS__NW},
                 {"enc_PDU_L3_MS_SGSN", (genericfunc_t)&enc__PDU__L3__MS__SGSN}});
}

void post_init_module() {
  kit::post_init(module_object, {&MobileL3__MM__Types::module_object, &MobileL3__GMM__SM__Types::module_object});
}

}  // namespace MobileL3__Types
