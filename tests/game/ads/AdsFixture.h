// A game whose adverts come from the local service with the given options (answers at once unless the
// options set a latency), started on "Main" with the consent flow run through.
#pragma once

#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/services/LocalAdService.h"
#include "engine/ui/Button.h"
#include "game/Script_main/AdsManger.h"
#include "game/Script_main/StoredKeys.h"
#include "tests/game/GameFixture.h"

class AdsFixture : public GameFixture {
 protected:
  void startWith(const std::string& options, int frontier = 0) {
    auto parsed = engine::ads::parseLocalAdOptions("latency=0,interval=0,grace=0," + options);
    ASSERT_EQ(parsed.error, "");
    service = engine::ads::LocalAdService::make(world, parsed.options);
    world.service<engine::ads::Advertising>().use(service, service);
    if (frontier) stored::step.write(store(), frontier);
    startGame();
    world.advanceFrames(4);
  }

  AdsManger& ads() { return required(AdsManger::instance.get(), "no AdsManger"); }
  bool shown(engine::Ref<engine::GameObject> Manger_base::*panel) {
    return (frame().*panel) && (frame().*panel)->activeSelf();
  }
  // Presses a button of the advert or form on screen ("btn_close", "card/btn_agree").
  void press(const std::string& path) {
    engine::GameObject* o = &required(service->screen(), "nothing on screen");
    size_t start = 0;
    while (o && start <= path.size()) {
      const size_t slash = path.find('/', start);
      o = o->childNamed(path.substr(start, slash == std::string::npos ? std::string::npos : slash - start));
      if (slash == std::string::npos) break;
      start = slash + 1;
    }
    required(required(o, path + " not on screen").getComponent<engine::Button>(), path + " is no button")
        .click();
    world.advanceFrames(2);
  }

  engine::LogCapture log;
  std::shared_ptr<engine::ads::LocalAdService> service;
};
