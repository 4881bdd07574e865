// Sound work per call, side by side with memcpy of the bytes it produces (<case>/memcpy), the
// bandwidth floor: one music update into an empty buffer (the most a frame spends on music: 250 ms of
// sound read, converted and buffered), and decoding one effect into the device's format (what a first
// play of an effect costs). Runs on SDL's dummy audio driver.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "platform/audio.h"
#include "support/wav_writer.h"

namespace {

constexpr uint32_t Rate = 22'050;

platform::AudioDevice& Device() {
    static std::unique_ptr<platform::AudioDevice> device = [] {
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        return platform::AudioDevice::Open();
    }();
    return *device;
}

const std::string& Piece() {
    static const std::string pcm = fixtures::SynthesiseMono16(Rate, 4000, {{.hz = 220, .lengthMs = 4000}});
    return pcm;
}

void MusicFill_ours(benchmark::State& state) {
    platform::MusicPlayer player(Device());
    size_t position = 0;
    player.Attach(
        [&](char* b, int32_t n) {
            const size_t take = std::min<size_t>(static_cast<size_t>(n), Piece().size() - position);
            std::memcpy(b, Piece().data() + position, take);
            position += take;
            return static_cast<int32_t>(take);
        },
        [&] { position = 0; });
    player.SetLooped(true);
    const auto format = platform::ParsePcmFormat(fixtures::PcmFormatChunk(1, Rate, 16));
    size_t produced = 0;
    for (auto _ : state) {
        player.Rebuild(*format);  // an empty buffer
        player.Update();
        produced = player.Buffered();
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * produced));
    state.counters["buffer_bytes"] = static_cast<double>(produced);
}

void MusicFill_memcpy(benchmark::State& state) {
    const size_t bytes = static_cast<size_t>(Device().Rate()) / 4 * static_cast<size_t>(Device().Channels()) * 2;
    std::vector<char> from(bytes, 1), to(bytes);
    for (auto _ : state) {
        std::memcpy(to.data(), from.data(), bytes);
        benchmark::DoNotOptimize(to.data());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes));
}

const std::string& EffectFile() {
    static const std::string wav = fixtures::BuildWav(1, Rate, 16, fixtures::SynthesiseMono16(Rate, 1000, {{.hz = 440, .lengthMs = 1000}}));
    return wav;
}

void EffectLoad_ours(benchmark::State& state) {
    for (auto _ : state) {
        platform::SoundWave wave(Device());
        wave.LoadWav(EffectFile());
        benchmark::DoNotOptimize(wave.Prepare());
    }
}

void EffectLoad_memcpy(benchmark::State& state) {
    // One second in the device's format.
    const size_t bytes = static_cast<size_t>(Device().Rate()) * static_cast<size_t>(Device().Channels()) * 2;
    std::vector<char> from(bytes, 1), to(bytes);
    for (auto _ : state) {
        std::memcpy(to.data(), from.data(), bytes);
        benchmark::DoNotOptimize(to.data());
    }
}

BENCHMARK(MusicFill_ours)->Name("music_update_250ms/ours");
BENCHMARK(MusicFill_memcpy)->Name("music_update_250ms/memcpy");
BENCHMARK(EffectLoad_ours)->Name("effect_load_1s/ours");
BENCHMARK(EffectLoad_memcpy)->Name("effect_load_1s/memcpy");

}  // namespace

BENCHMARK_MAIN();
