// Module HNBAP-IEs itself: registration, the pre-initialisation chain, the coder entry points
// by coding name and the empty-list comparisons.
#include "hnbap_test_support.hh"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

using namespace hnbap_test;
using fixture::hex;
using fixture::octets;
using fixture::ttcn_error;

namespace {

// First in this program: nothing has pre-initialised the modules yet.
TEST(HnbapIesModule, RegistersAndPreInitialisesWhatItImportsBeforeItsSetConstants) {
  // The lookup comes before any pre_init_module() call in this test, so registration must not
  // depend on pre-initialisation.
  EXPECT_EQ(Module_List::lookup_module("HNBAP-IEs"), &module_object);
  // These five unbound checks are the baseline: without them, the values found below could have
  // been set before the call in the loop.
  EXPECT_FALSE(HNBAP__Constants::id__HNB__Internet__Information.is_bound());
  EXPECT_FALSE(HNBAP__CommonDataTypes::maxProtocolExtensions.is_bound());
  EXPECT_FALSE(const_HNB__Location__Information__ExtIEs_1_id.is_bound());
  EXPECT_FALSE(const_HNB__Location__Information__ExtIEs_1_criticality.is_bound());
  EXPECT_FALSE(const_HNB__Location__Information__ExtIEs_1_presence.is_bound());
  // The second round calls pre-initialisation on a module that already had it; the same values
  // must still hold.
  for (int round = 0; round < 2; ++round) {
    module_object.pre_init_module();
    EXPECT_TRUE(HNBAP__Constants::id__HNB__Internet__Information == 17);
    EXPECT_TRUE(HNBAP__CommonDataTypes::maxProtocolExtensions == 65535);  // through HNBAP-Containers
    // Same number as the imported constant checked above, 17 in both, so the two expectations
    // change together.
    EXPECT_TRUE(const_HNB__Location__Information__ExtIEs_1_id == 17);
    EXPECT_TRUE(const_HNB__Location__Information__ExtIEs_1_criticality == Criticality::reject);
    EXPECT_TRUE(const_HNB__Location__Information__ExtIEs_1_presence == HNBAP__CommonDataTypes::Presence::optional__);
  }
}

TEST(HnbapIesModule, EntryPointsRefuseCodingsTheTypesLackNamingTheCodedClass) {
  const UNIVERSAL_CHARSTRING raw("RAW"), text("TEXT"), xer("XER");
  // One marker octet serves as the encoders' output and the decoder's input, so a refusal that
  // still wrote or consumed anything shows up in the last check.
  OCTETSTRING out = octets("aa");
  // Each call is wrapped so that it runs only inside ttcn_error, which needs the error raised
  // there. The lambdas capture by reference, so the loop has to stay in this scope. The values
  // passed are mostly unbound: the expected text is about the coding, so that check must come
  // before any complaint about the value.
  const std::vector<std::pair<std::function<void()>, std::string>> refusals = {
      {[&] { Cause_encoder(Cause(), out, raw); }, "Type `@HNBAP-IEs.Cause' does not support \"RAW\" encoding"},
      {[&] {
         Cause c;
         Cause_decoder(out, c, text);
       },
       "Type `@HNBAP-IEs.Cause' does not support \"TEXT\" encoding"},
      {[&] { Cause_radioNetwork_encoder(CauseRadioNetwork(), out, xer); },
       "Type `@HNBAP-IEs.CauseRadioNetwork' does not support \"XER\" encoding"},
      {[&] { CriticalityDiagnostics_procedureCode_encoder(INTEGER(1), out, raw); },
       "Type `integer' does not support \"RAW\" encoding"},
      {[&] { CriticalityDiagnostics__IE__List_0_iECriticality_encoder(Criticality(), out, raw); },
       "Type `@HNBAP-CommonDataTypes.Criticality' does not support \"RAW\" encoding"},
      {[&] { CriticalityDiagnostics_triggeringMessage_encoder(TriggeringMessage(), out, raw); },
       "Type `@HNBAP-CommonDataTypes.TriggeringMessage' does not support \"RAW\" encoding"},
      {[&] {
         // The coded class here is the open type, so the message carries no module-qualified name,
         // unlike its neighbours.
         _root_HNBAP__Containers_ProtocolExtensionField_HNBAP__IEs_inst2_extensionValue_encoder(
             _root_HNBAP__Containers_ProtocolExtensionField_HNBAP__IEs_inst2_extensionValue_type(), out, raw);
       },
       "Type `open type' does not support \"RAW\" encoding"},
      {[&] { CriticalityDiagnostics_iE__Extensions_encoder(Extensions2(), out, text); },
       "Type `@HNBAP-IEs.ProtocolExtensionContainer.HNBAP-IEs.inst2' does not support \"TEXT\" encoding"},
      {[&] { CriticalityDiagnostics_iEsCriticalityDiagnostics_encoder(ItemList(), out, raw); },
       "Type `@HNBAP-IEs.CriticalityDiagnostics-IE-List' does not support \"RAW\" encoding"},
  };
  for (const auto& [call, message] : refusals) EXPECT_EQ(ttcn_error(call), message);
  EXPECT_EQ(hex(out), "aa");  // nothing written or read
}

// An extension value's entry point reads the open-type field, and nothing can ever decode it
// (the extension set is empty): reported as the open-type pass reports it, never a success
// with an unbound value.
TEST(HnbapIesModule, AnExtensionValueAtItsOwnEntryPointIsReported) {
  using Value = _root_HNBAP__Containers_ProtocolExtensionField_HNBAP__IEs_inst1_extensionValue_type;
  // The full text is compared, and it is the same for PER, BER and OER.
  const std::string report =
      "While decoding open type '@HNBAP-Containers.ProtocolExtensionField.HNBAP-IEs.inst1.extensionValue.type': "
      "Cannot decode open type: the constraining object set is empty.";
  // Result 1 is a complete value that cannot be decoded, 2 is input that ends too early. In
  // "03aabbcc" the length 3 is followed by three octets; "03aa" announces three and has one. The
  // BER row is tag a2, length 3, then the INTEGER 02 01 ff.
  const struct {
    const char* coding;
    const char* input;
    int result;
  } cases[] = {{"PER", "03aabbcc", 1}, {"BER:2002", "a2030201ff", 1}, {"OER", "03aabbcc", 1}, {"PER", "03aa", 2}};
  // Must outlive the loop: the checks read the return code and the stored error text after the
  // decoder has returned, so a coding error must not be raised as an exception.
  fixture::CodecErrorsAsWarnings warnings;
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.coding) + " " + c.input);
    OCTETSTRING in = octets(c.input);
    Value v;
    EXPECT_EQ((int)_root_HNBAP__Containers_ProtocolExtensionField_HNBAP__IEs_inst1_extensionValue_decoder(in, v, c.coding),
              c.result);
    // For the truncated input only the result and the unbound value are checked, not the error
    // text.
    if (c.result == 1) {
      EXPECT_EQ(std::string(TTCN_EncDec::get_error_str()), report);
    }
    EXPECT_FALSE(v.is_bound());
  }
}

// BER input that a CHOICE does not take (an explicit tag around nothing, a tag that none of its
// alternatives has) leaves the value unbound: reported, never a success.
TEST(HnbapIesModule, BerInputThatAChoiceDoesNotTakeIsReported) {
  // The lambdas fix the coding and give both entry points one signature, the field's and the
  // type's own. a0 00 is context tag 0 with length 0, so the wrapper holds no alternative; a5 00
  // carries context tag 5, which the report prints as [5]. The two failures also differ in error
  // type.
  const struct {
    std::function<int(OCTETSTRING&, HNB__RNL__Identity&)> decode;
    const char* input;
    TTCN_EncDec::error_type_t type;
    const char* report;
  } cases[] = {
      {[](OCTETSTRING& in, HNB__RNL__Identity& v) { return (int)HNBConfigInfo_hnb__RNL__Identity_decoder(in, v, "BER:2002"); },
       "a000", TTCN_EncDec::ET_INVAL_MSG,
       "While BER-decoding type '@HNBAP-IEs.HNBConfigInfo.hnb-RNL-Identity': The received TLV is no value of type "
       "@HNBAP-IEs.HNBConfigInfo.hnb-RNL-Identity."},
      {[](OCTETSTRING& in, HNB__RNL__Identity& v) { return (int)HNB__RNL__Identity_decoder(in, v, "BER:2002"); },
       "a500", TTCN_EncDec::ET_TAG,
       "While BER-decoding type '@HNBAP-IEs.HNB-RNL-Identity': While decoding '@HNBAP-IEs.HNB-RNL-Identity' type: "
       "Invalid tag or unknown alternative: [5]."},
  };
  fixture::CodecErrorsAsWarnings warnings;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.input);
    OCTETSTRING in = octets(c.input);
    HNB__RNL__Identity v;
    EXPECT_EQ(c.decode(in, v), 1);
    // The error type and text are shared codec state, so they are read before another coding call
    // can replace them.
    EXPECT_EQ(TTCN_EncDec::get_last_error_type(), c.type);
    EXPECT_STREQ(TTCN_EncDec::get_error_str(), c.report);
    EXPECT_FALSE(v.is_bound());
  }
}

TEST(HnbapIesModule, AFieldsEntryPointCodesWithTheFieldsDescriptor) {
  const CauseRadioNetwork unspecified(CauseRadioNetwork::unspecified);
  const UNIVERSAL_CHARSTRING ber("BER:2002");
  OCTETSTRING out;
  // Tag 0a, length 1, value 0a: the enumerated number is 10.
  CauseRadioNetwork_encoder(unspecified, out, ber);
  EXPECT_EQ(hex(out), "0a010a");  // universal ENUMERATED
  // The same output string is reused, and the exact match below also shows that encoding replaces
  // its contents instead of appending. Only the tag octet changes, from 0a to 80; length and value
  // stay.
  Cause_radioNetwork_encoder(unspecified, out, ber);
  EXPECT_EQ(hex(out), "80010a");  // the alternative's [0]
  // PER writes no tags, so the field's descriptor makes no difference here.
  EXPECT_EQ(per_hex(&Cause_radioNetwork_encoder, unspecified), per_hex(&CauseRadioNetwork_encoder, unspecified));
}

TEST(HnbapIesModule, DecodersAnswerByTheirOwnDecodingOnly) {
  // An error left over from an earlier coding does not spoil a good decoding.
  fixture::CodecErrorsAsWarnings warnings;
  // Fails on purpose to leave an error behind; the assertion after it makes sure there is one, or
  // the next decoding would prove nothing.
  per_decoded(&CauseProtocol_decoder, octets("70"));
  ASSERT_NE(TTCN_EncDec::get_last_error_type(), TTCN_EncDec::ET_NONE);
  // The value takes the first octet, 0a, and ff must be left in the input.
  Decoded<Cause> d = per_decoded(&Cause_decoder, octets("0aff"));
  EXPECT_EQ(d.result, 0);
  EXPECT_EQ(d.rest, "ff");  // the octets after the value
  // Empty input counts as too short, 2, while 70 in the next check has its octet but holds no
  // acceptable value, 1.
  EXPECT_EQ(per_decoded(&Cause_decoder, octets("")).result, 2);
  EXPECT_EQ(per_decoded(&CauseProtocol_decoder, octets("70")).result, 1);
}

TEST(HnbapIesModule, TheEmptyListComparisonsNameTheirListType) {
  // "empty" is bound to a list of no elements, while "one" starts unbound and becomes bound by
  // assigning element 0.
  ItemList empty(NULL_VALUE), one;
  one[0] = item(Criticality::reject, 1, TypeOfError::missing);
  EXPECT_TRUE(NULL_VALUE == empty);
  EXPECT_FALSE(NULL_VALUE == one);
  EXPECT_TRUE(NULL_VALUE == Extensions1(NULL_VALUE));
  EXPECT_TRUE(NULL_VALUE != one);
  // A default-constructed list is unbound, which is not the same as empty: comparing it is an
  // error, not false. The cast only discards the unused result.
  EXPECT_EQ(ttcn_error([] { (void)(NULL_VALUE == ItemList()); }),
            "The right operand of comparison is an unbound value of type @HNBAP-IEs.CriticalityDiagnostics-IE-List.");
  EXPECT_EQ(ttcn_error([] { (void)(NULL_VALUE == Extensions1()); }),
            "The right operand of comparison is an unbound value of type "
            "@HNBAP-IEs.ProtocolExtensionContainer.HNBAP-IEs.inst1.");
  EXPECT_EQ(ttcn_error([] { (void)(NULL_VALUE == Extensions2()); }),
            "The right operand of comparison is an unbound value of type "
            "@HNBAP-IEs.ProtocolExtensionContainer.HNBAP-IEs.inst2.");
}

}  // namespace
