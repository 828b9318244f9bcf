// Module RUA-IEs itself: registration, the pre-initialisation chain, the descriptors' names, the
// coder entry points by coding name, and the types it shares with HNBAP-IEs.
#include "rua_test_support.hh"
#include "zuvoz/hnbap/HNBAP_IEs.hh"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using namespace rua_test;
using fixture::hex;
using fixture::octets;
using fixture::ttcn_error;

namespace {

// First in this program: nothing has pre-initialised the modules yet.
TEST(RuaIesModule, RegistersAndPreInitialisesWhatItImports) {
  EXPECT_EQ(Module_List::lookup_module("RUA-IEs"), &module_object);
  EXPECT_FALSE(RUA__Constants::id__RANAP__Message.is_bound());
  EXPECT_FALSE(RUA__CommonDataTypes::maxProtocolExtensions.is_bound());
  for (int round = 0; round < 2; ++round) {
    module_object.pre_init_module();
    EXPECT_TRUE(RUA__Constants::id__RANAP__Message == 4);
    EXPECT_TRUE(RUA__Constants::maxNrOfErrors == 256);
    EXPECT_TRUE(RUA__CommonDataTypes::maxProtocolExtensions == 65535);  // through RUA-Containers
  }
}

// Types written in place are named by the path to them; the extension containers after the
// containers module and their instance; RANAP-Message is the plain octet string.
TEST(RuaIesModule, DescriptorsCarryTheModelsNames) {
  const std::vector<std::pair<const kit::Descriptor*, std::string>> names = {
      {&CN__DomainIndicator_descr_, "@RUA-IEs.CN-DomainIndicator"},
      {&Establishment__Cause_descr_, "@RUA-IEs.Establishment-Cause"},
      {&IntraDomainNasNodeSelector_version_descr_, "@RUA-IEs.IntraDomainNasNodeSelector.version"},
      {&IntraDomainNasNodeSelector_version_release99_cn__Type_descr_,
       "@RUA-IEs.IntraDomainNasNodeSelector.version.release99.cn-Type"},
      {&IntraDomainNasNodeSelector_version_release99_cn__Type_gsm__Map__IDNNS_descr_,
       "@RUA-IEs.IntraDomainNasNodeSelector.version.release99.cn-Type.gsm-Map-IDNNS"},
      {&IntraDomainNasNodeSelector_version_later_futurecoding_descr_,
       "@RUA-IEs.IntraDomainNasNodeSelector.version.later.futurecoding"},
      {&Gsm__map__IDNNS_routingbasis_iMSIcauseUEinitiatedEvent_routingparameter_descr_,
       "@RUA-IEs.Gsm-map-IDNNS.routingbasis.iMSIcauseUEinitiatedEvent.routingparameter"},
      {&Ansi__41__IDNNS_descr_, "@RUA-IEs.Ansi-41-IDNNS"},
      {&RANAP__Message_descr_, "OCTET STRING"},
      {&Cause_radioNetwork_descr_, "@RUA-IEs.Cause.radioNetwork"},
      {&CriticalityDiagnostics__IE__List_0_typeOfError_descr_,
       "@RUA-IEs.CriticalityDiagnostics-IE-List.SEQUENCE.typeOfError"},
      {&_root_RUA__Containers_ProtocolExtensionContainer_RUA__IEs_inst1_descr_,
       "@RUA-IEs.ProtocolExtensionContainer.RUA-IEs.inst1"},
      {&_root_RUA__Containers_ProtocolExtensionField_RUA__IEs_inst2_descr_,
       "@RUA-Containers.ProtocolExtensionField.RUA-IEs.inst2"},
  };
  for (const auto& [descr, name] : names) EXPECT_EQ(descr->name, name);
  EXPECT_EQ(&RANAP__Message_descr_, &per::OCTETSTRING_descr_);
  // A field of a named type shares the type's PER part; a BOOLEAN in place the PER layer's.
  EXPECT_EQ(Gsm__map__IDNNS_routingbasis_spare1_routingparameter_descr_.per, &RoutingParameter_per_);
  EXPECT_EQ(IntraDomainNasNodeSelector_version_release99_cn__Type_ansi__41__IDNNS_descr_.per, &Ansi__41__IDNNS_per_);
  EXPECT_EQ(Gsm__map__IDNNS_dummy_descr_.per, &BOOLEAN_per_);
}

TEST(RuaIesModule, EntryPointsRefuseCodingsTheTypesLackNamingTheCodedClass) {
  const UNIVERSAL_CHARSTRING raw("RAW"), text("TEXT"), xer("XER");
  OCTETSTRING out = octets("aa");
  const std::vector<std::pair<std::function<void()>, std::string>> refusals = {
      {[&] { CN__DomainIndicator_encoder(CN__DomainIndicator(), out, raw); },
       "Type `@RUA-IEs.CN-DomainIndicator' does not support \"RAW\" encoding"},
      {[&] {
         OCTETSTRING m;
         RANAP__Message_decoder(out, m, text);
       },
       "Type `octetstring' does not support \"TEXT\" encoding"},
      {[&] { Context__ID_encoder(BITSTRING(), out, xer); }, "Type `bitstring' does not support \"XER\" encoding"},
      {[&] { Gsm__map__IDNNS_dummy_encoder(BOOLEAN(), out, raw); }, "Type `boolean' does not support \"RAW\" encoding"},
      // The alternative's pair names the value's type, not its own descriptor.
      {[&] { IntraDomainNasNodeSelector_version_release99_cn__Type_gsm__Map__IDNNS_encoder(Gsm__map__IDNNS(), out, raw); },
       "Type `@RUA-IEs.Gsm-map-IDNNS' does not support \"RAW\" encoding"},
      {[&] { IntraDomainNasNodeSelector_version_encoder(IntraDomainNasNodeSelector_version(), out, text); },
       "Type `@RUA-IEs.IntraDomainNasNodeSelector.version' does not support \"TEXT\" encoding"},
  };
  for (const auto& [call, message] : refusals) EXPECT_EQ(ttcn_error(call), message);
  EXPECT_EQ(hex(out), "aa");  // nothing written or read
}

TEST(RuaIesModule, AnAlternativesEntryPointCodesWithTheAlternativesDescriptor) {
  const Gsm__map__IDNNS g = gsm_map(2, 0x155, false);
  const UNIVERSAL_CHARSTRING ber("BER:2002");
  OCTETSTRING as_type, as_alternative;
  Gsm__map__IDNNS_encoder(g, as_type, ber);
  IntraDomainNasNodeSelector_version_release99_cn__Type_gsm__Map__IDNNS_encoder(g, as_alternative, ber);
  EXPECT_EQ(hex(as_type).substr(0, 2), "30");        // universal SEQUENCE
  EXPECT_EQ(hex(as_alternative).substr(0, 2), "a0");  // the alternative's [0]
  EXPECT_EQ(hex(as_type).substr(2), hex(as_alternative).substr(2));
  // PER: the routing basis's index 2, the ten bits, dummy.
  EXPECT_EQ(per_hex(&Gsm__map__IDNNS_encoder, g), "4aa8");
  EXPECT_EQ(per_hex(&IntraDomainNasNodeSelector_version_release99_cn__Type_gsm__Map__IDNNS_encoder, g), "4aa8");
}

// A length that runs past the input is an incomplete message, also where codec errors are only
// logged: nothing of the value is read past the end.
TEST(RuaIesModule, ABerLengthBeyondTheInputIsAnIncompleteMessage) {
  fixture::CodecErrorsAsWarnings warnings;
  const UNIVERSAL_CHARSTRING ber("BER:2002");
  const std::vector<std::string> inputs = {"0484fffffff001", "0405aabb", "0381ff00"};
  for (const std::string& input : inputs) {
    SCOPED_TRACE(input);
    OCTETSTRING in = octets(input), message;
    EXPECT_EQ((int)RANAP__Message_decoder(in, message, ber), 2);
    EXPECT_EQ(hex(in), input);
    EXPECT_FALSE(message.is_bound());
    BITSTRING context;
    EXPECT_EQ((int)Context__ID_decoder(in, context, ber), 2);
    EXPECT_FALSE(context.is_bound());
  }
}

// OER: an enumeration's long form whose integer has no octets (length 0) is an invalid message;
// the value after it is not taken for the enumeration's number.
TEST(RuaIesModule, AnOerEnumerationNumberOfNoOctetsIsInvalid) {
  fixture::CodecErrorsAsWarnings warnings;
  const UNIVERSAL_CHARSTRING oer("OER");
  for (const char* input : {"80", "8001"}) {
    SCOPED_TRACE(input);
    OCTETSTRING in = octets(input);
    CauseRadioNetwork cause;
    EXPECT_EQ((int)CauseRadioNetwork_decoder(in, cause, oer), 1);
    EXPECT_EQ(hex(in), input);
    EXPECT_NE(cause.raw_value(), CauseRadioNetwork::connect__failed);
  }
}

// BER: a TLV that holds no value of the type (an explicitly tagged CHOICE around nothing, a
// record under another tag) is reported, never a success that leaves the value unbound.
TEST(RuaIesModule, ABerTlvThatIsNoValueOfTheTypeIsReported) {
  fixture::CodecErrorsAsWarnings warnings;
  const UNIVERSAL_CHARSTRING ber("BER:2002");
  OCTETSTRING in = octets("a000");
  IntraDomainNasNodeSelector_version_release99_cn__Type cn_type;
  EXPECT_EQ((int)IntraDomainNasNodeSelector_version_release99_cn__Type_decoder(in, cn_type, ber), 1);
  EXPECT_EQ(hex(in), "a000");
  EXPECT_STREQ(TTCN_EncDec::get_error_str(),
               "While BER-decoding type '@RUA-IEs.IntraDomainNasNodeSelector.version.release99.cn-Type': The received "
               "TLV is no value of type @RUA-IEs.IntraDomainNasNodeSelector.version.release99.cn-Type.");
  OCTETSTRING other_tag = octets("0400");
  Gsm__map__IDNNS gsm;
  EXPECT_NE((int)Gsm__map__IDNNS_decoder(other_tag, gsm, ber), 0);
  EXPECT_FALSE(gsm.is_bound());
}

// The shared cause and criticality-diagnostics types are each module's own: the same shapes,
// under each module's names and with each module's radio-network causes.
TEST(RuaIesModule, SharedTypesKeepEachModulesNames) {
  EXPECT_STREQ(Cause_descr_.name, "@RUA-IEs.Cause");
  EXPECT_STREQ(HNBAP__IEs::Cause_descr_.name, "@HNBAP-IEs.Cause");
  EXPECT_STREQ(CriticalityDiagnostics_iE__Extensions_descr_.name, "@RUA-IEs.CriticalityDiagnostics.iE-Extensions");
  EXPECT_STREQ(CauseRadioNetwork::enum_to_str(CauseRadioNetwork::connect__failed), "connect_failed");
  EXPECT_STREQ(HNBAP__IEs::CauseRadioNetwork::enum_to_str(HNBAP__IEs::CauseRadioNetwork::overload), "overload");
  // The same value of the shared shape codes alike in both modules.
  Cause rua;
  rua.protocol() = CauseProtocol::semantic__error;
  HNBAP__IEs::Cause hnbap;
  hnbap.protocol() = HNBAP__IEs::CauseProtocol::semantic__error;
  EXPECT_EQ(per_hex(&Cause_encoder, rua), per_hex(&HNBAP__IEs::Cause_encoder, hnbap));
}

}  // namespace
