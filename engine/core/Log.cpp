#include "engine/core/Log.h"

#include <SDL.h>


namespace engine {
namespace {

// Per thread, like the worlds: a test's capture sees its own thread's lines, not another test's.
thread_local LogCapture* activeCapture = nullptr;

void write(LogLevel level, std::string_view text) {
  std::string line(text);
  if (level == LogLevel::Error) {
    SDL_LogError(SDL_LOG_CATEGORY_APPLICATION, "%s", line.c_str());
  } else {
    SDL_LogInfo(SDL_LOG_CATEGORY_APPLICATION, "%s", line.c_str());
  }
  if (activeCapture) activeCapture->add(level, line);
}

}  // namespace

namespace log {
void info(std::string_view text) { write(LogLevel::Info, text); }
void error(std::string_view text) { write(LogLevel::Error, text); }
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
  std::lock_guard lock(mutex_);
  return lines_;
}

bool LogCapture::contains(std::string_view text) const { return count(text) > 0; }

bool LogCapture::containsError(std::string_view text) const {
  std::lock_guard lock(mutex_);
  for (const auto& l : lines_)
    if (l.level == LogLevel::Error && l.text.find(text) != std::string::npos) return true;
  return false;
}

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
