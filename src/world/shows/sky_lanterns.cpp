/*
 * Keeps released lanterns in a fixed table of slots and animates them frame by frame until their
 * life runs out. AddLight fills a slot; StepAndDraw then advances each lantern, draws it when the
 * view allows, ages it and empties the slot at the end. DrawShadows and DrawTexts change nothing:
 * they use the shadow figure and screen points left by the latest StepAndDraw, so that call has to
 * come first for them to match the current view.
 */
#include "base/texthelpers.h"
#include "world/shows/sky_lanterns.h"

#include <algorithm>

#include "base/client_options.h"
#include "base/frametick.h"
#include "base/global.h"
#include "media/mainrole.h"
#include "media/zor_graph.h"
#include "media/zor_tpu_chin.h"
#include "world/scene_light.h"
#include "world/zor_man.h"
#include "world/zor_manmanager.h"
#include "world/zor_mapctrl.h"

namespace {

// Scene kinds counted as indoors: lanterns live longer there, are drawn with the full-size call
// and carry their texts at other heights.
bool Indoors(uint8_t kind) { return kind == 1 || kind == 6 || kind == 8; }

int32_t ShownBytes(const std::string& text, int32_t cap) {
    return std::clamp(static_cast<int32_t>(text.size()), 0, cap);
}

// Figure 0, which FigureOfItem gives for an unknown item, draws nothing here, though such a
// lantern still keeps its slot, glow and texts.
void DrawLanternFigure(int32_t figure, const Tfyx_AirLight& l, int32_t x, int32_t y, bool small,
                       Tzor_PlainPic& target) {
    auto* composer = find<Tmainrole>();
    if (!composer || figure == 0 || !target.Loaded) return;
    FigureDrawing f;
    f.x = x;
    f.y = y;
    f.kind = l.FAction;
    f.direction = l.FDir;
    f.frame = l.FFrame;
    f.figure = figure;
    f.drawShadow = false;
    if (small) composer->DrawFigureSmall(f, target, nullptr);
    else composer->DrawFigure(f, target, nullptr);
}

}  // namespace

// Without an own character ownMap stays -1, which no 16-bit FMap can equal, so no lantern is
// drawn.
SkyLanternView CurrentSkyLanternView() {
    SkyLanternView v;
    v.now = FrameTick;
    v.sceneKind = CurrentSceneKind();
    if (const auto* men = find<Tzor_ManManager>())
        if (const Tzor_Man* own = men->OwnCharacter()) v.ownMap = own->mapNumber;
    v.shown = ClientOption(SkyLanternsOption) != 0;
    return v;
}

int32_t Tfyx_AirLight::FigureOfItem(uint16_t item) {
    switch (item) {
        case 40497: return 42006;
        case 40498: return 42005;
        case 40499: return 42004;
        default: return 0;
    }
}

// The rise is one pixel per call, not per millisecond, so this must run once a frame; only the
// hover is timed.
void Tfyx_AirLight::Advance(uint32_t now, int32_t vx, int32_t vy) {
    if (FPhase == 1) {
        ++FRise;
        if (FRise > FRiseLimit) {
            FPhase = 2;
            FHoverTime = now;
        }
    } else if (FPhase == 2) {
        if (now - FHoverTime > FHoverLength) FPhase = 3;
    } else if (FPhase == 3) {
        ++FRise;
    }
    // With the limit of 250 the first climb ends at 251 and the hover holds that height, so the
    // middle band includes 251. The first step of the second climb, 252, brings the last shadow
    // and glow size.
    if (FRise < 150) {
        FShadowFigure = 66002;
        FGlowSize = 2;
    } else if (FRise <= 251) {
        FShadowFigure = 66003;
        FGlowSize = 3;
    } else {
        FShadowFigure = 66004;
        FGlowSize = 4;
    }
    // FOffsetX shifts the lantern and its glow but not the shadow, which stays at the release
    // point.
    FScreenX = FMapX - vx - FOffsetX;
    FScreenY = FMapY - vy - FRise;
    FShadowX = FMapX - vx;
    FShadowY = FMapY - vy + FShadowDY;
    FGlowX = FScreenX;
    FGlowY = FScreenY - (FFigure == 42005 ? 86 : 70);
}

bool Tfyx_AirLight::Age(uint32_t now) {
    if (now - FStartTime > FLifeLength) {
        FAlive = 0;
        return false;
    }
    // Frames run 0 to 6. Restarting the clock from now means a stall advances one frame rather
    // than catching up.
    if (now - FFrameTime > FFrameStep) {
        FFrame = FFrame >= 6 ? 0 : static_cast<uint8_t>(FFrame + 1);
        FFrameTime = now;
    }
    return true;
}

int32_t Tfyx_AirLightManager::AddLight(const std::string& sender, uint16_t item, const std::string& wish, int32_t y,
                                       int32_t x, uint32_t start, uint16_t map) {
    return AddLight(sender, item, wish, y, x, start, map, CurrentSceneKind());
}

int32_t Tfyx_AirLightManager::AddLight(const std::string& sender, uint16_t item, const std::string& wish, int32_t y,
                                       int32_t x, uint32_t start, uint16_t map, uint8_t sceneKind) {
    // The first empty slot up to FCount; with every one taken the oldest place, slot 0, is reused.
    int32_t slot = 0;
    // FCount is the highest index to scan, not a count: slot FCount stays empty until it reaches
    // LastSlot, so the loops include it.
    const int32_t last = std::min(FCount, LastSlot);
    bool found = false;
    for (int32_t i = 0; i <= last; ++i)
        if (!FLights[static_cast<size_t>(i)]) {
            slot = i;
            found = true;
            break;
        }
    if (!found) slot = 0;
    auto light = std::make_unique<Tfyx_AirLight>();
    light->FMapX = x;
    light->FMapY = y;
    light->FMap = map;
    light->FWish = wish;
    light->FSender = sender;
    light->FStartTime = start;
    light->FFrameTime = start;
    light->FLifeLength = Indoors(sceneKind) ? 60000 : 50000;
    light->FFigure = Tfyx_AirLight::FigureOfItem(item);
    // In a full table this destroys the lantern that held slot 0.
    FLights[static_cast<size_t>(slot)] = std::move(light);
    if (slot == FCount && FCount < LastSlot) ++FCount;
    return slot;
}

void Tfyx_AirLightManager::StepAndDraw(int32_t vx, int32_t vy) {
    StepAndDraw(vx, vy, CurrentSkyLanternView(), SceneFramePic);
}

void Tfyx_AirLightManager::StepAndDraw(int32_t vx, int32_t vy, const SkyLanternView& view, Tzor_PlainPic& target) {
    const int32_t last = std::min(FCount, LastSlot);
    const bool small = !Indoors(view.sceneKind);
    for (int32_t i = 0; i <= last; ++i) {
        auto& slot = FLights[static_cast<size_t>(i)];
        if (!slot) continue;
        Tfyx_AirLight& l = *slot;
        l.Advance(view.now, vx, vy);
        if (view.shown && view.ownMap == l.FMap) {
            DrawLanternFigure(l.FFigure, l, l.FScreenX, l.FScreenY, small, target);
            // Odd frames pass true, so the glow alternates as the frames run; the wrap from 6 to 0
            // gives two even frames in a row.
            DrawGlowAt(l.FGlowKind, (l.FFrame & 1) != 0, l.FGlowX, l.FGlowY, GlowBlend::Max);
        }
        // Ageing comes after drawing, so a lantern is still drawn on the frame that ends it. The
        // emptied slot is free for AddLight.
        if (!l.Age(view.now)) slot.reset();
    }
}

void Tfyx_AirLightManager::DrawShadows(int32_t vx, int32_t vy) {
    DrawShadows(vx, vy, CurrentSkyLanternView(), SceneFramePic);
}

void Tfyx_AirLightManager::DrawShadows(int32_t vx, int32_t vy, const SkyLanternView& view, Tzor_PlainPic& target) {
    if (!view.shown) return;
    const int32_t last = std::min(FCount, LastSlot);
    for (int32_t i = 0; i <= last; ++i) {
        const Tfyx_AirLight* l = FLights[static_cast<size_t>(i)].get();
        if (!l || l->FMap != view.ownMap) continue;
        // The rise is left out, so the shadow stays on the ground while the lantern climbs.
        DrawLanternFigure(l->FShadowFigure, *l, l->FMapX - vx, l->FMapY - vy + l->FShadowDY, false, target);
    }
}

void Tfyx_AirLightManager::DrawTexts(platform::Surface& back) { DrawTexts(CurrentSkyLanternView(), back); }

void Tfyx_AirLightManager::DrawTexts(const SkyLanternView& view, platform::Surface& back) {
    auto* font = find<Tzor_Chinese>();
    if (!font || !view.shown) return;
    const bool indoors = Indoors(view.sceneKind);
    const int32_t last = std::min(FCount, LastSlot);
    for (int32_t i = 0; i <= last; ++i) {
        const Tfyx_AirLight* l = FLights[static_cast<size_t>(i)].get();
        if (!l || !l->FAlive || l->FMap != view.ownMap) continue;
        if (!l->FWish.empty()) {
            const int32_t n = ShownBytes(l->FWish, 8);
            int32_t above = 108;
            if (!indoors) above = l->FFigure == 42004 ? 100 : l->FFigure == 42005 ? 113 : 108;
            else above = l->FFigure == 42005 || l->FFigure == 42006 ? 128 : 118;
            // Each byte short of 8 moves the start 3 pixels right to keep the text centred: 4
            // bytes start at FScreenX - 18.
            font->DrawTextToSurface(l->FScreenX - 30 + 3 * (8 - n), l->FScreenY - above, 0,
                                    static_cast<uint16_t>(l->FWishColour), 0, 128, 18, CutGbkWhole(l->FWish, 8), back, true);
        }
        if (!l->FSender.empty()) {
            const int32_t n = ShownBytes(l->FSender, 10);
            const int32_t above = l->FFigure == 42005 || l->FFigure == 42006 ? 23 : 33;
            font->DrawTextToSurface(l->FScreenX - 35 + 3 * (10 - n), l->FScreenY - above, 0,
                                    static_cast<uint16_t>(l->FSenderColour), 0, 128, 18, CutGbkWhole(l->FSender, 10), back,
                                    true);
        }
    }
}
