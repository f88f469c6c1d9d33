/*
 * Keeps lists of whole numbers in the key-value store as comma-separated text. Reading a missing
 * key gives an empty list, and writing an empty list stores an empty text, which reads back the
 * same.
 */
#include "game/puzzles/connect_letters/DailyKeys.h"

#include <charconv>

#include "engine/store/KeyValueStore.h"

namespace daily {

namespace {

std::vector<std::string> split(const std::string& text, char by) {
  std::vector<std::string> parts;
  size_t start = 0;
  while (start <= text.size()) {
    const size_t end = text.find(by, start);
    const size_t stop = end == std::string::npos ? text.size() : end;
    // Empty pieces are dropped, so "5,,6" gives two parts and an empty text none.
    if (stop > start) parts.push_back(text.substr(start, stop - start));
    start = stop + 1;
  }
  return parts;
}

}  // namespace

std::vector<int> readNumbers(const engine::KeyValueStore& store, const char* key) {
  std::vector<int> numbers;
  // A damaged entry is skipped rather than read as a date that never was.
  for (const std::string& part : split(store.getString(key, ""), ',')) {
    int n = 0;
    const auto [end, ec] = std::from_chars(part.data(), part.data() + part.size(), n);
    // The whole part must be a number that fits an int: "12x" stops early and is skipped.
    if (ec == std::errc() && end == part.data() + part.size()) numbers.push_back(n);
  }
  return numbers;
}

void writeNumbers(engine::KeyValueStore& store, const char* key, const std::vector<int>& numbers) {
  std::string text;
  for (int n : numbers) text += (text.empty() ? "" : ",") + std::to_string(n);
  store.setString(key, text);
}

}  // namespace daily
