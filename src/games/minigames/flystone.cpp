/*
 * Moves the platforms and then the figure on each tick, so the figure is landed, hurt and judged
 * against the platforms' new places. Drawing also changes the game: the platform half counts the
 * seconds down and drops the figure off a broken log, and the figure half restarts the run at each
 * turn or stop. Positions are a start point plus elapsed milliseconds times speed times 0.007, so
 * a new start point needs a new clock. PlatformW and PlatformH, left over from the figure's
 * landing loop, are read again when platforms are placed.
 */
#include "games/minigames/flystone.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <string>

#include "base/filelog.h"
#include "base/frametick.h"
#include "base/gbk.h"
#include "base/random.h"
#include "games/minigames/minigame_host.h"
#include "media/zor_file.h"
#include "platform/surface.h"
#include "platform/written_rows.h"
#include "world/games_services.h"

const MiniGameClass LightJumpClass = MiniGameClassOf<TLightJump>("TFlyStone");

namespace {

constexpr std::array<std::pair<int16_t, int16_t>, 17> Spikes{{
    {12, 49}, {47, 74}, {87, 49}, {123, 74}, {159, 49}, {195, 74}, {235, 49}, {271, 74}, {308, 49},
    {344, 74}, {383, 49}, {419, 74}, {456, 49}, {492, 74}, {531, 49}, {568, 74}, {605, 49},
}};

constexpr uint32_t HurtGapMs = 1500, BreakMs = 1500, BrokenMs = 2000, EndMs = 3000, FrameStepMs = 48,
                   RockFrameMs = 30, SecondMs = 1000;
constexpr uint16_t Red = 0xF800, Pale = (29 << 11) | (59 << 5) | 31;  // red 238, green 238, blue 255

int32_t Trunc(double v) { return static_cast<int32_t>(std::trunc(v)); }

bool Inside(int32_t x, int32_t y, int32_t left, int32_t top, int32_t right, int32_t bottom) {
    return x >= left && x < right && y >= top && y < bottom;
}

// Draws again until the number reaches least. ClientRandom(n) must be able to return least or
// more, or the loop never ends.
uint32_t RandomAtLeast(uint32_t n, uint32_t least) {
    uint32_t r;
    do r = ClientRandom(n);
    while (r < least);
    return r;
}

void FillRect(Tzor_PlainPic& screen, int32_t left, int32_t top, int32_t right, int32_t bottom, uint16_t colour) {
    left = std::max(left, 0), top = std::max(top, 0);
    right = std::min(right, screen.Width), bottom = std::min(bottom, screen.Height);
    if (!screen.Pixels) return;
    for (int32_t y = top; y < bottom; ++y) std::fill(screen.Row(y) + left, screen.Row(y) + std::max(left, right), colour);
    // The screen may be the back surface itself (the life bar): the frame's marks need the bar.
    platform::NoteWrite(screen.Pixels, screen.Pitch, left, top, right - left, bottom - top);
}

}  // namespace

// A figure set on a log at y 300 stands at 300 + 7 - 75 = 232 with its feet at 304, inside the
// foot box from 295 to 333, so the next tick finds it landed again.
PlatformShape ShapeOfKind(int32_t kind) {
    switch (kind) {
    case 2: return {188, 94, 15};
    case 3: return {186, 83, 24};
    case 4: return {172, 34, 7};
    default: return {168, 34, 7};
    }
}

// ---- the gorge and its platforms ----

TFlyStone::TFlyStone() {
    dask::LoadBackground(dask::BackgroundArchive, "LightJump", Background, true);
    try {
        Tzor_MrgFile archive(dask::SpriteArchive);
        dask::LoadSprite(archive, "trunk", TrunkPic);
        dask::LoadSprite(archive, "rock_01", RockPic);
        dask::LoadSprite(archive, "rock_02", Rock2Pic);
        dask::LoadSprite(archive, "rock_03", SpikePic);
    } catch (const std::exception& e) {
        LogError(std::string("jumping pictures: ") + e.what());
    }
    const uint32_t now = FrameTick;
    // RiseAt stays 0 for all but the first; that zero makes Update send a newly joined platform in
    // from below.
    for (PlatformRecord& p : Platforms) PlacePlatform(p, false);
    PlatformRecord& first = Platforms[0];
    first.Kind = 1;
    first.StartY = 480 - PlatformH / 2;
    first.DriftAt = first.RiseAt = now;
    SpawnAt = SecondAt = now;
    Board.BoardX = 86;
    Board.BoardY = 14;
}

// The column range follows the current PlatformW: 168 gives 600 - 84 = 516, so X lies between 1 -
// 150 = -149 and 515 - 150 = 365. The drift and rise clocks are left to the caller.
void TFlyStone::PlacePlatform(PlatformRecord& p, bool respawn) {
    p.X = static_cast<int32_t>(RandomAtLeast(static_cast<uint32_t>(600 - PlatformW / 2), 1)) - 150;
    p.LeftX = p.X;
    p.RightX = p.X + 250;
    const uint32_t coin = respawn ? ClientRandom(10) + 1 : ClientRandom(100) + 1;
    p.TargetX = coin % 2 == 1 ? p.LeftX : p.RightX;
    p.Y = respawn ? static_cast<int32_t>(RandomAtLeast(600, 531)) : 500;
    // Repeated digits in KindText are the odds: a respawn reaches only the first 24 characters,
    // sixteen of them plain logs.
    const uint32_t position = RandomAtLeast(respawn ? 25 : 31, 1);
    p.Kind = KindText[position - 1] - '0';
    p.StartX = p.X;
    p.StartY = p.Y;
    p.FrameAt = FrameTick;
}

// The clocks restart with the new start point, otherwise the next tick would apply the whole
// previous climb to it.
void TFlyStone::RespawnPlatform(size_t i) {
    PlatformRecord& p = Platforms[i];
    PlacePlatform(p, true);
    p.DriftAt = p.RiseAt = FrameTick;
}

void TFlyStone::Update() {
    const uint32_t now = FrameTick;
    if (SecondsLeft <= 0) return;
    // The gap is redrawn each tick, and a platform joins no sooner than 2.5 s after the last.
    // Signed 64-bit arithmetic lets the difference go negative instead of wrapping to a huge one.
    const auto gap = static_cast<int64_t>(RandomAtLeast(1500, 1001));
    if (static_cast<int64_t>(now) - gap - static_cast<int64_t>(SpawnAt) > 1500) {
        if (Active < static_cast<int32_t>(PlatformCount)) ++Active;
        SpawnAt = now;
        Platforms[static_cast<size_t>(Active - 1)].DriftAt = now;
    }
    for (size_t i = 0; i < static_cast<size_t>(Active); ++i) {
        PlatformRecord& p = Platforms[i];
        const int32_t d = Trunc(static_cast<double>(now - p.DriftAt) * DriftSpeed * 0.007);
        // TargetX doubles as the direction: below it the platform goes right, otherwise left, so
        // passing an end turns it round on the next tick.
        if (p.X < p.TargetX) {
            p.TargetX = p.RightX;
            p.X = p.StartX + d;
        } else {
            p.TargetX = p.LeftX;
            p.X = p.StartX - d;
        }
        // One side holds for either direction, so start and clock are rebased every tick and d is
        // one tick's travel without its fraction: 16 ms * 20 * 0.007 = 2.24 moves 2 pixels.
        if ((p.TargetX == p.LeftX && p.StartX >= p.X) || (p.TargetX == p.RightX && p.X >= p.StartX)) {
            p.StartX = p.X;
            p.DriftAt = now;
        }
        // A platform that has just joined has never risen: it enters from below the gorge.
        if (p.RiseAt == 0) {
            RespawnPlatform(i);
            continue;
        }
        p.Y = p.StartY - Trunc(static_cast<double>(now - p.RiseAt) * RiseSpeed * 0.007);
        if (p.Y < -150) RespawnPlatform(i);
    }
    // While 60 or 59 is showing, the figure is kept on the middle of the first log; a fresh MoveAt
    // stops that time from counting as running.
    if (SecondsLeft > 58 && Figure) {
        Figure->X = Figure->StartX = Platforms[0].X + PlatformW / 2 - Figure->AnchorX;
        Figure->MoveAt = now;
    }
}

void TFlyStone::Draw() {
    const uint32_t now = FrameTick;
    if (Background.Loaded) SceneFramePic.DrawRect(85, 44, Background, {11, 40, 629, 469}, true);
    for (size_t i = 0; i < static_cast<size_t>(Active); ++i) {
        PlatformRecord& p = Platforms[i];
        const int32_t x = p.X + dask::AreaLeft, y = p.Y + dask::AreaTop;
        switch (p.Kind) {
        case 2:
            if (dask::StepDue(p.FrameAt, now, RockFrameMs) && ++p.Frame > 3) p.Frame = 1;
            if (p.Frame >= 1) dask::DrawClipped(SceneFramePic, x, y, RockPic, {0, 94 * (p.Frame - 1), 188, 94 * p.Frame});
            break;
        case 3: dask::DrawClipped(SceneFramePic, x, y, Rock2Pic, {0, 0, 186, 83}); break;
        case 4:
            // One flag serves all platforms of kind 4. After 1.5 s the log shows as broken and the
            // figure is dropped from StartY at 65 * 0.007 = 0.455 pixels per ms; after 2 s the log
            // is whole again.
            if (Breaking && now - BreakAt > BreakMs) {
                if (Figure) {
                    Figure->Y = Figure->StartY + Trunc(static_cast<double>(now - Figure->MoveAt) * 65 * 0.007);
                    Figure->InAir = 1;
                }
                if (now - BreakAt > BrokenMs) Breaking = 0;
                dask::DrawClipped(SceneFramePic, x, y, RockPic, {187, 0, 221, 172});
            } else {
                dask::DrawClipped(SceneFramePic, x, y, TrunkPic, {0, 34, 172, 68});
            }
            break;
        default: dask::DrawClipped(SceneFramePic, x, y, TrunkPic, {0, 0, 168, 34}); break;
        }
    }
    const bool failed = Figure && Figure->Failed;
    if (now - SecondAt > SecondMs && SecondsLeft >= 0 && !failed) {
        --SecondsLeft;
        SecondAt = now;
    }
    if (SecondsLeft <= 0 || failed) {
        if (failed) dask::DrawText24(SceneFramePic, 364, 244, "Loser!", 31, 0xF800);
        else dask::DrawText24(SceneFramePic, 359, 244, "Winner!", 31, 0xF800);
    }
}

// ---- the figure ----

TPlayerJump::TPlayerJump(TFlyStone& stones) : stones_(stones) {
    dask::LoadSprite(dask::SpriteArchive, "Jump01", PlayerPic);
    const PlatformRecord& first = stones_.Platforms[0];
    X = StartX = first.StartX + 84;
    Y = StartY = first.StartY - 75;
    HurtAt = MoveAt = FrameAt = EndAt = FrameTick;
}

// Start and clock change together; a new start with the old clock would add the distance already
// run a second time.
void TPlayerJump::RestartRun(uint32_t now) {
    StartX = X, StartY = Y;
    MoveAt = now;
}

// Settles a decided game first and tests for failure last, so a failure found here gets its sound
// and result on the next tick.
void TPlayerJump::Update(int32_t x) {
    const uint32_t now = FrameTick;
    const int32_t seconds = stones_.SecondsLeft;
    x = std::clamp(x, 40, 620);
    OffsetX = x - X - AnchorX;
    if (!Failed && seconds < 1 && Pending) {
        Pending = 0;
        dask::PlaySound("sg17");
        MiniGameResult = 1;
        EndAt = now;
    } else if (Failed && Pending) {
        Pending = 0;
        dask::PlaySound("sg01");
        MiniGameResult = 0;
        EndAt = now;
    }
    if (Failed || seconds < 1) {
        // The host frees the game after this call.
        if (now - EndAt > EndMs) GamesServicesSlot().Get().EndMiniGame();
        return;
    }
    const double t = static_cast<double>(now - MoveAt);
    if (InAir) {
        const int32_t d = Trunc(t * (JumpSpeed + 3) * 0.007);
        if (OffsetX > 0) X = StartX + d;
        else if (OffsetX < 0) X = StartX - d;
        // Gravity grows on each airborne tick, while the rebase at landed == 0 makes t a single
        // tick: at 16 ms the first step after standing is 16 * (45 + 6) * 0.007 = 5.7, so 5
        // pixels.
        Gravity = static_cast<int16_t>(Gravity + 2);
        Y = StartY + Trunc(t * (JumpSpeed + Gravity) * 0.007);
    } else {
        if (seconds <= 59) {
            const int32_t d = Trunc(t * JumpSpeed * 0.007);
            if (OffsetX > 0) {
                X = StartX + d;
                if (x < X + AnchorX) X = x - AnchorX;
            } else if (OffsetX < 0) {
                X = StartX - d;
                if (X + AnchorX < x) X = x - AnchorX;
            }
        }
        Y += 1;
        Gravity = 4;
    }

    int32_t landed = 0, pushRight = 0, pushLeft = 0;
    for (size_t i = 0; i < static_cast<size_t>(stones_.Active); ++i) {
        const PlatformRecord& p = stones_.Platforms[i];
        const PlatformShape shape = ShapeOfKind(p.Kind);
        stones_.PlatformW = shape.width;
        stones_.PlatformH = shape.height;
        const int32_t w = shape.width, h = shape.height, s = shape.surface;
        auto inBox = [&](int32_t fx, int32_t fy) { return Inside(fx, fy, p.X, p.Y - 5, p.X + w, p.Y + h); };
        const bool footIn = inBox(X + 23, Y + 72) || inBox(X + 56, Y + 72);
        // Standing on the log does not renew BreakAt while it is breaking, otherwise the 1.5 s
        // would never run out.
        if (footIn && p.Kind == 4) {
            Y = p.Y + s - 75;
            InAir = 0;
            if (!stones_.Breaking) {
                stones_.BreakAt = now;
                stones_.Breaking = 1;
            }
            ++landed;
        } else if (footIn) {
            Y = p.Y + s - 75;
            InAir = 0;
            stones_.Breaking = 0;
            // HurtAt spaces rock and spike damage alike 1.5 s apart. From 37 life the eighth rock
            // hit gives -3 and loses; exactly 0 plays on.
            if ((p.Kind == 2 || p.Kind == 3) && now - HurtAt > HurtGapMs) {
                if (p.Kind == 2) X = p.X + w;
                Life -= 5;
                HurtAt = now;
            }
            // A foot on the last 5 pixels of the end a platform moves toward hops the figure 15 up
            // and 30 outward.
            if (p.TargetX == p.RightX && Inside(X + 23, Y + 72, p.X + w - 5, p.Y - 5, p.X + w, p.Y + h)) {
                Y -= 15;
                X += 30;
            }
            ++landed;
            if (p.TargetX == p.LeftX && Inside(X + 56, Y + 72, p.X, p.Y - 5, p.X + 5, p.Y + h)) {
                Y -= 15;
                X -= 30;
            }
        }
        // The platform stood on cannot push: even with surface 24 the lower probe is at y + 24 -
        // 75 + 42 = y - 9, above the box top at y - 5.
        if (!InAir) {
            if (inBox(X + 20, Y + 42) || inBox(X + 30, Y + 24)) ++pushRight;
            else if (inBox(X + 58, Y + 42) || inBox(X + 50, Y + 24)) ++pushLeft;
        }
    }
    if (landed == 0) {
        RestartRun(now);
        InAir = 1;
    }
    if (InAir && Y > 399 && Y <= 450) dask::PlaySound("sg09");
    if (pushRight > 0) X += 5;
    if (pushLeft > 0) X -= 5;
    // Only this branch clears a click, so one made in the air waits for the landing; right wins
    // when both buttons were pressed.
    if (!InAir && (JumpLeft || JumpRight)) {
        Y -= 50;
        if (JumpRight) X += 65;
        else X -= 65;
        JumpLeft = JumpRight = 0;
        stones_.Breaking = 0;
    }
    const bool spiked = std::any_of(Spikes.begin(), Spikes.end(),
                                    [&](const auto& sp) { return Inside(sp.first, sp.second, X, Y + 5, X + 44, Y + 85); });
    if (spiked && now - HurtAt > HurtGapMs) {
        Life -= 1;
        HurtAt = now;
    }
    if (Life < 0 || Y < -5 || Y > 480) {
        Failed = 1;
        EndAt = now;
    }
}

void TPlayerJump::Draw() {
    const uint32_t now = FrameTick;
    const int32_t seconds = stones_.SecondsLeft;
    if (!Failed) {
        if (dask::StepDue(FrameAt, now, FrameStepMs)) {
            if (++RunFrame > 6) RunFrame = 1;
            if (++StandFrame > 4) StandFrame = 1;
        }
        const int32_t x = X + dask::AreaLeft, y = Y + dask::AreaTop;
        const bool jumpAsked = JumpLeft || JumpRight;
        if (OffsetX >= 6 && seconds >= 1 && !jumpAsked) {
            dask::DrawClipped(SceneFramePic, x, y, PlayerPic, {(RunFrame - 1) * 72, 0, RunFrame * 72, 84});
            // X is counted from StartX in the current direction, so a turn without a new start
            // would throw the figure to the far side of the old one. The facing flag limits this
            // to once per turn.
            if (!FacingRight) {
                FacingRight = 1, FacingLeft = 0;
                RestartRun(now);
            }
        } else if (OffsetX <= -6 && seconds >= 1 && !jumpAsked) {
            dask::DrawClipped(SceneFramePic, x, y, PlayerPic, {(RunFrame - 1) * 72, 84, RunFrame * 72, 168});
            if (!FacingLeft) {
                FacingLeft = 1, FacingRight = 0;
                RestartRun(now);
            }
        } else {
            if (JumpLeft) dask::DrawClipped(SceneFramePic, x, y, PlayerPic, {360, 168, 432, 252});
            if (JumpRight) dask::DrawClipped(SceneFramePic, x, y, PlayerPic, {288, 168, 360, 252});
            if (!jumpAsked) dask::DrawClipped(SceneFramePic, x, y, PlayerPic, {(StandFrame - 1) * 72, 168, StandFrame * 72, 252});
        }
        if (OffsetX >= -5 && OffsetX <= 5) {
            FacingLeft = FacingRight = 0;
            RestartRun(now);
        }
    }
    dask::DrawBorderStrips(SceneFramePic, stones_.Background);
    dask::DrawClipped(SceneFramePic, 85, 14, stones_.SpikePic, {0, 0, 617, 74});
    if (seconds < 61) stones_.Board.Draw(SceneFramePic, seconds);
}

// The bar is 37 pixels wide, one per point of full life: Life 27 leaves 27 red and paints the last
// 10 pale.
void TPlayerJump::DrawLifeBar(Tzor_PlainPic& screen) const {
    if (Failed) return;
    const int32_t left = X + 95, right = X + 132, top = Y - 4, bottom = Y - 1;
    FillRect(screen, left, top, right, bottom, Red);
    FillRect(screen, std::clamp(left + Life, left, right), top, right, bottom, Pale);
}

// ---- the game as the host holds it ----

TLightJump::TLightJump(const MiniGameArgs&) {
    // The figure reads platform 0 while being built, so the gorge comes first and learns of the
    // figure last.
    Stones = std::make_unique<TFlyStone>();
    Player = std::make_unique<TPlayerJump>(*Stones);
    Stones->Figure = Player.get();
}

void TLightJump::Update(const MiniGamePointer& pointer) {
    Stones->Update();
    Player->Update(pointer.areaX);
}

void TLightJump::Draw() {
    Stones->Draw();
    Player->Draw();
}

void DrawJumpLifeBar(platform::Surface& back) {
    auto* host = dynamic_cast<MiniGameHost*>(GamesServicesSlot().Installed());
    if (!host || !host->Running() || host->MiniGameId != 4 || host->GameClass() != &LightJumpClass || !host->Game()) return;
    const auto* game = static_cast<const TLightJump*>(host->Game());
    if (!game->Player) return;
    platform::LockedPixels px = back.Lock();
    Tzor_PlainPic target;
    // Only borrows the locked pixels, so the bar must be drawn before Unlock.
    target.Borrow(px.pixels, px.width, px.height, px.pitch);
    game->Player->DrawLifeBar(target);
    back.Unlock();
}
