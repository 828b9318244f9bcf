// The procedure-port kit on the single-mode runtime: a call and its reply between two connected
// ports (text transfer), the getcall and getreply family on the queue head (type, parameters,
// sender, redirects, check forms), the signature classes' texts and the errors of misuse.
#include "kit/procedure_port.hh"
#include "runtime_fixture.hh"

#include <gtest/gtest.h>

#include <string>

using fixture::logged;
using fixture::ttcn_error;

namespace {

struct Subscribe_info {
  static constexpr const char* name = "@T.Subscribe";
  using in = kit::Params<OCTETSTRING>;
  using out = kit::Params<BOOLEAN>;
  static constexpr const char* names[] = {"seid", "success"};
};
struct Query_info {
  static constexpr const char* name = "@T.Query";
  using in = kit::Params<>;
  using out = kit::Params<INTEGER>;
  static constexpr const char* names[] = {"rts"};
};
using Subscribe = kit::Signature<Subscribe_info>;
using Query = kit::Signature<Query_info>;

class TestPort : public kit::ProcedurePort<TestPort, kit::Signatures<Subscribe_info, Query_info>> {
public:
  using ProcedurePort::ProcedurePort;
  unsigned queued() const { return proc_tail_count; }
  unsigned removed() const { return proc_head_count; }
};

struct InTestCase {
  InTestCase() { TTCN_Runtime::set_state(TTCN_Runtime::SINGLE_TESTCASE); }
  ~InTestCase() { TTCN_Runtime::set_state(TTCN_Runtime::SINGLE_CONTROLPART); }
};

OCTETSTRING seid(unsigned char last) {
  const unsigned char o[] = {0, 0, 0, 0, 0, 0, 0, last};
  return OCTETSTRING(8, o);
}

Subscribe::templ subscribe(const OCTETSTRING_template& s, const BOOLEAN_template& success = BOOLEAN_template(ANY_VALUE)) {
  Subscribe::templ t;
  t.in<0>() = s;
  t.out<0>() = success;
  return t;
}

class ProcedurePortTest : public testing::Test {
protected:
  TestPort a{"A"}, b{"B"};
  InTestCase in_test_case;
  void SetUp() override {
    a.activate_port();
    b.activate_port();
    a.start();
    b.start();
    TTCN_Runtime::connect_port(MTC_COMPREF, "A", MTC_COMPREF, "B");
  }
  void TearDown() override {
    TTCN_Runtime::disconnect_port(MTC_COMPREF, "A", MTC_COMPREF, "B");
    a.deactivate_port(FALSE);
    b.deactivate_port(FALSE);
  }
};

// A call crosses as text with its in parameters, the reply with its out parameters; each side
// takes exactly what the other sent, from the sender.
TEST_F(ProcedurePortTest, CallAndReplyTravelBetweenConnectedPorts) {
  a.call(subscribe(seid(7)), COMPONENT(MTC_COMPREF));
  OCTETSTRING got;
  COMPONENT caller;
  EXPECT_EQ(b.getcall(subscribe(OCTETSTRING_template(ANY_VALUE)), any_compref, Subscribe::call_redirect(&got), &caller),
            ALT_YES);
  EXPECT_EQ(got, seid(7));
  EXPECT_EQ((component)caller, MTC_COMPREF);
  EXPECT_EQ(b.getcall(any_compref, NULL), ALT_MAYBE);

  b.reply(subscribe(OCTETSTRING_template(ANY_VALUE), BOOLEAN_template(TRUE)), caller);
  BOOLEAN success(FALSE);
  // A reply matches on its out parameters only: the seid template plays no part.
  EXPECT_EQ(a.getreply(subscribe(seid(99), BOOLEAN_template(TRUE)), any_compref, Subscribe::reply_redirect(&success)),
            ALT_YES);
  EXPECT_TRUE((bool)success);

  a.call(Query::templ(), COMPONENT(MTC_COMPREF));
  EXPECT_EQ(b.getcall(Query::templ(), any_compref, Query::call_redirect()), ALT_YES);
  Query::templ answer;
  answer.out<0>() = 4242;
  b.reply(answer, COMPONENT(MTC_COMPREF));
  INTEGER rts;
  EXPECT_EQ(a.getreply(Query::templ(), any_compref, Query::reply_redirect(&rts)), ALT_YES);
  EXPECT_EQ(rts, 4242);
  EXPECT_EQ(a.queued(), 2u);
  EXPECT_EQ(a.removed(), 2u);
}

// A blocking call's response part with a time limit: the reply when it is there, else the limit.
TEST_F(ProcedurePortTest, ResponseWithinATimeLimit) {
  a.call(Query::templ(), COMPONENT(MTC_COMPREF));
  const auto wait = [&] {
    return kit::await_response_within("the test", 0.2, {[&] { return a.getreply(Query::templ(), any_compref, Query::reply_redirect(NULL)); }});
  };
  EXPECT_EQ(wait(), 1u);  // nobody answers
  EXPECT_EQ(b.getcall(Query::templ(), any_compref, Query::call_redirect()), ALT_YES);
  Query::templ answer;
  answer.out<0>() = 1;
  b.reply(answer, COMPONENT(MTC_COMPREF));
  EXPECT_EQ(wait(), 0u);
}

// Only the head is looked at: another signature, a call where a reply is wanted, other
// parameters or another sender leave it in place; a check form takes nothing away.
TEST_F(ProcedurePortTest, OnlyAMatchingHeadIsTaken) {
  a.call(subscribe(seid(1)), COMPONENT(MTC_COMPREF));
  a.call(Query::templ(), COMPONENT(MTC_COMPREF));
  EXPECT_EQ(b.getcall(Query::templ(), any_compref, Query::call_redirect()), ALT_NO);
  EXPECT_EQ(b.getreply(any_compref, NULL), ALT_NO);
  EXPECT_EQ(b.getreply(subscribe(OCTETSTRING_template(ANY_VALUE)), any_compref, Subscribe::reply_redirect(NULL)), ALT_NO);
  EXPECT_EQ(b.getcall(subscribe(seid(2)), any_compref, Subscribe::call_redirect(NULL)), ALT_NO);
  EXPECT_EQ(b.getcall(subscribe(seid(1)), COMPONENT_template(COMPONENT(SYSTEM_COMPREF)), Subscribe::call_redirect(NULL)),
            ALT_NO);
  EXPECT_EQ(b.check_getcall(subscribe(seid(1)), any_compref, Subscribe::call_redirect(NULL)), ALT_YES);
  EXPECT_EQ(b.check_getcall(any_compref, NULL), ALT_YES);
  EXPECT_EQ(b.removed(), 0u);
  // A null redirect captures nothing, and the call is still taken.
  EXPECT_EQ(b.getcall(subscribe(seid(1)), any_compref, Subscribe::call_redirect(NULL)), ALT_YES);
  EXPECT_EQ(b.getcall(any_compref, NULL), ALT_YES);
  EXPECT_EQ(b.removed(), 2u);
  b.stop();
  EXPECT_EQ(b.getcall(any_compref, NULL), ALT_NO);
}

TEST_F(ProcedurePortTest, SignatureTexts) {
  Subscribe::call c;
  c.param<0>() = seid(3);
  EXPECT_EQ(logged([&] { c.log(); }), "@T.Subscribe : { seid := '0000000000000003'O }");
  EXPECT_EQ(logged([] { Query::call().log(); }), "@T.Query : { }");
  Query::reply r;
  r.param<0>() = 5;
  EXPECT_EQ(logged([&] { r.log(); }), "@T.Query : { rts := 5 }");
  EXPECT_EQ(logged([] { subscribe(seid(3), BOOLEAN_template(TRUE)).log(); }),
            "{ seid := '0000000000000003'O, success := true }");
  EXPECT_EQ(logged([] { Query::templ().log_match_call(Query::call()); }), "{ } with { } matched");
  EXPECT_EQ(logged([&] { Query::templ().log_match_reply(r); }), "{ rts := 5 with ? matched }");
}

TEST_F(ProcedurePortTest, MisuseIsAnError) {
  EXPECT_EQ(ttcn_error([&] { a.call(subscribe(seid(1)), COMPONENT()); }),
            "Unbound component reference in the to clause of call operation.");
  EXPECT_EQ(ttcn_error([&] { a.call(subscribe(seid(1)), COMPONENT(SYSTEM_COMPREF)); }),
            "Internal port A cannot send call to system.");
  // The call is built from the template's values: "?" has none.
  EXPECT_NE(ttcn_error([&] { a.call(subscribe(OCTETSTRING_template(ANY_VALUE)), COMPONENT(MTC_COMPREF)); }), "");
  a.stop();
  EXPECT_EQ(ttcn_error([&] { a.call(Query::templ(), COMPONENT(MTC_COMPREF)); }),
            "Calling a signature on port A, which is not started.");
  EXPECT_EQ(ttcn_error([&] { a.reply(Query::templ(), COMPONENT(MTC_COMPREF)); }),
            "Replying to a signature on port A, which is not started.");
}

}  // namespace
