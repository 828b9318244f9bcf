// RANAP in aligned PER: the messages the suite exchanges as the cross-checked vectors have
// them, their truncations, and the tolerance a real peer needs (IEs, extensions and causes of
// later releases decode, keep their octets, go out unchanged and leave template matching alone).
#include "platform/RANAP/RANAP_Types.hh"
#include "ranap_test_support.hh"
#include "module_start.hh"

namespace ranap_test {
namespace {

using namespace RANAP__PDU__Contents;

// CTest runs every test in a process of its own: the modules are pre-initialised before any test,
// not by the first test that happens to build the vectors' values.
const ::testing::Environment* const ranap_modules =
    fixture::start_modules({&RANAP__Templates::module_object}, fixture::ModuleStart::pre_init_only);

TEST(RanapPer, CodesAsTheCrossCheckedVectors) { check_vectors(load_vectors(), cases()); }

TEST(RanapPer, EveryTruncationIsAnIncompleteMessage) { check_truncations(load_vectors(), decoders()); }

TEST(RanapPer, TheMessagesReadBackThroughBerJsonAndOer) { check_read_back(cases()); }

Iu__ReleaseRequest decoded_release_request(const char* vector) {
  for (const PerVector& v : load_vectors())
    if (v.name == vector) return per_decoded(&Iu__ReleaseRequest_decoder, fixture::octets(v.hex)).value;
  ADD_FAILURE() << "no vector " << vector;
  return Iu__ReleaseRequest();
}

// An Iu Release Request in its PDU, as the templates see it.
RANAP__PDU in_pdu(const Iu__ReleaseRequest& m) {
  RANAP__PDU p = ts__RANAP__IuReleaseRequest(ts__RanapCause__nas__normal());
  p.initiatingMessage().value__().iu__ReleaseRequest() = m;
  return p;
}

TEST(RanapPer, AnUnknownIeDoesNotDisturbTheTemplatesThatNameOtherIes) {
  const RANAP__PDU m = in_pdu(decoded_release_request("tolerate-unknown-ie"));
  EXPECT_TRUE(tr__RANAP__IuReleaseRequest(ts__RanapCause__nas__normal()).match(m));
  EXPECT_FALSE(tr__RANAP__IuReleaseRequest(ts__RanapCause__radio__conn__lost()).match(m));
  // The same IE before the known one matches too; a message without the named IE does not.
  const Iu__ReleaseRequest& ies = m.initiatingMessage().value__().iu__ReleaseRequest();
  Iu__ReleaseRequest reversed = ies;
  reversed.protocolIEs()[0] = ies.protocolIEs()[1];
  reversed.protocolIEs()[1] = ies.protocolIEs()[0];
  EXPECT_TRUE(tr__RANAP__IuReleaseRequest(ts__RanapCause__nas__normal()).match(in_pdu(reversed)));
  Iu__ReleaseRequest unknown_only = ies;
  unknown_only.protocolIEs()[0] = ies.protocolIEs()[1];
  unknown_only.protocolIEs().set_size(1);
  EXPECT_FALSE(tr__RANAP__IuReleaseRequest(ts__RanapCause__nas__normal()).match(in_pdu(unknown_only)));
  // Extensions of any kind are let through as well; another procedure's message is not.
  EXPECT_TRUE(tr__RANAP__IuReleaseRequest(ts__RanapCause__om__intervention())
                  .match(in_pdu(decoded_release_request("tolerate-unknown-extension"))));
  EXPECT_FALSE(tr__RANAP__IuReleaseCommand(ts__RanapCause__nas__normal()).match(m));
}

TEST(RanapPer, AnUnknownIeIsLoggedAsUnknownWithItsOctets) {
  const Iu__ReleaseRequest m = decoded_release_request("tolerate-unknown-ie");
  EXPECT_EQ(fixture::logged([&] { m.protocolIEs()[1].log(); }), "{ id := 200, criticality := ignore (1), value_ := { unknown := '02DEAD'O } }");
}

TEST(RanapPer, AKnownIeWhoseValueDoesNotDecodeIsStillAnError) {
  // id 4 (Cause) over one octet that is no Cause: the open type is not kept as unknown.
  ErrorBehavior recorded(TTCN_EncDec::ET_ALL, TTCN_EncDec::EB_IGNORE);
  const Decoded<Iu__ReleaseRequest> d = per_decoded(&Iu__ReleaseRequest_decoder, fixture::octets("00000100044001ff"));
  EXPECT_NE(d.result, 0);
}

// An extension alternative of a later release (Cause index 1, its open type 01 2b) is kept
// with its index and shows as unknown; one beyond what the kept form holds (index 256, a
// semi-constrained number after the normally small one's bit) is still reported, and what follows
// it decodes.
TEST(RanapPer, ACauseAlternativeOfALaterReleaseIsKeptAndLoggedAsUnknown) {
  const Decoded<Cause> d = per_decoded(&RANAP__IEs::Cause_decoder, fixture::octets("81012b"));
  ASSERT_EQ(d.result, 0);
  EXPECT_EQ(fixture::logged([&] { d.value.log(); }), "{ unknown := '012B'O }");
  EXPECT_FALSE(d.value == ts__RanapCause__nas__normal());

  ErrorBehavior recorded(TTCN_EncDec::ET_INVAL_MSG, TTCN_EncDec::EB_IGNORE);
  const Decoded<Cause> far = per_decoded(&RANAP__IEs::Cause_decoder, fixture::octets("c0020100012b"));
  EXPECT_EQ(far.result, 1);
  EXPECT_STREQ(TTCN_EncDec::get_error_str(),
               "While PER-decoding type '@RANAP-IEs.Cause': Decoded an unknown extension alternative (index 256) of "
               "CHOICE type @RANAP-IEs.Cause.");
  EXPECT_FALSE(far.value.is_bound());
}

// A kept alternative without its index octet has nothing to go out as: refused, nothing written.
TEST(RanapPer, AKeptAlternativeWithoutItsIndexIsRefused) {
  Cause c;
  c.unknown() = OCTETSTRING(0, nullptr);
  check_refusals({{"While PER-encoding type '@RANAP-IEs.Cause': Encoding an unknown extension alternative without "
                   "its index.",
                   [c] { return per_hex(&RANAP__IEs::Cause_encoder, c); }}});
}

// A Reset whose Cause is a later release's alternative, in its PDU: matched by the templates
// that do not ask for a particular cause, not by one that does.
TEST(RanapPer, AKeptAlternativeDoesNotDisturbTemplatesThatDoNotNameIt) {
  const Decoded<Reset> d = per_decoded(&Reset_decoder, fixture::octets("000002000440038101c80003000180"));
  ASSERT_EQ(d.result, 0);
  RANAP__PDU pdu = f__ts__RANAP__Reset(ts__RanapCause__om__intervention(), CN__DomainIndicator::ps__domain);
  pdu.initiatingMessage().value__().reset() = d.value;
  EXPECT_TRUE(tr__RANAP__Reset().match(pdu));
  Iu__ReleaseRequest request(NULL_VALUE, OMIT_VALUE);
  request.protocolIEs()[0] = ts__RANAP__IuReleaseRequest(ts__RanapCause__nas__normal())
                                 .initiatingMessage().value__().iu__ReleaseRequest().protocolIEs()[0];
  request.protocolIEs()[0].value__().cause() = d.value.protocolIEs()[0].value__().cause();
  EXPECT_TRUE(tr__RANAP__IuReleaseRequest(Cause_template(ANY_VALUE)).match(in_pdu(request)));
  EXPECT_FALSE(tr__RANAP__IuReleaseRequest(ts__RanapCause__nas__normal()).match(in_pdu(request)));
}

TEST(RanapPer, TheCauseAdditionKeepsItsRange) {
  // radioNetworkExtension is 257..512, a range of 256: one aligned octet, offset from 257, in an
  // open type of its own after the extension bit and the addition's index.
  const struct {
    int number;
    const char* hex;
  } rows[] = {{257, "800100"}, {512, "8001ff"}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.number);
    Cause c;
    c.radioNetworkExtension() = row.number;
    EXPECT_EQ(per_hex(&RANAP__IEs::Cause_encoder, c), row.hex);
    EXPECT_TRUE(per_decoded(&RANAP__IEs::Cause_decoder, fixture::octets(row.hex)).value == c);
  }
}

// The codec functions: a PDU and back, octets after a PDU ignored, an unbound PDU refused with
// the runtime's report, and both registered under their TTCN-3 names.
TEST(RanapTypes, TheCodecFunctionsCodeTheWholePdu) {
  RANAP__Types::module_object.pre_init_module();
  const RANAP__PDU reset = f__ts__RANAP__Reset(ts__RanapCause__om__intervention(), CN__DomainIndicator::cs__domain);
  const OCTETSTRING octets = RANAP__Types::enc__RANAP__PDU(reset);
  EXPECT_EQ(fixture::hex(octets), "000900" "0d" "00000200044001400003000100");
  EXPECT_TRUE(RANAP__Types::dec__RANAP__PDU(octets) == reset);
  EXPECT_TRUE(RANAP__Types::dec__RANAP__PDU(octets + fixture::octets("ffff")) == reset);
  EXPECT_EQ(fixture::ttcn_error([] { RANAP__Types::enc__RANAP__PDU(RANAP__PDU()); }),
            "While PER-encoding type '@RANAP-PDU-Descriptions.RANAP-PDU': Encoding an unbound CHOICE value.");
  EXPECT_NE(RANAP__Types::module_object.get_function_address_by_name("enc_RANAP_PDU"), nullptr);
  EXPECT_NE(RANAP__Types::module_object.get_function_address_by_name("dec_RANAP_PDU"), nullptr);
}

// OER: a BIT STRING of variable size whose length determinant is 0 lacks even the octet that
// counts its unused bits; it is an invalid message, read no further than its length.
TEST(RanapPer, AnOerBitStringOfNoOctetsIsInvalid) {
  fixture::CodecErrorsAsWarnings warnings;
  const UNIVERSAL_CHARSTRING oer("OER");
  for (const char* input : {"00", "0007"}) {
    SCOPED_TRACE(input);
    OCTETSTRING in = fixture::octets(input);
    BITSTRING address;
    EXPECT_EQ((int)RANAP__IEs::TransportLayerAddress_decoder(in, address, oer), 1);
    EXPECT_STREQ(TTCN_EncDec::get_error_str(),
                 "While OER-decoding type '@RANAP-IEs.TransportLayerAddress': A bit string of no octets (without "
                 "its unused-bits octet) was received.");
    EXPECT_FALSE(address.is_bound());
  }
  OCTETSTRING good = fixture::octets("0200c0");  // two octets: no unused bits, then 1100 0000
  BITSTRING address;
  EXPECT_EQ((int)RANAP__IEs::TransportLayerAddress_decoder(good, address, oer), 0);
  EXPECT_EQ(address.lengthof(), 8);
}

TEST(RanapPer, TheTransportLayerAddressOfEachFamily) {
  EXPECT_EQ(fixture::hex(bit2oct(f__ts__RAB__TLA("192.168.1.2"))), "c0a80102");
  EXPECT_EQ(f__ts__RAB__TLA("::1").lengthof(), 128);
  EXPECT_EQ(fixture::ttcn_error([] { f__ts__RAB__TLA("mgw.example"); }),
            "f_ts_RAB_TLA: \"mgw.example\" is no IPv4 or IPv6 address.");
  EXPECT_EQ(fixture::hex(t__RAB__binding__port(4000).bindingID()), "0fa00000");
}

}  // namespace
}  // namespace ranap_test
