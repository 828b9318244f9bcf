#define DECODER_MODULE_NS SCCP__Types
#include "platform/SCCP/SCCP_Types.hh"
#include "module_entry_points.hh"

// One message of each kind the CN links speak (XUDT with and without its optional part), and
// addresses with and without a global title.
DECODER_MODULE_SEEDS({
    {"SCCP__PDU",
     {"0900" "03070b" "044301008e" "044302008e" "020102", "01010000" "02" "0206" "044301008e" "04044302008e"
      "0f020a0b" "00", "02010000020000" "02" "00", "03010000" "02" "00", "04010000020000" "03" "01" "0f01ff" "00",
      "05020000010000", "06010000" "01" "01" "03aabbcc", "10010000020000" "02" "0000" "00",
      "0900" "030b0f" "08" "1206001104942103" "04" "43ff3f8e" "01" "00",
      "11000f" "04080c00" "044301008e" "044302008e" "020102",
      "11010e" "04080c0f" "044301008e" "044302008e" "03aabbcc" "1004c2563412" "120105" "00",
      "0a03" "03070b" "044302008e" "044301008e" "020102",
      "12070f" "04080c0f" "044302008e" "044301008e" "03aabbcc" "100480010000" "00"}},
    {"SCCP__PAR__Address", {"4301008e", "1206001104942103", "0604123456", "0a0021436587"}},
})
