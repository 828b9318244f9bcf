#!/usr/bin/env python3
"""Prints a TITAN configuration file for inclusion into the run's own: without its [EXECUTE]
section (the run decides what executes: a file written for ttcn3_start would otherwise run its
own list too), its [INCLUDE] and [ORDERED_INCLUDE] file names made absolute (the copy lives in
the results folder, and the runtime resolves relative names from the including file's folder).

  suite_cfg.py FILE > copy.cfg"""

import os
import re
import sys

SECTION = re.compile(r"^\s*\[([A-Z_]+)\]\s*((//|#).*)?$")
QUOTED = re.compile(r'"([^"]*)"')


def main(path):
    folder = os.path.dirname(os.path.abspath(path))
    section = None
    with open(path, encoding="utf-8") as f:
        for line in f:
            m = SECTION.match(line)
            if m:
                section = m.group(1)
                if section == "EXECUTE":
                    sys.stdout.write("// [EXECUTE] of %s left out: the run says what executes\n" % path)
                    continue
            if section == "EXECUTE":
                continue
            if section in ("INCLUDE", "ORDERED_INCLUDE") and not m:
                line = QUOTED.sub(lambda q: '"%s"' % os.path.join(folder, q.group(1)), line)
            sys.stdout.write(line)


if __name__ == "__main__":
    main(sys.argv[1])
