// FileBytes: a whole file read into memory, never throwing: its bytes, or the reason there are none (a
// folder in its place, a read the device refused, more bytes than the caller allows, no memory).
#pragma once

#include <cstddef>
#include <optional>
#include <string>

namespace engine {

struct FileBytes {
  std::optional<std::string> bytes;
  // Why there are no bytes, to follow "cannot read 'file': ": "it is a folder", "reading it failed
  // (Input/output error)", "it holds more than 1048576 bytes".
  std::string error;

  explicit operator bool() const { return bytes.has_value(); }

  // Reads at most maxBytes; a file with more (or one that never ends, like /dev/zero) is an error.
  static FileBytes read(const std::string& path, std::size_t maxBytes);
};

}  // namespace engine
