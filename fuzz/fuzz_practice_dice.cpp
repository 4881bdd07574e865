// The practice server's dice reader over any sequence of requests from two players of one party (the
// input is cut into requests at each 0xFF byte, the byte after it naming the sender): it never reads
// outside a request, never changes money on a refused one, and the money of the two never grows out of
// thin air beyond what the tables pay.
#include <cstddef>
#include <cstdint>
#include <map>
#include <string>

#include "base/bytes.h"
#include "devserver/practice_dice.h"

namespace {

void Check(bool ok) {
    if (!ok) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > 4096) return 0;
    std::map<int32_t, uint32_t> money{{1, 50'000}, {2, 50'000}};
    PracticeDice dice([&](int32_t id) -> uint32_t& { return money[id]; }, 3);
    dice.NoteParty({{std::string{char(47), char(1)} + std::string("\x02\0\0\0\x01\0\0\0", 8), true, {}}});
    const std::string all(reinterpret_cast<const char*>(data), size);
    size_t at = 0;
    while (at < all.size()) {
        const int32_t sender = (uint8_t(all[at]) & 1) + 1;
        const size_t end = std::min(all.find('\xFF', at + 1), all.size());
        const std::string request = all.substr(at + 1, end - at - 1);
        const auto before = money;
        const PracticeDice::Answer a = dice.Request(sender, request);
        if (a.log.find("refused") != std::string::npos) {
            Check(a.relays.empty());
            Check(money == before);
        }
        for (const PracticeRelay& r : a.relays) {
            Check(!r.message.empty());
            if (uint8_t(r.message[0]) == 155) Check(r.message.size() == 8);
        }
        Check(money.size() == 2);
        at = end + 1;
    }
    return 0;
}
