/*
 * Plays the client side of a four-seat mahjong table. The On... methods apply server messages to
 * the tile lists, the mouse methods turn clicks into numbered commands, and Draw paints the phase:
 * 1 the start box, 0 play, 2 the result. Seats are counted two ways, as lobby seats 1..4 in
 * messages and as display seats where 1 is the own one, and DisplaySeatOf and LobbySeatOf convert
 * between them. Tiles are codes of kind times ten plus number, kept as two-digit text. After a
 * change, CheckClaims must run before EvaluateWinningHand, since it clears the win button the
 * latter may light.
 */
#include "games/tablegames/rald_mj.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <exception>

#include "base/filelog.h"
#include "base/gbk.h"
#include "base/global.h"
#include "base/nowms.h"
#include "base/notices.h"
#include "base/random.h"
#include "games/minigames/dask_frame.h"
#include "games/minigames/mirv_table_end.h"
#include "media/zor_file.h"
#include "media/zor_tpu_chin.h"
#include "net/msgsender.h"
#include "ui/kit_paint.h"
#include "world/table_players.h"
#include "world/zor_man.h"
#include "world/zor_manmanager.h"
#include "world/zor_scene.h"

namespace {

// Text that does not start with a number gives 0, which the lists and tests here treat as no tile.
int32_t MjTextTile(const std::string& text) { return std::atoi(text.c_str()); }

// Builds a one-byte payload piece. The value is cut to its low 8 bits, so 300 would go out as 44,
// and a zero byte is kept as a real character.
std::string MjByte(int32_t v) { return std::string(1, static_cast<char>(static_cast<uint8_t>(v))); }

// Pads to two digits, so 5 becomes "05". Tiles are compared as text in the lists, so each entry
// has to be written in this one form.
std::string MjTwoDigits(int32_t v) {
    char text[16];
    std::snprintf(text, sizeof text, "%.2d", v);
    return text;
}

// The face byte of the player directory to the index (1..9) of the face pictures.
uint8_t MjFaceIndex(uint8_t face) {
    switch (face) {
    case 2: case 3: case 12: return 3;
    case 4: return 4;
    case 128: case 138: return 5;
    case 129: case 139: return 6;
    case 130: return 7;
    case 131: return 8;
    case 132: return 9;
    default: return 1;
    }
}

// Left and top edges count as inside, right and bottom as outside, so two buttons that touch never
// both claim a click.
bool MjHolds(int32_t x, int32_t y, int32_t l, int32_t t, int32_t r, int32_t b) { return x >= l && x < r && y >= t && y < b; }

// Cut to 32 bits; elapsed times are taken by unsigned subtraction, which stays right across a
// wrap.
uint32_t MjNow() { return static_cast<uint32_t>(NowMs()); }

}  // namespace

TRALD_Mj::TRALD_Mj(const MiniGameArgs&) {
    // The running table is the one the table messages write into; the host owns and frees it.
    detail::GlobalSlot<TRALD_Mj>() = this;
    // Pictures may fail to load without stopping the set-up that follows, because LoadPictures
    // catches its own exceptions.
    LoadPictures();
    TileBuffer.fill(0);
    ResetTable();
    // 255 stands for no claim picture: DrawDiscards draws one only when the number is a valid
    // index.
    ClaimPic = 255;
}

TRALD_Mj::~TRALD_Mj() { forget<TRALD_Mj>(this); }

void TRALD_Mj::LoadPictures() try {
    Tzor_MrgFile archive(Archive);
    const bool simplified = IsSimplifiedChinese(false);
    // Tries the simplified entry first where one is named, and falls back to the ordinary entry if
    // that one does not load.
    auto load = [&](const std::string& entry, Tzor_Mem8bit& sprite, const char* simplifiedEntry = nullptr) {
        if (simplified && simplifiedEntry && dask::LoadSprite(archive, simplifiedEntry, sprite)) return;
        dask::LoadSprite(archive, entry, sprite);
    };
    static const char* const kinds[5] = {"won", "sol", "ton", "zei", "wha"};
    // Builds names such as "1won" and "4wha". The first index is the tile kind and the second the
    // direction less one, which is how DrawTile looks them up.
    for (size_t k = 0; k < 5; ++k)
        for (size_t d = 0; d < 4; ++d) load(std::to_string(d + 1) + kinds[k], TileSheets[k][d]);
    load("mjtable", TablePic);
    load("mjstart", StartPic, "mjstartBG");
    load("mjkuang", FramePic);
    load("kuangdice", DiceBoxPic);
    load("mjdice", DiceButtonPic, "mjdiceGB");
    load("dice", DicePic);
    load("mjform2", BoardPic);
    for (size_t i = 0; i < TileBacks.size(); ++i) load(std::to_string(i + 1) + "mj", TileBacks[i]);
    // Indices 0 to 3 take male1 to male4; index 4 gives female1, and so on.
    for (size_t i = 0; i < Faces.size(); ++i) load(i < 4 ? "male" + std::to_string(i + 1) : "female" + std::to_string(i - 3), Faces[i]);
    load("eat2", ClaimPics[0]);
    load("pen2", ClaimPics[1]);
    load("gang2", ClaimPics[2], "gang2BG");
    load("tin2", ClaimPics[3], "tin2BG");
    load("hu2", ClaimPics[4]);
    load("QKOarr", TurnMarks[0]);
    load("QKBarr", TurnMarks[1]);
    load("LiPai01", DealerMarks[0]);
    load("LiPai02", DealerMarks[1]);
    static const char* const buttons[7] = {"tin", "hu", "gang", "pen", "eat", "fang", "mjleave"};
    static const char* const simplifiedButtons[7] = {"tinBG", nullptr, "gangBG", nullptr, nullptr, "fangGB", "mjleaveBG"};
    // The order of these names must match the button numbers, since DrawButtonsAndCounters uses
    // one number for both the picture and its on flag.
    for (size_t i = 0; i < 7; ++i) load(buttons[i], ButtonPics[i], simplifiedButtons[i]);
    dask::LoadSprite("FightPic\\FightPic.mrg", "arrow1", TurnArrow);
    KitPainter& kit = KitPaint();
    // A negative result from these look-ups is tolerated: the drawing code tests each index before
    // using it.
    TrackPic = kit.FindPic("cwugon21");
    PageUpPic = kit.FindPic("cwugon22");
    PageDownPic = kit.FindPic("cwugon23");
    ThumbPic = kit.FindPic("cwugon24");
    PanelPic = kit.FindPic("add012");
} catch (const std::exception& e) {
    // A missing archive costs the table its pictures, not the game.
    LogError(std::string("mahjong table pictures: ") + e.what());
}

// ---- seats and lists ----

void TRALD_Mj::Seat(const std::vector<int32_t>& ids, int32_t ownId, uint8_t table) {
    MiniGamePlayers() = ids;
    OwnId = ownId;
    TableNumber = table;
    SetUpSeats();
    // SetUpSeats may have replaced OwnId with the id from the player manager, so the caller's
    // value is put back.
    OwnId = ownId;
}

// Turns the table so that the own seat becomes 1. With OwnSeat 3, lobby seat 4 becomes 2 and lobby
// seat 1 becomes (1 - 3) mod 4 + 1 = 3. Anything outside 1..4 gives 0.
int32_t TRALD_Mj::DisplaySeatOf(int32_t lobbySeat) const {
    if (lobbySeat < 1 || lobbySeat > 4) return 0;
    // A non-negative remainder: seats before the own one wrap round to the far side.
    return ((lobbySeat - OwnSeat) % 4 + 4) % 4 + 1;
}

// The inverse of DisplaySeatOf: with OwnSeat 3, display seat 3 gives (2 + 2) mod 4 + 1 = 1.
int32_t TRALD_Mj::LobbySeatOf(int32_t displaySeat) const {
    if (displaySeat < 1 || displaySeat > 4) return 0;
    return (OwnSeat - 1 + displaySeat - 1) % 4 + 1;
}

// The seat is clamped here and in the two methods below, so the index stays within the array; a 0
// from DisplaySeatOf lands on the own list.
std::vector<std::string>& TRALD_Mj::KongList(int32_t d) { return KongLists[static_cast<size_t>(std::clamp(d, 1, 4) - 1)]; }
std::vector<std::string>& TRALD_Mj::MeldList(int32_t d) { return MeldLists[static_cast<size_t>(std::clamp(d, 1, 4) - 1)]; }
std::vector<std::string>& TRALD_Mj::HandList(int32_t d) { return HandLists[static_cast<size_t>(std::clamp(d, 1, 4) - 1)]; }

std::string TRALD_Mj::TileText(int32_t tile) { return MjTwoDigits(tile); }

// A copy of the sorted hand as numbers. The tile just drawn is not in it; that one is held apart
// in DrawnTile.
std::vector<uint8_t> TRALD_Mj::OwnHandTiles() const {
    std::vector<uint8_t> tiles;
    for (const std::string& t : HandLists[0]) tiles.push_back(static_cast<uint8_t>(MjTextTile(t)));
    return tiles;
}

// Kind 2 with number 7 gives 27; an empty slot, or an index past the end, gives 0.
uint8_t TRALD_Mj::DiscardCode(size_t slot) const {
    if (slot >= DiscardSlots) return 0;
    return static_cast<uint8_t>(Discards[slot].kind * 10 + Discards[slot].number);
}

// Rebuilds the seat order and the four display records from the shared player list. It is run
// again whenever scores change, because the records hold copies.
void TRALD_Mj::SetUpSeats() {
    const std::vector<int32_t>& ids = MiniGamePlayers();
    for (size_t i = 0; i < 4; ++i) SeatIds[i] = i < ids.size() ? ids[i] : 0;
    if (const auto* men = find<Tzor_ManManager>(); men && men->ownId != 0) OwnId = men->ownId;
    // Must come before the loop below, since LobbySeatOf counts from OwnSeat. If the own id is at
    // no seat, the former OwnSeat stays.
    for (size_t i = 0; i < 4; ++i)
        if (SeatIds[i] == OwnId && OwnId != 0) OwnSeat = static_cast<uint8_t>(i + 1);
    auto* players = find<Tzor_PlayerManager>();
    for (int32_t k = 1; k <= 4; ++k) {
        const int32_t L = LobbySeatOf(k);
        SeatRecord& seat = Seats[static_cast<size_t>(k - 1)];
        const int32_t id = SeatIds[static_cast<size_t>(L - 1)];
        const Tzor_Player* player = nullptr;
        if (players && id != 0) {
            const int32_t index = players->IndexOfId(id);
            if (index >= 0) player = players->GetPlayer(index);
        }
        // A seat whose player is not in the directory keeps its old record.
        if (!player) continue;
        seat.id = id;
        seat.name = player->GetName();
        seat.score = Scores[static_cast<size_t>(L - 1)];
        seat.handScore = HandScores[static_cast<size_t>(L - 1)];
        seat.face = MjFaceIndex(player->face);
    }
}

// ---- resets and buttons ----

void TRALD_Mj::ResetHand() {
    // Clears what belongs to one hand. Scores, dealer, prevailing wind and Phase survive;
    // ResetTable resets the last three.
    ButtonDisabled.fill(0);
    ButtonOn.fill(0);
    ButtonPressed.fill(0);
    const uint32_t now = MjNow();
    for (SeatRecord& s : Seats) {
        s.blinkTime = now;
        s.blinkFrame = 0;
    }
    for (auto* lists : {&KongLists, &MeldLists, &HandLists})
        for (auto& list : *lists) list.clear();
    ChowPick.clear();
    ChowMarks.fill(0);
    FanList.clear();
    StartCountdown = 0;
    LastDiscardCode = 0;
    TileBuffer.fill(0);
    Discards = {};
    SetUpSeats();
    if (const auto* scene = find<Tzor_SceneCtrl>()) TableNumber = scene->TableNumber;
    TurnSeconds = SecondsLeft = TableGameHandOver().time;
    // A starting value that holds until OnTurn brings the server's count.
    WallCount = 70;
    // Keeps the start box's dice spinning until OnDice delivers the real ones.
    DiceRolling = true;
    MeldCount = 0;
    MeldKinds.fill(0);
    MeldTiles.fill(0);
    OfferedTile = 0;
    OwnTai = 0;
    DrawCount = PungCount = 0;
    DrawnTile = 0;
    OfferPending = false;
    StartSent = false;
    WinAllowed = false;
    AddedKongReady = false;
    KongChoices.clear();
}

void TRALD_Mj::ResetTable() {
    ResetHand();
    DiceTimer = std::make_unique<RALDTime>();
    DealerId = 0;
    PrevailingWind = 0;
    // The table opens on the start box; DrawStartBox moves it on to play.
    Phase = 1;
    ContinueSent = false;
}

// Also drops the prepared kong choices, which would otherwise be reused for a hand that has
// changed since.
void TRALD_Mj::ClearAllButtons() {
    ButtonOn.fill(0);
    ButtonPressed.fill(0);
    AddedKongReady = false;
    KongChoices.clear();
}

// Leaves the win button alone; callers that end the chance to win clear that button and WinAllowed
// themselves.
void TRALD_Mj::ClearActionButtons() {
    for (size_t i : {2, 3, 4, 5, 8}) ButtonOn[i] = ButtonPressed[i] = 0;
    AddedKongReady = false;
    KongChoices.clear();
}

void TRALD_Mj::SendMahjong(uint8_t action, const std::string& payload) {
    // With no sender registered the command is silently dropped. The table number goes along with
    // every command.
    if (auto* sender = find<Tzor_MsgSender>()) sender->SendMahjongCommand(action, TableNumber, payload);
}

void TRALD_Mj::SendContinue() {
    // Tells the next OnDeal that a fresh hand begins and the old one has to be cleared first.
    ContinueSent = true;
    SendMahjong(51, MjByte(OwnSeat) + MjByte(1));
}

// ---- the own hand ----

void TRALD_Mj::MergeIntoHand(const std::vector<uint8_t>& tiles) {
    // Adds tiles and rewrites the whole own list in sorted order. Zeros are skipped, so callers
    // may pass an absent tile without testing for it.
    std::vector<uint8_t> all = OwnHandTiles();
    for (uint8_t t : tiles)
        if (t != 0) all.push_back(t);
    // The work buffer holds 30 tiles; a hand never comes near it, and what would not fit is left out.
    if (all.size() > BufferSize) all.resize(BufferSize);
    // Sorting puts equal tiles side by side, which the pair, triple and four tests elsewhere rely
    // on, as they compare neighbours.
    SortMahjongTiles(all.data(), all.size());
    HandLists[0].clear();
    for (uint8_t t : all) HandLists[0].push_back(TileText(t));
}

// Removes a single copy. False means the tile is not in the list, and kong handlers then check
// whether it is the drawn one.
bool TRALD_Mj::TakeFromHand(uint8_t tile) {
    auto& hand = HandLists[0];
    const auto it = std::find(hand.begin(), hand.end(), TileText(tile));
    if (it == hand.end()) return false;
    hand.erase(it);
    return true;
}

// Keeps kind and tile in step in two parallel arrays for the win evaluation, separate from
// MeldLists, which serve the drawing too. When the arrays are full the meld is not recorded.
void TRALD_Mj::RecordMeld(uint8_t kind, uint8_t tile) {
    if (MeldCount >= MeldKinds.size()) return;
    MeldKinds[MeldCount] = kind;
    MeldTiles[MeldCount] = tile;
    ++MeldCount;
}

// A kong counts as three tiles, because its fourth is made up by a replacement. One concealed
// kong, one pung and seven tiles in hand give 3 + 3 + 7 = 13. Flowers are left out.
void TRALD_Mj::RecountOwn() {
    ExposedCount = static_cast<int32_t>(
        std::count_if(MeldLists[0].begin(), MeldLists[0].end(), [](const std::string& e) { return !IsFlower(MjTextTile(e)); }));
    ConcealedKongTiles = 3 * static_cast<int32_t>(KongLists[0].size());
    HandCount = static_cast<int32_t>(HandLists[0].size());
}

// Searches from the newest slot back, empties the match and sets LastDiscardCode to the nearest
// earlier discard, or to 0 if there is none. Without a match nothing changes.
void TRALD_Mj::TakeBackDiscard(uint8_t tile) {
    for (size_t i = DiscardSlots; i-- > 0;) {
        if (DiscardCode(i) != tile) continue;
        Discards[i] = {};
        LastDiscardCode = 0;
        for (size_t j = i; j-- > 0;)
            if (DiscardCode(j) != 0) {
                LastDiscardCode = DiscardCode(j);
                break;
            }
        return;
    }
}

void TRALD_Mj::PlaceClaimPic(uint8_t pic, int32_t displaySeat) {
    static constexpr int32_t xs[4] = {567, 620, 466, 410}, ys[4] = {295, 130, 105, 96};
    ClaimPic = pic;
    const size_t i = static_cast<size_t>(std::clamp(displaySeat, 1, 4) - 1);
    ClaimPicX = xs[i];
    ClaimPicY = ys[i];
}

void TRALD_Mj::EndClaim() {
    // Clears only the lit state; presses are cleared by ClearActionButtons or ClearAllButtons.
    for (size_t i : {2, 3, 4, 5, 8}) ButtonOn[i] = 0;
    ChowPick.clear();
    ChowMarks.fill(0);
}

// ---- claims ----

std::vector<std::pair<uint8_t, uint8_t>> TRALD_Mj::ChowPairs(int32_t d) const {
    // Lists neighbouring hand tiles that form a run with d. For 25 these are 26 and 27, 24 and 26,
    // or 23 and 24. Tiles from 30 up form no runs.
    std::vector<std::pair<uint8_t, uint8_t>> pairs;
    const std::vector<uint8_t> hand = OwnHandTiles();
    for (size_t i = 0; i + 1 < hand.size(); ++i) {
        const int32_t a = hand[i], b = hand[i + 1];
        if (a >= 30 || d == 0) continue;
        if ((a == d + 1 && b == d + 2) || (a == d - 1 && b == d + 1) || (a == d - 2 && b == d - 1)) pairs.emplace_back(a, b);
    }
    return pairs;
}

// Relights the claim buttons from the present lists. OnDeal passes mode 1 for the dealer,
// OnDiscard passes 2 for another player's discard, and 3 follows draws, flowers and an added kong.
void TRALD_Mj::CheckClaims(int32_t mode) {
    AddedKongReady = false;
    // Derived again from the slots, so it matches what lies on the table now.
    LastDiscardCode = 0;
    for (size_t i = DiscardSlots; i-- > 0;)
        if (DiscardCode(i) != 0) {
            LastDiscardCode = DiscardCode(i);
            break;
        }
    for (size_t i : {1, 2, 3, 4, 8}) ButtonOn[i] = 0;
    RecountOwn();
    const std::vector<uint8_t> hand = OwnHandTiles();
    const int32_t d = LastDiscardCode;
    if (mode == 2) {
        // A chow needs the turn to be on the own seat and a count without a surplus tile; pung and
        // kong below have no turn condition.
        const bool chowRoom = OwnTurn() && ExposedCount + ConcealedKongTiles + HandCount <= 13;
        if (chowRoom && !ChowPairs(d).empty()) ButtonOn[ChowButton] = 1;
        for (size_t i = 0; i + 1 < hand.size(); ++i)
            if (hand[i] == d && hand[i + 1] == d) ButtonOn[PungButton] = 1;
        if (d != 0)
            for (size_t i = 0; i + 2 < hand.size(); ++i)
                if (hand[i] == d && hand[i + 1] == d && hand[i + 2] == d) ButtonOn[ArmedKong] = 1;
    } else {
        // A kong from the own tiles needs three alike plus the drawn tile, or four alike in the
        // hand.
        for (size_t i = 0; i + 2 < hand.size(); ++i) {
            const bool three = hand[i] == hand[i + 1] && hand[i + 1] == hand[i + 2];
            if (three && DrawnTile != 0 && hand[i] == DrawnTile) ButtonOn[KongButton] = 1;
            if (three && i + 3 < hand.size() && hand[i + 3] == hand[i]) ButtonOn[KongButton] = 1;
        }
    }
    if (mode == 3 && ExposedCount > 2 && OwnTurn()) {
        const auto& melds = MeldLists[0];
        // Looks for an exposed pung to extend. An exposed kong does not match, because its middle
        // entry is the 50-plus-seat marker instead of the tile.
        for (size_t i = 0; i + 2 < melds.size(); ++i) {
            if (melds[i] != melds[i + 1] || melds[i + 1] != melds[i + 2]) continue;
            const uint8_t e = static_cast<uint8_t>(MjTextTile(melds[i]));
            if (IsFlower(e)) continue;
            if (std::find(hand.begin(), hand.end(), e) != hand.end() || DrawnTile == e) {
                ButtonOn[ArmedKong] = 1;
                // PressKong uses this flag to tell an added kong from a claimed discard, as both
                // light the same button.
                AddedKongReady = true;
                AddedKongTile = e;
                break;
            }
        }
    }
    // Display seat 1 is the own seat: nobody claims their own discard, so whatever was lit above
    // goes out again.
    if (LastDiscarder == 1)
        for (size_t i : {1, 2, 3, 4, 8}) ButtonOn[i] = 0;
}

// Gathers the table into a view for the shared evaluator. It lights the win button but never
// clears it, which is why CheckClaims or the handler has to do so.
void TRALD_Mj::EvaluateWinningHand() {
    FanList.clear();
    MahjongHandView v;
    v.hand = OwnHandTiles();
    v.drawnTile = DrawnTile;
    v.offerPending = OfferPending;
    v.offeredTile = static_cast<uint8_t>(OfferedTile);
    v.lastDiscardCode = static_cast<uint8_t>(LastDiscardCode);
    v.melds = {MeldKinds, MeldTiles, MeldCount};
    for (const std::string& e : MeldLists[0]) v.exposed.push_back(static_cast<uint8_t>(MjTextTile(e)));
    v.dealer = DealerSeat == OwnSeat;
    v.drawCount = DrawCount;
    v.pungCount = PungCount;
    v.firstDiscardEmpty = DiscardCode(0) == 0;
    v.eighthDiscardEmpty = DiscardCode(7) == 0;
    v.ownTurn = OwnTurn();
    v.prevailingWind = PrevailingWind;
    const MahjongEvaluation e = ::EvaluateWinningHand(v);
    // Not a winning hand: the fan list stays empty and the buttons remain as they were.
    if (!e.winning) return;
    FanList = e.fans.Texts();
    if (e.fans.tai > 0) {
        // Capped because the win message carries the tai in one byte.
        OwnTai = static_cast<uint8_t>(std::min(e.fans.tai, 255));
        ButtonOn[WinButton] = 1;
        WinAllowed = true;
    } else {
        // The shape is complete but scores nothing, so the player is told and the win is not
        // offered.
        notices::Notice("无台数"_gbk, 2);
    }
}

// ---- message operations ----

void TRALD_Mj::OnDice(const std::array<uint8_t, 3>& dice) {
    Dice = dice;
    // Lets DrawStartBox show the real faces and, once the countdown is over, start play.
    DiceRolling = false;
}

void TRALD_Mj::OnDeal(int32_t dealerId, uint8_t wind, const std::array<int32_t, 4>& scores, const std::vector<uint8_t>& tiles) {
    // Holds for a further hand, after the player chose to continue. On the first deal the start
    // box is still up, and DrawStartBox changes the phase itself.
    if (ContinueSent) {
        ContinueSent = false;
        ResetHand();
        Phase = 0;
        TurnTimer = std::make_unique<RALDTime>();
    }
    DealerId = dealerId;
    // Cleared first because the loop below stops at the first nonzero seat.
    DealerSeat = 0;
    for (size_t i = 0; i < 4 && DealerSeat == 0; ++i)
        if (SeatIds[i] == dealerId && dealerId != 0) DealerSeat = static_cast<uint8_t>(i + 1);
    // A dealer at none of the seats leaves the turn with the last seat.
    TurnSeat = DealerSeat != 0 ? DealerSeat : 4;
    PrevailingWind = wind;
    // Has to be stored before SetUpSeats, which copies the scores into the seat records.
    Scores = scores;
    SetUpSeats();
    // The deal passes through the work buffer, which limits its length; zero entries are dropped
    // when the sorted list is built.
    TileBuffer.fill(0);
    for (size_t i = 0; i < tiles.size() && i < BufferSize; ++i) TileBuffer[i] = tiles[i];
    std::vector<uint8_t> sorted;
    for (int32_t t : TileBuffer)
        if (t != 0) sorted.push_back(static_cast<uint8_t>(t));
    SortMahjongTiles(sorted.data(), sorted.size());
    HandLists[0].clear();
    for (uint8_t t : sorted) HandLists[0].push_back(TileText(t));
    TileBuffer.fill(0);
    OfferPending = false;
    OfferedTile = 0;
    DrawCount = PungCount = 0;
    // Only the dealer can kong straight from the deal; the win evaluation below runs for everyone.
    if (dealerId == OwnId && OwnId != 0) CheckClaims(1);
    EvaluateWinningHand();
}

void TRALD_Mj::OnFlowers(uint8_t seat, const std::vector<uint8_t>& replacements, const std::vector<uint8_t>& flowers) {
    const int32_t d = DisplaySeatOf(seat);
    // Other players' replacements stay unseen, while the flowers of every seat are laid out with
    // its melds.
    if (seat == OwnSeat) MergeIntoHand(replacements);
    for (uint8_t f : flowers) MeldList(d).push_back(TileText(f));
    OfferPending = false;
    OfferedTile = 0;
    CheckClaims(3);
    EvaluateWinningHand();
}

// Ends the hand and switches to the result phase. Afterwards late draws, discards and added kongs
// are ignored, because their handlers return in phase 2.
void TRALD_Mj::OnResult(uint8_t winner, uint8_t tai, const std::vector<uint8_t>& fans, const std::array<SeatHand, 4>& hands) {
    FanList.clear();
    ClearActionButtons();
    ButtonOn[WinButton] = 0;
    WinAllowed = false;
    ClaimPic = 5;
    ResultPage = 0;
    // No winner: the board gets a single entry, and the hands are left as they were.
    if (winner == 0) {
        FanList = {"37"};
        notices::Notice("流  局"_gbk, 2);
        Phase = 2;
        return;
    }
    for (uint8_t f : fans) FanList.push_back(TileText(f));
    for (int32_t L = 1; L <= 4; ++L) {
        const SeatHand& h = hands[static_cast<size_t>(L - 1)];
        std::vector<uint8_t> all;
        // A concealed kong arrives as one tile and is put back as three, matching the way it is
        // counted elsewhere.
        for (uint8_t k : h.kongs) all.insert(all.end(), 3, k);
        all.insert(all.end(), h.tiles.begin(), h.tiles.end());
        // Removes zero padding, so that only real tiles are sorted and shown.
        std::erase(all, uint8_t{0});
        SortMahjongTiles(all.data(), all.size());
        // The hands arrive in lobby order and are stored under the display seat; lobby seat 1 goes
        // to display seat 3 when OwnSeat is 3.
        std::vector<std::string>& list = HandList(DisplaySeatOf(L));
        list.clear();
        for (uint8_t t : all) list.push_back(TileText(t));
    }
    if (const auto* men = find<Tzor_ManManager>())
        if (const Tzor_Man* man = men->FindMan(SeatIds[static_cast<size_t>(winner - 1)]))
            notices::Notice(man->GetName() + "胡牌,合计台数"_gbk + std::to_string(tai) + "台"_gbk, 2);
    Phase = 2;
}

void TRALD_Mj::OnExposedKong(uint8_t seat, uint8_t tile, uint8_t replacement) {
    const int32_t d = DisplaySeatOf(seat);
    TakeBackDiscard(tile);
    PlaceClaimPic(2, d);
    auto& list = MeldList(d);
    // The middle entry is a marker, 52 for display seat 2, which DrawTile paints as a tile back.
    // The meld still counts as three entries.
    list.insert(list.end(), {TileText(tile), TileText(50 + d), TileText(tile)});
    if (seat == OwnSeat) {
        ClearActionButtons();
        // Three come from the hand; the fourth is the discard taken back above.
        for (int i = 0; i < 3; ++i) TakeFromHand(tile);
        RecordMeld(GroupExposedKong, tile);
        // The replacement joins the hand directly instead of becoming DrawnTile.
        MergeIntoHand({replacement});
    }
    EndClaim();
}

void TRALD_Mj::OnConcealedKong(uint8_t seat, uint8_t tile, uint8_t replacement) {
    const int32_t d = DisplaySeatOf(seat);
    PlaceClaimPic(2, d);
    KongList(d).push_back(TileText(tile));
    if (seat == OwnSeat) {
        RecordMeld(GroupConcealedKong, tile);
        // With three in the hand and the fourth just drawn, the first three rounds take tiles and
        // the last one fails and clears DrawnTile. With all four in the hand, DrawnTile is left
        // alone.
        for (int i = 0; i < 4; ++i)
            if (!TakeFromHand(tile) && DrawnTile == tile) DrawnTile = 0;
        MergeIntoHand({replacement});
    }
    ClearActionButtons();
    ChowPick.clear();
    ChowMarks.fill(0);
}

void TRALD_Mj::OnPung(uint8_t seat, uint8_t tile) {
    const int32_t d = DisplaySeatOf(seat);
    TakeBackDiscard(tile);
    PlaceClaimPic(1, d);
    // Counts pungs by any seat; the number goes into the win evaluation.
    ++PungCount;
    auto& list = MeldList(d);
    list.insert(list.end(), 3, TileText(tile));
    if (seat == OwnSeat) {
        // Two tiles leave the hand, since the third is the claimed discard.
        TakeFromHand(tile);
        TakeFromHand(tile);
        RecordMeld(GroupPung, tile);
        ClearActionButtons();
    }
    EndClaim();
}

void TRALD_Mj::OnChow(uint8_t seat, uint8_t claimed, uint8_t second, uint8_t third) {
    const int32_t d = DisplaySeatOf(seat);
    TakeBackDiscard(claimed);
    PlaceClaimPic(0, d);
    if (seat == OwnSeat) {
        // A chow is recorded by its lowest tile: claiming 25 with 23 and 24 records 23.
        RecordMeld(GroupChow, std::min({claimed, second, third}));
        TakeFromHand(second);
        TakeFromHand(third);
    }
    auto& list = MeldList(d);
    // The claimed tile goes in the middle, so that example is shown as 23, 25, 24.
    list.insert(list.end(), {TileText(second), TileText(claimed), TileText(third)});
    EndClaim();
}

void TRALD_Mj::OnDraw(uint8_t seat, uint8_t tile) {
    if (Phase == 2) return;
    // Draws by all seats count; PressKong refuses a kong to a non-dealer until the first one.
    ++DrawCount;
    ClearActionButtons();
    if (seat != OwnSeat) {
        DrawnTile = 0;
        ButtonOn[WinButton] = 0;
        WinAllowed = false;
    } else {
        // A flower is declared at once and never becomes the drawn tile; OnFlowers later brings
        // its replacement.
        if (IsFlower(tile)) SendMahjong(43, MjByte(seat) + MjByte(tile));
        else DrawnTile = tile;
        // Ends the offer of the last discard, so the evaluation looks at the own draw.
        OfferPending = false;
        OfferedTile = 0;
        CheckClaims(3);
        EvaluateWinningHand();
        notices::Notice("已摸牌"_gbk, 2);
    }
    ChowPick.clear();
    ChowMarks.fill(0);
}

void TRALD_Mj::OnDiscard(uint8_t seat, uint8_t tile) {
    if (Phase == 2) return;
    // Every discard starts the clock anew.
    SecondsLeft = TurnSeconds;
    ClaimPic = 255;
    LastDiscarder = static_cast<uint8_t>(DisplaySeatOf(seat));
    const bool own = seat == OwnSeat;
    if (own) {
        // Discarding the drawn tile leaves the hand untouched. Otherwise the drawn tile moves in
        // and the other goes out: with 17 drawn and 25 thrown, 17 joins the hand and 25 leaves it.
        if (tile == DrawnTile) {
            DrawnTile = 0;
        } else {
            const uint8_t drawn = DrawnTile;
            DrawnTile = 0;
            // After a chow or pung there may be no drawn tile; the 0 is then skipped and the hand
            // is only sorted again.
            MergeIntoHand({drawn});
            TakeFromHand(tile);
        }
        ChowPick.clear();
        ChowMarks.fill(0);
    }
    // Uses the first empty slot, including one freed by a claim. Tile 27 is stored as number 7,
    // kind 2. Codes below 11 are stored whole, since 10 split up would have number 0 and look
    // empty. With no slot free, the tile is not recorded.
    for (DiscardSlot& slot : Discards)
        if (slot.number == 0) {
            slot = tile < 11 ? DiscardSlot{tile, 0} : DiscardSlot{tile % 10, tile / 10};
            break;
        }
    ChowPick.clear();
    if (own) {
        ClearActionButtons();
        ButtonOn[WinButton] = 0;
        WinAllowed = false;
    }
    OfferedTile = tile;
    if (!own) {
        // Must be set before EvaluateWinningHand, which passes the offer on to the evaluator.
        OfferPending = true;
        CheckClaims(2);
        EvaluateWinningHand();
        const bool any = ButtonOn[WinButton] || ButtonOn[KongButton] || ButtonOn[PungButton] || ButtonOn[ChowButton] ||
                         ButtonOn[ArmedKong];
        // Nothing to claim: the server hears the pass at once instead of waiting for the clock.
        if (!any) SendMahjong(52, MjByte(OwnSeat));
    }
}

void TRALD_Mj::OnTurn(uint8_t seat, uint8_t wall) {
    TurnSeat = seat;
    WallCount = wall;
}

void TRALD_Mj::OnAddedKong(uint8_t seat, uint8_t tile, uint8_t replacement) {
    if (Phase == 2) return;
    const int32_t d = DisplaySeatOf(seat);
    if (seat == OwnSeat) {
        // The fourth tile is either in the hand or the one just drawn.
        if (!TakeFromHand(tile) && DrawnTile == tile) DrawnTile = 0;
        MergeIntoHand({replacement});
        if (IsFlower(replacement)) SendMahjong(43, MjByte(seat) + MjByte(replacement));
    }
    auto& list = MeldList(d);
    const std::string text = TileText(tile);
    // Turns the exposed pung into a kong by replacing its second tile with the marker: 25, 25, 25
    // of the own seat becomes 25, 51, 25, the same form OnExposedKong writes.
    for (size_t i = 0; i + 1 < list.size(); ++i)
        if (list[i] == text && list[i + 1] == text) {
            list[i + 1] = TileText(50 + d);
            break;
        }
    ClearActionButtons();
    if (seat == OwnSeat) {
        // The recorded pung is changed in place, so the kong does not count as another meld.
        for (size_t i = 0; i < MeldCount; ++i)
            if (MeldKinds[i] == GroupPung && MeldTiles[i] == tile) {
                MeldKinds[i] = GroupExposedKong;
                break;
            }
        CheckClaims(3);
        EvaluateWinningHand();
    }
}

void TRALD_Mj::OnHandScores(const std::array<int32_t, 4>& scores) {
    HandScores = scores;
    // Copies the new hand scores into the seat records that the result panel reads.
    SetUpSeats();
}

void TRALD_Mj::OnPassRequest() {
    if (Phase != 2) SendMahjong(52, MjByte(OwnSeat));
}

// ---- the play step and the mouse ----

void TRALD_Mj::DeclareHandFlowers() {
    // Sends all flowers of the hand in one command: the own seat, then one byte per flower.
    std::string flowers;
    auto& hand = HandLists[0];
    for (const std::string& t : hand)
        if (IsFlower(MjTextTile(t))) flowers += MjByte(MjTextTile(t));
    if (flowers.empty()) return;
    // Taken out at once without waiting for the answer; otherwise the next frame would declare the
    // same flowers again.
    std::erase_if(hand, [](const std::string& t) { return IsFlower(MjTextTile(t)); });
    SendMahjong(43, MjByte(OwnSeat) + flowers);
    ClearAllButtons();
}

// One frame of play. Flowers go first, so they are not drawn as part of the hand, and the
// remaining seconds stop at 0.
void TRALD_Mj::PlayStep() {
    DeclareHandFlowers();
    DrawSeats(false);
    if (!TurnTimer) TurnTimer = std::make_unique<RALDTime>();
    TurnTimer->MarkStart();
    while (SecondsLeft > 0 && TurnTimer->HasElapsed(1000)) --SecondsLeft;
}

// Clicks are judged by this stored position, not by the coordinates of the click itself, so moves
// have to reach the table.
void TRALD_Mj::MouseMove(const MiniGameMouse& m) {
    PointerX = m.x;
    PointerY = m.y;
}

void TRALD_Mj::MouseUp(const MiniGameMouse&) { PageUpPressed = PageDownPressed = 0; }

namespace {
constexpr int32_t MjHandY = 407;
}

int32_t TRALD_Mj::HandTileAt(int32_t x, int32_t y) const {
    if (y < MjHandY || y >= MjHandY + 32) return -1;
    const int32_t kongs = static_cast<int32_t>(KongLists[0].size());
    // Must agree with the left edge in DrawSeats. With one concealed kong the hand starts at 384 +
    // 63 + 10 = 457, so x = 500 gives (500 - 457) / 21 = tile 2.
    const int32_t left = 384 + (kongs > 0 ? 63 * kongs + 10 : 0);
    if (x < left) return -1;
    const int32_t i = (x - left) / 21;
    return i < static_cast<int32_t>(HandLists[0].size()) ? i : -1;
}

// Collects up to four different tiles that can form a concealed kong: three in the hand matching
// the drawn one, or four in the hand.
std::vector<uint8_t> TRALD_Mj::KongCandidates() const {
    std::vector<uint8_t> out;
    const std::vector<uint8_t> hand = OwnHandTiles();
    for (size_t i = 0; i + 2 < hand.size() && out.size() < 4; ++i) {
        if (hand[i] != hand[i + 1] || hand[i + 1] != hand[i + 2]) continue;
        const bool four = i + 3 < hand.size() && hand[i + 3] == hand[i];
        if ((DrawnTile != 0 && hand[i] == DrawnTile) || four)
            if (std::find(out.begin(), out.end(), hand[i]) == out.end()) out.push_back(hand[i]);
    }
    return out;
}

void TRALD_Mj::PressChow() {
    const auto pairs = ChowPairs(LastDiscardCode);
    const std::string d = MjByte(LastDiscardCode);
    // With a single possible pair there is nothing to choose, so no second click is needed.
    if (pairs.size() == 1 && ChowPick.empty()) {
        // The one possible pair is raised and sent.
        ChowPick = {TileText(pairs[0].first), TileText(pairs[0].second)};
        SendMahjong(50, d + MjByte(pairs[0].first) + MjByte(pairs[0].second));
        ClearAllButtons();
        return;
    }
    // The chow button stays pressed, so later clicks come back here and pick tiles from the hand.
    const int32_t i = HandTileAt(PointerX, PointerY);
    if (i >= 0 && static_cast<size_t>(i) < ChowMarks.size()) {
        const std::string tile = HandLists[0][static_cast<size_t>(i)];
        // Clicking the first picked tile again takes it back and lowers it; a third pick drops
        // both and starts over.
        if (!ChowPick.empty() && ChowPick.front() == tile) {
            ChowPick.erase(ChowPick.begin());
            for (size_t j = 0; j < ChowMarks.size(); ++j)
                if (ChowMarks[j] && j < HandLists[0].size() && HandLists[0][j] == tile) {
                    ChowMarks[j] = 0;
                    break;
                }
        } else if (ChowPick.size() >= 2) {
            ChowPick.clear();
            ChowMarks.fill(0);
        } else {
            ChowPick.push_back(tile);
            ChowMarks[static_cast<size_t>(i)] = 1;
        }
    }
    // The first press usually ends here, as the pointer is on the button and not on a tile.
    if (ChowPick.size() < 2) {
        notices::Notice("请先按\"吃牌钮\" ,再选出2张牌"_gbk, 2);
        return;
    }
    int32_t a = MjTextTile(ChowPick[0]), b = MjTextTile(ChowPick[1]);
    const int32_t dd = LastDiscardCode;
    std::array<int32_t, 3> run = {a, b, dd};
    // Sorted, so the order of picking does not matter: 26 and 24 with 25 on the table become 24,
    // 25, 26 and pass.
    std::sort(run.begin(), run.end());
    if (run[0] < 30 && run[0] > 0 && run[1] == run[0] + 1 && run[2] == run[0] + 2) {
        SendMahjong(50, d + MjByte(a) + MjByte(b));
        ClearAllButtons();
        return;
    }
    notices::Notice("吃牌方式不合理"_gbk, 2);
    // The picks are dropped but the button stays pressed, so the player can choose again.
    ChowPick.clear();
    ChowMarks.fill(0);
}

void TRALD_Mj::PressKong() {
    const bool dealer = DealerSeat == OwnSeat;
    // Before the first draw of the hand only the dealer may declare a kong; for others the press
    // is released.
    if (!dealer && DrawCount == 0) {
        ButtonPressed[KongButton] = ButtonPressed[ArmedKong] = 0;
        return;
    }
    // Tested before the plain claim below, because both use the same pressed flag and only
    // AddedKongReady tells them apart.
    if (ButtonPressed[ArmedKong] && AddedKongReady) {
        SendMahjong(53, MjByte(OwnSeat) + MjByte(AddedKongTile));
        ClearAllButtons();
        return;
    }
    if (ButtonPressed[ArmedKong]) {
        SendMahjong(45, MjByte(LastDiscardCode));
        ClearAllButtons();
        return;
    }
    if (!OwnTurn()) return;
    // The choices are kept between clicks, so with several possible kongs the next click on a hand
    // tile decides.
    if (KongChoices.empty()) KongChoices = KongCandidates();
    if (KongChoices.size() == 1) {
        SendMahjong(46, MjByte(KongChoices.front()));
        ClearAllButtons();
        return;
    }
    const int32_t i = HandTileAt(PointerX, PointerY);
    if (i < 0) return;
    const uint8_t tile = static_cast<uint8_t>(MjTextTile(HandLists[0][static_cast<size_t>(i)]));
    // A click on a tile that is not among the choices leaves everything waiting.
    if (std::find(KongChoices.begin(), KongChoices.end(), tile) == KongChoices.end()) return;
    SendMahjong(46, MjByte(tile));
    ClearAllButtons();
}

void TRALD_Mj::PressTile() {
    if (!OwnTurn()) return;
    RecountOwn();
    const int32_t total = ExposedCount + ConcealedKongTiles + HandCount;
    // Compared with the place where DrawSeats last put the drawn tile.
    if (DrawnTile != 0 && MjHolds(PointerX, PointerY, DrawnTileX, MjHandY, DrawnTileX + 32, 440)) {
        SendMahjong(49, MjByte(DrawnTile));
        ClearActionButtons();
        return;
    }
    // A discard needs a surplus tile: 13 plus a drawn one, or 14 without one, as after a pung with
    // 3 exposed and 11 in the hand.
    if (total == 14 || (total == 13 && DrawnTile != 0)) {
        const int32_t i = HandTileAt(PointerX, PointerY);
        if (i < 0) return;
        const int32_t tile = MjTextTile(HandLists[0][static_cast<size_t>(i)]);
        // A flower still in the hand is declared by the next frame's play step, never discarded.
        if (IsFlower(tile)) return;
        SendMahjong(49, MjByte(tile));
        ClearActionButtons();
    }
}

void TRALD_Mj::MouseDown(const MiniGameMouse&) {
    const int32_t x = PointerX, y = PointerY;
    if (Phase == 1) {
        // Only lobby seat 1 can start the game, and once. Setting the countdown to 5 ends it, so
        // DrawStartBox does not send the command again.
        if (OwnSeat == 1 && !StartSent && MjHolds(x, y, 502, 260, 560, 288)) {
            SendMahjong(41);
            StartCountdown = 5;
            ClearAllButtons();
            StartSent = true;
        }
        return;
    }
    if (Phase == 2) {
        // The result board has pages 0 to 2; both arrows stop at the ends.
        if (MjHolds(x, y, 655, 172, 670, 187)) {
            PageUpPressed = 1;
            PageDownPressed = 0;
            if (ResultPage > 0) --ResultPage;
        } else if (MjHolds(x, y, 655, 292, 670, 307)) {
            PageDownPressed = 1;
            PageUpPressed = 0;
            if (ResultPage < 2) ++ResultPage;
        } else if (MjHolds(x, y, 645, 332, 695, 362)) {
            // Unlike the two other answers below, this one also sets ContinueSent for the next
            // deal.
            SendContinue();
            ClearAllButtons();
        } else if (MjHolds(x, y, 580, 332, 630, 362)) {
            SendMahjong(51, MjByte(OwnSeat) + MjByte(2));
            ClearAllButtons();
        } else if (MjHolds(x, y, 720, 451, 770, 481)) {
            SendMahjong(51, MjByte(OwnSeat) + MjByte(3));
            ClearAllButtons();
        }
        return;
    }
    for (size_t j = 0; j <= 6; ++j) {
        const int32_t left = 400 + 50 * static_cast<int32_t>(j);
        if (!MjHolds(x, y, left, 450, left + 50, 480)) continue;
        // The armed kong has no place of its own; it uses the kong button and takes precedence
        // over the ordinary kong.
        if (j == KongButton && ButtonOn[ArmedKong]) {
            ButtonOn[ArmedKong] = 0;
            ButtonPressed[ArmedKong] = 1;
        } else if (ButtonOn[j]) {
            ButtonPressed[j] = 1;
            // A chow can take several clicks, so its button stays lit while tiles are being
            // picked.
            if (j != ChowButton) ButtonOn[j] = 0;
        }
    }
    if (ButtonPressed[WinButton] && WinAllowed) {
        // The win: the tai, the own tiles (hand, then the drawn tile), the concealed kongs, the fans.
        std::vector<uint8_t> tiles = OwnHandTiles();
        if (DrawnTile != 0) tiles.push_back(DrawnTile);
        // For a tai of 5, 14 tiles and no kongs the bytes are 5, 14, the tiles, 0 and then the
        // fans. The fans have no count, so they must come last.
        std::string payload = MjByte(OwnTai) + MjByte(static_cast<int32_t>(tiles.size()));
        for (uint8_t t : tiles) payload += MjByte(t);
        const auto& kongs = KongLists[0];
        if (kongs.empty()) {
            payload += MjByte(0);
        } else {
            payload += MjByte(static_cast<int32_t>(kongs.size()));
            for (const std::string& k : kongs) payload += MjByte(MjTextTile(k));
        }
        for (const std::string& f : FanList) payload += MjByte(MjTextTile(f));
        SendMahjong(44, payload);
        ButtonOn[WinButton] = 0;
        WinAllowed = false;
        ClearAllButtons();
        return;
    }
    // Reached when no win is allowed; the press is dropped so that it cannot take effect later.
    ButtonPressed[WinButton] = 0;
    if (ButtonPressed[ChowButton]) return PressChow();
    if (ButtonPressed[PungButton]) {
        const std::vector<uint8_t> hand = OwnHandTiles();
        // Confirms that the hand still holds the pair before claiming; if not, the buttons are
        // just cleared.
        for (size_t i = 0; i + 1 < hand.size(); ++i)
            if (hand[i] == LastDiscardCode && hand[i + 1] == LastDiscardCode) {
                SendMahjong(47, MjByte(LastDiscardCode));
                break;
            }
        ClearAllButtons();
        return;
    }
    if (ButtonPressed[KongButton] || ButtonPressed[ArmedKong]) return PressKong();
    if (MjHolds(x, y, 720, 451, 770, 481)) {
        SendMahjong(51, MjByte(OwnSeat) + MjByte(3));
        ClearAllButtons();
        return;
    }
    // Reached when no button or pending claim took the click, so it may be a discard.
    PressTile();
}

// ---- drawing ----

void TRALD_Mj::DrawTile(int32_t tile, int32_t direction, int32_t x, int32_t y) {
    // Tile 27 upright is kind 2, number 7, and takes the cell from x = 126 to 147 of its sheet.
    // Directions 2 and 4 use sideways cells of 28 by 24.
    const int32_t kind = tile / 10, number = tile % 10;
    const bool upright = direction == 1 || direction == 3;
    const int32_t w = upright ? 21 : 28, h = upright ? 32 : 24;
    // Kind 5 is the marker inside an exposed kong and is painted as a back, whatever its number.
    if (kind == 5) {
        mirv::DrawWhole(x, y, upright ? TileBacks[2] : TileBacks[6]);
        return;
    }
    if (kind < 0 || kind > 4 || number < 1 || direction < 1 || direction > 4) return;
    const Tzor_Mem8bit& sheet = TileSheets[static_cast<size_t>(kind)][static_cast<size_t>(direction - 1)];
    mirv::DrawCell(x, y, sheet, {(number - 1) * w, 0, number * w, h});
}

void TRALD_Mj::DrawWalls() {
    for (int32_t i = 0; i < 18; ++i) {
        mirv::DrawWhole(342 + 21 * i, 12, TileBacks[2]);
        mirv::DrawWhole(342 + 21 * i, 407, TileBacks[2]);
        mirv::DrawWhole(276, 10 + 24 * i, TileBacks[6]);
        mirv::DrawWhole(760, 10 + 24 * i, TileBacks[6]);
    }
}

// Counts up to 5, about one step a second, then waits for the server's dice and opens play. The
// state change happens while drawing, so it needs frames to go on.
void TRALD_Mj::DrawStartBox() {
    mirv::DrawWhole(431, 125, DiceBoxPic);
    if (!DiceTimer) DiceTimer = std::make_unique<RALDTime>();
    DiceTimer->MarkStart();
    if (StartCountdown <= 4) {
        if (DiceTimer->HasElapsed(1000)) {
            ++StartCountdown;
            // When the countdown runs out, seat 1 sends the start if its button was not clicked
            // before.
            if (StartCountdown == 5 && !StartSent && OwnSeat == 1) {
                SendMahjong(41);
                StartSent = true;
            }
        }
    } else if (!DiceRolling && DiceTimer->HasElapsed(600)) {
        Dice = {};
        Phase = 0;
        // The timer is gone after this, so the method returns; play is drawn from the next frame.
        DiceTimer.reset();
        TurnTimer = std::make_unique<RALDTime>();
        return;
    }
    static constexpr int32_t dx[3] = {517, 485, 550}, dy[3] = {170, 218, 218};
    std::array<uint8_t, 3> faces = Dice;
    if (DiceRolling) {
        SeedClientRandom(static_cast<uint64_t>(MjNow()));
        // All three dice show the same random face while they spin.
        faces.fill(static_cast<uint8_t>(ClientRandom(5) + 1));
    }
    for (size_t i = 0; i < 3; ++i)
        if (faces[i] >= 1 && faces[i] <= 6) mirv::DrawCell(dx[i], dy[i], DicePic, {(faces[i] - 1) * 27, 0, faces[i] * 27, 29});
    const int32_t frame = DiceRolling ? 0 : 1;
    mirv::DrawCell(502, 260, DiceButtonPic, {frame * 58, 0, frame * 58 + 58, 28});
    if (StartCountdown < 5) {
        mirv::Text16(490, 300, "倒数: "_gbk + std::to_string(5 - StartCountdown) + " 秒"_gbk, 300, 0xFFE0);
        DrawWalls();
        // No button may stay lit while the countdown runs.
        ClearAllButtons();
    } else if (!DiceRolling) {
        mirv::Text16(480, 300, "游戏即将开始!"_gbk, 300, 0xF800);
    }
}

// Draws all four seats. With withHands the other hands are laid open for the result; otherwise
// backs stand for them.
void TRALD_Mj::DrawSeats(bool withHands) {
    // Own hand row: concealed kongs first (three backs with the tile over the middle one), then the hand.
    const auto& kongs = KongLists[0];
    for (size_t k = 0; k < kongs.size(); ++k) {
        const int32_t x = 384 + 63 * static_cast<int32_t>(k);
        for (int32_t b = 0; b < 3; ++b) mirv::DrawWhole(x + 21 * b, MjHandY, TileBacks[2]);
        DrawTile(MjTextTile(kongs[k]), 1, x + 21, MjHandY - 4);
    }
    // The same left edge as in HandTileAt; change both together, or clicks hit the wrong tile.
    const int32_t left = 384 + (kongs.empty() ? 0 : 63 * static_cast<int32_t>(kongs.size()) + 10);
    const auto& hand = HandLists[0];
    const int32_t hover = HandTileAt(PointerX, PointerY);
    for (size_t i = 0; i < hand.size(); ++i) {
        const int32_t x = left + 21 * static_cast<int32_t>(i);
        const int32_t y = MjHandY - (i < ChowMarks.size() && ChowMarks[i] ? 5 : 0);
        DrawTile(MjTextTile(hand[i]), 1, x, y);
        if (static_cast<int32_t>(i) == hover) mirv::DrawWhole(x, y, TileBacks[8]);
    }
    // Set even without a drawn tile, since PressTile compares clicks with it.
    DrawnTileX = left + 21 * static_cast<int32_t>(hand.size()) + 10;
    if (DrawnTile != 0) {
        DrawTile(DrawnTile, 1, DrawnTileX, MjHandY);
        mirv::DrawCell(DrawnTileX, 386, TurnArrow, {ArrowFrame * 28, 0, ArrowFrame * 28 + 28, 27});
        // Moves on with every frame drawn, not by the clock.
        ArrowFrame = static_cast<uint8_t>((ArrowFrame + 1) % 6);
    }
    const auto& own = MeldLists[0];
    for (size_t i = 0; i < own.size(); ++i) DrawTile(MjTextTile(own[i]), 1, 384 + 21 * static_cast<int32_t>(i), 371);
    for (int32_t d = 2; d <= 4; ++d) {
        const auto& melds = MeldList(d);
        const auto& kl = KongList(d);
        const int32_t n = static_cast<int32_t>(melds.size());
        for (int32_t i = 0; i < n; ++i) {
            const int32_t t = MjTextTile(melds[static_cast<size_t>(i)]);
            if (d == 2) DrawTile(t, 2, 728, 364 - 24 * i);
            if (d == 3) DrawTile(t, 3, 656 - 21 * i, 48);
            if (d == 4) DrawTile(t, 4, 308, 48 + 24 * i);
        }
        const int32_t exposed = static_cast<int32_t>(std::count_if(
            melds.begin(), melds.end(), [](const std::string& e) { return !IsFlower(MjTextTile(e)); }));
        // The number of backs is worked out, not received: one concealed kong and one pung leave
        // 13 - 3 - 3 = 7. The floor of 0 keeps the count from going negative.
        const int32_t hidden = std::max(0, 13 - 3 * static_cast<int32_t>(kl.size()) - exposed);
        const auto& shown = HandList(d);
        // Concealed kongs, then the hidden tiles (or, on the result board, the hand itself).
        int32_t step = 0;
        // step counts tile widths along the row, so the tiles after a kong begin three places
        // further on.
        for (size_t k = 0; k < kl.size(); ++k, step += 3) {
            const int32_t t = MjTextTile(kl[k]);
            if (d == 2) DrawTile(t, 2, 760, 364 - 24 * step);
            if (d == 3) DrawTile(t, 3, 656 - 21 * step, 12);
            if (d == 4) DrawTile(t, 4, 276, 48 + 24 * step);
        }
        const int32_t count = withHands ? static_cast<int32_t>(shown.size()) : hidden;
        for (int32_t i = 0; i < count; ++i, ++step) {
            const int32_t t = withHands ? MjTextTile(shown[static_cast<size_t>(i)]) : 0;
            if (d == 2) withHands ? DrawTile(t, 2, 760, 364 - 24 * step) : mirv::DrawWhole(774, 364 - 24 * step, TileBacks[1]);
            if (d == 3) withHands ? DrawTile(t, 3, 656 - 21 * step, 12) : mirv::DrawWhole(656 - 21 * step, 12, TileBacks[2]);
            if (d == 4) withHands ? DrawTile(t, 4, 276, 48 + 24 * step) : mirv::DrawWhole(276, 48 + 24 * step, TileBacks[3]);
        }
    }
}

void TRALD_Mj::DrawDiscards() {
    int32_t shown = 0;
    for (size_t i = 0; i < DiscardSlots; ++i) {
        const uint8_t code = DiscardCode(i);
        if (code == 0) continue;
        // Claimed discards leave empty slots; the drawing closes the gaps.
        DrawTile(code, 1, 384 + 21 * (shown % 14), 137 + 36 * (shown / 14));
        ++shown;
    }
    // Shown for 60 of every 120 ms, which makes it blink.
    if (ClaimPic < ClaimPics.size() && MjNow() % 120 < 60) mirv::DrawWhole(ClaimPicX, ClaimPicY, ClaimPics[ClaimPic]);
}

void TRALD_Mj::DrawFaces(bool result) {
    static constexpr int32_t fx[4] = {520, 698, 520, 340}, fy[4] = {332, 215, 91, 215};
    static constexpr uint32_t spread[4] = {3000, 2500, 2000, 1500};
    const uint32_t now = MjNow();
    for (size_t k = 0; k < 4; ++k) {
        SeatRecord& s = Seats[k];
        if (s.id == 0) continue;
        // A new random delay is drawn in each frame, so the four faces do not change in step. The
        // unsigned difference survives a clock wrap.
        if (now - s.blinkTime > 3000 + ClientRandom(spread[k])) {
            s.blinkFrame ^= 1;
            s.blinkTime = now;
        }
        const Tzor_Mem8bit& face = Faces[static_cast<size_t>(std::clamp<int32_t>(s.face, 1, 9) - 1)];
        mirv::DrawCell(fx[k], fy[k], face, {s.blinkFrame * 26, 0, s.blinkFrame * 26 + 26, 26});
        if (!MjHolds(PointerX, PointerY, fx[k], fy[k], fx[k] + 26, fy[k] + 26)) continue;
        mirv::DrawWhole(fx[k], fy[k], TileBacks[7]);
        // Opens the panel beside the face but limits its corner, so that panels for faces far
        // right or low are moved back in.
        const int32_t px = std::min(fx[k] + 30, 640), py = std::min(fy[k], 500);
        if (PanelPic >= 0) KitPaint().DrawPic(PanelPic, px, py, true);
        const bool dealer = DealerSeat != 0 && LobbySeatOf(static_cast<int32_t>(k + 1)) == DealerSeat;
        mirv::Text16(px + 8, py + 8, "玩家: "_gbk + s.name + (dealer ? "(庄家)"_gbk : std::string()), 300, 0xFFFF);
        if (!result) {
            mirv::Text16(px + 8, py + 28, "目前积分: "_gbk + std::to_string(s.score), 300, 0xFFFF);
        } else {
            mirv::Text16(px + 8, py + 28, "原积分: "_gbk + std::to_string(s.score), 300, 0xFFFF);
            mirv::Text16(px + 8, py + 48, "本局积分: "_gbk + std::to_string(s.handScore), 300, 0xFFFF);
            // The total is the score before the hand plus the change from OnHandScores.
            mirv::Text16(px + 8, py + 68, "总积分: "_gbk + std::to_string(s.score + s.handScore), 300, 0xFFFF);
        }
    }
}

void TRALD_Mj::DrawButtonsAndCounters() {
    static constexpr int32_t order[4] = {1, 2, 3, 4};  // win, kong, pung, chow at 450, 500, 550, 600
    for (int32_t i = 0; i < 4; ++i) {
        const size_t b = static_cast<size_t>(order[i]);
        // The kong button lights for either kind of kong, though their flags are separate.
        const bool on = ButtonOn[b] || (b == KongButton && ButtonOn[ArmedKong]);
        ButtonDisabled[b] = on ? 0 : 1;
        const int32_t x = 450 + 50 * i;
        // The picture holds the enabled look on top and the disabled one 30 pixels lower.
        mirv::DrawCell(x, 450, ButtonPics[b], {0, ButtonDisabled[b] * 30, 50, ButtonDisabled[b] * 30 + 30});
        if (on && MjHolds(PointerX, PointerY, x, 450, x + 50, 480)) mirv::DrawWhole(x, 450, FramePic);
    }
    mirv::DrawCell(720, 450, ButtonPics[LeaveButton], {0, 0, 50, 30});
    if (MjHolds(PointerX, PointerY, 720, 450, 770, 480)) mirv::DrawWhole(720, 450, FramePic);
    const bool low = SecondsLeft <= 3;
    mirv::Text16(270, 450, "剩余牌数 "_gbk + MjTwoDigits(WallCount) + "张"_gbk, 300, 0xF800);
    mirv::Text16(270, 466, "剩余时间 "_gbk + MjTwoDigits(SecondsLeft) + "秒"_gbk, 300, 0xFFE0);
    // Paints only the digits again in the other colour. The label is nine bytes of 8 pixels each,
    // so they start 72 pixels in.
    if (low) mirv::Text16(270 + 9 * 8, 466, MjTwoDigits(SecondsLeft), 300, 0xF800);
    static const std::string* winds[4] = {&"东风 "_gbk, &"南风 "_gbk, &"西风 "_gbk, &"北风 "_gbk};
    if (PrevailingWind >= 1 && PrevailingWind <= 4)
        mirv::Text24(710, 410, *winds[PrevailingWind - 1] + std::to_string(DealerSeat), 0xFFE0);
}

void TRALD_Mj::DrawResultBoard() {
    mirv::DrawCell(383, 132, BoardPic, {0, 12, 130, 199});
    mirv::DrawCell(543, 132, BoardPic, {0, 12, 138, 199});
    mirv::DrawCell(497, 120, BoardPic, {34, 0, 114, 199});
    mirv::DrawCell(580, 330, ButtonPics[LeaveButton], {0, 0, 50, 30});
    mirv::DrawWhole(645, 330, StartPic);
    if (MjHolds(PointerX, PointerY, 580, 330, 630, 360)) mirv::DrawWhole(580, 330, FramePic);
    if (MjHolds(PointerX, PointerY, 645, 330, 695, 360)) mirv::DrawWhole(645, 330, FramePic);
    mirv::Text16(502, 140, "台数计算"_gbk, 300, 0xFFFF);
    mirv::Text16(406, 152, "-------------------------------", 300, 0xFFFF);
    KitPainter& kit = KitPaint();
    if (PageUpPic >= 0) kit.DrawPicRect(PageUpPic, 655, 172, {PageUpPressed * 15, 0, PageUpPressed * 15 + 15, 15}, true);
    if (TrackPic >= 0) {
        kit.DrawPicRect(TrackPic, 655, 184, {0, 0, 15, 80}, true);
        kit.DrawPicRect(TrackPic, 655, 264, {0, 170, 15, 200}, true);
    }
    if (PageDownPic >= 0) kit.DrawPicRect(PageDownPic, 655, 292, {PageDownPressed * 15, 0, PageDownPressed * 15 + 15, 15}, true);
    // The thumb moves 46 pixels a page: 187, 233 and 279 for pages 0 to 2.
    if (ThumbPic >= 0) kit.DrawPic(ThumbPic, 655, 187 + 46 * ResultPage, true);
    for (size_t place = 0; place < 14; ++place) {
        // Each page holds 14 entries in two columns of seven. On page 1, place 9 shows entry 23 at
        // x = 540 and y = 170 + 20 * 2 = 210.
        const size_t i = 14 * static_cast<size_t>(ResultPage) + place;
        if (i >= FanList.size()) break;
        const int32_t x = place < 7 ? 406 : 540;
        const int32_t y = 170 + 20 * static_cast<int32_t>(place % 7);
        mirv::Text16(x, y, std::string(MahjongFanText(MjTextTile(FanList[i]))), 300, 0xFFFF);
    }
}

// Paints from back to front: the table first, the buttons and counters last. During play it also
// runs PlayStep, so flowers and the clock depend on it being called.
void TRALD_Mj::Draw() {
    mirv::DrawWhole(262, 0, TablePic);
    if (TurnSeat >= 1 && TurnSeat <= 4) {
        static constexpr int32_t columns[4] = {150, 0, 100, 50};
        static constexpr int32_t mx[4] = {470, 685, 547, 331}, my[4] = {324, 242, 77, 165};
        const size_t d = static_cast<size_t>(DisplaySeatOf(TurnSeat) - 1);
        // Switches between the two marks every 60 ms; the column picks the picture for the display
        // seat whose turn it is.
        mirv::DrawCell(mx[d], my[d], TurnMarks[(MjNow() / 60) % 2], {columns[d], 0, columns[d] + 50, 50});
    }
    if (Phase == 1) {
        DrawStartBox();
    } else if (Phase == 0) {
        PlayStep();
        DrawDiscards();
        DrawFaces(false);
    } else {
        DrawResultBoard();
        // The lists now hold the hands from OnResult, so they are drawn open, over the board.
        DrawSeats(true);
        DrawFaces(true);
    }
    static constexpr int32_t dealerX[4] = {320, 770, 680, 290}, dealerY[4] = {420, 380, 20, 10};
    if (DealerSeat >= 1 && DealerSeat <= 4) {
        const size_t d = static_cast<size_t>(DisplaySeatOf(DealerSeat) - 1);
        // Seats above and below the table share one mark, the two side seats the other.
        mirv::DrawWhole(dealerX[d], dealerY[d], DealerMarks[d % 2]);
    }
    DrawButtonsAndCounters();
}
