/*
 * Writes the bodies of the CS messages that open a connection, field by field in wire order. The
 * caller has already put the protocol discriminator and message type into the same Writer.
 * Identities, location areas and classmark 2 go through the writers of MobileL3_CommonIE_Types,
 * and this code adds the half octets that carry the key number.
 */
#include "platform/MobileL3/MobileL3_MM_Types.hh"

#include "kit/hand_written_module.hh"

namespace MobileL3__MM__Types {

using namespace MobileL3__CommonIE__Types;
using kit::l3::Writer;

// The digest that identifies this module's source to the runtime.
static const unsigned char module_checksum[] = {0x4d, 0x4c, 0x33, 0x5f, 0x4d, 0x4d, 0x5f, 0x54,
                                                0x79, 0x70, 0x65, 0x73, 0x00, 0x01, 0x00, 0x00};

namespace {

// Ciphering key sequence number (10.5.1.2): three bits, 7 when the mobile has no key.
int cksn(const INTEGER& v) { return kit::l3::number(v, 0, 7, "the ciphering key sequence number"); }

}  // namespace

void put_location_updating_request(Writer& w, const LocationUpdatingRequest& v) {
  const int type = kit::l3::item(v.locationUpdatingType(), "the location updating type");
  const bool follow_on = kit::l3::flag(v.followOnRequest(), "the follow-on request");
  // Type 2 without follow-on and with key number 7 gives 72; setting follow-on makes it 7a.
  w.halves((follow_on ? 0x08 : 0) | type, cksn(v.cipheringKeySequenceNumber()));
  put_lai(w, v.locationAreaIdentification());
  w.value(v.mobileStationClassmark1(), 1, "classmark 1");
  put_mobile_identity_lv(w, v.mobileIdentityLV(), "the mobile identity");
  // The identifier is the caller's to give because it belongs to the message: classmark 2 is
  // tagged 33 here but 11 in the PS requests.
  if (auto cm2 = kit::l3::present(v.classmarkInformationType2__forUMTS())) put_classmark2_tlv(w, 0x33, *cm2);
}

void put_cm_service_request(Writer& w, const CMServiceRequest& v) {
  // The service type has the whole lower half, with no flag in bit 4. Type 1 with key number 7
  // gives 71.
  w.halves(kit::l3::item(v.cm__ServiceType(), "the CM service type"), cksn(v.cipheringKeySequenceNumber()));
  put_classmark2_lv(w, v.mobileStationClassmark2());
  put_mobile_identity_lv(w, v.mobileIdentityLV(), "the mobile identity");
}

void put_imsi_detach_indication(Writer& w, const IMSI__DetachIndication& v) {
  // No key number is sent in this message, so the body starts directly with the one octet of
  // classmark 1.
  w.value(v.mobileStationClassmark1(), 1, "classmark 1");
  put_mobile_identity_lv(w, v.mobileIdentityLV(), "the mobile identity");
}

void put_paging_response(Writer& w, const PagingResponse& v) {
  // The key number sits in the lower half here, the reverse of the other messages: 7 gives 07, not
  // 70.
  w.halves(cksn(v.cipheringKeySequenceNumber()), 0);  // the upper half is spare
  put_classmark2_lv(w, v.mobileStationClassmark2());
  put_mobile_identity_lv(w, v.mobileIdentityLV(), "the mobile identity");
}

KIT_MODULE_OBJECT("MobileL3_MM_Types");

void pre_init_module() { kit::pre_init(module_object, {&MobileL3__CommonIE__Types::module_object}, {}); }

void post_init_module() { kit::post_init(module_object, {&MobileL3__CommonIE__Types::module_object}); }

}  // namespace MobileL3__MM__Types
