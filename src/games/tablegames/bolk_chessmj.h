#pragma once
// The four-seat chess-piece mahjong table (mini-game 55): the 32 pieces of Chinese chess as tiles, four
// in every hand; a turn takes a fifth tile (the last discard or one from the wall) and discards one. A
// triple and a pair win. The server deals, runs the turns and decides the result; the table shows it,
// discards on a click and claims a win at once when its own four tiles and a candidate win.
//
// Tile codes: 0 none, 1..7 one colour and 8..14 the other in the same kinds: 1 and 8 the kings, {1,2,3},
// {8,9,10}, {4,5,6}, {11,12,13} the triples, 7 and 14 the soldiers.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "games/minigames/minigame_game.h"
#include "games/tablegames/bolk_game.h"

class Tzor_MrgFile;

// Whether the four slot tiles and the candidate form a triple and a pair.
bool WinCheck(const std::array<uint8_t, 4>& slots, uint8_t candidate);

struct TBolk_ChessMjSlot {
    uint8_t Tile = 0;
    UiRect Place{};
};

struct TBolk_ChessMjMan : TBolk_SeatInfo {
    std::array<TBolk_ChessMjSlot, 5> Slots{};  // 1..4 at 1..4 (0 unused)
    TBolk_ChessMjSlot Slot5;
};

class TBolk_ChessMJ {
public:
    enum State : uint8_t { Idle = 0, Washing = 1, Dealing = 2, Playing = 3, HandsShown = 4, WaitingDeal = 5 };
    static constexpr int32_t OriginX = 265, OriginY = 0;

    explicit TBolk_ChessMJ(const MiniGameArgs& args = {});
    ~TBolk_ChessMJ();
    TBolk_ChessMJ(const TBolk_ChessMJ&) = delete;
    TBolk_ChessMJ& operator=(const TBolk_ChessMJ&) = delete;

    // ---- the host ----
    void Update(const MiniGamePointer& pointer);
    void Draw();
    void MouseDown(const MiniGameMouse& mouse);
    void MouseMove(const MiniGameMouse& mouse);

    // ---- the server's messages (184/186..197); a false answer ends the handling of the message ----
    bool SetSeats(const std::array<int32_t, 4>& serverOrder, int32_t turnSeconds, uint8_t currency, int32_t baseStake,
                  int32_t stakePerTai, uint8_t table);
    void NewDeal();
    void SetBanker(int32_t id);
    bool SetChips(int32_t id, int32_t chips);
    void SetOwnTiles(const std::vector<uint8_t>& tiles);
    bool SetTurn(int32_t id);
    void ShowResult(int32_t winnerId, int32_t discarderId, uint8_t patterns, uint8_t tai);
    // One record of a tile event message; the handler clears DrewFromWall before the first.
    bool TileEvent(int32_t id, uint8_t event);
    void OfferTile(uint8_t tile);
    // One record of a discard message; the handler clears DrewFromWall before the first.
    bool Discarded(int32_t id, uint8_t tile);
    bool RevealHand(int32_t id, const std::array<uint8_t, 4>& tiles, uint8_t fifth);
    void HandsRevealed() { State = HandsShown; }
    bool ShowEmote(int32_t id, uint8_t emote);
    int32_t SeatOf(int32_t id) const;

    // ---- the player's actions ----
    void Eat();
    void Get();
    void ChooseSlot(uint8_t slot);
    void TurnTimeout();
    void SendEmote(uint8_t emote);
    void AskLeave();
    void LeaveConfirmed();
    void WashDone();
    void ResetDeal();
    void ResetHands();
    void SortOwnHand();
    bool WinCheck(uint8_t candidate) const;
    std::array<uint8_t, 4> OwnTiles() const;

    int32_t X = OriginX, Y = OriginY;
    int32_t TableWidth = 535, TableHeight = 482;
    std::unique_ptr<TB_SGameBtn> EatButton, GetButton, LeaveButton;
    std::unique_ptr<Tzor_Mem8bit> Back, Centre, BankerMark, HeadFrame, Tiles, BigTiles, OwnBack, LeftBack, RightBack,
        TopBack;
    std::array<std::unique_ptr<Tzor_Mem8bit>, 19> Heads;
    std::array<UiRect, 29> TileRects{};  // 1..14 small, 15..28 big
    std::unique_ptr<TBolk_Ani> WashAni, WinAni, DiscarderAni;
    std::array<std::unique_ptr<TBolk_Ani>, 5> TurnArrows;  // 1..4
    std::unique_ptr<TBolk_Num> TurnCountdown;
    uint8_t State = Idle;
    int32_t Banker = 0;
    int32_t TableNo = 0;
    bool MyTurn = false;
    bool DrewFromWall = false;
    bool ClaimSent = false;
    uint8_t ChosenSlot = 0;
    uint8_t TurnSeat = 0;
    bool ShowBigDiscard = false;
    uint8_t DiscardSeat = 0;
    uint32_t Mark = 0;
    int32_t TurnSeconds = 0;
    std::array<int32_t, 5> SlotOrder{0, 1, 2, 3, 4};
    std::array<int32_t, 17> Discards{};  // 1..16
    int32_t LastDiscard = 0;
    uint8_t DiscardCount = 0;
    uint8_t WallCount = 16;
    std::array<TBolk_ChessMjMan, 4> Seats{};
    bool RaisedTile = false;
    uint8_t RaisedSlot = 0;
    uint8_t Currency = 0;
    int32_t BaseStake = 0;
    int32_t StakePerTai = 0;

private:
    void Step();
    void Send(uint8_t sub, std::initializer_list<int> payload) const;
    void StopArrow();
    void DrawTile(int32_t tile, int32_t x, int32_t y, bool big) const;
    const Tzor_Mem8bit* BackOf(int32_t seat) const;
    TBolk_ChessMjSlot* OwnSlot(uint8_t slot);

    std::unique_ptr<Tzor_MrgFile> archive_;
    std::unique_ptr<TBolk_MsgForm> ownLeaveBox_;
    std::unique_ptr<TBolk_ScoreForm> ownSheet_;
    std::unique_ptr<TBolk_Feeling> ownPanel_;
    uint32_t lastStepTick_ = 0;
    bool stepped_ = false;
};
