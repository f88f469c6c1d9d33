// A game killed in the middle of a frontier win's wipe: on the next start the store holds the state from
// before the win or the state after it, never a wiped store without the frontier and the balance.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>

#include "engine/app/Resources.h"
#include "engine/core/World.h"
#include "engine/store/KeyValueStore.h"
#include "engine/store/Prefs.h"
#include "engine/store/TemporaryPrefs.h"
#include "game/app/GameContent.h"
#include "game/Script_main/Manger_base.h"

namespace {

[[noreturn]] void winUntilKilled(const std::string& path, int reportFd) {
  std::shared_ptr<engine::KeyValueStore> store = engine::KeyValueStore::open(path);
  engine::World world;
  world.service<engine::Prefs>().use(store);
  world.service<engine::Resources>().setRoot(HURUF_SOURCE_DIR "/assets");
  registerGameContent(world);
  world.registerScene("Map", [](engine::World&) {});
  world.loadScene("Main");
  world.advanceFrames(2);
  Manger_base& frame = *Manger_base::instance;
  frame.total_step_count = 1 << 30;
  for (;;) {
    // Some saved state of the level being played, then its win.
    for (int cell = 0; cell < 30; ++cell) store->setInt("square" + std::to_string(cell), 1);
    const int step = store->getInt("step", 1);
    frame.now_step = step;
    frame.won();
    if (write(reportFd, &step, sizeof step) != sizeof step) _exit(2);
  }
}

TEST(WonCrashTest, KilledDuringTheWipeLosesNeitherFrontierNorBalance) {
  engine::TemporaryPrefs prefsForTest;
  const std::string path = prefsForTest.directory() + "won.db";
  int fds[2];
  ASSERT_EQ(pipe(fds), 0);
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    close(fds[0]);
    winUntilKilled(path, fds[1]);
  }
  close(fds[1]);
  int won = 0, next = 0;
  while (won < 25 && read(fds[0], &next, sizeof next) == sizeof next) won = next;
  kill(child, SIGKILL);
  while (read(fds[0], &next, sizeof next) == sizeof next) won = next;
  close(fds[0]);
  int status = 0;
  waitpid(child, &status, 0);
  ASSERT_TRUE(WIFSIGNALED(status));

  auto store = engine::KeyValueStore::open(path);
  const auto keys = store->keys();
  for (const char* key : {"step", "coins", "review", "follow"})
    EXPECT_TRUE(std::find(keys.begin(), keys.end(), key) != keys.end()) << key << " lost by the kill";
  // The last win that returned is kept; the one cut short is either whole or not there.
  const int step = store->getInt("step");
  EXPECT_TRUE(step == won + 1 || step == won + 2) << "frontier " << step << " after " << won << " wins";
  EXPECT_GE(store->getInt("coins"), 100 + 10 * (won - 1));
}

}  // namespace
