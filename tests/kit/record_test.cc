// The record and set kind and records without fields, on types shaped like the HNBAP
// criticality diagnostics.
#include "record_fixture_types.hh"
#include "runtime_fixture.hh"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>

using namespace record_fixture;
using fixture::hex;
using fixture::logged;
using fixture::octets;
using fixture::param_error;
using fixture::ttcn_error;
using testing::HasSubstr;

namespace {

const char* const CD = "@HNBAP-IEs.CriticalityDiagnostics";

// Fills the three mandatory fields and leaves the optional extension omitted, so the item is a
// complete value that counts three fields. It is also the nested item of full_value(), so a change
// here alters FULL_LOG and the expected octets further down.
CriticalityDiagnostics__IE__List_0 item_value() {
  return CriticalityDiagnostics__IE__List_0(Criticality::reject, 3, TypeOfError::missing, OMIT_VALUE);
}

// Each of the five optional fields is present, while the nested item still has an omitted
// extension. Decoding tests also use this value as a dirty target: a decoder that forgets to reset
// an absent field leaves a visible remainder of it.
CriticalityDiagnostics full_value() {
  return CriticalityDiagnostics(1, TriggeringMessage::successful__outcome, Criticality::reject, item_value(),
                                octets("abcd"));
}

// Bound and complete, unlike a default-constructed value whose fields are unbound. Tests start
// from it when a field must be absent without raising the errors of unbound fields.
CriticalityDiagnostics all_omit() {
  return CriticalityDiagnostics(OMIT_VALUE, OMIT_VALUE, OMIT_VALUE, OMIT_VALUE, OMIT_VALUE);
}

// Log text of full_value(). A double underscore in a C++ name shows as a single one here,
// enumerated values carry their number in parentheses, and octets are in upper case, whereas the
// coding tests compare lower-case digits.
const char* const FULL_LOG =
    "{ procedureCode := 1, triggeringMessage := successful_outcome (1), procedureCriticality := reject (0), "
    "iEsCriticalityDiagnostics := { iECriticality := reject (0), iE_ID := 3, typeOfError := missing (1), "
    "iE_Extensions := omit }, iE_Extensions := 'ABCD'O }";

// Module parameters as the configuration parser builds them.
Module_Param* mp_int(int v) { return new Module_Param_Integer(new int_val_t(v)); }
// The parameter object gets a heap copy from mcopystr, because the string literal must be neither
// modified nor freed.
Module_Param* mp_enum(const char* name) { return new Module_Param_Enumerated(mcopystr(name)); }
// Attaches the field name by which an assignment list finds its target, and returns the same
// pointer, so that calls can be nested inside the braces of mp_list().
Module_Param* named(const char* name, Module_Param* p) {
  p->set_id(new Module_Param_FieldName(mcopystr(name)));
  return p;
}
// Builds a list parameter of the chosen kind from raw pointers, which the list takes over. The
// returned unique_ptr frees the whole tree. In a call such as set_param(*mp_list<...>(...)) the
// temporary lives until the end of the full expression, hence past the call.
template <class List>
std::unique_ptr<Module_Param> mp_list(std::initializer_list<Module_Param*> elems) {
  std::unique_ptr<Module_Param> list(new List);
  for (Module_Param* e : elems) list->add_elem(e);
  return list;
}


// The length comes from strlen, so the terminating null character does not become part of the
// octets handed to the JSON decoder.
OCTETSTRING text_octets(const char* text) { return OCTETSTRING(strlen(text), (const unsigned char*)text); }

// Returns what v.log() writes as a string. Many tests compare these texts, since they show unbound
// and omitted fields that operator== would raise an error on.
template <class T>
std::string log_of(const T& v) {
  return logged([&] { v.log(); });
}
template <class T>
std::string log_t(const T& t) {
  return log_of(t);
}

// ---------------------------------------------------------------------------------------------
// Values

TEST(RecordValue, BoundAsSoonAsOneFieldIs) {
  CriticalityDiagnostics cd;
  EXPECT_FALSE(cd.is_bound());
  EXPECT_EQ(log_of(cd), "<unbound>");
  // Omit is a definite state of an optional field, so assigning it is enough to make the whole
  // record bound although the other four fields stay unbound.
  cd.iE__Extensions() = OMIT_VALUE;
  EXPECT_TRUE(cd.is_bound());
  const std::string expected =
      "{ procedureCode := <unbound>, triggeringMessage := <unbound>, procedureCriticality := <unbound>, "
      "iEsCriticalityDiagnostics := <unbound>, iE_Extensions := omit }";
  EXPECT_EQ(log_of(cd), expected);
  // The source is bound as a whole, so copying is allowed, and the copy has to reproduce the four
  // unbound fields instead of turning them into omit.
  CriticalityDiagnostics copy(cd);
  EXPECT_FALSE(copy.procedureCode().is_bound());
  EXPECT_EQ(log_of(copy), expected);
}

TEST(RecordValue, CopyingNeedsABoundSourceAndKeepsUnboundFieldsUnbound) {
  // The copy constructor and the assignment operator check the source separately and word their
  // errors differently, so both are exercised.
  EXPECT_EQ(ttcn_error([] { CriticalityDiagnostics u, c(u); }),
            "Copying an unbound value of type @HNBAP-IEs.CriticalityDiagnostics.");
  EXPECT_EQ(ttcn_error([] { CriticalityDiagnostics u, c; c = u; }),
            "Assignment of an unbound value of type @HNBAP-IEs.CriticalityDiagnostics.");
  CriticalityDiagnostics unbound;
  // The reference makes the next assignment a self-assignment. That has to be accepted even for an
  // unbound value, although assigning from a different unbound value raises an error.
  CriticalityDiagnostics& alias = unbound;
  EXPECT_EQ(ttcn_error([&] { unbound = alias; }), "<no error>");

  // An optional field made present without a value, and an unbound mandatory field, are
  // copied as unbound fields rather than raising their own copy errors.
  CriticalityDiagnostics cd = full_value();
  // clean_up() makes the optional field unbound. The cast to INTEGER& on the next line then makes
  // it present, holding an integer without a value.
  cd.procedureCode().clean_up();
  (void)(INTEGER&)cd.procedureCode();
  // The first pair of parentheses selects the field, the second reaches the value inside the
  // optional. Here a mandatory field of the nested item loses its value.
  cd.iEsCriticalityDiagnostics()().iE__ID().clean_up();
  CriticalityDiagnostics copy;
  EXPECT_EQ(ttcn_error([&] { copy = cd; }), "<no error>");
  // The copy does not repeat the state "present with an unbound integer": it falls back to a
  // plainly unbound optional field.
  EXPECT_EQ(copy.procedureCode().get_selection(), OPTIONAL_UNBOUND);
  EXPECT_FALSE(copy.iEsCriticalityDiagnostics()().iE__ID().is_bound());
  EXPECT_TRUE(copy.iE__Extensions() == octets("abcd"));
}

TEST(RecordValue, IsValueNeedsEveryFieldComplete) {
  // Omit counts as complete, so a record whose optional fields are all omitted is a value. One
  // unbound field, as set up below, is enough to end that.
  EXPECT_TRUE(all_omit().is_value());
  EXPECT_TRUE(full_value().is_value());
  CriticalityDiagnostics one_unbound = all_omit();
  one_unbound.procedureCode().clean_up();
  EXPECT_FALSE(one_unbound.is_value());
  CriticalityDiagnostics__IE__List_0 item = item_value();
  // Separates the two questions: with iE_ID gone the item still is bound through its other fields,
  // but it no longer is a value.
  item.iE__ID().clean_up();
  EXPECT_FALSE(item.is_value());
  EXPECT_TRUE(item.is_bound());
  CriticalityDiagnostics nested = full_value();
  // The optional field is present and bound here, so the check has to descend into the item to
  // notice the missing iE_ID.
  nested.iEsCriticalityDiagnostics() = item;
  EXPECT_FALSE(nested.is_value());
}

TEST(RecordValue, EqualityComparesFieldsInOrder) {
  EXPECT_TRUE(full_value() == full_value());
  CriticalityDiagnostics a = full_value(), b;
  a.procedureCode().clean_up();
  // The copy takes over the unbound procedureCode, which gives a pair of operands that are unbound
  // in the same field and equal in the others.
  b = a;
  EXPECT_TRUE(a == b);  // both unbound: equal in that field
  CriticalityDiagnostics c = a;
  // Unbound against omit cannot be decided, unlike unbound against unbound. The unbound side is
  // the left operand, and the error text says so.
  c.procedureCode() = OMIT_VALUE;
  EXPECT_EQ(ttcn_error([&] { (void)(a == c); }), "The left operand of comparison is an unbound optional value.");
  EXPECT_TRUE(c != full_value());  // omit against present
  // The first unequal field decides: the unbound pair after it is never compared.
  CriticalityDiagnostics x = full_value(), y = full_value();
  // The values differ already in the first field, 1 against 2. The pair set up below in the last
  // field, unbound against omit, would raise an error if the comparison got that far.
  y.procedureCode() = 2;
  x.iE__Extensions().clean_up();
  y.iE__Extensions() = OMIT_VALUE;
  EXPECT_EQ(ttcn_error([&] { EXPECT_FALSE(x == y); }), "<no error>");
  // A mandatory field reports its own unbound operand.
  CriticalityDiagnostics__IE__List_0 i1 = item_value(), i2 = item_value();
  // iE_ID is mandatory and has no optional wrapper around it, so the error comes from the integer
  // comparison. Even two unbound operands would not be a matching pair of optional states here.
  i1.iE__ID().clean_up();
  EXPECT_EQ(ttcn_error([&] { (void)(i1 == i2); }), "Unbound left operand of integer comparison.");
}

TEST(RecordValue, SizeOfCountsMandatoryAndPresentFields) {
  CriticalityDiagnostics cd = all_omit();
  cd.procedureCode() = 1;
  cd.iE__Extensions() = octets("00");
  // Two of five optional fields are present, which gives 2. The item below counts its three
  // mandatory fields, plus one as soon as its extension is present: 3, then 4.
  EXPECT_EQ(cd.size_of(), 2);
  EXPECT_EQ(full_value().size_of(), 5);
  EXPECT_EQ(item_value().size_of(), 3);
  CriticalityDiagnostics__IE__List_0 item = item_value();
  item.iE__Extensions() = octets("01");
  EXPECT_EQ(item.size_of(), 4);
  // An unbound optional field is neither present nor omitted, so the count raises an error instead
  // of treating it as absent.
  cd.procedureCriticality().clean_up();
  EXPECT_EQ(ttcn_error([&] { cd.size_of(); }), "Using an unbound optional field.");
}

TEST(RecordValue, SetImplicitOmitOmitsUnboundOptionalFieldsDownwards) {
  CriticalityDiagnostics cd;
  cd.procedureCode() = 1;
  CriticalityDiagnostics__IE__List_0 item = item_value();
  // Leaves an unbound optional field one level down. The call on the outer record must reach it as
  // well, while the item's mandatory fields keep their values.
  item.iE__Extensions().clean_up();
  cd.iEsCriticalityDiagnostics() = item;
  cd.set_implicit_omit();
  EXPECT_EQ(log_of(cd),
            "{ procedureCode := 1, triggeringMessage := omit, procedureCriticality := omit, "
            "iEsCriticalityDiagnostics := { iECriticality := reject (0), iE_ID := 3, typeOfError := missing (1), "
            "iE_Extensions := omit }, iE_Extensions := omit }");
}

TEST(RecordValue, ConstructionFromAllFieldsUsesTheFieldsOwnRules) {
  EXPECT_EQ(log_of(full_value()), FULL_LOG);
  // The record constructor makes no check of its own for unbound arguments: the text is that of
  // the integer being copied into its field.
  EXPECT_THAT(ttcn_error([] { CriticalityDiagnostics__IE__List_0 i(Criticality::reject, INTEGER(), TypeOfError::missing,
                                                                  OMIT_VALUE); }),
              HasSubstr("Copying an unbound integer value"));
}

TEST(RecordValue, ModuleParameterValueList) {
  CriticalityDiagnostics cd = full_value();
  // "-" leaves a field alone; positions beyond the list too.
  cd.set_param(*mp_list<Module_Param_Value_List>({new Module_Param_NotUsed, mp_enum("initiating_message")}));
  EXPECT_TRUE(cd.procedureCode() == 1);
  EXPECT_TRUE(cd.triggeringMessage() == TriggeringMessage::initiating__message);
  EXPECT_TRUE(cd.iE__Extensions() == octets("abcd"));
  // Omit at position 0 is an instruction to change the field, in contrast to the "-" above, which
  // left its value of 1 in place.
  cd.set_param(*mp_list<Module_Param_Value_List>({new Module_Param_Omit}));
  EXPECT_TRUE(cd.procedureCode() == OMIT_VALUE);
  const CriticalityDiagnostics before = cd;
  // An empty list addresses no field and is accepted without effect. For a record without fields
  // the same list is the value itself.
  cd.set_param(*mp_list<Module_Param_Value_List>({}));
  EXPECT_TRUE(cd == before);

  // One element too many is refused before any field changes.
  auto six = mp_list<Module_Param_Value_List>({mp_int(9), mp_int(9), mp_int(9), mp_int(9), mp_int(9), mp_int(9)});
  EXPECT_THAT(param_error([&] { cd.set_param(*six); }),
              HasSubstr("record value of type @HNBAP-IEs.CriticalityDiagnostics has 5 fields but list value has 6 "
                        "fields"));
  EXPECT_TRUE(cd == before);
  // Five elements would fit the outer record but not the item with its four fields, so the limit
  // follows the type that receives the list.
  auto five = mp_list<Module_Param_Value_List>({mp_int(9), mp_int(9), mp_int(9), mp_int(9), mp_int(9)});
  CriticalityDiagnostics__IE__List_0 item;
  EXPECT_THAT(param_error([&] { item.set_param(*five); }),
              HasSubstr("record value of type @HNBAP-IEs.CriticalityDiagnostics-IE-List.SEQUENCE has 4 fields but "
                        "list value has 5 fields"));
  auto number = std::unique_ptr<Module_Param>(mp_int(3));
  EXPECT_THAT(param_error([&] { cd.set_param(*number); }),
              HasSubstr("Type mismatch: record value was expected for type @HNBAP-IEs.CriticalityDiagnostics instead "
                        "of integer."));
}

TEST(RecordValue, ModuleParameterAssignmentList) {
  CriticalityDiagnostics cd = full_value();
  // Entries are applied in the order written. The field named twice ends with the later value,
  // notify, and the skipped procedureCode keeps 1.
  cd.set_param(*mp_list<Module_Param_Assignment_List>({named("procedureCriticality", mp_enum("ignore")),
                                                       named("procedureCode", new Module_Param_NotUsed),
                                                       named("procedureCriticality", mp_enum("notify"))}));
  EXPECT_TRUE(cd.procedureCriticality() == Criticality::notify);
  EXPECT_TRUE(cd.procedureCode() == 1);

  auto unknown = mp_list<Module_Param_Assignment_List>({named("procedureCode", mp_int(7)), named("bogus", mp_int(1))});
  // The field's path is in the text, so that a user finds the typo in the configuration.
  EXPECT_THAT(param_error([&] { cd.set_param(*unknown); }),
              HasSubstr("field '.bogus' to '1': Non existent field name in type @HNBAP-IEs.CriticalityDiagnostics: bogus"));
  // Names are looked up while the list is being applied. A wrong name in the second entry
  // therefore leaves the first one in effect, in contrast to a value list that is too long, which
  // changes nothing.
  EXPECT_TRUE(cd.procedureCode() == 7);  // applied before the report
}

TEST(SetValue, ModuleParameterTextsSayWhatKindItIs) {
  // Sets follow the same rules as records, so what matters here is that the messages say "set
  // value" in place of "record value".
  PFCP__Association__Setup__Request req;
  auto six = mp_list<Module_Param_Value_List>({mp_int(1), mp_int(1), mp_int(1), mp_int(1), mp_int(1), mp_int(1)});
  EXPECT_THAT(param_error([&] { req.set_param(*six); }),
              HasSubstr("set value of type @PFCP_Types.PFCP_Association_Setup_Request has 5 fields but list value has "
                        "6 fields"));
  auto number = std::unique_ptr<Module_Param>(mp_int(3));
  EXPECT_THAT(param_error([&] { req.set_param(*number); }),
              HasSubstr("Type mismatch: set value was expected for type @PFCP_Types.PFCP_Association_Setup_Request"));
  // Assigning one field by name to an unbound set binds it. The other fields appear as unbound in
  // the log, not as omitted.
  req.set_param(*mp_list<Module_Param_Assignment_List>({named("recovery_time_stamp", mp_int(5))}));
  EXPECT_EQ(log_of(req),
            "{ node_id := <unbound>, recovery_time_stamp := 5, up_function_features := <unbound>, "
            "cp_function_features := <unbound>, user_plane_ip_resource_information := <unbound> }");
}

TEST(RecordValue, TextTransferFieldByField) {
  Text_Buf buf;
  // Encoding and decoding go through the same buffer in field order. The receiver starts unbound,
  // so the full log text below can come from the transferred data alone.
  full_value().encode_text(buf);
  CriticalityDiagnostics received;
  received.decode_text(buf);
  EXPECT_EQ(log_of(received), FULL_LOG);
  CriticalityDiagnostics__IE__List_0 item = item_value();
  // The text encoder has no notation for a mandatory field without a value: the error of the
  // integer's own encoder reaches the caller.
  item.iE__ID().clean_up();
  EXPECT_THAT(ttcn_error([&] { Text_Buf b; item.encode_text(b); }), HasSubstr("unbound integer value"));
}

// ---------------------------------------------------------------------------------------------
// ASN.1 codings: octets worked out from X.690 (automatic tags [0].. on the fields) and X.696.

struct Coded {
  // One row of the coding table: a label for failure messages, the value, and its expected octets
  // in both codings as lower-case hexadecimal digits.
  const char* what;
  CriticalityDiagnostics value;
  const char* ber;
  const char* oer;
};

// In BER, an omitted field leaves no trace: with procedureCode alone the sequence holds just 80 01
// 01. In OER, the first octet is an extension bit, five presence bits and two bits of padding.
// With procedureCode alone it is 0 10000 00, hence 40; with procedureCriticality alone 0 00100 00,
// hence 10; with all five fields 0 11111 00, hence 7c.
std::vector<Coded> coded_values() {
  CriticalityDiagnostics only_code = all_omit();
  only_code.procedureCode() = 1;
  CriticalityDiagnostics only_criticality = all_omit();
  only_criticality.procedureCriticality() = Criticality::notify;
  // The BER length of the full value is 24, hence 18 in hexadecimal: three fields of 3 octets, the
  // nested item with 11 and the extension with 4. In OER the nested item starts with a presence
  // octet of its own, 00, and its iE_ID takes two octets.
  return {
      {"all omit", all_omit(), "3000", "00"},
      {"procedureCode only", only_code, "3003800101", "4001"},
      {"procedureCriticality only", only_criticality, "3003820102", "1002"},
      {"every field", full_value(), "3018800101810101820100a3098001008101038201018402abcd",
       "7c010100000000030102abcd"},
  };
}

TEST(RecordCoding, BerAndOerOctets) {
  for (const Coded& c : coded_values()) {
    SCOPED_TRACE(c.what);
    OCTETSTRING ber, oer;
    CriticalityDiagnostics_encoder(c.value, ber, "BER:2002");
    CriticalityDiagnostics_encoder(c.value, oer, "OER");
    EXPECT_EQ(hex(ber), c.ber);
    EXPECT_EQ(hex(oer), c.oer);
    for (const char* coding : {"BER:2002", "OER"}) {
      OCTETSTRING in = octets(coding[0] == 'B' ? c.ber : c.oer);
      // The target is filled beforehand, so a field that the coding does not contain must be set
      // to omit actively. With an unbound target a forgotten reset could go unnoticed for the rows
      // where it matters most.
      CriticalityDiagnostics back = full_value();
      EXPECT_EQ(CriticalityDiagnostics_decoder(in, back, coding), 0);
      EXPECT_EQ(log_of(back), log_of(c.value));
      // The decoder removes what it has read from its input, so an empty rest proves that the
      // whole coding was consumed.
      EXPECT_EQ(in.lengthof(), 0);
    }
  }
}

TEST(RecordCoding, BerMissingMandatoryComponentIsIncomplete) {
  // The item with only iECriticality: iE_ID has no component left.
  EXPECT_EQ(ttcn_error([] {
              // A sequence of three octets with one component: tag 80, length 1, value 0, which is
              // reject. The data ends at the sequence boundary, where iE_ID would have to follow.
              OCTETSTRING in = octets("3003800100");
              CriticalityDiagnostics__IE__List_0 item;
              CriticalityDiagnostics__IE__List_0_decoder(in, item, "BER:2002");
            }),
            "While BER-decoding type '@HNBAP-IEs.CriticalityDiagnostics-IE-List.SEQUENCE': While decoding "
            "'@HNBAP-IEs.CriticalityDiagnostics-IE-List.SEQUENCE' type: Component 'iE_ID': Invalid or incomplete "
            "message was received.");
  // Declared after the first check, because that one needs the error to be raised. From here on
  // decoding returns a result code instead: 2 stands for an incomplete message, as opposed to 0
  // for success and 1 for other failures.
  fixture::CodecErrorsAsWarnings warnings;
  OCTETSTRING in = octets("3003800100");
  CriticalityDiagnostics__IE__List_0 item;
  EXPECT_EQ(CriticalityDiagnostics__IE__List_0_decoder(in, item, "BER:2002"), 2);
}

TEST(RecordCoding, UnboundValuesAreReportedAndWriteNothing) {
  EXPECT_EQ(ttcn_error([] { OCTETSTRING os; CriticalityDiagnostics_encoder(CriticalityDiagnostics(), os, "BER:2002"); }),
            "While BER-encoding type '@HNBAP-IEs.CriticalityDiagnostics': Encoding an unbound value.");
  EXPECT_EQ(ttcn_error([] { OCTETSTRING os; CriticalityDiagnostics_encoder(CriticalityDiagnostics(), os, "JSON"); }),
            "While JSON-encoding type '@HNBAP-IEs.CriticalityDiagnostics': Encoding an unbound value of type "
            "@HNBAP-IEs.CriticalityDiagnostics.");
  EXPECT_EQ(ttcn_error([] { OCTETSTRING os; CriticalityDiagnostics_encoder(CriticalityDiagnostics(), os, "OER"); }),
            "While OER-encoding type '@HNBAP-IEs.CriticalityDiagnostics': Encoding an unbound record value.");
  fixture::CodecErrorsAsWarnings warnings;
  for (const char* coding : {"BER:2002", "JSON", "OER"}) {
    // The output starts with an old octet. An empty result then shows that the encoder replaced
    // the content and did not merely leave the string alone.
    OCTETSTRING os = octets("ff");
    CriticalityDiagnostics_encoder(CriticalityDiagnostics(), os, coding);
    EXPECT_EQ(hex(os), "") << coding;
  }
}

// An optional field never set is no omitted one. BER reports it under the field's name, as the
// runtime does, and writes nothing of it; OER and JSON, as the runtime's do, and PER, leave it out
// as omitted and report nothing.
TEST(RecordCoding, AnUnboundOptionalFieldIsReportedByBerOnly) {
  CriticalityDiagnostics cd = all_omit();
  cd.procedureCode() = 1;
  // The unbound field sits between two present ones, so the expected octets also show that
  // encoding goes on with the fields after it.
  cd.triggeringMessage().clean_up();
  cd.procedureCriticality() = Criticality::reject;
  EXPECT_EQ(ttcn_error([&] { OCTETSTRING os; CriticalityDiagnostics_encoder(cd, os, "BER:2002"); }),
            "While BER-encoding type '@HNBAP-IEs.CriticalityDiagnostics': Component 'triggeringMessage': Encoding an "
            "unbound value.");
  EXPECT_EQ(TTCN_EncDec::get_last_error_type(), TTCN_EncDec::ET_UNBOUND);
  // BER has components 80 and 82 with nothing for 81. In OER the presence bits are 0 10100 00,
  // hence 50, followed by the two values 01 and 00. For JSON, 51 is the length of the text without
  // its terminating null character.
  const struct {
    const char* coding;
    std::string octets;
  } cases[] = {
      {"BER:2002", "3006" "800101" "820100"},
      {"OER", "500100"},
      {"JSON", hex(OCTETSTRING(51, (const unsigned char*)"{\"procedureCode\":1,\"procedureCriticality\":\"reject\"}"))},
      {"PER", "500100"},
  };
  fixture::CodecErrorsAsWarnings warnings;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.coding);
    // The last error type persists between calls. Without clearing it, the unbound error of the
    // BER row, which comes first, would still be there when the later codings are expected to
    // report none.
    TTCN_EncDec::clear_error();
    OCTETSTRING os;
    CriticalityDiagnostics_encoder(cd, os, c.coding);
    EXPECT_EQ(hex(os), c.octets);
    EXPECT_EQ(TTCN_EncDec::get_last_error_type(),
              c.coding == std::string("BER:2002") ? TTCN_EncDec::ET_UNBOUND : TTCN_EncDec::ET_NONE);
  }
}

TEST(RecordCoding, JsonObjectOfPresentFields) {
  const std::string text =
      "{\"procedureCode\":1,\"triggeringMessage\":\"successful_outcome\",\"procedureCriticality\":\"reject\","
      "\"iEsCriticalityDiagnostics\":{\"iECriticality\":\"reject\",\"iE_ID\":3,\"typeOfError\":\"missing\"},"
      "\"iE_Extensions\":\"ABCD\"}";
  OCTETSTRING os;
  CriticalityDiagnostics_encoder(full_value(), os, "JSON");
  // An OCTETSTRING is not null-terminated, so the length has to be given. The expected text has
  // the fields in declaration order, enumerated values as bare names, and no member for the nested
  // omitted extension.
  EXPECT_EQ(std::string((const char*)(const unsigned char*)os, os.lengthof()), text);

  // Any order; a missing optional field becomes omit.
  OCTETSTRING in = text_octets("{\"iE_Extensions\":\"00\",\"procedureCode\" : 200}");
  // Starting from a full value proves that the three fields missing in the text are reset to omit
  // and do not keep their earlier content.
  CriticalityDiagnostics back = full_value();
  EXPECT_EQ(CriticalityDiagnostics_decoder(in, back, "JSON"), 0);
  EXPECT_EQ(log_of(back),
            "{ procedureCode := 200, triggeringMessage := omit, procedureCriticality := omit, "
            "iEsCriticalityDiagnostics := omit, iE_Extensions := '00'O }");
}

TEST(RecordCoding, JsonDecodingErrors) {
  // Decodes into a fresh item and returns the error text, so each case below is one line. The
  // input string has to be created inside, since the decoder consumes it.
  auto decode_item = [](const char* json) {
    return ttcn_error([json] {
      OCTETSTRING in = text_octets(json);
      CriticalityDiagnostics__IE__List_0 item;
      CriticalityDiagnostics__IE__List_0_decoder(in, item, "JSON");
    });
  };
  const std::string ctx = "While JSON-decoding type '@HNBAP-IEs.CriticalityDiagnostics-IE-List.SEQUENCE': ";
  // The members may come in a different order than the fields, so a missing mandatory field is
  // noticed at the end of the object and not at the position where it would belong.
  EXPECT_EQ(decode_item("{\"iE_ID\":1,\"iECriticality\":\"reject\"}"), ctx + "No JSON data found for field 'typeOfError'");
  // Names are compared with regard to case: "typeofError" differs from the field name in one
  // letter and is rejected as unknown before the missing field could be reported.
  EXPECT_EQ(decode_item("{\"iE_ID\":1,\"iECriticality\":\"reject\",\"typeofError\":\"missing\"}"),
            ctx + "Invalid field name 'typeofError'");
  EXPECT_EQ(decode_item("{\"iE_ID\":\"one\"}"), ctx + "Invalid JSON token found while decoding field 'iE_ID'");
  // The bracket closes the wrong construct. After a member the decoder accepts a further
  // name-value pair or the end of the object.
  EXPECT_EQ(decode_item("{\"iE_ID\":1]"),
            ctx + "Invalid JSON token, expecting JSON name-value pair or object end mark");

  // Reported as warnings: an unknown field with a single-token value is passed over, one with
  // a structured value ends the decoding.
  fixture::CodecErrorsAsWarnings warnings;
  const char* skipped = "{\"bogus\":null,\"iE_ID\":1,\"iECriticality\":\"reject\",\"typeOfError\":\"missing\"}";
  OCTETSTRING in = text_octets(skipped);
  CriticalityDiagnostics__IE__List_0 item;
  // The result is 1 because of the unknown member, yet the item is complete: the single token null
  // is passed over and the three known members after it are decoded.
  EXPECT_EQ(CriticalityDiagnostics__IE__List_0_decoder(in, item, "JSON"), 1);
  EXPECT_EQ(log_of(item), "{ iECriticality := reject (0), iE_ID := 1, typeOfError := missing (1), iE_Extensions := omit }");
  const char* structured = "{\"bogus\":[1],\"iE_ID\":1}";
  // Calls the member function directly, since the wrapper used above does not hand out the JSON
  // result code. The array after the unknown name is more than one token, so decoding cannot
  // continue behind it.
  JSON_Tokenizer tok(structured, strlen(structured));
  EXPECT_EQ(item.JSON_decode(CriticalityDiagnostics__IE__List_0_descr_, tok, FALSE), JSON_ERROR_FATAL);
  const char* unknown = "{\"bogus\":1}";
  // The last argument of JSON_decode is TRUE this time. In silent mode an unknown name is not
  // passed over as above: the caller gets a result code saying that the object does not fit this
  // type.
  JSON_Tokenizer silent(unknown, strlen(unknown));
  EXPECT_EQ(item.JSON_decode(CriticalityDiagnostics__IE__List_0_descr_, silent, TRUE), JSON_ERROR_INVALID_TOKEN);
}

TEST(RecordCoding, OerExtensionAdditionsAreReadPast) {
  // Extension bit and procedureCode present; after the root fields a bitmap of one addition
  // (length 2: 7 unused bits, bit 1) and that addition as an open type (length 2).
  OCTETSTRING in = octets("c001" "020780" "02aaaa" "ff");
  CriticalityDiagnostics cd;
  EXPECT_EQ(CriticalityDiagnostics_decoder(in, cd, "OER"), 0);
  EXPECT_EQ(hex(in), "ff");
  EXPECT_TRUE(cd.procedureCode() == 1);
  EXPECT_TRUE(cd.iE__Extensions() == OMIT_VALUE);

  fixture::CodecErrorsAsWarnings warnings;
  // The cuts fall at each stage of reading: no preamble, a bitmap length without its content, a
  // complete bitmap without the addition, and an addition with one of its two octets. All of them
  // count as incomplete rather than invalid.
  for (const char* truncated : {"", "c00102", "c001020780", "c00102078002aa"}) {
    OCTETSTRING short_in = octets(truncated);
    EXPECT_EQ(CriticalityDiagnostics_decoder(short_in, cd, "OER"), 2) << truncated;
  }
}

// The extension bit announces at least one addition: a bitmap without bits, or one whose count
// of unused bits is more than its last octet has, is invalid. It is reported and read past,
// and nothing is read from beyond it.
TEST(RecordCoding, OerExtensionBitmapsWithoutBitsAreInvalid) {
  fixture::CodecErrorsAsWarnings warnings;
  // The bitmap's length includes the octet with the count of unused bits. Length 2 therefore
  // leaves one octet of bits, of which at most 7 may be unused; length 1 leaves none, so even a
  // count of 0 is wrong. With length 0 there is no count to read, and it is reported as 0.
  const struct {
    const char* bitmap;  // length, unused bits, bits
    const char* report;
  } cases[] = {
      {"00", "0 octet(s), 0 unused bit(s)."},
      {"0100", "1 octet(s), 0 unused bit(s)."},
      {"0102", "1 octet(s), 2 unused bit(s)."},
      {"010f", "1 octet(s), 15 unused bit(s)."},
      {"020880", "2 octet(s), 8 unused bit(s)."},
      {"02ff80", "2 octet(s), 255 unused bit(s)."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.bitmap);
    // A well-formed addition follows each bitmap, so the failure can come from the bitmap alone.
    // The expected result is 1 and not 2, as no octets are missing.
    OCTETSTRING in = octets(std::string("c001") + c.bitmap + "02aaaa");
    CriticalityDiagnostics cd;
    EXPECT_EQ(CriticalityDiagnostics_decoder(in, cd, "OER"), 1);
    EXPECT_EQ(TTCN_EncDec::get_last_error_type(), TTCN_EncDec::ET_INVAL_MSG);
    EXPECT_EQ(std::string(TTCN_EncDec::get_error_str()),
              std::string("While OER-decoding type '@HNBAP-IEs.CriticalityDiagnostics': Invalid extension presence "
                          "bitmap: ") +
                  c.report);
    // The root fields are decoded before the bitmap, so their values survive the report.
    EXPECT_TRUE(cd.procedureCode() == 1);
  }
}

// A field whose open-type pass reports whether its enclosing record is on the type list.
const Base_Type* holder_being_decoded = NULL;
struct Probe : INTEGER {
  using template_type = INTEGER_template;
  // The pass returns nothing, so the finding is reported as a codec error, which ends up in the
  // text that the test compares. The first entry of the list is compared by address, not by
  // content.
  void BER_decode_opentypes(TTCN_Type_list& types, unsigned) {
    TTCN_EncDec_ErrorContext::error(TTCN_EncDec::ET_INVAL_MSG, "%s",
                                    types.get_nth(0) == holder_being_decoded ? "outer record listed" : "not listed");
  }
};
// Describes a two-field record to kit::Record. The entries of fields have to be in the order of
// field_types. Both fields borrow the iE_ID descriptor, so they share one tag; their names differ,
// which lets the error text tell them apart.
struct Holder_info {
  using field_types = std::tuple<INTEGER, Probe>;
  static constexpr kit::FieldInfo fields[] = {{"id", &CriticalityDiagnostics__IE__List_0_iE__ID_descr_, false},
                                              {"value_", &CriticalityDiagnostics__IE__List_0_iE__ID_descr_, false}};
  static constexpr const kit::Descriptor& descr = CriticalityDiagnostics__IE__List_0_descr_;
  static constexpr unsigned codings = kit::ASN1_CODINGS;
  static constexpr bool open_types = true;
};
struct Holder : kit::Record<Holder, Holder_info> {};

TEST(RecordCoding, OpenTypePassRunsAfterBerDecoding) {
  EXPECT_EQ(ttcn_error([] {
              // Both components carry tag 81 because both fields use the same descriptor. They are
              // told apart by order: the first one, 1, goes to id and the second one, 2, to
              // value_.
              TTCN_Buffer buf(octets("3006810101810102"));
              Holder h;
              // Has to be set before decoding, as Probe compares the address during the call. The
              // expected text places the report under the open-type pass, after the components
              // themselves were decoded without an error.
              holder_being_decoded = &h;
              h.decode(CriticalityDiagnostics__IE__List_0_descr_, buf, TTCN_EncDec::CT_BER, BER_ACCEPT_ALL);
            }),
            "While BER-decoding type '@HNBAP-IEs.CriticalityDiagnostics-IE-List.SEQUENCE': While decoding "
            "'@HNBAP-IEs.CriticalityDiagnostics-IE-List.SEQUENCE' type: While decoding opentypes: Component 'value_': "
            "outer record listed");
}

// ---------------------------------------------------------------------------------------------
// Records without fields

TEST(EmptyRecord, BoundFlagOnly) {
  using Empty = PFCP__Version__Not__Supported__Response;
  Empty unbound;
  EXPECT_FALSE(unbound.is_bound());
  EXPECT_EQ(log_of(unbound), "<unbound>");
  const std::string compare = "Comparison of an unbound value of type @PFCP_Types.PFCP_Version_Not_Supported_Response.";
  // A comparison is refused whichever side is unbound, also against NULL_VALUE, and the three
  // operator forms share one text.
  EXPECT_EQ(ttcn_error([&] { (void)(unbound == NULL_VALUE); }), compare);
  EXPECT_EQ(ttcn_error([&] { (void)(NULL_VALUE == unbound); }), compare);
  EXPECT_EQ(ttcn_error([&] { (void)(Empty(NULL_VALUE) == unbound); }), compare);
  EXPECT_EQ(ttcn_error([&] { Empty e(unbound); }),
            "Copying an unbound value of type @PFCP_Types.PFCP_Version_Not_Supported_Response.");
  EXPECT_EQ(ttcn_error([&] { Empty e; e = unbound; }),
            "Assignment of an unbound value of type @PFCP_Types.PFCP_Version_Not_Supported_Response.");
  EXPECT_EQ(ttcn_error([&] { Text_Buf b; unbound.encode_text(b); }),
            "Text encoder: Encoding an unbound value of type @PFCP_Types.PFCP_Version_Not_Supported_Response.");

  // NULL_VALUE is the one value this type has, and assigning it sets the bound state. Two bound
  // objects are therefore equal.
  Empty a(NULL_VALUE), b;
  b = a;
  EXPECT_TRUE(a == b);
  EXPECT_TRUE(NULL_VALUE == b);
  EXPECT_TRUE(b.is_value());
  EXPECT_EQ(log_of(b), "{ }");
  Text_Buf buf;
  // There are no fields to transfer, yet decoding has to leave the receiver bound, because that
  // state is all a value of this type has.
  a.encode_text(buf);
  Empty received;
  received.decode_text(buf);
  EXPECT_TRUE(received.is_bound());
  b.clean_up();
  EXPECT_FALSE(b.is_bound());
}

TEST(EmptyRecord, ModuleParameterIsTheEmptyList) {
  PFCP__Version__Not__Supported__Response e;
  // In contrast to a record with fields, where an empty list changes nothing, it is the complete
  // value here and binds the object.
  e.set_param(*mp_list<Module_Param_Value_List>({}));
  EXPECT_TRUE(e.is_bound());
  // A list with elements is refused as a type mismatch, not with the message about the number of
  // fields that other records use.
  auto one = mp_list<Module_Param_Value_List>({mp_int(1)});
  EXPECT_THAT(param_error([&] { e.set_param(*one); }),
              HasSubstr("Type mismatch: empty record/set value (i.e. { }) was expected for type "
                        "@PFCP_Types.PFCP_Version_Not_Supported_Response"));
}

TEST(EmptyRecord, RawCodesNothingButPadding) {
  using Empty = PFCP__Version__Not__Supported__Response;
  OCTETSTRING os = octets("ff");
  {
    TTCN_Buffer buf;
    Empty(NULL_VALUE).encode(PFCP__Version__Not__Supported__Response_descr_, buf, TTCN_EncDec::CT_RAW);
    EXPECT_EQ(hex(buf), "");
  }
  EXPECT_EQ(ttcn_error([] {
              TTCN_Buffer buf;
              Empty().encode(PFCP__Version__Not__Supported__Response_descr_, buf, TTCN_EncDec::CT_RAW);
            }),
            "While RAW-encoding type '@PFCP_Types.PFCP_Version_Not_Supported_Response': Encoding an unbound value of "
            "type @PFCP_Types.PFCP_Version_Not_Supported_Response.");
  // Decoding at bit 3 moves to the next octet boundary (the descriptor's 8-bit padding).
  TTCN_Buffer buf(octets("ffff"));
  // The 3 bits count as already read, so the padding covers 8 - 3 = 5 bits. The decoder returns
  // those 5 as its consumed length although the record has no content, and a caller that adds up
  // lengths stays in step.
  buf.increase_pos_bit(3);
  Empty e;
  EXPECT_EQ(e.RAW_decode(PFCP__Version__Not__Supported__Response_descr_, buf, 16, ORDER_LSB), 5);
  EXPECT_EQ(buf.get_pos_bit(), 8u);
  EXPECT_TRUE(e.is_bound());
}

// ---------------------------------------------------------------------------------------------
// Templates

TEST(RecordTemplate, WritingAFieldOfAnyKeepsTheOtherFieldsFree) {
  CriticalityDiagnostics_template any_or_omit(ANY_OR_OMIT);
  // Writing through an accessor turns the wildcard template into a specific one. The fields not
  // written must go on accepting what they accepted before, so they become "*", each of them being
  // optional.
  any_or_omit.procedureCode() = 5;
  EXPECT_EQ(log_t(any_or_omit),
            "{ procedureCode := 5, triggeringMessage := *, procedureCriticality := *, iEsCriticalityDiagnostics := *, "
            "iE_Extensions := * }");
  // Mandatory fields cannot be omitted, so they become "?" when the wildcard is expanded. The
  // optional extension becomes "*", although the whole template was "?".
  CriticalityDiagnostics__IE__List_0_template any(ANY_VALUE);
  any.iE__ID() = 4;
  EXPECT_EQ(log_t(any), "{ iECriticality := ?, iE_ID := 4, typeOfError := ?, iE_Extensions := * }");

  // On a const template the accessor cannot expand the wildcard into fields, so reading a field
  // raises an error.
  const CriticalityDiagnostics__IE__List_0_template still_any(ANY_VALUE);
  EXPECT_EQ(ttcn_error([&] { still_any.typeOfError(); }),
            "Accessing field typeOfError of a non-specific template of type "
            "@HNBAP-IEs.CriticalityDiagnostics-IE-List.SEQUENCE.");
  // Omit says nothing about fields, so expanding it leaves the unwritten ones uninitialised, in
  // contrast to the two wildcards above.
  CriticalityDiagnostics_template omit(OMIT_VALUE);
  omit.iE__Extensions() = OMIT_VALUE;
  EXPECT_EQ(log_t(omit),
            "{ procedureCode := <uninitialized template>, triggeringMessage := <uninitialized template>, "
            "procedureCriticality := <uninitialized template>, iEsCriticalityDiagnostics := <uninitialized template>, "
            "iE_Extensions := omit }");
}

TEST(RecordTemplate, BuiltFromAValueAsItIs) {
  CriticalityDiagnostics cd = full_value();
  cd.procedureCode().clean_up();
  CriticalityDiagnostics_template t(cd);
  // An unbound field of the value becomes an uninitialised field template without an error, and
  // valueof() turns it back into an unbound field. The round trip loses nothing, although the
  // template is no value.
  EXPECT_EQ(t.procedureCode().get_selection(), UNINITIALIZED_TEMPLATE);
  EXPECT_FALSE(t.is_value());
  CriticalityDiagnostics back = t.valueof();
  EXPECT_FALSE(back.procedureCode().is_bound());
  EXPECT_EQ(log_of(back), log_of(cd));

  CriticalityDiagnostics_template copy(t);  // the uninitialised field template is not copied
  EXPECT_EQ(copy.procedureCode().get_selection(), UNINITIALIZED_TEMPLATE);
  EXPECT_TRUE(CriticalityDiagnostics_template(full_value()).is_value());
  EXPECT_EQ(log_of(CriticalityDiagnostics_template(full_value()).valueof()), FULL_LOG);

  // The optional itself is unbound, which is neither omit nor a value to take over. Constructor
  // and assignment each have their own message for it.
  OPTIONAL<CriticalityDiagnostics> unbound_opt;
  EXPECT_EQ(ttcn_error([&] { CriticalityDiagnostics_template x(unbound_opt); }),
            "Creating a template of type @HNBAP-IEs.CriticalityDiagnostics from an unbound optional field.");
  EXPECT_EQ(ttcn_error([&] { CriticalityDiagnostics_template x; x = unbound_opt; }),
            "Assignment of an unbound optional field to a template of type @HNBAP-IEs.CriticalityDiagnostics.");
  EXPECT_EQ(ttcn_error([&] { CriticalityDiagnostics_template(ANY_VALUE).valueof(); }),
            "Performing a valueof or send operation on a non-specific template of type "
            "@HNBAP-IEs.CriticalityDiagnostics.");
}

TEST(RecordTemplate, MatchingFieldByField) {
  CriticalityDiagnostics omitted_ext = full_value();
  omitted_ext.iE__Extensions() = OMIT_VALUE;
  CriticalityDiagnostics_template t(full_value());
  // "*" accepts the extension whether it is present or omitted. The "?" assigned below needs it to
  // be present.
  t.iE__Extensions() = ANY_OR_OMIT;
  EXPECT_TRUE(t.match(omitted_ext));
  EXPECT_TRUE(t.match(full_value()));
  t.iE__Extensions() = ANY_VALUE;
  EXPECT_FALSE(t.match(omitted_ext));

  // A field that is unbound in the value matches nothing, not even "*"; nor does an unbound value.
  CriticalityDiagnostics_template all_free(ANY_OR_OMIT);
  // This looks redundant but expands the template into separate field templates, so the comparison
  // below is made field by field. A bare "*" would not look at procedureCode on its own.
  all_free.procedureCode() = ANY_OR_OMIT;
  CriticalityDiagnostics unbound_code = full_value();
  unbound_code.procedureCode().clean_up();
  EXPECT_FALSE(all_free.match(unbound_code));
  EXPECT_TRUE(all_free.match(full_value()));
  EXPECT_FALSE(all_free.match(CriticalityDiagnostics()));

  // An uninitialised field template does not match an omitted field and raises its own error
  // against a present one.
  CriticalityDiagnostics_template partial(OMIT_VALUE);
  partial.iE__Extensions() = OMIT_VALUE;
  EXPECT_FALSE(partial.match(all_omit()));
  EXPECT_EQ(ttcn_error([&] { partial.match(full_value()); }),
            "Matching with an uninitialized/unsupported integer template.");
  EXPECT_EQ(ttcn_error([] { CriticalityDiagnostics_template u; u.match(full_value()); }),
            "Matching an uninitialized/unsupported template of type @HNBAP-IEs.CriticalityDiagnostics.");

  // Value-list elements get the caller's flag for an omitted field.
  CriticalityDiagnostics__IE__List_0_template item(item_value());
  // The field template is a value list whose single element is omit. Whether this accepts an
  // omitted field depends on the second argument of match(), which has to be handed down from the
  // record to its fields.
  item.iE__Extensions().set_type(VALUE_LIST, 1);
  item.iE__Extensions().list_item(0) = OMIT_VALUE;
  EXPECT_FALSE(item.match(item_value()));
  EXPECT_TRUE(item.match(item_value(), TRUE));
}

TEST(RecordTemplate, BoundAndValueFollowTheFieldTemplates) {
  CriticalityDiagnostics_template t(OMIT_VALUE);
  // Calling the non-const accessor is enough to expand the template, even if its result is not
  // used.
  t.procedureCode();  // specific, every field template uninitialised
  EXPECT_FALSE(t.is_bound());
  // One initialised field template makes the whole template bound, while is_value() needs all of
  // them. set_implicit_omit() fills the remaining four with omit, which completes it.
  t.iE__Extensions() = OMIT_VALUE;
  EXPECT_TRUE(t.is_bound());
  EXPECT_FALSE(t.is_value());
  t.set_implicit_omit();
  EXPECT_TRUE(t.is_value());
  EXPECT_EQ(log_t(t),
            "{ procedureCode := omit, triggeringMessage := omit, procedureCriticality := omit, "
            "iEsCriticalityDiagnostics := omit, iE_Extensions := omit }");
  CriticalityDiagnostics__IE__List_0_template item(ANY_VALUE);
  item.iE__ID() = 1;
  // The optional extension also stays as it is: its "*" is already initialised, and just
  // uninitialised field templates are turned into omit.
  item.set_implicit_omit();  // mandatory field templates stay as they are
  EXPECT_EQ(log_t(item), "{ iECriticality := ?, iE_ID := 1, typeOfError := ?, iE_Extensions := * }");
  CriticalityDiagnostics_template ifpresent(full_value());
  // Each field holds a specific value, but the ifpresent flag lets the template accept an omitted
  // field too, so it no longer stands for exactly one value.
  ifpresent.set_ifpresent();
  EXPECT_FALSE(ifpresent.is_value());
}

TEST(RecordTemplate, SizeOf) {
  CriticalityDiagnostics_template t(OMIT_VALUE);
  t.procedureCode() = 1;
  t.triggeringMessage() = TriggeringMessage::initiating__message;
  t.procedureCriticality() = OMIT_VALUE;
  t.iEsCriticalityDiagnostics() = OMIT_VALUE;
  t.iE__Extensions() = ANY_OR_OMIT;
  // Two fields have values, two are omitted, and the one with "*" may be absent, so it adds
  // nothing: 2 in total. For the item below, "?" on the extension guarantees its presence, which
  // gives 3 + 1 = 4.
  EXPECT_EQ(t.size_of(), 2);
  CriticalityDiagnostics__IE__List_0_template item(ANY_VALUE);
  item.iE__Extensions() = ANY_VALUE;
  EXPECT_EQ(item.size_of(), 4);

  // A value list has a size if its elements agree on it. Both are copies of t with size 2, so the
  // list has size 2 as well.
  CriticalityDiagnostics_template same_sizes;
  same_sizes.set_type(VALUE_LIST, 2);
  same_sizes.list_item(0) = t;
  same_sizes.list_item(1) = t;
  EXPECT_EQ(same_sizes.size_of(), 2);

  // set_type() has to come first, since it creates the element slots that list_item() then fills.
  auto list_of = [](template_sel kind, std::initializer_list<CriticalityDiagnostics_template> elems) {
    CriticalityDiagnostics_template l;
    l.set_type(kind, elems.size());
    unsigned i = 0;
    for (const auto& e : elems) l.list_item(i++) = e;
    return l;
  };
  CriticalityDiagnostics_template ifpresent(t);
  ifpresent.set_ifpresent();
  const std::string type = "a template of type @HNBAP-IEs.CriticalityDiagnostics";
  // In the row with different sizes, t counts 2 fields and the full value 5. The implication row
  // hands two heap-allocated templates to the constructor that takes precondition and implied
  // template.
  const std::pair<CriticalityDiagnostics_template, std::string> cases[] = {
      {ifpresent, "Performing sizeof() operation on " + type + " which has an ifpresent attribute."},
      {list_of(VALUE_LIST, {}), "Internal error: Performing sizeof() operation on " + type + " containing an empty list."},
      {list_of(VALUE_LIST, {t, CriticalityDiagnostics_template(full_value())}),
       "Performing sizeof() operation on " + type + " containing a value list with different sizes."},
      {CriticalityDiagnostics_template(OMIT_VALUE), "Performing sizeof() operation on " + type + " containing omit value."},
      {CriticalityDiagnostics_template(ANY_VALUE), "Performing sizeof() operation on " + type + " containing */? value."},
      {CriticalityDiagnostics_template(ANY_OR_OMIT), "Performing sizeof() operation on " + type + " containing */? value."},
      {list_of(COMPLEMENTED_LIST, {t}), "Performing sizeof() operation on " + type + " containing complemented list."},
      {list_of(CONJUNCTION_MATCH, {t}),
       "Performing sizeof() operation on " + type + " containing a conjunction list match."},
      {CriticalityDiagnostics_template(new CriticalityDiagnostics_template(t), new CriticalityDiagnostics_template(t)),
       "Performing sizeof() operation on " + type + " containing an implication match."},
  };
  for (const auto& c : cases) EXPECT_EQ(ttcn_error([&] { c.first.size_of(); }), c.second);
  EXPECT_EQ(ttcn_error([] { CriticalityDiagnostics_template().size_of(); }),
            "Performing sizeof() operation on an uninitialized/unsupported template of type "
            "@HNBAP-IEs.CriticalityDiagnostics.");

  // Matching by user code gives no hint about the number of fields, so sizeof has to be refused
  // whatever match() would return.
  struct Never : Dynamic_Match_Interface<CriticalityDiagnostics> {
    boolean match(const CriticalityDiagnostics&) override { return FALSE; }
  };
  CriticalityDiagnostics_template dynamic(new Never);
  EXPECT_EQ(ttcn_error([&] { dynamic.size_of(); }),
            "Performing sizeof() operation on " + type + " containing a dynamic match.");
}

// Changes the logger's matching verbosity for the length of a scope. The old setting is read in
// the initialiser, before the body overwrites it, and the destructor puts it back even if the test
// leaves early, because the setting is shared by the whole process.
struct Verbosity {
  explicit Verbosity(TTCN_Logger::matching_verbosity_t v) : saved(TTCN_Logger::get_matching_verbosity()) {
    TTCN_Logger::set_matching_verbosity(v);
  }
  ~Verbosity() { TTCN_Logger::set_matching_verbosity(saved); }
  TTCN_Logger::matching_verbosity_t saved;
};

TEST(RecordTemplate, CompactLogMatchReportsOnlyTheMismatchesUnderTheirPaths) {
  Verbosity compact(TTCN_Logger::VERBOSITY_COMPACT);
  auto report = [](const CriticalityDiagnostics_template& t, const CriticalityDiagnostics& v) {
    return logged([&] { t.log_match(v); });
  };
  CriticalityDiagnostics_template t(full_value());
  // On success no field path is written, just the verdict. Its leading space separates it from a
  // value and template that are not logged in this case.
  EXPECT_EQ(report(t, full_value()), " matched");

  t.iE__Extensions() = OMIT_VALUE;
  EXPECT_EQ(report(t, full_value()), ".iE_Extensions := 'ABCD'O with omit unmatched");

  CriticalityDiagnostics omitted_code = full_value();
  omitted_code.procedureCode() = OMIT_VALUE;
  t = full_value();
  t.procedureCode() = 2;
  EXPECT_EQ(report(t, omitted_code), ".procedureCode := omit with 2 unmatched");

  t = full_value();
  // The mismatch lies one level down, so the path consists of both field names. The value's 3 is
  // reported against the template's 4.
  t.iEsCriticalityDiagnostics().iE__ID() = 4;
  EXPECT_EQ(report(t, full_value()), ".iEsCriticalityDiagnostics.iE_ID := 3 with 4 unmatched");

  // Only the mismatching field reports; an enumerated field without its path, as the runtime's
  // own enumerated templates write it, so the next field's path follows its verdict directly.
  t = full_value();
  t.triggeringMessage() = TriggeringMessage::initiating__message;
  EXPECT_EQ(report(t, full_value()), "successful_outcome (1) with initiating_message (0) unmatched");
  t = full_value();
  t.iEsCriticalityDiagnostics().iECriticality() = Criticality::notify;
  // The type has to be set before the limits. The value 3 lies outside 0 to 2, so this field and
  // the enumerated one before it are both reported.
  INTEGER_template range;
  range.set_type(VALUE_RANGE);
  range.set_min(0);
  range.set_max(2);
  t.iEsCriticalityDiagnostics().iE__ID() = range;
  EXPECT_EQ(report(t, full_value()), "reject (0) with notify (2) unmatched.iEsCriticalityDiagnostics.iE_ID := 3 with (0 .. 2) unmatched");

  // The path is cut back after each field.
  t = full_value();
  t.procedureCode() = 2;
  t.iE__Extensions() = OMIT_VALUE;
  EXPECT_EQ(report(t, full_value()), ".procedureCode := 1 with 2 unmatched.iE_Extensions := 'ABCD'O with omit unmatched");

  // An omit template has no field templates to descend into, so the whole value is written once,
  // even in compact mode.
  EXPECT_EQ(report(CriticalityDiagnostics_template(OMIT_VALUE), all_omit()),
            "{ procedureCode := omit, triggeringMessage := omit, procedureCriticality := omit, "
            "iEsCriticalityDiagnostics := omit, iE_Extensions := omit } with omit unmatched");
}

TEST(RecordTemplate, FullLogMatchWritesEveryField) {
  Verbosity full(TTCN_Logger::VERBOSITY_FULL);
  CriticalityDiagnostics value = full_value();
  value.procedureCode() = OMIT_VALUE;
  CriticalityDiagnostics_template t(full_value());
  t.procedureCode() = ANY_OR_OMIT;
  t.iEsCriticalityDiagnostics().iE__ID() = 4;
  EXPECT_EQ(logged([&] { t.log_match(value); }),
            "{ procedureCode := omit with * matched, triggeringMessage := successful_outcome (1) with "
            "successful_outcome (1) matched, procedureCriticality := reject (0) with reject (0) matched, "
            "iEsCriticalityDiagnostics := { iECriticality := reject (0) with reject (0) matched, iE_ID := 3 with 4 "
            "unmatched, typeOfError := missing (1) with missing (1) matched, iE_Extensions := omit with omit "
            "matched }, iE_Extensions := 'ABCD'O with 'ABCD'O matched }");
  // Likewise in full mode: without field templates the value is logged as a whole, followed by the
  // wildcard and one verdict.
  CriticalityDiagnostics_template any(ANY_VALUE);
  EXPECT_EQ(logged([&] { any.log_match(value); }), log_of(value) + " with ? matched");
}

TEST(RecordTemplate, ModuleParameters) {
  CriticalityDiagnostics_template t;
  auto six = mp_list<Module_Param_Value_List>({mp_int(1), mp_int(1), mp_int(1), mp_int(1), mp_int(1), mp_int(1)});
  EXPECT_THAT(param_error([&] { t.set_param(*six); }),
              HasSubstr("record template of type @HNBAP-IEs.CriticalityDiagnostics has 5 fields but list value has 6 "
                        "fields"));
  // The count is checked before the template is touched. Otherwise the failed call would leave it
  // expanded into uninitialised fields.
  EXPECT_EQ(t.get_selection(), UNINITIALIZED_TEMPLATE);

  auto assignment = mp_list<Module_Param_Assignment_List>(
      {named("procedureCode", mp_int(1)), named("iE_Extensions", new Module_Param_Omit)});
  // The flag belongs to the list parameter and not to one of its elements, so it applies to the
  // whole template.
  assignment->set_ifpresent();
  t.set_param(*assignment);
  EXPECT_EQ(log_t(t),
            "{ procedureCode := 1, triggeringMessage := <uninitialized template>, procedureCriticality := "
            "<uninitialized template>, iEsCriticalityDiagnostics := <uninitialized template>, iE_Extensions := omit "
            "} ifpresent");

  // Lists that reach no field leave the template as it was and only take the ifpresent flag.
  const std::string before = log_t(t);
  // This list carries no ifpresent flag, so the flag set by the earlier assignment is removed
  // while the fields stay. The comparison adds the word to the new text for that reason.
  t.set_param(*mp_list<Module_Param_Value_List>({new Module_Param_NotUsed, new Module_Param_NotUsed}));
  EXPECT_EQ(log_t(t) + " ifpresent", before);
  CriticalityDiagnostics_template any(ANY_VALUE);
  auto empty = mp_list<Module_Param_Value_List>({});
  empty->set_ifpresent();
  // The same rule the other way round: the wildcard is not expanded, because no field is written,
  // and just gains the flag.
  any.set_param(*empty);
  EXPECT_EQ(log_t(any), "? ifpresent");
  // A value list writes through the accessors, so a free template keeps its other fields free.
  any.set_param(*mp_list<Module_Param_Value_List>({new Module_Param_NotUsed, mp_enum("initiating_message")}));
  EXPECT_EQ(log_t(any),
            "{ procedureCode := *, triggeringMessage := initiating_message (0), procedureCriticality := *, "
            "iEsCriticalityDiagnostics := *, iE_Extensions := * }");

  auto unknown = mp_list<Module_Param_Assignment_List>({named("procedureCode", mp_int(1)), named("bogus", mp_int(1))});
  EXPECT_THAT(param_error([&] { t.set_param(*unknown); }),
              HasSubstr("field '.bogus' to '1': Non existent field name in type @HNBAP-IEs.CriticalityDiagnostics: bogus"));
  auto number = std::unique_ptr<Module_Param>(mp_int(3));
  EXPECT_THAT(param_error([&] { t.set_param(*number); }),
              HasSubstr("Type mismatch: record template was expected for type @HNBAP-IEs.CriticalityDiagnostics"));
  PFCP__Association__Setup__Request_template s;
  EXPECT_THAT(param_error([&] { s.set_param(*number); }),
              HasSubstr("Type mismatch: set template was expected for type @PFCP_Types.PFCP_Association_Setup_Request"));

  // A wildcard parameter is not a list, so it replaces the whole template and discards the field
  // templates set before.
  auto star = std::unique_ptr<Module_Param>(new Module_Param_AnyOrNone);
  t.set_param(*star);
  EXPECT_EQ(log_t(t), "*");
}

TEST(RecordTemplate, RestrictionsDescendIntoFields) {
  CriticalityDiagnostics_template t(all_omit());
  t.procedureCode() = 1;
  EXPECT_EQ(ttcn_error([&] { t.check_restriction(TR_VALUE); }), "<no error>");
  CriticalityDiagnostics_template free_field(t);
  // "?" in one field breaks the restrictions value and omit, which need concrete content at each
  // level. Restriction present asks whether the whole can be omitted, so a free field does not
  // matter to it.
  free_field.triggeringMessage() = ANY_VALUE;
  EXPECT_EQ(ttcn_error([&] { free_field.check_restriction(TR_VALUE); }),
            "Restriction `value' on template of type @HNBAP-IEs.CriticalityDiagnostics violated.");
  // The optional second argument replaces the type name in the error text.
  EXPECT_EQ(ttcn_error([&] { free_field.check_restriction(TR_OMIT, "cd"); }),
            "Restriction `omit' on template of type cd violated.");
  EXPECT_EQ(ttcn_error([&] { free_field.check_restriction(TR_PRESENT); }), "<no error>");
  CriticalityDiagnostics_template ifpresent(t);
  ifpresent.set_ifpresent();
  for (template_res r : {TR_VALUE, TR_OMIT, TR_PRESENT})
    EXPECT_THAT(ttcn_error([&] { ifpresent.check_restriction(r); }), HasSubstr("violated")) << r;
  // With ifpresent, a specific template fails all three restrictions above. Omit passes the omit
  // restriction even with the flag, since omit is what it stands for already.
  CriticalityDiagnostics_template omit_ifpresent(OMIT_VALUE);
  omit_ifpresent.set_ifpresent();
  EXPECT_EQ(ttcn_error([&] { omit_ifpresent.check_restriction(TR_OMIT); }), "<no error>");
}

TEST(RecordTemplate, TextTransferCarriesEveryFieldTemplate) {
  // Combines what can differ per level: a "*" in the outer record, a "?" in the nested one and the
  // flag on the whole. Equal log texts show that each of them was carried over.
  CriticalityDiagnostics_template t(full_value());
  t.procedureCode() = ANY_OR_OMIT;
  t.iEsCriticalityDiagnostics().iE__Extensions() = ANY_VALUE;
  t.set_ifpresent();
  Text_Buf buf;
  t.encode_text(buf);
  CriticalityDiagnostics_template received;
  received.decode_text(buf);
  EXPECT_EQ(log_t(received), log_t(t));

  CriticalityDiagnostics_template conjunction;
  // The text coding has no form for a conjunction, so encoding it ends in the same error as an
  // uninitialised template.
  conjunction.set_type(CONJUNCTION_MATCH, 2);
  conjunction.list_item(0) = t;
  conjunction.list_item(1) = ANY_VALUE;
  EXPECT_EQ(ttcn_error([&] { Text_Buf b; conjunction.encode_text(b); }),
            "Text encoder: Encoding an uninitialized/unsupported template of type @HNBAP-IEs.CriticalityDiagnostics.");
}

TEST(RecordTemplate, ListsAndCopies) {
  CriticalityDiagnostics_template t(full_value());
  // Omit is not a list kind. The request has to be refused before the old content is given up, as
  // the match after it shows.
  EXPECT_EQ(ttcn_error([&] { t.set_type(OMIT_VALUE, 1); }),
            "Setting an invalid list for a template of type @HNBAP-IEs.CriticalityDiagnostics.");
  EXPECT_TRUE(t.match(full_value()));  // left as it was
  EXPECT_EQ(ttcn_error([&] { t.list_item(0); }),
            "Accessing a list element of a non-list template of type @HNBAP-IEs.CriticalityDiagnostics.");
  CriticalityDiagnostics_template list;
  list.set_type(COMPLEMENTED_LIST, 1);
  list.list_item(0) = t;
  // The list was created with one element, so 0 is the sole valid index, and access does not
  // enlarge it.
  EXPECT_EQ(ttcn_error([&] { list.list_item(1); }),
            "Index overflow in a value list template of type @HNBAP-IEs.CriticalityDiagnostics.");
  // A complemented list turns the result of its elements around: the full value matches t and is
  // therefore refused, the other value is accepted.
  EXPECT_FALSE(list.match(full_value()));
  EXPECT_TRUE(list.match(all_omit()));
  // A template uninitialised as a whole cannot be copied, whereas a specific one with
  // uninitialised fields can.
  EXPECT_EQ(ttcn_error([] { CriticalityDiagnostics_template u, c(u); }),
            "Copying an uninitialized/unsupported template of type @HNBAP-IEs.CriticalityDiagnostics.");
}

TEST(EmptyRecordTemplate, MatchesTheEmptyValue) {
  using Empty = PFCP__Version__Not__Supported__Response;
  using Empty_template = PFCP__Version__Not__Supported__Response_template;
  Empty_template specific(NULL_VALUE);
  EXPECT_TRUE(specific.match(NULL_VALUE));
  EXPECT_TRUE(specific.match(Empty(NULL_VALUE)));
  // An unbound value does not match, although the type has no field whose content could differ.
  // Omit refuses the bound value too, because it describes absence and not an empty record.
  EXPECT_FALSE(specific.match(Empty()));
  EXPECT_FALSE(Empty_template(OMIT_VALUE).match(NULL_VALUE));
  EXPECT_TRUE(Empty_template(ANY_VALUE).match(NULL_VALUE));
  EXPECT_EQ(ttcn_error([] { Empty_template().match(NULL_VALUE); }),
            "Matching an uninitialized/unsupported template of type @PFCP_Types.PFCP_Version_Not_Supported_Response.");
  EXPECT_EQ(log_t(specific), "{ }");
  EXPECT_EQ(logged([&] { Empty_template(OMIT_VALUE).log_match(Empty(NULL_VALUE)); }), "{ } with omit unmatched");
  EXPECT_TRUE(specific.valueof().is_bound());
  // The braces are needed: with parentheses the compiler would read the line as the declaration of
  // a function named t.
  EXPECT_EQ(ttcn_error([] { Empty_template t{Empty()}; }),
            "Creating a template from an unbound value of type @PFCP_Types.PFCP_Version_Not_Supported_Response.");
  // A template without fields has no place to keep an unbound state, so it cannot be built from
  // such a value, unlike the templates of records with fields, which take over unbound fields.
  EXPECT_EQ(ttcn_error([&] { specific = Empty(); }),
            "Assignment of an unbound value of type @PFCP_Types.PFCP_Version_Not_Supported_Response to a template.");
  EXPECT_TRUE(specific.is_value());  // checked before cleaning up

  Empty_template from_param;
  auto empty = mp_list<Module_Param_Value_List>({});
  empty->set_ifpresent();
  // The empty list makes the uninitialised template specific, in contrast to a record with fields,
  // where it reaches no field and leaves the template as it was. The flag is taken over in both
  // cases.
  from_param.set_param(*empty);
  EXPECT_EQ(log_t(from_param), "{ } ifpresent");
  auto one = mp_list<Module_Param_Value_List>({mp_int(1)});
  EXPECT_THAT(param_error([&] { from_param.set_param(*one); }),
              HasSubstr("Type mismatch: empty record/set template was expected for type "
                        "@PFCP_Types.PFCP_Version_Not_Supported_Response"));
}

}  // namespace
