/*
 * Turns one entry of the battle's depth list into draw calls, in two stages. BattleDrawObject
 * gathers what the battle mode needs (scene elements, ship kind or piece zones),
 * BattleFieldObjectPlan picks one handler by mode and battle number to fill a plan, and the plan
 * is then drawn. Planning itself draws nothing, and an index or record it can't use leaves the
 * plan empty. Positions come from the depth list, the view offsets or the battle cell, depending
 * on the handler.
 */
#include "battle/field_objects.h"

#include <array>

#include "base/global.h"
#include "battle/battle_frame.h"
#include "battle/draw_list.h"
#include "battle/kesh.h"
#include "battle/kesh_fight.h"
#include "battle/siege_placements.h"
#include "battle/structures.h"
#include "player/rule_tables.h"
#include "world/housing_services.h"
#include "world/interior.h"
#include "world/zor_scene.h"

namespace {

using namespace groundslots;

// These numbers outrank most modes: battle 9601 in mode 1 takes the placed-piece branch instead of
// the scene elements. Modes 4, 8 and 9 are tested earlier and keep their own handlers.
bool FoHeadquartersNumber(int32_t number) { return number >= 9601 && number <= 9603; }

bool FoSceneMode(uint8_t mode) {
    switch (mode) {
        case 1: case 3: case 6: case 7: case 10: case 12: case 14: case 29: case 31: case 32: return true;
        default: return mode >= 17 && mode <= 27;
    }
}

bool FoZoneMode(uint8_t mode, int32_t number) {
    return mode == 5 || mode == 11 || mode == 13 || mode == 15 || FoHeadquartersNumber(number);
}

// The pieces that stand on the field as units and are drawn with them instead.
bool FoStandsAsUnit(uint16_t kind) {
    // Kind 44008 falls between the ranges, so it is still drawn here.
    return (kind >= 44003 && kind <= 44007) || (kind >= 44009 && kind <= 44999) || (kind >= 41391 && kind <= 41399);
}

// The headquarters pieces drawn from a battle picture, by kind; any other kind takes "Break3".
struct PicturePiece {
    uint16_t from, to;
    int32_t slot, width, height;
};
// 45025 lies inside the run 45023 to 45028 but uses another slot, so the run is split. The ranges
// don't overlap, which makes the row order irrelevant.
constexpr std::array<PicturePiece, 5> FoPicturePieces = {{
    {45001, 45001, T00920, 96, 48},
    {45023, 45024, T00921, 190, 97},
    {45026, 45028, T00921, 190, 97},
    {45025, 45025, T00923, 190, 96},
    {45029, 45029, T00923, 190, 96},
}};
// Returned without a range test, so its 0, 0 bounds are never compared.
constexpr PicturePiece FoOtherPicturePiece = {0, 0, Break3, 108, 57};

const PicturePiece& FoPictureOf(uint16_t kind) {
    for (const PicturePiece& p : FoPicturePieces)
        if (kind >= p.from && kind <= p.to) return p;
    return FoOtherPicturePiece;
}

void FoOpenField(TKesh_Fight& fight, const DepthList& list, int32_t n, FieldObjectPlan& plan) {
    if (n < 0 || n >= static_cast<int32_t>(list.objects.size())) return;
    const DepthObject& o = list.objects[static_cast<size_t>(n)];
    if (o.b != 2) return;
    const int32_t x = o.x, y = o.y, f = o.a;
    // The offsets shift the sheet up and left of the object's point: an object at (500, 400) puts
    // its corner at (367, 69).
    const BattleSheetDraw tree{T010, 366, 353, 0, 0, 0, 0, x - 133, y - 331};
    switch (fight.scenery) {
        case 0: case 1: case 2: plan.cells.push_back(tree); break;
        case 3: {
            plan.cells.push_back(tree);
            // The bush beside the tree is the battle's fixed random choice, the same on every frame.
            const int32_t column = fight.RandomValue(static_cast<uint8_t>(f + 2), 2) == 0 ? 0 : 3;
            plan.cells.push_back({Obj0, 150, 100, 0, 350, 0, column, x - 25, y - 38});
            break;
        }
        // Here f is the sheet column itself, while in scenery 3 it only selects which random value
        // is read.
        case 4: plan.cells.push_back({Obj0, 100, 200, 0, 650, 0, f, x - 2, y - 175}); break;
        default: break;
    }
}

int32_t FoElementNumber(const FieldObjectSources& s, int32_t n) {
    if (n < 0 || n >= static_cast<int32_t>(s.sceneElements.size())) return -1;
    return s.sceneElements[static_cast<size_t>(n)];
}

// The offset is the negated sum of view and field origin: a view of 300 with an origin of 50 gives
// -350. The two zeros are blend and frame, which FoSea fills in afterwards.
FieldObjectPlan::Element FoElementAt(const TKesh_Fight& fight, int32_t element) {
    return {-(fight.viewX + fight.fieldOriginX), -(fight.viewY + fight.fieldOriginY), 0, 0, element};
}

// Whether a sea element of a kind below 100 shows in this battle, for the own ship's kind b.
bool FoSeaSmallKindShown(const TKesh_Fight& fight, int32_t kind, uint8_t b) {
    const int32_t number = fight.setup.battleNumber;
    // This comes before the battle number is looked at, so kinds 8 and 9 vanish in any sea battle
    // once that flag is set.
    if ((kind == 8 || kind == 9) && fight.structure107Destroyed) return false;
    const bool first = number == 990200, second = number == 990300;
    switch (kind) {
        case 6: return first && b == 3;
        case 7: return first && b == 4;
        case 18: return first && b == 5;
        case 19: return first && b == 6;
        case 25: return first && (b == 5 || b == 6);
        case 1: case 2: return second && b == 2;
        default: return true;
    }
}

void FoSea(TKesh_Fight& fight, const FieldObjectSources& s, int32_t n, FieldObjectPlan& plan) {
    const int32_t element = FoElementNumber(s, n);
    if (element < 0 || element >= MaxSceneElements) return;
    const int32_t kind = s.elementKind ? s.elementKind(element) : 0;
    const BattleStructure& o = fight.structures[static_cast<size_t>(element)];
    // Hover outranks attackable, so a structure that is both gets blend 8.
    const uint8_t blend = o.coversHover ? 8 : o.attackable ? 6 : 0;
    const bool destroyed = o.state == 2;
    const bool engine = kind >= 100 && kind <= 199;
    int32_t frame = 0;
    // Kind 107 also lies in the engine range, so it must be tested first. It ends up with frame 6,
    // or 7 when destroyed; another engine shows its state plus one, so kind 103 in state 2 gets
    // frame 3.
    if (kind == 107) frame = destroyed ? 1 : 0;
    else if (engine) frame = o.state;
    // Only kinds 100 to 199 have a picture for the destroyed state; anything else disappears.
    if (destroyed && kind != 107 && !engine) return;
    if (kind >= 100) {
        if (kind == 107) frame += 6;
        else if (engine) frame += 1;
        else if (kind <= 299) frame = 0;
        else return;
    } else {
        // The integer division accepts maps 9800 to 9899. On other maps b is 0, which hides every
        // kind tied to a certain ship.
        const uint8_t b = s.mapNumber / 100 == 98 ? s.shipKind : 0;
        if (!FoSeaSmallKindShown(fight, kind, b)) return;
        frame = 0;
    }
    FieldObjectPlan::Element e = FoElementAt(fight, element);
    e.blend = blend;
    e.frame = static_cast<uint8_t>(frame);
    plan.element = e;
}

// The first match wins: highlight, then a targetable piece while the own fighter is in action
// state 0 with an aiming command selected, then state 1. A highlighted piece in state 1 therefore
// gets 8, not 10.
uint8_t FoPieceBlend(const TKesh_Fight& fight, const BattleZonePiece& z) {
    if (z.highlight) return 8;
    const uint8_t command = fight.selectedCommand;
    const bool aiming = (command >= 2 && command <= 6) || command == 27;
    if (aiming && fight.fighters[0].actionState == 0 && z.targetable) return 6;
    if (z.state == 1) return 10;
    return 0;
}

void FoZonePiece(TKesh_Fight& fight, const FieldObjectSources& s, int32_t n, FieldObjectPlan& plan) {
    if (n < 0 || n >= MaxPlacedPieces || n >= static_cast<int32_t>(s.pieceZones.size())) return;
    const int32_t zone = s.pieceZones[static_cast<size_t>(n)];
    BattleZonePiece z;
    if (zone < 0 || zone > MaxZoneRecord || !s.zonePiece || !s.zonePiece(zone, z)) return;
    const BattleCell* cell = fight.CellAt(z.row, z.column);
    if (!cell || z.row > TKesh_Fight::HighestCell || z.column > TKesh_Fight::HighestCell) return;
    const int32_t cx = cell->screenX, cy = cell->screenY;
    // px and py place only the life bar; the picture uses cx and cy directly, so the shifts by
    // kind below don't move it.
    int32_t px = cx, py = cy + 20;
    if (z.kind == 45019) px = cx - 80;
    if (z.kind == 45006) px = cx - 20;
    if (z.kind == 45002) py = cy + 50;
    if (FoStandsAsUnit(z.kind)) return;
    const bool picture = z.pictureFlag == 2;
    if (picture) {
        const PicturePiece& p = FoPictureOf(z.kind);
        plan.cells.push_back({p.slot, p.width, p.height, 0, 0, 0, z.frame, cx, cy - 20});
    } else {
        plan.piece = FieldObjectPlan::Piece{-fight.viewX, -fight.viewY, z.look, FoPieceBlend(fight, z), n};
    }
    const int32_t number = fight.setup.battleNumber;
    // In these battles the bar is held back for layout value 42 and for 105 to 154, even with Ctrl
    // held.
    const bool siegeHidden = fight.battleKind == 5 && number >= 9606 && number <= 9613 &&
                             (z.value == 42 || (z.value >= 105 && z.value <= 154));
    // Each unit of height lifts the bar 16 pixels: a cell at (400, 300) with height 3 and no shift
    // puts it at x 448, y 272. Ctrl shows bars only to players who aren't staff, since for staff
    // it empties the plan.
    if ((z.barFlag || fight.controlKey) && !z.inSafeZone && !picture && !siegeHidden)
        plan.bar = FieldObjectPlan::Bar{z.life, py - 16 * z.height, px + 48};
}

}  // namespace

// The reference leads to one object that lives until the program exits, so a hook wired through it
// stays in place for later draws.
FieldObjectHooks& TheFieldObjectHooks() {
    static FieldObjectHooks hooks;
    return hooks;
}

FieldObjectPlan BattleFieldObjectPlan(TKesh_Fight& fight, const DepthList& list, int32_t position,
                                      const FieldObjectSources& sources) {
    FieldObjectPlan plan;
    if (sources.seeThrough) return plan;
    if (position < 0 || position >= static_cast<int32_t>(list.entries.size())) return plan;
    // Object entries hold 1000 + n, so 1007 means object 7. A value below 1000 isn't an object and
    // gives an empty plan.
    const int32_t n = list.entries[static_cast<size_t>(position)].value - 1000;
    if (n < 0) return plan;
    const uint8_t mode = fight.battleKind;
    const int32_t number = fight.setup.battleNumber;
    if (mode == 4 || mode == 9) {
        FoOpenField(fight, list, n, plan);
    } else if (FoSceneMode(mode) && !FoHeadquartersNumber(number)) {
        const int32_t element = FoElementNumber(sources, n);
        if (element >= 0) plan.element = FoElementAt(fight, element);
    } else if (mode == 8) {
        FoSea(fight, sources, n, plan);
    } else if (FoZoneMode(mode, number)) {
        FoZonePiece(fight, sources, n, plan);
    }
    return plan;
}

void BattleDrawObject(int32_t position) {
    TKesh_Fight* fight = find<TKesh_Fight>();
    TKesh* screen = find<TKesh>();
    if (!fight || !screen) return;
    FieldObjectHooks& h = TheFieldObjectHooks();
    FieldObjectSources s;
    // Staff see through the objects while they hold Ctrl; staff is the server's word, not an id range.
    s.seeThrough = fight->controlKey && IsStaff();
    // Leaves before any list is built; the plan tests the same flag for callers that bring their
    // own sources.
    if (s.seeThrough) return;
    const uint8_t mode = fight->battleKind;
    for (const ElementDrawPoint& e : BattleSceneElements()) s.sceneElements.push_back(e.slot);
    if (mode == 8) {
        if (const Tzor_SceneCtrl* scene = find<Tzor_SceneCtrl>()) s.mapNumber = scene->sceneNumber;
        if (s.mapNumber / 100 == 98) s.shipKind = h.shipKind();
        // A failed lookup gives kind 0, which FoSea treats as an ordinary small element with frame
        // 0.
        s.elementKind = [fight](int32_t element) {
            BattleSceneElement e;
            return BattleGetSceneElement(*fight, element, e) ? e.classCode : 0;
        };
    }
    if (FoZoneMode(mode, fight->setup.battleNumber)) {
        s.pieceZones = BattlePlacedPieceZones(*fight);
        s.zonePiece = [fight](int32_t zone, BattleZonePiece& z) { return BattleSiegeZonePiece(*fight, zone, z); };
    }
    const FieldObjectPlan plan = BattleFieldObjectPlan(*fight, BattleDepthList(), position, s);
    // The bar is drawn last so that it lies over its piece.
    BattleDrawSheetCells(plan.cells);
    // DrawElement takes frame before blend, the reverse of their order in the struct; both are
    // bytes, so a swap would compile unnoticed.
    if (plan.element)
        if (TQuen_SceneHandle* scene = find<TQuen_SceneHandle>())
            scene->DrawElement(plan.element->xOffset, plan.element->yOffset, plan.element->element, plan.element->frame,
                               plan.element->blend);
    if (plan.piece)
        TheHousingServices().DrawBattlePiece(plan.piece->xOffset, plan.piece->yOffset, plan.piece->look,
                                             plan.piece->blend, plan.piece->piece);
    // The bar passes y before x.
    if (plan.bar) screen->DrawBar(35, 2, plan.bar->life, plan.bar->y, plan.bar->x);
}
