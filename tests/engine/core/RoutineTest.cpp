// Routine waits and repeating timers on the simulated clock.
#include <gtest/gtest.h>

#include <algorithm>
#include <thread>

#include "engine/core/Random.h"
#include "engine/core/World.h"

using namespace engine;

namespace {

// Runs routines and timers on a clock that moves only when the test advances it, at 60 frames per
// second. The fixture gives each of its tests a new World with one Host; the test starts a routine
// or timer on it, advances the clock and checks when the work ran. Host::note stamps an event with
// the frame count, so order and timing are compared in one list. The Random test stands apart and
// builds its own worlds.
struct Host : Component {
  std::vector<std::string> events;
  void note(const std::string& what) {
    events.push_back(what + "@" + std::to_string(world().time().frameCount));
  }
};

struct RoutineFixture : testing::Test {
  World w;
  // Built from w, so w has to be declared above it.
  Host& host = w.createObject("host").addComponent<Host>();
};

TEST_F(RoutineFixture, OneSecondWaitResumesOnTheFirstFrameAtOrAfterOneSecond) {
  // Starting away from zero shows that the wait counts from the moment it is asked for, not from
  // the world's first frame.
  w.advanceFrames(10);  // start at t = 10/60
  double resumedAt = -1;
  // The routine reaches its captures through the lambda object, so the lambda is kept in a local
  // and not called as a temporary.
  auto wait = [&]() -> Routine {
    const double from = w.time().time;
    co_await seconds(1);
    resumedAt = w.time().time - from;
  };
  host.startRoutine(wait());
  w.advanceFrames(59);
  EXPECT_LT(resumedAt, 0) << "one frame short of a second";
  w.advanceFrames(1);
  EXPECT_DOUBLE_EQ(resumedAt, 1.0);
}

TEST_F(RoutineFixture, RunsAtOnceUpToItsFirstWait) {
  auto r = [&]() -> Routine {
    host.note("before");
    co_await nextFrame();
    host.note("after");
  };
  w.advanceFrames(1);
  host.startRoutine(r());
  // The first event is noted inside startRoutine itself, with no frame in between.
  EXPECT_EQ(host.events, (std::vector<std::string>{"before@1"}));
  w.advanceFrames(1);
  EXPECT_EQ(host.events, (std::vector<std::string>{"before@1", "after@2"}));
}

TEST_F(RoutineFixture, EndOfFrameResumesAfterUpdatesOfTheSameFrame) {
  struct Updater : Component {
    Host* host;
    explicit Updater(Host* h) : host(h) {}
    void update() override { host->note("update"); }
  };
  w.createObject("u").addComponent<Updater>(&host);
  auto r = [&]() -> Routine {
    co_await endOfFrame();
    host.note("end");
    co_await endOfFrame();
    host.note("end");
  };
  host.startRoutine(r());
  w.advanceFrames(2);
  EXPECT_EQ(host.events, (std::vector<std::string>{"update@1", "end@1", "update@2", "end@2"}));
}

TEST_F(RoutineFixture, FixedStepWaitsFollowTheFixedClock) {
  std::vector<double> at;
  auto r = [&]() -> Routine {
    for (int i = 0; i < 3; ++i) {
      co_await nextFixedStep();
      at.push_back(w.time().fixedTime);
    }
  };
  host.startRoutine(r());
  w.advanceSeconds(0.1);
  ASSERT_EQ(at.size(), 3u);
  // A fixed step is 0.02 s, longer than a 1/60 s frame, so the routine follows the steps and not
  // the frames. Repeated addition makes the times inexact, hence the tolerance.
  EXPECT_NEAR(at[0], 0.02, 1e-9);
  EXPECT_NEAR(at[1], 0.04, 1e-9);
  EXPECT_NEAR(at[2], 0.06, 1e-9);
}

TEST_F(RoutineFixture, PendingResultResumesTheFrameAfterItArrives) {
  Pending<std::string> reply;
  std::string got;
  auto r = [&]() -> Routine { got = co_await reply; };
  host.startRoutine(r());
  w.advanceFrames(3);
  EXPECT_EQ(got, "");
  reply.set("ok");
  w.advanceFrames(1);
  EXPECT_EQ(got, "ok");
}

TEST_F(RoutineFixture, StoppingARoutineFromInsideItselfIsSafe) {
  RoutineHandle self;
  int steps = 0;
  auto r = [&]() -> Routine {
    for (;;) {
      // Step 1 runs inside startRoutine, before self is assigned, so the stop waits for step 2,
      // when the handle is valid. The body still runs on to its co_await and is not resumed from
      // there.
      if (++steps == 2) host.stopRoutine(self);
      co_await nextFrame();
    }
  };
  self = host.startRoutine(r());
  w.advanceFrames(5);
  EXPECT_EQ(steps, 2);
  EXPECT_EQ(w.routines().count(), 0u);
}

TEST_F(RoutineFixture, RepeatingTimerCancelledInsideItsOwnRunFiresOnce) {
  int runs = 0;
  // Both timers share the name "pay" and fall due at 5 s. Whichever runs first cancels the pair,
  // so runs ends at 1 and not 2.
  host.invokeRepeating("pay", 5, 5, [&] {
    ++runs;
    host.cancelInvoke("pay");
  });
  // Starting the same timer again before it ran adds a second pending run: cancel clears both.
  host.invokeRepeating("pay", 5, 5, [&] {
    ++runs;
    host.cancelInvoke("pay");
  });
  w.advanceSeconds(4.9);
  EXPECT_EQ(runs, 0);
  w.advanceSeconds(0.2);
  EXPECT_EQ(runs, 1);
  EXPECT_FALSE(host.isInvoking("pay"));
  w.advanceSeconds(20);
  EXPECT_EQ(runs, 1);
}

TEST_F(RoutineFixture, RepeatingTimerKeepsItsIntervalAndDiesWithItsOwner) {
  std::vector<int64_t> frames;
  host.invokeRepeating("tick", 1, 0.5, [&] { frames.push_back(w.time().frameCount); });
  w.advanceSeconds(2.05);
  // 1 s is frame 60, and every 0.5 s adds 30 frames; the next run would be frame 150, past the
  // 2.05 s advanced here.
  EXPECT_EQ(frames, (std::vector<int64_t>{60, 90, 120}));
  w.destroy(host.gameObject());
  w.advanceSeconds(2);
  EXPECT_EQ(frames.size(), 3u);
}

TEST_F(RoutineFixture, MainThreadQueueRunsPostedCallsAtTheNextFrame) {
  int calls = 0;
  std::thread other([&] { w.post([&] { ++calls; }); });
  // Joining first guarantees that the call has been posted, so a count of 0 shows it is waiting
  // for a frame.
  other.join();
  EXPECT_EQ(calls, 0);
  w.advanceFrames(1);
  EXPECT_EQ(calls, 1);
}

TEST(Random, RangesAreInBoundsAndRepeatableFromTheWorldsSeed) {
  World w;
  // Each call makes a new generator, which takes its seed from the world's sequence and not from
  // an argument.
  auto draw = [] {
    Random r;
    std::vector<int> v;
    for (int i = 0; i < 200; ++i) v.push_back(r.range(10, 30));
    return v;
  };
  w.setRandomSeed(7);
  auto a = draw();
  EXPECT_NE(draw(), a) << "the next generator takes the next seed";
  w.setRandomSeed(7);
  EXPECT_EQ(draw(), a);
  {
    World other;
    other.setRandomSeed(7);
    EXPECT_EQ(draw(), a) << "another world with the same seed repeats the same sequence";
  }
  // 200 draws over the 20 values 10 to 29 are enough for this seed to reach both ends.
  EXPECT_EQ(*std::min_element(a.begin(), a.end()), 10);
  EXPECT_EQ(*std::max_element(a.begin(), a.end()), 29) << "upper bound excluded, reached below it";

  Random f(1);
  for (int i = 0; i < 1000; ++i) {
    float x = f.range(-1.0f, 1.0f);
    ASSERT_GE(x, -1.0f);
    // Unlike the integer range, the float range may return its upper bound.
    ASSERT_LE(x, 1.0f);
  }
  EXPECT_EQ(Random(3).range(5, 5), 5) << "empty range";
}

}  // namespace
