// Whole files in tests: read through the engine's FileBytes, so that a test that cannot read what it needs
// fails with the reason instead of going on with empty bytes; written whole; JSON files parsed.
#pragma once

#include <gtest/gtest.h>

#include <cstddef>
#include <fstream>
#include <string>

#include "engine/core/FileBytes.h"
#include "engine/core/Json.h"

namespace testfiles {

// Far above any file a test writes or reads (the shipped steps are a few MiB).
inline constexpr std::size_t kMaxTestFileBytes = 256u * 1024 * 1024;

// The file's bytes; empty, with a failure naming the file and the reason, when it cannot be read.
inline std::string readFile(const std::string& path) {
  engine::FileBytes file = engine::FileBytes::read(path, kMaxTestFileBytes);
  if (!file) {
    ADD_FAILURE() << "cannot read '" << path << "': " << file.error;
    return {};
  }
  return std::move(*file.bytes);
}

// Replaces the file's contents with `bytes`.
inline void writeFile(const std::string& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  if (!out) ADD_FAILURE() << "cannot write '" << path << "'";
}

// The parsed file; null, with a failure, when it cannot be read or parsed.
inline engine::Json readJsonFile(const std::string& path) {
  auto parsed = engine::parseJson(readFile(path), path);
  if (!parsed) {
    ADD_FAILURE() << "'" << path << "' is not JSON";
    return {};
  }
  return *parsed;
}

// The shipped steps file, assets/steps/steps.json of the source tree.
inline engine::Json shippedSteps() {
  return readJsonFile(HURUF_SOURCE_DIR "/assets/steps/steps.json");
}

}  // namespace testfiles
