/*
 * Turns the rows of RUA_CONSTANTS into definitions through the shared constants body.
 */
#include "RUA_Constants.hh"

#define CONST_NS RUA__Constants
#define CONST_LIST RUA_CONSTANTS
#define CONST_MODULE "RUA-Constants"
#define CONST_SOURCE "RUA_Constants"
#define CDT_NS RUA__CommonDataTypes
#include "constants_module.inc"
