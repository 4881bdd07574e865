// How children appear: their place in the map's draw list, the figure (plain, mounted, in a boat), the
// whirl with which they leave and come back, the state icon and the name tag.
#include <algorithm>
#include <array>
#include <span>
#include <utility>

#include "base/client_options.h"
#include "base/errors.h"
#include "base/frametick.h"
#include "base/global.h"
#include "media/mainrole.h"
#include "media/zor_db_cachepic.h"
#include "media/zor_graph.h"
#include "media/zor_file.h"
#include "media/zor_tpu_chin.h"
#include "platform/surface.h"
#include "world/children/child_manager.h"
#include "world/children/child_services.h"
#include "world/children/kid_manager.h"
#include "world/map_drawlist.h"
#include "world/zor_manmanager.h"
#include "world/zor_mapctrl.h"

namespace {

constexpr uint16_t NameColour = 0xFFE0;

// A hook that is not set counts as "no".
bool Asked(const Hook<bool()>& h) { return h && h(); }

// The composer takes item numbers as signed 16-bit values.
std::array<int16_t, 3> WornLooks(const std::array<ChildWornItem, 3>& worn) {
    return {static_cast<int16_t>(worn[0].item), static_cast<int16_t>(worn[1].item), static_cast<int16_t>(worn[2].item)};
}

// Both ends of the range count as hidden. Without a manager or an own character the answer is
// false, so drawing goes on.
bool OwnOnHiddenMap() {
    const auto* men = find<Tzor_ManManager>();
    const Tzor_Man* own = men ? men->OwnCharacter() : nullptr;
    return own && own->mapNumber >= 17011 && own->mapNumber <= 17090;
}

// Gives 0 while there is no own character; the draw list then takes just children whose map is 0.
uint16_t SceneMapNumber() {
    const auto* men = find<Tzor_ManManager>();
    const Tzor_Man* own = men ? men->OwnCharacter() : nullptr;
    return own ? own->mapNumber : 0;
}

// Must stay a power of two, since RadixBuckets - 1 serves as the bit mask of a digit.
constexpr size_t RadixBuckets = 1024;

// A stable counting pass over the 10-bit digit at shift: from keeps its order among equal digits.
void SortByDigit(std::span<const uint64_t> from, std::span<uint64_t> to, int shift) {
    std::array<uint32_t, RadixBuckets> start{};
    for (const uint64_t k : from) ++start[k >> shift & (RadixBuckets - 1)];
    uint32_t sum = 0;
    // Turns the counts into start positions: counts 2, 0, 3 become 0, 2, 2. The exchange stores
    // the running sum and hands back the old count to be added.
    for (uint32_t& s : start) sum += std::exchange(s, sum);
    for (const uint64_t k : from) to[start[k >> shift & (RadixBuckets - 1)]++] = k;
}

}  // namespace

// ---- the draw list ----

void TDask_ChildManager::AddVisibleToDrawList(int32_t viewX, int32_t viewY, MapDrawList& list, uint8_t kind) const {
    int32_t left, right, bottom;
    if (kind == 0) {
        // The area reaches past the view on the left, right and bottom, so a figure whose position
        // is just outside still shows its overlapping part. The top has no margin.
        left = viewX - 45, right = viewX + 845, bottom = viewY + 630;
    } else if (kind == 1 || kind == 6 || kind == 8) {
        left = viewX - 60, right = viewX + 860, bottom = viewY + 660;
    } else {
        // In other scene kinds no child enters the list.
        return;
    }
    const uint16_t map = SceneMapNumber();
    // Key: depth, then x (both offset into 0..1023 from the visible area's corner), then the slot. The
    // keys are gathered in slot order and sorted by two stable counting passes (x, then depth), which
    // gives the order of the whole key without comparing: a full frame of children is sorted every frame.
    static_assert(920 <= RadixBuckets && 660 <= RadixBuckets, "the visible area must fit one digit a side");
    // The front part holds the keys and the part behind them is the scratch space of the sort. At
    // most slotCount keys are gathered, so twice that number fits both.
    visible_.resize(static_cast<size_t>(slotCount) * 2);
    size_t n = 0;
    for (int32_t i = 0; i < slotCount; ++i) {
        const TDask_ChildMan* c = children_[static_cast<size_t>(i)].get();
        // A hint to the processor only: the children lie scattered in memory, and the one eight
        // slots ahead is fetched early. The result does not depend on it.
        if (i + 8 < slotCount)
            if (const TDask_ChildMan* later = children_[static_cast<size_t>(i + 8)].get()) __builtin_prefetch(later);
        if (!c || c->map != map || !c->onMap) continue;
        if (c->x < left || c->x >= right || c->y < viewY || c->y >= bottom) continue;
        // Each part has its own 20-bit field. With viewX 1000 in scene kind 0, left is 955, so a
        // child in slot 7 at x 1000, 300 below the view's top, gets the fields 300, 45 and 7. The
        // range test above keeps both differences from going negative.
        visible_[n++] = static_cast<uint64_t>(c->y - viewY) << 40 | static_cast<uint64_t>(c->x - left) << 20 |
                        static_cast<uint64_t>(i);
    }
    const std::span<uint64_t> keys(visible_.data(), n), spare(visible_.data() + n, n);
    // The less significant digit has to go first, as the depth pass preserves its order among
    // equal depths. After two passes the result is back in keys.
    SortByDigit(keys, spare, 20);
    SortByDigit(spare, keys, 40);
    // The keys carry the place, so the sorted children are not looked up again.
    for (const uint64_t key : keys) {
        const int32_t slot = static_cast<int32_t>(key & 0xFFFFF);
        const int32_t x = static_cast<int32_t>(key >> 20 & 0xFFFFF) + left, y = static_cast<int32_t>(key >> 40) + viewY;
        list.AddSlot(MapDrawKind::Child, slot, x, y);
    }
}

// Finds the child through its parent's id and lists it at its boat position instead of its map
// position. The slot is returned even when the state keeps the child out of the list.
int32_t TDask_ChildManager::AddToSeaDrawList(int32_t parentId, MapDrawList& list) const {
    const int32_t slot = IndexOfChild(parentId + TDask_ChildMan::IdOffset);
    const TDask_ChildMan* c = GetChild(slot);
    if (c && c->state == 0) list.AddSlot(MapDrawKind::Child, slot, c->boatX, c->boatY);
    return slot;
}

// The list holds slots, not pointers, so a slot that no longer yields a child is skipped here and
// in the two methods below.
void TDask_ChildManager::DrawEntry(int32_t slot, int32_t viewX, int32_t viewY, Tzor_PlainPic& target) {
    if (TDask_ChildMan* c = GetChild(slot)) c->Draw(viewX, viewY, target);
}

void TDask_ChildManager::DrawMarkLayer(int32_t slot, int32_t viewX, int32_t viewY, platform::Surface& back) {
    if (TDask_ChildMan* c = GetChild(slot)) c->DrawStateIcon(viewX, viewY, back);
}

void TDask_ChildManager::DrawNameTags(int32_t slot, int32_t viewX, int32_t viewY, platform::Surface& back) {
    // Option 69 draws the names of characters and children on the map.
    if (ClientOption(ChildNamesOption) == 0) return;
    if (TDask_ChildMan* c = GetChild(slot)) DrawNameTagOf(*c, viewX, viewY, back);
}

// The cart form is used just for state 0 in carriage mode. The plain form draws nothing for a
// child with a cart.
void TDask_ChildManager::DrawNameTagOf(TDask_ChildMan& c, int32_t viewX, int32_t viewY, platform::Surface& back) {
    if (Asked(TheChildHooks().carriageMode) && c.state == 0) c.DrawNameTagInCart(viewX, viewY, back);
    else c.DrawNameTag(viewX, viewY, back);
}

// ---- the whirl ----

std::shared_ptr<Tzor_Mem8bit> TDask_ChildManager::LoadEffectPicture(const char* archivePath, const char* entryName) {
    // A missing entry, a failed load and a ClientError all end in null, so a missing effect
    // picture does not stop the fade itself.
    try {
        Tzor_MrgFile archive(archivePath);
        const int32_t entry = archive.IndexOf(entryName);
        if (entry < 0) return nullptr;
        auto pic = std::make_shared<Tzor_Mem8bit>();
        if (!pic->LoadFromMrg(archive, entry)) return nullptr;
        pic->SetKeyFlag(true);
        pic->SetKeyColour(0);
        return pic;
    } catch (const ClientError&) {
        return nullptr;
    }
}

// Mode 1 fades the child out and then starts its travel line, mode 2 fades it in, and mode 3 fades
// it out and removes it. StepFade carries the fade on from the values set here.
void TDask_ChildManager::StartFade(int32_t slot, int32_t mode) {
    TDask_ChildMan* c = GetChild(slot);
    if (!c) return;
    // Loaded at the first fade and then shared by all children of the manager. A failed load
    // leaves null, so the next fade tries again.
    if (!windPicture) windPicture = LoadEffectPicture("pic\\ItemNpc2.mrg", "wind");
    if (!whirlPicture) whirlPicture = LoadEffectPicture("pic\\KongFu3.mrg", "207");
    c->effectFlags |= TDask_ChildMan::FadeBit;
    c->effectStep = 0;
    // Both timers start now, so neither the first effect step nor the first turn happens at once.
    c->spinTick = c->effectStepTick = FrameTick;
    c->effectInterval = 100;
    c->effectMode = static_cast<uint8_t>(mode);
    if (mode == 1 || mode == 3) {
        // Fading out climbs from 0 in tens, fading in falls from 40; the level is handed to the
        // composer as the tint.
        c->effectLevel = 0;
        c->speed = 260;
        c->travelReportTick = FrameTick;
    } else if (mode == 2) {
        c->effectLevel = 40;
        // AddVisibleToDrawList skips children that are off the map, so this must be set at the
        // start for the fade-in to be seen.
        c->onMap = 1;
        const auto* men = find<Tzor_ManManager>();
        // A returning child takes its parent's speed; if the parent is not found, it keeps the
        // speed it had.
        if (const Tzor_Man* p = men ? men->FindMan(c->ParentId()) : nullptr) c->speed = p->speed;
    }
}

void TDask_ChildMan::StepFade() {
    // 255 is the end mark of a finished fade-out; from then on neither the steps nor the spin
    // advance.
    if (effectLevel == 255) return;
    if (FrameTick - effectStepTick > effectInterval) {
        ++effectStep;
        // Taken before the switch, because step 24 resets the counter and the last level change
        // still has to follow.
        const bool sixth = effectStep % 6 == 0;
        switch (effectMode) {
            case 1:
                if (effectStep == 24) {
                    effectStep = 0;
                    effectFlags &= static_cast<uint8_t>(~FadeBit);
                    if (auto* t = kidsvc::Travels()) t->StartLine(*this);
                }
                // Steps 6, 12 and 18 give 10, 20 and 30; at step 24 the sum reaches 40 and becomes
                // the end mark 255.
                if (sixth) effectLevel = effectLevel + 10 >= 40 ? 255 : static_cast<uint8_t>(effectLevel + 10);
                break;
            case 2:
                if (effectStep == 24) {
                    effectStep = 0;
                    effectFlags &= static_cast<uint8_t>(~FadeBit);
                }
                // From 40 the level falls to 30, 20, 10 and, at step 24, 0. The test keeps the
                // unsigned value from wrapping below zero.
                if (sixth) effectLevel = effectLevel >= 10 ? static_cast<uint8_t>(effectLevel - 10) : 0;
                break;
            case 3:
                if (effectStep == 24) {
                    effectStep = 0;
                    onMap = 0;
                    // The manager frees this child: nothing of it may be touched afterwards.
                    if (auto* kids = find<TDask_ChildManager>()) return kids->RemoveChild(id);
                    // Without a manager the child stays, but with onMap at 0 it no longer enters
                    // the draw list.
                    return;
                }
                if (sixth) effectLevel = effectLevel + 10 >= 40 ? 255 : static_cast<uint8_t>(effectLevel + 10);
                break;
            default: break;
        }
        effectStepTick = FrameTick;
    }
    // The spin has its own timer, so the figure turns about twice as often as the effect steps.
    // Direction 7 is followed by 0.
    if (FrameTick - spinTick > 50) {
        direction = static_cast<uint8_t>((direction + 1) % 8);
        spinTick = FrameTick;
    }
}

// ---- the figure ----

int32_t TDask_ChildMan::Pose() const {
    if (action == Walking) return 1;
    // A jump begins in pose 1 and changes to 7 once jumpPoseTime has passed. The unsigned
    // difference stays right when the tick counter wraps.
    if (action == Jumping)
        return static_cast<int32_t>(static_cast<uint32_t>(FrameTick - moveStart)) > jumpPoseTime ? 7 : 1;
    return 7;
}

// The tint depends on the item in the second equipment place alone; it is 10 for shichen values
// below 3 and otherwise 0.
int32_t TDask_ChildMan::LooksTint(int32_t shichen) const {
    return shownEquipment[1].item == 27068 && shichen < 3 ? 10 : 0;
}

void TDask_ChildMan::Draw(int32_t viewX, int32_t viewY, Tzor_PlainPic& target) {
    ChildHooks& h = TheChildHooks();
    // Carriage mode takes precedence over the boat. Outside it, a child with a cart or boat is
    // drawn in sea mode only.
    if ((cart == 0 && boat == 0) || Asked(h.carriageMode)) DrawBody(viewX, viewY, target);
    else if (Asked(h.seaMode)) DrawInBoat(viewX, viewY, target);
}

// The tint is either the one from LooksTint or, during a fade, the effect level. Without a
// composer nothing is drawn.
void TDask_ChildMan::DrawPlain(int32_t sx, int32_t sy, bool small, int32_t tint, Tzor_PlainPic& target) {
    auto* composer = find<Tmainrole>();
    if (!composer) return;
    RoleLooks looks;
    looks.model = figure;
    looks.action = Pose();
    looks.direction = direction;
    looks.frame = frame;
    looks.items = WornLooks(shownEquipment);
    looks.tint = tint;
    RoleDrawing d;
    d.x = sx;
    d.y = sy;
    d.drawShadow = true;
    if (small) composer->DrawRoleSmall(d, looks, target, &pointerHandle);
    else composer->DrawRole(d, looks, target, &pointerHandle);
}

void TDask_ChildMan::DrawMounted(int32_t sx, int32_t sy, bool small, int32_t tint, Tzor_PlainPic& target) {
    int32_t pose = Pose();
    // These two ranges are drawn without the mount while walking: 41500 in pose 1 goes to
    // DrawPlain, 42000 does not.
    const bool plainMount = pose == 1 && ((mountLooks >= 41000 && mountLooks <= 41999) ||
                                          (mountLooks >= 43000 && mountLooks <= 43999));
    if (plainMount || pose == 8 || pose == 9) return DrawPlain(sx, sy, small, tint, target);
    auto* composer = find<Tmainrole>();
    if (!composer) return;
    // Must follow the test above, which needs the unchanged pose. Mount 41500 at rest thus goes
    // from pose 7 to figure kind 2.
    if (mountLooks > 10000 && pose == 7) pose = 2;
    // Up to 10000 the number is a role model that replaces the child's own figure and still wears
    // its items. Larger numbers name a figure that is drawn without worn items.
    if (mountLooks <= 10000) {
        RoleLooks looks;
        looks.model = mountLooks;
        looks.action = pose;
        looks.direction = direction;
        looks.frame = frame;
        looks.items = WornLooks(shownEquipment);
        looks.tint = tint;
        RoleDrawing d;
        d.x = sx;
        d.y = sy;
        d.drawShadow = true;
        if (small) composer->DrawRoleSmall(d, looks, target, &pointerHandle);
        else composer->DrawRole(d, looks, target, &pointerHandle);
        return;
    }
    FigureDrawing f;
    f.x = sx;
    f.y = sy;
    f.tint = tint;
    f.frame = frame;
    f.direction = direction;
    f.kind = pose;
    f.figure = mountLooks;
    if (small) composer->DrawFigureSmall(f, target, &pointerHandle);
    else composer->DrawFigure(f, target, &pointerHandle);
}

void TDask_ChildMan::DrawBody(int32_t viewX, int32_t viewY, Tzor_PlainPic& target) {
    ChildHooks& h = TheChildHooks();
    // Drawing also drives the work animation, so it advances here only when a standing child is
    // drawn.
    if (action == Standing) TickWork();  // --- work animation ---
    const int32_t tint = LooksTint(kidsvc::Shichen());
    const int32_t sx = x - viewX, sy = y - viewY;
    const uint8_t kind = CurrentSceneKind();
    if (kind == 0) {
        // A fading child is drawn without its mount, with the fade level in place of the usual
        // tint and the whirl laid over it. Other effect flags without FadeBit leave it undrawn.
        if (effectFlags != 0) {
            if (effectFlags & FadeBit) {
                DrawPlain(sx, sy, true, effectLevel, target);
                DrawWhirl(sx, sy, target);
            }
        } else if (cart == 0 || state != 0) {
            if (riding) DrawMounted(sx, sy, true, tint, target);
            else DrawPlain(sx, sy, true, tint, target);
        } else if (Asked(h.carriageMode)) {
            // A child in a cart with state 0 appears in full size, unlike the small figure used
            // otherwise in this scene kind.
            if (riding) DrawMounted(sx, sy, false, tint, target);
            else DrawPlain(sx, sy, false, tint, target);
        }
        return;
    }
    // The same scene kinds for which AddVisibleToDrawList lists children; here SmallFigures
    // decides the size.
    if (kind != 1 && kind != 6 && kind != 8) return;
    if (OwnOnHiddenMap()) return;
    const bool small = kidsvc::SmallFigures();
    if (effectFlags == 0) {
        if (riding) DrawMounted(sx, sy, small, tint, target);
        else DrawPlain(sx, sy, small, tint, target);
    } else if (effectFlags & FadeBit) {
        DrawPlain(sx, sy, small, effectLevel, target);
        DrawWhirl(sx, sy, target);
    }
}

// Uses the boat position and the full-size figure, and leaves mount and fade aside. Every action
// but walking shows pose 7, so a jump has no first phase here.
void TDask_ChildMan::DrawInBoat(int32_t viewX, int32_t viewY, Tzor_PlainPic& target) {
    if (CurrentSceneKind() != 0) return;
    auto* composer = find<Tmainrole>();
    if (!composer) return;
    RoleLooks looks;
    looks.model = figure;
    looks.action = action == Walking ? 1 : 7;
    looks.direction = direction;
    looks.frame = frame;
    looks.items = WornLooks(shownEquipment);
    looks.tint = LooksTint(kidsvc::Shichen());
    RoleDrawing d;
    d.x = boatX - viewX;
    d.y = boatY - viewY;
    d.drawShadow = true;
    composer->DrawRole(d, looks, target, &pointerHandle);
}

void TDask_ChildMan::DrawWhirl(int32_t sx, int32_t sy, Tzor_PlainPic& target) {
    auto* kids = find<TDask_ChildManager>();
    if (!kids) return;
    // Steps 0 to 14 show fifteen frames of 200 rows from the whirl picture, steps 15 to 23 nine
    // frames of 120 rows from the wind picture. Step 16 starts at row 120. This fills the 24 steps
    // of StepFade, and a frame beyond the picture's height is skipped.
    if (effectStep <= 14) {
        const Tzor_Mem8bit* pic = kids->whirlPicture.get();
        const int32_t top = effectStep * 200;
        if (pic && top + 200 <= pic->Height) target.DrawRectAdditive(sx - 100, sy - 150, *pic, {0, top, 200, top + 200}, true);
    } else if (effectStep <= 23) {
        const Tzor_Mem8bit* pic = kids->windPicture.get();
        const int32_t top = (effectStep - 15) * 120;
        if (pic && top + 120 <= pic->Height) target.DrawRectAdditive(sx - 60, sy - 60, *pic, {0, top, 120, top + 120}, true);
    }
}

// ---- icon and tag ----

int32_t TDask_ChildMan::AdvanceStateIcon() {
    // -1 tells the caller that this state has no icon.
    if (state < 1 || state > 4) return -1;
    // The counter moves on when the icon is drawn, by one frame at most per call, however long the
    // pause was.
    if (FrameTick - iconTick > 240) {
        iconTick = FrameTick;
        ++iconFrame;
    }
    // The strip holds three frames: the counter wraps before it names a fourth.
    if (iconFrame >= 3 || iconFrame < 0) iconFrame = 0;
    return iconFrame;
}

void TDask_ChildMan::DrawStateIcon(int32_t viewX, int32_t viewY, platform::Surface& back) {
    const int32_t f = AdvanceStateIcon();
    if (f < 0) return;
    auto* cache = find<Tzor_CachePicDB>();
    if (!cache) return;
    static constexpr const char* Names[] = {"anm001", "anm014", "anm008", "anm012"};
    // A frame of 0 or more implies a state from 1 to 4, which keeps this index inside the four
    // names.
    const int32_t pic = cache->FindPic(Names[state - 1]);
    if (pic < 0) return;
    const int32_t sx = x - viewX, sy = y - viewY;
    const PicRect src{f * 64, 0, f * 64 + 64, 64};
    // The 64-pixel frame is scaled to 32 pixels in scene kind 0 and to 48 otherwise, centred on
    // the child's x and above its position.
    const PicRect dest = CurrentSceneKind() == 0 ? PicRect{sx - 16, sy - 120, sx + 16, sy - 88}
                                                 : PicRect{sx - 24, sy - 150, sx + 24, sy - 102};
    cache->DrawPicScaled(pic, back, dest, src, true);
}

// On false tx and ty are left unset, so the caller must not use them. The tag starts 40 left of
// and 90 above the child's position.
bool TDask_ChildMan::NameTagPoint(int32_t viewX, int32_t viewY, bool seaMode, int32_t& tx, int32_t& ty) const {
    if (cart != 0 || OwnOnHiddenMap()) return false;
    const int32_t px = seaMode ? boatX : x, py = seaMode ? boatY : y;
    tx = px - viewX - 40;
    ty = py - viewY - 118 + 28;
    return true;
}

bool TDask_ChildMan::NameTagPointInCart(int32_t viewX, int32_t viewY, int32_t& tx, int32_t& ty) const {
    // Below cart 501 the position is used as it is, without the view offset. A child at 300, 400
    // gets its tag at 260, 300; with cart 501 and the view at 200, 100 it is 60, 200.
    if (cart < 501) {
        tx = x - 40;
        ty = y - 118 + 18;
    } else {
        tx = x - viewX - 40;
        ty = y - viewY - 118 + 18;
    }
    return true;
}

void TDask_ChildMan::DrawNameTag(int32_t viewX, int32_t viewY, platform::Surface& back) {
    int32_t tx, ty;
    if (!NameTagPoint(viewX, viewY, Asked(TheChildHooks().seaMode), tx, ty)) return;
    if (auto* text = find<Tzor_Chinese>()) text->DrawTextToSurface(tx, ty, 0, NameColour, 0, 200, 15, name, back, true);
}

void TDask_ChildMan::DrawNameTagInCart(int32_t viewX, int32_t viewY, platform::Surface& back) {
    int32_t tx, ty;
    // The result needs no check, because both branches set the point and the method returns true
    // in either case.
    NameTagPointInCart(viewX, viewY, tx, ty);
    if (auto* text = find<Tzor_Chinese>()) text->DrawTextToSurface(tx, ty, 0, NameColour, 0, 200, 15, name, back, true);
}
