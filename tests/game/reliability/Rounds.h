// How hard the reliability tests push: their bounded form by default (scripts/test), many more rounds
// when HURUF_DEEP is set to anything but 0 (scripts/stress).
#pragma once

#include <cstdlib>
#include <string_view>

namespace reliability {

inline bool deep() {
  const char* value = std::getenv("HURUF_DEEP");
  return value && *value && std::string_view(value) != "0";
}

inline int rounds(int bounded, int deepRounds) {
  return deep() ? deepRounds : bounded;
}

}  // namespace reliability
