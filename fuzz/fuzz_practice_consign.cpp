// The practice server's consignment readers over any request, twice and then as the receiver: they never
// read outside the message, the books never go negative or gain units from nowhere, and every answer is
// a whole message of the kinds the client reads (26, 73, 74, 75).
#include <cstddef>
#include <cstdint>
#include <map>
#include <string>

#include "devserver/practice_consign.h"

namespace {

void Check(bool ok) {
    if (!ok) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string message(reinterpret_cast<const char*>(data), size);
    PracticeConsignments pc;
    std::map<int32_t, PracticeLedger> books;
    books[1].money = 300;
    books[1].bag.assign(3, PracticeShopItem{45002, 0, 0});
    const auto ledgers = [&](int32_t id) -> PracticeLedger& { return books[id]; };
    const auto online = [](std::string_view name) { return name == "a" ? 1 : name == "b" ? 2 : 0; };
    const auto nameOf = [](int32_t id) { return std::string(id == 1 ? "a" : "b"); };
    for (int32_t from : {1, 1, 2}) {
        const PracticeConsignments::Outcome o = pc.Request(from, message, ledgers, online, nameOf);
        for (const PracticeRelay& r : o.relays) {
            Check(!r.message.empty() && r.ids.size() == 1);
            const uint8_t type = uint8_t(r.message[0]);
            Check(type == 26 || type == 73 || type == 74 || type == 75);
            if (type == 74) Check(r.message.size() == 14);
            if (type == 75) Check((r.message.size() - 1) % 5 == 0);
        }
        Check(o.relays.empty() || !o.log.empty());
    }
    // Units are only moved: what left the sender's bag is held or in another bag.
    size_t held = 0;
    for (const auto& [id, list] : pc.held) held += list.size();
    Check(books[1].bag.size() + books[2].bag.size() + held == 3);
    Check(books[1].money <= 300 && books[1].money % 100 == 0 && books[2].money == 0);
    return 0;
}
