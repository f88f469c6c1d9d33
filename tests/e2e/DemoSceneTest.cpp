// The demo scene played black-box through the game binary's automation scripts.
#include <gtest/gtest.h>

#include "tests/e2e/DumpReading.h"
#include "tests/e2e/HeadlessRun.h"

namespace {

// Passed as the extra options of play(), which puts them after the standard ones, so the run
// starts in this scene.
const char* const kDemo = "--scene Demo";

TEST(DemoSceneE2e, TapCountsTheStepAndTheDumpShowsBothTextForms) {
  e2e::HeadlessRun run;
  // Dump and screenshot names are relative: play() first changes into the run's folder, where
  // dump() and read() look for them. The assertion stops the test on a failed run, before missing
  // dumps are read.
  ASSERT_EQ(run.play("# tap the play button once\n"
                     "dump before.json\n"
                     "tap play_btn\n"
                     "wait 0.5\n"
                     "dump after.json\n"
                     "screenshot shot.png\n",
                     kDemo),
            0)
      << run.errors();
  // Both dumps stay in named variables because findInDump returns pointers into them.
  const auto before = run.dump("before.json");
  const auto after = run.dump("after.json");
  EXPECT_EQ(after["scene"], "Demo");
  const auto* labelBefore = e2e::findInDump(before, "text_step_type");
  const auto* labelAfter = e2e::findInDump(after, "text_step_type");
  ASSERT_TRUE(labelBefore && labelAfter);
  // One tap moves the count from 12 to 13. The logical text is in reading order, whatever way it
  // is drawn.
  EXPECT_EQ((*labelBefore)["arabic"]["logical"], "المرحلة 12");
  EXPECT_EQ((*labelAfter)["arabic"]["logical"], "المرحلة 13");
  // The visual form reads left to right: the number first, then the word's joined forms.
  const std::string visual = (*labelAfter)["arabic"]["visual"];
  // Searching backwards from position 0 can match only at the start, so this is a prefix test.
  EXPECT_EQ(visual.rfind("13 ", 0), 0u) << visual;
  EXPECT_EQ((*labelAfter)["text"], visual);
  // A missing file reads as an empty string, so this also fails when no screenshot was written.
  EXPECT_GT(run.read("shot.png").size(), 1000u);
}

TEST(DemoSceneE2e, DraggingAcrossTheLettersTracesTheWord) {
  e2e::HeadlessRun run;
  // The row reads right to left: child 0 (ك) is the rightmost tile, where the word starts.
  ASSERT_EQ(run.play("press letters/0\nmove letters/1\nmove letters/2\nmove letters/3\nrelease\ndump d.json\n", kDemo), 0)
      << run.errors();
  const auto dump = run.dump("d.json");
  const auto* traced = e2e::findInDump(dump, "traced");
  ASSERT_TRUE(traced);
  EXPECT_EQ((*traced)["arabic"]["logical"], "كتاب");
}

TEST(DemoSceneE2e, ALineThatCannotBeCarriedOutStopsTheRunWithItsReason) {
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"tap nothing_here\n", "line 1 (tap nothing_here): no object named 'nothing_here'"},
      {"frames 1\njump play_btn\n", "line 2: unknown command 'jump'"},
      {"move play_btn\n", "the pointer is not held"},
      {"key home\n", "the only key is 'back'"},
  };
  for (const auto& [script, message] : cases) {
    e2e::HeadlessRun run;
    EXPECT_EQ(run.play(script, kDemo), 1) << script;
    EXPECT_NE(run.errors().find(message), std::string::npos) << script << " gave: " << run.errors();
  }
}

// The list's last row lies below its window: a tap on it scrolls the list to show it first, as a player would.
TEST(DemoSceneE2e, ATapOnARowScrolledOutOfItsListScrollsItIntoViewFirst) {
  e2e::HeadlessRun run;
  ASSERT_EQ(run.play("dump before.json\ntap list/content/19\ndump after.json\n", kDemo), 0) << run.errors();
  const auto inList = [](const engine::Json& dump) {
    const auto& list = (*e2e::findInDump(dump, "list"))["rect"];
    const auto& row = (*e2e::childNamed(*e2e::findInDump(dump, "content"), "20"))["rect"];
    return row["y"].get<float>() >= list["y"].get<float>() - 0.01f &&
           row["y"].get<float>() + row["h"].get<float>() <= list["y"].get<float>() + list["h"].get<float>() + 0.01f;
  };
  EXPECT_FALSE(inList(run.dump("before.json")));
  EXPECT_TRUE(inList(run.dump("after.json")));
}

TEST(DemoSceneE2e, BadOptionsAreRefusedWithUsage) {
  e2e::HeadlessRun run;
  // Status 2 marks refused options, against 1 for a script that fails while running.
  EXPECT_EQ(run.play("frames 1\n", "--screen big"), 2);
  EXPECT_NE(run.errors().find("usage: huruf"), std::string::npos);
}

}  // namespace
