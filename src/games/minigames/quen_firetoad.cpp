/*
 * Plays a walk through a burning field toward a toad, with Draw doing the moving, judging and
 * painting. Key and mouse handlers only change Heading, Posture and Progress, which the next Draw
 * reads. Each Draw moves the figure, looks up the cell under its feet in FireCells, moves the bats
 * and then judges toad, bats, fire and time in that order, so a later test overrides an earlier
 * one. The constructor fills FireCells from FireMap, which has to happen before the first Draw.
 * Once Progress is 2, a three-second wait runs before the result is stored and the host ends the
 * game.
 */
#include "games/minigames/quen_firetoad.h"

#include <algorithm>
#include <exception>
#include <string>

#include "base/filelog.h"
#include "base/gbk.h"
#include "base/global.h"
#include "base/notices.h"
#include "base/nowms.h"
#include "base/random.h"
#include "games/minigames/dask_frame.h"
#include "games/minigames/game_cursor.h"
#include "media/zor_file.h"
#include "media/zor_tpu_chin.h"
#include "world/games_services.h"

const MiniGameClass FireToadClass = MiniGameClassOf<TQuen_FireToadHandle>("TQuen_FireToadHandle");

// BuildFireCells reads 64 characters from each of the 48 strings without checking their length, so
// an edited row must keep its full width and no row may be dropped.
const std::array<const char*, TQuen_FireToadHandle::Rows> TQuen_FireToadHandle::FireMap = {
    "XXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXX",
    "XXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXX",
    "XXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXX",
    "XXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXX",
    "XXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXX",
    "XXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXX.XXXXXXXX",
    "XXX...........XXXXXXXXXXXXXXXXXXXXXXXXXX..................XXXXXX",
    "................XXXXXXXXX.XXXXXXXXXX..........................XX",
    ".................XXXXXXX......XX..........XXXXXXXXXXXXXXXX......",
    "......X.XX...X.......X...............XXXXXX......XXXXXXXXXXX....",
    ".......XXXXXXXXX....................X..............XXXXXXXXXX...",
    "..........XXXXXXX........XXXXXXXXXXX......X..........XXXXXXXX...",
    "X...........XXXXXXXXX.XXXXXXXXXXXXX....XXXXXXXXXX.......XXXX....",
    "XXX....X......XXXXXXXXXXXXXXXXXXXXX....XXXXXXXXXX...............",
    "XXXXXXXXX........XXXXXXXXXXXXXXXXXX....XXXXXXXXXXXXXX........XXX",
    "XXX.....XX..................XXXXXXXX....XXXXXXXXXXXXXXXXXXXXXXXX",
    "XX...........................XXXXXXXX..................XXXXXXXXX",
    "XX..........XXXX..X.............XXXXXX....................XXXXXX",
    "XX......XXXXXXXXXXXXXXXXXXXX......XX.XX...................XXXXXX",
    "XX.......XXXXXXXXXXXXXXXXXXXXX.......XXXXXXXXXXXXXXXXX....XXXXXX",
    "XXX.......XXX..XXXXXXXX...XXXXXX....XX.XXXXXXXXXXXXXX....XXXXXXX",
    "XXXXX..................................XXXXXXXXX......XXXXXXXXXX",
    "XXXXXXX................................XXXXXX.........XXXXXXXXXX",
    "XXXXXXXX......X........XX.X..XXXXX...XXXXXX.......X....XX.XXXXXX",
    "XXXXXXXX.....XXXXXXXXXXXXXXXXXXXX.....XX......XXXXXXXX.....XXXXX",
    "XXXXXXXX.............X......XXXX...XX.XX.....XXXXXXXX.......XXXX",
    "XXXXXXXXX..XX......................XXXXX.....XXXXXXXX.........XX",
    "XXXXXXXXXXXXXX......................XXXXXXX....XXXXXXXXXXXX....X",
    "XXXXXXXXXXXXXXXXXXXXXXXXXXXX.XXXX.....X.XXXX...................X",
    "XXXX.......XXXXXXXXXXXXXXXXXX.X.XXX.......XXXXX................X",
    "X.................XXXX.XXX.........XXX......XXXXXXXXXXXXXXX...XX",
    "X.....................................XXX....XXXXXXXXXXXXXX....X",
    "X...........................XXXXXX.......XX..XXXXXXXXXXXX......X",
    "X....X.XXXXXXXX......XX..XXXXXXXXXXXX..........XXXXXXXX.....XXXX",
    "X.....XXXXXXXXXXXXXXXXX...XXXXXXXXXXXXX.XX.....XXXXXXX....XXXXXX",
    "XX.....XXXXXXXXXXXXXXXX................X.....X.XXXXXXX....XXXXXX",
    "XX......XX.......X.........................XXXXXXXXXXXX.....XXXX",
    "XXXX.....................................XXXXXXXXXXXXX.........X",
    "XXXXX............X.....XXXXXXXXXXXXXXXXXXXXXXXXXXXXX...........X",
    "XXXXX.....XXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXX...........X",
    "XXXXXX....XXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXX.......XX",
    "XXXXXX....XXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXX",
    "XXXXXX....XXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXX",
    "XXXXXXX....XXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXX",
    "XXXXXXX....XXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXX",
    "XXXXXXX......XXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXX",
    "XXXXXXXX.....XXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXX",
    "XXXXXXXX......XXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXX",
};

namespace {

constexpr uint32_t BackgroundMs = 300, ToadMs = 200, WalkMs = 200, BatFrameMs = 80, CourseMs = 500,
                   FallShownMs = 2000, EndMs = 3000;
constexpr int32_t FrameSide = 45, BatWidth = 60, BatHeight = 35;

// Times are cut to 32 bits; spans are taken by unsigned subtraction, which stays right across a
// wrap.
uint32_t Now() { return static_cast<uint32_t>(NowMs()); }

void Text24(int32_t x, int32_t y, int32_t width, const std::string& text) {
    if (auto* font = find<Tzor_Chinese>())
        font->DrawText24ToPic(x, y, 2, 0xFFE0, 0, width, 30, text, SceneFramePic, true);
}

void DrawCell(const Tzor_Mem8bit& sprite, int32_t x, int32_t y, const PicRect& rect) {
    if (sprite.Loaded) SceneFramePic.DrawRect(x, y, sprite, rect, true);
}

}  // namespace

TQuen_FireToadHandle::TQuen_FireToadHandle(const MiniGameArgs&) : Random(ClientRandom) {
    BuildFireCells();
    static constexpr const char* BackgroundNames[3] = {"BG01", "BG02", "BG03"};
    for (size_t i = 0; i < Backgrounds.size(); ++i) dask::LoadBackground(BackgroundArchive, BackgroundNames[i], Backgrounds[i]);
    try {
        Tzor_MrgFile archive(SpriteArchive);
        for (size_t i = 0; i < ToadSprites.size(); ++i)
            dask::LoadSprite(archive, "Toad0" + std::to_string(i), ToadSprites[i]);
        dask::LoadSprite(archive, "ManWalk", WalkSprite);
        dask::LoadSprite(archive, "ManSquat", CrouchSprite);
        dask::LoadSprite(archive, "Fall", FallSprite);
        dask::LoadSprite(archive, "bat", BatSprite);
    } catch (const std::exception& e) {
        // Without its sprites the walk can still be played and judged.
        LogError(std::string("fire toad pictures: ") + e.what());
    }
    const uint32_t now = Now();
    BackgroundTimer = ToadTimer = WalkTimer = now;
    for (size_t i = 0; i < Bats.size(); ++i) {
        Bat& b = Bats[i];
        b.Course = static_cast<int32_t>(i) + 1;
        // Starting points may lie outside the range a bat flies in, up to x 1019 and y 579; the
        // clamp in MoveBat pulls them in on the first Draw.
        b.X = static_cast<int32_t>(Random(720)) + 300;
        b.Y = static_cast<int32_t>(Random(480)) + 100;
        b.FrameTick = b.CourseTick = now;
    }
    StartTicks = now;
}

TQuen_FireToadHandle::~TQuen_FireToadHandle() {
    // Runs however the game ends, so the cursor does not stay changed after an early exit.
    RestoreDefaultCursor();
}

void TQuen_FireToadHandle::BuildFireCells() {
    for (int32_t c = 1; c <= Columns; ++c)
        for (int32_t r = 1; r <= Rows; ++r) {
            // Cells are stored column after column, and IsFire must use the same formula. Column
            // 9, row 47 is index 8 * 48 + 46 = 430, with its box at x 160 to 170 and y 470 to 480.
            FireCell& cell = FireCells[size_t((c - 1) * Rows + (r - 1))];
            cell.Box = {70 + 10 * c, 10 * r, 80 + 10 * c, 10 * r + 10};
            cell.Fire = FireMap[size_t(r - 1)][c - 1] == 'X';
        }
}

std::pair<int32_t, int32_t> TQuen_FireToadHandle::CellAt(int32_t x, int32_t y) {
    // Only the cell shrunk by a pixel on each side counts: x from 71 + 10c to 79 + 10c, y likewise.
    const int32_t dx = x - 71, dy = y - 1;
    // The last two remainders of each ten are the seam between cells. The starting feet (164, 475)
    // give dx 93 and dy 474, hence cell (9, 47); at x 159, dx is 88 with remainder 8, so no cell
    // is hit.
    if (dx < 10 || dy < 10 || dx % 10 >= 8 || dy % 10 >= 8) return {0, 0};
    const int32_t c = dx / 10, r = dy / 10;
    if (c > Columns || r > Rows) return {0, 0};
    return {c, r};
}

bool TQuen_FireToadHandle::IsFire(int32_t column, int32_t row) const {
    // The {0, 0} that CellAt returns for a seam or a point off the grid ends here, so such a point
    // does not burn.
    if (column < 1 || column > Columns || row < 1 || row > Rows) return false;
    return FireCells[size_t((column - 1) * Rows + (row - 1))].Fire;
}

void TQuen_FireToadHandle::KeyDown(uint16_t key, uint8_t) {
    if (Progress == 2) return;
    switch (key) {
    // Crouching leaves Heading and Progress alone, so a walk goes on in the same direction when
    // the figure stands up. An arrow pressed meanwhile changes the heading at once but moves
    // nothing until then.
    case 32: Posture = 1; return;
    case 37: Heading = 2; break;
    case 38: Heading = 1; break;
    case 39: Heading = 4; break;
    case 40: Heading = 3; break;
    default: return;
    }
    // Nothing sets Progress back to 0, so after the first arrow the figure walks on without a key
    // held; only crouching or the outcome stops it.
    Progress = 1;
}

void TQuen_FireToadHandle::KeyUp(uint16_t key, uint8_t) {
    // The test of Progress keeps a late release of Space from lifting a fallen figure back to its
    // feet.
    if (Progress != 2 && key == 32) Posture = 0;
}

void TQuen_FireToadHandle::MoveBat(Bat& bat) {
    const uint32_t now = Now();
    if (dask::StepDue(bat.CourseTick, now, CourseMs)) bat.Course = static_cast<int32_t>(Random(8));
    // Dx and Dy are read as pairs and give the eight directions: course 0 is up and left, 1 right,
    // 2 down, 3 left, 4 up, and 5 to 7 are the remaining diagonals. A bat covers 4 pixels per axis
    // per Draw.
    static constexpr int32_t Dx[8] = {-4, 4, 0, -4, 0, 4, -4, 4};
    static constexpr int32_t Dy[8] = {-4, 0, 4, 0, -4, 4, 4, -4};
    const size_t course = static_cast<size_t>(std::clamp(bat.Course, 0, 7));
    bat.X = std::clamp(bat.X + Dx[course], 80, 720);
    bat.Y = std::clamp(bat.Y + Dy[course], 30, 450);
    // The hit box is smaller than the 60 by 35 picture, so a touch of its edges does not count. It
    // has to follow the move, because Draw tests it later in the same frame.
    bat.HitBox = {bat.X + 8, bat.Y + 4, bat.X + 45, bat.Y + 17};
}

void TQuen_FireToadHandle::Fall(uint32_t now) {
    Posture = 2;
    Progress = 2;
    Success = false;
    // Draw may call this on many frames in a row, as a burnt figure stays over the fire limit.
    // Only the first call sets the time, or the fallen picture would never run out.
    if (!FallMarked) {
        FallMarked = true;
        FallTick = now;
    }
}

void TQuen_FireToadHandle::Draw() {
    const uint32_t now = Now();
    // 1, 2: the burning field and the toad flicker on their own clocks.
    if (dask::StepDue(BackgroundTimer, now, BackgroundMs)) BackgroundIndex = BackgroundIndex % 3 + 1;
    if (const Tzor_PlainPic& bg = Backgrounds[size_t(BackgroundIndex - 1)]; bg.Loaded)
        SceneFramePic.Draw(80, 10, bg, false);
    if (dask::StepDue(ToadTimer, now, ToadMs)) ToadFrame = ToadFrame % 4 + 1;

    // 3: the figure.
    if (Posture == 0) {
        if (dask::StepDue(WalkTimer, now, WalkMs)) WalkFrame = (WalkFrame + 1) % 4;
        int32_t row = 0;
        // Only a walking figure moves, by 2 pixels a Draw, and only then does the heading choose
        // the picture row. Before the first arrow and after a win the figure is drawn from row 0.
        if (Progress == 1) {
            row = (Heading - 1) * FrameSide;
            switch (Heading) {
            case 1: ManY -= 2; break;
            case 2: ManX -= 2; break;
            case 3: ManY += 2; break;
            default: ManX += 2; break;
            }
        }
        DrawCell(WalkSprite, ManX, ManY, {FrameSide * WalkFrame, row, FrameSide * WalkFrame + FrameSide, row + FrameSide});
    } else if (Posture == 1) {
        const int32_t row = (Heading - 1) * FrameSide;
        DrawCell(CrouchSprite, ManX, ManY, {0, row, FrameSide, row + FrameSide});
    } else if (FallSprite.Loaded && FallMarked && now - FallTick < FallShownMs) {
        // After FallShownMs the fallen figure is no longer drawn, though the closing text stays
        // until the end.
        SceneFramePic.Draw(ManX + 5, ManY + 5, FallSprite, true);
    }

    // 4, 5: the toad; the feet in fire.
    if (const Tzor_Mem8bit& toad = ToadSprites[size_t(ToadFrame - 1)]; toad.Loaded) SceneFramePic.Draw(ToadX, ToadY, toad, true);
    const auto [column, row] = CellAt(FeetX(), FeetY());
    // This counts Draws, not cells, and is never reset, so brief touches add up and standing or
    // crouching in fire burns too. Crossing one cell in a straight line takes four Draws on its
    // inner 8 pixels, which is already more than the two allowed.
    if (IsFire(column, row)) ++FireSteps;

    // 6: the bats.
    for (Bat& bat : Bats) {
        MoveBat(bat);
        if (dask::StepDue(bat.FrameTick, now, BatFrameMs)) bat.Frame = (bat.Frame + 1) % 4;
        DrawCell(BatSprite, bat.X, bat.Y, {BatWidth * bat.Frame, 0, BatWidth * bat.Frame + BatWidth, BatHeight});
    }

    // 7-9 keep judging after the outcome: the last frame's verdict is the one reported.
    if (ToadBox.Contains(FeetX(), FeetY())) {
        // Progress 2 also stops the walk, so the feet stay in the box and later Draws confirm the
        // win unless a fall overrides it.
        Progress = 2;
        Success = true;
    }
    // Taken after the figure and the bats have moved, so both sides of the overlap test belong to
    // this frame.
    const Rect body = BodyBox();
    for (const Bat& bat : Bats)
        if (Posture != 1 && bat.HitBox.Overlaps(body)) Fall(now);
    // This comes after the toad test, so a figure that reaches the toad on its third Draw in fire
    // still loses.
    if (FireSteps > 2) Fall(now);

    // 10, 11: the hints and the clock.
    Text24(130, 8, 350, "以方向键控制主角寻找火蟾蜍"_gbk);
    Text24(130, 37, 300, "按空白键躲避蝙蝠的攻击"_gbk);
    // Whole seconds are dropped before subtracting: after 119,400 ms the clock shows 1, and it
    // reaches 0 at 120,000 ms.
    const int32_t left = std::max(0, TimeLimitSeconds - static_cast<int32_t>((now - StartTicks) / 1000));
    // Running out of time fails a game still being played; an outcome already reached (the toad at
    // 119 s) stays what it was, or the player who made it in time would lose in the closing seconds.
    if (Progress != 2) Remaining = left;
    // OverRecorded is set further down, so an arrival in the same Draw in which the clock reaches
    // 0 is turned into a failure, while one from an earlier Draw is left alone.
    if (left == 0 && !OverRecorded) {
        Progress = 2;
        Success = false;
    }
    Text24(550, 8, 300, "剩余时间:"_gbk);
    Text24(680, 8, 300, std::to_string(Remaining));

    // 12: the outcome, and the end 3 s later.
    if (Progress != 2) return;
    Text24(300, 250, 300, Success ? "闯 关 成 功"_gbk : "闯 关 失 败"_gbk);
    // Only the first Draw with an outcome sets OverTime; setting it again would keep the wait from
    // ending.
    if (!OverRecorded) {
        OverRecorded = true;
        OverTime = now;
    }
    if (now - OverTime <= EndMs) return;
    if (Success) {
        MiniGameResult = 1;
    } else {
        MiniGameResult = 0;
        notices::Notice("被火烧伤...路人救至破庙..."_gbk, 0);
    }
    // The host frees the game after this call returns: nothing of it is touched afterwards.
    GamesServicesSlot().Get().EndMiniGame();
}
