/*
 * Builds one list of the entry points of two RUA modules by expanding their generated lists with a
 * row macro for each.
 */
#include "decoder_entry_points.hh"

#include "zuvoz/rua/RUA_PDU_Contents.hh"
#include "zuvoz/rua/RUA_PDU_Descriptions.hh"

namespace decoder_check {

std::vector<EntryPoint> rua_message_entry_points() {
#define RUA_PDU_CONTENTS(name, cls) DECODER_ENTRY_POINT(RUA__PDU__Contents, name),
#define RUA_PDU_DESCRIPTIONS(name, cls) DECODER_ENTRY_POINT(RUA__PDU__Descriptions, name),
  // Each row ends in its own comma, so none stands between the lists.
  return {RUA__PDU__Contents_ENTRY_POINTS(RUA_PDU_CONTENTS) RUA__PDU__Descriptions_ENTRY_POINTS(RUA_PDU_DESCRIPTIONS)};
#undef RUA_PDU_CONTENTS
#undef RUA_PDU_DESCRIPTIONS
}

}  // namespace decoder_check
