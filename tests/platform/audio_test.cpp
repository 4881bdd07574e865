// Opening the sound device on a machine without one: the game goes on silently and the terminal gets
// one line saying so, not the sound library's own search log.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>

#include "platform/audio.h"
#include "support/tempdir.h"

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

}  // namespace
