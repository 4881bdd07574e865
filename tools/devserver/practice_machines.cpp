/*
 * Answers prize machine requests and chat commands from stored boards. Chat rolls a treasure or
 * key board, keeps it in the player's record and sends it, and Request later draws from that
 * stored board, so a start before the command gets no prize. The big/small machine works the other
 * way round: 0x3F brings the client's picks and 0x40 draws from them. Picks, boards and box counts
 * are kept per player id, while the poke board is one for all. Every draw takes from one
 * generator, so the prizes follow from the seed and the order of draws over all players.
 */
#include "devserver/practice_machines.h"

#include "base/bytes.h"
#include "devserver/practice_catalogue.h"
#include "devserver/practice_conference.h"
#include "devserver/practice_hall.h"

namespace {

// Four bytes an entry: kind, item (two bytes), count. Boards and prize answers both use it, so a
// prize has the same bytes as its place on the board.
std::string MachineEntryBytes(const PracticeMachines::Entry& e) {
    std::string b(1, static_cast<char>(e.kind));
    bytes::PutU16(b, e.item);
    return b + static_cast<char>(e.count);
}

// What the machines' boards hold: items of the practice item table, counts 1..9.
constexpr uint16_t MachinePrizeItems[] = {10001, 11178, 12170, 26098, 48012, 48015, 40386, 50042};

// The nine picks of the big/small machine, by group: one of A, three of B, five of C.
constexpr std::array<uint8_t, 9> MachinePickGroups{0, 1, 1, 1, 2, 2, 2, 2, 2};

}  // namespace

std::string PracticeMachines::Message(std::initializer_list<int> b) {
    std::string m;
    for (int v : b) m += static_cast<char>(v);
    return m;
}

// Gives 0..n-1. For n = 0 it returns 0 without a modulo by zero and without moving the generator
// on.
uint32_t PracticeMachines::Roll(uint32_t n) { return n == 0 ? 0 : static_cast<uint32_t>(random_() % n); }

// The drawn entry stays on the board, so the same prize can come up again. With no board sent,
// there is no reply and `last` keeps its old value.
PracticeMachines::Answer PracticeMachines::Prize(const char* what, std::vector<Entry>& board, Entry& last,
                                                 uint8_t sub) {
    Answer a;
    if (board.empty()) {
        a.log = std::string(what) + ": no board sent, nothing drawn";
        return a;
    }
    last = board[Roll(static_cast<uint32_t>(board.size()))];
    a.replies.push_back(Message({50, sub}) + MachineEntryBytes(last));
    a.log = std::string(what) + ": prize " + PracticeHexBytes(a.replies.back());
    return a;
}

PracticeMachines::Answer PracticeMachines::Poke(std::string_view r) {
    Answer a;
    // [49][0x46] number u16, serial u32, column, row: ten bytes, the cell 1..10 each way.
    if (r.size() != 10) return {{}, "poke of " + std::to_string(r.size()) + " bytes refused"};
    const uint16_t number = bytes::GetU16(r, 2);
    const uint32_t serial = bytes::GetU32(r, 4);
    const uint8_t column = bytes::At(r, 8), row = bytes::At(r, 9);
    if (number != pokeNumber || serial != pokeSerial) return {{}, "poke for another board refused"};
    if (column < 1 || column > 10 || row < 1 || row > 10) return {{}, "poke of a cell outside the board refused"};
    // Column by column from 0: column 3, row 4 is index 2 * 10 + 3 = 23. The range check above
    // must come first, or column 0 would index outside the array.
    uint8_t& cell = pokeCells[static_cast<size_t>((column - 1) * 10 + (row - 1))];
    if (cell != 0) return {{}, "poke of a poked cell refused"};
    cell = 1;
    // 2 nothing, 3 consolation, 4 grand, by what is left.
    const uint32_t left = uint32_t(blanks) + consolations + grands;
    // The roll falls into three stretches in the order grand, consolation, blank. At the start,
    // with 5, 55 and 40 left, 0..4 is grand, 5..59 consolation and 60..99 nothing. With none left
    // the roll is over 1, no branch is taken and no count wraps below 0.
    const uint32_t roll = Roll(left == 0 ? 1 : left);
    uint8_t result = 2;
    uint16_t item = 0;
    if (roll < grands) {
        result = 4;
        --grands;
        item = MachinePrizeItems[0];
    } else if (roll < uint32_t(grands) + consolations) {
        result = 3;
        --consolations;
        item = MachinePrizeItems[3];
    } else if (blanks > 0) {
        --blanks;
    }
    // Built after the draw, so the three counts it carries already leave out this poke.
    std::string update = Message({50, 102});
    bytes::PutU16(update, pokeNumber);
    bytes::PutU32(update, pokeSerial);
    update += Message({column, row, blanks, consolations, grands});
    std::string answer = Message({50, 103});
    bytes::PutU16(answer, pokeNumber);
    bytes::PutU32(answer, pokeSerial);
    answer += Message({column, row, result});
    bytes::PutU16(answer, item);
    // The count byte follows only when there is an item; a poke that wins nothing ends with item
    // 0.
    if (item != 0) answer += static_cast<char>(1);
    a.replies = {update, answer};
    a.log = "poke answered: " + PracticeHexBytes(answer);
    return a;
}

PracticeMachines::Answer PracticeMachines::Request(int32_t id, std::string_view r) {
    // An empty Answer, without a log, tells the caller that the message was not for the machines.
    // Refusals always carry a log.
    if (r.size() < 2 || bytes::At(r, 0) != 49) return {};
    const uint8_t sub = bytes::At(r, 1);
    Player& p = players[id];
    Answer a;
    const std::string heard = "machine request " + PracticeHexBytes(r);
    auto leave = [&](const char* what) { return Answer{{}, heard + ": " + what}; };
    switch (sub) {
        case 0x3F: {
            if (r.size() != 20) return {{}, heard + ": the picks need 9 items, refused"};
            p.picks.clear();
            for (size_t k = 0; k < 9; ++k) {
                const uint16_t item = bytes::GetU16(r, 2 + 2 * k);
                // Weights the draw by repetition: group A goes in once, each B twice, each C three
                // times, 1 + 6 + 15 = 22 entries. The A pick thus has a chance of 1 in 22 and each
                // C pick 3 in 22.
                p.picks.insert(p.picks.end(), MachinePickGroups[k] + 1u, item);
            }
            a.replies.push_back(Message({50, 96, 1}));
            a.log = heard + ": picks taken, machine opened";
            return a;
        }
        case 0x40: {
            if (r.size() != 2) return {{}, heard + ": refused"};
            std::string prize = Message({50, 97});
            // The picks stay after a draw, so a further start draws from the same 22. Without
            // picks the answer carries item 0.
            const uint16_t item = p.picks.empty() ? 0 : p.picks[Roll(static_cast<uint32_t>(p.picks.size()))];
            p.bigSmallPrize = item;
            bytes::PutU16(prize, item);
            a.replies.push_back(prize);
            a.log = heard + ": prize " + PracticeHexBytes(prize);
            return a;
        }
        case 0x41: return leave("collected");
        case 0x42: return leave("left the big/small machine");
        case 0x46: {
            Answer poke = Poke(r);
            poke.log = heard + ": " + poke.log;
            return poke;
        }
        case 0x47: return leave("left the poke board");
        case 0x80:
        case 0x81: {
            if (r.size() != 2) return {{}, heard + ": refused"};
            Answer prize = Prize("treasure box", p.treasureBoard, p.lastPrize, 113);
            prize.log = heard + ": " + prize.log;
            return prize;
        }
        case 0x82: return leave("left the treasure-box machine");
        case 0x9D:
            a.replies.push_back(Message({50, 119}));
            a.log = heard + ": raised";
            return a;
        case 0x99:
        case 0x9A:
        case 0x9B:
        case 0xA3: {
            if (r.size() != 2) return {{}, heard + ": refused"};
            // The total that the "boxboard" command reports at the head of its answer.
            ++p.boxesOpened;
            Answer prize = Prize("key box", p.keyBoard, p.lastPrize, 116);
            prize.log = heard + ": " + prize.log;
            return prize;
        }
        case 0x9C: return leave("left the key machine");
        default: return {};
    }
}

PracticeMachines::Answer PracticeMachines::Chat(int32_t id, std::string_view chat) {
    Player& p = players[id];
    Answer a;
    // Stores the board and returns the same entries as bytes, so that Prize can only draw what the
    // client was shown. A new command replaces the old board.
    auto board = [&](std::vector<Entry>& into, size_t n) {
        into.clear();
        for (size_t k = 0; k < n; ++k)
            into.push_back({1, MachinePrizeItems[Roll(std::size(MachinePrizeItems))], static_cast<uint8_t>(1 + Roll(9))});
        std::string m;
        for (const Entry& e : into) m += MachineEntryBytes(e);
        return m;
    };
    if (PracticeCommandWords(chat, "labaguess")) {
        a.replies.push_back(Message({50, 98, 0, 0, static_cast<int>(1 + Roll(2))}));
    } else if (PracticeCommandWords(chat, "laba")) {
        a.replies.push_back(Message({50, 96, 1}));
    } else if (PracticeCommandWords(chat, "boxlaba")) {
        a.replies.push_back(Message({50, 112}) + board(p.treasureBoard, 22));
    } else if (PracticeCommandWords(chat, "keylaba")) {
        a.replies.push_back(Message({50, 115}) + board(p.keyBoard, 18));
    } else if (PracticeCommandWords(chat, "poke")) {
        std::string open = Message({50, 101});
        bytes::PutU16(open, pokeNumber);
        bytes::PutU32(open, pokeSerial);
        // Sends the 100 cells as they stand. Opening does not reset the board, so a player sees
        // the cells others have poked.
        a.replies.push_back(open + std::string(pokeCells.begin(), pokeCells.end()));
    } else if (PracticeCommandWords(chat, "boxboard")) {
        std::string rows = Message({50, 120});
        bytes::PutU16(rows, p.boxesOpened);
        const char* names[] = {"Ariel", "Bram", "Cass", "Dov", "Ena"};
        int32_t boxes = 90;
        for (const char* n : names) {
            std::string row;
            bytes::PutI32(row, 0);
            bytes::PutI32(row, 0);
            // Lowered before it is written: the rows show 77, 64, 51, 38 and 25.
            bytes::PutI32(row, boxes -= 13);
            std::string name(n);
            row += static_cast<char>(name.size()) + name;
            // Each row has a fixed 42 bytes. Three numbers take 12 and the name's length 1, which
            // leaves 16 for the name up to byte 29; a longer one would be cut here while its
            // length byte kept the full size.
            row.resize(29, '\0');
            row += static_cast<char>(5) + std::string("North");
            row.resize(42, '\0');
            rows += row;
        }
        a.replies.push_back(rows);
    } else {
        return {};
    }
    a.log = "machine command answered: " + PracticeHexBytes(a.replies.back());
    return a;
}

namespace {

// Lengths are of the whole message, type and sub byte included: the picks are 2 + 9 * 2 = 20.
// Where Request checks a length itself, the two must change together.
constexpr PracticeCatalogueRow MachineRows[] = {
    PracticeSubRow(49, 0x3F, 0x3F, 20, 20),  // the big/small picks: nine items u16
    PracticeSubRow(49, 0x40, 0x40, 2, 2),    // big/small start
    PracticeSubRow(49, 0x41, 0x41, 3, 3),    // big/small collect
    PracticeSubRow(49, 0x42, 0x42, 2, 2),    // big/small leave
    PracticeSubRow(49, 0x46, 0x46, 10, 10),  // poke: number u16, serial u32, column, row
    PracticeSubRow(49, 0x47, 0x47, 2, 2),    // poke board leave
    PracticeSubRow(49, 0x80, 0x82, 2, 2),    // treasure box start, again, leave
    PracticeSubRow(49, 0x99, 0x9D, 2, 2),    // key machine next box, open, again, leave, raise
    PracticeSubRow(49, 0xA3, 0xA3, 2, 2),    // key machine start
};

}  // namespace

void AddMachinesCatalogue(PracticeCatalogue& catalogue) { catalogue.Add(MachineRows); }
