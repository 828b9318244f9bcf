// The CN link's XUDT reassembly: messages put back together in order and apart by key, and each
// way a segment can be lost or come out of order, or the held data outgrow its bounds, dropping
// what was held with a warning that says what was wrong.
#include "platform/RAN/segment_reassembly.hh"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using sccp_segments::Limits;
using sccp_segments::Outcome;
using sccp_segments::Reassembly;

namespace {

// One step of a scenario: a segment, its data in hex (or, with `expire`, the periodic check at
// `now`), and what it must lead to: the message completed ("" for none) and a warning that holds
// `warning` ("" for none at all).
struct Step {
  bool expire;
  const char* key;
  bool first;
  // Segments still to come after this one, so a message of three counts 2, 1, 0. After a 2 only a
  // 1 may follow: a 0 there drops what is held, and the late 1 then finds no reassembly in
  // progress.
  unsigned remaining;
  const char* data;
  // Seconds on a clock that the scenario makes up. With the 15 s limit, a first segment at 100 is
  // still held at 114 and dropped at 116, while one from 110 lives on.
  double now;
  const char* complete;
  const char* warning;
};

// The defaults describe a segment that is taken silently: nothing completed, no warning. Time
// stays at 0 unless a scenario gives it, so the time limit plays no part elsewhere.
Step seg(const char* key, bool first, unsigned remaining, const char* data, const char* complete = "",
         const char* warning = "", double now = 0) {
  return {false, key, first, remaining, data, now, complete, warning};
}
Step expire_at(double now, const char* warning) { return {true, "", false, 0, "", now, "", warning}; }

struct Scenario {
  const char* name;
  // The scenarios that set their own limits lower one bound to reach it in a few steps. A bound of
  // 4 octets refuses 3 + 2 but still takes 2 + 2.
  Limits limits;
  std::vector<Step> steps;
  // Reassemblies that must still be held after the last step. With two allowed, c pushes out a and
  // then completes, which leaves b: 1.
  size_t left_in_progress;
};

// In order: seconds a reassembly may take, reassemblies held at once, octets in one message.
const Limits standard{15.0, 32, 65536};

// Each scenario runs on a Reassembly of its own, so the keys a, b and c can be used again without
// one scenario touching the next.
std::vector<Scenario> scenarios() {
  return {
      {"three segments in order",
       standard,
       {seg("a", true, 2, "aa"), seg("a", false, 1, "bb"), seg("a", false, 0, "cc", "aabbcc")},
       0},
      {"a first segment with none remaining is whole", standard, {seg("a", true, 0, "aa", "aa")}, 0},
      {"two messages interleaved, apart by key",
       standard,
       {seg("a", true, 1, "a1"), seg("b", true, 2, "b1"), seg("b", false, 1, "b2"), seg("a", false, 0, "a2", "a1a2"),
        seg("b", false, 0, "b3", "b1b2b3")},
       0},
      {"the middle segment lost",
       standard,
       {seg("a", true, 2, "aa"),
        seg("a", false, 0, "cc", "",
            "with 0 remaining where 1 was due (a segment lost or out of order): the 1 octet held"),
        seg("a", false, 1, "bb", "", "no reassembly in progress")},
       0},
      {"a segment repeated",
       standard,
       {seg("a", true, 2, "aa"), seg("a", false, 1, "bb"),
        seg("a", false, 1, "bb", "",
            "with 1 remaining where 0 were due (a segment lost or out of order): the 2 octets held"),
        seg("a", false, 0, "cc", "", "no reassembly in progress")},
       0},
      {"a continuation whose first segment was lost",
       standard,
       {seg("a", false, 1, "bb", "", "its first segment lost")},
       0},
      {"a new first segment while one is in progress: the new one is held",
       standard,
       {seg("a", true, 2, "aa"), seg("a", false, 1, "bb"),
        seg("a", true, 1, "ee", "",
            "a new first segment of a while 1 segment was still due (one lost): the 2 octets held"),
        seg("a", false, 0, "ff", "eeff")},
       0},
      {"the time limit",
       standard,
       {seg("a", true, 1, "aa", "", "", 100.0), seg("b", true, 1, "bb", "", "", 110.0), expire_at(114.0, ""),
        expire_at(116.0, "the reassembly of a took longer than 15 s (1 segment still due)"),
        seg("a", false, 0, "cc", "", "no reassembly in progress"), seg("b", false, 0, "dd", "bbdd")},
       0},
      {"at most two at once: a third drops the oldest",
       {15.0, 2, 65536},
       {seg("a", true, 1, "aa"), seg("b", true, 1, "bb"),
        seg("c", true, 1, "cc", "", "2 reassemblies in progress already: the oldest, a,"),
        seg("a", false, 0, "a2", "", "no reassembly in progress"), seg("c", false, 0, "c2", "ccc2")},
       1},
      {"a message beyond its bound",
       {15.0, 32, 4},
       {seg("a", true, 1, "aabbcc"), seg("a", false, 0, "dddd", "", "grow beyond 4 octets: the 3 octets held dropped"),
        seg("b", true, 1, "aabbccddee", "", "the first segment of b has more than 4 octets"),
        seg("b", false, 0, "ff", "", "no reassembly in progress"), seg("c", true, 1, "aabb"),
        seg("c", false, 0, "ccdd", "aabbccdd")},
       0},
  };
}

// Takes two digits at a time: an empty text gives no octets, and an odd last digit is ignored.
std::string bytes(const char* hex) {
  std::string out;
  for (const char* p = hex; p[0] && p[1]; p += 2) out += (char)std::stoi(std::string(p, 2), nullptr, 16);
  return out;
}

std::string joined(const std::vector<std::string>& warnings) {
  std::string all;
  for (const std::string& w : warnings) all += (all.empty() ? "" : " | ") + w;
  return all;
}

}  // namespace

TEST(SegmentReassembly, PutsMessagesTogetherAndDropsWhatIsLostOrTooMuch) {
  for (const Scenario& sc : scenarios()) {
    SCOPED_TRACE(sc.name);
    Reassembly r(sc.limits);
    for (size_t i = 0; i < sc.steps.size(); ++i) {
      const Step& st = sc.steps[i];
      SCOPED_TRACE("step " + std::to_string(i));
      std::vector<std::string> warnings;
      if (st.expire) {
        warnings = r.expire(st.now);
      } else {
        // The outcome is checked at every step, so a message completed too early fails at the
        // segment that caused it.
        const Outcome out = r.add(st.key, st.first, st.remaining, bytes(st.data), st.now);
        // An empty text stands for no message, so a step cannot expect a completed message of no
        // octets.
        EXPECT_EQ(out.complete, *st.complete != 0);
        if (out.complete) {
          EXPECT_EQ(out.data, bytes(st.complete));
        }
        warnings = out.warnings;
      }
      // Both kinds of step end here: either no warning at all or exactly one. A second warning
      // fails even if the first has the right text.
      if (*st.warning == 0) {
        EXPECT_TRUE(warnings.empty()) << joined(warnings);
      } else {
        // This must be an ASSERT, as the next line reads the first element. When it fails, the
        // whole test ends and the scenarios after this one do not run.
        ASSERT_EQ(warnings.size(), 1u) << joined(warnings);
        EXPECT_NE(warnings[0].find(st.warning), std::string::npos) << warnings[0];
      }
    }
    EXPECT_EQ(r.in_progress(), sc.left_in_progress);
  }
}
