// Where the kit's classes of a concrete type are compiled: once, in the unit of the module that
// states the type. The kind classes declare their operations in the class and define them after
// it, not inline, so a unit that sees a type's explicit instantiation declaration
// (KIT_*_INSTANCES(extern, T), which the module's header carries for each of its types) calls
// them and compiles none; the module's own unit has the definitions (KIT_*_INSTANCES(, T)).
// A type without them (a test's own fixture types) is instantiated where it is used, as any
// class template.
//
// T is the type's qualified name (`HNBAP__IEs::Cause`); its info struct and template class are
// T_info and T_template beside it. Each macro stands at namespace scope outside the module's
// namespace, as an explicit instantiation must.
#ifndef KIT_INSTANCES_HH
#define KIT_INSTANCES_HH

#include "enumerated.hh"
#include "record.hh"
#include "record_of.hh"
#include "record_of_template.hh"
#include "record_template.hh"
#include "union_template.hh"

// The coding dispatch of a coded type (one whose info's `codings` is not kit::NO_CODINGS).
#define KIT_CODEC_INSTANCE(ext, T) ext template class kit::Codec<T>;

#define KIT_RECORD_INSTANCES(ext, T)                                                   \
  ext template class kit::Record<T, T##_info>;                                         \
  ext template class kit::TemplateCore<T##_template, T, kit::record_single_value<T>*>; \
  ext template class kit::RecordTemplate<T##_template, T>;

#define KIT_EMPTY_RECORD_INSTANCES(ext, T)                     \
  ext template class kit::EmptyRecord<T##_info>;               \
  ext template class kit::TemplateCore<T##_template, T, bool>; \
  ext template class kit::EmptyRecordTemplate<T##_info>;

#define KIT_UNION_INSTANCES(ext, T)                                                    \
  ext template class kit::Union<T, T##_info>;                                          \
  ext template class kit::TemplateCore<T##_template, T, kit::UnionSpecific<T##_info>>; \
  ext template class kit::UnionTemplate<T##_template, T>;

#define KIT_RECORD_OF_INSTANCES(ext, T)                                                                       \
  ext template class kit::RecordOf<T##_info>;                                                                 \
  ext template class kit::TemplateCore<T##_template, T, kit::RecordOfSpecific<T##_info>, Record_Of_Template>; \
  ext template class kit::RecordOfTemplate<T##_info>;

#define KIT_ENUMERATED_INSTANCES(ext, T)                                      \
  ext template class kit::Enumerated<T##_info>;                               \
  ext template class kit::TemplateCore<T##_template, T, T##_info::enum_type>; \
  ext template class kit::EnumeratedTemplate<T##_info>;

#endif
