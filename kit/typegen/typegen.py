#!/usr/bin/env python3
"""typegen: writes the C++ header and unit(s) of a module from its type table.

    typegen.py --root SRC --out GEN zuvoz/hnbap/HNBAP_IEs.types

reads the table (and the tables of the modules it imports, found anywhere under SRC) and writes
GEN/zuvoz/hnbap/HNBAP_IEs.hh and GEN/zuvoz/hnbap/HNBAP_IEs.cc (a TTCN-3 module with a second
unit also GEN/.../<unit>.hh and .cc). The build runs it for every table; see DESIGN.md, "The kit".
"""

import argparse
import re
import sys
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent))

from asn1 import Asn1Module  # noqa: E402
from cpp import header_path, kit_units as kit_unit_texts  # noqa: E402
from tables import TableError, parse_table  # noqa: E402
from ttcn3 import Ttcn3Module  # noqa: E402


_HEADER = re.compile(r"^(?:ASN\.1|TTCN-3)\s+MODULE\s+(\S+)", re.MULTILINE)


class World:
    """Every table under the source root, by module name, read and resolved on first use."""

    def __init__(self, root: Path):
        self.root = root
        self.paths = {}
        for p in sorted(root.rglob("*.types")):
            rel = p.relative_to(root)
            if rel.parts[0] in ("build", ".git"):
                continue
            # A table names its module in its header; a fragment that tables include has none.
            header = _HEADER.search(p.read_text())
            if header:
                self.paths[header.group(1)] = rel
        self._modules, self._resolved = {}, {}

    def module(self, name):
        if name not in self._modules:
            if name not in self.paths:
                raise TableError(f"no table declares module {name}")
            self._modules[name] = parse_table(self.paths[name], self.root)
        return self._modules[name]

    def asn1(self, name) -> Asn1Module:
        if name not in self._resolved:
            self._resolved[name] = Asn1Module(self.module(name), self)
        return self._resolved[name]

    def generate(self, table: Path, kit_units: int = 0) -> dict:
        """File name (relative to the output folder) -> text. With `kit_units`, the kit classes
        of the (first) unit's types are compiled in that many units of their own,
        <unit>_kit_1.cc and on, instead of in the unit."""
        mod = parse_table(table, self.root)
        self._modules.setdefault(mod.name, mod)
        folder = table.parent.as_posix()
        if mod.flavour == "asn1":
            m = self.asn1(mod.name)
            m.kit_units = kit_units
            out = {f"{folder}/{mod.source}.hh": m.header(), f"{folder}/{mod.source}.cc": m.unit()}
            if kit_units:
                texts = kit_unit_texts(header_path(mod), m.ns, m.kit_types, kit_units)
                out.update({f"{folder}/{mod.source}_kit_{i + 1}.cc": t for i, t in enumerate(texts)})
            return out
        t3 = Ttcn3Module(mod, self)
        t3.kit_units = kit_units
        return {f"{folder}/{name}": text for name, text in t3.files().items()}


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("--root", required=True, type=Path)
    ap.add_argument("--out", required=True, type=Path)
    ap.add_argument("--kit-units", type=int, default=0,
                    help="compile the kit classes of the module's types in this many units of their own")
    ap.add_argument("table", type=Path)
    args = ap.parse_args()
    try:
        files = World(args.root.resolve()).generate(args.table, args.kit_units)
    except TableError as e:
        sys.exit(f"typegen: {e}")
    for name, text in files.items():
        out = args.out / name
        out.parent.mkdir(parents=True, exist_ok=True)
        # Unchanged output keeps its time stamp, so nothing that includes it is rebuilt.
        if not out.exists() or out.read_text() != text:
            out.write_text(text)


if __name__ == "__main__":
    main()
