// The scenes of the puzzle kinds still to come: each shows the level title and its notice, and its back
// button leads to the map. One is rendered for a person to look at (build/screenshots/).
#include <gtest/gtest.h>

#include "engine/app/ObjectPath.h"
#include "engine/core/GameObject.h"
#include "engine/ui/ArabicText.h"
#include "engine/ui/Button.h"
#include "engine/ui/DrawList.h"
#include "game/Script_main/PuzzleKinds.h"
#include "tests/game/GameFixture.h"
#include "tests/game/Screenshots.h"

namespace {

class PuzzlePlaceholdersTest : public StartedGameFixture {
 protected:
  engine::GameObject& find(const std::string& path) {
    std::string error;
    engine::GameObject* object = engine::findObjectByPath(world, path, error);
    return required(object, error);
  }
};

TEST_F(PuzzlePlaceholdersTest, EachShowsItsNoticeAndLeadsBackToTheMap) {
  int placeholders = 0;
  for (const PuzzleKind& kind : world.service<PuzzleKinds>().all()) {
    // Every other kind has its board: the connect letters is the one kind that waits for its own.
    if (kind.type != 3) continue;
    ++placeholders;
    const std::string& scene = kind.scene;
    SCOPED_TRACE(scene);
    openScene(scene);
    ASSERT_EQ(world.activeSceneName(), scene);
    EXPECT_EQ(find("Canvas/card/title").getComponent<engine::ArabicText>()->text(), "قريباً");
    auto* back = find("Canvas/card/btn_back").getComponent<engine::Button>();
    ASSERT_NE(back, nullptr);
    back->click();
    world.advanceFrames(2);
    EXPECT_EQ(world.activeSceneName(), "Map");
  }
  EXPECT_EQ(placeholders, 1);
}

TEST_F(PuzzlePlaceholdersTest, RenderedWithTheFrameTitleAboveTheCard) {
  openScene("Game3");
  frame().text_step_type->setText("105 - توصيل الحروف");
  world.advanceFrames(1);
  Screenshots screens;
  screens.shoot(world, "launcher_placeholder_game3");

  // Inside the white card, beside its contents.
  const engine::Rect card = find("Canvas/card").worldRect();
  EXPECT_GT(Screenshots::channelSum(screens.pixelAt({card.x + 12, card.center().y})), 3 * 240);
  // The title sits above the card, clear of it.
  const engine::Rect title = frame().text_step_type->gameObject().worldRect();
  EXPECT_GT(title.y, card.y + card.h);
}

}  // namespace
