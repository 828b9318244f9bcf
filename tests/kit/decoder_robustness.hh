// The decoder robustness test's subjects: a decoder entry point and a good encoding of a full
// value in a given coding, whose truncations (and random octets) the test feeds the decoder.
// Tables of subjects kept in other files join through a SubjectTable object.
#ifndef TESTS_KIT_DECODER_ROBUSTNESS_HH
#define TESTS_KIT_DECODER_ROBUSTNESS_HH

#include "runtime_fixture.hh"

#include <functional>
#include <string>
#include <vector>

namespace robustness {

using Decode = std::function<int(OCTETSTRING&, const char* coding)>;

// One decoding; a dynamic error raised by a codec error counts as the error result.
inline int decode_once(const Decode& decode, const OCTETSTRING& input, const char* coding) {
  OCTETSTRING in = input;
  int result = -1;
  try {
    TTCN_TryBlock try_block;
    result = decode(in, coding);
  } catch (const TC_Error&) {
    result = 1;
  }
  return result;
}

template <class T>
Decode decoder(INTEGER (*entry)(OCTETSTRING&, T&, const UNIVERSAL_CHARSTRING&)) {
  return [entry](OCTETSTRING& in, const char* coding) {
    T value;
    return (int)entry(in, value, UNIVERSAL_CHARSTRING(coding));
  };
}

template <class T>
OCTETSTRING encoded(void (*entry)(const T&, OCTETSTRING&, const UNIVERSAL_CHARSTRING&), const T& v,
                    const char* coding) {
  OCTETSTRING out;
  entry(v, out, UNIVERSAL_CHARSTRING(coding));
  return out;
}

struct Subject {
  std::string name;
  Decode decode;
  std::function<OCTETSTRING(const char* coding)> sample;  // a good encoding of a full value
  // What the whole PER sample decodes to: 0, or 1 where every value of the type is reported (an
  // extension over an empty set, seeded with the same shape from a set with members).
  int whole_result = 0;
};

// The subject tables of other files, each registered once by a namespace-scope SubjectTable.
inline std::vector<std::function<std::vector<Subject>()>>& subject_tables() {
  static std::vector<std::function<std::vector<Subject>()>> tables;
  return tables;
}
struct SubjectTable {
  explicit SubjectTable(std::function<std::vector<Subject>()> table) { subject_tables().push_back(std::move(table)); }
};

}  // namespace robustness

#endif
