/*
 * Moves, animates and draws a ship on the sea map and handles clicks on it. Step advances the ship
 * by its velocity in fixed periods, carries the player's own character along and stops the ship at
 * the coast; SteerTo turns it and, for the boarded ship, sends the new course to the server. What
 * differs by ship type comes from constant tables. The boat manager holds what ships share, such
 * as the boarded ship, the light pictures and the siege equipment, and CheckContact and
 * UpdateGates scan its lists from within Step.
 */
#include "sea/dask_boat.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "base/errors.h"
#include "base/frametick.h"
#include "base/global.h"
#include "base/gbk.h"
#include "base/notices.h"
#include "sea/dask_boatmanager.h"
#include "sea/windows/dask_ctrlboat.h"
#include "sea/sea_base.h"
#include "sea/sea_geometry.h"
#include "media/mainrole.h"
#include "media/mmxutil.h"
#include "media/zor_graph.h"
#include "media/zor_tpu_chin.h"
#include "net/msgsender.h"
#include "platform/surface.h"
#include "world/zor_manmanager.h"
#include "world/zor_scene.h"

namespace {

// The drawing and deck data of a ship type. The offsets lead from the ship's position back to the
// top left corner of its figure, and frameTime is measured on the same clock as Step's tick.
struct BoatKind {
    int32_t picture;
    uint16_t frameTime;
    int16_t width, height, offsetX, offsetY;
    int32_t deck;
};
// Types 1..8.
constexpr std::array<BoatKind, 8> BoatKinds{{{20601, 400, 214, 114, 110, 55, 9903},
                                             {20602, 400, 214, 114, 110, 55, 9903},
                                             {20603, 500, 220, 224, 110, 120, 9902},
                                             {20604, 500, 220, 224, 110, 120, 9902},
                                             {20605, 600, 270, 224, 135, 130, 9902},
                                             {20606, 600, 270, 224, 135, 130, 9902},
                                             {20602, 400, 214, 114, 110, 55, 9903},
                                             {20601, 500, 214, 114, 110, 55, 0}}};

// Types start at 1 and the table at 0, so type 0 has to be refused before the subtraction. The
// constructor relies on this throw to reject a bad type.
const BoatKind& KindOf(uint8_t type) {
    if (type < 1 || type > BoatKinds.size()) throw RangeError("ship type " + std::to_string(type) + " outside 1..8");
    return BoatKinds[type - 1u];
}

// Bow offsets by direction 0..7: types 1, 2, 7, 8; types 3, 4; types 5, 6.
constexpr std::array<std::array<TDask_Boat::Offset, 8>, 3> BowOffsets{{
    {{{0, -34}, {-30, -25}, {-40, 0}, {-30, 25}, {0, 34}, {32, 20}, {40, 0}, {32, -20}}},
    {{{0, -50}, {-50, -43}, {-50, 0}, {-50, 43}, {0, 50}, {47, 30}, {50, 0}, {47, -30}}},
    {{{0, -66}, {-50, -48}, {-75, 0}, {-50, 48}, {0, 50}, {64, 35}, {75, 0}, {64, -35}}},
}};

// The ship control window shows that the player holds a crew job (not standby).
bool CrewHoldsJob() {
    // Without the window the player counts as standby, so Click lets him on deck.
    const auto* window = find<TDask_CtrlBoat>();
    return window && window->HoldsCrewJob();
}

int32_t BoatSceneNumber() {
    const auto* scene = find<Tzor_SceneCtrl>();
    return scene ? scene->sceneNumber : 0;
}

// A missing scene reads as kind 0, the one kind in which Draw shows ships.
uint8_t BoatSceneKind() {
    const auto* scene = find<Tzor_SceneCtrl>();
    return scene ? scene->sceneKind : 0;
}

// The siege map of the sea headquarters.
constexpr int32_t SiegeSeaMap = 9857;

}  // namespace

void TDask_BoatPointer::Click() { ship_.Click(); }

// Returns null for a null pointer as well as for an object that belongs to no ship.
TDask_Boat* ShipOf(Tzor_Object* underPointer) {
    auto* pointer = dynamic_cast<TDask_BoatPointer*>(underPointer);
    return pointer ? &pointer->Ship() : nullptr;
}

TDask_Boat::TDask_Boat(uint8_t t) {
    const BoatKind& k = KindOf(t);
    type = t;
    picture = k.picture;
    frameTime = k.frameTime;
    width = k.width;
    height = k.height;
    offsetX = k.offsetX;
    offsetY = k.offsetY;
}

int32_t TDask_Boat::DeckSceneOf(uint8_t type) { return KindOf(type).deck; }
int32_t TDask_Boat::BasePictureOf(uint8_t type) { return KindOf(type).picture; }

// Types outside 3..6 use the first group, so this does not throw. The mask wraps the direction: 9
// reads entry 1. Type 5 with direction 6 gives {75, 0}.
TDask_Boat::Offset TDask_Boat::BowPoint(uint8_t type, uint8_t direction) {
    const size_t group = type == 3 || type == 4 ? 1 : (type == 5 || type == 6 ? 2 : 0);
    return BowOffsets[group][direction & 7u];
}

bool TDask_Boat::BowBlocked() const {
    const Offset o = BowPoint(type, direction);
    const int32_t bx = x + o.dx, by = y + o.dy;
    // A bow point beyond the map edge counts as not blocked, and the ship's own position is then
    // not tested either. Step handles the edges at zero by itself.
    if (bx < 0 || bx >= sea::MapWidth || by < 0 || by >= sea::MapHeight) return false;
    return TDask_BoatManager::ShipBlockedAt(bx, by) || TDask_BoatManager::ShipBlockedAt(x, y);
}

// Goes into the figure's tint. Type 7 loses it once it sinks, type 8 keeps it in every state.
int32_t TDask_Boat::EffectValue() const {
    if (type == 8) return 10;
    if (type == 7 && state != Sinking) return 10;
    return 0;
}

// Gives the first of two neighbouring light pictures; DrawLight adds the lowest bit of lightFrame.
// Types 5 and 6 use slots 0 and 1, types 3 and 4 use 2 and 3, the others 4 and 5.
int32_t TDask_Boat::LightSlot() const {
    if (type == 5 || type == 6) return 0;
    if (type == 3 || type == 4) return 2;
    return 4;
}

bool TDask_Boat::IsNight() {
    const auto* scene = find<Tzor_SceneCtrl>();
    // Night spans the shichen 11, 0 and 1, across the turn of the day; without a scene the value 6
    // makes it day.
    const uint8_t s = scene ? scene->Shichen : 6;
    return s == 0 || s == 1 || s == 11;
}

// Rounds to the nearest whole point, where a plain cast would cut towards zero. In the default
// rounding mode halves go to the even number: 100.5 becomes 100, 101.5 becomes 102.
int32_t TDask_Boat::Stepped(int32_t at, int32_t velocity) {
    const float sum = static_cast<float>(at) + static_cast<float>(velocity) * StepScale;
    return static_cast<int32_t>(std::nearbyint(sum));
}

void TDask_Boat::AnimateFigure(uint32_t tick) {
    // A frameTime of 0 means a figure that stands still. The unsigned difference stays right when
    // the tick counter wraps.
    if (frameTime != 0 && tick - frameClock > frameTime) {
        if (++frame >= frameCount) frame = 0;
        frameClock = tick;
    }
}

void TDask_Boat::AnimateLight(uint32_t tick) {
    if (tick - lightClock > 150) {
        // lightFrameMax is itself a valid frame, unlike frameCount in AnimateFigure, which is one
        // past the last.
        if (++lightFrame > lightFrameMax) lightFrame = 0;
        lightClock = tick;
    }
}

void TDask_Boat::SetState(uint8_t s) {
    // Setting the same state again must not restart the animation; SteerTo sets Sailing on every
    // call.
    if (s != state) frame = 0;
    state = s;
}

bool TDask_Boat::Step(uint32_t tick) {
    // A tick earlier than the ship's clock is ignored; going on would make the unsigned difference
    // below huge.
    if (stepClock > tick) return false;
    const uint32_t elapsed = tick - stepClock;
    auto* men = find<Tzor_ManManager>();
    const int32_t own = men ? men->ownId : 0;
    // The test against 0 keeps a ship with id 0 from passing as our own when the manager is
    // missing. It also means men is not null wherever ownShip is true.
    const bool ownShip = own != 0 && id == own;
    if (ownShip && !contactReported)
        if (const Tzor_Man* me = men->OwnCharacter()) CheckContact(me->x, me->y);
    // Only our own ship triggers this, as one scan already covers all ships.
    if (ownShip && BoatSceneNumber() == SiegeSeaMap && side < 2) UpdateGates();
    if (state == Sailing) {
        if (destX == stepX && destY == stepY) {
            // The server's last move may have set the ship down where it ends: the owner stands on it.
            if (ownShip)
                if (Tzor_Man* me = men->OwnCharacter()) {
                    me->x = x;
                    me->y = y;
                }
            SetState(Idle);
            return true;
        }
        // At most one step is made per call. If three periods have passed, the ship moves once and
        // the clock ends two periods behind tick, so the next two calls each step again.
        if (elapsed >= StepPeriod) {
            stepX = Stepped(stepX, velocityX);
            stepY = Stepped(stepY, velocityY);
            // Exactly one period on: a late frame leaves the clock behind, so the next frame catches up.
            stepClock = tick - (elapsed - StepPeriod);
            x = stepX;
            y = stepY;
        }
        // Done on every call while sailing, not just after a step, so the character stays with the
        // ship between steps.
        if (ownShip)
            if (Tzor_Man* me = men->OwnCharacter()) {
                me->x = x;
                me->y = y;
            }
        if (x < 0 || y < 0) {
            // The drawn and the stepped position are reset together, or the next step would start
            // again from the negative value.
            if (x < 0) x = stepX = 0;
            if (y < 0) y = stepY = 0;
            SetState(Idle);
        }
        // At the coast the ship stops where it is; it keeps its course until the next move.
        if (BowBlocked()) velocityX = velocityY = 0;
    }
    // A sinking ship skips both animations, so its frame and light do not advance here.
    if (state == Sinking) return true;
    AnimateFigure(tick);
    AnimateLight(tick);
    return true;
}

// Sets the state and direction but neither destination nor velocity; Step sails by the values
// those fields already hold.
void TDask_Boat::SteerTo(int32_t tx, int32_t ty) {
    prevDestX = destX;
    prevDestY = destY;
    SetState(Sailing);
    direction = sea::Direction8(x, y, tx, ty);
    const auto* boats = find<TDask_BoatManager>();
    // Only the ship the player has boarded reports its course, and a target equal to the present
    // destination is not sent again.
    if (!boats || boats->boardedShip != this || (tx == prevDestX && ty == prevDestY)) return;
    // The request's fields are 16-bit: a point outside them is no place on the sea.
    if (tx < 0 || tx > 0xFFFF || ty < 0 || ty > 0xFFFF) return;
    const uint16_t h = sea::HeadingTo(direction, x, y, tx, ty);
    // Compared with the last heading sent, so small turns add up: after 100, a heading of 102 is
    // held back, but 103 is sent.
    if (std::abs(static_cast<int32_t>(h) - static_cast<int32_t>(heading)) < 3) return;
    heading = h;
    // The request is 7 bytes: heading, target x and target y as 16-bit words, then the direction.
    if (auto* sender = find<Tzor_MsgSender>())
        sender->SendShipCommand(16, sea::PackWordLE(h) + sea::PackWordLE(static_cast<uint16_t>(tx)) +
                                        sea::PackWordLE(static_cast<uint16_t>(ty)) + std::string(1, static_cast<char>(direction)));
    // The ship control window shows the ship sailing: "停泊" on its anchor.
    if (auto* window = find<TDask_CtrlBoat>()) {
        window->anchorToggle = 1;
        window->SetCommandHint(2, "停泊"_gbk);
    }
}

void TDask_Boat::Click() {
    auto* boats = find<TDask_BoatManager>();
    // Type 8 has no deck to go to; its deck entry in BoatKinds is 0.
    if (!boats || type == 8) return;
    if (BoatSceneNumber() == SiegeSeaMap && SeaSiegeBattle()) return;
    if (!boats->atSea || boats->boardedShip != this) return;
    // On his own ship the player may go on deck whatever his job; aboard another's ship a crew job
    // keeps him off it.
    if (id != TDask_BoatManager::OwnId() && CrewHoldsJob()) {
        notices::Notice("你不是待命人员，无法到甲板上"_gbk, 0);
    } else {
        boats->GoOnDeck();
    }
    // Reached after a refusal too, so the fires of a damaged ship are shown either way, and only
    // once.
    if (boats->damaged && !boats->damageFiresShown) boats->ShowDamageFires();
}

void TDask_Boat::Draw(int32_t viewX, int32_t viewY) {
    if (BoatSceneKind() != 0) return;
    auto* composer = find<Tmainrole>();
    if (composer) {
        FigureDrawing f;
        f.x = x - viewX;
        f.y = y - viewY;
        f.kind = state == Sailing ? 1 : (state == Idle || state == Sinking ? 2 : 0);
        f.tint = EffectValue();
        f.frame = frame;
        f.direction = direction;
        f.figure = picture;
        // The pointer object travels with the figure; ShipOf later turns such an object back into
        // its ship.
        composer->DrawFigure(f, SceneFramePic, static_cast<Tzor_Object*>(&pointer));
    }
    // Comes after the figure, so the light lies on top of it.
    if (IsNight() && state != Sinking) DrawLight(viewX, viewY);
}

void TDask_Boat::DrawLight(int32_t viewX, int32_t viewY) const {
    const auto* boats = find<TDask_BoatManager>();
    if (!boats) return;
    const size_t slot = static_cast<size_t>(LightSlot()) + (lightFrame & 1u);
    const Tzor_PlainPic* light = boats->lights[slot].get();
    if (!light || !light->Pixels) return;
    Tzor_PlainPic& target = SceneFramePic;
    if (!target.Pixels) return;
    const int32_t left = x - viewX - offsetX, top = y - viewY - offsetY;
    // The figure's rectangle, clipped to the screen and to what the light picture holds.
    const int32_t right = std::min({left + width, left + light->Width, std::min(target.Width, 800)});
    const int32_t bottom = std::min({top + height, top + light->Height, std::min(target.Height, 600)});
    const int32_t dx = std::max(left, 0), dy = std::max(top, 0);
    if (dx >= right || dy >= bottom) return;
    // The rectangle is in the light picture's own coordinates. A type 1 ship at screen x 50 has
    // left = 50 - 110 = -60; drawing starts at dx 0 and, with a light at least 214 wide, the
    // source runs from 60 to 214.
    const PicRect src{dx - left, dy - top, right - left, bottom - top};
    BlitMax(light->Pixels, target.Pixels, src, dx, dy, light->Pitch, target.Pitch);
}

void TDask_Boat::DrawName(int32_t viewX, int32_t viewY) const {
    auto* font = find<Tzor_Chinese>();
    if (!font || name.empty()) return;
    // Counts 8 pixels for each byte, so a two-byte GBK character takes 16. A 6-byte name is 48
    // wide and starts at 64 - 40 = 24 pixels left of the ship, which centres it.
    const int32_t w = 8 * static_cast<int32_t>(name.size());
    const int32_t nx = x - viewX - 64 + static_cast<int32_t>(std::floor((128 - w) / 2.0));
    const uint16_t colour = side > 1 ? 0xFC00 : 0xFFFF;
    font->DrawTextToSurface(nx, y - viewY - 20, 0, colour, 0, 200, 15, name, platform::BackSurface(), true);
}

// Looks for something near the given point and reports it to the server once. The sources are
// tried in order: zone mark, ships, NPC ships; the first hit ends the search.
void TDask_Boat::CheckContact(int32_t ox, int32_t oy) {
    if (type != 8 || contactReported) return;
    auto* boats = find<TDask_BoatManager>();
    if (!boats) return;
    // The upper bounds are exclusive: with ox 1000, x 940 counts as inside and 1060 does not.
    auto inBox = [&](int32_t px, int32_t py) { return px >= ox - 60 && px < ox + 60 && py >= oy - 40 && py < oy + 50; };
    bool found = false;
    int32_t px = 0, py = 0;
    if (side == 2 && boats->seaZoneMark) {
        if (boats->seaZoneMark->Contains(ox, oy)) found = true, px = ox, py = oy;
    }
    // The sea-base equipment keeps no contact regions of its own: the zone mark above stands for it.
    const TDask_Boat* boarded = boats->boardedShip;
    const bool sidesOnly = BoatSceneNumber() == SiegeSeaMap && SeaSiegeBattle();
    for (int32_t i = 0; !found && i < boats->boatTop; ++i) {
        const TDask_Boat* b = boats->BoatAt(i);
        if (!b || b == boarded || !inBox(b->x, b->y)) continue;
        // During the siege battle, ships on the boarded ship's own side make no contact.
        if (sidesOnly && boarded && b->side == boarded->side) continue;
        found = true;
        // For a ship the boarded ship's position is reported, for an NPC ship further down its own
        // position.
        px = boarded ? boarded->x : x;
        py = boarded ? boarded->y : y;
    }
    for (int32_t i = 0; !found && i < boats->npcTop; ++i) {
        const TDask_NpcBoat* n = boats->NpcBoatAt(i);
        if (n && inBox(n->x, n->y)) found = true, px = n->x, py = n->y;
    }
    // The request holds 16-bit coordinates. A point outside them returns with the flags unset, so
    // a later Step tries again.
    if (!found || px < 0 || px > 0xFFFF || py < 0 || py > 0xFFFF) return;
    if (auto* sender = find<Tzor_MsgSender>())
        sender->SendServiceRequest69(sea::PackWordLE(static_cast<uint16_t>(px)) + sea::PackWordLE(static_cast<uint16_t>(py)));
    // Both ships are marked, so neither reports the same contact again while its flag stands.
    if (boats->boardedShip) boats->boardedShip->contactReported = true;
    contactReported = true;
}

// A gate opens while at least one ship is in its zone, whichever side that ship is on, and closes
// when the zone is empty.
void TDask_Boat::UpdateGates() {
    auto* boats = find<TDask_BoatManager>();
    if (!boats) return;
    bool zone1 = false, zone2 = false;
    for (int32_t i = 0; i < boats->boatTop && !(zone1 && zone2); ++i) {
        const TDask_Boat* b = boats->BoatAt(i);
        if (!b) continue;
        const int32_t z = sea::GateZoneAt(b->x, b->y);
        if (z == 1) zone1 = true;
        if (z == 2) zone2 = true;
    }
    if (!TheSeaBaseState().facilitiesLoaded) return;
    // Clamped so that the loop cannot run past the equipment array.
    const int32_t count = std::clamp(boats->equipmentCount, 0, TDask_BoatManager::EquipmentCapacity);
    for (int32_t i = 0; i < count; ++i) {
        Tmirv_SeaZoneEqu* e = boats->equipment[static_cast<size_t>(i)].get();
        // The gates are recognised by their x alone: 5344 belongs to zone 1, 4816 to zone 2. Other
        // equipment is passed over.
        if (!e || (e->x != 5344 && e->x != 4816)) continue;
        const bool open = e->x == 5344 ? zone1 : zone2;
        if (open) {
            // Closed and open pictures come in pairs, 41195 with 41196 and 41197 with 41198. A
            // picture that already fits, or is none of the four, stays as it is, so calling this
            // every tick does no harm.
            if (e->picture == 41195) e->picture = 41196;
            else if (e->picture == 41197) e->picture = 41198;
        } else {
            if (e->picture == 41196) e->picture = 41195;
            else if (e->picture == 41198) e->picture = 41197;
        }
    }
}
