// Building the messages of the IE-container protocols (HNBAP, RUA, RANAP) as values and
// templates: an IE field (id, criticality, value), a container of IE fields and the message in
// its PDU (procedure code, criticality, the message in the open type). Every such protocol
// states its messages the same way, so its template module only says which IEs go where.
//
// A `fill(open_type)` callback chooses the IE's alternative and sets it; it is handed the
// field's value (or template) of the open type. Criticalities are whatever the field takes: an
// enumeration value, a value or a template (a value list of criticalities in a receive
// template).
#ifndef KIT_IE_TEMPLATES_HH
#define KIT_IE_TEMPLATES_HH

#include <TTCN3.hh>

#include <type_traits>
#include <utility>

namespace kit {

template <class Container>
using element_template_t = typename Container::template_type::element_template;

// The IE container of a message (template) and the template of one of its IE fields.
template <class Message>
using ies_of_t = std::decay_t<decltype(std::declval<Message&>().protocolIEs())>;
template <class MessageTemplate>
using ie_field_template_t = typename ies_of_t<MessageTemplate>::element_template;

// Appends one IE (or list item) to a container value: its id, its criticality and the value
// that `fill` gives the open type.
template <class Container, class Criticality, class Fill>
void add_ie(Container& c, const INTEGER& id, const Criticality& criticality, Fill&& fill) {
  if (!c.is_bound()) c = NULL_VALUE;
  auto& field = c[c.n_elements()];
  field.id() = id;
  field.criticality() = criticality;
  fill(field.value__());
}

// One IE field as a template.
template <class FieldTemplate, class Criticality, class Fill>
FieldTemplate ie_template(const INTEGER& id, const Criticality& criticality, Fill&& fill) {
  FieldTemplate t;
  t.id() = id;
  t.criticality() = criticality;
  fill(t.value__());
  return t;
}

// The receive form of a container that tolerates IEs it does not name: each named IE template
// in order, with any number of other IEs before, between and after them.
template <class ContainerTemplate, class... FieldTemplates>
ContainerTemplate with_others(const FieldTemplates&... named) {
  ContainerTemplate t;
  t.set_size(2 * (int)sizeof...(named) + 1);
  int i = 0;
  t[i++] = ANY_OR_OMIT;
  ((t[i++] = named, t[i++] = ANY_OR_OMIT), ...);
  return t;
}

// A container of exactly the named IEs, in order.
template <class ContainerTemplate, class... FieldTemplates>
ContainerTemplate in_order(const FieldTemplates&... named) {
  ContainerTemplate t;
  t.set_size((int)sizeof...(named));
  int i = 0;
  ((t[i++] = named), ...);
  return t;
}

// The named IEs first, in order, then any number of further IEs (none included): the optional
// IEs a message may carry after its mandatory ones.
template <class ContainerTemplate, class... FieldTemplates>
ContainerTemplate in_order_then_others(const FieldTemplates&... named) {
  ContainerTemplate t;
  t.set_size((int)sizeof...(named) + 1);
  int i = 0;
  ((t[i++] = named), ...);
  t[i] = ANY_OR_OMIT;
  return t;
}

// A message in its PDU: the kind (initiatingMessage, successfulOutcome, ...) gets the procedure
// code and criticality; `set(value)` puts the message in the open type. Works alike on a value
// and on a template.
template <class Kind, class Criticality, class Set>
void envelope(Kind& kind, const INTEGER& procedure, const Criticality& criticality, Set&& set) {
  kind.procedureCode() = procedure;
  kind.criticality() = criticality;
  set(kind.value__());
}

}  // namespace kit

#endif
