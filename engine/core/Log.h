// The debug log: information and error lines through SDL's log, which reaches the phone's system log.
// Tests open a LogCapture to read back the exact lines the game wrote.
#pragma once

#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Info, Error };

struct LogLine {
  LogLevel level;
  std::string text;
};

namespace log {
void info(std::string_view text);
void error(std::string_view text);
}  // namespace log

// Collects every line logged on its thread while it is alive (and still passes them to SDL's log).
class LogCapture {
 public:
  LogCapture();
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  std::vector<LogLine> lines() const;
  // True when some line of the level contains the given text.
  bool contains(std::string_view text) const;
  bool containsError(std::string_view text) const;
  int count(std::string_view text) const;
  void clear();

  void add(LogLevel level, std::string_view text);

 private:
  mutable std::mutex mutex_;
  std::vector<LogLine> lines_;
  LogCapture* previous_ = nullptr;
};

}  // namespace engine
