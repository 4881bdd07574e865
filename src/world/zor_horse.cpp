// The mount: it follows its owner like a follower car, walks up to be mounted when the own player clicks
// it, and then stays under its rider until the server dismounts him.
#include <string>

#include "base/frametick.h"
#include "base/gbk.h"
#include "base/global.h"
#include "media/mainrole.h"
#include "media/pixelview.h"
#include "media/zor_tpu_chin.h"
#include "player/zor_role.h"
#include "player/pet_services.h"
#include "world/zor_followers.h"
#include "world/zor_manmanager.h"
#include "world/zor_mapctrl.h"

namespace {

// The row index is the horse kind, so the order must not change. The role's mountKind counts from
// 1 and is looked up one lower.
constexpr std::array<HorseKindRow, HorseKinds> HorseTable{{
    {"汗血宝马", 34560, 1400, 20581, 1000},
    {"流云马", 51840, 800, 20582, 1000},
    {"乌孙马", 69120, 1000, 20583, 1000},
    {"黄鬃马", 86400, 1200, 20584, 1000},
    {"飞影马", 20000000, 1400, 20585, 1000},
    {"大宛马", 103680, 1600, 20586, 1000},
}};

// False as well while there is no character manager; nobody's horse then counts as the player's
// own.
bool HorseOfOwn(const Tzor_Man& owner) {
    const auto* men = find<Tzor_ManManager>();
    return men && men->ownId == owner.id;
}

void HorseText(int32_t x, int32_t y, uint16_t colour, int32_t width, std::string_view text, platform::Surface& back) {
    if (auto* font = find<Tzor_Chinese>()) font->DrawTextToSurface(x, y, 0, colour, 0, width, 15, text, back, true);
}

// Right and bottom edges exclusive, clipped to the surface.
void HorseBar(platform::Surface& back, int32_t left, int32_t top, int32_t right, int32_t bottom, uint16_t colour) {
    // An empty bar, such as growth or stamina at 0, draws nothing.
    if (right <= left || bottom <= top) return;
    FillView(back.View(), PicRect{left, top, right, bottom}, colour);
}

}  // namespace

// Returns null outside the table, so callers may pass -1, as DrawLabel does for a mountKind of 0.
const HorseKindRow* HorseKind(int32_t kind) {
    return kind >= 0 && kind < HorseKinds ? &HorseTable[static_cast<size_t>(kind)] : nullptr;
}

// The table holds UTF-8 and the drawn text is GBK, hence the conversion; an unknown kind gives an
// empty name.
std::string HorseKindName(int32_t kind) {
    const HorseKindRow* row = HorseKind(kind);
    return row ? platform::Utf8ToGbk(row->name) : std::string();
}

// An unknown kind leaves the horse as it was. A known one also fills the stamina to its maximum,
// so calling this again discards the stamina spent.
void Tzor_Horse::SetKind(int32_t k) {
    const HorseKindRow* row = HorseKind(k);
    if (!row) return;
    kind = k;
    name = HorseKindName(k);
    stamina = staminaMax = row->stamina;
    figure = row->figure;
}

void Tzor_Horse::TryMount() {
    if (!HorseOfOwn(*owner)) return;
    const FollowerHooks& h = TheFollowerHooks();
    if (owner->groupLeader != 0) {
        if (h.notice) h.notice("组队不可骑马"_gbk);
        return;
    }
    // A click while riding asks to dismount, so the cargo check below concerns mounting only.
    if (owner->riding) return RequestDismount();
    if (owner->cargo && owner->cargo->IsValuableCargo()) {
        if (h.notice) h.notice("保贵重镖无法骑马"_gbk);
        return;
    }
    StartMount();
}

// Aims at the owner's place of this moment; Step corrects the aim when he has moved on. Clearing
// rideRequestSent allows the new approach its one request.
void Tzor_Horse::StartMount() {
    destX = owner->x;
    destY = owner->y;
    startX = x;
    startY = y;
    moveStart = FrameTick;
    state = Coming;
    rideRequestSent = 0;
}

// Only sends the request: owner->riding and the horse's state stay as they are here.
void Tzor_Horse::RequestDismount() {
    if (auto& h = TheFollowerHooks(); h.sendHorseCommand) h.sendHorseCommand(2);
}

void Tzor_Horse::OpenNameForm() {
    if (!HorseOfOwn(*owner)) return;
    ThePetServices().OpenHorseNaming();
}

// Sets Following whatever the state was, so an approach to be mounted is broken off.
void Tzor_Horse::FollowTo(int32_t px, int32_t py) {
    const auto [count, slot] = owner->GetHorseSlot();
    const auto [placeX, placeY] = FollowerPlace(*owner, CurrentSceneKind(), count, slot, px, py);
    StartMove(placeX, placeY);
    state = Following;
}

void Tzor_Horse::Step() {
    // 20 above the owner's group speed, so that the horse can catch up with him.
    const int32_t f = owner->GetGroupSpeed() + 20;
    if (state == Following) {
        const WalkStep s = Advance(f);
        if (s == WalkStep::Ended) {
            state = Standing;
            return;
        }
        if (s == WalkStep::Arrived) state = Standing;
    } else if (state == Coming) {
        // With start and destination equal there is no way to walk, but the arrival check below
        // must still run to send the request.
        if (destX != startX || destY != startY) Advance(f, false);
        if (x == destX && y == destY) {
            // Each arrival starts a new leg from here, timed from this frame. If the owner has
            // left, the next leg leads to him.
            startX = x;
            startY = y;
            moveStart = FrameTick;
            if (owner->x == x && owner->y == y) {
                // One request per approach: the server's answer makes the owner ride.
                if (!rideRequestSent) {
                    rideRequestSent = 1;
                    if (auto& h = TheFollowerHooks(); h.sendHorseCommand) h.sendHorseCommand(1);
                }
            } else if (owner->action == Tzor_Man::Walking) {
                // A walking owner is met at his destination; aiming at his present place would
                // leave the horse trailing behind him.
                destX = owner->destX;
                destY = owner->destY;
            } else {
                destX = owner->x;
                destY = owner->y;
            }
        }
    } else if (state == Ridden) {
        // A ridden horse does not walk by itself; it takes over its rider's place and direction
        // every step.
        x = owner->x;
        y = owner->y;
        direction = owner->direction;
    }
    if (idleFramePeriod == 0) return;
    uint32_t period = idleFramePeriod;
    // The frame period shrinks as the speed grows. At a group speed of 100 a following horse uses
    // f = 120 and gets 26000 / 120 = 216, a ridden one 26000 / 100 = 260. The tests for a speed
    // above 0 prevent a division by zero.
    if (state == Following && f > 0) period = static_cast<uint32_t>(26000 / f);
    else if (state == Ridden && owner->action == Tzor_Man::Walking && owner->GetGroupSpeed() > 0)
        period = static_cast<uint32_t>(26000 / owner->GetGroupSpeed());
    Animate(period);
}

void Tzor_Horse::Draw(int32_t viewX, int32_t viewY, Tzor_PlainPic& target) {
    if (CurrentSceneKind() != 0) return;
    if (owner->StatusMarkKind() == 10 || owner->cart != 0) return;
    const uint8_t riderFigure = owner->GetFigure();
    // Under a rider with one of these figures the horse gets no picture of its own; without a
    // rider it is drawn as usual.
    if (owner->riding && ((riderFigure >= 20 && riderFigure <= 25) || (riderFigure >= 146 && riderFigure <= 151)))
        return;
    auto* composer = find<Tmainrole>();
    if (!composer) return;
    // A ridden horse moves its legs only while its rider walks, since its own state stays Ridden
    // throughout.
    const bool walking = state == Following || state == Coming || (state == Ridden && owner->action == Tzor_Man::Walking);
    const FigureDrawing f = FigureAt(viewX, viewY, walking, figure);
    composer->DrawFigureSmall(f, target, this);
}

void Tzor_Horse::DrawLabel(int32_t viewX, int32_t viewY, platform::Surface& back) {
    // Centres the name over the horse at 8 pixels per byte. A name of three Chinese characters has
    // 6 GBK bytes and starts 24 pixels to the left.
    const int32_t x0 = x - viewX - 4 * static_cast<int32_t>(name.size()), y0 = y - viewY - 118;
    HorseText(x0, y0, 0xFFE0, 200, name, back);
    // Other players' horses show the name only; the values below are for the owner.
    if (!HorseOfOwn(*owner)) return;
    HorseText(x0, y0 + 20, 0xFFFF, 200, "攻"_gbk + std::to_string(attack), back);
    HorseText(x0, y0 + 40, 0x07FF, 200, "Lf", back);
    int32_t w = 0;
    const auto* role = find<Tzor_Role>();
    const int32_t kindByte = role ? role->mountKind : 0;
    // Kind byte 5 is table row 4, whose bar is shown full whatever its growth.
    if (kindByte == 5) {
        w = 50;
    } else if (const HorseKindRow* row = HorseKind(kindByte - 1); row && row->growthMax != 0) {
        // The role's own value: the timed decay lowers it there, not in the horse's carried copy.
        const int64_t now = role ? role->mountGrowth : growth;
        // Scales the growth to a bar of 50 pixels, multiplying before dividing to keep the
        // fraction: 300 of 1000 gives 15, while dividing first would give 0. The 64-bit product
        // cannot overflow for 32-bit values.
        w = static_cast<int32_t>(now * 50 / static_cast<int64_t>(row->growthMax));
    }
    HorseBar(back, x0 + 18, y0 + 46, x0 + 18 + w, y0 + 49, 0x07FF);
    // A stamina maximum of 0 draws an empty bar.
    const int32_t s = staminaMax > 0 ? stamina * 50 / staminaMax : 0;
    // The colour follows the bar's length in pixels, not the raw stamina: of 1000, 700 gives 35
    // and green, 500 gives 25 and yellow, 300 gives 15 and red.
    HorseBar(back, x0, y0 + 56, x0 + s, y0 + 59, s > 33 ? 0x07E0 : s > 17 ? 0xFFE0 : 0xF800);
    HorseText(x0, y0 + 60, 0xFC00, 300, std::to_string(stamina) + "/" + std::to_string(staminaMax), back);
}
