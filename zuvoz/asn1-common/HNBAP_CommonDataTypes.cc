/*
 * Builds the HNBAP__CommonDataTypes definitions from the body it shares with RUA.
 */
#include "HNBAP_CommonDataTypes.hh"

#define CDT_NS HNBAP__CommonDataTypes
#define CDT_MODULE "HNBAP-CommonDataTypes"
#define CDT_SOURCE "HNBAP_CommonDataTypes"
#include "common_data_types.inc"
