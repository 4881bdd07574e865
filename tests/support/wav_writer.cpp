/*
 * Assembles RIFF files in memory as byte strings and computes sound to put in them. Samples from
 * SynthesiseMono16 go to BuildWav, which adds the format record and has BuildRiff lay out both
 * chunks. For those samples the caller must pass BuildWav one channel, 16 bits and the same rate.
 */
#include "support/wav_writer.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "support/mrg_writer.h"

namespace fixtures {

std::string BuildRiff(const std::vector<WavChunk>& chunks, bool padOdd) {
    std::string body = "WAVE";
    for (const WavChunk& c : chunks) {
        body += c.id.substr(0, 4);
        body.append(4 - std::min<size_t>(c.id.size(), 4), ' ');
        PutInt32(body, static_cast<int32_t>(c.length.value_or(static_cast<int64_t>(c.bytes.size()))));
        body += c.bytes;
        // The pad byte is left out of the chunk's own length but counts in the RIFF total: three
        // sample bytes in BuildWav give a length of 3 and a total of 40.
        if (padOdd && c.bytes.size() % 2 != 0) body += '\0';
    }
    std::string out = "RIFF";
    PutInt32(out, static_cast<int32_t>(body.size()));
    return out + body;
}

std::string PcmFormatChunk(uint16_t channels, uint32_t rate, uint16_t bits) {
    std::string f;
    const uint16_t align = static_cast<uint16_t>(channels * (bits / 8));
    PutUInt16(f, 1);
    PutUInt16(f, channels);
    PutInt32(f, static_cast<int32_t>(rate));
    PutInt32(f, static_cast<int32_t>(rate * align));
    PutUInt16(f, align);
    PutUInt16(f, bits);
    return f;
}

std::string BuildWav(uint16_t channels, uint32_t rate, uint16_t bits, const std::string& samples) {
    return BuildRiff({{"fmt ", PcmFormatChunk(channels, rate, bits)}, {"data", samples}}, true);
}

std::string SynthesiseMono16(uint32_t rate, double totalMs, const std::vector<Voice>& voices, uint32_t seed) {
    const size_t count = static_cast<size_t>(rate * totalMs / 1000.0);
    std::vector<double> mix(count, 0.0);
    // One noise state runs on through the voices, so the noise depends on their order as well as
    // on the seed. Seed 0 gives the same sound as 1.
    uint32_t noise = seed ? seed : 1;
    for (const Voice& v : voices) {
        const size_t from = static_cast<size_t>(rate * v.startMs / 1000.0);
        const size_t to = std::min(count, from + static_cast<size_t>(rate * v.lengthMs / 1000.0));
        for (size_t i = from; i < to; ++i) {
            const double t = static_cast<double>(i - from) / rate;
            double s;
            if (v.hz > 0) {
                s = std::sin(2 * std::numbers::pi * v.hz * t);
            } else {
                noise = noise * 1'664'525u + 1'013'904'223u;
                // The upper 24 bits divided by 2^23 give 0 to just under 2, then -1 to just under
                // 1.
                s = static_cast<double>(noise >> 8) / (1u << 23) - 1.0;
            }
            // After decayMs the level is down to about 37 %. The edge fade below lasts 5 ms.
            const double envelope = v.decayMs > 0 ? std::exp(-t * 1000.0 / v.decayMs) : 1.0;
            // A short fade at both ends keeps the tone from clicking.
            const double edge = std::min({1.0, t * 200.0, static_cast<double>(to - i) / rate * 200.0});
            mix[i] += s * v.amplitude * envelope * edge;
        }
    }
    std::string out;
    out.reserve(count * 2);
    // Voices that add up beyond full scale are cut flat at 32000. The step through int16_t keeps
    // the sign bits: -1.0 becomes -32000, stored as 33536.
    for (double s : mix) PutUInt16(out, static_cast<uint16_t>(static_cast<int16_t>(std::clamp(s, -1.0, 1.0) * 32'000)));
    return out;
}

}  // namespace fixtures
