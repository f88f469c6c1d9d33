// The README stays true of the binary: its usage block is what `huruf --help` prints, and the script that
// renders its pictures still plays to the end.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "tests/TestFiles.h"
#include "tests/e2e/HeadlessRun.h"

namespace {

// The lines of the README's ```text block under the "<!-- huruf --help" marker.
std::string usageBlock(const std::string& readme) {
  const size_t marker = readme.find("\n<!-- huruf --help");
  if (marker == std::string::npos) return "(no usage marker)";
  const size_t open = readme.find("\n```text\n", marker + 1);
  if (open == std::string::npos || open != readme.find('\n', marker + 1))
    return "(no ```text block under it)";
  const size_t begin = open + 9;
  const size_t close = readme.find("\n```\n", begin - 1);
  if (close == std::string::npos) return "(the block does not end)";
  return readme.substr(begin, close + 1 - begin);
}

TEST(ReadmeE2e, TheUsageBlockIsWhatHelpPrints) {
  e2e::HeadlessRun run;
  const std::string command = "'" HURUF_BINARY_DIR "/huruf' --help > '" + run.file("help.txt") + "'";
  ASSERT_EQ(std::system(command.c_str()), 0);
  EXPECT_EQ(usageBlock(testfiles::readFile(HURUF_SOURCE_DIR "/README.md")), run.read("help.txt"))
      << "run scripts/readme-usage to write the README's usage block from the binary";
}

TEST(ReadmeE2e, ThePicturesScriptPlaysToTheEnd) {
  e2e::HeadlessRun run;
  const std::string script = testfiles::readFile(HURUF_SOURCE_DIR "/docs/readme-pictures.script");
  ASSERT_EQ(run.play(script, "--seed 1 --ads fill=none --screen 414x896"), 0) << run.errors();
  for (const char* picture : {"menu.png", "map.png", "level.png"})
    EXPECT_FALSE(testfiles::readFile(run.file(picture)).empty()) << picture;
}

}  // namespace
