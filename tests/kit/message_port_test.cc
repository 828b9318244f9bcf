// The message-port kit on the single-mode runtime: the queue and the receive family on its head,
// the send family to a connected port (text transfer), to the system through a provider, and
// the errors of misuse.
#include "kit/message_port.hh"
#include "platform/IPL4asp/Socket_API_Definitions.hh"
#include "runtime_fixture.hh"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>
#include <vector>

using namespace Socket__API__Definitions;
using fixture::ttcn_error;

namespace {

// An internal port over two message types, its protected parts opened for the tests.
class TestPort : public kit::MessagePort<TestPort, PORT, kit::Messages<Result, PortEvent>, kit::Messages<Result, PortEvent>> {
public:
  using MessagePort::MessagePort;
  using MessagePort::enqueue;
  using MessagePort::process_message;
  unsigned queued() const { return msg_tail_count; }
  unsigned removed() const { return msg_head_count; }
  bool empty() const { return msg_queue_head == NULL; }
};

// A provider that records what goes to the system.
class RecordingProvider : public PORT {
public:
  explicit RecordingProvider(const char* name) : PORT(name) {}
  std::vector<Result> sent;
  void outgoing_send(const Result& r) { sent.push_back(r); }
  void outgoing_send(const PortEvent&) {}
};
class MappedPort : public kit::MessagePort<MappedPort, RecordingProvider, kit::Messages<Result>, kit::Messages<Result, PortEvent>> {
public:
  using MessagePort::MessagePort;
};

Result result(int conn_id) {
  Result r;
  r.errorCode() = OMIT_VALUE;
  r.connId() = conn_id;
  r.os__error__code() = OMIT_VALUE;
  r.os__error__text() = OMIT_VALUE;
  return r;
}

PortEvent closed(int conn_id) {
  PortEvent e;
  ConnectionOpenedEvent& c = e.connClosed();
  c.connId() = conn_id;
  c.remName() = "127.0.0.1";
  c.remPort() = 1;
  c.locName() = "127.0.0.1";
  c.locPort() = 2;
  c.proto().udp() = NULL_VALUE;
  c.userData() = 0;
  return e;
}

Result_template result_with(int conn_id) {
  Result_template t(ANY_VALUE);
  t.connId() = conn_id;
  return t;
}

// Connect and map belong to test cases: the runtime says it runs one while a scope lives.
struct InTestCase {
  InTestCase() { TTCN_Runtime::set_state(TTCN_Runtime::SINGLE_TESTCASE); }
  ~InTestCase() { TTCN_Runtime::set_state(TTCN_Runtime::SINGLE_CONTROLPART); }
};

// Senders are the MTC and the system: the only components with names in single mode.
class MessagePortTest : public testing::Test {
protected:
  TestPort a{"A"}, b{"B"};
  void SetUp() override {
    a.activate_port();
    b.activate_port();
    a.start();
    b.start();
  }
  void TearDown() override {
    a.deactivate_port(FALSE);
    b.deactivate_port(FALSE);
  }
};

using Operation = std::function<alt_status(TestPort&, const Result_template&, Result*, const COMPONENT_template&)>;
struct NamedOperation {
  const char* name;
  Operation op;
  const char* any_or_omit_error;
  bool drops;  // a mismatching head is removed (trigger)
  bool takes;  // a matching head is removed
};
const NamedOperation operations[] = {
    {"receive", [](TestPort& p, const Result_template& t, Result* r, const COMPONENT_template& s) { return p.receive(t, r, s); },
     "Receive operation using '*' as matching template", false, true},
    {"check_receive",
     [](TestPort& p, const Result_template& t, Result* r, const COMPONENT_template& s) { return p.check_receive(t, r, s); },
     "Check-receive operation using '*' as matching template", false, false},
    {"trigger", [](TestPort& p, const Result_template& t, Result* r, const COMPONENT_template& s) { return p.trigger(t, r, s); },
     "Trigger operation using '*' as matching template", true, true},
};

TEST_F(MessagePortTest, AnyOrOmitTemplateIsAnErrorEvenOnAnEmptyQueue) {
  for (const NamedOperation& o : operations) {
    SCOPED_TRACE(o.name);
    EXPECT_EQ(ttcn_error([&] { o.op(a, Result_template(ANY_OR_OMIT), NULL, any_compref); }), o.any_or_omit_error);
    EXPECT_EQ(o.op(a, Result_template(ANY_VALUE), NULL, any_compref), ALT_MAYBE);
  }
  a.stop();
  for (const NamedOperation& o : operations) EXPECT_EQ(o.op(a, Result_template(ANY_VALUE), NULL, any_compref), ALT_NO);
  EXPECT_EQ(a.receive(any_compref), ALT_NO);
}

// A head that does not match by type, value or sender stays for receive and check_receive and
// is dropped by trigger; nothing behind the head is considered.
TEST_F(MessagePortTest, MismatchingHeadStaysOrIsDropped) {
  struct Mismatch {
    const char* what;
    std::function<void(TestPort&)> fill;
    Result_template value;
    COMPONENT_template sender;
  };
  const Mismatch cases[] = {
      {"type", [](TestPort& p) { p.enqueue(closed(1)); p.enqueue(result(1)); }, Result_template(ANY_VALUE), any_compref},
      {"value", [](TestPort& p) { p.enqueue(result(2)); p.enqueue(result(1)); }, result_with(1), any_compref},
      {"sender", [](TestPort& p) { p.enqueue(result(1), SYSTEM_COMPREF); p.enqueue(result(1), MTC_COMPREF); },
       Result_template(ANY_VALUE), COMPONENT_template(COMPONENT(MTC_COMPREF))},
  };
  for (const Mismatch& m : cases) {
    for (const NamedOperation& o : operations) {
      SCOPED_TRACE(std::string(m.what) + " " + o.name);
      TestPort p("P");
      p.activate_port();
      p.start();
      m.fill(p);
      EXPECT_EQ(o.op(p, m.value, NULL, m.sender), o.drops ? ALT_REPEAT : ALT_NO);
      EXPECT_EQ(p.removed(), o.drops ? 1u : 0u);
      if (o.drops) {
        EXPECT_EQ(o.op(p, m.value, NULL, m.sender), ALT_YES);
      }
      p.deactivate_port(FALSE);
    }
  }
}

TEST_F(MessagePortTest, CheckReceiveLeavesTheHeadForTheNextReceive) {
  a.enqueue(result(3), MTC_COMPREF);
  a.enqueue(closed(3));
  Result got;
  COMPONENT sender;
  EXPECT_EQ(a.check_receive(result_with(3), &got, any_compref, &sender), ALT_YES);
  EXPECT_EQ(got, result(3));
  EXPECT_EQ((component)sender, MTC_COMPREF);
  EXPECT_EQ(a.removed(), 0u);
  Result again;
  EXPECT_EQ(a.receive(result_with(3), &again), ALT_YES);
  EXPECT_EQ(again, result(3));
  PortEvent event;
  EXPECT_EQ(a.receive(PortEvent_template(ANY_VALUE), &event), ALT_YES);
  EXPECT_EQ(event, closed(3));
  EXPECT_TRUE(a.empty());
  EXPECT_EQ(a.queued(), 2u);
  EXPECT_EQ(a.removed(), 2u);
}

TEST_F(MessagePortTest, ReceiveOfAnyMessageTakesEitherType) {
  a.enqueue(closed(4), MTC_COMPREF);
  a.enqueue(result(4));
  COMPONENT sender;
  EXPECT_EQ(a.receive(COMPONENT_template(COMPONENT(SYSTEM_COMPREF))), ALT_NO);
  EXPECT_EQ(a.trigger(COMPONENT_template(COMPONENT(SYSTEM_COMPREF))), ALT_REPEAT);
  EXPECT_EQ(a.check_receive(any_compref, &sender), ALT_YES);
  EXPECT_EQ((component)sender, SYSTEM_COMPREF);
  EXPECT_EQ(a.receive(any_compref), ALT_YES);
  EXPECT_TRUE(a.empty());
}

TEST_F(MessagePortTest, ArrivalOnAHaltedPortIsDroppedAndOnAStoppedOneAnError) {
  a.halt();
  EXPECT_EQ(ttcn_error([&] { a.enqueue(result(1)); }), "<no error>");
  EXPECT_EQ(a.queued(), 0u);
  EXPECT_TRUE(a.empty());
  b.stop();
  EXPECT_EQ(ttcn_error([&] { b.enqueue(result(1)); }), "Port B is not started but a message has arrived on it.");
}

TEST_F(MessagePortTest, SendErrors) {
  struct Case {
    const char* what;
    std::function<void()> body;
    const char* error;
  };
  const Case cases[] = {
      {"to the system", [&] { a.send(result(1), SYSTEM_COMPREF); }, "Message cannot be sent to system on internal port A."},
      {"unbound destination", [&] { a.send(result(1), COMPONENT()); },
       "Unbound component reference in the to clause of send operation."},
      {"broadcast", [&] { a.send(result(1), TRUE, NULL); },
       "Broadcast send on port A is not available with this runtime: send to one component or to a list of "
       "components."},
      {"non-specific template", [&] { a.send(Result_template(ANY_VALUE), COMPONENT(MTC_COMPREF)); },
       "Performing a valueof or send operation on a non-specific template of type @Socket_API_Definitions.Result."},
  };
  for (const Case& c : cases) EXPECT_EQ(ttcn_error(c.body), c.error) << c.what;
  a.stop();
  EXPECT_EQ(ttcn_error([&] { a.send(result(1), COMPONENT(MTC_COMPREF)); }),
            "Sending a message on port A, which is not started.");
}

// A send to a component without a connection to it fails with the runtime's own text, once.
// Where the caller takes the error itself (inside the runtime's try block) it fails at once;
// elsewhere it first waits a moment for a stop of the test case (none comes here).
TEST_F(MessagePortTest, ASendWithoutConnectionFailsWithTheRuntimesText) {
  InTestCase in_test_case;
  auto start = std::chrono::steady_clock::now();
  EXPECT_EQ(ttcn_error([&] { a.send(result(1), COMPONENT(MTC_COMPREF)); }),
            "Data cannot be sent on port A to component 1 because there is no connection towards component 1.");
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(50));
  start = std::chrono::steady_clock::now();
  EXPECT_THROW(a.send(result(1), COMPONENT(MTC_COMPREF)), TC_Error);
  const auto took = std::chrono::steady_clock::now() - start;
  EXPECT_GE(took, std::chrono::milliseconds(100));
  EXPECT_LT(took, std::chrono::seconds(2));
}

// Between connected ports a message travels as text and arrives equal, from the sender.
TEST_F(MessagePortTest, ConnectedPortsCarryMessagesAsText) {
  InTestCase in_test_case;
  TTCN_Runtime::connect_port(MTC_COMPREF, "A", MTC_COMPREF, "B");
  a.send(result(11));
  a.send(closed(12), COMPONENT(MTC_COMPREF));
  const COMPONENT both[] = {COMPONENT(MTC_COMPREF), COMPONENT(MTC_COMPREF)};
  a.send(Result_template(result(13)), 2, both);
  Result r;
  PortEvent e;
  COMPONENT sender;
  EXPECT_EQ(b.receive(Result_template(ANY_VALUE), &r, any_compref, &sender), ALT_YES);
  EXPECT_EQ(r, result(11));
  EXPECT_EQ((component)sender, MTC_COMPREF);
  EXPECT_EQ(b.receive(PortEvent_template(ANY_VALUE), &e), ALT_YES);
  EXPECT_EQ(e, closed(12));
  EXPECT_EQ(b.receive(result_with(13)), ALT_YES);
  EXPECT_EQ(b.receive(result_with(13)), ALT_YES);
  EXPECT_TRUE(b.empty());
  TTCN_Runtime::disconnect_port(MTC_COMPREF, "A", MTC_COMPREF, "B");
}

TEST_F(MessagePortTest, ProcessMessageKnowsOnlyItsOwnTypes) {
  Text_Buf buf;
  result(5).encode_text(buf);
  OCTETSTRING unused;
  EXPECT_FALSE(a.process_message("@Socket_API_Definitions.PortEvent_", buf, MTC_COMPREF, unused));
  EXPECT_TRUE(a.empty());
  EXPECT_TRUE(a.process_message("@Socket_API_Definitions.Result", buf, MTC_COMPREF, unused));
  Result r;
  COMPONENT sender;
  EXPECT_EQ(a.receive(Result_template(ANY_VALUE), &r, any_compref, &sender), ALT_YES);
  EXPECT_EQ(r, result(5));
  EXPECT_EQ((component)sender, MTC_COMPREF);
}

// A text port: the runtime's charstring crosses as "charstring" and is matched by its own template.
class TextPort : public kit::MessagePort<TextPort, PORT, kit::Messages<CHARSTRING>, kit::Messages<CHARSTRING>> {
public:
  using MessagePort::MessagePort;
  using MessagePort::process_message;
};

TEST(MessagePortText, CharstringLinesCrossAndMatch) {
  InTestCase in_test_case;
  TextPort x("X"), y("Y");
  for (TextPort* p : {&x, &y}) {
    p->activate_port();
    p->start();
  }
  TTCN_Runtime::connect_port(MTC_COMPREF, "X", MTC_COMPREF, "Y");
  x.send(CHARSTRING("msc 0"));
  x.send(CHARSTRING_template(CHARSTRING("VexoHNBGW# ")));
  CHARSTRING line;
  EXPECT_EQ(y.receive(CHARSTRING_template(CHARSTRING("other")), &line), ALT_NO);
  EXPECT_EQ(y.receive(CHARSTRING_template(ANY_VALUE), &line), ALT_YES);
  EXPECT_EQ(line, "msc 0");
  EXPECT_EQ(y.receive(CHARSTRING_template(CHARSTRING("VexoHNBGW# ")), &line), ALT_YES);
  Text_Buf buf;
  CHARSTRING("sgsn 1").encode_text(buf);
  OCTETSTRING unused;
  EXPECT_TRUE(y.process_message("charstring", buf, MTC_COMPREF, unused));
  EXPECT_EQ(y.receive(CHARSTRING_template(ANY_VALUE), &line), ALT_YES);
  EXPECT_EQ(line, "sgsn 1");
  TTCN_Runtime::disconnect_port(MTC_COMPREF, "X", MTC_COMPREF, "Y");
  x.deactivate_port(FALSE);
  y.deactivate_port(FALSE);
}

// A port over a provider hands messages for the system to the provider's outgoing_send.
TEST(MessagePortProvider, SendToTheSystemGoesToTheProvider) {
  InTestCase in_test_case;
  MappedPort p("M");
  p.activate_port();
  p.start();
  Map_Params params(0);
  TTCN_Runtime::map_port(MTC_COMPREF, "M", SYSTEM_COMPREF, "sys", params);
  p.send(result(21), SYSTEM_COMPREF);
  p.send(Result_template(result(22)));
  ASSERT_EQ(p.sent.size(), 2u);
  EXPECT_EQ(p.sent[0], result(21));
  EXPECT_EQ(p.sent[1], result(22));
  TTCN_Runtime::unmap_port(MTC_COMPREF, "M", SYSTEM_COMPREF, "sys", params);
  p.deactivate_port(FALSE);
}

}  // namespace
