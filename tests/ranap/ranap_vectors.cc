// The cross-checked vectors as our side codes them: every message built with RANAP_Templates
// (value to octets to value), and what a peer of a later release sends, decoded with its
// unknown parts kept.
#include "ranap_test_support.hh"

namespace ranap_test {

namespace {

using namespace RANAP__PDU__Contents;
using RANAP__IEs::Cause_decoder;
using RANAP__IEs::Cause_encoder;
using RANAP__IEs::LAI_decoder;
using RANAP__IEs::LAI_encoder;
using RANAP__IEs::PagingAreaID_decoder;
using RANAP__IEs::PagingAreaID_encoder;
using RANAP__PDU__Descriptions::RANAP__PDU_decoder;
using RANAP__PDU__Descriptions::RANAP__PDU_encoder;

// Calling the accessor on the unbound Cause selects that alternative, and the assignment gives it
// its number. The field holds 257..512 and goes out as its offset from 257, so the 300 used below
// becomes 43, octet 2b.
Cause radio_network_extension(int number) {
  Cause c;
  c.radioNetworkExtension() = number;
  return c;
}

// The IE at `index` of one message appended to another's IEs.
template <class Message>
Message with_ie_of(Message m, const Message& other, int index) {
  // The index one past the last element makes the list grow by one, so the added IE goes out after
  // those already there. The message is taken by value, which leaves the caller's own untouched,
  // while `other` is const and has to contain an IE at `index` already.
  m.protocolIEs()[m.protocolIEs().n_elements()] = other.protocolIEs()[index];
  return m;
}

// The LAI, RAC and SAI of a Direct Transfer.
DirectTransferIEs area_ies() {
  // NULL_VALUE makes this a bound list of no elements, so the first add() writes to index 0.
  DirectTransferIEs ies(NULL_VALUE);
  // Each call appends one IE and fills it through a reference into the list, which is finished
  // with before the next call makes the list grow. `fill` is generic because it selects the
  // alternative of the open type itself. The id has to belong to that alternative, since a decoder
  // picks the value's type by the id.
  const auto add = [&](int id, auto fill) {
    auto& f = ies[ies.n_elements()];
    f.id() = id;
    f.criticality() = Criticality::ignore;
    fill(f.value__());
  };
  // The IEs are encoded in the order of these calls, so swapping two of them changes the octets of
  // "direct-transfer-long".
  add(15, [](auto& v) { v.lAI() = lai(); });
  add(55, [](auto& v) { v.rAC() = rac(); });
  add(58, [](auto& v) { v.sAI() = sai(); });
  return ies;
}

// The spaces only set the fields apart and are removed by nas(). 62f210abcd is the same area that
// lai() builds, and the last 08 counts the eight identity octets after it, so a longer or shorter
// identity needs that count changed too.
const char lu_request[] = "05 08 70 62f210abcd 57 08 2926102143658789";  // Location Updating Request, IMSI
// GMM Attach Request: network capability, GPRS attach, DRX, IMSI, old RAI, radio access capability
const char attach_request[] = "08 01 02e5e0 01 0a00 08 2926102143658789 62f210abcd05 03 113100";

// Turns a spaced hex string into octets: "05 08 70" becomes "050870", three octets. Only the space
// character is dropped; a tab or any other separator would reach fixture::octets() as part of the
// hex.
OCTETSTRING nas(const char* spaced) {
  std::string hex;
  for (const char* p = spaced; *p; ++p)
    if (*p != ' ') hex += *p;
  return fixture::octets(hex);
}

// A message of a later release decodes, keeps what it does not know as unknown octets, and
// encodes again exactly as it came.
template <class T>
Case tolerated(Encoder<T> encoder, Decoder<T> decoder, std::function<void(const T&)> check) {
  // There is no value built here to encode, so the first member stays null and the check starts
  // from the vector's octets. The lambda runs after this function has returned and therefore
  // captures the codecs and `check` by copy. Callers have to name T, because it cannot be deduced
  // from a lambda passed as a std::function.
  return {nullptr, [=](const OCTETSTRING& in) {
            Decoded<T> d = per_decoded(decoder, in);
            // A failed ASSERT leaves the lambda here, so `check` does not go on to read fields of
            // a value that was not decoded.
            ASSERT_EQ(d.result, 0);
            // Nothing may be left over: an unknown part whose length was misread could otherwise
            // pass as a shorter message.
            EXPECT_EQ(d.rest, "");
            check(d.value);
            // Comparing with the input itself covers what `check` does not look at, such as the
            // criticality and the position of the unknown part.
            EXPECT_EQ(per_hex(encoder, d.value), fixture::hex(in));
          }};
}

}  // namespace

// Builds the shared values first and then the map, whose keys are the names of the vectors. The
// templates give whole PDUs, so most cases take the message out of its PDU to code it alone, while
// the "pdu-" cases pass the PDU as it is. The accessor used (initiatingMessage, successfulOutcome
// or outcome) has to be the alternative the template filled.
std::map<std::string, Case> cases() {
  // This has to come before the first template below is used, as the templates belong to this
  // module.
  RANAP__Templates::module_object.pre_init_module();
  const BITSTRING rab23 = t__RAB__id(23), rab24 = t__RAB__id(24);
  // An IPv4 address gives 32 bits, one octet for each number: 0a 09 08 07.
  const BITSTRING tla = f__ts__RAB__TLA("10.9.8.7");
  const OCTETSTRING tei = fixture::octets("01020304");
  RAB__ReleaseList two_releases = ts__RAB__RL(rab23, ts__RanapCause__nas__normal());
  // ts__RAB__RL builds a list for one RAB, so the entry of a second such list is copied to index
  // 1. The two releases then carry different causes.
  two_releases[1] = ts__RAB__RL(rab24, ts__RanapCause__radio__conn__lost())[0];
  RANAP__IEs::CriticalityDiagnostics__IE__List items(NULL_VALUE);
  items[0] = RANAP__IEs::CriticalityDiagnostics__IE__List_0(Criticality::reject, 54, INTEGER(1), OMIT_VALUE);
  const RANAP__IEs::CriticalityDiagnostics diagnostics(
      INTEGER(0), RANAP__CommonDataTypes::TriggeringMessage(RANAP__CommonDataTypes::TriggeringMessage::initiating__message),
      Criticality(Criticality::reject), items, OMIT_VALUE);
  RAB__AssignmentResponse released_failed = ts__RANAP__RabAssResp(OMIT_VALUE, ts__RAB__RLD(rab23),
                                                                  ts__RAB__FL(rab24, ts__RanapCause__radio__conn__lost())).outcome().value__().rAB__AssignmentResponse();
  // Index 2 counts on the template having filled places 0 and 1, with the released and the failed
  // RABs. With fewer IEs there would be an unbound gap before this one, and with more it would
  // overwrite one of them.
  auto& diagnostics_ie = released_failed.protocolIEs()[2];
  diagnostics_ie.id() = 9;
  diagnostics_ie.criticality() = Criticality::ignore;
  diagnostics_ie.value__().criticalityDiagnostics() = diagnostics;
  DataVolumeList volumes(NULL_VALUE);
  // The value goes through str2int because 4294967295 does not fit the int that INTEGER is
  // otherwise built from.
  volumes[0] = DataVolumeList_0(str2int("4294967295"), INTEGER(255), OMIT_VALUE);
  volumes[1] = DataVolumeList_0(INTEGER(0), OMIT_VALUE, OMIT_VALUE);
  RAB__ReleasedList released = ts__RAB__RLD(rab23);
  // Only the item's value is replaced; the id and criticality around it stay as ts__RAB__RLD set
  // them. 65535 and 0 are the two ends of an unsigned 16-bit number. This has to precede the next
  // statement, which builds the response from `released`.
  released[0][0].value__().rAB__ReleasedItem() = RAB__ReleasedItem(rab23, volumes, INTEGER(65535), INTEGER(0), OMIT_VALUE);
  const RAB__AssignmentResponse released_volumes = ts__RANAP__RabAssResp(OMIT_VALUE, released).outcome().value__().rAB__AssignmentResponse();
  const auto cs = CN__DomainIndicator::cs__domain, ps = CN__DomainIndicator::ps__domain;
  // Both messages are built with the same domain and IMSI, and each has its particular IE at index
  // 2. Appending the second message's IE to the first gives a Paging with the temporary identity
  // followed by the paging area.
  const Paging tmsi_lai = with_ie_of(
      ts__RANAP__Paging__temp__id(cs, imsi(), ts__RANAP__TemporaryUE__ID__TMSI(fixture::octets("12c00001"))).initiatingMessage().value__().paging(),
      ts__RANAP__Paging__pag__area__id(cs, imsi(), ts__RANAP__PagingAreaID__LAI(lai())).initiatingMessage().value__().paging(), 2);
  TemporaryUE__ID p_tmsi;
  p_tmsi.p__TMSI() = fixture::octets("c1020304");
  const Paging ptmsi_rai = with_ie_of(
      ts__RANAP__Paging__temp__id(ps, imsi(), p_tmsi).initiatingMessage().value__().paging(),
      ts__RANAP__Paging__pag__area__id(ps, imsi(), ts__RANAP__PagingAreaID__RAI(ts__RANAP__RAI(lai(), rac()))).initiatingMessage().value__().paging(), 2);
  // MM Information with a full network name of 149 packed octets.
  OCTETSTRING long_nas = fixture::octets("0532439680");
  // The text makes 154 octets with the five before it, past the 127 that a one-octet PER length
  // can express, so the two-octet form is used. The fourth octet of the header, 96 hex or 150,
  // counts the 80 after it and these 149 octets; it has to change along with the loop's bound.
  for (int i = 0; i < 149; ++i) long_nas = long_nas + fixture::octets("5a");

  // A std::map keeps the first of two entries with equal keys and drops the other silently, so a
  // name used twice would lose a case.
  return {
      {"rab-ass-req-cs", both_ways(&RAB__AssignmentRequest_encoder, &RAB__AssignmentRequest_decoder,
                                   ts__RANAP__RabAssReq(ts__RAB__SML(rab23, tla, t__RAB__binding__port(1234))).initiatingMessage().value__().rAB__AssignmentRequest())},
      {"rab-ass-req-ps",
       both_ways(&RAB__AssignmentRequest_encoder, &RAB__AssignmentRequest_decoder,
                 ts__RANAP__RabAssReq(ts__RAB__SML2(rab23, ts__RabParams(), ts__UserPlaneInfo(false),
                                                    ts__TLI(tla, t__RAB__gtp__tei(tei)))).initiatingMessage().value__().rAB__AssignmentRequest())},
      {"rab-ass-req-ipv6",
       both_ways(&RAB__AssignmentRequest_encoder, &RAB__AssignmentRequest_decoder,
                 ts__RANAP__RabAssReq(ts__RAB__SML2(rab24, ts__RabParams(), OMIT_VALUE,
                                                    ts__TLI(f__ts__RAB__TLA("2001:db8::"), t__RAB__gtp__tei(tei)))).initiatingMessage().value__().rAB__AssignmentRequest())},
      {"rab-ass-req-release", both_ways(&RAB__AssignmentRequest_encoder, &RAB__AssignmentRequest_decoder,
                                        ts__RANAP__RabAssReq(OMIT_VALUE, two_releases).initiatingMessage().value__().rAB__AssignmentRequest())},
      {"rab-ass-resp-tla", both_ways(&RAB__AssignmentResponse_encoder, &RAB__AssignmentResponse_decoder,
                                     ts__RANAP__RabAssResp(ts__RAB__SMdL(rab23, tla, t__RAB__binding__port(1234))).outcome().value__().rAB__AssignmentResponse())},
      {"rab-ass-resp-no-tla", both_ways(&RAB__AssignmentResponse_encoder, &RAB__AssignmentResponse_decoder,
                                        ts__RANAP__RabAssResp(ts__RAB__SMdL__no__tla(rab23)).outcome().value__().rAB__AssignmentResponse())},
      {"rab-ass-resp-released-failed",
       both_ways(&RAB__AssignmentResponse_encoder, &RAB__AssignmentResponse_decoder, released_failed)},
      // Data volumes at the bounds of their ranges: 2^32 - 1 octets not sent, reference 255.
      {"rab-ass-resp-released-volumes",
       both_ways(&RAB__AssignmentResponse_encoder, &RAB__AssignmentResponse_decoder, released_volumes)},
      {"iu-release-command", both_ways(&Iu__ReleaseCommand_encoder, &Iu__ReleaseCommand_decoder,
                                       ts__RANAP__IuReleaseCommand(ts__RanapCause__nas__normal()).initiatingMessage().value__().iu__ReleaseCommand())},
      {"iu-release-complete",
       both_ways(&Iu__ReleaseComplete_encoder, &Iu__ReleaseComplete_decoder, ts__RANAP__IuReleaseComplete().successfulOutcome().value__().iu__ReleaseComplete())},
      {"iu-release-request", both_ways(&Iu__ReleaseRequest_encoder, &Iu__ReleaseRequest_decoder,
                                       ts__RANAP__IuReleaseRequest(ts__RanapCause__radio__conn__release()).initiatingMessage().value__().iu__ReleaseRequest())},
      {"iu-release-request-cause-extension",
       both_ways(&Iu__ReleaseRequest_encoder, &Iu__ReleaseRequest_decoder,
                 ts__RANAP__IuReleaseRequest(radio_network_extension(300)).initiatingMessage().value__().iu__ReleaseRequest())},
      {"reset", both_ways(&Reset_encoder, &Reset_decoder, f__ts__RANAP__Reset(ts__RanapCause__om__intervention(), cs).initiatingMessage().value__().reset())},
      {"reset-global-rnc", both_ways(&Reset_encoder, &Reset_decoder,
                                     f__ts__RANAP__Reset(ts__RanapCause__om__intervention(), ps, global_rnc()).initiatingMessage().value__().reset())},
      {"reset-ack", both_ways(&ResetAcknowledge_encoder, &ResetAcknowledge_decoder, f__ts__RANAP__ResetAck(cs).successfulOutcome().value__().resetAcknowledge())},
      {"reset-ack-global-rnc", both_ways(&ResetAcknowledge_encoder, &ResetAcknowledge_decoder,
                                         f__ts__RANAP__ResetAck(ps, global_rnc()).successfulOutcome().value__().resetAcknowledge())},
      {"paging-imsi", both_ways(&Paging_encoder, &Paging_decoder, ts__RANAP__Paging(cs, imsi()).initiatingMessage().value__().paging())},
      {"paging-tmsi-lai", both_ways(&Paging_encoder, &Paging_decoder, tmsi_lai)},
      {"paging-ptmsi-rai", both_ways(&Paging_encoder, &Paging_decoder, ptmsi_rai)},
      {"common-id", both_ways(&CommonID_encoder, &CommonID_decoder, ts__RANAP__CommonId(imsi()).initiatingMessage().value__().commonID())},
      {"initial-ue-cs", both_ways(&InitialUE__Message_encoder, &InitialUE__Message_decoder,
                                  ts__RANAP__initialUE__CS(lai(), sai(), nas(lu_request),
                                                           oct2bit(fixture::octets("000001")), global_rnc()).initiatingMessage().value__().initialUE__Message())},
      {"initial-ue-ps", both_ways(&InitialUE__Message_encoder, &InitialUE__Message_decoder,
                                  ts__RANAP__initialUE__PS(lai(), rac(), sai(), nas(attach_request),
                                                           oct2bit(fixture::octets("abcdef")), global_rnc()).initiatingMessage().value__().initialUE__Message())},
      {"direct-transfer", both_ways(&DirectTransfer_encoder, &DirectTransfer_decoder,
                                    ts__RANAP__DirectTransfer(fixture::octets("0521")).initiatingMessage().value__().directTransfer())},
      {"direct-transfer-long",
       both_ways(&DirectTransfer_encoder, &DirectTransfer_decoder,
                 ts__RANAP__DirectTransfer(long_nas, RANAP__IEs::SAPI(RANAP__IEs::SAPI::sapi__0), area_ies()).initiatingMessage().value__().directTransfer())},
      {"pdu-initial-ue-cs",
       both_ways(&RANAP__PDU_encoder, &RANAP__PDU_decoder,
                 ts__RANAP__initialUE__CS(lai(), sai(), nas(lu_request), oct2bit(fixture::octets("000001")), global_rnc()))},
      {"pdu-reset-ack", both_ways(&RANAP__PDU_encoder, &RANAP__PDU_decoder, f__ts__RANAP__ResetAck(cs))},
      {"pdu-rab-ass-resp", both_ways(&RANAP__PDU_encoder, &RANAP__PDU_decoder,
                                     ts__RANAP__RabAssResp(ts__RAB__SMdL__no__tla(rab23)))},
      {"tolerate-unknown-ie",
       tolerated<Iu__ReleaseRequest>(&Iu__ReleaseRequest_encoder, &Iu__ReleaseRequest_decoder, [](const auto& m) {
         EXPECT_TRUE(m.protocolIEs()[0].value__().cause() == ts__RanapCause__nas__normal());
         EXPECT_EQ(m.protocolIEs()[1].id(), 200);
         // The kept octets are the content of the open type, without the length in front of it.
         EXPECT_EQ(fixture::hex(m.protocolIEs()[1].value__().unknown()), "02dead");
       })},
      {"tolerate-unknown-extension",
       tolerated<Iu__ReleaseRequest>(&Iu__ReleaseRequest_encoder, &Iu__ReleaseRequest_decoder, [](const auto& m) {
         EXPECT_TRUE(m.protocolIEs()[0].value__().cause() == ts__RanapCause__om__intervention());
         // The first pair of parentheses gets the optional field and the second the value inside
         // it, which has to be present.
         EXPECT_EQ(m.protocolExtensions()()[0].id(), 201);
         EXPECT_EQ(fixture::hex(m.protocolExtensions()()[0].extensionValue().unknown()), "07");
       })},
      {"tolerate-lai-extension", tolerated<LAI>(&LAI_encoder, &LAI_decoder, [](const LAI& v) {
         EXPECT_EQ(v.pLMNidentity(), plmn());
         EXPECT_EQ(v.iE__Extensions()()[0].id(), 202);
         EXPECT_EQ(fixture::hex(v.iE__Extensions()()[0].extensionValue().unknown()), "002a");
       })},
      // An unknown extension alternative keeps its index (first octet) and its encoding.
      {"tolerate-cause-later", tolerated<Cause>(&Cause_encoder, &Cause_decoder, [](const Cause& c) {
         // The input 81 01 2b is the extension bit with index 1, a length of 1 and the content 2b.
         // The length is not kept, so index and content give 01 2b.
         EXPECT_EQ(fixture::hex(c.unknown()), "012b");
       })},
      {"tolerate-paging-area-later", tolerated<PagingAreaID>(&PagingAreaID_encoder, &PagingAreaID_decoder,
                                                             [](const PagingAreaID& a) {
                                                               // Here the index is 0, so the kept form starts with
                                                               // 00, followed by the two content octets.
                                                               EXPECT_EQ(fixture::hex(a.unknown()), "00abcd");
                                                             })},
      {"tolerate-reset-cause-later", tolerated<Reset>(&Reset_encoder, &Reset_decoder, [](const Reset& m) {
         EXPECT_EQ(fixture::hex(m.protocolIEs()[0].value__().cause().unknown()), "01c8");
         // The IE after the unknown cause still has to decode, which shows that the decoder went
         // on at the right octet.
         EXPECT_EQ(m.protocolIEs()[1].value__().cN__DomainIndicator(), CN__DomainIndicator::ps__domain);
       })},
  };
}

// Maps the beginning of a vector's name to the decoder for its type, so one entry serves several
// vectors: "rab-ass-req" covers the cs, ps, ipv6 and release ones. A new vector needs a case under
// its full name in cases() and a prefix here that leads to the same type. Prefixes can overlap:
// "reset-ack-global-rnc" begins with both "reset" and "reset-ack", which have different decoders.
PrefixDecoders decoders() {
  return {{"rab-ass-req", result_of(&RAB__AssignmentRequest_decoder)},
          {"rab-ass-resp", result_of(&RAB__AssignmentResponse_decoder)},
          {"iu-release-command", result_of(&Iu__ReleaseCommand_decoder)},
          {"iu-release-complete", result_of(&Iu__ReleaseComplete_decoder)},
          {"iu-release-request", result_of(&Iu__ReleaseRequest_decoder)},
          {"reset", result_of(&Reset_decoder)},
          {"reset-ack", result_of(&ResetAcknowledge_decoder)},
          {"paging", result_of(&Paging_decoder)},
          {"common-id", result_of(&CommonID_decoder)},
          {"initial-ue", result_of(&InitialUE__Message_decoder)},
          {"direct-transfer", result_of(&DirectTransfer_decoder)},
          {"pdu-", result_of(&RANAP__PDU_decoder)},
          {"tolerate-unknown", result_of(&Iu__ReleaseRequest_decoder)},
          {"tolerate-lai", result_of(&LAI_decoder)},
          {"tolerate-cause", result_of(&Cause_decoder)},
          {"tolerate-paging-area", result_of(&PagingAreaID_decoder)},
          {"tolerate-reset", result_of(&Reset_decoder)}};
}

}  // namespace ranap_test
