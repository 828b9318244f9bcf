// Lazy error-context entries: a report made while they are open reads as if they had been the
// runtime's own entries, in order after those of the runtime already open, and leaves nothing
// behind in the runtime's list, whether the report returns (a warning) or raises an error.
#include "codec_base/error_context.hh"
#include "runtime_fixture.hh"

#include <gtest/gtest.h>

#include <string>

namespace {

using fixture::ttcn_error;

const char* numbered(const void* prefix, size_t index) {
  static std::string texts[4];
  texts[index] = std::string(static_cast<const char*>(prefix)) + std::to_string(index) + ": ";
  return texts[index].c_str();
}

std::string last_report() { return TTCN_EncDec::get_error_str(); }

class LazyEntries : public testing::Test {
protected:
  void SetUp() override { TTCN_EncDec::clear_error(); }
  void TearDown() override { TTCN_EncDec::set_error_behavior(TTCN_EncDec::ET_ALL, TTCN_EncDec::EB_DEFAULT); }
};

TEST_F(LazyEntries, ReadInOrderAfterTheRuntimesEntries) {
  TTCN_EncDec::set_error_behavior(TTCN_EncDec::ET_INVAL_MSG, TTCN_EncDec::EB_IGNORE);
  const TTCN_EncDec_ErrorContext outer("Outer %d: ", 1);
  const kit::LazyContext first("First: ");
  kit::LazyContext second(&numbered, "Row ", 2);
  const kit::LazyContext empty;  // no text: adds nothing
  kit::coding_error(TTCN_EncDec::ET_INVAL_MSG, "Bad %s (%d).", "value", 7);
  EXPECT_EQ(last_report(), "Outer 1: First: Row 2: Bad value (7).");

  second.set("Second: ");
  kit::coding_error(TTCN_EncDec::ET_INVAL_MSG, "Again.");
  EXPECT_EQ(last_report(), "Outer 1: First: Second: Again.");
}

TEST_F(LazyEntries, ClosedEntriesAndEarlierReportsLeaveNothingBehind) {
  TTCN_EncDec::set_error_behavior(TTCN_EncDec::ET_INVAL_MSG, TTCN_EncDec::EB_IGNORE);
  {
    const kit::LazyContext inner("Inner: ");
    kit::coding_error(TTCN_EncDec::ET_INVAL_MSG, "Inside.");
    EXPECT_EQ(last_report(), "Inner: Inside.");
  }
  kit::coding_error(TTCN_EncDec::ET_INVAL_MSG, "Outside.");
  EXPECT_EQ(last_report(), "Outside.");
  // The runtime's own reports see the runtime's entries only, as before any lazy entry was open.
  const TTCN_EncDec_ErrorContext own("Own: ");
  TTCN_EncDec_ErrorContext::error(TTCN_EncDec::ET_INVAL_MSG, "Direct.");
  EXPECT_EQ(last_report(), "Own: Direct.");
}

TEST_F(LazyEntries, AReportRaisedAsAnErrorCarriesTheTextsAndUnwindsThem) {
  TTCN_EncDec::set_error_behavior(TTCN_EncDec::ET_INVAL_MSG, TTCN_EncDec::EB_ERROR);
  EXPECT_EQ(ttcn_error([] {
              const kit::LazyContext a("A: ");
              const kit::LazyContext b(&numbered, "B", 3);
              kit::coding_error(TTCN_EncDec::ET_INVAL_MSG, "Broken.");
            }),
            "A: B3: Broken.");
  EXPECT_EQ(ttcn_error([] { kit::coding_error_internal("Lost %s.", "track"); }),
            "Internal error: Lost track.");
  TTCN_EncDec::set_error_behavior(TTCN_EncDec::ET_INVAL_MSG, TTCN_EncDec::EB_IGNORE);
  kit::coding_error(TTCN_EncDec::ET_INVAL_MSG, "After.");
  EXPECT_EQ(last_report(), "After.");
}

}  // namespace
