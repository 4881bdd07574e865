#pragma once
// The number lottery's draw: a small window in which a drum throws out the six drawn numbers and the
// special number one ball at a time, and beside it the picks list with the player's own tickets of the
// period. The lottery messages start it for a draw result and feed the picks list; the run ends by
// itself (all seven balls shown, three seconds later), at once when a battle is running, or on a click,
// and every end broadcasts the result to the message log.
#include <array>
#include <cstdint>
#include <string_view>

#include "ui/zor_menu.h"

class TB_Animation;
class TB_ListBox;

// Six drawn numbers (1..49) and then the special number.
using LottoDrawNumbers = std::array<uint8_t, 7>;

// The picks list beside the draw: one list of text lines.
class TB_DataForm : public Tzor_Form {
public:
    TB_DataForm();
    ~TB_DataForm() override;

    // Replaces any earlier list by a new registered one (hidden).
    static void OpenWindow();
    // Ends the modal state, unregisters and frees the list (the free is deferred to the frame's
    // housekeeping, so it may be called from the list's own handlers).
    static void CloseWindow();
    // Ends the modal state and queues the list for hiding; it stays allocated.
    static void HideWindow();
    // Appends the lines of one purchase kind (1..5) of the period; other kinds add nothing.
    void ShowPurchases(uint8_t kind, uint16_t count, std::string_view data);

    TB_ListBox* List = nullptr;
};

class TB_LotteryAnim : public Tzor_Form {
public:
    static constexpr uint32_t FinishDelay = 3000;
    static constexpr uint8_t BallSpeed = 130;  // pixels per second

    TB_LotteryAnim();
    ~TB_LotteryAnim() override;

    // Closes any earlier draw (and its list) and makes a new registered pair, hidden.
    static void OpenWindow();
    // Closes the picks list, then unregisters and frees the draw (deferred, as TB_DataForm's).
    static void CloseWindow();
    // Queues the draw for hiding and hides the picks list; both stay allocated until the next OpenWindow.
    static void HideWindow();
    // Shows the draw, throws the first ball and shows the picks list.
    void StartDraw();
    void SetResult(uint16_t period, const LottoDrawNumbers& numbers);

    void Draw() override;
    void Update(Tzor_MenuHandler& manager) override;
    void MouseDown(uint8_t shift, int32_t x, int32_t y) override;

    // The run of one ball: the drum's first spin, the roll along the track, the number shown.
    void StartBallRun();
    void DrumFinished();
    void BallReachedPoint(int32_t tag, int32_t point);
    void BallShown();
    // Broadcasts the result once per run; true when this call did it.
    bool BroadcastOnce();

    TB_Animation* Drum = nullptr;
    TB_Animation* Ball = nullptr;
    LottoDrawNumbers Shown{};   // numbers revealed so far, 0 = not yet
    LottoDrawNumbers Result{};
    uint16_t Period = 0;
    uint32_t FinishTime = 0;
    bool Finished = false;
    bool Broadcast = false;     // the result went to the message log: the run is over
    int32_t WindowPicture = -1, RollPicture = -1, ResultPicture = -1, NumberStrip = -1, DrumPicture = -1;
};

// The two broadcast lines of a draw result: "乐透讯息:第<period>期乐透彩开奖结果", then the six numbers
// each followed by "," and "特别号:<special>".
void BroadcastLottoResult(uint16_t period, const LottoDrawNumbers& numbers);

// What the lottery messages call. StartLottoDraw opens the pair afresh, starts it and hands it the result
// (the caller asks the server for the period's purchases). LottoDrawShowing: the draw is on screen and
// still running, so the period's purchases belong in its picks list. FillPicksList hands them there.
void StartLottoDraw(uint16_t period, const LottoDrawNumbers& numbers);
bool LottoDrawShowing();
void FillPicksList(uint8_t kind, uint16_t count, std::string_view records);
// A battle is running: the draw is broadcast instead of animated.
bool LottoDrawBattleRunning();
