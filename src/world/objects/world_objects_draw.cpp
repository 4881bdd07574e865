// World objects animate themselves once a frame and are drawn in the map's three passes.
#include "world/objects/world_objects.h"

#include <algorithm>

#include "base/client_options.h"
#include "base/gbk.h"
#include "base/global.h"
#include "media/zor_graph.h"
#include "media/zor_tpu_chin.h"
#include "platform/surface.h"
#include "ui/zor_cursor.h"
#include "ui/zor_menuhandler.h"
#include "world/scene_light.h"
#include "world/zor_manmanager.h"
#include "world/zor_mapctrl.h"
#include "world/zor_scene.h"

namespace {

// Advances each object's frame counters from a tick value, then turns those counters into source
// rectangles and picture choices when the object is drawn. AnimateWorldObject changes the state;
// DrawWorldObject paints into the shared scene picture and tests the pointer against it;
// DrawWorldObjectOverlay and DrawWorldObjectHoverText write straight to the back surface. Each of
// the four switches on the object's kind and leaves a kind it does not handle alone. Pictures,
// light patterns and offsets come from the single object table, and without it DrawWorldObject and
// the overlay draw nothing. Map coordinates become screen coordinates by subtracting the view's
// corner.
void WoStep(TDask_ItemNpc& o) {
    ++o.Frame;
    // A FrameCount of 0 or 1 keeps the object on frame 0, so a still picture needs no special
    // case.
    if (o.Frame >= o.FrameCount) o.Frame = 0;
}

void WoAnimateCampfire(TDask_ItemNpc& o, uint32_t now) {
    // The unsigned difference stays right when the tick counter wraps past its 32-bit end;
    // comparing now with a stored deadline would not. The other animations rely on the same form.
    if (now - o.LastFrameTick > o.FrameInterval) {
        WoStep(o);
        // The grill's frames run on their own count but share the fire's clock, so the two loops
        // may differ in length yet step together.
        ++o.SubFrame;
        if (o.SubFrame >= o.SubFrameCount) o.SubFrame = 0;
        o.LastFrameTick = now;
    }
    if (o.State <= 2) {
        // State 0 has frames 96 high, states 1 and 2 only 48. Frame 3 in state 1 gives the
        // rectangle 288, 0, 384, 48. Both rectangles are rebuilt on each call, not just on a step,
        // so a change of state shows without waiting for the interval.
        const int32_t h = o.State == 0 ? 96 : 48;
        o.SourceRect = {o.Frame * 96, 0, o.Frame * 96 + 96, h};
        o.SourceRect2 = {o.SubFrame * 144, 0, o.SubFrame * 144 + 144, 144};
    }
}

void WoAnimateWishTree(TDask_ItemNpc& o, uint32_t now) {
    // ShownNumber counts elapsed seconds here. At 300 the tree stops for good as far as this
    // function goes: no more steps, light changes or counting. The drawing code tests the same 300
    // to put its lights out, so the limits must change together.
    if (o.ShownNumber >= 300) return;
    if (now - o.LastFrameTick > o.FrameInterval) {
        WoStep(o);
        // Frame 0 comes up once per round, so the lights change once per full loop. The interval
        // chosen here then holds for the whole next round: 40 ticks a frame during a chase, 150
        // after a new pattern.
        if (o.Frame == 0) {
            if (auto* table = find<TDask_ItemNpcManager>()) {
                if (table->ChaseRunning) {
                    table->StepLightChase();
                    o.FrameInterval = 40;
                } else {
                    table->NewLightPattern();
                    o.FrameInterval = 150;
                }
            }
        }
        o.LastFrameTick = now;
    }
    // At most one second is added per call, and the clock restarts from now, so a long pause
    // between calls counts as a single second.
    if (now - o.LastSecondTick > 1000) {
        ++o.ShownNumber;
        o.LastSecondTick = now;
    }
}

void WoAnimateSandcastle(TDask_ItemNpc& o, uint32_t now) {
    // One clock paces both the closing effect and the rising number, at least 81 ticks a step.
    // While neither runs the clock is left alone.
    if (now - o.LastFrameTick < 81) return;
    if (o.Busy) {
        WoStep(o);
        // SubFrameCount serves as a step counter here, not as a length: counted from 0, the 22nd
        // step ends the effect. The fields are reset before the removal because the object may be
        // gone afterwards.
        ++o.SubFrameCount;
        if (o.SubFrameCount > 21) {
            o.Busy = false;
            o.Frame = 0;
            o.FrameCount = 15;
            o.SubFrameCount = 0;
            // The castle goes with its last step; nothing of it may be touched after this.
            if (auto* table = find<TDask_ItemNpcManager>()) table->RemoveObject(o.Id, TDask_ItemNpc::Sandcastle);
            return;
        }
        o.SourceRect = {0, o.Frame * 150, 150, o.Frame * 150 + 150};
        o.LastFrameTick = now;
    }
    if (o.ShownNumber != 0) {
        ++o.RiseOffset;
        o.LastFrameTick = now;
        // The number climbs one pixel a step and is cleared on the 41st, which takes at least 41 *
        // 81 = 3321 ticks. Zeroing ShownNumber is what stops both the climb and the text.
        if (o.RiseOffset > 40) o.RiseOffset = 0, o.ShownNumber = 0;
    }
}

}  // namespace

void AnimateWorldObject(TDask_ItemNpc& o, uint32_t now) {
    switch (o.Kind) {
        case TDask_ItemNpc::Campfire: return WoAnimateCampfire(o, now);
        case TDask_ItemNpc::WishTree: return WoAnimateWishTree(o, now);
        case TDask_ItemNpc::Sandcastle: return WoAnimateSandcastle(o, now);
        case TDask_ItemNpc::WorkArea:
            if (now - o.LastFrameTick > o.FrameInterval) {
                WoStep(o);
                o.LastFrameTick = now;
            }
            return;
        default: return;
    }
}

// ---- main pass ----

namespace {

// Keyed into the scene picture; the object becomes the one under the pointer where the pointer lies on a
// drawn pixel. A missing picture draws nothing.
void WoHitDraw(TDask_ItemNpc& o, const std::unique_ptr<Tzor_Mem8bit>& pic, int32_t x, int32_t y) {
    if (!pic || !pic->Loaded || !SceneFramePic.Loaded) return;
    SceneFramePic.DrawAndHitTest(static_cast<Tzor_Object*>(&o), SpriteHitX, SpriteHitY, x, y, *pic, true);
}

void WoHitDrawRect(TDask_ItemNpc& o, const std::unique_ptr<Tzor_Mem8bit>& pic, int32_t x, int32_t y,
                   const WorldObjectRect& r) {
    if (!pic || !pic->Loaded || !SceneFramePic.Loaded) return;
    const PicRect src{r.left, r.top, r.right, r.bottom};
    SceneFramePic.DrawRectAndHitTest(static_cast<Tzor_Object*>(&o), SpriteHitX, SpriteHitY, x, y, *pic, src, true);
}

// Variants count from 1, so 0 and anything past the list's end give null. A non-null result points
// at the slot, which may itself hold no picture; the drawing helpers check that.
template <size_t N>
const std::unique_ptr<Tzor_Mem8bit>* WoPick(const std::array<std::unique_ptr<Tzor_Mem8bit>, N>& list, int32_t oneBased) {
    if (oneBased < 1 || oneBased > static_cast<int32_t>(N)) return nullptr;
    return &list[static_cast<size_t>(oneBased - 1)];
}

int32_t WoDoubleHour() {
    const auto* scene = find<Tzor_SceneCtrl>();
    // Without a scene the answer is 6, an hour at which IsCampfireLightHour is false, so no
    // campfire glows.
    return scene ? scene->Shichen : 6;
}

void WoDrawCampfire(TDask_ItemNpc& o, TDask_ItemNpcManager::Pictures& p, int32_t sx, int32_t sy) {
    if (o.State <= 2) {
        // The 48-high pictures of states 1 and 2 are set 48 lower, so their bottom edge falls at
        // sy + 96, the same as the tall fire's.
        WoHitDrawRect(o, p.fires[o.State], sx, o.State == 0 ? sy : sy + 48, o.SourceRect);
        if (IsCampfireLightHour(WoDoubleHour())) AddObjectLight(o, o.Stage, sx + 45, sy + 60);
    }
    // The grill is drawn after the fire, hence over it, and in any state. Its rectangle is
    // refreshed only while State is at most 2, so above that it stands still.
    if (o.Variant != 255)
        if (const auto* grill = WoPick(p.grills, o.Variant)) WoHitDrawRect(o, *grill, sx - 20, sy - 30, o.SourceRect2);
}

void WoDrawWishTree(TDask_ItemNpc& o, TDask_ItemNpcManager::Pictures& p, int32_t sx, int32_t sy) {
    WoHitDraw(o, p.tree, sx, sy);
    if (o.ShownNumber < 300) AddObjectLight(o, 3, sx + 105, sy + 310);
    WoHitDraw(o, p.snowmen[4], sx - 80, sy + 210);
    WoHitDraw(o, p.snowmen[3], sx + 160, sy + 210);
}

void WoDrawSandcastle(TDask_ItemNpc& o, TDask_ItemNpcManager::Pictures& p, int32_t sx, int32_t sy) {
    if (o.Variant < 1 || o.Variant > 3) return;
    // Stages up to 2 share the first picture, then each stage moves on by one until the fifth:
    // stage 3 gives 2, stage 5 gives 4, stage 6 and above give 5.
    const int32_t picture = o.Stage <= 2 ? 1 : std::min<int32_t>(o.Stage - 1, 5);
    WoHitDraw(o, p.castles[o.Variant - 1][static_cast<size_t>(picture - 1)], sx, sy);
}

void WoDrawWorkArea(TDask_ItemNpc& o, TDask_ItemNpcManager::Pictures& p, const TDask_ItemNpcManager& table,
                    int32_t sx, int32_t sy) {
    // Each row holds two x, y pairs that place the second and third copies relative to the first.
    // Decoration values above 5 use row 5.
    const auto& d = table.DecorationOffsets[std::min<size_t>(o.Decoration, 5)];
    const int32_t xs[3] = {sx, sx + d[0], sx + d[2]}, ys[3] = {sy, sy + d[1], sy + d[3]};
    // State picks the kind of work area here: one tree, or three fish, ores or seeds. Other values
    // draw nothing.
    switch (o.State) {
        case 1:
            if (const auto* tree = WoPick(p.trees, o.Variant)) WoHitDraw(o, *tree, sx, sy);
            return;
        case 2: {
            const int32_t f = o.Frame;
            // Three fish pictures take turns over the frames: 0 and 3 use the first, 1 and 4 the
            // second, 2 and 5 the third. The row cut from the picture still follows the full frame
            // number, so frame 4 reads rows 384 to 480 of the second.
            const auto& fish = (f == 1 || f == 4) ? p.fish[1] : (f == 2 || f == 5) ? p.fish[2] : p.fish[0];
            for (int i = 0; i < 3; ++i) WoHitDrawRect(o, fish, xs[i], ys[i], {0, f * 96, 48, f * 96 + 96});
            return;
        }
        case 3:
            if (const auto* ore = WoPick(p.ores, o.Variant))
                for (int i = 0; i < 3; ++i) WoHitDrawRect(o, *ore, xs[i], ys[i], {0, o.Frame * 48, 96, o.Frame * 48 + 48});
            return;
        case 4:
            if (const auto* seed = WoPick(p.seeds, o.Variant))
                for (int i = 0; i < 3; ++i) WoHitDraw(o, *seed, xs[i], ys[i]);
            return;
        default: return;
    }
}

// ---- onto the back surface ----

// The whole back surface as a picture to blit into, cut to `rows` rows.
Tzor_PlainPic WoBack(platform::Surface& back, int32_t rows) {
    Tzor_PlainPic target;
    const platform::PixelView v = back.View();
    // An empty view leaves the picture unloaded, which both blit helpers test before drawing. The
    // row limit does the clipping: an effect starting at row 480 under a limit of 490 shows ten
    // rows.
    if (!v.Empty()) target.Borrow(v.pixels, std::min(v.width, 800), std::min(v.height, rows), v.pitch);
    return target;
}

// Added with saturation, key pixels skipped, cut at screen row 490.
void BlitObjectEffect(platform::Surface& back, const Tzor_MemSur* pic, int32_t x, int32_t y, const WorldObjectRect& r) {
    if (!pic || !pic->Loaded) return;
    Tzor_PlainPic target = WoBack(back, 490);
    if (!target.Loaded) return;
    target.DrawRectAdditive(x, y, *pic, {r.left, r.top, r.right, r.bottom}, true);
}

void BlitObjectPicture(platform::Surface& back, const Tzor_MemSur* pic, int32_t x, int32_t y) {
    if (!pic || !pic->Loaded) return;
    Tzor_PlainPic target = WoBack(back, 600);
    if (!target.Loaded) return;
    target.Draw(x, y, *pic, true);
}

void WoDrawWishTreeLights(TDask_ItemNpc& o, const TDask_ItemNpcManager& table, platform::Surface& back, int32_t sx,
                          int32_t sy) {
    const auto& p = table.pictures;
    // The first light is an additive glow shown on every frame but 0, so it blinks off once per
    // round. It is handled apart from the lit list, which is why number 1 is skipped below.
    if (o.Frame != 0 && p.lights[0])
        BlitObjectEffect(back, p.lights[0].get(), sx + table.LightOffsetX[0], sy + table.LightOffsetY[0],
                         {0, 0, p.lights[0]->Width, p.lights[0]->Height});
    for (int32_t n : table.LitLights) {
        if (n < 2 || n > TDask_ItemNpcManager::LightCount) continue;  // numbers past 39 are not drawn
        const size_t i = static_cast<size_t>(n - 1);
        BlitObjectPicture(back, p.lights[i].get(), sx + table.LightOffsetX[i], sy + table.LightOffsetY[i]);
    }
}

void WoDrawCastleNumber(TDask_ItemNpc& o, const TDask_ItemNpcManager& table, platform::Surface& back, int32_t sx,
                        int32_t sy) {
    auto* font = find<Tzor_Chinese>();
    const int32_t n = o.ShownNumber;
    if (font && n != 0) {
        // RiseOffset lifts the text: at 10 it stands at sy + 60. Gains of 20 or more use the
        // larger font in cyan, smaller gains green, and losses red with the minus sign that
        // to_string supplies.
        const int32_t x = sx + 57, y = sy - o.RiseOffset + 70;
        if (n >= 20) font->DrawText24ToSurface(x, y, 0, 0x07FF, 0, 200, 20, "+" + std::to_string(n), back, true);
        else if (n >= 1) font->DrawTextToSurface(x, y, 0, 0x07E0, 0, 200, 20, "+" + std::to_string(n), back, true);
        else font->DrawTextToSurface(x, y, 0, 0xF800, 0, 200, 20, std::to_string(n), back, true);
    }
    if (o.Busy)
        for (size_t i : {size_t{0}, size_t{1}, size_t{2}})
            BlitObjectEffect(back, table.pictures.castleEffects[i].get(), sx + 80, sy + 40, o.SourceRect);
}

}  // namespace

// Hours 10, 11, 0, 1 and 2 are one unbroken run across the wrap of the twelve double hours.
bool IsCampfireLightHour(int32_t h) { return h == 0 || h == 1 || h == 2 || h == 10 || h == 11; }

void AddObjectLight(const TDask_ItemNpc& o, int32_t size, int32_t cx, int32_t cy) {
    // Campfires pass their Stage as the size unchecked, so this test is what makes a stage outside
    // 1 to 4 cast no light.
    if (size < 1 || size > 4) return;
    // Only the map the player stands on is lit (not a map shown while he is elsewhere).
    const auto* scene = find<Tzor_SceneCtrl>();
    const auto* men = find<Tzor_ManManager>();
    const Tzor_Man* own = men ? men->OwnCharacter() : nullptr;
    if (!scene || !own || own->mapNumber != scene->sceneNumber) return;
    // Odd and even frames choose between two forms of the glow, so the light flickers in step with
    // the object's animation.
    DrawGlowAt(size, (o.Frame & 1) != 0, cx, cy, GlowBlend::Max);
}

// A stall: its carpet's picture (not clickable: the owner's character is) and the sign board over it.
void WoDrawStall(TDask_ItemNpc& o, TDask_ItemNpcManager::Pictures& p, int32_t sx, int32_t sy, int32_t viewX, int32_t viewY) {
    if (!SceneFramePic.Loaded) return;
    if (const auto* pic = WoPick(p.stalls, o.Variant); pic && *pic && (*pic)->Loaded) SceneFramePic.Draw(sx, sy, **pic, true);
    // The board has its own map position, independent of the carpet's, so the view is subtracted
    // here again. Only 0, 0 means no board; one zero coordinate still draws it.
    if ((o.SignX != 0 || o.SignY != 0) && p.stallSign && p.stallSign->Loaded)
        SceneFramePic.Draw(o.SignX - viewX, o.SignY - viewY, *p.stallSign, true);
}

void DrawWorldObject(TDask_ItemNpc& o, int32_t viewX, int32_t viewY) {
    auto* table = find<TDask_ItemNpcManager>();
    if (!table) return;
    auto& p = table->pictures;
    const int32_t sx = o.X - viewX, sy = o.Y - viewY;
    // The pointer position must be stored before the switch, since the hit-testing helpers read it
    // from these shared variables. With no menu handler the previous values stay in use.
    if (const auto* windows = find<Tzor_MenuHandler>()) SpriteHitX = windows->pointerX, SpriteHitY = windows->pointerY;
    switch (o.Kind) {
        case TDask_ItemNpc::Campfire: return WoDrawCampfire(o, p, sx, sy);
        case TDask_ItemNpc::WishTree: return WoDrawWishTree(o, p, sx, sy);
        case TDask_ItemNpc::Sandcastle: return WoDrawSandcastle(o, p, sx, sy);
        case TDask_ItemNpc::WorkArea: return WoDrawWorkArea(o, p, *table, sx, sy);
        case TDask_ItemNpc::Stall: return WoDrawStall(o, p, sx, sy, viewX, viewY);
        default: return;
    }
}

namespace {

// The stall's title over it while names are shown (the option, or Ctrl held). Only a portable stall
// carries its owner's name; a street stall's owner stands by it with his own name.
void WoDrawStallTitle(const TDask_ItemNpc& o, platform::Surface& back, int32_t sx, int32_t sy) {
    const MapCtrlHooks& h = Tzor_MapCtrl::Hooks();
    // The hook may be unset, so it is tested before it is called.
    const bool names = ClientOption(ShowAllLabelsOption) != 0 || (h.ctrlKeyHeld && h.ctrlKeyHeld());
    auto* font = find<Tzor_Chinese>();
    if (!names || !font || o.OwnerName.empty()) return;
    font->DrawTextToSurface(sx + 110, sy - 70, 0, 0xFFE0, 0, 200, 15, o.OwnerName + " " + "的摊位"_gbk, back, true);
}

}  // namespace

void DrawWorldObjectOverlay(TDask_ItemNpc& o, int32_t viewX, int32_t viewY, platform::Surface& back) {
    const auto* table = find<TDask_ItemNpcManager>();
    if (!table) return;
    const int32_t sx = o.X - viewX, sy = o.Y - viewY;
    // From 300 on a wish tree matches none of these branches and gets no overlay.
    if (o.Kind == TDask_ItemNpc::WishTree && o.ShownNumber < 300) WoDrawWishTreeLights(o, *table, back, sx, sy);
    else if (o.Kind == TDask_ItemNpc::Sandcastle) WoDrawCastleNumber(o, *table, back, sx, sy);
    else if (o.Kind == TDask_ItemNpc::Stall) WoDrawStallTitle(o, back, sx, sy);
}

void DrawWorldObjectHoverText(TDask_ItemNpc& o, int32_t viewX, int32_t viewY, platform::Surface& back) {
    auto* font = find<Tzor_Chinese>();
    // Returning here also skips the cursor change for campfires, not just the text.
    if (!font) return;
    const int32_t sx = o.X - viewX, sy = o.Y - viewY;
    constexpr uint16_t Yellow = 0xFFE0, Magenta = 0xF81F;
    switch (o.Kind) {
        case TDask_ItemNpc::Campfire:
            font->DrawTextToSurface(sx + 25, sy + 90, 0, Yellow, 0, 200, 20, "营火堆"_gbk, back, true);
            // Only mode 51 is switched, to 52; a cursor in another mode keeps it while over the
            // fire.
            if (auto* cursor = find<Tzor_Cursor>(); cursor && cursor->mode == 51) cursor->SetMode(52);
            return;
        case TDask_ItemNpc::WishTree:
            font->DrawTextToSurface(sx + 70, sy + 330, 0, Yellow, 0, 200, 20, "圣诞许愿树"_gbk, back, true);
            return;
        case TDask_ItemNpc::Sandcastle:
            font->DrawTextToSurface(sx + 24, sy + 85, 0, Magenta, 0, 200, 20, o.Name, back, true);
            // For a sandcastle State is the percentage itself, so 45 is shown as 45%, while for
            // campfires and work areas it selects pictures.
            font->DrawTextToSurface(sx + 24, sy + 105, 0, Yellow, 0, 200, 20,
                                    "完成度:"_gbk + std::to_string(o.State) + "%", back, true);
            return;
        case TDask_ItemNpc::WorkArea:
            font->DrawTextToSurface(sx + 32, sy + 25, 0, Yellow, 0, 200, 20, o.Name, back, true);
            return;
        default: return;
    }
}
