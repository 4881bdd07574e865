// The replay file reader over any bytes: it reads only whole files and never past the end, and what it
// reads the practice server's writer writes back byte for byte.
#include <cstddef>
#include <cstdint>
#include <string>

#include "devserver/practice_battle_script.h"
#include "support/battle_replay.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string file(reinterpret_cast<const char*>(data), size);
    const auto frames = replay::ReadReplayFile(file);
    if (!frames) return 0;
    if (frames->size() > replay::MaxReplayFrames) __builtin_trap();
    PracticeStream stream;
    for (size_t i = 0; i < frames->size(); ++i)
        if (!(*frames)[i].messages.empty()) stream.push_back({static_cast<uint32_t>(i), (*frames)[i].messages});
    if (PracticeReplayFile(stream) != file) __builtin_trap();
    return 0;
}
