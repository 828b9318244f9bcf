// Error contexts whose texts are made once per program, not at every coding.
//
// The runtime's TTCN_EncDec_ErrorContext formats its text (a heap string) when it is made and at
// every set_msg, although the text is read only when an error is reported. Made for every field
// of every value, that formatting was most of the cost of decoding. A FixedContext is an entry
// of the same list, so an error reports exactly the same text, but it points at a text that
// lives as long as the program (a literal, or one of the tables below, built at first use) and
// takes it back before the runtime's destructor would free it.
#ifndef CODEC_BASE_ERROR_CONTEXT_HH
#define CODEC_BASE_ERROR_CONTEXT_HH

#include <TTCN3.hh>

#include <array>
#include <cstdarg>
#include <cstddef>
#include <cstdio>
#include <cstring>
#include <memory>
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

// An entry of PER's own list of contexts, which costs two stores to open and one to close: its
// text is made only when an error is reported while it is open. A report made through
// `coding_error` or `coding_error_internal` (every report of the PER layer and of the kit's kinds
// goes through them; the RAW and BER coders, which run under no lazy entry, report to the runtime
// directly) first opens, for each lazy entry, a FixedContext with its text, outermost first, after
// the runtime's entries already open: the runtime then reports exactly what it would have if
// the lazy entries had been its own. That holds because a lazy entry is never outside one of
// the runtime's: PER's codings open only lazy entries, and whatever codings run outside a PER
// coding open theirs before it. The runtime runs one thread per process.
class LazyContext {
public:
  // Gives the entry's text, which must live as long as the program (or NULL: no text).
  using Text = const char* (*)(const void* subject, size_t index);

  explicit LazyContext(const char* text = NULL) : outer_(innermost_) {
    set(text);
    innermost_ = this;
  }
  LazyContext(Text text, const void* subject, size_t index) : outer_(innermost_) {
    set(text, subject, index);
    innermost_ = this;
  }
  ~LazyContext() { innermost_ = outer_; }
  LazyContext(const LazyContext&) = delete;
  LazyContext& operator=(const LazyContext&) = delete;

  // `text` must outlive the entry.
  void set(const char* text) { set(&literal, text, 0); }
  void set(Text text, const void* subject, size_t index) {
    text_ = text;
    subject_ = subject;
    index_ = index;
  }

  // While one lives, the lazy entries open are entries of the runtime's list as well.
  class Opened {
  public:
    Opened() {
      size_t n = 0;
      for (const LazyContext* c = innermost_; c != NULL; c = c->outer_) ++n;
      if (n == 0) return;
      entries_.reset(new FixedContext[n]);  // appended to the runtime's list in index order
      for (const LazyContext* c = innermost_; c != NULL; c = c->outer_) entries_[--n].set(c->text_(c->subject_, c->index_));
    }

  private:
    std::unique_ptr<FixedContext[]> entries_;
  };

private:
  static const char* literal(const void* text, size_t) { return static_cast<const char*>(text); }
  Text text_;
  const void* subject_;
  size_t index_;
  LazyContext* outer_;
  static inline LazyContext* innermost_ = NULL;
};

// The runtime's TTCN_EncDec_ErrorContext::error and error_internal, with the lazy entries open.
void coding_error(TTCN_EncDec::error_type_t type, const char* fmt, ...) __attribute__((__format__(__printf__, 2, 3)));
[[noreturn]] void coding_error_internal(const char* fmt, ...) __attribute__((__format__(__printf__, 1, 2)));

namespace error_detail {
inline std::string formatted(const char* fmt, va_list args) {
  va_list again;
  va_copy(again, args);
  const int n = std::vsnprintf(NULL, 0, fmt, again);
  va_end(again);
  std::string text(n > 0 ? (size_t)n : 0, '\0');
  if (n > 0) std::vsnprintf(&text[0], (size_t)n + 1, fmt, args);
  return text;
}
}  // namespace error_detail

inline void coding_error(TTCN_EncDec::error_type_t type, const char* fmt, ...) {
  va_list args;
  va_start(args, fmt);
  const std::string text = error_detail::formatted(fmt, args);
  va_end(args);
  const LazyContext::Opened opened;
  TTCN_EncDec_ErrorContext::error(type, "%s", text.c_str());
}

inline void coding_error_internal(const char* fmt, ...) {
  va_list args;
  va_start(args, fmt);
  const std::string text = error_detail::formatted(fmt, args);
  va_end(args);
  const LazyContext::Opened opened;
  TTCN_EncDec_ErrorContext::error_internal("%s", text.c_str());
}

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
// The same as a lazy entry's text: the type's name its subject, the coding its index.
inline const char* whole_context(const void* type_name, size_t coding) {
  return whole_context_text((WholeCoding)coding, static_cast<const char*>(type_name));
}

}  // namespace kit

#endif
