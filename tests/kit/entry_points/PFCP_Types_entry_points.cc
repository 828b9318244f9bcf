// PFCP's entry points are many: this unit checks the first part of them, with the seeds of all,
// and PFCP_Types_2_entry_points.cc ... the others.
#define DECODER_MODULE_NS PFCP__Types
// Must come before module_entry_points.hh, which otherwise falls back to PFCP__Types_ENTRY_POINTS,
// the name built from the namespace, instead of this part's list.
#define DECODER_MODULE_LIST PFCP__Types_ENTRY_POINTS_1
#include "zuvoz/pfcp/PFCP_Types.hh"
#include "module_entry_points.hh"

// Stops the build when the generated list is split into another number of parts, so that no part
// is left without a unit and no unit names a part that is gone.
static_assert(PFCP__Types_ENTRY_POINTS_PARTS == 4, "one unit per part of the list: PFCP_Types_<k>_entry_points.cc");

// Each element is a two-octet type, a two-octet length and the value, and a grouped element's
// length covers its children with their headers. Create__QER shows it: 0x25 is 37, the sum of 8 +
// 5 + 14 + 5 + 5. After changing a child, recompute the length of each group around it. PDU__PFCP
// seeds start with the message header, whose length leaves out its first four octets (0x000c is 12
// of 16); the seeds of single messages and of Create__QER_grouped__ie start at their first
// element.
DECODER_MODULE_SEEDS({
    {"Cause", {"0013000101"}},
    {"Source__Interface", {"00140001f3"}},
    {"F__TEID", {"001500190300000001" "0a000001" "20010db8000000000000000000000001", "001500020d05"}},
    {"Network__Instance", {"001600030102ab"}},
    {"SDF__Filter", {"0017000d13000003616263" "2efc" "00000007"}},
    {"SDF__Filter__list", {"001700020000" "001700020000"}},
    {"Application__ID", {"00180002abcd"}},
    {"Gate__Status", {"001900010f"}},
    {"Create__QER", {"00070025" "006d000400000001" "001900010a" "001a000a000000006400000000c8" "007c000109" "007b000101"}},
    {"Create__QER_grouped__ie", {"001900010a" "00ff0002abcd" "006d000400000001"}},
    {"PFCP__Session__Establishment__Request",
     {"003c0005000a000001" "0039000d02" "0000000000000001" "0a000001" "00010032" "003800020001" "00020013"
      "0014000100" "0015000105" "005d0005020a2d0001" "005f000100" "006c000400000001" "0051000400000001"
      "00030024" "006c000400000001" "002c000102" "00040013" "002a000101" "0054000a0100000001000a000009"}},
    {"PDI__IE", {"00020014" "0014000100" "0015000105" "005d0005020a2d0001"}},
    {"C__TAG", {"00860003071d23"}},
    {"MBR", {"001a000a" "0000000001" "00000003e8"}},
    {"GBR", {"001b000a" "0000000001" "00000003e8"}},
    {"PDU__PFCP",
     {"2001000c000001000060000400000102", "2136000ca0a1a2a3a4a5a6a7000007" "00",
      "20050024" "00000300" "003c0005000a000001" "0060000400000102" "002b00020100" "00740005010a000002",
      "2063000c00000300aabbccddaabbccdd"}},
    {"PFCP__Association__Setup__Request",
     {"003c0005000a000001" "0060000400000102" "00590001" "01" "00740005010a000002"}},
    {"PFCP__Node__Report__Request",
     {"003c0005000a000001" "0065000101" "00660012" "00670005020a000003" "00670005020a000004"}},
    {"PFCP__PFD__Management__Request",
     {"003a0030" "00180003616263" "003b0025" "003d0021" "0100001d"
      "7065726d6974206f75742069702066726f6d20616e7920746f20616e79"}},
    {"PFCP__Session__Set__Deletion__Request", {"003c0005000a000001" "00410007010a0000010001"}},
    {"Update__FAR", {"000a0024" "006c000400000001" "002c000102" "000b0013" "002a000100"
                     "0054000a0100000002000a000014"}},
    {"PFCP__Session__Modification__Request",
     {"000a0024" "006c000400000001" "002c000102" "000b0013" "002a000100" "0054000a0100000002000a000014"
      "000f0006003800020001"}},
    {"PFCP__Session__Deletion__Response",
     {"0013000101" "004f0016" "0051000400000001" "0068000400000000" "003f00020008"}},
    {"PFCP__Session__Report__Request", {"0027000101" "00530006003800020001"}},
})
