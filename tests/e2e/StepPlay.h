// Plays steps of the map black-box through the game binary from their shipped level records, whatever
// level sits at a step: a crossword (type 1) by taps on cells and stand keys, scattered letters (type 2) by
// tracing each word with press, move and release lines.
//
// A `Journey` is one player's way through the game as a growing script. A script cannot look before it
// taps, so whenever the next lines depend on what the screen shows (a map button's place, a crossword's
// stands), the script so far is played again on the same seeded store with a probe appended: with the
// same seed and the same lines, every run draws the same letters and lays out the same buttons.
#pragma once

#include <algorithm>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

#include "engine/store/KeyValueStore.h"
#include "game/Script_main/Chars.h"
#include "tests/TestFiles.h"
#include "tests/e2e/DumpReading.h"
#include "tests/e2e/HeadlessRun.h"

namespace e2e {

using Json = engine::Json;

// A step's entry in a steps.json: its "type" and its level record "json" (null if none is authored).
inline Json stepEntry(const std::string& assets, int step) {
  const Json steps = testfiles::readJsonFile(assets + "/steps/steps.json");
  if (!steps.is_object() || !steps["steps"].is_array() || step < 1 || size_t(step) > steps["steps"].size())
    return {};
  return steps["steps"][size_t(step - 1)];
}

// --- Crossword (type 1): cell k sits in strip k / vv at place k % vv.

struct Crossword {
  const Json& level;

  std::vector<int> answer(size_t q) const { return level["qus"][q]["ans"].get<std::vector<int>>(); }
  size_t questions() const { return level["qus"].size(); }
  std::string cellPath(int k) const {
    const int vv = level["vv"];
    // By the grid's own name, which holds wherever the grid sits (in a panning window on a small screen).
    return "panel_squares_base/" + std::to_string(k / vv) + "/" + std::to_string(k % vv);
  }
  std::string letterAt(int k) const {
    const Json& chars = level["chars"];
    return k >= 0 && size_t(k) < chars.size() ? Chars::letter(chars[size_t(k)].get<int>()) : std::string();
  }

  // A pressed cell selects the first question in list order, other than the selected one, that holds it.
  int selectedBy(int cell, int current) const {
    for (size_t i = 0; i < questions(); ++i) {
      const auto ans = answer(i);
      if (int(i) != current && std::find(ans.begin(), ans.end(), cell) != ans.end()) return int(i);
    }
    return current;
  }

  // Cells to press, once or twice (a crossing switches between its questions), that select question q;
  // only cells not solved yet, which hold no letter. Empty when no cell does it.
  std::vector<int> selectingPresses(size_t q, int current, const std::set<int>& solved) const {
    for (int cell : answer(q)) {
      if (solved.count(cell)) continue;
      const int once = selectedBy(cell, current);
      if (once == int(q)) return {cell};
      if (selectedBy(cell, once) == int(q)) return {cell, cell};
    }
    return {};
  }
};

// The stand's letters by slot in a dump of "Game1".
inline std::vector<std::string> standOf(const Json& dump) {
  std::vector<std::string> letters(10);
  const auto* stand = findInDump(dump, "stand_btn");
  if (!stand) return letters;
  for (size_t slot = 0; slot < letters.size(); ++slot)
    if (const auto* key = childNamed(*stand, "btn" + std::to_string(slot)))
      letters[slot] = textOf(childNamed(*key, "text"));
  return letters;
}

// --- Scattered letters (type 2): tile k sits in row k / vv at place k % vv; -3 in an answer is a space.

inline std::string tilePath(const Json& level, int k) {
  const int vv = level["vv"];
  return "Canvas/panel_btns_base/" + std::to_string(k / vv) + "/" + std::to_string(k % vv);
}

// Each answer's tiles in tracing order, spaces left out; answers of no tile skipped.
inline std::vector<std::vector<int>> tracePaths(const Json& level) {
  std::vector<std::vector<int>> paths;
  for (const auto& q : level["qus"]) {
    std::vector<int> path = q["ans"].get<std::vector<int>>();
    std::erase_if(path, [](int k) { return k < 0; });
    if (!path.empty()) paths.push_back(std::move(path));
  }
  return paths;
}

// The press and move lines that trace one path; `lift` adds the release and the wait for the answer.
inline std::string traceLines(const Json& level, const std::vector<int>& path, bool lift = true) {
  std::string script = "press " + tilePath(level, path[0]) + "\n";
  for (size_t i = 1; i < path.size(); ++i) script += "move " + tilePath(level, path[i]) + "\n";
  return script + (lift ? "release\nwait 0.6\n" : "");
}

inline std::string traceWords(const Json& level) {
  std::string script;
  for (const auto& path : tracePaths(level)) script += traceLines(level, path);
  return script;
}

// --- One player's way through the game.

class Journey {
 public:
  // `frontier`: the seeded store's frontier, with the review prompt answered and the follow reward taken.
  Journey(int frontier, const std::string& screen, std::string assets = HURUF_SOURCE_DIR "/assets")
      : frontier_(frontier), assets_(std::move(assets)) {
    // Adverts have tests of their own; here none fills, so the way back to the map never waits on one.
    options_ = "--screen " + screen + " --assets '" + assets_ + "' --ads fill=none";
  }

  HeadlessRun run;
  std::string script;  // the lines so far, from the game's start
  std::string extraOptions;  // after the journey's own options (such as the service to sync with)
  std::string error;   // why the last call failed

  // Plays the script so far and then `probe` on a freshly seeded store.
  bool replay(const std::string& probe) {
    std::filesystem::remove_all(run.file("data"));
    std::filesystem::create_directories(run.file("data"));
    {
      auto store = engine::KeyValueStore::open(run.file("data/progress.db"));
      store->setInt("step", frontier_);
      store->setInt("review", 1);
      store->setInt("follow", 1);
    }
    Launch launch;
    launch.givenAssets = false;  // told by the options
    if (run.play(script + probe, options_ + " " + extraOptions, launch) == 0) return true;
    error = run.errors();
    return false;
  }

  // From the main menu to the map; from step 6 on, the menu first offers the maker's other games.
  void toMap() {
    script += "frames 3\n";
    if (frontier_ >= 6) script += "tap panel_my_game/card/btn_close\nwait 0.2\n";
    script += "tap btn_play\nwait 1\n";
  }

  // Opens a step from its button on the map being shown.
  bool openStep(int step) {
    if (!replay("dump probe_map.json\n")) return false;
    const std::string button = stepButtonPath(run.dump("probe_map.json"), step);
    if (button.empty()) return fail("the map shows no button numbered " + std::to_string(step));
    script += "tap " + button + "\nwait 4\n";
    return true;
  }

  // Adds the lines that solve the open step from its level record.
  bool solveStep(int step) {
    const Json entry = stepEntry(assets_, step);
    const Json level = entry.is_object() ? entry.value("json", Json()) : Json();
    if (!level.is_object()) return fail("step " + std::to_string(step) + " has no level record");
    // The plays read these members unchecked.
    const bool readable = level.value("vv", 0) > 0 && level.value("chars", Json()).is_array() &&
                          level.value("qus", Json()).is_array() &&
                          std::all_of(level["qus"].begin(), level["qus"].end(),
                                      [](const Json& q) { return q.value("ans", Json()).is_array(); });
    if (!readable) return fail("step " + std::to_string(step) + "'s record lacks vv, chars or answers");
    const int type = entry.value("type", 0);
    if (type == 1) return solveCrossword(level);
    if (type == 2) {
      script += traceWords(level);
      return true;
    }
    return fail("step " + std::to_string(step) + " is of type " + std::to_string(type) +
                ", which these plays do not solve");
  }

  Json store(const std::string& key) const {
    auto kv = engine::KeyValueStore::open(run.file("data/progress.db"));
    return kv && kv->hasKey(key) ? Json(kv->getInt(key)) : Json();
  }

 private:
  bool fail(const std::string& why) {
    error = why;
    return false;
  }

  // Reads every question's stand in a probe, then answers the questions in turn by taps: a cell of the
  // question selects it, and each cell not solved yet gets the first key with its letter that is free.
  // The keys of the letters in solved cells are taken, as the game marks them.
  bool solveCrossword(const Json& level) {
    const Crossword grid{level};
    std::string probe;
    int current = -1;
    for (size_t q = 0; q < grid.questions(); ++q) {
      const auto presses = grid.selectingPresses(q, current, {});
      if (presses.empty()) return fail("no cell selects question " + std::to_string(q));
      for (int cell : presses) probe += "tap " + grid.cellPath(cell) + "\nwait 0.3\n";
      probe += "dump probe_stand" + std::to_string(q) + ".json\n";
      current = int(q);
    }
    if (!replay(probe)) return false;
    std::vector<std::vector<std::string>> stands;
    for (size_t q = 0; q < grid.questions(); ++q)
      stands.push_back(standOf(run.dump("probe_stand" + std::to_string(q) + ".json")));

    std::set<int> solved;
    current = -1;
    for (size_t q = 0; q < grid.questions(); ++q) {
      const auto ans = grid.answer(q);
      if (std::all_of(ans.begin(), ans.end(), [&](int k) { return solved.count(k) > 0; })) continue;
      const auto presses = grid.selectingPresses(q, current, solved);
      if (presses.empty()) return fail("no free cell selects question " + std::to_string(q));
      for (int cell : presses) script += "tap " + grid.cellPath(cell) + "\nwait 0.3\n";
      current = int(q);
      const auto& stand = stands[q];
      std::set<size_t> taken;
      for (int k : ans)
        if (solved.count(k))
          if (auto at = std::find(stand.begin(), stand.end(), grid.letterAt(k)); at != stand.end())
            taken.insert(size_t(at - stand.begin()));
      for (int k : ans) {
        if (solved.count(k)) continue;
        size_t slot = 0;
        while (slot < stand.size() && (taken.count(slot) || stand[slot] != grid.letterAt(k))) ++slot;
        if (slot == stand.size()) return fail("question " + std::to_string(q) + "'s stand lacks a letter");
        taken.insert(slot);
        script += "tap Canvas/stand_btn/btn" + std::to_string(slot) + "\nwait 0.2\n";
      }
      solved.insert(ans.begin(), ans.end());
      // A solved answer hands the play to the next question (in list order, wrapping) with a cell left.
      for (size_t step = 1; step <= grid.questions(); ++step) {
        const size_t next = (q + step) % grid.questions();
        const auto cells = grid.answer(next);
        if (std::any_of(cells.begin(), cells.end(), [&](int k) { return solved.count(k) == 0; })) {
          current = int(next);
          break;
        }
      }
    }
    return true;
  }

  int frontier_;
  std::string assets_;
  std::string options_;
};

// Keeps a picture of a run in the build's screenshots folder for a person to look at.
inline bool keepShot(const HeadlessRun& run, const std::string& shot, const std::string& as) {
  if (run.read(shot).size() < 1000) return false;
  std::filesystem::create_directories(HURUF_BINARY_DIR "/screenshots");
  std::filesystem::copy_file(run.file(shot), HURUF_BINARY_DIR "/screenshots/" + as,
                             std::filesystem::copy_options::overwrite_existing);
  return true;
}

}  // namespace e2e
