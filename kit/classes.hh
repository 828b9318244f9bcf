// The value class T and the template class T_template of a record or a union: the kind's class
// templates under the type's name, each with one named accessor per field or alternative.
#ifndef KIT_CLASSES_HH
#define KIT_CLASSES_HH

// MEMBERS(ACCESSOR) lists the accessors; Kind and KindTemplate are the kind's class templates.
#define KIT_KIND_CLASSES(T, Kind, KindTemplate, MEMBERS, ACCESSOR) \
  class T##_template;                                              \
  class T : public kit::Kind<T, T##_info> {                        \
  public:                                                          \
    using template_type = T##_template;                            \
    using Kind::Kind;                                              \
    using Kind::operator=;                                         \
    MEMBERS(ACCESSOR)                                              \
  };                                                               \
  class T##_template : public kit::KindTemplate<T##_template, T> { \
  public:                                                          \
    using KindTemplate::KindTemplate;                              \
    using KindTemplate::operator=;                                 \
    MEMBERS(ACCESSOR)                                              \
  };

#endif
