/*
 * Turns each entry into one escaped line of limited length, sends it to SDL's log and gives the
 * same line to the thread's active LogCapture. info and error go through write; echo and echoText
 * share its escaping but return the text to the caller. Captures chain through previous_, so
 * nested ones must end in reverse order, on the thread that made them.
 */
#include "engine/core/Log.h"

#include <SDL.h>

#include <algorithm>
#include <cstdio>

namespace engine {
namespace {

// Per thread, like the worlds: a test's capture sees its own thread's lines, not another test's.
thread_local LogCapture* activeCapture = nullptr;

bool isControl(unsigned char c) {
  return c < 0x20 || c == 0x7f;
}

// Backslashes themselves are not escaped, so text that already went through echo is not escaped a
// second time by write.
void appendEscaped(std::string& out, unsigned char c) {
  switch (c) {
    case '\n':
      out += "\\n";
      return;
    case '\r':
      out += "\\r";
      return;
    case '\t':
      out += "\\t";
      return;
    case '\0':
      out += "\\0";
      return;
    default: {
      // Room for the backslash, the x, two digits and the closing zero.
      char hex[5];
      std::snprintf(hex, sizeof hex, "\\x%02x", c);
      out += hex;
    }
  }
}

// The first maxCharacters characters of text (UTF-8: a letter is never split), control characters
// escaped; `cut` tells whether something was left out.
std::string escapedPrefix(std::string_view text, std::size_t maxCharacters, bool& cut) {
  std::string out;
  out.reserve(std::min(text.size(), maxCharacters + 16));
  std::size_t characters = 0;
  cut = false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const auto c = static_cast<unsigned char>(text[i]);
    // A UTF-8 continuation byte belongs to the character before it.
    const bool continuation = (c & 0xc0) == 0x80;
    // The count is compared before it grows: with a limit of 3, "abcd" reads 0, 1, 2 and stops at
    // d with 3, while "abc" is not cut. Continuation bytes skip the count, so the last letter kept
    // is completed.
    if (!continuation && characters++ == maxCharacters) {
      cut = true;
      break;
    }
    if (isControl(c))
      appendEscaped(out, c);
    else
      out += static_cast<char>(c);
  }
  return out;
}

std::string sizeNote(std::size_t bytes) {
  return " (" + std::to_string(bytes) + " bytes)";
}

// The entry as one line of bounded length.
std::string oneLine(std::string_view text) {
  bool cut = false;
  std::string line = escapedPrefix(text, kMaxLogLine, cut);
  if (cut) line += "… (line cut; " + std::to_string(text.size()) + " bytes in all)";
  return line;
}

void write(LogLevel level, std::string_view text) {
  const std::string line = oneLine(text);
  if (level == LogLevel::Error) {
    // Passing the line through "%s" keeps percent signs in it from being read as format
    // directives.
    SDL_LogError(SDL_LOG_CATEGORY_APPLICATION, "%s", line.c_str());
  } else {
    SDL_LogInfo(SDL_LOG_CATEGORY_APPLICATION, "%s", line.c_str());
  }
  // The capture gets the escaped and cut line, so a test looking for a newline must search for \n
  // as two characters.
  if (activeCapture) activeCapture->add(level, line);
}

}  // namespace

namespace log {
void info(std::string_view text) {
  write(LogLevel::Info, text);
}
void error(std::string_view text) {
  write(LogLevel::Error, text);
}

std::string echoText(std::string_view text, std::size_t maxCharacters) {
  bool cut = false;
  std::string out = escapedPrefix(text, maxCharacters, cut);
  if (cut) out += "…" + sizeNote(text.size());
  return out;
}

std::string echo(std::string_view value) {
  bool cut = false;
  std::string out = "'" + escapedPrefix(value, kMaxEchoed, cut) + "'";
  if (cut) {
    // Inserted before the closing quote, so the mark sits inside the quotes and the size after
    // them.
    out.insert(out.size() - 1, "…");
    out += sizeNote(value.size());
  }
  return out;
}
}  // namespace log

LogCapture::LogCapture() {
  previous_ = activeCapture;
  activeCapture = this;
}

LogCapture::~LogCapture() {
  activeCapture = previous_;
}

void LogCapture::add(LogLevel level, std::string_view text) {
  std::lock_guard lock(mutex_);
  lines_.push_back({level, std::string(text)});
}

std::vector<LogLine> LogCapture::lines() const {
  // The copy is made under the lock, so the caller can walk it while more lines are added.
  std::lock_guard lock(mutex_);
  return lines_;
}

bool LogCapture::contains(std::string_view text) const {
  // Takes no lock here: count takes it, and locking a std::mutex twice on one thread is not
  // allowed.
  return count(text) > 0;
}

bool LogCapture::containsError(std::string_view text) const {
  std::lock_guard lock(mutex_);
  for (const auto& l : lines_)
    if (l.level == LogLevel::Error && l.text.find(text) != std::string::npos) return true;
  return false;
}

// Counts lines, not occurrences: "a" in the line "aa" adds one. An empty text matches every line.
int LogCapture::count(std::string_view text) const {
  std::lock_guard lock(mutex_);
  int n = 0;
  for (const auto& l : lines_)
    if (l.text.find(text) != std::string::npos) ++n;
  return n;
}

void LogCapture::clear() {
  std::lock_guard lock(mutex_);
  lines_.clear();
}

}  // namespace engine
