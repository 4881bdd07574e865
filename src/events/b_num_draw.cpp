/*
 * Plays a draw of seven numbers as a chain of animation callbacks. The end of the drum's first
 * spin releases the ball, the ball's waypoints steer its rolling, the last waypoint copies one
 * number from Result to Shown, and the end of the result picture starts the next ball or finishes
 * the run. Update ends a finished run after a delay, or any run once a battle is on, and the
 * Broadcast flag keeps the result from being announced twice. The draw and the picks list are
 * separate registered forms that are opened, hidden and closed together.
 */
#include "events/b_num_draw.h"

#include <string>
#include <vector>

#include "base/frametick.h"
#include "base/gbk.h"
#include "base/global.h"
#include "base/notices.h"
#include "events/lotto_purchase_lines.h"
#include "ui/kit_animation.h"
#include "ui/kit_listbox.h"
#include "ui/zor_menuhandler.h"
#include "player/battle_services.h"

namespace {

constexpr int32_t ChatLineKind = 12;
// Result row of the window picture: six numbers 25 pixels apart, the special number apart from them.
constexpr int32_t NumberCell = 25, NumberHeight = 24, RowY = 135, FirstNumberX = 10, SpecialX = 165;
constexpr int32_t BallSize = 35, ResultWidth = 37, ResultHeight = 24;
constexpr uint32_t DrumFrameMs = 150, RollFrameMs = 40, ResultShownMs = 1000;
constexpr int16_t DrumFrames = 10, RollFrames = 8;
// Serves both as the index of the special number in the seven-number arrays and as the index of
// the last point in Track; the two agree only because both hold seven entries.
constexpr int32_t LastBall = 6;

// Played once per ball, and its end releases the ball. Its 15 entries at 150 ms each hold the ball
// back for about 2.25 seconds.
const std::vector<uint16_t> FirstSpin = {3, 4, 5, 3, 4, 5, 6, 7, 8, 9, 0, 0, 0, 0, 0};
const std::vector<uint16_t> RollingSpin = {3, 4, 5, 6, 7, 8, 9};
const UiPoint BallStart{49, -30};
// BallReachedPoint switches on the indices of these points, so inserting or removing one means
// renumbering its cases.
const std::vector<UiPoint> Track = {{49, 1}, {22, 3}, {20, 31}, {143, 54}, {142, 83}, {80, 95}, {8, 97}};

// Ends the modal state, unregisters and queues the free: safe from the window's own handlers.
template <class W> void CloseForm() {
    W* w = find<W>();
    if (!w) return;
    // Forgotten first, so that a successor can be adopted while this window still waits for its
    // queued free.
    forget<W>(w);
    if (auto* manager = find<Tzor_MenuHandler>()) {
        manager->SetModal(false, w);
        manager->RemoveForm(w);
        manager->QueueFree(w);
    } else {
        // With no menu handler there is no queue to defer to: the window is gone on return, and a
        // caller that is one of its own methods must not touch it again.
        delete w;
    }
}

template <class W> void HideForm() {
    W* w = find<W>();
    if (!w) return;
    if (auto* manager = find<Tzor_MenuHandler>()) {
        manager->SetModal(false, w);
        manager->QueueHide(w);
    } else {
        w->SetVisible(false);
    }
}

template <class W> W& RegisterNew() {
    auto* w = new W;
    adopt<W>(w);
    if (auto* manager = find<Tzor_MenuHandler>()) manager->AddForm(w);
    return *w;
}

}  // namespace

// ---- the picks list ----------------------------------------------------------------------------------

TB_DataForm::TB_DataForm() {
    SetBounds(520, 120, 200, 200);
    picture = -1;
    List = new TB_ListBox(this);
    List->SetTrack("scr004", {188, 12, 10, 176});
    List->SetUpButton("scr007", {187, 0, 12, 12});
    List->SetDownButton("scr008", {187, 188, 12, 12});
    List->SetThumb("scr005", {188, 12, 10, 10});
    // Last: the rows are laid out up to the track.
    List->SetBackground("", {0, 0, 200, 200});
}

TB_DataForm::~TB_DataForm() { forget<TB_DataForm>(this); }

void TB_DataForm::OpenWindow() {
    CloseWindow();
    RegisterNew<TB_DataForm>();
}

void TB_DataForm::CloseWindow() { CloseForm<TB_DataForm>(); }
void TB_DataForm::HideWindow() { HideForm<TB_DataForm>(); }

void TB_DataForm::ShowPurchases(uint8_t kind, uint16_t count, std::string_view data) {
    // An unknown kind leaves before the blank line that closes each block is added, so it does not
    // change the list at all.
    if (LottoPurchaseRecordBytes(kind) == 0) return;
    for (const std::string& line : LottoPurchaseLines(kind, count, data)) List->AddLine(line);
    List->AddLine("");
}

// ---- the draw ----------------------------------------------------------------------------------------

TB_LotteryAnim::TB_LotteryAnim() {
    SetBounds(320, 170, 199, 172);
    UiPainter& paint = Painter();
    WindowPicture = paint.FindPic("lote10");
    DrumPicture = paint.FindPic("lote07");
    RollPicture = paint.FindPic("lote09");
    ResultPicture = paint.FindPic("lote08");
    NumberStrip = paint.FindPic("lote_k1");
    picture = WindowPicture;
    Drum = new TB_Animation(this);
    Drum->SetBounds(0, 0, 84, 63);
    Drum->SetupFrames(1, DrumFrames, DrumFrameMs, {DrumPicture});
    Drum->OnFramesEnd = [this](int32_t) { DrumFinished(); };
    Ball = new TB_Animation(this);
    Ball->OnWaypoint = [this](int32_t tag, int32_t point) { BallReachedPoint(tag, point); };
    // Only the result picture plays once; the rolling frames loop and never end.
    Ball->OnFramesEnd = [this](int32_t) { BallShown(); };
    Ball->SetVisible(false);
}

TB_LotteryAnim::~TB_LotteryAnim() { forget<TB_LotteryAnim>(this); }

void TB_LotteryAnim::OpenWindow() {
    CloseWindow();
    RegisterNew<TB_LotteryAnim>();
    TB_DataForm::OpenWindow();
}

void TB_LotteryAnim::CloseWindow() {
    TB_DataForm::CloseWindow();
    CloseForm<TB_LotteryAnim>();
}

void TB_LotteryAnim::HideWindow() {
    HideForm<TB_LotteryAnim>();
    TB_DataForm::HideWindow();
}

void TB_LotteryAnim::StartDraw() {
    // Shown, Finished, Broadcast and the ball's id are not reset here, so a new run needs the
    // fresh window that OpenWindow makes.
    SetVisible(true);
    Ball->SetVisible(false);
    StartBallRun();
    if (auto* list = find<TB_DataForm>()) list->SetVisible(true);
}

void TB_LotteryAnim::SetResult(uint16_t period, const LottoDrawNumbers& numbers) {
    Period = period;
    Result = numbers;
}

void TB_LotteryAnim::StartBallRun() {
    Ball->SetVisible(false);
    // The previous ball ended as the 37 by 24 result picture, so the size goes back to 35 by 35
    // and its frames and movement are stopped before the drum spins again.
    Ball->SetBounds(0, 0, BallSize, BallSize);
    Ball->StopFrames();
    Ball->StopMoving();
    Ball->Loop = true;
    Drum->SetFrameSequence(FirstSpin);
    Drum->Loop = false;
    Drum->Backward = false;
    Drum->RestartFrames();
}

void TB_LotteryAnim::DrumFinished() {
    // Set up again for each ball, because the last waypoint of the previous one replaced the
    // rolling frames with the result picture.
    Ball->SetupFrames(1, RollFrames, RollFrameMs, {RollPicture});
    Ball->Loop = true;
    Ball->Backward = false;
    // The start lies above the window's top edge: the ball falls 31 pixels from (49, -30) to the
    // first track point, about a quarter of a second at 130 pixels per second.
    Ball->SetX(BallStart.x);
    Ball->SetY(BallStart.y);
    Ball->SetSpeed(BallSpeed);
    Ball->SetPath(Track);
    Ball->FramePos = 0;
    Ball->SetVisible(true);
    Drum->SetFrameSequence(RollingSpin);
    Drum->Loop = true;
    Drum->RestartFrames();
}

void TB_LotteryAnim::BallReachedPoint(int32_t tag, int32_t point) {
    switch (point) {
        case 0:
            // The rolling direction follows the horizontal travel. From point 0 to 2 x falls from
            // 49 to 20 (backward), from 2 to 4 it rises to 142 (forward), and from 4 to 6 it falls
            // to 8 (backward).
            Ball->Backward = true;
            Ball->StartFrames();
            break;
        case 2: Ball->Backward = false; break;
        case 4: Ball->Backward = true; break;
        case LastBall: {
            Ball->StopMoving();
            Ball->SetBounds(0, 0, ResultWidth, ResultHeight);
            // A single frame that does not loop: its end, one second later, is what calls
            // BallShown.
            Ball->SetupFrames(1, 1, ResultShownMs, {ResultPicture});
            Ball->Loop = false;
            Ball->Backward = false;
            Ball->StartFrames();
            if (tag >= 0 && tag <= LastBall) Shown[static_cast<size_t>(tag)] = Result[static_cast<size_t>(tag)];
            break;
        }
        default: break;
    }
}

void TB_LotteryAnim::BallShown() {
    Ball->SetVisible(false);
    if (Ball->id < LastBall) {
        ++Ball->id;
        StartBallRun();
    } else {
        FinishTime = FrameTick;
        Finished = true;
    }
}

bool TB_LotteryAnim::BroadcastOnce() {
    if (Broadcast) return false;
    Broadcast = true;
    BroadcastLottoResult(Period, Result);
    return true;
}

void TB_LotteryAnim::Draw() {
    UiPainter& paint = Painter();
    paint.DrawPic(WindowPicture, left, top, true);
    for (size_t i = 0; i < Shown.size(); ++i) {
        // Zero marks a ball that has not landed yet, so its place stays empty.
        if (Shown[i] == 0) continue;
        // Number 7 in slot 2 is drawn at left + 60 from strip columns 175 to 200. Slot 6 would
        // fall at 160 by the same spacing; the special number stands at 165 instead.
        const int32_t x = left + (i == LastBall ? SpecialX : FirstNumberX + static_cast<int32_t>(i) * NumberCell);
        const int32_t n = Shown[i];
        paint.DrawPicRect(NumberStrip, x, top + RowY, {n * NumberCell, 0, (n + 1) * NumberCell, NumberHeight}, true);
    }
}

void TB_LotteryAnim::Update(Tzor_MenuHandler& manager) {
    if (!visible) return;
    Draw();
    RecordWhenUnderPointer(manager);
    UpdateChildren(manager);
    // Hiding is only queued, so an update may still come after the broadcast; it must not end the
    // run again.
    if (Broadcast) return;
    // A battle may cut the run short with balls still to come. The announcement is complete all
    // the same, since it reads Result and not Shown.
    if (LottoDrawBattleRunning() || (Finished && FrameTick - FinishTime > FinishDelay)) {
        BroadcastOnce();
        HideWindow();
    }
}

void TB_LotteryAnim::MouseDown(uint8_t, int32_t, int32_t) {
    // Must come before the close, which may delete this object along with Period and Result.
    BroadcastOnce();
    CloseWindow();
}

// ---- what the lottery messages call -------------------------------------------------------------------

void BroadcastLottoResult(uint16_t period, const LottoDrawNumbers& numbers) {
    notices::ChatLine("乐透讯息:第"_gbk + std::to_string(period) + "期乐透彩开奖结果"_gbk, ChatLineKind, -1, 1);
    std::string line;
    for (size_t i = 0; i < LastBall; ++i) line += std::to_string(numbers[i]) + ",";
    notices::ChatLine(line + "特别号:"_gbk + std::to_string(numbers[LastBall]), ChatLineKind, -1, 1);
}

void StartLottoDraw(uint16_t period, const LottoDrawNumbers& numbers) {
    TB_LotteryAnim::OpenWindow();
    TB_LotteryAnim& draw = the<TB_LotteryAnim>();
    draw.StartDraw();
    // Setting the result after the start is enough: Result is first read when a ball lands or the
    // run is broadcast.
    draw.SetResult(period, numbers);
}

bool LottoDrawShowing() {
    const TB_LotteryAnim* draw = find<TB_LotteryAnim>();
    // Turns false with the broadcast, even while the queued hide has yet to take the window off
    // the screen.
    return draw && draw->visible && !draw->Broadcast;
}

void FillPicksList(uint8_t kind, uint16_t count, std::string_view records) {
    if (auto* list = find<TB_DataForm>()) list->ShowPurchases(kind, count, records);
}

bool LottoDrawBattleRunning() { return TheBattleServices().InBattle(); }
