#pragma once
// The dice table of a player team: the leader sets a stake, each member confirms it into the pot, then
// every player in turn throws two dice and the server pays out. The table shows the seats with their
// throws, the stake, the pot and the own money, animates every throw, gives the own turn 15 seconds
// (then throws by itself) and shows the outcome. Message 154 [3] opens it in dice mode (DiceMode 1);
// message 171 moves it; it closes itself (see quen_dice.h for the services and the deferred free).
#include <array>
#include <cstdint>
#include <string>

#include "base/stopwatch.h"
#include "media/zor_graph.h"

class TQuen_MultiDiceHandle {
public:
    static constexpr const char* BackgroundArchive = "pic\\GambleB2.mrg";
    static constexpr const char* SpriteArchive = "pic\\Gamble2.mrg";
    static constexpr const char* ButtonArchive = "pic\\Gamble1.mrg";
    static constexpr PicRect ConfirmButton{140, 400, 278, 443};
    static constexpr PicRect ThrowButton{340, 400, 478, 443};
    static constexpr PicRect LeaveButton{540, 400, 678, 443};
    static constexpr int32_t SeatCount = 7;  // seat 0 the leader, 1..6 the members
    static constexpr int32_t ThrowFrames = 13;
    static constexpr uint32_t AnimationStepMs = 50, PromptOnMs = 1500, PromptOffMs = 500, ResultMs = 5000,
                              TurnMs = 15'000;

    enum TeamState : uint8_t {
        SetStake = 0,       // leader
        AwaitStake = 1,     // member
        ConfirmStake = 2,   // member
        AwaitStart = 3,
        AwaitThrows = 4,
        OwnTurn = 5,
        OtherThrowing = 6,
        OwnThrowing = 7,
        Outcome = 8,
    };

    struct Seat {
        int32_t id = 0;
        uint8_t confirmed = 0;
        int32_t total = 0;
    };

    explicit TQuen_MultiDiceHandle(uint8_t savedSceneMode, bool loadPictures = true);
    ~TQuen_MultiDiceHandle();
    TQuen_MultiDiceHandle(const TQuen_MultiDiceHandle&) = delete;
    TQuen_MultiDiceHandle& operator=(const TQuen_MultiDiceHandle&) = delete;

    // Message 154 [3]: opens the table when none is open (leader in state 0, members in 1); null when one
    // already was.
    static TQuen_MultiDiceHandle* Open();
    static TQuen_MultiDiceHandle* Current();

    void Draw();
    void MouseDown(uint8_t button, uint8_t shift, int32_t x, int32_t y);
    void MouseUp(uint8_t button, uint8_t shift, int32_t x, int32_t y);
    void OnStakeEntered(bool ok, int32_t amount);

    // ---- message 171, one call per sub-code ----
    void PlayerConfirmed(int32_t id);                  // 1
    void PlayerLeft(int32_t id);                       // 2
    void PlayerThrew(int32_t id, uint8_t d1, uint8_t d2);  // 3: RangeError for a die outside 1..6
    void StakeSet(int32_t stake);                      // 4
    void NewMoney(int64_t money);                      // 5: the unsigned 32-bit amount
    void OwnTurnBegins();                              // 6
    void Cancelled();                                  // 7
    void WaitThrows();                                 // 8
    void ShowOutcome();                                // 9
    void StakeChangeAnswer(uint8_t flag, int32_t stake);  // 10

    void ResetRound();
    bool IsLeader() const;
    bool NoMemberConfirmed() const;
    // The seat holding the id, -1 when none.
    int32_t SeatOf(int32_t id) const;
    // The outcome line of the own seat in state 8 (empty: nothing to say).
    std::string OutcomeText() const;
    // The seconds left of the own turn as shown.
    int32_t SecondsLeft() const { return 15 - SecondsCounter; }

    // ---- pictures ----
    Tzor_PlainPic Background;
    Tzor_Mem8bit ConfirmUp, ConfirmDown, ThrowUp, ThrowDown, LeaveUp, LeaveDown;
    Tzor_Mem8bit BetLabel, TotalLabel, MoneyLabel, SpaceBox;
    std::array<Tzor_Mem8bit, ThrowFrames> ThrowFramePics;
    std::array<Tzor_Mem8bit, 6> DieFaces;

    // ---- state ----
    uint8_t ConfirmPressed = 0, ThrowPressed = 0, LeavePressed = 0;
    uint8_t State = SetStake;
    uint8_t SavedSceneMode = 0;
    std::array<Seat, SeatCount> Seats{};
    int32_t Stake = 0;
    int32_t Pot = 0;
    int64_t MoneyAtStart = 0;
    int64_t NewMoneyValue = 0;
    std::array<int32_t, 2> Dice{1, 1};
    int32_t ThrowFrame = 1;
    int32_t SecondsCounter = 1;
    uint8_t DoneSent = 0;
    uint8_t PromptShown = 0;
    TquenTime AnimationWatch, PromptOnWatch, PromptOffWatch, ResultWatch, TurnWatch;
    uint32_t TurnMark = 0;  // TurnWatch's reading when the own turn began

private:
    void LoadPictures();
    void DrawDice();
    void DrawTexts();
    // Steps the throw animation; true when its last frame has passed (the counter back at 0).
    bool Animate();
    void AskStake();
    // Restores the scene and retires the table; `notice` (may be empty) goes out first.
    void Close(const std::string& notice);
    void Leave();
};

// The dice routing's entries for the team table (DiceMode 1).
void TeamDiceDraw();
void TeamDiceMouseDown(uint8_t button, uint8_t shift, int32_t x, int32_t y);
void TeamDiceMouseUp(uint8_t button, uint8_t shift, int32_t x, int32_t y);
void TeamDiceMouseMove(uint8_t shift, int32_t x, int32_t y);
// Frees a team table retired since the last call (ReapDiceTables calls it).
void ReapTeamDiceTable();
void DiscardTeamDiceTable();
