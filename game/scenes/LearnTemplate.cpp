#include "game/scenes/LearnTemplate.h"

void registerLearnTemplate(engine::World&) {}
