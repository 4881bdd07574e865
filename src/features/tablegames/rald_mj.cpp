/*
 * Keeps one player's picture of a four-seat mahjong table and works out which claims to offer.
 * Tiles pass through the work array, where 0 marks a free slot: PutWork fills it, then SortHand or
 * ShowSeatHand sorts it, writes the tiles out as two-digit texts and empties it. Lists and board
 * scores are indexed by view, counted from the own seat, and ViewOfSeat converts between the two.
 * Claim and win checks rebuild tile codes from the hand and share IsWinningHand.
 */
#include "features/tablegames/rald_mj.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "base/errors.h"
#include "base/frametick.h"
#include "base/global.h"
#include "net/msgsender.h"

TRALD_Mj::TRALD_Mj(const MiniGameArgs&) {
    // The running table is the one the table messages write into; the host owns and frees it.
    detail::GlobalSlot<TRALD_Mj>() = this;
    handStart = FrameTick;
}

TRALD_Mj::~TRALD_Mj() { forget<TRALD_Mj>(this); }

// Pads to two digits, so 5 becomes "05". TakeFromHand and CountInHand compare these texts, so
// entries in the hand need exactly this form.
std::string TRALD_Mj::TileText(uint8_t tile) {
    char text[8];
    std::snprintf(text, sizeof text, "%.2d", tile);
    return text;
}

void TRALD_Mj::Seat(const std::vector<int32_t>& ids, int32_t ownId, uint8_t tableByte) {
    seats.fill(0);
    for (size_t i = 0; i < seats.size() && i < ids.size(); ++i) seats[i] = ids[i];
    // Seat 1 is the fallback when the own id is not in the list. An own id of 0 is not looked up,
    // since it would match the empty seats.
    ownSeat = 1;
    for (size_t i = 0; i < seats.size(); ++i)
        if (seats[i] == ownId && ownId != 0) ownSeat = static_cast<uint8_t>(i + 1);
    table = tableByte;
}

int32_t TRALD_Mj::ViewOfSeat(int32_t seat) const {
    if (seat < 1 || seat > 4) return 0;
    // The own seat is view 1. With ownSeat 3, seat 4 is view 2, seat 1 is view 3 and seat 2 is
    // view 4; adding 4 lifts the negative remainders of seats 1 and 2.
    return ((seat - ownSeat) % 4 + 4) % 4 + 1;
}

int32_t TRALD_Mj::SeatId(int32_t seat) const { return seat >= 1 && seat <= 4 ? seats[seat - 1] : 0; }

std::vector<std::string>& TRALD_Mj::MeldList(int32_t view) {
    if (view < 1 || view > 4) throw RangeError();
    return melds[view - 1];
}
std::vector<std::string>& TRALD_Mj::ExposedList(int32_t view) {
    if (view < 1 || view > 4) throw RangeError();
    return exposed[view - 1];
}
std::vector<std::string>& TRALD_Mj::ShownList(int32_t view) {
    if (view < 1 || view > 4) throw RangeError();
    return shown[view - 1];
}

void TRALD_Mj::ClearWork() { work.fill(0); }

// Takes the first free slot; when none is left, the tile is not stored.
void TRALD_Mj::PutWork(uint8_t tile) {
    for (uint8_t& slot : work)
        if (slot == 0) {
            slot = tile;
            return;
        }
}

void TRALD_Mj::MergeDrawnTiles() {
    for (const std::string& text : hand) PutWork(static_cast<uint8_t>(std::atoi(text.c_str())));
    // The tiles now live in the work array; left here as well, a second merge would double them.
    hand.clear();
}

void TRALD_Mj::SortTiles(std::array<uint8_t, WorkSize>& tiles) { std::sort(tiles.begin(), tiles.end()); }

// Rebuilds the hand from the work array alone. Call MergeDrawnTiles first, as MergeWorkIntoHand
// does, or tiles that are just in the hand are lost. Sorting moves the free slots to the front,
// where the loop skips them.
void TRALD_Mj::SortHand() {
    SortTiles(work);
    hand.clear();
    for (uint8_t t : work)
        if (t != 0) hand.push_back(TileText(t));
    ClearWork();
}

void TRALD_Mj::MergeWorkIntoHand() {
    MergeDrawnTiles();
    SortHand();
}

void TRALD_Mj::ShowSeatHand(int32_t view) {
    // Fetched first so that a bad view throws before the work array is touched.
    std::vector<std::string>& list = ShownList(view);
    SortTiles(work);
    list.clear();
    for (uint8_t t : work)
        if (t != 0) list.push_back(TileText(t));
    ClearWork();
}

// Removes a single copy; further tiles of the same code stay.
bool TRALD_Mj::TakeFromHand(uint8_t tile) {
    const auto it = std::find(hand.begin(), hand.end(), TileText(tile));
    if (it == hand.end()) return false;
    hand.erase(it);
    return true;
}

int32_t TRALD_Mj::CountInHand(uint8_t tile) const {
    return static_cast<int32_t>(std::count(hand.begin(), hand.end(), TileText(tile)));
}

void TRALD_Mj::AddOwnMeld(uint8_t kind, uint8_t tile) {
    if (ownMeldCount >= MeldMax) return;
    ownMelds[ownMeldCount++] = {kind, tile};
}

std::vector<uint8_t> TRALD_Mj::HandTiles() const {
    std::vector<uint8_t> tiles;
    for (const std::string& text : hand) tiles.push_back(static_cast<uint8_t>(std::atoi(text.c_str())));
    return tiles;
}

// ---- discards ----

namespace {
uint8_t MjDiscardCode(const TRALD_Mj::DiscardEntry& e) { return static_cast<uint8_t>(e.tens * 10 + e.units); }
TRALD_Mj::DiscardEntry MjDiscardEntryOf(uint8_t tile) {
    // Codes below 11 go whole into the first field, so 10 becomes {10, 0}, while 23 is split into
    // {3, 2}.
    if (tile < 11) return {tile, 0};
    return {static_cast<uint8_t>(tile % 10), static_cast<uint8_t>(tile / 10)};
}
}  // namespace

size_t TRALD_Mj::DiscardCount() const {
    // The first entry with code 0 ends the record, so there must be no gap between discards.
    size_t n = 0;
    while (n < DiscardSize && MjDiscardCode(discards[n]) != 0) ++n;
    return n;
}

uint8_t TRALD_Mj::DiscardAt(size_t index) const { return index < DiscardSize ? MjDiscardCode(discards[index]) : 0; }

void TRALD_Mj::AddDiscard(uint8_t tile) {
    const size_t n = DiscardCount();
    if (n >= DiscardSize) throw RangeError();
    discards[n] = MjDiscardEntryOf(tile);
    lastDiscardValue = tile;
}

void TRALD_Mj::TakeBackDiscard(uint8_t tile) {
    const size_t n = DiscardCount();
    // Searches from the newest entry: taking back 5 from 5, 12, 5, 18 leaves 5, 12, 18.
    for (size_t i = n; i-- > 0;) {
        if (MjDiscardCode(discards[i]) != tile) continue;
        // Later entries move up so that the record stays without gaps.
        for (size_t j = i; j + 1 < n; ++j) discards[j] = discards[j + 1];
        discards[n - 1] = {};
        lastDiscardValue = i == 0 ? 0 : MjDiscardCode(discards[i - 1]);
        return;
    }
}

// ---- claims and evaluation ----

void TRALD_Mj::ClearClaimButtons() { claimButtons.fill(false); }

void TRALD_Mj::ClaimReset() {
    ClearClaimButtons();
    claimList.clear();
    claimOptions.fill(0);
}

bool TRALD_Mj::AnyClaimButton() const {
    return std::any_of(claimButtons.begin(), claimButtons.end(), [](bool b) { return b; });
}

namespace {
// Whether the counts (by tile code) split wholly into sets of three (pungs, or chows inside a suit).
bool MjSplitsIntoSets(std::array<int32_t, 64>& counts) {
    // The lowest tile left must be in a pung or be the lowest of a chow, so trying these two is
    // enough. For 11 11 11 12 13 14 the pung of 11 goes first, then the chow from 12. The counts
    // are restored after each try, so the caller gets them back unchanged.
    size_t t = 0;
    while (t < counts.size() && counts[t] == 0) ++t;
    if (t == counts.size()) return true;
    if (counts[t] >= 3) {
        counts[t] -= 3;
        const bool ok = MjSplitsIntoSets(counts);
        counts[t] += 3;
        if (ok) return true;
    }
    // Chows: within one suit (codes below 30 and the units 1..7 as the lowest tile).
    if (t < 30 && t % 10 >= 1 && t % 10 <= 7 && counts[t + 1] > 0 && counts[t + 2] > 0) {
        --counts[t], --counts[t + 1], --counts[t + 2];
        const bool ok = MjSplitsIntoSets(counts);
        ++counts[t], ++counts[t + 1], ++counts[t + 2];
        if (ok) return true;
    }
    return false;
}
}  // namespace

bool TRALD_Mj::IsWinningHand(std::vector<uint8_t> tiles) {
    // Dropping codes from 64 up also keeps the indexing of counts within its bounds.
    std::erase_if(tiles, [](uint8_t t) { return t == 0 || IsFlower(t) || t >= 64; });
    // Sets of three plus a pair leave a remainder of 2: 14 tiles with nothing laid down, 11 after
    // one meld.
    if (tiles.size() % 3 != 2) return false;
    std::array<int32_t, 64> counts{};
    for (uint8_t t : tiles) ++counts[t];
    // Tries every code held at least twice as the pair. In 11 11 12 13 14 the pair 11 leaves the
    // chow 12 13 14, so the hand wins.
    for (size_t pair = 0; pair < counts.size(); ++pair) {
        if (counts[pair] < 2) continue;
        counts[pair] -= 2;
        const bool ok = MjSplitsIntoSets(counts);
        counts[pair] += 2;
        if (ok) return true;
    }
    return false;
}

void TRALD_Mj::UpdateClaimOptions(int32_t mode) {
    ClaimReset();
    size_t option = 0;
    // Sets the button and records the tile twice, as a code and as text. The code array has a
    // fixed size, so codes beyond it are left out.
    auto offer = [&](Button b, uint8_t tile) {
        claimButtons[b] = true;
        if (option < claimOptions.size()) claimOptions[option++] = tile;
        claimList.push_back(TileText(tile));
    };
    if (mode == 2) {
        // Another seat's discard: pung and kong from the hand, a chow only from the seat before this one.
        const uint8_t t = lastDiscarded;
        if (t == 0 || IsFlower(t)) return;
        const int32_t held = CountInHand(t);
        if (held >= 2) offer(Pung, t);
        if (held >= 3) offer(Kong, t);
        // View 4 is the seat just before the own one, as ViewOfSeat counts.
        const bool fromLeft = lastDiscardView == 4;
        if (fromLeft && t < 30) {
            const auto has = [&](int d) {
                const int c = t + d;
                // Codes ending in 0 separate the suits. For a discarded 19, has(1) fails at 20, so
                // 17 with 18 is the one pair that makes a chow.
                return c > 0 && c < 30 && c % 10 != 0 && CountInHand(static_cast<uint8_t>(c)) > 0;
            };
            if ((has(-2) && has(-1)) || (has(-1) && has(1)) || (has(1) && has(2))) offer(Chow, t);
        }
        std::vector<uint8_t> tiles = HandTiles();
        tiles.push_back(t);
        if (IsWinningHand(tiles)) offer(Win, t);
        return;
    }
    // After the deal or an own draw: four alike in the hand, or a pung meld the drawn tile completes.
    std::vector<uint8_t> tiles = HandTiles();
    // Counted in addition to the hand, so the drawn tile must not be in the hand yet or it would
    // count twice.
    if (lastDrawn != 0) tiles.push_back(lastDrawn);
    std::array<int32_t, 64> counts{};
    for (uint8_t t : tiles)
        if (t < counts.size()) ++counts[t];
    for (size_t t = 1; t < counts.size(); ++t)
        if (counts[t] == 4) offer(OwnKong, static_cast<uint8_t>(t));
    // The three tiles of the meld are no longer in the hand, so one more copy there is enough for
    // a kong.
    for (uint8_t i = 0; i < ownMeldCount; ++i)
        if (ownMelds[i].kind == MeldPung && ownMelds[i].tile < counts.size() && counts[ownMelds[i].tile] > 0)
            offer(OwnKong, ownMelds[i].tile);
    if (IsWinningHand(tiles)) offer(Win, lastDrawn);
}

void TRALD_Mj::EvaluateWinningHand() {
    std::vector<uint8_t> tiles = HandTiles();
    // One extra tile at most is added, and a pending discard takes precedence over the drawn tile.
    if (discardPending && lastDiscarded != 0) tiles.push_back(lastDiscarded);
    else if (lastDrawn != 0) tiles.push_back(lastDrawn);
    winAvailable = IsWinningHand(tiles);
}

void TRALD_Mj::RefreshScores() {
    // Moves scores from seat order to view order; with ownSeat 3, the score of seat 3 lands at
    // index 0.
    for (int32_t seat = 1; seat <= 4; ++seat) boardScores[ViewOfSeat(seat) - 1] = scores[seat - 1];
}

void TRALD_Mj::SendRequest(uint8_t action, const std::string& payload) const {
    // Without a sender the request is dropped silently.
    if (auto* sender = find<Tzor_MsgSender>()) sender->SendMahjongCommand(action, table, payload);
}

void TRALD_Mj::SendReady() {
    waitingNextHand = true;
    // The payload is the seat number as one raw byte, not as a digit character.
    SendRequest(51, std::string(1, static_cast<char>(ownSeat)));
}

// Seats, scores and the table byte are left as they are, so they carry over into the next hand.
void TRALD_Mj::ResetTable() {
    for (auto* lists : {&melds, &exposed, &shown})
        for (auto& list : *lists) list.clear();
    ownMelds = {};
    ownMeldCount = 0;
    ClaimReset();
    hand.clear();
    ClearWork();
    discards = {};
    taiList.clear();
    lastDrawn = ownDiscard = lastDiscarded = lastDiscardValue = 0;
}
