/*
 * Handles the famous-sect event for the practice server by turning a player's message into an
 * Outcome: the relays to send and a line for the log. Chat opens a match under a free number, and
 * Request then looks that match up, checks that the sender belongs to its audience and acts on the
 * sub-code, leaving camp places to Join. War chest requests go to Spend, which needs no match at
 * all. Matches and chests live in the object between calls. A countdown that has run out only
 * stops joins here, while the entry itself is removed by the opener's cancel or start.
 */
#include "devserver/practice_famous.h"

#include <algorithm>

#include "base/bytes.h"
#include "platform/codepage.h"

namespace {

constexpr uint8_t RequestType = 49, EventType = 50;

std::string Ev(uint8_t sub) { return std::string{char(EventType), static_cast<char>(sub)}; }

// A system chat line to one player: channel 1, sender 0, no item links.
std::string ChatLine(const std::string& utf8) {
    std::string m{char(4), char(1)};
    bytes::PutI32(m, 0);
    m.push_back(0);
    return m + platform::Utf8ToGbk(utf8);
}

// Trailing zeros go first, because the command is compared with the end of the text and padding
// would hide it. The two bytes before the text are then dropped.
std::string_view ChatText(std::string_view request) {
    while (!request.empty() && request.back() == '\0') request.remove_suffix(1);
    // The size test keeps substr from throwing on a request shorter than two bytes.
    return request.size() > 2 ? request.substr(2) : std::string_view();
}

// The shop's prices and the fighters' costs as this server keeps them.
struct Price {
    uint16_t number, price;
};
constexpr Price ShopPrices[] = {{28055, 50}, {28056, 50}, {28168, 150}, {28173, 150},
                                {28170, 200}, {28202, 300}, {28171, 150}, {28172, 100}};
// Indexed by the fighter's number less 58000, so 58005 costs 150 and 58018 costs 250. The table
// length and the range test in Spend must change together.
constexpr uint16_t HireCosts[20] = {200, 200, 200, 200, 200, 150, 150, 200, 200, 120,
                                    120, 120, 200, 200, 200, 150, 200, 200, 250, 150};

// A refusal carries no relays, so the sender hears nothing and the reason stands in the log alone.
PracticeFamous::Outcome Refused(std::string_view request, const char* why) {
    return {{}, std::string("famous request refused (") + why + ") " + bytes::Hex(request)};
}

bool Has(const std::vector<int32_t>& v, int32_t id) { return std::find(v.begin(), v.end(), id) != v.end(); }

// Works on a copy: the caller must assign the result back to change a list, or can use it as a
// list of recipients and leave the match as it was.
std::vector<int32_t> Without(std::vector<int32_t> v, int32_t id) {
    v.erase(std::remove(v.begin(), v.end(), id), v.end());
    return v;
}

}  // namespace

// Opens a match with the speaker as opener. The audience is fixed at this moment from `others`
// plus the speaker, so a player who enters the world later is not of this match and his requests
// for it are refused.
PracticeFamous::Outcome PracticeFamous::Chat(int32_t senderId, std::string_view chatRequest,
                                             const std::vector<int32_t>& others, int64_t nowMs) {
    const uint8_t type = bytes::At(chatRequest, 0);
    const std::string_view text = ChatText(chatRequest);
    const std::string_view command = "/famousopen";
    // The length is compared before the subtraction, which would otherwise wrap around and make
    // substr throw. Only the end of the text has to match, so words in front of the command do no
    // harm.
    if (type < 2 || type > 4 || text.size() < command.size() || text.substr(text.size() - command.size()) != command)
        return {};
    uint8_t number = 0;
    // Takes the lowest free number: with 1 and 3 in use the new match is 2. Zero is left to mean
    // that none is free.
    for (uint8_t n = 1; n <= MaxMatches && number == 0; ++n)
        if (!matches.count(n)) number = n;
    if (number == 0) return {{{Ev(32) + char(2), false, {senderId}}}, "famous match refused: all matches taken"};
    Match& m = matches[number];
    m.opener = senderId;
    // The countdown is 300 seconds, so a match opened at 10000 ms takes joins up to 309999 ms and
    // answers "too late" from 310000 ms on.
    m.endsAtMs = nowMs + int64_t{CountdownSeconds} * 1000;
    m.audience = others;
    m.audience.push_back(senderId);
    // The opener fills one of the eight places of camp 1, and Join turns him away as already
    // placed unless he leaves first.
    m.camps[0] = {senderId};
    std::string opened = Ev(32) + char(1) + static_cast<char>(number);
    bytes::PutU16(opened, CountdownSeconds);
    std::string view = Ev(33) + static_cast<char>(number);
    bytes::PutU16(view, CountdownSeconds);
    bytes::PutI32(view, senderId);
    view.push_back(1);
    return {{{opened, false, {senderId}}, {view, false, others}}, "famous match " + std::to_string(number) + " opened"};
}

PracticeFamous::Outcome PracticeFamous::Request(int32_t senderId, std::string_view request, int64_t nowMs) {
    bytes::Cursor c(request);
    if (c.U8() != RequestType) return {};
    const uint8_t sub = c.U8();
    if (c.Overrun() || sub < 0x18 || sub > 0x1C) return {};
    // Recorded before the checks below, so refused requests are kept as well.
    requestsRead.emplace_back(request);
    // Must come before the match lookup: the third byte of this request is the kind of purchase,
    // not a match number.
    if (sub == 0x1C) return Spend(senderId, request);
    const uint8_t number = c.U8();
    const auto it = matches.find(number);
    if (c.Overrun() || it == matches.end()) return Refused(request, "no such match");
    Match& m = it->second;
    if (!Has(m.audience, senderId)) return Refused(request, "not of this match");
    // Three bytes were read without overrun, so the request is long enough for this cut.
    const std::string_view rest = request.substr(3);
    switch (sub) {
        case 0x18: return Join(senderId, m, number, rest, nowMs);
        case 0x19: {
            if (rest.size() != 0) return Refused(request, "leave length");
            for (auto& camp : m.camps) camp = Without(camp, senderId);
            // The audience is shortened before the relay is built, so the player who left is not
            // told of his own leaving.
            m.audience = Without(m.audience, senderId);
            std::string left = Ev(35);
            bytes::PutI32(left, senderId);
            return {{{left, false, m.audience}}, "famous leave " + bytes::Hex(request)};
        }
        case 0x1A: {
            if (rest.size() != 2 || senderId != m.opener) return Refused(request, "battlefield");
            const uint16_t field = bytes::GetU16(rest, 0);
            if (field != 1750 && field != 1751) return Refused(request, "no such battlefield");
            m.battlefield = field;
            std::string changed = Ev(36);
            bytes::PutU16(changed, field);
            return {{{changed, false, m.audience}}, "famous battlefield " + bytes::Hex(request)};
        }
        default: {  // 0x1B
            const uint8_t what = bytes::At(rest, 0);
            if (rest.size() != 1 || senderId != m.opener || (what != 1 && what != 2)) return Refused(request, "cancel or start");
            // The recipients are copied out before the erase, because `m` refers into the erased
            // entry and must not be used after it.
            const std::vector<int32_t> others = Without(m.audience, senderId);
            matches.erase(it);
            // Cancel and start send the same message and both free the number for a new match;
            // only the log tells them apart.
            return {{{Ev(37), false, others}}, std::string(what == 1 ? "famous cancel " : "famous start ") + bytes::Hex(request)};
        }
    }
}

// Places the sender in a camp. The checks run in a fixed order, so a player who already has a
// place is refused silently even when the match is also late or the camp full.
PracticeFamous::Outcome PracticeFamous::Join(int32_t sender, Match& m, uint8_t number, std::string_view rest, int64_t nowMs) {
    // Request passes on only what follows the match number, so the full bytes are put together
    // again for the log.
    std::string request = std::string{char(RequestType), char(0x18), static_cast<char>(number)} + std::string(rest);
    const uint8_t camp = bytes::At(rest, 0);
    if (rest.size() != 1) return Refused(request, "join length");
    if (camp < 1 || camp > 3) return {{{Ev(41), false, {sender}}}, "famous join without a camp " + bytes::Hex(request)};
    // All three camps are searched, so changing camp takes a leave first.
    for (const auto& c : m.camps)
        if (Has(c, sender)) return Refused(request, "already in a camp");
    if (nowMs >= m.endsAtMs) return {{{Ev(34) + char(3), false, {sender}}}, "famous join too late " + bytes::Hex(request)};
    auto& places = m.camps[camp - 1];
    if (static_cast<int32_t>(places.size()) >= PlacesPerCamp)
        return {{{Ev(34) + char(2), false, {sender}}}, "famous join to a full camp " + bytes::Hex(request)};
    places.push_back(sender);
    std::string joined = Ev(34) + char(1);
    bytes::PutI32(joined, sender);
    joined.push_back(static_cast<char>(camp));
    // The joining player is still in the audience, so this one relay is also his own confirmation.
    return {{{joined, false, m.audience}}, "famous join " + bytes::Hex(request)};
}

// Kind 3 looks the number up among the shop items and kind 2 among the fighters. A cost that stays
// at -1 means nothing matched, and the request is refused before a chest is made.
PracticeFamous::Outcome PracticeFamous::Spend(int32_t sender, std::string_view request) {
    if (request.size() != 5) return Refused(request, "war chest length");
    const uint8_t kind = bytes::At(request, 2);
    const uint16_t number = bytes::GetU16(request, 3);
    int32_t cost = -1;
    if (kind == 3) {
        for (const Price& p : ShopPrices)
            if (p.number == number) cost = p.price;
    } else if (kind == 2 && number >= 58000 && number < 58020) {
        cost = HireCosts[number - 58000];
    }
    if (cost < 0) return Refused(request, "no such item or fighter");
    // Makes the chest of 600 on the first priced request and leaves an existing one untouched.
    // Buying 28202 for 300 and 28170 for 200 leaves 100; 28168 for 150 is then answered as short
    // and the 100 stays. A cost equal to the rest is allowed, so the chest can reach 0 but not go
    // below it.
    auto [at, made] = chests.try_emplace(sender, StartingChest);
    if (at->second < cost)
        return {{{ChatLine("战利金不足"), false, {sender}}}, "famous war chest short " + bytes::Hex(request)};
    at->second -= cost;
    return {{{ChatLine("战利金剩余:" + std::to_string(at->second)), false, {sender}}},
            std::string(kind == 3 ? "famous purchase " : "famous hire ") + bytes::Hex(request)};
}
