#pragma once
// Writes RIFF/WAVE files for tests and the data kit: chunks in any order (so readers can be tried on
// unusual files), a PCM format record, and synthesised sound (tones, noise, their mix).
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace fixtures {

struct WavChunk {
    WavChunk(std::string i, std::string b, std::optional<int64_t> l = std::nullopt)
        : id(std::move(i)), bytes(std::move(b)), length(l) {}
    std::string id;     // four characters
    std::string bytes;              // the body
    std::optional<int64_t> length;  // the length field, when it should not be the body's size
};

// "RIFF", the total length, "WAVE", then the chunks as given (an odd body gets no pad byte unless asked).
std::string BuildRiff(const std::vector<WavChunk>& chunks, bool padOdd = false);
// The 16-byte PCM format record.
std::string PcmFormatChunk(uint16_t channels, uint32_t rate, uint16_t bits);
// A plain PCM file: "fmt " then "data".
std::string BuildWav(uint16_t channels, uint32_t rate, uint16_t bits, const std::string& samples);

// 16-bit mono samples (little-endian) at `rate`.
struct Voice {
    double hz = 440;       // 0: noise
    double startMs = 0;
    double lengthMs = 100;
    double amplitude = 0.3;  // of full scale
    double decayMs = 0;      // 0: flat, else an exponential fade
};
std::string SynthesiseMono16(uint32_t rate, double totalMs, const std::vector<Voice>& voices, uint32_t seed = 1);

}  // namespace fixtures
