// How a program loads the two libraries of PFCP_Types: this test links neither. The second
// library brings the first with it; the first alone cannot load, since the hooks of its module
// object are the second's.
#include <gtest/gtest.h>

#include <dlfcn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <string>

namespace {

// Loads `library` into a fresh process and answers dlerror()'s text, or "" when it loaded.
std::string load_alone(const std::string& library) {
  int fds[2];
  if (pipe(fds) != 0) return "pipe failed";
  const pid_t child = fork();
  if (child == 0) {
    close(fds[0]);
    const char* error = dlopen(library.c_str(), RTLD_NOW) ? "" : dlerror();
    if (write(fds[1], error, strlen(error)) < 0) _exit(2);
    _exit(0);
  }
  close(fds[1]);
  std::string text;
  char buf[512];
  ssize_t n;
  while ((n = read(fds[0], buf, sizeof buf)) > 0) text.append(buf, n);
  close(fds[0]);
  waitpid(child, nullptr, 0);
  return text;
}

TEST(PfcpTypesModule, TheSecondLibraryBringsTheFirst) {
  EXPECT_EQ(load_alone(PFCP_TYPES_PART1_LIBRARY), "");
  EXPECT_NE(load_alone(PFCP_TYPES_LIBRARY).find("undefined symbol"), std::string::npos);
}

}  // namespace
