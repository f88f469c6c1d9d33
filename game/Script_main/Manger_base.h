// Manger_base: the game's frame, kept from the first scene to the end. It applies the device settings
// once, copies the game settings, carries the shared colours, cell sprites, level title and panels,
// records the step being played, ends a level (won), leaves screens (Qut_btn and the back key), pays the
// follow reward, starts the tutorial overlay on its steps and opens the game's store page.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Random.h"
#include "engine/core/Ref.h"

namespace engine {
class ArabicText;
class Canvas;
class GameObject;
class Material;
struct Sprite;
}  // namespace engine

class Manger_base : public engine::Component {
 public:
  static engine::Ref<Manger_base> instance;

  int total_step_count = 299;
  std::string android_packege;
  std::string ios_id;
  int LearnGame1 = 1, LearnGame2 = 1, LearnGame3 = 1, LearnGame4 = 1, LearnGame5 = 1, LearnGame6 = 1;
  engine::Color ColorA, ColorB, ColorC;
  std::shared_ptr<engine::Material> material;
  engine::Color help_panel, top_panel, select1, select2;
  engine::Color text_qus_color;
  // A cell's states under white letters (4.5:1), each standing out (3:1) from the deep board under the
  // cells (widgets::kDeepBoard) and from the light ring of a quick question's square.
  engine::Color green{0.06f, 0.46f, 0.22f, 1};
  engine::Color red{0.76f, 0.12f, 0.14f, 1};
  // An empty cell: a slate a step above the deep board, which the light chosen cells stand out from too.
  engine::Color black{0.36f, 0.38f, 0.56f, 1};
  std::vector<engine::Color> ArrayColors = std::vector<engine::Color>(6);
  // The high-contrast form of each colour above and of the scenes' palette, given by the scenes that build
  // the frame (HighContrastPalette.h); none: high contrast changes nothing.
  std::function<std::vector<std::pair<engine::Color, engine::Color>>(const Manger_base&)> highContrastPalette;
  std::shared_ptr<const engine::Sprite> simple_square;
  std::shared_ptr<const engine::Sprite> d3_square;
  engine::Ref<engine::Canvas> canvas;
  engine::Ref<engine::ArabicText> text_step_type;
  // The title's own canvas, kept with the frame (it sits under the frame's panels so that they dim it).
  engine::Ref<engine::GameObject> title_bar;
  int now_step = 0;
  // Where leaving the level goes instead of the map (the daily puzzle goes back to "Daily"); empty: the map.
  std::string return_scene;
  // The step a frontier win has just passed, for the map to move its pin from; 0 once the map has.
  int passed_step = 0;
  engine::Ref<engine::GameObject> won_panel;
  engine::Ref<engine::GameObject> panel_Review;
  engine::Ref<engine::GameObject> panel_Qut;
  engine::Ref<engine::GameObject> panel_no_video;
  // The sound settings, opened by the settings button of the menu and of every level.
  engine::Ref<engine::GameObject> panel_settings;
  engine::Ref<engine::GameObject> panel_loading;
  // The follow-reward offer in the buy-coins panel; paying hides it and the main menu's (FollowOffer).
  engine::Ref<engine::GameObject> panel_price_follow;
  engine::Ref<engine::GameObject> panel_video;
  // The template's name; instantiated by checkLearn.
  std::string LearnMangerPref = "LearnMangerPref";
  bool isLearnMood = false;

  // The level is solved: on the frontier step, advance it, wipe the per-level state and pay 10 to 29
  // coins; after the last step open "finsh", otherwise show the won panel and, once, the review prompt.
  void won();
  // won() in its two parts, for a board that celebrates before the won panel: keepWin() records the win
  // (frontier, wipe, reward) the moment the board is solved, so that leaving during the celebration keeps
  // it; showWin() then shows what won() shows, unless the player has left the level meanwhile. won() is
  // keepWin() and showWin() at once.
  void keepWin();
  void showWin();
  // true: back to the map from a level; false: the back key (quit, main menu, or confirm leaving).
  void Qut_btn(bool isGoToMap);
  void follow();
  void follow_aaddCoins();
  void checkLearn();
  void goToStore();

 protected:
  void awake() override;
  void start() override;
  void update() override;

 private:
  engine::Random random_;
  std::vector<engine::Ref<engine::GameObject>> learnOverlays_;
  // What keepWin() found and paid, for showWin(): the frontier before the win, and the reward.
  int keptFrontier_ = 0;
  int keptReward_ = 0;
  // The player left the level since keepWin(): showWin() shows nothing.
  bool leftLevel_ = false;
};
