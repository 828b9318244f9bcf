// The union kind and its template: PrivateIE-ID of the common data types, and the open types of
// union_fixture_types (one over an empty object set, one with alternatives); the pool of the
// alternatives held on the heap.
#include "kit/block_pool.hh"
#include "runtime_fixture.hh"
#include "union_fixture_types.hh"
#include "zuvoz/asn1-common/HNBAP_CommonDataTypes.hh"
#include "zuvoz/asn1-common/RUA_CommonDataTypes.hh"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <thread>
#include <vector>

using namespace HNBAP__CommonDataTypes;
using fixture::hex;
using fixture::logged;
using fixture::octets;
using fixture::param_error;
using fixture::ttcn_error;
using testing::HasSubstr;

namespace {

// The name as the type's descriptor carries it, which the expected texts quote. The C++ class name
// PrivateIE__ID turns up in one report instead, that of an OER tag without an alternative.
const std::string kType = "@HNBAP-CommonDataTypes.PrivateIE-ID";
const std::string kEmpty = "@HNBAP-Containers.ProtocolExtensionField.HNBAP-IEs.inst1.extensionValue.type";

// The accessor of a non-const value selects the alternative and returns a reference to it, so the
// assignment both chooses local and fills it.
PrivateIE__ID local_of(int n) {
  PrivateIE__ID v;
  v.local() = n;
  return v;
}
// The first argument of OBJID is the number of arcs that follow.
PrivateIE__ID global_of(int a, int b, int c) {
  PrivateIE__ID v;
  v.global() = OBJID(3, a, b, c);
  return v;
}

// Module parameters as the configuration parser builds them.
Module_Param* named(const char* name, Module_Param* p) {
  // The name is copied to the heap first because the id object takes over the string it is given.
  p->set_id(new Module_Param_FieldName(mcopystr(name)));
  return p;
}
Module_Param* integer_param(int n) { return new Module_Param_Integer(new int_val_t(n)); }
Module_Param* objid_param(std::initializer_list<int> arcs) {
  // The parameter takes over this array, so it has to come from the runtime's own allocator and
  // not from new.
  int* c = (int*)Malloc(arcs.size() * sizeof(int));
  int i = 0;
  for (int a : arcs) c[i++] = a;
  return new Module_Param_Objid((int)arcs.size(), c);
}
template <class List>
std::unique_ptr<Module_Param> list_param(std::initializer_list<Module_Param*> elems) {
  auto list = std::make_unique<List>();
  // The list takes over the raw pointers, so destroying the returned object destroys the elements
  // too. Their order is kept, which matters to the tests where the last assignment decides.
  for (Module_Param* e : elems) list->add_elem(e);
  return list;
}
// A parameter addressed by a name path: the module parameter's name, then the parts below it.
void set_path(Module_Param& p, std::initializer_list<const char*> names) {
  // The parameter's own name has to come first: {"tsp_id", "global"} addresses the alternative
  // global of tsp_id. With set_path a test reaches the path branch of set_param, where named()
  // gives the name of an element inside a list.
  Vector<char*> v;
  for (const char* n : names) v.push_back(mcopystr(n));
  p.set_id(new Module_Param_Name(v));
}


// Every codec error class raises a dynamic test case error while it lives, so the composed
// text (contexts first) can be read; the default makes some classes warnings.
class CodecErrorsAsErrors {
public:
  // The setting is static state of the codec, so it outlives the object unless the destructor
  // resets it. The destructor goes back to the defaults and not to the setting found here, so an
  // object nested in the scope of another would end the outer one's effect as well.
  CodecErrorsAsErrors() { TTCN_EncDec::set_error_behavior(TTCN_EncDec::ET_ALL, TTCN_EncDec::EB_ERROR); }
  ~CodecErrorsAsErrors() { TTCN_EncDec::set_error_behavior(TTCN_EncDec::ET_ALL, TTCN_EncDec::EB_DEFAULT); }
};

class MatchingVerbosity {
public:
  // As with the codec errors, the end of the scope brings back a fixed setting, the compact one,
  // whatever was in force before.
  explicit MatchingVerbosity(TTCN_Logger::matching_verbosity_t v) { TTCN_Logger::set_matching_verbosity(v); }
  ~MatchingVerbosity() { TTCN_Logger::set_matching_verbosity(TTCN_Logger::VERBOSITY_COMPACT); }
};

// ---------------------------------------------------------------------------------------------
// Values

TEST(UnionValue, CopyAndAssignmentNeedABoundSource) {
  EXPECT_EQ(ttcn_error([] {
              PrivateIE__ID u;
              PrivateIE__ID c(u);
            }),
            "Assignment of an unbound union value of type " + kType + ".");
  PrivateIE__ID target = local_of(3);
  // The target is cleaned before the source is checked, so a failed assignment loses the old
  // value: local 3 is gone and the target is left unbound.
  EXPECT_EQ(ttcn_error([&] { target = PrivateIE__ID(); }),
            "Assignment of an unbound union value of type " + kType + ".");
  EXPECT_FALSE(target.is_bound());

  PrivateIE__ID self = global_of(1, 2, 3);
  PrivateIE__ID& alias = self;
  // Self-assignment has to be noticed before that cleaning, or the value would be destroyed before
  // it could be copied. The value must come through unchanged.
  self = alias;
  EXPECT_EQ(logged([&] { self.log(); }), "{ global := objid { 1 2 3 } }");

  // A copy owns its alternative: changing the copy leaves the source alone.
  PrivateIE__ID source = local_of(5);
  PrivateIE__ID copy(source);
  copy.local() = 6;
  EXPECT_EQ(source.local(), 5);
}

TEST(UnionValue, SelectingAccessorsAndTheirConstForms) {
  PrivateIE__ID v;
  // Called for its side effect alone: it selects local and leaves the integer unset. A union with
  // a selection counts as bound even so, while is_value also asks the alternative.
  v.local();
  EXPECT_TRUE(v.is_bound());
  EXPECT_FALSE(v.is_value());
  EXPECT_TRUE(v.ischosen(PrivateIE__ID::ALT_local));
  EXPECT_EQ(logged([&] { v.log(); }), "{ local := <unbound> }");

  v.local() = 7;
  EXPECT_EQ(v.local(), 7);  // selecting the selected alternative keeps its value
  EXPECT_TRUE(v.is_value());
  // Selecting global destroys the integer 7, so going back to local finds a new unbound integer
  // and not the old number.
  v.global();
  EXPECT_FALSE(v.ischosen(PrivateIE__ID::ALT_local));
  EXPECT_FALSE(v.local().is_bound());  // selected again: a fresh value

  // Through a const reference the const accessors are used. They cannot change the selection, so
  // asking for another alternative is an error and not a switch.
  const PrivateIE__ID& c = v;
  EXPECT_EQ(ttcn_error([&] { c.global(); }), "Using non-selected field global in a value of union type " + kType + ".");
  const PrivateIE__ID unbound;
  EXPECT_EQ(ttcn_error([&] { unbound.local(); }),
            "Using non-selected field local in a value of union type " + kType + ".");
  EXPECT_FALSE(unbound.ischosen(PrivateIE__ID::ALT_local));
  EXPECT_FALSE(unbound.ischosen(PrivateIE__ID::ALT_global));
  // UNBOUND_VALUE is no alternative, so asking for it is an error even on an unbound value, where
  // the answer might seem to be true.
  EXPECT_EQ(ttcn_error([&] { unbound.ischosen(PrivateIE__ID::UNBOUND_VALUE); }),
            "Internal error: Performing ischosen() operation on an invalid field of union type " + kType + ".");
  EXPECT_EQ(logged([&] { unbound.log(); }), "<unbound>");
  EXPECT_EQ(unbound.get_selection(), PrivateIE__ID::UNBOUND_VALUE);
}

TEST(UnionValue, Equality) {
  // Values with different alternatives are unequal, with no error and no comparison of their
  // contents.
  EXPECT_FALSE(local_of(5) == global_of(1, 2, 3));
  EXPECT_TRUE(local_of(5) == local_of(5));
  EXPECT_TRUE(local_of(5) != local_of(6));
  // Both operands are unbound, and the report names the left one, which shows that it is checked
  // first.
  EXPECT_EQ(ttcn_error([] { (void)(PrivateIE__ID() == PrivateIE__ID()); }),
            "The left operand of comparison is an unbound value of union type " + kType + ".");
  EXPECT_EQ(ttcn_error([] { (void)(local_of(1) == PrivateIE__ID()); }),
            "The right operand of comparison is an unbound value of union type " + kType + ".");
  // Both bound, same alternative: the alternative's own comparison reports its unbound operand.
  PrivateIE__ID fresh;
  // Selecting without setting passes the union's own check for bound operands, so the comparison
  // gets as far as the integers.
  fresh.local();
  EXPECT_EQ(ttcn_error([&] { (void)(fresh == local_of(1)); }), "Unbound left operand of integer comparison.");
}

TEST(UnionValue, ModuleParameters) {
  {  // only the last assignment counts
    PrivateIE__ID v = local_of(9);
    // The value starts as local 9 and the list names both alternatives. The result is global,
    // taken from the second element, with nothing left of 9 or 1.
    auto p = list_param<Module_Param_Assignment_List>(
        {named("local", integer_param(1)), named("global", objid_param({0, 4, 0}))});
    v.set_param(*p);
    EXPECT_EQ(logged([&] { v.log(); }), "{ global := objid { 0 4 0 } }");
  }
  {  // earlier elements are not looked at, even when they name nothing
    PrivateIE__ID v;
    auto p =
        list_param<Module_Param_Assignment_List>({named("bogus", integer_param(1)), named("local", integer_param(2))});
    v.set_param(*p);
    EXPECT_EQ(logged([&] { v.log(); }), "{ local := 2 }");
  }
  {  // an empty value list changes nothing
    PrivateIE__ID v = local_of(4);
    // An empty value list is accepted as a parameter without effect. An empty assignment list,
    // further down, is an error, so the two kinds of empty list must be kept apart.
    auto p = list_param<Module_Param_Value_List>({});
    v.set_param(*p);
    EXPECT_EQ(v.local(), 4);
  }
  PrivateIE__ID v;
  // Field names are compared with their case, so Local does not select local.
  auto unknown = list_param<Module_Param_Assignment_List>({named("Local", integer_param(2))});
  EXPECT_THAT(param_error([&] { v.set_param(*unknown); }),
              HasSubstr("Field Local does not exist in type " + kType + "."));
  std::unique_ptr<Module_Param> number(integer_param(5));
  EXPECT_THAT(param_error([&] { v.set_param(*number); }), HasSubstr("union value with field name was expected"));
  auto empty_assignments = list_param<Module_Param_Assignment_List>({});
  EXPECT_THAT(param_error([&] { v.set_param(*empty_assignments); }),
              HasSubstr("union value with field name was expected"));
  // None of the three refused parameters has selected an alternative on its way to the error.
  EXPECT_FALSE(v.is_bound());
}

TEST(UnionValue, TextTransfer) {
  for (const PrivateIE__ID& sent : {local_of(65535), global_of(1, 2, 3)}) {
    Text_Buf buf;
    sent.encode_text(buf);
    // The receiver starts with local selected, so the second round also shows that decoding
    // switches it to global. The first shows that it replaces 1 with 65535.
    PrivateIE__ID received = local_of(1);
    received.decode_text(buf);
    EXPECT_TRUE(received == sent);
  }
  Text_Buf unbound_buf;
  EXPECT_EQ(ttcn_error([&] { PrivateIE__ID().encode_text(unbound_buf); }),
            "Text encoder: Encoding an unbound value of union type " + kType + ".");
  EXPECT_EQ(unbound_buf.pull_int().get_val(), 0);  // the selection went out before the error

  // Selector 0 stands for an unbound value, 3 is one past the two alternatives and -1 is negative.
  // The selector is checked before the old value is given up, so kept still holds 7 afterwards,
  // unlike the target of a failed assignment.
  for (int selector : {0, 3, -1}) {
    Text_Buf buf;
    buf.push_int(selector);
    PrivateIE__ID kept = local_of(7);
    EXPECT_EQ(ttcn_error([&] { kept.decode_text(buf); }),
              "Text decoder: Unrecognized union selector was received for type " + kType + ".");
    EXPECT_EQ(kept.local(), 7);
  }
}

// BER: automatic tagging gives each alternative its context tag in place of its type's (X.690
// 8.14: implicit), so `local` 5 is [0] 01 05 and OID 1.2.3 is [1] 02 2a 03 (first two arcs
// 1*40+2). OER (X.696 20): the alternative's tag, then its OER encoding (local in two octets).
TEST(UnionValue, CodingsThroughTheEntryPoints) {
  // Each row is used in both directions: the value must encode to exactly these octets, and the
  // octets must decode to an equal value.
  struct Case {
    const char* coding;
    PrivateIE__ID value;
    const char* octets;
  } cases[] = {
      {"BER:2002", local_of(5), "800105"},
      {"BER:2002", global_of(1, 2, 3), "81022a03"},
      {"OER", local_of(5), "800005"},
      {"OER", global_of(1, 2, 3), "81022a03"},
      {"JSON", local_of(5), "7b226c6f63616c223a357d"},                       // {"local":5}
      {"JSON", global_of(1, 2, 3), "7b22676c6f62616c223a22312e322e33227d"},  // {"global":"1.2.3"}
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.coding) + " " + c.octets);
    OCTETSTRING encoded;
    PrivateIE__ID_encoder(c.value, encoded, c.coding);
    EXPECT_EQ(hex(encoded), c.octets);
    // Binary codings leave what follows the value in the input.
    const bool binary = std::string(c.coding) != "JSON";
    // For BER and OER two foreign octets follow the value, and the decoder must take off just its
    // own part: 80 01 05 be ef leaves be ef. For JSON nothing is appended, and the input must end
    // up empty.
    OCTETSTRING input = encoded + (binary ? octets("beef") : OCTETSTRING(0, NULL));
    // The target holds another value beforehand, so a decoder that returned 0 without storing
    // anything would fail the comparison below.
    PrivateIE__ID decoded = local_of(1);
    EXPECT_EQ(PrivateIE__ID_decoder(input, decoded, c.coding), 0);
    EXPECT_TRUE(decoded == c.value);
    EXPECT_EQ(hex(input), binary ? "beef" : "");
  }
}

TEST(UnionValue, CodingErrors) {
  // A tag that is no alternative's.
  EXPECT_EQ(ttcn_error([] {
              // Octet 82 is context tag 2 in primitive form, and the alternatives have the tags 0
              // and 1. Both codings refuse it, each with its own text.
              OCTETSTRING in = octets("820105");
              PrivateIE__ID v;
              PrivateIE__ID_decoder(in, v, "OER");
            }),
            "Cannot find matching tag for type PrivateIE__ID");
  EXPECT_THAT(ttcn_error([] {
                OCTETSTRING in = octets("820105");
                PrivateIE__ID v;
                PrivateIE__ID_decoder(in, v, "BER:2002");
              }),
              HasSubstr("Invalid tag or unknown alternative"));
  // Unbound values.
  EXPECT_EQ(ttcn_error([] {
              OCTETSTRING o;
              PrivateIE__ID_encoder(PrivateIE__ID(), o, "OER");
            }),
            "While OER-encoding type '" + kType + "': Encoding an unbound value of type " + kType + ".");
  EXPECT_EQ(ttcn_error([] {
              OCTETSTRING o;
              PrivateIE__ID_encoder(PrivateIE__ID(), o, "JSON");
            }),
            "While JSON-encoding type '" + kType + "': Encoding an unbound value of type " + kType + ".");
  EXPECT_EQ(ttcn_error([] {
              OCTETSTRING o;
              PrivateIE__ID_encoder(PrivateIE__ID(), o, "BER:2002");
            }),
            "While BER-encoding type '" + kType + "': Alternative 'Encoding an unbound value.");
  // An OER input that ends before the tag, or inside a long tag, is incomplete, not read past.
  fixture::CodecErrorsAsWarnings warnings;
  // In bf the low five bits are all ones, which says that the tag number continues in the
  // following octets, and there are none. The empty input has no tag octet at all.
  for (const char* input : {"", "bf"}) {
    OCTETSTRING in = octets(input);
    PrivateIE__ID v;
    EXPECT_EQ(PrivateIE__ID_decoder(in, v, "OER"), 2) << input;
    EXPECT_FALSE(v.is_bound());
  }
}

// BER: a tag that names no alternative is reported with the tag, and its TLV is consumed, as the
// runtime's decoding consumes it, so that a caller can go on with what follows.
TEST(UnionValue, BerConsumesTheTlvOfATagThatNamesNoAlternative) {
  // Decodes straight from a buffer, because its read position is what this test checks, and the
  // entry point used above takes an octet string instead.
  const auto decode = [](TTCN_Buffer& buf, PrivateIE__ID& v) {
    v.decode(PrivateIE__ID_descr_, buf, TTCN_EncDec::CT_BER, BER_ACCEPT_ALL);
  };
  EXPECT_EQ(ttcn_error([&] {
              // a4 is context tag 4, constructed, with one content octet. The report prints the
              // tag as [4], after the two contexts that name the type.
              TTCN_Buffer buf(octets("a40100"));
              PrivateIE__ID v;
              decode(buf, v);
            }),
            "While BER-decoding type '" + kType + "': While decoding '" + kType +
                "' type: Invalid tag or unknown alternative: [4].");
  fixture::CodecErrorsAsWarnings warnings;
  // Two elements of three octets each. The first, a4 01 00, moves the position to 3 though v stays
  // unbound. The second, 80 01 05, then decodes as local 5 and ends at 6.
  TTCN_Buffer buf(octets("a40100" "800105"));
  PrivateIE__ID v;
  decode(buf, v);
  EXPECT_FALSE(v.is_bound());
  EXPECT_EQ(buf.get_pos(), 3u);
  decode(buf, v);
  EXPECT_TRUE(v.local() == 5);
  EXPECT_EQ(buf.get_pos(), 6u);
}

TEST(UnionValue, JsonDecoding) {
  // The result is the number of characters read, or a negative code. {"local":5} has 11
  // characters. The array start gives -1 and no report even in a call that is not silent, while
  // the other failures give -2 together with a report.
  struct Case {
    const char* json;
    int result;
    const char* report;
  } cases[] = {
      {"{\"local\":5}", 11, nullptr},
      {"{\"Local\":5}", -2, "Invalid field name 'Local'"},
      {"[5]", -1, nullptr},
      {"@", -2, "Failed to extract valid token, invalid JSON format"},
      {"{5}", -2, "Invalid JSON token, expecting JSON field name"},
      {"{\"local\":\"x\"}", -2, "Invalid JSON token found while decoding field 'local'"},
      {"{\"local\":5,\"global\":\"1.2\"}", -2, "Invalid JSON token, expecting JSON object end mark"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.json);
    PrivateIE__ID v;
    JSON_Tokenizer tok(c.json, strlen(c.json));
    if (c.report) {
      EXPECT_THAT(ttcn_error([&] { v.JSON_decode(PrivateIE__ID_descr_, tok, FALSE); }), HasSubstr(c.report));
      // The failed call has already used up part of the first tokenizer, so the silent call gets a
      // new one over the same text. Silent means that the code comes back and no error is raised.
      JSON_Tokenizer silent_tok(c.json, strlen(c.json));
      PrivateIE__ID silent;
      EXPECT_EQ(silent.JSON_decode(PrivateIE__ID_descr_, silent_tok, TRUE), c.result);
    } else {
      EXPECT_EQ(v.JSON_decode(PrivateIE__ID_descr_, tok, FALSE), c.result);
    }
  }
  // A chosen alternative decodes the bare value.
  PrivateIE__ID chosen;
  JSON_Tokenizer tok("\"1.2.3\"", 7);
  // The last argument counts the alternatives from zero, so 1 picks global, and the text holds its
  // value without an object or a field name around it. The result 7 is the five characters of
  // 1.2.3 and the two quotes.
  EXPECT_EQ(chosen.JSON_decode(PrivateIE__ID_descr_, tok, FALSE, FALSE, 1), 7);
  EXPECT_TRUE(chosen == global_of(1, 2, 3));
}

TEST(UnionValue, EntryPointsRefuseOtherCodings) {
  EXPECT_EQ(ttcn_error([] {
              OCTETSTRING o;
              // The union refuses under its own type name, while the entry points of its
              // alternatives, below, refuse under the names of the built-in types integer and
              // objid.
              PrivateIE__ID_encoder(local_of(1), o, "RAW");
            }),
            "Type `" + kType + "' does not support \"RAW\" encoding");
  EXPECT_EQ(ttcn_error([] {
              OCTETSTRING o;
              PrivateIE__ID_local_encoder(INTEGER(1), o, "TEXT");
            }),
            "Type `integer' does not support \"TEXT\" encoding");
  // The coding is refused before the input is read, so neither the octets nor the target may have
  // changed afterwards.
  OCTETSTRING input = octets("800105");
  OBJID untouched(3, 1, 2, 3);
  EXPECT_EQ(ttcn_error([&] { PrivateIE__ID_global_decoder(input, untouched, "TEXT"); }),
            "Type `objid' does not support \"TEXT\" encoding");
  EXPECT_EQ(hex(input), "800105");
  EXPECT_TRUE(untouched == OBJID(3, 1, 2, 3));
  // The alternatives' own entry points code with the alternative's descriptor.
  OCTETSTRING o;
  // The first octet is 80, the context tag 0 of local within the union. With the plain descriptor
  // of INTEGER it would be 02.
  PrivateIE__ID_local_encoder(INTEGER(5), o, "BER:2002");
  EXPECT_EQ(hex(o), "800105");
}

TEST(UnionValue, RuaTwinNamesItself) {
  // The type of the same name in the other module goes through the same steps. Its reports must
  // carry the name of its own module, so its class has to use its own descriptor.
  RUA__CommonDataTypes::PrivateIE__ID u;
  EXPECT_EQ(ttcn_error([&] { RUA__CommonDataTypes::PrivateIE__ID c(u); }),
            "Assignment of an unbound union value of type @RUA-CommonDataTypes.PrivateIE-ID.");
  OCTETSTRING o;
  u.local() = 5;
  RUA__CommonDataTypes::PrivateIE__ID_encoder(u, o, "OER");
  EXPECT_EQ(hex(o), "800005");
}

// ---------------------------------------------------------------------------------------------
// Templates

TEST(UnionTemplate, AccessorOnAnyValueChoosesWithAnyValue) {
  for (template_sel any : {ANY_VALUE, ANY_OR_OMIT}) {
    PrivateIE__ID_template t(any);
    // Choosing an alternative narrows the template. Before, it matched a value with either
    // alternative; now global values are rejected, and the ? that moves down into local accepts
    // every bound integer.
    t.local();
    EXPECT_EQ(t.get_selection(), SPECIFIC_VALUE);
    EXPECT_EQ(logged([&] { t.log(); }), "{ local := ? }");
    EXPECT_TRUE(t.match(local_of(0)));
    EXPECT_FALSE(t.match(global_of(1, 2, 3)));
    EXPECT_FALSE(t.match(PrivateIE__ID()));
  }
  // From any other selection the alternative template is still to be set.
  PrivateIE__ID_template omit(OMIT_VALUE);
  omit.global();
  EXPECT_EQ(logged([&] { omit.log(); }), "{ global := <uninitialized template> }");
  // Choosing the chosen alternative keeps its template; another one replaces it.
  PrivateIE__ID_template t;
  t.local() = 5;
  t.local();
  EXPECT_EQ(logged([&] { t.log(); }), "{ local := 5 }");
  t.global() = OBJID(3, 1, 2, 3);
  EXPECT_EQ(logged([&] { t.log(); }), "{ global := objid { 1 2 3 } }");
}

TEST(UnionTemplate, ConstAccessorsNeedTheChosenAlternative) {
  // A const template cannot be narrowed by its accessor, so ? as a whole is an error here, where
  // the non-const accessor would have turned it into { local := ? }.
  const PrivateIE__ID_template any(ANY_VALUE);
  EXPECT_EQ(ttcn_error([&] { any.local(); }),
            "Accessing field local in a non-specific template of union type " + kType + ".");
  // The template is specific now but has chosen the other alternative, which is a separate error
  // with its own text. Reading global, the chosen one, works.
  PrivateIE__ID_template g;
  g.global() = ANY_VALUE;
  const PrivateIE__ID_template& cg = g;
  EXPECT_EQ(ttcn_error([&] { cg.local(); }),
            "Accessing non-selected field local in a template of union type " + kType + ".");
  EXPECT_EQ(logged([&] { cg.global().log(); }), "?");
}

TEST(UnionTemplate, BuiltFromValues) {
  // The braces matter: with PrivateIE__ID() in their place the line would declare a function and
  // construct nothing.
  EXPECT_EQ(ttcn_error([] { PrivateIE__ID_template t(PrivateIE__ID{}); }),
            "Initializing a template with an unbound value of type " + kType + ".");
  PrivateIE__ID_template t(local_of(5));
  EXPECT_EQ(ttcn_error([&] { t = PrivateIE__ID(); }),
            "Initializing a template with an unbound value of type " + kType + ".");
  EXPECT_EQ(t.get_selection(), UNINITIALIZED_TEMPLATE);  // cleaned up before the check

  // An optional field that was never set is neither present nor omit. Construction and assignment
  // both refuse it, with different texts.
  OPTIONAL<PrivateIE__ID> unbound_field;
  EXPECT_EQ(ttcn_error([&] { PrivateIE__ID_template c(unbound_field); }),
            "Creating a template of union type " + kType + " from an unbound optional field.");
  EXPECT_EQ(ttcn_error([&] { t = unbound_field; }),
            "Assignment of an unbound optional field to a template of union type " + kType + ".");
  OPTIONAL<PrivateIE__ID> present(global_of(0, 4, 0));
  PrivateIE__ID_template from_present(present);
  EXPECT_TRUE(from_present.match(global_of(0, 4, 0)));

  // An uninitialized template cannot be the source of a copy, just as an unbound value cannot.
  EXPECT_EQ(ttcn_error([] {
              PrivateIE__ID_template u;
              PrivateIE__ID_template c(u);
            }),
            "Copying an uninitialized template of union type " + kType + ".");
  // A copy owns its alternative template.
  PrivateIE__ID_template original(local_of(5));
  PrivateIE__ID_template copy(original);
  copy.local() = 6;
  EXPECT_EQ(logged([&] { original.log(); }), "{ local := 5 }");
}

TEST(UnionTemplate, Matching) {
  PrivateIE__ID_template five(local_of(5));
  EXPECT_TRUE(five.match(local_of(5)));
  EXPECT_FALSE(five.match(local_of(6)));
  EXPECT_FALSE(five.match(global_of(1, 2, 3)));

  PrivateIE__ID_template list;
  // set_type makes room for two items, and each is a template of the same union type, to be filled
  // through list_item. One is set here by assignment as a whole, the other through its accessor.
  list.set_type(VALUE_LIST, 2);
  list.list_item(0) = local_of(1);
  list.list_item(1).global() = ANY_VALUE;
  EXPECT_TRUE(list.match(global_of(1, 2, 3)));
  // local 2 fails against both items: the first wants the number 1, the second wants global.
  EXPECT_FALSE(list.match(local_of(2)));
  EXPECT_EQ(logged([&] { list.log(); }), "({ local := 1 }, { global := ? })");
  PrivateIE__ID_template complement(list);
  // set_type drops the two copied items and starts over with one. The complement then accepts what
  // its item rejects: local 2 matches and local 1 does not.
  complement.set_type(COMPLEMENTED_LIST, 1);
  complement.list_item(0) = local_of(1);
  EXPECT_TRUE(complement.match(local_of(2)));
  EXPECT_FALSE(complement.match(local_of(1)));

  // An unbound value matches nothing and raises nothing, whatever the template.
  for (PrivateIE__ID_template* t : {&five, &list, &complement}) EXPECT_FALSE(t->match(PrivateIE__ID()));
  EXPECT_FALSE(PrivateIE__ID_template().match(PrivateIE__ID()));
  EXPECT_EQ(ttcn_error([] { PrivateIE__ID_template().match(local_of(1)); }),
            "Matching an uninitialized template of union type " + kType + ".");

  // Omit takes no list, and the request is refused before the old contents are released. The
  // checks below depend on this, since they go on using the two items.
  EXPECT_EQ(ttcn_error([&] { list.set_type(OMIT_VALUE, 1); }),
            "Internal error: Setting an invalid list for a template of union type " + kType + ".");
  EXPECT_EQ(list.get_selection(), VALUE_LIST);  // left unchanged
  EXPECT_EQ(ttcn_error([&] { five.list_item(0); }),
            "Internal error: Accessing a list element of a non-list template of union type " + kType + ".");
  // With two items the valid indexes are 0 and 1, so 2 is the first one beyond the end.
  EXPECT_EQ(ttcn_error([&] { list.list_item(2); }),
            "Internal error: Index overflow in a value list template of union type " + kType + ".");
}

TEST(UnionTemplate, IschosenOnLists) {
  // Builds a value list from the given templates. The length is fixed by set_type before the items
  // are assigned, and values such as local_of(1) convert to templates on the way in.
  auto list_of = [](std::initializer_list<PrivateIE__ID_template> items) {
    PrivateIE__ID_template t;
    t.set_type(VALUE_LIST, items.size());
    unsigned i = 0;
    for (const auto& item : items) t.list_item(i++) = item;
    return t;
  };
  PrivateIE__ID_template any_global;
  any_global.global() = ANY_VALUE;
  struct Case {
    const char* what;
    PrivateIE__ID_template t;
    bool chosen;
  } cases[] = {
      {"locals only", list_of({local_of(1), local_of(2)}), true},
      {"with a global", list_of({local_of(1), any_global}), false},
      {"specific", PrivateIE__ID_template(local_of(1)), true},
      {"any value", PrivateIE__ID_template(ANY_VALUE), false},
      {"omit", PrivateIE__ID_template(OMIT_VALUE), false},
  };
  for (const Case& c : cases) EXPECT_EQ(c.t.ischosen(PrivateIE__ID::ALT_local), c.chosen) << c.what;

  // With no items there is nothing to answer from, so the question is an error and not true by
  // default.
  PrivateIE__ID_template empty;
  empty.set_type(VALUE_LIST, 0);
  EXPECT_EQ(ttcn_error([&] { empty.ischosen(PrivateIE__ID::ALT_local); }),
            "Internal error: Performing ischosen() operation on a template of union type " + kType +
                " containing an empty list.");
  // The same empty list with an invalid field reports the field, so the field is checked before
  // the list is looked at.
  EXPECT_EQ(ttcn_error([&] { empty.ischosen(PrivateIE__ID::UNBOUND_VALUE); }),
            "Internal error: Performing ischosen() operation on an invalid field of union type " + kType + ".");
}

TEST(UnionTemplate, ValueofAndIsValue) {
  PrivateIE__ID_template t(global_of(1, 2, 3));
  EXPECT_TRUE(t.is_value());
  EXPECT_TRUE(t.valueof() == global_of(1, 2, 3));
  // At the level of the union this template is specific. It is no value because the template
  // inside local is a wildcard, so is_value has to ask the chosen alternative too.
  PrivateIE__ID_template pattern;
  pattern.local() = ANY_VALUE;
  EXPECT_FALSE(pattern.is_value());
  // ifpresent lets the template match an omitted field as well, so it no longer stands for a
  // single value, and valueof refuses it though its contents have not changed.
  t.set_ifpresent();
  EXPECT_FALSE(t.is_value());
  EXPECT_EQ(ttcn_error([&] { t.valueof(); }),
            "Performing a valueof or send operation on a non-specific template of union type " + kType + ".");
}

TEST(UnionTemplate, LogMatchFollowsTheVerbosity) {
  PrivateIE__ID_template five(local_of(5));
  {
    // Compact output reports a mismatch inside the shared alternative by its path, .local, with
    // the two numbers. With different alternatives there is no common path, so both sides are
    // printed whole.
    MatchingVerbosity compact(TTCN_Logger::VERBOSITY_COMPACT);
    EXPECT_EQ(logged([&] { five.log_match(local_of(5)); }), " matched");
    EXPECT_EQ(logged([&] { five.log_match(local_of(6)); }), ".local := 6 with 5 unmatched");
    EXPECT_EQ(logged([&] { five.log_match(global_of(1, 2, 3)); }),
              "{ global := objid { 1 2 3 } } with { local := 5 } unmatched");
  }
  {
    // Full output keeps the braces and the field name and puts the verdict inside them. With a
    // wildcard there is no field to go down into, so the verdict follows the whole value.
    MatchingVerbosity full(TTCN_Logger::VERBOSITY_FULL);
    EXPECT_EQ(logged([&] { five.log_match(local_of(5)); }), "{ local := 5 with 5 matched }");
    EXPECT_EQ(logged([&] { five.log_match(local_of(6)); }), "{ local := 6 with 5 unmatched }");
    EXPECT_EQ(logged([&] { PrivateIE__ID_template(ANY_VALUE).log_match(local_of(6)); }),
              "{ local := 6 } with ? matched");
  }
}

TEST(UnionTemplate, ModuleParameters) {
  {  // a name path through `global` sets that alternative and leaves the ifpresent flag alone
    PrivateIE__ID_template t;
    t.global() = ANY_VALUE;
    t.set_ifpresent();
    std::unique_ptr<Module_Param> p(objid_param({1, 2, 3}));
    // The first name is the parameter's own, and the second picks the alternative, so the object
    // identifier is applied to global and not to the union. The flag belongs to the union and is
    // therefore not touched.
    set_path(*p, {"tsp_id", "global"});
    t.set_param(*p);
    EXPECT_EQ(logged([&] { t.log(); }), "{ global := objid { 1 2 3 } } ifpresent");
  }
  {  // "*" ifpresent
    PrivateIE__ID_template t;
    // Here the parameter is addressed to the template itself, so its ifpresent flag is carried
    // over along with the wildcard.
    Module_Param_AnyOrNone star;
    star.set_ifpresent();
    t.set_param(star);
    EXPECT_EQ(logged([&] { t.log(); }), "* ifpresent");
  }
  {  // the last assignment counts, through the choosing accessor
    // Starting from ?, the accessor for local makes the template specific, and 3 then replaces the
    // wildcard that was moved down. The first element leaves no trace in the result.
    PrivateIE__ID_template t(ANY_VALUE);
    auto p =
        list_param<Module_Param_Assignment_List>({named("global", objid_param({1})), named("local", integer_param(3))});
    t.set_param(*p);
    EXPECT_EQ(logged([&] { t.log(); }), "{ local := 3 }");
  }
  {  // an empty value list changes nothing
    PrivateIE__ID_template t(local_of(2));
    auto p = list_param<Module_Param_Value_List>({});
    t.set_param(*p);
    EXPECT_EQ(logged([&] { t.log(); }), "{ local := 2 }");
  }
  PrivateIE__ID_template t;
  auto unknown = list_param<Module_Param_Assignment_List>({named("locale", integer_param(3))});
  EXPECT_THAT(param_error([&] { t.set_param(*unknown); }),
              HasSubstr("Field locale does not exist in type " + kType + "."));
  // One element is enough to make a value list an error. Elements without names cannot say which
  // alternative they are for.
  auto values = list_param<Module_Param_Value_List>({integer_param(3)});
  EXPECT_THAT(param_error([&] { t.set_param(*values); }),
              HasSubstr("Type mismatch: union template was expected for type " + kType + " instead of value list."));
  std::unique_ptr<Module_Param> number(integer_param(3));
  EXPECT_THAT(param_error([&] { t.set_param(*number); }),
              HasSubstr("Type mismatch: union template was expected for type " + kType + " instead of integer."));
  std::unique_ptr<Module_Param> index(integer_param(3));
  // A name that is a number is taken for an array index, which a union does not have. It gets its
  // own report, separate from the one for an unknown field.
  set_path(*index, {"tsp_id", "0"});
  EXPECT_THAT(param_error([&] { t.set_param(*index); }),
              HasSubstr("Unexpected array index in module parameter, expected a valid field name for union template "
                        "type `" +
                        kType + "'"));
  std::unique_ptr<Module_Param> wrong_path(integer_param(3));
  set_path(*wrong_path, {"tsp_id", "locale"});
  EXPECT_THAT(param_error([&] { t.set_param(*wrong_path); }),
              HasSubstr("Field `locale' not found in union template type `" + kType + "'"));
}

TEST(UnionTemplate, Restrictions) {
  const std::string value_violated = "Restriction `value' on template of type " + kType + " violated.";
  PrivateIE__ID_template pattern;
  pattern.local() = ANY_VALUE;
  // The fault lies in the integer template, yet the report names the union: the name is handed
  // down to the check of the alternative. A name given by the caller, as in the next check, takes
  // the place of the type's.
  EXPECT_EQ(ttcn_error([&] { pattern.check_restriction(TR_VALUE); }), value_violated);  // found in `local`
  EXPECT_EQ(ttcn_error([&] { pattern.check_restriction(TR_VALUE, "tpl"); }),
            "Restriction `value' on template of type tpl violated.");
  EXPECT_EQ(ttcn_error([&] { PrivateIE__ID_template(local_of(1)).check_restriction(TR_VALUE); }), "<no error>");
  PrivateIE__ID_template omit(OMIT_VALUE);
  // An omit template meets the omit restriction even with ifpresent set, as the flag adds nothing
  // that omit does not already match.
  omit.set_ifpresent();
  EXPECT_EQ(ttcn_error([&] { omit.check_restriction(TR_OMIT); }), "<no error>");
  // The template * also matches an omitted field, and the present restriction rules that out.
  EXPECT_EQ(ttcn_error([&] { PrivateIE__ID_template(ANY_OR_OMIT).check_restriction(TR_PRESENT); }),
            "Restriction `present' on template of type " + kType + " violated.");
}

TEST(UnionTemplate, TextTransfer) {
  PrivateIE__ID_template conjunction;
  // Text encoding has no form for this kind of template, so it is refused with the text used for
  // an uninitialized one.
  conjunction.set_type(CONJUNCTION_MATCH, 0);
  EXPECT_EQ(ttcn_error([&] {
              Text_Buf b;
              conjunction.encode_text(b);
            }),
            "Text encoder: Encoding an uninitialized template of type " + kType + ".");

  PrivateIE__ID_template list;
  list.set_type(COMPLEMENTED_LIST, 2);
  list.list_item(0).global() = ANY_VALUE;
  list.list_item(1) = local_of(3);
  list.set_ifpresent();
  Text_Buf buf;
  list.encode_text(buf);
  // The receiver starts as a specific template without the flag, so the selection, both items and
  // ifpresent must all come from the buffer.
  PrivateIE__ID_template back(local_of(1));
  back.decode_text(buf);
  EXPECT_EQ(logged([&] { back.log(); }), "complement({ global := ? }, { local := 3 }) ifpresent");

  // A specific value whose selector names no alternative: the template stays safe to destroy.
  Text_Buf bad;
  // A specific template is written as its selection, its ifpresent flag and the selector of the
  // alternative. The first two numbers are taken from a real encoding, so that the forged one goes
  // wrong at the selector and no earlier.
  PrivateIE__ID_template(local_of(3)).encode_text(bad);
  Text_Buf forged;
  // The two reads happen from left to right, in the order in which the encoder wrote the numbers.
  const int selection = bad.pull_int().get_val(), ifpresent = bad.pull_int().get_val();
  forged.push_int(selection);
  forged.push_int(ifpresent);
  // The selector 3 is one past the two alternatives.
  forged.push_int(3);
  // On the error path the destructor of this template still runs. It must not try to release an
  // alternative that was never created.
  PrivateIE__ID_template received;
  EXPECT_EQ(ttcn_error([&] { received.decode_text(forged); }),
            "Text decoder: Unrecognized union selector was received for a template of type " + kType + ".");
}

// ---------------------------------------------------------------------------------------------
// An open type over an empty object set: always unbound.

using union_fixture::EmptySetValue;
using union_fixture::EmptySetValue_template;

TEST(EmptySetOpenType, EveryValueOperationMeetsTheUnboundCase) {
  EmptySetValue v;
  EXPECT_FALSE(v.is_bound());
  EXPECT_FALSE(v.is_value());
  EXPECT_EQ(logged([&] { v.log(); }), "<unbound>");
  // There is no way to give this type a value, so its copy constructor and its assignment end in
  // the error for an unbound source.
  EXPECT_EQ(ttcn_error([&] { EmptySetValue c(v); }), "Assignment of an unbound union value of type " + kEmpty + ".");
  EXPECT_EQ(ttcn_error([&] {
              EmptySetValue c;
              c = v;
            }),
            "Assignment of an unbound union value of type " + kEmpty + ".");
  EXPECT_EQ(ttcn_error([&] { (void)(v == v); }),
            "The left operand of comparison is an unbound value of union type " + kEmpty + ".");
  EXPECT_EQ(ttcn_error([&] { v.ischosen(EmptySetValue::UNBOUND_VALUE); }),
            "Internal error: Performing ischosen() operation on an invalid field of union type " + kEmpty + ".");
  Text_Buf buf;
  EXPECT_EQ(ttcn_error([&] { v.encode_text(buf); }),
            "Text encoder: Encoding an unbound value of union type " + kEmpty + ".");
  // The buffer is not empty here: the failed encoding above has already written its selection 0,
  // and decode_text reads and rejects that number. The two calls have to stay in this order.
  EXPECT_EQ(ttcn_error([&] { v.decode_text(buf); }),
            "Text decoder: Unrecognized union selector was received for type " + kEmpty + ".");

  // Without alternatives the empty value list is still accepted as having no effect, while every
  // field name is unknown.
  auto empty_list = list_param<Module_Param_Value_List>({});
  v.set_param(*empty_list);
  auto assignment = list_param<Module_Param_Assignment_List>({named("anything", integer_param(1))});
  EXPECT_THAT(param_error([&] { v.set_param(*assignment); }),
              HasSubstr("Field anything does not exist in type " + kEmpty + "."));
}

TEST(EmptySetOpenType, CodingReports) {
  // The codings are called with the descriptor of the field, but the reports below quote the name
  // of the type, which comes from the class itself.
  const kit::Descriptor& field = union_fixture::EmptySetValue_field_descr_;
  EmptySetValue v;
  {
    // Lowered to warnings, the errors let each call return its code. The last error type persists
    // between calls, so it is cleared before each one; otherwise a call that reported nothing
    // could pass on the result of the one before.
    fixture::CodecErrorsAsWarnings warnings;
    JSON_Tokenizer out(false);
    TTCN_EncDec::clear_error();
    EXPECT_EQ(v.JSON_encode(field, out), -1);
    EXPECT_EQ(TTCN_EncDec::get_last_error_type(), TTCN_EncDec::ET_UNBOUND);
    EXPECT_EQ(out.get_buffer_length(), 0u);
    JSON_Tokenizer in("{}", 2);
    TTCN_EncDec::clear_error();
    EXPECT_EQ(v.JSON_decode(field, in, FALSE), -2);
    EXPECT_EQ(TTCN_EncDec::get_last_error_type(), TTCN_EncDec::ET_INVAL_MSG);
    TTCN_Buffer oer;
    TTCN_EncDec::clear_error();
    EXPECT_EQ(v.OER_encode(field, oer), -1);
    EXPECT_EQ(TTCN_EncDec::get_last_error_type(), TTCN_EncDec::ET_UNBOUND);
    EXPECT_EQ(oer.get_len(), 0u);
  }
  // The warnings ended with the block above, so the same calls now raise errors and their texts
  // can be compared.
  EXPECT_EQ(ttcn_error([&] {
              JSON_Tokenizer out(false);
              v.JSON_encode(field, out);
            }),
            "Cannot encode union of type " + kEmpty + ", because it has zero alternatives.");
  EXPECT_EQ(ttcn_error([&] {
              JSON_Tokenizer in("{}", 2);
              v.JSON_decode(field, in, FALSE);
            }),
            "Cannot decode union of type " + kEmpty + ", because it has zero alternatives.");
  JSON_Tokenizer silent("{}", 2);
  // The inner check looks at the code and the outer one at the absence of an error. Both are
  // needed, as an error raised by the call would skip the inner check.
  EXPECT_EQ(ttcn_error([&] { EXPECT_EQ(v.JSON_decode(field, silent, TRUE), -2); }), "<no error>");
  EXPECT_EQ(ttcn_error([&] {
              TTCN_Buffer b;
              v.OER_encode(field, b);
            }),
            "Encoding an unbound value of type " + kEmpty + ".");
}

TEST(EmptySetOpenType, DecodingKeepsTheEncodingAndThePassReportsTheEmptySet) {
  const kit::Descriptor& field = union_fixture::EmptySetValue_field_descr_;
  const std::string report =
      "While decoding open type '" + kEmpty + "': Cannot decode open type: the constraining object set is empty.";
  // Covers the whole test, because each block below decodes without complaint first and then
  // expects the open-type pass to raise.
  CodecErrorsAsErrors errors;
  EmptySetValue v;
  {  // BER: [2] { INTEGER 5 } is kept as it came, unbound
    // a2 03 is the tag and length of the field, and 02 01 05 is the integer inside. The outer tag
    // is taken off before the value is kept, so the kept element has universal tag 2 and is 3
    // octets long, its own header included.
    TTCN_Buffer in(octets("a203020105"));
    ASN_BER_TLV_t tlv;
    ASSERT_TRUE(ASN_BER_str2TLV(in.get_len(), in.get_data(), tlv, BER_ACCEPT_ALL));
    EXPECT_TRUE(v.BER_decode_TLV(field, tlv, BER_ACCEPT_ALL));
    EXPECT_FALSE(v.is_bound());
    const ASN_BER_TLV_t& kept = v.kept_ber_tlv();
    EXPECT_EQ(kept.tagclass, ASN_TAG_UNIV);
    EXPECT_EQ(kept.tagnumber, 2u);
    EXPECT_EQ(kept.get_len(), 3u);
    // The pass takes the list of enclosing types, which is empty here since the value is decoded
    // on its own. It is the pass that finds no alternative to decode into; the decoding before it
    // succeeds.
    TTCN_Type_list enclosing;
    EXPECT_EQ(ttcn_error([&] { v.BER_decode_opentypes(enclosing, BER_ACCEPT_ALL); }), report);
  }
  {  // OER: an open-type field of 3 octets is read past; its start is noted for the pass
    // The length octet 03 covers aa bb cc, and ff belongs to whatever follows. Reading stops at
    // position 4, and the position noted is 1, the first octet after the length.
    TTCN_Buffer in(
        octets("03aabbcc"
               "ff"));
    OER_struct state;
    EXPECT_EQ(v.OER_decode(field, in, state), 0);
    EXPECT_EQ(in.get_pos(), 4u);
    ASSERT_EQ(state.opentype_poses.size(), 1u);
    EXPECT_EQ(state.opentype_poses[0], 1u);
    TTCN_Type_list enclosing;
    // The pass needs the same buffer and the same state as the decoding before it, since the noted
    // position is an offset into that buffer.
    EXPECT_EQ(ttcn_error([&] { v.OER_decode_opentypes(enclosing, in, state); }), report);
  }
  // A length that runs past the input, or a long length form cut short, is incomplete.
  for (const char* input : {"05aabb", "82", "8201"}) {
    TTCN_Buffer in(octets(input));
    OER_struct state;
    EXPECT_THAT(ttcn_error([&] { v.OER_decode(field, in, state); }),
                HasSubstr("Invalid or incomplete message was received."))
        << input;
    // No position may be noted for a field that is not complete, or a later pass would start on
    // octets that are not there.
    EXPECT_EQ(state.opentype_poses.size(), 0u) << input;
  }
}

TEST(EmptySetOpenType, TemplateNeverHoldsAValue) {
  EXPECT_EQ(ttcn_error([] { EmptySetValue_template t(EmptySetValue{}); }),
            "Initializing a template with an unbound value of type " + kEmpty + ".");
  // Even ? and * reject the value, because it is unbound and an unbound value matches nothing.
  for (template_sel s : {ANY_VALUE, ANY_OR_OMIT}) EXPECT_FALSE(EmptySetValue_template(s).match(EmptySetValue()));
  EXPECT_FALSE(EmptySetValue_template().match(EmptySetValue()));
  EXPECT_EQ(logged([] { EmptySetValue_template(ANY_VALUE).log_match(EmptySetValue()); }), "<unbound> with ? unmatched");
  EXPECT_EQ(ttcn_error([] { EmptySetValue_template(ANY_VALUE).ischosen(EmptySetValue::UNBOUND_VALUE); }),
            "Internal error: Performing ischosen() operation on an invalid field of union type " + kEmpty + ".");

  EmptySetValue_template t;
  auto assignment = list_param<Module_Param_Assignment_List>({named("id", integer_param(1))});
  EXPECT_THAT(param_error([&] { t.set_param(*assignment); }),
              HasSubstr("Field id does not exist in type " + kEmpty + "."));
  std::unique_ptr<Module_Param> path(integer_param(1));
  set_path(*path, {"tsp", "id"});
  EXPECT_THAT(param_error([&] { t.set_param(*path); }),
              HasSubstr("Field `id' not found in union template type `" + kEmpty + "'"));
  // A wildcard needs no alternative, so it can still be set through a parameter.
  Module_Param_Any any;
  t.set_param(any);
  EXPECT_EQ(logged([&] { t.log(); }), "?");
}

// ---------------------------------------------------------------------------------------------
// An open type with alternatives keeps its encoding for the open-type pass of its field.

using union_fixture::IEValue;

TEST(OpenType, KeepsItsEncodingForThePass) {
  const kit::Descriptor& descr = union_fixture::IEValue_descr_;
  IEValue v;
  // The value is bound at the start, so that the check after decoding shows that the old number is
  // given up and not left beside the newly kept encoding.
  v.number() = 1;
  {  // BER: the component is kept undecoded and the value is unbound until the pass
    // An octet string of one octet. The descriptor used here adds no tag of its own, so the kept
    // element is the whole input with its universal tag 4.
    TTCN_Buffer in(octets("0401ff"));
    ASN_BER_TLV_t tlv;
    ASSERT_TRUE(ASN_BER_str2TLV(in.get_len(), in.get_data(), tlv, BER_ACCEPT_ALL));
    EXPECT_TRUE(v.BER_decode_TLV(descr, tlv, BER_ACCEPT_ALL));
    EXPECT_FALSE(v.is_bound());
    EXPECT_EQ(v.kept_ber_tlv().tagnumber, 4u);
  }
  {  // OER: written as an open-type field (length, then the alternative: X.696 10.3 INTEGER
     // 300 as length 02 and 01 2c), which is what the decoder reads past
    IEValue sent;
    sent.number() = 300;
    TTCN_Buffer out;
    EXPECT_EQ(sent.OER_encode(descr, out), 0);
    // 300 is 1*256+44, hence 01 2c. With the length 02 before them that makes three octets, and
    // the open-type length 03 counts those three.
    EXPECT_EQ(hex(out), "0302012c");
    OER_struct state;
    // Reads the field back from the buffer it was just written to. All four octets are passed
    // over, and position 1, after the open-type length, is noted for the pass.
    EXPECT_EQ(v.OER_decode(descr, out, state), 0);
    EXPECT_EQ(out.get_read_len(), 0u);
    ASSERT_EQ(state.opentype_poses.size(), 1u);
    EXPECT_EQ(state.opentype_poses[0], 1u);
  }
  // PER contents: each decoding replaces what an earlier one kept.
  v.per_contents_for_decoding().put_os(octets("0102"));
  v.per_contents_for_decoding().put_os(octets("03"));
  EXPECT_EQ(hex(v.kept_per_contents()), "03");
  // Copies keep nothing of it.
  v.octets() = octets("aa");
  IEValue copy(v);
  EXPECT_EQ(copy.kept_per_contents().get_len(), 0u);
  EXPECT_EQ(hex(v.kept_per_contents()), "03");
}

// ---------------------------------------------------------------------------------------------
// Alternatives too large to be held in place come from the block pool.

namespace pool = kit::block_pool;
using union_fixture::Holder;
// The pool sorts blocks into classes by size, and this is the index of the class that serves the
// large alternative of Holder.
constexpr size_t kHolderClass = pool::class_of(sizeof(union_fixture::IEValue));
// Stops the build if the open type ever becomes small enough to be stored inside the union, as
// these tests would then no longer touch the pool.
static_assert(sizeof(union_fixture::IEValue) > 48, "the fixture's large alternative would be held in place");

// The Holder is itself on the heap so that a test can choose when to destroy it, and with it when
// the block of its open type is given back.
std::unique_ptr<Holder> holding(int n) {
  auto h = std::make_unique<Holder>();
  h->ie().number() = n;
  return h;
}

// A block freed is the next one taken for an alternative of its size, and one in use never is;
// the lists keep at most their bound, the rest goes back to the allocator.
TEST(AlternativePool, FreedBlocksAreTakenAgainUpToTheBound) {
  if (pool::lists.limit == 0) GTEST_SKIP() << "the lists keep nothing under a memory checker";
  auto first = holding(1);
  // Kept for comparing addresses only; after the reset it must not be read through.
  const void* block = &first->ie();
  first.reset();
  // The declarators are evaluated from left to right, so again takes the block just freed, and
  // other, made while that block is in use, has to get a different one.
  auto again = holding(2), other = holding(3);
  EXPECT_EQ(&again->ie(), block);
  EXPECT_NE(&other->ie(), block);
  EXPECT_EQ(again->ie().number(), 2);
  // Selecting the small alternative gives the block back; copies take blocks of their own.
  again->number() = 4;
  Holder copy(*other);
  EXPECT_EQ(&copy.ie(), block);
  EXPECT_EQ(copy.ie().number(), 3);

  std::vector<std::unique_ptr<Holder>> many;
  // More blocks are alive at once than the list may hold, so clearing the vector frees at least
  // 100 too many. The count must then stand exactly at the bound.
  for (unsigned i = 0; i < pool::keep_at_most + 100; ++i) many.push_back(holding((int)i));
  many.clear();
  EXPECT_EQ(pool::lists.kept[kHolderClass], pool::keep_at_most);
}

// Values made or dropped on another thread use the allocator, not this thread's lists, and stay
// sound wherever they are dropped.
TEST(AlternativePool, OtherThreadsBypassTheLists) {
  std::vector<std::unique_ptr<Holder>> made_here, made_there;
  for (int i = 0; i < 50; ++i) made_here.push_back(holding(i));
  // Read after the 50 values are made, since making them may already have taken blocks from the
  // lists.
  const unsigned kept_before = pool::lists.kept[kHolderClass];
  std::thread other([&] {
    // These were made on the main thread and are dropped here. The count on the main thread must
    // not rise because of it.
    made_here.clear();
    for (int i = 0; i < 50; ++i) made_there.push_back(holding(100 + i));
    // Shrinking drops the last 25 on the thread that made them. The first 25, numbered 100 to 124,
    // outlive that thread.
    made_there.resize(25);
  });
  // The thread must have ended before the vectors are used again, since it changes both without a
  // lock.
  other.join();
  EXPECT_EQ(pool::lists.kept[kHolderClass], kept_before);
  for (int i = 0; i < 25; ++i) EXPECT_EQ(made_there[i]->ie().number(), 100 + i);
  made_there.clear();  // made there, dropped here: these go on the lists
  // The 25 survivors add to the count as far as the bound allows: from 0 it rises to 25, and from
  // 10 below the bound it stops at the bound. Where the lists are switched off it stays 0.
  EXPECT_EQ(pool::lists.kept[kHolderClass], pool::lists.limit == 0 ? 0u : std::min(kept_before + 25, pool::keep_at_most));
}

}  // namespace
