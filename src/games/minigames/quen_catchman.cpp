/*
 * Runs a game in which figures drop from five lanes and a walking catcher has to take them, with
 * Draw as the step that moves, judges and paints. Mouse and key input only sets TargetX through
 * SetTarget; a later Draw walks the catcher toward it. Within a Draw, SpawnFaller fills the next
 * slot of Fallers, StepFaller moves each figure that is not gone and decides between catch and
 * miss, and the counters Caught and Missed feed the tests for the end. Finished and FinishTime
 * open a closing phase, after which the result is stored and the host is told to end the game.
 */
#include "games/minigames/quen_catchman.h"

#include <algorithm>
#include <exception>
#include <string>

#include "base/filelog.h"
#include "base/frametick.h"
#include "base/gbk.h"
#include "base/global.h"
#include "base/random.h"
#include "games/minigames/dask_frame.h"
#include "media/zor_file.h"
#include "media/zor_tpu_chin.h"
#include "net/msgsender.h"
#include "player/zor_role.h"
#include "world/games_services.h"
#include "world/shows/weather.h"

const MiniGameClass CatchManClass = MiniGameClassOf<TQuen_CatchManHandle>("TQuen_CatchManHandle");

namespace {

constexpr uint32_t CatchManSpawnMs = 2000, CatchManDeadMs = 2000, CatchManEndMs = 3000;
constexpr int32_t CatchManGround = 450;

void CatchManText(int32_t x, int32_t y, const std::string& text) {
    if (auto* font = find<Tzor_Chinese>()) font->DrawText24ToPic(x, y, 1, 0xFFE0, 0, 200, 30, text, SceneFramePic, true);
}

void CatchManBlit(int32_t x, int32_t y, const Tzor_Mem8bit& sprite) {
    if (sprite.Loaded) SceneFramePic.Draw(x, y, sprite, true);
}

// Marks the stopwatch and asks it in one go, as every timed step of the game does.
bool CatchManDue(FishTimer& t, uint32_t now, uint32_t ms) {
    t.Mark(now);
    return t.HasElapsed(now, ms);
}

}  // namespace

const char* TQuen_CatchManHandle::FigureArchive(int32_t variant) {
    switch (variant) {
    case 0: return "pic\\CatchMp.mrg";
    case 3: return "pic\\KongFu9.mrg";
    case 4: return "pic\\ItemNpc2.mrg";
    default: return "pic\\ItemNpc1.mrg";
    }
}

// The order is that of CatchManFaller::Frame, which indexes FigureSprites directly. Variants with
// a single falling picture name it four times, so the frame cycle in StepFaller needs no case for
// them.
std::array<const char*, 6> TQuen_CatchManHandle::FigureEntries(int32_t variant) {
    switch (variant) {
    case 0: return {"00", "01", "02", "03", "Safe", "Dead"};
    case 3: return {"951", "951", "951", "951", "952", "953"};
    case 4: return {"sdown2", "sdown2", "sdown2", "sdown2", "sbubble", "kbroken1"};
    default: return {"sdown", "sdown", "sdown", "sdown", "sbubble", "sbroken1"};
    }
}

TQuen_CatchManHandle::TQuen_CatchManHandle(const MiniGameArgs& args) {
    // A value outside the range is pulled to the nearest end: an args.a of 7 plays as variant 4.
    Variant = std::clamp(args.a, 0, 4);
    MaxMisses = Variant == 1 ? 1 : 3;
    dask::LoadBackground(BackgroundArchive, "CatchMan", Background);
    static constexpr const char* CatcherEntries[11] = {"001", "002", "003", "004", "005", "006",
                                                        "007", "008", "009", "010", "011"};
    try {
        Tzor_MrgFile archive(CatcherArchive);
        for (size_t i = 0; i < CatcherSprites.size(); ++i) dask::LoadSprite(archive, CatcherEntries[i], CatcherSprites[i]);
    } catch (const std::exception& e) {
        LogError(std::string("catch-the-falling catcher: ") + e.what());
    }
    const auto names = FigureEntries(Variant);
    // Each archive has its own try, so an exception from one still lets the other load;
    // CatchManBlit skips sprites that are not loaded.
    try {
        Tzor_MrgFile archive(FigureArchive(Variant));
        for (size_t i = 0; i < FigureSprites.size(); ++i) dask::LoadSprite(archive, names[i], FigureSprites[i]);
    } catch (const std::exception& e) {
        LogError(std::string("catch-the-falling figures: ") + e.what());
    }
    if (Variant == 1)
        if (TB_WeatherManager* w = NeedWeatherManager()) {
            w->Start(1, 2);
            WeatherStarted = true;
        }
    // The first picture of each set gives the size for all its poses, so this must follow the
    // loads. The walk range and the catch test depend on it.
    CatcherW = CatcherSprites[0].Width;
    CatcherH = CatcherSprites[0].Height;
    FallerW = FigureSprites[0].Width;
    FallerH = FigureSprites[0].Height;
    TargetX = 300 + CatcherW;
    const uint32_t now = FrameTick;
    for (FishTimer* t : {&FrameTimer, &MoveTimer, &SpawnTimer, &CatchTimer}) t->mark = now;
}

// The weather that variant 1 started is the host's to free, with the game.
TQuen_CatchManHandle::~TQuen_CatchManHandle() = default;

MiniGameFacts TQuen_CatchManHandle::Facts() const {
    MiniGameFacts f;
    f.succeeded = Succeeded();
    f.firstCount = Caught;
    return f;
}

void TQuen_CatchManHandle::SetTarget(int32_t x) {
    // Held inside the walk range by hand: a sprite wider than the field must not make the range empty.
    const int32_t low = CatcherW / 2 + 80, high = 720 - CatcherW / 2;
    // The target is compared with the catcher's centre, so the limits lie half a width inside the
    // field. A width of 90 gives 125 to 675, which matches the range 80 to 630 that Draw allows
    // for CatcherX.
    x = std::max(low, std::min(x, high));
    if (x != CatcherX + CatcherW) TargetX = x;
}

void TQuen_CatchManHandle::MouseDown(const MiniGameMouse& m) {
    if (m.button != 0) return;
    if (m.x >= 80 && m.x < 720 && m.y >= 350 && m.y < 480) SetTarget(m.x);
}

void TQuen_CatchManHandle::KeyDown(uint16_t key) {
    // The step is added to the target, not to the catcher's position, so three quick presses move
    // the goal by 150 pixels unless a limit stops it.
    if (key == 39) SetTarget(TargetX + 50);
    else if (key == 37) SetTarget(TargetX - 50);
    else SetTarget(TargetX);
}

void TQuen_CatchManHandle::SpawnFaller() {
    const uint32_t now = FrameTick;
    if (Spawned >= Figures || Missed > 2) {
        if (Finished) return;
        FinishTime = now;
        // An exhausted supply does not end the game while the last figure is still falling or
        // drifting away after a catch; a later call then asks again and renews FinishTime.
        if (Spawned > 0) {
            const uint8_t last = Fallers[static_cast<size_t>(Spawned - 1)].State;
            if (last == FigureDead || last == FigureGone) Finished = true;
        }
        return;
    }
    // The test of Spawned above keeps this index inside the array. Slots are not reused, so the
    // newest figure is at Spawned - 1.
    CatchManFaller& f = Fallers[static_cast<size_t>(Spawned++)];
    f = CatchManFaller{};
    f.State = FigureFalling;
    f.Lane = static_cast<uint8_t>(ClientRandom(5) + 1);
    f.Speed = static_cast<uint8_t>(ClientRandom(3) + 1);
    f.X = 100 * f.Lane;
    f.Y = 30;
    f.FrameTimer.mark = f.DeadTimer.mark = now;
    f.Frame = 0;
    const auto* role = find<Tzor_Role>();
    // A role with a non-zero gameMaster gets all figures at x 500, whatever lane was drawn.
    if (role && role->gameMaster != 0) f.X = 500;
}

void TQuen_CatchManHandle::StepFaller(CatchManFaller& f, uint32_t now) {
    const Tzor_Mem8bit& sprite = FigureSprites[static_cast<size_t>(std::clamp(f.Frame, 0, 5))];
    CatchManBlit(f.X, f.Y, sprite);
    // The fall advances per Draw, by 2, 4 or 6 pixels, so its pace follows the frame rate, while
    // the picture below changes by the clock.
    if (f.State == FigureFalling) f.Y += 2 * f.Speed;
    if (CatchManDue(f.FrameTimer, now, 100)) {
        if (f.State == FigureFalling) f.Frame = f.Frame >= 3 ? 0 : f.Frame + 1;
        else if (f.State == FigureCaught) f.Frame = 4;
        else if (f.State == FigureDead) f.Frame = 5;
    }
    if (f.Y > CatchManGround) {
        // Only a figure still falling counts as a miss, and the state change below makes it count
        // once. A caught one that drifts this low turns dead without being counted. Y is pinned
        // one past the ground so that later Draws enter this branch again until DeadTimer moves
        // the figure to gone.
        if (f.State == FigureFalling && Missed <= 3) ++Missed;
        f.Y = CatchManGround + 1;
        f.State = FigureDead;
        f.Frame = 5;
        if (CatchManDue(f.DeadTimer, now, CatchManDeadMs)) f.State = FigureGone;
        return;
    }
    if (f.State == FigureFalling) {
        const int32_t px = f.X, py = f.Y + FallerH;
        // Shifting both limits by half a figure tests the figure's centre against the catcher's
        // width. With CatcherX 300, CatcherW 90 and FallerW 40, f.X may be 280 to 369, a centre of
        // 300 to 389. Vertically the figure's lower edge must be in the upper two thirds of the
        // catcher.
        const int32_t left = CatcherX - FallerW / 2, right = CatcherX + CatcherW - FallerW / 2;
        const int32_t top = CatcherY, bottom = CatcherY + (2 * CatcherH) / 3;
        if (px >= left && px < right && py >= top && py < bottom) {
            f.State = FigureCaught;
            f.Frame = 4;
            Pose = Catching;
            PoseFrame = 0;
            ++Caught;
            // Each catch counts as one unit of weight on top of what the role carries; reaching
            // the maximum load ends variant 1 early.
            if (Variant == 1 && !Finished)
                if (const auto* role = find<Tzor_Role>(); role && role->GetCarriedWeight() + Caught >= role->GetMaxLoad()) {
                    FinishTime = now;
                    Finished = true;
                }
        }
    } else if (f.State == FigureCaught) {
        // Caught figures leave by the side they are on; one at exactly 300 goes left and is gone
        // after 101 Draws.
        f.X += f.X > 300 ? 3 : -3;
        f.Y += 1;
        if (f.X < 0 || f.X > 800) f.State = FigureGone;
    }
}

void TQuen_CatchManHandle::Draw() {
    if (ended_) return;
    const uint32_t now = FrameTick;
    // 1-2: the supply, and the end by misses.
    SpawnTimer.Mark(now);
    if (Missed < MaxMisses && SpawnTimer.HasElapsed(now, CatchManSpawnMs)) SpawnFaller();
    if (Missed >= MaxMisses && !Finished) {
        FinishTime = now;
        Finished = true;
    }
    // 3-4: the field and the catcher.
    if (Background.Loaded) SceneFramePic.Draw(80, 10, Background, false);
    if (Pose == Catching) {
        // Step 7 advances PoseFrame in every pose, so it is reset here to keep the index at
        // picture 10.
        PoseFrame = 0;
        if (CatchManDue(CatchTimer, now, 100)) Pose = Standing;
    }
    // The set holds two standing pictures from 0, four walking right from 2, four walking left
    // from 6 and the catching one at 10.
    const int32_t base = Pose == WalkLeft ? 6 : Pose == WalkRight ? 2 : Pose == Catching ? 10 : 0;
    CatchManBlit(CatcherX, CatcherY, CatcherSprites[static_cast<size_t>(std::clamp(base + PoseFrame, 0, 10))]);
    // 5: the figures.
    for (int32_t i = 0; i < Spawned; ++i) {
        CatchManFaller& f = Fallers[static_cast<size_t>(i)];
        if (f.State != FigureGone) StepFaller(f, now);
    }
    // 6: walking toward the target.
    if (Pose != Catching && CatchManDue(MoveTimer, now, 10)) {
        const int32_t centre = CatcherX + CatcherW / 2;
        // The window of 9 pixels to either side is wider than the 16-pixel step, so the catcher
        // cannot jump over it and swing back and forth. From centre 345 to target 420 it goes 361,
        // 377, 393, 409, 425 and stops 5 past the target.
        if (centre - TargetX <= 9 && TargetX - centre <= 9) {
            Pose = Standing;
            CatcherY = 320;
        } else if (centre < TargetX) {
            Pose = WalkRight;
            CatcherX += 16;
            CatcherY = 330;
        } else {
            Pose = WalkLeft;
            CatcherX -= 16;
            CatcherY = 330;
        }
    }
    CatcherX = std::max(80, std::min(CatcherX, 720 - CatcherW));
    // 7: the catcher's frames.
    if (CatchManDue(FrameTimer, now, 100)) {
        ++PoseFrame;
        if (PoseFrame > (Pose == Standing ? 1 : 3)) PoseFrame = 0;
    }
    // 8-9: the count, the closing text and the end.
    const std::string countText = Variant == 0 ? "已死 "_gbk : "漏接 "_gbk;
    CatchManText(644, 130, countText + std::to_string(Missed) + " " + "个"_gbk);
    if (Finished) {
        if (Variant == 1 || Variant == 4) CatchManText(300, 200, "共接到"_gbk + std::to_string(Caught) + "个"_gbk);
        else CatchManText(300, 200, Succeeded() ? "闯关成功"_gbk : "闯关失败"_gbk);
        // Unsigned subtraction keeps this span right even when the tick counter wraps.
        if (now - FinishTime > CatchManEndMs) {
            MiniGameResult = Succeeded() ? 1 : 0;
            // These variants report the number caught whether or not the game counts as a success.
            if (Variant == 1 || Variant == 4)
                if (auto* sender = find<Tzor_MsgSender>()) sender->SendCatchManResult(Caught);
            ended_ = true;
            // The host frees the game after this call: nothing of it is touched afterwards.
            GamesServicesSlot().Get().EndMiniGame();
            return;
        }
    }
    // 10: the weather of the scene runs on over the game.
    if (TB_WeatherManager* w = WeatherManager()) w->UpdateAndDraw();
}
