"""Information objects of a class with a defined syntax, and the SEQUENCE fields typed by the
class's fields: the elementary procedures of a PDU-descriptions module and the message records
whose `procedureCode` chooses the type of their `value`.

    HNBAP-ELEMENTARY-PROCEDURE ::= CLASS { &InitiatingMessage, &SuccessfulOutcome OPTIONAL, ...,
        &procedureCode ProcedureCode UNIQUE, &criticality Criticality DEFAULT ignore }
    WITH SYNTAX { INITIATING MESSAGE &InitiatingMessage [SUCCESSFUL OUTCOME &SuccessfulOutcome] ... }
    hNBRegister HNBAP-ELEMENTARY-PROCEDURE ::= { INITIATING MESSAGE HNBRegisterRequest ... }
    HNBAP-ELEMENTARY-PROCEDURES HNBAP-ELEMENTARY-PROCEDURE ::= { CLASS-1 | CLASS-2, ... }
    InitiatingMessage ::= SEQUENCE {
      procedureCode HNBAP-ELEMENTARY-PROCEDURE.&procedureCode ({HNBAP-ELEMENTARY-PROCEDURES}),
      value HNBAP-ELEMENTARY-PROCEDURE.&InitiatingMessage ({HNBAP-ELEMENTARY-PROCEDURES}{@procedureCode}) }

Nothing here knows the outcome kinds: a class's type fields are whatever it declares (a fourth
kind `&Outcome` is one more field), and every object that fills a type field gives that field's
open type one alternative, in the order of the set.
"""

from tables import ClassDefinition, ClassField, ObjectDefinition, ObjectSet, TableError, code_name, ttcn_name


def find_class(m, name: str) -> ClassDefinition:
    for mod in [m] + m.imported():
        for st in mod.mod.statements:
            if isinstance(st, ClassDefinition) and st.name == name:
                return st
    raise TableError(f"{m.mod.table}: unknown class {name}")


def objects_of(m, set_name: str) -> list:
    """The objects of a set of named objects and sets, flattened in the order they are written."""
    named = {st.name: st for st in m.mod.statements if isinstance(st, (ObjectDefinition, ObjectSet))}
    if set_name not in named:
        raise TableError(f"{m.mod.table}: unknown object or set {set_name}")
    st = named[set_name]
    if isinstance(st, ObjectDefinition):
        return [st]
    out = []
    for ref in st.refs:
        out.extend(o for o in objects_of(m, ref) if o not in out)
    return out


def value_fields(cls: ClassDefinition) -> list:
    return [f for f in cls.fields if f.type]


def constant(obj: ObjectDefinition, f: ClassField) -> str:
    """The code name of an object's value field constant (`hNBRegister_procedureCode`)."""
    return f"{code_name(obj.name)}_{code_name(f.name[1:])}"


def default_constant(cls: ClassDefinition, f: ClassField) -> str:
    return f"{code_name(cls.name)}_{code_name(f.name[1:])}_defval_"


def _field(cls: ClassDefinition, name: str) -> ClassField:
    for f in cls.fields:
        if f.name == name:
            return f
    raise TableError(f"class {cls.name} has no field {name}")


def class_field_position(m, e, owner, code: str, dname: str):
    """A SEQUENCE field typed by a class field. A value field is a position of its type; a type
    field is an open type named after the field, with one alternative per object of the set
    that fills the field, chosen by the sibling field the constraint names (`@procedureCode`)
    through the class's key field."""
    cls = find_class(m, e.name)
    f = _field(cls, e.class_field)
    if f.type:
        return m._position_of(m.lookup(f.type))
    from asn1 import AType, SetMember  # the emitter's model; asn1 imports this module

    ot = AType("open_type", f"{code}_type", f"{dname}.type", m.mod, default_coding=False)
    kind = f.name[1:]
    key = cls.key
    for obj in objects_of(m, e.object_set):
        if f.name not in obj.values:
            continue
        type_name = obj.values[f.name]
        t = m.lookup(type_name)
        if t.module is m.mod:
            ot.deps.append(t)
        asn = type_name[0].lower() + type_name[1:]
        ot.alternatives.append(SetMember(ttcn_name(asn), asn, code_name(asn), f"{code_name(obj.name)}_{kind}_descr_",
                                         f"@{m.mod.name}.{obj.name}.&{kind}", m._position_of(t),
                                         f"const_{constant(obj, key)}"))
    chooser = [i for i, member in enumerate(owner.members) if member[0].name == e.chosen_by]
    if ot.alternatives:
        if not chooser:
            raise TableError(f"{m.mod.table}: {dname}: no earlier field {e.chosen_by!r} chooses the object")
        ot.constrained_by, ot.constraining_field = owner.code, chooser[0]
    owner.children.append(ot)
    owner.deps.append(ot)
    return m._position_of(ot)


def _value_class(m, f: ClassField) -> str:
    return m._position_of(m.lookup(f.type)).value_class


def _value(m, f: ClassField, text: str) -> str:
    """A value written for a value field: an enumeration's item, a number or a constant."""
    t = m.lookup(f.type)
    if t.kind == "enumerated":
        return f"{_value_class(m, f)}::{code_name(ttcn_name(text))}"
    if text.lstrip("-").isdigit():
        return text
    return f"{m.constant_owner(text).ns}::{code_name(text)}"


def _constants(m):
    """(name, value class, class field, written value) of the module's classes' defaults and of
    its objects' value fields, in table order."""
    out = []
    for st in m.mod.statements:
        if isinstance(st, ClassDefinition):
            out += [(default_constant(st, f), _value_class(m, f), f, f.default) for f in value_fields(st) if f.default]
        elif isinstance(st, ObjectDefinition):
            cls = find_class(m, st.class_name)
            out += [(constant(st, f), _value_class(m, f), f, st.values[f.name]) for f in value_fields(cls)
                    if f.name in st.values]
    return out


def declare_constants(w, m):
    consts = _constants(m)
    if not consts:
        return
    w.blank()
    w.line("// The classes' defaults and the objects' values, unbound until pre_init_module fills them;")
    w.line("// an open type's info names its objects' key constants.")
    for name, vc, _, _ in consts:
        w.line(f"extern {vc} const_{name};")
        w.line(f"extern const {vc}& {name};")


def define_constants(w, m):
    for name, vc, _, _ in _constants(m):
        w.line(f"{vc} const_{name};")
        w.line(f"const {vc}& {name} = const_{name};")


def assign_constants(w, m):
    for name, _, f, text in _constants(m):
        w.line(f"  const_{name} = {_value(m, f, text)};")
