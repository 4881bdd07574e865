// The mahjong table's messages (type 184, sub-codes 51..65): the server tells every seat what happens and
// the table writes it down; the table answers with the pass, ready and flower requests (type 152).
#include <algorithm>
#include <climits>

#include "base/bytes.h"
#include "base/errors.h"
#include "base/frametick.h"
#include "base/gbk.h"
#include "base/global.h"
#include "base/notices.h"
#include "features/tablegames/rald_mj.h"
#include "handlers/table_game_messages.h"
#include "world/zor_manmanager.h"
#include "world/zor_scene.h"

namespace {

// Gives 0 when there is no character manager.
int32_t MjOwnId() {
    const auto* men = find<Tzor_ManManager>();
    return men ? men->ownId : 0;
}

// A tile of the tile table: the three suits 1..9, 11..19, 21..29, the winds 31..34, the flowers 41..49.
bool MjKnownTile(uint8_t t) {
    // The remainder test removes 10 and 20 from the suits, and 30 falls between the ranges. So 19
    // and 31 are tiles, while 20, 35 and 50 are not.
    return (t >= 1 && t <= 29 && t % 10 != 0) || (t >= 31 && t <= 34) || (t >= 41 && t <= 49);
}

// Used where a tile must be present: 0 throws here, unlike in MjTileOrNone.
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

// A seat byte 1..4 and its view.
int32_t MjView(const TRALD_Mj& mj, uint8_t seat) {
    // The seat comes from the server, so the view is range-checked before it chooses one of the
    // table's lists.
    const int32_t view = mj.ViewOfSeat(seat);
    if (view < 1 || view > 4) throw RangeError();
    return view;
}

// Scores arrive with 60000 added so that losses stay positive: 61500 is 1500 and 59000 is -1000.
// The test comes first because the subtraction would overflow for values near the lowest integer.
int32_t MjScore(int32_t received) {
    if (received < INT32_MIN + 60000) throw IntOverflowError();
    return received - 60000;
}

// The seat is sent as a raw byte, not a digit: seat 3 becomes the single byte 3.
std::string MjSeatByte(uint8_t seat) { return std::string(1, static_cast<char>(seat)); }

void MjEvaluate(TRALD_Mj& mj, int32_t mode) {
    mj.UpdateClaimOptions(mode);
    mj.EvaluateWinningHand();
}

// New tiles of the own seat join the hand.
void MjMergeNew(TRALD_Mj& mj, std::initializer_list<uint8_t> tiles) {
    // The work tiles are a scratch area shared by several steps; it is emptied first so that
    // leftovers do not join the hand. A 0 stands for no tile and is passed over.
    mj.ClearWork();
    for (uint8_t t : tiles)
        if (t != 0) mj.PutWork(t);
    mj.MergeWorkIntoHand();
}

void MjDice(TRALD_Mj& mj, bytes::Cursor& in) {
    // The dice are read into a local array and checked first, so a cut message leaves the table
    // and its rolling dice as they were.
    std::array<uint8_t, 3> dice{};
    for (uint8_t& d : dice) d = in.U8();
    in.Require();
    mj.dice = dice;
    mj.diceRolling = false;
    mj.diceShownAt = FrameTick;
}

void MjDeal(TRALD_Mj& mj, bytes::Cursor& in) {
    const int32_t dealer = in.I32();
    const uint8_t wind = in.U8();
    const int32_t wall = in.I32();
    std::array<int32_t, 4> received{};
    for (int32_t& s : received) s = in.I32();
    in.Require();
    if (dealer < 0 || wall < 0) throw RangeError();
    // The reset happens only when the table was waiting for a next hand, and before any value of
    // the new deal is stored.
    if (mj.waitingNextHand) {
        mj.waitingNextHand = false;
        mj.ResetTable();
        mj.handState = 0;
        mj.handStart = FrameTick;
    }
    mj.dealerId = dealer;
    mj.actingSeat = 4;
    mj.dealerSeat = 0;
    // The loop has no break, so the lowest matching seat wins. If the dealer sits nowhere, the
    // acting seat stays 4 and the dealer's seat 0.
    for (uint8_t seat = 4; seat >= 1; --seat)
        if (mj.SeatId(seat) == dealer) mj.actingSeat = mj.dealerSeat = seat;
    mj.ownWind = wind;
    mj.wall = wall;
    for (size_t i = 0; i < received.size(); ++i) mj.scores[i] = MjScore(received[i]);
    mj.RefreshScores();
    mj.ClearWork();
    while (!in.AtEnd()) mj.PutWork(MjTileOrNone(in));
    // The tiles take the rest of the message, without a count. They are sorted as numbers before
    // they are turned into the texts the hand holds.
    TRALD_Mj::SortTiles(mj.work);
    for (uint8_t t : mj.work)
        if (t != 0) mj.hand.push_back(TRALD_Mj::TileText(t));
    mj.ClearWork();
    mj.discardPending = false;
    mj.lastDiscarded = 0;
    mj.draws = mj.pungs = 0;
    // Claim options are worked out at the deal only when the own character is the dealer.
    if (dealer == MjOwnId()) mj.UpdateClaimOptions(1);
    mj.EvaluateWinningHand();
}

void MjFlowers(TRALD_Mj& mj, bytes::Cursor& in) {
    const uint8_t seat = in.U8();
    const uint8_t n = in.U8();
    in.Require();
    const int32_t view = MjView(mj, seat);
    // Both lists are read in full before the table changes, so an invalid tile changes nothing.
    // With n = 2, two replacement tiles come first and then the two flowers to lay open.
    std::vector<uint8_t> fresh, shown;
    for (uint8_t i = 0; i < n; ++i) fresh.push_back(MjTileOrNone(in));
    for (uint8_t i = 0; i < n; ++i) shown.push_back(MjTile(in));
    if (n != 0) {
        // Only the own seat's replacements enter a hand here; for other seats just the flowers are
        // shown.
        if (seat == mj.ownSeat) {
            mj.ClearWork();
            for (uint8_t t : fresh)
                if (t != 0) mj.PutWork(t);
            mj.MergeWorkIntoHand();
        }
        for (uint8_t t : shown) mj.ExposedList(view).push_back(TRALD_Mj::TileText(t));
    }
    mj.discardPending = false;
    mj.lastDiscarded = 0;
    MjEvaluate(mj, 3);
}

void MjHandEnd(TRALD_Mj& mj, bytes::Cursor& in) {
    // The end of the hand is prepared before the winner is read: old results and claim buttons go
    // first, whoever won.
    mj.taiList.clear();
    mj.ClearClaimButtons();
    mj.claimKind = 5;
    mj.MoveTurnMarker(1);
    const uint8_t winner = in.U8();
    in.Require();
    // Winner 0 is a drawn hand, and the message is not read further. State 2 makes later draws,
    // discards and added kongs be ignored.
    if (winner == 0) {
        mj.taiList = {"37"};
        notices::Notice("流  局"_gbk, 2);
        mj.handState = 2;
        return;
    }
    if (winner > 4) throw RangeError();
    const uint8_t tai = in.U8();
    const uint8_t k = in.U8();
    in.Require();
    for (uint8_t i = 0; i < k; ++i) {
        const uint8_t fan = in.U8();
        in.Require();
        mj.taiList.push_back(TRALD_Mj::TileText(fan));
    }
    // All four hands follow in seat order. The work tiles are cleared for each seat, so that one
    // hand does not run into the next.
    for (uint8_t seat = 1; seat <= 4; ++seat) {
        mj.ClearWork();
        const uint8_t m = in.U8();
        in.Require();
        for (uint8_t i = 0; i < m; ++i) {
            const uint8_t t = MjTileOrNone(in);
            // A meld is sent as one byte and laid out as three tiles. With m = 2 and r = 8 the
            // seat shows 6 + 8 = 14 tiles.
            for (int j = 0; j < 3; ++j) mj.PutWork(t);
        }
        const uint8_t r = in.U8();
        in.Require();
        for (uint8_t i = 0; i < r; ++i) mj.PutWork(MjTileOrNone(in));
        mj.ShowSeatHand(MjView(mj, seat));
    }
    const auto* men = find<Tzor_ManManager>();
    const Tzor_Man* man = men ? men->FindMan(mj.SeatId(winner)) : nullptr;
    // The name is known only while the winner is among the characters; without it the notice is
    // left out, but the hand still ends.
    if (man) notices::Notice(man->GetName() + "胡牌,合计台数"_gbk + std::to_string(tai) + "台"_gbk, 2);
    mj.handState = 2;
}

// 55, 56, 57 and 60: a result byte (only 1 acts), the claiming seat, then the tiles.
void MjClaim(uint8_t sub, TRALD_Mj& mj, bytes::Cursor& in) {
    const uint8_t result = in.U8();
    in.Require();
    if (result != 1) return;
    const uint8_t seat = in.U8();
    in.Require();
    const int32_t view = MjView(mj, seat);
    const bool own = seat == mj.ownSeat;
    // Codes 51 to 54 lie outside the tile table: view 2 gives 52. The kongs below use this text
    // between open tiles.
    const std::string faceDown = TRALD_Mj::TileText(static_cast<uint8_t>(view + 50));
    switch (sub) {
        case 55: {  // kong from a discard
            const uint8_t t = MjTile(in);
            // The replacement tile is read only for the own seat; for other seats it is taken as
            // 0.
            const uint8_t u = own ? MjTileOrNone(in) : 0;
            const std::string text = TRALD_Mj::TileText(t);
            mj.claimKind = 2;
            mj.MoveTurnMarker(view);
            if (own) {
                mj.ClearClaimButtons();
                mj.AddOwnMeld(TRALD_Mj::MeldKongDiscard, t);
                // Three tiles leave the hand because the fourth is the discard, which is taken
                // back from the table below.
                for (int i = 0; i < 3; ++i) mj.TakeFromHand(t);
                MjMergeNew(mj, {u});
            }
            auto& list = mj.ExposedList(view);
            list.insert(list.end(), {text, faceDown, text});
            mj.TakeBackDiscard(t);
            mj.ClaimReset();
            return;
        }
        case 56: {  // concealed kong
            const uint8_t t = MjTile(in);
            const uint8_t u = own ? MjTileOrNone(in) : 0;
            mj.claimKind = 2;
            mj.MoveTurnMarker(view);
            if (own) mj.ClearClaimButtons();
            // A concealed kong goes to the meld list instead of the exposed one, and no discard is
            // taken back.
            mj.MeldList(view).push_back(TRALD_Mj::TileText(t));
            if (own) {
                mj.AddOwnMeld(TRALD_Mj::MeldKongConcealed, t);
                // The tile just drawn is kept outside the hand. With three in the hand and the
                // fourth drawn, three removals succeed and the last one clears lastDrawn instead.
                for (int i = 0; i < 4; ++i)
                    if (!mj.TakeFromHand(t) && mj.lastDrawn == t) mj.lastDrawn = 0;
                MjMergeNew(mj, {u});
            }
            mj.ClaimReset();
            return;
        }
        case 57: {  // pung
            const uint8_t t = MjTile(in);
            ++mj.pungs;
            mj.claimKind = 1;
            mj.MoveTurnMarker(view);
            auto& list = mj.ExposedList(view);
            list.insert(list.end(), 3, TRALD_Mj::TileText(t));
            if (own) {
                // Two removals for three tiles shown: the third is the discard.
                mj.TakeFromHand(t);
                mj.TakeFromHand(t);
                mj.AddOwnMeld(TRALD_Mj::MeldPung, t);
                mj.ClearClaimButtons();
            }
            mj.TakeBackDiscard(t);
            mj.ClaimReset();
            return;
        }
        default: {  // 60, chow
            // The first tile is the claimed discard; the other two come from the claimant's hand.
            const uint8_t a = MjTile(in);
            const uint8_t b = MjTile(in);
            const uint8_t c = MjTile(in);
            mj.claimKind = 0;
            mj.MoveTurnMarker(view);
            if (own) {
                // The own meld is stored under its lowest tile: with discard 5 and hand tiles 4
                // and 6 that is 4. The exposed list puts the discard in the middle.
                mj.AddOwnMeld(TRALD_Mj::MeldChow, std::min({a, b, c}));
                mj.TakeFromHand(b);
                mj.TakeFromHand(c);
            }
            auto& list = mj.ExposedList(view);
            list.insert(list.end(), {TRALD_Mj::TileText(b), TRALD_Mj::TileText(a), TRALD_Mj::TileText(c)});
            mj.TakeBackDiscard(a);
            mj.ClaimReset();
            return;
        }
    }
}

void MjDraw(TRALD_Mj& mj, bytes::Cursor& in) {
    const uint8_t result = in.U8();
    in.Require();
    if (result != 1 || mj.handState == 2) return;
    const uint8_t seat = in.U8();
    in.Require();
    // Called only for its check; the view itself is not needed for a draw.
    MjView(mj, seat);
    ++mj.draws;
    mj.ClearClaimButtons();
    if (seat != mj.ownSeat) {
        mj.lastDrawn = 0;
        mj.winAvailable = false;
    } else {
        const uint8_t t = MjTile(in);
        mj.ownDrawn = true;
        // A drawn flower is not kept as the drawn tile: it is reported to the server at once with
        // seat and tile. Any other tile waits in lastDrawn, apart from the hand.
        if (TRALD_Mj::IsFlower(t)) mj.SendRequest(43, MjSeatByte(seat) + MjSeatByte(t));
        else mj.lastDrawn = t;
        mj.discardPending = false;
        mj.lastDiscarded = 0;
        MjEvaluate(mj, 3);
        notices::Notice("已摸牌"_gbk, 2);
    }
    mj.ClaimReset();
}

void MjDiscard(TRALD_Mj& mj, bytes::Cursor& in) {
    const uint8_t result = in.U8();
    in.Require();
    if (result != 1 || mj.handState == 2) return;
    const uint8_t seat = in.U8();
    in.Require();
    const int32_t view = MjView(mj, seat);
    const uint8_t t = MjTile(in);
    const bool own = seat == mj.ownSeat;
    mj.lastDiscardView = static_cast<uint8_t>(view);
    mj.claimKind = 255;
    if (own) {
        mj.ownDiscard = t;
        // Discarding the tile just drawn leaves the hand alone, as that tile never entered it.
        if (t == mj.lastDrawn) {
            mj.lastDrawn = 0;
        } else {
            // The drawn tile joins the hand before the discard leaves it: with 12 drawn and 5
            // discarded, 12 goes in and 5 comes out. After a pung nothing was drawn, and the 0 is
            // skipped.
            const uint8_t drawn = mj.lastDrawn;
            mj.lastDrawn = 0;
            MjMergeNew(mj, {drawn});
            mj.TakeFromHand(t);
        }
        mj.ClaimReset();
    }
    mj.AddDiscard(t);
    mj.claimList.clear();
    if (own) mj.ClearClaimButtons();
    else mj.mayDiscard = false;
    mj.lastDiscarded = t;
    // The pending flag is set, and the last discard stored, before the claims are evaluated in
    // mode 2. An own discard cannot be claimed and skips this.
    if (!own) {
        mj.ownDiscard = 0;
        mj.discardPending = true;
        MjEvaluate(mj, 2);
        // Nothing to claim: the server hears the pass at once instead of waiting for the clock.
        if (!mj.AnyClaimButton()) mj.SendRequest(52, MjSeatByte(mj.ownSeat));
    }
}

void MjSeatToAct(TRALD_Mj& mj, bytes::Cursor& in) {
    const uint8_t seat = in.U8();
    // The wall count is a single byte here, while the deal sends it as a 4-byte number.
    const uint8_t wall = in.U8();
    in.Require();
    MjView(mj, seat);
    mj.actingSeat = seat;
    mj.wall = wall;
    mj.mayDiscard = true;
    mj.ClearClaimButtons();
    // The right to discard is given above and withdrawn again here unless the seat belongs to the
    // own character.
    if (mj.SeatId(seat) != MjOwnId()) {
        mj.mayDiscard = false;
        mj.winDeclared = false;
    }
}

void MjAddedKong(TRALD_Mj& mj, bytes::Cursor& in) {
    if (mj.handState == 2) return;
    const uint8_t seat = in.U8();
    in.Require();
    const int32_t view = MjView(mj, seat);
    const uint8_t t = MjTile(in);
    const uint8_t u = MjTileOrNone(in);
    const bool own = seat == mj.ownSeat;
    if (own) {
        // The fourth tile may be in the hand or still be the one just drawn; lastDrawn is cleared
        // only when the hand did not have it.
        if (!mj.TakeFromHand(t) && mj.lastDrawn == t) mj.lastDrawn = 0;
        MjMergeNew(mj, {u});
        if (TRALD_Mj::IsFlower(u)) mj.SendRequest(43, MjSeatByte(seat) + MjSeatByte(u));
    }
    auto& list = mj.ExposedList(view);
    const std::string text = TRALD_Mj::TileText(t);
    // The pung is found by its first two equal neighbours. Writing i + 1 < size keeps an empty
    // list from wrapping below zero.
    for (size_t i = 0; i + 1 < list.size(); ++i)
        if (list[i] == text && list[i + 1] == text) {
            // The extra tile goes in behind the first of the pair: for view 2, the texts of 5 5 5
            // become 5 52 5 5.
            list.insert(list.begin() + static_cast<std::ptrdiff_t>(i) + 1,
                        TRALD_Mj::TileText(static_cast<uint8_t>(view + 50)));
            break;
        }
    mj.ClearClaimButtons();
    if (own) mj.UpdateClaimOptions(3);
    mj.EvaluateWinningHand();
}

void MjScoresB(TRALD_Mj& mj, bytes::Cursor& in) {
    std::array<int32_t, 4> received{};
    for (int32_t& s : received) s = in.I32();
    in.Require();
    // The second set of scores carries the same added 60000 as the deal's, and is converted only
    // after all four have been read.
    for (size_t i = 0; i < received.size(); ++i) mj.scoresB[i] = MjScore(received[i]);
    mj.RefreshScores();
}

}  // namespace

// Events are dropped when no table exists. The rest is the body after the sub-code, and each
// handler checks its own length.
void HandleMahjongEvent(uint8_t sub, const std::string& rest) {
    TRALD_Mj* mj = find<TRALD_Mj>();
    if (!mj) return;
    bytes::Cursor in(rest);
    switch (sub) {
        case 51: return MjDice(*mj, in);
        case 52: return MjDeal(*mj, in);
        case 53: return MjFlowers(*mj, in);
        case 54: return MjHandEnd(*mj, in);
        case 55:
        case 56:
        case 57:
        case 60: return MjClaim(sub, *mj, in);
        case 58: return MjDraw(*mj, in);
        case 59: return MjDiscard(*mj, in);
        case 61: return MjSeatToAct(*mj, in);
        case 62: {
            const uint8_t action = in.U8();
            in.Require();
            if (action == 1) return mj->SendReady();
            auto* scene = find<Tzor_SceneCtrl>();
            // The end frees the table: nothing of it is touched afterwards.
            if ((action == 2 || action == 3) && scene && scene->sceneKind == 3) scene->EndMiniGame();
            return;
        }
        case 63: return MjAddedKong(*mj, in);
        case 64: return MjScoresB(*mj, in);
        case 65:
            // Requests are numbered separately from events: 52 sent is the pass, 52 received is
            // the deal. Once the hand has ended, no pass goes out.
            if (mj->handState != 2) mj->SendRequest(52, MjSeatByte(mj->ownSeat));
            return;
        default: return;
    }
}
