// The RAW coding of the PFCP types: information element records, sets of them (grouped IE and
// message bodies), lists of them, union fields and message body unions, and whole messages,
// with the descriptor parts they use. Each rule is written once and parameterised by the type's
// Info struct (fields, descriptors and the coding rules of raw_rules.hh).
#ifndef KIT_RAW_HH
#define KIT_RAW_HH

#include "raw_descriptor.hh"
#include "raw_list.hh"
#include "raw_message.hh"
#include "raw_record.hh"
#include "raw_rules.hh"
#include "raw_set.hh"
#include "raw_union.hh"

#endif
