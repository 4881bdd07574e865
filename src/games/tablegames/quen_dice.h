#pragma once
// The dice table against an NPC's cup of three dice: the player spreads stakes over 26 areas, confirms,
// and the server throws and answers with the dice and the new money. The table keeps the stake book
// (stakes leave the shown money at once and come back when withdrawn), animates the cup and shows the
// outcome. It is no mini-game of the host: message 154 opens it in dice mode and it closes itself.
//
// Both dice tables reach the client around them through DiceTableServices, which app/ installs. A table
// that closes inside one of its own calls is only retired there; it is freed at the next entry of the
// dice routing (ReapDiceTables), so no call ever returns into a freed table.
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "base/hook.h"
#include "base/stopwatch.h"
#include "media/zor_graph.h"

class DiceTableServices {
public:
    virtual ~DiceTableServices() = default;
    virtual uint8_t SceneMode() = 0;
    virtual void SetSceneMode(uint8_t mode) = 0;
    // The host's dice routing: 0 the NPC table, 1 the team table.
    virtual void SetDiceMode(int32_t mode) = 0;
    // The HUD side buttons and the important-notice window, queued for hiding or showing.
    virtual void HideHud() = 0;
    virtual void ShowHud() = 0;
    // The own character's money as shown (an unsigned 32-bit amount), and its id.
    virtual int64_t Money() = 0;
    virtual void SetMoney(int64_t money) = 0;
    virtual int32_t OwnId() = 0;
    // The own team: the leader's id first, then the other members in list order; empty in no team.
    virtual std::vector<int32_t> OwnTeam() = 0;
    // The shared number dialog (no upper clamp) and the shared OK/Cancel question. Without a dialog the
    // answer comes at once as a cancel, so that no table waits for a dialog that never opened.
    virtual void AskNumber(const std::string& prompt, std::function<void(bool ok, int32_t amount)> answer) = 0;
    virtual void AskOkCancel(const std::string& prompt, std::function<void(bool ok)> answer) = 0;
    // Finishes the scene effect that opened the NPC table (the keeper's), and only that one.
    virtual void EndDiceEffect() = 0;
    virtual void Notice(const std::string& text) = 0;
    // [126] + bets, [125][code], [135][code] + amount, [135][code], [41].
    virtual void SendDiceBets(const std::string& bets) = 0;
    virtual void SendDiceCommand(uint8_t code) = 0;
    virtual void SendTeamDiceStake(uint8_t code, int32_t amount) = 0;
    virtual void SendTeamDiceCommand(uint8_t code) = 0;
    virtual void SendDiceTableLeave() = 0;
};

HostSlot<DiceTableServices>& DiceTableServicesSlot();

// Frees the tables that closed since the last call; the dice routing calls it before each entry.
void ReapDiceTables();

class TQuen_DiceHandle {
public:
    static constexpr const char* BackgroundArchive = "pic\\GambleBG.mrg";
    static constexpr const char* SpriteArchive = "pic\\Gamble1.mrg";
    static constexpr int32_t AreaCount = 26;
    static constexpr int32_t MaxStake = 10'000;
    static constexpr PicRect ConfirmButton{120, 400, 258, 443};
    static constexpr PicRect RepeatButton{310, 400, 448, 443};
    static constexpr PicRect LeaveButton{510, 400, 648, 443};
    enum Phase : uint8_t { Shaking = 0, Betting = 1, Result = 2, Asking = 3 };

    struct Area {
        PicRect rect;
        uint8_t hovered = 0;
        int32_t odds = 0;
        int32_t stake = 0;
    };

    // Made by Open; loads its pictures when the archives are there (a table without them still works).
    explicit TQuen_DiceHandle(uint8_t savedSceneMode, bool loadPictures = true);
    ~TQuen_DiceHandle();
    TQuen_DiceHandle(const TQuen_DiceHandle&) = delete;
    TQuen_DiceHandle& operator=(const TQuen_DiceHandle&) = delete;

    // Message 154 [1]: opens the table when none is open (saves the scene mode, dice mode 0, the HUD
    // hidden); null when one already was.
    static TQuen_DiceHandle* Open();
    // The one open table, null when none (a closed one no longer counts).
    static TQuen_DiceHandle* Current();

    void Draw();
    void MouseDown(uint8_t button, uint8_t shift, int32_t x, int32_t y);
    void MouseUp(uint8_t button, uint8_t shift, int32_t x, int32_t y);
    void MouseMove(int32_t x, int32_t y);
    void OnStakeEntered(bool ok, int32_t amount);
    void OnPlayAgain(bool ok);
    // Message 155: the server's dice and the new money; `shownMoney` is the money shown before it.
    // RangeError (nothing changed) for a die outside 1..6.
    void TakeResult(uint8_t d1, uint8_t d2, uint8_t d3, int64_t shownMoney, int64_t newMoney);

    void LayoutAreas();
    void ResetRound();
    // The confirm request's body: area number and stake (16 bits, low byte first) per area with a stake.
    std::string BetBytes() const;

    // ---- pictures ----
    Tzor_PlainPic Background;
    std::array<Tzor_Mem8bit, 6> DieFaces;
    Tzor_Mem8bit Cup, CupBase, Chip;
    std::array<Tzor_Mem8bit, 6> CupFrames;
    Tzor_Mem8bit ConfirmUp, ConfirmDown, RepeatUp, RepeatDown, LeaveUp, LeaveDown;

    // ---- state ----
    uint8_t ConfirmPressed = 0, RepeatPressed = 0, LeavePressed = 0;
    std::array<Area, AreaCount> Areas{};
    std::array<int32_t, AreaCount> LastBets{};
    int32_t SelectedArea = 0;
    int32_t TotalStake = 0;
    uint8_t Phase = Shaking;
    uint8_t SavedSceneMode = 0;
    std::array<int32_t, 3> Dice{1, 1, 1};
    int64_t Winnings = 0;
    int32_t ShakeFrame = 0, ShakeCount = 0, CupOffset = 0;
    uint8_t Lifting = 1;
    uint8_t AskingStake = 0;
    uint8_t BetTouched = 0;
    int32_t PointerX = 0, PointerY = 0;
    uint8_t PromptShown = 0;
    TquenTime ShakeWatch, PromptOnWatch, PromptOffWatch, ResultWatch, QuestionWatch;

private:
    bool ShakeCup();
    bool LiftCup();
    void DrawResult();
    void DrawTexts();
    void DrawChips();
    void DrawDice();
    void LoadPictures();
    // Restores the scene and retires the table (freed at the next reap).
    void Close();
};

// The dice routing's entries for the NPC table (DiceMode 0).
void NpcDiceDraw();
void NpcDiceMouseDown(uint8_t button, uint8_t shift, int32_t x, int32_t y);
void NpcDiceMouseUp(uint8_t button, uint8_t shift, int32_t x, int32_t y);
void NpcDiceMouseMove(uint8_t shift, int32_t x, int32_t y);
// Frees any open or retired NPC table without a word to anyone (shutdown, tests).
void DiscardNpcDiceTable();
