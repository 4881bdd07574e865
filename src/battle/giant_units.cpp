#include "battle/unit_renderer.h"

#include "base/global.h"
#include "battle/battle_painter.h"
#include "battle/battle_pictures.h"
#include "battle/kesh.h"
#include "battle/kesh_fight.h"
#include "media/zor_graph.h"

// The giants are single battle pictures, one row per frame, drawn at a fixed offset from the foot point;
// three effect pictures play over them while they strike, each keeping its own step in its frame counter.

namespace {

constexpr int32_t DinosaurSlot = 26, TacoSlot = 27, Taco1Slot = 28, Taco2Slot = 29, Taco3Slot = 30, LizardSlot = 31,
                  WoodSlot = 32, SmokeSlot = 33, FireSlot = 34;
constexpr int32_t Dinosaur = 50001, MultiPart = 50002, Lizard = 50003;
// The frame that starts the effects: the giant's blow lands.
constexpr int32_t StrikeFrame = 3;
constexpr int32_t SmokeAlpha = 200;
// A defeated giant's picture fades by this much per frame down to the last step.
constexpr uint8_t FadeStep = 5;

struct GiantBody {
    int32_t slot, width, height, dx, dy;
};

// The picture and draw point of a giant; slot 0 for anything not drawn.
GiantBody BodyOf(int32_t kind, int32_t part) {
    if (kind == Dinosaur) return {DinosaurSlot, 656, 946, -117, -900};
    if (kind == Lizard) return {LizardSlot, 1570, 895, -740, -750};
    if (kind != MultiPart) return {};
    switch (part) {
    case 0: return {TacoSlot, 269, 384, -100, -70};
    case 1: return {Taco1Slot, 288, 426, -100, -415};
    case 3:
    case 5:
    case 8: return {Taco3Slot, 639, 625, -350, -293};
    case 2:
    case 4:
    case 6:
    case 7: return {Taco2Slot, 505, 709, -100, -680};
    default: return {};
    }
}

TMyImage* GiantPicture(int32_t slot) {
    TKesh* screen = find<TKesh>();
    return screen ? battlepictures::Picture(*screen, slot) : nullptr;
}

bool Playing(int32_t slot) {
    const TMyImage* pic = GiantPicture(slot);
    return pic && pic->frame != 0;
}

// Starts the effect on the strike frame when it is idle (and `may` allows it); true when a step is to be
// drawn now.
bool StartOrRunning(TMyImage& pic, int32_t giantFrame, bool may) {
    if (giantFrame == StrikeFrame && pic.frame == 0 && may) pic.frame = 1;
    return pic.frame != 0;
}

}  // namespace

int32_t BattleGiantFrame(int32_t kind, int32_t part, uint8_t s, int32_t c, int32_t passed) {
    // The counter only runs upwards; a damaged one counts as its start.
    if (c < 0) c = 0;
    const bool resting = s <= 1, striking = s >= 2 && s <= 6;
    if (kind == Dinosaur) return resting ? (c % 8) / 4 : striking ? (c / 2) % 5 + 2 : c % 2;
    if (kind == Lizard) return resting ? (c % 9) / 3 : striking ? (c / 2) % 4 + 3 : c % 2;
    if (kind != MultiPart || part < 0 || part > 8) return passed;
    if (resting) return (c % 8) / 4;
    if (!striking) return c % 2;
    switch (part) {
    case 0:
    case 1: return (c / 2) % 3 + 1;
    case 3:
    case 5:
    case 8: return (c / 2) % 3 + 2;
    default: return (c / 2) % 4;
    }
}

void BattleDrawFireEffect(int32_t giantFrame, int32_t x, int32_t y) {
    TMyImage* pic = GiantPicture(FireSlot);
    if (!pic || !StartOrRunning(*pic, giantFrame, !Playing(WoodSlot))) return;
    pic->DrawCellAdditive(SceneFramePic, pic->frame % 10, 0, 0, 0, 280, 210, x, y);
    ++pic->frame;
    if ((pic->frame / 2) % 10 == 9) pic->frame = 0;
}

void BattleDrawSmokeEffect(bool alpha, int32_t giantFrame, int32_t y, int32_t x) {
    TMyImage* pic = GiantPicture(SmokeSlot);
    if (!pic || !StartOrRunning(*pic, giantFrame, !Playing(WoodSlot))) return;
    const int32_t row = (pic->frame / 2) % 7;
    if (alpha) pic->DrawCellAlpha(SceneFramePic, row, 0, 0, 0, 568, 516, x, y, SmokeAlpha);
    else pic->DrawCellAdditive(SceneFramePic, row, 0, 0, 0, 568, 516, x, y);
    ++pic->frame;
    if ((pic->frame / 2) % 7 == 6) pic->frame = 0;
}

void BattleDrawWoodEffect(int32_t giantFrame, int32_t x, int32_t y) {
    TMyImage* pic = GiantPicture(WoodSlot);
    if (!pic || !StartOrRunning(*pic, giantFrame, true)) return;
    TKesh_Fight* fight = find<TKesh_Fight>();
    if (fight) fight->largeEffectRunning = true;
    pic->DrawCell(SceneFramePic, fight ? fight->battleKind : 0, (pic->frame / 2) % 8, 0, 0, 0, 980, 730, x, y, true,
                  0);
    ++pic->frame;
    if ((pic->frame / 2) % 8 == 7) {
        pic->frame = 0;
        if (fight) fight->largeEffectRunning = false;
    }
}

void BattleDrawGiant(int32_t merged, int32_t x, int32_t y, int32_t frame) {
    TKesh_Fight* fight = find<TKesh_Fight>();
    if (!fight || merged < 0 || static_cast<size_t>(merged) >= fight->merged.size()) return;
    Human& c = fight->merged[static_cast<size_t>(merged)];
    if (c.kind != Dinosaur && c.kind != MultiPart && c.kind != Lizard) return;
    const int32_t part = merged - fight->usedFighters;
    Human* unit = part >= 0 && part < TKesh_Fight::UnitCount ? &fight->units[static_cast<size_t>(part)] : nullptr;
    const int32_t f = BattleGiantFrame(c.kind, part, c.actionState, c.actionValue, frame);
    if (unit) {
        if (unit->giantFrame != static_cast<uint8_t>(f)) fight->unitsMoved = 1;
        unit->giantFrame = static_cast<uint8_t>(f);
    }
    const GiantBody body = BodyOf(c.kind, part);
    if (body.slot == 0) return;

    if (c.kind == Dinosaur) {
        BattleDrawSmokeEffect(false, f, y - 561, x + 319);
        BattleDrawFireEffect(f, x + 456, y - 384);
    } else if (c.kind == Lizard) {
        BattleDrawSmokeEffect(false, f, y - 597, x + 169);
    } else if (part == 0) {
        fight->giantPartFrame = static_cast<uint8_t>(f);
        fight->giantPartX = x;
        fight->giantPartY = y;
    }

    if (TMyImage* pic = GiantPicture(body.slot)) {
        if (!c.defeated) {
            pic->DrawCell(SceneFramePic, fight->battleKind, f, 0, 0, 0, body.width, body.height, x + body.dx,
                          y + body.dy, true, BattleUnitRecolour(0, merged));
        } else {
            pic->DrawCellAlpha(SceneFramePic, f, 0, 0, 0, body.width, body.height, x + body.dx, y + body.dy,
                               c.fadeLevel);
        }
    }
    // The fade goes on whether or not the sheet is loaded; the merged copy follows the units entry, as
    // the draw step reads it before the tables are merged again.
    if (c.defeated && c.fadeLevel > FadeStep) {
        c.fadeLevel = static_cast<uint8_t>(c.fadeLevel - FadeStep);
        if (unit) unit->fadeLevel = c.fadeLevel;
    }

    if (c.kind == Dinosaur) BattleDrawWoodEffect(f, x + 150, y - 814);
    else if (c.kind == Lizard) BattleDrawWoodEffect(f, x, y - 850);
}

void BattleDrawGiantEffects() {
    TKesh_Fight* fight = find<TKesh_Fight>();
    if (!fight || fight->battleKind != 8) return;
    const Human& part0 = fight->units[0];
    if (!part0.inUse || part0.kind != MultiPart || part0.defeated) return;
    const int32_t f = fight->giantPartFrame;
    BattleDrawSmokeEffect(true, f, fight->giantPartY - 53, fight->giantPartX - 397);
    BattleDrawWoodEffect(f, fight->giantPartX - 500, fight->giantPartY - 350);
}
