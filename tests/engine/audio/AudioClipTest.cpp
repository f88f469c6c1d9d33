/*
 * Checks that audio from memory or from a WAV file becomes a clip in the mixer's one format, 44100
 * Hz stereo floats, and that bad input gives null and one logged error. The fromSamples tests pass
 * vectors straight in, while the loadWav tests first write real files into a folder of their own.
 * Pitch is measured back from the converted samples with the shared signal helpers, so the
 * resampler is judged by what would be heard.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Log.h"
#include "tests/engine/audio/AudioTestUtil.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

constexpr int kRate = AudioClip::kRate;

// A fresh folder per test for the WAV files the tests write, removed afterwards.
class WavFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    // The process id too: the same test may run at once in another build of the tree.
    dir_ = fs::temp_directory_path() / ("huruf-audio-" + std::to_string(::getpid()) + "-" + info->name());
    // Clears what a killed run with the same process id may have left, since TearDown would not
    // have run for it.
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }

  // Writes a canonical 16-bit PCM WAV file.
  std::string writePcm16(const std::string& name, const std::vector<float>& samples, int channels, int rate) {
    const std::string path = (dir_ / name).string();
    std::ofstream f(path, std::ios::binary);
    // WAV numbers are little-endian. Shifting the bytes out one by one gives that order on
    // whatever machine runs the test.
    auto u32 = [&](std::uint32_t v) {
      for (int i = 0; i < 4; ++i) f.put(static_cast<char>((v >> (8 * i)) & 0xff));
    };
    auto u16 = [&](std::uint16_t v) {
      f.put(static_cast<char>(v & 0xff));
      f.put(static_cast<char>(v >> 8));
    };
    const auto dataBytes = static_cast<std::uint32_t>(samples.size() * 2);
    f.write("RIFF", 4);
    // The RIFF size leaves out its own first 8 bytes: 4 for WAVE, 24 for the fmt chunk and 8 for
    // the data header make 36, then the samples.
    u32(36 + dataBytes);
    f.write("WAVEfmt ", 8);
    u32(16);
    u16(1);  // PCM
    u16(static_cast<std::uint16_t>(channels));
    u32(static_cast<std::uint32_t>(rate));
    // Bytes per second: 44100 Hz stereo gives 44100 * 2 * 2 = 176400. The next field is the bytes
    // in one frame, 4 for stereo.
    u32(static_cast<std::uint32_t>(rate * channels * 2));
    u16(static_cast<std::uint16_t>(channels * 2));
    u16(16);
    f.write("data", 4);
    u32(dataBytes);
    // Samples must lie within -1 to 1, or the 16-bit cast would not hold them. For example, 0.5
    // becomes 16383.5 and is rounded to 16384.
    for (float s : samples)
      u16(static_cast<std::uint16_t>(static_cast<std::int16_t>(std::lround(s * 32767.0f))));
    return path;
  }

  // Takes a std::string so that the bytes may include zeros, as a WAV header does.
  std::string writeBytes(const std::string& name, const std::string& bytes) {
    const std::string path = (dir_ / name).string();
    std::ofstream(path, std::ios::binary) << bytes;
    return path;
  }

  fs::path dir_;
};

float peak(const std::vector<float>& samples) {
  float p = 0.0f;
  for (float s : samples) p = std::max(p, std::abs(s));
  return p;
}

// Whatever the input layout, a clip comes out as 44100 Hz stereo with its duration, pitch and level kept
// and a mono signal on both channels.
TEST(AudioClip, FromSamplesConvertsToMixerFormat) {
  struct Case {
    int channels;
    int rate;
  };
  // Covers a rate that needs no resampling, rates to be raised and one to be lowered, with both
  // channel counts.
  for (const Case c : {Case{1, 44100}, Case{2, 44100}, Case{1, 22050}, Case{2, 48000}, Case{1, 8000}}) {
    SCOPED_TRACE("channels " + std::to_string(c.channels) + " rate " + std::to_string(c.rate));
    const auto clip =
        AudioClip::fromSamples("tone", test::sine(440, 1.0, c.rate, c.channels), c.channels, c.rate);
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->name(), "tone");
    EXPECT_NEAR(clip->length(), 1.0, 0.002);
    EXPECT_NEAR(test::frequency(clip->samples(), 2, kRate, 0), 440.0, 440.0 * 0.002);
    EXPECT_NEAR(test::frequency(clip->samples(), 2, kRate, 1), 440.0, 440.0 * 0.002);
    // The sine helper's default amplitude is 0.5, so this shows the level was kept.
    EXPECT_NEAR(peak(clip->samples()), 0.5f, 0.02f);
  }
}

TEST(AudioClip, FromSamplesKeepsStereoChannelsApart) {
  std::vector<float> samples;
  for (int i = 0; i < 100; ++i) {
    samples.push_back(0.25f);
    samples.push_back(-0.5f);
  }
  // The rate is already the mixer's, so nothing is resampled and the values can be compared
  // exactly. The 200 values make 100 frames.
  const auto clip = AudioClip::fromSamples("split", samples, 2, kRate);
  ASSERT_NE(clip, nullptr);
  ASSERT_EQ(clip->frames(), 100);
  EXPECT_EQ(clip->samples()[0], 0.25f);
  EXPECT_EQ(clip->samples()[1], -0.5f);
}

TEST(AudioClip, FromSamplesRejectsLayoutsItCannotPlay) {
  struct Case {
    const char* name;
    std::vector<float> samples;
    int channels;
    int rate;
  };
  // Each case breaks one rule only. 60 values split evenly into 6 channels, so "surround" fails
  // for its channel count, while 61 values on 2 channels leave half a frame over.
  const std::vector<Case> cases = {
      {"surround", std::vector<float>(60, 0.0f), 6, kRate},
      {"no-channels", std::vector<float>(60, 0.0f), 0, kRate},
      {"no-rate", std::vector<float>(60, 0.0f), 1, 0},
      {"half-frame", std::vector<float>(61, 0.0f), 2, kRate},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    LogCapture log;
    EXPECT_EQ(AudioClip::fromSamples(c.name, c.samples, c.channels, c.rate), nullptr);
    EXPECT_EQ(log.lines().size(), 1u);
    EXPECT_TRUE(log.containsError(c.name));
  }
}

TEST(AudioClip, FromSamplesSilencesNonFiniteSamples) {
  const std::vector<float> samples = {0.5f, std::nanf(""), INFINITY, -0.5f};
  const auto clip = AudioClip::fromSamples("glitch", samples, 1, kRate);
  ASSERT_NE(clip, nullptr);
  // Four mono samples become eight values, each written to left and right. The NaN and the
  // infinity turn to zero and their neighbours stay untouched.
  const std::vector<float> expected = {0.5f, 0.5f, 0.0f, 0.0f, 0.0f, 0.0f, -0.5f, -0.5f};
  EXPECT_EQ(clip->samples(), expected);
}

TEST_F(WavFiles, LoadsMono16BitAndResamplesTo44100Stereo) {
  const std::string path = writePcm16("tone.wav", test::sine(440, 1.5, 22050, 1), 1, 22050);
  LogCapture log;
  const auto clip = AudioClip::loadWav(path);
  ASSERT_NE(clip, nullptr);
  EXPECT_TRUE(log.lines().empty());
  EXPECT_EQ(clip->name(), path);
  // Length in seconds survives the doubling of the rate (within a couple of frames of the resampler edge).
  EXPECT_NEAR(clip->frames(), 66150, 4);
  // The margin of 0.0001 s is about 4.4 frames at 44100 Hz, in step with the 4 frames allowed
  // above.
  EXPECT_NEAR(clip->length(), 1.5, 0.0001);
  EXPECT_NEAR(test::frequency(clip->samples(), 2, kRate, 0), 440.0, 440.0 * 0.002);
  EXPECT_NEAR(peak(clip->samples()), 0.5f, 0.02f);
  for (int i = 0; i < clip->frames(); ++i) ASSERT_EQ(clip->samples()[2 * i], clip->samples()[2 * i + 1]) << i;
}

TEST_F(WavFiles, LoadsStereoWavWithoutConversionLoss) {
  std::vector<float> samples;
  for (int i = 0; i < 441; ++i) {
    samples.push_back(0.5f);
    samples.push_back(-0.25f);
  }
  const auto clip = AudioClip::loadWav(writePcm16("stereo.wav", samples, 2, kRate));
  ASSERT_NE(clip, nullptr);
  ASSERT_EQ(clip->frames(), 441);
  // Index 100 is the left sample of frame 50 and 101 the right one. The margin leaves room for
  // 16-bit rounding, whose step is about 0.00003.
  EXPECT_NEAR(clip->samples()[100], 0.5f, 1e-4f);
  EXPECT_NEAR(clip->samples()[101], -0.25f, 1e-4f);
}

TEST_F(WavFiles, MissingOrBrokenFileGivesNullAndOneErrorNamingThePath) {
  struct Case {
    const char* what;
    std::string path;
  };
  // The cut file ends after the fmt tag, though its header promises 36 more bytes. Its length of
  // 16 is given explicitly because the zero bytes would otherwise end the text early.
  const std::vector<Case> cases = {
      {"missing", (dir_ / "no-such-sound.wav").string()},
      {"not a wav", writeBytes("notes.wav", "these are not the samples you are looking for")},
      {"cut short", writeBytes("cut.wav", std::string("RIFF\x24\x00\x00\x00WAVEfmt ", 16))},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Begins after the files are written and afresh for each case, so the single line counted
    // comes from this load.
    LogCapture log;
    EXPECT_EQ(AudioClip::loadWav(c.path), nullptr);
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(log.lines()[0].level, LogLevel::Error);
    EXPECT_TRUE(log.containsError(c.path));
  }
}

}  // namespace
}  // namespace engine
