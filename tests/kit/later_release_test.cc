// What a peer of a later release may send, in the codings other than PER (hnbap_per_test has
// the PER vectors): enumeration values our types do not know, extension alternatives of a
// CHOICE, and extension bitmaps that fuzzing forged.
#include "runtime_fixture.hh"
#include "zuvoz/hnbap/HNBAP_IEs.hh"

#include <gtest/gtest.h>

#include <functional>
#include <string>

using namespace HNBAP__IEs;
using HNBAP__CommonDataTypes::Criticality;
using fixture::hex;
using fixture::octets;
using fixture::ttcn_error;

namespace {

// An enumerated value decoded through its entry point with codec errors recorded as warnings:
// the answer, the number it holds, and the last error's text ("" for none).
struct EnumDecoding {
  int result;
  int number;
  std::string error;
};

template <class E>
std::function<EnumDecoding(const char*, const OCTETSTRING&)> enum_decoding(
    INTEGER (*decoder)(OCTETSTRING&, E&, const UNIVERSAL_CHARSTRING&)) {
  return [decoder](const char* coding, const OCTETSTRING& input) {
    OCTETSTRING in = input;
    const OCTETSTRING kept = input;  // shares the octets: a decoder must only read them
    E value;
    const int result = (int)decoder(in, value, coding);
    EXPECT_EQ(hex(kept), hex(input)) << "the decoder wrote into its input";
    const bool error = TTCN_EncDec::get_last_error_type() != TTCN_EncDec::ET_NONE;
    return EnumDecoding{result, value.is_bound() ? (int)value.raw_value() : -1,
                        error ? TTCN_EncDec::get_error_str() : ""};
  };
}

// A number the type has no item for: the unknown value, unreported where the type is
// extensible (a later release's value), an invalid message where it is not.
TEST(LaterRelease, EnumerationValuesInEveryCoding) {
  fixture::CodecErrorsAsWarnings warnings;
  const auto transport = enum_decoding(&CauseTransport_decoder);
  const auto criticality = enum_decoding(&HNBAP__CommonDataTypes::Criticality_decoder);
  const int unknown_transport = CauseTransport::UNKNOWN_VALUE;
  const int unknown_criticality = Criticality::UNKNOWN_VALUE;
  const std::string not_criticality =
      "Unknown value '7' received for enumerated type '@HNBAP-CommonDataTypes.Criticality'.";
  const struct {
    std::function<EnumDecoding(const char*, const OCTETSTRING&)> decode;
    const char* coding;
    const char* input;
    EnumDecoding expected;
  } cases[] = {
      {transport, "BER:2002", "0a0105", {0, unknown_transport, ""}},
      {transport, "PER", "80", {0, unknown_transport, ""}},
      {transport, "OER", "05", {0, unknown_transport, ""}},
      {transport, "OER", "820100", {0, unknown_transport, ""}},  // 256 in the long form
      {transport, "OER", "810101", {0, CauseTransport::unspecified, ""}},
      {transport, "OER", "89ff00000000000000ff", {0, unknown_transport, ""}},  // beyond 64 bits
      {criticality, "BER:2002", "0a0107",
       {1, unknown_criticality,
        "While BER-decoding type '@HNBAP-CommonDataTypes.Criticality': While decoding ENUMERATED type "
        "@HNBAP-CommonDataTypes.Criticality: " +
            not_criticality}},
      {criticality, "OER", "07",
       {1, unknown_criticality, "While OER-decoding type '@HNBAP-CommonDataTypes.Criticality': " + not_criticality}},
      {criticality, "OER", "80",
       {1, -1,
        "While OER-decoding type '@HNBAP-CommonDataTypes.Criticality': Decoded an enumerated value of zero octets for "
        "enumerated type @HNBAP-CommonDataTypes.Criticality."}},
      {criticality, "OER", "8201",
       {2, -1, "While OER-decoding type '@HNBAP-CommonDataTypes.Criticality': Invalid or incomplete message was "
               "received."}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.coding) + " " + c.input);
    const EnumDecoding d = c.decode(c.coding, octets(c.input));
    EXPECT_EQ(d.result, c.expected.result);
    EXPECT_EQ(d.number, c.expected.number);
    EXPECT_EQ(d.error, c.expected.error);
  }
}

// The unknown value has no encoding in any coding: the encoder reports it (a dynamic error by
// default) and, where the behaviour lets the encoding go on, writes nothing.
TEST(LaterRelease, TheUnknownValueIsRefusedByEveryEncoder) {
  CauseTransport unknown;
  unknown = CauseTransport::UNKNOWN_VALUE;
  const std::string text = "Encoding an unknown value of enumerated type @HNBAP-IEs.CauseTransport.";
  const struct {
    const char* coding;
    std::string report;
  } cases[] = {
      {"PER", "While PER-encoding type '@HNBAP-IEs.CauseTransport': Encoding an unbound or unknown value of "
              "enumerated type @HNBAP-IEs.CauseTransport."},
      {"BER:2002", "While BER-encoding type '@HNBAP-IEs.CauseTransport': " + text},
      {"OER", "While OER-encoding type '@HNBAP-IEs.CauseTransport': " + text},
      {"JSON", "While JSON-encoding type '@HNBAP-IEs.CauseTransport': " + text},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.coding);
    OCTETSTRING out;
    EXPECT_EQ(ttcn_error([&] { CauseTransport_encoder(unknown, out, c.coding); }), c.report);
    fixture::CodecErrorsAsWarnings warnings;
    TTCN_EncDec::clear_error();
    CauseTransport_encoder(unknown, out, c.coding);
    EXPECT_EQ(hex(out), "");
    EXPECT_EQ(TTCN_EncDec::get_last_error_type(), TTCN_EncDec::ET_UNBOUND);
  }
}

// Inside a record the refusal names the field; the part of the record already built is freed
// (memcheck), and nothing of the record is written.
TEST(LaterRelease, ARecordHoldingTheUnknownValueIsRefused) {
  CriticalityDiagnostics__IE__List_0 item(Criticality(Criticality::reject), INTEGER(3),
                                          TypeOfError(TypeOfError::UNKNOWN_VALUE), OMIT_VALUE);
  const std::string type = "@HNBAP-IEs.CriticalityDiagnostics-IE-List.SEQUENCE";
  const std::string text = "Encoding an unknown value of enumerated type @HNBAP-IEs.TypeOfError.";
  const struct {
    const char* coding;
    std::string report;
  } cases[] = {
      {"BER:2002", "While BER-encoding type '" + type + "': Component 'typeOfError': " + text},
      {"OER", "While OER-encoding type '" + type + "': " + text},
      {"JSON", "While JSON-encoding type '" + type + "': " + text},
  };
  for (const auto& c : cases) {
    OCTETSTRING out;
    EXPECT_EQ(ttcn_error([&] { CriticalityDiagnostics__IE__List_0_encoder(item, out, c.coding); }), c.report)
        << c.coding;
  }
}

// OER: an alternative of a later release comes as its tag and an open-type field. Cause's
// alternatives are [0] to [3]; [4] with one octet is read past and reported.
TEST(LaterRelease, AnOerExtensionAlternativeIsReadPastAndReported) {
  const std::string report = "Decoded an unknown extension alternative (tag [4]) of CHOICE type @HNBAP-IEs.Cause.";
  EXPECT_EQ(ttcn_error([] {
              OCTETSTRING in = octets("8401ff");
              Cause cause;
              Cause_decoder(in, cause, "OER");
            }),
            "While OER-decoding type '@HNBAP-IEs.Cause': " + report);

  fixture::CodecErrorsAsWarnings warnings;
  OCTETSTRING in = octets("8401ff");
  Cause cause;
  EXPECT_EQ(Cause_decoder(in, cause, "OER"), 1);
  EXPECT_FALSE(cause.is_bound());
  for (const char* cut : {"84", "8402ff"}) {
    OCTETSTRING short_in = octets(cut);
    EXPECT_EQ(Cause_decoder(short_in, cause, "OER"), 2) << cut;
  }

  // What follows the field still decodes: here a criticality, notify.
  TTCN_EncDec::clear_error();
  TTCN_Buffer buf(octets("8402ffff02"));
  OER_struct state;
  cause.clean_up();
  cause.OER_decode(Cause_descr_, buf, state);
  EXPECT_FALSE(cause.is_bound());
  EXPECT_STREQ(TTCN_EncDec::get_error_str(), report.c_str());
  Criticality next;
  next.OER_decode(HNBAP__CommonDataTypes::Criticality_descr_, buf, state);
  EXPECT_TRUE(next == Criticality::notify);
}

// Found by fuzzing: a one-octet presence bitmap claiming two unused bits made the count of its
// bits wrap around, and the decoder read far past its input. (The procedure criticality, 0x40,
// is no Criticality either, and reported first.)
TEST(LaterRelease, AForgedOerExtensionBitmapIsReportedAndReadNoFurther) {
  fixture::CodecErrorsAsWarnings warnings;
  OCTETSTRING in = octets("f04f1540010200");
  CriticalityDiagnostics cd;
  EXPECT_EQ(CriticalityDiagnostics_decoder(in, cd, "OER"), 1);
  EXPECT_EQ(TTCN_EncDec::get_last_error_type(), TTCN_EncDec::ET_INVAL_MSG);
  EXPECT_STREQ(TTCN_EncDec::get_error_str(),
               "While OER-decoding type '@HNBAP-IEs.CriticalityDiagnostics': Invalid extension presence bitmap: 1 "
               "octet(s), 2 unused bit(s).");
  EXPECT_TRUE(cd.procedureCode() == 0x4f);
}

}  // namespace
