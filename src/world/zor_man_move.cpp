// How a character moves: a move keeps its start point and tick, and every frame the position is worked
// out again from the elapsed time, so a slow frame never makes a character drift.
#include <cmath>
#include <exception>

#include "base/frametick.h"
#include "base/global.h"
#include "player/zor_role.h"
#include "world/interior.h"
#include "world/man_util.h"
#include "world/zor_directory.h"
#include "world/zor_manmanager.h"
#include "world/zor_mapctrl.h"

namespace {
constexpr int32_t FarAxis = 3000;       // a move this long in one axis is a jump, not a walk
constexpr uint32_t SpeechShownMs = 2000;

bool IsOwn(const Tzor_Man& man) {
    const auto* men = find<Tzor_ManManager>();
    return men && men->ownId == man.id;
}

// The range is half open: -3000 and 2999 still count as walks, -3001 and 3000 as jumps.
bool FarMove(int32_t dx, int32_t dy) { return dx < -FarAxis || dx >= FarAxis || dy < -FarAxis || dy >= FarAxis; }

void TellFollowers(Tzor_Man& man, ManManagerHooks::FollowerEvent event) {
    // The hook is optional; without one, characters move and their followers are told nothing.
    if (Tzor_ManManager::Hooks().followers) Tzor_ManManager::Hooks().followers(man, event);
}
}  // namespace

Tzor_Man::Tzor_Man(int32_t id) : id(id), frameTick(FrameTick) { pointerHandle.characterId = id; }

void Tzor_Man::SetAction(uint8_t state, uint8_t f, uint8_t count, uint16_t period) {
    // Asking for the current state again is ignored, frame and timing included. A new walk begun
    // while walking therefore continues the leg movement instead of restarting it at frame 0.
    if (state == action) return;
    action = state;
    frame = f;
    frameCount = count;
    framePeriod = period;
}

void Tzor_Man::PlaceAt(int32_t px, int32_t py, uint8_t dir) {
    // Start, destination and position all become the same point, which leaves no move pending. The
    // mask below keeps the direction within 0..7, so 9 becomes 1.
    x = destX = startX = px;
    y = destY = startY = py;
    SetAction(Standing, 0, 8, 100);
    direction = dir & 7;
}

// Records the move without changing the position; StepWalk works that out each frame from these
// start and destination fields and moveStart. The caller chooses the start, which lets the same
// code serve both the map position and the display position.
void Tzor_Man::StartWalk(int32_t fromX, int32_t fromY, int32_t toX, int32_t toY) {
    destX = toX;
    destY = toY;
    startX = fromX;
    startY = fromY;
    moveStart = FrameTick;
    SetAction(Walking, 0, 8, 100);
    direction = DirectionBetween(fromX, fromY, toX, toY);
}

void Tzor_Man::WalkTo(int32_t toX, int32_t toY) {
    StartWalk(x, y, toX, toY);
    TellFollowers(*this, ManManagerHooks::FollowerEvent::Walk);
}

// With x shown at 100 and reported at 200, the walk starts from 150. Only the low 16 bits of
// either value count, so a reported 65540 is taken as 4. The shown position jumps to the midpoint
// at once, and the walk is timed from there.
void Tzor_Man::MoveToward(int32_t px, int32_t py, int32_t toX, int32_t toY) {
    // Halfway between what is shown and what the server reports, as unsigned 16-bit map coordinates.
    x = static_cast<int32_t>((static_cast<uint32_t>(static_cast<uint16_t>(x)) + static_cast<uint16_t>(px)) / 2);
    y = static_cast<int32_t>((static_cast<uint32_t>(static_cast<uint16_t>(y)) + static_cast<uint16_t>(py)) / 2);
    StartWalk(x, y, toX, toY);
    TellFollowers(*this, ManManagerHooks::FollowerEvent::WalkPetAlways);
}

void Tzor_Man::WalkDisplayTo(int32_t toX, int32_t toY) {
    // Starts from the display position but shares the start, destination and clock fields with map
    // walks, so a character has one move at a time. StepDisplay is what advances it.
    StartWalk(displayX, displayY, toX, toY);
    TellFollowers(*this, ManManagerHooks::FollowerEvent::WalkDisplay);
}

void Tzor_Man::StopAndSnap() {
    // Ends the move where the character stands now, giving up the rest of the way.
    destX = startX = x;
    destY = startY = y;
    SetAction(Standing, 0, 8, 100);
    auto* men = find<Tzor_ManManager>();
    // Other characters are finished at this point. Moving off blocked cells and sending the
    // position apply to the own character alone.
    if (!men || men->ownId != id) return TellFollowers(*this, ManManagerHooks::FollowerEvent::Stop);
    const uint8_t kind = CurrentSceneKind();
    if (auto* map = find<Tzor_MapCtrl>()) {
        if (kind == 0) map->SnapToFreeWorldCell(x, y);
        else if (kind == 6 || kind == 8) map->WalkToFreeNeighbour(x, y);
    }
    // An interior has its own blocked grid: the stop steps off a blocked cell onto the nearest free one.
    if (const auto* interior = find<TQuen_SceneHandle>(); kind == 1 && interior && interior->loaded)
        interior->FindFreePoint(x, y);
    // Repeated because the free-cell searches may have shifted x and y; otherwise start and
    // destination would still hold the point from before the shift.
    destX = startX = x;
    destY = startY = y;
    // The manager keeps its own copy of the position, which has to match after the shift just as
    // it does after each walking step.
    men->ownX = x;
    men->ownY = y;
    men->pathIndex = -1;
    const ManManagerHooks& h = Tzor_ManManager::Hooks();
    // A missing sea hook counts as not being at sea, so the target is still sent if there is a
    // hook to send it.
    const bool atSea = h.seaSceneShown && h.seaSceneShown();
    if (!atSea && h.sendWalkTarget)
        h.sendWalkTarget(static_cast<uint16_t>(x), static_cast<uint16_t>(y), direction);
    TellFollowers(*this, ManManagerHooks::FollowerEvent::Stop);
}

void Tzor_Man::SetSpeedLevel(uint8_t level) {
    // Must come before the new speed is stored, because RebaseMove divides by the speed the
    // character has been walking at.
    RebaseMove();
    speedLevel = level;
    // Level 20 gives 260 and level 30 gives 400. Levels 0 to 2 fall below the floor and give 20,
    // which also keeps the division on the next line away from zero.
    speed = std::max(20, level * 14 - 20);
    // Legs move faster above speed 260: at 400 a frame lasts 26000 / 400 = 65 ms, while at 260 or
    // less it stays at 100 ms.
    walkFramePeriod = std::min<uint32_t>(100, static_cast<uint32_t>(26000 / speed));
    TellFollowers(*this, ManManagerHooks::FollowerEvent::Speed);
}

void Tzor_Man::RebaseMove() {
    // Without a walk there is nothing to rebase, and the speed test protects the division further
    // down.
    if (action != Walking || speed <= 0) return;
    const int32_t ddx = x - startX, ddy = y - startY;
    if (std::abs(ddx) > 10000 || std::abs(ddy) > 10000) {
        moveStart = FrameTick;
    } else {
        const auto t = static_cast<uint32_t>(std::sqrt(static_cast<double>(ddx) * ddx + static_cast<double>(ddy) * ddy) / speed);
        // The start tick is never pushed past the current one, since the elapsed time is an
        // unsigned difference and would wrap to a huge value.
        if (t < FrameTick - moveStart) moveStart += t;
        else moveStart = FrameTick;
    }
    startX = x;
    startY = y;
}

int32_t Tzor_Man::GetGroupSpeed() const {
    // No leader means no group. A missing manager or an unknown group also falls back to the
    // character's own speed.
    if (groupLeader == 0) return speed;
    const auto* men = find<Tzor_ManManager>();
    auto* groups = find<Tzor_GroupManager>();
    Tzor_Group* group = groups ? groups->GetGroup(groups->IndexOfGroup(groupLeader)) : nullptr;
    if (!men || !group) return speed;
    // Starting from the own speed means the result can only be equal or lower: 260 beside a member
    // at 180 gives 180. Members that FindMan does not know are passed over and do not slow the
    // group.
    int32_t slowest = speed;
    auto consider = [&](int32_t memberId) {
        if (const Tzor_Man* m = men->FindMan(memberId)) slowest = std::min(slowest, m->speed);
    };
    consider(group->leaderId);
    for (size_t i = 0; i < group->members.size() && i < Tzor_Group::MaxMembers; ++i) consider(group->members[i]);
    return slowest;
}

void Tzor_Man::AnimateFrame(bool display) {
    // A period of zero switches the animation off.
    if (framePeriod == 0) return;
    uint32_t period = framePeriod;
    // Standing runs 50 ms slower than the stored period, so the usual 100 becomes 150. Walking
    // ignores the stored period and uses the one derived from the speed.
    if (action == Standing) period = framePeriod + 50u;
    else if (action == Walking) period = walkFramePeriod;
    else if (!display && action == Jumping) period = 50;
    else if (!display && action == Teleporting) period = framePeriod + 50u;
    // The unsigned difference stays right when the tick counter wraps. After a long pause only one
    // frame is advanced, because the clock restarts at the current tick.
    if (FrameTick - frameTick <= period) return;
    frameTick = FrameTick;
    if (++frame >= frameCount) frame = 0;
}

void Tzor_Man::AdvanceWalk(int32_t& px, int32_t& py, int32_t s) {
    const int32_t dx = destX - startX, dy = destY - startY;
    const float dist = std::sqrt(static_cast<float>(dx) * static_cast<float>(dx) + static_cast<float>(dy) * static_cast<float>(dy));
    const uint32_t e = FrameTick - moveStart;
    // Speed s covers s / 2000 units per millisecond along the straight line. For dx 300, dy 400
    // (distance 500), s 200 and 1000 ms the scale is 0.001, which moves the character 60 and 80
    // units from its start. The distance must not be zero, and StepWalk returns early in that
    // case.
    const double scale = static_cast<double>(e) / (static_cast<double>(dist) * 2000.0);
    int32_t nx = static_cast<int32_t>(std::trunc(static_cast<double>(dx * s) * scale + startX));
    int32_t ny = static_cast<int32_t>(std::trunc(static_cast<double>(dy * s) * scale + startY));
    // Keeps the sum of the computed coordinates even: (61, 80) becomes (62, 80). It runs before
    // the limits below, so the destination itself is reached exactly, whatever its parity.
    if ((nx + ny) % 2 != 0) ++nx;
    // Stops each axis at its destination once reached or passed. On an axis without movement one
    // of the two tests holds for any value, so a purely vertical walk also loses the extra unit
    // the parity step may have added.
    if ((destX >= startX && nx >= destX) || (destX <= startX && nx <= destX)) nx = destX;
    if ((destY >= startY && ny >= destY) || (destY <= startY && ny <= destY)) ny = destY;
    // The position only ever advances towards the destination.
    if (px <= destX) {
        if (nx >= px) px = nx;
    } else if (nx < px) {
        px = nx;
    }
    if (py <= destY) {
        if (ny >= py) py = ny;
    } else if (ny < py) {
        py = ny;
    }
}

void Tzor_Man::StepWalk(int32_t& px, int32_t& py, bool onMap) {
    const int32_t dx = destX - startX, dy = destY - startY;
    // A move of zero length ends here, before AdvanceWalk could divide by its distance.
    if (dx == 0 && dy == 0) return SetAction(Standing, 0, 8, 100);
    auto* role = find<Tzor_Role>();
    const bool own = IsOwn(*this);
    // A far move is finished in one frame, and the own character is credited a flat 1000 for it
    // instead of the real distance.
    if (FarMove(dx, dy)) {
        px = destX;
        py = destY;
        if (own && role) role->AddWalkedDistance(1000);
        return SetAction(Standing, 0, 8, 100);
    }
    // Kept for two later uses: stepping back out of a wall and measuring the distance covered in
    // this frame.
    const int32_t beforeX = px, beforeY = py;
    AdvanceWalk(px, py, GetGroupSpeed());
    // The race map scrolls with the own runner instead of waiting for the margins.
    if (onMap && own && role && role->aspectFlags[0] != 0)
        if (auto* map = find<Tzor_MapCtrl>()) map->CenterOn(px, py);
    const uint8_t kind = CurrentSceneKind();
    // A cell size of zero means there is no grid to test, and the check on c below also keeps it
    // out of the divisions.
    const int32_t c = WalkCellSize(kind);
    // Other players never stand inside a wall, whatever a late or stale move says.
    if (onMap && !own && !(role && role->gameMaster) && c != 0 && IsWalkCellBlocked(kind, px / c, py / c)) {
        // The character is moved on to its destination if that is free, otherwise back to where it
        // was before this step.
        const bool destBlocked = IsWalkCellBlocked(kind, destX / c, destY / c);
        px = destBlocked ? beforeX : destX;
        py = destBlocked ? beforeY : destY;
        // This works on x and y, which px and py refer to here because Step passes them whenever
        // onMap is true. It makes the destination equal to the position, so the arrival test below
        // holds as well.
        StopAndSnap();
    }
    if (px == destX && py == destY) SetAction(Standing, 0, 8, 100);
    if (own && role) {
        // Counts the ground gained after rounding and limits, so a frame without movement adds
        // nothing.
        const double mx = px - beforeX, my = py - beforeY;
        role->AddWalkedDistance(std::sqrt(mx * mx + my * my));
    }
}

void Tzor_Man::ReportGroupSpeed() {
    // A child that follows a grouped character keeps to the group's pace, told only when it changes.
    if (hasChild == 0) return;
    const int32_t pace = GetGroupSpeed();
    if (pace == reportedSpeed) return;
    reportedSpeed = pace;
    TellFollowers(*this, ManManagerHooks::FollowerEvent::GroupSpeed);
}

// The owner moves first and the followers are stepped afterwards, so they act on the position of
// this frame.
void Tzor_Man::Step() {
    AnimateFrame(false);
    ReportGroupSpeed();
    if (action == Walking) {
        StepWalk(x, y, true);
        if (IsOwn(*this))
            if (auto* men = find<Tzor_ManManager>()) {
                // Keeps the manager's copy of the own position in step with the walk.
                men->ownX = x;
                men->ownY = y;
            }
    } else if (action == Jumping) {
        StepJump();
    } else if (action == Teleporting) {
        StepTeleport();
    } else if (action == Circling && whirled) {
        StepWhirl();
    }
    // A speech stays for 2000 ms after speechStart and is cleared on the first step later than
    // that.
    if (!speech.empty() && FrameTick - speechStart > SpeechShownMs) speech.clear();
    try {
        TellFollowers(*this, ManManagerHooks::FollowerEvent::Step);
    } catch (const std::exception&) {
        // A failing follower must not stop its owner's step.
    }
    // The own glow runs on while its item is still carried, else it goes out and the server is told.
    if (glowKind != 0 && FrameTick - glowStart > glowDuration) {
        const ManManagerHooks& h = Tzor_ManManager::Hooks();
        if (!IsOwn(*this)) {
            // Another character's marker runs out by itself; the server renews it with a new one.
            ClearMarker();
        } else if (h.ownHoldsGlowItem && h.ownHoldsGlowItem()) {
            // Restarting the clock grants another full glowDuration, after which the item is
            // checked again. Without the hook the item counts as not carried.
            glowStart = FrameTick;
        } else {
            ClearMarker();
            if (h.sendRestOrStudy) h.sendRestOrStudy(1);
        }
    }
}

// Moves the display position only. Passing false to StepWalk leaves out map centring and the wall
// test, and neither jumps nor the followers' Step event are handled here.
void Tzor_Man::StepDisplay() {
    AnimateFrame(true);
    ReportGroupSpeed();
    if (action == Walking) StepWalk(displayX, displayY, false);
    else if (action == Circling && whirled) StepWhirl();
    if (!speech.empty() && FrameTick - speechStart > SpeechShownMs) speech.clear();
}

namespace {
// The own id and the own group's id, which no command addresses.
std::pair<int32_t, int32_t> OwnIds() {
    const auto* men = find<Tzor_ManManager>();
    const Tzor_Man* own = men ? men->OwnCharacter() : nullptr;
    // Zero stands for no own id or no own group; AddressedId skips the group comparison when the
    // group is zero.
    return {men ? men->ownId : 0, own ? own->groupLeader : 0};
}

int32_t AddressedId(const Tzor_Man& man) {
    // A grouped character is addressed through its leader: id 5000 in the group of 7000 gives
    // 7000. The result is -1 if that turns out to be the own character or the own group.
    const int32_t target = man.groupLeader != 0 ? man.groupLeader : man.id;
    const auto [ownId, ownGroup] = OwnIds();
    if (target == ownId || (ownGroup != 0 && target == ownGroup)) return -1;
    return target;
}
}  // namespace

int32_t Tzor_Man::GetTargetId() const {
    // Ids 100..300 are the server's staff figures.
    if ((id >= 100 && id <= 300) || IsOwn(*this) || StatusMarkKind() != 0) return -1;
    return AddressedId(*this);
}

int32_t Tzor_Man::GetInviteTargetId() const {
    // Only ungrouped characters can be invited, so the id returned is the character's own and
    // never a leader's.
    if (IsOwn(*this) || StatusMarkKind() != 0 || groupLeader != 0 || id == 0) return -1;
    return id;
}

void Tzor_Man::StartGlow(uint8_t code) {
    // Set before the code is checked, so an unknown code restarts the clock of a running glow
    // while leaving its duration and kind alone.
    glowStart = FrameTick;
    static constexpr int32_t Kinds[] = {0, 1, 1, 4, 3, 2};
    // The range check keeps the index inside Kinds; code 3, for example, selects kind 4.
    if (code >= 1 && code <= 5) {
        glowDuration = 1'000'000;
        glowKind = Kinds[code];
    }
}

void Tzor_Man::StartGlowFromItem(uint16_t item) {
    struct Glow {
        uint16_t item;
        uint32_t ms;
        int32_t kind;
    };
    static constexpr Glow Glows[] = {{37001, 600'000, 1}, {37002, 900'000, 1}, {37003, 900'000, 4},
                                     {37004, 900'000, 3}, {37005, 900'000, 2}, {37006, 300'000, 1}};
    glowStart = FrameTick;
    // An item not in the table changes neither duration nor kind. Item 37003 sets 900,000 ms, or
    // 15 minutes, and kind 4.
    for (const Glow& g : Glows)
        if (g.item == item) {
            glowDuration = g.ms;
            glowKind = g.kind;
        }
}
