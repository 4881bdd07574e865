// The battlefield view (keys, screen edges, following the own fighter, centring requests, limits and the
// shake of the large effect) and the dialogue of the event battles, one talk line after another.
#include "battle/battle_view.h"

#include <algorithm>
#include <initializer_list>
#include <tuple>

#include "base/global.h"
#include "battle/highlight.h"
#include "battle/kesh.h"
#include "battle/kesh_fight.h"
#include "battle/structures.h"
#include "battle/zone_records.h"
#include "hud/zor_controlform.h"
#include "ui/zor_menuhandler.h"
#include "world/scene_events/vosk_event.h"

namespace {

constexpr int32_t ScreenWidth = 800, ScreenHeight = 600;
// The lowest 35 rows of the screen hold the command panel: the field's lower edge stops above them.
constexpr int32_t FieldBottom = 565;
constexpr int32_t KeyStep = 60, EdgeStep = 30;
// Modes 4 and 9 may show up to 200 pixels left of the field.
constexpr int32_t WideMargin = 200;
// A record's drawing point lies this far left of and above its cell's screen point.
constexpr int32_t DrawShiftX = 81, DrawShiftY = 91;
constexpr int32_t CentreX = 400, CentreY = 300;
constexpr uint8_t Spectator = 6;
constexpr int32_t RidableKind = 38179;
// A line stays 38 ms per byte of text and 800 ms more; before the first line the wait is 2 s.
constexpr int32_t MsPerByte = 38, LineBaseMs = 800, FirstWaitMs = 2000;
constexpr uint8_t TalkLines = 63;
constexpr uint16_t OwnSpeaker = 38520, AnySpeaker = 0xFFFF;

bool VwOneOf(int32_t v, std::initializer_list<int32_t> set) { return std::find(set.begin(), set.end(), v) != set.end(); }

// The control panel gives way to a dialogue while it plays, and comes back after its last line.
void VwQueueControlPanel(bool show) {
    auto* panel = find<Tzor_ControlForm>();
    auto* windows = find<Tzor_MenuHandler>();
    if (!panel || !windows) return;
    if (show)
        windows->QueueShow(panel);
    else
        windows->QueueHide(panel);
}

// The event text of the number; empty for a number without text.
std::string VwEventText(int32_t number) {
    std::string text;
    if (const auto* pack = find<TVosk_EventPack>()) pack->GetText(number, text);
    return text;
}

bool VwDialogueRunning() {
    const TKesh* screen = find<TKesh>();
    return screen && screen->dialogueRunning;
}

}  // namespace

void TKesh_Fight::ScrollView() {
    const int32_t m = VwOneOf(setup.mode, {4, 9}) ? WideMargin : 0;
    const int32_t w = fieldWidth, h = fieldHeight;
    int32_t& vx = viewX;
    int32_t& vy = viewY;
    if (!VwDialogueRunning()) {
        if (arrowLeft || arrowUp || arrowRight || arrowDown) {
            if (arrowLeft && vx <= m) vx += KeyStep;
            if (arrowRight && vx + w >= ScreenWidth) vx -= KeyStep;
            if (arrowUp && vy <= 0) vy += KeyStep;
            if (arrowDown && vy + h >= FieldBottom) vy -= KeyStep;
        } else {
            if (pointerX <= 1 && vx <= m) vx += EdgeStep;
            if (pointerX >= ScreenWidth - 3 && vx + w >= ScreenWidth) vx -= EdgeStep;
            if (pointerY <= 1 && vy <= 0) vy += EdgeStep;
            if (pointerY >= ScreenHeight - 3 && vy + h >= FieldBottom) vy -= EdgeStep;
        }
    }
    const int32_t dx = ownDeltaX, dy = ownDeltaY;
    if ((vx + w >= ScreenWidth && dx < 0) || (vx <= 0 && dx > 0)) vx += dx;
    if ((vy + h >= ScreenHeight && dy < 0) || (vy <= 0 && dy > 0)) vy += dy;
    const int32_t cx = centreRequestX, cy = centreRequestY;
    if ((vx + w >= ScreenWidth && cx > 0) || (vx <= 0 && cx < 0)) vx -= cx;
    if ((vy + h >= ScreenHeight && cy > 0) || (vy <= 0 && cy < 0)) vy -= cy;
    if (vx > m) vx = m;
    if (vy > 0) vy = 0;
    if (vx + w < ScreenWidth) vx = ScreenWidth - w;
    if (vy + h < FieldBottom) vy = FieldBottom - h;
    ownDeltaX = ownDeltaY = centreRequestX = centreRequestY = 0;

    if (!largeEffectRunning) return;
    const int32_t rx = static_cast<int32_t>(random.Draw(20));
    const int32_t ry = static_cast<int32_t>(random.Draw(20));
    vx += rx - 10;
    vy += ry - 10;
    // The shaken view may put another cell under a pointer that stood still.
    BattleHighlightRange(*this, 0, 0);
    if (hoverRow == previousHoverRow && hoverColumn == previousHoverColumn) return;
    std::tie(hoverPointX, hoverPointY) = TKesh::CellCentre(hoverRow, hoverColumn, viewX, viewY, fieldWidth, fieldHeight);
    if (VwOneOf(validatingCommand, {2, 3, 4, 5, 6, 17, 19, 20, 22, 23, 24, 25, 27})) BattleHighlightRange(*this, 5, 0);
    RefreshTargetFlags();
    BattleZoneViewFlush();
    BattleMarkZonesUnderPointer(*this);
    BattleMarkStructuresUnderHover(*this);
}

void TKesh_Fight::CentreViewOnSelf(int32_t x, int32_t y) {
    int32_t px = x, py = y;
    const bool watching = setup.typeByte == Spectator;
    // The point of a cell, in the records' drawing coordinates; false for a cell outside the grid.
    const auto cellPoint = [this, &px, &py](int32_t row, int32_t column) {
        const BattleCell* cell = CellAt(row, column);
        if (!cell) return false;
        px = cell->screenX - DrawShiftX - viewX;
        py = cell->screenY - DrawShiftY - viewY;
        return true;
    };
    if (VwOneOf(setup.mode, {5, 11, 13, 15})) {
        if (watching) {
            // The watchers of a zone battle look at the middle of the field.
            cellPoint(90, 60);
            pointerX = CentreX;
            pointerY = CentreY;
        }
    } else {
        const int32_t nf = std::min<int32_t>(usedFighters, FighterCount);
        if (watching)
            for (int32_t i = 0; i < nf; ++i) {
                const Human& f = fighters[static_cast<size_t>(i)];
                if (!f.inUse || f.id != watchedId) continue;
                if (cellPoint(f.row, f.column)) {
                    pointerX = f.screenX;
                    pointerY = f.screenY;
                }
                break;
            }
        // Riding, the own fighter is where its mount is.
        const int32_t nu = std::min<int32_t>(usedUnits, UnitCount);
        for (int32_t i = 0; i < nu; ++i) {
            const Human& u = units[static_cast<size_t>(i)];
            if (u.kind != RidableKind || u.ownerId != fighters[0].id) continue;
            px = u.screenX;
            py = u.screenY;
            break;
        }
    }
    centreRequestX = px + DrawShiftX - CentreX + viewX;
    centreRequestY = py + DrawShiftY - CentreY + viewY;
}

void TKesh_Fight::PlayDialogue() {
    if (!VwOneOf(setup.mode, {3, 6, 9, 18, 32})) return;
    TKesh* screen = find<TKesh>();
    if (!screen) return;
    if (setup.typeByte == Spectator) {
        screen->dialogueRunning = false;
        return;
    }
    const uint8_t line = static_cast<uint8_t>(dialogueStopwatch.counter + talkStartIndex);
    talkLineIndex = line;
    const int32_t wait = lineDuration == 0 ? FirstWaitMs : lineDuration;
    if (dialogueStopwatch.Elapsed() <= static_cast<uint32_t>(std::max(wait, 0)) && line != 0) return;
    const uint16_t speaker = line < TalkLines ? talkList[line].speaker : 0;
    if (speaker != 0) {
        if (!screen->dialogueRunning) {
            VwQueueControlPanel(false);
            screen->dialogueRunning = true;
        }
        dialogueLine = line;
        talkText = VwEventText(talkList[line].text);
        lineDuration = MsPerByte * static_cast<int32_t>(std::min<size_t>(talkText.size(), 1'000'000)) + LineBaseMs;
        // The speaker is the first record in use of its kind (the own fighter for the own character, the
        // first record in use for anyone).
        const int32_t n = std::min<int32_t>(unitCap, static_cast<int32_t>(merged.size()));
        for (int32_t i = 0; i < n; ++i) {
            const Human& e = merged[static_cast<size_t>(i)];
            if (!e.inUse) continue;
            const bool own = speaker == OwnSpeaker && e.sourceTable == 1 && e.sourceIndex == 0;
            if (speaker != AnySpeaker && e.kind != speaker && !own) continue;
            CentreViewOnSelf(e.screenX, e.screenY);
            break;
        }
        dialogueStopwatch.Advance();
    } else if (screen->dialogueRunning) {
        CentreViewOnSelf(fighters[0].screenX, fighters[0].screenY);
        VwQueueControlPanel(true);
        screen->dialogueRunning = false;
    }
}
