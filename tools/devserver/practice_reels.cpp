/*
 * Turns lever pulls, sign-ups and bets into log lines and relays for the caller to send. Request
 * reads the type and sub bytes first and then demands the exact length of each kind; Chat sets the
 * prize that later token pulls give and settles the sign-ups that Request has stored. This state
 * belongs to the object and is shared by its players. An empty log tells the caller that the
 * message was not for this code.
 */
#include "devserver/practice_reels.h"

#include <cstdlib>

#include "base/bytes.h"
#include "devserver/practice_catalogue.h"

namespace {

constexpr uint16_t PrVariant4Prizes[] = {28283, 28055, 37294};
constexpr uint16_t PrVariant9Prizes[] = {28295, 28280};

PracticeReels::Outcome PrPrize(int32_t id, uint16_t prize, const std::string& log) {
    std::string m{char(169), char(184)};
    bytes::PutU16(m, prize);
    return {log + " -> prize " + std::to_string(prize), {{std::move(m), false, {id}}}};
}

std::string PrZodiac(uint8_t part, uint8_t zodiac) { return std::string{char(169), char(212), char(part), char(zodiac)}; }

// The number after the command, or -1.
long PrNumberAfter(std::string_view line, std::string_view command) {
    // The last occurrence counts, so text may stand before the command. -1 says the command is
    // absent, -2 that it is there without a usable number: "/zodiacdraw 7" gives 7, "/zodiacdraw7"
    // and "/zodiacdraw 7x" give -2.
    const size_t at = line.rfind(command);
    if (at == std::string_view::npos) return -1;
    const std::string tail(line.substr(at + command.size()));
    char* end = nullptr;
    const long v = std::strtol(tail.c_str(), &end, 10);
    if (tail.empty() || tail[0] != ' ' || end == tail.c_str() || *end != 0 || v < 0) return -2;
    return v;
}

}  // namespace

PracticeReels::Outcome PracticeReels::Request(int32_t ownId, std::string_view request) {
    bytes::Cursor in(request);
    const uint8_t type = in.U8();
    const uint8_t sub = in.U8();
    const std::string logged = bytes::Hex(request);
    if (type == 49 && (sub == 136 || sub == 183)) {
        if (!in.AtEnd()) return {"reel lever malformed: " + logged, {}};
        // The counter moves only for a well-formed pull and is common to the players, so four
        // pulls from a new object, whoever makes them, give 28283, 28055, 37294 and 28283 again.
        if (sub == 136) return PrPrize(ownId, PrVariant4Prizes[variant4Next++ % std::size(PrVariant4Prizes)], "reel lever 4: " + logged);
        return PrPrize(ownId, PrVariant9Prizes[variant9Next++ % std::size(PrVariant9Prizes)], "reel lever 9: " + logged);
    }
    if (type == 162 && sub == 50) {
        const uint16_t token = in.U16();
        if (in.Overrun() || !in.AtEnd()) return {"reel token lever malformed: " + logged, {}};
        if (token != PracticeReelToken) return {"reel token lever with an unknown token: " + logged, {}};
        return PrPrize(ownId, tokenPrize, "reel token lever: " + logged);
    }
    if (type == 49 && sub == 192) {
        const uint8_t one = in.U8();
        const uint8_t zodiac = in.U8();
        if (in.Overrun() || !in.AtEnd() || one != 1) return {"zodiac sign-up malformed: " + logged, {}};
        const bool valid = zodiac >= 1 && zodiac <= 12;
        // A later sign-up replaces the player's earlier one; a zodiac out of range leaves the
        // earlier one in place.
        if (valid) zodiacSignUps[ownId] = zodiac;
        return {"zodiac sign-up: " + logged, {{PrZodiac(1, valid ? zodiac : 0), false, {ownId}}}};
    }
    if (type == 132 && request.size() >= 1) {
        // The byte already read as sub is the first of the three numbers.
        const uint8_t a = sub, b = in.U8(), c = in.U8();
        if (in.Overrun() || !in.AtEnd() || a > 31 || b > 31 || c > 31) return {"0-31 bet malformed: " + logged, {}};
        return {"0-31 bet " + std::to_string(a) + " " + std::to_string(b) + " " + std::to_string(c) + ": " + logged, {}};
    }
    return {};
}

PracticeReels::Outcome PracticeReels::Chat(int32_t, std::string_view line) {
    // Only -1 goes on to the next command; -2 fails the range check below and is logged as
    // malformed.
    if (const long prize = PrNumberAfter(line, "/reelprize"); prize != -1) {
        if (prize < 1 || prize > 65535) return {"reel prize malformed: " + std::string(line), {}};
        tokenPrize = static_cast<uint16_t>(prize);
        return {"reel token prize set to " + std::to_string(prize), {}};
    }
    if (const long drawn = PrNumberAfter(line, "/zodiacdraw"); drawn != -1) {
        if (drawn < 1 || drawn > 12) return {"zodiac draw malformed: " + std::string(line), {}};
        Outcome out{"zodiac drawn: " + std::to_string(drawn), {}};
        for (const auto& [id, z] : zodiacSignUps)
            if (z == drawn) out.relays.push_back({PrZodiac(3, 0), false, {id}});
        out.relays.push_back({PrZodiac(2, static_cast<uint8_t>(drawn)), true, {}});
        // Cleared after the winners' relays are built, so a sign-up counts for one draw; a
        // malformed draw has returned earlier and kept the list.
        zodiacSignUps.clear();
        return out;
    }
    return {};
}

namespace {

// 0x88, 0xB7, 0xC0 and 0x32 are the 136, 183, 192 and 50 that Request compares.
constexpr PracticeCatalogueRow ReelRows[] = {
    PracticeSubRow(49, 0x88, 0x88, 2, 2),    // reel machine variant 4 lever
    PracticeSubRow(49, 0xB7, 0xB7, 2, 2),    // reel machine variant 9 lever
    PracticeSubRow(49, 0xC0, 0xC0, 4, 4),    // zodiac sign-up: 1, zodiac
    PracticeSubRow(162, 0x32, 0x32, 4, 4),   // reel machine token lever: token u16
};

}  // namespace

void AddReelsCatalogue(PracticeCatalogue& catalogue) { catalogue.Add(ReelRows); }
