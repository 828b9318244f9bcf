// A peer's SCTP side for the gateway's tests (an HNB on Iuh, a CN link's ASP at the STP): libusrsctp
// with its own threads, SCTP over UDP to the gateway's encapsulation port, one association per
// client, whole messages both ways.
#pragma once

#include <usrsctp.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <optional>
#include <string>
#include <thread>
#include <utility>

class SctpClient {
 public:
  struct Received {
    uint32_t ppid;
    std::string octets;
  };

  // Connects to the gateway's SCTP port through its UDP encapsulation port.
  bool connect(uint16_t sctp_port, uint16_t udp_port) {
    start_stack();
    so_ = usrsctp_socket(AF_INET, SOCK_STREAM, IPPROTO_SCTP, nullptr, nullptr, 0, nullptr);
    if (so_ == nullptr) return false;
    struct sctp_udpencaps encaps{};
    encaps.sue_address.ss_family = AF_INET;
    encaps.sue_port = htons(udp_port);
    usrsctp_setsockopt(so_, IPPROTO_SCTP, SCTP_REMOTE_UDP_ENCAPS_PORT, &encaps, sizeof encaps);
    const int on = 1;
    usrsctp_setsockopt(so_, IPPROTO_SCTP, SCTP_RECVRCVINFO, &on, sizeof on);
    usrsctp_setsockopt(so_, IPPROTO_SCTP, SCTP_NODELAY, &on, sizeof on);
    sockaddr_in to{};
    to.sin_family = AF_INET;
    to.sin_port = htons(sctp_port);
    inet_pton(AF_INET, "127.0.0.1", &to.sin_addr);
    if (usrsctp_connect(so_, (sockaddr*)&to, sizeof to) != 0) return false;
    usrsctp_set_non_blocking(so_, 1);
    return true;
  }

  bool send(uint32_t ppid, const std::string& octets) {
    struct sctp_sndinfo info{};
    info.snd_ppid = htonl(ppid);
    // A large message may wait for room in the send buffer.
    for (int i = 0; i < 2000; ++i) {
      if (usrsctp_sendv(so_, octets.data(), octets.size(), nullptr, 0, &info, sizeof info, SCTP_SENDV_SNDINFO, 0) >= 0)
        return true;
      if (errno != EAGAIN && errno != EWOULDBLOCK) return false;
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return false;
  }

  // The next whole message within `seconds`; nothing when none comes or the association ends
  // (then `ended` is set).
  std::optional<Received> receive(double seconds = 2.0) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    static thread_local char buffer[65536];
    for (bool first = true; first || std::chrono::steady_clock::now() < until; first = false) {
      struct sctp_rcvinfo info{};
      socklen_t info_length = sizeof info;
      unsigned int info_type = 0;
      int flags = 0;
      const ssize_t n = usrsctp_recvv(so_, buffer, sizeof buffer, nullptr, nullptr, &info, &info_length, &info_type, &flags);
      if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        continue;
      }
      if (n <= 0) {
        ended = true;
        return std::nullopt;
      }
      if (flags & MSG_NOTIFICATION) continue;
      partial_.append(buffer, (size_t)n);
      if (!(flags & MSG_EOR)) continue;
      Received r{ntohl(info.rcv_ppid), std::move(partial_)};
      partial_.clear();
      return r;
    }
    return std::nullopt;
  }

  void abort() {
    if (so_ == nullptr) return;
    struct linger l{1, 0};
    usrsctp_setsockopt(so_, SOL_SOCKET, SO_LINGER, &l, sizeof l);
    usrsctp_close(so_);
    so_ = nullptr;
  }

  ~SctpClient() {
    if (so_ != nullptr) usrsctp_close(so_);
  }

  bool ended = false;

 private:
  struct socket* so_ = nullptr;
  std::string partial_;

  // One stack per process, on a free UDP port of its own; it answers no SCTP packet that is
  // not for its associations (it also sees the host's raw SCTP when run as root).
  static void start_stack() {
    static bool started = false;
    if (started) return;
    started = true;
    const int fd = socket(AF_INET, SOCK_DGRAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    inet_pton(AF_INET, "127.0.0.1", &a.sin_addr);
    bind(fd, (sockaddr*)&a, sizeof a);
    socklen_t len = sizeof a;
    getsockname(fd, (sockaddr*)&a, &len);
    close(fd);
    usrsctp_init(ntohs(a.sin_port), nullptr, nullptr);
    usrsctp_sysctl_set_sctp_blackhole(2);
  }
};
