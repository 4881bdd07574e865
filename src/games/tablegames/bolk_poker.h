#pragma once
// The four-seat shedding card game (mini-game 56): one 52-card deck, 13 cards each, singles, pairs,
// straights, full houses, four of a kind with one card and straight flushes. The server deals, runs the
// turns, judges every play and settles the chips; the table shows it, lets the player select cards, and
// refuses on its own the plays it can tell are wrong before sending them.
//
// Card codes 1..52: 13 x (suit - 1) + rank, rank 1..13 for A, 2, ..., K, suit 1 clubs, 2 diamonds,
// 3 hearts, 4 spades. The play value of a rank runs 3 lowest (1) to 2 highest (13).
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "games/minigames/minigame_game.h"
#include "games/tablegames/bolk_game.h"

class Tzor_MrgFile;

// What a selection of cards is as a combination: its type (1 single, 2 pair, 3 straight, 4 full house,
// 5 four with one, 6 straight flush) and its key card's play value and suit.
struct PokerCombination {
    uint8_t type = 0;
    uint8_t value = 0;
    uint8_t suit = 0;
    friend bool operator==(const PokerCombination&, const PokerCombination&) = default;
};

inline constexpr uint8_t PokerRankOf(uint8_t code) { return static_cast<uint8_t>((code - 1) % 13 + 1); }
inline constexpr uint8_t PokerSuitOf(uint8_t code) { return static_cast<uint8_t>((code - 1) / 13 + 1); }
inline constexpr uint8_t PokerValueOf(uint8_t rank) { return static_cast<uint8_t>((rank + 10) % 13 + 1); }
// The combination of one, two or five cards (codes 1..52); none when they form no combination.
std::optional<PokerCombination> ClassifyPokerCards(const std::vector<uint8_t>& codes);
// Whether the combination may be played on the table's (type, value, suit); type 0 is a free lead.
bool PokerBeatsTable(const PokerCombination& play, uint8_t tableType, uint8_t tableRank, uint8_t tableSuit);

struct TBolk_PokerCard {
    uint8_t Code = 0;
    UiRect Place{};
    bool Selected = false;
};

struct TBolk_PokerMan : TBolk_SeatInfo {
    std::array<TBolk_PokerCard, 14> Cards{};  // 1..13
    std::array<uint8_t, 6> Played{};          // 1..5
    uint8_t PlayedCount = 0;
    uint8_t CardCount = 13;
};

class TBolk_Poker {
public:
    enum State : uint8_t { Idle = 0, Washing = 1, Dealing = 2, Playing = 3, Results = 4, CutShown = 5 };
    static constexpr int32_t OriginX = 265, OriginY = 0;

    explicit TBolk_Poker(const MiniGameArgs& args = {});
    ~TBolk_Poker();
    TBolk_Poker(const TBolk_Poker&) = delete;
    TBolk_Poker& operator=(const TBolk_Poker&) = delete;

    // ---- the host ----
    void Update(const MiniGamePointer& pointer);
    void Draw();
    void MouseDown(const MiniGameMouse& mouse);

    // ---- the server's messages (184/199..206); a false answer ends the handling of the message ----
    // False when the own character is not among the four ids.
    bool SetSeats(const std::array<int32_t, 4>& serverOrder, int32_t turnSeconds, uint8_t currency,
                  int32_t baseStake, uint8_t table);
    void SetPhase(uint8_t phase);
    bool SetChips(int32_t id, int32_t chips);
    void DealOwnCards(uint8_t cutCard, const std::vector<uint8_t>& cards);
    bool SetTurn(int32_t id);
    // The result payload as it came; RangeError from the sheet for values it cannot show.
    void ShowRoundResult(std::string_view payload);
    bool ShowPlay(int32_t id, uint8_t type, uint8_t variant, uint8_t value, uint8_t suit,
                  const std::vector<uint8_t>& codes);
    bool ShowEmote(int32_t id, uint8_t emote);
    // Seat 1..4 of a player id, 0 when not seated.
    int32_t SeatOf(int32_t id) const;

    // ---- the player's actions ----
    void PlayCards();
    // Classifies the selection, holds it against the table and sends it; false when refused.
    bool CheckAndSend(const std::vector<uint8_t>& codes);
    void Pass();
    void ClearSelection();
    void TurnTimeout();
    void SendEmote(uint8_t emote);
    void AskLeave();
    void LeaveConfirmed();
    void WashDone();
    void ResetDeal();

    // The own hand, cards 1..CardCount that hold a code.
    std::vector<uint8_t> OwnCodes() const;
    // How many deal-animation backs seat s (1..4) shows while dealing.
    int32_t DealtTo(int32_t seat) const;

    int32_t X = OriginX, Y = OriginY;
    int32_t TableWidth = 535, TableHeight = 482;
    std::unique_ptr<TB_SGameBtn> PlayButton, PassButton, ReselectButton, LeaveButton;
    std::unique_ptr<Tzor_Mem8bit> Back, Centre, HeadFrame, CardSheet, BigCardSheet, TopBack, LeftBack, RightBack;
    std::array<std::unique_ptr<Tzor_Mem8bit>, 19> Heads;  // 1..18
    std::array<UiRect, 105> CardRects{};                  // 1..52 small, 53..104 big
    std::unique_ptr<TBolk_Ani> WashAni, WinAni, FourAni, FlushAni, FourAni2, FlushAni2;
    std::array<std::unique_ptr<TBolk_Ani>, 5> TurnArrows;  // 1..4
    std::unique_ptr<TBolk_Num> TurnCountdown;
    uint8_t State = Idle;
    int32_t StartSeat = 1;
    int32_t TableNo = 0;
    bool MyTurn = false;
    uint32_t Mark = 0;
    int32_t TurnSeconds = 0;
    bool ShowBigPlay = false;
    int32_t LeaderId = 0;
    int32_t Undealt = 52;
    std::array<TBolk_PokerMan, 4> Seats{};  // seats 1..4 at 0..3
    uint8_t Currency = 0;
    int32_t BaseStake = 0;
    bool DealReportPending = true;
    uint8_t TableRank = 0, TableSuit = 0, TableType = 0;
    uint8_t CutCard = 0;
    uint32_t TurnSeat = 0;
    int32_t LastPlaySeat = 0;

private:
    void Step();
    void Send(uint8_t sub, std::initializer_list<int> payload) const;
    void SendBytes(uint8_t sub, const std::string& payload) const;
    void StopArrow();
    void DrawCard(uint8_t code, int32_t x, int32_t y, bool big) const;
    void DrawBacks(int32_t seat, int32_t count) const;
    void DrawPlayed(int32_t seat) const;
    void DrawBigPlay();
    void DrawOwnHand() const;

    std::unique_ptr<Tzor_MrgFile> archive_;
    std::unique_ptr<TBolk_MsgForm> ownLeaveBox_;
    std::unique_ptr<TBolk_PScoreForm> ownSheet_;
    std::unique_ptr<TBolk_Feeling> ownPanel_;
    uint32_t lastStepTick_ = 0;
    bool stepped_ = false;
};
