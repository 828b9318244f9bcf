// PFCP_Types, second unit (libpfcp-types-part1): the module's later types, its coder entry
// points and its initialisation hooks, in the namespace of the first unit, whose objects it uses.
#ifndef ZUVOZ_PFCP_PFCP_TYPES_PART_1_HH
#define ZUVOZ_PFCP_PFCP_TYPES_PART_1_HH

#include "PFCP_Types.hh"

#endif
