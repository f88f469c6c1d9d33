/*
 * Lets a world build the puzzle hint overlay from a template.
 */
#pragma once

namespace engine {
class World;
}

/* Registers it as "LearnMangerPref"; its panels start inactive. */
void registerLearnTemplate(engine::World& world);
