#include "engine/core/FileBytes.h"

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <new>
#include <system_error>

namespace engine {
namespace {

FileBytes failed(std::string error) {
  FileBytes result;
  result.error = std::move(error);
  return result;
}

std::string reason(int error) {
  return error != 0 ? std::generic_category().message(error) : std::string("the stream reported a failure");
}

}  // namespace

FileBytes FileBytes::read(const std::string& path, std::size_t maxBytes) {
  std::error_code ec;
  // Opening a folder for reading succeeds on some systems; only the first read fails.
  if (std::filesystem::is_directory(path, ec)) return failed("it is a folder");
  errno = 0;
  std::ifstream in(path, std::ios::binary);
  if (!in) return failed("opening it failed (" + reason(errno) + ")");
  // istream::read turns the stream buffer's own exceptions (a read the device refuses) into badbit,
  // where iterating the buffer directly lets them through.
  std::string bytes;
  try {
    char chunk[64 * 1024];
    while (in) {
      errno = 0;
      in.read(chunk, sizeof chunk);
      if (in.bad()) return failed("reading it failed (" + reason(errno) + ")");
      const auto got = static_cast<std::size_t>(in.gcount());
      if (bytes.size() + got > maxBytes)
        return failed("it holds more than " + std::to_string(maxBytes) + " bytes");
      bytes.append(chunk, got);
    }
  } catch (const std::bad_alloc&) {
    return failed("there was not enough memory for it");
  }
  FileBytes result;
  result.bytes = std::move(bytes);
  return result;
}

}  // namespace engine
