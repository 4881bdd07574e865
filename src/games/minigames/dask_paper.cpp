/*
 * Runs the paper-cutting game from the host's calls to Update, Draw and the mouse handlers. The
 * handlers set Pressed; Update turns the time the button is held into a marker height and on
 * release hands the blade line to JudgeCut, which either shortens the stack or fails the game.
 * Draw shows the resulting positions and steps the animation frames, which have no influence on
 * the result. Once a result stands, Update waits EndMs, reports it and ends the game.
 */
#include "games/minigames/dask_paper.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <string>

#include "base/filelog.h"
#include "base/frametick.h"
#include "base/gbk.h"
#include "base/global.h"
#include "games/minigames/dask_event.h"
#include "features/tablegames/bolk_unit.h"
#include "media/zor_file.h"
#include "media/zor_tpu_chin.h"
#include "net/zor_comm.h"
#include "player/zor_role.h"
#include "world/games_services.h"

const MiniGameClass PaperClass = MiniGameClassOf<TDask_Paper>("TDask_Paper");

namespace {

constexpr uint32_t EndMs = 3000, SecondMs = 1000, IdleMs = 220, CutDelayMs = 100, FlyMs = 125;
constexpr int32_t MarkerTop = 118, MarkerBottom = 339, BladeOffset = 7;

}  // namespace

TDask_Paper::TDask_Paper(const MiniGameArgs& args) : MiniGameId(args.id) {
    // Above level 10 the sheets would be 6 pixels or thinner, down to none or negative.
    Level = std::clamp(args.a, MinLevel, MaxLevel);
    dask::LoadBackground(dask::BackgroundArchive, "CutPaper", Background);
    // An exception here leaves the remaining sprites unloaded but the game goes on, as DrawIdle
    // and the helper in Draw test Loaded.
    try {
        Tzor_MrgFile archive(dask::SpriteArchive);
        dask::LoadSprite(archive, "UDframe", BorderH);
        dask::LoadSprite(archive, "LRframe", BorderV);
        dask::LoadSprite(archive, "Cut03", StackPic);
        dask::LoadSprite(archive, "Cut06", MarkerPic);
        dask::LoadSprite(archive, "WaitCut", IdlePic);
        dask::LoadSprite(archive, "BigCut", CutPic);
        dask::LoadSprite(archive, "Cut05", FlyPic);
        dask::LoadSprite(archive, IsSimplifiedChinese(false) ? "Cut01" : "Cut02", FailPic);
        dask::LoadSprite(archive, "Cut04", WinPic);
    } catch (const std::exception& e) {
        LogError(std::string("paper game pictures: ") + e.what());
    }
    Board.BoardX = 364;
    Board.BoardY = 24;
    // Level 1 gives sheets of 16 pixels, level 10 of 7. The height (180 and 90) is always ten
    // sheets plus 20 pixels, so a strip remains even after the last cut.
    Thickness = static_cast<int16_t>(17 - Level);
    const int32_t height = 10 * (11 - Level) + 80;
    StackRect = {43, 7, 70, height + 7};
    // Centres the stack in the marker's 221 pixels of travel: 147 to 327 at level 1, 192 to 282 at
    // level 10. The blade line runs from 125 to 346, so it can miss at both ends.
    StackTop = static_cast<int16_t>((221 - height) / 2 + 127);
    StackLower = static_cast<int16_t>(StackTop + height);
    const uint32_t now = FrameTick;
    SecondAt = IdleAt = CutAt = FlyAt = EndAt = MarkerAt = now;
}

void TDask_Paper::MouseDown(const MiniGameMouse& m) {
    if (m.button != 0) return;
    // A button already held when play starts does nothing until it is pressed again.
    if (Started) Pressed = 1;
    // Travel counts from the press; otherwise the time since the last release would make the
    // marker jump.
    MarkerAt = FrameTick;
}

void TDask_Paper::Fail(uint32_t now) {
    dask::PlaySound("sg01");
    Failed = 1;
    // The result is the number of sheets cut: with 7 left it is 3.
    MiniGameResult = Sheets - SheetsLeft;
    EndAt = now;
}

void TDask_Paper::Report() {
    if (MiniGameId == 51) {
        // The item is used up after a win and a loss alike; without one in the bag the message
        // still goes out.
        const int32_t slot = FindBagSlotOfItem(TicketItem);
        if (auto* role = find<Tzor_Role>(); role && slot >= 0) role->SendUseItem(3, slot, 0);
        if (auto* commute = find<Tzor_Commute>())
            commute->QueueMessage(std::string{char(155), char(55), char(Failed ? 2 : 1)});
    } else if (MiniGameId == 63) {
        QueueEventGameResult(!Failed);
    }
}

void TDask_Paper::Update(const MiniGamePointer&) {
    const uint32_t now = FrameTick;
    if ((Failed || SheetsLeft == 0) && now - EndAt > EndMs) {
        Report();
        // The host frees the game after this call.
        GamesServicesSlot().Get().EndMiniGame();
        return;
    }
    if (SecondsLeft >= 0 && !Failed && SheetsLeft > 0 && dask::StepDue(SecondAt, now, SecondMs)) {
        --SecondsLeft;
        // Only the step from 0 to -1 loses, so the second that shows 0 can still be played.
        if (SecondsLeft < 0) Fail(now);
    }
    // The clock starts at 62, so two steps pass before play. The nonzero CutLock keeps the release
    // branch below from judging a cut before the first press.
    if (SecondsLeft < 61 && !Started) {
        CutLock = 1;
        Started = 1;
    }
    if (SecondsLeft < 0 || SheetsLeft <= 0 || Failed || !Started) return;
    if (Pressed) {
        // At speed 8 the marker moves 0.56 pixels per millisecond, 56 in 100 ms. Measuring from
        // the start of the run keeps rounding from adding up over frames.
        const auto d = static_cast<int32_t>(std::trunc(static_cast<double>(now - MarkerAt) * MarkerSpeed * 0.07));
        if (MarkerUp) {
            MarkerY = MarkerStartY - d;
            if (MarkerY < MarkerTop) {
                // Start and time are reset together, or the finished run would count again after
                // the turn.
                MarkerY = MarkerStartY = MarkerTop;
                MarkerUp = 0;
                MarkerAt = now;
            }
        } else {
            MarkerY = MarkerStartY + d;
            if (MarkerY > MarkerBottom) {
                MarkerY = MarkerStartY = MarkerBottom;
                MarkerUp = 1;
                MarkerAt = now;
            }
        }
        // Holding arms the cut; JudgeCut then stores the nonzero blade line in CutLock, so each
        // release cuts once.
        CutLock = 0;
    } else if (CutLock == 0) {
        JudgeCut(MarkerY + BladeOffset);
        // Taken after JudgeCut, which may have moved the marker.
        MarkerStartY = MarkerY;
        MarkerAt = now;
    }
}

void TDask_Paper::JudgeCut(int32_t b) {
    const uint32_t now = FrameTick;
    if (b < StackTop || b > StackLower) return Fail(now);
    CutLock = b;
    Cutting = 1;
    CutAt = FlyAt = now;
    CutFrame = FlyFrame = 1;
    // The top drops by as much as the picture gets shorter, so the lower edge stays: at level 1,
    // 147 plus 180 becomes 163 plus 164, both 327.
    StackTop = static_cast<int16_t>(StackTop + Thickness);
    StackRect.Bottom -= Thickness;
    if (MarkerY + BladeOffset < StackTop) MarkerY = StackTop;
    --SheetsLeft;
    if (SheetsLeft == 0) {
        // A last cut in the second the clock shows 0 still wins: the clock stops with no sheet left, so
        // without a result and a decision time the game would end at once on whatever result was left.
        if (SecondsLeft > 0) dask::PlaySound("sg17");
        MiniGameResult = Sheets;
        EndAt = now;
    }
}

void TDask_Paper::DrawIdle() {
    if (dask::StepDue(IdleAt, FrameTick, IdleMs) && ++IdleFrame > 4) IdleFrame = 1;
    if (IdlePic.Loaded) SceneFramePic.DrawRect(313, 213, IdlePic, {(IdleFrame - 1) * 390, 0, IdleFrame * 390, 260}, true);
}

void TDask_Paper::Draw() {
    const uint32_t now = FrameTick;
    auto draw = [](int32_t x, int32_t y, const Tzor_Mem8bit& pic, const PicRect& r) {
        if (pic.Loaded && r.Right > r.Left && r.Bottom > r.Top) SceneFramePic.DrawRect(x, y, pic, r, true);
    };
    if (Background.Loaded) SceneFramePic.Draw(dask::AreaLeft, dask::AreaTop, Background, false);
    draw(109, 124, StackPic, {2, 0, 42, 236});
    if (SecondsLeft <= 60) Board.Draw(SceneFramePic, SecondsLeft);
    draw(115, StackTop + 4, StackPic, StackRect);
    draw(MarkerX + dask::AreaLeft, MarkerY + dask::AreaTop, MarkerPic, {0, 0, 37, 13});
    if (Failed || (SecondsLeft < 0 && SheetsLeft > 0)) draw(254, 112, FailPic, FailPic.Bounds());
    if (SheetsLeft == 0) draw(254, 112, WinPic, WinPic.Bounds());
    if (!Started) dask::DrawText16(SceneFramePic, 324, 224, "狂削十片纸张，预备..."_gbk, 0xFFFF, 0xF800, 20);
    else dask::DrawText16(SceneFramePic, 99, 364, "第 "_gbk + std::to_string(SheetsLeft) + " 片"_gbk, 0xFFFF, 0xF800, 20);
    if (!Cutting) {
        DrawIdle();
    } else {
        // CutAt stays at the moment of the cut, so once the delay is over frames 2 and 3 follow on
        // successive draws.
        if (now - CutAt > CutDelayMs && CutFrame < 3) {
            if (CutFrame == 1) dask::PlaySound("sg03");
            ++CutFrame;
        }
        static constexpr int32_t CutX[] = {85, 221, 365};
        const PicRect cell{(CutFrame - 1) * 360, 0, CutFrame * 360, 300};
        // At x 365 the 360 pixel cell would reach 725, beyond the right border's end at 714.
        if (CutFrame == 3) dask::DrawClipped(SceneFramePic, CutX[2], 173, CutPic, cell);
        else draw(CutX[CutFrame - 1], 173, CutPic, cell);
        if (CutFrame > 1) {
            // Count 5 ends the animation and brings the idle figure back; the range test below
            // keeps it out of FlyX.
            if (dask::StepDue(FlyAt, now, FlyMs) && ++FlyFrame > 4) Cutting = 0;
            static constexpr int32_t FlyX[] = {313, 419, 493, 511};
            if (FlyFrame >= 1 && FlyFrame <= 4)
                draw(FlyX[FlyFrame - 1], 63, FlyPic, {(FlyFrame - 1) * 192, 0, FlyFrame * 192, 212});
        }
    }
    draw(74, 4, BorderV, {0, 0, 11, 480});
    draw(703, 4, BorderV, {11, 0, 22, 480});
    draw(85, 4, BorderH, {0, 0, 618, 11});
    draw(85, 473, BorderH, {0, 11, 618, 22});
}
