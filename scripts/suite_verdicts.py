#!/usr/bin/env python3
"""Judges a run of the suite: reads the verdicts from the JUnit file that TITAN's JUnit logger
wrote (the main controller's own lines as a fallback), compares them with the expected-verdict
table, prints the table of test case, verdict, reason and time and one line per difference.
Exit status 0: every verdict as the table expects; 1: a difference (or a run that did not end).

  suite_verdicts.py --expected FILE --progress FILE --status FILE [--junit FILE ...]
                    [--whole] [--case NAME ...]

--progress: the runner's lines "finished<TAB>name<TAB>verdict<TAB>seconds<TAB>reason" and
"started<TAB>name", in the order the main controller printed them; --status: "completed",
"time-limit <seconds>" or "ended <code>"; --whole: the control part ran (every test case of the
table must have run); --case: the test cases asked for, in order. --junit-out: where the JUnit
file goes; for a run that did not complete it lists every test case judged, those that did not
finish as errors naming what ended the run (--suite: the suite's name in it)."""

import argparse
import os
import re
import sys
import xml.etree.ElementTree as ET
from xml.sax.saxutils import unescape

VERDICTS = ("pass", "fail", "inconc", "none", "error")
NAME = re.compile(r"^[A-Za-z_][A-Za-z0-9_]*$")
# The JUnit logger's comment before each testcase element states the verdict in the runtime's
# words; the element alone cannot tell inconc from none.
FINISHED_COMMENT = re.compile(r"Testcase (\S+) finished in ([0-9.]+), verdict: (\w+)(?:, reason: (.*))?$", re.S)


class TableError(Exception):
    pass


def read_expected(path):
    """The table: one line per test case, "name verdict [reason]"; '#' starts a comment line.
    Answers an ordered dict name -> (verdict, reason)."""
    table = {}
    with open(path, encoding="utf-8") as f:
        for number, line in enumerate(f, 1):
            text = line.strip()
            if not text or text.startswith("#"):
                continue
            fields = text.split(None, 2)
            where = "%s:%d" % (path, number)
            if len(fields) < 2:
                raise TableError("%s: a line needs a test case and its expected verdict" % where)
            name, verdict = fields[0], fields[1]
            reason = fields[2] if len(fields) > 2 else ""
            if not NAME.match(name):
                raise TableError("%s: %r is not a test case name" % (where, name))
            if verdict not in VERDICTS:
                raise TableError("%s: %r is not a verdict (%s)" % (where, verdict, ", ".join(VERDICTS)))
            if verdict != "pass" and not reason:
                raise TableError("%s: %s expects %s: say why it cannot pass" % (where, name, verdict))
            if name in table:
                raise TableError("%s: %s is in the table twice" % (where, name))
            table[name] = (verdict, reason)
    return table


class JUnitError(Exception):
    pass


# What TITAN's JUnit logger (8.2.0) writes unescaped: "]]>" in a reason (element text), "--"
# in the comment that repeats the reason, and control characters no XML may hold. It also writes
# an inconc test case as an empty element, which every JUnit reader takes for a pass: the repair
# marks it skipped, with the verdict and reason of the logger's own comment.
FINISHED_LINE = re.compile(r"^(<!-- Testcase .*?)( -->)$", re.M)
BAD_CHARS = re.compile("[\x00-\x08\x0b\x0c\x0e-\x1f]")


def repaired(text):
    text = BAD_CHARS.sub("?", text)
    parts = re.split(r"(<!--.*?-->)", text, flags=re.S)
    parts = [p if p.startswith("<!--") else p.replace("]]>", "]]&gt;") for p in parts]
    text = "".join(parts)
    text = FINISHED_LINE.sub(lambda m: "<!--" + m.group(1)[4:].replace("--", "- -") + m.group(2), text)
    return INCONC.sub(lambda m: "%s\n    <skipped>inconc%s</skipped>%s" % (m.group(1), ": " + m.group(2) if m.group(2) else "",
                                                                        m.group(3)), text)


INCONC = re.compile(r"(<!-- Testcase \S+ finished in [0-9.]+, verdict: inconc(?:, reason: (.*))? -->\n\s*<testcase [^>]*>)"
                    r"(\s*</testcase>)")


def read_junit(path, repair_to=None):
    """The test cases of one JUnit file in their order: a list of (name, verdict, seconds,
    reason). Raises JUnitError for a file that is not well-formed XML (after the repairs of what
    the logger is known to leave unescaped: the repaired text is written to repair_to) or a
    testcase element whose verdict cannot be told."""
    with open(path, encoding="utf-8", errors="replace") as f:
        text = f.read()
    fixed = repaired(text)
    if repair_to is not None:
        with open(repair_to, "w", encoding="utf-8") as f:
            f.write(fixed)
    comments = []

    class Builder(ET.TreeBuilder):
        def comment(self, text):
            comments.append(text.strip())
            return super().comment(text)

    parser = ET.XMLParser(target=Builder(insert_comments=True))
    try:
        parser.feed(fixed)
        root = parser.close()
    except ET.ParseError as e:
        raise JUnitError("%s is not well-formed XML: %s" % (path, e))
    if root.tag != "testsuite":
        raise JUnitError("%s: the root element is <%s>, not <testsuite>" % (path, root.tag))
    stated = {}
    for text in comments:
        m = FINISHED_COMMENT.match(text)
        if m:
            stated.setdefault(m.group(1), []).append((m.group(3), (m.group(4) or "").strip()))
    cases = []
    for tc in root.iter("testcase"):
        name = tc.get("name")
        if not name:
            raise JUnitError("%s: a testcase element without a name" % path)
        try:
            seconds = float(tc.get("time", ""))
        except ValueError:
            raise JUnitError("%s: test case %s has no time" % (path, name))
        # The element tells the verdict apart only so far; the comment before it says which.
        if tc.find("failure") is not None:
            possible, detail = ("fail",), tc.find("failure").text or ""
        elif tc.find("error") is not None:
            possible, detail = ("error",), tc.find("error").text or ""
        elif tc.find("skipped") is not None:
            possible, detail = ("none", "inconc"), ""
        else:
            possible, detail = ("pass", "inconc"), ""
        said = stated.get(name, [])
        said_verdict, said_reason = said.pop(0) if said else (None, "")
        if said_verdict is None and len(possible) == 1:
            said_verdict = possible[0]
        if said_verdict not in possible:
            raise JUnitError("%s: test case %s: its element says %s, its comment %s" % (path, name, " or ".join(possible),
                                                                                    said_verdict or "nothing"))
        verdict = said_verdict
        # The element's text is the reason as set; the comment's is repaired (no "--") and is
        # all there is for pass, inconc and none.
        reason = detail.strip().split("\n")[0].strip() or unescape(said_reason)
        cases.append((name, verdict, seconds, reason))
    return cases


def read_progress(path):
    started, finished = [], []
    with open(path, encoding="utf-8", errors="replace") as f:
        for line in f:
            fields = line.rstrip("\n").split("\t")
            if fields[0] == "started" and len(fields) >= 2:
                started.append(fields[1])
            elif fields[0] == "finished" and len(fields) >= 4:
                finished.append((fields[1], fields[2], float(fields[3]), fields[4] if len(fields) > 4 else ""))
    return started, finished


def print_table(rows):
    """rows: (name, verdict, seconds or None, reason)."""
    width = max([len("test case")] + [len(r[0]) for r in rows])
    print("%-*s  %-7s  %8s  %s" % (width, "test case", "verdict", "seconds", "reason"))
    for name, verdict, seconds, reason in rows:
        shown = "%8.1f" % seconds if seconds is not None else "%8s" % "-"
        print("%-*s  %-7s  %s  %s" % (width, name, verdict, shown, reason))


def write_cut_junit(path, suite, rows, status):
    """The JUnit file of a run that did not complete (its own is cut inside the testsuite, or
    lacks what never ran): every test case judged, those that ran with their verdicts, the one
    running and those not run as errors naming what ended the run."""
    if status.startswith("time-limit"):
        cause = "the run was ended by its time limit of %s s" % status.split()[1]
    else:
        cause = "the run ended (%s)" % status
    root = ET.Element("testsuite", name=suite)
    counts = {"failures": 0, "errors": 0, "skipped": 0}
    for name, verdict, seconds, reason in rows:
        tc = ET.SubElement(root, "testcase", classname=suite, name=name, time="%.3f" % (seconds or 0))
        if verdict == "fail":
            ET.SubElement(tc, "failure", type="fail-verdict").text = reason
            counts["failures"] += 1
        elif verdict in ("error", "-"):
            text = reason if verdict == "error" else "%s %s" % (
                cause, "while it ran" if reason.startswith("started") else "before it ran")
            ET.SubElement(tc, "error", type="DTE" if verdict == "error" else "run-ended").text = text
            counts["errors"] += 1
        elif verdict in ("none", "inconc"):
            ET.SubElement(tc, "skipped").text = verdict + (": " + reason if reason else "")
            counts["skipped"] += 1
    root.set("tests", str(len(rows)))
    for k, v in counts.items():
        root.set(k, str(v))
    if hasattr(ET, "indent"):
        ET.indent(root)
    ET.ElementTree(root).write(path, encoding="unicode", xml_declaration=True)


def main(argv):
    ap = argparse.ArgumentParser()
    ap.add_argument("--expected", required=True)
    ap.add_argument("--progress", required=True)
    ap.add_argument("--status", required=True)
    ap.add_argument("--junit", action="append", default=[])
    ap.add_argument("--junit-out", help="where the JUnit file with the test cases goes, repaired")
    ap.add_argument("--suite", default="suite", help="the test suite's name in a JUnit file written for a cut run")
    ap.add_argument("--whole", action="store_true")
    ap.add_argument("--case", action="append", default=[])
    args = ap.parse_args(argv)

    problems = []  # lines that make the run differ, besides the verdicts
    try:
        expected = read_expected(args.expected)
    except (OSError, TableError) as e:
        print("the expected-verdict table cannot be read: %s" % e)
        return 1
    with open(args.status, encoding="utf-8") as f:
        status = f.read().strip()
    started, finished = read_progress(args.progress)

    # The JUnit logger writes one file per process; the test cases are in the MTC's.
    results = None
    for path in args.junit:
        out = args.junit_out + ".tmp" if args.junit_out else None
        try:
            cases = read_junit(path, out)
        except (OSError, JUnitError) as e:
            problems.append("JUnit: %s" % e)
            cases = []
        if cases:
            if results is not None:
                problems.append("JUnit: more than one file holds test cases (%s)" % path)
            else:
                results = cases
                if out:
                    os.replace(out, args.junit_out)
        if out and os.path.exists(out):
            os.remove(out)
    if not args.junit:
        problems.append("JUnit: the run wrote no JUnit file")
    if results is None:
        results = finished  # the main controller's lines, when the JUnit file is not sound
        if finished:
            problems.append("JUnit: no sound file holds the test cases; the verdicts below are the main controller's")
    else:
        # Both saw the same run: the same test cases with the same verdicts, in the same order.
        if [(r[0], r[1]) for r in results] != [(r[0], r[1]) for r in finished]:
            problems.append("JUnit: its test cases and verdicts differ from the main controller's: %s against %s"
                            % (" ".join("%s=%s" % r[:2] for r in results), " ".join("%s=%s" % r[:2] for r in finished)))

    rows = [(name, verdict, seconds, reason) for name, verdict, seconds, reason in results]
    ran = [r[0] for r in rows]
    unfinished = [name for name in started if name not in ran]
    if status != "completed":
        if status.startswith("time-limit"):
            problems.append("the run did not end within its time limit of %s s and was ended" % status.split()[1])
        else:
            problems.append("the main controller ended abnormally (%s)" % status)
    for name in unfinished:
        rows.append((name, "-", None, "started, did not finish"))
        problems.append("%s: started but did not finish" % name)
    wanted = list(expected) if args.whole else args.case
    for name in wanted:
        if name not in ran and name not in unfinished:
            rows.append((name, "-", None, "did not run"))

    if status != "completed" and args.junit_out:
        write_cut_junit(args.junit_out, args.suite, rows, status)

    differences = []
    for name, verdict, _, reason in rows:
        if verdict == "-":
            if name in expected and name not in unfinished:
                differences.append("%s: did not run (expected %s)" % (name, expected[name][0]))
            continue
        if name not in expected:
            differences.append("%s: ran with verdict %s but is not in the expected-verdict table" % (name, verdict))
        elif expected[name][0] != verdict:
            differences.append("%s: verdict %s, expected %s%s" % (name, verdict, expected[name][0],
                               " (%s)" % expected[name][1] if expected[name][1] else ""))
    for name in args.case:
        if name not in expected and name not in ran:
            differences.append("%s: not in the expected-verdict table" % name)

    print_table(rows)
    counts = {}
    for r in rows:
        counts[r[1]] = counts.get(r[1], 0) + 1
    summary = ["%d %s" % (counts[v], v) for v in VERDICTS if v in counts]
    if "-" in counts:
        summary.append("%d without a verdict (not run or not finished)" % counts["-"])
    print("verdicts: " + (", ".join(summary) or "none at all"))
    for line in problems + differences:
        print("DIFFERS: " + line)
    if problems or differences:
        print("result: %d difference(s) from %s" % (len(problems) + len(differences), args.expected))
        return 1
    print("result: every verdict as %s expects" % args.expected)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
