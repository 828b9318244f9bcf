// The enumerated kind, on the common data types of HNBAP and RUA.
#include "runtime_fixture.hh"
#include "zuvoz/asn1-common/HNBAP_CommonDataTypes.hh"
#include "zuvoz/asn1-common/RUA_CommonDataTypes.hh"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using namespace HNBAP__CommonDataTypes;
using fixture::logged;
using fixture::ttcn_error;
using testing::HasSubstr;

namespace {

// Each misuse has its own message: a bad number, an unknown value and an unbound value must stay
// distinguishable in a report.
TEST(Enumerated, ConstructionChecksNumbers) {
  EXPECT_EQ(ttcn_error([] { Criticality c(3); }),
            "Initializing a variable of enumerated type @HNBAP-CommonDataTypes.Criticality with invalid numeric value 3.");
  EXPECT_EQ(ttcn_error([] { Criticality c(-1); }),
            "Initializing a variable of enumerated type @HNBAP-CommonDataTypes.Criticality with invalid numeric value -1.");
  // UNKNOWN_VALUE is accepted when given as the enumerated type, although its number, 3, is
  // refused above as a plain integer. The result counts as bound and as a value; enum2int is what
  // rejects it.
  Criticality unknown(Criticality::UNKNOWN_VALUE);
  EXPECT_TRUE(unknown.is_bound());
  EXPECT_TRUE(unknown.is_value());
  EXPECT_STREQ(Criticality::enum_to_str(unknown.raw_value()), "<unknown>");
  EXPECT_EQ(ttcn_error([&] { Criticality::enum2int(unknown); }),
            "The argument of function enum2int() is an invalid value of enumerated type @HNBAP-CommonDataTypes.Criticality.");
  EXPECT_EQ(ttcn_error([] { Criticality::enum2int(Criticality()); }),
            "The argument of function enum2int() is an unbound value of enumerated type @HNBAP-CommonDataTypes.Criticality.");
  EXPECT_EQ(ttcn_error([] { Criticality u; Criticality c(u); }),
            "Copying an unbound value of enumerated type @HNBAP-CommonDataTypes.Criticality.");
  EXPECT_EQ(ttcn_error([] { Criticality u, c; c = u; }),
            "Assignment of an unbound value of enumerated type @HNBAP-CommonDataTypes.Criticality.");
  EXPECT_EQ(ttcn_error([] { Criticality c; c = 7; }),
            "Assigning unknown numeric value 7 to a variable of enumerated type @HNBAP-CommonDataTypes.Criticality.");
}

// The order is that of the item numbers: reject 0, ignore 1, notify 2.
TEST(Enumerated, ComparisonFollowsItemNumbers) {
  Criticality reject(Criticality::reject), ignore(Criticality::ignore), notify(Criticality::notify);
  EXPECT_TRUE(reject < ignore);
  EXPECT_TRUE(notify > reject);
  EXPECT_TRUE(notify == 2);
  // A number without an item raises an error instead of comparing as unequal.
  EXPECT_EQ(ttcn_error([&] { (void)(notify == 3); }),
            "The right operand of enumerated type @HNBAP-CommonDataTypes.Criticality comparison is an unknown numeric value 3");
  // Both operands are unbound here and the left one is reported, so the left is checked first.
  EXPECT_EQ(ttcn_error([] { Criticality a, b; (void)(a == b); }),
            "The left operand of comparison is an unbound value of enumerated type @HNBAP-CommonDataTypes.Criticality.");
  EXPECT_EQ(ttcn_error([&] { Criticality b; (void)(reject == b); }),
            "The right operand of comparison is an unbound value of enumerated type @HNBAP-CommonDataTypes.Criticality.");
}

TEST(Enumerated, NamesAndLogging) {
  // The item's name ends in an underscore, so the bare word is unknown. In C++ that underscore is
  // doubled, while the log shows the single one.
  EXPECT_EQ(Presence::str_to_enum("optional"), Presence::UNKNOWN_VALUE);
  EXPECT_EQ(Presence::str_to_enum("optional_"), Presence::optional__);
  // Names are matched with their case.
  EXPECT_EQ(Criticality::str_to_enum("Reject"), Criticality::UNKNOWN_VALUE);
  int n = 0;
  EXPECT_EQ(Criticality::str_to_enum("reject", &n), Criticality::UNKNOWN_VALUE);
  EXPECT_EQ(logged([] { Presence(Presence::optional__).log(); }), "optional_ (0)");
  EXPECT_EQ(logged([] { Criticality().log(); }), "<unbound>");
}

// The encoder lets an unknown value through, so the check of the number falls to the decoder; an
// unbound value is already stopped when encoding.
TEST(Enumerated, TextTransferRejectsUnknownNumbers) {
  Text_Buf buf;
  Criticality(Criticality::UNKNOWN_VALUE).encode_text(buf);
  Criticality received;
  EXPECT_EQ(ttcn_error([&] { received.decode_text(buf); }),
            "Text decoder: Unknown numeric value 3 was received for enumerated type @HNBAP-CommonDataTypes.Criticality.");
  EXPECT_EQ(ttcn_error([] { Text_Buf b; Criticality().encode_text(b); }),
            "Text encoder: Encoding an unbound value of enumerated type @HNBAP-CommonDataTypes.Criticality.");
}

TEST(EnumeratedTemplate, MatchingAndLists) {
  Criticality_template t;
  // The type and the size come first, as they make the items that list_item then fills.
  t.set_type(VALUE_LIST, 2);
  t.list_item(0) = Criticality::reject;
  t.list_item(1) = Criticality::notify;
  EXPECT_TRUE(t.match(Criticality(Criticality::notify)));
  EXPECT_FALSE(t.match(Criticality(Criticality::ignore)));
  EXPECT_EQ(logged([&] { t.log(); }), "(reject (0), notify (2))");

  // Empty lists fix the limits of each kind: no item can match in a value list, so it is false; no
  // item excludes anything in a complement and none fails in a conjunction, so both are true.
  Criticality_template empty_list;
  empty_list.set_type(VALUE_LIST, 0);
  EXPECT_FALSE(empty_list.match(Criticality(Criticality::reject)));
  Criticality_template empty_complement;
  empty_complement.set_type(COMPLEMENTED_LIST, 0);
  EXPECT_TRUE(empty_complement.match(Criticality(Criticality::reject)));
  Criticality_template empty_conjunction;
  empty_conjunction.set_type(CONJUNCTION_MATCH, 0);
  EXPECT_TRUE(empty_conjunction.match(Criticality(Criticality::reject)));

  EXPECT_EQ(ttcn_error([] { Criticality_template u; Criticality_template c(u); }),
            "Copying an uninitialized/unsupported template of enumerated type @HNBAP-CommonDataTypes.Criticality.");
  // An unbound value is an error, not a mismatch.
  EXPECT_EQ(ttcn_error([&] { t.match(Criticality()); }),
            "Matching a template of enumerated type @HNBAP-CommonDataTypes.Criticality with an unbound value.");
}

TEST(EnumeratedTemplate, ImplicationSkipsImpliedWhenPreconditionFails) {
  // The implied template is uninitialised: evaluating it would raise.
  Criticality_template t(new Criticality_template(Criticality::reject), new Criticality_template());
  // ignore does not meet the precondition reject, so the implication holds without a look at the
  // second template. reject meets it, and the uninitialised template then raises.
  EXPECT_TRUE(t.match(Criticality(Criticality::ignore)));
  EXPECT_THAT(ttcn_error([&] { t.match(Criticality(Criticality::reject)); }), HasSubstr("Matching an uninitialized"));
}

TEST(EnumeratedTemplate, OmitMatchingAndPresence) {
  Criticality_template list;
  list.set_type(VALUE_LIST, 2);
  list.list_item(0) = OMIT_VALUE;
  list.list_item(1) = Criticality::reject;
  // The flag decides whether an omit among the items counts: with TRUE it matches, with FALSE the
  // list does not match omit at all.
  EXPECT_TRUE(list.match_omit(TRUE));
  EXPECT_FALSE(list.match_omit(FALSE));
  Criticality_template complement;
  complement.set_type(COMPLEMENTED_LIST, 1);
  complement.list_item(0) = OMIT_VALUE;
  // False either way, for different reasons: with TRUE the complement excludes the omit it lists,
  // with FALSE the items are not consulted for omit.
  EXPECT_FALSE(complement.match_omit(TRUE));
  EXPECT_FALSE(complement.match_omit(FALSE));
  EXPECT_FALSE(Criticality_template(ANY_VALUE).match_omit());
  EXPECT_TRUE(Criticality_template(ANY_OR_OMIT).match_omit());
  Criticality_template ifpresent(Criticality::reject);
  ifpresent.set_ifpresent();
  // The template itself takes only reject; ifpresent is what adds omit.
  EXPECT_TRUE(ifpresent.match_omit());
  EXPECT_FALSE(Criticality_template().is_present());
  EXPECT_FALSE(Criticality_template(OMIT_VALUE).is_present());
  EXPECT_TRUE(Criticality_template(ANY_VALUE).is_present());
  Criticality_template uninit_ifpresent;
  uninit_ifpresent.set_ifpresent();
  // The ifpresent flag alone makes an otherwise uninitialised template count as bound.
  EXPECT_TRUE(uninit_ifpresent.is_bound());
  EXPECT_FALSE(Criticality_template().is_bound());
}

TEST(EnumeratedTemplate, Restrictions) {
  Criticality_template omit(OMIT_VALUE);
  // Giving a name relaxes the value restriction so that omit passes; the same call without one
  // fails. "<no error>" is the helper's answer when nothing was raised.
  EXPECT_EQ(ttcn_error([&] { omit.check_restriction(TR_VALUE, "field"); }), "<no error>");
  EXPECT_EQ(ttcn_error([&] { omit.check_restriction(TR_VALUE); }),
            "Restriction `value' on template of type @HNBAP-CommonDataTypes.Criticality violated.");
  Criticality_template ifpresent(Criticality::reject);
  ifpresent.set_ifpresent();
  // A plain reject would satisfy all three restrictions, so the violation comes from ifpresent
  // alone, which also admits omit.
  for (template_res r : {TR_VALUE, TR_OMIT, TR_PRESENT})
    EXPECT_THAT(ttcn_error([&] { ifpresent.check_restriction(r); }), HasSubstr("violated"));
}

TEST(EnumeratedTemplate, TextTransfer) {
  Criticality_template conj;
  conj.set_type(CONJUNCTION_MATCH, 0);
  // A conjunction cannot be sent as text, and the error is the one for an uninitialised template.
  EXPECT_EQ(ttcn_error([&] { Text_Buf b; conj.encode_text(b); }),
            "Text encoder: Encoding an uninitialized/unsupported template of enumerated type @HNBAP-CommonDataTypes.Criticality.");
  Criticality_template list;
  list.set_type(COMPLEMENTED_LIST, 2);
  list.list_item(0) = Criticality::ignore;
  list.list_item(1) = ANY_OR_OMIT;
  list.set_ifpresent();
  Text_Buf b;
  list.encode_text(b);
  Criticality_template back;
  back.decode_text(b);
  // The log shows the kind, the items in their order and ifpresent, so equal logs stand for an
  // equal template. The fixed text below keeps two equally wrong logs from passing.
  EXPECT_EQ(logged([&] { back.log(); }), logged([&] { list.log(); }));
  EXPECT_EQ(logged([&] { back.log(); }), "complement(ignore (1), *) ifpresent");
}

// The three templates share one Counter through copy construction and assignment. A count of 0
// would mean a leak and a count above 1 a deletion per copy.
TEST(EnumeratedTemplate, DynamicMatchIsSharedAndDeletedOnce) {
  struct Counter : Dynamic_Match_Interface<Criticality> {
    int* deleted;
    explicit Counter(int* d) : deleted(d) {}
    boolean match(const Criticality& c) override { return c == Criticality::ignore; }
    ~Counter() override { ++*deleted; }
  };
  // Lives outside the inner block because Counter's destructor writes to it when the templates go
  // at the block's end.
  int deleted = 0;
  {
    Criticality_template a(new Counter(&deleted));
    Criticality_template b(a);
    Criticality_template c;
    c = b;
    EXPECT_TRUE(c.match(Criticality(Criticality::ignore)));
    EXPECT_EQ(logged([&] { c.log(); }), "@dynamic template");
  }
  EXPECT_EQ(deleted, 1);
}

// Unlike an enumerated value, which raises on an unknown number, the template takes 5 as a
// specific value; it then matches no reject.
TEST(EnumeratedTemplate, AssigningUnknownNumberWarnsAndKeepsIt) {
  Criticality_template t;
  t = 5;
  EXPECT_TRUE(t.is_value());
  EXPECT_FALSE(t.match(Criticality(Criticality::reject)));
}

TEST(CommonDataTypes, ConstantsAreSetByPreInit) {
  // Holds only while nothing in this process has pre-initialised RUA_CommonDataTypes, directly or
  // through a module that imports it.
  EXPECT_FALSE(RUA__CommonDataTypes::maxProtocolIEs.is_bound());
  RUA__CommonDataTypes::module_object.pre_init_module();
  EXPECT_EQ(RUA__CommonDataTypes::maxProtocolIEs, 65535);
  EXPECT_STREQ(RUA__CommonDataTypes::Criticality_descr_.name, "@RUA-CommonDataTypes.Criticality");
}

}  // namespace
