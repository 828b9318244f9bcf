// Registers the RUA__CommonDataTypes entry points, seeding one type with and without a leading 06
// octet.
#define DECODER_MODULE_NS RUA__CommonDataTypes
#include "zuvoz/asn1-common/RUA_CommonDataTypes.hh"
#include "module_entry_points.hh"

DECODER_MODULE_SEEDS({{"PrivateIE__ID_global", {"06032a8648", "032a8648"}}})
