// The kit's PFCP RAW rules on small hand-made types: flags of several values, descriptions whose
// numbers each announce a set of fields, flags that keep their meaning, counts, selectors with a
// union field, inner lengths, and lists decoded by count or open-ended. The IEs of PFCP_Types cover the header, the lengths and the one-bit flags.
#include "kit/raw.hh"
#include "kit/union.hh"
#include "platform/General_Types/General_Types.hh"
#include "runtime_fixture.hh"

#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

using fixture::hex;
using fixture::octets;
using namespace General__Types;

namespace {

// Length field of the four hand-made record types: 16 bits, high octet first, so a length of 21
// goes out as 0015.
const TTCN_RAWdescriptor_t length_raw_ = kit::raw::msb_first(16);
// Shared by the records, the list and the union: it marks them as built from parts and gives no
// width, since the parts come from the Info tables or from the list's elements.
const TTCN_RAWdescriptor_t structured_raw_ = kit::raw::structured();
const kit::Descriptor length_descr_ = {{"@Probe.lengthIndicator", NULL, &length_raw_, NULL, NULL, NULL, NULL, NULL,
                                        TTCN_Typedescriptor_t::DONTCARE},
                                       NULL};
// Sets no width, so z cannot tell by itself where it ends; in Probe the Z_LEN field in front of it
// gives its extent.
const kit::Descriptor octets_descr_ = {{"@Probe.z", NULL, &OCTETSTRING_raw_, NULL, NULL, NULL, NULL, NULL,
                                        TTCN_Typedescriptor_t::DONTCARE},
                                       NULL};

// One row of an Info's field table. Its place must match the field's place in the tuple, and the
// rules name fields by that same index, so inserting a field means changing the tuple, the table
// and the indices together.
struct Field {
  const kit::Descriptor* descr;
};

// A record over a tuple, as the record kind keeps its fields.
template <class Info, class... F>
struct Ie {
  std::tuple<F...> f;
  // There is no flag for the record itself, so the answer comes from its fields: a Probe just
  // constructed has none bound and encoding refuses it.
  boolean is_bound() const { return kit::raw::any_bound(f); }
  void clean_up() {
    // The fold cleans the fields from first to last whatever their types, so each field type needs
    // a clean_up, Items and Choice included.
    std::apply([](auto&... x) { (x.clean_up(), ...); }, f);
  }
  // The descriptor passed in is not used, because the fields and rules are taken from Info at
  // compile time.
  int RAW_encode(const TTCN_Typedescriptor_t&, RAW_enc_tree& leaf) const {
    return kit::raw::encode_record<Info>(f, leaf);
  }
  // The two unnamed parameters stand where Items takes selection and first_call. A record ignores
  // them, but the common signature lets decode() below call records and lists alike.
  int RAW_decode(const TTCN_Typedescriptor_t& td, TTCN_Buffer& buf, int limit, raw_order_t top, boolean no_err = FALSE,
                 int = -1, boolean = TRUE, const RAW_Force_Omit* force_omit = NULL) {
    return kit::raw::decode_record<Info>(f, td, buf, limit, top, no_err, force_omit);
  }
};

// Item: type 300, one octet.
struct ItemInfo;
using Item = Ie<ItemInfo, INTEGER, INTEGER, OCTETSTRING>;
extern const kit::Descriptor item_descr_;
struct ItemInfo {
  static constexpr Field fields[] = {{&LIN2__BO__LAST_descr_}, {&length_descr_}, {&OCT1_descr_}};
  // 300 is 012c on the wire, so item("11") encodes as 012c, then the length 0001, then 11. With no
  // further rules given, the three fields are simply written in order.
  static constexpr kit::raw::Rules raw = {300};
};
const kit::Descriptor item_descr_ = {{"@Probe.Item", NULL, &structured_raw_, NULL, NULL, NULL, NULL, NULL,
                                      TTCN_Typedescriptor_t::DONTCARE},
                                     NULL};
Item item(const char* value) {
  Item i;
  std::get<0>(i.f) = 300;
  std::get<1>(i.f) = 0;  // computed
  std::get<2>(i.f) = octets(value);
  return i;
}

// A list of items, with the record-of kind's access for coders.
struct Items {
  std::vector<Item> elements;
  // Kept apart from the vector so that an empty list and an unbound one differ: the first encodes
  // to nothing inside a Probe, the second is refused with ET_UNBOUND.
  bool bound = false;
  boolean is_bound() const { return bound; }
  int n_elements() const { return (int)elements.size(); }
  const Item& element(int i) const { return elements[i]; }
  // Access past the end grows the list, so a test can assign elements 0 and 1 without sizing it
  // first. A reference returned earlier may not survive the next growth, since resize can move the
  // elements.
  Item& operator[](int i) {
    bound = true;
    if (i >= n_elements()) elements.resize(i + 1);
    return elements[i];
  }
  // Cuts the list as well as extending it, and binds it even for 0; probe() uses that to get a
  // list without items that can still be encoded.
  void set_size(int n) {
    bound = true;
    elements.resize(n);
  }
  void clean_up() {
    elements.clear();
    bound = false;
  }
  // The list hands itself over and encode_list works through its access methods; the element's
  // descriptor comes with td, so td has to be one that names an element type, as items_descr_
  // does.
  int RAW_encode(const TTCN_Typedescriptor_t& td, RAW_enc_tree& leaf) const { return kit::raw::encode_list(*this, td, leaf); }
  // Selection is the number of elements to read, or -1 to read on until the input or the run of
  // items ends. With first_call FALSE the new elements go behind those already held.
  int RAW_decode(const TTCN_Typedescriptor_t& td, TTCN_Buffer& buf, int limit, raw_order_t top, boolean = FALSE,
                 int selection = -1, boolean first_call = TRUE, const RAW_Force_Omit* = NULL) {
    return kit::raw::decode_list(*this, td, buf, limit, top, selection, first_call);
  }
  // Joins only the value octets, so items 012c000111 and 012c000122 show as 1122; this checks the
  // number of elements and their order in one comparison.
  std::string wire() const {
    std::string s;
    for (const Item& i : elements) s += hex(std::get<2>(i.f));
    return s;
  }
};
// Unlike the record descriptors, this one fills the eighth member, with the descriptor of the
// elements; that is where the list coders learn what an element looks like.
const kit::Descriptor items_descr_ = {{"@Probe.Items", NULL, &structured_raw_, NULL, NULL, NULL, NULL, &item_descr_,
                                       TTCN_Typedescriptor_t::DONTCARE},
                                      NULL};

// A union of an item and two octets: the union kind, with RAW.
extern const kit::Descriptor choice_descr_;
struct ChoiceInfo {
  // The enumerators leave 0 for the unbound state, while select<>() and row_of() count from 0: the
  // octets alternative is ALT_octets = 2 but select<1>().
  enum union_selection_type { UNBOUND_VALUE = 0, ALT_item = 1, ALT_octets = 2 };
  using alternative_types = std::tuple<Item, OCTETSTRING>;
  // Must keep the order of alternative_types. The order also matters when decoding, because a
  // selector number that matches no alternative makes the decoder try them from the first.
  static constexpr kit::Alternative alternatives[] = {{"item", "item", &item_descr_}, {"octets", "octets", &OCT2_descr_}};
  // Refers to a descriptor defined only after Choice, which is why choice_descr_ is declared
  // extern ahead of this struct.
  static constexpr const kit::Descriptor& descr = choice_descr_;
  static constexpr unsigned codings = kit::RAW_CODINGS;
};
class Choice : public kit::Union<Choice, ChoiceInfo> {
public:
  using Union::Union;
  using Union::operator=;
};
const kit::Descriptor choice_descr_ = {{"@Probe.Choice", NULL, &structured_raw_, NULL, NULL, NULL, NULL, NULL,
                                        TTCN_Typedescriptor_t::DONTCARE},
                                       NULL};
int row_of(const Choice& c) {
  int row = -1;
  // visit passes the alternative's index as a type, so the number is read from decltype(I) and not
  // from a run-time argument.
  c.visit([&row](auto I, const auto&) { row = (int)decltype(I)::value; });
  return row;
}

// Probe: type 301, flag octet { a:1 mode:3 hold:1 spare:3 }, count, selector, then
// x (when a), y (when mode is 2 or 3), the counted items, the selected choice, and z behind its
// own length.
enum { EID, LEN, A, MODE, HOLD, SPARE, COUNT, SEL, X, Y, ITEMS, CHOICE, Z_LEN, Z };
// Probe uses this name only as a template argument, so the declaration is enough here; the tables
// must be complete by the time encode_record or decode_record is instantiated.
struct ProbeInfo;
using Probe = Ie<ProbeInfo, INTEGER, INTEGER, BITSTRING, INTEGER, BITSTRING, BITSTRING, INTEGER, INTEGER,
                 OPTIONAL<OCTETSTRING>, OPTIONAL<OCTETSTRING>, Items, Choice, OPTIONAL<INTEGER>, OPTIONAL<OCTETSTRING>>;
struct ProbeInfo {
  // Rows follow the enum above. A, MODE, HOLD and SPARE take 1+3+1+3 bits and share one octet,
  // filled from its lowest bit: a = 1 with mode = 2 gives 05, and hold = 1 adds 10.
  static constexpr Field fields[] = {{&LIN2__BO__LAST_descr_}, {&length_descr_}, {&BIT1_descr_}, {&INT3b_descr_},
                                     {&BIT1_descr_},           {&BIT3_descr_},   {&INT1_descr_}, {&INT1_descr_},
                                     {&OCT2_descr_},           {&OCT1_descr_},   {&items_descr_}, {&choice_descr_},
                                     {&INT1_descr_},           {&octets_descr_}};
  // Each row names the announced field, then the field that announces it. X gives no numbers, so A
  // being set is enough; Y lists 2 and 3, so mode 1 announces nothing.
  static constexpr kit::raw::Presence presence[] = {{X, A}, {Y, MODE, kit::raw::numbers({2, 3})}};
  // Without this row, a = 1 with hold = 1 and no x would lose its a bit when encoded; with it, the
  // flag octet is 11 and not 10.
  static constexpr kit::raw::KeptFlag kept[] = {{A, HOLD, 1}};
  // The field holding the length comes first, then the field it measures in octets: f0f1 in z puts
  // 02 into Z_LEN.
  static constexpr kit::raw::InnerLength lengths[] = {{Z_LEN, Z}};
  static constexpr kit::raw::Count counts[] = {{COUNT, ITEMS}};
  // Matched to the alternatives by position: 5 selects the item and 9 the two octets.
  static constexpr long long choice_numbers[] = {5, 9};
  static constexpr kit::raw::Selector selectors[] = {{SEL, CHOICE, choice_numbers}};
  // The members are filled by position, so a type with fewer rules stops early, as Tagged does
  // after its presence table, but cannot skip one in the middle.
  static constexpr kit::raw::Rules raw = {301, presence, kept, lengths, counts, selectors};
};
const kit::Descriptor probe_descr_ = {{"@Probe.Probe", NULL, &structured_raw_, NULL, NULL, NULL, NULL, NULL,
                                       TTCN_Typedescriptor_t::DONTCARE},
                                      NULL};

// The choice stays unbound, so a test must select an alternative before encoding. The other
// mandatory fields are bound, some to values encoding has to replace: a count of 99 left alone
// would show as 63 where the tests expect 00 or 02.
Probe probe(int a, int mode, int hold) {
  Probe p;
  std::get<EID>(p.f) = 0;  // any number: the type's goes on the wire
  std::get<LEN>(p.f) = 0;  // computed
  std::get<A>(p.f) = int2bit(a, 1);
  std::get<MODE>(p.f) = mode;
  std::get<HOLD>(p.f) = int2bit(hold, 1);
  std::get<SPARE>(p.f) = int2bit(0, 3);
  std::get<COUNT>(p.f) = 99;  // computed
  std::get<SEL>(p.f) = 0;     // computed
  std::get<X>(p.f) = OMIT_VALUE;
  std::get<Y>(p.f) = OMIT_VALUE;
  std::get<ITEMS>(p.f).set_size(0);
  std::get<Z_LEN>(p.f) = OMIT_VALUE;
  std::get<Z>(p.f) = OMIT_VALUE;
  return p;
}

// Tagged: type 302, an optional flag octet announcing an optional octet.
struct TaggedInfo;
using Tagged = Ie<TaggedInfo, INTEGER, INTEGER, OPTIONAL<BITSTRING>, OPTIONAL<OCTETSTRING>>;
struct TaggedInfo {
  static constexpr Field fields[] = {{&LIN2__BO__LAST_descr_}, {&length_descr_}, {&BIT8_descr_}, {&OCT1_descr_}};
  // Field 3 is announced by field 2, which is itself optional, so a value can hold the announced
  // octet while the octet for its flag is missing.
  static constexpr kit::raw::Presence presence[] = {{3, 2}};
  static constexpr kit::raw::Rules raw = {302, presence};
};
const kit::Descriptor tagged_descr_ = {{"@Probe.Tagged", NULL, &structured_raw_, NULL, NULL, NULL, NULL, NULL,
                                        TTCN_Typedescriptor_t::DONTCARE},
                                       NULL};

// Described: type 303, a description octet whose numbers announce p (1, 3, 4), q (2, 3, 8) and
// r (4, 8): each number a set of fields, 3 the OR of 1 and 2.
struct DescribedInfo;
using Described = Ie<DescribedInfo, INTEGER, INTEGER, BITSTRING, OPTIONAL<OCTETSTRING>, OPTIONAL<OCTETSTRING>,
                     OPTIONAL<OCTETSTRING>>;
struct DescribedInfo {
  static constexpr Field fields[] = {{&LIN2__BO__LAST_descr_}, {&length_descr_}, {&BIT8_descr_},
                                     {&OCT1_descr_},           {&OCT1_descr_},   {&OCT1_descr_}};
  // Read by number, 1 announces p, 2 announces q, 3 announces p and q, 4 announces p and r, and 8
  // announces q and r. No number stands for all three, nor for r alone.
  static constexpr kit::raw::Presence presence[] = {
      {3, 2, kit::raw::numbers({1, 3, 4})}, {4, 2, kit::raw::numbers({2, 3, 8})}, {5, 2, kit::raw::numbers({4, 8})}};
  static constexpr kit::raw::Rules raw = {303, presence};
};
const kit::Descriptor described_descr_ = {{"@Probe.Described", NULL, &structured_raw_, NULL, NULL, NULL, NULL, NULL,
                                           TTCN_Typedescriptor_t::DONTCARE},
                                          NULL};

// Goes through the runtime's encoding tree: RAW_encode fills the nodes under a root that has no
// parent, and put_to_buf then turns the tree into octets. Where encoding is refused and errors are
// only warnings, the result is an empty string.
template <class V>
std::string encode(const V& v, const kit::Descriptor& td) {
  RAW_enc_tr_pos rp = {0, NULL};
  RAW_enc_tree root(FALSE, NULL, &rp, 1, td.raw);
  v.RAW_encode(td, root);
  TTCN_Buffer buf;
  root.put_to_buf(buf);
  return hex(buf);
}

// The result counts bits, or is negative on failure, while the position counts octets: two whole
// items give 80 and 10.
struct Decoded {
  int result;
  size_t position;  // in octets
};
template <class V>
Decoded decode(V& v, const kit::Descriptor& td, const std::string& wire, int selection = -1,
               boolean first_call = TRUE) {
  TTCN_Buffer buf(octets(wire));
  // The limit is the whole input in bits. The TRUE asks the decoder for quiet failure, so the
  // tests judge by the result.
  int result = v.RAW_decode(td, buf, (int)buf.get_len() * 8, ORDER_MSB, TRUE, selection, first_call);
  return {result, buf.get_pos()};
}

TEST(RawRules, FlagsFollowTheFieldsTheyAnnounce) {
  Probe p = probe(0, 0, 0);
  std::get<X>(p.f) = octets("aabb");
  std::get<Y>(p.f) = octets("cc");
  // Both items are added through the growing access; the count of 99 set by probe() is not
  // touched, and encoding has to put 02 in its place.
  std::get<ITEMS>(p.f)[0] = item("11");
  std::get<ITEMS>(p.f)[1] = item("22");
  std::get<CHOICE>(p.f).select<1>() = octets("ddee");
  std::get<Z>(p.f) = octets("f0f1");
  // a set, mode set to its first admissible number, the count, the selector's number for the
  // second alternative, and z's length although the value has none
  const std::string wire = "012d0015" "05" "02" "09" "aabb" "cc" "012c000111" "012c000122" "ddee" "02" "f0f1";
  // The length 0015 is 21 octets: three for flags, count and selector, three for x and y, ten for
  // the two items, two for the choice, and three for z with its length.
  EXPECT_EQ(encode(p, probe_descr_), wire);
  EXPECT_EQ(std::get<A>(p.f), int2bit(0, 1));  // only the encoding changes

  Probe back;
  // The result includes the type and length octets: 25 octets, so 200 bits, against the 21 that
  // the length field holds.
  EXPECT_EQ(decode(back, probe_descr_, wire).result, (int)wire.size() / 2 * 8);
  EXPECT_EQ(std::get<LEN>(back.f), 21);
  EXPECT_EQ(std::get<MODE>(back.f), 2);
  EXPECT_EQ(hex(std::get<X>(back.f)), "aabb");
  EXPECT_EQ(hex(std::get<Y>(back.f)), "cc");
  EXPECT_EQ(std::get<ITEMS>(back.f).wire(), "1122");
  EXPECT_EQ(row_of(std::get<CHOICE>(back.f)), 1);
  EXPECT_EQ(hex(std::get<CHOICE>(back.f).selected<1>()), "ddee");
  EXPECT_EQ(std::get<Z_LEN>(back.f), 2);
  EXPECT_EQ(hex(std::get<Z>(back.f)), "f0f1");
}

TEST(RawRules, FlagsOfAbsentFieldsAreClearedUnlessKept) {
  // The first three members go into probe(); x and y stay omitted in all rows, so the flag octet
  // at the start of the body is the only part that differs.
  struct Case {
    int a, mode, hold;
    const char* wire;
  } cases[] = {
      {1, 3, 0, "012d0008" "00" "00" "05" "012c000133"},  // both cleared
      {1, 3, 1, "012d0008" "11" "00" "05" "012c000133"},  // a kept while hold is set
      {0, 1, 1, "012d0008" "12" "00" "05" "012c000133"},  // mode 1 announces nothing: as it is
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.wire);
    Probe p = probe(c.a, c.mode, c.hold);
    // Selecting the item makes the selector 05 and adds five octets, which with the flags, count
    // and selector gives the length of 8 in each row.
    std::get<CHOICE>(p.f).select<0>() = item("33");
    EXPECT_EQ(encode(p, probe_descr_), c.wire);
  }
}

// A description takes the number that announces exactly the fields present: the value's own
// when it does, else the smallest that does, else the OR of each field's first number.
TEST(RawRules, ADescriptionAnnouncesExactlyTheFieldsPresent) {
  struct Case {
    const char* what;
    // The number in the description before encoding; the wire string shows the one that replaces
    // it.
    int held;
    bool p, q, r;
    const char* wire;
  } cases[] = {
      {"p under 0", 0, true, false, false, "012f0002" "01" "aa"},
      {"p and q under 0: their OR", 0, true, true, false, "012f0003" "03" "aabb"},
      {"p and r", 1, true, false, true, "012f0003" "04" "aacc"},
      {"q and r", 0, false, true, true, "012f0003" "08" "bbcc"},
      {"the value's own when it announces them", 3, true, true, false, "012f0003" "03" "aabb"},
      {"p under 4, which asks for r too", 4, true, false, false, "012f0002" "01" "aa"},
      {"all three: no number announces them, the OR of the first numbers", 0, true, true, true,
       "012f0004" "07" "aabbcc"},
      {"none under 3: cleared", 3, false, false, false, "012f0001" "00"},
      {"none under 5, which announces none: as it is", 5, false, false, false, "012f0001" "05"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Described d;
    std::get<0>(d.f) = 303;
    std::get<1>(d.f) = 0;
    std::get<2>(d.f) = int2bit(c.held, 8);
    // Both arms are spelled out as OPTIONAL so that they share one type, which the conditional
    // operator needs here.
    std::get<3>(d.f) = c.p ? OPTIONAL<OCTETSTRING>(octets("aa")) : OPTIONAL<OCTETSTRING>(OMIT_VALUE);
    std::get<4>(d.f) = c.q ? OPTIONAL<OCTETSTRING>(octets("bb")) : OPTIONAL<OCTETSTRING>(OMIT_VALUE);
    std::get<5>(d.f) = c.r ? OPTIONAL<OCTETSTRING>(octets("cc")) : OPTIONAL<OCTETSTRING>(OMIT_VALUE);
    EXPECT_EQ(encode(d, described_descr_), c.wire);
    EXPECT_EQ(std::get<2>(d.f), int2bit(c.held, 8));
  }
  // Decoding compares the whole number: 7 is in no field's list, so the octets are passed over.
  Described back;
  // 64 bits are the whole IE, header included: the length field moves the position past aabbcc
  // although no field took them.
  EXPECT_EQ(decode(back, described_descr_, "012f0004" "07" "aabbcc").result, 64);
  EXPECT_FALSE(std::get<3>(back.f).is_present());
  EXPECT_FALSE(std::get<5>(back.f).is_present());
  // Decodes into the same value again, so fields left absent by the first input must now be
  // filled; 3 announces p and q, and 56 bits are seven octets.
  EXPECT_EQ(decode(back, described_descr_, "012f0003" "03" "aabb").result, 56);
  EXPECT_EQ(hex(std::get<4>(back.f)), "bb");
}

TEST(RawRules, CountsSelectorsAndInnerLengthsBoundDecoding) {
  struct Case {
    const char* what;
    const char* wire;
    int result;
    int row;     // of the choice
    int items;
  } cases[] = {
      {"unknown selector: the alternatives in order", "012d0008" "00" "00" "07" "012c000133", 96, 0, 0},
      {"unknown selector: the first does not fit", "012d0005" "00" "00" "07" "ddee", 72, 1, 0},
      {"the selector's number", "012d0005" "00" "00" "09" "ddee", 72, 1, 0},
      {"a count beyond the elements", "012d0008" "00" "03" "05" "012c000133", -1, -1, 0},
      {"zero length: z absent", "012d0006" "00" "00" "09" "ddee" "00", 80, 1, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Probe p;
    Decoded d = decode(p, probe_descr_, c.wire);
    // For the failing row only the sign of the result is checked; its row and items columns are
    // not compared.
    if (c.result < 0) {
      EXPECT_LT(d.result, 0);
      continue;
    }
    EXPECT_EQ(d.result, c.result);
    EXPECT_EQ(row_of(std::get<CHOICE>(p.f)), c.row);
    // The rows that succeed have a count of 00, so the item in the first row must end up in the
    // choice and not in the list.
    EXPECT_EQ(std::get<ITEMS>(p.f).n_elements(), c.items);
    // Three of the succeeding rows end before z's length octet, and the last has it as 00; both
    // leave z absent.
    EXPECT_FALSE(std::get<Z>(p.f).is_present());
  }

  // A present length with nothing to count goes out as 0.
  Probe p = probe(0, 0, 0);
  std::get<CHOICE>(p.f).select<1>() = octets("ddee");
  // The 7 is replaced because z is omitted. What matters is that the field is present: it still
  // takes its octet, whereas an omitted length with an omitted z writes nothing.
  std::get<Z_LEN>(p.f) = 7;
  EXPECT_EQ(encode(p, probe_descr_), "012d0006" "00" "00" "09" "ddee" "00");
}

TEST(RawRules, ListsByCountOrOpenEnded) {
  struct Case {
    const char* what;
    const char* wire;
    // Passed on as the number of elements to read, with -1 for an open-ended list.
    int selection;
    int result;
    size_t position;
    const char* elements;
  } cases[] = {
      {"open: until the input ends", "012c000111" "012c000122", -1, 80, 10, "1122"},
      {"open: another IE ends the list", "012c000111" "012d000100", -1, 40, 5, "11"},
      {"open: nothing to read", "", -1, 0, 0, ""},
      {"open: the first element is another IE", "012d000100", -1, -1, 0, ""},
      {"open: an element cut short is incomplete", "012c000111" "012c000522", -1, -TTCN_EncDec::ET_INCOMPL_MSG, 0, ""},
      {"open: a header cut short is incomplete", "012c000111" "012c", -1, -TTCN_EncDec::ET_INCOMPL_MSG, 0, ""},
      {"by count", "012c000111" "012c000122", 1, 40, 5, "11"},
      {"by count: zero", "012c000111", 0, 0, 0, ""},
      {"by count: too few", "012c000111" "012d000100", 2, -1, 0, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Items list;
    Decoded d = decode(list, items_descr_, c.wire, c.selection);
    EXPECT_EQ(d.result, c.result);
    // A failure puts the position back to 0 even when a first element was read, so the caller can
    // go on from where the list began.
    EXPECT_EQ(d.position, c.position);
    EXPECT_EQ(list.wire(), c.elements);
    // Holds for the failing rows too: after a first call the list is bound, though perhaps empty.
    EXPECT_TRUE(list.is_bound());
  }

  // A later call appends; a failed one keeps what earlier calls read.
  Items list;
  decode(list, items_descr_, "012c000111", 1);
  // The result counts only the bits of this call, 40 for one item, although the list then holds
  // two.
  EXPECT_EQ(decode(list, items_descr_, "012c000122", 1, FALSE).result, 40);
  EXPECT_EQ(decode(list, items_descr_, "012d000100", 1, FALSE).result, -1);
  // The same empty input that gives 0 and an empty list on a first call is a failure on a later
  // one.
  EXPECT_EQ(decode(list, items_descr_, "", -1, FALSE).result, -1);
  EXPECT_EQ(list.wire(), "1122");
  EXPECT_EQ(encode(list, items_descr_), "012c000111012c000122");
}

TEST(RawRules, AFieldWhoseFlagIsOmittedIsRefused) {
  Tagged t;
  std::get<0>(t.f) = 302;
  std::get<1>(t.f) = 0;
  std::get<2>(t.f) = OMIT_VALUE;
  std::get<3>(t.f) = octets("aa");
  // Turns codec errors into warnings for the rest of the test, so encode() returns and the error
  // type can be read afterwards.
  fixture::CodecErrorsAsWarnings warnings;
  TTCN_EncDec::clear_error();
  encode(t, tagged_descr_);
  EXPECT_EQ(TTCN_EncDec::get_last_error_type(), TTCN_EncDec::ET_OMITTED_TAG);
  TTCN_EncDec::clear_error();
  // A flag octet that is present is enough, even as 0: the field has no list of numbers, so
  // encoding sets it to 01 and the length becomes 2.
  std::get<2>(t.f) = int2bit(0, 8);
  EXPECT_EQ(encode(t, tagged_descr_), "012e000201aa");
  EXPECT_EQ(TTCN_EncDec::get_last_error_type(), TTCN_EncDec::ET_NONE);
}

TEST(RawRules, EncodingRefusesUnboundValues) {
  fixture::CodecErrorsAsWarnings warnings;
  // The last error stays until it is cleared, so clearing before each encoding ties each check to
  // the value just encoded.
  TTCN_EncDec::clear_error();
  EXPECT_EQ(encode(Probe(), probe_descr_), "");
  EXPECT_EQ(TTCN_EncDec::get_last_error_type(), TTCN_EncDec::ET_UNBOUND);
  TTCN_EncDec::clear_error();
  EXPECT_EQ(encode(Items(), items_descr_), "");
  EXPECT_EQ(TTCN_EncDec::get_last_error_type(), TTCN_EncDec::ET_UNBOUND);
  TTCN_EncDec::clear_error();
  EXPECT_EQ(encode(Choice(), choice_descr_), "");
  EXPECT_EQ(TTCN_EncDec::get_last_error_type(), TTCN_EncDec::ET_UNBOUND);
}

}  // namespace
