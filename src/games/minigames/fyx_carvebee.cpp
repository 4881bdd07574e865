/*
 * Has the player drag a needle along a groove through six checkpoints within 300 s while three
 * hazards move about. Update places the needle, then derives State afresh from its position, later
 * tests overriding earlier ones. Draw acts on that State and also advances the game: it takes
 * lives, puts the needle back, arms the end and moves the hazards, whose hit boxes the next Update
 * reads. Hazard speed and the delay after a fault therefore count drawn frames, while the
 * countdown uses FrameTick. The groove and checkpoint tables hold values of the needle's X and Y,
 * not of the pointer.
 */
#include "games/minigames/fyx_carvebee.h"

#include <cmath>
#include <cstdlib>
#include <exception>
#include <string>

#include "base/filelog.h"
#include "base/frametick.h"
#include "base/gbk.h"
#include "base/global.h"
#include "base/random.h"
#include "games/minigames/dask_frame.h"
#include "games/minigames/game_cursor.h"
#include "media/sernsound.h"
#include "media/zor_file.h"
#include "media/zor_tpu_chin.h"
#include "world/games_services.h"
#include "world/zor_scene.h"

const MiniGameClass CarveBeeClass = MiniGameClassOf<Tfyx_CarveBee>("Tfyx_CarveBee");

namespace {

constexpr const char* CarveBeeSprites = "Pic\\DaskGame2.mrg";
constexpr uint32_t CarveBeeSeconds = 300;

// 24-pixel texts of the panel: line step 24, wrap 640, yellow on black, style 1, keyed.
void CarveBeeText(int32_t x, int32_t y, const std::string& text) {
    if (auto* font = find<Tzor_Chinese>()) font->DrawText24ToPic(x, y, 1, 0xFFE0, 0, 640, 24, text, SceneFramePic, true);
}

void CarveBeeBlit(int32_t x, int32_t y, const Tzor_Mem8bit& sprite) {
    if (sprite.Loaded) SceneFramePic.Draw(x, y, sprite, true);
}

void CarveBeeBlitRect(int32_t x, int32_t y, const Tzor_Mem8bit& sprite, const PicRect& r) {
    if (sprite.Loaded && r.Right > r.Left && r.Bottom > r.Top) SceneFramePic.DrawRect(x, y, sprite, r, true);
}

// The signed difference stays right when the 32-bit clock wraps: now 5 against at 0xFFFFFFF0 gives
// 21, so past. An equal tick is not past yet.
bool CarveBeeTickPast(uint32_t now, uint32_t at) { return static_cast<int32_t>(now - at) > 0; }

}  // namespace

// ---- the groove and its checkpoints ----

const std::array<CarveBeeRect, Tfyx_CarveBee::PathSegments> Tfyx_CarveBee::Path = {{
    {-30, 244, 24, 255},  {15, 249, 23, 315},   {19, 305, 73, 314},   {63, 310, 73, 375},   {71, 365, 107, 374},
    {98, 191, 107, 370},  {97, 192, 138, 201},  {129, 146, 138, 200}, {128, 148, 173, 158}, {164, 152, 173, 248},
    {124, 241, 172, 250}, {125, 240, 134, 298}, {129, 289, 203, 297}, {195, 292, 203, 333}, {126, 324, 203, 333},
    {127, 324, 136, 372}, {132, 363, 263, 372}, {253, 322, 262, 368}, {251, 323, 321, 332}, {311, 326, 320, 359},
    {277, 353, 321, 362}, {279, 357, 288, 428}, {284, 418, 452, 427}, {443, 333, 452, 422}, {399, 334, 449, 342},
    {400, 332, 409, 387}, {347, 380, 410, 388}, {347, 274, 356, 388}, {235, 275, 353, 284}, {236, 239, 245, 282},
    {195, 240, 244, 248}, {195, 196, 204, 248}, {192, 198, 277, 207}, {269, 152, 277, 204}, {227, 154, 277, 162},
    {228, 112, 237, 161}, {227, 114, 340, 123}, {331, 116, 339, 220}, {288, 214, 339, 223}, {289, 212, 298, 257},
    {292, 248, 395, 257}, {386, 251, 395, 311}, {390, 304, 455, 313}, {444, 213, 453, 308}, {379, 212, 454, 221},
    {380, 110, 389, 215}, {379, 112, 494, 121}, {485, 115, 494, 154}, {415, 148, 493, 157}, {416, 147, 425, 186},
    {419, 178, 516, 187}, {508, 182, 517, 228}, {480, 223, 516, 232}, {480, 223, 489, 361}, {485, 353, 520, 362},
    {511, 323, 520, 358}, {510, 324, 574, 333}, {566, 295, 575, 328}, {509, 297, 574, 306}, {509, 263, 519, 303},
    {509, 264, 593, 273}, {587, 233, 596, 268}, {533, 232, 594, 241}, {533, 114, 542, 237}, {534, 114, 675, 123},
    {666, 117, 675, 167}, {575, 162, 673, 171}, {574, 162, 583, 209}, {577, 201, 653, 210},
}};

// Index i here, in MarkAt, in PutBackAt and in Reached means the same checkpoint, so the tables
// must keep one order.
const std::array<CarveBeeRect, Tfyx_CarveBee::CheckpointCount> Tfyx_CarveBee::Checkpoints = {{
    {110, 193, 122, 200}, {188, 363, 204, 371}, {442, 393, 451, 405},
    {244, 114, 258, 121}, {444, 111, 461, 118}, {641, 200, 654, 210},
}};

const std::array<std::pair<int32_t, int32_t>, Tfyx_CarveBee::CheckpointCount> Tfyx_CarveBee::MarkAt = {{
    {146, 136}, {258, 392}, {559, 380}, {314, 52}, {516, 46}, {750, 187},
}};

// Each point lies inside its own checkpoint box, for the first 116, 196 within 110 to 122 and 193
// to 200, so a needle put back there does not start off the groove.
const std::array<std::pair<int32_t, int32_t>, Tfyx_CarveBee::CheckpointCount> Tfyx_CarveBee::PutBackAt = {{
    {116, 196}, {197, 366}, {447, 404}, {254, 118}, {453, 117}, {647, 205},
}};

// The groove rectangles overlap at the corners; the lowest index wins and -1 means off the groove.
int32_t Tfyx_CarveBee::SegmentAt(int32_t x, int32_t y) {
    for (int32_t i = 0; i < PathSegments; ++i)
        if (Path[static_cast<size_t>(i)].Holds(x, y)) return i;
    return -1;
}

// ---- the needle ----

Tfyx_Needle::Tfyx_Needle() { dask::LoadSprite(CarveBeeSprites, "Bee4", Picture); }

// The grab box travels with the needle, so every move has to go through here. Its centre is 55, 41
// from X, Y, the same numbers MouseDown subtracts.
void Tfyx_Needle::MoveTo(int32_t x, int32_t y) {
    X = x;
    Y = y;
    GrabBox = {X + 51, Y + 37, X + 59, Y + 45};
}

void Tfyx_Needle::Draw() const { CarveBeeBlit(X, Y, Picture); }

// ---- the creatures ----

Tfyx_Insect::Tfyx_Insect(uint8_t kind) : Kind(kind), BodyStyle(kind == 3 ? 1 : 0) {
    dask::LoadSprite("Pic\\DaskGame3.mrg", "CB00" + std::to_string(kind), Sheet);
    Reset();
}

void Tfyx_Insect::Reset() {
    FrameTick = ::FrameTick;
    FrameInterval = 300;
    Frame = 1;
    Active = 0;
    X = Y = 0;
    Boxes.fill({});
    BodyBox = {};
}

// Builds the hit boxes from the sheet's cell size and Direction, so Direction must be set first.
// Kind 3 gets one body box, a quarter of a cell each way; the others get seven small boxes strung
// along the body in sixteenths of a cell.
void Tfyx_Insect::SetPosition(int32_t x, int32_t y) {
    X = x;
    Y = y;
    const int32_t W = Sheet.Width, H = Sheet.Height;
    if (BodyStyle == 1) {
        const int32_t cw = (W / 4) / 4, ch = (H / 8) / 4;
        BodyBox = {x + 60, y + 60, x + 60 + cw, y + 60 + ch};
        return;
    }
    const int32_t cw = (W / 4) / 16, ch = (H / 8) / 16;
    for (int32_t k = 4; k <= 10; ++k) {
        CarveBeeRect& b = Boxes[static_cast<size_t>(k - 4)];
        // Opposite directions share a layout, as 1 and 5 do: a column for 0, a falling diagonal
        // for 1, a row for 2 and a rising diagonal for 3. In a cell 160 wide cw is 10, and the
        // row's first box runs from x + 40 to x + 50.
        switch (Direction % 4) {
        case 0: b = {x + 35 + 4 * cw, y + k * ch - 10, x + 35 + 5 * cw, y + (k + 1) * ch + 20}; break;
        case 1: b = {x + 5 + k * cw, y + 10 + k * ch, x + 5 + (k + 1) * cw, y + 10 + (k + 1) * ch}; break;
        case 2: b = {x + k * cw, y + 3 * ch, x + (k + 1) * cw, y + 5 * ch}; break;
        default: b = {x + 5 + k * cw, y + 50 + (10 - k) * ch, x + 5 + (k + 1) * cw, y + 50 + (11 - k) * ch}; break;
        }
    }
}

bool Tfyx_Insect::HitTest(int32_t x, int32_t y) const {
    // Moves the test point 87 right of the needle's X; the bee boxes make a like shift by being
    // placed 72 to the left instead.
    x += 87;
    if (BodyStyle == 1) return BodyBox.Holds(x, y);
    for (const CarveBeeRect& b : Boxes)
        if (b.Holds(x, y)) return true;
    return false;
}

void Tfyx_Insect::Draw() {
    if (!Active) return;
    const uint32_t now = ::FrameTick;
    if (now - FrameTick > FrameInterval) {
        FrameTick = now;
        Frame = Frame >= 4 ? 1 : Frame + 1;
    }
    const int32_t cw = Sheet.Width / 4, ch = Sheet.Height / 8;
    FrameRect = {cw * (Frame - 1), ch * Direction, cw * Frame, ch * (Direction + 1)};
    CarveBeeBlitRect(X, Y, Sheet, FrameRect);
}

// ---- the game ----

Tfyx_CarveBee::Tfyx_CarveBee(const MiniGameArgs& args) {
    Mode = args.a == 1 ? 1 : 0;
    try {
        Tzor_MrgFile file("Pic\\DaskGB2.mrg");
        dask::LoadJpegPicture(file, "BeeBg", Background, 800, 600);
    } catch (const std::exception& e) {
        LogError(std::string("needle game background: ") + e.what());
    }
    try {
        Tzor_MrgFile sprites(CarveBeeSprites);
        dask::LoadSprite(sprites, "Bee1", CounterPic);
        dask::LoadSprite(sprites, "Bee2", BeeSheet);
        dask::LoadSprite(sprites, "Bee3", FailPic);
        dask::LoadSprite(sprites, "BeeWord", MarkPic);
    } catch (const std::exception& e) {
        LogError(std::string("needle game pictures: ") + e.what());
    }
    try {
        Tzor_MrgFile hits("Pic\\CatchPic.mrg");
        dask::LoadSprite(hits, "Bee5", HazardHitPic);
        dask::LoadSprite(hits, "Bee6", EdgeHitPic);
    } catch (const std::exception& e) {
        LogError(std::string("needle game hit pictures: ") + e.what());
    }
    const uint32_t now = FrameTick;
    EndTime = now + CarveBeeSeconds * 1000;
    CounterTick = BeeTick = now;
    R1 = static_cast<int32_t>(ClientRandom(200));
    R2 = static_cast<int32_t>(ClientRandom(200));
    R3 = static_cast<int32_t>(ClientRandom(150));
    for (Tfyx_Insect& c : Creatures) c.Active = 1;
    StopMusic();
}

Tfyx_CarveBee::~Tfyx_CarveBee() {
    if (pointerShown_) RestoreDefaultCursor();
    StopMusic();
    if (auto* scene = find<Tzor_SceneCtrl>()) {
        const bool bak = scene->GetMusicKind() == 1;
        PlayMusic(bak ? "BAK001" : "SCENE1");
        scene->currentMusicKind = bak ? 1 : 2;
    }
}

// Reached is never cleared, so each Update finds a completed set again and the win still stands
// when the game is ended.
MiniGameFacts Tfyx_CarveBee::Facts() const {
    MiniGameFacts f;
    f.succeeded = State == Won;
    return f;
}

void Tfyx_CarveBee::MouseDown(const MiniGameMouse& m) {
    if (m.button != 0 || !Needle.GrabBox.Holds(m.x, m.y)) return;
    Dragging = 1;
    const CarveBeeRect& b = Needle.GrabBox;
    // The offset works out as the needle's X minus the press point, so the needle does not jump
    // when grabbed. With X 100 the box centre is 155; a press at 153 gives 155 - 153 - 55 = -53,
    // and a pointer at 160 then moves X to 107.
    GrabDX = (b.Left + b.Right) / 2 - m.x - 55;
    GrabDY = (b.Top + b.Bottom) / 2 - m.y - 41;
}

void Tfyx_CarveBee::MouseUp(const MiniGameMouse&) { Dragging = 0; }

void Tfyx_CarveBee::Update(const MiniGamePointer& pointer) {
    if (ended_) return;
    const uint32_t now = FrameTick;
    DragX = pointer.screenX + GrabDX;
    DragY = pointer.screenY + GrabDY;
    // Tests the State left from the previous round, so after a fault the needle stays where it is
    // until it is put back.
    if (Dragging && (State == OnGroove || State == OnCheckpoint)) Needle.MoveTo(DragX, DragY);
    // Whole seconds, cut down: 999 ms left already counts as 0 and ends the game.
    SecondsLeft = CarveBeeTickPast(now, EndTime) ? 0 : (EndTime - now) / 1000;
    const int32_t x = Needle.X, y = Needle.Y;
    State = OffGroove;
    // HitFlag keeps a hit alive until PutNeedleBack. While it is set neither the groove nor the
    // hazards are tested, so from the tick after the hit State is OffGroove unless a test further
    // down replaces it.
    if (HitFlag == 0 && SegmentAt(x, y) >= 0) State = OnGroove;
    if (HitFlag == 0) {
        if (Mode == 0) {
            for (const CarveBeeRect& b : BeeBox)
                if (b.Holds(x, y)) {
                    State = HazardHit, HitFlag = 1, HitText = "刺到蜜蜂"_gbk;
                    break;
                }
        } else {
            static const std::string Names[3] = {"刺到毒蛇"_gbk, "刺到蜈蚣"_gbk, "刺到蜘蛛"_gbk};
            for (size_t i = 0; i < Creatures.size(); ++i)
                if (Creatures[i].HitTest(x, y)) {
                    State = HazardHit, HitFlag = 1, HitText = Names[i];
                    break;
                }
        }
    }
    // A checkpoint replaces a fault or hit found above, time over replaces a checkpoint, and a
    // full set wins even on the last tick.
    for (size_t i = 0; i < Checkpoints.size(); ++i)
        if (Checkpoints[i].Holds(x, y)) Reached[i] = 1, State = OnCheckpoint;
    if (SecondsLeft == 0) State = TimeOver;
    bool all = true;
    for (uint8_t r : Reached) all = all && r == 1;
    if (all) State = Won;
    if (EndPending && CarveBeeTickPast(now, EndAt)) {
        ended_ = true;
        // The host frees the game after this call: nothing of it is touched afterwards.
        GamesServicesSlot().Get().EndMiniGame();
        return;
    }
    // The grab point's pointer shows while the pointer is over it.
    const bool over = Needle.GrabBox.Holds(pointer.screenX, pointer.screenY);
    if (over) ShowGameCursor(5);
    else if (pointerShown_) RestoreDefaultCursor();
    pointerShown_ = over;
}

// Goes to the highest-numbered checkpoint reached, which need not be the last one touched, or to
// 0, 250 at the groove's left end. Dragging ends, so the player has to grab the needle again.
void Tfyx_CarveBee::PutNeedleBack() {
    Dragging = 0;
    int32_t x = 0, y = 250;
    for (size_t i = 0; i < Reached.size(); ++i)
        if (Reached[i]) x = PutBackAt[i].first, y = PutBackAt[i].second;
    Needle.MoveTo(x, y);
    Needle.Draw();
    HitFlag = 0;
}

// Draw calls this on each frame of a finished game; without the check EndAt would keep moving 3 s
// ahead and never come.
void Tfyx_CarveBee::ArmEnd(uint32_t now) {
    if (EndPending) return;
    EndPending = 1;
    EndAt = now + 3000;
}

void Tfyx_CarveBee::AdvanceCounter(uint32_t now) {
    if (now - CounterTick > CounterInterval) {
        ++CounterFrame;
        CounterTick = now;
    }
}

void Tfyx_CarveBee::DrawTimerPanel(bool faultLines) {
    const int32_t cw = CounterPic.Width / 4;
    CarveBeeBlitRect(655, 355, CounterPic, {cw * (CounterFrame % 4), 0, cw * (CounterFrame % 4 + 1), CounterPic.Height});
    if (faultLines) {
        if (State == OffGroove) {
            CarveBeeText(684, 280, "刺到边线"_gbk);
            if (HitFlag) CarveBeeText(684, 250, HitText);
        } else if (HitFlag) {
            CarveBeeText(684, 280, HitText);
        }
    }
    CarveBeeText(684, 310, "剩余时间"_gbk);
    const uint32_t m = SecondsLeft / 60, s = SecondsLeft % 60;
    CarveBeeText(683, 340, (m < 10 ? " " : "") + std::to_string(m));
    CarveBeeText(711, 340, "分"_gbk);
    CarveBeeText(736, 340, (s < 10 ? " " : "") + std::to_string(s));
    CarveBeeText(763, 340, "秒"_gbk);
    CounterInterval = SecondsLeft < 10 ? 10 : SecondsLeft < 30 ? 50 : SecondsLeft < 60 ? 100 : 150;
    AdvanceCounter(FrameTick);
}

// Slides up and right along X + Y = 1010, the line through the panel's place at 655, 355, and
// draws nothing once X reaches 770.
void Tfyx_CarveBee::FlyAway(int32_t step) {
    CounterY -= step;
    CounterX = 1010 - CounterY;
    if (CounterX >= 770) return;
    const int32_t cw = CounterPic.Width / 4;
    CarveBeeBlitRect(CounterX, CounterY, CounterPic, {cw * (CounterFrame % 4), 0, cw * (CounterFrame % 4 + 1), CounterPic.Height});
    AdvanceCounter(FrameTick);
}

// The sheet holds two frames per direction, directions 0 to 3 in the upper row and 4 to 7 in the
// lower. Direction 5 with frame 9 gives column 2 * 1 + 1 = 3 in row 1.
void Tfyx_CarveBee::DrawBeeCell(int32_t x, int32_t y, int32_t direction, int32_t frame) {
    const int32_t cw = BeeSheet.Width / 8, ch = BeeSheet.Height / 2;
    const int32_t d = ((direction % 8) + 8) % 8;
    const int32_t column = 2 * (d % 4) + (frame % 2);
    const int32_t row = d < 4 ? 0 : 1;
    CarveBeeBlitRect(x, y, BeeSheet, {cw * column, ch * row, cw * (column + 1), ch * (row + 1)});
}

void Tfyx_CarveBee::DrawLives() {
    for (int32_t i = 0; i < Lives; ++i) DrawBeeCell(10 + 45 * i, 418, 1, 1);
}

// Called on each drawn frame. SoundCalls limits a stretch away from OnGroove to 30 plays, and only
// OnGroove starts the count again, so a checkpoint and a fault right after it share one count.
void Tfyx_CarveBee::PlayStateSound() {
    if (State == OnGroove) {
        SoundCalls = 0;
        return;
    }
    const char* name = nullptr;
    switch (State) {
    case OffGroove: name = "102216b"; break;
    case HazardHit: name = "100701b"; break;
    case OnCheckpoint: name = "sg16"; break;
    case Failed: name = "230305b"; break;
    case Won: name = "sg17"; break;
    case TimeOver: name = "110507b"; break;
    default: break;
    }
    if (name && SoundCalls < 30) PlaySoundEffect(name, true);
    ++SoundCalls;
}

// Sideways parabola of bee 1 and the snake: tip at (260 + R1, 200).
static int32_t CarveBeeParabolaX(int32_t y, int32_t r) {
    // 40804 is 202 squared, so k is how far left of the tip the path lies 202 rows away from it.
    // At y 301: 302 * 101 * 101 / 40804 = 75, so x = 260 - 75 + r = 185 + r.
    const int32_t k = y < 200 ? 102 : 302;
    return 260 - k * (y - 200) * (y - 200) / 40804 + r;
}

// Which eighth of its round bee 3 (and the spider) is in: 0..8 by the phase's steps.
static size_t CarveBeeRoundStep(int32_t phase) {
    static constexpr int32_t Steps[8] = {33, 98, 163, 228, 293, 358, 423, 488};
    for (size_t i = 0; i < 8; ++i)
        if (phase < Steps[i]) return i;
    return 8;
}

// The circle of radius 130 about (550, 200): down its right half, then up its left; shifted left by r.
static int32_t CarveBeeRoundX(int32_t phase, int32_t& y, int32_t r) {
    // Advances the caller's y by one row per call, 260 down and 260 up, so it must be called once
    // per phase step or the round drifts.
    if (phase < 260) ++y;
    else --y;
    // abs keeps the root real if y is more than 130 rows from 200. At y 200 the root is 130,
    // giving 680 on the way down and 420 on the way up, less r.
    const double root = std::sqrt(static_cast<double>(std::abs(16900 - (y - 200) * (y - 200))));
    const int32_t x = phase < 260 ? static_cast<int32_t>(std::trunc(root + 550)) : 550 - static_cast<int32_t>(std::trunc(root));
    return x - r;
}

// Moves each bee one step, draws it and stores the boxes for the next Update. Phases 1 and 2 run
// 410 steps down and 410 up, so each y returns to its start; changing 410 or 820 alone would make
// the path creep.
void Tfyx_CarveBee::MoveBees() {
    BeeFrame %= 8;
    if (Phase1 < 410) ++Y1;
    else --Y1;
    const int32_t d1 = Phase1 < 410 ? (Y1 < 195 ? 7 : Y1 <= 215 ? 0 : 1) : (Y1 < 195 ? 3 : Y1 <= 225 ? 4 : 5);
    X1 = CarveBeeParabolaX(Y1, R1);
    DrawBeeCell(X1, Y1, d1, BeeFrame);
    int32_t d2 = 1;
    if (Phase2 < 410) ++Y2;
    else --Y2, d2 = 5;
    X2 = 438 - (Y2 * 150 / 477) - R2;
    DrawBeeCell(X2, Y2, d2, BeeFrame + 1);
    static constexpr int32_t Bee3Dirs[9] = {6, 7, 0, 1, 2, 3, 4, 5, 6};
    const int32_t d3 = Bee3Dirs[CarveBeeRoundStep(Phase3)];
    X3 = CarveBeeRoundX(Phase3, Y3, R3);
    DrawBeeCell(X3, Y3, d3, BeeFrame + 2);
    const int32_t W = BeeSheet.Width, H = BeeSheet.Height;
    const std::pair<int32_t, int32_t> at[3] = {{X1, Y1}, {X2, Y2}, {X3, Y3}};
    // The boxes are 30 narrower and 34 lower than the drawn cell, so brushing its rim is not a
    // hit.
    for (size_t i = 0; i < 3; ++i)
        BeeBox[i] = {at[i].first - 72, at[i].second + 18, at[i].first - 72 + W / 8 - 30, at[i].second + 18 + H / 2 - 34};
    const uint32_t now = FrameTick;
    if (now - BeeTick > BeeInterval) {
        ++BeeFrame;
        BeeTick = now;
    }
    Phase1 = (Phase1 + 1) % 820;
    Phase2 = (Phase2 + 1) % 820;
    Phase3 = (Phase3 + 1) % 520;
}

// Follows the same curves as the bees with y values of its own. Direction has to be set before
// SetPosition, which lays out the boxes by it.
void Tfyx_CarveBee::MoveCreatures() {
    if (Phase1 < 410) ++CY1;
    else --CY1;
    Creatures[0].Direction = static_cast<uint8_t>(Phase1 < 410 ? (CY1 < 185 ? 5 : CY1 <= 215 ? 4 : 3)
                                                             : (CY1 < 195 ? 1 : CY1 <= 225 ? 0 : 7));
    CX1 = CarveBeeParabolaX(CY1, R1);
    Creatures[0].SetPosition(CX1, CY1);
    if (Phase2 < 410) ++CY2, Creatures[1].Direction = 3;
    else --CY2, Creatures[1].Direction = 7;
    CX2 = 438 - (CY2 * 150 / 477) - R2;
    Creatures[1].SetPosition(CX2, CY2);
    static constexpr int32_t SpiderDirs[9] = {6, 5, 4, 3, 2, 1, 0, 7, 6};
    Creatures[2].Direction = static_cast<uint8_t>(SpiderDirs[CarveBeeRoundStep(Phase3)]);
    CX3 = CarveBeeRoundX(Phase3, CY3, R3);
    Creatures[2].SetPosition(CX3, CY3);
    Phase1 = (Phase1 + 1) % 820;
    Phase2 = (Phase2 + 1) % 820;
    Phase3 = (Phase3 + 1) % 520;
    for (Tfyx_Insect& c : Creatures) c.Draw();
}

void Tfyx_CarveBee::Draw() {
    if (ended_) return;
    const uint32_t now = FrameTick;
    PlayMusic("sg12");
    if (Background.Loaded) SceneFramePic.Draw(10, 0, Background, false);
    if (auto* font = find<Tzor_Chinese>())
        font->DrawTextToPic(220, 5, 1, 0xFFE0, 0, 640, 16, "请使用滑鼠按住金针的中间处，拖曳进行游戏"_gbk, SceneFramePic, true);
    for (size_t i = 0; i < Reached.size(); ++i) {
        if (!Reached[i]) continue;
        const auto [mx, my] = MarkAt[i];
        if (Mode == 0) {
            const int32_t cw = MarkPic.Width / 6;
            CarveBeeBlitRect(mx, my, MarkPic, {cw * int32_t(i), 0, cw * int32_t(i + 1), MarkPic.Height - 1});
        } else if (auto* font = find<Tzor_Chinese>()) {
            static const std::string Labels[6] = {"委中"_gbk, "列缺"_gbk, "合谷"_gbk, "箕门"_gbk, "冲门"_gbk, "血海"_gbk};
            // In GBK a Chinese character takes two bytes, so a label of two characters gives a
            // wrap width of 14 * 4 = 56.
            font->DrawText24ToPic(mx, my + 11, 1, 0xFFFF, 0, 14 * static_cast<int32_t>(Labels[i].size()), 14, Labels[i],
                                  SceneFramePic, true);
        }
    }
    switch (State) {
    case OnGroove:
    case OnCheckpoint: DrawTimerPanel(false); break;
    case Won:
        Dragging = 0;
        CarveBeeText(684, 310, "刺字成功"_gbk);
        CounterInterval = 50;
        FlyAway(1);
        ArmEnd(now);
        break;
    case TimeOver:
        Dragging = 0;
        CarveBeeText(684, 310, "时间结束"_gbk);
        CarveBeeText(684, 340, "刺字失败"_gbk);
        CounterInterval = 10;
        FlyAway(2);
        ArmEnd(now);
        break;
    default:
        if (State == OffGroove) CarveBeeBlit(Needle.X + 85, Needle.Y - 35, EdgeHitPic);
        if (HitFlag) CarveBeeBlit(Needle.X + 85, Needle.Y - 35, HazardHitPic);
        // With lives to spare a fault stays on view for about 50 frames before it costs one and
        // the needle goes back.
        if (Lives > 1) {
            DrawTimerPanel(true);
            if (FaultFrames > 50) {
                --Lives;
                PutNeedleBack();
                FaultFrames = 0;
            }
            ++FaultFrames;
        } else {
            // The next Update replaces Failed, but the needle cannot move, so the fault is found
            // again and this branch sets it anew. PlayStateSound runs after the switch and so
            // still sees Failed.
            State = Failed;
            CarveBeeText(684, 310, "刺字失败"_gbk);
            CarveBeeBlit(655, 355, FailPic);
            if (Lives > 0) --Lives;
            ArmEnd(now);
        }
        break;
    }
    PlayStateSound();
    DrawLives();
    Needle.Draw();
    if (Mode == 0) MoveBees();
    else MoveCreatures();
}
