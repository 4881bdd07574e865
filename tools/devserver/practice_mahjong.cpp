#include "devserver/practice_mahjong.h"

#include "base/bytes.h"
#include "devserver/practice_conference.h"

namespace {

bool MahjongSaid(std::string_view text, std::string_view tail) {
    return text.size() >= tail.size() && text.substr(text.size() - tail.size()) == tail;
}

std::string Msg(std::initializer_list<int> head) { return bytes::Of(head); }
std::string I32(int32_t v) {
    std::string s;
    bytes::PutI32(s, v);
    return s;
}

// The client's request as its builder writes it: 152, the action, the game byte 3, the table, the payload.
std::string MahjongRequest(uint8_t action, std::initializer_list<int> payload) {
    return Msg({152, action, 3, PracticeMahjong::Table}) + bytes::Of(payload);
}

}  // namespace

std::vector<std::string> PracticeMahjong::Chat(int32_t senderId, std::string_view chatRequest) {
    if (!MahjongSaid(chatRequest, "/mahjong")) return {};
    return Script(senderId);
}

std::vector<std::string> PracticeMahjong::Script(int32_t ownId) {
    const int32_t seats[4] = {Bots[0], ownId, Bots[1], Bots[2]};
    std::vector<std::string> out;
    // The hall: one table, the player in seat 2; then the table's game (kind 3) starts.
    std::string tables = Msg({184, 32, 1, Table, 2});
    for (int32_t id : seats) tables += I32(id);
    out.push_back(tables);
    out.push_back(Msg({184, 39, 3, Table}));
    // Dice, then the deal: seat 3 deals, wind 2, wall 83, scores 60000 + 10 * seat.
    out.push_back(Msg({184, 51, 2, 4, 6}));
    std::string deal = Msg({184, 52}) + I32(seats[2]) + Msg({2}) + I32(83);
    for (int seat = 1; seat <= 4; ++seat) deal += I32(60000 + 10 * seat);
    deal += Msg({1, 2, 3, 5, 5, 9, 12, 13, 14, 21, 22, 23, 31});
    out.push_back(deal);
    // Seat 3 discards the west wind 33: the own hand can claim nothing and passes at once.
    out.push_back(Msg({184, 61, 3, 82}));
    out.push_back(Msg({184, 59, 1, 3, 33}));
    expected.push_back(MahjongRequest(52, {OwnSeat}));
    // Seat 4 draws and discards 5; the own hand may pung it, the server's clock runs out (65).
    out.push_back(Msg({184, 58, 1, 4}));
    out.push_back(Msg({184, 59, 1, 4, 5}));
    out.push_back(Msg({184, 65}));
    expected.push_back(MahjongRequest(52, {OwnSeat}));
    // Seat 1 pungs nothing; the own seat draws the flower 45 and sends it back, then gets 7 for it.
    out.push_back(Msg({184, 61, OwnSeat, 81}));
    out.push_back(Msg({184, 58, 1, OwnSeat, 45}));
    expected.push_back(MahjongRequest(43, {OwnSeat, 45}));
    out.push_back(Msg({184, 53, OwnSeat, 1, 7, 45}));
    // The own seat discards 31; seat 3 pungs a 9 of seat 4 later.
    out.push_back(Msg({184, 59, 1, OwnSeat, 31}));
    out.push_back(Msg({184, 59, 1, 4, 19}));
    expected.push_back(MahjongRequest(52, {OwnSeat}));
    out.push_back(Msg({184, 57, 1, 1, 19}));
    out.push_back(Msg({184, 64}) + I32(60005) + I32(60000) + I32(59990) + I32(60005));
    // The hand ends drawn; the table asks for the next hand and the client says it is ready.
    out.push_back(Msg({184, 54, 0}));
    out.push_back(Msg({184, 62, 1}));
    expected.push_back(MahjongRequest(51, {OwnSeat}));
    return out;
}

std::string PracticeMahjong::Answer(std::string_view request) {
    if (request.size() < 4 || static_cast<uint8_t>(request[0]) != 152) return {};
    const uint8_t action = static_cast<uint8_t>(request[1]);
    if (action != 41 && (action < 43 || action > 53)) return {};
    if (static_cast<uint8_t>(request[2]) != 3) return {};
    read.emplace_back(request);
    std::string verdict;
    if (!expected.empty() && expected.front() == request) {
        expected.erase(expected.begin());
        verdict = "as expected";
    } else {
        ++mismatches;
        verdict = expected.empty() ? "not awaited" : "awaited " + PracticeHexBytes(expected.front());
    }
    return "mahjong request " + std::to_string(action) + ": " + PracticeHexBytes(request) + " (" + verdict + ")";
}
