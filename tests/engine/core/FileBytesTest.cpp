// Reading a whole file never throws and never runs away: a folder, a read the device refuses, an endless
// file and a missing file each give their reason; a file within the limit gives its bytes.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/FileBytes.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

TEST(FileBytesTest, EachUnreadableFileGivesItsReason) {
  const fs::path folder = fs::temp_directory_path() / ("huruf-filebytes-" + std::to_string(::getpid()));
  fs::create_directories(folder / "a folder");
  std::ofstream(folder / "small.txt", std::ios::binary) << std::string("ab\0c", 4);
  struct Case {
    std::string path;
    std::size_t limit;
    std::string error;
  };
  const std::vector<Case> cases = {
      {(folder / "a folder").string(), 1000, "it is a folder"},
      // Reading at its start fails with an I/O error, for root too.
      {"/proc/self/mem", 1000, "reading it failed (Input/output error)"},
      {"/dev/zero", 1000, "it holds more than 1000 bytes"},
      {(folder / "missing.txt").string(), 1000, "opening it failed (No such file or directory)"},
      {(folder / "small.txt").string(), 3, "it holds more than 3 bytes"},
  };
  for (const Case& c : cases) {
    const FileBytes read = FileBytes::read(c.path, c.limit);
    EXPECT_FALSE(read) << c.path;
    EXPECT_EQ(read.error, c.error) << c.path;
  }
  const FileBytes small = FileBytes::read((folder / "small.txt").string(), 4);
  ASSERT_TRUE(small) << small.error;
  EXPECT_EQ(*small.bytes, std::string("ab\0c", 4));
  fs::remove_all(folder);
}

}  // namespace
}  // namespace engine
