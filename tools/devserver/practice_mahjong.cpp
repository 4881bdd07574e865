#include "devserver/practice_mahjong.h"

#include <algorithm>
#include <cstdio>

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
    if (MahjongSaid(chatRequest, "/mahjong step")) {
        if (steps.empty()) steps = Script(senderId);
        if (stepped >= steps.size()) return {};
        return {steps[stepped++]};
    }
    if (!MahjongSaid(chatRequest, "/mahjong")) return {};
    return Script(senderId);
}

namespace {

// The server's own view of the table it deals to the player, kept beside the script.
struct MahjongTrack {
    PracticeMahjong::TableState now;
    static std::string Text(int tile) {
        char t[4];
        std::snprintf(t, sizeof t, "%.2d", tile);
        return t;
    }
    void Take(int tile) {
        auto& h = now.hand;
        h.erase(std::find(h.begin(), h.end(), Text(tile)));
    }
    void Give(int tile) {
        auto& h = now.hand;
        h.insert(std::upper_bound(h.begin(), h.end(), Text(tile),
                                  [](const std::string& a, const std::string& b) { return std::stoi(a) < std::stoi(b); }),
                 Text(tile));
    }
    // The exposed list of a seat, seen from the own seat.
    std::vector<std::string>& Exposed(int seat) {
        return now.exposed[static_cast<size_t>((seat - PracticeMahjong::OwnSeat + 4) % 4)];
    }
};

}  // namespace

std::vector<std::string> PracticeMahjong::Script(int32_t ownId) {
    const int32_t seats[4] = {Bots[0], ownId, Bots[1], Bots[2]};
    std::vector<std::string> out;
    states.clear();
    MahjongTrack track;
    const auto send = [&](std::string m) {
        out.push_back(std::move(m));
        states.push_back(track.now);
    };
    const auto await = [&](std::string reply) {
        expected.push_back(std::move(reply));
        ++track.now.replies;
    };
    // The hall: one public table (time 30, no description), the player in seat 2; then the table's game
    // (kind 3) starts.
    std::string tables = Msg({184, 32, Table, 2, 30, 0});
    for (int32_t id : seats) tables += I32(id);
    send(tables);
    track.now.table = true;
    send(Msg({184, 39, 3, Table}));
    // Dice, then the deal: seat 3 deals, wind 2, wall 83, scores 60000 + 10 * seat.
    track.now.dice = {2, 4, 6};
    send(Msg({184, 51, 2, 4, 6}));
    std::string deal = Msg({184, 52}) + I32(seats[2]) + Msg({2}) + I32(83);
    for (int seat = 1; seat <= 4; ++seat) {
        deal += I32(60000 + 10 * seat);
        track.now.scores[static_cast<size_t>(seat - 1)] = 10 * seat;
    }
    const std::initializer_list<int> dealt = {1, 2, 3, 5, 5, 9, 12, 13, 14, 21, 22, 23, 31};
    deal += Msg(dealt);
    for (int tile : dealt) track.Give(tile);
    send(deal);
    // Seat 3 discards the west wind 33: the own hand can claim nothing and passes at once.
    send(Msg({184, 61, 3, 82}));
    await(MahjongRequest(52, {OwnSeat}));
    ++track.now.discards;
    send(Msg({184, 59, 1, 3, 33}));
    // Seat 4 draws and discards 5; the own hand may pung it, the server's clock runs out (65).
    send(Msg({184, 58, 1, 4}));
    ++track.now.discards;
    send(Msg({184, 59, 1, 4, 5}));
    await(MahjongRequest(52, {OwnSeat}));
    send(Msg({184, 65}));
    // Seat 1 pungs nothing; the own seat draws the flower 45 and sends it back, then gets 7 for it.
    send(Msg({184, 61, OwnSeat, 81}));
    await(MahjongRequest(43, {OwnSeat, 45}));
    send(Msg({184, 58, 1, OwnSeat, 45}));
    track.Give(7);
    track.Exposed(OwnSeat).push_back("45");
    send(Msg({184, 53, OwnSeat, 1, 7, 45}));
    // The own seat discards 31; seat 1 pungs the 19 of seat 4.
    track.Take(31);
    ++track.now.discards;
    send(Msg({184, 59, 1, OwnSeat, 31}));
    await(MahjongRequest(52, {OwnSeat}));
    ++track.now.discards;
    send(Msg({184, 59, 1, 4, 19}));
    --track.now.discards;
    track.Exposed(1).insert(track.Exposed(1).end(), 3, "19");
    send(Msg({184, 57, 1, 1, 19}));
    track.now.scoresB = {5, 0, -10, 5};
    send(Msg({184, 64}) + I32(60005) + I32(60000) + I32(59990) + I32(60005));
    // The hand ends drawn; the table asks for the next hand and the client says it is ready.
    track.now.handState = 2;
    send(Msg({184, 54, 0}));
    await(MahjongRequest(51, {OwnSeat}));
    track.now.waitingNextHand = true;
    send(Msg({184, 62, 1}));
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
