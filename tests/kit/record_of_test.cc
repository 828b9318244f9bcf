// The record-of kind: list values with their shared element store, and list templates.
#include "record_of_fixture_types.hh"
#include "runtime_fixture.hh"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <string>
#include <vector>

using namespace rof_fixture;
using HNBAP__CommonDataTypes::Criticality;
using fixture::hex;
using fixture::logged;
using fixture::octets;
using fixture::param_error;
using fixture::ttcn_error;
using testing::HasSubstr;

namespace {

using List = CriticalityDiagnostics__IE__List;
using ListT = CriticalityDiagnostics__IE__List_template;

// The item numbers are reject 0, ignore 1 and notify 2, as the logs below print them. Being plain
// enumerators, they convert to the int vectors that list_of and val take; EMPTY has to differ from
// all three.
const Criticality::enum_type R = Criticality::reject, I = Criticality::ignore, N = Criticality::notify;
constexpr int EMPTY = -1;  // a slot that was never set

// A bound list from item numbers; EMPTY leaves the slot empty.
List list_of(std::vector<int> items) {
  List l(NULL_VALUE);
  // Sizing first makes trailing EMPTY items count: {R, EMPTY} gives two slots although slot 0
  // alone is written.
  l.set_size((int)items.size());
  // Indexing a non-const list creates the element object, so an EMPTY slot must not be indexed at
  // all. Otherwise it would hold an unbound object, which equality and copying treat differently
  // from an empty slot.
  for (size_t i = 0; i < items.size(); i++)
    if (items[i] != EMPTY) l[(int)i] = (Criticality::enum_type)items[i];
  return l;
}

// Text is a handy way to compare lists here, because logging an unbound list or an empty slot
// prints a marker where reading or comparing could raise an error.
std::string log_of(const List& l) {
  return logged([&] { l.log(); });
}
std::string log_of(const ListT& t) {
  return logged([&] { t.log(); });
}


// Module parameters as the configuration parser would hand them over.
Module_Param* item(const char* name) { return new Module_Param_Enumerated(mcopystr(name)); }
// Gives the parameter an index as its id, for indexed lists, where each element names its own
// slot. It returns the pointer it was given, so the call can sit inside the element list passed to
// compound.
Module_Param* at(size_t index, Module_Param* p) {
  p->set_id(new Module_Param_Index(index, TRUE));
  return p;
}
// Builds whichever compound parameter the template argument names. Elements are added in vector
// order, which in a value list makes the position the slot number. The result can itself be an
// element, as with the permutation nested in a value list further down. The tests keep just the
// outermost pointer, in a unique_ptr.
template <class Compound>
Compound* compound(std::vector<Module_Param*> elems) {
  Compound* c = new Compound;
  for (Module_Param* e : elems) c->add_elem(e);
  Vector<char*> name;
  name.push_back(mcopystr("mp"));
  c->set_id(new Module_Param_Name(name));
  return c;
}

// ---------------------------------------------------------------------------------------------
// Values

TEST(RecordOf, EmptyListFromNullIsABoundValue) {
  // NULL_VALUE binds a list with no elements, whereas the default constructor leaves the list
  // unbound. The logs keep the two apart as "{ }" and "<unbound>".
  List empty(NULL_VALUE);
  EXPECT_TRUE(empty.is_bound());
  EXPECT_TRUE(empty.is_value());
  EXPECT_EQ(empty.size_of(), 0);
  EXPECT_EQ(empty.lengthof(), 0);
  EXPECT_EQ(log_of(empty), "{ }");
  EXPECT_TRUE(empty == NULL_VALUE);
  EXPECT_TRUE(NULL_VALUE == empty);
  EXPECT_TRUE(NULL_VALUE != list_of({R}));
  EXPECT_FALSE(List().is_bound());
  EXPECT_EQ(log_of(List()), "<unbound>");
}

TEST(RecordOf, UnboundListRefusesEveryRead) {
  // Both lists are const so that [] picks the reading overload. On a non-const list u[0] would
  // bind the list and grow it to one slot instead of raising the error.
  const List u;
  const List l = list_of({R});
  const struct {
    std::function<void()> body;
    const char* text;
  } cases[] = {
      {[&] { u.size_of(); }, "Performing sizeof operation on an unbound value of type @HNBAP-IEs.CriticalityDiagnostics-IE-List."},
      {[&] { u.lengthof(); }, "Performing lengthof operation on an unbound value of type @HNBAP-IEs.CriticalityDiagnostics-IE-List."},
      {[&] { u[0]; }, "Accessing an element in an unbound value of type @HNBAP-IEs.CriticalityDiagnostics-IE-List."},
      {[&] { (void)(u == NULL_VALUE); }, "The left operand of comparison is an unbound value of type @HNBAP-IEs.CriticalityDiagnostics-IE-List."},
      {[&] { (void)(NULL_VALUE == u); }, "The right operand of comparison is an unbound value of type @HNBAP-IEs.CriticalityDiagnostics-IE-List."},
      {[&] { (void)(u == l); }, "The left operand of comparison is an unbound value of type @HNBAP-IEs.CriticalityDiagnostics-IE-List."},
      {[&] { (void)(l == u); }, "The right operand of comparison is an unbound value of type @HNBAP-IEs.CriticalityDiagnostics-IE-List."},
      {[&] { u >>= 1; }, "Performing rotation operation on an unbound value of type @HNBAP-IEs.CriticalityDiagnostics-IE-List."},
      {[&] { u <<= 1; }, "Performing rotation operation on an unbound value of type @HNBAP-IEs.CriticalityDiagnostics-IE-List."},
      {[&] { l + u; }, "Unbound operand of @HNBAP-IEs.CriticalityDiagnostics-IE-List concatenation."},
      {[&] { u.substr(0, 0); }, "The first argument of substr() is an unbound value of type @HNBAP-IEs.CriticalityDiagnostics-IE-List."},
      {[&] { u.replace(0, 0, l); }, "The first argument of replace() is an unbound value of type @HNBAP-IEs.CriticalityDiagnostics-IE-List."},
      {[&] { l.replace(0, 0, u); }, "The fourth argument of replace() is an unbound value of type @HNBAP-IEs.CriticalityDiagnostics-IE-List."},
      {[&] { Text_Buf b; u.encode_text(b); }, "Text encoder: Encoding an unbound value of type @HNBAP-IEs.CriticalityDiagnostics-IE-List."},
      {[&] { List c(u); }, "Copying an unbound value of type @HNBAP-IEs.CriticalityDiagnostics-IE-List."},
      {[&] { List c; c = u; }, "Assigning an unbound value of type @HNBAP-IEs.CriticalityDiagnostics-IE-List."},
      {[&] { CriticalityList p; p.size_of(); }, "Performing sizeof operation on an unbound value of type @RecordOfFixture.CriticalityList."},
  };
  // ttcn_error hands back the text of the error raised by the body, or "<no error>" if there was
  // none, so an operation that wrongly succeeds shows up as a text mismatch.
  for (const auto& c : cases) EXPECT_EQ(ttcn_error(c.body), c.text);
}

TEST(RecordOf, WritingBeyondTheEndLeavesEmptySlots) {
  List l(NULL_VALUE);
  // Indexing slot 3 of an empty list grows it to four slots and creates an element object in slot
  // 3 alone. The reference refers to that object, which stays unbound until something is assigned
  // to it.
  Criticality& written = l[3];
  EXPECT_FALSE(written.is_bound());
  EXPECT_EQ(l.size_of(), 4);
  EXPECT_EQ(l.lengthof(), 4);
  EXPECT_FALSE(l.is_value());
  EXPECT_EQ(log_of(l), "{ <unbound>, <unbound>, <unbound>, <unbound> }");
  // Reading an empty slot neither grows nor fills it.
  EXPECT_FALSE(static_cast<const List&>(l)[1].is_bound());
  // The address tells an empty slot from an element object that is merely unbound. Both log as
  // <unbound>, but an empty slot reads as the one shared UNBOUND_ELEM of the list type.
  EXPECT_EQ(&l.element(1), &CriticalityDiagnostics__IE__List_info::UNBOUND_ELEM);
  // Writing into an unbound list binds it.
  List u;
  u[INTEGER(1)] = N;
  EXPECT_EQ(log_of(u), "{ <unbound>, notify (2) }");
}

TEST(RecordOf, CopiesShareTheStoreUntilOneWrites) {
  List a = list_of({R, I});
  List b;
  b = a;
  // Assignment only adds a reference to a's store, so both lists see the same element object. The
  // write to b[0] below gives b a store of its own, after which each count is back to 1.
  EXPECT_EQ(a.ref_count(), 2);
  EXPECT_EQ(&a.element(0), &b.element(0));
  b[0] = N;
  EXPECT_EQ(a.ref_count(), 1);
  EXPECT_EQ(b.ref_count(), 1);
  EXPECT_EQ(log_of(a), "{ reject (0), ignore (1) }");
  EXPECT_EQ(log_of(b), "{ notify (2), ignore (1) }");
  // Cleaning up b gives up b's own store; a's store, its contents and its count of 1 are
  // untouched.
  b.clean_up();
  EXPECT_FALSE(b.is_bound());
  EXPECT_EQ(a.ref_count(), 1);

  // The private copy keeps empty slots empty and copies an element object that exists but is
  // unbound as an unbound object (copy-constructing it would raise the element's error).
  List holes(NULL_VALUE);
  // The bare index expression is enough to grow the list to three slots and create an unbound
  // object in slot 2. Once slot 0 is written, the list has one bound element, one empty slot and
  // one unbound object, the three cases a private copy has to handle.
  holes[2];
  holes[0] = I;
  List copy(holes);
  // The copy shares the store until this write, so an error from copying the unbound object in
  // slot 2 would surface here and not at the construction of copy.
  EXPECT_EQ(ttcn_error([&] { copy[0] = R; }), "<no error>");
  EXPECT_EQ(log_of(copy), "{ reject (0), <unbound>, <unbound> }");
  EXPECT_EQ(copy.lengthof(), 3);
  EXPECT_EQ(&copy.element(1), &CriticalityDiagnostics__IE__List_info::UNBOUND_ELEM);
  EXPECT_NE(&copy.element(2), &CriticalityDiagnostics__IE__List_info::UNBOUND_ELEM);
  EXPECT_EQ(log_of(holes), "{ ignore (1), <unbound>, <unbound> }");

  // Writing beyond the end of a shared store copies into a store of the new size.
  List grown(a);
  grown[3] = N;
  EXPECT_EQ(log_of(grown), "{ reject (0), ignore (1), <unbound>, notify (2) }");
  EXPECT_EQ(log_of(a), "{ reject (0), ignore (1) }");
}

TEST(RecordOf, SetSizeShrinksAndGrows) {
  List l = list_of({R, I, N, R, I});
  // The second reference makes set_size work on a shared store: the shrinking has to happen in a
  // private copy, and shared keeps its five elements.
  List shared(l);
  l.set_size(2);
  EXPECT_EQ(log_of(l), "{ reject (0), ignore (1) }");
  EXPECT_EQ(shared.size_of(), 5);
  // Growing back does not revive what the shrinking dropped; slots 2 to 4 come back empty.
  l.set_size(5);
  EXPECT_EQ(l.size_of(), 5);
  // lengthof leaves out trailing slots without an element object: slots 2 to 4 are empty, so it
  // gives 2 while size_of gives 5. An object that exists but is unbound does count, which is why
  // l[3] gave a lengthof of 4 in the earlier test.
  EXPECT_EQ(l.lengthof(), 2);
  EXPECT_EQ(log_of(l), "{ reject (0), ignore (1), <unbound>, <unbound>, <unbound> }");
  EXPECT_EQ(ttcn_error([&] { l.set_size(-1); }),
            "Internal error: Setting a negative size for a value of type @HNBAP-IEs.CriticalityDiagnostics-IE-List.");
  List u;
  // Setting size 0 on an unbound list binds it: it becomes the empty value and compares equal to
  // NULL_VALUE.
  u.set_size(0);
  EXPECT_TRUE(u == NULL_VALUE);
}

// A list made at its size holds its elements in its store's own rooms, one allocation in all;
// slots beyond them (grown later) hold elements on the heap. Every operation must keep each
// element where it belongs: a room element is destroyed in place, a heap one deleted, a
// copy made for slot i goes to room i. Run under memcheck, a wrong one is a fault there.
TEST(RecordOf, ElementsInTheStoresRoomsAndOnTheHeapKeepTheirValues) {
  using rof_fixture::OctetsList;
  // Prints each slot as hex, or as "-" where nothing is bound, so the expected strings show which
  // slot an element ended up in. Octet strings own storage, so an element destroyed twice or not
  // at all is visible to memcheck.
  auto text = [](const OctetsList& l) {
    std::string out;
    for (int i = 0; i < l.n_elements(); i++)
      out += l.element(i).is_bound() ? hex(l.element(i)) + " " : std::string("- ");
    return out;
  };
  OctetsList l;
  l.set_size(3);  // three rooms
  l[0] = octets("0a0b");
  l[2] = octets("0c");
  l[5] = octets("0d0e0f");  // slots 3..5 beyond the rooms
  EXPECT_EQ(text(l), "0a0b - 0c - - 0d0e0f ");
  l.set_size(2);  // drops a room element and a heap one
  EXPECT_EQ(text(l), "0a0b - ");
  l[2] = octets("11");  // room 2 made again
  l[1] = octets("22");
  EXPECT_EQ(text(l), "0a0b 22 11 ");

  OctetsList shared(l);
  shared[0] = octets("33");  // copy on write: a fresh store with rooms of its own
  EXPECT_EQ(text(l), "0a0b 22 11 ");
  EXPECT_EQ(text(shared), "33 22 11 ");
  // On lists >>= returns a rotated copy and leaves its operand alone. That is why the replace on
  // the next line still starts from 0a0b 22 11: it swaps the 22 for 33 22 11 and keeps the last
  // 11.
  EXPECT_EQ(text(l >>= 1), "11 0a0b 22 ");  // each copy in the room of the slot it lands in
  EXPECT_EQ(text(l.replace(1, 1, shared)), "0a0b 33 22 11 11 ");
  EXPECT_EQ(text(l.substr(1, 2) + shared), "22 11 33 22 11 ");

  OctetsList grown;
  for (int i = 0; i < 40; i++) grown[i] = OCTETSTRING(1, (const unsigned char*)&i);  // all on the heap
  // Deletes 39 of the 40 heap elements; the remaining one goes when the assignment below gives up
  // the store.
  grown.set_size(1);
  grown = shared;  // the heap elements go with the old store
  EXPECT_EQ(text(grown), "33 22 11 ");
}

TEST(RecordOf, Rotation) {
  const List abc = list_of({R, I, N});
  // The count works modulo the length, and a negative count turns the other way. With three
  // elements, right by 7 is right by 1, and left by -4 is right by 4, hence also right by 1.
  // INT_MIN is listed because its negation does not fit in an int, so flipping the sign before
  // reducing the count would overflow.
  const struct {
    bool right;
    int by;
    const char* result;
  } cases[] = {
      {true, 1, "{ notify (2), reject (0), ignore (1) }"},
      {false, 1, "{ ignore (1), notify (2), reject (0) }"},
      {true, -1, "{ ignore (1), notify (2), reject (0) }"},
      {true, -3, "{ reject (0), ignore (1), notify (2) }"},
      {true, 0, "{ reject (0), ignore (1), notify (2) }"},
      {true, 3, "{ reject (0), ignore (1), notify (2) }"},
      {true, 7, "{ notify (2), reject (0), ignore (1) }"},
      {false, -4, "{ notify (2), reject (0), ignore (1) }"},
      // 2147483648 = 3 * 715827882 + 2: left by INT_MIN is right by 2, right by INT_MIN is right by 1.
      {false, INT_MIN, "{ ignore (1), notify (2), reject (0) }"},
      {true, INT_MIN, "{ notify (2), reject (0), ignore (1) }"},
  };
  for (const auto& c : cases) {
    const List rotated = c.right ? (abc >>= c.by) : (abc <<= c.by);
    EXPECT_EQ(log_of(rotated), c.result) << (c.right ? "right " : "left ") << c.by;
    EXPECT_EQ(rotated.lengthof(), 3);
  }
  EXPECT_EQ(log_of(abc >>= INTEGER(1)), "{ notify (2), reject (0), ignore (1) }");
  EXPECT_EQ(log_of(abc <<= INTEGER(1)), "{ ignore (1), notify (2), reject (0) }");
  // An empty slot rotates like an element: it moves from the end to the front and still logs as
  // unbound.
  EXPECT_EQ(log_of(list_of({R, EMPTY}) >>= 1), "{ <unbound>, reject (0) }");
  // An empty list has no length to reduce the count by, as 5 modulo 0 is undefined, so this case
  // has to be answered before the arithmetic.
  EXPECT_EQ(log_of(List(NULL_VALUE) >>= 5), "{ }");
  // None of the rotations above changed their operand.
  EXPECT_EQ(log_of(abc), "{ reject (0), ignore (1), notify (2) }");
  EXPECT_EQ(ttcn_error([&] { abc <<= INTEGER(); }), "Unbound integer operand of rotate left operator.");
  EXPECT_EQ(ttcn_error([&] { abc >>= INTEGER(); }), "Unbound integer operand of rotate right operator.");
}

TEST(RecordOf, ConcatenationSharesWithAnEmptyOperand) {
  const List a = list_of({R});
  // An empty operand contributes nothing, so the sum can simply refer to the other operand's
  // store. The count of 2 stands for a and sum.
  const List sum = a + List(NULL_VALUE);
  EXPECT_EQ(&sum.element(0), &a.element(0));
  EXPECT_EQ(a.ref_count(), 2);
  const List other_way = List(NULL_VALUE) + a;
  EXPECT_EQ(&other_way.element(0), &a.element(0));
  // Two non-empty operands need a new store, here of 1 + 2 slots. The empty slot of the right
  // operand lands in slot 1, and a's element is copied, so its address differs.
  const List joined = a + list_of({EMPTY, I});
  EXPECT_EQ(log_of(joined), "{ reject (0), <unbound>, ignore (1) }");
  EXPECT_EQ(joined.ref_count(), 1);
  EXPECT_NE(&joined.element(0), &a.element(0));
}

TEST(RecordOf, ReplaceAndSubstr) {
  const List abc = list_of({R, I, N});
  // Takes one element out at index 1 and puts two in, so the size becomes 3 - 1 + 2 = 4. The
  // replacement's empty slot is carried over as an empty slot.
  EXPECT_EQ(log_of(abc.replace(1, 1, list_of({N, EMPTY}))), "{ reject (0), notify (2), <unbound>, notify (2) }");
  EXPECT_EQ(log_of(abc.replace(0, 3, List(NULL_VALUE))), "{ }");
  // An index equal to the length is accepted as long as no elements are taken from there, which
  // makes this call an append. substr(3, 0) below relies on the same limit and gives an empty
  // list.
  EXPECT_EQ(log_of(abc.replace(3, 0, list_of({I}))), "{ reject (0), ignore (1), notify (2), ignore (1) }");
  EXPECT_EQ(log_of(abc.substr(1, 2)), "{ ignore (1), notify (2) }");
  EXPECT_EQ(log_of(abc.substr(3, 0)), "{ }");
  // The argument checks are the runtime's.
  EXPECT_EQ(ttcn_error([&] { abc.substr(2, 2); }),
            "The first argument of function substr(), the length of which is 3, does not have enough elements "
            "starting at index 2: 2 elements are needed, but there is only 1.");
  EXPECT_EQ(ttcn_error([&] { abc.substr(-1, 2); }),
            "The second argument (index) of function substr() is a negative integer value: -1.");
  EXPECT_EQ(ttcn_error([&] { abc.replace(2, 2, abc); }),
            "The first argument of function replace(), the length of which is 3, does not have enough elements "
            "starting at index 2: 2 elements are needed, but there is only 1.");

  // A template can serve as the replacement if it has a specific value, since its elements must be
  // turned into list elements. ANY_VALUE has none to offer and is refused.
  ListT specific(list_of({I, I}));
  EXPECT_EQ(log_of(abc.replace(0, 1, specific)), "{ ignore (1), ignore (1), ignore (1), notify (2) }");
  EXPECT_EQ(ttcn_error([&] { abc.replace(0, 1, ListT(ANY_VALUE)); }),
            "The fourth argument of function replace() is a template with non-specific value.");
}

TEST(RecordOf, IndexErrors) {
  List l = list_of({R, I});
  // The const reference picks the reading overload of [] on the same list: cl[2] is an index
  // overflow, while l[2] would grow the list to three. A negative or unbound index is refused by
  // both overloads.
  const List& cl = l;
  const struct {
    std::function<void()> body;
    const char* text;
  } cases[] = {
      {[&] { cl[2]; }, "Index overflow in a value of type @HNBAP-IEs.CriticalityDiagnostics-IE-List: The index is 2, but the value has only 2 elements."},
      {[&] { cl[-1]; }, "Accessing an element of type @HNBAP-IEs.CriticalityDiagnostics-IE-List using a negative index: -1."},
      {[&] { l[-1]; }, "Accessing an element of type @HNBAP-IEs.CriticalityDiagnostics-IE-List using a negative index: -1."},
      {[&] { l[INTEGER()]; }, "Using an unbound integer value for indexing a value of type @HNBAP-IEs.CriticalityDiagnostics-IE-List."},
      {[&] { cl[INTEGER()]; }, "Using an unbound integer value for indexing a value of type @HNBAP-IEs.CriticalityDiagnostics-IE-List."},
  };
  for (const auto& c : cases) EXPECT_EQ(ttcn_error(c.body), c.text);
  // The failed accesses through the non-const l must not have grown the list on their way to the
  // error.
  EXPECT_EQ(cl.size_of(), 2);
}

TEST(RecordOf, EqualityComparesSlotBySlot) {
  // Sizes must agree, two empty slots are equal, and an empty slot differs from a filled one on
  // either side. An empty slot is compared by its emptiness alone, so none of these rows raises an
  // error, unlike the unbound object further down.
  const struct {
    std::vector<int> left, right;
    bool equal;
  } cases[] = {
      {{R, I}, {R, I}, true},
      {{R, I}, {R, N}, false},
      {{R}, {R, I}, false},
      {{R, EMPTY}, {R, I}, false},
      {{EMPTY, I}, {R, I}, false},
      {{EMPTY, I}, {EMPTY, I}, true},
      {{}, {}, true},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(list_of(c.left) == list_of(c.right), c.equal);
    EXPECT_EQ(list_of(c.left) != list_of(c.right), !c.equal);
  }
  // An element object that exists but is unbound is compared by the element's own rules.
  List unbound_elem(NULL_VALUE);
  unbound_elem[0];
  EXPECT_EQ(ttcn_error([&] { (void)(unbound_elem == list_of({R})); }),
            "The left operand of comparison is an unbound value of enumerated type @HNBAP-CommonDataTypes.Criticality.");
}

TEST(RecordOf, ModuleParameters) {
  List l = list_of({R, I, N});
  // In a value list an unused entry keeps what its slot held: slot 1 stays ignore while slots 0
  // and 2 are overwritten. The fourth entry grows the list from three to four.
  std::unique_ptr<Module_Param> keep_middle(compound<Module_Param_Value_List>({item("notify"), new Module_Param_NotUsed, item("reject"), item("ignore")}));
  l.set_param(*keep_middle);
  EXPECT_EQ(log_of(l), "{ notify (2), ignore (1), reject (0), ignore (1) }");

  // A plain value list also sets the size, so one entry cuts the list to one slot. The entry is
  // unused, so notify survives in slot 0.
  std::unique_ptr<Module_Param> shorter(compound<Module_Param_Value_List>({new Module_Param_NotUsed}));
  l.set_param(*shorter);
  EXPECT_EQ(log_of(l), "{ notify (2) }");

  // An indexed list touches just the slots it names. Index 2 grows the list to three, slot 0 keeps
  // its value and slot 1 is left empty.
  std::unique_ptr<Module_Param> indexed(compound<Module_Param_Indexed_List>({at(2, item("ignore"))}));
  l.set_param(*indexed);
  EXPECT_EQ(log_of(l), "{ notify (2), <unbound>, ignore (1) }");
  EXPECT_EQ(l.size_of(), 3);

  std::unique_ptr<Module_Param> appended(compound<Module_Param_Value_List>({item("reject"), new Module_Param_NotUsed, item("notify")}));
  // Concatenation shifts the entries behind the existing elements: with three slots in place,
  // entries 0 to 2 go to slots 3 to 5. The unused entry has no old value to keep there, so slot 4
  // is empty. An unbound list counts as having no elements, and the entries start at slot 0.
  appended->set_operation_type(Module_Param::OT_CONCAT);
  l.set_param(*appended);
  EXPECT_EQ(log_of(l), "{ notify (2), <unbound>, ignore (1), reject (0), <unbound>, notify (2) }");
  List u;
  u.set_param(*appended);
  EXPECT_EQ(log_of(u), "{ reject (0), <unbound>, notify (2) }");

  // A value list without entries gives a bound, empty list; it does not mean "leave as it is".
  std::unique_ptr<Module_Param> none(compound<Module_Param_Value_List>({}));
  l.set_param(*none);
  EXPECT_TRUE(l == NULL_VALUE);

  std::unique_ptr<Module_Param> indexed_concat(compound<Module_Param_Indexed_List>({at(0, item("reject"))}));
  // Indexes name fixed slots and concatenation means moving entries to the end, so the two are
  // refused together.
  indexed_concat->set_operation_type(Module_Param::OT_CONCAT);
  EXPECT_THAT(param_error([&] { l.set_param(*indexed_concat); }), HasSubstr("Cannot concatenate an indexed value list"));
  std::unique_ptr<Module_Param> integer(new Module_Param_Integer(new int_val_t(1)));
  EXPECT_THAT(param_error([&] { l.set_param(*integer); }), HasSubstr("record of value"));
  EXPECT_THAT(param_error([&] { l.set_param(*integer); }), HasSubstr("@HNBAP-IEs.CriticalityDiagnostics-IE-List"));
}

TEST(RecordOf, TextTransfer) {
  const List sent = list_of({N, R, I});
  Text_Buf buf;
  sent.encode_text(buf);
  List received = list_of({I});
  // A second reference to the old store, so that decoding has to give received a store of its own.
  // Decoding in place would change other as well.
  List other(received);
  received.decode_text(buf);
  EXPECT_TRUE(received == sent);
  EXPECT_EQ(received.ref_count(), 1);
  EXPECT_EQ(log_of(other), "{ ignore (1) }");

  Text_Buf negative;
  // The element count comes first in the text form, so a lone -1 is read as a negative size before
  // any element is looked at.
  negative.push_int(-1);
  EXPECT_EQ(ttcn_error([&] { received.decode_text(negative); }),
            "Text decoder: Negative size was received for a value of type @HNBAP-IEs.CriticalityDiagnostics-IE-List.");
  // The earlier value is dropped before the size is checked, so a failed decoding leaves the list
  // unbound and not with its former elements.
  EXPECT_FALSE(received.is_bound());

  // An empty slot reaches the unbound element, whose own encoder refuses it.
  EXPECT_EQ(ttcn_error([&] { Text_Buf b; list_of({R, EMPTY}).encode_text(b); }),
            "Text encoder: Encoding an unbound value of enumerated type @HNBAP-CommonDataTypes.Criticality.");
}

// ---------------------------------------------------------------------------------------------
// Codings: SEQUENCE OF Criticality. BER (X.690): tag 30, the length, each ENUMERATED as 0a 01 nn.
// JSON: an array of the item names. OER (X.696): the quantity field (a length octet, then the
// count in that many octets), then each enumerated value in one octet.

struct Coded {
  std::vector<int> items;
  const char* ber;
  const char* json;
  const char* oer;
};
// For {R, N} BER has 30 06 and then two elements of three octets, 0a 01 00 and 0a 01 02. OER has
// 01 02, a count of 2 held in one octet, and then 00 and 02. An empty list still has its header:
// 30 00 in BER, 01 00 in OER.
const Coded coded[] = {
    {{R, N}, "30060a01000a0102", "[\"reject\",\"notify\"]", "01020002"},
    {{}, "3000", "[]", "0100"},
    {{I, I, I}, "30090a01010a01010a0101", "[\"ignore\",\"ignore\",\"ignore\"]", "0103010101"},
};

std::string encoded(const List& l, TTCN_EncDec::coding_t coding) {
  TTCN_Buffer buf;
  if (coding == TTCN_EncDec::CT_BER)
    l.encode(CriticalityDiagnostics__IE__List_descr_, buf, coding, BER_ENCODE_DER);
  else
    l.encode(CriticalityDiagnostics__IE__List_descr_, buf, coding, 0);
  // JSON is text already and is compared as it stands; the binary codings are compared as hex.
  return coding == TTCN_EncDec::CT_JSON ? std::string((const char*)buf.get_data(), buf.get_len()) : hex(buf);
}

List decoded(const OCTETSTRING& input, TTCN_EncDec::coding_t coding) {
  TTCN_Buffer buf(input);
  List l = list_of({R, R, R, R});  // decoding replaces whatever was there
  if (coding == TTCN_EncDec::CT_BER)
    l.decode(CriticalityDiagnostics__IE__List_descr_, buf, coding, BER_ACCEPT_ALL);
  else
    l.decode(CriticalityDiagnostics__IE__List_descr_, buf, coding);
  // get_read_len counts the octets not yet read, so zero means the decoder has consumed the whole
  // input.
  EXPECT_EQ(buf.get_read_len(), 0u);
  return l;
}

// strlen leaves out the terminating null, which would otherwise reach the JSON decoder as an extra
// character.
OCTETSTRING text_octets(const char* text) { return OCTETSTRING(strlen(text), (const unsigned char*)text); }

TEST(RecordOfCoding, EncodesAndDecodesBerJsonAndOer) {
  for (const Coded& c : coded) {
    const List l = list_of(c.items);
    EXPECT_EQ(encoded(l, TTCN_EncDec::CT_BER), c.ber);
    EXPECT_EQ(encoded(l, TTCN_EncDec::CT_JSON), c.json);
    EXPECT_EQ(encoded(l, TTCN_EncDec::CT_OER), c.oer);
    // Decoding starts from the table's octets and not from the encoder's output, so an error made
    // alike in both directions cannot cancel itself out.
    EXPECT_TRUE(decoded(octets(c.ber), TTCN_EncDec::CT_BER) == l) << c.ber;
    EXPECT_TRUE(decoded(text_octets(c.json), TTCN_EncDec::CT_JSON) == l) << c.json;
    EXPECT_TRUE(decoded(octets(c.oer), TTCN_EncDec::CT_OER) == l) << c.oer;
  }
  // JSON between tokens may carry white space.
  EXPECT_TRUE(decoded(text_octets(" [ \"notify\" , \"reject\" ] "), TTCN_EncDec::CT_JSON) == list_of({N, R}));
}

TEST(RecordOfCoding, EncodingRefusesUnboundListsAndElements) {
  EXPECT_EQ(ttcn_error([] { encoded(List(), TTCN_EncDec::CT_JSON); }),
            "While JSON-encoding type '@HNBAP-IEs.CriticalityDiagnostics-IE-List': Encoding an unbound value of type "
            "@HNBAP-IEs.CriticalityDiagnostics-IE-List.");
  EXPECT_EQ(ttcn_error([] { encoded(List(), TTCN_EncDec::CT_OER); }),
            "While OER-encoding type '@HNBAP-IEs.CriticalityDiagnostics-IE-List': Encoding an unbound value of type "
            "@HNBAP-IEs.CriticalityDiagnostics-IE-List.");
  EXPECT_EQ(ttcn_error([] { encoded(List(), TTCN_EncDec::CT_BER); }),
            "While BER-encoding type '@HNBAP-IEs.CriticalityDiagnostics-IE-List': Encoding an unbound value.");
  // Components are numbered from 0, so the empty second slot is reported as #1. The shared unbound
  // element stands in for the slot, and encoding that element is what fails.
  EXPECT_EQ(ttcn_error([] { encoded(list_of({R, EMPTY}), TTCN_EncDec::CT_BER); }),
            "While BER-encoding type '@HNBAP-IEs.CriticalityDiagnostics-IE-List': Component #1: Encoding an unbound "
            "value.");
}

TEST(RecordOfCoding, DecodingErrorsNameTheComponent) {
  // The second element is ENUMERATED 7, which Criticality does not have.
  EXPECT_EQ(ttcn_error([] { decoded(octets("30060a01000a0107"), TTCN_EncDec::CT_BER); }),
            "While BER-decoding type '@HNBAP-IEs.CriticalityDiagnostics-IE-List': While decoding "
            "'@HNBAP-IEs.CriticalityDiagnostics-IE-List' type: Component #1: While decoding ENUMERATED type "
            "@HNBAP-CommonDataTypes.Criticality: Unknown value '7' received for enumerated type "
            "'@HNBAP-CommonDataTypes.Criticality'.");
  // Tag octet 10 has the number of SEQUENCE, 16, but lacks the constructed bit 20 (hex); 10 and 20
  // together make the expected 30.
  EXPECT_EQ(ttcn_error([] { decoded(octets("1000"), TTCN_EncDec::CT_BER); }),
            "While BER-decoding type '@HNBAP-IEs.CriticalityDiagnostics-IE-List': While decoding "
            "'@HNBAP-IEs.CriticalityDiagnostics-IE-List' type: Invalid 'constructed' flag (must be set).");
  // The first element decodes normally; the object after the comma fits neither an element nor the
  // end of the array, so the list itself reports the token.
  EXPECT_EQ(ttcn_error([] { decoded(text_octets("[\"reject\",{}]"), TTCN_EncDec::CT_JSON); }),
            "While JSON-decoding type '@HNBAP-IEs.CriticalityDiagnostics-IE-List': Invalid JSON token, expecting "
            "JSON value or array end mark");
  // Not an array: the list answers "not mine" and the dispatch reports the message as invalid.
  EXPECT_EQ(ttcn_error([] { decoded(text_octets("{}"), TTCN_EncDec::CT_JSON); }),
            "While JSON-decoding type '@HNBAP-IEs.CriticalityDiagnostics-IE-List': Can not decode type "
            "'@HNBAP-IEs.CriticalityDiagnostics-IE-List', because invalid or incomplete message was received");
}

TEST(RecordOfCoding, DecoderEntryPointReportsIncompleteInput) {
  // A quantity field that claims more elements than octets follow (200, then 2 with one octet)
  // is refused before any element store is sized from it.
  fixture::CodecErrorsAsWarnings warnings;
  // In the first row the decoder takes 01 02 00 02 and leaves ff. In the second, c8 announces 200
  // elements with two octets to follow, and in the third a count of 2 has one octet. Both give
  // result 2, with the input whole and the list still unbound.
  const struct {
    const char* input;
    int result;
    const char* rest;
    const char* value;
  } cases[] = {
      {"01020002ff", 0, "ff", "{ reject (0), notify (2) }"},
      {"01c80001", 2, "01c80001", "<unbound>"},
      {"010200", 2, "010200", "<unbound>"},
  };
  for (const auto& c : cases) {
    OCTETSTRING input = octets(c.input);
    List l;
    EXPECT_EQ(CriticalityDiagnostics__IE__List_decoder(input, l, "OER"), c.result) << c.input;
    // The input argument is also an output: on success the consumed octets are cut off the front,
    // and on failure it comes back unchanged.
    EXPECT_EQ(hex(input), c.rest);
    EXPECT_EQ(log_of(l), c.value);
  }
  OCTETSTRING out;
  CriticalityDiagnostics__IE__List_encoder(list_of({N}), out, "OER");
  // One length octet, the count 1, and then notify as 02.
  EXPECT_EQ(hex(out), "010102");
}

// ---------------------------------------------------------------------------------------------
// Templates

// A specific-value template from element templates given as selections or item numbers.
struct E {
  bool is_sel;
  // A template_sel if is_sel is set, else a Criticality item number. Both travel as int so that
  // one vector can mix selections and values.
  int v;
};
E sel(template_sel s) { return {true, s}; }
E val(int v) { return {false, v}; }
ListT template_of(std::vector<E> elems) {
  // Starting from NULL_VALUE makes this a specific value with no elements, so the indexing below
  // grows it one slot at a time.
  ListT t(NULL_VALUE);
  for (size_t i = 0; i < elems.size(); i++) {
    if (elems[i].is_sel) {
      // An unset element is made by growing over it without touching it: for i = 2, set_size(3)
      // adds slot 2 and leaves it uninitialised.
      if (elems[i].v == UNINITIALIZED_TEMPLATE)
        t.set_size((int)i + 1);
      else
        t[(int)i] = (template_sel)elems[i].v;
    } else {
      t[(int)i] = (Criticality::enum_type)elems[i].v;
    }
  }
  return t;
}

TEST(RecordOfTemplate, AnyElementsAndTheLengthRestriction) {
  // ? stands for exactly one element and * for zero or more, so together they need at least one:
  // the empty list fails, while one and three elements pass.
  ListT t = template_of({sel(ANY_VALUE), sel(ANY_OR_OMIT)});
  EXPECT_FALSE(t.match(List(NULL_VALUE)));
  EXPECT_TRUE(t.match(list_of({R})));
  EXPECT_TRUE(t.match(list_of({R, I, N})));
  EXPECT_TRUE(t.get_istemplate_kind("AnyElement"));
  EXPECT_TRUE(t.get_istemplate_kind("AnyElementsOrNone"));
  EXPECT_FALSE(t.get_istemplate_kind("permutation"));
  EXPECT_FALSE(t.get_istemplate_kind("length"));
  // The length restriction comes on top of the elements. They alone would accept {R, I}, yet the
  // length of 1 rules it out.
  t.set_single_length(1);
  EXPECT_TRUE(t.get_istemplate_kind("length"));
  EXPECT_TRUE(t.match(list_of({N})));
  EXPECT_FALSE(t.match(list_of({R, I})));
  EXPECT_EQ(log_of(t), "{ ?, * } length (1)");

  // The restriction holds for every selection, and empty slots count as elements.
  ListT any(ANY_VALUE);
  any.set_min_length(2);
  any.set_max_length(3);
  EXPECT_FALSE(any.match(list_of({R})));
  EXPECT_TRUE(any.match(list_of({R, EMPTY})));
  EXPECT_FALSE(any.match(list_of({R, I, N, R})));
  EXPECT_EQ(log_of(any), "? length (2 .. 3)");

  // An unbound list matches nothing and raises nothing.
  EXPECT_FALSE(ListT(ANY_OR_OMIT).match(List()));
  ListT members;
  // A value list holds alternatives, each a full template. Its type and item count are set before
  // list_item can reach the items.
  members.set_type(VALUE_LIST, 2);
  members.list_item(0) = list_of({R});
  members.list_item(1) = any;
  // {R} matches the first alternative. {N, N, N} is within the second one's length of 2 to 3. {N}
  // fails both, being neither {R} nor long enough.
  EXPECT_TRUE(members.match(list_of({R})));
  EXPECT_TRUE(members.match(list_of({N, N, N})));
  EXPECT_FALSE(members.match(list_of({N})));
}

TEST(RecordOfTemplate, SizeAndLength) {
  // Gives the number or the error text as one string, so that both outcomes can be compared alike.
  // TRUE asks for sizeof and FALSE for lengthof, as the operation named in the messages shows.
  const auto sized = [](const ListT& t, boolean is_size) {
    std::string out;
    std::string err = ttcn_error([&] { out = std::to_string(t.size_of(is_size)); });
    return err == "<no error>" ? out : err;
  };
  ListT open_middle = template_of({val(R), sel(ANY_OR_OMIT), val(N)});
  EXPECT_EQ(sized(open_middle, TRUE),
            "Performing sizeof() operation on a template of type @HNBAP-IEs.CriticalityDiagnostics-IE-List with no "
            "exact size.");
  // The two fixed elements set a minimum of 2, while * leaves the size open above. The maximum of
  // 2 closes that range, so the size is exactly 2 although the restriction by itself allows 0 to
  // 2.
  open_middle.set_min_length(0);
  open_middle.set_max_length(2);
  EXPECT_EQ(sized(open_middle, TRUE), "2");
  // lengthof leaves out the two unset elements at the end, while sizeof on the next line counts
  // all four.
  EXPECT_EQ(sized(template_of({val(R), sel(ANY_VALUE), sel(UNINITIALIZED_TEMPLATE), sel(UNINITIALIZED_TEMPLATE)}), FALSE), "2");
  EXPECT_EQ(sized(template_of({val(R), sel(ANY_VALUE), sel(UNINITIALIZED_TEMPLATE), sel(UNINITIALIZED_TEMPLATE)}), TRUE), "4");
  EXPECT_EQ(sized(ListT(NULL_VALUE), TRUE), "0");
  ListT any(ANY_VALUE);
  // ? has no elements to count, so its size comes from the restriction alone and is exact only
  // because minimum and maximum are the same.
  any.set_single_length(3);
  EXPECT_EQ(sized(any, FALSE), "3");

  ListT ifpresent = template_of({val(R)});
  ifpresent.set_ifpresent();
  ListT two_sizes;
  two_sizes.set_type(VALUE_LIST, 2);
  two_sizes.list_item(0) = list_of({R});
  two_sizes.list_item(1) = list_of({R, I});
  // Copying a value list copies its items too: replacing item 1 here must leave two_sizes with
  // sizes 1 and 2 for the error table below. With both items of size 1, the list as a whole has a
  // definite size.
  ListT same_sizes(two_sizes);
  same_sizes.list_item(1) = list_of({N});
  EXPECT_EQ(sized(same_sizes, TRUE), "1");
  ListT empty_list;
  empty_list.set_type(VALUE_LIST, 0);
  ListT complement;
  complement.set_type(COMPLEMENTED_LIST, 1);
  complement.list_item(0) = list_of({R});
  ListT conjunction;
  // set_type accepts this selection but the size calculation has no case for it, so it gets the
  // same error as an uninitialised template.
  conjunction.set_type(CONJUNCTION_MATCH, 0);

  const struct {
    ListT t;
    boolean is_size;
    const char* text;
  } errors[] = {
      {template_of({val(R), sel(OMIT_VALUE)}), TRUE, "Performing sizeof() operation on a template of type @HNBAP-IEs.CriticalityDiagnostics-IE-List containing omit element."},
      {template_of({sel(OMIT_VALUE), val(R)}), FALSE, "Performing lengthof() operation on a template of type @HNBAP-IEs.CriticalityDiagnostics-IE-List containing omit element."},
      {ifpresent, TRUE, "Performing sizeof() operation on a template of type @HNBAP-IEs.CriticalityDiagnostics-IE-List which has an ifpresent attribute."},
      {ListT(OMIT_VALUE), TRUE, "Performing sizeof() operation on a template of type @HNBAP-IEs.CriticalityDiagnostics-IE-List containing omit value."},
      {two_sizes, TRUE, "Performing sizeof() operation on a template of type @HNBAP-IEs.CriticalityDiagnostics-IE-List containing a value list with different sizes."},
      {empty_list, FALSE, "Performing lengthof() operation on a template of type @HNBAP-IEs.CriticalityDiagnostics-IE-List containing an empty list."},
      {complement, TRUE, "Performing sizeof() operation on a template of type @HNBAP-IEs.CriticalityDiagnostics-IE-List containing complemented list."},
      {conjunction, TRUE, "Performing sizeof() operation on an uninitialized/unsupported template of type @HNBAP-IEs.CriticalityDiagnostics-IE-List."},
      {ListT(), FALSE, "Performing lengthof() operation on an uninitialized/unsupported template of type @HNBAP-IEs.CriticalityDiagnostics-IE-List."},
  };
  // By reference, because copying a row would copy its template, and copying the uninitialised one
  // in the last row raises an error.
  for (const auto& e : errors) EXPECT_EQ(sized(e.t, e.is_size), e.text);
}

TEST(RecordOfTemplate, IndexingTurnsAnyAndOmitIntoSpecificValues) {
  ListT any(ANY_VALUE);
  // Indexing turns ? into a specific value, and the slots added on the way are filled with ?, so
  // elements 0 and 1 stay as open as before.
  any[2] = R;
  EXPECT_EQ(log_of(any), "{ ?, ?, reject (0) }");
  ListT omit(OMIT_VALUE);
  // Indexing alone does the conversion, without an assignment. Coming from omit there is no ? to
  // spread, so all three slots are uninitialised.
  omit[INTEGER(2)];
  EXPECT_EQ(log_of(omit), "{ <uninitialized template>, <uninitialized template>, <uninitialized template> }");
  EXPECT_EQ(omit.n_elem(), 3);

  // Unlike ? and omit, a value list is not converted by indexing, since its alternatives would be
  // lost. The const reference shows that both overloads refuse it.
  ListT list;
  list.set_type(VALUE_LIST, 1);
  const ListT& clist = list;
  const ListT two = template_of({val(R), val(I)});
  // The texts are compared for equality, so "Performing n_elem" is that message in full. By this
  // point any has become a specific value with three elements, which is why list_item refuses it
  // as a non-list template.
  const struct {
    std::function<void()> body;
    const char* text;
  } cases[] = {
      {[&] { any[-1]; }, "Accessing an element of a template for type @HNBAP-IEs.CriticalityDiagnostics-IE-List using a negative index: -1."},
      {[&] { two[-2]; }, "Accessing an element of a template for type @HNBAP-IEs.CriticalityDiagnostics-IE-List using a negative index: -2."},
      {[&] { list[0]; }, "Accessing an element of a non-specific template for type @HNBAP-IEs.CriticalityDiagnostics-IE-List."},
      {[&] { clist[0]; }, "Accessing an element of a non-specific template for type @HNBAP-IEs.CriticalityDiagnostics-IE-List."},
      {[&] { two[2]; }, "Index overflow in a template of type @HNBAP-IEs.CriticalityDiagnostics-IE-List: The index is 2, but the template has only 2 elements."},
      {[&] { any[INTEGER()]; }, "Using an unbound integer value for indexing a template of type @HNBAP-IEs.CriticalityDiagnostics-IE-List."},
      {[&] { two[INTEGER()]; }, "Using an unbound integer value for indexing a template of type @HNBAP-IEs.CriticalityDiagnostics-IE-List."},
      {[&] { any.set_size(-1); }, "Internal error: Setting a negative size for a template of type @HNBAP-IEs.CriticalityDiagnostics-IE-List."},
      {[&] { ListT c; c.set_type(COMPLEMENTED_LIST, 0); c.n_elem(); }, "Performing n_elem"},
      {[&] { ListT c; c.set_type(ANY_VALUE, 1); }, "Internal error: Setting an invalid type for a template of type @HNBAP-IEs.CriticalityDiagnostics-IE-List."},
      {[&] { any.list_item(0); }, "Internal error: Accessing a list element of a non-list template of type @HNBAP-IEs.CriticalityDiagnostics-IE-List."},
      {[&] { list.list_item(1); }, "Internal error: Index overflow in a value list template of type @HNBAP-IEs.CriticalityDiagnostics-IE-List."},
  };
  for (const auto& c : cases) EXPECT_EQ(ttcn_error(c.body), c.text);
}

TEST(RecordOfTemplate, PermutationsLogAndMatchInAnyOrder) {
  ListT t = template_of({val(R), val(I), val(N), val(R)});
  // Both bounds are inclusive: elements 1 and 2 may match in either order, while 0 and 3 keep
  // their places. {R, N, I, R} therefore matches, but {N, R, I, R} fails on its first element.
  t.add_permutation(1, 2);
  EXPECT_EQ(log_of(t), "{ reject (0), permutation(ignore (1), notify (2)), reject (0) }");
  EXPECT_TRUE(t.get_istemplate_kind("permutation"));
  EXPECT_TRUE(t.match(list_of({R, N, I, R})));
  EXPECT_TRUE(t.match(list_of({R, I, N, R})));
  EXPECT_FALSE(t.match(list_of({N, R, I, R})));

  // A permutation never logs element by element, even with as many elements as the value.
  TTCN_Logger::set_matching_verbosity(TTCN_Logger::VERBOSITY_FULL);
  EXPECT_EQ(logged([&] { t.log_match(list_of({R, N, I, R})); }),
            "{ reject (0), notify (2), ignore (1), reject (0) } with { reject (0), permutation(ignore (1), notify (2)), "
            "reject (0) } matched");
  TTCN_Logger::set_matching_verbosity(TTCN_Logger::VERBOSITY_COMPACT);
  EXPECT_EQ(logged([&] { t.log_match(list_of({R, R, R, R})); }),
            "{ reject (0), reject (0), reject (0), reject (0) } with { reject (0), permutation(ignore (1), notify "
            "(2)), reject (0) } unmatched");

  // Copies carry the permutations and the length restriction.
  t.set_min_length(4);
  const ListT copy(t);
  EXPECT_EQ(log_of(copy), "{ reject (0), permutation(ignore (1), notify (2)), reject (0) } length (4 .. infinity)");
}

TEST(RecordOfTemplate, LogMatchGoesElementByElementWherePositionsPairUp) {
  const ListT t = template_of({val(R), val(N)});
  const List value = list_of({R, I});
  TTCN_Logger::set_matching_verbosity(TTCN_Logger::VERBOSITY_FULL);
  // With equal sizes and no permutation, element n of the value pairs with element n of the
  // template, so each pair gets its own verdict.
  EXPECT_EQ(logged([&] { t.log_match(value); }),
            "{ reject (0) with reject (0) matched, ignore (1) with notify (2) unmatched }");
  // One element against two gives no pairing by position, so the value and the template are logged
  // whole with a single verdict. The unbound list on the next line goes the same way.
  EXPECT_EQ(logged([&] { t.log_match(list_of({R})); }), "{ reject (0) } with { reject (0), notify (2) } unmatched");
  EXPECT_EQ(logged([&] { t.log_match(List()); }), "<unbound> with { reject (0), notify (2) } unmatched");
  TTCN_Logger::set_matching_verbosity(TTCN_Logger::VERBOSITY_COMPACT);
  // Compact: only the elements that do not match (an enumerated element without its index).
  EXPECT_EQ(logged([&] { t.log_match(value); }), "ignore (1) with notify (2) unmatched");
  // With no differing element to print, the verdict is all that remains, including the blank that
  // would separate it from a preceding text.
  EXPECT_EQ(logged([&] { t.log_match(list_of({R, N})); }), " matched");
}

TEST(RecordOfTemplate, ValueofKeepsUnsetElementsEmpty) {
  const ListT t = template_of({val(R), sel(UNINITIALIZED_TEMPLATE), val(N)});
  EXPECT_FALSE(t.is_value());
  // valueof is less strict than is_value: the unset element makes is_value false, yet valueof
  // succeeds and leaves slot 1 empty instead of raising an error.
  const List v = t.valueof();
  EXPECT_EQ(v.size_of(), 3);
  EXPECT_EQ(log_of(v), "{ reject (0), <unbound>, notify (2) }");
  EXPECT_EQ(&v.element(1), &CriticalityDiagnostics__IE__List_info::UNBOUND_ELEM);
  EXPECT_TRUE(ListT(NULL_VALUE).valueof() == NULL_VALUE);
  EXPECT_TRUE(ListT(NULL_VALUE).is_value());

  ListT ifpresent = template_of({val(R)});
  ifpresent.set_ifpresent();
  const ListT any(ANY_VALUE);
  // The cast gives both pointers the type const ListT*; with two different types the loop could
  // not deduce the element type of the braced list. ifpresent makes even {R} non-specific, because
  // such a template also accepts an omitted field.
  for (const ListT* nonspecific : {const_cast<const ListT*>(&ifpresent), &any})
    EXPECT_EQ(ttcn_error([&] { nonspecific->valueof(); }),
              "Performing a valueof or send operation on a non-specific template of type "
              "@HNBAP-IEs.CriticalityDiagnostics-IE-List.");
  const ListT abc = template_of({val(R), val(I), val(N)});
  EXPECT_EQ(log_of(abc.substr(1, 1)), "{ ignore (1) }");
  // Elements 0 and 1 give way to the replacement, and the notify from index 2 follows it. The
  // replacement may be a template, as here, or a list value, as on the next line.
  EXPECT_EQ(log_of(abc.replace(0, 2, template_of({val(N)}))), "{ notify (2), notify (2) }");
  EXPECT_EQ(log_of(abc.replace(0, 2, list_of({}))), "{ notify (2) }");
  EXPECT_EQ(ttcn_error([&] { ListT(ANY_VALUE).substr(0, 0); }),
            "The first argument of function substr() is a template with non-specific value.");
  EXPECT_EQ(ttcn_error([&] { ListT(ANY_VALUE).replace(0, 0, abc); }),
            "The first argument of function replace() is a template with non-specific value.");
  EXPECT_EQ(ttcn_error([&] { abc.replace(0, 0, ListT(ANY_VALUE)); }),
            "The fourth argument of function replace() is a template with non-specific value.");
}

TEST(RecordOfTemplate, ConstructionAndCopying) {
  const List with_holes = list_of({R, EMPTY, N});
  // An empty slot of the value becomes an uninitialised element of the template. Only a list that
  // is unbound as a whole is refused.
  ListT from_value(with_holes);
  EXPECT_EQ(log_of(from_value), "{ reject (0), <uninitialized template>, notify (2) }");
  ListT copy(from_value);
  EXPECT_EQ(log_of(copy), log_of(from_value));

  // An optional list has states beyond its value: an omitted one becomes an omit template, while
  // an unbound one is an error, with different texts for construction and assignment.
  OPTIONAL<List> absent(OMIT_VALUE), unbound;
  EXPECT_EQ(log_of(ListT(absent)), "omit");
  EXPECT_EQ(ttcn_error([&] { ListT t(unbound); }),
            "Creating a template of type @HNBAP-IEs.CriticalityDiagnostics-IE-List from an unbound optional field.");
  EXPECT_EQ(ttcn_error([&] { ListT t; t = unbound; }),
            "Assignment of an unbound optional field to a template of type @HNBAP-IEs.CriticalityDiagnostics-IE-List.");
  // The braces matter: ListT t(List()) would declare a function named t and construct nothing, so
  // no error could be raised.
  EXPECT_EQ(ttcn_error([&] { ListT t{List()}; }),
            "Initialization of a template of type @HNBAP-IEs.CriticalityDiagnostics-IE-List with an unbound value.");
  // This is why uninitialised templates are handed around by reference or built in place in these
  // tests.
  EXPECT_EQ(ttcn_error([&] { ListT u; ListT t(u); }),
            "Copying an uninitialized/unsupported template of type @HNBAP-IEs.CriticalityDiagnostics-IE-List.");
  EXPECT_EQ(ttcn_error([&] { ListT().match(list_of({R})); }),
            "Matching with an uninitialized/unsupported template of type @HNBAP-IEs.CriticalityDiagnostics-IE-List.");

  // Uninitialised is unbound even with the ifpresent flag.
  ListT uninit_ifpresent;
  uninit_ifpresent.set_ifpresent();
  EXPECT_FALSE(uninit_ifpresent.is_bound());
  EXPECT_TRUE(ListT(OMIT_VALUE).is_bound());

  // A list of a test module, without codings, has the same template.
  const CriticalityList plain = []{ CriticalityList p(NULL_VALUE); p[0] = R; return p; }();
  EXPECT_TRUE(CriticalityList_template(plain).match(plain));
  EXPECT_EQ(ttcn_error([] { CriticalityList_template().match(CriticalityList(NULL_VALUE)); }),
            "Matching with an uninitialized/unsupported template of type @RecordOfFixture.CriticalityList.");
}

TEST(RecordOfTemplate, ModuleParameters) {
  ListT t = template_of({val(R), val(I)});
  // The unused entry keeps reject in slot 0, as it does for list values, and the second entry
  // overwrites slot 1.
  std::unique_ptr<Module_Param> keep_first(compound<Module_Param_Value_List>({new Module_Param_NotUsed, item("notify")}));
  t.set_param(*keep_first);
  EXPECT_EQ(log_of(t), "{ reject (0), notify (2) }");

  // The permutation is one entry of the parameter but takes two slots of the template, one for
  // each of its elements, so * ends up in slot 3.
  std::unique_ptr<Module_Param> with_permutation(compound<Module_Param_Value_List>(
      {item("reject"), compound<Module_Param_Permutation_Template>({item("ignore"), new Module_Param_Any}),
       new Module_Param_AnyOrNone}));
  with_permutation->set_ifpresent();
  Module_Param_Length_Restriction* length = new Module_Param_Length_Restriction;
  length->set_min(2);
  length->set_max(5);
  with_permutation->set_length_restriction(length);
  t.set_param(*with_permutation);
  EXPECT_EQ(log_of(t), "{ reject (0), permutation(ignore (1), ?), * } length (2 .. 5) ifpresent");
  // Reject matches first, then the permutation takes notify for ? and ignore for ignore, and *
  // covers nothing. The length of 3 lies within 2 to 5.
  EXPECT_TRUE(t.match(list_of({R, N, I})));

  ListT any(ANY_VALUE);
  std::unique_ptr<Module_Param> indexed(compound<Module_Param_Indexed_List>({at(1, item("ignore"))}));
  // The indexed list replaces ? and slot 0 is left uninitialised. Indexing ? directly, as in
  // any[2] = R above, would have filled that slot with ? instead.
  any.set_param(*indexed);
  EXPECT_EQ(log_of(any), "{ <uninitialized template>, ignore (1) }");

  std::unique_ptr<Module_Param> choice(compound<Module_Param_ComplementList_Template>(
      {compound<Module_Param_Value_List>({item("reject")}), new Module_Param_Omit}));
  // The new parameter replaces the whole template: the length restriction and the ifpresent flag
  // set before are gone from the log as well.
  t.set_param(*choice);
  EXPECT_EQ(log_of(t), "complement({ reject (0) }, omit)");

  std::unique_ptr<Module_Param> integer(new Module_Param_Integer(new int_val_t(1)));
  EXPECT_THAT(param_error([&] { t.set_param(*integer); }), HasSubstr("record of template"));
}

TEST(RecordOfTemplate, TextTransfer) {
  ListT complement;
  complement.set_type(COMPLEMENTED_LIST, 2);
  // The items are templates themselves, here one with *, so encoding a complement has to go
  // through the full template encoding for each item.
  complement.list_item(0) = template_of({val(R), sel(ANY_OR_OMIT)});
  complement.list_item(1) = ListT(NULL_VALUE);
  complement.set_single_length(2);
  complement.set_ifpresent();
  ListT permuted = template_of({val(N), val(I), sel(ANY_VALUE)});
  permuted.add_permutation(0, 1);
  permuted.set_min_length(1);
  permuted.set_max_length(3);
  for (const ListT* sent : {&complement, &permuted}) {
    Text_Buf buf;
    sent->encode_text(buf);
    // Starting from ? makes the decoder replace an existing selection instead of filling a blank
    // template.
    ListT received(ANY_VALUE);
    received.decode_text(buf);
    // The log shows the selection, elements, permutations, length restriction and ifpresent flag,
    // so equal logs mean that all of these came across.
    EXPECT_EQ(log_of(received), log_of(*sent));
  }
  EXPECT_EQ(log_of(complement), "complement({ reject (0), * }, { }) length (2) ifpresent");

  ListT conjunction;
  conjunction.set_type(CONJUNCTION_MATCH, 0);
  EXPECT_EQ(ttcn_error([&] { Text_Buf b; conjunction.encode_text(b); }),
            "Text encoder: Encoding an uninitialized/unsupported template of type "
            "@HNBAP-IEs.CriticalityDiagnostics-IE-List.");

  // A specific value whose element count arrives negative.
  struct Header : ListT {
    // Derives from the template type to reach encode_text_permutation, which writes the part of
    // the text form that precedes the element count. With that part in place, the -1 pushed below
    // is read as the count.
    explicit Header(const ListT& t) : ListT(t) {}
    void write(Text_Buf& b) const { encode_text_permutation(b); }
  };
  Text_Buf negative;
  Header(ListT(NULL_VALUE)).write(negative);
  negative.push_int(-1);
  ListT received = template_of({val(R)});
  EXPECT_EQ(ttcn_error([&] { received.decode_text(negative); }),
            "Text decoder: Negative size was received for a template of type "
            "@HNBAP-IEs.CriticalityDiagnostics-IE-List.");
  // As with list values, the former content is gone after a failed decoding.
  EXPECT_FALSE(received.is_bound());
}

TEST(RecordOfTemplate, Restrictions) {
  // The open element makes this template fail TR_VALUE, which wants one definite value throughout.
  // It passes TR_PRESENT below, which rules out templates that accept omission and leaves the
  // elements alone.
  const ListT with_any = template_of({val(R), sel(ANY_VALUE)});
  EXPECT_EQ(ttcn_error([&] { with_any.check_restriction(TR_VALUE); }),
            "Restriction `value' on template of type @HNBAP-IEs.CriticalityDiagnostics-IE-List violated.");
  // The second argument takes the place of the type name in the message.
  EXPECT_EQ(ttcn_error([&] { with_any.check_restriction(TR_VALUE, "field"); }),
            "Restriction `value' on template of type field violated.");
  EXPECT_EQ(ttcn_error([&] { template_of({val(R)}).check_restriction(TR_VALUE); }), "<no error>");
  ListT omit_ifpresent(OMIT_VALUE);
  // The flag does no harm under TR_OMIT, since omission is what the restriction allows anyway.
  omit_ifpresent.set_ifpresent();
  EXPECT_EQ(ttcn_error([&] { omit_ifpresent.check_restriction(TR_OMIT); }), "<no error>");
  // TR_OMIT accepts omit or a definite value, and ? is neither.
  EXPECT_EQ(ttcn_error([&] { ListT(ANY_VALUE).check_restriction(TR_OMIT); }),
            "Restriction `omit' on template of type @HNBAP-IEs.CriticalityDiagnostics-IE-List violated.");
  // ANY_OR_OMIT also accepts an omitted field, which is just what TR_PRESENT excludes.
  EXPECT_EQ(ttcn_error([&] { ListT(ANY_OR_OMIT).check_restriction(TR_PRESENT); }),
            "Restriction `present' on template of type @HNBAP-IEs.CriticalityDiagnostics-IE-List violated.");
  EXPECT_EQ(ttcn_error([&] { with_any.check_restriction(TR_PRESENT); }), "<no error>");
}

}  // namespace
