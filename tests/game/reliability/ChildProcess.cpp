/*
 * Forks a child that runs the given body and sends lines back through a pipe, which the parent
 * reads and splits. The constructor gives each side its own end of the pipe. From then on pid_,
 * fd_ and waited_ decide what the parent's methods may still do, and a failed pipe or fork leaves
 * both ids at -1, so those methods do nothing.
 */
#include "tests/game/reliability/ChildProcess.h"

#include <SDL.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <exception>

namespace reliability {

void Reporter::line(const std::string& text) {
  std::string out = text + "\n";
  // A write may take only part of the text, so the loop goes on from the bytes already sent.
  for (size_t done = 0; done < out.size();) {
    const ssize_t n = ::write(fd_, out.data() + done, out.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) _exit(120);
    done += static_cast<size_t>(n);
  }
}

ChildProcess::ChildProcess(const std::function<int(Reporter&)>& body) {
  int fds[2];
  if (::pipe(fds) != 0) return;
  pid_ = ::fork();
  if (pid_ == 0) {
    ::close(fds[0]);
    // The child speaks through its reports; its game's log stays out of the test's output.
    SDL_LogSetOutputFunction([](void*, int, SDL_LogPriority, const char*) {}, nullptr);
    Reporter reporter(fds[1]);
    // Stays 121 when the body throws, so the status differs from a normal return of 0.
    int status = 121;
    try {
      status = body(reporter);
    } catch (const std::exception& e) {
      reporter.line(std::string("exception: ") + e.what());
    }
    // Skips exit handlers and the flushing of stdio buffers copied from the parent, which could
    // print its output twice.
    _exit(status);
  }
  ::close(fds[1]);
  // The parent's write end is closed by now; left open, it would keep read from ever seeing the
  // end of the pipe.
  fd_ = pid_ > 0 ? fds[0] : -1;
  if (pid_ < 0) ::close(fds[0]);
}

ChildProcess::~ChildProcess() {
  if (pid_ > 0 && !waited_) {
    ::kill(pid_, SIGKILL);
    wait();
  }
  if (fd_ >= 0) ::close(fd_);
}

bool ChildProcess::nextLine(std::string& line) {
  for (;;) {
    // A chunk "ready\nwin" yields "ready" and keeps "win" until its newline arrives; a last line
    // cut off by a kill is never returned.
    if (const size_t end = buffer_.find('\n'); end != std::string::npos) {
      line = buffer_.substr(0, end);
      buffer_.erase(0, end + 1);
      return true;
    }
    if (fd_ < 0) return false;
    char chunk[4096];
    const ssize_t n = ::read(fd_, chunk, sizeof chunk);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    buffer_.append(chunk, static_cast<size_t>(n));
  }
}

std::vector<std::string> ChildProcess::remainingLines() {
  std::vector<std::string> lines;
  std::string line;
  while (nextLine(line)) lines.push_back(line);
  return lines;
}

void ChildProcess::killNow() {
  // Once the child has been waited for, its pid may belong to another process.
  if (pid_ > 0 && !waited_) ::kill(pid_, SIGKILL);
}

// The status is kept, since a second waitpid on the same child would fail.
int ChildProcess::wait() {
  if (pid_ <= 0) return -1;
  if (!waited_) {
    while (::waitpid(pid_, &status_, 0) < 0 && errno == EINTR) {
    }
    waited_ = true;
  }
  return status_;
}

std::string describeStatus(int status) {
  if (status == -1) return "never started";
  if (WIFEXITED(status)) return "exited with " + std::to_string(WEXITSTATUS(status));
  if (WIFSIGNALED(status))
    return "killed by signal " + std::to_string(WTERMSIG(status)) + " (" + strsignal(WTERMSIG(status)) + ")";
  return "stopped with status " + std::to_string(status);
}

}  // namespace reliability
