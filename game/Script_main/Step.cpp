/*
 * Takes the level text by value and moves it into the field, which spares a second copy.
 */
#include "game/Script_main/Step.h"

#include <utility>

Step::Step(int stepType, int pictureSet, std::string levelJson)
    : type(stepType), img_url(pictureSet), json(std::move(levelJson)) {}
