// Module RUA-CommonDataTypes: the RUA twin of HNBAP-CommonDataTypes.
#ifndef ZUVOZ_RUA_COMMONDATATYPES_HH
#define ZUVOZ_RUA_COMMONDATATYPES_HH

#define CDT_NS RUA__CommonDataTypes
#define CDT_MODULE "RUA-CommonDataTypes"
#include "common_data_types.hh"
#undef CDT_NS
#undef CDT_MODULE

#endif
