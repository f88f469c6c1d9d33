// A write that has returned is on the disk: a game process killed outright in the middle of its writes
// loses none of them, and the file it leaves opens cleanly.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <string>

#include "engine/store/KeyValueStore.h"
#include "engine/store/TemporaryPrefs.h"

namespace engine {
namespace {

// The child writes keys as fast as it can and reports each one on the pipe only after its write returned.
[[noreturn]] void writeUntilKilled(const std::string& path, int reportFd) {
  auto store = KeyValueStore::open(path);
  for (std::int32_t i = 1;; ++i) {
    // Two keys in one transaction, and one on its own, so both kinds of commit are cut short somewhere.
    store->transaction([&] {
      store->setInt("pair.a." + std::to_string(i), i);
      store->setString("pair.b." + std::to_string(i), std::to_string(i));
      return true;
    });
    store->setInt("coins", i);
    if (write(reportFd, &i, sizeof i) != sizeof i) _exit(2);
  }
}

TEST(KeyValueStoreCrash, SigkillMidWriteLosesNothingThatReturned) {
  TemporaryPrefs prefsForTest;
  const std::string path = prefsForTest.directory() + "killed.db";
  int fds[2];
  ASSERT_EQ(pipe(fds), 0);
  pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    close(fds[0]);
    writeUntilKilled(path, fds[1]);
  }
  close(fds[1]);

  // Let a good number of writes land, then kill the writer while it is surely mid-write.
  std::int32_t confirmed = 0;
  std::int32_t next = 0;
  while (confirmed < 40 && read(fds[0], &next, sizeof next) == sizeof next) confirmed = next;
  kill(child, SIGKILL);
  while (read(fds[0], &next, sizeof next) == sizeof next) confirmed = next;
  close(fds[0]);
  int status = 0;
  waitpid(child, &status, 0);
  ASSERT_TRUE(WIFSIGNALED(status)) << "the writer stopped on its own, status " << status;
  ASSERT_GE(confirmed, 40);

  auto store = KeyValueStore::open(path);
  EXPECT_TRUE(store->movedAsidePath().empty()) << "the killed writer's file was found damaged";
  EXPECT_GE(store->getInt("coins"), confirmed);
  for (std::int32_t i = 1; i <= confirmed; ++i) {
    ASSERT_EQ(store->getInt("pair.a." + std::to_string(i), -1), i) << "lost pair " << i;
    ASSERT_EQ(store->getString("pair.b." + std::to_string(i)), std::to_string(i)) << "lost pair " << i;
  }
  // A transaction is never half there: the one the kill cut short is either whole or absent.
  const std::string after = std::to_string(confirmed + 1);
  EXPECT_EQ(store->hasKey("pair.a." + after), store->hasKey("pair.b." + after));
}

}  // namespace
}  // namespace engine
