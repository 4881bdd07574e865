/*
 * Builds the siege's byte messages and turns chat commands and client requests into a log line
 * plus the replies to send. Chat, Answer and AnswerHqNpc each return an empty log for input that
 * is not theirs, so a caller can tell an ignored message from a refused one. They share the static
 * builders, and two fields carry state between calls: Answer fills the booking table that the
 * booking window shows, and Chat advances the outcome of the next encounter.
 */
#include "devserver/practice_siege.h"

#include <cstdio>
#include <cstring>

#include "base/bytes.h"

namespace {

std::string SiegeHex(std::string_view b) {
    std::string out;
    // Room for a space, two hex digits and the terminator. The loop variable is unsigned so that a
    // byte such as 0xb5 prints as b5 and is not sign-extended.
    char cell[4];
    for (unsigned char c : b) {
        std::snprintf(cell, sizeof cell, out.empty() ? "%02x" : " %02x", c);
        out += cell;
    }
    return out;
}

void PutDateTime(std::string& s, double v) {
    uint64_t raw = 0;
    // Copies the bit pattern, because a numeric conversion to an integer would drop the fraction
    // that holds the time of day.
    std::memcpy(&raw, &v, sizeof raw);
    bytes::PutLE(s, raw, 8);
}

}  // namespace

std::string PracticeHqSiege::Schedule() {
    std::string m{char(181), char(9)};
    // Headquarters 1 at 16:00 of the booking day, 3 at 20:00 the next day; the others have no time.
    for (int h = 1; h <= 8; ++h) {
        m.push_back('\0');
        // Times are fractions of a day: 16:00 gives 45000.667 and 20:00 on the next day gives
        // 45001.833.
        PutDateTime(m, h == 1 ? BookingDay + 16.0 / 24 : h == 3 ? BookingDay + 1 + 20.0 / 24 : 0.0);
    }
    return m;
}

std::string PracticeHqSiege::Booking(const std::array<uint8_t, 10>& taken) {
    std::string m{char(181), char(11)};
    bytes::PutU16(m, BookingDay);
    int pairs = 0;
    // Stops after eight pairs although there are ten slots, so with all ten taken, slots 9 and 10
    // are left out. Slots go out counted from 1.
    for (size_t slot = 0; slot < taken.size() && pairs < 8; ++slot)
        if (taken[slot] != 0) {
            m.push_back(static_cast<char>(slot + 1));
            m.push_back(static_cast<char>(taken[slot]));
            ++pairs;
        }
    return m;
}

std::string PracticeHqSiege::Ranking() {
    std::string m{char(181), char(34)};
    // The first element names its type so that the bare braces after it can become pairs too.
    for (auto [org, score] : {std::pair{1, 1200}, {0, 0}, {2, 800}}) {
        bytes::PutI32(m, org);
        bytes::PutI32(m, score);
    }
    return m;
}

std::string PracticeHqSiege::Encounter(uint8_t kind, uint8_t outcome) { return {char(188), char(61), char(kind), char(outcome)}; }

PracticeHqSiegeAnswer PracticeHqSiege::Chat(std::string_view request) {
    PracticeHqSiegeAnswer a;
    if (request.find("/siegedays") != std::string_view::npos) a = {"siege schedule sent", {Schedule()}};
    else if (request.find("/siegeguard") != std::string_view::npos) a = {"siege guard sent", {{char(181), char(10)}}};
    else if (request.find("/siegebook") != std::string_view::npos) a = {"booking window sent", {Booking(booked)}};
    else if (request.find("/siegerank") != std::string_view::npos) a = {"ranking sent", {Ranking()}};
    else if (const size_t at = request.find("/encounter "); at != std::string_view::npos) {
        unsigned kind = 0;
        char tail = 0;
        const std::string text(request.substr(at));
        // The extra %c makes trailing text count as a second match: "/encounter 5" gives 1 and
        // passes, "/encounter 5x" gives 2 and is refused.
        if (std::sscanf(text.c_str(), "/encounter %u%c", &kind, &tail) != 1 || kind < 1 || kind > 11)
            return {"encounter command refused: kind outside 1..11", {}};
        a = {"encounter " + std::to_string(kind) + " sent", {Encounter(static_cast<uint8_t>(kind), nextOutcome)}};
        // Cycles through 1 to 4; from the starting 2 the encounters get 2, 3, 4, 1, 2.
        nextOutcome = static_cast<uint8_t>(nextOutcome % 4 + 1);
    }
    return a;
}

PracticeHqSiegeAnswer PracticeHqSiege::Answer(std::string_view request, bool leader) {
    if (request.size() < 2) return {};
    const auto type = static_cast<uint8_t>(request[0]), sub = static_cast<uint8_t>(request[1]);
    if (type == 158 && sub == 54) {
        if (request.size() != 3) return {"encounter choice refused: " + SiegeHex(request), {}};
        return {"encounter choice: " + SiegeHex(request), {}};
    }
    if (type != 148 || sub != 10) return {};
    if (request.size() != 3) return {"booking refused: " + SiegeHex(request), {}};
    const auto slot = static_cast<uint8_t>(request[2]);
    // The range test must come first, since slot 0 would otherwise index far outside the array.
    const bool free = slot >= 1 && slot <= 10 && booked[slot - 1u] == 0;
    const bool ok = free && leader;
    if (ok) booked[slot - 1u] = 1;
    const std::string why = ok ? "booked" : !leader ? "refused: not the holder's leader" : "refused: taken or outside 1..10";
    return {"booking " + SiegeHex(request) + " " + why, {{char(181), char(12), static_cast<char>(slot), static_cast<char>(ok ? 1 : 2)}}};
}

bool HasHqSiegeDoor(uint16_t from, uint16_t to) {
    return (from == 1000 && to == PracticeHqSiege::HqMap) || (from == PracticeHqSiege::HqMap && to == 1000);
}

PracticeHqSiegeAnswer PracticeHqSiege::AnswerHqNpc(std::string_view request, bool& shopAction) const {
    shopAction = false;
    const uint8_t type = bytes::At(request, 0);
    // The event step: [111][byte sum u32][map u16][sequence u32][event u16][check][step u16].
    if (type == 111) {
        // The 16 bytes are 1+4+2+4+2+1+2, which puts the map at offset 5 and the event at 11. A
        // step on another map yields an empty log, not a refusal.
        if (request.size() != 16 || bytes::GetU16(request, 5) != HqMap) return {};
        const uint16_t event = bytes::GetU16(request, 11);
        if (event == KeeperEvent) return {"siege times asked: " + SiegeHex(request), {Schedule()}};
        if (event != GuardEvent) return {"headquarters event step refused: " + SiegeHex(request), {}};
        return {"siege guard asked: " + SiegeHex(request), {{char(181), char(10)}}};
    }
    if (type == 163 && bytes::At(request, 1) == 15) {
        if (request.size() != 4 || bytes::At(request, 2) != 1) return {"merchant call refused: " + SiegeHex(request), {}};
        return {"merchant called: " + SiegeHex(request), {}};
    }
    // The NPC action: [9][action u16][sequence u32][check].
    if (type == 9 && request.size() == 8 && bytes::GetU16(request, 1) == MerchantAction) {
        shopAction = true;
        return {"merchant action: " + SiegeHex(request), {}};
    }
    return {};
}
