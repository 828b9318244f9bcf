#!/usr/bin/env python3
"""corruption_judge.py on hand-made results folders: a sound run passes; each way a run can fail
to survive its corrupted gateway (not ended by itself, a test case without a verdict, an error,
a verdict without a reason, a crash in the controllers' output, no corruption logged) is found
and named."""

import contextlib
import io
import os
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import corruption_judge  # noqa: E402
from suite_verdicts_test import junit, junit_case  # noqa: E402

TABLE = "TC_a pass\nTC_b pass\nTC_c pass\n"
LOG = ("    0.000 corrupt: test aid fault.corrupt on: the output of m3ua corrupted at random\n"
       "   12.500 corrupt: m3ua message 7 (40 octets): duplicated; was 01000101\n")
SOUND = {
    "status.txt": "completed\n",
    "junit.xml": junit(junit_case("TC_a", "pass"), junit_case("TC_b", "fail", "Timeout waiting for RANAP"),
                       junit_case("TC_c", "pass")),
    "mc.out": "MC@vm: Test case TC_a finished. Verdict: pass\nMC@vm: Shutdown complete.\n",
    "hc0.out": "TTCN-3 Host Controller (parallel mode), version 8.2.0\n",
    "gateway.log": LOG,
}


def judged(changes, interfaces=()):
    files = dict(SOUND, **changes)
    with tempfile.TemporaryDirectory() as d:
        for name, text in files.items():
            if text is not None:
                with open(os.path.join(d, name), "w", encoding="utf-8") as f:
                    f.write(text)
        table = os.path.join(d, "expected")
        with open(table, "w", encoding="utf-8") as f:
            f.write(TABLE)
        with contextlib.redirect_stdout(io.StringIO()):
            rc = corruption_judge.main([d, "--expected", table] + ["--interface=" + i for i in interfaces])
        problems, _ = corruption_judge.findings(d, table, [corruption_judge.re.escape(i) for i in interfaces])
    return rc, problems


class Judge(unittest.TestCase):
    def test_a_sound_run_passes_whatever_its_verdicts(self):
        rc, problems = judged({}, ["m3ua"])
        self.assertEqual((rc, problems), (0, []))

    def test_each_unsound_run_is_named(self):
        cases = [
            ("time limit", {"status.txt": "time-limit 840\n"}, "did not end by itself: time-limit 840"),
            ("no status", {"status.txt": None}, "no status.txt"),
            ("missing verdict", {"junit.xml": junit(junit_case("TC_a", "pass"), junit_case("TC_b", "pass"))},
             "TC_c: no verdict"),
            ("no junit", {"junit.xml": None}, "junit.xml holds no test case"),
            ("error", {"junit.xml": junit(junit_case("TC_a", "pass"), junit_case("TC_b", "error", "Dynamic test case error: x"),
                                          junit_case("TC_c", "pass"))}, "TC_b: ended in error: Dynamic test case error: x"),
            ("empty reason", {"junit.xml": junit(junit_case("TC_a", "pass"), junit_case("TC_b", "fail"),
                                                 junit_case("TC_c", "pass"))}, "TC_b: verdict fail without a reason"),
            ("terminate", {"hc0.out": "terminate called after throwing an instance of 'TC_Error'\n"},
             "hc0.out:1: terminate called"),
            ("signal", {"mc.out": "MC@vm: MTC terminated unexpectedly. Cannot continue in batch mode.\n"},
             "mc.out:1: MC@vm: MTC terminated unexpectedly"),
            ("abort", {"hc1.out": "ok\n hnbgw-tests: Abort was called\n"}, "hc1.out:2:"),
            ("aid off", {"gateway.log": "    0.001 main: serving\n"}, "does not show fault.corrupt on"),
        ]
        for name, changes, expected in cases:
            with self.subTest(name):
                rc, problems = judged(changes)
                self.assertEqual(rc, 1)
                self.assertTrue(any(expected in p for p in problems), problems)

    def test_each_interface_named_must_have_been_corrupted(self):
        rc, problems = judged({}, ["m3ua", "iuh"])
        self.assertEqual(rc, 1)
        self.assertEqual(problems, ["the gateway's log shows no corruption of iuh"])
        rc, problems = judged({"gateway.log": LOG.splitlines(True)[0]})
        self.assertEqual(problems, ["the gateway's log shows no corruption"])


if __name__ == "__main__":
    unittest.main()
