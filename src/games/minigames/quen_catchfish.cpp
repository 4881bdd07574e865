/*
 * Runs the fishing game one Draw at a time: Draw calls Step to advance fish and animations, then
 * may spawn a far fish, paints the scene and checks the clock. A far fish that finishes its leap
 * is replaced by a near fish of one of two kinds, and only near fish can be caught. MouseDown lets
 * Step fill the gauge; MouseUp spends it and tests the near fish at once, while the hand, strike
 * and splash play out over later Steps. The sprite records point at sheets owned by the game
 * object, and their timers run on FrameTick.
 */
#include "games/minigames/quen_catchfish.h"

#include <exception>
#include <string>

#include "base/filelog.h"
#include "base/frametick.h"
#include "base/gbk.h"
#include "base/global.h"
#include "base/random.h"
#include "media/zor_file.h"
#include "media/zor_jil.h"
#include "media/zor_tpu_chin.h"
#include "world/games_services.h"

const MiniGameClass CatchFishClass = MiniGameClassOf<TQuen_CatchFishHandle>("TQuen_CatchFishHandle");

namespace {

constexpr uint32_t SpawnMs = 2500, EndMs = 3000;

// A missing entry or failed load leaves the sheet as it was, and Blit later skips a sheet that is
// not Loaded. Colour 0 becomes the transparent colour for keyed draws.
void LoadKeyed(Tzor_MrgFile& archive, std::string_view entry, Tzor_Mem8bit& sprite) {
    const int32_t index = archive.IndexOf(entry);
    if (index < 0) return;
    archive.SeekEntry(index, 0);
    if (!sprite.LoadFromMrg(archive, index)) return;
    sprite.SetKeyFlag(true);
    sprite.SetKeyColour(0);
}

// The handler covers the whole body and returns normally, so an unreadable archive costs the
// picture but does not stop the constructor.
void LoadBackdrop(Tzor_PlainPic& picture) try {
    Tzor_MrgFile file(TQuen_CatchFishHandle::BackgroundArchive);
    const int32_t index = file.IndexOf("FishBG");
    if (index < 0) return;
    file.SeekEntry(index, 0);
    TIJL_JpgToBmp jpeg;
    jpeg.OpenFromMrg(index, file);
    if (!jpeg.Loaded()) return;
    picture.SetSize(800, 600);
    jpeg.DecodeRect(picture, {0, 0, 800, 600});
} catch (const std::exception& e) {
    LogError(std::string("catch-fish background: ") + e.what());
}

// Accepts a null or unloaded sheet and draws nothing, so Draw need not check each picture first.
void Blit(const Tzor_Mem8bit* sheet, int32_t x, int32_t y, const PicRect& rect, bool keyed = true) {
    if (sheet && sheet->Loaded) SceneFramePic.DrawRect(x, y, *sheet, rect, keyed);
}

// One frame of a sheet whose frames are stacked top to bottom, `step` rows apart.
PicRect Stacked(int32_t frame, int32_t width, int32_t height, int32_t step) {
    // The step may exceed the height when the sheet has gaps: strike frame 2, with height 169 and
    // step 171, covers rows 342 to 511.
    return {0, frame * step, width, frame * step + height};
}

void Text(int32_t x, int32_t y, std::string_view text) {
    if (auto* font = find<Tzor_Chinese>()) font->DrawText24ToPic(x, y, 1, 0xFFE0, 0, 200, 30, text, SceneFramePic, true);
}

// Next frame when the record's interval passed; true when it ran past `last`.
bool Advance(FishSprite& s, uint32_t now, int32_t last) {
    // With `last` = 5, frames 0 to 5 are shown and the sixth advance wraps to 0 and returns true.
    // An interval of 0 is due on every call, so the hand and strike move one frame per Step.
    if (!s.Due(now)) return false;
    if (++s.Frame <= last) return false;
    s.Frame = 0;
    return true;
}

// The record borrows the sheet by address, so the sheet must outlive it and stay in place.
FishSprite Animation(const Tzor_Mem8bit& sheet, uint32_t interval, bool visible, int32_t x = 0, int32_t y = 0) {
    FishSprite s;
    s.Sprite = &sheet;
    s.Interval = interval;
    s.Visible = visible;
    s.X = x;
    s.Y = y;
    return s;
}

}  // namespace

TQuen_CatchFishHandle::TQuen_CatchFishHandle(const MiniGameArgs&) {
    LoadBackdrop(Background);
    try {
        Tzor_MrgFile archive(SpriteArchive);
        const std::pair<const char*, Tzor_Mem8bit*> sheets[] = {
            {"WaterFall", &WaterfallPic}, {"Cursor", &PointerPic},     {"Cursor2", &PointerFullPic},
            {"FishHand", &HandPic},       {"FishKF", &StrikePic},      {"FishCol", &CatchSplashPic},
            {"EmptyCol", &EmptySplashPic}, {"snow", &SnowPic},         {"Table", &GaugeFrame},
            {"TableBG", &GaugeBack},      {"FishLeft", &CountIcon},    {"FishLeft2", &CountIcon2},
            {"FishRed", &RedCell},        {"Yellow", &YellowCell},     {"green", &GreenCell},
            {"FishFar", &FarPic},         {"FishNear", &NearPic},      {"NearFish2", &Near2Pic}};
        for (auto& [name, sheet] : sheets) {
            LoadKeyed(archive, name, *sheet);
            // The sheets never change once loaded: keyed draws walk only their opaque runs.
            if (sheet->Loaded) sheet->MakeRunForm();
        }
    } catch (const std::exception& e) {
        // The pond still runs (and fish can be caught) without its pictures.
        LogError(std::string("catch-fish pictures: ") + e.what());
    }
    Waterfall = Animation(WaterfallPic, 200, true);
    Pointer = Animation(PointerPic, 200, true);
    Hand = Animation(HandPic, 0, false, 100, 300);
    Strike = Animation(StrikePic, 0, false);
    CatchSplash = Animation(CatchSplashPic, 100, false);
    EmptySplash = Animation(EmptySplashPic, 100, false);
    Snow = Animation(SnowPic, 150, true);
    StartTick = FrameTick;
    // Timers begin armed, so their first Mark replaces this value. The spawn interval therefore
    // counts from the first Draw, and the end delay from the frame on which time runs out.
    for (FishSprite* s : {&Waterfall, &Pointer, &Hand, &Strike, &CatchSplash, &EmptySplash, &Snow}) s->Timer.mark = StartTick;
    SpawnTimer.mark = GaugeTimer.mark = EndTimer.mark = StartTick;
}

MiniGameFacts TQuen_CatchFishHandle::Facts() const {
    MiniGameFacts f;
    f.firstCount = Caught;
    f.secondCount = Caught2;
    return f;
}

// This position only places the drawn pointer; a strike uses the coordinates passed to MouseUp.
void TQuen_CatchFishHandle::Update(const MiniGamePointer& pointer) {
    PointerX = pointer.screenX;
    PointerY = pointer.screenY;
}

void TQuen_CatchFishHandle::MouseDown(const MiniGameMouse&) { Charging = true; }

// Draws again until the direction differs, so a turn never leaves the fish on its old heading.
void TQuen_CatchFishHandle::TurnFish(FishSprite& fish) {
    int32_t d = fish.Direction;
    while (d == fish.Direction) d = static_cast<int32_t>(ClientRandom(4));
    fish.Direction = d;
}

void TQuen_CatchFishHandle::SpawnFarFish(int32_t lane) {
    FishSprite f;
    f.Sprite = &FarPic;
    // Lanes 0 to 3 start at x = 234, 334, 434 and 534.
    f.X = 234 + 100 * lane;
    f.Y = 280;
    f.Visible = true;
    f.Interval = ClientRandom(100) + 5;
    f.Lane = lane;
    f.Timer.mark = FrameTick;
    FarFish.push_back(f);
    ++FarAlive;
}

namespace {
// Takes only the lane and interval from the far fish, so its pace carries over and its already
// cleared Sprite does not matter.
FishSprite NearFrom(const FishSprite& far, const Tzor_Mem8bit& sheet) {
    FishSprite f;
    f.Sprite = &sheet;
    f.Lane = far.Lane;
    f.Interval = far.Interval;
    f.X = 234 + 100 * far.Lane;
    f.Y = 320;
    f.Visible = true;
    f.Direction = static_cast<int32_t>(ClientRandom(4));
    f.Timer.mark = FrameTick;
    return f;
}
}  // namespace

void TQuen_CatchFishHandle::SpawnNearFish(const FishSprite& far) {
    NearFish.push_back(NearFrom(far, NearPic));
    ++NearAlive;
}

void TQuen_CatchFishHandle::SpawnNearFish2(const FishSprite& far) {
    NearFish2.push_back(NearFrom(far, Near2Pic));
    ++Near2Alive;
}

void TQuen_CatchFishHandle::TrySpawn() {
    // The cap of ten counts far fish and near fish of the first kind.
    if (Ended || NearAlive + FarAlive >= 10) return;
    SpawnFarFish(static_cast<int32_t>(ClientRandom(4)));
}

void TQuen_CatchFishHandle::MoveNear(std::vector<FishSprite>& fish, int32_t across, int32_t along, uint32_t now) {
    for (FishSprite& f : fish) {
        if (!f.Due(now)) continue;
        ++f.Frame;
        ++f.Step;
        // Frames 0 to 10 make one swim cycle, so a fish turns on every eleventh due move even away
        // from the edges.
        if (f.Frame > 10) {
            f.Frame = f.Step = 0;
            TurnFish(f);
        }
        switch (f.Direction) {
        case 0: f.X += across; break;
        case 1: f.Y += along; break;
        case 2: f.X -= across; break;
        default: f.Y -= along; break;
        }
        // The edge tests follow the move, push the fish back 20 and turn it. A near fish is born
        // at y = 320, on the upper limit: if it first moves right, it is put at y = 340 and turned
        // at once.
        if (f.X >= 700) f.X -= 20, TurnFish(f);
        if (f.X <= 40) f.X += 20, TurnFish(f);
        if (f.Y >= 450) f.Y -= 20, TurnFish(f);
        if (f.Y <= 320) f.Y += 20, TurnFish(f);
    }
}

void TQuen_CatchFishHandle::Step() {
    const uint32_t now = FrameTick;
    SpawnTimer.Mark(now);
    GaugeTimer.Mark(now);
    // The gauge grows per Step call, not per millisecond. The guard lets 21 become 22, which
    // equals MaxGauge, and stops there.
    if (Charging && Gauge <= 21) ++Gauge;
    if (Hand.Visible && Advance(Hand, now, 5)) Hand.Visible = false;
    // The splash waits for the strike's seven frames, then uses the StrikeHit and point saved by
    // MouseUp. A new strike needs at least 19 more Steps of charging, so it cannot overwrite them
    // first.
    if (Strike.Visible && Advance(Strike, now, 6)) {
        Strike.Visible = false;
        FishSprite& splash = StrikeHit ? CatchSplash : EmptySplash;
        splash.Visible = true;
        splash.Frame = 0;
        splash.X = StrikeX - 90;
        splash.Y = StrikeY - 260;
    }
    Advance(Pointer, now, 4);
    for (FishSprite* s : {&EmptySplash, &CatchSplash})
        if (s->Visible && Advance(*s, now, 5)) s->Visible = false;
    Advance(Waterfall, now, 3);
    // Born near fish join the arrays after the walk over the far ones.
    const size_t farCount = FarFish.size();
    for (size_t i = 0; i < farCount; ++i) {
        if (!FarFish[i].Visible || !FarFish[i].Due(now)) continue;
        ++FarFish[i].Frame;
        ++FarFish[i].Step;
        if (FarFish[i].Frame < 10) continue;
        FarFish[i].Frame = 0;
        FarFish[i].Visible = false;
        FarFish[i].Sprite = nullptr;
        const FishSprite far = FarFish[i];
        if (ClientRandom(5) != 0) SpawnNearFish(far);
        else SpawnNearFish2(far);
        --FarAlive;
    }
    MoveNear(NearFish, 25, 8, now);
    MoveNear(NearFish2, 35, 12, now);
    Advance(Snow, now, 2);
}

void TQuen_CatchFishHandle::StartStrike(int32_t x, int32_t y) {
    Hand.Visible = true;
    Hand.Frame = 0;
    Strike.Visible = true;
    Strike.Frame = 0;
    Strike.X = x;
    Strike.Y = y - 20;
}

// Catches at most one fish, the earliest in the vector whose box holds the point. The box follows
// the heading: with sideRight 91, a fish at (300, 350) facing right is hit for x 330 to 390 and y
// 370 to 389; facing down, for x 340 to 369 and y 362 to 394.
bool TQuen_CatchFishHandle::StrikeKind(std::vector<FishSprite>& fish, int32_t sideRight, int32_t& alive, int32_t& caught,
                                       int32_t x, int32_t y) {
    StrikeX = x;
    StrikeY = y;
    if (NearFish.empty() || NearFish2.empty()) {
        StrikeHit = false;
        return false;
    }
    for (FishSprite& f : fish) {
        if (!f.Visible) continue;
        const bool across = f.Direction == 0 || f.Direction == 2;
        const FishRect box = across ? FishRect{f.X + 30, f.Y + 20, f.X + sideRight, f.Y + 40}
                                    : FishRect{f.X + 40, f.Y + 12, f.X + 70, f.Y + 45};
        if (!box.Holds(x, y)) {
            StrikeHit = false;
            continue;
        }
        // The record stays in the vector; clearing Visible keeps it from being drawn or caught
        // again.
        f.Visible = false;
        f.Sprite = nullptr;
        --alive;
        ++caught;
        Gauge = 0;
        StrikeHit = true;
        return true;
    }
    return false;
}

void TQuen_CatchFishHandle::MouseUp(const MiniGameMouse& m) {
    if (Ended) return;
    Charging = false;
    // The two areas meet at y = 320, which belongs to WaterMain. A release at (100, 300) lies in
    // neither, so it only empties the gauge.
    if (Gauge >= FullGauge && (WaterTop.Holds(m.x, m.y) || WaterMain.Holds(m.x, m.y))) {
        StartStrike(m.x, m.y);
        StrikeHit = false;  // a strike that finds no fish plays the empty splash
        // The second kind is tried only when the first gives no catch, so one strike never scores
        // twice.
        if (!StrikeKind(NearFish, 91, NearAlive, Caught, m.x, m.y)) StrikeKind(NearFish2, 90, Near2Alive, Caught2, m.x, m.y);
    }
    Gauge = 0;
}

void TQuen_CatchFishHandle::Draw() {
    // Once the end has been requested, further calls neither advance nor paint the game.
    if (endAsked_) return;
    Step();
    const uint32_t now = FrameTick;
    if (SpawnTimer.HasElapsed(now, SpawnMs)) TrySpawn();

    if (Background.Loaded) SceneFramePic.Draw(0, 0, Background, false);
    Blit(&WaterfallPic, 220, -70, Stacked(Waterfall.Frame, 238, 410, 410), false);
    Blit(&GaugeBack, 567, 10, GaugeBack.Bounds());
    Blit(&GaugeFrame, 564, 2, GaugeFrame.Bounds());
    // Cells 0 to 9 are red, 10 to 18 yellow and 19 to 21 green. A gauge of 19, already enough to
    // strike, lights ten red and nine yellow cells; green starts at 20.
    for (int32_t cell = 0; cell < Gauge && cell < MaxGauge; ++cell) {
        const Tzor_Mem8bit& pic = cell < 10 ? RedCell : cell < 19 ? YellowCell : GreenCell;
        Blit(&pic, 572 + 10 * cell, 10, pic.Bounds());
    }
    // Step lowers the leaping fish 4 pixels per frame: its last frame is drawn at 280 + 36 = 316,
    // just above the near fish's starting y of 320.
    for (const FishSprite& f : FarFish)
        if (f.Visible) Blit(f.Sprite, f.X, f.Y + 4 * f.Step, {0, 66 * f.Frame, 44, 66 * f.Frame + 66});
    // Near sheets hold frames across and headings down, so Direction selects the row.
    for (const auto* list : {&NearFish, &NearFish2})
        for (const FishSprite& f : *list)
            if (f.Visible)
                Blit(f.Sprite, f.X, f.Y, {119 * f.Frame, 65 * f.Direction, 119 * f.Frame + 119, 65 * f.Direction + 65});
    Blit(Gauge < FullGauge ? &PointerPic : &PointerFullPic, PointerX - 16, PointerY - 16, Stacked(Pointer.Frame, 32, 32, 32));
    if (EmptySplash.Visible) Blit(&EmptySplashPic, EmptySplash.X, EmptySplash.Y, Stacked(EmptySplash.Frame, 200, 302, 302));
    if (CatchSplash.Visible) Blit(&CatchSplashPic, CatchSplash.X, CatchSplash.Y, Stacked(CatchSplash.Frame, 200, 302, 302));
    if (Hand.Visible) Blit(&HandPic, 100, 300, Stacked(Hand.Frame, 620, 200, 200));
    if (Strike.Visible) Blit(&StrikePic, Strike.X, Strike.Y, Stacked(Strike.Frame, 306, 169, 171));
    Blit(&CountIcon, 605, 117, CountIcon.Bounds());
    Blit(&CountIcon2, 605, 173, CountIcon2.Bounds());
    Blit(&SnowPic, 0, 0, Stacked(Snow.Frame, 800, 525, 525));
    Text(644, 130, "X " + std::to_string(Caught));
    Text(644, 185, "X " + std::to_string(Caught2));

    // The unsigned tick difference is widened before subtracting so that the result can go
    // negative: 61000 ms elapsed gives -1000.
    const int64_t left = int64_t{TimeLimit} * 1000 - int64_t{now - StartTick};
    if (left <= 0) {
        Ended = true;
        EndTimer.Mark(now);
        if (EndTimer.HasElapsed(now, EndMs)) {
            endAsked_ = true;
            // The host frees the game after this call: nothing of it is touched afterwards.
            GamesServicesSlot().Get().EndMiniGame();
            return;
        }
    }
    // Ended fixes the display at 0 during the closing delay. Before that, elapsed seconds are
    // truncated, so 59999 ms still shows 1.
    if (Ended) Text(591, 70, "剩余时间:0"_gbk);
    else Text(591, 70, "剩余时间:"_gbk + std::to_string(TimeLimit - static_cast<int32_t>((now - StartTick) / 1000)));
}
