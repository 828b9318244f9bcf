// Error contexts whose texts are made once per program, not at every coding.
//
// The runtime's TTCN_EncDec_ErrorContext formats its text (a heap string) when it is made and at
// every set_msg, although the text is read only when an error is reported. Made for every field
// of every value, that formatting was most of the cost of decoding. A FixedContext is an entry
// of the same list, so an error reports exactly the same text, but it points at a text that
// lives as long as the program (a literal, or one of the tables below, built at first use) and
// takes it back before the runtime's destructor would free it.
#ifndef KIT_ERROR_CONTEXT_HH
#define KIT_ERROR_CONTEXT_HH

#include <TTCN3.hh>

#include <array>
#include <cstddef>
#include <cstring>
#include <string>

namespace kit {

class FixedContext {
public:
  FixedContext() = default;
  explicit FixedContext(const char* text) { set(text); }
  ~FixedContext() { put_text(NULL); }
  FixedContext(const FixedContext&) = delete;
  FixedContext& operator=(const FixedContext&) = delete;

  // `text` must outlive the context.
  void set(const char* text) { put_text(text); }

private:
  // The runtime's context (8.2.0): the list links, then the text, and no virtual members.
  struct Layout {
    TTCN_EncDec_ErrorContext *prev, *next;
    char* msg;
  };
  static_assert(sizeof(TTCN_EncDec_ErrorContext) == sizeof(Layout), "unexpected TTCN_EncDec_ErrorContext layout");
  void put_text(const char* text) {
    char* const slot = const_cast<char*>(text);
    std::memcpy(reinterpret_cast<unsigned char*>(&context_) + offsetof(Layout, msg), &slot, sizeof slot);
  }

  TTCN_EncDec_ErrorContext context_;
};

// Texts made from `n` names once: `make(i)` gives the i-th. One table per call site (`Make` is a
// lambda type of its own there, in each template instance).
template <size_t N, class Make>
const char* text_of(size_t i, Make make) {
  static const std::array<std::string, N> texts = [&] {
    std::array<std::string, N> t;
    for (size_t k = 0; k < N; ++k) t[k] = make(k);
    return t;
  }();
  return texts[i].c_str();
}

// The text of the context a whole coding opens, "While <coding> type '<name>': ", made once per
// coding and type name.
enum class WholeCoding { per_encoding, per_decoding, raw_encoding, raw_decoding };
const char* whole_context_text(WholeCoding coding, const char* type_name);

}  // namespace kit

#endif
