"""The C++ of a TTCN-3 type module with RAW coding (PFCP_Types, General_Types).

A PFCP information element becomes a record of the kit whose Info struct carries the PFCP
rules table (kit/raw_rules.hh); its first two fields are always the IE type and the length.
A union written in place in an IE becomes a union of the kit named by its path; a list written
in place is the runtime's list of the element's built-in class. A General_Types type is an
alias of a built-in class with a descriptor of its own.
"""

from cpp import (Writer, alias_classes, braced, entry_point_table, guard, header_path, include_line, kit_instances,
                 kit_units, list_classes, unit_end)
from tables import BitstringConstant, Module, RawField, RawType, TableError, code_name

CLASSES = {"octetstring": "OCTETSTRING", "integer": "INTEGER", "bitstring": "BITSTRING"}
# The runtime's TEXT part that a field of a built-in class carries (bit strings have none).
TEXT_PARTS = {"OCTETSTRING": "&OCTETSTRING_text_", "INTEGER": "&INTEGER_text_", "BITSTRING": "NULL"}
# Names an Info struct already uses: a field of that name is numbered under another name.
_INFO_MEMBERS = {"fields", "field_types", "descr", "codings", "raw", "presence", "kept_flags", "inner_lengths",
                 "counts", "selectors"}
# The runtime's own list classes of built-in elements, which a `record of` field of an IE holds.
PREGEN_LISTS = {cls: f"PreGenRecordOf::PREGEN__RECORD__OF__{cls}" for cls in CLASSES.values()}
# The built-in types a plain type's field may have: value class and the runtime's BER, RAW, TEXT
# and JSON parts that the field's own descriptor carries (nothing codes through them).
PLAIN_BUILTINS = {
    "integer": ("INTEGER", "&INTEGER_ber_", "&INTEGER_raw_", "&INTEGER_text_", "&INTEGER_json_"),
    "charstring": ("CHARSTRING", "NULL", "&CHARSTRING_raw_", "&CHARSTRING_text_", "&CHARSTRING_json_"),
    "octetstring": ("OCTETSTRING", "&OCTETSTRING_ber_", "&OCTETSTRING_raw_", "&OCTETSTRING_text_",
                    "&OCTETSTRING_json_"),
    "boolean": ("BOOLEAN", "&BOOLEAN_ber_", "&BOOLEAN_raw_", "&BOOLEAN_text_", "&BOOLEAN_json_"),
    "bitstring": ("BITSTRING", "&BITSTRING_ber_", "&BITSTRING_raw_", "NULL", "&BITSTRING_json_"),
    "hexstring": ("HEXSTRING", "NULL", "&HEXSTRING_raw_", "&HEXSTRING_text_", "&HEXSTRING_json_"),
    "component": ("COMPONENT", "NULL", "NULL", "NULL", "NULL"),
    "float": ("FLOAT", "&FLOAT_ber_", "&FLOAT_raw_", "NULL", "&FLOAT_json_"),
}
PLAIN_KINDS = ("plain_record", "plain_union", "plain_enumerated", "plain_record_of", "plain_function")
# The order of the tables in kit::raw::Rules, after the IE type.
RULE_TABLES = ["presence", "kept_flags", "inner_lengths", "counts", "selectors"]


def raw_part(clause) -> str:
    kind, n = clause
    return {"BITS": f"kit::raw::part({n})", "MSB": f"kit::raw::msb_first({n})",
            "SIGNED": f"kit::raw::signed_msb_first({n})", "FIXED": f"kit::raw::fixed_octets({n})",
            "TOP": f"kit::raw::from_top({n})"}[kind]


def _bitstring_octets(bits: str) -> list:
    """The runtime keeps bit i of a bit string at weight 2^(i mod 8) of octet i/8."""
    octets = [0] * ((len(bits) + 7) // 8)
    for i, b in enumerate(bits):
        if b == "1":
            octets[i // 8] |= 1 << (i % 8)
    return octets


class Ttcn3Module:
    def __init__(self, mod: Module, world):
        self.mod, self.world, self.ns = mod, world, mod.namespace
        self.kit_types = {}  # unit index -> the types whose kit classes its header declares
        self.kit_units = 0  # units of their own that compile the first unit's (0: it does)
        self.types = {st.name: st for st in mod.statements if isinstance(st, RawType)}
        # A module whose behaviour is written by hand keeps its own name for that unit.
        self.unit_names = [mod.source + ("_types" if mod.types_only else "")] + mod.units

    # ---- Names and positions ----

    def _imported_fixed(self, name):
        """A field type of an imported module (General_Types): (namespace, its RawType)."""
        for imp in self.mod.imports:
            m = self.world.module(imp)
            for st in m.statements:
                if isinstance(st, RawType) and st.name == name:
                    return m.namespace, st
        return None, None

    def base_class(self, type_name: str) -> str:
        """The value class of a built-in or General_Types type name."""
        if type_name in CLASSES:
            return CLASSES[type_name]
        ns, st = self._imported_fixed(type_name)
        if st is None:
            raise TableError(f"{self.mod.table}: unknown field type {type_name}")
        return CLASSES[st.element]

    @staticmethod
    def inner_type(t: RawType, f: RawField) -> str:
        """The code name of a type written in place in an IE (a union field): the IE's and the
        field's names joined by one underscore, `FQ__CSID_node__address`."""
        return f"{code_name(t.name)}_{code_name(f.name)}"

    def field_class(self, f: RawField, t: RawType = None) -> str:
        if f.type in ("union", "set"):
            return self.inner_type(t, f)
        if f.type == "record_of":
            return PREGEN_LISTS[self.base_class(f.element)]
        if f.type in self.types:
            return code_name(f.type)
        return self.base_class(f.type)

    def type_raw(self, type_name: str) -> str:
        """The RAW part of a built-in or General_Types type."""
        if type_name in CLASSES:
            return f"&{CLASSES[type_name]}_raw_"
        ns, _ = self._imported_fixed(type_name)
        return f"&{ns}::{code_name(type_name)}_raw_"

    def type_descr(self, type_name: str) -> str:
        """The descriptor of a General_Types type (a list's element)."""
        ns, st = self._imported_fixed(type_name)
        if st is None:
            raise TableError(f"{self.mod.table}: a list element must be a General_Types type, not {type_name}")
        return f"&{ns}::{code_name(type_name)}_descr_"

    def field_raw(self, t: RawType, f: RawField) -> str:
        if f.raw or f.type in ("union", "record_of"):
            return f"&{code_name(t.name)}_{code_name(f.name)}_raw_"
        return self.type_raw(f.type)

    @staticmethod
    def ie_fields(t: RawType) -> list:
        """An IE's fields with its header: the IE type (two octets, most significant first) and
        the length of what follows. A grouped IE has one field after its header, its body
        `grouped_ie`: a set of its members."""
        body = [RawField("grouped_ie", "set", members=t.fields)] if t.kind == "grouped" else t.fields
        return [RawField("elementIdentifier", "LIN2_BO_LAST"), RawField("lengthIndicator", "integer", ("MSB", 16))] \
            + body

    def record_fields(self, t: RawType) -> list:
        """The fields of a record kind: an IE's with its header, a message's as written."""
        return t.fields if t.kind == "message" else self.ie_fields(t)

    def resolved(self, type_name: str) -> str:
        """A type name of the module with its aliases followed to the type they name."""
        seen = set()
        while type_name in self.types and self.types[type_name].kind == "alias" and type_name not in seen:
            seen.add(type_name)
            type_name = self.types[type_name].element
        return type_name

    @staticmethod
    def own_lists(code: str, members: list) -> list:
        """(code name, member) of each list a set's member writes in place (`record of IE`): a list
        type of the member's own, named by the set's path and the member's name."""
        return [(f"{code}_{code_name(m.name)}", m) for m in members if m.type == "record_of"]

    def member_descr(self, t_name: str, f: RawField, code: str = "") -> str:
        """The descriptor a member of a set is coded with: its IE's or its list's own."""
        if f.type == "record_of":
            element = self.types.get(self.resolved(f.element))
            if element is None or element.kind not in ("ie", "grouped"):
                raise TableError(f"{self.mod.table}: {t_name}.{f.name}: record of {f.element} is no list of IEs")
            return f"&{code}_{code_name(f.name)}_descr_"
        target = self.resolved(f.type)
        st = self.types.get(target)
        if st is None or st.kind not in ("ie", "grouped", "record_of"):
            raise TableError(f"{self.mod.table}: {t_name}.{f.name}: a member must be an IE or a list of IEs of the "
                             f"module, not {f.type}")
        if st.kind == "record_of" and self.types.get(self.resolved(st.element), RawType("", "")).kind \
                not in ("ie", "grouped"):
            raise TableError(f"{self.mod.table}: {t_name}.{f.name}: {f.type} is no list of IEs")
        return f"&{code_name(target)}_descr_"

    def _dname(self, *path) -> str:
        return f"@{self.mod.name}." + ".".join(path)

    def _units(self):
        """Statements by unit: the types each unit defines."""
        out = [[] for _ in self.unit_names]
        for i, st in enumerate(self.mod.statements):
            out[self.mod.unit_of.get(i, 0)].append(st)
        return out

    # ---- Files ----

    def files(self) -> dict:
        units = self._units()
        out = {}
        for i, name in enumerate(self.unit_names):
            out[f"{name}.hh"] = self.header(i, units[i])
            out[f"{name}.cc"] = self.unit(i, units[i])
        if self.kit_units:
            first = self.unit_names[0]
            for i, text in enumerate(kit_units(header_path(self.mod, first), self.ns, self.kit_types.get(0, []),
                                               self.kit_units)):
                out[f"{first}_kit_{i + 1}.cc"] = text
        return out

    def header(self, index: int, statements: list) -> str:
        w = Writer()
        w.doc(self.mod)
        name = self.unit_names[index]
        g = guard(self.mod, name)
        w.line(f"#ifndef {g}")
        w.line(f"#define {g}")
        w.blank()
        if index > 0:
            w.line(f'#include "{header_path(self.mod)}"')
        else:
            for h in ("kit/enumerated.hh", "kit/function_ref.hh", "kit/instances.hh", "kit/module_frame.hh", "kit/message_codec.hh", "kit/raw.hh", "kit/record.hh",
                      "kit/record_of.hh", "kit/union.hh", "kit/union_template.hh"):
                w.line(f'#include "{h}"')
            for imp in self.mod.imports:
                w.line(include_line(self.world.module(imp)))
        w.blank()
        w.line(f"namespace {self.ns} {{")
        if self.mod.plain and index == 0:
            # As TTCN-3's import of a whole module: its names are this module's users' names too.
            for imp in self.mod.imports:
                w.line(f"using namespace {self.world.module(imp).namespace};")
        for st in statements:
            if isinstance(st, RawType):
                getattr(self, f"_declare_{st.kind}")(w, st)
        self._entry_point_table(w, name, statements)
        if index == len(self.unit_names) - 1:
            self._declare_codec_functions(w)
        if index == 0:
            consts = [st for st in self.mod.statements if isinstance(st, BitstringConstant)]
            if consts:
                w.blank()
                w.line("// Bit-string constants of the module.")
                w.line(f"extern const BITSTRING {', '.join('&' + c.name for c in consts)};")
            dcs = self._default_codings()
            if dcs:
                w.blank()
                w.line('// The default coding of every type and field: "RAW".')
                w.line(f"extern UNIVERSAL_CHARSTRING {', '.join(d + '_default_coding' for d in dcs)};")
            w.blank()
            w.line("extern TTCN_Module module_object;")
            w.line("void pre_init_module();")
            w.line("void post_init_module();")
        w.blank()
        w.line(f"}}  // namespace {self.ns}")
        kit_instances(w, self.ns, w.kit_types, "extern")
        self.kit_types[index] = w.kit_types
        if index == 0 and len(self.unit_names) > 1:
            # The module's header declares every object of the module, whichever unit defines
            # it: the later units' headers follow this one's declarations, which they need.
            w.blank()
            for later in self.unit_names[1:]:
                w.line(f'#include "{header_path(self.mod, later)}"')
        w.blank()
        w.line("#endif")
        return w.text()

    def _declare_fixed(self, w: Writer, t: RawType):
        c, cls = code_name(t.name), CLASSES[t.element]
        alias_classes(w, c, cls)
        w.line(f"extern const TTCN_RAWdescriptor_t {c}_raw_;")
        w.line(f"extern const kit::Descriptor {c}_descr_;")

    def _declare_alias(self, w: Writer, t: RawType):
        c, target = code_name(t.name), code_name(t.element)
        if t.element in PLAIN_BUILTINS:
            w.blank()
            w.line(f"// {t.name}: another name of {t.element}; a field of it has a descriptor of its own.")
            alias_classes(w, c, PLAIN_BUILTINS[t.element][0])
            return
        w.blank()
        w.line(f"// {t.name}: another name of {t.element}.")
        alias_classes(w, c, target)
        w.line(f"extern const kit::Descriptor& {c}_descr_;")

    def _declare_record_of(self, w: Writer, t: RawType):
        c = code_name(t.name)
        w.blank()
        w.line(f"// {t.name}: complete {t.element} IEs one after the other.")
        w.line(f"extern const kit::Descriptor {c}_descr_;")
        list_classes(w, c, self.list_element_class(t.element), "kit::RAW_CODINGS")
        w.line(f"KIT_DECLARE_CODERS({c}, {c});")

    @staticmethod
    def list_element_class(element: str) -> str:
        """A list's element class: a built-in type's runtime class (a plain `record of
        charstring`), else the type of the module."""
        return PLAIN_BUILTINS[element][0] if element in PLAIN_BUILTINS else code_name(element)

    def _declare_inner_union(self, w: Writer, t: RawType, f: RawField):
        """A union written in place in an IE: its info struct and classes, named by the path."""
        u = self.inner_type(t, f)
        alts = f.alternatives
        w.line(f"// {t.name}.{f.name}: one of " + ", ".join(a.name for a in alts) + ", chosen by "
               + next((g.name for g in t.fields if g.selector_of == f.name), "its decoding") + ".")
        w.line(f"extern const kit::Descriptor {u}_descr_, " + ", ".join(f"{u}_{code_name(a.name)}_descr_" for a in alts)
               + ";")
        w.line(f"struct {u}_info {{")
        sel = ", ".join(f"ALT_{code_name(a.name)} = {i + 1}" for i, a in enumerate(alts))
        w.line(f"  enum union_selection_type {{ UNBOUND_VALUE = 0, {sel} }};")
        w.line(f"  using alternative_types = std::tuple<{', '.join(self.base_class(a.type) for a in alts)}>;")
        w.line(braced([f'{{"{a.name}", "{a.name}", &{u}_{code_name(a.name)}_descr_}}' for a in alts],
                      "  static constexpr kit::Alternative alternatives[] = ") + ";")
        w.line(f"  static constexpr const kit::Descriptor& descr = {u}_descr_;")
        w.line("  static constexpr unsigned codings = kit::RAW_CODINGS;")
        w.line(f'  static constexpr const char* code_name = "{u}";')
        w.line("};")
        w.line(f"#define {u}_ALTERNATIVES(X) " + " ".join(
            f"X({i + 1}, {code_name(a.name)}, {self.base_class(a.type)})" for i, a in enumerate(alts)))
        w.line(f"KIT_UNION_CLASSES({u}, {u}_ALTERNATIVES)")
        w.line(f"#undef {u}_ALTERNATIVES")
        w.kit_type("UNION", u, "kit::RAW_CODINGS")
        w.line(f"KIT_DECLARE_CODERS({u}, {u});")

    def _declare_set_classes(self, w: Writer, code: str, path: str, members: list):
        """A set of member IEs (a message body, or a grouped IE's body named by its path): its
        Info struct says `is_set`, its fields are the members, each described by its IE's or
        list's own descriptor, and the kit codes it by raw_set.hh."""
        own = dict((m.name, lc) for lc, m in self.own_lists(code, members))
        for lc, m in self.own_lists(code, members):
            w.line(f"// {path}.{m.name}: complete {m.element} IEs one after the other.")
            w.line(f"extern const kit::Descriptor {lc}_descr_;")
            list_classes(w, lc, code_name(self.resolved(m.element)), "kit::RAW_CODINGS")
            w.line(f"KIT_DECLARE_CODERS({lc}, {lc});")
        w.line(f"// {path}: the member IEs " + ", ".join(m.name for m in members) + ", in any order on the wire.")
        w.line(f"extern const kit::Descriptor {code}_descr_;")
        w.line(f"struct {code}_info {{")
        classes = [own.get(m.name) or code_name(m.type) for m in members]
        types = ", ".join(f"OPTIONAL<{c}>" if m.optional else c for c, m in zip(classes, members))
        w.line(f"  using field_types = std::tuple<{types}>;")
        w.line(braced([f'{{"{m.name}", {self.member_descr(path, m, code)}, {"true" if m.optional else "false"}}}'
                       for m in members], "  static constexpr kit::FieldInfo fields[] = ") + ";")
        w.line(f"  static constexpr const kit::Descriptor& descr = {code}_descr_;")
        w.line("  static constexpr unsigned codings = kit::RAW_CODINGS;")
        w.line("  static constexpr bool is_set = true;")
        w.line("};")
        w.line(f"#define {code}_FIELDS(X) " + " ".join(f"X({i}, {code_name(m.name)})" for i, m in enumerate(members)))
        w.line(f"KIT_RECORD_CLASSES({code}, {code}_FIELDS)")
        w.line(f"#undef {code}_FIELDS")
        w.kit_type("RECORD", code, "kit::RAW_CODINGS")
        w.line(f"KIT_DECLARE_CODERS({code}, {code});")

    def _declare_set(self, w: Writer, t: RawType):
        w.blank()
        if t.fields:
            self._declare_set_classes(w, code_name(t.name), t.name, t.fields)
            return
        # A message body without IEs: a value that is only bound or not, coded as no octets.
        c = code_name(t.name)
        w.line(f"// {t.name}: no IEs.")
        w.line(f"extern const kit::Descriptor {c}_descr_;")
        w.line(f"struct {c}_info {{")
        w.line(f"  static constexpr const kit::Descriptor& descr = {c}_descr_;")
        w.line("  static constexpr unsigned codings = kit::RAW_CODINGS;")
        w.line("};")
        w.line(f"using {c} = kit::EmptyRecord<{c}_info>;")
        w.line(f"using {c}_template = kit::EmptyRecordTemplate<{c}_info>;")
        w.kit_type("EMPTY_RECORD", c, "kit::RAW_CODINGS")
        w.line(f"KIT_DECLARE_CODERS({c}, {c});")

    def alternative_class(self, a) -> str:
        return code_name(a.type) if a.type in self.types else self.base_class(a.type)

    def _declare_union(self, w: Writer, t: RawType):
        """A message body union: one alternative per body, each with the number of the message
        type that chooses it, and at most one (OTHERWISE) that keeps the body of any other type."""
        u, alts = code_name(t.name), t.fields
        numbers = [a.when for a in alts if a.when is not None]
        if len(set(numbers)) != len(numbers):
            raise TableError(f"{self.mod.table}:{t.line}: {t.name}: two alternatives share a number")
        otherwise = next((i for i, a in enumerate(alts) if a.when is None), -1)
        w.blank()
        w.line(f"// {t.name}: one of " + ", ".join(a.name for a in alts) + ", chosen by the message type.")
        w.line(f"extern const kit::Descriptor {u}_descr_;")
        if otherwise >= 0:
            w.line(f"extern const kit::Descriptor {u}_{code_name(alts[otherwise].name)}_descr_;")
        w.line(f"struct {u}_info {{")
        sel = ", ".join(f"ALT_{code_name(a.name)} = {i + 1}" for i, a in enumerate(alts))
        w.line(f"  enum union_selection_type {{ UNBOUND_VALUE = 0, {sel} }};")
        w.line(f"  using alternative_types = std::tuple<{', '.join(self.alternative_class(a) for a in alts)}>;")
        w.line(braced([f'{{"{a.name}", "{a.name}", &{self._alternative_descr(u, a)}}}' for a in alts],
                      "  static constexpr kit::Alternative alternatives[] = ") + ";")
        w.line(f"  static constexpr long long when[] = {{{', '.join(str(-1 if a.when is None else a.when) for a in alts)}}};")
        w.line(f"  static constexpr int otherwise = {otherwise};")
        w.line(f"  static constexpr const kit::Descriptor& descr = {u}_descr_;")
        w.line("  static constexpr unsigned codings = kit::RAW_CODINGS;")
        w.line(f'  static constexpr const char* code_name = "{u}";')
        w.line("};")
        w.line(f"#define {u}_ALTERNATIVES(X) " + " ".join(
            f"X({i + 1}, {code_name(a.name)}, {self.alternative_class(a)})" for i, a in enumerate(alts)))
        w.line(f"KIT_UNION_CLASSES({u}, {u}_ALTERNATIVES)")
        w.line(f"#undef {u}_ALTERNATIVES")
        w.kit_type("UNION", u, "kit::RAW_CODINGS")
        w.line(f"KIT_DECLARE_CODERS({u}, {u});")

    def _alternative_descr(self, u: str, a) -> str:
        """A body is coded with its own type's descriptor; a built-in alternative with one of its
        own under the union's path."""
        return f"{code_name(a.type)}_descr_" if a.type in self.types else f"{u}_{code_name(a.name)}_descr_"

    def _declare_message(self, w: Writer, t: RawType):
        """A whole message: header fields and a body union that the message type chooses."""
        c, fields = code_name(t.name), t.fields
        names = [f.name for f in fields]

        def one(what, fs):
            if len(fs) != 1:
                raise TableError(f"{self.mod.table}:{t.line}: {t.name}: a MESSAGE has one field {what}")
            return fs[0]

        length = one("LENGTH OF REST", [f for f in fields if f.length_of == "REST"])
        flagged = one("PRESENT IF a flag", [f for f in fields if f.present_if])
        selector = one("SELECTOR OF its body", [f for f in fields if f.selector_of])
        body = selector.selector_of
        if body not in names or self.types.get(fields[names.index(body)].type, RawType("", "")).kind != "union":
            raise TableError(f"{self.mod.table}:{t.line}: {t.name}.{selector.name}: {body} is no body union")
        if flagged.present_if not in names:
            raise TableError(f"{self.mod.table}:{t.line}: {t.name} has no field {flagged.present_if}")
        w.blank()
        w.line(f"// {t.name}: a whole message.")
        w.line(f"extern const kit::Descriptor {c}_descr_, " +
               ", ".join(f"{c}_{code_name(f.name)}_descr_" for f in fields) + ";")
        w.line(f"struct {c}_info {{")
        types = ", ".join(f"OPTIONAL<{self.field_class(f, t)}>" if f.optional else self.field_class(f, t)
                          for f in fields)
        w.line(f"  using field_types = std::tuple<{types}>;")
        w.line(braced([f'{{"{f.name}", &{c}_{code_name(f.name)}_descr_, {"true" if f.optional else "false"}}}'
                       for f in fields], "  static constexpr kit::FieldInfo fields[] = ") + ";")
        w.line(f"  static constexpr const kit::Descriptor& descr = {c}_descr_;")
        w.line("  static constexpr unsigned codings = kit::RAW_CODINGS;")
        w.line("  static constexpr bool is_message = true;")
        idx = names.index
        w.line(f"  static constexpr kit::raw::Envelope envelope = {{{idx(length.name)}, {idx(flagged.present_if)}, "
               f"{idx(flagged.name)}, {idx(selector.name)}, {idx(body)}}};")
        w.line("};")
        w.line(f"#define {c}_FIELDS(X) " + " ".join(f"X({i}, {code_name(f.name)})" for i, f in enumerate(fields)))
        w.line(f"KIT_RECORD_CLASSES({c}, {c}_FIELDS)")
        w.line(f"#undef {c}_FIELDS")
        w.kit_type("RECORD", c, "kit::RAW_CODINGS")
        for name, cls in self.entry_points(t):
            w.line(f"KIT_DECLARE_CODERS({name}, {cls});")

    def message_types(self) -> list:
        return [st for st in self.mod.statements if isinstance(st, RawType) and st.kind == "message"]

    @staticmethod
    def codec_functions(t: RawType) -> list:
        """(name, code name) of a message's codec functions, in the order they are registered."""
        return [(f"{fn}_{t.name}{suffix}", code_name(f"{fn}_{t.name}{suffix}"))
                for fn, suffix in (("enc", ""), ("dec", ""), ("enc", "_fast"), ("dec", "_backtrack"))]

    def _declare_codec_functions(self, w: Writer):
        for t in self.message_types():
            c = code_name(t.name)
            (_, enc), (_, dec), (_, enc_fast), (_, dec_bt) = self.codec_functions(t)
            w.blank()
            w.line(f"// {t.name} into the octets of one datagram and back (kit/message_codec.hh).")
            w.line(f"OCTETSTRING {enc}(const {c}& pdu);")
            w.line(f"{c} {dec}(const OCTETSTRING& stream);")
            w.line(f"void {enc_fast}(const {c}& pdu, OCTETSTRING& stream);")
            w.line(f"INTEGER {dec_bt}(const OCTETSTRING& stream, {c}& pdu);")

    def _define_codec_functions(self, w: Writer):
        for t in self.message_types():
            c = code_name(t.name)
            (enc_n, enc), (dec_n, dec), (enc_fast_n, enc_fast), (dec_bt_n, dec_bt) = self.codec_functions(t)
            w.blank()
            w.line(f"OCTETSTRING {enc}(const {c}& pdu) {{")
            w.line(f'  return kit::message_codec::enc("{enc_n}", pdu, {c}_descr_);')
            w.line("}")
            w.line(f"{c} {dec}(const OCTETSTRING& stream) {{")
            w.line(f'  return kit::message_codec::dec<{c}>("{dec_n}", stream, {c}_descr_);')
            w.line("}")
            w.line(f"void {enc_fast}(const {c}& pdu, OCTETSTRING& stream) {{")
            w.line(f'  kit::message_codec::encode("{enc_fast_n}", pdu, {c}_descr_, stream);')
            w.line("}")
            w.line(f"INTEGER {dec_bt}(const OCTETSTRING& stream, {c}& pdu) {{")
            w.line(f'  return kit::message_codec::dec_backtrack("{dec_bt_n}", stream, pdu, {c}_descr_);')
            w.line("}")

    def _declare_grouped(self, w: Writer, t: RawType):
        self._declare_ie(w, t)

    def _declare_ie(self, w: Writer, t: RawType):
        c = code_name(t.name)
        fields = self.ie_fields(t)
        w.blank()
        for f in fields[2:]:
            if f.type == "union":
                self._declare_inner_union(w, t, f)
            elif f.type == "set":
                self._declare_set_classes(w, self.inner_type(t, f), f"{t.name}.{f.name}", f.members)
        w.line(f"// {t.name} (IE type {t.ie_type}).")
        w.line(f"extern const kit::Descriptor {c}_descr_, " +
               ", ".join(f"{c}_{code_name(f.name)}_descr_" for f in fields) + ";")
        w.line(f"struct {c}_info {{")
        index = {f.name: (f.name if f.name not in _INFO_MEMBERS else f"field_{f.name}") for f in fields}
        rules = self._rules(t, fields, index)
        if rules:
            w.line(f"  enum {{ {', '.join(index[f.name] for f in fields)} }};")
        types = ", ".join(f"OPTIONAL<{self.field_class(f, t)}>" if f.optional else self.field_class(f, t)
                          for f in fields)
        w.line(f"  using field_types = std::tuple<{types}>;")
        w.line(braced([f'{{"{f.name}", &{c}_{code_name(f.name)}_descr_, {"true" if f.optional else "false"}}}'
                       for f in fields], "  static constexpr kit::FieldInfo fields[] = ") + ";")
        w.line(f"  static constexpr const kit::Descriptor& descr = {c}_descr_;")
        w.line("  static constexpr unsigned codings = kit::RAW_CODINGS;")
        tables = []
        for member, kind, rows in rules:
            if kind == "numbers":
                w.line(f"  static constexpr long long {member}[] = {{{', '.join(rows)}}};")
                continue
            w.line(braced(rows, f"  static constexpr kit::raw::{kind} {member}[] = ") + ";")
            tables.append(member)
        last = max([RULE_TABLES.index(m) + 1 for m in tables] + [0])
        args = [str(t.ie_type)] + [(m if m in tables else "{}") for m in RULE_TABLES[:last]]
        w.line(f"  static constexpr kit::raw::Rules raw = {{{', '.join(args)}}};")
        w.line("};")
        w.line(f"#define {c}_FIELDS(X) " + " ".join(f"X({i}, {code_name(f.name)})" for i, f in enumerate(fields)))
        w.line(f"KIT_RECORD_CLASSES({c}, {c}_FIELDS)")
        w.line(f"#undef {c}_FIELDS")
        w.kit_type("RECORD", c, "kit::RAW_CODINGS")
        unions = {self.inner_type(t, f) for f in fields[2:] if f.type in ("union", "set")}
        unions |= {lc for f in fields[2:] if f.type == "set" for lc, _ in self.own_lists(self.inner_type(t, f),
                                                                                          f.members)}
        for name, cls in self.entry_points(t):
            if name not in unions:
                w.line(f"KIT_DECLARE_CODERS({name}, {cls});")

    def _rules(self, t: RawType, fields: list, index: dict) -> list:
        names = {f.name for f in fields}

        def ref(name):
            if name not in names:
                raise TableError(f"{self.mod.table}:{t.line}: {t.name} has no field {name}")
            return index[name]

        out = []
        presence = []
        for f in fields:
            if f.present_if:
                adm = "" if f.admissible == [1] else \
                    f", kit::raw::numbers({{{', '.join(str(a) for a in f.admissible)}}})"
                presence.append(f"{{{ref(f.name)}, {ref(f.present_if)}{adm}}}")
        if presence:
            out.append(("presence", "Presence", presence))
        if t.kept_flags:
            out.append(("kept_flags", "KeptFlag", [f"{{{ref(a)}, {ref(b)}, {n}}}" for a, b, n in t.kept_flags]))
        for f in fields:
            if f.length_of:
                self._check_before(t, fields, f, f.length_of, "")
        lengths = [f"{{{ref(f.name)}, {ref(f.length_of)}}}" for f in fields if f.length_of]
        if lengths:
            out.append(("inner_lengths", "InnerLength", lengths))
        out += self._count_rules(t, fields, ref)
        out += self._selector_rules(t, fields, ref)
        return out

    def _check_before(self, t: RawType, fields: list, f: RawField, target: str, kind: str):
        """A length, count or selector is read before the field it governs, and governs a field
        of the right kind (`kind`: a field type, or "" for any)."""
        names = [g.name for g in fields]
        where = f"{self.mod.table}:{t.line}: {t.name}.{f.name}"
        if target not in names or names.index(target) <= names.index(f.name):
            raise TableError(f"{where} must come before the field {target} it governs")
        if kind and fields[names.index(target)].type != kind:
            raise TableError(f"{where}: {target} is no {kind}")

    def _count_rules(self, t: RawType, fields: list, ref) -> list:
        """`n integer BITS 4 COUNT OF list`: n is the element count of the later list field."""
        counts = []
        for f in fields:
            if f.count_of:
                self._check_before(t, fields, f, f.count_of, "record_of")
                counts.append(f"{{{ref(f.name)}, {ref(f.count_of)}}}")
        return [("counts", "Count", counts)] if counts else []

    def _selector_rules(self, t: RawType, fields: list, ref) -> list:
        """`type INT4b SELECTOR OF choice`: the number the selector holds for each alternative of
        the later union field is the alternative's WHEN number, in declaration order."""
        by_name = {f.name: f for f in fields}
        out, selectors = [], []
        for f in fields:
            if not f.selector_of:
                continue
            self._check_before(t, fields, f, f.selector_of, "union")
            union = by_name[f.selector_of]
            if len({a.when for a in union.alternatives}) != len(union.alternatives):
                raise TableError(f"{self.mod.table}:{t.line}: {t.name}.{union.name}: two alternatives share a number")
            numbers = f"{ref(union.name)}_numbers"
            out.append((numbers, "numbers", [str(a.when) for a in union.alternatives]))
            selectors.append(f"{{{ref(f.name)}, {ref(union.name)}, {numbers}}}")
        if selectors:
            out.append(("selectors", "Selector", selectors))
        return out

    def _default_codings(self) -> list:
        out = []
        for st in self.mod.statements:
            if not isinstance(st, RawType) or st.kind == "fixed" or st.kind in PLAIN_KINDS \
                    or (st.kind == "alias" and st.element in PLAIN_BUILTINS):
                continue
            c = code_name(st.name)
            if st.kind in ("ie", "grouped", "message"):
                for f in self.record_fields(st):
                    out += self._field_codings(f"{c}_{code_name(f.name)}", f)
            elif st.kind == "set":
                out += self._member_codings(c, st.fields)
            elif st.kind == "record_of":
                out.append(f"{c}_0")
            out.append(c)
        return out

    def _entry_point_table(self, w: Writer, unit: str, statements: list):
        points = [p for st in statements if isinstance(st, RawType) for p in self.entry_points(st)]
        entry_point_table(w, f"{code_name(unit)}_ENTRY_POINTS", points)

    def entry_points(self, st: RawType) -> list:
        """(name, value class) of every pair of coder entry points a type has: an IE or a list
        has its own, and so has each field of an IE whose RAW part is its own (the length, a
        field with a RAW clause, a union or a list written in place)."""
        if st.kind not in ("ie", "grouped", "set", "message", "union", "record_of"):
            return []
        c = code_name(st.name)
        out = [(c, c)]
        if st.kind == "set":
            out += [(lc, lc) for lc, _ in self.own_lists(c, st.fields)]
        if st.kind in ("ie", "grouped", "message"):
            for f in self.record_fields(st):
                if f.raw or f.type in ("union", "record_of", "set"):
                    out.append((f"{c}_{code_name(f.name)}", self.field_class(f, st)))
                if f.type == "set":
                    out += [(lc, lc) for lc, _ in self.own_lists(self.inner_type(st, f), f.members)]
        return out

    def lists(self) -> list:
        """Every list type of the module: the stated ones and those a set's member writes in place."""
        out = []
        for st in self.mod.statements:
            if not isinstance(st, RawType):
                continue
            if st.kind in ("record_of", "plain_record_of"):
                out.append(code_name(st.name))
            elif st.kind == "set":
                out += [lc for lc, _ in self.own_lists(code_name(st.name), st.fields)]
            elif st.kind == "grouped":
                out += [lc for lc, _ in self.own_lists(f"{code_name(st.name)}_grouped__ie", st.fields)]
        return out

    @staticmethod
    def _member_codings(code: str, members: list) -> list:
        """A set's members' default-coding names; a list written in place has its element's first."""
        return [n for m in members for n in ([f"{code}_{code_name(m.name)}_0"] if m.type == "record_of" else [])
                + [f"{code}_{code_name(m.name)}"]]

    @staticmethod
    def _field_codings(fc: str, f: RawField) -> list:
        """A field's default-coding names: those of a union's alternatives or of a list's element
        first, then the field's own."""
        if f.type == "union":
            return [f"{fc}_{code_name(a.name)}" for a in f.alternatives] + [fc]
        if f.type == "record_of":
            return [f"{fc}_0", fc]
        if f.type == "set":
            return Ttcn3Module._member_codings(fc, f.members) + [fc]
        return [fc]

    # ---- Plain types (no coding) ----

    def plain_class(self, type_name: str) -> str:
        """The value class of a plain type's field: a built-in type, a type of the module, or a
        type of an imported module (of either flavour)."""
        if type_name in PLAIN_BUILTINS:
            return PLAIN_BUILTINS[type_name][0]
        if type_name in self.types:
            return code_name(type_name)
        for imp in self.mod.imports:
            m = self.world.module(imp)
            if any(getattr(st, "name", None) == type_name for st in m.statements):
                return f"{m.namespace}::{code_name(type_name)}"
        raise TableError(f"{self.mod.table}: unknown type {type_name}")

    def plain_builtin(self, type_name: str):
        """The built-in type a plain type's field has, through another name of it stated in the
        module or an imported one (`ConnectionId ::= integer`); None for a structured type."""
        if type_name in PLAIN_BUILTINS:
            return type_name
        for m in [self.mod] + [self.world.module(imp) for imp in self.mod.imports]:
            for st in m.statements:
                if isinstance(st, RawType) and st.name == type_name:
                    return st.element if st.kind == "alias" and st.element in PLAIN_BUILTINS else None
        return None

    def plain_descr(self, owner: str, f: RawField) -> str:
        """A field's descriptor: its own for a built-in type, else its type's."""
        if self.plain_builtin(f.type):
            return f"&{owner}_{code_name(f.name)}_descr_"
        return f"&{self.plain_class(f.type)}_descr_"

    def _plain_own_descrs(self, c: str, t: RawType) -> list:
        return [f"{c}_{code_name(f.name)}_descr_" for f in t.fields if self.plain_builtin(f.type)]

    def _declare_plain_record(self, w: Writer, t: RawType):
        c = code_name(t.name)
        w.blank()
        if not t.fields:
            w.line(f"// {t.name}: record without fields; no coding.")
            w.line(f"extern const kit::Descriptor {c}_descr_;")
            w.line(f"struct {c}_info {{")
            w.line(f"  static constexpr const kit::Descriptor& descr = {c}_descr_;")
            w.line("  static constexpr unsigned codings = kit::NO_CODINGS;")
            w.line("};")
            w.line(f"using {c} = kit::EmptyRecord<{c}_info>;")
            w.line(f"using {c}_template = kit::EmptyRecordTemplate<{c}_info>;")
            w.kit_type("EMPTY_RECORD", c, "kit::NO_CODINGS")
            return
        w.line(f"// {t.name}: record of " + ", ".join(f.name for f in t.fields) + "; no coding.")
        w.line(f"extern const kit::Descriptor " + ", ".join([f"{c}_descr_"] + self._plain_own_descrs(c, t)) + ";")
        w.line(f"struct {c}_info {{")
        types = ", ".join(f"OPTIONAL<{self.plain_class(f.type)}>" if f.optional else self.plain_class(f.type)
                          for f in t.fields)
        w.line(f"  using field_types = std::tuple<{types}>;")
        w.line(braced([f'{{"{f.name}", {self.plain_descr(c, f)}, {"true" if f.optional else "false"}}}'
                       for f in t.fields], "  static constexpr kit::FieldInfo fields[] = ") + ";")
        w.line(f"  static constexpr const kit::Descriptor& descr = {c}_descr_;")
        w.line("  static constexpr unsigned codings = kit::NO_CODINGS;")
        w.line("};")
        w.line(f"#define {c}_FIELDS(X) " + " ".join(f"X({i}, {code_name(f.name)})" for i, f in enumerate(t.fields)))
        w.line(f"KIT_RECORD_CLASSES({c}, {c}_FIELDS)")
        w.line(f"#undef {c}_FIELDS")
        w.kit_type("RECORD", c, "kit::NO_CODINGS")

    def _declare_plain_union(self, w: Writer, t: RawType):
        c = code_name(t.name)
        w.blank()
        w.line(f"// {t.name}: union of " + ", ".join(f.name for f in t.fields) + "; no coding.")
        w.line(f"extern const kit::Descriptor " + ", ".join([f"{c}_descr_"] + self._plain_own_descrs(c, t)) + ";")
        w.line(f"struct {c}_info {{")
        sel = ", ".join(f"ALT_{code_name(f.name)} = {i + 1}" for i, f in enumerate(t.fields))
        w.line(f"  enum union_selection_type {{ UNBOUND_VALUE = 0, {sel} }};")
        w.line(f"  using alternative_types = std::tuple<{', '.join(self.plain_class(f.type) for f in t.fields)}>;")
        w.line(braced([f'{{"{f.name}", "{f.name}", {self.plain_descr(c, f)}}}' for f in t.fields],
                      "  static constexpr kit::Alternative alternatives[] = ") + ";")
        w.line(f"  static constexpr const kit::Descriptor& descr = {c}_descr_;")
        w.line("  static constexpr unsigned codings = kit::NO_CODINGS;")
        w.line(f'  static constexpr const char* code_name = "{c}";')
        w.line("};")
        w.line(f"#define {c}_ALTERNATIVES(X) " + " ".join(
            f"X({i + 1}, {code_name(f.name)}, {self.plain_class(f.type)})" for i, f in enumerate(t.fields)))
        w.line(f"KIT_UNION_CLASSES({c}, {c}_ALTERNATIVES)")
        w.line(f"#undef {c}_ALTERNATIVES")
        w.kit_type("UNION", c, "kit::NO_CODINGS")

    def _declare_plain_enumerated(self, w: Writer, t: RawType):
        """The unknown and the unbound value take the two smallest non-negative numbers that no
        literal uses, so that a type whose numbers have gaps (code points) keeps them small."""
        c = code_name(t.name)
        used = {a.when for a in t.alternatives}
        unknown = next(n for n in range(len(used) + 2) if n not in used)
        unbound = next(n for n in range(unknown + 1, len(used) + 3) if n not in used)
        w.blank()
        w.line(f"// {t.name}: enumerated " + ", ".join(a.name for a in t.alternatives) + "; no coding.")
        w.line(f"extern const kit::Descriptor {c}_descr_;")
        w.line(f"struct {c}_info {{")
        enumerators = [f"{code_name(a.name)} = {a.when}" for a in t.alternatives]
        w.line(braced(enumerators + [f"UNKNOWN_VALUE = {unknown}", f"UNBOUND_VALUE = {unbound}"],
                      "  enum enum_type ") + ";")
        w.line(braced([f'{{"{a.name}", {a.when}}}' for a in t.alternatives],
                      "  static constexpr kit::EnumItem items[] = ") + ";")
        w.line(f"  static constexpr const kit::Descriptor& descr = {c}_descr_;")
        w.line("  static constexpr unsigned codings = kit::NO_CODINGS;")
        w.line("};")
        w.line(f"using {c} = kit::Enumerated<{c}_info>;")
        w.line(f"using {c}_template = kit::EnumeratedTemplate<{c}_info>;")
        w.kit_type("ENUMERATED", c, "kit::NO_CODINGS")

    def _declare_plain_record_of(self, w: Writer, t: RawType):
        c = code_name(t.name)
        w.blank()
        w.line(f"// {t.name}: record of {t.element}; no coding.")
        w.line(f"extern const kit::Descriptor {c}_descr_;")
        list_classes(w, c, self.plain_class(t.element), "kit::NO_CODINGS")

    def _define_plain_record_of(self, w: Writer, t: RawType):
        w.blank()
        w.line(self._descriptor(f"{code_name(t.name)}_descr_", self._dname(t.name), "NULL", "NULL", "NULL", "NULL",
                                f"&{self.plain_class(t.element)}_descr_"))

    def _declare_plain_function(self, w: Writer, t: RawType):
        """A function reference type (kit/function_ref.hh): parameters by read-only reference."""
        c = code_name(t.name)
        result = "void" if not t.element else self.plain_class(t.element) + ("_template" if t.returns_template else "")
        pars = "".join(f", const {self.plain_class(f.type)}&" for f in t.fields)
        w.blank()
        w.line(f"// {t.name}: function reference; no coding.")
        w.line(f"extern const kit::Descriptor {c}_descr_;")
        w.line(f"struct {c}_info {{")
        w.line(f"  static constexpr const kit::Descriptor& descr = {c}_descr_;")
        w.line("};")
        w.line(f"using {c} = kit::FunctionRef<{c}_info, {result}{pars}>;")
        w.line(f"using {c}_template = kit::FunctionRefTemplate<{c}_info, {result}{pars}>;")

    def _define_plain_function(self, w: Writer, t: RawType):
        w.blank()
        w.line(self._descriptor(f"{code_name(t.name)}_descr_", self._dname(t.name), "NULL", "NULL", "NULL", "NULL"))

    def _define_plain_fields(self, w: Writer, c: str, t: RawType):
        for f in t.fields:
            builtin = self.plain_builtin(f.type)
            if builtin:
                _, ber, raw, text, json = PLAIN_BUILTINS[builtin]
                w.line(self._descriptor(f"{c}_{code_name(f.name)}_descr_", self._dname(t.name, f.name), ber, raw, text,
                                        json))

    def _define_plain_record(self, w: Writer, t: RawType):
        """Only the name: no coding part (the value crosses between components as text)."""
        c = code_name(t.name)
        w.blank()
        w.line(self._descriptor(f"{c}_descr_", self._dname(t.name), "NULL", "NULL", "NULL", "NULL"))
        self._define_plain_fields(w, c, t)

    _define_plain_union = _define_plain_record
    _define_plain_enumerated = _define_plain_record

    # ---- Units ----

    def unit(self, index: int, statements: list) -> str:
        w = Writer()
        w.line(f"// Generated by kit/typegen from {self.mod.table}: edit the table, not this file.")
        w.line(f'#include "{self.unit_names[index]}.hh"')
        w.blank()
        w.line("#include <climits>")
        w.blank()
        w.line(f"namespace {self.ns} {{")
        w.blank()
        if any(isinstance(st, RawType) for st in statements):
            w.line("// ---- Descriptors: constant tables ----")
            for st in statements:
                if isinstance(st, RawType):
                    getattr(self, f"_define_{st.kind}")(w, st)
        last = index == len(self.unit_names) - 1
        if index == 0 and not self.mod.types_only:
            self._module_objects(w)
        if last and not self.mod.types_only:
            if self.message_types():
                w.blank()
                w.line("// ---- Codec functions of the messages ----")
                self._define_codec_functions(w)
            self._hooks(w)
            points = [p for st in self.mod.statements if isinstance(st, RawType) for p in self.entry_points(st)]
            if points:
                w.blank()
                w.line("// ---- Coder entry points (RAW only) ----")
            for name, cls in points:
                w.line(f"KIT_DEFINE_CODERS({name}, {cls}, {name}_descr_, kit::RAW_CODINGS, {name}_descr_.name)")
        own = not (index == 0 and self.kit_units)
        return unit_end(w, self.ns, self.lists() if index == 0 else [], self.kit_types.get(index, []) if own else [])

    @staticmethod
    def _descriptor(code, name, ber, raw, text, json, oftype="NULL") -> str:
        return (f'const kit::Descriptor {code} = {{{{"{name}", {ber}, {raw}, {text}, NULL, {json}, NULL, {oftype}, '
                f"TTCN_Typedescriptor_t::DONTCARE}}, NULL}};")

    def _define_fixed(self, w: Writer, t: RawType):
        c, cls = code_name(t.name), CLASSES[t.element]
        w.line(f"const TTCN_RAWdescriptor_t {c}_raw_ = {raw_part(t.raw)};")
        w.line(self._descriptor(f"{c}_descr_", self._dname(t.name), f"&{cls}_ber_", f"&{c}_raw_", TEXT_PARTS[cls],
                                f"&{cls}_json_"))

    def _define_alias(self, w: Writer, t: RawType):
        if t.element in PLAIN_BUILTINS:
            return
        w.line(f"const kit::Descriptor& {code_name(t.name)}_descr_ = {code_name(t.element)}_descr_;")

    def _define_record_of(self, w: Writer, t: RawType):
        c = code_name(t.name)
        w.line(f"static const TTCN_RAWdescriptor_t {c}_raw_ = kit::raw::structured();")
        w.line(self._descriptor(f"{c}_descr_", self._dname(t.name), "NULL", f"&{c}_raw_", "NULL", "NULL",
                                f"&{self.list_element_class(t.element)}_descr_"))

    def _define_ie(self, w: Writer, t: RawType):
        c = code_name(t.name)
        w.blank()
        w.line(f"static const TTCN_RAWdescriptor_t {c}_raw_ = kit::raw::structured();")
        w.line(self._descriptor(f"{c}_descr_", self._dname(t.name), "NULL", f"&{c}_raw_", "NULL", "NULL"))
        for f in self.ie_fields(t):
            fc = code_name(f.name)
            if f.type == "union":
                self._define_inner_union(w, t, f)
                continue
            if f.type == "set":
                self._define_set_descr(w, self.inner_type(t, f), self._dname(t.name, f.name), f.members)
                continue
            if f.type == "record_of":
                w.line(f"static const TTCN_RAWdescriptor_t {c}_{fc}_raw_ = kit::raw::structured();")
                w.line(self._descriptor(f"{c}_{fc}_descr_", self._dname(t.name, f.name), "NULL", f"&{c}_{fc}_raw_",
                                        "NULL", "NULL", self.type_descr(f.element)))
                continue
            cls = self.field_class(f, t)
            if f.raw:
                w.line(f"static const TTCN_RAWdescriptor_t {c}_{fc}_raw_ = {raw_part(f.raw)};")
            w.line(self._descriptor(f"{c}_{fc}_descr_", self._dname(t.name, f.name), f"&{cls}_ber_",
                                    self.field_raw(t, f), TEXT_PARTS[cls], f"&{cls}_json_"))

    def _define_set_descr(self, w: Writer, code: str, dname: str, members: list):
        """A set's descriptor: RAW only, a structured part (a grouped IE's body field and its type
        share it); before it those of the lists its members write in place, named by their path."""
        for lc, m in self.own_lists(code, members):
            w.line(f"static const TTCN_RAWdescriptor_t {lc}_raw_ = kit::raw::structured();")
            w.line(self._descriptor(f"{lc}_descr_", f"{dname}.{m.name}", "NULL", f"&{lc}_raw_", "NULL", "NULL",
                                    f"&{code_name(self.resolved(m.element))}_descr_"))
        w.line(f"static const TTCN_RAWdescriptor_t {code}_raw_ = kit::raw::structured();")
        w.line(self._descriptor(f"{code}_descr_", dname, "NULL", f"&{code}_raw_", "NULL", "NULL"))

    def _define_set(self, w: Writer, t: RawType):
        w.blank()
        self._define_set_descr(w, code_name(t.name), self._dname(t.name), t.fields)

    def _define_union(self, w: Writer, t: RawType):
        u = code_name(t.name)
        w.blank()
        self._define_set_descr(w, u, self._dname(t.name), [])
        for a in t.fields:
            if a.type not in self.types:
                cls = self.base_class(a.type)
                w.line(self._descriptor(f"{u}_{code_name(a.name)}_descr_", self._dname(t.name, a.name),
                                        f"&{cls}_ber_", self.type_raw(a.type), TEXT_PARTS[cls], f"&{cls}_json_"))

    def _define_message(self, w: Writer, t: RawType):
        c = code_name(t.name)
        w.blank()
        w.line(f"static const TTCN_RAWdescriptor_t {c}_raw_ = kit::raw::structured();")
        w.line(self._descriptor(f"{c}_descr_", self._dname(t.name), "NULL", f"&{c}_raw_", "NULL", "NULL"))
        for f in t.fields:
            fc = code_name(f.name)
            if f.type in self.types:
                # The body: a union of the module, with a structured part of its own under the path.
                w.line(f"static const TTCN_RAWdescriptor_t {c}_{fc}_raw_ = kit::raw::structured();")
                w.line(self._descriptor(f"{c}_{fc}_descr_", self._dname(t.name, f.name), "NULL", f"&{c}_{fc}_raw_",
                                        "NULL", "NULL"))
                continue
            cls = self.field_class(f, t)
            if f.raw:
                w.line(f"static const TTCN_RAWdescriptor_t {c}_{fc}_raw_ = {raw_part(f.raw)};")
            w.line(self._descriptor(f"{c}_{fc}_descr_", self._dname(t.name, f.name), f"&{cls}_ber_",
                                    self.field_raw(t, f), TEXT_PARTS[cls], f"&{cls}_json_"))

    def _define_grouped(self, w: Writer, t: RawType):
        self._define_ie(w, t)

    def _define_inner_union(self, w: Writer, t: RawType, f: RawField):
        """The descriptors of a union field (the field's and its type's are one) and of its
        alternatives, each alternative with the RAW part of its General_Types type."""
        u = self.inner_type(t, f)
        w.line(f"static const TTCN_RAWdescriptor_t {u}_raw_ = kit::raw::structured();")
        w.line(self._descriptor(f"{u}_descr_", self._dname(t.name, f.name), "NULL", f"&{u}_raw_", "NULL", "NULL"))
        for a in f.alternatives:
            cls = self.base_class(a.type)
            w.line(self._descriptor(f"{u}_{code_name(a.name)}_descr_", self._dname(t.name, f.name, a.name),
                                    f"&{cls}_ber_", self.type_raw(a.type), TEXT_PARTS[cls], f"&{cls}_json_"))

    def _module_objects(self, w: Writer):
        w.blank()
        w.line("// ---- Start-up objects, built at load in this order and destroyed in reverse ----")
        consts = [st for st in self.mod.statements if isinstance(st, BitstringConstant)]
        for c in consts:
            octets = ", ".join(f"0x{o:02X}" for o in _bitstring_octets(c.bits))
            w.line(f"static const unsigned char {c.name}_bits[] = {{{octets}}};")
            w.line(f"static const BITSTRING const_{c.name}({len(c.bits)}, {c.name}_bits);")
            w.line(f"const BITSTRING& {c.name} = const_{c.name};")
        for d in self._default_codings():
            w.line(f'UNIVERSAL_CHARSTRING {d}_default_coding("RAW");')
        w.blank()
        w.line("// The digest that identifies this module's source to the runtime.")
        octets = ", ".join(f"0x{o:02x}" for o in self.mod.checksum)
        w.line(f"static const unsigned char module_checksum[] = {{{octets}}};")
        if len(self.unit_names) > 1:
            w.line(f"// The hooks are {self.unit_names[-1]}'s: this library reaches them only through the dynamic")
            w.line("// linker, so it loads together with that unit's library (see DESIGN.md, Layout).")
        w.line(f'TTCN_Module module_object("{self.mod.name}", __DATE__, __TIME__, module_checksum, pre_init_module, '
               "NULL, 0, UINT_MAX, UINT_MAX, UINT_MAX, NULL, 0, NULL, post_init_module, NULL, NULL, NULL, NULL, "
               "NULL, NULL, NULL);")
        w.line("KIT_VERSION_CHECKER;")

    def _hooks(self, w: Writer):
        """pre_init_module and post_init_module: the imported modules first."""
        for hook in ("pre_init_module", "post_init_module"):
            w.blank()
            w.line(f"void {hook}() {{")
            w.line(f'  TTCN_Location current_location("{self.mod.source}", 0, TTCN_Location::LOCATION_UNKNOWN, '
                   f'"{self.mod.name}");')
            for imp in self.mod.imports:
                w.line(f"  {self.world.module(imp).namespace}::module_object.{hook}();")
            if hook == "pre_init_module":
                for t in self.message_types():
                    for name, code in self.codec_functions(t):
                        w.line(f'  module_object.add_function("{name}", (genericfunc_t)&{code}, NULL);')
            w.line("}")
