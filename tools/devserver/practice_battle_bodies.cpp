/*
 * Builds the server's practice battle messages as raw byte strings, with the type in the first
 * byte and the fields appended in wire order. The builders share no state and send nothing, so the
 * caller decides when the bytes go out. Changing the order or width of a field shifts everything
 * after it for the reader.
 */
#include "devserver/practice_battle_bodies.h"

#include "base/bytes.h"

// Parentheses matter here: braces would make a two-character string.
std::string PracticeBody(uint8_t type) { return std::string(1, static_cast<char>(type)); }

void PracticePutByte(std::string& m, uint32_t v) { m.push_back(static_cast<char>(v & 0xFF)); }

std::vector<std::string> PracticeSceneEntry(uint16_t scene, uint16_t x, uint16_t y) {
    std::string entry = PracticeBody(8);
    bytes::PutU16(entry, scene);
    bytes::PutU16(entry, x);
    bytes::PutU16(entry, y);
    PracticePutByte(entry, 4);
    return {entry, PracticeBody(49)};
}

std::string PracticeServerBattleStart(int32_t ownId, uint8_t mode, uint32_t number, uint16_t scene) {
    std::string m = PracticeBody(209);
    // Only the low 16 bits of the id travel: 70000 goes out as 4464.
    bytes::PutU16(m, static_cast<uint16_t>(ownId & 0xFFFF));
    bytes::PutU32(m, number);
    PracticePutByte(m, 1);  // started by the server
    PracticePutByte(m, 1);  // own side
    PracticePutByte(m, 1);  // side byte
    PracticePutByte(m, mode);
    PracticePutByte(m, 0);  // camp option
    PracticePutByte(m, 0);  // participation: a fighter
    // Widened to 32 bits because the product can outgrow 16: scene 1030 gives 103000.
    bytes::PutU32(m, static_cast<uint32_t>(scene) * 100);
    bytes::PutU32(m, 0);
    bytes::PutU16(m, 0);  // no event object
    bytes::PutU16(m, 0);  // no enemy object
    return m;
}

std::string PracticeHostFlag(bool drives) {
    return std::string{static_cast<char>(235), static_cast<char>(drives ? 1 : 0)};
}

// An entry takes 20 bytes in the short form and 26 in the long one.
std::string PracticeRoster(const std::vector<PracticePlaced>& entries, bool longForm) {
    std::string m = PracticeBody(220);
    bytes::PutU16(m, static_cast<uint16_t>(entries.size()));
    for (const PracticePlaced& e : entries) {
        bytes::PutI32(m, e.id);
        PracticePutByte(m, e.camp);
        PracticePutByte(m, e.row);
        PracticePutByte(m, e.column);
        PracticePutByte(m, e.facing);
        bytes::PutI32(m, e.life);
        bytes::PutU16(m, e.label);
        if (longForm) bytes::PutU16(m, e.statuses);
        else PracticePutByte(m, e.statuses);
        PracticePutByte(m, 0);  // not aboard
        bytes::PutI32(m, 0);    // no owner
        if (longForm) {
            // A negative maximum means none; flag and value are still written as zeros, so entries
            // keep equal length.
            PracticePutByte(m, e.maxLife >= 0 ? 1 : 0);
            bytes::PutI32(m, e.maxLife >= 0 ? e.maxLife : 0);
        }
    }
    return m;
}

// No count is written: three records make 16 bytes, and the length alone tells how many there are.
std::string PracticeIdBytes(uint8_t type, const std::vector<std::pair<int32_t, uint8_t>>& records) {
    std::string m = PracticeBody(type);
    for (const auto& [id, value] : records) {
        bytes::PutI32(m, id);
        PracticePutByte(m, value);
    }
    return m;
}
