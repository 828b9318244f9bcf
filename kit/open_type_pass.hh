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

#include "error_context.hh"

#include <TTCN3.hh>

#include <array>
#include <cstddef>
#include <iterator>
#include <type_traits>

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

// The members' identifiers as machine numbers, taken once at the first resolution (the module's
// constants are assigned at its pre-initialisation, before anything is decoded): comparing two
// INTEGERs is a call into the runtime for each member. An identifier that is no machine number
// then is compared as an INTEGER.
struct NativeId {
  bool native;
  int value;
};
template <class Info>
const NativeId* native_ids() {
  constexpr size_t n = std::size(Info::object_set);
  static const std::array<NativeId, (n > 0 ? n : 1)> ids = [] {
    std::array<NativeId, (n > 0 ? n : 1)> t{};
    for (size_t k = 0; k < n; ++k) {
      const INTEGER& id = *Info::object_set[k].id;
      t[k] = id.is_bound() && id.is_native() ? NativeId{true, (int)id} : NativeId{false, 0};
    }
    return t;
  }();
  return ids.data();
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
    bool member_found = false;
    const NativeId* native = native_ids<Info>();
    const bool id_native = id.is_native();
    const int id_value = id_native ? (int)id : 0;
    size_t k = 0;
    for (const ObjectSetMember& member : Info::object_set) {
      const bool same = id_native && native[k].native ? native[k].value == id_value : id == *member.id;
      ++k;
      if (!same) continue;
      member_found = true;
      v.select_index(member.alternative, [&](auto I, auto& value) {
        const auto& row = U::template alternative_row<decltype(I)::value>();
        contexts.chosen(I);
        decode(row, value);
      });
      break;
    }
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
