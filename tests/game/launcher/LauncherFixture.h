// A game with a launcher of our own and its Steps_parent, steps added by the test, and an
// assets root of our own for pictures: a folder under the temporary directory, removed afterwards.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/ArabicText.h"
#include "game/Script_main/Step.h"
#include "game/Script_main/WebsManger.h"
#include "tests/game/GameFixture.h"

class LauncherFixture : public GameFixture {
 protected:
  void SetUp() override {
    startGame();
    // A scene of our own in place of the map, so that only this launcher is about.
    world.registerScene(kScene, [](engine::World&) {});
    openScene(kScene);
    // A tutorial overlay we can count, in place of the real one.
    world.registerTemplate("LauncherTestLearn",
                           [](engine::World& w, engine::GameObject* parent) -> engine::GameObject& {
                             return w.createObject("LauncherTestLearn", parent);
                           });
    frame().LearnMangerPref = "LauncherTestLearn";
    engine::GameObject& root = world.createObject("WebsManger");
    stepsParent = &world.createObject("Steps_parent", &root);
    launcher = &root.addComponent<WebsManger>();
    launcher->Steps_parent = stepsParent;
    world.advanceFrames(1);
  }
  void TearDown() override {
    if (!assetsRoot.empty()) std::filesystem::remove_all(assetsRoot);
  }

  // Adds the next step; returns its number.
  int addStep(int type, int img_url, const std::string& json) {
    stepsParent->addChild(std::to_string(stepsParent->childCount() + 1))
        .addComponent<Step>(type, img_url, json);
    return static_cast<int>(stepsParent->childCount());
  }
  // Adds steps until the next one is `id`.
  void padTo(int id) {
    while (static_cast<int>(stepsParent->childCount()) < id - 1) addStep(3, 0, "");
  }

  // Points the resources at a fresh root holding a small picture at each relative path (no extension).
  void usePictures(std::initializer_list<std::string> paths) {
    const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
    assetsRoot =
        std::filesystem::temp_directory_path() /
        ("huruf-launcher-" + std::to_string(::getpid()) + "-" + test->test_suite_name() + "-" + test->name());
    std::filesystem::remove_all(assetsRoot);
    for (const std::string& path : paths) {
      const std::filesystem::path file = assetsRoot / (path + ".png");
      std::filesystem::create_directories(file.parent_path());
      writePng(file);
    }
    std::filesystem::create_directories(assetsRoot);
    world.service<engine::Resources>().setRoot(assetsRoot.string());
  }

  std::string title() { return frame().text_step_type->text(); }
  int tutorialOverlays() {
    int count = 0;
    for (auto* root : world.roots())
      if (root->name() == "LauncherTestLearn" && !root->destroying()) ++count;
    return count;
  }

  static constexpr const char* kScene = "LauncherTestMap";
  engine::GameObject* stepsParent = nullptr;
  WebsManger* launcher = nullptr;
  std::filesystem::path assetsRoot;

 private:
  // A 2 x 2 red PNG.
  static void writePng(const std::filesystem::path& file) {
    static const unsigned char png[] = {
        0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a, 0x00, 0x00, 0x00, 0x0d, 0x49, 0x48, 0x44,
        0x52, 0x00, 0x00, 0x00, 0x02, 0x00, 0x00, 0x00, 0x02, 0x08, 0x06, 0x00, 0x00, 0x00, 0x72,
        0xb6, 0x0d, 0x24, 0x00, 0x00, 0x00, 0x11, 0x49, 0x44, 0x41, 0x54, 0x78, 0x9c, 0x63, 0xf8,
        0xcf, 0xc0, 0xf0, 0x1f, 0x84, 0x19, 0x60, 0x0c, 0x00, 0x47, 0xca, 0x07, 0xf9, 0x67, 0x59,
        0x6e, 0xb7, 0x00, 0x00, 0x00, 0x00, 0x49, 0x45, 0x4e, 0x44, 0xae, 0x42, 0x60, 0x82};
    std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(png), sizeof png);
  }
};
