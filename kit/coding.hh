// The coding dispatch (`encode`/`decode` by coding number) of every value class that has a
// coding, and the per-type coder entry points (`T_encoder`/`T_decoder`) that take the coding by
// name. Written once; a value class gets them by deriving from CodedBase.
#ifndef KIT_CODING_HH
#define KIT_CODING_HH

#include "ber.hh"
#include "codec_base/descriptor.hh"
#include "codec_base/error_context.hh"
#include "oer.hh"
#include "per/per_buffer.hh"
#include "per/per_builtin.hh"
#include "raw_writer.hh"

#include <TTCN3.hh>

#include <cstdarg>
#include <type_traits>
#include <utility>

namespace kit {

// Which codings a type has, as a set of runtime coding numbers.
enum Codings : unsigned {
  NO_CODINGS = 0,
  ASN1_CODINGS = (1u << TTCN_EncDec::CT_BER) | (1u << TTCN_EncDec::CT_PER) | (1u << TTCN_EncDec::CT_JSON) |
                 (1u << TTCN_EncDec::CT_OER),
  RAW_CODINGS = 1u << TTCN_EncDec::CT_RAW,
};

// PER coders: a class of ours has PER_encode/PER_decode members; the built-in types get theirs
// from the PER layer as free functions per_encode(value, descriptor, buffer, option).
template <class T, class = void>
struct has_member_per : std::false_type {};
template <class T>
struct has_member_per<T, std::void_t<decltype(std::declval<const T&>().PER_encode(
                             std::declval<const TTCN_Typedescriptor_t&>(), std::declval<TTCN_Buffer&>(), 0))>>
    : std::true_type {};

template <class T, class = void>
struct has_free_per : std::false_type {};
template <class T>
struct has_free_per<T, std::void_t<decltype(per_encode(std::declval<const T&>(), std::declval<const Descriptor&>(),
                                                       std::declval<TTCN_Buffer&>(), 0))>> : std::true_type {};

// Whether a coder reported an error since the watch began. The runtime keeps only the last
// error: each report replaces its text with a newly made one, so a text other than the one at
// the start (and a type other than none) is a report made since.
class ErrorWatch {
public:
  ErrorWatch() : text_(TTCN_EncDec::get_error_str()) {}
  bool reported() const {
    return TTCN_EncDec::get_last_error_type() != TTCN_EncDec::ET_NONE && TTCN_EncDec::get_error_str() != text_;
  }

private:
  const char* text_;
};

// The wrappers around every field's and element's coder are declared inline: a type's own unit
// instantiates its whole coding dispatch, which calls them too, so they are no longer called
// once, and the compiler's limit for functions not declared inline then leaves a call at every
// field and element.
template <class T>
inline void per_encode_value(const T& v, const Descriptor& td, TTCN_Buffer& buf, int opt) {
  // A value whose encoding reports an error (and goes on, as a warning or ignored) leaves no
  // octets: a SEQUENCE's presence bit and the fields before the refused one are taken back with
  // it, and so, level by level, is every enclosing value (DESIGN decision 5).
  const ErrorWatch watch;
  const per::WriteMark start = per::mark(buf);
  if constexpr (has_member_per<T>::value)
    v.PER_encode(td, buf, opt);
  else if constexpr (has_free_per<T>::value)
    per_encode(v, td, buf, opt);
  else
    kit::coding_error_internal("No PER coder available for type '%s'.", td.name);
  if (watch.reported()) per::rewind(buf, start);
}
template <class T>
inline void per_decode_value(T& v, const Descriptor& td, TTCN_Buffer& buf, int opt) {
  if constexpr (has_member_per<T>::value)
    v.PER_decode(td, buf, opt);
  else if constexpr (has_free_per<T>::value)
    per_decode(v, td, buf, opt);
  else
    kit::coding_error_internal("No PER coder available for type '%s'.", td.name);
}

// The PER branch of `encode` and `decode`, the same for a whole value and for an entry point's
// built-in value: the error context, the descriptor's PER part, and on decoding the final
// alignment, skipped when the input ended inside the value (what was decoded stays).
template <class T>
inline void per_encode_whole(const T& v, const Descriptor& td, TTCN_Buffer& buf, int opt) {
  const LazyContext ec(&whole_context, td.name, (size_t)WholeCoding::per_encoding);
  if (!td.per) kit::coding_error_internal("No PER descriptor available for type '%s'.", td.name);
  per_encode_value(v, td, buf, opt);
}
template <class T>
inline void per_decode_whole(T& v, const Descriptor& td, TTCN_Buffer& buf, int opt) {
  const LazyContext ec(&whole_context, td.name, (size_t)WholeCoding::per_decoding);
  if (!td.per) kit::coding_error_internal("No PER descriptor available for type '%s'.", td.name);
  try {
    per_decode_value(v, td, buf, opt);
    PER_octet_align(buf, false);
  } catch (const PER_Buffer_Exception&) {
  }
}

// The base of every value class: the plain runtime base for types without coding, the
// coding dispatch for the others.
template <class D>
class Codec : public Base_Type {
public:
  // `encode` of a value class: the body is the same for every coded class; only the RAW root's
  // leaf flag differs (true for enumerated and union types).
  static void encode_value(const D& v, const Descriptor& p_td, TTCN_Buffer& p_buf, int p_coding, va_list pvar);

  static void decode_value(D& v, const Descriptor& p_td, TTCN_Buffer& p_buf, int p_coding, va_list pvar);

  void encode(const Descriptor& p_td, TTCN_Buffer& p_buf, int p_coding, ...) const;
  void decode(const Descriptor& p_td, TTCN_Buffer& p_buf, int p_coding, ...);
};

template <class D>
auto Codec<D>::encode_value(const D& v, const Descriptor& p_td, TTCN_Buffer& p_buf, int p_coding, va_list pvar)
    -> void {
  switch (p_coding) {
    case TTCN_EncDec::CT_BER: {
      TTCN_EncDec_ErrorContext ec("While BER-encoding type '%s': ", p_td.name);
      unsigned BER_coding = va_arg(pvar, unsigned);
      Base_Type::BER_encode_chk_coding(BER_coding);
      ASN_BER_TLV_t* tlv = v.BER_encode_TLV(p_td, BER_coding);
      tlv->put_in_buffer(p_buf);
      ASN_BER_TLV_t::destruct(tlv);
      break;
    }
    case TTCN_EncDec::CT_PER:
      per_encode_whole(v, p_td, p_buf, va_arg(pvar, int));
      break;
    case TTCN_EncDec::CT_RAW: {
      const FixedContext ec(whole_context_text(WholeCoding::raw_encoding, p_td.name));
      if (!p_td.raw) kit::coding_error_internal("No RAW descriptor available for type '%s'.", p_td.name);
      // Straight into the buffer where the direct writer takes the value (raw_writer.hh);
      // otherwise, and for every value that reports an error, the runtime's tree.
      if (raw::write_whole(v, p_td, p_buf)) break;
      RAW_enc_tr_pos rp;
      rp.level = 0;
      rp.pos = NULL;
      RAW_enc_tree root(D::raw_leaf, NULL, &rp, 1, p_td.raw);
      v.RAW_encode(p_td, root);
      root.put_to_buf(p_buf);
      break;
    }
    case TTCN_EncDec::CT_TEXT: {
      TTCN_EncDec_ErrorContext ec("While TEXT-encoding type '%s': ", p_td.name);
      if (!p_td.text) kit::coding_error_internal("No TEXT descriptor available for type '%s'.", p_td.name);
      v.TEXT_encode(p_td, p_buf);
      break;
    }
    case TTCN_EncDec::CT_XER: {
      TTCN_EncDec_ErrorContext ec("While XER-encoding type '%s': ", p_td.name);
      unsigned XER_coding = va_arg(pvar, unsigned);
      Base_Type::XER_encode_chk_coding(XER_coding, p_td);
      v.XER_encode(*p_td.xer, p_buf, XER_coding, 0, 0, 0);
      p_buf.put_c('\n');
      break;
    }
    case TTCN_EncDec::CT_JSON: {
      TTCN_EncDec_ErrorContext ec("While JSON-encoding type '%s': ", p_td.name);
      if (!p_td.json) kit::coding_error_internal("No JSON descriptor available for type '%s'.", p_td.name);
      JSON_Tokenizer tok(va_arg(pvar, int) != 0);
      v.JSON_encode(p_td, tok, FALSE);
      p_buf.put_s(tok.get_buffer_length(), (const unsigned char*)tok.get_buffer());
      break;
    }
    case TTCN_EncDec::CT_OER: {
      TTCN_EncDec_ErrorContext ec("While OER-encoding type '%s': ", p_td.name);
      if (!p_td.oer) kit::coding_error_internal("No OER descriptor available for type '%s'.", p_td.name);
      v.OER_encode(p_td, p_buf);
      break;
    }
    default:
      TTCN_error("Unknown coding method requested to encode type '%s'", p_td.name);
  }
}

template <class D>
auto Codec<D>::decode_value(D& v, const Descriptor& p_td, TTCN_Buffer& p_buf, int p_coding, va_list pvar) -> void {
  switch (p_coding) {
    case TTCN_EncDec::CT_BER:
      BerComponents::decode_whole(v, p_td, p_buf, va_arg(pvar, unsigned));
      break;
    case TTCN_EncDec::CT_PER:
      per_decode_whole(v, p_td, p_buf, va_arg(pvar, int));
      break;
    case TTCN_EncDec::CT_RAW: {
      const FixedContext ec(whole_context_text(WholeCoding::raw_decoding, p_td.name));
      if (!p_td.raw) kit::coding_error_internal("No RAW descriptor available for type '%s'.", p_td.name);
      raw_order_t r_order = p_td.raw->top_bit_order == TOP_BIT_LEFT ? ORDER_LSB : ORDER_MSB;
      int rawr = v.RAW_decode(p_td, p_buf, p_buf.get_len() * 8, r_order);
      if (rawr < 0) {
        switch (-rawr) {
          case TTCN_EncDec::ET_INCOMPL_MSG:
          case TTCN_EncDec::ET_LEN_ERR:
            kit::coding_error((TTCN_EncDec::error_type_t)-rawr,
                              "Can not decode type '%s', because incomplete message was received", p_td.name);
            break;
          default:
            kit::coding_error(TTCN_EncDec::ET_INVAL_MSG,
                              "Can not decode type '%s', because invalid message was received", p_td.name);
            break;
        }
      }
      break;
    }
    case TTCN_EncDec::CT_TEXT: {
      Limit_Token_List limit;
      TTCN_EncDec_ErrorContext ec("While TEXT-decoding type '%s': ", p_td.name);
      if (!p_td.text) kit::coding_error_internal("No TEXT descriptor available for type '%s'.", p_td.name);
      const unsigned char* b_data = p_buf.get_data();
      int b_pos = p_buf.get_pos();
      bool null_added = false;
      if (p_buf.get_len() == 0 || b_data[p_buf.get_len() - 1] != '\0') {
        null_added = true;
        p_buf.set_pos(p_buf.get_len());
        p_buf.put_zero(8, ORDER_LSB);
        p_buf.set_pos(b_pos);
      }
      if (v.TEXT_decode(p_td, p_buf, limit) < 0)
        ec.error(TTCN_EncDec::ET_INCOMPL_MSG,
                 "Can not decode type '%s', because invalid or incomplete message was received", p_td.name);
      if (null_added) {
        size_t actpos = p_buf.get_pos();
        p_buf.set_pos(p_buf.get_len() - 1);
        p_buf.cut_end();
        p_buf.set_pos(actpos);
      }
      break;
    }
    case TTCN_EncDec::CT_XER: {
      TTCN_EncDec_ErrorContext ec("While XER-decoding type '%s': ", p_td.name);
      unsigned XER_coding = va_arg(pvar, unsigned);
      Base_Type::XER_encode_chk_coding(XER_coding, p_td);
      XmlReaderWrap reader(p_buf);
      for (int rd_ok = reader.Read(); rd_ok == 1; rd_ok = reader.Read()) {
        if (reader.NodeType() == XML_READER_TYPE_ELEMENT) break;
      }
      v.XER_decode(*p_td.xer, reader, XER_coding | XER_TOPLEVEL, 0, 0);
      size_t bytes = reader.ByteConsumed();
      p_buf.set_pos(bytes);
      break;
    }
    case TTCN_EncDec::CT_JSON: {
      TTCN_EncDec_ErrorContext ec("While JSON-decoding type '%s': ", p_td.name);
      if (!p_td.json) kit::coding_error_internal("No JSON descriptor available for type '%s'.", p_td.name);
      JSON_Tokenizer tok((const char*)p_buf.get_data(), p_buf.get_len());
      if (v.JSON_decode(p_td, tok, FALSE) < 0)
        ec.error(TTCN_EncDec::ET_INCOMPL_MSG,
                 "Can not decode type '%s', because invalid or incomplete message was received", p_td.name);
      p_buf.set_pos(tok.get_buf_pos());
      break;
    }
    case TTCN_EncDec::CT_OER: {
      TTCN_EncDec_ErrorContext ec("While OER-decoding type '%s': ", p_td.name);
      if (!p_td.oer) kit::coding_error_internal("No OER descriptor available for type '%s'.", p_td.name);
      OER_struct p_oer;
      v.OER_decode(p_td, p_buf, p_oer);
      break;
    }
    default:
      TTCN_error("Unknown coding method requested to decode type '%s'", p_td.name);
  }
}

template <class D>
auto Codec<D>::encode(const Descriptor& p_td, TTCN_Buffer& p_buf, int p_coding, ...) const -> void {
  va_list pvar;
  va_start(pvar, p_coding);
  encode_value(static_cast<const D&>(*this), p_td, p_buf, p_coding, pvar);
  va_end(pvar);
}

template <class D>
auto Codec<D>::decode(const Descriptor& p_td, TTCN_Buffer& p_buf, int p_coding, ...) -> void {
  va_list pvar;
  va_start(pvar, p_coding);
  decode_value(static_cast<D&>(*this), p_td, p_buf, p_coding, pvar);
  va_end(pvar);
}

template <class D, unsigned codings>
using CodedBase = std::conditional_t<codings == NO_CODINGS, Base_Type, Codec<D>>;

// Coding numbers and the extra value from a coding name. "PER" is ours (the runtime we run on
// does not know it) and always the aligned variant; every other name is the runtime's.
void coding_from_name(const UNIVERSAL_CHARSTRING& coding_name, TTCN_EncDec::coding_t* coding, unsigned int* extra,
                      boolean encode);

// Refuses a coding the type does not support, naming the type as the entry point's message does
// ("@HNBAP-IEs.Cause", or "integer" for a field of a built-in type, or "open type").
void check_entry_coding(TTCN_EncDec::coding_t coding, unsigned supported, const char* type_text,
                        const UNIVERSAL_CHARSTRING& coding_name);

// The codings a value class supports; built-in types in a field take the codings of their
// enclosing type's module.
template <class T>
struct encode_one {
  static void encode(const T& v, const Descriptor& td, TTCN_Buffer& buf, TTCN_EncDec::coding_t coding, unsigned extra) {
    if (coding == TTCN_EncDec::CT_PER) {
      per_encode_whole(v, td, buf, (int)extra);
    } else {
      v.encode(td, buf, coding, extra);
    }
  }
  static void decode(T& v, const Descriptor& td, TTCN_Buffer& buf, TTCN_EncDec::coding_t coding, unsigned extra) {
    if (coding == TTCN_EncDec::CT_PER) {
      per_decode_whole(v, td, buf, (int)extra);
    } else if (coding == TTCN_EncDec::CT_RAW && td.raw && td.raw->fieldlength > (int)(buf.get_len() * 8)) {
      // A field of fixed width (the entry point of a PFCP field) longer than the input: the
      // runtime's decoders of fixed-size strings would go on past the octets they allocate.
      TTCN_EncDec_ErrorContext ec("While RAW-decoding type '%s': ", td.name);
      kit::coding_error(TTCN_EncDec::ET_LEN_ERR, "There is not enough bits in the buffer to decode type %s.", td.name);
    } else if (coding == TTCN_EncDec::CT_BER) {
      // The runtime's own BER decoding of a built-in type would decode a cut-off TLV.
      BerComponents::decode_whole(v, td, buf, extra);
    } else if (coding == TTCN_EncDec::CT_OER && is_builtin_oer<T>::value) {
      // The runtime's own OER decoders trust the lengths they read: keep them inside the input.
      TTCN_EncDec_ErrorContext ec("While OER-decoding type '%s': ", td.name);
      OER_struct state;
      oer_decode_component(v, td, buf, state);
    } else {
      v.decode(td, buf, coding, extra);
    }
  }
};

// Encoder entry point: value, output octets, coding name.
template <class T>
void encoder_entry(const T& input_value, OCTETSTRING& output_stream, const UNIVERSAL_CHARSTRING& coding_name,
                   const Descriptor& td, unsigned supported, const char* type_text) {
  TTCN_EncDec::coding_t coding;
  unsigned int extra = 0;
  coding_from_name(coding_name, &coding, &extra, TRUE);
  check_entry_coding(coding, supported, type_text, coding_name);
  TTCN_Buffer ttcn_buffer;
  encode_one<T>::encode(input_value, td, ttcn_buffer, coding, extra);
  ttcn_buffer.get_string(output_stream);
}

// Decoder entry point: 0 on success (the undecoded rest written back into the input),
// 2 for incomplete input, 1 for any other error.
INTEGER decoder_result(TTCN_Buffer& ttcn_buffer, OCTETSTRING& input_stream);

// Unions (union.hh): an open type decoded at its own entry point stays unbound, and is reported.
template <class T, class = void>
struct has_open_type_report : std::false_type {};
template <class T>
struct has_open_type_report<T, std::void_t<decltype(std::declval<const T&>().report_unresolved_open_type())>>
    : std::true_type {};

template <class T>
INTEGER decoder_entry(OCTETSTRING& input_stream, T& output_value, const UNIVERSAL_CHARSTRING& coding_name,
                      const Descriptor& td, unsigned supported, const char* type_text) {
  TTCN_EncDec::coding_t coding;
  unsigned int extra = 0;
  coding_from_name(coding_name, &coding, &extra, FALSE);
  check_entry_coding(coding, supported, type_text, coding_name);
  TTCN_Buffer ttcn_buffer(input_stream);
  // A stale error from an earlier coding must not turn this decoding into a failure.
  TTCN_EncDec::clear_error();
  encode_one<T>::decode(output_value, td, ttcn_buffer, coding, extra);
  if constexpr (has_open_type_report<T>::value) {
    // What was decoded is an open-type field; nothing here can choose its alternative.
    if (TTCN_EncDec::get_last_error_type() == TTCN_EncDec::ET_NONE) output_value.report_unresolved_open_type();
  }
  return decoder_result(ttcn_buffer, input_stream);
}

}  // namespace kit

// Declaration and definition of a type's (or field's) pair of coder entry points.
#define KIT_DECLARE_CODERS(name, value_type)                                     \
  void name##_encoder(const value_type& input_value, OCTETSTRING& output_stream, \
                      const UNIVERSAL_CHARSTRING& coding_name);                  \
  INTEGER name##_decoder(OCTETSTRING& input_stream, value_type& output_value, const UNIVERSAL_CHARSTRING& coding_name)

#define KIT_DEFINE_CODERS(name, value_type, descr, codings, type_text)                             \
  void name##_encoder(const value_type& input_value, OCTETSTRING& output_stream,                   \
                      const UNIVERSAL_CHARSTRING& coding_name) {                                   \
    kit::encoder_entry(input_value, output_stream, coding_name, descr, codings, type_text);        \
  }                                                                                                \
  INTEGER name##_decoder(OCTETSTRING& input_stream, value_type& output_value,                      \
                         const UNIVERSAL_CHARSTRING& coding_name) {                                \
    return kit::decoder_entry(input_stream, output_value, coding_name, descr, codings, type_text); \
  }

#endif
