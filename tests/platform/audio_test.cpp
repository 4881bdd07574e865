// Opening the sound device on a machine without one: the game goes on silently and the terminal gets
// one line saying so, not the sound library's own search log.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <string>
#include <thread>

#include "platform/audio.h"
#include "support/tempdir.h"
#include "support/wav_writer.h"

namespace {

size_t Count(const std::string& text, const std::string& piece) {
    size_t n = 0;
    for (size_t at = text.find(piece); at != std::string::npos; at = text.find(piece, at + 1)) ++n;
    return n;
}

TEST(AudioDevice, NoDeviceGivesOneLineOfOursAndNoAlsaLog) {
    // An ALSA configuration that names no card: the search for "default" fails step by step, as on a
    // machine without sound hardware.
    TempDir dir;
    const auto conf = dir / "asound.conf";
    std::ofstream(conf) << "pcm.!default { type hw card 99 }\n";
    const char* driver = std::getenv("SDL_AUDIODRIVER");
    const std::string before = driver ? driver : "";
    setenv("ALSA_CONFIG_PATH", conf.c_str(), 1);
    setenv("SDL_AUDIODRIVER", "alsa", 1);
    testing::internal::CaptureStderr();
    auto device = platform::AudioDevice::Open();
    const std::string err = testing::internal::GetCapturedStderr();
    unsetenv("ALSA_CONFIG_PATH");
    if (driver) setenv("SDL_AUDIODRIVER", before.c_str(), 1);
    else unsetenv("SDL_AUDIODRIVER");
    EXPECT_EQ(device, nullptr);
    EXPECT_EQ(Count(err, "ALSA lib"), 0u) << err;
    EXPECT_EQ(Count(err, "\n"), 1u) << err;
    EXPECT_NE(err.find("the game plays silently"), std::string::npos) << err;
}

// The device's own thread mixes the voices: a one-shot effect frees its voice once it has played
// through, a looped one keeps sounding until it is stopped, and the copies of one effect are counted apart.
TEST(AudioDevice, OneShotVoicesEndAndLoopedOnesGoOn) {
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    auto device = platform::AudioDevice::Open();
    ASSERT_NE(device, nullptr);
    const std::string wav = fixtures::BuildWav(1, 22'050, 16, fixtures::SynthesiseMono16(22'050, 30, {{440, 0, 30, 0.3, 0}}));
    platform::SoundWave once(*device), looped(*device);
    ASSERT_TRUE(once.LoadWav(wav));
    ASSERT_TRUE(looped.LoadWav(wav));
    looped.SetLooped(true);
    for (int i = 0; i < 3; ++i) once.Play();
    looped.Play();
    EXPECT_EQ(once.CopiesSounding(), 3);
    EXPECT_EQ(looped.CopiesSounding(), 1);
    // 30 ms of sound; the dummy device drains it in real time, so allow it a generous while.
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (once.CopiesSounding() > 0 && std::chrono::steady_clock::now() < until) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_EQ(once.CopiesSounding(), 0);
    EXPECT_EQ(looped.CopiesSounding(), 1);
    looped.Stop();
    EXPECT_EQ(looped.CopiesSounding(), 0);
    EXPECT_EQ(once.PlaysStarted(), 3);
}

}  // namespace
