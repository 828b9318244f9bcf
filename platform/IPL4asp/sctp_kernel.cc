/*
 * Drives one-to-one SCTP sockets of the Linux kernel as plain descriptors, keeping no state
 * between calls. open_socket sets the options that read depends on: non-blocking mode, association
 * notifications and receive information. send attaches the payload protocol id and stream as
 * ancillary data, and read turns one recvmsg into a message part, a state change or nothing. close
 * ends the association by shutdown or abort.
 */
#include "sctp_kernel.hh"

#include <arpa/inet.h>
#include <linux/sctp.h>
#include "sctp_read_state.hh"
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fcntl.h>

#ifndef SOL_SCTP
#define SOL_SCTP 132
#endif

namespace ipl4 {
namespace kernel_sctp {

namespace {

std::string errno_text(const char* what) { return std::string(what) + ": " + strerror(errno); }

bool set(int fd, int option, const void* value, socklen_t length, const char* what, std::string& error) {
  if (setsockopt(fd, SOL_SCTP, option, value, length) == 0) return true;
  error = errno_text(what);
  return false;
}

}  // namespace

bool available(std::string& reason) {
  const int fd = socket(AF_INET, SOCK_STREAM, IPPROTO_SCTP);
  if (fd < 0) {
    reason = std::string("this kernel opens no SCTP sockets (") + strerror(errno) + ")";
    return false;
  }
  ::close(fd);
  return true;
}

int open_socket(int family, const SctpOptions& options, std::string& error) {
  const int fd = socket(family, SOCK_STREAM, IPPROTO_SCTP);
  if (fd < 0) {
    error = std::string("this kernel opens no SCTP sockets (") + strerror(errno) +
            "); choose the userspace stack with the port parameter sctpStack := \"usrsctp-udp\"";
    return -1;
  }
  struct sctp_event_subscribe events;
  memset(&events, 0, sizeof events);
  // This makes received data carry the sctp_sndrcvinfo from which read takes ppid and stream; the
  // association event below feeds its up and ended results.
  events.sctp_data_io_event = 1;
  events.sctp_association_event = 1;
  const int no_delay = options.no_delay ? 1 : 0;
  // The chain stops at the first option that fails, so the error names that one.
  bool ok = set(fd, SCTP_EVENTS, &events, sizeof events, "SCTP_EVENTS", error) &&
            set(fd, SCTP_NODELAY, &no_delay, sizeof no_delay, "SCTP_NODELAY", error);
  // A zero field keeps the stack's default: with 10 outgoing streams and 0 incoming, only the
  // outgoing number changes.
  if (ok && (options.num_ostreams > 0 || options.max_instreams > 0)) {
    struct sctp_initmsg init;
    memset(&init, 0, sizeof init);
    init.sinit_num_ostreams = (uint16_t)options.num_ostreams;
    init.sinit_max_instreams = (uint16_t)options.max_instreams;
    ok = set(fd, SCTP_INITMSG, &init, sizeof init, "SCTP_INITMSG", error);
  }
  // The existing flags are read and kept. Without O_NONBLOCK, read would wait in recvmsg instead
  // of answering nothing.
  if (ok && fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) | O_NONBLOCK) != 0) {
    error = errno_text("fcntl");
    ok = false;
  }
  if (!ok) {
    ::close(fd);
    return -1;
  }
  return fd;
}

int send(int fd, const void* data, size_t length, uint32_t ppid, uint16_t stream) {
  char control[CMSG_SPACE(sizeof(struct sctp_sndrcvinfo))];
  memset(control, 0, sizeof control);
  struct iovec iov = {const_cast<void*>(data), length};
  struct msghdr msg;
  memset(&msg, 0, sizeof msg);
  msg.msg_iov = &iov;
  msg.msg_iovlen = 1;
  msg.msg_control = control;
  msg.msg_controllen = sizeof control;
  struct cmsghdr* cmsg = CMSG_FIRSTHDR(&msg);
  cmsg->cmsg_level = SOL_SCTP;
  cmsg->cmsg_type = SCTP_SNDRCV;
  // CMSG_LEN counts the header and payload without the trailing padding that CMSG_SPACE includes
  // in the buffer size.
  cmsg->cmsg_len = CMSG_LEN(sizeof(struct sctp_sndrcvinfo));
  struct sctp_sndrcvinfo* info = (struct sctp_sndrcvinfo*)CMSG_DATA(cmsg);
  info->sinfo_stream = stream;
  // SCTP carries this id without converting it, so the swap here must match the ntohl in read.
  info->sinfo_ppid = htonl(ppid);
  // MSG_NOSIGNAL makes a send on a broken association return EPIPE instead of raising SIGPIPE.
  if (sendmsg(fd, &msg, MSG_NOSIGNAL) < 0) return errno;
  return 0;
}

SctpRead read(int fd) {
  SctpRead r;
  // A longer message takes several reads: 100000 octets may come as 65536 with complete false,
  // then 34464 with complete true.
  char buffer[65536];
  char control[CMSG_SPACE(sizeof(struct sctp_sndrcvinfo))];
  struct iovec iov = {buffer, sizeof buffer};
  struct msghdr msg;
  memset(&msg, 0, sizeof msg);
  msg.msg_iov = &iov;
  msg.msg_iovlen = 1;
  msg.msg_control = control;
  msg.msg_controllen = sizeof control;
  const ssize_t n = recvmsg(fd, &msg, 0);
  // Past this line n is positive, so the buffer holds message data and the cast to size_t cannot
  // wrap.
  if (sctp_read_carries_no_data(r, n, errno, (msg.msg_flags & MSG_NOTIFICATION) != 0, buffer)) return r;
  r.kind = SctpRead::data;
  r.bytes.assign(buffer, (size_t)n);
  r.complete = (msg.msg_flags & MSG_EOR) != 0;
  for (struct cmsghdr* c = CMSG_FIRSTHDR(&msg); c != NULL; c = CMSG_NXTHDR(&msg, c)) {
    if (c->cmsg_level == SOL_SCTP && c->cmsg_type == SCTP_SNDRCV) {
      const struct sctp_sndrcvinfo* info = (const struct sctp_sndrcvinfo*)CMSG_DATA(c);
      r.ppid = ntohl(info->sinfo_ppid);
      r.stream = info->sinfo_stream;
    }
  }
  return r;
}

void close(int fd, bool abort) {
  if (abort) {
    struct linger l;
    // Lingering for zero seconds makes the close send an ABORT instead of starting a shutdown.
    l.l_onoff = 1;
    l.l_linger = 0;
    setsockopt(fd, SOL_SOCKET, SO_LINGER, &l, sizeof l);
  }
  ::close(fd);
}

}  // namespace kernel_sctp
}  // namespace ipl4
