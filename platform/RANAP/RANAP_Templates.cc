// RANAP_Templates: building the suite's RANAP values from their parameters (see the header).
#include "platform/RANAP/RANAP_Templates.hh"

#include "kit/hand_written_module.hh"
#include "kit/ie_templates.hh"

#include <arpa/inet.h>

namespace RANAP__Templates {

namespace {

using namespace RANAP__Constants;
using namespace RANAP__IEs;

// Short names for the two criticalities used below. A message carries criticality at two levels,
// one on each IE (`add_ie`) and one on the whole procedure (`envelope`), and the two are chosen
// independently.
constexpr Criticality::enum_type reject = Criticality::reject, ignore = Criticality::ignore;

using kit::add_ie;
using kit::element_template_t;
using kit::envelope;
using kit::ie_template;
using kit::with_others;

// A RAB list of one item: one IE container holding the item's IE.
template <class List, class Fill>
List one_item(const INTEGER& id, Fill&& fill) {
  // NULL_VALUE makes the list bound but empty; indexing element 0 then grows it to one element,
  // which is itself a container that takes the IE. A list left merely declared would be unbound,
  // not empty.
  List list(NULL_VALUE);
  add_ie(list[0], id, ignore, fill);
  return list;
}

// Puts the number into one alternative of the cause union: `nas` wins over `misc`, and with both
// false it is a radio network cause. So cause_of(83, true) gives nAS 83, cause_of(113, false,
// true) gives misc 113 and cause_of(46, false) gives radioNetwork 46. The number is not checked
// against the alternative here, so a new caller must pair them correctly.
Cause cause_of(int number, bool nas, bool misc = false) {
  Cause c;
  if (nas)
    c.nAS() = number;
  else if (misc)
    c.misc() = number;
  else
    c.radioNetwork() = number;
  return c;
}

}  // namespace

// ---- Causes ----
Cause ts__RanapCause__nas__normal() { return cause_of(83, true); }
Cause ts__RanapCause__radio__conn__lost() { return cause_of(46, false); }
Cause ts__RanapCause__radio__conn__release() { return cause_of(40, false); }
Cause ts__RanapCause__radio__rab__preempted() { return cause_of(1, false); }
Cause ts__RanapCause__om__intervention() { return cause_of(113, false, true); }

// ---- Identities and areas ----
LAI ts__RANAP__LAI(const OCTETSTRING& plmn, const OCTETSTRING& lac) { return LAI(plmn, lac, OMIT_VALUE); }
RAI ts__RANAP__RAI(const LAI& lai, const OCTETSTRING& rac) { return RAI(lai, rac, OMIT_VALUE); }
PagingAreaID ts__RANAP__PagingAreaID__LAI(const LAI& lai) {
  PagingAreaID p;
  // Writing through an alternative's accessor is what selects it in the union. The same pattern
  // picks rAI, tMSI, bindingID and gTP__TEI in the builders below.
  p.lAI() = lai;
  return p;
}
PagingAreaID ts__RANAP__PagingAreaID__RAI(const RAI& rai) {
  PagingAreaID p;
  p.rAI() = rai;
  return p;
}
TemporaryUE__ID ts__RANAP__TemporaryUE__ID__TMSI(const OCTETSTRING& tmsi) {
  TemporaryUE__ID t;
  t.tMSI() = tmsi;
  return t;
}

// ---- RABs ----
BITSTRING t__RAB__id(int rab_id) { return int2bit(rab_id, 8); }

BITSTRING f__ts__RAB__TLA(const CHARSTRING& ip) {
  unsigned char address[16];
  if (inet_pton(AF_INET, (const char*)ip, address) == 1) return oct2bit(OCTETSTRING(4, address));
  if (inet_pton(AF_INET6, (const char*)ip, address) == 1) return oct2bit(OCTETSTRING(16, address));
  // TTCN_error throws and does not return, which is why no return statement follows it.
  TTCN_error("f_ts_RAB_TLA: \"%s\" is no IPv4 or IPv6 address.", (const char*)ip);
}

// int2oct writes the most significant octet first: port 4000 is 0x0FA0, so the binding ID is 0F A0
// 00 00. The port has to fit two octets (0 to 65535); int2oct raises a dynamic error for a
// negative or larger value.
IuTransportAssociation t__RAB__binding__port(int port) {
  IuTransportAssociation a;
  a.bindingID() = int2oct(port, 2) + int2oct(0, 2);
  return a;
}

// The other alternative of the transport association: a GTP tunnel endpoint identifier in place of
// a binding ID, its octets taken as given with no check of their length.
IuTransportAssociation t__RAB__gtp__tei(const OCTETSTRING& tei) {
  IuTransportAssociation a;
  a.gTP__TEI() = tei;
  return a;
}

namespace {

// Builds the SDU parameters of one RAB subflow. The residual bit error ratio is given as mantissa
// and exponent, with the exponent counted as a negative power of ten: 1 and 5 mean 1 in 100000.
// `sizes` are the subflow's SDU sizes in bits, one format for each in the order given.
SDU__Parameters_0 subflow(const OPTIONAL<SDU__ErrorRatio>& error_ratio, int ber_mantissa, int ber_exponent,
                          DeliveryOfErroneousSDU::enum_type delivery, std::initializer_list<int> sizes, int bit_rate) {
  // Starts as omitted and is set only when there are sizes, so an empty `sizes` leaves the field
  // out of the message instead of sending a list with nothing in it.
  OPTIONAL<SDU__FormatInformationParameters> formats(OMIT_VALUE);
  if (sizes.size() > 0) {
    SDU__FormatInformationParameters f(NULL_VALUE);
    for (int size : sizes) {
      // The count is read before this format is appended, so 2 means that the third one is being
      // built. Only that one can carry the rate, and only when `bit_rate` is above 0: sizes 0, 39,
      // 81 with rate 12200 give 0 and 39 without a rate and 81 with 12200. A `bit_rate` passed
      // with fewer than three sizes has no effect.
      const OPTIONAL<INTEGER> rate = f.n_elements() == 2 && bit_rate > 0 ? OPTIONAL<INTEGER>(bit_rate)
                                                                       : OPTIONAL<INTEGER>(OMIT_VALUE);
      // Indexing one past the end appends an element, so the formats keep the order of `sizes`.
      f[f.n_elements()] = SDU__FormatInformationParameters_0(INTEGER(size), rate, OMIT_VALUE);
    }
    formats = f;
  }
  return SDU__Parameters_0(error_ratio, ResidualBitErrorRatio(ber_mantissa, ber_exponent, OMIT_VALUE),
                           DeliveryOfErroneousSDU(delivery), formats, OMIT_VALUE);
}

// Shared by the PS and the CS parameters, so a change here alters both. The bearer may not
// pre-empt others, may not be pre-empted itself and is not to be queued when resources are short.
AllocationOrRetentionPriority lowest_priority() {
  return AllocationOrRetentionPriority(15, Pre__emptionCapability::shall__not__trigger__pre__emption,
                                       Pre__emptionVulnerability::not__pre__emptable,
                                       QueuingAllowed::queueing__not__allowed, OMIT_VALUE);
}

}  // namespace

// Parameters of a background bearer: it has no guaranteed bit rate and no transfer delay, so both
// fields are omitted. The constructor takes its fields by position, so each OMIT_VALUE holds the
// place of one optional field and must not be dropped or moved.
RAB__Parameters ts__RabParams() {
  RAB__Parameter__MaxBitrateList max(NULL_VALUE);
  max[0] = 16000000;
  max[1] = 8640000;
  SDU__Parameters sdu(NULL_VALUE);
  // An SDU error ratio of 1 in 10000, erroneous SDUs not delivered, and no fixed SDU sizes: the
  // empty list makes `subflow` omit the formats.
  sdu[0] = subflow(SDU__ErrorRatio(1, 4, OMIT_VALUE), 1, 5, DeliveryOfErroneousSDU::no, {}, 0);
  // The maximum SDU size is in bits: 12000 bits are 1500 octets.
  return RAB__Parameters(TrafficClass::background, RAB__AsymmetryIndicator::symmetric__bidirectional, max, OMIT_VALUE,
                         DeliveryOrder::delivery__order__not__requested, 12000, sdu, OMIT_VALUE, OMIT_VALUE,
                         lowest_priority(), OMIT_VALUE, OMIT_VALUE, OMIT_VALUE);
}

// AMR 12.2 kbit/s in three subflows (classes A, B and C), with the SID and the no-data formats.
RAB__Parameters ts__RabParams__cs() {
  // The maximum and the guaranteed rate are both 12200 bit/s, since conversational speech needs
  // its full rate all the time. A change of codec rate has to reach both lists, the rate passed to
  // the first subflow and the SDU size below.
  RAB__Parameter__MaxBitrateList max(NULL_VALUE);
  max[0] = 12200;
  RAB__Parameter__GuaranteedBitrateList guaranteed(NULL_VALUE);
  guaranteed[0] = 12200;
  SDU__Parameters sdu(NULL_VALUE);
  sdu[0] = subflow(SDU__ErrorRatio(7, 3, OMIT_VALUE), 1, 6, DeliveryOfErroneousSDU::yes, {0, 39, 81}, 12200);
  // This subflow and the next do without error detection, so they have no SDU error ratio to state
  // and omit it. The first one asks for detection and must give a ratio (7 in 1000). Keep the
  // ratio and the delivery setting in step when changing either.
  sdu[1] = subflow(OMIT_VALUE, 1, 3, DeliveryOfErroneousSDU::no__error__detection__consideration, {0, 103, 0}, 0);
  sdu[2] = subflow(OMIT_VALUE, 5, 3, DeliveryOfErroneousSDU::no__error__detection__consideration, {0, 60, 0}, 0);
  // 244 bits are one 20 ms speech frame at the full rate: 12200 x 0.02 = 244, which is also the
  // sum of the subflows' largest sizes, 81 + 103 + 60. The transfer delay of 80 is in
  // milliseconds.
  return RAB__Parameters(TrafficClass::conversational, RAB__AsymmetryIndicator::symmetric__bidirectional, max,
                         guaranteed, DeliveryOrder::delivery__order__not__requested, 244, sdu, INTEGER(80), OMIT_VALUE,
                         lowest_priority(), SourceStatisticsDescriptor(SourceStatisticsDescriptor::speech),
                         RelocationRequirement(RelocationRequirement::none), OMIT_VALUE);
}

// Chooses between support mode for predefined SDU sizes and transparent mode. The mode versions
// are a string of 16 bits with only the last one set, whichever mode is chosen. The octets are
// passed with an explicit length of 2 because the first is zero and would end an ordinary C
// string.
UserPlaneInformation ts__UserPlaneInfo(bool support_mode) {
  return UserPlaneInformation(support_mode ? UserPlaneMode::support__mode__for__predefined__SDU__sizes
                                           : UserPlaneMode::transparent__mode,
                              oct2bit(OCTETSTRING(2, (const unsigned char*)"\x00\x01")), OMIT_VALUE);
}

TransportLayerInformation ts__TLI(const BITSTRING& tla, const IuTransportAssociation& association) {
  return TransportLayerInformation(tla, association, OMIT_VALUE);
}

namespace {

// A setup item is a pair of values under one IE id, unlike the single-valued items that `one_item`
// builds. The first half is marked reject and the second ignore, so a receiver that cannot handle
// the first must refuse it, while the second may be passed over.
RAB__SetupOrModifyList setup_item(const RAB__SetupOrModifyItemFirst& first, const RAB__SetupOrModifyItemSecond& second) {
  RAB__SetupOrModifyList list(NULL_VALUE);
  // The outer index creates the item's container and the inner one the pair in it. The reference
  // stays good because the list does not grow again while it is in use.
  auto& pair = list[0][0];
  pair.id() = id__RAB__SetupOrModifyItem;
  pair.firstCriticality() = reject;
  pair.firstValue().rAB__SetupOrModifyItemFirst() = first;
  pair.secondCriticality() = ignore;
  pair.secondValue().rAB__SetupOrModifyItemSecond() = second;
  return list;
}

}  // namespace

// The speech parameters and support mode are fixed here, so callers choose only the RAB ID and the
// transport address and binding. The second half of the pair is still present, with each of its
// fields omitted.
RAB__SetupOrModifyList ts__RAB__SML(const BITSTRING& rab_id, const BITSTRING& tla, const IuTransportAssociation& binding_id) {
  return setup_item(RAB__SetupOrModifyItemFirst(rab_id, OMIT_VALUE, ts__RabParams__cs(), ts__UserPlaneInfo(true),
                                                ts__TLI(tla, binding_id), OMIT_VALUE, OMIT_VALUE),
                    RAB__SetupOrModifyItemSecond(OMIT_VALUE, OMIT_VALUE, OMIT_VALUE, OMIT_VALUE, OMIT_VALUE, OMIT_VALUE,
                                                 OMIT_VALUE));
}

// The user plane and transport information are handed on as they came, so an omitted one stays out
// of the item. This suits a change to a RAB that leaves those parts alone.
RAB__SetupOrModifyList ts__RAB__SML2(const BITSTRING& rab_id, const RAB__Parameters& rab_params,
                                   const OPTIONAL<UserPlaneInformation>& user_plane_info,
                                   const OPTIONAL<TransportLayerInformation>& transport_layer_info) {
  PDP__TypeInformation pdp(NULL_VALUE);
  pdp[0] = PDP__Type::ipv4;
  return setup_item(RAB__SetupOrModifyItemFirst(rab_id, OMIT_VALUE, rab_params, user_plane_info, transport_layer_info,
                                                OMIT_VALUE, OMIT_VALUE),
                    RAB__SetupOrModifyItemSecond(pdp, DataVolumeReportingIndication::do__not__report, OMIT_VALUE,
                                                 OMIT_VALUE, OMIT_VALUE, OMIT_VALUE, OMIT_VALUE));
}

RAB__SetupOrModifiedList ts__RAB__SMdL(const BITSTRING& rab_id, const BITSTRING& tla, const IuTransportAssociation& iu_ta) {
  return one_item<RAB__SetupOrModifiedList>(id__RAB__SetupOrModifiedItem, [&](auto& v) {
    v.rAB__SetupOrModifiedItem() = RAB__SetupOrModifiedItem(rab_id, tla, iu_ta, OMIT_VALUE, OMIT_VALUE);
  });
}

// Reports a RAB as set up or modified by its ID alone; both the transport address and the
// association are left out, where `ts__RAB__SMdL` gives both.
RAB__SetupOrModifiedList ts__RAB__SMdL__no__tla(const BITSTRING& rab_id) {
  return one_item<RAB__SetupOrModifiedList>(id__RAB__SetupOrModifiedItem, [&](auto& v) {
    v.rAB__SetupOrModifiedItem() = RAB__SetupOrModifiedItem(rab_id, OMIT_VALUE, OMIT_VALUE, OMIT_VALUE, OMIT_VALUE);
  });
}

RAB__ReleaseList ts__RAB__RL(const BITSTRING& rab_id, const Cause& cause) {
  return one_item<RAB__ReleaseList>(id__RAB__ReleaseItem,
                                    [&](auto& v) { v.rAB__ReleaseItem() = RAB__ReleaseItem(rab_id, cause, OMIT_VALUE); });
}

// Unlike the items to be released and the failed ones, a released item carries no cause. Its
// optional fields are omitted too, leaving only the RAB ID.
RAB__ReleasedList ts__RAB__RLD(const BITSTRING& rab_id) {
  return one_item<RAB__ReleasedList>(id__RAB__ReleasedItem, [&](auto& v) {
    v.rAB__ReleasedItem() = RAB__ReleasedItem(rab_id, OMIT_VALUE, OMIT_VALUE, OMIT_VALUE, OMIT_VALUE);
  });
}

RAB__FailedList ts__RAB__FL(const BITSTRING& rab_id, const Cause& cause) {
  return one_item<RAB__FailedList>(id__RAB__FailedItem,
                                   [&](auto& v) { v.rAB__FailedItem() = RAB__FailedItem(rab_id, cause, OMIT_VALUE); });
}

// ---- Messages ----
RANAP__PDU ts__RANAP__RabAssReq(const OPTIONAL<RAB__SetupOrModifyList>& rab_sml,
                                          const OPTIONAL<RAB__ReleaseList>& rab_rl, const OPTIONAL<RabAssReqExts>& exts) {
  // The message begins with an empty IE container and takes the extensions as given, present or
  // omitted; the other send builders begin the same way. Called with no arguments, it yields a
  // request with no IEs at all.
  RAB__AssignmentRequest m(NULL_VALUE, exts);
  auto& ies = m.protocolIEs();
  // Presence is tested before the value is read, because reading an omitted optional is a dynamic
  // error.
  if (rab_sml.is_present()) add_ie(ies, id__RAB__SetupOrModifyList, ignore, [&](auto& v) { v.rAB__SetupOrModifyList() = rab_sml(); });
  if (rab_rl.is_present()) add_ie(ies, id__RAB__ReleaseList, ignore, [&](auto& v) { v.rAB__ReleaseList() = rab_rl(); });
  RANAP__PDU pdu;
  envelope(pdu.initiatingMessage(), id__RAB__Assignment, reject, [&](auto& v) { v.rAB__AssignmentRequest() = m; });
  return pdu;
}

// Each list is added only if given, in the order set up, released, failed, so one response can
// report a mix of results for different RABs.
RANAP__PDU ts__RANAP__RabAssResp(const OPTIONAL<RAB__SetupOrModifiedList>& rab_sml,
                                            const OPTIONAL<RAB__ReleasedList>& rab_rl,
                                            const OPTIONAL<RAB__FailedList>& rab_fl, const OPTIONAL<RabAssRespExts>& exts) {
  RAB__AssignmentResponse m(NULL_VALUE, exts);
  auto& ies = m.protocolIEs();
  if (rab_sml.is_present())
    add_ie(ies, id__RAB__SetupOrModifiedList, ignore, [&](auto& v) { v.rAB__SetupOrModifiedList() = rab_sml(); });
  if (rab_rl.is_present()) add_ie(ies, id__RAB__ReleasedList, ignore, [&](auto& v) { v.rAB__ReleasedList() = rab_rl(); });
  if (rab_fl.is_present()) add_ie(ies, id__RAB__FailedList, ignore, [&](auto& v) { v.rAB__FailedList() = rab_fl(); });
  RANAP__PDU pdu;
  // RAB Assignment answers with the `outcome` kind, not `successfulOutcome`, because one request
  // may be answered by several responses. `tr__RANAP__RabAssResp` expects the same kind, so the
  // two have to change together.
  envelope(pdu.outcome(), id__RAB__Assignment, reject, [&](auto& v) { v.rAB__AssignmentResponse() = m; });
  return pdu;
}

// The command and its completion share the procedure code id__Iu__Release and are told apart by
// the kind: initiating message here, successful outcome in `ts__RANAP__IuReleaseComplete`.
RANAP__PDU ts__RANAP__IuReleaseCommand(const Cause& cause, const OPTIONAL<IuRelCmdExts>& exts) {
  Iu__ReleaseCommand m(NULL_VALUE, exts);
  add_ie(m.protocolIEs(), id__Cause, ignore, [&](auto& v) { v.cause() = cause; });
  RANAP__PDU pdu;
  envelope(pdu.initiatingMessage(), id__Iu__Release, reject, [&](auto& v) { v.iu__ReleaseCommand() = m; });
  return pdu;
}

RANAP__PDU ts__RANAP__IuReleaseComplete(const OPTIONAL<CriticalityDiagnostics>& crit_diag,
                                               const OPTIONAL<IuRelComplExts>& exts) {
  Iu__ReleaseComplete m(NULL_VALUE, exts);
  if (crit_diag.is_present())
    add_ie(m.protocolIEs(), id__CriticalityDiagnostics, ignore, [&](auto& v) { v.criticalityDiagnostics() = crit_diag(); });
  RANAP__PDU pdu;
  envelope(pdu.successfulOutcome(), id__Iu__Release, reject, [&](auto& v) { v.iu__ReleaseComplete() = m; });
  return pdu;
}

// This is a procedure of its own, with its own code and criticality ignore, and it has no response
// of its own. It asks the core network for a release, which then comes as an Iu Release Command.
RANAP__PDU ts__RANAP__IuReleaseRequest(const Cause& cause, const OPTIONAL<IuRelReqExts>& exts) {
  Iu__ReleaseRequest m(NULL_VALUE, exts);
  add_ie(m.protocolIEs(), id__Cause, ignore, [&](auto& v) { v.cause() = cause; });
  RANAP__PDU pdu;
  envelope(pdu.initiatingMessage(), id__Iu__ReleaseRequest, ignore, [&](auto& v) { v.iu__ReleaseRequest() = m; });
  return pdu;
}

RANAP__PDU f__ts__RANAP__Reset(const Cause& cause, CN__DomainIndicator::enum_type domain, const OPTIONAL<GlobalRNC__ID>& grnc_id,
                       const OPTIONAL<ResetExts>& exts) {
  Reset m(NULL_VALUE, exts);
  add_ie(m.protocolIEs(), id__Cause, ignore, [&](auto& v) { v.cause() = cause; });
  // The domain is marked reject while the other IEs here are ignore: a receiver that cannot
  // understand which domain is being reset must not carry on with the reset.
  add_ie(m.protocolIEs(), id__CN__DomainIndicator, reject, [&](auto& v) { v.cN__DomainIndicator() = domain; });
  if (grnc_id.is_present())
    add_ie(m.protocolIEs(), id__GlobalRNC__ID, ignore, [&](auto& v) { v.globalRNC__ID() = grnc_id(); });
  RANAP__PDU pdu;
  envelope(pdu.initiatingMessage(), id__Reset, reject, [&](auto& v) { v.reset() = m; });
  return pdu;
}

RANAP__PDU f__ts__RANAP__ResetAck(CN__DomainIndicator::enum_type domain, const OPTIONAL<GlobalRNC__ID>& grnc_id,
                                     const OPTIONAL<CriticalityDiagnostics>& crit_diag, const OPTIONAL<ResetAckExts>& exts) {
  ResetAcknowledge m(NULL_VALUE, exts);
  add_ie(m.protocolIEs(), id__CN__DomainIndicator, reject, [&](auto& v) { v.cN__DomainIndicator() = domain; });
  // The diagnostics go in before the RNC ID although the parameters come in the opposite order;
  // the order of the calls to `add_ie` decides the order in the message.
  if (crit_diag.is_present())
    add_ie(m.protocolIEs(), id__CriticalityDiagnostics, ignore, [&](auto& v) { v.criticalityDiagnostics() = crit_diag(); });
  if (grnc_id.is_present())
    add_ie(m.protocolIEs(), id__GlobalRNC__ID, ignore, [&](auto& v) { v.globalRNC__ID() = grnc_id(); });
  RANAP__PDU pdu;
  envelope(pdu.successfulOutcome(), id__Reset, reject, [&](auto& v) { v.resetAcknowledge() = m; });
  return pdu;
}

namespace {

// Builds the paging message behind the three public variants. A null pointer leaves its IE out:
// the plain variant passes two nulls and each of the others passes one address. The pointers refer
// to the callers' own parameters and are used only during the call. Domain and IMSI are present in
// each variant, since the IMSI identifies the subscriber even when a temporary identity is paged.
Paging paging(CN__DomainIndicator::enum_type domain, const OCTETSTRING& imsi, const TemporaryUE__ID* temp_ue_id,
              const PagingAreaID* area, const OPTIONAL<PagingExts>& exts) {
  Paging m(NULL_VALUE, exts);
  add_ie(m.protocolIEs(), id__CN__DomainIndicator, ignore, [&](auto& v) { v.cN__DomainIndicator() = domain; });
  add_ie(m.protocolIEs(), id__PermanentNAS__UE__ID, ignore, [&](auto& v) { v.permanentNAS__UE__ID().iMSI() = imsi; });
  if (temp_ue_id) add_ie(m.protocolIEs(), id__TemporaryUE__ID, ignore, [&](auto& v) { v.temporaryUE__ID() = *temp_ue_id; });
  if (area) add_ie(m.protocolIEs(), id__PagingAreaID, ignore, [&](auto& v) { v.pagingAreaID() = *area; });
  return m;
}

}  // namespace

RANAP__PDU ts__RANAP__Paging(CN__DomainIndicator::enum_type domain, const OCTETSTRING& imsi, const OPTIONAL<PagingExts>& exts) {
  RANAP__PDU pdu;
  envelope(pdu.initiatingMessage(), id__Paging, ignore, [&](auto& v) { v.paging() = paging(domain, imsi, nullptr, nullptr, exts); });
  return pdu;
}
RANAP__PDU ts__RANAP__Paging__temp__id(CN__DomainIndicator::enum_type domain, const OCTETSTRING& imsi,
                               const TemporaryUE__ID& temp_ue_id, const OPTIONAL<PagingExts>& exts) {
  RANAP__PDU pdu;
  envelope(pdu.initiatingMessage(), id__Paging, ignore, [&](auto& v) { v.paging() = paging(domain, imsi, &temp_ue_id, nullptr, exts); });
  return pdu;
}
RANAP__PDU ts__RANAP__Paging__pag__area__id(CN__DomainIndicator::enum_type domain, const OCTETSTRING& imsi,
                                   const PagingAreaID& pag_area_id, const OPTIONAL<PagingExts>& exts) {
  RANAP__PDU pdu;
  envelope(pdu.initiatingMessage(), id__Paging, ignore, [&](auto& v) { v.paging() = paging(domain, imsi, nullptr, &pag_area_id, exts); });
  return pdu;
}

RANAP__PDU ts__RANAP__CommonId(const OCTETSTRING& imsi, const OPTIONAL<CommonIdExts>& exts) {
  CommonID m(NULL_VALUE, exts);
  add_ie(m.protocolIEs(), id__PermanentNAS__UE__ID, ignore, [&](auto& v) { v.permanentNAS__UE__ID().iMSI() = imsi; });
  RANAP__PDU pdu;
  envelope(pdu.initiatingMessage(), id__CommonID, ignore, [&](auto& v) { v.commonID() = m; });
  return pdu;
}

namespace {

// Builds the first message of a UE for both domains; a null `rac` leaves out the routing area
// code, which only the PS domain has. The CS form therefore has six IEs and the PS form seven,
// with the RAC between LAI and SAI. The public functions below fix the domain and the RAC
// together, so the two cannot disagree.
InitialUE__Message initial_ue(CN__DomainIndicator::enum_type domain, const LAI& lai, const OCTETSTRING* rac,
                              const SAI& sai, const OCTETSTRING& nas_pdu, const BITSTRING& sigc_id,
                              const GlobalRNC__ID& grnc_id, const OPTIONAL<InitialUeExts>& exts) {
  InitialUE__Message m(NULL_VALUE, exts);
  auto& ies = m.protocolIEs();
  add_ie(ies, id__CN__DomainIndicator, ignore, [&](auto& v) { v.cN__DomainIndicator() = domain; });
  add_ie(ies, id__LAI, ignore, [&](auto& v) { v.lAI() = lai; });
  if (rac) add_ie(ies, id__RAC, ignore, [&](auto& v) { v.rAC() = *rac; });
  add_ie(ies, id__SAI, ignore, [&](auto& v) { v.sAI() = sai; });
  add_ie(ies, id__NAS__PDU, ignore, [&](auto& v) { v.nAS__PDU() = nas_pdu; });
  add_ie(ies, id__IuSigConId, ignore, [&](auto& v) { v.iuSignallingConnectionIdentifier() = sigc_id; });
  add_ie(ies, id__GlobalRNC__ID, ignore, [&](auto& v) { v.globalRNC__ID() = grnc_id; });
  return m;
}

}  // namespace

RANAP__PDU ts__RANAP__initialUE__CS(const LAI& lai, const SAI& sai, const OCTETSTRING& nas_pdu,
                                         const BITSTRING& sigc_id, const GlobalRNC__ID& grnc_id,
                                         const OPTIONAL<InitialUeExts>& exts) {
  RANAP__PDU pdu;
  envelope(pdu.initiatingMessage(), id__InitialUE__Message, ignore, [&](auto& v) { v.initialUE__Message() = initial_ue(CN__DomainIndicator::cs__domain, lai, nullptr, sai, nas_pdu, sigc_id, grnc_id, exts); });
  return pdu;
}

RANAP__PDU ts__RANAP__initialUE__PS(const LAI& lai, const OCTETSTRING& rac, const SAI& sai,
                                         const OCTETSTRING& nas_pdu, const BITSTRING& sigc_id,
                                         const GlobalRNC__ID& grnc_id, const OPTIONAL<InitialUeExts>& exts) {
  RANAP__PDU pdu;
  envelope(pdu.initiatingMessage(), id__InitialUE__Message, ignore, [&](auto& v) { v.initialUE__Message() = initial_ue(CN__DomainIndicator::ps__domain, lai, &rac, sai, nas_pdu, sigc_id, grnc_id, exts); });
  return pdu;
}

RANAP__PDU ts__RANAP__DirectTransfer(const OCTETSTRING& nas_pdu, const OPTIONAL<RANAP__IEs::SAPI>& sapi,
                                       const OPTIONAL<DirectTransferIEs>& ies, const OPTIONAL<DirectTransferExts>& exts) {
  DirectTransfer m(NULL_VALUE, exts);
  add_ie(m.protocolIEs(), id__NAS__PDU, ignore, [&](auto& v) { v.nAS__PDU() = nas_pdu; });
  // Copies the caller's IEs whole, with the id and criticality they already have. Each goes one
  // past the end, so with an LAI, an SAI and a SAPI given the order is NAS PDU, LAI, SAI, SAPI.
  // Nothing here stops the caller from passing an IE that is also added by this function.
  if (ies.is_present())
    for (int i = 0; i < ies().n_elements(); ++i) m.protocolIEs()[m.protocolIEs().n_elements()] = ies()[i];
  // Added after the copied IEs; moving this above the loop would put the SAPI ahead of them.
  if (sapi.is_present()) add_ie(m.protocolIEs(), id__SAPI, ignore, [&](auto& v) { v.sAPI() = sapi(); });
  RANAP__PDU pdu;
  envelope(pdu.initiatingMessage(), id__DirectTransfer, ignore, [&](auto& v) { v.directTransfer() = m; });
  return pdu;
}

// ---- Receive templates ----
namespace {

template <class Message, class... FieldTemplates>
typename Message::template_type with_ies(const FieldTemplates&... named) {
  using IEs = std::decay_t<decltype(std::declval<Message&>().protocolIEs())>;
  // The message type is named by the caller, and the type of its IE container is derived from it,
  // since each RANAP message has a container type of its own. The named IE templates must be of
  // that same type, which is what `field_of` provides.
  typename Message::template_type t;
  t.protocolIEs() = with_others<typename IEs::template_type>(named...);
  // The extensions are an optional field, so the template has to accept their absence too;
  // ANY_VALUE would refuse a message without them.
  t.protocolExtensions() = ANY_OR_OMIT;
  return t;
}

// The template type of one IE in the given message's container, for use with `ie_template`.
template <class Message>
using field_of = element_template_t<std::decay_t<decltype(std::declval<Message&>().protocolIEs())>>;

// A receive template of a message in its RANAP-PDU: the kind, the procedure code, any
// criticality.
template <class KindOf, class Set>
RANAP__PDU_template in_pdu(KindOf&& kind_of, const INTEGER& procedure, Set&& set) {
  RANAP__PDU_template t;
  // Selecting the alternative restricts the match to that kind of PDU. The callers' lambdas
  // declare `-> auto&` so that this refers into `t`; returning a copy would lose what is set
  // below.
  auto& kind = kind_of(t);
  // The code has to belong to the message that `set` fills in, because nothing here ties the two
  // together: a mismatched pair compiles but matches no proper PDU.
  kind.procedureCode() = procedure;
  kind.criticality() = ANY_VALUE;
  set(kind.value__());
  return t;
}

// For messages whose IEs are not checked at all. The message type still counts, because the caller
// assigns the result to one particular alternative of the PDU's value.
template <class Message>
typename Message::template_type any_message() {
  typename Message::template_type t;
  t.protocolIEs() = ANY_VALUE;
  t.protocolExtensions() = ANY_OR_OMIT;
  return t;
}

}  // namespace

RANAP__PDU_template tr__RANAP__IuReleaseRequest(const Cause_template& cause) {
  // The inner lambda's `v` is the value of the IE and hides the outer `v`, the value of the PDU.
  // The other templates that check an IE are nested in the same way.
  return in_pdu([](RANAP__PDU_template& t) -> auto& { return t.initiatingMessage(); }, id__Iu__ReleaseRequest, [&](auto& v) {
    v.iu__ReleaseRequest() = with_ies<Iu__ReleaseRequest>(
      ie_template<field_of<Iu__ReleaseRequest>>(id__Cause, ignore, [&](auto& v) { v.cause() = cause; }));
  });
}

RANAP__PDU_template tr__RANAP__IuReleaseCommand(const Cause_template& cause) {
  // Same procedure code as the completion below, so it is the initiating kind that keeps a
  // completion from matching.
  return in_pdu([](RANAP__PDU_template& t) -> auto& { return t.initiatingMessage(); }, id__Iu__Release, [&](auto& v) {
    v.iu__ReleaseCommand() = with_ies<Iu__ReleaseCommand>(
      ie_template<field_of<Iu__ReleaseCommand>>(id__Cause, ignore, [&](auto& v) { v.cause() = cause; }));
  });
}

RANAP__PDU_template tr__RANAP__IuReleaseComplete() {
  return in_pdu([](RANAP__PDU_template& t) -> auto& { return t.successfulOutcome(); }, id__Iu__Release, [&](auto& v) { v.iu__ReleaseComplete() = any_message<Iu__ReleaseComplete>(); });
}
// Neither the cause nor the domain is looked at, so a test that cares about either has to check it
// in the received message.
RANAP__PDU_template tr__RANAP__Reset() {
  return in_pdu([](RANAP__PDU_template& t) -> auto& { return t.initiatingMessage(); }, id__Reset, [&](auto& v) { v.reset() = any_message<Reset>(); });
}
RANAP__PDU_template tr__RANAP__ResetAck() {
  return in_pdu([](RANAP__PDU_template& t) -> auto& { return t.successfulOutcome(); }, id__Reset, [&](auto& v) { v.resetAcknowledge() = any_message<ResetAcknowledge>(); });
}

// Only the NAS PDU is compared; a SAPI or area identities beside it do not affect the match.
RANAP__PDU_template tr__RANAP__DirectTransfer(const OCTETSTRING_template& nas_pdu) {
  return in_pdu([](RANAP__PDU_template& t) -> auto& { return t.initiatingMessage(); }, id__DirectTransfer, [&](auto& v) {
    v.directTransfer() = with_ies<DirectTransfer>(
      ie_template<field_of<DirectTransfer>>(id__NAS__PDU, ignore, [&](auto& v) { v.nAS__PDU() = nas_pdu; }));
  });
}

// Checks the setup list only, so a release list in the same request goes unnoticed.
RANAP__PDU_template tr__RANAP__RabAssReq(const RAB__SetupOrModifyList_template& rab_sml) {
  return in_pdu([](RANAP__PDU_template& t) -> auto& { return t.initiatingMessage(); }, id__RAB__Assignment, [&](auto& v) {
    v.rAB__AssignmentRequest() = with_ies<RAB__AssignmentRequest>(ie_template<field_of<RAB__AssignmentRequest>>(
      id__RAB__SetupOrModifyList, ignore, [&](auto& v) { v.rAB__SetupOrModifyList() = rab_sml; }));
  });
}

RANAP__PDU_template tr__RANAP__RabAssResp(const RAB__SetupOrModifiedList_template& rab_sml) {
  // The `outcome` kind, as `ts__RANAP__RabAssResp` builds it; a `successfulOutcome` does not
  // match.
  return in_pdu([](RANAP__PDU_template& t) -> auto& { return t.outcome(); }, id__RAB__Assignment, [&](auto& v) {
    v.rAB__AssignmentResponse() = with_ies<RAB__AssignmentResponse>(ie_template<field_of<RAB__AssignmentResponse>>(
      id__RAB__SetupOrModifiedList, ignore, [&](auto& v) { v.rAB__SetupOrModifiedList() = rab_sml; }));
  });
}

// Makes the module known to the TTCN-3 runtime when this object is constructed at program start.
// `pre_init_module` is the only hook given.
TTCN_Module module_object("RANAP_Templates", __DATE__, __TIME__, NULL, pre_init_module, NULL, 0, UINT_MAX, UINT_MAX,
                          UINT_MAX, NULL, 0, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL);
KIT_VERSION_CHECKER;

// Names the one module whose types this one builds on. No function table is passed, unlike in
// RANAP_CodecPort: the builders here are reached as plain C++ functions.
void pre_init_module() { kit::pre_init(module_object, {&RANAP__PDU__Descriptions::module_object}); }

}  // namespace RANAP__Templates
