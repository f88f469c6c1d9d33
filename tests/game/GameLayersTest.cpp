// The game's folders include one another in one direction only: Script_main, then the root's components,
// then scenes, then the puzzle kinds, then app (which puts the game together). A kind's folder includes no
// other kind's. A cycle is named with one include line of each direction.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <string>

namespace {

namespace fs = std::filesystem;

// "game/puzzles/crossword/Manger1.h" -> "puzzles/crossword"; "game/MapManger.h" -> "root".
std::string folderOf(const std::string& path) {
  const fs::path folder = fs::path(path).parent_path().lexically_relative("game");
  return folder == "." ? "root" : folder.generic_string();
}

// The group a folder belongs to in the order of layers: every kind's folder is one "puzzles".
std::string layerOf(const std::string& folder) {
  return folder.rfind("puzzles", 0) == 0 ? "puzzles" : folder;
}

TEST(GameLayersTest, NoTwoFoldersIncludeEachOtherAndNoKindIncludesAnother) {
  const fs::path source = HURUF_SOURCE_DIR;
  const std::regex include(R"re(#include "(game/[^"]+)")re");
  // (from, to) -> one include line that makes the edge.
  std::map<std::pair<std::string, std::string>, std::string> edges;
  for (const auto& entry : fs::recursive_directory_iterator(source / "game")) {
    if (!entry.is_regular_file()) continue;
    const std::string path = entry.path().lexically_relative(source).generic_string();
    std::ifstream in(entry.path());
    std::string line;
    while (std::getline(in, line)) {
      std::smatch m;
      if (!std::regex_search(line, m, include)) continue;
      const std::string from = folderOf(path), to = folderOf(m[1]);
      if (from == to) continue;
      const bool kinds = from.rfind("puzzles/", 0) == 0 && to.rfind("puzzles/", 0) == 0;
      EXPECT_FALSE(kinds) << path << " includes another kind's " << m[1];
      edges.emplace(std::pair{layerOf(from), layerOf(to)}, path + ": " + line);
    }
  }
  ASSERT_FALSE(edges.empty());
  for (const auto& [edge, line] : edges) {
    if (edge.first == edge.second || edge.first > edge.second) continue;
    auto back = edges.find({edge.second, edge.first});
    EXPECT_EQ(back, edges.end()) << edge.first << " and " << edge.second << " include each other:\n  " << line
                                 << "\n  " << (back == edges.end() ? "" : back->second);
  }
}

}  // namespace
