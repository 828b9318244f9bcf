// The template class of a value class: what a composite template holds for each of its fields
// or elements. The runtime's built-in classes are listed here; every class of the kit names its
// own template class in a member `template_type`.
#ifndef KIT_TEMPLATE_OF_HH
#define KIT_TEMPLATE_OF_HH

#include <TTCN3.hh>

namespace kit {

template <class V>
struct template_of {
  using type = typename V::template_type;
};

// The runtime names the template class of each built-in class after it.
#define KIT_BUILTIN_TEMPLATE(V) \
  template <>                   \
  struct template_of<V> {       \
    using type = V##_template;  \
  };
KIT_BUILTIN_TEMPLATE(INTEGER)
KIT_BUILTIN_TEMPLATE(FLOAT)
KIT_BUILTIN_TEMPLATE(BOOLEAN)
KIT_BUILTIN_TEMPLATE(OBJID)
KIT_BUILTIN_TEMPLATE(BITSTRING)
KIT_BUILTIN_TEMPLATE(HEXSTRING)
KIT_BUILTIN_TEMPLATE(OCTETSTRING)
KIT_BUILTIN_TEMPLATE(CHARSTRING)
KIT_BUILTIN_TEMPLATE(UNIVERSAL_CHARSTRING)
KIT_BUILTIN_TEMPLATE(COMPONENT)
// The runtime's own lists of built-in elements, which PFCP IEs hold as fields.
KIT_BUILTIN_TEMPLATE(PreGenRecordOf::PREGEN__RECORD__OF__INTEGER)
KIT_BUILTIN_TEMPLATE(PreGenRecordOf::PREGEN__RECORD__OF__BITSTRING)
KIT_BUILTIN_TEMPLATE(PreGenRecordOf::PREGEN__RECORD__OF__OCTETSTRING)
#undef KIT_BUILTIN_TEMPLATE

// An optional field has no template wrapper: its template is that of the held class, which
// can itself be omit.
template <class V>
struct template_of<OPTIONAL<V>> : template_of<V> {};

template <class V>
using template_of_t = typename template_of<V>::type;

}  // namespace kit

#endif
