// The whole receive road of a frame's messages: receive/ours/<message bytes> takes a recorded stream of
// equal messages (type 3, whose handler does nothing) through unframing and descrambling, the receive
// queue and the routing table with its per-message guard, as the stage controller's tick does;
// receive/memcpy/<message bytes> copies the same wire bytes once. Items are messages.
#include <benchmark/benchmark.h>

#include <cstring>
#include <iterator>
#include <string>

#include "handlers/routing.h"
#include "devserver/wire_server.h"
#include "net/zor_comm.h"
#include "support/wire_fake_socket.h"

namespace {

constexpr int64_t StreamMessages = 4096;

std::string RecordedStream(size_t messageBytes) {
    WireServerCodec server;
    const std::string one = server.Encode(std::string(1, char(3)) + std::string(messageBytes - 1, '\x41'));
    std::string all;
    for (int64_t i = 0; i < StreamMessages; ++i) all += one;
    return all;
}

void ReceiveOurs(benchmark::State& state) {
    const std::string wire = RecordedStream(static_cast<size_t>(state.range(0)));
    WireFakeLink link;
    Tzor_Commute commute(link.Factory());
    Tzor_CommuteTestView(commute).firstReplyMode = false;
    uint32_t type;
    std::string body;
    for (auto _ : state) {
        commute.TakeReceived(wire);
        int64_t handled = 0;
        while (commute.PopMessage(type, body)) handled += DispatchGuarded(type, body);
        if (handled != StreamMessages) state.SkipWithError("messages lost");
    }
    state.SetItemsProcessed(state.iterations() * StreamMessages);
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * wire.size()));
}

void ReceiveMemcpy(benchmark::State& state) {
    const std::string wire = RecordedStream(static_cast<size_t>(state.range(0)));
    std::string copy(wire.size(), '\0');
    for (auto _ : state) {
        std::memcpy(copy.data(), wire.data(), wire.size());
        benchmark::DoNotOptimize(copy.data());
    }
    state.SetItemsProcessed(state.iterations() * StreamMessages);
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * wire.size()));
}

// A mixed stream: the do-nothing type between horse (172), pet (183), event (50), feature (184), jail (175)
// and item-effect (158) messages, whose handlers read their bodies and find no scene to change, and the
// housing messages of types 188 (a plot list, a plot update, a tax result) and 187 (a tax reminder).
std::string MixedStream() {
    WireServerCodec server;
    std::string companions = std::string{char(183), char(9)};
    for (int i = 0; i < 4; ++i) companions += std::string(6, '\x01') + std::string(10, 'n');
    const std::string messages[] = {
        std::string(1, char(3)) + std::string(31, '\x41'),
        std::string{char(172), char(13), char(4)},
        std::string{char(172), char(4), char(60), char(0)},
        std::string{char(183), char(32), char(3), char(10)},
        companions,
        std::string{char(183), char(22), char(0)},
        // --- type 50: cross-server values of characters not on the scene, a lobby game's counts ---
        std::string{char(50), char(58)} + std::string(28, '\x02'),
        std::string{char(50), char(65), char(9), char(0), char(0), char(0), char(3), char(16)},
        // --- type 184: a result notice, a camp fire's tag with no object layer; 175: looks of a character
        // not on the scene; 158: a lamp on a character not on the scene ---
        std::string{char(184), char(97), char(1)},
        std::string{char(184), char(24), char(7), char(0), char(0), char(0), char(3)},
        std::string{char(175), char(5), char(9), char(0), char(0), char(0), char(6), char(2)},
        std::string{char(158), char(0x71), char(0x9D), char(0), char(0), char(0), char(9), char(0), char(0), char(0)},
        // --- types 188 and 187: the plots of village 21000 (two entries), one plot changed, a land tax
        // paid, a land tax reminder ---
        std::string{char(188), char(16), char(0x08), char(0x52)} + std::string(60, '\x01'),
        std::string{char(188), char(34), char(0x08), char(0x52)} + std::string(30, '\x02'),
        std::string{char(188), char(37), char(0x08), char(0x52), char(0), char(0)},
        std::string{char(187), char(14), char(0x08), char(0x52), char(5), char(3)},
    };
    std::string all;
    for (int64_t i = 0; i < StreamMessages; ++i) all += server.Encode(messages[static_cast<size_t>(i) % std::size(messages)]);
    return all;
}

void ReceiveMixedOurs(benchmark::State& state) {
    const std::string wire = MixedStream();
    WireFakeLink link;
    Tzor_Commute commute(link.Factory());
    Tzor_CommuteTestView(commute).firstReplyMode = false;
    uint32_t type;
    std::string body;
    for (auto _ : state) {
        commute.TakeReceived(wire);
        int64_t handled = 0;
        while (commute.PopMessage(type, body)) handled += DispatchGuarded(type, body);
        if (handled != StreamMessages) state.SkipWithError("messages lost");
    }
    state.SetItemsProcessed(state.iterations() * StreamMessages);
}

void ReceiveMixedMemcpy(benchmark::State& state) {
    const std::string wire = MixedStream();
    std::string copy(wire.size(), '\0');
    for (auto _ : state) {
        std::memcpy(copy.data(), wire.data(), wire.size());
        benchmark::DoNotOptimize(copy.data());
    }
    state.SetItemsProcessed(state.iterations() * StreamMessages);
}

}  // namespace

BENCHMARK(ReceiveMixedOurs)->Name("receive_mixed/ours")->Unit(benchmark::kMicrosecond);
BENCHMARK(ReceiveMixedMemcpy)->Name("receive_mixed/memcpy")->Unit(benchmark::kMicrosecond);
BENCHMARK(ReceiveOurs)->Name("receive/ours")->Arg(32)->Arg(300)->Unit(benchmark::kMicrosecond);
BENCHMARK(ReceiveMemcpy)->Name("receive/memcpy")->Arg(32)->Arg(300)->Unit(benchmark::kMicrosecond);
