// A copy of this test process (fork, no exec) that plays the game while the test limits, starves or
// kills it. The child reports through a pipe, one line at a time; its exit status is its body's return
// value. The child never touches the test's own results: it ends with _exit. Its log is silent (a
// LogCapture in it still sees every line).
#pragma once

#include <sys/types.h>

#include <functional>
#include <string>
#include <vector>

namespace reliability {

// The child's side of the pipe.
class Reporter {
 public:
  explicit Reporter(int fd) : fd_(fd) {}
  // Writes text and a newline; the text must hold no newline of its own.
  void line(const std::string& text);

 private:
  int fd_;
};

class ChildProcess {
 public:
  explicit ChildProcess(const std::function<int(Reporter&)>& body);
  ~ChildProcess();
  ChildProcess(const ChildProcess&) = delete;
  ChildProcess& operator=(const ChildProcess&) = delete;

  // The next whole line the child reported; false once the child has closed the pipe (ended).
  bool nextLine(std::string& line);
  // Every line still to come, up to the child's end.
  std::vector<std::string> remainingLines();
  void killNow();
  // Waits for the child's end; returns the wait status (WIFEXITED, WIFSIGNALED...).
  int wait();

 private:
  pid_t pid_ = -1;
  int fd_ = -1;
  std::string buffer_;
  bool waited_ = false;
  int status_ = 0;
};

// "exited with 3", "killed by signal 9 (Killed)": for failure messages.
std::string describeStatus(int status);

}  // namespace reliability
