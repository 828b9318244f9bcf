// Part 3 of PFCP's entry points (PFCP_Types_entry_points.cc has the first and the seeds).
#define DECODER_MODULE_NS PFCP__Types
#include "zuvoz/pfcp/PFCP_Types.hh"
#include "module_entry_points.hh"

DECODER_MODULE_PART(PFCP__Types_ENTRY_POINTS_3)
