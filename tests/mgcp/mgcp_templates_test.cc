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

// The verdict of `body` run as a test case, and whether the body came back.
verdicttype verdict_of(const std::function<void()>& body, bool& returned) {
  returned = false;
  // The handler's component type, whose test cases call these helpers.
  TTCN_Runtime::begin_testcase("MGCP_Templates", "tc", "MGCP_Emulation", "MGCP_ConnHdlr", "MGCP_Emulation",
                               "MGCP_ConnHdlr", FALSE, 0.0);
  try {
    body();
    returned = true;
  } catch (const TC_End&) {
  } catch (const TC_Error&) {
  }
  return TTCN_Runtime::end_testcase();
}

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
    const char* what;
  } cases[] = {
      {[&] { (void)f__MgcpCmd__extract__conn__id(bare); }, "I"},
      {[&] { (void)f__MgcpCmd__extract__call__id(bare); }, "C"},
      {[&] { (void)f__MgcpCmd__param(bare, "X"); }, "X"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    bool returned = true;
    EXPECT_EQ(verdict_of(c.read, returned), FAIL);
    EXPECT_FALSE(returned);
  }
}

}  // namespace
