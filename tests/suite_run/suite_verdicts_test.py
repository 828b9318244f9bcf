#!/usr/bin/env python3
"""scripts/suite_verdicts.py on JUnit files as TITAN's JUnit logger writes them (including the
flaws it is known for), on the runner's progress lines and on expected-verdict tables."""

import contextlib
import io
import os
import sys
import tempfile
import unittest
import xml.etree.ElementTree as ET

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "scripts"))
import suite_verdicts  # noqa: E402


def junit_case(name, verdict, reason="", seconds="0.5"):
    """One test case the way the 8.2.0 logger writes it."""
    said = ", reason: %s" % reason.replace("&", "&amp;").replace("<", "&lt;") if reason else ""
    body = {
        "pass": "",
        "inconc": "",
        "none": "    <skipped>no verdict</skipped>\n",
        "fail": "    <failure type='fail-verdict'>%s\n\n    </failure>\n" % reason.replace("&", "&amp;").replace("<", "&lt;"),
        "error": "    <error type='DTE'>%s</error>\n" % reason.replace("&", "&amp;").replace("<", "&lt;"),
    }[verdict]
    return ("<!-- Testcase %s started -->\n<!-- Testcase %s finished in %s, verdict: %s%s -->\n"
            "  <testcase classname='M' name='%s' time='%s'>\n%s  </testcase>\n"
            % (name, name, seconds, verdict, said, name, seconds, body))


def junit(*cases, end=True):
    text = "<?xml version=\"1.0\"?>\n<testsuite name='M'><!-- logger name=\"JUnitLogger\" version=\"v1.0\" -->\n"
    text += "".join(cases)
    return text + ("</testsuite>\n" if end else "")


KEPT = []  # the folders live until the tests end


class Folder:
    def __init__(self):
        self.tmp = tempfile.TemporaryDirectory()
        KEPT.append(self.tmp)

    def write(self, name, text):
        path = os.path.join(self.tmp.name, name)
        with open(path, "w", encoding="utf-8") as f:
            f.write(text)
        return path


def progress(*finished, started=()):
    lines = []
    for name, verdict in finished:
        lines.append("started\t%s\n" % name)
        lines.append("finished\t%s\t%s\t1\t\n" % (name, verdict))
    lines += ["started\t%s\n" % name for name in started]
    return "".join(lines)


class ExpectedTable(unittest.TestCase):
    def test_reads_names_verdicts_and_reasons(self):
        d = Folder()
        path = d.write("t", "# comment\n\nTC_a pass\nTC_b   fail  the fixture has no MGW: no CRCX answer\n")
        self.assertEqual(suite_verdicts.read_expected(path),
                         {"TC_a": ("pass", ""), "TC_b": ("fail", "the fixture has no MGW: no CRCX answer")})

    def test_refuses_what_cannot_be_judged(self):
        for text, says in [("TC_a\n", "needs a test case and its expected verdict"),
                           ("TC_a passed\n", "is not a verdict"),
                           ("TC_a fail\n", "say why it cannot pass"),
                           ("TC_a pass\nTC_a pass\n", "twice"),
                           ("TC-a pass\n", "is not a test case name")]:
            with self.subTest(text=text):
                path = Folder().write("t", text)
                with self.assertRaisesRegex(suite_verdicts.TableError, says):
                    suite_verdicts.read_expected(path)


class JUnitFile(unittest.TestCase):
    def test_every_verdict_with_its_reason(self):
        d = Folder()
        path = d.write("j", junit(junit_case("tc_p", "pass", "fine"), junit_case("tc_i", "inconc", "unsure"),
                                  junit_case("tc_n", "none"), junit_case("tc_f", "fail", "Rx <Accept> & more"),
                                  junit_case("tc_e", "error", "Dynamic test case error: boom", "2.25")))
        self.assertEqual(suite_verdicts.read_junit(path),
                         [("tc_p", "pass", 0.5, "fine"), ("tc_i", "inconc", 0.5, "unsure"), ("tc_n", "none", 0.5, ""),
                          ("tc_f", "fail", 0.5, "Rx <Accept> & more"),
                          ("tc_e", "error", 2.25, "Dynamic test case error: boom")])

    def test_repairs_what_the_logger_leaves_unescaped(self):
        # "]]>" in element text and "--" in a comment are not XML; the logger writes both as they
        # come in a reason. The inconc case must not read as a pass to a JUnit reader.
        d = Folder()
        path = d.write("j", junit(junit_case("tc_f", "fail", "got ]]> -- and \x01"), junit_case("tc_i", "inconc", "maybe")))
        out = os.path.join(d.tmp.name, "junit.xml")
        cases = suite_verdicts.read_junit(path, out)
        self.assertEqual([(c[0], c[1]) for c in cases], [("tc_f", "fail"), ("tc_i", "inconc")])
        self.assertEqual(cases[0][3], "got ]]> -- and ?")
        tree = ET.parse(out)  # well-formed after the repair
        marks = {tc.get("name"): [child.tag for child in tc] for tc in tree.iter("testcase")}
        self.assertEqual(marks, {"tc_f": ["failure"], "tc_i": ["skipped"]})
        self.assertEqual(tree.find(".//testcase[@name='tc_i']/skipped").text, "inconc: maybe")

    def test_refuses_a_file_that_is_not_sound(self):
        for text, says in [(junit(junit_case("tc_p", "pass"), end=False), "not well-formed"),
                           ("<?xml version=\"1.0\"?>\n<testsuites/>\n", "root element"),
                           (junit(junit_case("tc_p", "pass").replace("verdict: pass", "verdict: fail")),
                            "its element says pass or inconc, its comment fail"),
                           (junit(junit_case("tc_p", "pass").replace(" time='0.5'", "")), "has no time")]:
            with self.subTest(says=says):
                path = Folder().write("j", text)
                with self.assertRaisesRegex(suite_verdicts.JUnitError, says):
                    suite_verdicts.read_junit(path)


class Judgement(unittest.TestCase):
    """The whole judgement: exit status and the lines that say what differs."""

    def judge(self, table, junit_text, progress_text, status="completed", cases=()):
        d = Folder()
        args = ["--expected", d.write("expected", table), "--progress", d.write("progress", progress_text),
                "--status", d.write("status", status + "\n"), "--junit-out", os.path.join(d.tmp.name, "junit.xml")]
        if junit_text is not None:
            args += ["--junit", d.write("junit-1.log", junit_text)]
        args += ["--whole"] if not cases else [a for c in cases for a in ("--case", c)]
        out = io.StringIO()
        with contextlib.redirect_stdout(out):
            rc = suite_verdicts.main(args)
        return rc, out.getvalue(), os.path.exists(os.path.join(d.tmp.name, "junit.xml"))

    TABLE = "tc_a pass\ntc_b fail the fixture never answers\n"

    def test_cases(self):
        both = junit(junit_case("tc_a", "pass"), junit_case("tc_b", "fail", "no answer"))
        rows = [
            # what, table, junit, progress, status, cases, exit status, lines that must be there
            ("as expected", self.TABLE, both, progress(("tc_a", "pass"), ("tc_b", "fail")), "completed", (), 0,
             ["result: every verdict as"]),
            ("a verdict differs", self.TABLE, junit(junit_case("tc_a", "fail", "x"), junit_case("tc_b", "fail", "y")),
             progress(("tc_a", "fail"), ("tc_b", "fail")), "completed", (), 1,
             ["DIFFERS: tc_a: verdict fail, expected pass"]),
            ("an expected non-pass passes", self.TABLE, junit(junit_case("tc_a", "pass"), junit_case("tc_b", "pass")),
             progress(("tc_a", "pass"), ("tc_b", "pass")), "completed", (), 1,
             ["DIFFERS: tc_b: verdict pass, expected fail (the fixture never answers)"]),
            ("control part: one of the table did not run", self.TABLE, junit(junit_case("tc_a", "pass")),
             progress(("tc_a", "pass")), "completed", (), 1, ["DIFFERS: tc_b: did not run (expected fail)"]),
            ("named: the others of the table need not run", self.TABLE, junit(junit_case("tc_a", "pass")),
             progress(("tc_a", "pass")), "completed", ("tc_a",), 0, ["result: every verdict as"]),
            ("ran, not in the table", self.TABLE, junit(junit_case("tc_a", "pass"), junit_case("tc_c", "pass")),
             progress(("tc_a", "pass"), ("tc_c", "pass")), "completed", ("tc_a", "tc_c"), 1,
             ["DIFFERS: tc_c: ran with verdict pass but is not in the expected-verdict table"]),
            ("named, not in the table, did not run", self.TABLE, junit(), "", "completed", ("tc_x",), 1,
             ["DIFFERS: tc_x: not in the expected-verdict table"]),
            ("ended by the time limit", self.TABLE, junit(junit_case("tc_a", "pass"), end=False),
             progress(("tc_a", "pass"), started=("tc_b",)), "time-limit 115", (), 1,
             ["DIFFERS: the run did not end within its time limit of 115 s", "DIFFERS: tc_b: started but did not finish",
              "DIFFERS: JUnit: no sound file holds the test cases; the verdicts below are the main controller's",
              "tc_a       pass"]),
            ("no JUnit file", self.TABLE, None, progress(("tc_a", "pass"), ("tc_b", "fail")), "completed", (), 1,
             ["DIFFERS: JUnit: the run wrote no JUnit file"]),
            ("JUnit and the main controller disagree", self.TABLE, both,
             progress(("tc_a", "pass"), ("tc_b", "pass")), "completed", (), 1,
             ["DIFFERS: JUnit: its test cases and verdicts differ from the main controller's"]),
            ("the main controller failed", self.TABLE, both, progress(("tc_a", "pass"), ("tc_b", "fail")), "ended 1",
             (), 1, ["DIFFERS: the main controller ended abnormally (ended 1)"]),
        ]
        for what, table, junit_text, progress_text, status, cases, rc, lines in rows:
            with self.subTest(what):
                got_rc, out, _ = self.judge(table, junit_text, progress_text, status, cases)
                self.assertEqual(got_rc, rc, out)
                for line in lines:
                    self.assertIn(line, out)
                if rc == 0:
                    self.assertNotIn("DIFFERS", out)

    def test_a_run_ended_by_its_time_limit_still_leaves_a_junit_file_of_every_test_case(self):
        # The MTC's file is cut inside testsuite: tc_a finished, tc_b was running, tc_c never ran.
        d = Folder()
        table = self.TABLE + "tc_c pass\n"
        out_path = os.path.join(d.tmp.name, "junit.xml")
        args = ["--expected", d.write("expected", table),
                "--progress", d.write("progress", "started\ttc_a\nfinished\ttc_a\tfail\t1\tRx <nothing> & more\n"
                                                  "started\ttc_b\n"),
                "--status", d.write("status", "time-limit 20\n"), "--junit-out", out_path, "--suite", "M",
                "--junit", d.write("junit-1.log", junit(junit_case("tc_a", "fail", "Rx <nothing> & more"), end=False)),
                "--case", "tc_a", "--case", "tc_b", "--case", "tc_c"]
        with contextlib.redirect_stdout(io.StringIO()):
            self.assertEqual(suite_verdicts.main(args), 1)
        root = ET.parse(out_path).getroot()
        self.assertEqual((root.tag, root.get("name"), root.get("tests"), root.get("errors"), root.get("failures")),
                         ("testsuite", "M", "3", "2", "1"))
        got = [(tc.get("name"), [(k.tag, k.text) for k in tc]) for tc in root.iter("testcase")]
        self.assertEqual(got, [("tc_a", [("failure", "Rx <nothing> & more")]),
                               ("tc_b", [("error", "the run was ended by its time limit of 20 s while it ran")]),
                               ("tc_c", [("error", "the run was ended by its time limit of 20 s before it ran")])])

    def test_writes_the_junit_file_that_holds_the_test_cases(self):
        _, _, written = self.judge(self.TABLE, junit(junit_case("tc_a", "pass"), junit_case("tc_b", "fail", "n")),
                                   progress(("tc_a", "pass"), ("tc_b", "fail")))
        self.assertTrue(written)


if __name__ == "__main__":
    unittest.main()
