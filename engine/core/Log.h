// The debug log: information and error lines through SDL's log, which reaches the phone's system log.
// Every entry is one line: control characters in it are written as escapes (\n, \0, \x1b), so a newline
// cannot split it and a zero byte cannot cut it short, and a line past kMaxLogLine characters is cut, with
// its size given. Outside values (file names, keys, what a parser stopped at) go in with echo(), which
// keeps them short. Tests open a LogCapture to read back the exact lines the game wrote.
#pragma once

#include <cstddef>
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

// The longest line the log writes, in characters; beyond it a line is cut.
inline constexpr std::size_t kMaxLogLine = 2000;
// The most of an outside value echo() keeps, in characters.
inline constexpr std::size_t kMaxEchoed = 200;

namespace log {
void info(std::string_view text);
void error(std::string_view text);

// An outside value as it goes into a log line or an error message: in single quotes, control characters
// escaped, and only its first kMaxEchoed characters, with its size when it was cut:
// 'aaaa…' (52428800 bytes).
std::string echo(std::string_view value);
// The same without the quotes, for outside text that already reads as words (a library's message).
std::string echoText(std::string_view text, std::size_t maxCharacters = kMaxEchoed);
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
