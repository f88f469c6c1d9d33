// The shipped step records, mutated (a fixed seed, a bounded count) and launched through the real level
// launcher into the real scene, as the map launches a step. Every mutant is refused with one line that
// names the step, or opens a level that the solver plays to the win through the real controller: never
// a crash, a hang, an endless line, or a level that opens and cannot be finished.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/Script_main/Step.h"
#include "game/Script_main/StepRecords.h"
#include "game/Script_main/WebsManger.h"
#include "tests/game/GameFixture.h"
#include "tests/game/crossword/CrosswordSolver.h"
#include "tests/game/four_pictures/FourPicturesSolver.h"
#include "tests/game/question_segments/SegmentsSolver.h"
#include "tests/game/reliability/Rounds.h"

namespace reliability {
namespace {

using engine::Json;

// Every value in the tree, the root included, in document order.
void collect(Json& node, std::vector<Json*>& out) {
  out.push_back(&node);
  if (node.is_object() || node.is_array())
    for (auto& child : node) collect(child, out);
}

class Mutator {
 public:
  explicit Mutator(unsigned seed) : random_(seed) {}

  unsigned below(size_t n) { return static_cast<unsigned>(random_() % n); }

  // One change to one value of the level: a number at an edge, a value of another type, an array or
  // object grown, shrunk or emptied, a text emptied, stretched or given control characters.
  void mutateValue(Json& level) {
    std::vector<Json*> nodes;
    collect(level, nodes);
    Json& node = *nodes[below(nodes.size())];
    static const std::vector<Json> edges = {
        -1, 0, 1, 35, 36, 20, 21, 2147483647, -2147483647 - 1, 4294967296LL, 1.5, 1e300, -0.0};
    static const std::vector<Json> others = {nullptr, "نص", Json::array(), Json::object(), true, "7"};
    switch (below(8)) {
      case 0:
      case 1:
        node = edges[below(edges.size())];
        break;
      case 2:
        node = others[below(others.size())];
        break;
      case 3:
        if (node.is_array() && !node.empty()) {
          node.erase(node.begin() + below(node.size()));
        } else if (node.is_object() && !node.empty()) {
          auto it = node.begin();
          std::advance(it, below(node.size()));
          node.erase(it.key());
        }
        break;
      case 4:
        if (node.is_array() && !node.empty()) node.push_back(node[below(node.size())]);
        if (node.is_object()) node["extra"] = edges[below(edges.size())];
        break;
      case 5:
        if (node.is_array()) node.clear();
        break;
      case 6:
        if (node.is_string()) {
          static const std::vector<std::string> texts = {
              "", std::string(5000, 'x'), std::string("a\nb\0c", 5), "\x1b[2J", "   ", "\xff\xfe"};
          node = texts[below(texts.size())];
        }
        break;
      default:
        if (node.is_array() && node.size() > 1) std::swap(node[0], node[below(node.size())]);
        break;
    }
  }

  // One change to the level's text: a byte changed, cut out, doubled, a token put in, the end cut off.
  void mutateText(std::string& text) {
    if (text.empty()) return;
    const size_t at = below(text.size());
    switch (below(6)) {
      case 0:
        text[at] = static_cast<char>(random_());
        break;
      case 1:
        text.erase(at, 1 + below(16));
        break;
      case 2:
        text.insert(at, text.substr(at, 1 + below(32)));
        break;
      case 3: {
        static const std::vector<std::string> tokens = {
            "[", "]", "{", "}", ",", ":", "\"", "-", "9e999", "null", std::string(1, '\0'), "\\u0000"};
        text.insert(at, tokens[below(tokens.size())]);
        break;
      }
      case 4:
        text.resize(at);
        break;
      default:
        text.insert(at, std::string(1 + below(3), "[{"[below(2)]));
        break;
    }
  }

  // A shipped record changed: mostly its level, sometimes its type or its picture set.
  StepRecord mutate(StepRecord record, std::string& json) {
    const unsigned kind = below(10);
    if (kind == 0) {
      static const int types[] = {0, -1, 5, 7, 1000, 2, 4, 6, 19, 3};
      record.type = types[below(std::size(types))];
    } else if (kind == 1) {
      static const int sets[] = {0, -1, 999, 2147483647};
      record.img_url = sets[below(std::size(sets))];
    }
    if (kind >= 6) {
      json = record.jsonText();
      for (unsigned n = 1 + below(3); n > 0; --n) mutateText(json);
    } else {
      for (unsigned n = kind >= 2 ? 1 + below(3) : 0; n > 0; --n) mutateValue(record.json);
      json = record.jsonText();
    }
    return record;
  }

 private:
  std::mt19937 random_;
};

class ReliabilityContentMutations : public GameFixture {
 protected:
  static constexpr const char* kLauncherScene = "ReliabilityLauncher";

  void SetUp() override {
    world.registerScene(kLauncherScene, [](engine::World&) {});
    startGame();
    for (const StepRecord& record : StepRecords::load(world.service<engine::Resources>()).steps)
      if (record.type == 1 && !record.json.is_null()) crosswords.push_back(record);
  }

  // Opens the record as the frontier step 1 through a fresh launcher, as the map's launcher does.
  bool launch(const StepRecord& record, const std::string& json) {
    openScene(kLauncherScene);
    engine::GameObject& root = world.createObject("WebsManger");
    engine::GameObject& steps = world.createObject("Steps_parent", &root);
    steps.addChild("1").addComponent<Step>(record.type, record.img_url, json);
    auto& launcher = root.addComponent<WebsManger>();
    launcher.Steps_parent = engine::Ref<engine::GameObject>(&steps);
    world.advanceFrames(1);
    store().deleteAll();
    store().setInt("step", 1);
    const bool opened = launcher.startStep(1);
    // The scene opens, builds its grid and settles its cells.
    world.advanceFrames(3);
    return opened;
  }

  std::vector<StepRecord> crosswords;
};

// Shapes of four-pictures and question-segments records that read well and check well one part at a
// time, but cannot be won as a whole: an answer letter no button offers, an answer wider than the answer
// row, answers that each join from the board but need one segment between them. Mixed with changes
// that keep the level winnable, so that both verdicts are exercised.
class UnwinnableShapes {
 public:
  explicit UnwinnableShapes(unsigned seed) : random_(seed) {}

  unsigned below(size_t n) { return static_cast<unsigned>(random_() % n); }

  void fourPictures(Json& level) {
    Json& ans = level["ans"];
    Json& btns = level["btns"];
    switch (below(4)) {
      case 0: {
        // One of the answer's letters taken off every button that shows it.
        const int gone = ans[below(ans.size())].get<int>();
        int other = 0;
        while (std::find(ans.begin(), ans.end(), Json(other)) != ans.end()) ++other;
        for (Json& b : btns)
          if (b == gone) b = other;
        break;
      }
      case 1: {
        // The answer stretched past the row's ends, its letters repeated; the buttons made to match as
        // far as twelve go.
        static const size_t lengths[] = {12, 13, 20, 60};
        const size_t length = lengths[below(std::size(lengths))];
        Json longer = Json::array();
        for (size_t i = 0; i < length; ++i) longer.push_back(ans[i % ans.size()]);
        ans = longer;
        if (below(2)) btns = Json(std::vector<Json>(ans.begin(), ans.begin() + 12));
        break;
      }
      case 2:
        // Still winnable: the buttons in another order.
        std::shuffle(btns.begin(), btns.end(), random_);
        break;
      default:
        // Still winnable, or not: one button changed at random.
        btns[below(btns.size())] = static_cast<int>(below(36));
        break;
    }
  }

  void segments(Json& level) {
    Json& qus = level["qus"];
    const std::string a = qus[below(qus.size())]["ans"].get<std::string>();
    const std::string b = qus[below(qus.size())]["ans"].get<std::string>();
    switch (below(3)) {
      case 0: {
        // A question whose answer is one of the board's segments that another answer needs.
        std::vector<std::string> inside;
        for (const Json& c : level["chars"])
          if (const std::string t = c.get<std::string>(); !t.empty() && a.find(t) != std::string::npos)
            inside.push_back(t);
        if (!inside.empty()) qus.push_back({{"qus", "؟"}, {"ans", inside[below(inside.size())]}});
        break;
      }
      case 1:
        // A question whose answer joins two others: each alone can be built, not all three.
        qus.push_back({{"qus", "؟"}, {"ans", a + b}});
        break;
      default:
        // Still winnable: a question asked twice (one selection solves both).
        qus.push_back(qus[below(qus.size())]);
        break;
    }
  }

 private:
  std::mt19937 random_;
};

TEST_F(ReliabilityContentMutations, UnwinnableFourPicturesAndSegmentsShapesAreRefusedOrPlayToTheWin) {
  std::vector<StepRecord> levels;
  for (const StepRecord& record : StepRecords::load(world.service<engine::Resources>()).steps)
    if ((record.type == 4 || record.type == 6) && record.json.is_object()) levels.push_back(record);
  ASSERT_FALSE(levels.empty());
  UnwinnableShapes shapes(20270102);
  int refused = 0, won = 0;
  const int mutants = rounds(60, 1200);
  for (int n = 0; n < mutants; ++n) {
    StepRecord record = levels[shapes.below(levels.size())];
    record.type == 4 ? shapes.fourPictures(record.json) : shapes.segments(record.json);
    const std::string json = record.jsonText();
    SCOPED_TRACE("mutant " + std::to_string(n) + ", type " + std::to_string(record.type) + ": " +
                 engine::log::echoText(json, 400));
    engine::LogCapture log;
    if (!launch(record, json)) {
      ++refused;
      EXPECT_EQ(log.count("Step 1 refused: "), 1);
      EXPECT_EQ(world.activeSceneName(), kLauncherScene) << "a refused step opened a scene";
      continue;
    }
    const std::string failure =
        record.type == 4 ? solveFourPictures(world).failure : solveSegments(world).failure;
    ASSERT_EQ(failure, "") << "a level the launcher let through cannot be finished";
    EXPECT_EQ(store().getInt("step"), 2);
    ++won;
    if (HasFailure()) return;
  }
  EXPECT_GT(refused, mutants / 10);
  EXPECT_GT(won, mutants / 10);
  std::printf("%d four-pictures and segments mutants: %d refused, %d played to the win\n", mutants, refused,
              won);
}

TEST_F(ReliabilityContentMutations, EachMutantIsRefusedOrPlaysToTheWin) {
  ASSERT_FALSE(crosswords.empty());
  Mutator mutator(20240611);
  int refused = 0, won = 0, otherKinds = 0;
  const int mutants = rounds(150, 3000);
  for (int n = 0; n < mutants; ++n) {
    std::string json;
    const StepRecord record = mutator.mutate(crosswords[mutator.below(crosswords.size())], json);
    SCOPED_TRACE("mutant " + std::to_string(n) + ", type " + std::to_string(record.type) + ": " +
                 engine::log::echoText(json, 400));
    engine::LogCapture log;
    const bool opened = launch(record, json);
    for (const engine::LogLine& line : log.lines())
      ASSERT_LE(line.text.size(), engine::kMaxLogLine * 4 + 100) << "a line too long to read";
    if (!opened) {
      ++refused;
      EXPECT_EQ(log.count("Step 1 refused: "), 1);
      EXPECT_EQ(world.activeSceneName(), kLauncherScene) << "a refused step opened a scene";
      continue;
    }
    if (record.type != 1) {
      // Another kind's scene took the record; the scene must open and run.
      ++otherKinds;
      EXPECT_NE(world.activeSceneName(), kLauncherScene);
      world.advanceSeconds(1);
      continue;
    }
    ASSERT_EQ(world.activeSceneName(), "Game1");
    const CrosswordSolve solve = solveCrossword(world);
    ASSERT_EQ(solve.failure, "") << "a level the launcher let through cannot be finished";
    EXPECT_EQ(log.count("won !!"), 1);
    EXPECT_EQ(store().getInt("step"), 2);
    ++won;
    if (HasFailure()) return;
  }
  // A mutator that only ever broke the records, or never did, would test little.
  EXPECT_GT(refused, mutants / 10);
  EXPECT_GT(won, mutants / 10);
  std::printf("%d mutants: %d refused, %d played to the win, %d opened as another kind\n", mutants, refused,
              won, otherKinds);
}

}  // namespace
}  // namespace reliability
