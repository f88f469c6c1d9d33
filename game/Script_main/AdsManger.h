// AdsManger: the advertising manager, kept through every scene. Until the advertising service is linked
// in, an interstitial is never ready (the map opens at once) and no rewarded video is ever ready (the
// no-video notice shows).
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class AdsManger : public engine::Component {
 public:
  static engine::Ref<AdsManger> instance;

  // Opens the map, after an interstitial advert when one is shown.
  void showInterstitial();
  // Offers a rewarded video for a hint.
  void showVideo();

 protected:
  void awake() override;
};
