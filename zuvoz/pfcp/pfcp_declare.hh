// How PFCP_Types states its types with the kit: the value and template classes of a record
// named after its fields, and the descriptor tables of its types and fields.
#ifndef ZUVOZ_PFCP_PFCP_DECLARE_HH
#define ZUVOZ_PFCP_PFCP_DECLARE_HH

#include "kit/raw.hh"
#include "kit/record.hh"
#include "kit/record_of.hh"
#include "platform/General_Types/General_Types.hh"

#define PFCP_NAME(path) "@PFCP_Types." path


// Descriptor tables (in the unit that defines a type). A type or list carries only its name and
// RAW part; a field carries the runtime's BER, TEXT and JSON parts of its class beside its RAW
// part, which is the field's own or that of its General_Types type.
#define PFCP_TEXT_PART_INTEGER &INTEGER_text_
#define PFCP_TEXT_PART_OCTETSTRING &OCTETSTRING_text_
#define PFCP_TEXT_PART_BITSTRING NULL

#define PFCP_TYPE_DESCR(T, name)                                                                       \
  const TTCN_RAWdescriptor_t T##_raw_ = kit::raw::structured();                                      \
  const kit::Descriptor T##_descr_ = {                                                               \
      {PFCP_NAME(name), NULL, &T##_raw_, NULL, NULL, NULL, NULL, NULL, TTCN_Typedescriptor_t::DONTCARE}, NULL};

#define PFCP_LIST_DESCR(T, name, element)                                                                      \
  const TTCN_RAWdescriptor_t T##_raw_ = kit::raw::structured();                                              \
  const kit::Descriptor T##_descr_ = {                                                                       \
      {PFCP_NAME(name), NULL, &T##_raw_, NULL, NULL, NULL, NULL, &element##_descr_, TTCN_Typedescriptor_t::DONTCARE}, \
      NULL};

#define PFCP_FIELD_DESCR(id, name, CLASS, raw_part)                                                         \
  const kit::Descriptor id##_descr_ = {{PFCP_NAME(name), &CLASS##_ber_, raw_part, PFCP_TEXT_PART_##CLASS, NULL, \
                                        &CLASS##_json_, NULL, NULL, TTCN_Typedescriptor_t::DONTCARE},            \
                                       NULL};

// A field with a RAW part of its own, named id_raw_.
#define PFCP_OWN_FIELD_DESCR(id, name, CLASS, raw_value) \
  const TTCN_RAWdescriptor_t id##_raw_ = raw_value;      \
  PFCP_FIELD_DESCR(id, name, CLASS, &id##_raw_)

// The two header fields of every IE: the IE type as LIN2_BO_LAST, the length with its own part.
#define PFCP_HEADER_DESCR(T, name)                                                                   \
  PFCP_FIELD_DESCR(T##_elementIdentifier, name ".elementIdentifier", INTEGER,                        \
                   &General__Types::LIN2__BO__LAST_raw_)                                            \
  PFCP_OWN_FIELD_DESCR(T##_lengthIndicator, name ".lengthIndicator", INTEGER, kit::raw::msb_first(16))

#endif
