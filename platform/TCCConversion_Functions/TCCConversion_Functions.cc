/*
 * Finds one charstring inside another from a given offset and registers that search with the
 * runtime; the module imports nothing and keeps only the constant default offset.
 */
#include "platform/TCCConversion_Functions/TCCConversion_Functions.hh"

#include "kit/hand_written_module.hh"

#include <string_view>

namespace TCCConversion__Functions {

// The digest that identifies this module's source to the runtime.
static const unsigned char module_checksum[] = {0x54, 0x43, 0x43, 0x43, 0x6f, 0x6e, 0x76, 0x65,
                                                0x72, 0x73, 0x69, 0x6f, 0x6e, 0x01, 0x00, 0x00};

namespace {
const INTEGER strstr_offset_defval(0);
}

// The header's default argument refers to this, so a call without an offset searches from index 0.
const INTEGER& f__strstr_offset_defval = strstr_offset_defval;

INTEGER f__strstr(const CHARSTRING& s1, const CHARSTRING& s2, const INTEGER& offset) {
  TTCN_Location current_location("TCCConversion_Functions", 0, TTCN_Location::LOCATION_FUNCTION, "f_strstr");
  if (!s1.is_bound() || !s2.is_bound()) TTCN_error("f_strstr got an unbound charstring value.");
  if (!offset.is_bound() || offset < 0) TTCN_error("The offset of f_strstr is unbound or negative.");
  // The runtime's charstrings may hold NUL characters: compare by length, not as C strings.
  const std::string_view text((const char*)s1, s1.lengthof()), pattern((const char*)s2, s2.lengthof());
  // The is_native test must come first, as a number too big for int cannot be converted. An offset
  // equal to the length passes: in "abc", an empty pattern at 3 gives 3, while offset 4 gives -1.
  if (!offset.is_native() || (int)offset > (int)text.size()) return -1;
  const std::size_t at = text.find(pattern, (std::size_t)(int)offset);
  return at == std::string_view::npos ? INTEGER(-1) : INTEGER((int)at);
}

KIT_MODULE_OBJECT("TCCConversion_Functions");

void pre_init_module() { kit::pre_init(module_object, {}, {{"f_strstr", (genericfunc_t)&f__strstr}}); }

void post_init_module() {}

}  // namespace TCCConversion__Functions
