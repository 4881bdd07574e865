// The practice server's Go and five-in-a-row tables reading two seated players' requests (type 152) and
// chat lines, over any input split into lines said in turn. Table 1 starts seated, a Go or a five-in-a-row
// table with two players or one player and the server's seat, as the first byte says. Every
// relayed message is a whole type-184 message of a table sub-code, and every stone stays on the board.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "base/bytes.h"
#include "devserver/practice_go.h"
#include "devserver/practice_hall.h"

namespace {

void CheckGoTables(bool ok) {
    if (!ok) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > (1u << 12)) return 0;
    const std::string_view all(reinterpret_cast<const char*>(data), size);
    PracticeHall hall;
    PracticeGo go;
    const auto both = [&](int32_t id, const std::string& m) {
        hall.Request(id, m);
        go.Request(id, m, hall);
    };
    // The first byte sets the table up: bit 0 one player with the server's seat, bit 1 five in a row.
    const uint8_t setup = size > 0 ? data[0] : 0;
    const int kind = setup & 2 ? 4 : 1;
    for (int32_t id : {1000, 1001}) both(id, bytes::Of({152, 22, kind, 1}));
    both(1000, bytes::Of({152, 25, kind, 1, 32, 32, 32, 32, 32, 32, 5}));
    if (setup & 1) {
        go.Chat(1000, "/go bot", hall);
    } else {
        both(1001, bytes::Of({152, 26, kind, 1}));
        both(1000, bytes::Of({152, 27, kind, 1}));
    }
    size_t start = 0;
    for (int32_t turn = 0; start <= all.size() && turn < 64; ++turn) {
        const size_t end = std::min(all.find('\n', start), all.size());
        const std::string line(all.substr(start, end - start));
        start = end + 1;
        const int32_t speaker = 1000 + turn % 2;
        const PracticeHall::Answer a = !line.empty() && uint8_t(line[0]) == 152 ? go.Request(speaker, line, hall)
                                                                               : go.Chat(speaker, line, hall);
        for (const PracticeRelay& r : a.relays) {
            CheckGoTables(r.message.size() >= 2 && uint8_t(r.message[0]) == 184);
            const uint8_t sub = uint8_t(r.message[1]);
            CheckGoTables((sub >= 100 && sub <= 106) || (sub >= 110 && sub <= 114) || sub == 37 || sub == 39);
        }
    }
    for (const auto& [key, g] : go.games)
        for (const auto& column : g.board)
            for (uint8_t stone : column) CheckGoTables(stone <= 2);
    return 0;
}
