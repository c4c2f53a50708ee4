/*
 * Plays generated sounds through the audio engine on OpenAL Soft and checks its ids, counts and
 * states, and in one test the samples that come out. Wav and SilentMp3 supply the bytes, and a
 * TempDir turns them into files because the engine loads by path. The tests share g_deviceOpened:
 * those that open a device ahead of the wave-output test set it, and that test then skips itself.
 * Run in file order in one process it is therefore skipped; it does its work when it is the first
 * to open a device, as when it is run alone.
 */
#include "platform/audio/AudioEngine.h"

#include "platform/audio/WaveFile.h"
#include "devworld/Mp3Writer.h"
#include "devworld/TempDir.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>

namespace {

using Platform::AudioEngine;

// A square wave of `frames` 16-bit mono samples at 8 kHz.
std::string Wav(int frames) {
    std::string data;
    for (int i = 0; i < frames; ++i) {
        // Eight samples high and eight low make a period of 16, which is 500 Hz at 8000 samples a
        // second.
        const int16_t sample = static_cast<int16_t>((i % 16) < 8 ? 12000 : -12000);
        data.append(reinterpret_cast<const char*>(&sample), 2);
    }
    // These copy the bytes in the machine's own order, which matches the little-endian wave format
    // only on a little-endian machine.
    auto u32 = [](uint32_t v) { return std::string(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [](uint16_t v) { return std::string(reinterpret_cast<const char*>(&v), 2); };
    // The RIFF size counts what follows it: 4 for "WAVE", 24 for the format chunk and 8 for the
    // data header make 36, plus the samples. Wav(4000) has 8000 bytes of samples and so a size of
    // 8036. The byte rate is 8000 * 2 = 16000.
    return "RIFF" + u32(static_cast<uint32_t>(36 + data.size())) + "WAVE" + "fmt " + u32(16) + u16(1) +
           u16(1) + u32(8000) + u32(16000) + u16(2) + u16(16) + "data" +
           u32(static_cast<uint32_t>(data.size())) + data;
}

// OpenAL Soft reads its settings once per process: the wave-file test must be the first to open a device.
bool g_deviceOpened = false;

// Waits for the mixer to finish playing, which it does in real time.
bool WaitUntilSilent(AudioEngine& audio) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (audio.GetPlayingCount() != 0) {
        if (std::chrono::steady_clock::now() > deadline) {
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return true;
}

TEST(AudioEngineTest, EffectsLoadPlayAndUnload) {
    g_deviceOpened = true;
    TestSupport::TempDir dir;
    const std::string click = dir.Write("click.wav", Wav(4000));
    const std::string junk = dir.Write("junk.wav", "not a wave file");
    AudioEngine audio;
    ASSERT_TRUE(audio.Initialize());
    // 0 is the id that reports failure, for a file that is absent as well as for one that is not a
    // wave file.
    EXPECT_EQ(audio.LoadEffect(dir.File("missing.wav").c_str()), 0u);
    EXPECT_EQ(audio.LoadEffect(junk.c_str()), 0u);
    const uint32_t effect = audio.LoadEffect(click.c_str());
    ASSERT_NE(effect, 0u);
    EXPECT_TRUE(audio.HasEffect(effect));
    EXPECT_EQ(audio.GetEffectCount(), 1);

    // The clip lasts 4000 / 8000 = 0.5 seconds, long enough for both plays to be still running
    // when they are counted. A much shorter clip would make the count depend on timing.
    EXPECT_TRUE(audio.PlayEffect(effect));
    EXPECT_TRUE(audio.PlayEffect(effect));
    EXPECT_EQ(audio.GetPlayingCount(), 2);
    EXPECT_FALSE(audio.PlayEffect(effect + 1));

    // Unloading stops what plays it.
    audio.UnloadEffect(effect);
    EXPECT_EQ(audio.GetPlayingCount(), 0);
    EXPECT_FALSE(audio.HasEffect(effect));
    EXPECT_FALSE(audio.PlayEffect(effect));
    // Unloading an id that is already gone has to do no harm.
    audio.UnloadEffect(effect);

    // More effects at once than sources: the oldest gives way.
    const uint32_t again = audio.LoadEffect(click.c_str());
    // Each of the kMaxSources + 3 plays succeeds, yet the count stops at kMaxSources.
    for (int i = 0; i < AudioEngine::kMaxSources + 3; ++i) {
        EXPECT_TRUE(audio.PlayEffect(again));
    }
    EXPECT_EQ(audio.GetPlayingCount(), AudioEngine::kMaxSources);
    audio.Shutdown();
    EXPECT_FALSE(audio.IsInitialized());
    EXPECT_FALSE(audio.HasEffect(again));
}

TEST(AudioEngineTest, AnEffectPlaysIntoTheWaveFileOutput) {
    if (g_deviceOpened) {
        GTEST_SKIP() << "OpenAL Soft was set up by an earlier test of this process";
    }
    TestSupport::TempDir dir;
    const std::string output = dir.File("out.wav");
    const std::string config =
        dir.Write("alsoft.conf", "[general]\ndrivers = wave\nfrequency = 8000\nsample-type = int16\n"
                                 "[wave]\nfile = " +
                                     output + "\n");
    // Both variables have to be set before Initialize, since the library takes its settings when
    // it is first used.
    setenv("ALSOFT_CONF", config.c_str(), 1);
    setenv("ALSOFT_DRIVERS", "wave", 1);
    const std::string click = dir.Write("click.wav", Wav(800));
    {
        // The block ends the engine before the output is read, so that the device is closed and
        // the file complete.
        AudioEngine audio;
        ASSERT_TRUE(audio.Initialize());
        const uint32_t effect = audio.LoadEffect(click.c_str());
        ASSERT_NE(effect, 0u);
        ASSERT_TRUE(audio.PlayEffect(effect));
        // Shutting down while the clip still plays would cut off the output.
        ASSERT_TRUE(WaitUntilSilent(audio));
        audio.Shutdown();
    }
    Platform::WaveFile written;
    ASSERT_TRUE(written.Load(output.c_str()));
    ASSERT_GT(written.GetFrameCount(), 0u);
    // The square wave came through: some samples are far from silence.
    const std::string& samples = written.GetSamples();
    // Counts samples well away from silence. In 16 bits the limit is 3000, a quarter of the wave's
    // 12000. Eight-bit samples are unsigned around 128, where 12000 is about 47 steps, so the
    // limits 96 and 160 lie 32 steps to either side.
    int loud = 0;
    if (written.GetBitsPerSample() == 16) {
        for (std::size_t i = 0; i + 1 < samples.size(); i += 2) {
            int16_t s = 0;
            std::memcpy(&s, samples.data() + i, 2);
            loud += (s > 3000 || s < -3000) ? 1 : 0;
        }
    } else {
        for (unsigned char s : samples) {
            loud += (s > 160 || s < 96) ? 1 : 0;
        }
    }
    EXPECT_GT(loud, 100);
}

} // namespace

namespace {

TEST(AudioEngineMusicTest, MusicPlaysPausesResumesAndStops) {
    g_deviceOpened = true;
    TestSupport::TempDir dir;
    AudioEngine audio;
    ASSERT_TRUE(audio.Initialize());
    struct Case {
        const char* name;
        std::string bytes;
        bool plays;
    };
    const Case cases[] = {
        {"stereo.mp3", TestSupport::SilentMp3(40, true), true},
        {"mono.mp3", TestSupport::SilentMp3(40, false), true},
        {"junk.mp3", "not an mp3 file at all", false},
        {"empty.mp3", "", false},
    };
    // The order of the cases matters: the junk file comes while the mono one is playing, so
    // expecting no music afterwards shows that a failed PlayMusic also ends what played before.
    for (const Case& c : cases) {
        EXPECT_EQ(audio.PlayMusic(dir.Write(c.name, c.bytes).c_str(), true), c.plays) << c.name;
        EXPECT_EQ(audio.IsMusicPlaying(), c.plays) << c.name;
    }
    EXPECT_FALSE(audio.PlayMusic(dir.File("missing.mp3").c_str(), true));

    ASSERT_TRUE(audio.PlayMusic(dir.File("stereo.mp3").c_str(), true));
    // 40000 samples last five seconds, so the effect does not run out during the pause and resume.
    const std::string click = dir.Write("click.wav", Wav(40000));
    const uint32_t effect = audio.LoadEffect(click.c_str());
    ASSERT_TRUE(audio.PlayEffect(effect));
    audio.PauseAll();
    EXPECT_TRUE(audio.IsPaused());
    EXPECT_FALSE(audio.IsMusicPlaying());
    // Paused sounds are not counted as playing, though they keep their place and are counted again
    // after the resume.
    EXPECT_EQ(audio.GetPlayingCount(), 0);
    // An effect started while paused waits for the resume too.
    ASSERT_TRUE(audio.PlayEffect(effect));
    EXPECT_EQ(audio.GetPlayingCount(), 0);
    audio.ResumeAll();
    EXPECT_FALSE(audio.IsPaused());
    EXPECT_TRUE(audio.IsMusicPlaying());
    // Two: the effect that was interrupted and the one started during the pause.
    EXPECT_EQ(audio.GetPlayingCount(), 2);

    audio.StopMusic();
    EXPECT_FALSE(audio.IsMusicPlaying());
    audio.Shutdown();
}

// Initialize is not called here, so the volumes have to be held by the engine itself and not read
// back from a device.
TEST(AudioEngineMusicTest, VolumesAreClampedAndKeptWithoutADevice) {
    AudioEngine audio;
    struct Case {
        float given;
        float kept;
    };
    const Case cases[] = {{0.5f, 0.5f}, {1.5f, 1.0f}, {-1.0f, 0.0f}, {0.0f, 0.0f}, {1.0f, 1.0f}};
    for (const Case& c : cases) {
        audio.SetMusicVolume(c.given);
        audio.SetEffectsVolume(c.given);
        EXPECT_FLOAT_EQ(audio.GetMusicVolume(), c.kept) << c.given;
        EXPECT_FLOAT_EQ(audio.GetEffectsVolume(), c.kept) << c.given;
    }
    // NaN compares false with both ends of the range, so a clamp made of plain comparisons can let
    // it through; it has to become 0.
    audio.SetMusicVolume(std::nanf(""));
    EXPECT_FLOAT_EQ(audio.GetMusicVolume(), 0.0f);
    // Pausing with nothing playing is harmless.
    audio.PauseAll();
    audio.ResumeAll();
    EXPECT_FALSE(audio.IsPaused());
}

} // namespace
