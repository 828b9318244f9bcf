// The StatsD checker's reading of one line: the metric, its type and value, a gauge's relative
// change and a counter's sample rate; a line that is none, or whose value no count or gauge holds,
// is refused (the checker logs and drops it).
#include "platform/StatsD/StatsD_Checker.hh"

#include <gtest/gtest.h>

namespace {

TEST(StatsDLine, ReadsMetricsAndRefusesWhatNoCountHolds) {
  const struct {
    const char* line;
    bool taken;
    const char* name;
    const char* mtype;
    double value;
    bool relative;
  } cases[] = {
      {"TTCN3.hnb.0.iuh:established:1|c", true, "TTCN3.hnb.0.iuh:established", "c", 1, false},
      {"upf.0.pfcp_associated:1|g", true, "upf.0.pfcp_associated", "g", 1, false},
      {"g:+5|g", true, "g", "g", 5, true},
      {"g:-2|g", true, "g", "g", -2, true},
      {"c:5|c|@0.5", true, "c", "c", 10, false},
      {"c:9007199254740992|c", true, "c", "c", 9007199254740992.0, false},
      {"c:99999999999999999999|c", false},
      {"g:-1e300|g", false},
      {"c:inf|c", false},
      {"c:nan|c", false},
      {"c:12x|c", false},
      {"c|c", false},
      {"c:|c", false},
      {"c:1|", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    StatsD__Checker::Line l;
    ASSERT_EQ(StatsD__Checker::parse_line(c.line, l), c.taken);
    if (!c.taken) continue;
    EXPECT_EQ(l.name, c.name);
    EXPECT_EQ(l.mtype, c.mtype);
    EXPECT_EQ(l.value, c.value);
    EXPECT_EQ(l.relative, c.relative);
  }
}

}  // namespace
