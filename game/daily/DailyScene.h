#pragma once

namespace engine {
class World;
}

// The scene "Daily": today's streak and reward, the month's calendar with the dates won, the button that
// opens today's puzzle and the way back to the main menu.
void registerDailyScene(engine::World& world);
