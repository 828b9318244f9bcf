/*
 * Turns the rows of HNBAP_CONSTANTS into definitions through the shared constants body.
 */
#include "HNBAP_Constants.hh"

#define CONST_NS HNBAP__Constants
#define CONST_LIST HNBAP_CONSTANTS
#define CONST_MODULE "HNBAP-Constants"
#define CONST_SOURCE "HNBAP_Constants"
#define CDT_NS HNBAP__CommonDataTypes
#include "constants_module.inc"
