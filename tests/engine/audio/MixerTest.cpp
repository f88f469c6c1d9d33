#include <SDL.h>
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "engine/audio/Mixer.h"
#include "engine/core/Log.h"
#include "tests/engine/audio/AudioTestUtil.h"

namespace engine {
namespace {

constexpr int kRate = AudioClip::kRate;

std::shared_ptr<const AudioClip> tone(double hz, double seconds, float amplitude = 0.5f) {
  return AudioClip::fromSamples("tone", test::sine(hz, seconds, kRate, 1, amplitude), 1, kRate);
}

// A constant level: resampling keeps it exact, so gains and sums read off directly.
std::shared_ptr<const AudioClip> level(float value, int frames) {
  return AudioClip::fromSamples("level", std::vector<float>(static_cast<std::size_t>(frames), value), 1,
                                kRate);
}

// Frames of a stereo mix that are not silent.
int soundingFrames(const std::vector<float>& mix) {
  int n = 0;
  for (std::size_t i = 0; i < mix.size(); i += 2) n += (mix[i] != 0.0f || mix[i + 1] != 0.0f) ? 1 : 0;
  return n;
}

class MixerTest : public ::testing::Test {
 protected:
  Mixer mixer;
  Mixer::SourceId source = mixer.createSource();
};

TEST_F(MixerTest, PitchScalesTheFrequency) {
  for (float pitch : {1.0f, 1.2f, 0.5f, 2.0f, 0.8f}) {
    SCOPED_TRACE(pitch);
    mixer.setPitch(source, pitch);
    mixer.play(source, tone(440, 3.0));
    const auto out = test::render(mixer, kRate);
    EXPECT_NEAR(test::frequency(out, 2, kRate, 0), 440.0 * pitch, 440.0 * pitch * 0.01);
    EXPECT_NEAR(test::frequency(out, 2, kRate, 1), 440.0 * pitch, 440.0 * pitch * 0.01);
  }
}

TEST_F(MixerTest, PitchChangeReachesAOneShotAlreadySounding) {
  mixer.playOneShot(source, tone(440, 3.0));
  const auto before = test::render(mixer, kRate / 2);
  mixer.setPitch(source, 1.5f);
  const auto after = test::render(mixer, kRate / 2);
  mixer.setPitch(source, 1.2f);
  const auto later = test::render(mixer, kRate / 2);
  EXPECT_NEAR(test::frequency(before, 2, kRate), 440.0, 4.4);
  EXPECT_NEAR(test::frequency(after, 2, kRate), 660.0, 6.6);
  EXPECT_NEAR(test::frequency(later, 2, kRate), 528.0, 5.28);
}

TEST_F(MixerTest, OverlappingOneShotsSum) {
  const auto a = tone(440, 0.5, 0.3f);
  const auto b = tone(660, 0.5, 0.3f);
  const int offset = 1000;
  auto renderWith = [&](bool playA, bool playB) {
    Mixer m;
    const auto s = m.createSource();
    if (playA) m.playOneShot(s, a);
    auto out = test::render(m, offset);
    if (playB) m.playOneShot(s, b);
    const auto rest = test::render(m, kRate);
    out.insert(out.end(), rest.begin(), rest.end());
    return out;
  };
  const auto onlyA = renderWith(true, false);
  const auto onlyB = renderWith(false, true);
  const auto both = renderWith(true, true);
  ASSERT_EQ(both.size(), onlyA.size());
  for (std::size_t i = 0; i < both.size(); ++i) ASSERT_NEAR(both[i], onlyA[i] + onlyB[i], 1e-6f) << i;
  EXPECT_GT(soundingFrames(onlyB), 0);
}

TEST_F(MixerTest, GainIsSourceVolumeTimesOneShotScaleTimesMaster) {
  mixer.setVolume(source, 0.5f);
  mixer.setMasterVolume(0.5f);
  mixer.playOneShot(source, level(0.8f, 1000), 0.5f);
  mixer.play(source, level(0.4f, 1000));
  const auto out = test::render(mixer, 100);
  // 0.5 * 0.5 * (0.8 * 0.5 + 0.4)
  EXPECT_FLOAT_EQ(out[50], 0.2f);
  EXPECT_FLOAT_EQ(out[51], 0.2f);
}

TEST_F(MixerTest, OutputIsClampedToFullScale) {
  const auto other = mixer.createSource();
  mixer.playOneShot(source, level(0.75f, 100));
  mixer.playOneShot(source, level(0.75f, 100));
  mixer.playOneShot(other, level(-0.75f, 200));
  mixer.playOneShot(other, level(-0.75f, 200));
  mixer.playOneShot(other, level(-0.75f, 200));
  const auto out = test::render(mixer, 200);
  EXPECT_EQ(out[20], -0.75f);      // 1.5 - 2.25: the sum is in range though each source alone is not
  EXPECT_EQ(out[2 * 150], -1.0f);  // the negative source alone goes past full scale
}

// A voice sounds for its clip's length divided by its pitch, then goes silent and is dropped.
TEST_F(MixerTest, FinishedVoicesStopAfterTheirLengthAtTheirPitch) {
  struct Case {
    float pitch;
    int soundingFrames;
  };
  // A 1000-frame clip: frame i reads the clip at i * pitch, which is inside it while below 1000.
  for (const Case c : {Case{1.0f, 1000}, Case{2.0f, 500}, Case{0.5f, 2000}, Case{1.2f, 834}}) {
    for (bool oneShot : {false, true}) {
      SCOPED_TRACE(std::to_string(c.pitch) + (oneShot ? " one-shot" : " main"));
      mixer.setPitch(source, c.pitch);
      if (oneShot) {
        mixer.playOneShot(source, level(0.5f, 1000));
      } else {
        mixer.play(source, level(0.5f, 1000));
        EXPECT_TRUE(mixer.isPlaying(source));
      }
      const auto out = test::render(mixer, 4000, 300);
      EXPECT_EQ(soundingFrames(out), c.soundingFrames);
      EXPECT_NE(out[2 * (c.soundingFrames - 1)], 0.0f);
      EXPECT_EQ(out[2 * c.soundingFrames], 0.0f);
      EXPECT_FALSE(mixer.isPlaying(source));
      EXPECT_EQ(mixer.voiceCount(), 0);
    }
  }
}

TEST_F(MixerTest, LoopingMainClipRepeatsUntilTheFlagIsCleared) {
  mixer.setLoop(source, true);
  // 441 frames hold exactly 4 cycles of 400 Hz, so the loop joins without a step.
  mixer.play(source, tone(400, 0.01));
  const auto looped = test::render(mixer, kRate);
  EXPECT_TRUE(mixer.isPlaying(source));
  EXPECT_NEAR(test::frequency(looped, 2, kRate), 400.0, 4.0);
  float lastPeak = 0.0f;
  for (std::size_t i = looped.size() - 2 * 441; i < looped.size(); ++i)
    lastPeak = std::max(lastPeak, looped[i]);
  EXPECT_NEAR(lastPeak, 0.5f, 0.01f);

  mixer.setLoop(source, false);
  const auto tail = test::render(mixer, 1000);
  EXPECT_FALSE(mixer.isPlaying(source));
  EXPECT_LE(soundingFrames(tail), 441);
  EXPECT_EQ(soundingFrames(test::render(mixer, 100)), 0);
}

TEST_F(MixerTest, StopPlayAndDestroyControlWhatSounds) {
  // stop() silences the main clip and the one-shots alike.
  mixer.play(source, level(0.25f, 10000));
  mixer.playOneShot(source, level(0.25f, 10000));
  EXPECT_EQ(test::render(mixer, 10)[0], 0.5f);
  mixer.stop(source);
  EXPECT_FALSE(mixer.isPlaying(source));
  EXPECT_EQ(soundingFrames(test::render(mixer, 100)), 0);

  // play() replaces the main clip rather than layering it.
  mixer.play(source, level(0.25f, 10000));
  mixer.play(source, level(0.125f, 10000));
  EXPECT_EQ(test::render(mixer, 10)[0], 0.125f);
  EXPECT_EQ(mixer.voiceCount(), 1);

  // A null clip (a failed load) stops the main clip quietly.
  {
    LogCapture log;
    mixer.play(source, nullptr);
    mixer.playOneShot(source, nullptr);
    EXPECT_TRUE(log.lines().empty());
  }
  EXPECT_FALSE(mixer.isPlaying(source));

  // Destroying a source silences it; its id is dead from then on and only play calls say so.
  const auto other = mixer.createSource();
  EXPECT_NE(other, source);
  mixer.play(source, level(0.25f, 10000));
  mixer.playOneShot(other, level(0.25f, 10000));
  mixer.destroySource(source);
  EXPECT_EQ(test::render(mixer, 10)[0], 0.25f);
  LogCapture log;
  mixer.setPitch(source, 2.0f);
  mixer.stop(source);
  EXPECT_FALSE(mixer.isPlaying(source));
  mixer.play(source, level(0.25f, 100));
  mixer.playOneShot(source, level(0.25f, 100));
  EXPECT_EQ(log.lines().size(), 2u);
  EXPECT_TRUE(log.containsError("createSource"));
  EXPECT_EQ(test::render(mixer, 10)[0], 0.25f);
}

TEST_F(MixerTest, OutOfRangeSettingsAreClampedOrIgnored) {
  mixer.setPitch(source, 0.0f);
  EXPECT_EQ(mixer.pitch(source), Mixer::kMinPitch);
  mixer.setPitch(source, 100.0f);
  EXPECT_EQ(mixer.pitch(source), Mixer::kMaxPitch);
  mixer.setPitch(source, std::nanf(""));
  EXPECT_EQ(mixer.pitch(source), Mixer::kMaxPitch);
  mixer.setVolume(source, 3.0f);
  EXPECT_EQ(mixer.volume(source), 1.0f);
  mixer.setVolume(source, -1.0f);
  EXPECT_EQ(mixer.volume(source), 0.0f);
}

TEST_F(MixerTest, ABusySourceKeepsOnlyItsNewestOneShots) {
  for (int i = 0; i < Mixer::kMaxOneShotsPerSource + 10; ++i) mixer.playOneShot(source, level(0.01f, 10000));
  EXPECT_EQ(mixer.voiceCount(), Mixer::kMaxOneShotsPerSource);
}

// The audio thread mixes while the main thread plays, retunes and destroys sources.
TEST_F(MixerTest, MixingOnAnotherThreadWhileTheMainThreadPlays) {
  std::atomic<bool> done = false;
  std::thread audio([&] {
    std::vector<float> block(2 * 256);
    while (!done) mixer.mix(block.data(), 256);
  });
  const auto clip = tone(440, 0.01);
  for (int i = 0; i < 2000; ++i) {
    const auto s = mixer.createSource();
    mixer.play(s, clip);
    mixer.playOneShot(s, clip);
    mixer.setPitch(s, 0.5f + static_cast<float>(i % 10) / 5.0f);
    if (i % 3 == 0) mixer.destroySource(s);
    if (i % 7 == 0) mixer.stop(s);
  }
  done = true;
  audio.join();
  std::vector<float> block(2 * 1024);
  for (int i = 0; i < 10; ++i) mixer.mix(block.data(), 1024);
  EXPECT_EQ(mixer.voiceCount(), 0);
}

TEST(MixerDevice, AMissingAudioDriverLeavesTheGameSilentButRunning) {
  // Override priority, so a driver chosen in the environment (a headless CI's "dummy") cannot win.
  SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "huruf-no-such-driver", SDL_HINT_OVERRIDE);
  Mixer mixer;
  {
    LogCapture log;
    EXPECT_FALSE(mixer.openDevice());
    EXPECT_FALSE(mixer.deviceOpen());
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_TRUE(log.containsError("without sound"));
  }
  SDL_ResetHint(SDL_HINT_AUDIODRIVER);
  const auto s = mixer.createSource();
  mixer.play(s, level(0.5f, 100));
  EXPECT_EQ(test::render(mixer, 10)[0], 0.5f);
}

}  // namespace
}  // namespace engine
