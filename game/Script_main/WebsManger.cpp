#include "game/Script_main/WebsManger.h"

#include <string>
#include <utility>
#include <variant>

#include "engine/app/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/ui/ArabicText.h"
#include "game/Script_main/LevelValidation.h"
#include "game/Script_main/Manger_base.h"
#include "game/Script_main/Step.h"
#include "game/puzzles/crossword/Manger1.h"
#include "game/puzzles/four_pictures/Manger4.h"
#include "game/puzzles/question_segments/Manger6.h"
#include "game/puzzles/quick_question/Manger19.h"
#include "game/puzzles/scattered_letters/Manger2.h"

namespace {

std::string partFolder(int id) {
  if (id < 101) return "part1";
  if (id <= 200) return "part2";
  return "part3";
}

struct Launch {
  const char* title;
  const char* scene;
};

Launch launchOf(int type) {
  switch (type) {
    case 1:
      return {" - الكلمات المتقاطعة", "Game1"};
    case 2:
      return {" - أحرف مبعثرة", "Game2"};
    case 3:
      return {" - توصيل الحروف", "Game3"};
    case 4:
      return {" - أربع صور", "Game4"};
    case 6:
      return {" - مقاطع أسئلة", "Game6"};
    case 19:
      return {" - سؤال سريع", "Game19"};
    default:
      return {nullptr, nullptr};
  }
}

}  // namespace

void WebsManger::start() {
  if (Manger_base::instance && Manger_base::instance->text_step_type)
    Manger_base::instance->text_step_type->setText("");
}

bool WebsManger::startStep(int id) {
  const std::string stepName = "Step " + std::to_string(id);
  const auto refuse = [&](const std::string& reason) {
    engine::log::error(stepName + " refused: " + reason);
    return false;
  };
  const std::string part = partFolder(id);

  if (!Steps_parent) return refuse("the launcher has no Steps_parent");
  const std::size_t count = Steps_parent->childCount();
  if (id < 1 || static_cast<std::size_t>(id) > count)
    return refuse("there is no such step; the map has " + std::to_string(count));
  const Step* step = Steps_parent->child(static_cast<std::size_t>(id) - 1).getComponent<Step>();
  if (!step) return refuse("its object carries no Step");

  // Everything is read and checked before the frame, the hand-over fields or the scene are touched.
  ParsedLevel level = readLevel(step->type, step->json, stepName);
  if (!level) return refuse(level.fault);
  engine::Resources& resources = world().service<engine::Resources>();
  if (const auto* quick = std::get_if<web_item_Ramadan>(&level.record); quick && quick->isImg == 1) {
    // The puzzle shows this picture in place of the clue; without it the question has no clue at all.
    const std::string picture = "new/web19/img" + quick->ImgUrl;
    if (resources.resolve(picture, {".png", ".webp", ".jpg"}, true).empty())
      return refuse("its picture " + picture + " is missing");
  }

  const Launch launch = launchOf(step->type);
  if (Manger_base* frame = Manger_base::instance.get()) {
    frame->now_step = id;
    frame->checkLearn();
    if (frame->text_step_type) frame->text_step_type->setText(std::to_string(id) + launch.title);
  }

  const std::string pictureSet = std::to_string(step->img_url);
  switch (step->type) {
    case 1: {
      Manger1::w = std::get<web_item1>(std::move(level.record));
      const std::size_t questions = Manger1::w.qus.size();
      Manger1::myTexture.assign(questions, nullptr);
      for (std::size_t i = 0; i < questions; ++i) {
        // A question without a picture is normal for a crossword (its clue shows alone): no error.
        const std::string picture = part + "/type1/web" + pictureSet + "/img" + std::to_string(i + 1);
        if (resources.resolve(picture, {".png", ".webp", ".jpg"}, true).empty())
          engine::log::info(stepName + ": no picture '" + picture + "' for question " + std::to_string(i + 1) +
                            "; its clue shows alone");
        else
          Manger1::myTexture[i] = resources.texture(picture);
      }
      break;
    }
    case 2:
      Manger2::web = std::get<web_item2>(std::move(level.record));
      Manger2::myTexture = resources.texture(part + "/type2/img" + pictureSet);
      break;
    case 4:
      Manger4::w = std::get<web_item4>(std::move(level.record));
      for (std::size_t k = 0; k < Manger4::myTexture.size(); ++k)
        Manger4::myTexture[k] =
            resources.texture(part + "/type4/web" + pictureSet + "/img" + std::to_string(k + 1));
      break;
    case 6:
      Manger6::web = std::get<web_item6>(std::move(level.record));
      break;
    case 19:
      Manger19::web = std::get<web_item_Ramadan>(std::move(level.record));
      break;
    default:
      break;
  }
  // Pictures load synchronously, so the crossword's "after the last picture" is simply now.
  world().loadScene(launch.scene);
  return true;
}
