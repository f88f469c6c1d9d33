// A quick-question step whose picture file is there but is no picture is refused at launch, like one whose
// picture is missing: the question would show with neither picture nor clue.
#include <gtest/gtest.h>

#include <fstream>

#include "game/Script_main/HandOver.h"
#include "game/puzzles/quick_question/Manger19.h"
#include "tests/game/launcher/LauncherFixture.h"

namespace {

using QuickQuestionLaunchTest = LauncherFixture;

TEST_F(QuickQuestionLaunchTest, APictureThatDoesNotLoadRefusesTheStep) {
  usePictures({"new/web19/img1"});
  std::ofstream(assetsRoot / "new/web19/img2.png") << "not a picture";
  const int good = addStep(19, 1, R"({"isImg": 1, "ImgUrl": "1", "ans": [{"str": "قمر"}]})");
  const int broken = addStep(19, 2, R"({"isImg": 1, "ImgUrl": "2", "ans": [{"str": "شمس"}]})");
  engine::LogCapture log;
  EXPECT_FALSE(launcher->startStep(broken));
  EXPECT_TRUE(log.containsError("its picture new/web19/img2 does not load"));
  EXPECT_NE(HandOver::in(world).of<QuickQuestionHandOver>().web.ans.empty() ? "" : HandOver::in(world).of<QuickQuestionHandOver>().web.ans[0].str, "شمس");
  EXPECT_TRUE(launcher->startStep(good));
  EXPECT_EQ(HandOver::in(world).of<QuickQuestionHandOver>().web.ans[0].str, "قمر");
}

}  // namespace
