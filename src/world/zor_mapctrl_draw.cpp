#include "world/zor_mapctrl.h"

#include "base/global.h"
#include "media/zor_graph.h"
#include "platform/surface.h"
#include "world/emotes.h"
#include "world/man_draw.h"
#include "world/vosk_draw.h"
#include "world/zor_manmanager.h"

void AddVisibleMen(const Tzor_ManManager& men, MapDrawList& list, uint8_t kind, int32_t vx, int32_t vy) {
    const Tzor_Man* own = men.OwnCharacter();
    if (!own) return;
    // Figures are drawn upwards from their feet: the area reaches below the screen, not above it.
    const bool world = kind == 0;
    const int32_t left = vx - (world ? 45 : 60), right = vx + (world ? 845 : 860);
    const int32_t top = vy, bottom = vy + (world ? 630 : 660);
    for (int32_t i = 0; i < men.UsedCount(); ++i) {
        Tzor_Man* m = men.GetMan(i);
        if (!m || m->mapNumber != own->mapNumber) continue;
        if (m->x < left || m->x >= right || m->y < top || m->y >= bottom) continue;
        list.Add(MapDrawKind::Man, m, 0, m->x, m->y);
    }
}

void Tzor_MapCtrl::DrawMap(uint8_t kind) {
    drawList.Clear();
    if (kind != 0 && kind != 1 && kind != 6 && kind != 8) return;
    if (kind == 0) {
        if (auto* terrain = find<TVosk_Draw>()) {
            static thread_local std::vector<int32_t> standing;
            standing.clear();
            terrain->DrawGround(viewX, viewY, standing);
            if (auto* men = find<Tzor_ManManager>()) AddVisibleMen(*men, drawList, kind, viewX, viewY);
            // A component sorts by the bottom edge of its 48-pixel cell row.
            for (const int32_t index : standing) {
                const auto& list = terrain->Components(1);
                if (index < 0 || static_cast<size_t>(index) >= list.size()) continue;
                const TVosk_MapComponent& c = list[static_cast<size_t>(index)];
                drawList.AddPiece(index, c.Column * TVosk_Draw::CellSize, (c.Row + 1) * TVosk_Draw::CellSize);
            }
        } else if (auto* men = find<Tzor_ManManager>()) {
            AddVisibleMen(*men, drawList, kind, viewX, viewY);
        }
    } else if (auto* men = find<Tzor_ManManager>()) {
        AddVisibleMen(*men, drawList, kind, viewX, viewY);
    }
    auto* terrain = kind == 0 ? find<TVosk_Draw>() : nullptr;
    int32_t position = 0;
    for (const MapDrawItem& e : drawList.Items()) {
        if (e.kind == MapDrawKind::Man)
            DrawManFigure(*e.man, viewX, viewY, SceneFramePic);
        else if (terrain)
            terrain->DrawStandingComponent(viewX, viewY, e.value, position);
        ++position;
    }
    // Lists 2 and 3 stand above everything on the map.
    if (terrain) {
        terrain->DrawUpperComponents();
        terrain->DrawTopComponents();
    }
}

void Tzor_MapCtrl::DrawOverlays(platform::Surface& back) {
    for (const MapDrawItem& e : drawList.Items())
        if (e.kind == MapDrawKind::Man) DrawManSpeech(*e.man, viewX, viewY, back);
    for (const MapDrawItem& e : drawList.Items())
        if (e.kind == MapDrawKind::Man) DrawManEmote(*e.man, viewX, viewY, back);
    const MapCtrlHooks& h = Hooks();
    if (h.showAllLabels && !h.showAllLabels()) return;
    for (const MapDrawItem& e : drawList.Items())
        if (e.kind == MapDrawKind::Man) DrawManLabels(*e.man, viewX, viewY, back);
}
