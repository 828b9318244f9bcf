// The program itself with its PFCP side on: it asks a UPF (a UDP socket here) for the
// association, and its StatsD gauge "upf.0.pfcp_associated" reads 0 before the answer and 1 after.
#include "gateway_process.hh"

#include <arpa/inet.h>
#include <sys/socket.h>

#include <chrono>
#include <string>
#include <thread>

namespace {

struct Udp {
  int fd = socket(AF_INET, SOCK_DGRAM, 0);
  sockaddr_in addr{};
  Udp() {
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t len = sizeof addr;
    timeval t{0, 200000};
    setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &t, sizeof t);
    bind(fd, (sockaddr*)&addr, sizeof addr);
    getsockname(fd, (sockaddr*)&addr, &len);
  }
  ~Udp() { close(fd); }
  int port() const { return ntohs(addr.sin_port); }
  // The next datagram within 200 ms ("" for none) and its sender.
  std::string receive(sockaddr_in* from = nullptr) const {
    char buf[2048];
    sockaddr_in f{};
    socklen_t len = sizeof f;
    const ssize_t n = recvfrom(fd, buf, sizeof buf, 0, (sockaddr*)&f, &len);
    if (from) *from = f;
    return n > 0 ? std::string(buf, (size_t)n) : "";
  }
};

// The gauge's value in the StatsD reports that come within `within` ("" when none names it).
std::string gauge(const Udp& statsd, std::chrono::milliseconds within) {
  const auto end = std::chrono::steady_clock::now() + within;
  std::string last;
  while (std::chrono::steady_clock::now() < end) {
    const std::string report = statsd.receive();
    const std::string key = "TTCN3.upf.0.pfcp_associated:";
    const size_t at = report.find(key);
    if (at != std::string::npos) last = report.substr(at + key.size(), report.find('|', at) - at - key.size());
  }
  return last;
}

TEST(PfcpProcess, AssociatesWithItsUpfAndReportsIt) {
  Udp upf, statsd;
  GatewayProcess gateway;
  ASSERT_TRUE(gateway.start({"sctp.udp_port=0", "pfcp.enable=1", "pfcp.local_ip=127.0.0.1", "pfcp.local_port=0",
                             "pfcp.remote_port=" + std::to_string(upf.port()),
                             "statsd.remote_port=" + std::to_string(statsd.port())},
                            "pfcp_process_test.log"));
  sockaddr_in from{};
  std::string req;
  for (int i = 0; i < 10 && req.empty(); ++i) req = upf.receive(&from);
  ASSERT_GE(req.size(), 8u) << "no Association Setup Request";
  EXPECT_EQ(req[1], 5) << "message type";
  EXPECT_EQ(gauge(statsd, std::chrono::milliseconds(300)), "0");
  // Accepted (Cause 1, a Recovery Time Stamp), to the request's sender.
  std::string resp = {0x20, 6, 0, 26};
  resp += req.substr(4, 4);
  resp += std::string("\x00\x3c\x00\x05\x00\x7f\x00\x00\x01", 9) + std::string("\x00\x13\x00\x01\x01", 5) +
          std::string("\x00\x60\x00\x04\xe1\x00\x00\x01", 8);
  sendto(upf.fd, resp.data(), resp.size(), 0, (sockaddr*)&from, sizeof from);
  EXPECT_EQ(gauge(statsd, std::chrono::milliseconds(300)), "1");
  EXPECT_NE(gateway.log().find("associated with the UPF"), std::string::npos) << gateway.log();
  EXPECT_EQ(gateway.stop(), 0);
}

}  // namespace
