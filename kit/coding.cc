#include "coding.hh"

#include "codec_base/error_context.hh"

#include <cstdint>
#include <map>
#include <string>
#include <string_view>

namespace kit {

namespace {
bool is_per_name(const UNIVERSAL_CHARSTRING& name) {
  if (name.lengthof() != 3) return false;
  const universal_char* c = (const universal_char*)name;
  return c[0].uc_group == 0 && c[0].uc_plane == 0 && c[0].uc_row == 0 && c[0].uc_cell == 'P' &&
         c[1].uc_group == 0 && c[1].uc_plane == 0 && c[1].uc_row == 0 && c[1].uc_cell == 'E' &&
         c[2].uc_group == 0 && c[2].uc_plane == 0 && c[2].uc_row == 0 && c[2].uc_cell == 'R';
}
}  // namespace

void coding_from_name(const UNIVERSAL_CHARSTRING& coding_name, TTCN_EncDec::coding_t* coding, unsigned int* extra,
                      boolean encode) {
  if (is_per_name(coding_name)) {
    *coding = TTCN_EncDec::CT_PER;
    *extra = 1;  // the basic aligned variant, the only one our peers speak
    return;
  }
  TTCN_EncDec::get_coding_from_str(coding_name, coding, extra, encode);
}

void check_entry_coding(TTCN_EncDec::coding_t coding, unsigned supported, const char* type_text,
                        const UNIVERSAL_CHARSTRING& coding_name) {
  if ((unsigned)coding < 32 && (supported & (1u << coding))) return;
  TTCN_Logger::begin_event_log2str();
  coding_name.log();
  TTCN_error("Type `%s' does not support %s encoding", type_text, (const char*)TTCN_Logger::end_event_log2str());
}

const char* whole_context_text(WholeCoding coding, const char* type_name) {
  static const char* const verbs[] = {"PER-encoding", "PER-decoding", "RAW-encoding", "RAW-decoding"};
  // A type's name is a text of the program's, so its address names it: the last texts given are
  // found again by it, in a few slots per coding, before the map is searched by the name's text.
  struct Seen {
    const char* name;
    const char* text;
  };
  constexpr size_t slots = 16;
  static Seen seen[4][slots];
  Seen& slot = seen[(int)coding][((uintptr_t)type_name >> 3) % slots];
  if (slot.name == type_name && type_name != NULL) return slot.text;
  // Keyed by the name's text (a node map: the texts stay where they are).
  static std::map<std::string, std::string, std::less<>> texts[4];
  std::map<std::string, std::string, std::less<>>& table = texts[(int)coding];
  const std::string_view name(type_name);
  auto at = table.find(name);
  if (at == table.end())
    at = table.emplace(std::string(name), std::string("While ") + verbs[(int)coding] + " type '" + type_name + "': ")
             .first;
  slot = {type_name, at->second.c_str()};
  return slot.text;
}

INTEGER decoder_result(TTCN_Buffer& ttcn_buffer, OCTETSTRING& input_stream) {
  switch (TTCN_EncDec::get_last_error_type()) {
    case TTCN_EncDec::ET_NONE:
      ttcn_buffer.cut();
      ttcn_buffer.get_string(input_stream);
      return 0;
    case TTCN_EncDec::ET_INCOMPL_MSG:
    case TTCN_EncDec::ET_LEN_ERR:
      return 2;
    default:
      return 1;
  }
}

}  // namespace kit
