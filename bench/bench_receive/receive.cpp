// The receive path side by side with its floor. first_reply/ours/<frame bytes>: the largest long-form
// first reply (65,535 bytes) gathered from frames of the given size and taken out, as the transport does
// it; first_reply/cut_once/<frame bytes>: the least any reader must do with the same wire bytes: walk the
// frames' length words, gather their bytes into one buffer and descramble the whole reply once. Both
// grow with the number of frames (every frame has its length read and its bytes appended), linearly,
// not with the square of it: ours descrambles the gathered bytes twice in all (the head, then the
// whole), never once per frame. frames/ours: one poll's worth of small messages (256 KB of 250-byte
// messages) cut, descrambled and queued; frames/memcpy: the same bytes copied once, the bandwidth floor
// (no reader can reach it: each message is cut, descrambled and queued).
#include <benchmark/benchmark.h>

#include <cstring>
#include <string>
#include <vector>

#include "base/bytes.h"
#include "devserver/wire_server.h"
#include "net/scramble.h"
#include "net/wire_keys.h"
#include "net/zor_comm.h"
#include "support/wire_fake_socket.h"

namespace {

uint32_t SeedWithVariant(int variant) {
    for (uint32_t seed = 1;; ++seed) {
        CheckValueSource c;
        c.Rekey(seed);
        if (c.Variant() == variant) return seed;
    }
}

const uint32_t Seed = SeedWithVariant(5);

std::string LargestReply(size_t frameBytes, std::string& message) {
    WireServerCodec server;
    server.Rekey(Seed);
    message = std::string(1, char(30)) + std::string(65535 - 6, '\x5A');
    return server.EncodeFirstReply(message, true, std::vector<size_t>(65535 / frameBytes, frameBytes));
}

void FirstReplyOurs(benchmark::State& state) {
    std::string message;
    const std::string wire = LargestReply(static_cast<size_t>(state.range(0)), message);
    for (auto _ : state) {
        WireFakeLink link;
        Tzor_Commute commute(link.Factory());
        commute.Rekey(Seed);
        commute.TakeReceived(wire);
        uint32_t type;
        std::string body;
        if (!commute.PopMessage(type, body) || body.size() != message.size() - 1) state.SkipWithError("no reply");
        benchmark::DoNotOptimize(body.data());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * wire.size()));
}

void FirstReplyCutOnce(benchmark::State& state) {
    std::string message;
    const std::string wire = LargestReply(static_cast<size_t>(state.range(0)), message);
    const WireTables& t = TheWireTables();
    CheckValueSource keys;
    keys.Rekey(Seed);
    std::string whole;
    whole.reserve(wire.size());
    for (auto _ : state) {
        whole.clear();
        bytes::Cursor cursor(wire);
        while (!cursor.AtEnd()) {
            const std::string_view frame = cursor.Bytes(cursor.U16());
            whole.append(frame.data(), frame.size());
        }
        if (whole.size() < message.size() - 1) state.SkipWithError("short reply");
        whole.resize(65535);
        DecodeVariant(keys.Variant(), whole, {t.k1, t.k2, t.k3});
        benchmark::DoNotOptimize(whole.data());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * wire.size()));
}

std::string OnePoll() {
    WireServerCodec server;
    const std::string one = server.Encode(std::string(1, char(23)) + std::string(246, '\x33'));
    std::string all;
    while (all.size() + one.size() <= 256 * 1024) all += one;
    return all;
}

void FramesOurs(benchmark::State& state) {
    const std::string wire = OnePoll();
    WireFakeLink link;
    Tzor_Commute commute(link.Factory());
    Tzor_CommuteTestView(commute).firstReplyMode = false;
    for (auto _ : state) {
        commute.TakeReceived(wire);
        state.PauseTiming();
        uint32_t type;
        std::string body;
        while (commute.PopMessage(type, body)) {
        }
        state.ResumeTiming();
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * wire.size()));
}

void FramesMemcpy(benchmark::State& state) {
    const std::string wire = OnePoll();
    std::string copy(wire.size(), '\0');
    for (auto _ : state) {
        std::memcpy(copy.data(), wire.data(), wire.size());
        benchmark::DoNotOptimize(copy.data());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * wire.size()));
}

}  // namespace

BENCHMARK(FirstReplyOurs)->Name("first_reply/ours")->Arg(2)->Arg(64)->Arg(4096)->Unit(benchmark::kMicrosecond);
BENCHMARK(FirstReplyCutOnce)->Name("first_reply/cut_once")->Arg(2)->Arg(64)->Arg(4096)->Unit(benchmark::kMicrosecond);
BENCHMARK(FramesOurs)->Name("frames/ours")->Unit(benchmark::kMicrosecond);
BENCHMARK(FramesMemcpy)->Name("frames/memcpy")->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
