// The practice server's stall reading over any run of requests: it never reads outside a request, and
// whatever it accepts, refuses or drops, no money and no goods appear or vanish across the books of
// the two players and their stalls.
#include <cstddef>
#include <cstdint>
#include <map>
#include <string>

#include "devserver/practice_stalls.h"

namespace {

void Check(bool ok) {
    if (!ok) __builtin_trap();
}

struct StallFuzzBooks {
    PracticeStalls stalls;
    std::map<int32_t, PracticeLedger> ledgers;
    int64_t Money() {
        int64_t m = 0;
        for (auto& [id, l] : ledgers) m += l.money + stalls.StallOf(id).takings;
        return m;
    }
    int64_t Goods() {
        int64_t n = 0;
        for (auto& [id, l] : ledgers) {
            n += static_cast<int64_t>(l.bag.size());
            for (const PracticeStalls::Line& line : stalls.StallOf(id).lines) n += line.count;
        }
        return n;
    }
};

}  // namespace

// Each request: one byte of who sends it (even: 77, odd: 500), one of its length, then its bytes after
// the type 0xA0.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    StallFuzzBooks b;
    for (int i = 0; i < 20; ++i) b.ledgers[77].bag.push_back({11001, 0, 100});
    b.ledgers[500].money = 5000;
    b.ledgers[77].money = 100;
    const auto ledgerOf = [&b](int32_t id) -> PracticeLedger& { return b.ledgers[id]; };
    const int64_t money = b.Money(), goods = b.Goods();
    size_t at = 0;
    while (at + 2 <= size) {
        const int32_t who = data[at] % 2 ? 500 : 77;
        const size_t n = data[at + 1];
        at += 2;
        if (n > size - at) break;
        const std::string request = std::string(1, static_cast<char>(0xA0)) + std::string(reinterpret_cast<const char*>(data + at), n);
        at += n;
        const PracticeStalls::Outcome o = b.stalls.Request(who, request, ledgerOf);
        for (const PracticeRelay& r : o.relays) Check(!r.message.empty());
        Check(b.Money() == money);
        Check(b.Goods() == goods);
    }
    return 0;
}
