// The daily puzzle's won dates travel with the cloud save: the sync sends this device's dates and merges
// in the account's (a union; the streak is recomputed from the dates).
#pragma once

namespace engine {
class World;
}

void linkDailyToCloudSync(engine::World& world);
