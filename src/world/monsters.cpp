/*
 * Runs the roaming monsters of a scene: the manager creates them from the scene's entries, steps
 * them, lists them for drawing and finds their paths. A monster wanders about its home until
 * CheckTrigger sees the own character, then reports the contact and waits; SetState starts the
 * chase, the fight or the rest. A chase that reaches the own character asks for an event, and one
 * that gets too far reports the loss. A walk is computed from its start, target and start time, so
 * these must be set together. Shared hooks supply rules about events and time.
 */
#include "world/monsters.h"

#include <algorithm>
#include <cmath>

#include "base/bytes.h"
#include "base/errors.h"
#include "base/filelog.h"
#include "base/frametick.h"
#include "base/global.h"
#include "base/random.h"
#include "platform/surface.h"
#include "media/mainrole.h"
#include "media/mmxutil.h"
#include "media/zor_db_cachepic.h"
#include "media/zor_tpu_chin.h"
#include "net/msgsender.h"
#include "player/npc_data.h"
#include "ui/zor_cursor.h"
#include "world/game_calendar.h"
#include "world/interior.h"
#include "world/man_pictures.h"
#include "world/man_util.h"
#include "world/vosk_draw.h"
#include "world/zor_manmanager.h"
#include "world/zor_mapctrl.h"
#include "world/zor_scene.h"

namespace {

// Calls a hook if it is set and otherwise returns the empty value of its result type. An unset
// yes-or-no hook therefore reads as no: without canHappen no contact is triggered and a catch ends
// in Lose.
template <class F, class... A> auto HunterAsk(const F& f, A&&... args) {
    using R = decltype(f(std::forward<A>(args)...));
    if (!f) return R{};
    return f(std::forward<A>(args)...);
}

// Such a map shortens the wait after a mark in CheckTrigger from 10000 to 300 ticks and takes 600
// off the rest between two walks in Step.
bool HunterFastMap(int32_t map) {
    return (map >= 10611 && map <= 10643) || HunterAsk(Tzor_HunterManager::Hooks().advancedSkill);
}

// The hook wins over the scene clock, and 6 is the answer when there is neither. One unit is added
// to the clock value per full 75,000 ticks: a value of 10 read 160,000 ticks after clockStart
// counts as 12.
int32_t HunterShichen() {
    if (const auto& hook = Tzor_HunterManager::Hooks().shichen) return hook();
    const auto* scene = find<Tzor_SceneCtrl>();
    if (!scene) return 6;
    const uint32_t ke = static_cast<uint32_t>(scene->clockValue) + (FrameTick - scene->clockStart) / 75'000u;
    return static_cast<int32_t>(SplitGameTime(ke).shichen);
}

bool HunterInside(int32_t v, int32_t lo, int32_t hi) { return v >= lo && v <= hi; }

// The own character's position relative to the monster's home area: 450 pixels each way on a world map,
// 600 in an interior, never elsewhere.
bool HunterInHomeArea(uint8_t kind, int32_t homeX, int32_t homeY, int32_t x, int32_t y) {
    const int32_t r = kind == 0 ? 450 : kind == 1 ? 600 : 0;
    if (r == 0) return false;
    // The upper edge is one pixel short of the lower: a home at 1000 on a world map covers 550 to
    // 1449.
    return HunterInside(x, homeX - r, homeX + r - 1) && HunterInside(y, homeY - r, homeY + r - 1);
}

bool HunterMerchantFigure(int32_t figure) { return (figure >= 11 && figure <= 18) || (figure >= 138 && figure <= 145); }

Tzor_Man* HunterOwnMan() {
    auto* men = find<Tzor_ManManager>();
    return men ? men->OwnCharacter() : nullptr;
}

int32_t HunterOwnId() {
    auto* men = find<Tzor_ManManager>();
    return men ? men->ownId : 0;
}

// Size of the path window in cells, and the largest distance between start and target cell that it
// can take. The spans are three less than the window's sides, which leaves a cell to spare at both
// ends when FillWindow centres the window between the two points.
struct HunterGrid {
    int32_t cell, columns, rows, spanColumns, spanRows;
};
constexpr HunterGrid HunterWorldGrid{16, 51, 39, 48, 36};
constexpr HunterGrid HunterInteriorGrid{20, 41, 31, 38, 28};

// The fight mark over a fighting monster: a strip of six 80 x 60 frames, the first of the scene list's
// effect pictures, drawn scaled into the rectangle.
constexpr int32_t FightMarkFrames = 6, FightMarkWidth = 80, FightMarkHeight = 60;
constexpr size_t FightMarkPicture = 1;

void HmDrawFightMark(int32_t frame, int32_t left, int32_t top, int32_t right, int32_t bottom) {
    auto* cache = find<Tzor_CachePicDB>();
    const auto* men = find<Tzor_ManManager>();
    if (!cache || !men || !men->pictures || frame < 0 || frame >= FightMarkFrames) return;
    const int32_t picture = men->pictures->effectNumbers[FightMarkPicture];
    if (picture < 0) return;
    // Frames lie side by side, so frame 2 is read from x 160 to 240.
    const PicRect source{FightMarkWidth * frame, 0, FightMarkWidth * frame + FightMarkWidth, FightMarkHeight};
    cache->DrawPicScaled(picture, platform::BackSurface(), PicRect{left, top, right, bottom}, source, true);
}

}  // namespace

// Takes pixels, not cells; a world map has cells of 16 pixels, an interior cells of 20. The
// interior lookup wants the row first. Without terrain or scene data nothing counts as blocked,
// nor does a point in another scene kind.
bool HunterCellBlocked(uint8_t kind, int32_t x, int32_t y, bool seaMonster) {
    if (kind == 0) {
        const auto* terrain = find<TVosk_Draw>();
        if (!terrain) return false;
        return seaMonster ? terrain->IsSeaAt(x, y) : terrain->IsCellBlocked(x / 16, y / 16);
    }
    if (kind == 1) {
        const auto* scene = find<TQuen_SceneHandle>();
        return scene && scene->IsBlocked(y / 20, x / 20);
    }
    return false;
}

// ---- one monster ----

void Tzor_Hunter::UpdateShown() {
    FShown = 1;
    const int32_t s0 = FTimeBytes[4], s1 = FTimeBytes[9];
    if (s0 == 255) return;
    const int32_t s = HunterShichen();
    if (s0 == s1) FShown = s == s1;
    else if (s0 > s1) FShown = !(s > s1 && s < s0);
    else FShown = !(s < s0 || s > s1);
}

// Equal start and target mean that no walk is under way: WalkStep reports the walk as ended and
// StepChase looks for a new path. FStateTime restarts too, so the waits in Step count from here.
// The state itself is left to the caller.
void Tzor_Hunter::StopMotion() {
    FTargetX = FStartX = FX;
    FTargetY = FStartY = FY;
    FWalkTime = FStateTime = FrameTick;
}

void Tzor_Hunter::Animate() {
    // A step of 0 holds the picture still and must return here, since the remainder below divides
    // by it.
    if (FFrameStep == 0) return;
    const int32_t elapsed = static_cast<int32_t>(FrameTick - static_cast<uint32_t>(FFrameTime));
    if (elapsed <= FFrameStep) return;
    // The remainder is carried over to keep the rhythm: with a step of 120 and 250 ticks gone, the
    // frame time is set 10 ticks back. The picture still moves on by one frame, however many steps
    // were missed.
    FFrameTime = static_cast<int32_t>(FrameTick) - elapsed % FFrameStep;
    FFrame = static_cast<uint8_t>(FFrame >= 7 ? 0 : FFrame + 1);
}

void Tzor_Hunter::Spot() {
    FStateTime = FrameTick;
    FState = Spotted;
    const Tzor_Man* own = HunterOwnMan();
    // For a merchant figure no contact is reported, but the state has already changed, so the
    // monster stands still until Step ends the wait after 4000 ticks.
    if (own && HunterMerchantFigure(own->GetFigure())) return;
    if (auto* sender = find<Tzor_MsgSender>()) sender->SendMonsterContact130(1, {FId});
}

// The state stays LostSent until SetState or Reset changes it, and Step calls this again after
// more than 4000 ticks, which repeats the message.
void Tzor_Hunter::Lose() {
    FStateTime = FrameTick;
    FState = LostSent;
    if (auto* sender = find<Tzor_MsgSender>()) sender->SendMonsterContact131(1, {FId});
}

// Reached from StepChase when the own character is closer than 60 pixels. Both ways out leave the
// Chasing state, so the next step does not catch again.
void Tzor_Hunter::Catch() {
    const HunterHooks& h = Tzor_HunterManager::Hooks();
    if (!HunterAsk(h.canHappen, static_cast<int32_t>(FEventIndex))) {
        StopMotion();
        Lose();
        return;
    }
    StartEvent();
}

// The state is set before the others are released and before the hook runs, so a state that the
// hook sets is not overwritten here. If nothing changes it, Step gives the event up after 4000
// ticks.
void Tzor_Hunter::StartEvent() {
    StopMotion();
    FState = EventStarted;
    if (auto* manager = find<Tzor_HunterManager>()) {
        manager->FCurrentId = FId;
        manager->ReleaseOthers(FId);
    }
    if (const auto& happen = Tzor_HunterManager::Hooks().happen) happen(FEventIndex);
}

void Tzor_Hunter::AttackWithPointer() {
    // The pointer's action kind is its picture number: 2 and 10 are the attack pointers.
    auto* cursor = find<Tzor_Cursor>();
    const int32_t kind = cursor ? cursor->mode : 0;
    // A missing cursor gives kind 0 and returns here, so the cursor can be used below without
    // another test. Unlike Catch, this way into an event does not ask canHappen.
    if ((kind != 2 && kind != 10) || FState == EventStarted || FState == Fighting || FState == Gone) return;
    cursor->CancelAction();
    StartEvent();
}

// Returns true on arrival. The flag ended means that there was no walk to do: with true when start
// and target are the same, with false when the target is 3000 pixels or more away on an axis.
bool Tzor_Hunter::WalkStep(int32_t speed, bool& ended) {
    ended = false;
    const int32_t dx = FTargetX - FStartX, dy = FTargetY - FStartY;
    if (dx == 0 && dy == 0) {
        FX = FStartX;
        FY = FStartY;
        ended = true;
        return true;
    }
    if (!HunterInside(dx, -3000, 2999) || !HunterInside(dy, -3000, 2999)) {
        ended = true;
        return false;
    }
    const float elapsed = static_cast<float>(FrameTick - FWalkTime);
    const float dist = std::sqrt(static_cast<float>(dx) * dx + static_cast<float>(dy) * dy);
    // The position is computed afresh from the start and the time gone, so it does not depend on
    // the frame rate. Speed is pixels per 2000 ticks: a walk of 300 by 400 is 500 long, and at
    // speed 100 it has covered 30 and 40 after 1000 ticks.
    int32_t x = static_cast<int32_t>(static_cast<float>(dx) / 2000.0f * speed * elapsed / dist + FStartX);
    int32_t y = static_cast<int32_t>(static_cast<float>(dy) / 2000.0f * speed * elapsed / dist + FStartY);
    // x and y are brought to an even sum by moving x, as ChooseWanderTarget does with its point.
    if ((x + y) % 2 != 0) ++x;
    // Comes after the parity step so that neither that nor a long frame carries the monster past
    // its target. An axis without movement takes the target's value directly; otherwise the
    // arrival test below could miss by a pixel.
    x = dx > 0 ? std::min(x, FTargetX) : dx < 0 ? std::max(x, FTargetX) : FTargetX;
    y = dy > 0 ? std::min(y, FTargetY) : dy < 0 ? std::max(y, FTargetY) : FTargetY;
    FX = x;
    FY = y;
    return x == FTargetX && y == FTargetY;
}

bool Tzor_Hunter::CheckTrigger(uint8_t kind, int32_t ownMap) {
    const HunterHooks& h = Tzor_HunterManager::Hooks();
    const uint32_t wait = HunterFastMap(ownMap) ? 300 : 10000;
    // FMarkTime is renewed when a monster begins or ends a chase of the own character and on
    // Reset, so the same monster does not strike again at once.
    if (FrameTick - FMarkTime < wait) return false;
    const Tzor_Man* own = HunterOwnMan();
    if (!own) return false;
    if (HunterAsk(h.sailingHiddenBoat) || HunterAsk(h.ridingCarriage)) return false;
    if (own->looks[1] == 27068 && HunterShichen() <= 2) return false;
    // Two areas must hold the own character: this box around the monster, 600 pixels to the sides
    // and 450 up and down, and the home area tested next. A monster at the edge of its area thus
    // ignores someone standing just outside it.
    if (!HunterInside(own->x - FX, -600, 599) || !HunterInside(own->y - FY, -450, 449)) return false;
    if (!HunterInHomeArea(kind, FHomeX, FHomeY, own->x, own->y)) return false;
    if (FrameTick - FTriggerTime <= 2000) return false;
    // Set before the hook is asked, so a refusal also costs the wait of 2000 ticks and the hook is
    // not asked on each step.
    FTriggerTime = FrameTick;
    return HunterAsk(h.canHappen, static_cast<int32_t>(FEventIndex));
}

void Tzor_Hunter::ChooseWanderTarget(uint8_t kind) {
    if (kind != 0 && kind != 1) return;
    const int32_t r = kind == 1 ? 150 : 110;
    int32_t px = FHomeX - r + static_cast<int32_t>(ClientRandom(static_cast<uint32_t>(2 * r)));
    int32_t py = FHomeY - r + static_cast<int32_t>(ClientRandom(static_cast<uint32_t>(2 * r)));
    px = std::max(px, 0);
    py = std::max(py, 0);
    if ((px + py) % 2 != 0) ++px;
    if (auto* map = find<Tzor_MapCtrl>()) {
        // FindFreeCellNear changes its 16-bit arguments in place. Larger values are cut to 65535
        // first, as a plain conversion would wrap them round to the other side of the map.
        uint16_t ux = static_cast<uint16_t>(std::min(px, 0xFFFF)), uy = static_cast<uint16_t>(std::min(py, 0xFFFF));
        map->FindFreeCellNear(ux, uy, 50);
        px = ux;
        py = uy;
    }
    // Inside its home box the monster walks straight to the point. Outside, as after a chase, it
    // asks LocalPath; if that gives nothing, the target remains the present position and the walk
    // ends on the next step.
    if (HunterInside(FX, FHomeX - r, FHomeX + r - 1) && HunterInside(FY, FHomeY - r, FHomeY + r - 1)) {
        FTargetX = px;
        FTargetY = py;
        return;
    }
    int32_t tx = FX, ty = FY;
    if (auto* manager = find<Tzor_HunterManager>()) manager->LocalPath(kind, FX, FY, px, py, IsSeaMonster(), tx, ty);
    FTargetX = tx;
    FTargetY = ty;
}

// Remembers where the character was, which StepChase compares with later positions. If no path is
// found the old target stays in force, and the direction is set in either case.
void Tzor_Hunter::Repath(uint8_t kind, const Tzor_Man& chased) {
    FChaseX = chased.x;
    FChaseY = chased.y;
    int32_t tx = 0, ty = 0;
    auto* manager = find<Tzor_HunterManager>();
    if (manager && manager->ChasePath(kind, FX, FY, chased.x, chased.y, tx, ty)) {
        FTargetX = tx;
        FTargetY = ty;
    }
    FDir = DirectionBetween(FX, FY, FTargetX, FTargetY);
}

void Tzor_Hunter::StepChase(uint8_t kind) {
    auto* men = find<Tzor_ManManager>();
    const Tzor_Man* chased = men && FChased != 0 ? men->FindMan(FChased) : nullptr;
    if (!chased) {
        // The chased character left the scene: the chase ends where the monster stands.
        StopMotion();
        FState = Resting;
        FFrameStep = 120;
        FChased = 0;
        return;
    }
    // Catching and losing are reported for the own character alone. A monster after someone else
    // just stops stepping at those distances and waits for SetState.
    const bool own = chased->id == HunterOwnId();
    const int32_t ddx = chased->x - FX, ddy = chased->y - FY;
    // Offsets beyond 3000 are not squared; 5000 takes their place and falls under the loss rule
    // for more than 800.
    const float d = HunterInside(ddx, -3000, 2999) && HunterInside(ddy, -3000, 2999)
                        ? std::sqrt(static_cast<float>(ddx) * ddx + static_cast<float>(ddy) * ddy)
                        : 5000.0f;
    if (d < 60) {
        if (own) Catch();
        return;
    }
    if (d > 800) {
        if (own) Lose();
        return;
    }
    const int32_t tdx = FTargetX - FStartX, tdy = FTargetY - FStartY;
    if ((tdx == 0 && tdy == 0) || !HunterInside(tdx, -2999, 2999) || !HunterInside(tdy, -2999, 2999)) {
        FStartX = FX;
        FStartY = FY;
        FWalkTime = FrameTick;
        Repath(kind, *chased);
    } else {
        bool ended = false;
        const bool arrived = WalkStep(FChaseSpeed, ended);
        if (arrived) {
            // WalkStep measures from the start point and start time, so both must move here before
            // the new path is taken; otherwise the next step would count the old walk's time
            // again.
            FStartX = FX;
            FStartY = FY;
            FWalkTime = FrameTick;
            Repath(kind, *chased);
        } else {
            const int64_t mx = chased->x - FChaseX, my = chased->y - FChaseY;
            // 30000 is the square of about 173 pixels. A character that moved by 100 and 150 gives
            // 32500 and brings a new path before the old target is reached; 100 and 140 give 29600
            // and do not.
            if (mx * mx + my * my > 30000) {
                FStartX = FX;
                FStartY = FY;
                FWalkTime = FrameTick;
                Repath(kind, *chased);
            }
        }
    }
    if (own && kind <= 1) {
        // Tested after the step, on the monster's position: one that has followed the own
        // character out of its home area gives up, even if the character is near.
        const int32_t r = kind == 0 ? 450 : 600;
        if (!HunterInside(FX, FHomeX - r, FHomeX + r - 1) || !HunterInside(FY, FHomeY - r, FHomeY + r - 1)) Lose();
    }
}

void Tzor_Hunter::Step(uint8_t kind, int32_t ownMap) {
    if (!FShown) return;
    Animate();
    const int32_t pause = FPause - (HunterFastMap(ownMap) ? 600 : 0);
    const uint32_t inState = FrameTick - FStateTime;
    switch (FState) {
        case Resting:
            // The comparison is made in 64 signed bits. Compared directly with the unsigned time,
            // a negative pause would turn into a huge one.
            if (static_cast<int64_t>(inState) > pause) {
                FState = Wandering;
                ChooseWanderTarget(kind);
                // The target is chosen first, then the walk starts from the present position at
                // the present time, and the direction is taken from both points.
                FStartX = FX;
                FStartY = FY;
                FWalkTime = FStateTime = FrameTick;
                FDir = DirectionBetween(FX, FY, FTargetX, FTargetY);
                if (CheckTrigger(kind, ownMap)) Spot();
            }
            break;
        case LostSent:
            if (inState > 4000) Lose();
            break;
        case Wandering: {
            const int32_t oldX = FX, oldY = FY;
            bool ended = false;
            const bool arrived = WalkStep(FWanderSpeed, ended);
            const bool blocked = !ended && HunterCellBlocked(kind, FX, FY, IsSeaMonster());
            // Goes back to the place before this step, so the monster does not come to rest inside
            // the obstacle. The rest that follows leads to a new target.
            if (blocked) {
                FX = oldX;
                FY = oldY;
            }
            if (arrived || ended || blocked) {
                FState = Resting;
                FStateTime = FrameTick;
                FStartX = FX;
                FStartY = FY;
            }
            if (CheckTrigger(kind, ownMap)) Spot();
            break;
        }
        case Spotted:
            // No state came from SetState in time. StopMotion also restarts FStateTime, so a full
            // pause follows before the next walk.
            if (inState > 4000) {
                StopMotion();
                FState = Resting;
            }
            break;
        case Chasing: StepChase(kind); break;
        case EventStarted:
            if (inState > 4000) Lose();
            break;
        default: break;
    }
}

// Type 0 removes the monster, 1 starts a chase, 2 a fight, 3 a rest where it stands and 4 a rest
// at home. Other types change nothing.
void Tzor_Hunter::SetState(uint8_t type, int32_t characterId) {
    const int32_t ownId = HunterOwnId();
    switch (type) {
        case 0:
            StopMotion();
            FState = Gone;
            FFrameStep = 120;
            FShown = 0;
            FChased = 0;
            break;
        case 1: {
            auto* men = find<Tzor_ManManager>();
            const Tzor_Man* man = men ? men->FindMan(characterId) : nullptr;
            // A chase of a character that is not in the scene is dropped before anything has
            // changed, so the monster keeps its former state.
            if (!man) return;
            StopMotion();
            FState = Chasing;
            FFrameStep = 90;
            FChased = characterId;
            Repath(CurrentSceneKind(), *man);
            if (characterId == ownId) FMarkTime = FrameTick;
            break;
        }
        case 2:
            StopMotion();
            FState = Fighting;
            FFrameStep = 120;
            break;
        case 4:
            // The position must be home before the shared part runs, because StopMotion copies it
            // into start and target.
            FX = FHomeX;
            FY = FHomeY;
            UpdateShown();
            [[fallthrough]];
        case 3:
            StopMotion();
            FState = Resting;
            // Has to come before FChased is cleared, as it is what tells whether the own character
            // was the one chased.
            if (FChased != 0 && FChased == ownId) FMarkTime = FrameTick;
            FChased = 0;
            FFrameStep = 120;
            break;
        default: break;
    }
}

void Tzor_Hunter::Reset() {
    // Set even for a fighting monster, which otherwise keeps its state and place, so that its wait
    // in CheckTrigger also starts from here.
    FMarkTime = FrameTick;
    if (FState == Fighting) return;
    if (FState == Gone) {
        FX = FHomeX;
        FY = FHomeY;
    }
    UpdateShown();
    FChased = 0;
    StopMotion();
    FState = Resting;
    FFrameStep = 120;
}

void Tzor_Hunter::DrawFigure(int32_t vx, int32_t vy, uint8_t kind) const {
    auto* composer = find<Tmainrole>();
    if (!FShown || FState == Gone || !composer || (kind != 0 && kind != 1)) return;
    FigureDrawing f;
    f.x = FX - vx;
    f.y = FY - vy;
    f.kind = FState == Wandering || FState == Chasing ? 1 : 2;
    f.direction = FDir;
    f.frame = FFrame;
    f.figure = FFigure;
    // The handle passes through an untyped pointer, so it is first turned into its Tzor_Object
    // base: whoever reads it back must cast to that same type to get the right address. The const
    // is dropped because the composer takes a plain pointer.
    void* owner = static_cast<Tzor_Object*>(const_cast<Tzor_MapObject*>(&pointerHandle));
    if (kind == 0) {
        if (FKind == 50012) composer->DrawFigure(f, SceneFramePic, owner);
        else composer->DrawFigureSmall(f, SceneFramePic, owner);
        return;
    }
    // Reached in interiors alone, as the world map has returned above. During an event scene it
    // swaps in FOrigFigure, which LoadScene may have replaced with a random one.
    if (HunterAsk(Tzor_HunterManager::Hooks().eventSceneActive) && !(FKind >= 55001 && FKind <= 55004)) f.figure = FOrigFigure;
    composer->DrawFigure(f, SceneFramePic, owner);
}

void Tzor_Hunter::DrawFightMark(int32_t vx, int32_t vy, uint8_t kind) {
    if (FState != Fighting) return;
    if (FrameTick - FMarkFrameTime > 240) {
        FMarkFrameTime = FrameTick;
        FMarkFrame = FMarkFrame >= 5 ? 0 : FMarkFrame + 1;
    }
    const auto draw = HmDrawFightMark;
    // The mark is 40 x 30 pixels here and 60 x 45 in an interior, half and three quarters of the
    // frame's 80 x 60.
    if (kind == 0) draw(FMarkFrame, FX - vx - 16, FY - vy - 120, FX - vx + 24, FY - vy - 90);
    else if (kind == 1) draw(FMarkFrame, FX - vx - 24, FY - vy - 150, FX - vx + 36, FY - vy - 105);
}

void Tzor_Hunter::DrawLabel(int32_t vx, int32_t vy, platform::Surface& back) const {
    auto* text = find<Tzor_Chinese>();
    if (FKind == 50012 || !text) return;
    const int32_t a = FX - vx - 40, ty = FY - vy - 100;
    int32_t entry = -1;
    // Two tag ranges share one run of entries: 10 to 37 become 0 to 27, and 52 to 55 go on as 28
    // to 31. Other tags leave -1 and show no text.
    if (FTag >= 10 && FTag <= 37) entry = FTag - 10;
    else if (FTag >= 52 && FTag <= 55) entry = FTag - 24;
    const auto& tagText = Tzor_HunterManager::Hooks().tagText;
    if (entry >= 0 && tagText) {
        const std::string tag = tagText(entry);
        if (!tag.empty()) text->DrawTextToSurface(a, ty, 0, 0x07E0, 0, 200, 15, tag, back, true);
    }
    // White above 350, cyan below -350, yellow between; 350 and -350 themselves are yellow.
    const uint16_t colour = FRepute > 350 ? 0xFFFF : FRepute < -350 ? 0x07FF : 0xFFE0;
    text->DrawTextToSurface(a, ty + 18, 0, colour, 0, 200, 15, FName, back, true);
}

// ---- the manager ----

HunterHooks& Tzor_HunterManager::Hooks() {
    static HunterHooks hooks;
    return hooks;
}

Tzor_HunterManager::~Tzor_HunterManager() { forget<Tzor_HunterManager>(this); }

void Tzor_HunterManager::Clear() {
    // Destroys the monsters, so pointers from GetHunter and slots in a draw list end here.
    FItems.clear();
    FCount = 0;
    FLiveCount = 0;
}

int32_t Tzor_HunterManager::AddHunter(uint16_t id, uint16_t eventIndex, uint16_t kind) {
    if (FCount >= Capacity) return -1;
    // The list holds pointers, so a monster keeps its address while the list grows.
    auto h = std::make_unique<Tzor_Hunter>();
    h->FId = id;
    h->FEventIndex = eventIndex;
    h->FKind = kind;
    // Dated 3000 ticks back, which lets a new monster strike after 7000 ticks instead of 10000.
    // The test keeps a small tick count from wrapping below zero.
    h->FMarkTime = FrameTick > 10000 ? FrameTick - 3000 : FrameTick;
    h->FPause = 900 + static_cast<int32_t>(ClientRandom(300));
    h->FStateTime = h->FWalkTime = FrameTick;
    h->FFrameTime = static_cast<int32_t>(FrameTick);
    if (const auto* data = find<Tzor_NpcData>()) {
        const uint16_t position = data->FindNpcDataIndex(kind);
        // Position 0 counts as no record, and the length is checked before the fixed offsets are
        // read. Without a record the figure, tag and repute keep their initial values.
        if (position != 0 && position < data->base.size() && data->base[position].size() >= NpcRecordSize) {
            const std::string& record = data->base[position];
            h->dataValue = bytes::GetU16(record, 23);
            h->FFigure = bytes::GetU16(record, 25);
            h->FTag = static_cast<uint8_t>(record[82]);
            h->FRepute = static_cast<int16_t>(bytes::GetU16(record, 83));
        }
    }
    h->FOrigFigure = h->FFigure;
    FItems.push_back(std::move(h));
    FCount = static_cast<int32_t>(FItems.size());
    ++FLiveCount;
    return FCount - 1;
}

// Adds to the list without emptying it. The id is the entry's index, so after an earlier scene
// Clear must come first; otherwise ids repeat and IndexOfId finds the older monster.
void Tzor_HunterManager::LoadScene() {
    const HunterHooks& h = Hooks();
    if (!h.sceneEntries) return;
    const uint8_t kind = CurrentSceneKind();
    // Entries count in cells of 48 pixels on a world map, three times the 16 of the path grid:
    // cell 10 lies at 480.
    const int32_t cell = kind == 0 ? 48 : kind == 1 ? 20 : 0;
    const std::vector<HunterEntry> entries = h.sceneEntries();
    const bool eventScene = HunterAsk(h.eventSceneActive);
    for (size_t i = 0; i < entries.size() && i < MaxEntries; ++i) {
        const HunterEntry& e = entries[i];
        const int32_t slot = AddHunter(static_cast<uint16_t>(i), static_cast<uint16_t>(e.eventIndex), e.kind);
        if (slot < 0) continue;
        Tzor_Hunter& m = *FItems[static_cast<size_t>(slot)];
        m.FName = e.name;
        m.FX = m.FStartX = m.FTargetX = m.FHomeX = e.cellX * cell;
        m.FY = m.FStartY = m.FTargetY = m.FHomeY = e.cellY * cell;
        m.FDir = e.direction;
        m.FTimeBytes = e.timeBytes;
        m.UpdateShown();
        if (eventScene && !(e.kind >= 55001 && e.kind <= 55004) && m.FOrigFigure / 1000 != 41)
            m.FOrigFigure = 10664 + static_cast<int32_t>(ClientRandom(4));
    }
}

void Tzor_HunterManager::StepAll() {
    const uint8_t kind = CurrentSceneKind();
    if (kind == 6 || kind == 8) return;
    const Tzor_Man* own = HunterOwnMan();
    const int32_t ownMap = own ? own->mapNumber : 0;
    for (int32_t i = 0; i < FCount; ++i) {
        // An error is logged for the one monster and the loop goes on with the next.
        try {
            FItems[static_cast<size_t>(i)]->Step(kind, ownMap);
        } catch (const ClientError& e) {
            LogError(std::string("roaming monster step: ") + e.what());
        }
    }
}

void Tzor_HunterManager::AddToDrawList(int32_t vx, int32_t vy) {
    auto* map = find<Tzor_MapCtrl>();
    if (!map) return;
    // The NPCs' view areas: a world map's and an interior's; no other scene kind lists monsters.
    const uint8_t kind = CurrentSceneKind();
    if (kind != 0 && kind != 1) return;
    const int32_t left = vx - (kind == 0 ? 45 : 60), right = vx + (kind == 0 ? 844 : 859);
    const int32_t top = vy, bottom = vy + (kind == 0 ? 629 : 659);
    for (int32_t i = 0; i < FCount; ++i) {
        const Tzor_Hunter& m = *FItems[static_cast<size_t>(i)];
        if (!m.FShown || m.FState == Tzor_Hunter::Gone) continue;
        if (m.FX < left || m.FX > right || m.FY < top || m.FY > bottom) continue;
        map->drawList.AddSlot(MapDrawKind::Hunter, i, m.FX, m.FY);
    }
}

int32_t Tzor_HunterManager::IndexOfId(uint16_t id) const {
    for (int32_t i = 0; i < FCount; ++i)
        if (FItems[static_cast<size_t>(i)]->FId == id) return i;
    return -1;
}

Tzor_Hunter* Tzor_HunterManager::GetHunter(int32_t slot) {
    if (slot < 0 || slot >= FCount) return nullptr;
    return FItems[static_cast<size_t>(slot)].get();
}

void Tzor_HunterManager::SetHunterState(uint16_t id, uint8_t type, int32_t characterId) {
    // An unknown id gives slot -1, which GetHunter answers with null, so the call has no effect.
    if (Tzor_Hunter* m = GetHunter(IndexOfId(id))) m->SetState(type, characterId);
}

void Tzor_HunterManager::ResetAll() {
    for (int32_t i = 0; i < FCount; ++i) {
        try {
            FItems[static_cast<size_t>(i)]->Reset();
        } catch (const ClientError& e) {
            LogError(std::string("roaming monster reset: ") + e.what());
        }
    }
}

// Called when one monster starts its event: the others that chase the own character go home and
// report the loss. Monsters after someone else are left alone. The position is set before
// StopMotion, which copies it.
void Tzor_HunterManager::ReleaseOthers(uint16_t id) {
    const int32_t ownId = HunterOwnId();
    for (int32_t i = 0; i < FCount; ++i) {
        Tzor_Hunter& m = *FItems[static_cast<size_t>(i)];
        if (m.FId == id || m.FState != Tzor_Hunter::Chasing || m.FChased != ownId) continue;
        m.FX = m.FHomeX;
        m.FY = m.FHomeY;
        m.FChased = 0;
        m.FFrameStep = 120;
        m.StopMotion();
        m.Lose();
    }
}

// Loads the blocked cells around both points into the finder of the scene kind and returns the
// window's origin, which callers subtract from map cells and add back to path cells. With limit a
// distant target fails; without it the target is pulled in.
bool Tzor_HunterManager::FillWindow(uint8_t kind, int32_t fromX, int32_t fromY, int32_t toX, int32_t toY,
                                    bool seaMonster, bool limit, int32_t& originColumn, int32_t& originRow) {
    const HunterGrid& g = kind == 0 ? HunterWorldGrid : HunterInteriorGrid;
    Tzor_FindPath& finder = kind == 0 ? worldFinder_ : interiorFinder_;
    // The finder is sized on first use and then kept. Monsters share it, so a path must be read
    // before the next window is filled.
    if (finder.Columns() != g.columns) {
        finder.SetSize(g.columns, g.rows);
        finder.SetMaxPathLength(g.columns * g.rows);
    }
    const int32_t c0 = fromX / g.cell, r0 = fromY / g.cell;
    int32_t c1 = toX / g.cell, r1 = toY / g.cell;
    if (limit && (std::abs(c1 - c0) > g.spanColumns || std::abs(r1 - r0) > g.spanRows)) return false;
    // A far point is pulled in along its axis so both cells fit the window.
    c1 = std::clamp(c1, c0 - g.spanColumns, c0 + g.spanColumns);
    r1 = std::clamp(r1, r0 - g.spanRows, r0 + g.spanRows);
    // Centres the window between the two cells. On a world map columns 100 and 148 give the middle
    // 124 and the origin 99, so the window runs from 99 to 149 and holds both.
    originColumn = (c0 + c1) / 2 - g.columns / 2;
    originRow = (r0 + r1) / 2 - g.rows / 2;
    for (int32_t r = 0; r < g.rows; ++r)
        for (int32_t c = 0; c < g.columns; ++c) {
            const int32_t mc = originColumn + c, mr = originRow + r;
            // Cells left of or above the map count as blocked, and testing that first keeps
            // negative positions out of HunterCellBlocked.
            const bool blocked = mc < 0 || mr < 0 || HunterCellBlocked(kind, mc * g.cell, mr * g.cell, seaMonster);
            finder.SetCell(c, r, blocked ? Tzor_FindPath::Blocked : Tzor_FindPath::Free);
        }
    return true;
}

bool Tzor_HunterManager::LocalPath(uint8_t kind, int32_t fromX, int32_t fromY, int32_t toX, int32_t toY,
                                   bool seaMonster, int32_t& outX, int32_t& outY) {
    if (kind != 0 && kind != 1) return false;
    const HunterGrid& g = kind == 0 ? HunterWorldGrid : HunterInteriorGrid;
    // Within one cell there is nothing to search; false leaves the output as the caller set it.
    if (fromX / g.cell == toX / g.cell && fromY / g.cell == toY / g.cell) return false;
    int32_t oc = 0, orow = 0;
    FillWindow(kind, fromX, fromY, toX, toY, seaMonster, false, oc, orow);
    Tzor_FindPath& finder = kind == 0 ? worldFinder_ : interiorFinder_;
    // Must clamp exactly as FillWindow does, or the target cell would not fit the window just
    // filled.
    const int32_t c1 = std::clamp(toX / g.cell, fromX / g.cell - g.spanColumns, fromX / g.cell + g.spanColumns);
    const int32_t r1 = std::clamp(toY / g.cell, fromY / g.cell - g.spanRows, fromY / g.cell + g.spanRows);
    finder.StraightPath(fromX / g.cell - oc, fromY / g.cell - orow, c1 - oc, r1 - orow);
    if (finder.PathLength() < 2) {
        outX = fromX;
        outY = fromY;
        return true;
    }
    const GridCell last = finder.Path()[static_cast<size_t>(finder.PathLength() - 1)];
    // Back from window cell to map pixels, at the middle of the cell: column 5 with origin 99 on a
    // world map is 104 * 16 + 8 = 1672.
    outX = (last.Column + oc) * g.cell + g.cell / 2;
    outY = (last.Row + orow) * g.cell + g.cell / 2;
    return true;
}

bool Tzor_HunterManager::ChasePath(uint8_t kind, int32_t fromX, int32_t fromY, int32_t toX, int32_t toY,
                                   int32_t& outX, int32_t& outY) {
    if (kind != 0 && kind != 1) return false;
    const HunterGrid& g = kind == 0 ? HunterWorldGrid : HunterInteriorGrid;
    int32_t oc = 0, orow = 0;
    if (fromX / g.cell == toX / g.cell && fromY / g.cell == toY / g.cell) {
        outX = toX;
        outY = toY;
        return true;
    }
    // Fails for a target more than 48 columns or 36 rows away on a world map, 38 or 28 in an
    // interior. Repath then keeps its old target.
    if (!FillWindow(kind, fromX, fromY, toX, toY, false, true, oc, orow)) return false;
    Tzor_FindPath& finder = kind == 0 ? worldFinder_ : interiorFinder_;
    if (!finder.Search(fromX / g.cell - oc, fromY / g.cell - orow, toX / g.cell - oc, toY / g.cell - orow)) return false;
    finder.BuildTurnList();
    if (finder.TurnCount() <= 1) {
        outX = toX;
        outY = toY;
        return true;
    }
    // The turn list holds positions in the path. The monster heads for entry 1 alone, and on
    // arrival StepChase asks for a new path, so the rest of this one is not stored.
    const int32_t at = finder.TurnList()[1];
    if (at < 0 || at >= finder.PathLength()) return false;
    const GridCell c = finder.Path()[static_cast<size_t>(at)];
    outX = (c.Column + oc) * g.cell + g.cell / 2;
    outY = (c.Row + orow) * g.cell + g.cell / 2;
    return true;
}
