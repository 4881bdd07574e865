#include "battle/battle_frame.h"

#include "base/global.h"
#include "battle/battle_painter.h"
#include "battle/battle_pictures.h"
#include "battle/draw_list.h"
#include "battle/kesh.h"
#include "battle/kesh_fight.h"
#include "battle/unit_renderer.h"
#include "world/interior.h"

BattleFrameHooks& TheBattleFrameHooks() {
    static BattleFrameHooks hooks;
    return hooks;
}

std::vector<ElementDrawPoint>& BattleSceneElements() {
    static std::vector<ElementDrawPoint> elements;
    return elements;
}

namespace {
constexpr int32_t Chip2Slot = 1, TalkWin2Slot = 6;
}  // namespace

void BattleFrameDraw() {
    TKesh* screen = find<TKesh>();
    TKesh_Fight* fight = find<TKesh_Fight>();
    if (!screen || !fight) return;
    BattleFrameHooks& h = TheBattleFrameHooks();
    TMyImage* chip2 = battlepictures::Picture(*screen, Chip2Slot);
    ++fight->frameCounter;
    screen->DrawMapGround();
    h.backdrop();
    h.cellOverlay();
    h.fieldPictures();
    h.remains();
    h.groundItems();
    BattleBuildDrawList();
    h.gateFigures();
    h.cellEffects();
    BattleDrawSortedList();
    h.cellDecorations();
    h.overlays();
    screen->DrawSiegeHits();
    screen->DrawMapForeground();
    BattleDrawGiantEffects();
    h.pointerCell();
    if (chip2) chip2->DrawScoreBoard();
    screen->RunAnimationClock();
    if (screen->movingPicture) h.drawMovingPicture();
}

void BattleDrawTalkWindow() {
    TKesh* screen = find<TKesh>();
    if (!screen) return;
    if (TMyImage* talk = battlepictures::Picture(*screen, TalkWin2Slot)) talk->DrawTalkWindow();
}

void TKesh::DrawMapGround() {}
void TKesh::DrawMapForeground() {}
void TKesh::DrawSiegeHits() {}
void TKesh::RedrawZoneFloor(int32_t) {}
void TKesh::RunAnimationClock() {}
void TKesh::PlaySkillAnimation(uint8_t, int32_t, EffectPoint, EffectPoint) {}
