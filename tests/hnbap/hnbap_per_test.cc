// Aligned PER of the HNBAP IEs through the module's coder entry points: the cross-checked
// vectors of vectors.txt (with the cases of hnbap_registration_vectors.cc and
// hnbap_tnl_config_vectors.cc), their values through
// BER, JSON and OER, what is refused and reported, what a later release's peer may send, and
// every truncation of the input.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <sstream>
#include <vector>

#include "hnbap_test_support.hh"
#include "hnbap_tnl_config_values.hh"
#include "hnbap_vectors.hh"

using namespace hnbap_test;
using fixture::hex;
using fixture::octets;
using fixture::ttcn_error;

namespace {

// The alternative is numbered 1 to 3 for radio network, transport and protocol; whatever else is
// passed gives misc, which callers write as 4. The number is the enumerated value within that
// group, so the same number means different causes: cause_of(2, n) and cause_of(3, n) are never
// equal.
Cause cause_of(int alternative, int number) {
  Cause c;
  switch (alternative) {
    case 1:
      c.radioNetwork() = number;
      break;
    case 2:
      c.transport() = number;
      break;
    case 3:
      c.protocol() = number;
      break;
    default:
      c.misc() = number;
      break;
  }
  return c;
}

// Calls f(cause) for every cause with a named value: each group's every item.
template <class F>
void for_each_named_cause(F&& f) {
  // The lambda is generic because each group has an items table of its own. The cause passed to f
  // is a temporary, so f must not keep a reference to it.
  auto each_item = [&](int alternative, const auto& items) {
    for (const kit::EnumItem& item : items) f(cause_of(alternative, item.number));
  };
  // These numbers have to agree with the switch in cause_of. A wrong pairing would put one group's
  // item numbers into another group's enumeration.
  each_item(1, CauseRadioNetwork::items);
  each_item(2, CauseTransport::items);
  each_item(3, CauseProtocol::items);
  each_item(4, CauseMisc::items);
}

// A radio-network cause of a later release: it decodes, logs as the runtime logs an unknown
// value, equals no named cause, is matched by ? but by no named cause, and no coding encodes it.
void check_later_radio_network_cause(const Cause& cause) {
  // An unbound cause ends the check here, as the log, comparison and encoding texts below all
  // suppose a bound one.
  ASSERT_TRUE(cause.is_bound());
  // The 14 is the number under which the value is kept and logged, not the index the peer sent:
  // the later item's own index is not preserved.
  EXPECT_EQ(fixture::logged([&] { cause.log(); }), "{ radioNetwork := <unknown> (14) }");
  EXPECT_TRUE(cause == Cause(cause));
  // Equality and template matching are asked separately because they are separate operations of
  // the type; the log text names the cause that wrongly agreed.
  for_each_named_cause([&](const Cause& named) {
    EXPECT_FALSE(cause == named) << fixture::logged([&] { named.log(); });
    EXPECT_FALSE(Cause_template(named).match(cause)) << fixture::logged([&] { named.log(); });
  });
  // This leaves the group fixed and its item open, so it shows that the alternative is known
  // although the item is not. The two templates after it go to the extremes: any cause at all, and
  // exactly this one.
  Cause_template any_radio_network;
  any_radio_network.radioNetwork() = ANY_VALUE;
  EXPECT_TRUE(any_radio_network.match(cause));
  EXPECT_TRUE(Cause_template(ANY_VALUE).match(cause));
  EXPECT_TRUE(Cause_template(cause).match(cause));
  const std::string unknown = "Encoding an unknown value of enumerated type @HNBAP-IEs.CauseRadioNetwork.";
  // PER has one text for unbound and unknown values, while the others report an unknown value as
  // such. BER also names the alternative on the way down, which PER, OER and JSON do not.
  const std::pair<const char*, std::string> refusals[] = {
      {"PER", "While PER-encoding type '@HNBAP-IEs.Cause': Encoding an unbound or unknown value of enumerated type "
              "@HNBAP-IEs.CauseRadioNetwork."},
      {"BER:2002", "While BER-encoding type '@HNBAP-IEs.Cause': Alternative 'radioNetwork': " + unknown},
      {"OER", "While OER-encoding type '@HNBAP-IEs.Cause': " + unknown},
      {"JSON", "While JSON-encoding type '@HNBAP-IEs.Cause': " + unknown},
  };
  for (const auto& [coding, text] : refusals) {
    // A fresh output for each coding keeps one refusal from influencing the next.
    OCTETSTRING out;
    EXPECT_EQ(ttcn_error([&] { Cause_encoder(cause, out, coding); }), text);
  }
}

// Declared ahead because cases() gathers it before its definition below.
std::map<std::string, Case> error_ies_cases();

std::map<std::string, Case> cases() {
  std::map<std::string, Case> all = registration_cases();
  // map::merge keeps the entry already present when a name occurs twice and drops nothing loudly,
  // so case names must be unique across the five sources or a case goes unchecked.
  all.merge(error_ies_cases());
  all.merge(tnl_config_cases());
  all.merge(message_cases());
  all.merge(pdu_cases());
  return all;
}

// Three kinds of case are used: both_ways for values this release can write, received for input
// that decodes but could not be written back the same, with the expected result and a check of the
// value, and refused for input that ends in an error.
std::map<std::string, Case> error_ies_cases() {
  using CRN = CauseRadioNetwork;
  // All five fields are explicitly omitted; the value is bound all the same, unlike a
  // default-constructed one, which the encoder refuses as an unbound SEQUENCE.
  CriticalityDiagnostics empty(OMIT_VALUE, OMIT_VALUE, OMIT_VALUE, OMIT_VALUE, OMIT_VALUE);
  CriticalityDiagnostics procedure(INTEGER(1), TriggeringMessage(TriggeringMessage::successful__outcome),
                                   Criticality(Criticality::reject), OMIT_VALUE, OMIT_VALUE);
  ItemList one_item;
  // Indexing one past the end lengthens the list, so no size has to be set first.
  one_item[0] = item(Criticality::notify, 1, TypeOfError::missing);
  ItemList max_items;
  // 256 items is the upper bound of the list; the encoding tests show 257 being refused.
  for (int i = 0; i < 256; ++i) max_items[i] = item(Criticality::reject, 0, TypeOfError::not__understood);
  return {
      {"crn-overload", both_ways(&CauseRadioNetwork_encoder, &CauseRadioNetwork_decoder, CRN(CRN::overload))},
      {"crn-normal", both_ways(&CauseRadioNetwork_encoder, &CauseRadioNetwork_decoder, CRN(CRN::normal))},
      {"crn-last",
       both_ways(&CauseRadioNetwork_encoder, &CauseRadioNetwork_decoder, CRN(CRN::ue__registered__in__another__HNB))},
      {"crn-later-addition", received<CRN>(&CauseRadioNetwork_decoder, 0, unknown<CRN>)},
      {"ct-unavailable", both_ways(&CauseTransport_encoder, &CauseTransport_decoder,
                                   CauseTransport(CauseTransport::transport__resource__unavailable))},
      {"ct-unspecified",
       both_ways(&CauseTransport_encoder, &CauseTransport_decoder, CauseTransport(CauseTransport::unspecified))},
      {"cp-transfer", both_ways(&CauseProtocol_encoder, &CauseProtocol_decoder,
                                CauseProtocol(CauseProtocol::transfer__syntax__error))},
      {"cp-semantic",
       both_ways(&CauseProtocol_encoder, &CauseProtocol_decoder, CauseProtocol(CauseProtocol::semantic__error))},
      {"cp-falsely", both_ways(&CauseProtocol_encoder, &CauseProtocol_decoder,
                               CauseProtocol(CauseProtocol::abstract__syntax__error__falsely__constructed__message))},
      {"cp-later-addition", received<CauseProtocol>(&CauseProtocol_decoder, 0, unknown<CauseProtocol>)},
      {"cm-overload", both_ways(&CauseMisc_encoder, &CauseMisc_decoder, CauseMisc(CauseMisc::processing__overload))},
      {"cm-o-and-m", both_ways(&CauseMisc_encoder, &CauseMisc_decoder, CauseMisc(CauseMisc::o__and__m__intervention))},
      {"cm-unspecified", both_ways(&CauseMisc_encoder, &CauseMisc_decoder, CauseMisc(CauseMisc::unspecified))},
      {"toe-not-understood",
       both_ways(&TypeOfError_encoder, &TypeOfError_decoder, TypeOfError(TypeOfError::not__understood))},
      {"toe-missing", both_ways(&TypeOfError_encoder, &TypeOfError_decoder, TypeOfError(TypeOfError::missing))},
      {"toe-later-addition", received<TypeOfError>(&TypeOfError_decoder, 0, unknown<TypeOfError>)},
      {"cause-rn-overload", both_ways(&Cause_encoder, &Cause_decoder, cause_of(1, CRN::overload))},
      {"cause-rn-unspecified", both_ways(&Cause_encoder, &Cause_decoder, cause_of(1, CRN::unspecified))},
      {"cause-rn-last", both_ways(&Cause_encoder, &Cause_decoder, cause_of(1, CRN::ue__registered__in__another__HNB))},
      {"cause-transport", both_ways(&Cause_encoder, &Cause_decoder, cause_of(2, CauseTransport::unspecified))},
      {"cause-protocol", both_ways(&Cause_encoder, &Cause_decoder, cause_of(3, CauseProtocol::semantic__error))},
      {"cause-misc", both_ways(&Cause_encoder, &Cause_decoder, cause_of(4, CauseMisc::unspecified))},
      {"cause-rn-later-addition", received<Cause>(&Cause_decoder, 0, check_later_radio_network_cause)},
      {"cause-later-group",
       refused(&Cause_decoder, "While PER-decoding type '@HNBAP-IEs.Cause': Decoded an unknown extension "
                               "alternative (index 0) of CHOICE type @HNBAP-IEs.Cause.")},
      {"cd-empty", both_ways(&CriticalityDiagnostics_encoder, &CriticalityDiagnostics_decoder, empty)},
      {"cd-procedure", both_ways(&CriticalityDiagnostics_encoder, &CriticalityDiagnostics_decoder, procedure)},
      {"cd-full", both_ways(&CriticalityDiagnostics_encoder, &CriticalityDiagnostics_decoder, full_diagnostics())},
      {"cd-later-additions", received<CriticalityDiagnostics>(&CriticalityDiagnostics_decoder, 0,
                                                              [](const CriticalityDiagnostics& v) {
                                                                // The later additions leave no trace in the value:
                                                                // it equals one that has nothing but the procedure
                                                                // code, and the result stays 0.
                                                                EXPECT_TRUE(v == CriticalityDiagnostics(
                                                                                     INTEGER(1), OMIT_VALUE, OMIT_VALUE,
                                                                                     OMIT_VALUE, OMIT_VALUE));
                                                              })},
      {"cd-later-item", received<CriticalityDiagnostics>(&CriticalityDiagnostics_decoder, 0,
                                                         [](const CriticalityDiagnostics& v) {
                                                           EXPECT_TRUE(v.procedureCriticality() == Criticality::ignore);
                                                           // The first pair of parentheses reaches the optional
                                                           // field and the second the value inside it, here and
                                                           // for the extension containers below.
                                                           const Item& i = v.iEsCriticalityDiagnostics()()[0];
                                                           EXPECT_TRUE(i.iECriticality() == Criticality::notify);
                                                           EXPECT_TRUE(i.iE__ID() == 7);
                                                           // The later error type is the unknown value.
                                                           unknown<TypeOfError>(i.typeOfError());
                                                           // Absent on the wire means omit in the value, not
                                                           // unbound.
                                                           EXPECT_EQ(i.iE__Extensions().get_selection(), OPTIONAL_OMIT);
                                                         })},
      {"cd-with-extensions", received<CriticalityDiagnostics>(&CriticalityDiagnostics_decoder, 1,
                                                              [](const CriticalityDiagnostics& v) {
                                                                EXPECT_TRUE(v.procedureCode() == 4);
                                                                const Extensions2& e = v.iE__Extensions()();
                                                                // Result 1 goes with this case because the
                                                                // extension's value is reported; the count is
                                                                // asserted first since the checks below index the
                                                                // element.
                                                                ASSERT_EQ(e.size_of(), 1);
                                                                EXPECT_TRUE(e[0].id() == 5);
                                                                EXPECT_TRUE(e[0].criticality() == Criticality::ignore);
                                                                // The object set that would give the value a type is
                                                                // empty, so the octets are read past and the field
                                                                // keeps its id and criticality without a value.
                                                                EXPECT_FALSE(e[0].extensionValue().is_bound());
                                                              })},
      {"item-missing",
       both_ways(&CriticalityDiagnostics__IE__List_0_encoder, &CriticalityDiagnostics__IE__List_0_decoder,
                 item(Criticality::reject, 3, TypeOfError::missing))},
      {"item-empty-extension", received<Item>(&CriticalityDiagnostics__IE__List_0_decoder, 1,
                                              [](const Item& v) {
                                                EXPECT_TRUE(v.iE__ID() == 17);
                                                EXPECT_TRUE(v.typeOfError() == TypeOfError::missing);
                                                const Extensions1& e = v.iE__Extensions()();
                                                ASSERT_EQ(e.size_of(), 1);
                                                // Zero is an ordinary id here, decoded like the
                                                // others, and must not be taken as a sign of a
                                                // missing field.
                                                EXPECT_TRUE(e[0].id() == 0);
                                                EXPECT_TRUE(e[0].criticality() == Criticality::reject);
                                              })},
      {"list-1",
       both_ways(&CriticalityDiagnostics__IE__List_encoder, &CriticalityDiagnostics__IE__List_decoder, one_item)},
      {"list-256",
       both_ways(&CriticalityDiagnostics__IE__List_encoder, &CriticalityDiagnostics__IE__List_decoder, max_items)},
      {"container-1",
       received<Extensions1>(&_root_HNBAP__Containers_ProtocolExtensionContainer_HNBAP__IEs_inst1_decoder, 1,
                             [](const Extensions1& e) {
                               ASSERT_EQ(e.size_of(), 1);
                               // 258 is 0102 in hex, so its two octets differ and an exchange of
                               // them would show up as 513.
                               EXPECT_TRUE(e[0].id() == 258);
                               EXPECT_TRUE(e[0].criticality() == Criticality::ignore);
                             })},
      {"container-65535",
       received<Extensions1>(&_root_HNBAP__Containers_ProtocolExtensionContainer_HNBAP__IEs_inst1_decoder, 1,
                             [](const Extensions1& e) {
                               // This is the most the container allows. Checking the last element,
                               // index 65534, shows that the decoder stayed in step through all
                               // the fields before it.
                               ASSERT_EQ(e.size_of(), 65535);
                               EXPECT_TRUE(e[65534].id() == 0);
                             })},
  };
}

// Vectors and cases meet by name, the octets coming from the one and the value or expected outcome
// from the other.
TEST(HnbapPerVectors, CodeAsTheCrossCheckedVectors) { check_vectors(load_vectors(), cases()); }

// The same values through the type's other codings: what BER, JSON and OER write reads back as
// the value (open types chosen by id in BER and OER, by name in JSON).
TEST(HnbapPerVectors, TheirValuesReadBackThroughBerJsonAndOer) { check_read_back(cases()); }

// Every cut of every vector is an incomplete message.
TEST(HnbapPerVectors, EveryTruncationIsAnIncompleteMessage) {
  // The vector names' prefixes name their types.
  PrefixDecoders decoders = {
      {"crn-", result_of(&CauseRadioNetwork_decoder)},
      {"ct-", result_of(&CauseTransport_decoder)},
      {"cp-", result_of(&CauseProtocol_decoder)},
      {"cm-", result_of(&CauseMisc_decoder)},
      {"toe-", result_of(&TypeOfError_decoder)},
      {"cause-", result_of(&Cause_decoder)},
      {"cd-", result_of(&CriticalityDiagnostics_decoder)},
      {"item-", result_of(&CriticalityDiagnostics__IE__List_0_decoder)},
      {"list-", result_of(&CriticalityDiagnostics__IE__List_decoder)},
      {"container-", result_of(&_root_HNBAP__Containers_ProtocolExtensionContainer_HNBAP__IEs_inst1_decoder)}};
  // The same four further families that cases() merges add their prefixes here, so a new family
  // has to be entered in both places.
  for (const auto& more : registration_decoders()) decoders.push_back(more);
  for (const auto& more : tnl_config_decoders()) decoders.push_back(more);
  for (const auto& more : message_decoders()) decoders.push_back(more);
  for (const auto& more : pdu_decoders()) decoders.push_back(more);
  check_truncations(load_vectors(), decoders);
}

// ---- What the encoders refuse ----

TEST(HnbapPerEncoding, RefusedValuesWriteNothing) {
  // The values are held by shared pointers so that they live as long as the deferred encodings
  // that use them, including those created directly in the table below.
  auto unknown_cause = std::make_shared<CauseRadioNetwork>();
  *unknown_cause = CauseRadioNetwork::UNKNOWN_VALUE;  // stored unchecked: bound, a value, no item
  // NULL_VALUE gives a bound list of no elements, refused for its size, whereas a
  // default-constructed list is refused as unbound. The table below expects a different text for
  // each.
  auto empty_list = std::make_shared<ItemList>(NULL_VALUE);
  auto too_long = std::make_shared<ItemList>();
  // One more than the bound of 256. The elements are never filled in, and the expected text is
  // still the one about the size, so the count is judged before any element is encoded.
  too_long->set_size(257);
  auto empty_extensions = std::make_shared<Extensions1>(NULL_VALUE);
  auto too_many_extensions = std::make_shared<Extensions1>();
  // One past 65535, again without filling the fields.
  too_many_extensions->set_size(65536);
  auto with_extension = std::make_shared<Item>(item(Criticality::ignore, 3, TypeOfError::missing));
  // Indexing through the optional field makes the container present with one element. Its id and
  // criticality are set next and its extensionValue is deliberately left unbound, which is what
  // the last check expects to be refused.
  ExtensionField1& field = with_extension->iE__Extensions()()[0];
  field.id() = 5;
  field.criticality() = Criticality::ignore;

  const std::string crn = "While PER-encoding type '@HNBAP-IEs.CauseRadioNetwork': ";
  const std::string list = "While PER-encoding type '@HNBAP-IEs.CriticalityDiagnostics-IE-List': ";
  const std::string extensions = "While PER-encoding type '@HNBAP-IEs.ProtocolExtensionContainer.HNBAP-IEs.inst1': ";
  const std::string invalid_list = "Encoding an invalid SEQUENCE OF value (does not match PER-visible constraints).";
  // The text is the whole message, prefix included, so a change in the wording or in the name of a
  // type fails here.
  check_refusals({
      {crn + "Encoding an unbound or unknown value of enumerated type @HNBAP-IEs.CauseRadioNetwork.",
       encoding(&CauseRadioNetwork_encoder, std::make_shared<CauseRadioNetwork>())},
      {crn + "Encoding an unbound or unknown value of enumerated type @HNBAP-IEs.CauseRadioNetwork.",
       encoding(&CauseRadioNetwork_encoder, unknown_cause)},
      {"While PER-encoding type '@HNBAP-IEs.TypeOfError': Encoding an unbound or unknown value of enumerated type "
       "@HNBAP-IEs.TypeOfError.",
       encoding(&TypeOfError_encoder, std::make_shared<TypeOfError>())},
      {"While PER-encoding type '@HNBAP-IEs.Cause': Encoding an unbound CHOICE value.",
       encoding(&Cause_encoder, std::make_shared<Cause>())},
      {"While PER-encoding type '@HNBAP-IEs.CriticalityDiagnostics': Encoding an unbound SEQUENCE value.",
       encoding(&CriticalityDiagnostics_encoder, std::make_shared<CriticalityDiagnostics>())},
      {list + "Encoding an unbound SEQUENCE OF value.",
       encoding(&CriticalityDiagnostics__IE__List_encoder, std::make_shared<ItemList>())},
      {list + invalid_list, encoding(&CriticalityDiagnostics__IE__List_encoder, empty_list)},
      {list + invalid_list, encoding(&CriticalityDiagnostics__IE__List_encoder, too_long)},
      {extensions + invalid_list,
       encoding(&_root_HNBAP__Containers_ProtocolExtensionContainer_HNBAP__IEs_inst1_encoder, empty_extensions)},
      {extensions + invalid_list,
       encoding(&_root_HNBAP__Containers_ProtocolExtensionContainer_HNBAP__IEs_inst1_encoder, too_many_extensions)},
      {"While PER-encoding type '@HNBAP-Containers.ProtocolExtensionField.HNBAP-IEs.inst1.extensionValue': Encoding "
       "an unbound open type value.",
       encoding(
           &_root_HNBAP__Containers_ProtocolExtensionField_HNBAP__IEs_inst1_extensionValue_encoder,
           std::make_shared<_root_HNBAP__Containers_ProtocolExtensionField_HNBAP__IEs_inst1_extensionValue_type>())},
  });
  // An item with an extension: its id and criticality go out, its value cannot.
  EXPECT_EQ(ttcn_error([&] { per_hex(&CriticalityDiagnostics__IE__List_0_encoder, *with_extension); }),
            "While PER-encoding type '@HNBAP-IEs.CriticalityDiagnostics-IE-List.SEQUENCE': Encoding an unbound open "
            "type value.");
}

// The lists of the TNL update and configuration-transfer IEs one past their bounds (and empty),
// and a present but empty extension container inside a value: refused with the list's name,
// nothing written for the whole value.
TEST(HnbapPerEncoding, TnlAndConfigurationListsOutsideTheirBoundsWriteNothing) {
  // One valid item is copied into all 257 places, so the number of items is the single thing wrong
  // with the list.
  const RABListItem rab = first_rab();
  auto rabs_257 = std::make_shared<RABList>(NULL_VALUE);
  for (int i = 0; i < 257; ++i) (*rabs_257)[i] = rab;
  auto no_rabs = std::make_shared<RABList>(NULL_VALUE);
  auto requests_33 = std::make_shared<NeighbourInfoRequestList>(NULL_VALUE);
  // 33 where 32 is the most, with complete items for the same reason; the neighbour list further
  // down has the same bound.
  for (int i = 0; i < 33; ++i) (*requests_33)[i] = NeighbourInfoRequestItem(rnl("1234567"), OMIT_VALUE);
  auto addresses_4 = std::make_shared<Iurh__Signalling__TNL__AddressList>(NULL_VALUE);
  // Four addresses where three are allowed.
  for (int i = 0; i < 4; ++i) (*addresses_4)[i] = ip_address(false, "0a000001");
  auto neighbours_33 = std::make_shared<NeighbourInfoList>(NULL_VALUE);
  for (int i = 0; i < 33; ++i) {
    ConfigurationInformation missing;
    // Reaching through missing() selects that alternative of the choice and then the misc group of
    // its cause.
    missing.missing().cause().misc() = CauseMisc::unspecified;
    missing.missing().iE__Extensions() = OMIT_VALUE;
    (*neighbours_33)[i] = HNBConfigInfo(rnl("1234567"), missing, OMIT_VALUE);
  }
  auto empty_extensions = std::make_shared<TransportInfo>(gtp("0a000001", "deadbeef"));
  // The rest of the value is valid. An omitted container would be encoded as absent, but one that
  // is present with no elements breaks its lower size bound of 1.
  empty_extensions->iE__Extensions() = Extensions16(NULL_VALUE);
  auto cell_without_extensions = std::make_shared<HNB__Cell__Identifier>(cell("1234567"));
  // Despite the variable's name the field is present: it holds a container of zero elements.
  cell_without_extensions->iE__Extensions() = Extensions6(NULL_VALUE);

  const std::string invalid_list = "Encoding an invalid SEQUENCE OF value (does not match PER-visible constraints).";
  // For the last two entries the prefix names the value handed to the encoder, TransportInfo or
  // HNB-Cell-Identifier, and not the container nested in it.
  auto in = [](const char* type) { return std::string("While PER-encoding type '@HNBAP-IEs.") + type + "': "; };
  // Kept as a list of callables because it is walked twice, under two different error behaviours.
  const std::vector<std::pair<std::string, std::function<std::string()>>> refusals = {
      {in("RABList") + invalid_list, encoding(&RABList_encoder, rabs_257)},
      {in("RABList") + invalid_list, encoding(&RABList_encoder, no_rabs)},
      {in("NeighbourInfoRequestList") + invalid_list, encoding(&NeighbourInfoRequestList_encoder, requests_33)},
      {in("Iurh-Signalling-TNL-AddressList") + invalid_list,
       encoding(&Iurh__Signalling__TNL__AddressList_encoder, addresses_4)},
      {in("NeighbourInfoList") + invalid_list, encoding(&NeighbourInfoList_encoder, neighbours_33)},
      {in("TransportInfo") + invalid_list,
       encoding(&TransportInfo_encoder, empty_extensions)},
      {in("HNB-Cell-Identifier") + invalid_list,
       encoding(&HNB__Cell__Identifier_encoder, cell_without_extensions)},
  };
  {
    // With constraint violations raised as errors the encoding stops, and the text can be
    // compared. The braces end this setting before the next one begins.
    ErrorBehavior constraints_fail(TTCN_EncDec::ET_CONSTRAINT, TTCN_EncDec::EB_ERROR);
    for (const auto& [text, encode] : refusals) {
      SCOPED_TRACE(text);
      EXPECT_EQ(ttcn_error([&] { encode(); }), text);
    }
  }
  {
    // With errors ignored the encoder runs to its end, so an empty result proves that it withholds
    // the output itself and does not rely on being interrupted.
    ErrorBehavior recorded(TTCN_EncDec::ET_ALL, TTCN_EncDec::EB_IGNORE);
    for (const auto& [text, encode] : refusals) {
      SCOPED_TRACE(text);
      EXPECT_EQ(encode(), "");
    }
  }
}

TEST(HnbapPerEncoding, OptionalFieldsNeverSetAreAbsent) {
  CriticalityDiagnostics cd;
  // The six leading bits 010000 are padded to the octet 40, and the code follows as 01, which
  // gives the two octets expected.
  cd.procedureCode() = 1;  // the other four never set
  // Extension bit 0, presence bits 1 0 0 0 0, then 1 in 0..255 (aligned).
  EXPECT_EQ(per_hex(&CriticalityDiagnostics_encoder, cd), "4001");
  // The way back is not quite symmetrical: fields never set before encoding are definitely omit
  // after decoding.
  Decoded<CriticalityDiagnostics> d = per_decoded(&CriticalityDiagnostics_decoder, octets("4001"));
  EXPECT_EQ(d.value.triggeringMessage().get_selection(), OPTIONAL_OMIT);
  EXPECT_EQ(d.value.iE__Extensions().get_selection(), OPTIONAL_OMIT);
}

// ---- What the decoders report ----

TEST(HnbapPerDecoding, InvalidIndexesAndEmptyExtensionSetsAreReported) {
  // The decoding is stored and not run, so that it happens in the loop at the end, once the error
  // behaviour for open types is in force.
  struct Report {
    std::function<void()> decode;
    std::string text;
  };
  // The closure copies the decoder and the pointer; the pointer stays valid because the inputs are
  // string literals.
  auto decoding = [](auto decoder, const char* input) { return [=] { per_decoded(decoder, octets(input)); }; };
  const std::string crn = " for enumerated type @HNBAP-IEs.CauseRadioNetwork.";
  // The octet 70 is 0111 0000. The protocol cause reads the extension bit 0 and three index bits
  // 111, giving 7; the radio-network cause reads four index bits 1110, giving 14. In 78 those four
  // bits are 1111, or 15. In the item 30000340 the bits are 0 for extension, 0 for presence and 11
  // for criticality, giving 3.
  const std::vector<Report> reports = {
      {decoding(&CauseProtocol_decoder, "70"),
       "While PER-decoding type '@HNBAP-IEs.CauseProtocol': Decoded invalid number (7) for enumerated type "
       "@HNBAP-IEs.CauseProtocol."},
      {decoding(&CauseRadioNetwork_decoder, "70"),
       "While PER-decoding type '@HNBAP-IEs.CauseRadioNetwork': Decoded invalid number (14)" + crn},
      {decoding(&CauseRadioNetwork_decoder, "78"),
       "While PER-decoding type '@HNBAP-IEs.CauseRadioNetwork': Decoded invalid number (15)" + crn},
      // Inside a Cause (0 00, then 0 1110); the alternative's descriptor names the position.
      {decoding(&Cause_decoder, "0e"), "While PER-decoding type '@HNBAP-IEs.Cause': Decoded invalid number (14)" + crn},
      // An item whose criticality bits are 11.
      {decoding(&CriticalityDiagnostics__IE__List_0_decoder, "30000340"),
       "While PER-decoding type '@HNBAP-IEs.CriticalityDiagnostics-IE-List.SEQUENCE': Decoded invalid number (3) for "
       "enumerated type @HNBAP-CommonDataTypes.Criticality."},
      // An extension field: its value is read past and reported in the field's open-type pass.
      {decoding(&_root_HNBAP__Containers_ProtocolExtensionField_HNBAP__IEs_inst1_decoder, "0005400101"),
       "While PER-decoding type '@HNBAP-Containers.ProtocolExtensionField.HNBAP-IEs.inst1': While decoding "
       "opentypes: Component 'extensionValue': While decoding open type "
       "'@HNBAP-Containers.ProtocolExtensionField.HNBAP-IEs.inst1.extensionValue.type': Cannot decode open type: "
       "the constraining object set is empty."},
      {decoding(&CriticalityDiagnostics__IE__List_decoder, ""),
       "While PER-decoding type '@HNBAP-IEs.CriticalityDiagnostics-IE-List': Unexpected end of input: 8 bit(s) "
       "needed at bit 0, 0 bit(s) left."},
  };
  // Open-type problems are otherwise reported without stopping the decoding, as the vectors with
  // result 1 show; raised to errors, they yield a text to compare.
  ErrorBehavior open_types_fail(TTCN_EncDec::ET_DEC_OPENTYPE, TTCN_EncDec::EB_ERROR);
  for (const Report& r : reports) EXPECT_EQ(ttcn_error(r.decode), r.text);
}

// The index is checked before the value is assigned. Octet 70 carries index 7, which names no
// protocol cause.
TEST(HnbapPerDecoding, AnInvalidIndexLeavesTheValueAsItWas) {
  fixture::CodecErrorsAsWarnings warnings;
  OCTETSTRING in = octets("70");
  // A known value goes in first, so that an overwrite or a reset to unbound could be told from no
  // change.
  CauseProtocol value(CauseProtocol::unspecified);
  EXPECT_EQ((int)CauseProtocol_decoder(in, value, per_name()), 1);
  EXPECT_TRUE(value == CauseProtocol::unspecified);
}

TEST(HnbapPerDecoding, AnExtensionCountBeyondTheBoundKeepsTheElements) {
  // 65536 extension fields where 65535 is the most: each one decoded, then the count reported.
  ErrorBehavior quiet(TTCN_EncDec::ET_DEC_OPENTYPE, TTCN_EncDec::EB_IGNORE);
  // The count is coded from a lower bound of 1, so ffff stands for 65535 + 1 = 65536 fields. Each
  // field is eight zero digits, four octets: id 0000, criticality bits 00 with padding, and an
  // open-type length of 00.
  std::string input = "ffff" + std::string(65536 * 8, '0');
  EXPECT_EQ(ttcn_error([&] {
              // Set inside the lambda so that it covers this one decoding; the decoding after it
              // needs the milder behaviour to get as far as a value.
              ErrorBehavior constraints_fail(TTCN_EncDec::ET_CONSTRAINT, TTCN_EncDec::EB_ERROR);
              per_decoded(&_root_HNBAP__Containers_ProtocolExtensionContainer_HNBAP__IEs_inst1_decoder, octets(input));
            }),
            "While PER-decoding type '@HNBAP-IEs.ProtocolExtensionContainer.HNBAP-IEs.inst1': Decoded SEQUENCE OF "
            "value does not match PER-visible constraints.");
  Decoded<Extensions1> d =
      per_decoded(&_root_HNBAP__Containers_ProtocolExtensionContainer_HNBAP__IEs_inst1_decoder, octets(input));
  // The excess is reported through the result alone, and a caller that goes on gets all 65536
  // elements, one more than the encoder would accept.
  EXPECT_EQ(d.result, 1);
  EXPECT_EQ(d.value.size_of(), 65536);
}

TEST(HnbapPerDecoding, ACauseOfALaterReleaseIsReadPastAndWhatFollowsDecodes) {
  // The extension alternative (bit 1, index 0, open-type field 01 05), then notify in two bits.
  // Reported, and where the behaviour lets the decoding go on, read past.
  ErrorBehavior warned(TTCN_EncDec::ET_INVAL_MSG, TTCN_EncDec::EB_WARNING);
  // The error state is shared by all coding calls, so it is cleared before an error is to be read
  // from it.
  TTCN_EncDec::clear_error();
  TTCN_Buffer buf(octets("80010580"));
  // The cause starts out bound to a transport value, so finding it unbound afterwards shows that
  // the old content was dropped and not left to pass for the decoded one.
  Cause cause = cause_of(2, CauseTransport::unspecified);
  cause.PER_decode(Cause_descr_, buf, 1);
  EXPECT_FALSE(cause.is_bound());
  EXPECT_EQ(TTCN_EncDec::get_last_error_type(), TTCN_EncDec::ET_INVAL_MSG);
  EXPECT_STREQ(TTCN_EncDec::get_error_str(),
               "Decoded an unknown extension alternative (index 0) of CHOICE type @HNBAP-IEs.Cause.");
  Criticality next;
  // The same buffer is read on. Had the open-type field's length been misread, these two bits
  // would come from the wrong place; the last octet 80 begins with 10, which is 2, notify.
  next.PER_decode(HNBAP__CommonDataTypes::Criticality_descr_, buf, 1);
  EXPECT_TRUE(next == Criticality::notify);
}

TEST(HnbapPerDecoding, ListsRefuseAPositionWithoutASizeConstraint) {
  // The item's descriptor in place of the list's: its PER part is no size range.
  const kit::Descriptor& wrong = CriticalityDiagnostics__IE__List_0_descr_;
  ItemList list;
  // The list itself is valid, so the descriptor is the one reason for the refusal.
  list[0] = item(Criticality::reject, 1, TypeOfError::missing);
  TTCN_EncDec::clear_error();
  TTCN_Buffer out;
  list.PER_encode(wrong, out, 1);
  EXPECT_EQ(out.get_len(), 0u);
  EXPECT_EQ(TTCN_EncDec::get_last_error_type(), TTCN_EncDec::ET_INTERNAL);
  EXPECT_STREQ(TTCN_EncDec::get_error_str(), "Internal error: Invalid constraint in PER descriptor.");
  // Cleared again, or the error left by the encoding would satisfy the check on the decoding.
  TTCN_EncDec::clear_error();
  // This would be a good list under its own descriptor: count octet 00 for one item, then bits 00,
  // id 0003 and 40 for missing.
  TTCN_Buffer in(octets("0000000340"));
  list.PER_decode(wrong, in, 1);
  EXPECT_EQ(TTCN_EncDec::get_last_error_type(), TTCN_EncDec::ET_INTERNAL);
  // The position is still at the start: the descriptor is refused before any input is read, and
  // the list keeps the item it had.
  EXPECT_EQ(in.get_pos(), 0u);
  EXPECT_EQ(list.size_of(), 1);
}

}  // namespace
