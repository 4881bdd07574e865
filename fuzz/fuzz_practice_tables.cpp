// The practice server's hall and chess relay reading players' chat lines and hall requests (type 152), over any input split into
// lines said by two players in turn: no line reads outside itself, every table keeps its first seat, no
// player sits twice, and every relayed chess message is a whole type-184 message of a known sub-code.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "devserver/practice_chess.h"
#include "devserver/practice_hall.h"

namespace {

void CheckTables(bool ok) {
    if (!ok) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view all(reinterpret_cast<const char*>(data), size);
    PracticeHall hall;
    PracticeChess chess;
    size_t start = 0;
    for (int32_t turn = 0; start <= all.size() && turn < 64; ++turn) {
        const size_t end = std::min(all.find('\n', start), all.size());
        const std::string line(all.substr(start, end - start));
        start = end + 1;
        const int32_t speaker = 1000 + turn % 2;
        // A line that starts with the game-command type is the hall's request; others are chat.
        PracticeHall::Answer a = !line.empty() && uint8_t(line[0]) == 152 ? hall.Request(speaker, line) : hall.Chat(speaker, line);
        if (a.log.empty()) a = chess.Chat(speaker, line, hall);
        // A relay is a chess message or the notice that tells a player outside the hall how to enter it.
        for (const PracticeRelay& r : a.relays)
            CheckTables(r.message.size() >= 2 && (uint8_t(r.message[0]) == 184 ||
                                                   (uint8_t(r.message[0]) == 20 && uint8_t(r.message[1]) == 3)));
        for (const PracticeHall::Table& t : hall.tables) {
            CheckTables(t.seats[0] != 0 && t.number >= 1 && t.number <= PracticeHall::MaxTableNumber);
            for (int32_t id : {1000, 1001}) CheckTables(std::count(t.seats.begin(), t.seats.end(), id) <= 1);
        }
    }
    for (const std::string& m : chess.log) {
        const uint8_t sub = uint8_t(m[1]);
        CheckTables(sub >= 70 && sub <= 78);
        if (sub == 75) CheckTables(m.size() == 8);
    }
    return 0;
}
