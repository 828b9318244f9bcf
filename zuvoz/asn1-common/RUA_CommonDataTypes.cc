/*
 * Builds the RUA__CommonDataTypes definitions from the shared body, with CDT_PROCEDURE_CODE_FIRST
 * set.
 */
#include "RUA_CommonDataTypes.hh"

#define CDT_NS RUA__CommonDataTypes
#define CDT_MODULE "RUA-CommonDataTypes"
#define CDT_SOURCE "RUA_CommonDataTypes"
#define CDT_PROCEDURE_CODE_FIRST
#include "common_data_types.inc"
