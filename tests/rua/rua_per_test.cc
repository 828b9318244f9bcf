// Aligned PER of the RUA information elements through the module's coder entry points: the
// cross-checked vectors of vectors.txt, what is refused and reported, what a later release's
// peer may send, and every truncation of the input.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "rua_message_values.hh"
#include "rua_test_support.hh"

using namespace rua_test;
using fixture::octets;
using fixture::ttcn_error;

namespace {

// Reads the vector file afresh on each call. The vector check and the truncation check each take
// their own copy, so neither depends on what the other did with its list.
std::vector<PerVector> vectors() { return load_vectors(RUA_VECTORS_FILE); }

// Pairs an enumerated type's coder entry points with one of its items. E is deduced from the
// encoder and the decoder alone, since E::enum_type is a non-deduced context, so handing over the
// coders of two different types does not compile.
template <class E>
Case enumerated(Encoder<E> encoder, Decoder<E> decoder, typename E::enum_type value) {
  // The bare enum item is wrapped in its class E, because both_ways needs the type the coders work
  // on and not the C++ enum inside it.
  return both_ways(encoder, decoder, E(value));
}

// Each alternative of Cause, chosen by a setter.
Cause cause(const std::function<void(Cause&)>& choose) {
  // Starts with no alternative chosen. The setter picks one by calling its non-const accessor and
  // assigning through it, so a setter that touches nothing would leave an unbound CHOICE, which
  // the encoder refuses (see RefusedValuesWriteNothing).
  Cause c;
  choose(c);
  return c;
}

// Builds the expectations, keyed by vector name: both_ways where we can produce the value as well
// as read it, received where only a peer could have sent the octets, and refused where decoding
// must end in the given error. The map is built anew on each call. A key's prefix up to its first
// hyphen also names the type, which the truncation test relies on, so a new name needs a prefix
// with a decoder there.
std::map<std::string, Case> cases() {
  using CRN = CauseRadioNetwork;
  using EC = Establishment__Cause;
  // These small helpers fix the coder pair of one type, so that a table row states only its name
  // and value.
  const auto cnd = [](CN__DomainIndicator::enum_type v) {
    return enumerated(&CN__DomainIndicator_encoder, &CN__DomainIndicator_decoder, v);
  };
  const auto csgms = [](CSGMembershipStatus::enum_type v) {
    return enumerated(&CSGMembershipStatus_encoder, &CSGMembershipStatus_decoder, v);
  };
  const auto ec = [](EC::enum_type v) { return enumerated(&Establishment__Cause_encoder, &Establishment__Cause_decoder, v); };
  const auto crn = [](CRN::enum_type v) { return enumerated(&CauseRadioNetwork_encoder, &CauseRadioNetwork_decoder, v); };
  // The width is fixed at 24 bits whatever the number: ctxid(1) is 23 zero bits and then a one,
  // and 0xffffff sets them all. A string of any other length is refused by the encoder, as the
  // 23-bit one below shows.
  const auto ctxid = [](int v) { return both_ways(&Context__ID_encoder, &Context__ID_decoder, int2bit(v, 24)); };
  const auto idnns = [](const IntraDomainNasNodeSelector& v) {
    return both_ways(&IntraDomainNasNodeSelector_encoder, &IntraDomainNasNodeSelector_decoder, v);
  };
  // A RANAP message of n copies of one octet.
  const auto ranap = [](int n, unsigned char octet) {
    // The lengths used in the table sit on the steps of PER's length field. Up to 127 octets it
    // takes one octet, from 128 to 16383 two, and from 16384 on the content is split into
    // fragments of at most 65536 octets. So 16384 and 65536 end exactly on a fragment and need a
    // closing length of zero, while 65537 leaves one octet for a last piece.
    const std::vector<unsigned char> message(n, octet);
    return both_ways(&RANAP__Message_encoder, &RANAP__Message_decoder, OCTETSTRING(n, message.data()));
  };
  const auto cd = [](const CriticalityDiagnostics& v) {
    return both_ways(&CriticalityDiagnostics_encoder, &CriticalityDiagnostics_decoder, v);
  };
  // Lists of three sizes. Assigning to the next free index makes the list grow, so the items are
  // set in ascending order without a gap, which would leave an unbound element.
  ItemList three, one, most;
  three[0] = item(Criticality::reject, 3, TypeOfError::missing);
  three[1] = item(Criticality::ignore, 4, TypeOfError::not__understood);
  // 65535 is the highest id that 16 bits hold. Together the three items also cover each
  // criticality and both known error types.
  three[2] = item(Criticality::notify, 65535, TypeOfError::missing);
  one[0] = item(Criticality::ignore, 6, TypeOfError::missing);
  // 256 items is the most the list may hold; RefusedValuesWriteNothing has one of 257 turned down.
  for (int i = 0; i < 256; ++i) most[i] = item(Criticality::reject, 0, TypeOfError::not__understood);
  // Ten-bit routing parameters chosen so that a shifted, swapped or dropped bit shows: none and
  // all set, two alternating patterns that are each other's complement (0x155 and 0x2aa), the
  // lowest and the highest bit alone, and the middle four bits with their complement (0x0f0 and
  // 0x30f).
  const int parameters[] = {0x000, 0x3ff, 0x155, 0x2aa, 0x001, 0x200, 0x0f0, 0x30f};
  // The position in this array is the basis number given to gsm_selector and also picks the
  // parameter, so the order matters: "iMEI" is number 5 and goes with 0x200. Reordering the names
  // would set them against the wrong values.
  const char* const bases[] = {"localPTMSI", "tMSIofsamePLMN", "tMSIofdifferentPLMN", "iMSIresponsetopaging",
                               "iMSIcauseUEinitiatedEvent", "iMEI", "spare2", "spare1"};
  // A std::map built from a list keeps the first of two equal keys and drops the other without a
  // word, so each name must be unique. The enumerated "-later" rows are received only: an item we
  // do not know has no index to write, and the encoders refuse it.
  std::map<std::string, Case> all = {
      {"cnd-cs", cnd(CN__DomainIndicator::cs__domain)},
      {"cnd-ps", cnd(CN__DomainIndicator::ps__domain)},
      {"csgms-member", csgms(CSGMembershipStatus::member)},
      {"csgms-non-member", csgms(CSGMembershipStatus::non__member)},
      {"csgms-later", received<CSGMembershipStatus>(&CSGMembershipStatus_decoder, 0, unknown<CSGMembershipStatus>)},
      {"ec-emergency", ec(EC::emergency__call)},
      {"ec-normal", ec(EC::normal__call)},
      // A cause a later release added: read, and the value left unbound.
      {"ec-later-first", received<EC>(&Establishment__Cause_decoder, 0, unknown<EC>)},
      {"ec-later-third", received<EC>(&Establishment__Cause_decoder, 0, unknown<EC>)},
      {"ctxid-0", ctxid(0)},
      {"ctxid-1", ctxid(1)},
      {"ctxid-max", ctxid(0xffffff)},
      {"idnns-iMEI-all-set", idnns(gsm_selector(5, 0x3ff, true))},
      {"idnns-ansi-41", idnns(ansi_selector(0x2001))},
      {"idnns-ansi-41-clear", idnns(ansi_selector(0))},
      {"idnns-later", idnns(later_selector(0x2b3c))},
      {"idnns-later-all-set", idnns(later_selector(0x7fff))},
      {"idnns-later-clear", idnns(later_selector(0))},
      {"ranap-0", ranap(0, 0)},
      {"ranap-127", ranap(127, 0xa5)},
      {"ranap-128", ranap(128, 0x5a)},
      {"ranap-16383", ranap(16383, 0x01)},
      {"ranap-16384", ranap(16384, 0x02)},
      {"ranap-65536", ranap(65536, 0x03)},
      {"ranap-65537", ranap(65537, 0x04)},
      {"crn-normal", crn(CRN::normal)},
      {"crn-connect-failed", crn(CRN::connect__failed)},
      {"crn-network-release", crn(CRN::network__release)},
      {"crn-unspecified", crn(CRN::unspecified)},
      {"crn-later", received<CRN>(&CauseRadioNetwork_decoder, 0, unknown<CRN>)},
      {"ct-unavailable",
       enumerated(&CauseTransport_encoder, &CauseTransport_decoder, CauseTransport::transport__resource__unavailable)},
      {"ct-unspecified", enumerated(&CauseTransport_encoder, &CauseTransport_decoder, CauseTransport::unspecified)},
      {"cp-transfer",
       enumerated(&CauseProtocol_encoder, &CauseProtocol_decoder, CauseProtocol::transfer__syntax__error)},
      {"cp-not-compatible", enumerated(&CauseProtocol_encoder, &CauseProtocol_decoder,
                                       CauseProtocol::message__not__compatible__with__receiver__state)},
      {"cp-falsely", enumerated(&CauseProtocol_encoder, &CauseProtocol_decoder,
                                CauseProtocol::abstract__syntax__error__falsely__constructed__message)},
      {"cm-overload", enumerated(&CauseMisc_encoder, &CauseMisc_decoder, CauseMisc::processing__overload)},
      {"cm-unspecified", enumerated(&CauseMisc_encoder, &CauseMisc_decoder, CauseMisc::unspecified)},
      {"cm-later", received<CauseMisc>(&CauseMisc_decoder, 0, unknown<CauseMisc>)},
      {"toe-not-understood", enumerated(&TypeOfError_encoder, &TypeOfError_decoder, TypeOfError::not__understood)},
      {"toe-missing", enumerated(&TypeOfError_encoder, &TypeOfError_decoder, TypeOfError::missing)},
      {"toe-later", received<TypeOfError>(&TypeOfError_decoder, 0, unknown<TypeOfError>)},
      {"cause-rn-normal", both_ways(&Cause_encoder, &Cause_decoder, cause([](Cause& c) { c.radioNetwork() = CRN::normal; }))},
      {"cause-rn-connect-failed", both_ways(&Cause_encoder, &Cause_decoder,
                                            cause([](Cause& c) { c.radioNetwork() = CRN::connect__failed; }))},
      {"cause-rn-unspecified",
       both_ways(&Cause_encoder, &Cause_decoder, cause([](Cause& c) { c.radioNetwork() = CRN::unspecified; }))},
      {"cause-transport", both_ways(&Cause_encoder, &Cause_decoder, cause([](Cause& c) {
                                      // Assigning through transport() both selects the alternative
                                      // and sets its value; no separate selection is needed.
                                      c.transport() = CauseTransport::transport__resource__unavailable;
                                    }))},
      {"cause-protocol", both_ways(&Cause_encoder, &Cause_decoder, cause([](Cause& c) {
                                     // The longest-named item doubles as the check of an
                                     // enumeration nested in the CHOICE: its own extension bit and
                                     // index follow those of the Cause.
                                     c.protocol() = CauseProtocol::abstract__syntax__error__falsely__constructed__message;
                                   }))},
      {"cause-misc", both_ways(&Cause_encoder, &Cause_decoder,
                               cause([](Cause& c) { c.misc() = CauseMisc::processing__overload; }))},
      {"cause-later", refused(&Cause_decoder, "While PER-decoding type '@RUA-IEs.Cause': Decoded an unknown extension "
                                              "alternative (index 0) of CHOICE type @RUA-IEs.Cause.")},
      {"cd-empty", cd(CriticalityDiagnostics(OMIT_VALUE, OMIT_VALUE, OMIT_VALUE, OMIT_VALUE, OMIT_VALUE))},
      {"cd-procedure", cd(CriticalityDiagnostics(INTEGER(6), TriggeringMessage(TriggeringMessage::initiating__message),
                                                 Criticality(Criticality::ignore), OMIT_VALUE, OMIT_VALUE))},
      {"cd-full", cd(CriticalityDiagnostics(INTEGER(1), TriggeringMessage(TriggeringMessage::successful__outcome),
                                            Criticality(Criticality::notify), three, OMIT_VALUE))},
      {"cd-later", received<CriticalityDiagnostics>(&CriticalityDiagnostics_decoder, 0,
                                                    [](const CriticalityDiagnostics& v) {
                                                      // The whole value is compared, so the addition of a
                                                      // later release must be read past without disturbing
                                                      // the procedure code 2 and without making any of the
                                                      // omitted fields present.
                                                      EXPECT_TRUE(v == CriticalityDiagnostics(INTEGER(2), OMIT_VALUE,
                                                                                              OMIT_VALUE, OMIT_VALUE,
                                                                                              OMIT_VALUE));
                                                    })},
      {"cd-extension", received<CriticalityDiagnostics>(&CriticalityDiagnostics_decoder, 1,
                                                        [](const CriticalityDiagnostics& v) {
                                                          // A root field next to the extension container is
                                                          // checked too, since trouble with an extension must
                                                          // not cost the fields decoded before it.
                                                          EXPECT_TRUE(v.procedureCriticality() == Criticality::reject);
                                                          // The first pair of parentheses gets the optional
                                                          // field, the second the value inside it.
                                                          const Extensions2& e = v.iE__Extensions()();
                                                          // An ASSERT, not an EXPECT, because the lines below
                                                          // index the first element. It leaves only this
                                                          // lambda.
                                                          ASSERT_EQ(e.size_of(), 1);
                                                          EXPECT_TRUE(e[0].id() == 9);
                                                          EXPECT_TRUE(e[0].criticality() == Criticality::ignore);
                                                          // The object set for these extensions is empty, so
                                                          // no type is known for the value's octets. The id
                                                          // and the criticality are kept and the value stays
                                                          // unbound.
                                                          EXPECT_FALSE(e[0].extensionValue().is_bound());
                                                        })},
      {"item-missing", both_ways(&CriticalityDiagnostics__IE__List_0_encoder, &CriticalityDiagnostics__IE__List_0_decoder,
                                 item(Criticality::reject, 7, TypeOfError::missing))},
      {"item-extension", received<Item>(&CriticalityDiagnostics__IE__List_0_decoder, 1,
                                        [](const Item& v) {
                                          // The same for the container inside a list item: its own
                                          // fields are intact beside an extension with an id from
                                          // no known set.
                                          EXPECT_TRUE(v.iE__ID() == 5);
                                          EXPECT_TRUE(v.typeOfError() == TypeOfError::not__understood);
                                          const Extensions1& e = v.iE__Extensions()();
                                          ASSERT_EQ(e.size_of(), 1);
                                          EXPECT_TRUE(e[0].id() == 300);
                                          EXPECT_TRUE(e[0].criticality() == Criticality::reject);
                                        })},
      {"list-1", both_ways(&CriticalityDiagnostics__IE__List_encoder, &CriticalityDiagnostics__IE__List_decoder, one)},
      {"list-256", both_ways(&CriticalityDiagnostics__IE__List_encoder, &CriticalityDiagnostics__IE__List_decoder, most)},
      {"ext1-one", received<Extensions1>(&_root_RUA__Containers_ProtocolExtensionContainer_RUA__IEs_inst1_decoder, 1,
                                         [](const Extensions1& e) {
                                           // The container decoded by itself, without a
                                           // surrounding item, so that a failure here points at
                                           // the container and not at what holds it.
                                           ASSERT_EQ(e.size_of(), 1);
                                           EXPECT_TRUE(e[0].id() == 1);
                                           EXPECT_TRUE(e[0].criticality() == Criticality::notify);
                                         })},
      {"ext1-max", received<Extensions1>(&_root_RUA__Containers_ProtocolExtensionContainer_RUA__IEs_inst1_decoder, 1,
                                         [](const Extensions1& e) {
                                           // 65535 is the highest count tried, and its last
                                           // element sits at index 65534. Reading that one shows
                                           // that the elements were walked through to the end and
                                           // not only counted.
                                           ASSERT_EQ(e.size_of(), 65535);
                                           EXPECT_TRUE(e[65534].id() == 0);
                                         })},
      {"ext2-one", received<Extensions2>(&_root_RUA__Containers_ProtocolExtensionContainer_RUA__IEs_inst2_decoder, 1,
                                         [](const Extensions2& e) {
                                           // The second container type has a decoder of its own,
                                           // so it gets its own vector rather than relying on the
                                           // first one's.
                                           ASSERT_EQ(e.size_of(), 1);
                                           EXPECT_TRUE(e[0].id() == 2);
                                           EXPECT_TRUE(e[0].criticality() == Criticality::reject);
                                         })},
  };
  // Each routing basis with its own parameter; dummy alternates.
  for (int basis = 0; basis < 8; ++basis)
    all.emplace(std::string("idnns-") + bases[basis], idnns(gsm_selector(basis, parameters[basis], basis % 2 == 1)));
  // merge moves over only the names not yet in the map. A message or PDU case sharing a name with
  // an element above would be left behind and dropped silently, so the names must stay distinct
  // across the three sources.
  all.merge(message_cases());
  all.merge(pdu_cases());
  return all;
}

// Vectors and cases meet by name: the file gives the octets, the table the value or the error that
// belongs to them.
TEST(RuaPerVectors, CodeAsTheCrossCheckedVectors) { check_vectors(vectors(), cases()); }

// The same values through BER, JSON and OER read back as the values.
TEST(RuaPerVectors, TheirValuesReadBackThroughBerJsonAndOer) { check_read_back(cases()); }

// Works from the vectors alone, without the expected values, so a type needs only a prefix and its
// decoder here. The hyphen is part of each prefix: it keeps "ct-" from matching "ctxid-0", and
// "cd-" or "cm-" from standing for anything but their own type.
TEST(RuaPerVectors, EveryTruncationIsAnIncompleteMessage) {
  // The vector names' prefixes name their types.
  PrefixDecoders decoders = {
      {"cnd-", result_of(&CN__DomainIndicator_decoder)},
      {"csgms-", result_of(&CSGMembershipStatus_decoder)},
      {"ec-", result_of(&Establishment__Cause_decoder)},
      {"ctxid-", result_of(&Context__ID_decoder)},
      {"idnns-", result_of(&IntraDomainNasNodeSelector_decoder)},
      {"ranap-", result_of(&RANAP__Message_decoder)},
      {"crn-", result_of(&CauseRadioNetwork_decoder)},
      {"ct-", result_of(&CauseTransport_decoder)},
      {"cp-", result_of(&CauseProtocol_decoder)},
      {"cm-", result_of(&CauseMisc_decoder)},
      {"toe-", result_of(&TypeOfError_decoder)},
      {"cause-", result_of(&Cause_decoder)},
      {"cd-", result_of(&CriticalityDiagnostics_decoder)},
      {"item-", result_of(&CriticalityDiagnostics__IE__List_0_decoder)},
      {"list-", result_of(&CriticalityDiagnostics__IE__List_decoder)},
      {"ext1-", result_of(&_root_RUA__Containers_ProtocolExtensionContainer_RUA__IEs_inst1_decoder)},
      {"ext2-", result_of(&_root_RUA__Containers_ProtocolExtensionContainer_RUA__IEs_inst2_decoder)}};
  // The message types bring their own prefixes. They have to be added before the check runs, as
  // the vector file is passed to it whole.
  for (const auto& more : message_decoders()) decoders.push_back(more);
  check_truncations(vectors(), decoders);
}

// ---- What the encoders refuse ----

TEST(RuaPerEncoding, RefusedValuesWriteNothing) {
  // The values are handed over through shared pointers, so passing an unset or half-set one to
  // encoding() copies only the pointer and not the value.
  auto unknown_domain = std::make_shared<CN__DomainIndicator>();
  *unknown_domain = CN__DomainIndicator::UNKNOWN_VALUE;  // stored unchecked: bound, a value, no item
  // This is the CHOICE inside the selector, taken by itself so that it can be half filled: calling
  // later() selects the alternative although nothing is assigned.
  auto chosen_only = std::make_shared<IntraDomainNasNodeSelector_version>();
  chosen_only->later();  // the alternative chosen, its field never set
  // NULL_VALUE gives a bound list of no elements, which is different from an unbound one. It is
  // refused for its size, since the list needs at least one item.
  auto empty_list = std::make_shared<ItemList>(NULL_VALUE);
  auto too_long = std::make_shared<ItemList>();
  // One item above the limit of 256. The items themselves are never set, yet the report expected
  // below is about the list's size and not about an unbound element, so the size has to be checked
  // first.
  too_long->set_size(257);
  // The extension container also needs at least one element. A value without extensions omits the
  // field instead of sending an empty container.
  auto empty_extensions = std::make_shared<Extensions2>(NULL_VALUE);

  // The reports are put together from shared parts: the type being encoded, then the reason. For
  // an enumeration the type's name appears in both, once as the context and once in the reason.
  const std::string enumerated = "Encoding an unbound or unknown value of enumerated type ";
  const std::string list = "While PER-encoding type '@RUA-IEs.CriticalityDiagnostics-IE-List': ";
  // Shared by the item list and the extension container, whose size limits are broken in the same
  // way.
  const std::string invalid_list = "Encoding an invalid SEQUENCE OF value (does not match PER-visible constraints).";
  // Each row pairs the full text of the error with a callable that provokes it. The texts are
  // exact, so the type named is checked as well: the RANAP message reports as plain OCTET STRING,
  // and the Context-ID is one bit short of its 24.
  check_refusals({
      {"While PER-encoding type '@RUA-IEs.CN-DomainIndicator': " + enumerated + "@RUA-IEs.CN-DomainIndicator.",
       encoding(&CN__DomainIndicator_encoder, unknown_domain)},
      {"While PER-encoding type '@RUA-IEs.Establishment-Cause': " + enumerated + "@RUA-IEs.Establishment-Cause.",
       encoding(&Establishment__Cause_encoder, std::make_shared<Establishment__Cause>())},
      {"While PER-encoding type '@RUA-IEs.CauseRadioNetwork': " + enumerated + "@RUA-IEs.CauseRadioNetwork.",
       encoding(&CauseRadioNetwork_encoder, std::make_shared<CauseRadioNetwork>())},
      {"While PER-encoding type '@RUA-IEs.Cause': Encoding an unbound CHOICE value.",
       encoding(&Cause_encoder, std::make_shared<Cause>())},
      {"While PER-encoding type '@RUA-IEs.IntraDomainNasNodeSelector': Encoding an unbound SEQUENCE value.",
       encoding(&IntraDomainNasNodeSelector_encoder, std::make_shared<IntraDomainNasNodeSelector>())},
      {"While PER-encoding type '@RUA-IEs.Context-ID': Encoding an invalid BIT STRING value (does not match "
       "PER-visible constraints).",
       encoding(&Context__ID_encoder, std::make_shared<BITSTRING>(int2bit(1, 23)))},
      {"While PER-encoding type 'OCTET STRING': Encoding an unbound octetstring value.",
       encoding(&RANAP__Message_encoder, std::make_shared<OCTETSTRING>())},
      {"While PER-encoding type '@RUA-IEs.CriticalityDiagnostics': Encoding an unbound SEQUENCE value.",
       encoding(&CriticalityDiagnostics_encoder, std::make_shared<CriticalityDiagnostics>())},
      {list + invalid_list, encoding(&CriticalityDiagnostics__IE__List_encoder, empty_list)},
      {list + invalid_list, encoding(&CriticalityDiagnostics__IE__List_encoder, too_long)},
      {"While PER-encoding type '@RUA-IEs.ProtocolExtensionContainer.RUA-IEs.inst2': " + invalid_list,
       encoding(&_root_RUA__Containers_ProtocolExtensionContainer_RUA__IEs_inst2_encoder, empty_extensions)},
  });
  {
    // With errors ignored the encoder returns instead of stopping, which makes what it left in the
    // buffer visible. The braces keep this setting away from the check after them, which needs the
    // same error to be raised.
    ErrorBehavior recorded(TTCN_EncDec::ET_ALL, TTCN_EncDec::EB_IGNORE);
    // A version whose alternative is chosen but empty: the alternative reports, and the index bit
    // written before it is taken back with it, so no octet goes out.
    EXPECT_EQ(encoding(&IntraDomainNasNodeSelector_version_encoder, chosen_only)(), "");
  }
  // The same value with errors raised again: the reason speaks of the SEQUENCE inside the
  // alternative, while the context names the CHOICE around it, where encoding began.
  EXPECT_EQ(ttcn_error([&] { per_hex(&IntraDomainNasNodeSelector_version_encoder, *chosen_only); }),
            "While PER-encoding type '@RUA-IEs.IntraDomainNasNodeSelector.version': Encoding an unbound SEQUENCE "
            "value.");
}

// ---- What the decoders report ----

TEST(RuaPerDecoding, InvalidIndexesShortInputAndEmptyExtensionSetsAreReported) {
  // Returns a callable and decodes nothing yet, so that the error arises inside ttcn_error and not
  // while the table is being built. It keeps only the pointer to the input, which is fine for
  // string literals, as they live as long as the program.
  auto decoding = [](auto decoder, const char* input) { return [=] { per_decoded(decoder, octets(input)); }; };
  // The inputs are worked out by bits. "70" is 0 111 and padding: no extension, then index 7,
  // which three bits can hold but no item has. In "0009400101" the id is 0009, 40 is the
  // criticality ignore in its top two bits, and 01 01 is an open type of one octet.
  const std::vector<std::pair<std::function<void()>, std::string>> reports = {
      {decoding(&CauseProtocol_decoder, "70"),
       "While PER-decoding type '@RUA-IEs.CauseProtocol': Decoded invalid number (7) for enumerated type "
       "@RUA-IEs.CauseProtocol."},
      // Inside a Cause (0 10, then 0 111).
      {decoding(&Cause_decoder, "4e"),
       "While PER-decoding type '@RUA-IEs.Cause': Decoded invalid number (7) for enumerated type "
       "@RUA-IEs.CauseProtocol."},
      // A selector cut after its first octet: the routing parameter's last bits and dummy are missing.
      {decoding(&IntraDomainNasNodeSelector_decoder, "12"),
       "While PER-decoding type '@RUA-IEs.IntraDomainNasNodeSelector': Unexpected end of input: 10 bit(s) needed at "
       "bit 5, 3 bit(s) left."},
      {decoding(&_root_RUA__Containers_ProtocolExtensionField_RUA__IEs_inst2_decoder, "0009400101"),
       "While PER-decoding type '@RUA-Containers.ProtocolExtensionField.RUA-IEs.inst2': While decoding "
       "opentypes: Component 'extensionValue': While decoding open type "
       "'@RUA-Containers.ProtocolExtensionField.RUA-IEs.inst2.extensionValue.type': Cannot decode open type: "
       "the constraining object set is empty."},
  };
  // Must be in place before the loop. The last row expects its open type failure to be raised,
  // whereas the extension vectors above meet the same empty object set and still yield a value
  // with the field unbound.
  ErrorBehavior open_types_fail(TTCN_EncDec::ET_DEC_OPENTYPE, TTCN_EncDec::EB_ERROR);
  for (const auto& [decode, text] : reports) EXPECT_EQ(ttcn_error(decode), text);
}

// Decodes two values from one buffer, as the fields of a message follow each other, to show that
// an unknown cause takes exactly its own bits. Were it to take one too few or too many, the domain
// would be read from the wrong bit: in 80 only the first bit is set, so the next one would give
// cs-domain.
TEST(RuaPerDecoding, AnEstablishmentCauseOfALaterReleaseIsReadPastAndWhatFollowsDecodes) {
  // The extension bit 1 and the addition's index 2 as a normally small number (0 000010): eight
  // bits, then ps-domain in one bit.
  TTCN_Buffer buf(octets("8280"));
  // Starts from a known item, so that the unknown value found afterwards can only come from the
  // decoding.
  Establishment__Cause cause(Establishment__Cause::normal__call);
  // PER_decode is called on the value directly, because the buffer keeps its position between the
  // two calls: the cause uses up 82 and the domain starts at the first bit of 80.
  cause.PER_decode(Establishment__Cause_descr_, buf, 1);
  EXPECT_EQ(cause.raw_value(), Establishment__Cause::UNKNOWN_VALUE);
  CN__DomainIndicator domain;
  domain.PER_decode(CN__DomainIndicator_descr_, buf, 1);
  EXPECT_TRUE(domain == CN__DomainIndicator::ps__domain);
}

// The five bits are one for the version, one for the kind of core network and three for the
// routing basis, the last two only as far as the choices before them lead there. Since each index
// has an alternative, no combination may be reported as invalid.
TEST(RuaPerDecoding, EveryIndexOfTheSelectorsChoicesNamesAnAlternative) {
  // Whatever the first five bits say, the 16 bits decode to a whole selector and nothing is left.
  for (int first = 0; first < 256; first += 8) {
    // Steps of 8 leave the low three bits at zero and run the top five through their 32
    // combinations. For example, 16 is 00010 000: version 0, network 0 and basis 2, with the ten
    // parameter bits starting at the sixth bit.
    SCOPED_TRACE(first);
    // The cast is required: first is an int variable, and narrowing it inside braces would not
    // compile.
    const unsigned char in[] = {(unsigned char)first, 0x5a};
    Decoded<IntraDomainNasNodeSelector> d = per_decoded(&IntraDomainNasNodeSelector_decoder, OCTETSTRING(2, in));
    EXPECT_EQ(d.result, 0);
    EXPECT_EQ(d.rest, "");
    EXPECT_TRUE(d.value.is_value());
  }
}

}  // namespace
