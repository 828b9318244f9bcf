// The open-type pass of an open type with alternatives, common to BER, OER and PER: once the
// enclosing field is decoded, its identifier chooses the alternative through the information
// object set, and the kept encoding is decoded as that alternative.
//
// What the open type's info struct adds to those of a union:
//   using constrained_by = ProtocolIE__Field_inst1;         the field (record) holding the open type
//   static constexpr size_t constraining_field = 0;         its identifier field (`id`, `procedureCode`)
//   static constexpr kit::ObjectSetMember object_set[] = {  one entry per set member, in set order:
//       {&const_X_1_id, 0}, {&const_X_2_id, 1}};            the member's identifier constant and its
//                                                           row in `alternatives`
// The identifier constants are the module's, assigned when it pre-initialises.
#ifndef KIT_OPEN_TYPE_PASS_HH
#define KIT_OPEN_TYPE_PASS_HH

#include "codec_base/error_context.hh"

#include <TTCN3.hh>

#include <algorithm>
#include <cstddef>
#include <iterator>
#include <type_traits>
#include <vector>

namespace kit {

struct ObjectSetMember {
  const INTEGER* id;
  size_t alternative;
};

// An open type whose info has `keeps_unknown = true` ends its alternatives with `unknown`, the
// octets of a value whose identifier no member of the set has: such a value decodes to it and
// is encoded again as those octets (the protocol tolerates IEs of later releases).
template <class Info, class = void>
struct keeps_unknown_flag : std::false_type {};
template <class Info>
struct keeps_unknown_flag<Info, std::void_t<decltype(Info::keeps_unknown)>>
    : std::bool_constant<Info::keeps_unknown> {};

// The contexts the pass opens: "While decoding open type '<type>': " for the whole pass and,
// while an alternative is chosen and decoded, "Alternative '" followed by "<alternative>': " once
// it is chosen (the runtime's two entries, in one). `Entry` is the kind of entry the coding opens:
// LazyContext in PER, FixedContext in BER and OER (kit/error_context.hh).
template <class U, class Entry>
class OpenTypeContexts {
public:
  OpenTypeContexts()
      : type_(text_of<1>(0, [](size_t) { return std::string("While decoding open type '") + U::type_name() + "': "; })) {}
  void choosing() { alternative_.set("Alternative '"); }
  void chosen(size_t row) {
    alternative_.set(text_of<U::n_alternatives>(
        row, [](size_t k) { return std::string("Alternative '") + U::info_type::alternatives[k].asn_name + "': "; }));
  }
  void done() { alternative_.set(static_cast<const char*>(NULL)); }

private:
  const Entry type_;
  Entry alternative_;
};

// The same texts in one entry, each following `Prefix::text()` (the texts of the enclosing
// record's pass): an error reads exactly as with the separate entries, for one entry's cost.
template <class U, class Prefix>
class FoldedOpenTypeContexts {
public:
  FoldedOpenTypeContexts() : context_(&base, NULL, 0) {}
  void choosing() {
    context_.set([](const void*, size_t) {
      return text_of<1>(0, [](size_t) { return std::string(Prefix::text()) + type_text() + "Alternative '"; });
    }, NULL, 0);
  }
  void chosen(size_t row) {
    context_.set([](const void*, size_t k) {
      return text_of<U::n_alternatives>(k, [](size_t m) {
        return std::string(Prefix::text()) + type_text() + "Alternative '" + U::info_type::alternatives[m].asn_name +
               "': ";
      });
    }, NULL, row);
  }
  void done() { context_.set(&base, NULL, 0); }

private:
  static std::string type_text() { return std::string("While decoding open type '") + U::type_name() + "': "; }
  static const char* base(const void*, size_t) {
    return text_of<1>(0, [](size_t) { return std::string(Prefix::text()) + type_text(); });
  }
  LazyContext context_;
};

// The members' identifiers, taken once at the first resolution (the module's constants are
// assigned at its pre-initialisation, before anything is decoded): comparing two INTEGERs is a
// call into the runtime for each member. Where every identifier is a machine number below
// `direct_ids` (those of our protocols are), an identifier finds its member in one step; an
// identifier that is no machine number, or a set with one that is not, is compared as an INTEGER.
constexpr int direct_ids = 1024;
struct MemberIds {
  bool direct = false;
  std::vector<unsigned short> first_with;  // by identifier: 1 + the first member having it, or 0
};
// Built apart from the lookup, which stays small.
template <class Info>
[[gnu::noinline]] MemberIds build_member_ids() {
  MemberIds t;
  int top = -1;
  for (const ObjectSetMember& m : Info::object_set) {
    if (!m.id->is_bound() || !m.id->is_native() || (int)*m.id < 0 || (int)*m.id >= direct_ids) return t;
    top = std::max(top, (int)*m.id);
  }
  t.direct = true;
  t.first_with.assign((size_t)(top + 1), 0);
  unsigned short k = 0;
  for (const ObjectSetMember& m : Info::object_set) {
    ++k;
    unsigned short& slot = t.first_with[(size_t)(int)*m.id];
    if (slot == 0) slot = k;
  }
  return t;
}
template <class Info>
const MemberIds& member_ids() {
  static const MemberIds ids = build_member_ids<Info>();
  return ids;
}
constexpr size_t no_member = ~(size_t)0;

// The position in Info::object_set of the first member whose identifier is `id`, or no_member.
template <class Info>
size_t member_with(const INTEGER& id) {
  const MemberIds& ids = member_ids<Info>();
  if (ids.direct && id.is_native()) {
    const int v = (int)id;
    return v >= 0 && (size_t)v < ids.first_with.size() && ids.first_with[(size_t)v] != 0
               ? (size_t)ids.first_with[(size_t)v] - 1
               : no_member;
  }
  size_t k = 0;
  for (const ObjectSetMember& member : Info::object_set) {
    if (id == *member.id) return k;
    ++k;
  }
  return no_member;
}

// `decode(row, value)` decodes the chosen alternative from the kept encoding, with the row's
// descriptor, under the contexts `Contexts` opens. `enclosing` is the record whose identifier
// field chooses. A value that is bound already (decoded, or chosen by an earlier pass) is left
// alone. `keep_unknown()` is called when the identifier is bound but no member has it; it may
// bind the value (to the kept octets), else the relation is reported broken.
template <class Contexts, class U, class Field, class Decode, class KeepUnknown>
void resolve_open_type_in(U& v, const Field& enclosing, Decode&& decode, KeepUnknown&& keep_unknown) {
  using Info = typename U::info_type;
  if (v.is_bound()) return;
  Contexts contexts;
  const INTEGER& id = enclosing.template field<Info::constraining_field>();
  if (id.is_bound()) {
    contexts.choosing();
    const size_t k = member_with<Info>(id);
    const bool member_found = k != no_member;
    if (member_found)
      v.select_index(Info::object_set[k].alternative, [&](auto I, auto& value) {
        const auto& row = U::template alternative_row<decltype(I)::value>();
        contexts.chosen(I);
        decode(row, value);
      });
    if (!member_found) keep_unknown();
    contexts.done();
  }
  if (v.is_bound()) return;
  kit::coding_error(TTCN_EncDec::ET_DEC_OPENTYPE,
                    "Cannot decode open type: broken component relation constraint.");
  if (TTCN_EncDec::get_error_behavior(TTCN_EncDec::ET_DEC_OPENTYPE) == TTCN_EncDec::EB_IGNORE) return;
  TTCN_Logger::log_str(TTCN_Logger::WARNING_UNQUALIFIED, "The value of constraining component:");
  TTCN_Logger::begin_event(TTCN_Logger::WARNING_UNQUALIFIED);
  TTCN_Logger::log_event("Component '@.%s': ", Field::info::fields[Info::constraining_field].name);
  id.log();
  TTCN_Logger::end_event();
}

// The general pass (BER's and OER's, and PER's where a record's fields hold records with open
// types), where the enclosing field is entry 0 of `list`: the pass of every field of ours starts
// with a list of its own. `Entry` as for OpenTypeContexts.
template <class Entry, class U, class Decode, class KeepUnknown>
void resolve_open_type(U& v, TTCN_Type_list& list, Decode&& decode, KeepUnknown&& keep_unknown) {
  using Field = typename U::info_type::constrained_by;
  if (v.is_bound()) return;
  resolve_open_type_in<OpenTypeContexts<U, Entry>>(v, *static_cast<const Field*>(list.get_nth(0)), decode,
                                                   keep_unknown);
}

template <class Entry, class U, class Decode>
void resolve_open_type(U& v, TTCN_Type_list& list, Decode&& decode) {
  resolve_open_type<Entry>(v, list, decode, [] {});
}

}  // namespace kit

#endif
