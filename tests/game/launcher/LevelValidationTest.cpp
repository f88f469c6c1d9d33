// Level records read and checked before a launch: the limits that are still playable, random and
// mutated text (nothing may crash, and a verdict is always one of record or fault), and every step the
// game ships.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/app/Resources.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "game/Script_main/PuzzleKinds.h"
#include "game/Script_main/StepRecords.h"
#include "game/puzzles/PuzzleKindList.h"

namespace {

// The game's puzzle kinds in a bare world: what the launcher reads and checks a step's level text with.
class LevelValidationTest : public ::testing::Test {
 protected:
  LevelValidationTest() {
    world.service<engine::Resources>().setRoot(HURUF_SOURCE_DIR "/assets");
    registerPuzzleKinds(world);
  }
  PreparedLevel read(int type, std::string_view json) {
    return prepareLevel(LevelLaunch{world, 5, 1}, type, json);
  }
  bool hasRecord(int type) {
    const PuzzleKind* kind = world.service<PuzzleKinds>().byType(type);
    return kind && kind->hasRecord;
  }
  // One verdict, always: a fault, or a level that hands over exactly when its kind has a record.
  void expectOneVerdict(int type, const std::string& text, int& accepted) {
    const PreparedLevel level = read(type, text);
    if (level) {
      ++accepted;
      EXPECT_EQ(level.handOver != nullptr, hasRecord(type)) << text;
    } else {
      EXPECT_FALSE(level.fault.empty());
      EXPECT_EQ(level.handOver, nullptr) << text;
    }
  }

  engine::World world;
};

struct Playable {
  int type;
  std::string json;
};

std::string numbers(int count, int value) {
  std::string s = "[";
  for (int i = 0; i < count; ++i) s.append(i ? "," : "").append(std::to_string(value));
  return s + "]";
}

std::string sequence(int count) {
  std::string s = "[";
  for (int i = 0; i < count; ++i) s.append(i ? "," : "").append(std::to_string(i));
  return s + "]";
}

// Every cell of a grid, each row the other way round from the one before: a path of neighbours.
std::string snake(int rows, int columns) {
  std::string s = "[";
  for (int r = 0; r < rows; ++r)
    for (int c = 0; c < columns; ++c)
      s.append(s.size() > 1 ? "," : "").append(std::to_string(r * columns + (r % 2 ? columns - 1 - c : c)));
  return s + "]";
}

TEST_F(LevelValidationTest, RecordsAtThePlayableLimitsAreAccepted) {
  const std::vector<Playable> cases = {
      // A ten-letter answer fills the stand exactly.
      {1,
       R"({"hh": 1, "vv": 10, "chars": )" + numbers(10, 35) + R"(, "qus": [{"ans": )" + sequence(10) + "}]}"},
      // The largest grid, one strip a question; members the record does not list are ignored.
      {1, R"({"hh": 20, "vv": 1, "chars": )" + numbers(20, 0) + R"(, "extra": true, "qus": [{"ans": )" +
              sequence(10) + R"(}, {"ans": [10,11,12,13,14,15,16,17,18,19]}]})"},
      // A gap no answer needs, and an answer that crosses another.
      {1, R"({"hh": 2, "vv": 2, "chars": [0, 1, -1, 2], "qus": [{"ans": [0, 1]}, {"ans": [1, 3]}]})"},
      // Two words with a space, sharing nothing; a blank tile.
      {2, R"({"hh": 1, "vv": 4, "chars": [0, 1, -1, 3], "qus": [{"ans": [0, -3, 1]}, {"ans": [3]}]})"},
      // Without "chars" the grid reads 56 zeros; one word snakes through them, row by row.
      {2, R"({"hh": 7, "vv": 8, "qus": [{"ans": )" + snake(7, 8) + "}]}"},
      // The longest answer the row holds, its letters all on the twelve buttons.
      {4, R"({"ans": )" + numbers(11, 35) + R"(, "btns": [35,35,35,35,35,35,35,35,35,35,35,0]})"},
      {6, R"({"hh": 2, "vv": 1, "chars": ["", "ab", "unused"], "qus": [{"qus": "q", "ans": "ab"}]})"},
      // A segment on two keys serves twice; the same key serves two questions with the same answer.
      {6, R"({"hh": 1, "vv": 3, "chars": ["ب", "ا", "ب"], "qus": [{"ans": "باب"}, {"ans": "باب"}]})"},
      // One word is single-word mode, whatever its isOpen and width say.
      {19, R"({"ans": [{"str": "باب", "isOpen": 7, "width": -1}]})"},
      {19, R"({"isImg": 2, "ans": [{"str": "في", "isOpen": 0, "width": 0}, {"str": "البيت", "isOpen": 1}]})"},
      // The widest wheel and the most words, on the largest grid.
      {3, R"({"letters": ["ب","ا","ب","ت","ي","ك","ت"], "rows": 8, "cols": 8, "words": [
          {"word": "باب", "row": 0, "col": 0, "dir": "across"}, {"word": "بيت", "row": 0, "col": 0, "dir": "down"},
          {"word": "تاب", "row": 2, "col": 0, "dir": "across"}, {"word": "بيب", "row": 0, "col": 2, "dir": "down"}]})"},
  };
  for (const Playable& c : cases) {
    SCOPED_TRACE(c.json);
    const PreparedLevel level = read(c.type, c.json);
    EXPECT_TRUE(level) << level.fault;
    EXPECT_NE(level.handOver, nullptr);
  }
}

// Random JSON built from the records' own member names, so that much of it gets past the reader and
// into the checks.
class RecordFuzzer {
 public:
  explicit RecordFuzzer(uint64_t seed) : random_(seed) {}

  std::string value(int depth) {
    const int kind = random_.range(0, depth > 3 ? 6 : 9);
    switch (kind) {
      case 0:
        return "null";
      case 1:
        return random_.range(0, 2) ? "true" : "false";
      case 2:
      case 3:
        return integer();
      case 4:
        return pick({"1.5", "-0.0", "1e300", "3.0", "-1e-7"});
      case 5:
        return pick({"\"\"", "\"باب\"", "\"a\"", "\"\\u0000\"", "\"7\""});
      case 6:
      case 7: {
        std::string s = "[";
        const int n = random_.range(0, 14);
        for (int i = 0; i < n; ++i)
          s.append(i ? "," : "").append(random_.range(0, 4) ? integer() : value(depth + 1));
        return s + "]";
      }
      default: {
        std::string s = "{";
        const int n = random_.range(0, 7);
        for (int i = 0; i < n; ++i)
          s += std::string(i ? "," : "") + "\"" + memberName() + "\":" + value(depth + 1);
        return s + "}";
      }
    }
  }

  // Flips, inserts, removes or cuts bytes of a text.
  std::string mutate(std::string text) {
    const int edits = random_.range(1, 5);
    for (int e = 0; e < edits && !text.empty(); ++e) {
      const int at = random_.range(0, static_cast<int>(text.size()));
      switch (random_.range(0, 4)) {
        case 0:
          text[at] = pick({"{", "}", "[", "]", "\"", ",", ":", "-", "9", "\\", "\xd8"})[0];
          break;
        case 1:
          text.insert(static_cast<size_t>(at), pick({"-", "0", "99", "[", "{}", "null", ",", "\"", "36"}));
          break;
        case 2:
          text.erase(static_cast<size_t>(at), static_cast<size_t>(random_.range(1, 6)));
          break;
        default:
          text.resize(static_cast<size_t>(at));
          break;
      }
    }
    return text;
  }

  int type() { return pick<int>({1, 2, 3, 4, 6, 19, 0, 5}); }

 private:
  std::string integer() {
    switch (random_.range(0, 6)) {
      case 0:
        return pick({"-3", "-2", "-1", "36", "2147483647", "-2147483648", "2147483648", "1000"});
      default:
        return std::to_string(random_.range(0, 12));
    }
  }
  std::string memberName() {
    return pick({"chars", "qus", "hh", "vv", "url_img", "ans", "hint", "isHintOpen", "btns", "isSolved",
                 "TopQus", "isImg", "ImgUrl", "spacing", "AdminID", "str", "isOpen", "width"});
  }
  template <class T = const char*>
  T pick(std::initializer_list<T> items) {
    return items.begin()[random_.range(0, static_cast<int>(items.size()))];
  }

  engine::Random random_;
};

TEST_F(LevelValidationTest, RandomAndMutatedTextNeverCrashesTheReaderOrTheChecks) {
  const std::vector<std::pair<int, std::string>> seeds = {
      {1,
       R"({"hh": 2, "vv": 2, "chars": [0, 1, -1, 2], "qus": [{"ans": [0, 1], "hint": "a"}, {"ans": [1, 3]}]})"},
      {2, R"({"hh": 1, "vv": 4, "chars": [0, 1, -1, 3], "qus": [{"ans": [0, -3, 1, 3]}]})"},
      {4, R"({"ans": [3, 0], "btns": [3, 0, 1]})"},
      {6, R"({"hh": 1, "vv": 2, "chars": ["a", "b"], "qus": [{"qus": "q", "ans": "ab"}]})"},
      {19, R"({"isImg": 0, "ans": [{"str": "في", "isOpen": 0, "width": 9}, {"str": "بيت", "isOpen": 1}]})"},
  };
  engine::LogCapture quiet;  // the reader logs every fault it finds
  RecordFuzzer fuzz(20240611);
  int accepted = 0;
  for (int round = 0; round < 300; ++round) {
    for (const auto& [type, text] : seeds) expectOneVerdict(type, fuzz.mutate(text), accepted);
    expectOneVerdict(fuzz.type(), fuzz.value(0), accepted);
  }
  quiet.clear();
  // The mutations keep some records whole: the checks past the reader were reached too.
  EXPECT_GT(accepted, 0);
}

TEST_F(LevelValidationTest, EveryStepOfTheMapHasItsLevelAndTheLauncherTakesIt) {
  const StepRecords records = StepRecords::load(world.service<engine::Resources>());
  const auto settings = world.service<engine::Resources>().json("game_data/gamedata");
  ASSERT_TRUE(settings) << settings.error;
  // No dead end: the map leads through every step to the end scene.
  ASSERT_EQ(records.steps.size(), size_t((*settings)["total_step_count"].get<int>()));
  for (size_t i = 0; i < records.steps.size(); ++i) {
    const StepRecord& step = records.steps[i];
    SCOPED_TRACE("step " + std::to_string(i + 1));
    EXPECT_NE(world.service<PuzzleKinds>().byType(step.type), nullptr) << step.type;
    ASSERT_FALSE(step.json.is_null()) << "not authored";
    const PreparedLevel level =
        prepareLevel(LevelLaunch{world, static_cast<int>(i + 1), step.img_url}, step.type, step.jsonText());
    EXPECT_TRUE(level) << level.fault;
  }
}

}  // namespace
