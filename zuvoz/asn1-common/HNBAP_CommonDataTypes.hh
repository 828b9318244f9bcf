// Module HNBAP-CommonDataTypes: criticality, presence, triggering message, private IE id,
// procedure code and protocol IE id of HNBAP, with the container bounds.
#ifndef ZUVOZ_HNBAP_COMMONDATATYPES_HH
#define ZUVOZ_HNBAP_COMMONDATATYPES_HH

#define CDT_NS HNBAP__CommonDataTypes
#define CDT_MODULE "HNBAP-CommonDataTypes"
#include "common_data_types.hh"
#undef CDT_NS
#undef CDT_MODULE

#endif
