// Follower cars (escort carts, passengers, companions, training masters) and the walk and placing that
// every follower shares.
#include <algorithm>
#include <cmath>

#include "base/bytes.h"
#include "base/frametick.h"
#include "base/gbk.h"
#include "base/global.h"
#include "base/random.h"
#include "media/mainrole.h"
#include "media/zor_tpu_chin.h"
#include "player/npc_data.h"
#include "player/zor_role.h"
#include "world/car_speech.h"
#include "world/man_util.h"
#include "world/zor_followers.h"
#include "player/pet_services.h"
#include "world/zor_manmanager.h"
#include "world/zor_mapctrl.h"

namespace {

using CarOffset = std::pair<int8_t, int8_t>;
// Per direction: n = 1; n = 2 slots 0, 1; n = 3 slots 0, 1, 2. Rows are used as listed, also where one
// is not the mirror image of its neighbour.
using CarOffsetRow = std::array<CarOffset, 6>;
// Pixel offsets from the followed point for scene kind 0. The outer index is the owner's
// direction, the inner one the column that FollowerOffset works out from count and slot.
constexpr std::array<CarOffsetRow, 8> CarWorldOffsets{{
    {{{0, 34}, {-17, 27}, {17, 27}, {-28, 28}, {0, 28}, {28, 28}}},
    {{{25, 25}, {11, 27}, {31, 11}, {6, 34}, {22, 22}, {34, 6}}},
    {{{34, 0}, {27, 17}, {22, -14}, {32, 18}, {28, -2}, {24, -14}}},
    {{{25, -25}, {31, -11}, {11, -17}, {34, -6}, {22, -22}, {6, -34}}},
    {{{0, -34}, {17, -27}, {-17, -27}, {28, -28}, {0, -28}, {-28, -28}}},
    {{{-25, -25}, {-11, -27}, {-31, -11}, {-6, -34}, {-22, -22}, {-34, -6}}},
    {{{-34, 0}, {-22, -14}, {-27, 15}, {-24, -14}, {-28, -2}, {-28, 18}}},
    {{{-25, 25}, {-31, 11}, {-11, 27}, {-34, 6}, {-22, 22}, {-6, 34}}},
}};
// The same layout for scene kinds 1, 6 and 8, with the followers standing further from the owner.
constexpr std::array<CarOffsetRow, 8> CarIndoorOffsets{{
    {{{0, 46}, {-20, 38}, {20, 38}, {-38, 38}, {0, 38}, {38, 38}}},
    {{{34, 34}, {16, 34}, {42, 16}, {8, 46}, {30, 30}, {46, 8}}},
    {{{46, 0}, {38, 20}, {30, -18}, {41, 25}, {38, -4}, {33, -21}}},
    {{{34, -34}, {42, -16}, {16, -34}, {46, -8}, {30, -30}, {8, -46}}},
    {{{0, -46}, {22, -38}, {-22, -38}, {38, -38}, {0, -38}, {-38, -38}}},
    {{{-34, -34}, {-16, -34}, {-42, -16}, {-8, -46}, {-30, -30}, {-46, -8}}},
    {{{-46, 0}, {-30, -16}, {-38, 22}, {-33, -21}, {-38, -4}, {-41, 25}}},
    {{{-34, 34}, {-42, 16}, {-16, 34}, {-46, 8}, {-30, 30}, {-8, 46}}},
}};

// Indexed by kind - 43001 in SetKind, so the ten entries must match the range 43001 to 43010
// there.
constexpr std::array<uint16_t, 10> CarCompanionFigures{10136, 10020, 10215, 10317, 10320,
                                                       10238, 10291, 10078, 10386, 10058};
// Kinds that get placement class 8. Their figure and name come from the NPC data and not from a
// table here.
constexpr std::array<int32_t, 11> CarMasterKinds{10119, 27018, 38041, 38050, 38083, 38374,
                                                 38458, 38554, 56011, 56323, 56410};

bool CarIn(int32_t v, int32_t lo, int32_t hi) { return v >= lo && v <= hi; }

// Two separate ranges of kinds share this list: entries 0 to 5 belong to 47085..47090 and entries
// 6 to 19 to 47147..47160. Changing the order would rename the convoys.
const std::array<const char*, 20> CarConvoyNames{
    "从西夏到大理的贵重镖车大队", "从西夏到华山山脚小茶店的贵重镖车大队", "从西夏到衡山山脚小茶店的贵重镖车大队",
    "从大理到华山山脚小茶店的贵重镖车大队", "从大理到衡山山脚小茶店的贵重镖车大队", "从大理到西夏的贵重镖车大队",
    "从京城到华山的贵重镖车大队", "从京城到衡山的贵重镖车大队", "从京城到西夏的贵重镖车大队",
    "从京城到大理的贵重镖车大队", "从华山到京城的贵重镖车大队", "从衡山到京城的贵重镖车大队",
    "从西夏到京城的贵重镖车大队", "从大理到京城的贵重镖车大队", "从华山到大理的贵重镖车大队",
    "从华山到西夏的贵重镖车大队", "从华山到衡山的贵重镖车大队", "从衡山到大理的贵重镖车大队",
    "从衡山到西夏的贵重镖车大队", "从衡山到华山的贵重镖车大队"};

// Puts the parts together as UTF-8 and converts once at the end: "大理" and "镖车队" give "到大理的镖车队" in
// GBK.
std::string CarRouteName(const char* destination, const char* size) {
    return platform::Utf8ToGbk(std::string("到") + destination + "的" + size);
}

// The route name of classes 1 and 2; empty for other kinds.
std::string CarRouteNameOf(int32_t kind) {
    static const char* const sizes[3] = {"镖车", "镖车队", "镖车大队"};
    // Three blocks of twelve kinds, one block per size. Kind 47050 gives i = 13, so destination 1
    // and size 1: "到华山山脚的镖车队".
    if (CarIn(kind, 47037, 47072)) {
        const int32_t i = kind - 47037;
        static const char* const dest[12] = {"大理", "华山山脚", "衡山山脚", "西夏", "华山山脚", "衡山山脚",
                                             "大理", "西夏", "衡山山脚", "大理", "西夏", "华山山脚"};
        return CarRouteName(dest[i % 12], sizes[i / 12]);
    }
    // Three blocks of eight in the same way. Kind 47131 gives i = 16, so destination 0 and size 2:
    // "到华山的镖车大队".
    if (CarIn(kind, 47115, 47138)) {
        const int32_t i = kind - 47115;
        static const char* const dest[8] = {"华山", "衡山", "西夏", "大理", "京城", "京城", "京城", "京城"};
        return CarRouteName(dest[i % 8], sizes[i / 8]);
    }
    // Stands outside both ranges and so needs its own case.
    if (kind == 47161) return CarRouteName("京城", "镖车大队");
    return {};
}

bool CarOwnedByOwn(const Tzor_Man& owner) {
    const auto* men = find<Tzor_ManManager>();
    return men && men->ownId == owner.id;
}

uint16_t CarOwnMap() {
    // A missing manager or own character gives map 0, which the map ranges tested in Draw do not
    // match.
    const auto* men = find<Tzor_ManManager>();
    const Tzor_Man* own = men ? men->OwnCharacter() : nullptr;
    return own ? own->mapNumber : 0;
}

void CarText(int32_t x, int32_t y, uint16_t colour, int32_t width, int32_t step, std::string_view text,
             platform::Surface& back) {
    if (auto* font = find<Tzor_Chinese>()) font->DrawTextToSurface(x, y, 0, colour, 0, width, step, text, back, true);
}

}  // namespace

FollowerHooks& TheFollowerHooks() {
    // Made on the first call and shared by all callers. The hooks may be empty, so the code here
    // tests each one before calling it.
    static FollowerHooks hooks;
    return hooks;
}

std::pair<int32_t, int32_t> FollowerOffset(uint8_t sceneKind, int32_t count, uint8_t direction, int32_t slot) {
    const std::array<CarOffsetRow, 8>* table = nullptr;
    if (sceneKind == 0) table = &CarWorldOffsets;
    else if (sceneKind == 1 || sceneKind == 6 || sceneKind == 8) table = &CarIndoorOffsets;
    // A scene kind without a table, or a count of 0 or less, puts the follower on the followed
    // point itself.
    if (!table || count <= 0) return {0, 0};
    // More than three followers use the layout for three, and a slot past the end takes the last
    // place, so several can share one offset.
    const int32_t n = std::min(count, 3);
    const int32_t s = std::clamp(slot, 0, n - 1);
    // The columns hold one place for n = 1, two for n = 2 and three for n = 3. In scene kind 0
    // with count 2, direction 2 and slot 1 the column is 2, which gives (22, -14).
    const int32_t column = n == 1 ? 0 : n == 2 ? 1 + s : 3 + s;
    const CarOffset o = (*table)[direction & 7][static_cast<size_t>(column)];
    return {o.first, o.second};
}

std::pair<int32_t, int32_t> FollowerPlace(const Tzor_Man& owner, uint8_t sceneKind, int32_t count, int32_t slot,
                                          int32_t x, int32_t y) {
    const auto [ox, oy] = FollowerOffset(sceneKind, count, owner.direction, slot);
    // Off the map on either side: the nearest map point (the free-cell search takes 16-bit points).
    auto* map = find<Tzor_MapCtrl>();
    // Without a known map size the limit is the largest 16-bit value.
    const int32_t maxX = map && map->mapWidth > 0 ? map->mapWidth - 1 : 65535;
    const int32_t maxY = map && map->mapHeight > 0 ? map->mapHeight - 1 : 65535;
    // Clamped before the cast, because a negative sum would wrap to a far point: x = 10 with an
    // offset of -28 becomes 0, not 65518.
    uint16_t px = static_cast<uint16_t>(std::clamp(x + ox, 0, std::min(maxX, 65535)));
    uint16_t py = static_cast<uint16_t>(std::clamp(y + oy, 0, std::min(maxY, 65535)));
    if (!map) return {px, py};
    if (sceneKind == 0 || sceneKind == 1) {
        map->FindFreeCellNear(px, py, 50);
    } else if (sceneKind == 6 || sceneKind == 8) {
        const auto* men = find<Tzor_ManManager>();
        const Tzor_Man* own = men ? men->OwnCharacter() : nullptr;
        // Whether the place can be reached is judged from the own character, and from the owner
        // only when there is no own character.
        const int32_t fromX = own ? own->x : owner.x, fromY = own ? own->y : owner.y;
        if (!map->KeepReachableInBuilding(px, py, static_cast<uint16_t>(std::clamp(fromX, 0, 65535)),
                                          static_cast<uint16_t>(std::clamp(fromY, 0, 65535))))
            if (const BuildingGrid* building = CurrentBuilding()) {
                // When no reachable place was found, the follower goes to the centre of the cell
                // that the search started from.
                const auto [cx, cy] = building->SnapToCellCentre(fromX, fromY);
                return {cx, cy};
            }
    }
    return {px, py};
}

// ---- the shared walk ----

void TFollowerBody::PlaceAt(int32_t px, int32_t py) {
    // Start, destination and position are made equal, so the next Advance finds no distance to
    // walk and reports Ended.
    x = destX = startX = px;
    y = destY = startY = py;
    moveStart = FrameTick;
}

void TFollowerBody::StartMove(int32_t px, int32_t py) {
    destX = px;
    destY = py;
    // The new move starts from where the follower stands now, even halfway through an older move.
    // Advance interpolates from this point and from moveStart, so all three must be set together.
    startX = x;
    startY = y;
    moveStart = FrameTick;
    direction = DirectionBetween(x, y, px, py);
}

void TFollowerBody::HaltHere() {
    // Drops the rest of the move but keeps the direction, so the follower goes on facing the way
    // it walked.
    destX = startX = x;
    destY = startY = y;
    moveStart = FrameTick;
}

// Works out the position from the start point and the time passed, not from the last step, so
// rounding does not add up over frames. The distance covered is e * f / 2000 pixels along the
// line. For a move of (300, 400) with f = 120 and e = 500 the length is 500, and the step is (18,
// 24), which is 30 pixels.
TFollowerBody::WalkStep TFollowerBody::Advance(int32_t f, bool jumpFar) {
    const int32_t dx = destX - startX, dy = destY - startY;
    // Returned before the division below, where a zero distance would make the scale zero.
    if (dx == 0 && dy == 0) return WalkStep::Ended;
    // The limits are -3000 to 2999 on each axis. Beyond them a caller that asked for jumpFar lands
    // on the destination at once; otherwise the follower walks the whole way.
    if (dx < -3000 || dx > 2999 || dy < -3000 || dy > 2999) {
        if (jumpFar) {
            x = destX;
            y = destY;
            return WalkStep::Ended;
        }
    }
    const uint32_t e = FrameTick - moveStart;
    const float d = std::sqrt(static_cast<float>(dx) * static_cast<float>(dx) + static_cast<float>(dy) * static_cast<float>(dy));
    const double scale = 2000.0 * static_cast<double>(d);
    // Widened to 64 bits, since the time multiplied by distance and speed can outgrow 32 bits.
    const int64_t fx = static_cast<int64_t>(dx) * f, fy = static_cast<int64_t>(dy) * f;
    int32_t nx = startX + static_cast<int32_t>(static_cast<double>(static_cast<int64_t>(e) * fx) / scale);
    int32_t ny = startY + static_cast<int32_t>(static_cast<double>(static_cast<int64_t>(e) * fy) / scale);
    // Keeps x + y even on the way: (18, 25) becomes (19, 25). The test against 0 also catches the
    // -1 that an odd negative sum gives.
    if ((nx + ny) % 2 != 0) ++nx;
    // Stops at the destination, both for a late frame and for the extra pixel added above. The
    // final point may therefore have an odd sum.
    nx = destX >= startX ? std::min(nx, destX) : std::max(nx, destX);
    ny = destY >= startY ? std::min(ny, destY) : std::max(ny, destY);
    // Only ever towards the destination: a step back (or, going left or up, a standstill) restarts the
    // move from where the follower stands.
    auto settle = [this](int32_t& pos, int32_t next, int32_t dest) {
        // The two directions differ on purpose of the test: with pos 100, a next value of 100 is
        // accepted when going right or down, but restarts the move when going left or up.
        const bool back = dest >= pos ? next < pos : next >= pos;
        if (!back) {
            pos = next;
            return;
        }
        startX = x;
        startY = y;
        moveStart = FrameTick;
    };
    settle(x, nx, destX);
    settle(y, ny, destY);
    // Arrived is reported on the step that reaches the destination, Ended when there was nothing
    // to walk or the follower jumped. Step treats the two differently.
    return x == destX && y == destY ? WalkStep::Arrived : WalkStep::Moving;
}

FigureDrawing TFollowerBody::FigureAt(int32_t viewX, int32_t viewY, bool walking, int32_t figure) const {
    FigureDrawing f;
    f.x = x - viewX;
    f.y = y - viewY;
    f.kind = walking ? 1 : 2;
    f.direction = direction;
    f.frame = frame;
    f.figure = figure;
    return f;
}

void TFollowerBody::Animate(uint32_t period) {
    // Moves on by one frame at most per call and only when more than the period has passed, so a
    // long pause does not skip frames.
    if (FrameTick - frameTick <= period) return;
    frameTick = FrameTick;
    if (++frame >= frameCount) frame = 0;
}

// ---- cars ----

bool IsValuableCargoKind(int32_t kind) {
    // Cuts across the placement classes of SetKind: 47161 is class 2 and 51051 is class 5, while
    // 51204 to 51209 share class 6 with 51283 to 51296 but are not included. The class cannot
    // replace this test.
    return CarIn(kind, 47085, 47090) || CarIn(kind, 47147, 47161) || kind == 51051 || CarIn(kind, 51283, 51296);
}

bool Tzor_Car::IsValuableCargo() const { return IsValuableCargoKind(kind); }

// The kind and the label colour are set for any value. A kind that matches no branch keeps the
// earlier class, figure and name, and an empty text also leaves the name alone.
void Tzor_Car::SetKind(int32_t k) {
    labelColour = 0xFFFF;
    kind = k;
    auto set = [this](int32_t cls, int32_t fig, std::string text) {
        placementClass = cls;
        figure = fig;
        if (!text.empty()) name = std::move(text);
    };
    if (CarIn(k, 47085, 47090) || CarIn(k, 47147, 47160)) {
        // Joins the two ranges into one index: 47090 gives 5, 47147 gives 6 and 47160 gives 19,
        // the last name in the list.
        const int32_t i = k <= 47090 ? k - 47085 : k - 47147 + 6;
        set(0, 42101, platform::Utf8ToGbk(CarConvoyNames[static_cast<size_t>(i)]));
    } else if (CarIn(k, 47037, 47060) || CarIn(k, 47115, 47130)) {
        set(1, 42101, CarRouteNameOf(k));
    } else if (CarIn(k, 47061, 47072) || CarIn(k, 47131, 47138) || k == 47161) {
        set(2, 42102, CarRouteNameOf(k));
    } else if (CarIn(k, 51019, 51030) || CarIn(k, 51313, 51320)) {
        set(3, 10517, "少妇"_gbk);
    } else if (CarIn(k, 51031, 51042) || CarIn(k, 51305, 51312)) {
        set(4, 10382, "富豪"_gbk);
    } else if (CarIn(k, 51043, 51054) || CarIn(k, 51297, 51304) || k == 51501) {
        set(5, 10398, "官绅"_gbk);
    } else if (CarIn(k, 51204, 51209) || CarIn(k, 51283, 51296)) {
        set(6, 10398, "有钱官绅"_gbk);
    } else if (CarIn(k, 43001, 43010)) {
        set(7, CarCompanionFigures[static_cast<size_t>(k - 43001)], {});
    } else if (std::find(CarMasterKinds.begin(), CarMasterKinds.end(), k) != CarMasterKinds.end() ||
               CarIn(k, 59000, 59100)) {
        // Stays -1, and the name stays as it was, when the NPC data or a full record for this kind
        // is not there.
        int32_t fig = -1;
        std::string text;
        if (const auto* data = find<Tzor_NpcData>()) {
            const uint16_t position = data->FindNpcDataIndex(static_cast<uint16_t>(k));
            // Position 0 is treated as not found. The size is checked before the record is read at
            // a fixed offset.
            if (position != 0 && position < data->base.size() && data->base[position].size() >= NpcRecordSize) {
                fig = bytes::GetU16(data->base[position], 25);
                text = data->NameAt(position);
            }
        }
        set(k >= 59000 ? 9 : 8, fig, std::move(text));
    }
}


void Tzor_Car::FollowTo(int32_t px, int32_t py) {
    // Holds the group's count first and this car's slot second, in the order FollowerPlace takes
    // them. The class decides which group the owner is asked about, so companions and masters are
    // spaced apart from the cars.
    std::pair<int32_t, int32_t> at;
    if (placementClass == 7) at = owner->GetCargoSlot();
    else if (placementClass == 8) at = owner->GetCompanionSlot();
    else if (placementClass == 9) at = owner->GetMasterSlot();
    else at = owner->GetFollowerCount();
    const auto [placeX, placeY] = FollowerPlace(*owner, CurrentSceneKind(), at.first, at.second, px, py);
    StartMove(placeX, placeY);
    moving = 1;
}

void Tzor_Car::Step() {
    // A car is given 20 more than the group's speed, which lets it close a gap to its owner. With
    // a group speed of 100, f is 120.
    const int32_t f = owner->GetGroupSpeed() + 20;
    if (moving) {
        const WalkStep s = Advance(f);
        // Leaves before the animation and the speech timer, which go on with the next call.
        if (s == WalkStep::Ended) {
            moving = 0;
            return;
        }
        if (s == WalkStep::Arrived) moving = 0;
    }
    // While walking, the frame period shrinks as the speed grows: f = 120 gives 216. The test f >
    // 0 guards the division and the unsigned cast. An idleFramePeriod of 0 turns off the walking
    // frames too.
    if (idleFramePeriod > 0) Animate(moving && f > 0 ? static_cast<uint32_t>(26000 / f) : idleFramePeriod);
    if (!speech.empty() && FrameTick - speechStart > 2000) speech.clear();
}

void Tzor_Car::Say(std::string_view text) {
    // A spoken line sits higher and further left than the name box the car starts with.
    speechDx = -83;
    speechDy = -118;
    speech = std::string(text);
    // Step clears the line once more than 2000 ticks have passed since this moment, so a new line
    // restarts the time.
    speechStart = FrameTick;
}

void Tzor_Car::Draw(int32_t viewX, int32_t viewY, Tzor_PlainPic& target) {
    auto* composer = find<Tmainrole>();
    if (!composer) return;
    const uint16_t ownMap = CarOwnMap();
    // Depends on the map of the own character, not the owner's, and a status mark of 10 on the
    // owner hides the car as well.
    if ((ownMap >= 17011 && ownMap <= 17090) || owner->StatusMarkKind() == 10) return;
    // A car whose owner is not shown remains visible to that owner's own client only.
    if (!owner->shown && !CarOwnedByOwn(*owner)) return;
    if (placementClass == 7 && owner->cart != 0) return;
    if (placementClass == 9 && (owner->cart != 0 || owner->ship != 0)) return;
    FigureDrawing f = FigureAt(viewX, viewY, moving, figure);
    f.tint = kind == 56322 ? 10 : 0;
    const uint8_t scene = CurrentSceneKind();
    // At tick 3500 the second is 3, so this is true. In scene kind 0, classes 0 and 6 use it to
    // change between the two drawers every second.
    const bool oddSecond = (FrameTick / 1000) % 2 == 1;
    if (scene == 0) {
        // Classes 0 to 2 appear only in scene kind 0 and on maps below 9000; the branch for the
        // other scene kinds turns them away too.
        if (placementClass <= 2 && ownMap >= 9000) return;
        // Plain: the basic drawer, never tinted.
        FigureDrawing plain = f;
        plain.tint = 0;
        if (placementClass == 1 || placementClass == 2) composer->DrawFigure(plain, target, this);
        else if ((placementClass == 0 || placementClass == 6) && !oddSecond) composer->DrawFigure(plain, target, this);
        else composer->DrawFigureSmall(f, target, this);
    } else if (scene == 1 || scene == 6 || scene == 8) {
        if (placementClass < 3) return;
        const FollowerHooks& h = TheFollowerHooks();
        // Without the hook the full-size drawer is used.
        if (h.smallFigures && h.smallFigures()) composer->DrawFigureSmall(f, target, this);
        else composer->DrawFigure(f, target, this);
    }
}

void Tzor_Car::DrawSpeech(int32_t viewX, int32_t viewY, platform::Surface& back) {
    if (speech.empty()) return;
    // The offsets were set by Say and are relative to the car's map point, so the text moves along
    // with the car.
    const int32_t left = x + speechDx - viewX, top = y + speechDy - viewY;
    CarText(left + 10, top + 8, 0x07FF, 128, 18, name, back);
    CarText(left + 6, top + 26, 0xFFFF, 168, 18, speech, back);
}

void Tzor_Car::DrawLabel(int32_t viewX, int32_t viewY, platform::Surface& back) {
    if (placementClass <= 2)
        if (const auto* role = find<Tzor_Role>()) {
            // Asked again on each draw, so the colour follows the wear. A level other than 0, 1 or
            // 2 leaves the last colour in place, which is white after SetKind.
            const int32_t wear = role->GetWearLevel(static_cast<uint16_t>(kind));
            if (wear == 0) labelColour = 0x07E0;
            else if (wear == 1) labelColour = 0xFFE0;
            else if (wear == 2) labelColour = 0xF800;
        }
    // The size counts GBK bytes, two for each Chinese character. Moving left by 4 pixels a byte
    // centres text that is 8 pixels wide per byte: "少妇" has 4 bytes and starts 16 pixels left of
    // the car.
    const int32_t length = static_cast<int32_t>(name.size());
    CarText(x - viewX - 4 * length, y - viewY - 118, labelColour, 200, 15, name, back);
}

void Tzor_Car::Talk() {
    TalkCar(*this, ClientRandom);
}

void Tzor_Car::OpenMercenaryWindow() {
    // Works only for the own player's class 7 companion and only while the owner has no cart, the
    // same condition under which Draw shows it. Otherwise nothing happens and no notice appears.
    if (placementClass != 7 || owner->cart != 0 || !CarOwnedByOwn(*owner)) return;
    const FollowerHooks& h = TheFollowerHooks();
    const auto* role = find<Tzor_Role>();
    if (!role || role->GetMercenaryKind() == 0) {
        if (h.notice) h.notice("目前无佣兵跟随,无法使用此指令"_gbk);
        return;
    }
    // Without the battle hook this passes false. The window is opened first and the request
    // follows, if its hook is set.
    ThePetServices().OpenOwnMercenary(h.battleExists && h.battleExists());
    if (h.sendPetRequest26) h.sendPetRequest26();
}
