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

template <>
struct template_of<INTEGER> {
  using type = INTEGER_template;
};
template <>
struct template_of<FLOAT> {
  using type = FLOAT_template;
};
template <>
struct template_of<BOOLEAN> {
  using type = BOOLEAN_template;
};
template <>
struct template_of<OBJID> {
  using type = OBJID_template;
};
template <>
struct template_of<BITSTRING> {
  using type = BITSTRING_template;
};
template <>
struct template_of<HEXSTRING> {
  using type = HEXSTRING_template;
};
template <>
struct template_of<OCTETSTRING> {
  using type = OCTETSTRING_template;
};
template <>
struct template_of<CHARSTRING> {
  using type = CHARSTRING_template;
};
template <>
struct template_of<UNIVERSAL_CHARSTRING> {
  using type = UNIVERSAL_CHARSTRING_template;
};

// An optional field has no template wrapper: its template is that of the held class, which
// can itself be omit.
template <class V>
struct template_of<OPTIONAL<V>> : template_of<V> {};

template <class V>
using template_of_t = typename template_of<V>::type;

}  // namespace kit

#endif
