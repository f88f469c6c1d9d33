// What the local advert service draws: a full-screen test advert (an interstitial that may be closed after a
// few seconds, or a rewarded video with its countdown) and the consent and privacy-options forms. Each is
// drawn over every canvas of the game and kept across scene loads while it is up.
#pragma once

#include <functional>
#include <string>

namespace engine {
class ArabicText;
class GameObject;
class World;
}  // namespace engine

namespace engine::ads {

struct AdScreen {
  // "local_advert"
  GameObject& root;
  // The countdown line, rewritten by the service as the advert runs.
  ArabicText& countdown;
  // "local_advert/btn_close"; the interstitial's is hidden until it may be closed.
  GameObject& close;
};

AdScreen buildAdScreen(World& world, bool rewarded, std::function<void()> onClose);

// A form with a title, a text and two answers: "<name>/card/btn_agree" and "<name>/card/btn_refuse".
GameObject& buildConsentForm(World& world, const std::string& name, const std::string& title,
                             const std::string& body, std::function<void()> agree,
                             std::function<void()> refuse);

}  // namespace engine::ads
