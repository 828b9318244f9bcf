// MGCP_Templates' parameter helpers on the single-mode runtime: a command's parameter is found
// by its code; a command from the gateway without it fails the test case (the gateway's fault,
// a verdict fail that ends the test) instead of raising a dynamic test case error.
#include "platform/MGCP/MGCP_Emulation.hh"
#include "platform/MGCP/MGCP_Templates.hh"
#include "platform/MGCP/MGCP_Types.hh"
#include "runtime_fixture.hh"

#include <gtest/gtest.h>

#include <functional>
#include <string>

using namespace MGCP__Templates;
using MGCP__Types::MgcpCommand;

namespace {

class MgcpTemplates : public testing::Test {
protected:
  static void SetUpTestSuite() {
    MGCP__Templates::module_object.pre_init_module();
    MGCP__Templates::module_object.post_init_module();
    MGCP__Emulation::module_object.pre_init_module();
    MGCP__Emulation::module_object.post_init_module();
  }
};

MgcpCommand command(const char* text) { return MGCP__Types::dec__MgcpCommand(CHARSTRING(text)); }

TEST_F(MgcpTemplates, ParametersAreFoundByTheirCode) {
  const MgcpCommand mdcx = command("MDCX 17 rtpbridge/1@mgw MGCP 1.0\r\nC: 4a84ad5d25f\r\nI: 0815\r\nM: sendrecv\r\n");
  EXPECT_EQ(f__MgcpCmd__extract__conn__id(mdcx), "0815");
  EXPECT_EQ(f__MgcpCmd__extract__call__id(mdcx), "4a84ad5d25f");
  EXPECT_EQ(f__MgcpCmd__param(mdcx, "M"), "sendrecv");
}

TEST_F(MgcpTemplates, ACommandWithoutTheParameterFailsTheTestCase) {
  const MgcpCommand bare = command("MDCX 18 rtpbridge/1@mgw MGCP 1.0\r\nM: sendrecv\r\n");
  const struct {
    std::function<void()> read;
    const char* reason;
  } cases[] = {
      {[&] { (void)f__MgcpCmd__extract__conn__id(bare); }, "MDCX command 18 has no I (connection id) parameter"},
      {[&] { (void)f__MgcpCmd__extract__call__id(bare); }, "MDCX command 18 has no C (call id) parameter"},
      {[&] { (void)f__MgcpCmd__param(bare, "X"); }, "MDCX command 18 has no X (request id) parameter"},
      {[&] { (void)f__MgcpCmd__param(bare, "Q"); }, "MDCX command 18 has no Q parameter"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.reason);
    // The handler's component type, whose test cases call these helpers.
    const fixture::TestcaseEnd end = fixture::run_as_testcase("MGCP_Emulation", "MGCP_ConnHdlr", c.read);
    EXPECT_EQ(end.verdict, FAIL);
    EXPECT_EQ(end.reason, c.reason);
    EXPECT_FALSE(end.returned);
  }
}

}  // namespace
