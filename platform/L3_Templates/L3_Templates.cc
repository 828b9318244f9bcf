/*
 * Builds send templates for the layer 3 messages with which a mobile registers, asks for service,
 * answers a page or detaches, on both the CS and the PS side. A caller first makes a mobile
 * identity with one of the identity functions and passes it to a message function, which adds the
 * fixed capabilities from the tables below. The TMSI and the NRI container are cut from the same
 * generated value, so they agree when given the same arguments. Default arguments live in
 * module-level objects that post_init_module fills, so the functions that use them must not be
 * called before it has run.
 */
#include "platform/L3_Templates/L3_Templates.hh"

#include "kit/hand_written_module.hh"
#include "kit/module_value.hh"
#include "platform/Vexolan_Types/Vexolan_Types.hh"

namespace L3__Templates {

// Shared by the template locations and the module object, so that both report the same module
// name.
static const char module_name[] = "L3_Templates";

// The digest that identifies this module's source to the runtime.
static const unsigned char module_checksum[] = {0x4c, 0x33, 0x5f, 0x54, 0x65, 0x6d, 0x70, 0x6c,
                                                0x61, 0x74, 0x65, 0x73, 0x00, 0x01, 0x00, 0x00};

namespace {

// What the mobile says of itself where a template's caller does not: no ciphering key (7),
// classmark 1 and 2 of an R99 mobile with controlled early classmark sending and A5/1, GEA/1 to
// GEA/3 and SMS over both channels, no DRX, and a radio access capability of GSM E with UMTS FDD.
constexpr int NO_KEY = 7;
const unsigned char CLASSMARK1[] = {0x57};
// The first octet is the same as CLASSMARK1, so the mobile describes itself alike whichever
// classmark a message carries. Change the two together.
const unsigned char CLASSMARK2[] = {0x57, 0x58, 0xa6};
const unsigned char MS_NETWORK_CAPABILITY[] = {0xe5, 0xe0};
const unsigned char NO_DRX[] = {0x00, 0x00};
const unsigned char RADIO_ACCESS_CAPABILITY[] = {0x13, 0x33, 0x03, 0x06, 0x00};
// The old location area of ts_LU_REQ when the caller names none; post_init_module copies it into
// the default argument.
const unsigned char LAC[] = {0x2a, 0x2a};

// Takes the table by reference so that N is deduced from its type: CLASSMARK2 gives three octets
// without a separate count that could drift from the table. A plain pointer does not compile here.
template <std::size_t N>
OCTETSTRING octets(const unsigned char (&o)[N]) {
  return OCTETSTRING((int)N, o);
}

// Wraps a finished identity value in its length-value form. The IMSI and TMSI functions both end
// here, so the placeholder length is set in one place.
MobileIdentityLV_template identity_lv(const MobileIdentityV_template& v) {
  MobileIdentityLV_template t;
  t.lengthIndicator() = 0;
  t.mobileIdentityV() = v;
  return t;
}

// CM Service Request and Paging Response carry classmark 2 as a mandatory length-value element,
// built here. The optional type-length-value form in the GMM requests has another type and comes
// from the caller.
MobileStationClassmark2__LV_template classmark2_lv() {
  MobileStationClassmark2__LV_template t;
  t.lengthIndicator() = 0;
  t.classmark() = octets(CLASSMARK2);
  return t;
}

// Used by both Attach and Routing Area Update Requests, so a mobile that attaches and then updates
// reports the same radio capability.
MSRadioAccessCapabilityLV_template radio_access_capability() {
  MSRadioAccessCapabilityLV_template t;
  t.lengthIndicator() = 0;
  t.msRadioAccessCapability() = octets(RADIO_ACCESS_CAPABILITY);
  return t;
}

// The optional IEs that Attach and Routing Area Update Requests share, as the caller gives them.
template <class M>
void optional_ies(M& m, const MobileStationClassmark2__TLV_template& cm2_tlv,
                  const MobileStationClassmark3__TLV_template& cm3_tlv,
                  const NetworkResourceIdentifierContainerTLV_template& nri, const P__TMSISignatureTV_template& p_tmsi_sig,
                  const P__TMSITypeTV_template& p_tmsi_type, const MobileIdentityTLV_template& add_p_tmsi,
                  const RoutingAreaIdentificationTLV_template& add_rai) {
  // Each field is assigned even when its argument is omit: a template field that is never set
  // stays uninitialized, and sending such a template is a runtime error, whereas omit leaves the
  // element out. M can be either request type because both use these field names.
  m.oldPTMSISignature() = p_tmsi_sig;
  m.mobileStationClassmark2() = cm2_tlv;
  m.mobileStationClassmark3() = cm3_tlv;
  m.additionalMobileIdentity() = add_p_tmsi;
  m.additionalOldRoutingAreaId() = add_rai;
  m.ptmsiType() = p_tmsi_type;
  m.tmsiBasedNRIContainer() = nri;
}

// The TMSI of suffix 0 with this NRI: the one function both the TMSI and the NRI container
// come from.
OCTETSTRING tmsi_of(const INTEGER& nri, const INTEGER& nri_bitlen) {
  return Vexolan__Types::f__gen__tmsi(0, nri, nri_bitlen, 0);
}

}  // namespace

// ---- Mobile identities ----

MobileIdentityLV_template ts__MI__IMSI__LV(const HEXSTRING& imsi_digits) {
  kit::TemplateLocation loc(module_name, "ts_MI_IMSI_LV");
  MobileIdentityV_template v;
  v.typeOfIdentity() = IDENTITY_IMSI;
  // Calling imsi() on the union template also selects that alternative, so the reference must be
  // taken before the fields are filled. The type of identity set above has to name the same
  // alternative.
  IdentityDigits_template& id = v.oddEvenInd__identity().imsi();
  // The flag is true for an odd number of digits: 15 digits give 15 % 2 == 1 and true, 14 give
  // false. It has to follow the digits, since it tells a receiver whether the last half octet is a
  // digit or filler.
  id.oddevenIndicator() = imsi_digits.lengthof() % 2 == 1;
  id.digits() = imsi_digits;
  return identity_lv(v);
}

MobileIdentityLV_template ts__MI__TMSI__LV(const OCTETSTRING& tmsi) {
  kit::TemplateLocation loc(module_name, "ts_MI_TMSI_LV");
  MobileIdentityV_template v;
  v.typeOfIdentity() = IDENTITY_TMSI;
  TMSI__PTMSI__L3_template& id = v.oddEvenInd__identity().tmsi__ptmsi();
  // A TMSI is whole octets with no odd digit to announce, so the flag is constant here, unlike in
  // the IMSI form.
  id.oddevenIndicator() = false;
  id.octets() = tmsi;
  return identity_lv(v);
}

// The object has two names: post_init_module writes it through the prefixed one, while the header
// offers the unprefixed one as a const reference for use as a default argument. The other module
// values below follow the same pattern.
KIT_MODULE_VALUE(const_, INTEGER, ts__MI__TMSI__NRI__LV_nri__bitlen_defval)
MobileIdentityLV_template ts__MI__TMSI__NRI__LV(const INTEGER& nri, const INTEGER& nri_bitlen) {
  kit::TemplateLocation loc(module_name, "ts_MI_TMSI_NRI_LV");
  // Goes through the plain TMSI function so that a generated TMSI and one given by the caller are
  // laid out identically.
  return ts__MI__TMSI__LV(tmsi_of(nri, nri_bitlen));
}

MobileIdentityTLV_template ts__MI__TLV(const MobileIdentityV_template& mi) {
  kit::TemplateLocation loc(module_name, "ts_MI_TLV");
  MobileIdentityTLV_template t;
  // The explicit length of 1 takes just the identifier octet and leaves out the string literal's
  // terminating zero.
  t.elementIdentifier() = OCTETSTRING(1, (const unsigned char*)"\x18");
  t.lengthIndicator() = 0;
  t.mobileIdentityV() = mi;
  return t;
}

// ---- CS messages ----

KIT_MODULE_VALUE(const_, OCTETSTRING, ts__LU__REQ_lac_defval)
PDU__ML3__MS__NW_template ts__LU__REQ(const LocationUpdatingType& lu_type, const MobileIdentityLV_template& mi_lv,
                                      const OCTETSTRING& plmn, const OCTETSTRING& lac) {
  kit::TemplateLocation loc(module_name, "ts_LU_REQ");
  PDU__ML3__MS__NW_template t;
  t.skipIndicator() = 0;
  // Taking this reference selects the message alternative inside t, and the assignments through m
  // then write straight into t. The other message functions work the same way.
  LocationUpdatingRequest_template& m = t.msgs().locationUpdatingRequest();
  m.locationUpdatingType() = lu_type;
  m.followOnRequest() = false;
  m.cipheringKeySequenceNumber() = NO_KEY;
  // The old location area is given in two parts: plmn is expected already encoded as three octets,
  // so digit strings must be converted by the caller first.
  m.locationAreaIdentification().mcc__mnc() = plmn;
  m.locationAreaIdentification().lac() = lac;
  m.mobileStationClassmark1() = octets(CLASSMARK1);
  m.mobileIdentityLV() = mi_lv;
  // Set to omit explicitly, because an optional field left untouched would make the whole template
  // unusable for sending.
  m.classmarkInformationType2__forUMTS() = OMIT_VALUE;
  return t;
}

PDU__ML3__MS__NW_template ts__CM__SERV__REQ(const CmServiceType& serv_type, const MobileIdentityLV_template& mi_lv) {
  kit::TemplateLocation loc(module_name, "ts_CM_SERV_REQ");
  PDU__ML3__MS__NW_template t;
  t.skipIndicator() = 0;
  CMServiceRequest_template& m = t.msgs().cMServiceRequest();
  m.cm__ServiceType() = serv_type;
  m.cipheringKeySequenceNumber() = NO_KEY;
  m.mobileStationClassmark2() = classmark2_lv();
  m.mobileIdentityLV() = mi_lv;
  return t;
}

PDU__ML3__MS__NW_template ts__PAG__RESP(const MobileIdentityLV_template& mi_lv) {
  kit::TemplateLocation loc(module_name, "ts_PAG_RESP");
  PDU__ML3__MS__NW_template t;
  t.skipIndicator() = 0;
  PagingResponse_template& m = t.msgs().pagingResponse();
  m.cipheringKeySequenceNumber() = NO_KEY;
  m.mobileStationClassmark2() = classmark2_lv();
  m.mobileIdentityLV() = mi_lv;
  return t;
}

KIT_MODULE_VALUE(const_, OCTETSTRING, ts__ML3__MO__MM__IMSI__DET__Ind_cm1_defval)
PDU__ML3__MS__NW_template ts__ML3__MO__MM__IMSI__DET__Ind(const MobileIdentityLV_template& mi_lv,
                                                          const OCTETSTRING& cm1) {
  kit::TemplateLocation loc(module_name, "ts_ML3_MO_MM_IMSI_DET_Ind");
  PDU__ML3__MS__NW_template t;
  t.skipIndicator() = 0;
  IMSI__DetachIndication_template& m = t.msgs().iMSI__DetachIndication();
  // Here the classmark is the caller's to choose, while ts_LU_REQ always sends CLASSMARK1; the
  // default argument holds the same octet, so the two agree unless a caller says otherwise.
  m.mobileStationClassmark1() = cm1;
  m.mobileIdentityLV() = mi_lv;
  return t;
}

// ---- PS messages ----

KIT_MODULE_VALUE(const_, INTEGER, ts__GMM__NRI_nri__bitlen_defval)
NetworkResourceIdentifierContainerTLV_template ts__GMM__NRI(const INTEGER& nri, const INTEGER& nri_bitlen) {
  kit::TemplateLocation loc(module_name, "ts_GMM_NRI");
  // Kept in a named local because the pointer below looks into its storage; a temporary would be
  // gone before the octets are read.
  const OCTETSTRING tmsi = tmsi_of(nri, nri_bitlen);
  const unsigned char* o = (const unsigned char*)tmsi;
  // Octet 0 holds bits 31 to 24 and is skipped, octet 1 holds bits 23 to 16, and the top two bits
  // of octet 2 are bits 15 and 14. With octets 1 and 2 equal to 0x2a and 0xc0 this gives 168 | 3 =
  // 171. The largest result is 1023, which just fits the ten bits asked of int2bit.
  const int bits_23_to_14 = (o[1] << 2) | (o[2] >> 6);
  NetworkResourceIdentifierContainerTLV_template t;
  t.elementIdentifier() = OCTETSTRING(1, (const unsigned char*)"\x10");
  t.lengthIndicator() = 0;
  // The width is ten bits whatever nri_bitlen is. With a shorter NRI of 8 bits, the last two bits
  // are those that follow the NRI in the generated TMSI.
  t.nriContainerValue() = int2bit(bits_23_to_14, 10);
  return t;
}

KIT_MODULE_VALUE(const_, BOOLEAN, ts__GMM__ATTACH__REQ_combined_defval)
KIT_MODULE_VALUE(const_, BOOLEAN, ts__GMM__ATTACH__REQ_follow__on__pending_defval)
KIT_MODULE_VALUE(template_, MobileStationClassmark2__TLV_template, ts__GMM__ATTACH__REQ_cm2__tlv_defval)
KIT_MODULE_VALUE(template_, MobileStationClassmark3__TLV_template, ts__GMM__ATTACH__REQ_cm3__tlv_defval)
KIT_MODULE_VALUE(template_, NetworkResourceIdentifierContainerTLV_template, ts__GMM__ATTACH__REQ_nri_defval)
KIT_MODULE_VALUE(template_, P__TMSISignatureTV_template, ts__GMM__ATTACH__REQ_p__tmsi__sig_defval)
KIT_MODULE_VALUE(template_, P__TMSITypeTV_template, ts__GMM__ATTACH__REQ_p__tmsi__type_defval)
KIT_MODULE_VALUE(template_, MobileIdentityTLV_template, ts__GMM__ATTACH__REQ_add__p__tmsi_defval)
KIT_MODULE_VALUE(template_, RoutingAreaIdentificationTLV_template, ts__GMM__ATTACH__REQ_add__rai_defval)

PDU__L3__MS__SGSN_template ts__GMM__ATTACH__REQ(
    const MobileIdentityLV_template& mi_lv, const RoutingAreaIdentificationV_template& old_ra, const BOOLEAN& combined,
    const BOOLEAN& follow_on_pending, const MobileStationClassmark2__TLV_template& cm2_tlv,
    const MobileStationClassmark3__TLV_template& cm3_tlv, const NetworkResourceIdentifierContainerTLV_template& nri,
    const P__TMSISignatureTV_template& p_tmsi_sig, const P__TMSITypeTV_template& p_tmsi_type,
    const MobileIdentityTLV_template& add_p_tmsi, const RoutingAreaIdentificationTLV_template& add_rai) {
  kit::TemplateLocation loc(module_name, "ts_GMM_ATTACH_REQ");
  PDU__L3__MS__SGSN_template t;
  t.skipIndicator() = 0;
  AttachRequest_template& m = t.msgs().attachRequest();
  // The capability is mandatory in an Attach Request and so is filled in here; in the Routing Area
  // Update Request it is an optional element with its own identifier and a default argument.
  m.msNetworkCapability().lengthIndicator() = 0;
  m.msNetworkCapability().msNetworkCapability() = octets(MS_NETWORK_CAPABILITY);
  // The combined flag chooses between two attach types only. A combined attach does not bring in
  // further elements by itself; those still come from the optional arguments.
  m.attachType() = (bool)combined ? AttachTypeValue_info::COMBINED__GPRS__IMSI__ATTACH : AttachTypeValue_info::GPRS__ATTACH;
  m.followOnRequest() = follow_on_pending;
  m.gprsCKSN() = NO_KEY;
  m.drxParameter() = octets(NO_DRX);
  m.mobileIdentity() = mi_lv;
  m.oldRoutingAreaId() = old_ra;
  m.msRadioAccessCapability() = radio_access_capability();
  optional_ies(m, cm2_tlv, cm3_tlv, nri, p_tmsi_sig, p_tmsi_type, add_p_tmsi, add_rai);
  return t;
}

KIT_MODULE_VALUE(const_, BOOLEAN, ts__GMM__RAU__REQ_follow__on__pending_defval)
KIT_MODULE_VALUE(template_, MobileStationClassmark2__TLV_template, ts__GMM__RAU__REQ_cm2__tlv_defval)
KIT_MODULE_VALUE(template_, MobileStationClassmark3__TLV_template, ts__GMM__RAU__REQ_cm3__tlv_defval)
KIT_MODULE_VALUE(template_, MobileIdentityTLV_template, ts__GMM__RAU__REQ_p__tmsi_defval)
KIT_MODULE_VALUE(template_, NetworkResourceIdentifierContainerTLV_template, ts__GMM__RAU__REQ_nri_defval)
KIT_MODULE_VALUE(template_, P__TMSISignatureTV_template, ts__GMM__RAU__REQ_p__tmsi__sig_defval)
KIT_MODULE_VALUE(template_, P__TMSITypeTV_template, ts__GMM__RAU__REQ_p__tmsi__type_defval)
KIT_MODULE_VALUE(template_, MobileIdentityTLV_template, ts__GMM__RAU__REQ_add__p__tmsi_defval)
KIT_MODULE_VALUE(template_, RoutingAreaIdentificationTLV_template, ts__GMM__RAU__REQ_add__rai_defval)
KIT_MODULE_VALUE(template_, MSNetworkCapabilityTLV_template, ts__GMM__RAU__REQ_ms__network__cap_defval)

PDU__L3__MS__SGSN_template ts__GMM__RAU__REQ(
    const MobileIdentityLV_template& mi_lv, const GprsUpdateType& upd_type,
    const RoutingAreaIdentificationV_template& old_ra, const BOOLEAN& follow_on_pending,
    const MobileStationClassmark2__TLV_template& cm2_tlv, const MobileStationClassmark3__TLV_template& cm3_tlv,
    const MobileIdentityTLV_template& p_tmsi, const NetworkResourceIdentifierContainerTLV_template& nri,
    const P__TMSISignatureTV_template& p_tmsi_sig, const P__TMSITypeTV_template& p_tmsi_type,
    const MobileIdentityTLV_template& add_p_tmsi, const RoutingAreaIdentificationTLV_template& add_rai,
    const MSNetworkCapabilityTLV_template& ms_network_cap) {
  kit::TemplateLocation loc(module_name, "ts_GMM_RAU_REQ");
  PDU__L3__MS__SGSN_template t;
  t.skipIndicator() = 0;
  RoutingAreaUpdateRequest_template& m = t.msgs().routingAreaUpdateRequest();
  m.updateType() = upd_type;
  m.followOnRequest() = follow_on_pending;
  m.gprsCKSN() = NO_KEY;
  m.oldRoutingAreaId() = old_ra;
  m.msRadioAccessCapability() = radio_access_capability();
  // Only a plain omit triggers the fallback, which rewraps the value part of mi_lv with the P-TMSI
  // element's identifier. In that case mi_lv must be a specific template, since reading a field of
  // a wildcard is a runtime error. When p_tmsi is given, mi_lv is not used at all.
  if (p_tmsi.get_selection() == OMIT_VALUE)
    m.ptmsi() = ts__MI__TLV(mi_lv.mobileIdentityV());
  else
    m.ptmsi() = p_tmsi;
  m.msNetworkCapability() = ms_network_cap;
  // p_tmsi and add_p_tmsi have the same type, so exchanging them would still compile. Only the
  // additional identity belongs in this call; p_tmsi has been dealt with above.
  optional_ies(m, cm2_tlv, cm3_tlv, nri, p_tmsi_sig, p_tmsi_type, add_p_tmsi, add_rai);
  return t;
}

KIT_MODULE_VALUE(template_, P__TMSISignature2TLV_template, ts__GMM__DET__REQ__MO__mi_p__tmsi__sig_defval)
PDU__L3__MS__SGSN_template ts__GMM__DET__REQ__MO__mi(const DetachTypeMO& dtt, const BOOLEAN& power_off,
                                                     const MobileIdentityTLV_template& mi_tlv,
                                                     const P__TMSISignature2TLV_template& p_tmsi_sig) {
  kit::TemplateLocation loc(module_name, "ts_GMM_DET_REQ_MO_mi");
  PDU__L3__MS__SGSN_template t;
  t.skipIndicator() = 0;
  DetachRequest__MS__SGSN_template& m = t.msgs().detachRequest();
  m.detachType() = dtt;
  m.powerOff() = power_off;
  // The identity is already in type-length-value form, so a caller holding a bare identity value
  // can prepare it with ts_MI_TLV.
  m.ptmsi() = mi_tlv;
  m.ptmsiSignature() = p_tmsi_sig;
  return t;
}

KIT_MODULE_OBJECT(module_name);

void pre_init_module() {
  kit::pre_init(module_object, {&Vexolan__Types::module_object, &MobileL3__Types::module_object});
}

void post_init_module() {
  // The defaults are filled in by this callback rather than by static initializers. A new default
  // argument needs an assignment here too, or callers that leave it out pass an unbound value.
  kit::post_init(module_object, {&Vexolan__Types::module_object, &MobileL3__Types::module_object}, [] {
    // Ten bits is also the width of the NRI container, so with the defaults the container holds
    // exactly the NRI and nothing of the bits after it.
    const_ts__MI__TMSI__NRI__LV_nri__bitlen_defval = 10;
    const_ts__GMM__NRI_nri__bitlen_defval = 10;
    const_ts__LU__REQ_lac_defval = octets(LAC);
    const_ts__ML3__MO__MM__IMSI__DET__Ind_cm1_defval = octets(CLASSMARK1);
    const_ts__GMM__ATTACH__REQ_combined_defval = false;
    const_ts__GMM__ATTACH__REQ_follow__on__pending_defval = false;
    const_ts__GMM__RAU__REQ_follow__on__pending_defval = false;
    // One loop is needed per element type, because the braced list must hold pointers of a single
    // type.
    for (auto* omitted : {&template_ts__GMM__ATTACH__REQ_cm2__tlv_defval, &template_ts__GMM__RAU__REQ_cm2__tlv_defval})
      *omitted = OMIT_VALUE;
    for (auto* omitted : {&template_ts__GMM__ATTACH__REQ_cm3__tlv_defval, &template_ts__GMM__RAU__REQ_cm3__tlv_defval})
      *omitted = OMIT_VALUE;
    for (auto* omitted : {&template_ts__GMM__ATTACH__REQ_nri_defval, &template_ts__GMM__RAU__REQ_nri_defval})
      *omitted = OMIT_VALUE;
    for (auto* omitted :
         {&template_ts__GMM__ATTACH__REQ_p__tmsi__sig_defval, &template_ts__GMM__RAU__REQ_p__tmsi__sig_defval})
      *omitted = OMIT_VALUE;
    for (auto* omitted :
         {&template_ts__GMM__ATTACH__REQ_p__tmsi__type_defval, &template_ts__GMM__RAU__REQ_p__tmsi__type_defval})
      *omitted = OMIT_VALUE;
    // The P-TMSI default of the Routing Area Update Request joins this list because it has the
    // same type. Its omit is what makes ts_GMM_RAU_REQ fall back to mi_lv.
    for (auto* omitted : {&template_ts__GMM__ATTACH__REQ_add__p__tmsi_defval,
                          &template_ts__GMM__RAU__REQ_add__p__tmsi_defval, &template_ts__GMM__RAU__REQ_p__tmsi_defval})
      *omitted = OMIT_VALUE;
    for (auto* omitted : {&template_ts__GMM__ATTACH__REQ_add__rai_defval, &template_ts__GMM__RAU__REQ_add__rai_defval})
      *omitted = OMIT_VALUE;
    template_ts__GMM__DET__REQ__MO__mi_p__tmsi__sig_defval = OMIT_VALUE;
    // Unlike the other optional elements, this one is sent by default, with the same capability
    // octets as in the Attach Request. A caller that wants it left out must pass omit. The
    // reference makes the assignments below write into the default object itself.
    MSNetworkCapabilityTLV_template& cap = template_ts__GMM__RAU__REQ_ms__network__cap_defval;
    cap.elementIdentifier() = OCTETSTRING(1, (const unsigned char*)"\x31");
    cap.lengthIndicator() = 0;
    cap.msNetworkCapability() = octets(MS_NETWORK_CAPABILITY);
  });
}

}  // namespace L3__Templates
