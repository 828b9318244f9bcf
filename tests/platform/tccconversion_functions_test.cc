// f_strstr: where a text occurs, -1 where it does not, and the whole-line lookup of the
// harness's CN link configuration ("\nmsc 1\n" is not found in a line "msc 10").
#include "platform/TCCConversion_Functions/TCCConversion_Functions.hh"
#include "runtime_fixture.hh"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using namespace TCCConversion__Functions;

namespace {

TEST(TccConversionFunctions, StrstrFindsTheFirstOccurrenceFromItsOffset) {
  const CHARSTRING config("!\nmsc 0\n remote-addr a\nmsc 10\n remote-addr b\n");
  const struct {
    const char* pattern;
    int offset;
    int at;
  } cases[] = {
      {"\nmsc 0\n", 0, 1}, {"\nmsc 1\n", 0, -1}, {"\nmsc 10\n", 0, 22}, {"remote-addr", 0, 9},
      {"remote-addr", 10, 31}, {"remote-addr", 32, -1}, {"", 5, 5}, {"!", 200, -1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.pattern);
    EXPECT_EQ((int)f__strstr(config, CHARSTRING(c.pattern), c.offset), c.at);
  }
  EXPECT_EQ((int)f__strstr(config, CHARSTRING("\nmsc 0\n")), 1);  // the offset's default is 0
  EXPECT_THAT(fixture::ttcn_error([&] { f__strstr(config, CHARSTRING("x"), -1); }),
              testing::HasSubstr("The offset of f_strstr is unbound or negative."));
}

}  // namespace
