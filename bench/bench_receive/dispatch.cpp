// The whole receive road of a frame's messages: receive/ours/<message bytes> takes a recorded stream of
// equal messages (type 3, whose handler does nothing) through unframing and descrambling, the receive
// queue and the routing table with its per-message guard, as the stage controller's tick does;
// receive/memcpy/<message bytes> copies the same wire bytes once. Items are messages.
#include <benchmark/benchmark.h>

#include <cstring>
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

}  // namespace

BENCHMARK(ReceiveOurs)->Name("receive/ours")->Arg(32)->Arg(300)->Unit(benchmark::kMicrosecond);
BENCHMARK(ReceiveMemcpy)->Name("receive/memcpy")->Arg(32)->Arg(300)->Unit(benchmark::kMicrosecond);
