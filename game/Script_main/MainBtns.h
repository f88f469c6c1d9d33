// MainBtns: the buttons of the main menu ("Main"): play (opens the map), the maker's social pages, the
// panel that advertises the maker's two other games, the game's own store page and the privacy-options
// button. The social buttons and the other-games panel appear only once the player has made progress.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
}

class MainBtns : public engine::Component {
 public:
  // The maker's other games; hidden as authored, shown from frontier 6 on.
  engine::Ref<engine::GameObject> panel_my_game;
  // The social-page buttons; hidden as authored, shown from frontier 3 on.
  engine::Ref<engine::GameObject> BtnsFaceInsta;
  // The privacy-options button; shown while the advertising manager offers privacy options.
  engine::Ref<engine::GameObject> AdsBtn;

  // Opens "Map".
  void btn_star_play();
  // The maker's group on the social network, and the maker's profile on the photo-sharing one.
  void goToFacebookGroup();
  void goToInstagram();
  // 1: the store page of the first other game, 0: of the second; anything else opens nothing.
  void try_my_game(int id);
  // The game's own store page.
  void goToStore();
  // The consent service's privacy-options form.
  void btnAds();

 protected:
  void start() override;
};
