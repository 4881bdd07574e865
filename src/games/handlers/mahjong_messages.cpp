// The mahjong table's messages (type 184, sub-codes 51..65): each body is read by position here, every
// seat and tile checked, and handed to the table's operation. A body cut short or holding a seat or
// tile outside the table ends only its own message.
#include <algorithm>
#include <climits>

#include "base/bytes.h"
#include "base/errors.h"
#include "base/global.h"
#include "games/minigames/mirv_table_end.h"
#include "games/tablegames/rald_mj.h"
#include "games/handlers/table_game_messages.h"
#include "world/zor_scene.h"

namespace {

// A tile of the tile table: the three suits 1..9, 11..19, 21..29, the winds and dragons 31..37, the
// flowers 41..49.
bool MjKnownTile(uint8_t t) {
    return (t >= 1 && t <= 29 && t % 10 != 0) || (t >= 31 && t <= 37) || (t >= 41 && t <= 49);
}

uint8_t MjTile(bytes::Cursor& in) {
    const uint8_t t = in.U8();
    in.Require();
    if (!MjKnownTile(t)) throw RangeError();
    return t;
}

// A tile where the server may send none (0).
uint8_t MjTileOrNone(bytes::Cursor& in) {
    const uint8_t t = in.U8();
    in.Require();
    if (t != 0 && !MjKnownTile(t)) throw RangeError();
    return t;
}

uint8_t MjSeat(bytes::Cursor& in) {
    const uint8_t seat = in.U8();
    in.Require();
    if (seat < 1 || seat > 4) throw RangeError();
    return seat;
}

// Scores travel as value + 60000; a value below what 32 bits can hold after the shift is no score.
int32_t MjScore(int32_t received) {
    if (received < INT32_MIN + 60000) throw IntOverflowError();
    return received - 60000;
}

std::array<int32_t, 4> MjScores(bytes::Cursor& in) {
    std::array<int32_t, 4> received{};
    for (int32_t& s : received) s = in.I32();
    in.Require();
    for (int32_t& s : received) s = MjScore(s);
    return received;
}

// The operations whose body starts with 1 act on nothing else.
bool MjActs(bytes::Cursor& in) {
    const uint8_t result = in.U8();
    in.Require();
    return result == 1;
}

void MjDeal(TRALD_Mj& mj, bytes::Cursor& in) {
    const int32_t dealer = in.I32();
    const uint8_t wind = in.U8();
    const int32_t value = in.I32();
    in.Require();
    // The value after the wind has no use here; it is never negative.
    if (dealer < 0 || value < 0) throw RangeError();
    const std::array<int32_t, 4> scores = MjScores(in);
    std::vector<uint8_t> tiles;
    while (!in.AtEnd() && tiles.size() < TRALD_Mj::BufferSize) tiles.push_back(MjTileOrNone(in));
    mj.OnDeal(dealer, wind, scores, tiles);
}

void MjFlowers(TRALD_Mj& mj, bytes::Cursor& in) {
    const uint8_t seat = MjSeat(in);
    const uint8_t n = in.U8();
    in.Require();
    std::vector<uint8_t> fresh, flowers;
    for (uint8_t i = 0; i < n; ++i) fresh.push_back(MjTileOrNone(in));
    for (uint8_t i = 0; i < n; ++i) flowers.push_back(MjTile(in));
    mj.OnFlowers(seat, fresh, flowers);
}

void MjResult(TRALD_Mj& mj, bytes::Cursor& in) {
    const uint8_t winner = in.U8();
    in.Require();
    if (winner == 0) return mj.OnResult(0, 0, {}, {});
    if (winner > 4) throw RangeError();
    const uint8_t tai = in.U8();
    const uint8_t k = in.U8();
    in.Require();
    std::vector<uint8_t> fans;
    for (uint8_t i = 0; i < k; ++i) {
        // A code the fan table does not hold shows as an empty line of the board.
        const uint8_t fan = in.U8();
        in.Require();
        fans.push_back(fan);
    }
    std::array<TRALD_Mj::SeatHand, 4> hands;
    for (TRALD_Mj::SeatHand& h : hands) {
        const uint8_t kongs = in.U8();
        in.Require();
        for (uint8_t i = 0; i < kongs; ++i) h.kongs.push_back(MjTileOrNone(in));
        const uint8_t count = in.U8();
        in.Require();
        for (uint8_t i = 0; i < count; ++i) h.tiles.push_back(MjTileOrNone(in));
        // A hand shows at most the buffer's 30 tiles.
        if (3 * h.kongs.size() + h.tiles.size() > TRALD_Mj::BufferSize) throw RangeError();
    }
    mj.OnResult(winner, tai, fans, hands);
}

// 55, 56, 57, 58, 59, 60: a result byte (only 1 acts), the seat, then the tiles.
void MjSeatEvent(uint8_t sub, TRALD_Mj& mj, bytes::Cursor& in) {
    if (!MjActs(in)) return;
    const uint8_t seat = MjSeat(in);
    const bool own = seat == mj.OwnSeat;
    switch (sub) {
    case 55: {
        const uint8_t t = MjTile(in);
        return mj.OnExposedKong(seat, t, own ? MjTileOrNone(in) : 0);
    }
    case 56: {
        const uint8_t t = MjTile(in);
        return mj.OnConcealedKong(seat, t, own ? MjTileOrNone(in) : 0);
    }
    case 57: return mj.OnPung(seat, MjTile(in));
    case 58: return mj.OnDraw(seat, own ? MjTile(in) : 0);
    case 59: return mj.OnDiscard(seat, MjTile(in));
    default: {
        const uint8_t a = MjTile(in);
        const uint8_t b = MjTile(in);
        const uint8_t c = MjTile(in);
        return mj.OnChow(seat, a, b, c);
    }
    }
}

}  // namespace

void HandleMahjongEvent(uint8_t sub, const std::string& rest) {
    TRALD_Mj* mj = find<TRALD_Mj>();
    if (!mj) return;
    bytes::Cursor in(rest);
    switch (sub) {
    case 51: {
        std::array<uint8_t, 3> dice{};
        for (uint8_t& d : dice) d = in.U8();
        in.Require();
        return mj->OnDice(dice);
    }
    case 52: return MjDeal(*mj, in);
    case 53: return MjFlowers(*mj, in);
    case 54: return MjResult(*mj, in);
    case 55:
    case 56:
    case 57:
    case 58:
    case 59:
    case 60: return MjSeatEvent(sub, *mj, in);
    case 61: {
        const uint8_t seat = MjSeat(in);
        const uint8_t wall = in.U8();
        in.Require();
        return mj->OnTurn(seat, wall);
    }
    case 62: {
        const uint8_t action = in.U8();
        in.Require();
        if (action == 1) return mj->SendContinue();
        auto* scene = find<Tzor_SceneCtrl>();
        // Leaving the table: the leave report, then the end, which frees the table (nothing of it is
        // touched afterwards).
        if ((action == 2 || action == 3) && scene && scene->sceneKind == 3) {
            mirv::SendTableLeave();
            scene->EndMiniGame();
        }
        return;
    }
    case 63: {
        const uint8_t seat = MjSeat(in);
        const uint8_t t = MjTile(in);
        return mj->OnAddedKong(seat, t, seat == mj->OwnSeat ? MjTileOrNone(in) : 0);
    }
    case 64: return mj->OnHandScores(MjScores(in));
    case 65: return mj->OnPassRequest();
    default: return;
    }
}
