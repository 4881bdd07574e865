/*
 * Runs a four-seat tile table where the server decides and this client shows, asks and claims.
 * Server messages fill Seats, the discard pile and the wall count; seat 1, at Seats[0], is the
 * local player. State carries a deal from Washing through Dealing to Playing, and Step advances it
 * from both Update and Draw. Clicks and the turn countdown end in commands sent through Send, and
 * a chosen tile leaves the hand only when Discarded comes back for it. Tiles offered to the player
 * or discarded by others are tested with WinCheck, and a win is claimed without a click.
 */
#include "games/tablegames/bolk_chessmj.h"

#include <algorithm>

#include "base/bytes.h"
#include "base/gbk.h"
#include "base/global.h"
#include "base/notices.h"
#include "media/zor_file.h"
#include "media/zor_graph.h"
#include "media/zor_tpu_chin.h"
#include "net/msgsender.h"
#include "ui/zor_menuhandler.h"
#include "world/games_services.h"

namespace {
// Tile codes that form a run. The number called found below is a 1-based index into this table, so
// 3 means {4, 5, 6}. Codes 7 and 14 belong to no run and are counted apart in WinCheck.
constexpr std::array<std::array<uint8_t, 3>, 4> ChessMjTriples{{{1, 2, 3}, {8, 9, 10}, {4, 5, 6}, {11, 12, 13}}};

bool ChessMjInTriple(int32_t found, int32_t code) {
    if (found < 1 || found > 4) return false;
    const auto& t = ChessMjTriples[static_cast<size_t>(found - 1)];
    return std::find(t.begin(), t.end(), code) != t.end();
}

// Big places of the last discard by seat.
constexpr std::pair<int32_t, int32_t> ChessMjBigPlaces[4] = {{224, 284}, {366, 196}, {224, 108}, {82, 196}};
}  // namespace

// Tells whether the four held tiles and the candidate make a win: a run, or three alike of 7 or
// 14, plus a pair, which may also be 1 with 8. Five alike of 7 or 14 win too. It works mostly on
// the set of distinct codes and their number, so a hand such as 4, 5, 6, 4, 4 counts as no win.
bool WinCheck(const std::array<uint8_t, 4>& slots, uint8_t candidate) {
    std::array<bool, 16> in{};
    // Codes above 15 are dropped to stay inside the array. An empty slot's 0 is marked but not
    // counted, since the count starts at 1.
    const auto add = [&](uint8_t t) {
        if (t <= 15) in[t] = true;
    };
    for (uint8_t t : slots) add(t);
    add(candidate);
    int32_t count = 0;
    for (int32_t c = 1; c <= 14; ++c) count += in[static_cast<size_t>(c)] ? 1 : 0;

    enum { None, Partial, Complete } kind = None;
    int32_t found = 0;
    // A whole run ends the search; two tiles of a run are only noted, and a later partial run
    // replaces an earlier one.
    for (int32_t i = 1; i <= 4; ++i) {
        int32_t c = 0;
        for (uint8_t t : ChessMjTriples[static_cast<size_t>(i - 1)]) c += in[t] ? 1 : 0;
        if (c == 3) {
            found = i;
            kind = Complete;
            break;
        }
        if (c == 2) {
            found = i;
            kind = Partial;
        }
    }
    bool soldierPair = false;
    for (uint8_t s : {uint8_t{7}, uint8_t{14}}) {
        const int32_t n = static_cast<int32_t>(std::count(slots.begin(), slots.end(), s)) + (candidate == s ? 1 : 0);
        if (n == 2) {
            // With a run found, the pair completes the hand, as in 4, 5, 6, 7, 7. Otherwise it is
            // remembered, because three of 14 may still follow: 7, 7, 14, 14, 14.
            if (kind == Complete) return true;
            soldierPair = true;
        } else if (n == 3) {
            // Three alike stand in for a run, while found may be 0 or name a partial run. So 7, 7,
            // 7, 4, 5 passes the Complete test below but is turned down at the end, having three
            // distinct codes.
            kind = Complete;
        } else if (n == 4) {
            // Four alike leave a single odd tile, which can form neither the pair nor a run.
            return false;
        } else if (n == 5) {
            return true;
        }
    }
    if (kind != Complete) return false;
    if (soldierPair) return true;
    // 1 and 8 pair with each other unless the run uses one of them: 4, 5, 6, 1, 8 wins, but 1, 2,
    // 3, 5, 8 does not.
    if (in[1] && in[8]) return !(found != 0 && (ChessMjInTriple(found, 1) || ChessMjInTriple(found, 8)));
    // Four distinct codes in five tiles mean a run, one more code and one repeat, and the repeat
    // must lie outside the run. 4, 5, 6, 11 wins with another 11, but with another 4 it leaves 4
    // and 11 over. The candidate is tried as the repeat first, then the pairs among the held
    // tiles.
    if (count == 4) {
        if (found != 0 && std::find(slots.begin(), slots.end(), candidate) != slots.end())
            return !ChessMjInTriple(found, candidate);
        for (size_t p = 0; p < 4; ++p)
            for (size_t q = p + 1; q < 4; ++q)
                if (slots[p] == slots[q]) return found != 0 && !ChessMjInTriple(found, slots[p]);
        return false;
    }
    // Two distinct codes at this point mean three alike and a pair, such as 7, 7, 7, 4, 4.
    return count == 2;
}

// Loads the art and builds the controls, placing them from X and Y as they are now, so a later
// change of X or Y does not move them.
TBolk_ChessMJ::TBolk_ChessMJ(const MiniGameArgs&) : archive_(OpenBolkArchive()) {
    // The running table is the one the table messages write into; the host owns and frees it.
    detail::GlobalSlot<TBolk_ChessMJ>() = this;
    Tzor_MrgFile* a = archive_.get();
    const bool simplified = IsSimplifiedChinese(false);
    // Some entries have a second form for simplified Chinese, found by a trailing s: Btn_Eat
    // becomes Btn_Eats.
    const auto named = [&](const char* base) { return std::string(base) + (simplified ? "s" : ""); };
    const auto button = [&](const std::string& entry, int32_t dx, void (TBolk_ChessMJ::*action)()) {
        auto b = std::make_unique<TB_SGameBtn>(a, entry);
        b->SetBounds(X + dx, Y + 438, 70, 34);
        b->Mode = TB_SGameBtn::Hover;
        b->OnClick = [this, action] { (this->*action)(); };
        return b;
    };
    EatButton = button(named("Btn_Eat"), 162, &TBolk_ChessMJ::Eat);
    GetButton = button(named("Btn_Get"), 247, &TBolk_ChessMJ::Get);
    LeaveButton = button(named("Btn_Leave"), 332, &TBolk_ChessMJ::AskLeave);
    Back = BolkSheet(a, "F_back");
    Centre = BolkSheet(a, "F_back2");
    BankerMark = BolkSheet(a, named("F_master"));
    HeadFrame = BolkSheet(a, "F_Head");
    Tiles = BolkSheet(a, "F_Chess");
    BigTiles = BolkSheet(a, "F_ChessB");
    OwnBack = BolkSheet(a, "F_ChessC");
    LeftBack = BolkSheet(a, "F_ChessL");
    RightBack = BolkSheet(a, "F_ChessR");
    TopBack = BolkSheet(a, "F_ChessU");
    BolkLoadHeads(Heads, a);
    for (int32_t t = 1; t <= 14; ++t) {
        // Both sheets hold 7 tiles across and 2 down. Entries 1 to 14 cut the small sheet, 15 to
        // 28 the big one: tile 9 is column 1, row 1, so entry 9 is {43, 47, 86, 94} and entry 23
        // is {86, 94, 172, 188}.
        const int32_t col = (t - 1) % 7, row = (t - 1) / 7;
        TileRects[static_cast<size_t>(t)] = {43 * col, 47 * row, 43 * col + 43, 47 * row + 47};
        TileRects[static_cast<size_t>(t + 14)] = {86 * col, 94 * row, 86 * col + 86, 94 * row + 94};
    }
    WashAni = std::make_unique<TBolk_Ani>(*a, "A_wash", 6, 1);
    WashAni->PlayMode = TBolk_Ani::OnceAlongFirstRow;
    WashAni->OnEnd = [this] { WashDone(); };
    for (int32_t s = 1; s <= 4; ++s) {
        TurnArrows[static_cast<size_t>(s)] = std::make_unique<TBolk_Ani>(*a, "A_Arr" + std::to_string(s), 8, 1);
        TurnArrows[static_cast<size_t>(s)]->PlayMode = TBolk_Ani::Loop;
    }
    WinAni = std::make_unique<TBolk_Ani>(*a, "A_fu", 4, 1);
    WinAni->PlayMode = TBolk_Ani::Loop;
    DiscarderAni = std::make_unique<TBolk_Ani>(*a, "A_Gun", 4, 1);
    DiscarderAni->PlayMode = TBolk_Ani::Loop;
    for (int32_t i = 0; i < 4; ++i) BolkPlaceSeat(Seats[static_cast<size_t>(i)], X, Y, i);

    // A leave box or score sheet that is already set is used as it is. Only one built here is
    // owned by the table, and only then does the destructor clear the pointer, which would
    // otherwise dangle.
    if (!LeaveBox) {
        ownLeaveBox_ = MakeBolkLeaveBox(a, X, Y, [this] { LeaveConfirmed(); });
        LeaveBox = ownLeaveBox_.get();
    }
    if (!ScoreSheet) {
        ownSheet_ = std::make_unique<TBolk_ScoreForm>(a);
        ScoreSheet = ownSheet_.get();
        ScoreSheet->SetBounds(X + 82, Y + 108, 370, 270);
        ScoreSheet->CreateButtons(a);
        ScoreSheet->OnAgain = [this] { State = WaitingDeal; };
    }
    ownPanel_ = std::make_unique<TBolk_Feeling>(1, a);
    EmotePanel = ownPanel_.get();
    EmotePanel->Place(X + 416, Y + 419, a);
    EmotePanel->OnSelect = [this](uint8_t emote) { SendEmote(emote); };
    TurnCountdown = std::make_unique<TBolk_Num>(0, a);
    TurnCountdown->SetBounds(X + 267, Y + 243, 55, 55);
    TurnCountdown->OnEnd = [this] { TurnTimeout(); };
    // ResetDeal touches the win and discarder animations and, through StopArrow, reads TurnSeat,
    // so it has to come after all of these are set up.
    Banker = 0;
    TurnSeat = 0;
    ResetDeal();
}

TBolk_ChessMJ::~TBolk_ChessMJ() {
    if (LeaveBox == ownLeaveBox_.get()) LeaveBox = nullptr;
    if (ScoreSheet == ownSheet_.get()) ScoreSheet = nullptr;
    if (EmotePanel == ownPanel_.get()) EmotePanel = nullptr;
    forget<TBolk_ChessMJ>(this);
}

void TBolk_ChessMJ::Send(uint8_t sub, std::initializer_list<int> payload) const {
    // When no sender is found, the command is dropped without notice.
    if (auto* sender = find<Tzor_MsgSender>()) sender->SendGameCommand(sub, bytes::Of(payload));
}

void TBolk_ChessMJ::StopArrow() {
    // TurnArrows is indexed by seat number, 1 to 4; a TurnSeat of 0 means that no arrow is up.
    if (TurnSeat >= 1 && TurnSeat <= 4) TurnArrows[TurnSeat]->Running = false;
    TurnSeat = 0;
}

// Empties the four hands and works out where their tiles lie: the own hand runs left to right, the
// next seat upwards, the one across right to left and the last downwards. Since the places are
// computed afresh, a tile lifted by MouseMove drops back too.
void TBolk_ChessMJ::ResetHands() {
    for (int32_t i = 0; i < 4; ++i) {
        TBolk_ChessMjMan& seat = Seats[static_cast<size_t>(i)];
        const auto [sx, sy] = BolkSeatPlaces[static_cast<size_t>(i)];
        for (int32_t j = 0; j < 4; ++j) {
            int32_t px = 0, py = 0;
            switch (i) {
            case 0: px = sx + 80 + 45 * j, py = sy + 3; break;
            case 1: px = sx, py = sy - 56 - 47 * j; break;
            case 2: px = sx - 71 - 45 * j, py = sy + 27; break;
            default: px = sx + 28, py = sy + 108 + 47 * j; break;
            }
            seat.Slots[static_cast<size_t>(j + 1)] = {0, {X + px, Y + py, X + px + 45, Y + py + 47}};
        }
        int32_t px = 0, py = 0;
        switch (i) {
        // The fifth tile lies past the other four after a gap of 18 pixels: 4 * 45 = 180 along a
        // row, 4 * 47 = 188 along a column.
        case 0: px = sx + 80 + 180 + 18, py = sy + 3; break;
        case 1: px = sx, py = sy - 56 - 188 - 18; break;
        case 2: px = sx - 71 - 180 - 18, py = sy + 27; break;
        default: px = sx + 28, py = sy + 108 + 188 + 18; break;
        }
        seat.Slot5 = {0, {X + px, Y + py, X + px + 45, Y + py + 47}};
    }
}

// Returns the table to its state before a deal but keeps the banker, the players and the stakes.
// RaisedTile has to be cleared together with ResetHands; otherwise MouseMove would lower a tile
// that is already back in its place.
void TBolk_ChessMJ::ResetDeal() {
    RaisedTile = false;
    RaisedSlot = 0;
    ChosenSlot = 0;
    MyTurn = false;
    ShowBigDiscard = false;
    State = Idle;
    ClaimSent = false;
    WinAni->Running = false;
    DiscarderAni->Running = false;
    Discards.fill(0);
    DiscardCount = 0;
    LastDiscard = 0;
    WallCount = 16;
    StopArrow();
    ResetHands();
    SlotOrder = {0, 1, 2, 3, 4};
    for (TBolk_ChessMjMan& seat : Seats) seat.HeadHover = seat.LabelHover = false;
    if (LeaveBox) LeaveBox->Hide();
}

int32_t TBolk_ChessMJ::SeatOf(int32_t id) const { return BolkSeatOf(Seats, id); }

bool TBolk_ChessMJ::SetSeats(const std::array<int32_t, 4>& serverOrder, int32_t turnSeconds, uint8_t currency,
                             int32_t baseStake, int32_t stakePerTai, uint8_t table) {
    // If the seats cannot be filled, the stakes and the table number keep their old values.
    if (!BolkSeatPlayers(Seats, serverOrder)) return false;
    TurnSeconds = turnSeconds;
    Currency = currency;
    BaseStake = baseStake;
    StakePerTai = stakePerTai;
    TableNo = table;
    if (ScoreSheet) ScoreSheet->TableNo = table;
    return true;
}

void TBolk_ChessMJ::NewDeal() {
    ResetDeal();
    State = Washing;
    // The sheet has 6 columns, so the single pass ends when FrameIndex reaches 5, and OnEnd then
    // calls WashDone.
    if (!WashAni->Running) WashAni->Start(X + 82, Y + 108, 150, 900);
}

void TBolk_ChessMJ::WashDone() {
    State = Dealing;
    // The deal starts with 32 tiles in the wall; Step takes them off one at a time until 16 are
    // left.
    WallCount = 32;
    Mark = BolkNow();
}

void TBolk_ChessMJ::SetBanker(int32_t id) { Banker = SeatOf(id); }

bool TBolk_ChessMJ::SetChips(int32_t id, int32_t chips) { return BolkSetChips(Seats, id, chips); }

void TBolk_ChessMJ::SetOwnTiles(const std::vector<uint8_t>& tiles) {
    State = Playing;
    // Running is cleared directly so that OnEnd does not fire: WashDone would put the table back
    // to Dealing after the hand has arrived.
    WashAni->Running = false;
    WallCount = 16;
    for (size_t j = 0; j < 4 && j < tiles.size(); ++j) Seats[0].Slots[j + 1].Tile = tiles[j];
    SortOwnHand();
}

// Selection sort of the player's four tiles by rising code. Only the codes move while the places
// stay, and SlotOrder goes through the same swaps.
void TBolk_ChessMJ::SortOwnHand() {
    auto& slots = Seats[0].Slots;
    for (size_t p = 1; p <= 4; ++p) {
        size_t best = p;
        for (size_t q = p + 1; q <= 4; ++q)
            if (slots[q].Tile < slots[best].Tile) best = q;
        if (best != p) {
            std::swap(slots[p].Tile, slots[best].Tile);
            std::swap(SlotOrder[p], SlotOrder[best]);
        }
    }
}

std::array<uint8_t, 4> TBolk_ChessMJ::OwnTiles() const {
    return {Seats[0].Slots[1].Tile, Seats[0].Slots[2].Tile, Seats[0].Slots[3].Tile, Seats[0].Slots[4].Tile};
}

bool TBolk_ChessMJ::WinCheck(uint8_t candidate) const { return ::WinCheck(OwnTiles(), candidate); }

// Moves the arrow to the given seat and, for seat 1, opens the player's turn. An unknown id leaves
// the old turn as it was.
bool TBolk_ChessMJ::SetTurn(int32_t id) {
    const int32_t s = SeatOf(id);
    if (s == 0) return false;
    StopArrow();
    TurnSeat = static_cast<uint8_t>(s);
    const auto [ax, ay] = BolkArrowPlace(s, X, Y);
    TurnArrows[static_cast<size_t>(s)]->Start(ax, ay, 100, 0);
    MyTurn = false;
    if (s == 1) {
        MyTurn = true;
        // A countdown already under way is left alone, so a repeated turn message gives no extra
        // time.
        if (!TurnCountdown->Running) TurnCountdown->Start(TurnSeconds);
    }
    return true;
}

// Allowed only in the player's turn while the fifth slot is empty. MyTurn stays set, because the
// player still has to choose a discard once OfferTile brings the tile.
void TBolk_ChessMJ::Eat() {
    if (!MyTurn || Seats[0].Slot5.Tile != 0) return;
    Send(184, {TableNo, 1});
    TurnCountdown->Running = false;
}

void TBolk_ChessMJ::Get() {
    if (!MyTurn || Seats[0].Slot5.Tile != 0) return;
    Send(184, {TableNo, 2});
    TurnCountdown->Running = false;
}

// Event 1 takes the newest discard off the pile, 2 takes a tile off the wall, 3 opens the score
// sheet with result kind 3 and 4 ends the game. Other codes change nothing and return true; an
// unknown id with 1 or 2 returns false.
bool TBolk_ChessMJ::TileEvent(int32_t id, uint8_t event) {
    if (event == 3) {
        if (ScoreSheet) ScoreSheet->ShowResult(3, 0, 0, StakePerTai, BaseStake);
        return false;
    }
    if (event == 4) {
        GamesServicesSlot().Get().EndMiniGame();
        // The table may be gone now: only the sender is used.
        if (auto* sender = find<Tzor_MsgSender>()) sender->SendGameCommand(22, bytes::Of({5, 0}));
        return false;
    }
    if (event != 1 && event != 2) return true;
    const int32_t s = SeatOf(id);
    if (s == 0) return false;
    if (event == 1) {
        LastDiscard = 0;
        if (DiscardCount > 0) {
            // The pile is filled from index 1, so with 5 discards entry 5 is cleared and 4 remain.
            Discards[DiscardCount] = 0;
            --DiscardCount;
        }
    } else {
        if (WallCount > 0) --WallCount;
        if (s == 1) DrewFromWall = true;
    }
    // The code of another seat's tile is not known here. The 1 only marks the fifth place as
    // taken, so that Draw shows a tile back there.
    if (s != 1) Seats[static_cast<size_t>(s - 1)].Slot5.Tile = 1;
    return true;
}

// Puts the tile in the fifth slot, then either claims the win or starts the time for discarding.
// Once ClaimSent is set the tile is only stored: no second claim and no countdown until ResetDeal
// clears the flag.
void TBolk_ChessMJ::OfferTile(uint8_t tile) {
    Seats[0].Slot5.Tile = tile;
    if (ClaimSent) return;
    if (WinCheck(tile)) {
        Send(184, {TableNo, DrewFromWall ? 5 : 4});
        ClaimSent = true;
        return;
    }
    if (!TurnCountdown->Running) TurnCountdown->Start(TurnSeconds);
}

TBolk_ChessMjSlot* TBolk_ChessMJ::OwnSlot(uint8_t slot) {
    if (slot >= 1 && slot <= 4) return &Seats[0].Slots[slot];
    if (slot == 5) return &Seats[0].Slot5;
    return nullptr;
}

// Asks to discard the tile in a slot, 5 being the one just received. While the fifth slot is empty
// the choice is only remembered and nothing is sent. MyTurn is cleared with the command, so a
// second click cannot send another tile.
void TBolk_ChessMJ::ChooseSlot(uint8_t slot) {
    if (!MyTurn || !OwnSlot(slot)) return;
    ChosenSlot = slot;
    if (Seats[0].Slot5.Tile == 0) return;
    Send(185, {TableNo, OwnSlot(slot)->Tile});
    MyTurn = false;
    TurnCountdown->Running = false;
}

// Acts for a player whose time is up: with a fifth tile in hand that tile is thrown, otherwise a
// tile is asked for as if Get had been pressed.
void TBolk_ChessMJ::TurnTimeout() {
    if (!MyTurn) return;
    if (Seats[0].Slot5.Tile != 0) ChooseSlot(5);
    else Get();
}

bool TBolk_ChessMJ::Discarded(int32_t id, uint8_t tile) {
    const int32_t s = SeatOf(id);
    if (s == 0) return false;
    // The pile holds sixteen: a seventeenth is no table this client knows.
    if (DiscardCount >= 16) return false;
    LastDiscard = tile;
    DiscardSeat = static_cast<uint8_t>(s);
    if (s == 1) {
        // The fifth tile fills the gap left by the one thrown: 2, 5, 9, 12 with a 3 received and
        // slot 3 chosen becomes 2, 5, 3, 12, and the sort makes it 2, 3, 5, 12. If slot 5 itself
        // was chosen, emptying it is enough.
        if (ChosenSlot >= 1 && ChosenSlot <= 4) Seats[0].Slots[ChosenSlot].Tile = Seats[0].Slot5.Tile;
        Seats[0].Slot5.Tile = 0;
        SortOwnHand();
        TurnCountdown->Running = false;
    }
    // Cleared only now, because the exchange above still needs it.
    ChosenSlot = 0;
    ShowBigDiscard = true;
    Discards[++DiscardCount] = tile;
    // Mark times the big tile here and the dealing in Step. The two uses do not clash, as one
    // belongs to Playing and the other to Dealing.
    Mark = BolkNow();
    if (s != 1) {
        Seats[static_cast<size_t>(s - 1)].Slot5.Tile = 0;
        if (WinCheck(tile)) {
            Send(184, {TableNo, 4});
            ClaimSent = true;
            return false;
        }
    }
    // Sent when the tile gives the player no win, and after the player's own discard as well.
    Send(184, {TableNo, 6});
    return true;
}

// Writes a seat's real codes over its placeholders, which Draw shows face up for the other seats
// once State is HandsShown. A fifth of 0 leaves that place empty.
bool TBolk_ChessMJ::RevealHand(int32_t id, const std::array<uint8_t, 4>& tiles, uint8_t fifth) {
    const int32_t s = SeatOf(id);
    if (s == 0) return false;
    TBolk_ChessMjMan& seat = Seats[static_cast<size_t>(s - 1)];
    for (size_t j = 0; j < 4; ++j) seat.Slots[j + 1].Tile = tiles[j];
    seat.Slot5.Tile = fifth;
    return true;
}

// An id of 0 means that there is no such player, and an unknown id ends up as seat 0 too. With a
// discarder the sheet gets result kind 2, without one kind 1.
void TBolk_ChessMJ::ShowResult(int32_t winnerId, int32_t discarderId, uint8_t patterns, uint8_t tai) {
    const int32_t w = winnerId == 0 ? 0 : SeatOf(winnerId);
    const int32_t d = discarderId == 0 ? 0 : SeatOf(discarderId);
    if (w != 0) {
        const auto [mx, my] = BolkMarkPlace(w, X, Y);
        WinAni->Start(mx, my, 200, 0);
    }
    if (d != 0) {
        const auto [mx, my] = BolkMarkPlace(d, X, Y);
        DiscarderAni->Start(mx, my, 200, 0);
    }
    if (ScoreSheet) {
        ScoreSheet->ClearLines();
        if (w != 0) ScoreSheet->AddLine(Seats[static_cast<size_t>(w - 1)].Name, "", 1);
        if (d != 0) ScoreSheet->AddLine(Seats[static_cast<size_t>(d - 1)].Name, "", 1);
        ScoreSheet->ShowResult(d != 0 ? 2 : 1, tai, patterns, StakePerTai, BaseStake);
    }
    MyTurn = false;
    TurnCountdown->Running = false;
}

bool TBolk_ChessMJ::ShowEmote(int32_t id, uint8_t emote) {
    const int32_t s = SeatOf(id);
    // The player's own emote is passed over, because SendEmote has already shown its bubble.
    if (s == 0 || s == 1) return false;
    if (EmotePanel) EmotePanel->ShowBubble(s, emote);
    return true;
}

void TBolk_ChessMJ::SendEmote(uint8_t emote) {
    Send(187, {TableNo, emote});
    if (EmotePanel) EmotePanel->ShowBubble(1, emote);
}

void TBolk_ChessMJ::AskLeave() {
    if (LeaveBox) LeaveBox->Show();
    notices::Notice("现在离开会损失一底筹码，选择离开则扣除一底筹码"_gbk, 0);
}

void TBolk_ChessMJ::LeaveConfirmed() {
    // Both commands go out before EndMiniGame, since the table may be gone once that call returns.
    Send(184, {TableNo, 3});
    Send(22, {5, 0});
    GamesServicesSlot().Get().EndMiniGame();
}

// ---- per frame ----

void TBolk_ChessMJ::Update(const MiniGamePointer&) { Step(); }

// Moves the current state on with time. Update and Draw both call it, so it does its work only
// once per tick value; stepped_ lets the very first call through whatever that value is.
void TBolk_ChessMJ::Step() {
    const uint32_t now = BolkNow();
    if (stepped_ && lastStepTick_ == now) return;
    stepped_ = true;
    lastStepTick_ = now;
    switch (State) {
    case Washing: WashAni->Advance(); break;
    case Dealing:
        if (now - Mark > 150) {
            Mark = now;
            // With 16 tiles left, four hands of four have been dealt. The state changes together
            // with the command, so it is sent once per deal.
            if (WallCount <= 16) {
                Send(183, {TableNo});
                State = Playing;
            } else {
                --WallCount;
            }
        }
        break;
    case Playing: TurnCountdown->Tick(); break;
    case HandsShown:
        if (ScoreSheet) ScoreSheet->Tick();
        break;
    default: break;
    }
}

// Codes outside 1 to 14 draw nothing, which lets callers pass the 0 of an empty slot.
void TBolk_ChessMJ::DrawTile(int32_t tile, int32_t x, int32_t y, bool big) const {
    if (tile < 1 || tile > 14) return;
    if (big) BolkDrawRect(BigTiles.get(), x, y, TileRects[static_cast<size_t>(tile + 14)]);
    else BolkDrawRect(Tiles.get(), x, y, TileRects[static_cast<size_t>(tile)]);
}

const Tzor_Mem8bit* TBolk_ChessMJ::BackOf(int32_t seat) const {
    switch (seat) {
    case 2: return RightBack.get();
    case 3: return TopBack.get();
    case 4: return LeftBack.get();
    default: return OwnBack.get();
    }
}

// Steps first, so the picture matches the state of this tick. Later parts cover earlier ones,
// which is why the score sheet, the emote panel and the leave box come after the tiles.
void TBolk_ChessMJ::Draw() {
    Step();
    auto* manager = find<Tzor_MenuHandler>();
    BolkDraw(Back.get(), X, Y);
    BolkDraw(Centre.get(), X + 82, Y + 108);
    for (int32_t i = 0; i < 4; ++i) BolkDrawHead(Seats[static_cast<size_t>(i)], i, HeadFrame.get(), Heads, X, Y);
    if (Banker >= 1 && Banker <= 4) {
        const auto [sx, sy] = BolkSeatPlaces[static_cast<size_t>(Banker - 1)];
        BolkDraw(BankerMark.get(), X + sx + 42, Y + sy - 2);
    }
    const auto drawWall = [&] {
        // Tiles stand in stacks of two, 8 stacks to a row, with each even tile 10 pixels above the
        // odd one before it. Tile 4 is at 94 + 43 = 137, 152; tile 17 opens the second row at 94,
        // 162 + 111 = 273. A WallCount of 16 therefore shows the first row only.
        for (int32_t i = 1; i <= WallCount && i <= 32; ++i) {
            const int32_t x = X + 94 + 43 * (i <= 16 ? (i - 1) / 2 : (i - 17) / 2);
            const int32_t y = Y + (i % 2 == 1 ? 162 : 152) + (i > 16 ? 111 : 0);
            BolkDraw(OwnBack.get(), x, y);
        }
    };
    const auto drawHands = [&] {
        const TBolk_ChessMjMan& own = Seats[0];
        for (size_t j = 1; j <= 4; ++j) {
            const TBolk_ChessMjSlot& slot = own.Slots[j];
            if (slot.Tile == 0) BolkDraw(OwnBack.get(), slot.Place.left, slot.Place.top);
            else DrawTile(slot.Tile, slot.Place.left, slot.Place.top, false);
        }
        if (own.Slot5.Tile != 0) DrawTile(own.Slot5.Tile, own.Slot5.Place.left, own.Slot5.Place.top, false);
        for (int32_t s = 2; s <= 4; ++s) {
            const TBolk_ChessMjMan& seat = Seats[static_cast<size_t>(s - 1)];
            for (size_t j = 1; j <= 4; ++j) {
                if (State == HandsShown) DrawTile(seat.Slots[j].Tile, seat.Slots[j].Place.left, seat.Slots[j].Place.top, false);
                else BolkDraw(BackOf(s), seat.Slots[j].Place.left, seat.Slots[j].Place.top);
            }
            if (State == HandsShown) DrawTile(seat.Slot5.Tile, seat.Slot5.Place.left, seat.Slot5.Place.top, false);
            else if (seat.Slot5.Tile != 0) BolkDraw(BackOf(s), seat.Slot5.Place.left, seat.Slot5.Place.top);
        }
    };
    const auto drawDiscards = [&] {
        // While the big copy is up, the newest discard is held back from the pile. With 9 discards
        // the first row of 8 is shown, and the ninth then appears at the start of the second row.
        const int32_t shown = std::min<int32_t>(DiscardCount, 16) - (ShowBigDiscard && State == Playing ? 1 : 0);
        for (int32_t i = 0; i < shown; ++i)
            DrawTile(Discards[static_cast<size_t>(i + 1)], X + 94 + 43 * (i % 8), Y + (i < 8 ? 220 : 286), false);
    };
    switch (State) {
    case Dealing: {
        drawWall();
        // The number of tiles dealt so far fills the seats in turn: a WallCount of 26 gives 6, so
        // seat 1 shows four backs, seat 2 two and the others none.
        const int32_t d = 32 - WallCount;
        for (int32_t s = 1; s <= 4; ++s) {
            const int32_t n = std::min(std::max(d - 4 * (s - 1), 0), 4);
            const TBolk_ChessMjMan& seat = Seats[static_cast<size_t>(s - 1)];
            for (int32_t j = 1; j <= n; ++j)
                BolkDraw(BackOf(s), seat.Slots[static_cast<size_t>(j)].Place.left, seat.Slots[static_cast<size_t>(j)].Place.top);
        }
        break;
    }
    case Playing:
        drawHands();
        drawWall();
        drawDiscards();
        if (ShowBigDiscard && DiscardCount <= 16) {
            if (DiscardSeat >= 1 && DiscardSeat <= 4) {
                const auto [bx, by] = ChessMjBigPlaces[DiscardSeat - 1];
                DrawTile(LastDiscard, X + bx, Y + by, true);
            }
            // The pile has already been drawn in this call, so the tile joins it at the next Draw.
            if (BolkNow() - Mark > 1000) ShowBigDiscard = false;
        }
        break;
    case HandsShown:
    case WaitingDeal:
        drawHands();
        drawWall();
        drawDiscards();
        break;
    default: break;
    }
    for (const TBolk_ChessMjMan& seat : Seats) BolkDrawSeatHint(seat, Currency, manager);
    WashAni->Run();
    if (manager)
        for (TB_SGameBtn* b : {EatButton.get(), GetButton.get(), LeaveButton.get()}) b->Update(*manager);
    for (size_t s = 1; s <= 4; ++s) TurnArrows[s]->Run();
    TurnCountdown->Draw();
    if (manager && ScoreSheet) ScoreSheet->Update(*manager);
    WinAni->Run();
    DiscarderAni->Run();
    if (manager) {
        if (EmotePanel) EmotePanel->Draw(*manager);
        if (LeaveBox) LeaveBox->Update(*manager);
    }
    for (TBolk_ChessMjMan& seat : Seats) BolkMarkHover(seat, manager);
}

void TBolk_ChessMJ::MouseDown(const MiniGameMouse& mouse) {
    if (mouse.button != 0) return;
    // Passed on before the turn test, so presses are routed during other players' turns as well.
    BolkRoutePress(find<Tzor_MenuHandler>(), mouse.shift, mouse.x, mouse.y);
    if (!MyTurn) return;
    for (uint8_t j = 1; j <= 4; ++j)
        if (Seats[0].Slots[j].Place.Holds(mouse.x, mouse.y)) return ChooseSlot(j);
    if (Seats[0].Slot5.Place.Holds(mouse.x, mouse.y)) ChooseSlot(5);
}

// Lifts the tile under the pointer by 10 pixels, one at a time. While one is up, only its own
// place is tested, so going straight to a neighbour takes two moves: the first lowers the old
// tile, the next lifts the new one. RaisedSlot has to name the lifted slot, or the wrong place
// would be shifted back.
void TBolk_ChessMJ::MouseMove(const MiniGameMouse& mouse) {
    if (RaisedTile) {
        TBolk_ChessMjSlot* slot = OwnSlot(RaisedSlot);
        if (slot && slot->Place.Holds(mouse.x, mouse.y)) return;
        if (slot) {
            slot->Place.top += 10;
            slot->Place.bottom += 10;
        }
        RaisedTile = false;
        RaisedSlot = 0;
        return;
    }
    for (uint8_t j = 1; j <= 5; ++j) {
        TBolk_ChessMjSlot* slot = OwnSlot(j);
        if (!slot->Place.Holds(mouse.x, mouse.y)) continue;
        slot->Place.top -= 10;
        slot->Place.bottom -= 10;
        RaisedTile = true;
        RaisedSlot = j;
        return;
    }
}
