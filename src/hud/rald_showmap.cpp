/*
 * Draws the maze picture and lays over it each piece whose mark is set in the control panel.
 * Update draws the map itself, then claims the pointer.
 */
#include "hud/rald_showmap.h"

#include <string>

#include "base/global.h"
#include "hud/zor_controlform.h"
#include "ui/uipaint.h"
#include "ui/zor_menuhandler.h"
#include "world/zor_scene.h"

Trald_ShowMap::Trald_ShowMap() {
    SetBounds(200, 100, 0, 0);
    picture = Painter().FindPic("maze");
    // Pieces count from 1, while the panel's marks count from 0; slot 0 stays unused.
    for (int32_t i = 1; i <= PieceCount; ++i) pieces[i] = Painter().FindPic("maze_" + std::to_string(i));
}

Trald_ShowMap::~Trald_ShowMap() { forget<Trald_ShowMap>(this); }

// Six pieces to a row: piece 1 lies at (52, 30), piece 7 starts the second row at (52, 120).
UiPoint Trald_ShowMap::PiecePlace(int32_t i) {
    const int32_t r = (i - 1) / 6, c = i - 6 * r;
    return {60 * c - 8, 30 + 90 * r};
}

void Trald_ShowMap::Draw() {
    UiPainter& paint = Painter();
    paint.DrawPic(picture, left, top, true);
    const auto* panel = find<Tzor_ControlForm>();
    if (!panel) return;
    for (int32_t i = 1; i <= PieceCount; ++i) {
        if (!panel->EventMarks[static_cast<size_t>(i - 1)]) continue;
        const UiPoint p = PiecePlace(i);
        paint.DrawPic(pieces[i], left + p.x, top + p.y, true);
    }
}

void Trald_ShowMap::Update(Tzor_MenuHandler& manager) {
    if (!visible) return;
    // In scene kind 2 the map is neither drawn nor given the pointer.
    if (const auto* scene = find<Tzor_SceneCtrl>(); scene && scene->sceneKind == 2) return;
    Draw();
    // The map covers whatever the pointer is on: the next press anywhere closes it.
    manager.SetUnderPointer(this);
}
