"""Reading a module's type table (*.types): tokens, then statements, then the module model.

A table states each type once, in the notation of the protocol's own standard: ASN.1 for the
Iuh modules, a TTCN-3-like record notation with RAW clauses for PFCP and General_Types.
Everything else (descriptors, start-up objects, coder entry points, classes) is derived from
it by the emitters.
"""

import re
from dataclasses import dataclass, field
from pathlib import Path
from typing import Optional

# ---- Tokens ----

_TOKEN = re.compile(
    r"""(?P<ws>\s+)
      | (?P<comment>--[^\n]*)
      | (?P<string>"[^"]*")
      | (?P<bits>'[01]*'B)
      | (?P<punct>::=|\.\.\.|\.\.|[{}(),=;\[\]|])
      | (?P<flavour>ASN\.1|TTCN-3)
      | (?P<path>[A-Za-z0-9_.\-]+(?:/[A-Za-z0-9_.\-]+)+)
      | (?P<number>0x[0-9A-Fa-f]+|-?\d+)
      | (?P<word>[&@]?[A-Za-z][A-Za-z0-9_\-]*(?:\.&?[A-Za-z][A-Za-z0-9_\-]*)?)
    """,
    re.VERBOSE,
)


class TableError(Exception):
    pass


@dataclass
class Token:
    kind: str
    text: str
    line: int


def tokenize(text: str, path: str) -> list:
    tokens, pos, line = [], 0, 1
    while pos < len(text):
        m = _TOKEN.match(text, pos)
        if not m:
            raise TableError(f"{path}:{line}: cannot read {text[pos:pos + 20]!r}")
        kind = m.lastgroup
        if kind not in ("ws", "comment"):
            word = m.group()
            # A word never ends in a hyphen: "a--comment" is a word and a comment.
            if kind == "word" and "--" in word:
                word = word[: word.index("--")]
                m_end = pos + len(word)
                tokens.append(Token(kind, word, line))
                line += text[pos:m_end].count("\n")
                pos = m_end
                continue
            tokens.append(Token(kind, word, line))
        line += m.group().count("\n")
        pos = m.end()
    return tokens


class Cursor:
    def __init__(self, tokens, path):
        self.tokens, self.i, self.path = tokens, 0, path

    def peek(self, k=0) -> Optional[Token]:
        j = self.i + k
        return self.tokens[j] if j < len(self.tokens) else None

    def at(self, *texts) -> bool:
        t = self.peek()
        return t is not None and t.text in texts

    def take(self, *texts) -> Token:
        t = self.peek()
        if t is None:
            raise TableError(f"{self.path}: unexpected end, expected {' or '.join(texts) or 'more'}")
        if texts and t.text not in texts:
            raise TableError(f"{self.path}:{t.line}: expected {' or '.join(texts)}, found {t.text!r}")
        self.i += 1
        return t

    def take_if(self, *texts) -> bool:
        if self.at(*texts):
            self.i += 1
            return True
        return False

    def word(self) -> str:
        t = self.take()
        if t.kind != "word":
            raise TableError(f"{self.path}:{t.line}: expected a name, found {t.text!r}")
        return t.text

    def number(self) -> int:
        t = self.take()
        if t.kind != "number":
            raise TableError(f"{self.path}:{t.line}: expected a number, found {t.text!r}")
        return int(t.text, 0)

    def line(self) -> int:
        t = self.peek()
        return t.line if t else -1

    def done(self) -> bool:
        return self.i >= len(self.tokens)


# ---- The model a table describes ----


@dataclass
class Constraint:
    """A value range or size: lower..upper, with or without an extension marker; a bound may
    still be a constant's name until the module is resolved."""

    lower: object
    upper: object
    extensible: bool = False


@dataclass
class TypeExpr:
    """A type where it is used: a built-in (INTEGER, OBJECT IDENTIFIER ...), a reference to a
    named type, or a type written in place (ENUMERATED, CHOICE, SEQUENCE, SEQUENCE OF)."""

    kind: str  # builtin, ref, enumerated, choice, sequence, set, sequence_of, extension_container
    name: str = ""  # builtin name or referenced type name
    constraint: Optional[Constraint] = None
    items: list = field(default_factory=list)  # enumerated: root names
    additions: list = field(default_factory=list)  # enumerated: extension additions
    members: list = field(default_factory=list)  # choice/sequence: Member
    extensible: bool = False
    root_count: int = -1  # choice/sequence: members before the extension marker (-1: all of them)
    element: Optional["TypeExpr"] = None  # sequence_of
    instance: int = 0  # extension_container: the instance number of the family
    object_set: str = ""  # extension_container, class_field: the set it is built over
    class_field: str = ""  # class_field: the field of the class `name` (`&procedureCode`)
    chosen_by: str = ""  # class_field: the sibling field whose value picks the object (`procedureCode`)


@dataclass
class Member:
    name: str
    type: TypeExpr
    optional: bool = False


@dataclass
class TypeAssignment:
    name: str
    type: TypeExpr
    line: int


@dataclass
class ValueAssignment:
    """A value constant: `maxProtocolIEs INTEGER ::= 65535`, `id-Cause ProtocolIE-ID ::= 1`."""

    name: str
    type_name: str
    value: int
    line: int


@dataclass
class ObjectSet:
    """An information object set: `Set CLASS ::= { { ID id CRITICALITY c TYPE-or-EXTENSION T
    PRESENCE p } , ... }`. Its members' id, criticality and presence become module constants."""

    name: str
    class_name: str
    objects: list  # dicts: id, criticality, type, presence
    line: int
    refs: list = field(default_factory=list)  # a set of named objects and sets, in order


@dataclass
class ClassField:
    """A field of an information object class: a value field has a type (`&procedureCode
    ProcedureCode UNIQUE`), a type field (`&InitiatingMessage`) has none."""

    name: str  # with its "&"
    type: str = ""
    optional: bool = False
    unique: bool = False
    default: str = ""


@dataclass
class ClassDefinition:
    """An information object class. Its key field (the UNIQUE one, or a class's only field
    `&id`) has a descriptor of its own. `syntax` is its WITH SYNTAX: (words, field) in order, by
    which its objects are written."""

    name: str
    fields: list  # ClassField
    line: int
    syntax: list = field(default_factory=list)

    @property
    def key(self) -> ClassField:
        unique = [f for f in self.fields if f.unique]
        return unique[0] if unique else self.fields[0]

    @property
    def type_fields(self) -> list:
        return [f for f in self.fields if not f.type]


@dataclass
class ObjectDefinition:
    """An information object in its class's defined syntax (`hNBRegister CLASS ::= { INITIATING
    MESSAGE HNBRegisterRequest ... PROCEDURE CODE id-HNBRegister CRITICALITY reject }`): the
    class field -> the type or value written for it."""

    name: str
    class_name: str
    values: dict
    line: int


# ---- TTCN-3 flavour (RAW) ----


@dataclass
class RawAlternative:
    """An alternative of a union field: its name, its General_Types type and the number that the
    selector field holds while it is chosen (`ipv4 OCT4 WHEN 0`)."""

    name: str
    type: str
    when: Optional[int]  # None: the alternative of every number no other alternative has (OTHERWISE)


@dataclass
class RawField:
    name: str
    type: str  # a General_Types name, octetstring / integer / bitstring, or union / record_of
    raw: Optional[tuple] = None  # (one of RAW_CLAUSES, n) for a RAW part of its own
    optional: bool = False
    present_if: Optional[str] = None  # the flag field that announces it
    admissible: list = field(default_factory=lambda: [1])
    length_of: Optional[str] = None  # this field holds the length of the named later field
    count_of: Optional[str] = None  # this field holds the element count of the named later list
    selector_of: Optional[str] = None  # this field chooses the alternative of the named later union
    alternatives: list = field(default_factory=list)  # union: RawAlternative
    element: str = ""  # record_of: the General_Types type of the elements
    members: list = field(default_factory=list)  # set (a grouped IE's body): its member RawFields


@dataclass
class RawType:
    """A PFCP information element (`IE n { fields }`), a record of, an alias, a General_Types
    field type (`octetstring BITS 8`), or a plain record, union or enumerated type without
    coding (`plain_record`, `plain_union`, `plain_enumerated`, `plain_record_of`)."""

    name: str
    kind: str  # ie, grouped, set, message, union, record_of, alias, fixed, plain_record, plain_union,
    #            plain_enumerated, plain_record_of, plain_function (fields: its parameters; element:
    #            its result)
    ie_type: int = 0
    fields: list = field(default_factory=list)  # union: its RawAlternatives
    kept_flags: list = field(default_factory=list)  # (flag, when_field, when)
    element: str = ""  # record_of element / alias target / fixed: base class name
    raw: Optional[tuple] = None  # fixed: its RAW part
    alternatives: list = field(default_factory=list)  # plain_enumerated: its literals and numbers
    returns_template: bool = False  # plain_function: the result is a template of `element`
    line: int = 0


@dataclass
class BitstringConstant:
    name: str
    bits: str  # the literal's bits, first bit first


@dataclass
class Module:
    flavour: str  # "asn1" or "ttcn3"
    name: str  # registration name: "HNBAP-IEs", "PFCP_Types"
    table: Path  # the table file, relative to the source root
    imports: list = field(default_factory=list)  # pre-initialised in this order
    statements: list = field(default_factory=list)
    checksum: list = field(default_factory=list)  # TTCN-3 modules: 16 octets
    units: list = field(default_factory=list)  # TTCN-3: the extra source units (second unit ...)
    unit_of: dict = field(default_factory=dict)  # statement index -> unit number
    doc: str = ""  # the table's leading comment, carried into the header
    types_only: bool = False  # TTCN-3: the module object and the rest are written by hand
    plain: bool = False  # TTCN-3: plain types only (no coding), the whole module generated

    @property
    def source(self) -> str:
        return self.name.replace("-", "_")

    @property
    def namespace(self) -> str:
        return code_name(self.name)


def code_name(name: str) -> str:
    """The C++ identifier of a model name: hyphens become underscores and every underscore is
    doubled (`iE-Extensions` -> `iE__Extensions`, `F_TEID` -> `F__TEID`)."""
    return name.replace("-", "_").replace("_", "__")


# TTCN-3 keywords that are also ASN.1 identifiers of ours: their TTCN-3 names take a trailing
# underscore.
_TTCN3_KEYWORDS = {"optional", "value", "type", "template", "record", "set", "union", "integer", "boolean",
                   "component", "port", "timer", "control", "external", "function", "group", "language",
                   "message", "mixed", "modifies", "noblock", "omit", "out", "param", "pattern", "present",
                   "procedure", "receive", "send", "signature", "system", "testcase", "with", "xor",
                   "connect", "disconnect"}


def ttcn_name(name: str) -> str:
    """The TTCN-3 name of an ASN.1 identifier: hyphens become underscores, a keyword gets a
    trailing underscore (`optional` -> `optional_`)."""
    n = name.replace("-", "_")
    return n + "_" if n in _TTCN3_KEYWORDS else n


# ---- Parsing ----

_BUILTINS = {"INTEGER", "BOOLEAN", "NULL"}


def parse_table(path: Path, root: Path) -> Module:
    text = (root / path).read_text()
    doc_lines = []
    for ln in text.splitlines():
        if ln.startswith("--"):
            doc_lines.append(ln[2:].strip())
        else:
            break
    cur = Cursor(tokenize(text, str(path)), str(path))
    flavour = {"ASN.1": "asn1", "TTCN-3": "ttcn3"}.get(cur.take().text)
    if flavour is None:
        raise TableError(f"{path}: a table begins with ASN.1 MODULE or TTCN-3 MODULE")
    cur.take("MODULE")
    mod = Module(flavour, cur.word(), path, doc="\n".join(doc_lines))
    if cur.take_if("TYPES"):
        # The table states the module's data types; its behaviour (ports, functions, the module
        # object) is a hand-written unit of the same module.
        cur.take("ONLY")
        mod.types_only = True
    elif cur.take_if("PLAIN"):
        # A module of plain types only (no coding) and nothing else: the generator writes all of it.
        mod.plain = True
    if cur.take_if("IMPORTS"):
        while not cur.take_if(";"):
            mod.imports.append(cur.word())
    if cur.take_if("CHECKSUM"):
        mod.checksum = [cur.number() for _ in range(16)]
    _statements(cur, mod, root, [path])
    return mod


def _statements(cur: Cursor, mod: Module, root: Path, reading: list):
    """The statements of a table, or of a fragment it includes, appended to the module in the
    order they are written. `INCLUDE <path>` (relative to the source root) reads the fragment's
    statements in its place: a fragment holds statements only, in the table's flavour, so that
    two modules that declare the same types under their own names state them once."""
    while not cur.done():
        if cur.take_if("INCLUDE"):
            t = cur.take()
            if t.kind != "path":
                raise TableError(f"{cur.path}:{t.line}: INCLUDE takes a path from the source root, found {t.text!r}")
            fragment = Path(t.text)
            if fragment in reading:
                raise TableError(f"{cur.path}:{t.line}: {fragment} includes itself")
            if not (root / fragment).is_file():
                raise TableError(f"{cur.path}:{t.line}: no fragment {fragment}")
            inner = Cursor(tokenize((root / fragment).read_text(), str(fragment)), str(fragment))
            _statements(inner, mod, root, reading + [fragment])
            continue
        if cur.take_if("UNIT"):
            mod.units.append(cur.word())
            continue
        if mod.flavour == "asn1":
            st = _statement_asn1(cur, mod)
        else:
            st = _statement_ttcn3(cur, mod.types_only or mod.plain)
        mod.unit_of[len(mod.statements)] = len(mod.units)
        mod.statements.append(st)


def _statement_asn1(cur: Cursor, mod: Module):
    line = cur.line()
    name = cur.word()
    if cur.take_if("::="):
        if cur.take_if("CLASS"):
            return _class(cur, name, line)
        return TypeAssignment(name, _type_expr(cur), line)
    type_name = cur.word()
    cur.take("::=")
    if cur.at("{"):
        cls = next((st for st in mod.statements if isinstance(st, ClassDefinition) and st.name == type_name), None)
        nxt = cur.peek(1)
        if cls is not None and cls.syntax and nxt is not None and any(nxt.text == ws[0] for ws, _ in cls.syntax):
            return ObjectDefinition(name, type_name, _object_in_syntax(cur, cls), line)
        if nxt is not None and nxt.kind == "word":
            return ObjectSet(name, type_name, [], line, _object_refs(cur))
        return ObjectSet(name, type_name, _object_set(cur), line)
    return ValueAssignment(name, type_name, cur.number(), line)


def _class(cur: Cursor, name: str, line: int) -> ClassDefinition:
    """`CLASS { &field [Type] [UNIQUE] [OPTIONAL] [DEFAULT v], ... } [WITH SYNTAX { WORDS &field
    [[WORDS &field]] ... }]`"""
    cls = ClassDefinition(name, [], line)
    cur.take("{")
    while not cur.take_if("}"):
        if cur.take_if(","):
            continue
        f = ClassField(cur.word())
        if not f.name.startswith("&"):
            raise TableError(f"{cur.path}:{cur.line()}: a class field begins with &, found {f.name!r}")
        if not cur.at(",", "}", "OPTIONAL", "UNIQUE", "DEFAULT"):
            f.type = cur.word()
        while cur.at("OPTIONAL", "UNIQUE", "DEFAULT"):
            clause = cur.take().text
            if clause == "OPTIONAL":
                f.optional = True
            elif clause == "UNIQUE":
                f.unique = True
            else:
                f.default = cur.word()
        cls.fields.append(f)
    if cur.take_if("WITH"):
        cur.take("SYNTAX")
        cur.take("{")
        words = []
        while not cur.take_if("}"):
            if cur.take_if("[", "]"):
                continue
            w = cur.word()
            if w.startswith("&"):
                cls.syntax.append((tuple(words), w))
                words = []
            else:
                words.append(w)
    return cls


def _object_in_syntax(cur: Cursor, cls: ClassDefinition) -> dict:
    """An object written in the class's syntax: each field's words, then its type or value."""
    values = {}
    cur.take("{")
    while not cur.take_if("}"):
        for words, fname in cls.syntax:
            if all(cur.peek(k) is not None and cur.peek(k).text == w for k, w in enumerate(words)):
                for w in words:
                    cur.take(w)
                values[fname] = cur.take().text
                break
        else:
            raise TableError(f"{cur.path}:{cur.line()}: {cur.peek().text!r} is no field of class {cls.name}")
    for f in cls.fields:
        if f.name not in values and f.default:
            values[f.name] = f.default
        if f.name not in values and not f.optional:
            raise TableError(f"{cur.path}:{cur.line()}: an object of {cls.name} needs {f.name}")
    return values


def _object_refs(cur: Cursor) -> list:
    """A set of named objects and sets, joined by "|" as the standard writes them."""
    refs = []
    cur.take("{")
    while not cur.take_if("}"):
        if not cur.take_if(",", "|", "..."):
            refs.append(cur.word())
    return refs


def _object_set(cur: Cursor) -> list:
    objects = []
    cur.take("{")
    while not cur.take_if("}"):
        if cur.take_if(",", "|", "..."):  # objects joined as the standard writes them: by "|"
            continue
        cur.take("{")
        obj = {}
        while not cur.take_if("}"):
            key = cur.word()
            if key in ("FIRST", "SECOND"):
                # A pair set's member (RANAP-PROTOCOL-IES-PAIR): each of its two values has its
                # criticality and its type; the first pair of fields keeps the plain keys.
                which = cur.take("CRITICALITY", "TYPE").text
                prefix = "" if key == "FIRST" else "second_"
                if which == "CRITICALITY":
                    obj[prefix + "criticality"] = cur.word()
                else:
                    obj[prefix + "type"] = cur.word()
                    if key == "FIRST":
                        obj["field"] = "FirstValue"
                    obj["pair"] = True
            elif key in ("ID", "CRITICALITY", "PRESENCE"):
                obj[key.lower()] = cur.word()
            elif key in ("TYPE", "EXTENSION"):
                obj["type"] = cur.word()
                # The class field the type fills: an IE set's &Value, an extension set's &Extension.
                obj["field"] = {"TYPE": "Value", "EXTENSION": "Extension"}[key]
            else:
                raise TableError(f"{cur.path}:{cur.line()}: unknown object field {key}")
        objects.append(obj)
    return objects


def _constraint(cur: Cursor) -> Constraint:
    def bound():
        t = cur.take()
        return int(t.text, 0) if t.kind == "number" else t.text

    lower = bound()
    upper = lower
    if cur.take_if(".."):
        upper = bound()
    ext = False
    if cur.take_if(","):
        cur.take("...")
        ext = True
    return Constraint(lower, upper, ext)


def _type_expr(cur: Cursor) -> TypeExpr:
    w = cur.word()
    if w == "ENUMERATED":
        t = TypeExpr("enumerated")
        cur.take("{")
        target = t.items
        while not cur.take_if("}"):
            if cur.take_if(","):
                continue
            if cur.take_if("..."):
                t.extensible = True
                target = t.additions
                continue
            target.append(cur.word())
        return t
    if w in ("CHOICE", "SEQUENCE", "SET") and cur.at("{"):
        t = TypeExpr(w.lower())
        cur.take("{")
        while not cur.take_if("}"):
            if cur.take_if(","):
                continue
            if cur.take_if("..."):
                t.extensible = True
                t.root_count = len(t.members)
                continue
            name = cur.word()
            mt = _type_expr(cur)
            t.members.append(Member(name, mt, cur.take_if("OPTIONAL")))
        return t
    if w in ("SEQUENCE", "SET"):
        size = None
        if cur.take_if("("):
            cur.take("SIZE")
            cur.take("(")
            size = _constraint(cur)
            cur.take(")")
            cur.take(")")
        cur.take("OF")
        return TypeExpr("sequence_of", constraint=size, element=_type_expr(cur))
    if w in CONTAINER_NAMES:
        # A container family over an information object set: `name` tells which family (the
        # extensions of an IE, the IEs of a message, a pair of values per IE). A list of
        # containers takes its SIZE bounds first: `ProtocolIE-ContainerList { 1, maxNrOfRABs, {Set} }`.
        cur.take("{")
        bounds = None
        if not cur.at("{"):
            lower = cur.take()
            cur.take(",")
            upper = cur.take()
            cur.take(",")
            bounds = Constraint(*(int(t.text, 0) if t.kind == "number" else t.text for t in (lower, upper)))
        cur.take("{")
        set_name = cur.word()
        cur.take("}")
        cur.take("}")
        cur.take("INSTANCE")
        return TypeExpr("extension_container", w, constraint=bounds, instance=cur.number(), object_set=set_name)
    if ".&" in w:
        # A field of an information object class, constrained by a set of its objects: the
        # key field (`({Set})`), or a field the key's value chooses (`({Set}{@key})`).
        cls, fname = w.split(".")
        t = TypeExpr("class_field", cls, class_field=fname)
        cur.take("(")
        cur.take("{")
        t.object_set = cur.word()
        cur.take("}")
        if cur.take_if("{"):
            t.chosen_by = cur.word().lstrip("@")
            cur.take("}")
        cur.take(")")
        return t
    if w == "OBJECT":
        cur.take("IDENTIFIER")
        return TypeExpr("builtin", "OBJECT IDENTIFIER")
    if w in ("OCTET", "BIT"):
        cur.take("STRING")
        return TypeExpr("builtin", w + " STRING", _size(cur))
    if w in _BUILTINS:
        t = TypeExpr("builtin", w)
        if cur.take_if("("):
            t.constraint = _constraint(cur)
            cur.take(")")
        return t
    return TypeExpr("ref", w)


# The parameterised containers a table may instantiate (kit/typegen/asn1.py, CONTAINER_FAMILIES).
CONTAINER_NAMES = ("ProtocolExtensionContainer", "ProtocolIE-Container", "PrivateIE-Container",
                   "ProtocolIE-ContainerPair", "ProtocolIE-ContainerList", "ProtocolIE-ContainerPairList")


def _size(cur: Cursor):
    if not cur.take_if("("):
        return None
    cur.take("SIZE")
    cur.take("(")
    c = _constraint(cur)
    cur.take(")")
    cur.take(")")
    return c


# A field's RAW part of its own: BITS n (n bits, packed from bit 1 up), MSB n (an unsigned number
# of n bits, most significant octet first), SIGNED n (the same in two's complement), FIXED n
# (exactly n octets), TOP n (n bits packed from the most significant bit of the octet down, most
# significant part first).
RAW_CLAUSES = ("BITS", "MSB", "SIGNED", "FIXED", "TOP")


def _raw_clause(cur: Cursor):
    if cur.at(*RAW_CLAUSES):
        return (cur.take().text, cur.number())
    return None


def _statement_ttcn3(cur: Cursor, plain: bool = False):
    line = cur.line()
    if cur.at("CONSTANT"):
        cur.take("CONSTANT")
        name = cur.word()
        cur.take("bitstring")
        cur.take("::=")
        lit = cur.take()
        if lit.kind != "bits":
            raise TableError(f"{cur.path}:{lit.line}: expected a bit-string literal")
        return BitstringConstant(name, lit.text[1:-2])
    name = cur.word()
    cur.take("::=")
    if cur.take_if("IE"):
        t = RawType(name, "ie", ie_type=cur.number(), line=line)
        cur.take("{")
        while not cur.take_if("}"):
            if cur.take_if(","):
                continue
            t.fields.append(_raw_field(cur))
        while cur.take_if("KEEP"):
            flag = cur.word()
            cur.take("IF")
            when_field = cur.word()
            cur.take("=")
            t.kept_flags.append((flag, when_field, cur.number()))
            cur.take_if(",")
        return t
    if cur.take_if("GROUPED"):
        cur.take("IE")
        return _members(cur, RawType(name, "grouped", ie_type=cur.number(), line=line))
    if cur.take_if("SET"):
        return _members(cur, RawType(name, "set", line=line))
    if plain and cur.at("record", "union", "enumerated") and cur.peek(1) is not None and cur.peek(1).text == "{":
        return _plain(cur, RawType(name, "plain_" + cur.take().text, line=line))
    if plain and cur.at("record") and cur.peek(1) is not None and cur.peek(1).text == "of":
        cur.take("record")
        cur.take("of")
        return RawType(name, "plain_record_of", element=cur.word(), line=line)
    if plain and cur.take_if("function"):
        return _function(cur, RawType(name, "plain_function", line=line))
    if cur.take_if("MESSAGE"):
        t = RawType(name, "message", line=line)
        cur.take("{")
        while not cur.take_if("}"):
            if not cur.take_if(","):
                t.fields.append(_raw_field(cur))
        return t
    if cur.take_if("union"):
        return RawType(name, "union", fields=_alternatives(cur, otherwise=True), line=line)
    if cur.take_if("record"):
        cur.take("of")
        return RawType(name, "record_of", element=cur.word(), line=line)
    target = cur.word()
    raw = _raw_clause(cur)
    if raw:
        return RawType(name, "fixed", element=target, raw=raw, line=line)
    return RawType(name, "alias", element=target, line=line)


def _plain(cur: Cursor, t: RawType) -> RawType:
    """A plain TTCN-3 type without coding: `record { name TYPE [OPTIONAL], ... }`,
    `union { name TYPE, ... }` or `enumerated { LITERAL (n), ... }`. A TYPE is a built-in type
    (integer, charstring, octetstring, boolean), a type of the module or of a module it imports.
    An enumeration's literals keep their numbers in `alternatives` (RawAlternative.when)."""
    cur.take("{")
    while not cur.take_if("}"):
        if cur.take_if(","):
            continue
        line = cur.line()
        if t.kind == "plain_enumerated":
            name = cur.word()
            cur.take("(")
            t.alternatives.append(RawAlternative(name, "", cur.number()))
            cur.take(")")
            continue
        f = RawField(cur.word(), cur.word())
        f.optional = cur.take_if("OPTIONAL")
        if f.optional and t.kind != "plain_record":
            raise TableError(f"{cur.path}:{line}: {t.name}.{f.name}: only a record field can be OPTIONAL")
        if not cur.at(",", "}"):
            raise TableError(f"{cur.path}:{line}: {t.name}.{f.name}: a plain type's field has no RAW clause")
        t.fields.append(f)
    return t


def _function(cur: Cursor, t: RawType) -> RawType:
    """A function reference type: `function (TYPE, ...) [return [template] TYPE]`, the parameters
    and the result as a plain type's fields take them (`component`: a component reference); one
    without `return` has no result (`element` stays empty)."""
    cur.take("(")
    while not cur.take_if(")"):
        if not cur.take_if(","):
            t.fields.append(RawField(f"par{len(t.fields) + 1}", cur.word()))
    if cur.take_if("return"):
        t.returns_template = cur.take_if("template")
        t.element = cur.word()
    return t


def _members(cur: Cursor, t: RawType) -> RawType:
    """The members of a grouped IE's body or of a message body, as TS 29.244's IE tables list
    them: `name TYPE [OPTIONAL]`, where TYPE names an IE or a list of IEs of the module, or is
    `record of IE` written in place: a list type of the member's own, named by its path."""
    cur.take("{")
    while not cur.take_if("}"):
        if cur.take_if(","):
            continue
        line = cur.line()
        f = RawField(cur.word(), cur.word())
        if f.type == "record":
            cur.take("of")
            f.type, f.element = "record_of", cur.word()
        f.optional = cur.take_if("OPTIONAL")
        if not cur.at(",", "}"):
            raise TableError(f"{cur.path}:{line}: {t.name}.{f.name}: a member is an IE or a list, with no RAW clause")
        t.fields.append(f)
    return t


def _alternatives(cur: Cursor, otherwise: bool) -> list:
    """`{ alt TYPE WHEN n, ... }`: each alternative with the number that chooses it; a union of
    its own (a message body) may end with `alt TYPE OTHERWISE`, the alternative of every other
    number."""
    out = []
    cur.take("{")
    while not cur.take_if("}"):
        if cur.take_if(","):
            continue
        line = cur.line()
        name, type_name = cur.word(), cur.word()
        if otherwise and cur.take_if("OTHERWISE"):
            if any(a.when is None for a in out):
                raise TableError(f"{cur.path}:{line}: {name}: a union has one OTHERWISE alternative at most")
            out.append(RawAlternative(name, type_name, None))
            continue
        cur.take("WHEN")
        out.append(RawAlternative(name, type_name, cur.number()))
    return out


def _raw_field(cur: Cursor) -> RawField:
    """`name type [raw clause] [clauses]`, where the type may also be written in place:
    `union { alt TYPE WHEN n, ... }` or `record of TYPE`."""
    f = RawField(cur.word(), cur.word())
    if f.type == "union":
        f.alternatives = _alternatives(cur, otherwise=False)
    elif f.type == "record":
        cur.take("of")
        f.type, f.element = "record_of", cur.word()
    f.raw = _raw_clause(cur)
    while True:
        if cur.take_if("OPTIONAL"):
            f.optional = True
        elif cur.take_if("PRESENT"):
            cur.take("IF")
            f.present_if = cur.word()
            if cur.take_if("IN"):
                cur.take("(")
                f.admissible = []
                while not cur.take_if(")"):
                    if not cur.take_if(","):
                        f.admissible.append(cur.number())
        elif cur.take_if("LENGTH"):
            cur.take("OF")
            f.length_of = cur.word()
        elif cur.take_if("COUNT"):
            cur.take("OF")
            f.count_of = cur.word()
        elif cur.take_if("SELECTOR"):
            cur.take("OF")
            f.selector_of = cur.word()
        else:
            return f
