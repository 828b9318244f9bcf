#include "decoder_entry_points.hh"

#include "zuvoz/asn1-common/HNBAP_CommonDataTypes.hh"
#include "zuvoz/asn1-common/RUA_CommonDataTypes.hh"
#include "zuvoz/hnbap/HNBAP_IEs.hh"
#include "zuvoz/rua/RUA_IEs.hh"
#include "zuvoz/hnbap/HNBAP_PDU_Contents.hh"
#include "zuvoz/hnbap/HNBAP_PDU_Descriptions.hh"
#include "zuvoz/pfcp/PFCP_Types.hh"
#include "platform/RANAP/RANAP_CommonDataTypes.hh"
#include "platform/RANAP/RANAP_IEs.hh"
#include "platform/RANAP/RANAP_PDU_Contents.hh"
#include "platform/RANAP/RANAP_PDU_Descriptions.hh"

#include <map>

namespace decoder_check {

namespace {

// Good encodings (hex) of the entry points where random octets seldom make one: a whole value
// with every part present, a RAW IE behind its header, inputs that once broke a decoder.
const std::map<std::string, std::vector<std::string>>& seeds() {
  static const std::map<std::string, std::vector<std::string>> table = {
      {"HNBAP__CommonDataTypes.PrivateIE__ID_global", {"06032a8648", "032a8648"}},
      {"RUA__CommonDataTypes.PrivateIE__ID_global", {"06032a8648", "032a8648"}},
      {"HNBAP__IEs.CriticalityDiagnostics__IE__List_0", {"00000340"}},
      {"HNBAP__IEs.CriticalityDiagnostics__IE__List", {"0020000140"}},
      {"HNBAP__IEs.CriticalityDiagnostics_iEsCriticalityDiagnostics", {"0020000140"}},
      {"HNBAP__IEs.CriticalityDiagnostics", {"78ffa002000003" "48ffff04010240", "c00103800201020180", "f04f1540010200"}},
      {"RUA__IEs.IntraDomainNasNodeSelector", {"2fff", "1d55", "3e1f"}},
      {"RUA__IEs.CriticalityDiagnostics", {"7801600200000344000408ffff40", "1400000009400" "10f"}},
      {"RUA__IEs.RANAP__Message", {"8080" + std::string(256, 'a')}},
      {"HNBAP__IEs.TransportInfo", {"13e020010db8000000000000000000000001c0a800015801020304", "43e00a00000100deadbeef0000000740010f"}},
      {"HNBAP__IEs.RABList", {"002940f80a00000100deadbeef0000a0ab80"}},
      {"HNBAP__IEs.NeighbourInfoRequestList", {"100062f21000000010" "0062f21000000020" "0062f210fffffff0"}},
      {"HNBAP__IEs.ConfigurationInformation", {"1bfeb4b4b4a1000a00000100c0a80001", "46c0"}},
      // A component whose length runs past the value holding it (once read past its end).
      {"HNBAP__IEs.NeighbourInfoRequestItem_hnb__RNL__Identity", {"a010a00ea08ca007a205800306fa00810100"}},
      {"HNBAP__IEs.NeighbourInfoList", {"0000" "62f21012345670" "10000a000001"}},
      {"HNBAP__PDU__Contents.HNBRegisterRequest",
       {"400007000300050080686e6200080001000009000362f210000b00041234567000060002abcd" "000700017f000a0002fedc00030014400200010012000120001e4002ff80001d4005000a0000" "01"}},
      {"HNBAP__PDU__Contents.HNBRegisterAccept",
       {"400001000e0002ffff0001001340020000001d40111020010db8000000000000000000000001"}},
      {"HNBAP__PDU__Contents.UERegisterRequest",
       {"000003000500090a62021032547698f0000c400140000d000114"}},
      {"HNBAP__PDU__Contents.UERegisterAccept",
       {"4000020005000b10010203040062f210abcd0004000300000100000015000100"}},
      {"HNBAP__PDU__Contents.UERegisterReject",
       {"00000300050004000102030001400128000240087803000000000d40"}},
      {"HNBAP__PDU__Descriptions.HNBAP__PDU",
       {"20010009000001000e00020000", "000b400a0000010004400300002a"}},
      // RANAP messages as the cross-checked vectors have them, later releases' IEs among them.
      {"RANAP__PDU__Contents.RAB__AssignmentRequest",
       {"0000010036404d00000100350043382edc012fa7202fa88000f44c640a04800000400027600051402fa82028240000400067"
        "400000222824000040003c40000000503c08800081f00a0908074004d20000400100",
        "0000010036402b00000100350020382e10c6f423ff8083d5ff802ee00806089e0000040f800a09080700010203044002601c",
        "000001002940130100010028400305c8800001002840030602d0"}},
      {"RANAP__PDU__Contents.RAB__AssignmentResponse",
       {"000003002b4009000001002a400200b80023400a000001002240030602d0000940087800000040003601",
        "000001003440130000010033400c60b87c0a0908074004d20000"}},
      {"RANAP__PDU__Contents.Paging",
       {"0000040003400180001740095062021032547698f80040400540c1020304001540074062f210abcd05",
        "0000040003400100001740095062021032547698f8004040050012c00001001540060062f210abcd"}},
      {"RANAP__PDU__Contents.InitialUE__Message",
       {"0000070003400180000f40060062f210abcd0037400105003a40080062f210abcd00010010401c1b080102e5e0010a000829"
        "2610214365878962f210abcd0503113100004f4003abcdef0056400562f2100017"}},
      {"RANAP__PDU__Contents.DirectTransfer",
       {"000005001040809c809a05324396805a5a5a5a5a5a5a5a5a5a5a5a5a5a5a5a5a5a5a5a5a5a5a5a5a5a5a5a5a5a5a5a5a5a5a"
        "5a5a5a5a5a5a5a5a5a5a5a5a5a5a5a5a5a5a5a5a5a5a5a5a5a5a5a5a5a5a5a5a5a5a5a5a5a5a5a5a5a5a5a5a5a5a5a5a5a5a"
        "5a5a5a5a5a5a5a5a5a5a5a5a5a5a5a5a5a5a5a5a5a5a5a5a5a5a5a5a5a5a5a5a5a5a5a5a5a5a5a5a5a5a5a5a5a5a5a5a5a5a"
        "5a5a5a5a5a5a5a5a5a5a5a5a5a5a000f40060062f210abcd0037400105003a40080062f210abcd0001003b400100"}},
      {"RANAP__PDU__Contents.Reset",
       {"000003000440014000030001800056400562f2100017"}},
      {"RANAP__PDU__Contents.Iu__ReleaseRequest",
       {"000002000440012200c8400302dead",
        "4000010004400140000000c9400107",
        "0000010004400380012b"}},
      {"RANAP__PDU__Descriptions.RANAP__PDU",
       {"001340450000060003400100000f40060062f210abcd003a40080062f210abcd0001001040131205087062f210abcd5708"
        "2926102143658789004f40030000010056400562f2100017",
        "200900080000010003000100", "60000010000001003440090000010033400200b8"}},
      {"RANAP__IEs.LAI",
       {"8062f210abcd000000ca4002002a"}},
      {"PFCP__Types.Cause", {"0013000101"}},
      {"PFCP__Types.Source__Interface", {"00140001f3"}},
      {"PFCP__Types.F__TEID", {"001500190300000001" "0a000001" "20010db8000000000000000000000001", "001500020d05"}},
      {"PFCP__Types.Network__Instance", {"001600030102ab"}},
      {"PFCP__Types.SDF__Filter", {"0017000d13000003616263" "2efc" "00000007"}},
      {"PFCP__Types.SDF__Filter__list", {"001700020000" "001700020000"}},
      {"PFCP__Types.Application__ID", {"00180002abcd"}},
      {"PFCP__Types.Gate__Status", {"001900010f"}},
      {"PFCP__Types.Create__QER", {"00070025" "006d000400000001" "001900010a" "001a000a000000006400000000c8" "007c000109"
                                   "007b000101"}},
      {"PFCP__Types.Create__QER_grouped__ie", {"001900010a" "00ff0002abcd" "006d000400000001"}},
      {"PFCP__Types.PFCP__Session__Establishment__Request",
       {"003c0005000a000001" "0039000d02" "0000000000000001" "0a000001" "00010032" "003800020001" "00020013"
        "0014000100" "0015000105" "005d0005020a2d0001" "005f000100" "006c000400000001" "0051000400000001"
        "00030024" "006c000400000001" "002c000102" "00040013" "002a000101" "0054000a0100000001000a000009"}},
      {"PFCP__Types.PDI__IE", {"00020014" "0014000100" "0015000105" "005d0005020a2d0001"}},
      {"PFCP__Types.C__TAG", {"00860003071d23"}},
      {"PFCP__Types.MBR", {"001a000a" "0000000001" "00000003e8"}},
      {"PFCP__Types.GBR", {"001b000a" "0000000001" "00000003e8"}},
  };
  return table;
}

}  // namespace

const std::vector<EntryPoint>& landed_entry_points() {
  // Every module's generated list of its entry points: one line per module.
#define HNBAP_CDT(name, cls) DECODER_ENTRY_POINT(HNBAP__CommonDataTypes, name),
#define RUA_CDT(name, cls) DECODER_ENTRY_POINT(RUA__CommonDataTypes, name),
#define HNBAP_IES(name, cls) DECODER_ENTRY_POINT(HNBAP__IEs, name),
#define RUA_IES(name, cls) DECODER_ENTRY_POINT(RUA__IEs, name),
#define HNBAP_PDU(name, cls) DECODER_ENTRY_POINT(HNBAP__PDU__Contents, name),
#define HNBAP_PDU_DESCRIPTIONS(name, cls) DECODER_ENTRY_POINT(HNBAP__PDU__Descriptions, name),
#define PFCP_TYPES(name, cls) DECODER_ENTRY_POINT(PFCP__Types, name),
#define RANAP_CDT(name, cls) DECODER_ENTRY_POINT(RANAP__CommonDataTypes, name),
#define RANAP_IES(name, cls) DECODER_ENTRY_POINT(RANAP__IEs, name),
#define RANAP_PDU(name, cls) DECODER_ENTRY_POINT(RANAP__PDU__Contents, name),
#define RANAP_PDU_DESCRIPTIONS(name, cls) DECODER_ENTRY_POINT(RANAP__PDU__Descriptions, name),
  static const std::vector<EntryPoint> table = [] {
    std::vector<EntryPoint> all = {
        HNBAP__CommonDataTypes_ENTRY_POINTS(HNBAP_CDT) RUA__CommonDataTypes_ENTRY_POINTS(RUA_CDT)
        HNBAP__IEs_ENTRY_POINTS(HNBAP_IES) HNBAP__PDU__Contents_ENTRY_POINTS(HNBAP_PDU)
        HNBAP__PDU__Descriptions_ENTRY_POINTS(HNBAP_PDU_DESCRIPTIONS)
        RUA__IEs_ENTRY_POINTS(RUA_IES) PFCP__Types_ENTRY_POINTS(PFCP_TYPES)
        RANAP__CommonDataTypes_ENTRY_POINTS(RANAP_CDT) RANAP__IEs_ENTRY_POINTS(RANAP_IES)
        RANAP__PDU__Contents_ENTRY_POINTS(RANAP_PDU) RANAP__PDU__Descriptions_ENTRY_POINTS(RANAP_PDU_DESCRIPTIONS)};
    for (EntryPoint& e : all) {
      auto s = seeds().find(e.name);
      if (s != seeds().end()) e.seeds = s->second;
    }
    return all;
  }();
#undef HNBAP_CDT
#undef RUA_CDT
#undef HNBAP_IES
#undef RUA_IES
#undef HNBAP_PDU
#undef HNBAP_PDU_DESCRIPTIONS
#undef PFCP_TYPES
#undef RANAP_CDT
#undef RANAP_IES
#undef RANAP_PDU
#undef RANAP_PDU_DESCRIPTIONS
  return table;
}

}  // namespace decoder_check
