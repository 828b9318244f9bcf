#!/usr/bin/env python3
"""Judges a run of the suite against a gateway whose output was corrupted at random: not the
verdicts (a corrupted message may fail a test case), but that the test program survived it.

  corruption_judge.py RESULTS --expected TABLE [--interface NAME ...]

RESULTS is scripts/run-suite.sh's results folder. The run is sound when it ended by itself
(status.txt "completed"), every test case of TABLE has a verdict in junit.xml, each verdict other
than pass has a reason, no test case ended in error (the runtime's own error: something the
suite's code did not handle), no process of the run crashed or aborted (mc.out, hc*.out), and the
gateway's log shows the corruption on and applied (to each interface named, or to any). Exit status 0: sound;
1: not, with one line per finding."""

import argparse
import os
import re
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "scripts"))
from suite_verdicts import read_expected, read_junit  # noqa: E402

# What a process that ends on a signal, an uncaught exception or an abort leaves in its output.
CRASHES = re.compile(r"terminate called|Segmentation fault|core dumped|\bAborted\b|Abort was called|Signal \S+ received|"
                     r"terminated by signal|MTC terminated unexpectedly|Fatal error|Assertion .* failed|"
                     r"AddressSanitizer|stack smashing")


def findings(results, expected_path, interfaces):
    out = []
    status_path = os.path.join(results, "status.txt")
    status = open(status_path, encoding="utf-8").read().strip() if os.path.exists(status_path) else "no status.txt"
    if status != "completed":
        out.append("the run did not end by itself: %s" % status)

    expected = read_expected(expected_path)
    junit_path = os.path.join(results, "junit.xml")
    cases = read_junit(junit_path) if os.path.exists(junit_path) else []
    if not cases:
        out.append("junit.xml holds no test case")
    ran = {}
    for name, verdict, _, reason in cases:
        ran[name] = verdict
        if verdict == "error":
            out.append("%s: ended in error: %s" % (name, reason or "(no reason)"))
        elif verdict != "pass" and not reason.strip():
            out.append("%s: verdict %s without a reason" % (name, verdict))
    for name in expected:
        if name not in ran:
            out.append("%s: no verdict" % name)

    for name in sorted(os.listdir(results)):
        if name == "mc.out" or re.match(r"hc\d*\.out$", name):
            with open(os.path.join(results, name), encoding="utf-8", errors="replace") as f:
                for number, line in enumerate(f, 1):
                    if CRASHES.search(line):
                        out.append("%s:%d: %s" % (name, number, line.strip()))

    log_path = os.path.join(results, "gateway.log")
    log = open(log_path, encoding="utf-8", errors="replace").read() if os.path.exists(log_path) else ""
    if "test aid fault.corrupt on" not in log:
        out.append("the gateway's log does not show fault.corrupt on")
    for i in interfaces or [r"\w+"]:
        if not re.search(r"corrupt: %s message \d+" % i, log):
            out.append("the gateway's log shows no corruption%s" % ("" if i == r"\w+" else " of " + i))
    return out, cases


def main(argv):
    ap = argparse.ArgumentParser()
    ap.add_argument("results")
    ap.add_argument("--expected", required=True)
    ap.add_argument("--interface", action="append", default=[], type=lambda s: re.escape(s))
    args = ap.parse_args(argv)
    problems, cases = findings(args.results, args.expected, args.interface)
    verdicts = {}
    for c in cases:
        verdicts[c[1]] = verdicts.get(c[1], 0) + 1
    print("corruption_judge: %d test cases (%s)" % (len(cases), ", ".join("%d %s" % (n, v) for v, n in
                                                                           sorted(verdicts.items()))))
    for p in problems:
        print("UNSOUND: " + p)
    if problems:
        print("corruption_judge: %d finding(s) in %s" % (len(problems), args.results))
        return 1
    print("corruption_judge: the run survived its corrupted gateway")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
