#include "RUA_CommonDataTypes.hh"

#define CDT_NS RUA__CommonDataTypes
#define CDT_MODULE "RUA-CommonDataTypes"
#define CDT_SOURCE "RUA_CommonDataTypes"
#include "common_data_types.inc"
