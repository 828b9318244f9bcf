// Enumerated types: a value holds one item number (or the unknown or unbound number);
// its template holds one number as its specific value.
//
// A concrete type is an info struct and two aliases:
//   struct Criticality_info {
//     enum enum_type { reject = 0, ignore = 1, notify = 2, UNKNOWN_VALUE = 3, UNBOUND_VALUE = 4 };
//     static constexpr kit::EnumItem items[] = { {"reject", 0}, {"ignore", 1}, {"notify", 2} };
//     static constexpr const kit::Descriptor& descr = Criticality_descr_;
//     static constexpr kit::Codings codings = kit::ASN1_CODINGS;
//     static constexpr int per_root_width = 2;  // PER: bits of the root index (per_enumerated.hh)
//   };
//   using Criticality = kit::Enumerated<Criticality_info>;
//   using Criticality_template = kit::EnumeratedTemplate<Criticality_info>;
#ifndef KIT_ENUMERATED_HH
#define KIT_ENUMERATED_HH

#include "coding.hh"
#include "oer.hh"
#include "per/per_enumerated.hh"
#include "template_core.hh"

#include <climits>
#include <cstring>
#include <iterator>

namespace kit {

// Implements TTCN-3 enumerated values and their templates once, over an info struct that supplies
// the item table, the descriptor and the codings. A value is a bare number checked against the
// table; comparisons, conversions and coders go through the same few lookups, so adding an item is
// a change to the table and enum only. BER and OER decoders turn a number without an item into the
// unknown value, while encoders for BER, JSON and OER refuse to write it. The template class
// supplies only what concerns its single number, as static hooks called by the shared template
// core, and reads values through raw_value so that unknown ones can be matched without an error.
struct EnumItem {
  const char* name;
  // The number that is stored, compared and encoded, not the position in the table; lookups search
  // for it, so the items need not be numbered without gaps.
  int number;
};

// Declared ahead because the value class names it as its template_type, while the template's own
// definition needs the value class.
template <class Info>
class EnumeratedTemplate;

// PER of a type whose table gives its root's width (the ASN.1 types); the others have no PER
// coding, and nothing calls their PER coders.
template <class Info, class = void>
struct has_per_root_width : std::false_type {};
// Chosen by substitution: void_t is well formed only if the info struct has a per_root_width
// member, otherwise the false primary above applies. Only the member's presence counts here, not
// its value.
template <class Info>
struct has_per_root_width<Info, std::void_t<decltype(Info::per_root_width)>> : std::true_type {};

// Deriving from Info puts the enumerators in the scope of the value class, so an item can be
// written as Criticality::reject.
template <class Info>
class Enumerated : public CodedBase<Enumerated<Info>, Info::codings>, public Info {
  using Base = CodedBase<Enumerated<Info>, Info::codings>;

public:
  using enum_type = typename Info::enum_type;
  using template_type = EnumeratedTemplate<Info>;
  static constexpr bool raw_leaf = true;  // the RAW root of an enumerated value is a leaf

private:
  // There is no separate bound flag: boundness is a comparison with UNBOUND_VALUE. An info struct
  // must therefore give UNKNOWN_VALUE and UNBOUND_VALUE numbers that no item uses, like 3 and 4
  // beside the items 0 to 2 of Criticality.
  enum_type enum_value;

public:
  static const char* type_name() { return Info::descr.name; }

  Enumerated() : enum_value(Info::UNBOUND_VALUE) {}
  // An integer must be the number of an item, so 3 and 4 are refused for Criticality even though
  // they are the numbers of its unknown and unbound values.
  Enumerated(int other_value) {
    if (!is_valid_enum(other_value))
      TTCN_error("Initializing a variable of enumerated type %s with invalid numeric value %d.", type_name(),
                 other_value);
    enum_value = (enum_type)other_value;
  }
  // Takes the number unchecked, unlike the integer form; this lets the unknown value be wrapped,
  // which the template's match relies on.
  Enumerated(enum_type other_value) : enum_value(other_value) {}
  // Only an unbound source is an error; the unknown value is bound and is copied like any item.
  Enumerated(const Enumerated& other_value) : Base() {
    if (other_value.enum_value == Info::UNBOUND_VALUE)
      TTCN_error("Copying an unbound value of enumerated type %s.", type_name());
    enum_value = other_value.enum_value;
  }

  Enumerated& operator=(int other_value);
  Enumerated& operator=(enum_type other_value);
  Enumerated& operator=(const Enumerated& other_value);

  boolean operator==(enum_type other_value) const;
  boolean operator==(int other_value) const;
  boolean operator==(const Enumerated& other_value) const;
  boolean operator!=(enum_type other_value) const;
  boolean operator!=(int other_value) const;
  boolean operator!=(const Enumerated& other_value) const;
  boolean operator<(enum_type other_value) const;
  boolean operator<(int other_value) const;
  boolean operator<(const Enumerated& other_value) const;
  boolean operator>(enum_type other_value) const;
  boolean operator>(int other_value) const;
  boolean operator>(const Enumerated& other_value) const;

  // Lookups over Info::items. They are static, so the template class uses them too, without having
  // a value at hand.
  static const char* enum_to_str(enum_type enum_par);
  static enum_type str_to_enum(const char* str_par, const int* int_par = NULL, const int* int_par2 = NULL);
  static boolean is_valid_enum(int int_par);
  static int enum2int(enum_type enum_par);
  static int enum2int(const Enumerated& enum_par);
  int as_int() const;
  void int2enum(int int_val);

  // Stops only on the unbound value. The unknown value passes through here, whereas enum2int and
  // as_int refuse it as well.
  operator enum_type() const {
    if (enum_value == Info::UNBOUND_VALUE)
      TTCN_error("Using the value of an unbound variable of enumerated type %s.", type_name());
    return enum_value;
  }
  // The stored number as it is (unbound and unknown included), for the kit's own code.
  enum_type raw_value() const { return enum_value; }

  // Bound and value mean the same for a single number, and both hold for the unknown value too.
  boolean is_bound() const { return enum_value != Info::UNBOUND_VALUE; }
  boolean is_value() const { return enum_value != Info::UNBOUND_VALUE; }
  void clean_up() { enum_value = Info::UNBOUND_VALUE; }
  // Nothing to do: an enumerated value has no optional fields that could be set to omit.
  void set_implicit_omit() {}
  const TTCN_Typedescriptor_t* get_descriptor() const { return &Info::descr; }

  void log() const;

  void set_param(Module_Param& param);

  void encode_text(Text_Buf& text_buf) const;
  void decode_text(Text_Buf& text_buf);

  // BER
  ASN_BER_TLV_t* BER_encode_TLV(const TTCN_Typedescriptor_t& p_td, unsigned p_coding) const;
  boolean BER_decode_TLV(const TTCN_Typedescriptor_t& p_td, const ASN_BER_TLV_t& p_tlv, unsigned L_form);

  // PER (aligned): the extension bit of an extensible type, then the root index in the type's
  // root width or the addition index as a normally small number (per/per_enumerated.hh).
  void PER_encode(const TTCN_Typedescriptor_t&, TTCN_Buffer& p_buf, int p_opt) const {
    // The branch must be `if constexpr`: for a type without a root width the call into EnumPer is
    // then not instantiated, so the class still compiles for types that have no PER coding.
    if constexpr (has_per_root_width<Info>::value)
      per::EnumPer<Info>::encode(enum_value, type_name(), p_buf, p_opt);
    else
      kit::coding_error_internal("No PER coder available for type '%s'.", type_name());
  }
  // An index beyond the root leaves the value as it was; an addition this type does not know
  // (one of a later release) is the unknown value.
  void PER_decode(const TTCN_Typedescriptor_t&, TTCN_Buffer& p_buf, int p_opt) {
    if constexpr (has_per_root_width<Info>::value) {
      // UNKNOWN_VALUE is handed in as the result for an addition without an item. A negative
      // result means that there is no value to store, which the next line tests.
      int number = per::EnumPer<Info>::decode(p_buf, p_opt, Info::UNKNOWN_VALUE);
      if (number >= 0) enum_value = (enum_type)number;
    } else {
      kit::coding_error_internal("No PER coder available for type '%s'.", type_name());
    }
  }

  // JSON: the item's name as a string (no descriptor of ours sets the JSON options).
  int JSON_encode(const TTCN_Typedescriptor_t&, JSON_Tokenizer& p_tok, boolean = FALSE) const;
  int JSON_decode(const TTCN_Typedescriptor_t&, JSON_Tokenizer& p_tok, boolean p_silent, boolean = FALSE, int = 0);

  // OER: 0..127 in one octet, anything else as its two's complement behind an octet that has
  // the top bit set and the count of those octets below it.
  int OER_encode(const TTCN_Typedescriptor_t&, TTCN_Buffer& p_buf) const;
  // The input is only read: it may be shared with the caller's octets.
  int OER_decode(const TTCN_Typedescriptor_t& p_td, TTCN_Buffer& p_buf, OER_struct&);

private:
  // Taken from the PER helper but used by the BER and OER decoders, where it decides whether a
  // number without an item is reported as an error or quietly kept as unknown.
  static constexpr bool is_extensible = per::EnumPer<Info>::extensible;

  // A number this type has no item for is a value of a later release when the type is
  // extensible; it is kept as the unknown value, which is bound and equals no item.
  static enum_type known_or_unknown(int number);

  // An unknown value has no encoding: it is reported (class 1, so the encoding ends unless the
  // behaviour says otherwise) and nothing is written for it.
  bool check_known() const;

  void check_left() const;
  void check_right() const;
  static void check_right_int(int other_value);
};

template <class Info>
auto Enumerated<Info>::operator=(int other_value) -> Enumerated& {
  // The check comes before the store, so a refused number leaves the old value in place.
  if (!is_valid_enum(other_value))
    TTCN_error("Assigning unknown numeric value %d to a variable of enumerated type %s.", other_value, type_name());
  enum_value = (enum_type)other_value;
  return *this;
}

template <class Info>
auto Enumerated<Info>::operator=(enum_type other_value) -> Enumerated& {
  // No check here: the unknown and unbound numbers are stored as given.
  enum_value = other_value;
  return *this;
}

template <class Info>
auto Enumerated<Info>::operator=(const Enumerated& other_value) -> Enumerated& {
  // An unbound value cannot be passed on by assignment; clean_up is the way to make a variable
  // unbound.
  if (other_value.enum_value == Info::UNBOUND_VALUE)
    TTCN_error("Assignment of an unbound value of enumerated type %s.", type_name());
  enum_value = other_value.enum_value;
  return *this;
}

template <class Info>
auto Enumerated<Info>::operator==(enum_type other_value) const -> boolean {
  // Only the left side is checked in this form. An enumerator on the right is compared as it is,
  // so comparing with UNKNOWN_VALUE tells whether a decoded value was unknown.
  check_left();
  return enum_value == other_value;
}

template <class Info>
auto Enumerated<Info>::operator==(int other_value) const -> boolean {
  check_left();
  // An integer without an item is an error and not merely unequal: comparing a Criticality with 7
  // stops instead of answering FALSE.
  check_right_int(other_value);
  return enum_value == other_value;
}

template <class Info>
auto Enumerated<Info>::operator==(const Enumerated& other_value) const -> boolean {
  // Both sides must be bound, but either may be unknown; two unknown values compare equal,
  // whatever numbers they were decoded from, since those numbers are not kept.
  check_left();
  other_value.check_right();
  return enum_value == other_value.enum_value;
}

template <class Info>
auto Enumerated<Info>::operator!=(enum_type other_value) const -> boolean {
  // Goes through operator==, so the inequality forms stop on the same operands as the equality
  // forms and cannot drift from them.
  return !(*this == other_value);
}

template <class Info>
auto Enumerated<Info>::operator!=(int other_value) const -> boolean {
  return !(*this == other_value);
}

template <class Info>
auto Enumerated<Info>::operator!=(const Enumerated& other_value) const -> boolean {
  return !(*this == other_value);
}

template <class Info>
auto Enumerated<Info>::operator<(enum_type other_value) const -> boolean {
  check_left();
  // Order is that of the numbers, not of the table's rows. The unknown value takes part with its
  // own number, so in Criticality it (3) is greater than notify (2).
  return enum_value < other_value;
}

template <class Info>
auto Enumerated<Info>::operator<(int other_value) const -> boolean {
  check_left();
  check_right_int(other_value);
  return enum_value < other_value;
}

template <class Info>
auto Enumerated<Info>::operator<(const Enumerated& other_value) const -> boolean {
  check_left();
  // As for equality, an unbound right operand is an error, so the number of UNBOUND_VALUE never
  // takes part in this ordering.
  other_value.check_right();
  return enum_value < other_value.enum_value;
}

template <class Info>
auto Enumerated<Info>::operator>(enum_type other_value) const -> boolean {
  check_left();
  return enum_value > other_value;
}

template <class Info>
auto Enumerated<Info>::operator>(int other_value) const -> boolean {
  check_left();
  check_right_int(other_value);
  return enum_value > other_value;
}

template <class Info>
auto Enumerated<Info>::operator>(const Enumerated& other_value) const -> boolean {
  check_left();
  other_value.check_right();
  return enum_value > other_value.enum_value;
}

template <class Info>
auto Enumerated<Info>::enum_to_str(enum_type enum_par) -> const char* {
  // A linear search; the returned name belongs to the static table and must not be freed. Numbers
  // without an item, the unknown and unbound ones among them, give the fixed text below, so the
  // result is never null.
  for (const EnumItem& item : Info::items)
    if (item.number == enum_par) return item.name;
  return "<unknown>";
}

template <class Info>
auto Enumerated<Info>::str_to_enum(const char* str_par, const int* int_par, const int* int_par2) -> enum_type {
  // The name is searched only when neither integer is given; a call that passes one of them gets
  // the unknown value. Names must match exactly, case included.
  if (int_par == NULL && int_par2 == NULL) {
    for (const EnumItem& item : Info::items)
      if (!strcmp(str_par, item.name)) return (enum_type)item.number;
  }
  // A name that is not found is no error here. Callers have to test the result with is_valid_enum,
  // as set_param and JSON_decode do.
  return Info::UNKNOWN_VALUE;
}

template <class Info>
auto Enumerated<Info>::is_valid_enum(int int_par) -> boolean {
  // The one test of what counts as an item. It is false for the unknown and unbound numbers as
  // long as no item shares them, and the coders and checks of both classes rely on that.
  for (const EnumItem& item : Info::items)
    if (item.number == int_par) return TRUE;
  return FALSE;
}

template <class Info>
auto Enumerated<Info>::enum2int(enum_type enum_par) -> int {
  // Neither number may leave as an integer, since a caller could not tell it from an item's
  // number: for Criticality the unknown value would come out as a plain 3.
  if (enum_par == Info::UNBOUND_VALUE || enum_par == Info::UNKNOWN_VALUE)
    TTCN_error("The argument of function enum2int() is an %s value of enumerated type %s.",
               enum_par == Info::UNBOUND_VALUE ? "unbound" : "invalid", type_name());
  return enum_par;
}

template <class Info>
auto Enumerated<Info>::enum2int(const Enumerated& enum_par) -> int {
  // Passes the stored number directly. The conversion operator would stop on an unbound value
  // first, with a different message.
  return enum2int(enum_par.enum_value);
}

template <class Info>
auto Enumerated<Info>::as_int() const -> int {
  return enum2int(enum_value);
}

template <class Info>
auto Enumerated<Info>::int2enum(int int_val) -> void {
  if (!is_valid_enum(int_val))
    TTCN_error("Assigning invalid numeric value %d to a variable of enumerated type %s.", int_val, type_name());
  enum_value = (enum_type)int_val;
}

template <class Info>
auto Enumerated<Info>::log() const -> void {
  // Unbound gets the logger's own notation; an unknown value is logged with the text from
  // enum_to_str and its number.
  if (enum_value == Info::UNBOUND_VALUE)
    TTCN_Logger::log_event_unbound();
  else
    TTCN_Logger::log_event_enum(enum_to_str(enum_value), enum_value);
}

template <class Info>
auto Enumerated<Info>::set_param(Module_Param& param) -> void {
  param.basic_check(Module_Param::BC_VALUE, "enumerated value");
  if (param.get_type() != Module_Param::MP_Enumerated) param.type_error("enumerated value", type_name());
  enum_type new_value = str_to_enum(param.get_enumerated());
  // Catches the unknown value that str_to_enum returns for a name missing from the table; the
  // stored value is replaced only after this test.
  if (!is_valid_enum(new_value)) param.error("Invalid enumerated value for type %s.", type_name());
  enum_value = new_value;
}

template <class Info>
auto Enumerated<Info>::encode_text(Text_Buf& text_buf) const -> void {
  // Only the unbound value is refused here; the number itself is pushed, not the item's position
  // or name.
  if (enum_value == Info::UNBOUND_VALUE)
    TTCN_error("Text encoder: Encoding an unbound value of enumerated type %s.", type_name());
  text_buf.push_int(enum_value);
}

template <class Info>
auto Enumerated<Info>::decode_text(Text_Buf& text_buf) -> void {
  enum_value = (enum_type)text_buf.pull_int().get_val();
  // Stricter than the BER and OER decoders: a number without an item is an error even for an
  // extensible type, and is not turned into the unknown value.
  if (!is_valid_enum(enum_value))
    TTCN_error("Text decoder: Unknown numeric value %d was received for enumerated type %s.", enum_value, type_name());
}

template <class Info>
auto Enumerated<Info>::BER_encode_TLV(const TTCN_Typedescriptor_t& p_td, unsigned p_coding) const -> ASN_BER_TLV_t* {
  Base_Type::BER_chk_descr(p_td);
  // A null result means the value is bound and still has to be encoded; otherwise the returned TLV
  // already stands for the unbound value and skips the block below.
  ASN_BER_TLV_t* new_tlv = Base_Type::BER_encode_chk_bound(is_bound());
  if (!new_tlv) {
    // Returns before ASN_BER_V2TLV, so no tag is put around a value that was not written.
    if (!check_known()) return ASN_BER_TLV_t::construct();  // nothing of the value is written
    new_tlv = Base_Type::BER_encode_TLV_INTEGER(p_coding, (int)enum_value);
  }
  new_tlv = ASN_BER_V2TLV(new_tlv, p_td, p_coding);
  return new_tlv;
}

template <class Info>
auto Enumerated<Info>::BER_decode_TLV(const TTCN_Typedescriptor_t& p_td, const ASN_BER_TLV_t& p_tlv, unsigned L_form)
    -> boolean {
  // Cleared first, so that the early return below leaves the variable unbound and not with the
  // value from before the decoding.
  enum_value = Info::UNBOUND_VALUE;
  Base_Type::BER_chk_descr(p_td);
  ASN_BER_TLV_t stripped_tlv;
  Base_Type::BER_decode_strip_tags(*p_td.ber, p_tlv, L_form, stripped_tlv);
  TTCN_EncDec_ErrorContext ec("While decoding ENUMERATED type %s: ", p_td.name);
  int tmp_mfr = Info::UNKNOWN_VALUE;  // what an integer the runtime could not read leaves
  if (!Base_Type::BER_decode_TLV_INTEGER(stripped_tlv, L_form, tmp_mfr)) return FALSE;
  // Only a type that is not extensible reports the number. If the error behaviour lets decoding go
  // on, the next line still stores the unknown value.
  if (!is_valid_enum(tmp_mfr) && !is_extensible) Base_Type::BER_decode_chk_enum_valid(p_td, FALSE, tmp_mfr);
  // The raw integer must not be stored directly: a received 4 would make a Criticality look
  // unbound, while this turns it into the unknown value 3.
  enum_value = known_or_unknown(tmp_mfr);
  return TRUE;
}

template <class Info>
auto Enumerated<Info>::JSON_encode(const TTCN_Typedescriptor_t&, JSON_Tokenizer& p_tok, boolean) const -> int {
  if (enum_value == Info::UNBOUND_VALUE) {
    kit::coding_error(TTCN_EncDec::ET_UNBOUND, "Encoding an unbound value of enumerated type %s.", type_name());
    return -1;
  }
  // Comes after the unbound test, because check_known would also reject an unbound value, but with
  // the message for an unknown one.
  if (!check_known()) return -1;
  char* quoted = mprintf("\"%s\"", enum_to_str(enum_value));
  int written = p_tok.put_next_token(JSON_TOKEN_STRING, quoted);
  // mprintf allocates the quoted text, so it has to be released here, once the tokenizer has
  // written it.
  Free(quoted);
  return written;
}

template <class Info>
auto Enumerated<Info>::JSON_decode(const TTCN_Typedescriptor_t&, JSON_Tokenizer& p_tok, boolean p_silent, boolean, int)
    -> int {
  json_token_t token = JSON_TOKEN_NONE;
  char* value = 0;
  size_t value_len = 0;
  size_t dec_len = p_tok.get_next_token(&token, &value, &value_len);
  // A malformed token leaves the stored value untouched. p_silent suppresses only the report; the
  // return code is the same either way.
  if (JSON_TOKEN_ERROR == token) {
    if (!p_silent)
      kit::coding_error(TTCN_EncDec::ET_INVAL_MSG, "Failed to extract valid token, invalid JSON format%s", "");
    return JSON_ERROR_FATAL;
  }
  if (JSON_TOKEN_STRING == token) {
    // The token's text still has its quotes: "reject" arrives with length 8 and the name is the 6
    // characters from index 1. Requiring more than 2 excludes an empty name and keeps the
    // subtraction from wrapping.
    if (value_len > 2 && value[0] == '"' && value[value_len - 1] == '"') {
      std::string name(value + 1, value_len - 2);
      enum_value = str_to_enum(name.c_str());
      // An unmatched name has just stored the unknown value; it falls through to the error below,
      // which resets it to unbound. Unlike BER and OER, JSON does not keep unknown values, even
      // for an extensible type.
      if (is_valid_enum(enum_value)) return (int)dec_len;
    }
    if (!p_silent)
      kit::coding_error(TTCN_EncDec::ET_INVAL_MSG, "Invalid JSON %s format, expecting %s value", "string",
                        "enumerated");
    enum_value = Info::UNBOUND_VALUE;
    return JSON_ERROR_FATAL;
  }
  // A token of another kind is not reported here, even when p_silent is false; the distinct return
  // code leaves the decision to the caller.
  enum_value = Info::UNBOUND_VALUE;
  return JSON_ERROR_INVALID_TOKEN;
}

template <class Info>
auto Enumerated<Info>::OER_encode(const TTCN_Typedescriptor_t&, TTCN_Buffer& p_buf) const -> int {
  if (enum_value == Info::UNBOUND_VALUE) {
    kit::coding_error(TTCN_EncDec::ET_UNBOUND, "Encoding an unbound value of enumerated type %s.", type_name());
    return -1;
  }
  if (!check_known()) return -1;
  // Below 128 the top bit of the single octet is clear, which is how the decoder tells this form
  // from the long one. Negative numbers need the long form as well.
  if (enum_value >= 0 && enum_value < 128) {
    p_buf.put_c((unsigned char)enum_value);
  } else {
    TTCN_Buffer buf;
    // INTEGER writes a length octet and then the two's complement octets; setting the length's top
    // bit gives the long form. For 128 the octets 02 00 80 become 82 00 80. An int needs at most
    // four octets, so the length never reaches that bit itself.
    INTEGER(enum_value).OER_encode(INTEGER_descr_, buf);
    // The cast writes into the local buffer only; the caller's buffer receives the finished octets
    // afterwards.
    const_cast<unsigned char*>(buf.get_data())[0] |= 0x80;
    p_buf.put_buf(buf);
  }
  return 0;
}

template <class Info>
auto Enumerated<Info>::OER_decode(const TTCN_Typedescriptor_t& p_td, TTCN_Buffer& p_buf, OER_struct&) -> int {
  const size_t left = p_buf.get_read_len();
  const unsigned char* uc = p_buf.get_read_data();
  size_t octets = 0;
  // The top bit marks the long form and the low seven bits count the octets after it: 0x82 gives
  // 2, while 0x05 leaves the count at 0 because it is the value itself.
  if (left >= 1 && (uc[0] & 0x80)) octets = uc[0] & 0x7F;
  // Also covers an empty buffer, where 0 < 1 holds, so uc[0] is not read further down without an
  // octet behind it. The read position and the stored value stay as they were.
  if (left < 1 + octets) {
    kit::coding_error(TTCN_EncDec::ET_INCOMPL_MSG, "Invalid or incomplete message was received.");
    return 0;
  }
  // A lone 0x80 promises a long form with no content. Without this test it would be taken below as
  // the number 128. Its one octet is consumed and the stored value is not changed.
  if (uc[0] & 0x80 && octets == 0) {
    kit::coding_error(TTCN_EncDec::ET_INVAL_MSG, "Decoded an enumerated value of zero octets for enumerated type %s.",
                      type_name());
    p_buf.increase_pos(1);
    return 0;
  }
  // Right as it stands for the short form; in the long form the call below replaces it. So 82 00
  // 80 gives 128 and 81 FF gives -1, the octets being read as signed.
  long long number = uc[0];
  if (octets > 0 && !per::to_int64(per::int_from_octets(uc + 1, octets, true), number))
    number = (long long)Info::UNKNOWN_VALUE;
  // Moves past the whole encoding before the number is judged, so what follows in the buffer can
  // still be decoded after an unknown number.
  p_buf.increase_pos(1 + octets);
  // The range test must precede the narrowing: 85 01 00 00 00 00 carries 4294967296, whose low 32
  // bits are 0, and a plain cast could turn it into the item numbered 0.
  const int as_int = number >= INT_MIN && number <= INT_MAX ? (int)number : (int)Info::UNKNOWN_VALUE;
  if (!is_valid_enum(as_int) && !is_extensible)
    kit::coding_error(TTCN_EncDec::ET_DEC_ENUM, "Unknown value '%lld' received for enumerated type '%s'.", number,
                      p_td.name);
  enum_value = known_or_unknown(as_int);
  return 0;
}

template <class Info>
auto Enumerated<Info>::known_or_unknown(int number) -> enum_type {
  return is_valid_enum(number) ? (enum_type)number : Info::UNKNOWN_VALUE;
}

template <class Info>
auto Enumerated<Info>::check_known() const -> bool {
  // Also false for the unbound value, so callers deal with that case first to have it reported
  // under its own message.
  if (is_valid_enum(enum_value)) return true;
  kit::coding_error(TTCN_EncDec::ET_UNBOUND, "Encoding an unknown value of enumerated type %s.", type_name());
  return false;
}

template <class Info>
auto Enumerated<Info>::check_left() const -> void {
  // The unknown value passes, as only an unbound operand makes a comparison meaningless.
  if (enum_value == Info::UNBOUND_VALUE)
    TTCN_error("The left operand of comparison is an unbound value of enumerated type %s.", type_name());
}

template <class Info>
auto Enumerated<Info>::check_right() const -> void {
  // Called on the right-hand object itself, so the message names the correct side of the
  // comparison.
  if (enum_value == Info::UNBOUND_VALUE)
    TTCN_error("The right operand of comparison is an unbound value of enumerated type %s.", type_name());
}

template <class Info>
auto Enumerated<Info>::check_right_int(int other_value) -> void {
  // Stricter than the checks of enumerated operands: an integer equal to the unknown number is
  // refused too, because it has no item.
  if (!is_valid_enum(other_value))
    TTCN_error("The right operand of enumerated type %s comparison is an unknown numeric value %d", type_name(),
               other_value);
}

// The core is given this class, the value class and the plain enum as the type of its single
// value; it reaches the spec_ hooks and the texts through this class, so their names and
// signatures have to fit what the core calls.
template <class Info>
class EnumeratedTemplate : public TemplateCore<EnumeratedTemplate<Info>, Enumerated<Info>, typename Info::enum_type> {
  using Core = TemplateCore<EnumeratedTemplate<Info>, Enumerated<Info>, typename Info::enum_type>;
  using V = Enumerated<Info>;

public:
  using enum_type = typename Info::enum_type;
  using value_type = V;
  using Core::Core;
  using Core::operator=;
  using Core::match;
  using Core::template_selection;

  // Initialized by position, so the order has to follow the members of TemplateTexts; a swapped
  // pair of strings would still compile and show up only as a wrong message.
  static constexpr TemplateTexts texts = {
      "Creating a template of enumerated type %s from an unbound optional field.",
      "Assignment of an unbound optional field to a template of enumerated type %s.",
      "Copying an uninitialized/unsupported template of enumerated type %s.",
      "Matching an uninitialized/unsupported template of enumerated type %s.",
      "Performing a valueof or send operation on a non-specific template of enumerated type %s.",
      "Setting an invalid type for a template of enumerated type %s.",
      "Accessing a list element in a non-list template of enumerated type %s.",
      "Index overflow in a value list template of enumerated type %s.",
      "Text encoder: Encoding an uninitialized/unsupported template of enumerated type %s.",
      "Text decoder: An unknown/unsupported selection was received for a template of enumerated type %s.",
      "enumerated template",
      false,
      false,
      false};
  static const char* type_name() { return Info::descr.name; }

  EnumeratedTemplate() {}
  EnumeratedTemplate(const EnumeratedTemplate&) = default;
  EnumeratedTemplate(int other_value) {
    // An unknown number is an error at construction, whereas assigning one to an existing template
    // gives only a warning.
    if (!V::is_valid_enum(other_value))
      TTCN_error("Initializing a template of enumerated type %s with unknown numeric value %d.", type_name(),
                 other_value);
    this->select(SPECIFIC_VALUE);
    this->single_value = (enum_type)other_value;
  }
  // Unchecked, so a template can be made for the unknown value; it then matches values decoded
  // from numbers without an item.
  EnumeratedTemplate(enum_type other_value) {
    this->select(SPECIFIC_VALUE);
    this->single_value = other_value;
  }
  EnumeratedTemplate& operator=(const EnumeratedTemplate&) = default;
  EnumeratedTemplate& operator=(int other_value);
  EnumeratedTemplate& operator=(enum_type other_value);

  boolean match(enum_type other_value, boolean = FALSE) const;
  boolean match(const V& other_value, boolean = FALSE) const;

  enum_type valueof() const;

  // The value, " with ", the template and the verdict, whatever the matching verbosity: unlike
  // the other kinds, an enumerated field does not write the path an enclosing record or list
  // has put on the runtime's match buffer (the runtime's own enumerated templates do the same,
  // and logs are compared with theirs).
  void log_match(const V& match_value, boolean = FALSE) const;

  // Hooks of the template core.
  static void spec_copy(Core& self, const Core& other) { self.single_value = other.single_value; }
  // Empty because the single value is a plain number that owns no memory.
  static void spec_clean(Core&) {}
  static boolean spec_match(const Core& self, const V& v, boolean);
  // A specific template made from the unbound number is not a value; one holding the unknown
  // number is.
  static boolean spec_is_value(const Core& self) { return self.single_value != Info::UNBOUND_VALUE; }
  static void spec_log(const Core& self);
  static void spec_encode_text(const Core& self, Text_Buf& text_buf);
  static void spec_decode_text(Core& self, Text_Buf& text_buf);
  static void spec_from_value(Core& self, const V& v);
  static void spec_assign_value(Core& self, const V& v);
  static void spec_set_param(Core& self, Module_Param& param);
};

template <class Info>
auto EnumeratedTemplate<Info>::operator=(int other_value) -> EnumeratedTemplate& {
  // Only a warning: the number is stored all the same.
  if (!V::is_valid_enum(other_value))
    TTCN_warning("Assigning unknown numeric value %d to a template of enumerated type %s.", other_value, type_name());
  // Clears what the previous selection held before the new one is set, since the template may have
  // been of another kind, such as a value list.
  this->clean_up();
  this->set_selection(SPECIFIC_VALUE);
  this->single_value = (enum_type)other_value;
  return *this;
}

template <class Info>
auto EnumeratedTemplate<Info>::operator=(enum_type other_value) -> EnumeratedTemplate& {
  this->clean_up();
  this->set_selection(SPECIFIC_VALUE);
  this->single_value = other_value;
  return *this;
}

template <class Info>
auto EnumeratedTemplate<Info>::match(enum_type other_value, boolean) const -> boolean {
  // A specific template is settled by comparing the numbers; the remaining kinds need a value
  // object, built here by the unchecked constructor so that the unknown value can be matched too.
  if (template_selection == SPECIFIC_VALUE) return this->single_value == other_value;
  return Core::match_bound(V(other_value), FALSE);
}

template <class Info>
auto EnumeratedTemplate<Info>::match(const V& other_value, boolean) const -> boolean {
  // Refused here, before the value is reduced to its number and the other overload takes over. An
  // unknown value goes on: the template for reject does not match it, a template that accepts any
  // value can.
  if (other_value.raw_value() == Info::UNBOUND_VALUE)
    TTCN_error("Matching a template of enumerated type %s with an unbound value.", type_name());
  return match(other_value.raw_value());
}

template <class Info>
auto EnumeratedTemplate<Info>::valueof() const -> enum_type {
  // Has to come first, because single_value means something only in a specific template.
  this->check_valueof();
  return this->single_value;
}

template <class Info>
auto EnumeratedTemplate<Info>::log_match(const V& match_value, boolean) const -> void {
  // The verdict is computed by the class's own match, so logging a match against an unbound value
  // ends in the same error as matching it.
  this->log_match_plain(match_value, match(match_value));
}

template <class Info>
auto EnumeratedTemplate<Info>::spec_match(const Core& self, const V& v, boolean) -> boolean {
  // Compares raw numbers; the comparison operators of the value class would stop on an unbound
  // operand.
  return self.single_value == v.raw_value();
}

template <class Info>
auto EnumeratedTemplate<Info>::spec_log(const Core& self) -> void {
  TTCN_Logger::log_event_enum(V::enum_to_str(self.single_value), self.single_value);
}

template <class Info>
auto EnumeratedTemplate<Info>::spec_encode_text(const Core& self, Text_Buf& text_buf) -> void {
  text_buf.push_int(self.single_value);
}

template <class Info>
auto EnumeratedTemplate<Info>::spec_decode_text(Core& self, Text_Buf& text_buf) -> void {
  self.single_value = (enum_type)text_buf.pull_int().get_val();
  // As with values, only the numbers of items are accepted from the text form.
  if (!V::is_valid_enum(self.single_value))
    TTCN_error("Text decoder: Unknown numeric value %d was received for a template of enumerated type %s.",
               self.single_value, type_name());
}

template <class Info>
auto EnumeratedTemplate<Info>::spec_from_value(Core& self, const V& v) -> void {
  // Serves construction, where there is no earlier content to release; the assignment hook below
  // differs by its clean_up.
  if (!v.is_bound()) TTCN_error("Creating a template from an unbound value of enumerated type %s.", type_name());
  self.select(SPECIFIC_VALUE);
  self.single_value = v.raw_value();
}

template <class Info>
auto EnumeratedTemplate<Info>::spec_assign_value(Core& self, const V& v) -> void {
  // Tested before clean_up, so a refused assignment leaves the template's previous content intact.
  if (!v.is_bound()) TTCN_error("Assignment of an unbound value of enumerated type %s to a template.", type_name());
  self.clean_up();
  self.select(SPECIFIC_VALUE);
  self.single_value = v.raw_value();
}

template <class Info>
auto EnumeratedTemplate<Info>::spec_set_param(Core& self, Module_Param& param) -> void {
  if (param.get_type() != Module_Param::MP_Enumerated) param.type_error("enumerated template", type_name());
  enum_type new_value = V::str_to_enum(param.get_enumerated());
  // str_to_enum answers a missing name with the unknown value, which would otherwise be stored as
  // a valid-looking specific value.
  if (!V::is_valid_enum(new_value)) param.error("Invalid enumerated value for type %s.", type_name());
  // The cast down is valid because the core is always the base of this class here; it gives access
  // to the enum assignment, which clears the old content and sets the selection.
  static_cast<EnumeratedTemplate&>(self) = new_value;
}

}  // namespace kit

#endif
