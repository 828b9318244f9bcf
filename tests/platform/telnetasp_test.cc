// TELNETasp on the single-mode runtime against a hand-played command line: whatever the peer
// does at the start (a sound greeting, a greeting whose prompt an endless subnegotiation hides,
// octets that trickle without a prompt, a close, nobody listening), the map ends without raising
// and within connectTimeout; a failed one leaves the port unconnected with the reason, and the
// next map of the same port against a sound peer connects.
#include "platform/TELNETasp/TELNETasp_PortType.hh"
#include "runtime_fixture.hh"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <string>
#include <thread>

using TELNETasp__PortType::TELNETasp__PT;
using testing::HasSubstr;

namespace {

struct InTestCase {
  InTestCase() { TTCN_Runtime::set_state(TTCN_Runtime::SINGLE_TESTCASE); }
  ~InTestCase() { TTCN_Runtime::set_state(TTCN_Runtime::SINGLE_CONTROLPART); }
};

enum class Peer { SOUND, SUBNEGOTIATION_HIDES_PROMPT, TRICKLE, CLOSES };

// One connection on a port of its own, played as `how` says until the client goes.
class CommandLine {
public:
  explicit CommandLine(Peer how) {
    fd_ = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    bind(fd_, (sockaddr*)&a, sizeof a);
    socklen_t len = sizeof a;
    getsockname(fd_, (sockaddr*)&a, &len);
    port_ = ntohs(a.sin_port);
    listen(fd_, 1);
    thread_ = std::thread([this, how] { serve(how); });
  }
  ~CommandLine() {
    done_ = true;
    thread_.join();
    close(fd_);
  }
  int port() const { return port_; }

private:
  int fd_, port_;
  std::atomic<bool> done_{false};
  std::thread thread_;

  void serve(Peer how) {
    // Every wait is short and looks at done_, so a failed test never hangs on the peer.
    auto readable = [this](int fd) {
      pollfd p{fd, POLLIN, 0};
      while (!done_)
        if (poll(&p, 1, 50) == 1) return true;
      return false;
    };
    if (!readable(fd_)) return;
    const int c = accept(fd_, nullptr, nullptr);
    if (c < 0) return;
    const std::string will_echo = "\xff\xfb\x01";
    auto put = [c](const std::string& s) { return send(c, s.data(), s.size(), MSG_NOSIGNAL) == (ssize_t)s.size(); };
    switch (how) {
    case Peer::SOUND:
      put(will_echo + "\r\nWelcome\r\nVTY> ");
      break;
    case Peer::SUBNEGOTIATION_HIDES_PROMPT:
      put(will_echo + "\xff\xfa\x18\x01garbage\r\nVTY> ");
      break;
    case Peer::TRICKLE:
      while (!done_ && put("x")) std::this_thread::sleep_for(std::chrono::milliseconds(20));
      break;
    case Peer::CLOSES:
      close(c);
      return;
    }
    char buf[256];
    while (readable(c) && recv(c, buf, sizeof buf, 0) > 0) {
    }
    close(c);
  }
};

// The port mapped to `port`: whether the map raised, how long it took.
struct MapResult {
  std::string error;
  double seconds;
};
MapResult map_to(TELNETasp__PT& pt, int port) {
  pt.set_parameter("port", std::to_string(port).c_str());
  Map_Params params(0);
  const auto start = std::chrono::steady_clock::now();
  const std::string error = fixture::ttcn_error([&] { TTCN_Runtime::map_port(MTC_COMPREF, "VTY", SYSTEM_COMPREF, "VTY", params); });
  return {error, std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count()};
}
void unmap(TELNETasp__PT&) {
  Map_Params params(0);
  TTCN_Runtime::unmap_port(MTC_COMPREF, "VTY", SYSTEM_COMPREF, "VTY", params);
}

TEST(TelnetAsp, TheMapEndsWhateverThePeerDoesAndTheNextMapConnects) {
  // The port's socket goes to the runtime's event handling, which the single-mode main starts.
  TTCN_Snapshot::initialize();
  InTestCase in_test_case;
  TELNETasp__PT pt("VTY");
  pt.set_parameter("prompt", "VTY");
  pt.set_parameter("connectTimeout", "0.5");
  pt.activate_port();
  pt.start();
  int refused_port;
  {
    CommandLine gone(Peer::SOUND);
    refused_port = gone.port();
    ASSERT_EQ(map_to(pt, refused_port).error, "<no error>");
    ASSERT_TRUE(pt.connected());
    unmap(pt);
  }
  const struct {
    const char* what;
    Peer how;
    bool nobody;
    const char* failure;
  } cases[] = {
      {"prompt hidden in a subnegotiation", Peer::SUBNEGOTIATION_HIDES_PROMPT, false,
       "within 0.5 s; its greeting began: \".......garbage..VTY> \""},
      {"octets without a prompt", Peer::TRICKLE, false, "no prompt from the command line at 127.0.0.1:"},
      {"the peer closes", Peer::CLOSES, false, "within 0.5 s (the peer closed it)"},
      {"nobody listens", Peer::SOUND, true, "cannot connect to the command line"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    {
      CommandLine peer(c.how);
      const MapResult r = map_to(pt, c.nobody ? refused_port : peer.port());
      EXPECT_EQ(r.error, "<no error>");
      EXPECT_LT(r.seconds, 2.0);
      EXPECT_FALSE(pt.connected());
      EXPECT_THAT(pt.failure(), HasSubstr(c.failure));
      unmap(pt);
    }
    CommandLine sound(Peer::SOUND);
    EXPECT_EQ(map_to(pt, sound.port()).error, "<no error>");
    EXPECT_TRUE(pt.connected());
    EXPECT_EQ(pt.failure(), "");
    unmap(pt);
  }
  pt.deactivate_port(FALSE);
  TTCN_Snapshot::terminate();
}

}  // namespace
