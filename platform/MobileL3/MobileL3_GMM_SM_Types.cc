/*
 * Writes the bodies of the Attach Request, Routing Area Update Request and Detach Request. Each
 * writer puts the mandatory fields first, without identifiers, then each optional IE that
 * kit::l3::present finds, with its identifier in front. The order of the statements is the order
 * on the wire, so moving a line changes the message. The elements shared with the CS side come
 * from MobileL3_CommonIE_Types, which is why that module is named in both init hooks.
 */
#include "platform/MobileL3/MobileL3_GMM_SM_Types.hh"

#include "kit/hand_written_module.hh"

namespace MobileL3__GMM__SM__Types {

using namespace MobileL3__CommonIE__Types;
using kit::l3::Writer;

// The digest that identifies this module's source to the runtime.
static const unsigned char module_checksum[] = {0x4d, 0x4c, 0x33, 0x5f, 0x47, 0x4d, 0x4d, 0x5f,
                                                0x53, 0x4d, 0x00, 0x00, 0x00, 0x01, 0x00, 0x00};

namespace {

// Gets its value in pre_init_module, not here. Outside this file it is reached only through the
// const reference below, so other modules can read it but not assign it.
DetachTypeMO const_c__GMM__DTT__MO__GPRS;

// The element identifiers of the optional IEs, as the message tables of 9.4.1 and 9.4.14 give
// them (a half-octet TV's in its upper half).
enum Iei {
  IEI_OLD_PTMSI_SIGNATURE = 0x19,
  IEI_PTMSI = 0x18,
  IEI_MS_NETWORK_CAPABILITY = 0x31,
  IEI_CLASSMARK2 = 0x11,
  IEI_CLASSMARK3 = 0x20,
  IEI_ADDITIONAL_MOBILE_IDENTITY = 0x1a,
  IEI_ADDITIONAL_OLD_RAI = 0x1b,
  // Only the upper half identifies this element; the lower half carries its value, so a type of 1
  // makes the single octet e1.
  IEI_PTMSI_TYPE = 0xe0,
  IEI_NRI_CONTAINER = 0x10,
  // The same value as IEI_OLD_PTMSI_SIGNATURE, but the Detach Request sends the signature with a
  // length octet, while the other two messages send it without one.
  IEI_PTMSI_SIGNATURE_2 = 0x19,
};

// The range keeps the number within three bits, so the top bit of its half octet stays 0. The
// value 7 says that the mobile has no key.
int cksn(const INTEGER& v) { return kit::l3::number(v, 0, 7, "the GPRS ciphering key sequence number"); }

// Puts the content only. The caller adds the framing, because the element is mandatory and
// untagged in an Attach Request but optional and tagged in a Routing Area Update Request.
void put_ms_network_capability(Writer& w, const OCTETSTRING& v) {
  w.value(kit::l3::octets(v, 1, 8, "the MS network capability"));
}

void put_old_ptmsi_signature(Writer& w, const P__TMSISignatureTV& v) {
  // No length octet follows: the receiver knows from the identifier that three octets come next,
  // so the exact size matters.
  w.octet(IEI_OLD_PTMSI_SIGNATURE);
  w.value(v.valueField(), 3, "the old P-TMSI signature");
}

void put_ptmsi_type(Writer& w, const P__TMSITypeTV& v) {
  w.octet(IEI_PTMSI_TYPE | kit::l3::number(v.ptmsiType(), 0, 1, "the P-TMSI type"));
}

// The ten bits of the container value in bits 8-1 of the first octet and 8-7 of the second; the
// rest is spare.
void put_nri_container(Writer& w, const NetworkResourceIdentifierContainerTLV& v) {
  const BITSTRING& bits = v.nriContainerValue();
  // The bound test comes first so that an unbound value gets this message and not the runtime's
  // own error from lengthof. Exactly ten bits are needed for the shifts below to put each bit in
  // its place.
  if (!bits.is_bound() || bits.lengthof() != 10)
    TTCN_error("Encoding a layer 3 message: the NRI container value is not 10 bits.");
  const int nri = (int)bit2int(bits);
  w.tlv(IEI_NRI_CONTAINER, "the NRI container", [&] {
    // For '1000000011'B, nri is 515: the upper eight bits give 80 and the lower two, moved to the
    // top, give c0.
    w.octet(nri >> 2);
    w.octet((nri & 0x03) << 6);
  });
}

// The IEs that Attach and Routing Area Update Requests share, after their identities, in the
// order both tables give them.
template <class M>
void put_shared_tail(Writer& w, const M& v) {
  // Works for any message type that has these two optional fields under these names.
  if (auto id = kit::l3::present(v.additionalMobileIdentity()))
    put_mobile_identity_tlv(w, IEI_ADDITIONAL_MOBILE_IDENTITY, *id, "the additional mobile identity");
  if (auto rai = kit::l3::present(v.additionalOldRoutingAreaId())) put_rai_tlv(w, IEI_ADDITIONAL_OLD_RAI, *rai);
}

}  // namespace

const DetachTypeMO& c__GMM__DTT__MO__GPRS = const_c__GMM__DTT__MO__GPRS;

void put_attach_request(Writer& w, const AttachRequest& v) {
  // Comes before the attach type and carries a length but no identifier, since it is mandatory
  // here.
  w.lv("the MS network capability", [&] { put_ms_network_capability(w, v.msNetworkCapability().msNetworkCapability()); });
  const int type = kit::l3::item(v.attachType(), "the attach type");
  const bool follow_on = kit::l3::flag(v.followOnRequest(), "the follow-on request");
  // The follow-on flag is bit 4, above the three type bits, and the key number fills the upper
  // half. Type 1 with follow-on set and key number 7 gives 79.
  w.halves((follow_on ? 0x08 : 0) | type, cksn(v.gprsCKSN()));
  w.value(v.drxParameter(), 2, "the DRX parameter");
  put_mobile_identity_lv(w, v.mobileIdentity(), "the mobile identity");
  put_rai(w, v.oldRoutingAreaId());
  w.lv("the MS radio access capability", [&] {
    w.value(kit::l3::octets(v.msRadioAccessCapability().msRadioAccessCapability(), 5, 51,
                            "the MS radio access capability"));
  });
  if (auto sig = kit::l3::present(v.oldPTMSISignature())) put_old_ptmsi_signature(w, *sig);
  if (auto cm2 = kit::l3::present(v.mobileStationClassmark2())) put_classmark2_tlv(w, IEI_CLASSMARK2, *cm2);
  if (auto cm3 = kit::l3::present(v.mobileStationClassmark3())) put_classmark3_tlv(w, IEI_CLASSMARK3, *cm3);
  // The shared IEs come after the classmarks here but before them in the Routing Area Update
  // Request, so the classmarks cannot move into the shared function.
  put_shared_tail(w, v);
  if (auto t = kit::l3::present(v.ptmsiType())) put_ptmsi_type(w, *t);
  if (auto nri = kit::l3::present(v.tmsiBasedNRIContainer())) put_nri_container(w, *nri);
}

void put_routing_area_update_request(Writer& w, const RoutingAreaUpdateRequest& v) {
  const int type = kit::l3::item(v.updateType(), "the update type");
  const bool follow_on = kit::l3::flag(v.followOnRequest(), "the follow-on request");
  w.halves((follow_on ? 0x08 : 0) | type, cksn(v.gprsCKSN()));
  put_rai(w, v.oldRoutingAreaId());
  w.lv("the MS radio access capability", [&] {
    w.value(kit::l3::octets(v.msRadioAccessCapability().msRadioAccessCapability(), 5, 51,
                            "the MS radio access capability"));
  });
  if (auto sig = kit::l3::present(v.oldPTMSISignature())) put_old_ptmsi_signature(w, *sig);
  // There is no mandatory mobile identity in this message. A P-TMSI goes out as 18 05 f4 and its
  // four octets.
  if (auto id = kit::l3::present(v.ptmsi())) put_mobile_identity_tlv(w, IEI_PTMSI, *id, "the P-TMSI");
  if (auto cap = kit::l3::present(v.msNetworkCapability()))
    w.tlv(IEI_MS_NETWORK_CAPABILITY, "the MS network capability",
          [&] { put_ms_network_capability(w, cap->msNetworkCapability()); });
  put_shared_tail(w, v);
  if (auto cm2 = kit::l3::present(v.mobileStationClassmark2())) put_classmark2_tlv(w, IEI_CLASSMARK2, *cm2);
  if (auto cm3 = kit::l3::present(v.mobileStationClassmark3())) put_classmark3_tlv(w, IEI_CLASSMARK3, *cm3);
  if (auto t = kit::l3::present(v.ptmsiType())) put_ptmsi_type(w, *t);
  if (auto nri = kit::l3::present(v.tmsiBasedNRIContainer())) put_nri_container(w, *nri);
}

void put_detach_request(Writer& w, const DetachRequest__MS__SGSN& v) {
  const int type = kit::l3::item(v.detachType(), "the detach type");
  const bool power_off = kit::l3::flag(v.powerOff(), "the power-off flag");
  // Power-off takes the bit that follow-on has in the other two messages: type 1 with power-off
  // set gives 09.
  w.halves((power_off ? 0x08 : 0) | type, 0);  // the upper half is spare
  if (auto id = kit::l3::present(v.ptmsi())) put_mobile_identity_tlv(w, IEI_PTMSI, *id, "the P-TMSI");
  if (auto sig = kit::l3::present(v.ptmsiSignature()))
    w.tlv(IEI_PTMSI_SIGNATURE_2, "the P-TMSI signature", [&] { w.value(sig->valueField(), 3, "the P-TMSI signature"); });
}

KIT_MODULE_OBJECT("MobileL3_GMM_SM_Types");

void pre_init_module() {
  kit::pre_init(module_object, {&MobileL3__CommonIE__Types::module_object}, {}, {},
                [] { const_c__GMM__DTT__MO__GPRS = DetachTypeMO_info::GPRS__DETACH; });
}

void post_init_module() { kit::post_init(module_object, {&MobileL3__CommonIE__Types::module_object}); }

}  // namespace MobileL3__GMM__SM__Types
