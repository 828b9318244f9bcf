"""The C++ of an ASN.1 module (HNBAP, RUA): from its table to its header and unit.

Every type of the table becomes an Info struct for the kit's class template of its kind, the
value and template classes, its descriptor with BER, JSON, OER and PER parts, its start-up
objects (PER constraint objects, default-coding names) and the coder entry points of the type
and of each of its fields or alternatives. Rules that decide a descriptor part are functions
here, each stated once.
"""

from dataclasses import dataclass, field
from typing import Optional

import objects
from cpp import (Writer, alias_classes, braced, entry_point_table, guard, include_line, kit_instances, list_classes,
                 unit_end)
from tables import (ClassDefinition, Constraint, Member, Module, ObjectSet, TableError, TypeAssignment, TypeExpr,
                    ValueAssignment, code_name, ttcn_name)

ASN1_CODINGS = "kit::ASN1_CODINGS"


@dataclass(frozen=True)
class Builtin:
    """A built-in type of the runtime as a module uses it: its value class, the runtime's BER and
    JSON parts, and the name an entry point gives it when it refuses a coding."""

    value_class: str
    ber: str
    json: str
    text: str


BUILTINS = {
    "integer": Builtin("INTEGER", "&INTEGER_ber_", "&INTEGER_json_", '"integer"'),
    "octetstring": Builtin("OCTETSTRING", "&OCTETSTRING_ber_", "&OCTETSTRING_json_", '"octetstring"'),
    "bitstring": Builtin("BITSTRING", "&BITSTRING_ber_", "&BITSTRING_json_", '"bitstring"'),
    "boolean": Builtin("BOOLEAN", "&BOOLEAN_ber_", "&BOOLEAN_json_", '"boolean"'),
}
_BUILTIN_KIND = {"INTEGER": "integer", "OCTET STRING": "octetstring", "BIT STRING": "bitstring", "BOOLEAN": "boolean"}


@dataclass
class Position:
    """What a field, an alternative, an element or a typed constant takes from its type."""

    value_class: str  # C++ class of the value
    ber: str  # the type's own BER part (a field replaces it with its context tag)
    json: str
    per: str
    oer: str = "&plain_oer_"  # the OER part of the position
    oftype: str = "NULL"  # a list's element descriptor
    base_type: str = "DONTCARE"
    type_text: str = ""  # how an entry point names the type when it refuses a coding
    # A built-in type written in place with objects of its own (a constraint, a PER part named
    # after the position, and for a string of fixed size an OER part): its kind and constraint.
    own_kind: str = ""
    own_range: Optional[Constraint] = None
    own_oer: str = ""  # the initialiser of the position's own OER part
    is_open_type: bool = False
    # A type written in place (ENUMERATED, CHOICE, SEQUENCE): its descriptor is the position's.
    inline: Optional["AType"] = None


@dataclass
class SetMember:
    """A member of an information object set as an alternative of the open type it constrains."""

    name: str  # TTCN-3 name (`iP_Address`)
    asn_name: str  # ASN.1 name (`iP-Address`)
    code: str  # code identifier (`iP__Address`)
    descr: str  # the member's value descriptor, named after the set
    dname: str
    pos: Position  # what the alternative takes from the member's type
    id_constant: str  # the member's identifier constant, assigned by pre_init_module
    own_descr: bool = True  # False: coded under its type's descriptor, `descr` names that


@dataclass(eq=False)
class AType:
    """A type of the module: a named one, or one that a named one brings along (a list's item
    written in place, the three types of an extension container instance)."""

    kind: str  # enumerated, choice, sequence, set, sequence_of, open_type, or a kind of BUILTINS
    code: str
    dname: str  # descriptor name
    module: Module
    expr: Optional[TypeExpr] = None
    members: list = field(default_factory=list)  # (Member, Position, code, ttcn name, asn name)
    element: Optional["AType"] = None
    element_pos: Optional[Position] = None
    element_descr: str = ""  # the list's element descriptor
    oftype_own: bool = False  # the element descriptor is "<List>.<oftype>", a descriptor of its own
    size: Optional[Constraint] = None
    extensible: bool = False
    items: list = field(default_factory=list)
    additions: list = field(default_factory=list)
    default_coding: bool = True
    field_coders: bool = True
    children: list = field(default_factory=list)  # types it brings along, built right after it
    deps: list = field(default_factory=list)  # types of this module its classes need first
    inline: bool = False  # written in place in a field: the field's descriptor and coders are its own
    field_tag: int = 0  # in place: the field's position, its BER context tag
    alternatives: list = field(default_factory=list)  # open type: SetMember, in set order
    constrained_by: str = ""  # open type with alternatives: the record whose field chooses
    constraining_field: int = 0  # ... and that field's position (`id`, `procedureCode`)
    keeps_unknown: bool = False  # open type: a value of an unknown id is kept (TOLERANT_PROTOCOLS)
    # A named type that is a built-in type under another name (_RUNTIME_ALIASES): the descriptor
    # it stands for; it has no constraint object and no descriptor parts of its own.
    alias_of: str = ""


# Named built-in types that add nothing to the built-in: an OCTET STRING without a size is coded
# exactly as the built-in is, so its descriptor is the PER layer's descriptor of the built-in (the
# runtime's, with the PER part of an unconstrained position) and texts name the built-in.
_RUNTIME_ALIASES = {"octetstring": "per::OCTETSTRING_descr_"}


# A set member of one of these kinds is coded under its type's own descriptor, not one named
# after the set and the member: texts name the enumeration or the list itself.
_CODED_UNDER_OWN_DESCRIPTOR = ("enumerated", "sequence_of")


@dataclass(frozen=True)
class ContainerFamily:
    """A parameterised container of the `<proto>-Containers` modules: its element type, the
    element's open-type member, its SIZE (lower..upper constant) and the type of the element's
    `id` (the first of `id_types` that the protocol's common data types declare). A pair family's
    element carries two values, each with its criticality (`firstValue`, `secondValue`). A list
    family is a SEQUENCE OF containers of the family `of` (their instance is the list's), with the
    SIZE bounds the table writes."""

    container: str
    field: str
    value: str
    lower: int
    upper: str
    id_types: tuple = ("ProtocolIE-ID",)
    pair: bool = False
    of: str = ""


# The container families a table instantiates, by the container's name in the table: an IE's
# extensions (at least one when present), a message's IEs (a message may carry none), a private
# message's IEs (identified by a PrivateIE-ID, local number or object identifier); RANAP's IEs
# with a pair of values, and its lists of single IEs and of pair containers.
CONTAINER_FAMILIES = {
    "ProtocolExtensionContainer": ContainerFamily("ProtocolExtensionContainer", "ProtocolExtensionField",
                                                  "extensionValue", 1, "maxProtocolExtensions",
                                                  ("ProtocolExtensionID", "ProtocolIE-ID")),
    "ProtocolIE-Container": ContainerFamily("ProtocolIE-Container", "ProtocolIE-Field", "value", 0, "maxProtocolIEs"),
    "PrivateIE-Container": ContainerFamily("PrivateIE-Container", "PrivateIE-Field", "value", 1, "maxPrivateIEs",
                                           ("PrivateIE-ID",)),
    "ProtocolIE-ContainerPair": ContainerFamily("ProtocolIE-ContainerPair", "ProtocolIE-FieldPair", "", 0,
                                                "maxProtocolIEs", pair=True),
    "ProtocolIE-ContainerList": ContainerFamily("ProtocolIE-ContainerList", "", "", 0, "", of="ProtocolIE-Container"),
    "ProtocolIE-ContainerPairList": ContainerFamily("ProtocolIE-ContainerPairList", "", "", 0, "",
                                                    of="ProtocolIE-ContainerPair"),
}

# Protocols whose open types keep a value of an id that their set does not know: RANAP reaches
# the suite from real gateways and core networks, which send IEs of every release; such an IE
# decodes as the alternative `unknown` with its octets, and goes out again unchanged.
TOLERANT_PROTOCOLS = {"RANAP"}


def _bytes(c: Optional[Constraint]) -> tuple:
    """The fixed OER size of an integer range: the fewest of 1, 2, 4 or 8 octets that hold it."""
    if c is None or not isinstance(c.lower, int) or not isinstance(c.upper, int) or c.extensible:
        return -1, False
    signed = c.lower < 0
    for n in (1, 2, 4, 8):
        if signed and -(1 << (8 * n - 1)) <= c.lower and c.upper < (1 << (8 * n - 1)):
            return n, True
        if not signed and c.upper < (1 << (8 * n)):
            return n, False
    return -1, signed


def _root_width(count: int) -> int:
    bits = 0
    while (1 << bits) < count:
        bits += 1
    return bits


class Asn1Module:
    def __init__(self, mod: Module, world):
        self.mod, self.world = mod, world
        self.ns = mod.namespace
        self.kit_types = []  # the types whose kit classes the header declares
        self.kit_units = 0  # units of their own that compile them (0: the module's unit does)
        self.types = {}  # ASN.1 name -> AType (named types of this module)
        self.order = []  # every AType in start-up order
        self.built_with = {}  # named type -> it and the types it brings along
        self.constants = {}  # name -> value
        self._assignments = {st.name: st for st in mod.statements if isinstance(st, TypeAssignment)}
        self._resolving = set()
        for st in mod.statements:
            if isinstance(st, ValueAssignment):
                self.constants[st.name] = st.value
        for st in mod.statements:
            if isinstance(st, TypeAssignment):
                t = self.named(st.name)
                self.built_with[st.name] = [t] + self._brought_along(t)
                self.order.extend(self.built_with[st.name])

    # ---- Resolution ----

    def imported(self):
        """The modules whose names this one can use: its imports and theirs."""
        seen, todo = [], list(self.mod.imports)
        while todo:
            name = todo.pop(0)
            if name in [m.mod.name for m in seen]:
                continue
            m = self.world.asn1(name)
            seen.append(m)
            todo.extend(m.mod.imports)
        return seen

    def constant(self, name):
        if isinstance(name, int):
            return name
        if name in self.constants:
            return self.constants[name]
        for m in self.imported():
            if name in m.constants:
                return m.constants[name]
        raise TableError(f"{self.mod.table}: unknown constant {name}")

    def constant_owner(self, name) -> "Asn1Module":
        if name in self.constants:
            return self
        for m in self.imported():
            if name in m.constants:
                return m
        raise TableError(f"{self.mod.table}: unknown constant {name}")

    def _numbers(self, c: Optional[Constraint]) -> Optional[Constraint]:
        return None if c is None else Constraint(self.constant(c.lower), self.constant(c.upper), c.extensible)

    def lookup(self, name) -> AType:
        if name in self._assignments:
            return self.named(name)
        for m in self.imported():
            if name in m.types:
                return m.types[name]
        raise TableError(f"{self.mod.table}: unknown type {name}")

    def named(self, name) -> AType:
        if name in self.types:
            return self.types[name]
        if name in self._resolving:
            raise TableError(f"{self.mod.table}: type {name} refers to itself")
        self._resolving.add(name)
        st = self._assignments[name]
        t = self._build(st.type, code_name(name), f"@{self.mod.name}.{name}")
        self.types[name] = t
        self._resolving.discard(name)
        return t

    def _build(self, e: TypeExpr, code: str, dname: str) -> AType:
        if e.kind == "enumerated":
            return AType("enumerated", code, dname, self.mod, e, extensible=e.extensible, items=e.items,
                         additions=e.additions)
        if e.kind in ("choice", "sequence", "set"):
            if e.kind != "choice" and 0 <= e.root_count < len(e.members):
                raise TableError(f"{self.mod.table}: {dname}: extension additions of a {e.kind} are not supported yet")
            t = AType(e.kind, code, dname, self.mod, e, extensible=e.extensible)
            for i, m in enumerate(e.members):
                mcode = code_name(ttcn_name(m.name))
                pos = self.position(m.type, t, f"{code}_{mcode}", f"{dname}.{m.name}", i)
                t.members.append((m, pos, mcode, ttcn_name(m.name), m.name))
            return t
        if e.kind == "sequence_of":
            t = AType("sequence_of", code, dname, self.mod, e, size=self._numbers(e.constraint))
            el = e.element
            if el.kind in ("sequence", "set", "choice", "enumerated"):
                item = self._build(el, f"{code}_0", f"{dname}.{el.kind.upper()}")
                t.children.append(item)
                t.deps.append(item)
                t.element, t.element_descr = item, f"{item.code}_descr_"
                t.element_pos = self._position_of(item)
            else:
                pos = self.position(el, t, f"{code}_0", f"{dname}.<oftype>")
                t.element_pos = pos
                t.element = self.lookup(el.name) if el.kind == "ref" else None
                t.element_descr, t.oftype_own = f"{code}_0_descr_", True
            return t
        if e.kind == "builtin" and e.name in _BUILTIN_KIND:
            # A named built-in type: the runtime's value class under the type's descriptor, with the
            # constraint (an INTEGER's range, a string's size) in its constraint objects.
            kind = _BUILTIN_KIND[e.name]
            alias = _RUNTIME_ALIASES.get(kind, "") if e.constraint is None else ""
            return AType(kind, code, dname, self.mod, e, size=self._numbers(e.constraint), alias_of=alias)
        if e.kind == "extension_container":
            return self._extension_family(e, code, dname)
        raise TableError(f"{self.mod.table}: a type assignment of {e.kind} {e.name} is not supported")

    def _qualified(self, t: AType) -> str:
        return t.code if t.module is self.mod else f"{t.module.namespace}::{t.code}"

    def _position_of(self, t: AType) -> Position:
        q = self._qualified(t)
        if t.alias_of:
            return self._builtin_in_place(t.kind, None, q)
        if t.kind in BUILTINS:
            b = BUILTINS[t.kind]
            return Position(b.value_class, b.ber, b.json, f"&{q}_per_", self._builtin_oer(t.kind, t.size, f"&{q}_oer_"),
                            type_text=b.text)
        oftype = "NULL"
        if t.kind == "sequence_of":
            owner = "" if t.module is self.mod else f"{t.module.namespace}::"
            oftype = f"&{owner}{t.element_descr}"
        return Position(q, _kind_ber(t.kind), f"&{q}_json_", f"&{q}_per_", oftype=oftype,
                        type_text='"open type"' if t.kind == "open_type" else f"{q}_descr_.name",
                        is_open_type=t.kind == "open_type")

    @staticmethod
    def _builtin_oer(kind: str, c: Optional[Constraint], own: str) -> str:
        """The OER part a position of a built-in type takes: an integer's fixed octet count, a
        string's own part (which may carry its fixed size), the runtime's BOOLEAN part."""
        if kind == "integer":
            return Asn1Module._oer_ref(*_bytes(c))
        if kind == "boolean":
            return "&BOOLEAN_oer_"
        return own

    def _builtin_in_place(self, kind: str, c: Optional[Constraint], code: str) -> Position:
        """A built-in type written in place. A constraint written with it (and any BIT STRING, whose
        coders need a PER part of its own) gets constraint objects and a PER part named after the
        position; a string of fixed size also an OER part. An unconstrained INTEGER has no PER
        part; an unconstrained OCTET STRING and a BOOLEAN take the PER layer's."""
        b = BUILTINS[kind]
        own = c is not None or kind == "bitstring"
        per = f"&{code}_per_" if own else {"integer": "NULL", "octetstring": "&OCTETSTRING_per_",
                                           "boolean": "&BOOLEAN_per_"}[kind]
        own_oer = _string_oer(kind, c) if kind in ("octetstring", "bitstring") and _fixed_size(c) is not None else ""
        oer = f"&{code}_oer_" if own_oer else self._builtin_oer(kind, c, "&plain_oer_")
        return Position(b.value_class, b.ber, b.json, per, oer, type_text=b.text, own_kind=kind if own else "",
                        own_range=c, own_oer=own_oer)

    def position(self, e: TypeExpr, owner: AType, code: str, dname: str, tag: int = 0) -> Position:
        if e.kind == "builtin":
            if e.name == "OBJECT IDENTIFIER":
                return Position("OBJID", "&OBJID_ber_", "&OBJID_json_", "&OBJID_per_", base_type="OBJID",
                                type_text='"objid"')
            return self._builtin_in_place(_BUILTIN_KIND[e.name], self._numbers(e.constraint), code)
        if e.kind in ("enumerated", "choice", "sequence", "set"):
            return self._type_in_place(e, owner, code, dname, tag)
        if e.kind == "ref":
            t = self.lookup(e.name)
            if t.module is self.mod and t not in owner.deps:
                owner.deps.append(t)
            return self._position_of(t)
        if e.kind == "class_field":
            return objects.class_field_position(self, e, owner, code, dname)
        if e.kind == "extension_container":
            c = self._extension_family(e)
            if c not in self.order and all(c is not ch for ch in owner.children):
                owner.children.append(c)
            owner.deps.append(c)
            return self._position_of(c)
        raise TableError(f"{self.mod.table}: {dname}: write the {e.kind} as a type of its own")

    def _type_in_place(self, e: TypeExpr, owner: AType, code: str, dname: str, tag: int) -> Position:
        """An ENUMERATED, CHOICE or SEQUENCE written in a field: a type named after the field,
        whose descriptor is the field's (the field's context tag as its BER part) and whose
        entry points are the field's; its start-up objects stand among the field's."""
        t = self._build(e, code, dname)
        t.inline, t.field_tag = True, tag
        owner.children.append(t)
        owner.deps.append(t)
        pos = self._position_of(t)
        pos.inline = t
        return pos

    def _extension_family(self, e: TypeExpr, code: str = "", dname: str = "") -> AType:
        """The types of a container instance, named after the containers module, the family and
        the instance number (a named list of containers takes the assignment's name): the
        container (SEQUENCE (SIZE (lower..max)) OF field), the field {id, criticality, <value>}
        or, in a pair family, {id, firstCriticality, firstValue, secondCriticality, secondValue},
        and each value's open type. The family (CONTAINER_FAMILIES) is the one difference between
        a message's IEs and an IE's extensions; what differs from one message to another is its
        set, whose members become the open types' alternatives."""
        fam = CONTAINER_FAMILIES[e.name or "ProtocolExtensionContainer"]
        key = ("family", fam.container, e.instance)
        if key in self.types:
            return self.types[key]
        if fam.of:
            inner = self._container(CONTAINER_FAMILIES[fam.of], e.object_set, e.instance)
            c = AType("sequence_of", code or self._family_code(fam, e.instance),
                      dname or f"@{self.mod.name}.{fam.container}.{self.mod.name}.inst{e.instance}", self.mod,
                      size=self._numbers(e.constraint))
            c.element, c.element_pos, c.element_descr = inner, self._position_of(inner), f"{inner.code}_descr_"
            c.children, c.deps = inner.children + [inner], [inner]
        else:
            c = self._container(fam, e.object_set, e.instance, code, dname)
        self.types[key] = c
        return c

    def _family_code(self, fam: ContainerFamily, instance: int, part: str = "") -> str:
        cns = code_name(f"{self.mod.name.split('-')[0]}-Containers")
        return f"_root_{cns}_{code_name(part or fam.container)}_{self.ns}_inst{instance}"

    def _container(self, fam: ContainerFamily, set_name: str, instance: int, code: str = "",
                   dname: str = "") -> AType:
        proto = self.mod.name.split("-")[0]
        cont = f"{proto}-Containers"
        cdt = self.world.asn1(f"{proto}-CommonDataTypes")
        inst = f"inst{instance}"
        f_code = self._family_code(fam, instance, fam.field)
        f_name = f"@{cont}.{fam.field}.{self.mod.name}.{inst}"
        id_type = next(t for t in fam.id_types if t in cdt.types)
        members = [(Member("id", TypeExpr("ref", id_type)), self._position_of(cdt.types[id_type]), "id", "id", "id")]
        values = [("firstValue", "firstCriticality", "type", "FirstValue"),
                  ("secondValue", "secondCriticality", "second_type", "SecondValue")] if fam.pair else \
                 [(fam.value, "criticality", "type", None)]
        open_types = []
        for value, criticality, type_key, field_name in values:
            v_code, v_ttcn = code_name(ttcn_name(value)), ttcn_name(value)
            ot = AType("open_type", f"{f_code}_{v_code}_type", f"{f_name}.{value}.type", self.mod,
                       default_coding=False)
            ot.keeps_unknown = proto in TOLERANT_PROTOCOLS
            for j, obj in enumerate(self._object_set(set_name), 1):
                ot.alternatives.append(self._set_member(set_name, j, obj, ot, type_key, field_name or obj["field"]))
            if ot.alternatives or ot.keeps_unknown:
                ot.constrained_by = f_code
            open_types.append(ot)
            members.append((Member(criticality, TypeExpr("ref", "Criticality")),
                            self._position_of(cdt.types["Criticality"]), criticality, criticality, criticality))
            members.append((Member(value, TypeExpr("ref", ot.code)), self._position_of(ot), v_code, v_ttcn, value))
        fld = AType("sequence", f_code, f_name, self.mod)
        fld.members = members
        fld.deps, fld.children = list(open_types), []
        c = AType("sequence_of", code or self._family_code(fam, instance),
                  dname or f"@{self.mod.name}.{fam.container}.{self.mod.name}.{inst}", self.mod,
                  size=Constraint(fam.lower, cdt.constant(fam.upper), False))
        c.element, c.element_pos, c.oftype_own = fld, self._position_of(fld), True
        c.element_descr = f"{c.code}_0_descr_"
        c.children, c.deps = open_types + [fld], [fld]
        return c

    def _set_member(self, set_name: str, j: int, obj: dict, ot: AType, type_key: str = "type",
                    field_name: str = "") -> SetMember:
        """Member j of an information object set as an alternative of the open type: named after
        its type with the first letter in lower case (IP-Address: iP-Address), coded under a
        descriptor of the set's member (`<Set>_<j>_Extension_descr_`) whose parts are the
        type's, and chosen when the enclosing field's `id` equals the member's id constant."""
        type_name = obj[type_key]
        field_name = field_name or obj["field"]
        t = self.lookup(type_name)
        if t.module is self.mod:
            ot.deps.append(t)
        asn = type_name[0].lower() + type_name[1:]
        base = f"{code_name(set_name)}_{j}"
        member = SetMember(ttcn_name(asn), asn, code_name(ttcn_name(asn)), f"{base}_{field_name}_descr_",
                           f"@{self.mod.name}.{set_name}.{j}.&{field_name}", self._position_of(t),
                           f"const_{base}_id")
        if t.kind in _CODED_UNDER_OWN_DESCRIPTOR and not t.alias_of:
            member.descr, member.own_descr = f"{self._qualified(t)}_descr_", False
        return member

    def _object_set(self, name):
        for st in self.mod.statements:
            if isinstance(st, ObjectSet) and st.name == name:
                return st.objects
        return []

    def _brought_along(self, t: AType) -> list:
        out = []
        for ch in t.children:
            if ch not in self.order and ch not in out:
                out.append(ch)
                out.extend(x for x in self._brought_along(ch) if x not in out)
        return out

    # ---- Emission ----

    def header(self) -> str:
        w = Writer()
        w.doc(self.mod)
        g = guard(self.mod)
        w.line(f"#ifndef {g}")
        w.line(f"#define {g}")
        w.blank()
        for h in ("kit/enumerated.hh", "kit/instances.hh", "kit/module_frame.hh", "kit/per_constraints.hh",
                  "kit/record.hh", "kit/record_of.hh", "kit/union_template.hh"):
            w.line(f'#include "{h}"')
        for m in self.mod.imports:
            w.line(include_line(self.world.module(m)))
        w.blank()
        w.line(f"namespace {self.ns} {{")
        consts = [st for st in self.mod.statements if isinstance(st, ValueAssignment)]
        if consts:
            w.blank()
            w.line("// Value constants: unbound until pre_init_module assigns them.")
            for st in consts:
                w.line(f"extern const INTEGER& {code_name(st.name)};")
                if st.type_name != "INTEGER":
                    w.line(f"extern const kit::Descriptor _T_{code_name(st.name)}_descr_;")
        for st in self.mod.statements:
            if isinstance(st, ClassDefinition):
                w.line(f"extern const kit::Descriptor {self._key_descr(st)};")
        # The sets' constants come first: an open type's info names its members' id constants.
        for st in self.mod.statements:
            if isinstance(st, ObjectSet) and st.objects:
                self._declare_object_set(w, st)
        objects.declare_constants(w, self)
        done = set()
        for t in self.order:
            self._declare(w, t, done)
        entry_point_table(w, f"{self.ns}_ENTRY_POINTS",
                          [(name, cls) for t in self.order for (name, cls, _, _) in self._coders(t)])
        w.line("extern TTCN_Module module_object;")
        w.line("void pre_init_module();")
        w.blank()
        w.line(f"}}  // namespace {self.ns}")
        kit_instances(w, self.ns, w.kit_types, "extern")
        self.kit_types = w.kit_types
        w.blank()
        w.line("#endif")
        return w.text()

    def _declare(self, w: Writer, t: AType, done: set):
        if t.code in done:
            return
        done.add(t.code)
        for d in t.deps:
            self._declare(w, d, done)
        w.blank()
        w.line(f"// ---- {t.dname} ----")
        if t.alias_of:
            w.line(f"extern const kit::Descriptor& {t.code}_descr_;  // {t.alias_of}")
            w.line(f"extern UNIVERSAL_CHARSTRING {t.code}_default_coding;")
            self._classes_builtin(w, t)
            for name, value_class, _, _ in self._coders(t):
                w.line(f"KIT_DECLARE_CODERS({name}, {value_class});")
            return
        descrs = [f"{t.code}_descr_"] + [f"{t.code}_{mc}_descr_" for (_, _, mc, _, _) in t.members]
        descrs += [a.descr for a in t.alternatives if a.own_descr]
        if t.oftype_own:
            descrs.append(t.element_descr)
        w.line(f"extern const kit::Descriptor {', '.join(descrs)};")
        if t.kind not in BUILTINS:
            w.line(f"extern const TTCN_JSONdescriptor_t {t.code}_json_;")
        w.line(f"extern const TTCN_OERdescriptor_t {t.code}_oer_;")
        w.line(f"extern const TTCN_PERdescriptor_t {t.code}_per_;")
        for (_, p, mc, _, _) in t.members:
            if p.own_kind:
                w.line(f"extern const TTCN_PERdescriptor_t {t.code}_{mc}_per_;")
        dcs = self._default_codings(t)
        if dcs:
            w.line(f"extern UNIVERSAL_CHARSTRING {', '.join(d + '_default_coding' for d in dcs)};")
        getattr(self, f"_classes_{t.kind}")(w, t)
        for name, value_class, _, _ in self._coders(t):
            w.line(f"KIT_DECLARE_CODERS({name}, {value_class});")

    def _classes_enumerated(self, w: Writer, t: AType):
        names = t.items + t.additions
        n = len(names)
        w.line(f"struct {t.code}_info {{")
        enumerators = [f"{code_name(ttcn_name(x))} = {i}" for i, x in enumerate(names)]
        w.line(braced(enumerators + [f"UNKNOWN_VALUE = {n}", f"UNBOUND_VALUE = {n + 1}"], "  enum enum_type ") + ";")
        w.line(braced([f'{{"{ttcn_name(x)}", {i}}}' for i, x in enumerate(names)],
                      "  static constexpr kit::EnumItem items[] = ") + ";")
        self._info_common(w, t)
        if t.extensible:
            w.line("  static constexpr bool extensible = true;")
        w.line(f"  static constexpr int per_root_width = {_root_width(len(t.items))};")
        if t.additions:
            adds = ", ".join(str(len(t.items) + i) for i in range(len(t.additions)))
            w.line(f"  static constexpr int per_additions[] = {{{adds}}};")
        w.line("};")
        w.line(f"using {t.code} = kit::Enumerated<{t.code}_info>;")
        w.line(f"using {t.code}_template = kit::EnumeratedTemplate<{t.code}_info>;")
        w.kit_type("ENUMERATED", t.code, ASN1_CODINGS)

    def _info_common(self, w: Writer, t: AType):
        w.line(f"  static constexpr const kit::Descriptor& descr = {t.code}_descr_;")
        w.line(f"  static constexpr unsigned codings = {ASN1_CODINGS};")

    def _classes_choice(self, w: Writer, t: AType):
        """A CHOICE. An extensible one of a tolerant protocol has a last alternative `unknown`, an
        extension alternative of a later release: its index in the first octet, then its
        encoding as it came (kit/per_rules.hh)."""
        alts = [(mc, tn, an, p.value_class, f"&{t.code}_{mc}_descr_") for (_, p, mc, tn, an) in t.members]
        keeps_unknown = t.extensible and self.mod.name.split("-")[0] in TOLERANT_PROTOCOLS
        if keeps_unknown:
            alts.append(("unknown", "unknown", "unknown", "OCTETSTRING", "&per::OCTETSTRING_descr_"))
        w.line(f"struct {t.code}_info {{")
        sels = "".join(f", ALT_{mc} = {i + 1}" for i, (mc, _, _, _, _) in enumerate(alts))
        w.line(f"  enum union_selection_type {{ UNBOUND_VALUE = 0{sels} }};")
        w.line(f"  using alternative_types = std::tuple<{', '.join(cls for (_, _, _, cls, _) in alts)}>;")
        w.line(braced([f'{{"{tn}", "{an}", {descr}}}' for (_, tn, an, _, descr) in alts],
                      "  static constexpr kit::Alternative alternatives[] = ") + ";")
        self._info_common(w, t)
        w.line(f'  static constexpr const char* code_name = "{t.code}";')
        if t.extensible:
            w.line("  static constexpr bool extensible = true;")
        if 0 <= t.expr.root_count < len(t.members) or keeps_unknown:  # the rest are extension additions
            root = t.expr.root_count if 0 <= t.expr.root_count < len(t.members) else len(t.members)
            w.line(f"  static constexpr size_t root_alternatives = {root};")
        if keeps_unknown:
            w.line("  static constexpr bool keeps_unknown = true;")
        w.line("};")
        alts = " ".join(f"X({i + 1}, {mc}, {cls})" for i, (mc, _, _, cls, _) in enumerate(alts))
        w.line(f"#define {t.code}_ALTERNATIVES(X) {alts}")
        w.line(f"KIT_UNION_CLASSES({t.code}, {t.code}_ALTERNATIVES)")
        w.line(f"#undef {t.code}_ALTERNATIVES")
        w.kit_type("UNION", t.code, ASN1_CODINGS)

    def _classes_open_type(self, w: Writer, t: AType):
        """An open type: over an empty set it has no alternative; over a set with members, one per
        member, chosen on decoding by the `id` of the field that holds it (kit/open_type_pass.hh).
        One that keeps unknown values has a last alternative `unknown`, the octets of a value
        whose id no member has."""
        alts = [(a.code, a.name, a.asn_name, a.pos.value_class, f"&{a.descr}") for a in t.alternatives]
        if t.keeps_unknown:
            alts.append(("unknown", "unknown", "unknown", "OCTETSTRING", "&per::OCTETSTRING_descr_"))
        if alts:
            w.line(f"class {t.constrained_by};")
        w.line(f"struct {t.code}_info {{")
        sels = "".join(f", ALT_{code} = {i + 1}" for i, (code, _, _, _, _) in enumerate(alts))
        w.line(f"  enum union_selection_type {{ UNBOUND_VALUE = 0{sels} }};")
        w.line(f"  using alternative_types = std::tuple<{', '.join(cls for (_, _, _, cls, _) in alts)}>;")
        if alts:
            w.line(braced([f'{{"{name}", "{asn}", {descr}}}' for (_, name, asn, _, descr) in alts],
                          "  static constexpr kit::Alternative alternatives[] = ") + ";")
        w.line("  static constexpr bool open_type = true;")
        if t.keeps_unknown:
            w.line("  static constexpr bool keeps_unknown = true;")
        self._info_common(w, t)
        if alts:
            w.line(f"  using constrained_by = {t.constrained_by};")
            w.line(f"  static constexpr size_t constraining_field = {t.constraining_field};")
            if t.alternatives:
                w.line(braced([f"{{&{a.id_constant}, {i}}}" for i, a in enumerate(t.alternatives)],
                              "  static constexpr kit::ObjectSetMember object_set[] = ") + ";")
            else:  # an empty set: every value is unknown
                w.line("  static constexpr std::array<kit::ObjectSetMember, 0> object_set{};")
        w.line("};")
        w.line(" ".join([f"#define {t.code}_ALTERNATIVES(X)"] +
                        [f"X({i + 1}, {code}, {cls})" for i, (code, _, _, cls, _) in enumerate(alts)]))
        w.line(f"KIT_UNION_CLASSES({t.code}, {t.code}_ALTERNATIVES)")
        w.line(f"#undef {t.code}_ALTERNATIVES")
        w.kit_type("UNION", t.code, ASN1_CODINGS)

    def _classes_sequence(self, w: Writer, t: AType):
        w.line(f"struct {t.code}_info {{")
        types = ", ".join(f"OPTIONAL<{p.value_class}>" if m.optional else p.value_class
                          for (m, p, _, _, _) in t.members)
        w.line(f"  using field_types = std::tuple<{types}>;")
        w.line(braced([f'{{"{tn}", &{t.code}_{mc}_descr_, {"true" if m.optional else "false"}}}'
                       for (m, _, mc, tn, _) in t.members], "  static constexpr kit::FieldInfo fields[] = ") + ";")
        self._info_common(w, t)
        if t.extensible:
            w.line("  static constexpr bool extensible = true;")
        if t.kind == "set":
            w.line("  static constexpr bool is_set = true;")
        if any(p.is_open_type for (_, p, _, _, _) in t.members):
            w.line("  static constexpr bool open_types = true;")
        w.line("};")
        fields = " ".join(f"X({i}, {mc})" for i, (_, _, mc, _, _) in enumerate(t.members))
        w.line(f"#define {t.code}_FIELDS(X) {fields}")
        w.line(f"KIT_RECORD_CLASSES({t.code}, {t.code}_FIELDS)")
        w.line(f"#undef {t.code}_FIELDS")
        w.kit_type("RECORD", t.code, ASN1_CODINGS)

    _classes_set = _classes_sequence

    def _classes_sequence_of(self, w: Writer, t: AType):
        list_classes(w, t.code, t.element_pos.value_class, ASN1_CODINGS)

    def _classes_builtin(self, w: Writer, t: AType):
        """A named built-in type is the runtime's class under the type's name."""
        value_class = BUILTINS[t.kind].value_class
        alias_classes(w, t.code, value_class)

    _classes_integer = _classes_octetstring = _classes_bitstring = _classes_boolean = _classes_builtin

    def _object_parts(self, obj: dict) -> list:
        """The constants of an object set's member: (part, C++ class, key of the object), its
        criticality (a pair set's two), its id and its presence."""
        cdt = self.world.asn1(f"{self.mod.name.split('-')[0]}-CommonDataTypes").ns
        crit = [("firstCriticality", "criticality"), ("secondCriticality", "second_criticality")] \
            if obj.get("pair") else [("criticality", "criticality")]
        return ([(part, f"{cdt}::Criticality", key) for part, key in crit] +
                [("id", "INTEGER", "id"), ("presence", f"{cdt}::Presence", "presence")])

    def _declare_object_set(self, w: Writer, st: ObjectSet):
        w.blank()
        w.line(f"// The information object set {st.name}: its members' identifiers, criticalities and")
        w.line("// presences, unbound until pre_init_module fills them.")
        for i, obj in enumerate(st.objects, 1):
            base = f"const_{code_name(st.name)}_{i}"
            for part, cls, _ in self._object_parts(obj):
                w.line(f"extern {cls} {base}_{part};")
        w.line("// The same constants, read-only, under the members' names.")
        for i, obj in enumerate(st.objects, 1):
            name = f"{code_name(st.name)}_{i}"
            for part, cls, _ in self._object_parts(obj):
                w.line(f"extern const {cls}& {name}_{part};")

    def _default_codings(self, t: AType) -> list:
        """The default-coding names of a type's fields and its own; a type written in place
        shares its own with the field it stands in, which names it."""
        if not t.default_coding:
            return []
        fields = [f"{t.code}_{mc}" for (_, _, mc, _, _) in t.members]
        return fields if t.inline else fields + [t.code]

    def _coders(self, t: AType) -> list:
        """(entry point name, value class, descriptor, type text) of the type's fields, then of
        the type (an enumeration's and an integer's are the type's alone)."""
        out = [(f"{t.code}_{mc}", p.value_class, f"{t.code}_{mc}_descr_", p.type_text)
               for (_, p, mc, _, _) in t.members]
        if t.kind in BUILTINS:
            b = BUILTINS[t.kind]
            out.append((t.code, b.value_class, f"{t.code}_descr_", b.text))
        elif t.kind != "open_type" and not t.inline:  # a type in place: the field's pair is its own
            out.append((t.code, t.code, f"{t.code}_descr_", f"{t.code}_descr_.name"))
        return out

    # ---- The unit ----

    def unit(self) -> str:
        w = Writer()
        w.line(f"// Generated by kit/typegen from {self.mod.table}: edit the table, not this file.")
        w.line(f'#include "{self.mod.source}.hh"')
        w.blank()
        w.line(f"namespace {self.ns} {{")
        w.blank()
        w.line("// ---- Start-up objects, built at load in this order and destroyed in reverse ----")
        for st in self.mod.statements:
            if isinstance(st, ValueAssignment):
                c = code_name(st.name)
                w.line(f"static INTEGER const_{c};")
                w.line(f"const INTEGER& {c} = const_{c};")
        for st in self.mod.statements:
            if isinstance(st, TypeAssignment):
                for t in self.built_with[st.name]:
                    if not t.inline:  # its field's step builds its objects
                        self._startup_objects(w, t)
            elif isinstance(st, ObjectSet):
                for j, obj in enumerate(st.objects, 1):
                    base = f"const_{code_name(st.name)}_{j}"
                    parts = self._object_parts(obj)
                    for part, cls, _ in parts:
                        w.line(f"{cls} {base}_{part};")
                    for part, cls, _ in parts:
                        w.line(f"const {cls}& {code_name(st.name)}_{j}_{part} = {base}_{part};")
        objects.define_constants(w, self)
        w.blank()
        w.line("// ---- Descriptors: constant tables ----")
        self._shared_parts(w)
        for st in self.mod.statements:
            if isinstance(st, ValueAssignment) and st.type_name != "INTEGER":
                self._typed_constant_descriptor(w, st)
            elif isinstance(st, ClassDefinition):
                pos = self._position_of(self.lookup(st.key.type))
                name = f"@{self.mod.name}.{st.name}.{st.key.name}"
                w.line(self._descriptor(self._key_descr(st), name, pos.ber, pos.json,
                                        pos.oer, "NULL", pos.per, pos.base_type))
        for t in self.order:
            self._descriptors(w, t)
        w.blank()
        w.line("// ---- Registration ----")
        w.line(f'TTCN_Module module_object("{self.mod.name}", __DATE__, __TIME__, NULL, pre_init_module);')
        w.line("KIT_VERSION_CHECKER;")
        w.blank()
        w.line("// ---- Coder entry points ----")
        for t in self.order:
            for name, value_class, descr, text in self._coders(t):
                w.line(f"KIT_DEFINE_CODERS({name}, {value_class}, {descr}, {ASN1_CODINGS}, {text})")
        w.blank()
        self._pre_init(w)
        return unit_end(w, self.ns, [t.code for t in self.order if t.kind == "sequence_of"],
                        [] if self.kit_units else self.kit_types)

    def _startup_objects(self, w: Writer, t: AType):
        """A type's constraint objects, its fields' constraint objects (a type written in a field
        brings all its own objects there), its fields' default-coding names and its own."""
        for line in [] if t.alias_of else _constraint_objects(t.code, t.kind, t.size):
            w.line(line)
        for (_, p, mc, _, _) in t.members:
            if p.inline is not None:
                self._startup_objects(w, p.inline)
            elif p.own_kind:
                for line in _constraint_objects(f"{t.code}_{mc}", p.own_kind, p.own_range):
                    w.line(line)
        for d in self._default_codings(t):
            w.line(f"KIT_DEFAULT_CODING({d})")

    def _shared_parts(self, w: Writer):
        width = max([len(t.members) for t in self.order] + [0])
        if width:
            w.line("// The automatic tags of fields and alternatives: context-specific [0], [1], ... by position.")
            w.line("static const ASN_Tag_t context_tag_[] = {" +
                   ", ".join(f"{{ASN_TAG_CONT, {i}u}}" for i in range(width)) + "};")
            w.line("static const ASN_BERdescriptor_t context_ber_[] = {" +
                   ", ".join(f"{{1u, &context_tag_[{i}]}}" for i in range(width)) + "};")
        w.line("// The OER parts of positions: no fixed size, or the fixed size of an integer (a range with")
        w.line("// a negative bound in two's complement).")
        w.line("[[maybe_unused]] static const TTCN_OERdescriptor_t plain_oer_ = KIT_OER(-1, FALSE);")
        for n in (1, 2, 4, 8):
            w.line(f"[[maybe_unused]] static const TTCN_OERdescriptor_t unsigned_{n}_oer_ = KIT_OER({n}, FALSE);")
            w.line(f"[[maybe_unused]] static const TTCN_OERdescriptor_t signed_{n}_oer_ = KIT_OER({n}, TRUE);")

    @staticmethod
    def _oer_ref(n, signed=False) -> str:
        """An integer position's OER part: its fixed octet count and whether it is signed."""
        if n < 0:
            return "&plain_oer_"
        return f"&{'signed' if signed else 'unsigned'}_{n}_oer_"

    @staticmethod
    def _descriptor(code, name, ber, json, oer, oftype, per, base="DONTCARE") -> str:
        return (f'const kit::Descriptor {code} = {{{{"{name}", {ber}, NULL, NULL, NULL, {json}, {oer}, {oftype}, '
                f"TTCN_Typedescriptor_t::{base}}}, {per}}};")

    @staticmethod
    def _key_descr(cls: ClassDefinition) -> str:
        """The descriptor of a class's key field (`&id`, `&procedureCode`)."""
        return f"{code_name(cls.name)}_{code_name(cls.key.name[1:])}_descr_"

    def _typed_constant_descriptor(self, w: Writer, st: ValueAssignment):
        pos = self._position_of(self.lookup(st.type_name))
        w.line(self._descriptor(f"_T_{code_name(st.name)}_descr_", f"@{self.mod.name}.{st.name}.<type>", pos.ber,
                                pos.json, pos.oer, "NULL", pos.per))

    def _own_oer(self, t: AType) -> str:
        if t.kind in ("sequence", "set"):
            return f"{{-1, FALSE, -1, {'TRUE' if t.extensible else 'FALSE'}, {len(t.members)}, 0, NULL, 0, NULL}}"
        if t.kind == "choice" and t.extensible:
            return f"{{-1, FALSE, -1, TRUE, {len(t.members)}, 0, NULL, 0, NULL}}"
        if t.kind == "integer":
            n, signed = _bytes(t.size)
            return f"KIT_OER({n}, {'TRUE' if signed else 'FALSE'})"
        if t.kind in ("octetstring", "bitstring") and t.size is not None:
            return _string_oer(t.kind, t.size)
        return "KIT_OER(-1, FALSE)"

    def _descriptors(self, w: Writer, t: AType):
        w.blank()
        if t.alias_of:
            w.line(f"const kit::Descriptor& {t.code}_descr_ = {t.alias_of};")
            return
        if t.kind in BUILTINS:
            json = BUILTINS[t.kind].json
        else:
            json = f"&{t.code}_json_"
            w.line(f"const TTCN_JSONdescriptor_t {t.code}_json_ = KIT_JSON_PLAIN;")
        w.line(f"const TTCN_OERdescriptor_t {t.code}_oer_ = {self._own_oer(t)};")
        w.line(f"KIT_PER_PART({t.code})")
        oftype = f"&{t.element_descr}" if t.kind == "sequence_of" else "NULL"
        # A type written in a field is coded under the field's descriptor: the field's context tag.
        ber = f"&context_ber_[{t.field_tag}]" if t.inline else _kind_ber(t.kind)
        w.line(self._descriptor(f"{t.code}_descr_", t.dname, ber, json, f"&{t.code}_oer_", oftype, f"&{t.code}_per_"))
        if t.oftype_own:
            el = t.element_pos
            el_oer = f"&{t.element.code}_oer_" if t.element is not None and t.element.module is self.mod else el.oer
            w.line(self._descriptor(t.element_descr, f"{t.dname}.<oftype>", el.ber, el.json, el_oer, el.oftype,
                                    el.per, el.base_type))
        for i, (m, p, mc, _, an) in enumerate(t.members):
            if p.inline is not None:
                continue  # the type in place carries the field's descriptor
            if p.own_kind:
                w.line(f"KIT_PER_PART({t.code}_{mc})")
            if p.own_oer:
                w.line(f"static const TTCN_OERdescriptor_t {t.code}_{mc}_oer_ = {p.own_oer};")
            w.line(self._descriptor(f"{t.code}_{mc}_descr_", f"{t.dname}.{an}", f"&context_ber_[{i}]", p.json,
                                    p.oer, p.oftype, p.per, p.base_type))
        for a in (a for a in t.alternatives if a.own_descr):
            # A set member's value: the parts of the member's type under the member's name.
            w.line(self._descriptor(a.descr, a.dname, a.pos.ber, a.pos.json, a.pos.oer, a.pos.oftype, a.pos.per,
                                    a.pos.base_type))

    def _pre_init(self, w: Writer):
        w.line("void pre_init_module() {")
        w.line(f'  TTCN_Location current_location("{self.mod.source}", 0, TTCN_Location::LOCATION_UNKNOWN, '
               f'"{self.mod.name}");')
        for m in self.mod.imports:
            w.line(f"  {self.world.module(m).namespace}::module_object.pre_init_module();")
        for st in self.mod.statements:
            if isinstance(st, ValueAssignment):
                w.line(f"  const_{code_name(st.name)} = {st.value};")
        for st in self.mod.statements:
            if isinstance(st, ObjectSet):
                for j, obj in enumerate(st.objects, 1):
                    base = f"const_{code_name(st.name)}_{j}"
                    owner = self.constant_owner(obj["id"])
                    for part, cls, key in self._object_parts(obj):
                        value = f"{owner.ns}::{code_name(obj['id'])}" if key == "id" else \
                            f"{cls}::{code_name(ttcn_name(obj[key]))}"
                        w.line(f"  {base}_{part} = {value};")
        objects.assign_constants(w, self)
        w.line("}")


def _kind_ber(kind: str) -> str:
    if kind in BUILTINS:
        return BUILTINS[kind].ber
    return {"enumerated": "&ENUMERATED_ber_", "choice": "&CHOICE_ber_", "open_type": "&CHOICE_ber_",
            "sequence": "&SEQUENCE_ber_", "set": "&SET_ber_", "sequence_of": "&SEQUENCE_ber_"}[kind]


def _fixed_size(c: Optional[Constraint]) -> Optional[int]:
    """The one size a SIZE constraint allows, or None (a range, an extensible size, none)."""
    if c is None or c.extensible or c.lower != c.upper:
        return None
    return c.lower


def _string_oer(kind: str, c: Optional[Constraint]) -> str:
    """The OER part of a string type: a fixed size (octets, or bits of a BIT STRING) drops the
    length determinant; any other size keeps it."""
    n = _fixed_size(c)
    return "KIT_OER(-1, FALSE)" if n is None else f"KIT_OER_LENGTH({n})"


def _bound(n: int) -> str:
    """A bound as the runtime's INTEGER takes it: an int, or beyond an int's range its digits
    (4294967295 given as an int would become -1)."""
    return str(n) if -(1 << 31) <= n < (1 << 31) else f'"{n}"'


def _size_object(code: str, c: Constraint) -> str:
    """A size constraint: one value for a fixed size, else a range with its extension marker."""
    n = _fixed_size(c)
    if n is not None:
        return f"KIT_PER_SINGLE({code}, {n})"
    return f"KIT_PER_RANGE({code}, {_bound(c.lower)}, {_bound(c.upper)}, {'true' if c.extensible else 'false'})"


def _constraint_objects(code: str, kind: str, c: Optional[Constraint]) -> list:
    """The constraint objects of a type or a position, in the order they are built. An INTEGER's
    values and a SEQUENCE OF's element count are ranges; a string's size is a single value or a
    range, a BIT STRING's built first and then the bit-string constraint that points to it;
    everything else (and an unconstrained built-in type) has the plain object, its extension
    marker living in its info struct."""
    if c is None:
        return [f"KIT_PER_PLAIN({code})"]
    if kind in ("integer", "sequence_of"):
        return [f"KIT_PER_RANGE({code}, {_bound(c.lower)}, {_bound(c.upper)}, {'true' if c.extensible else 'false'})"]
    if kind == "octetstring":
        return [_size_object(code, c)]
    if kind == "bitstring":
        return [_size_object(f"{code}_size", c), f"KIT_PER_BITSTRING({code})"]
    return [f"KIT_PER_PLAIN({code})"]
