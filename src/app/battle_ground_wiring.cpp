// The ground layer and the battlefield objects joined to the frame drawing, the renderer's special-item
// test and the hit lists' battlefield objects (the structures table).
#include <algorithm>
#include <array>

#include "base/global.h"
#include "battle/battle_frame.h"
#include "battle/field_objects.h"
#include "battle/ground_layer.h"
#include "battle/hit_lists.h"
#include "battle/kesh_fight.h"
#include "battle/structures.h"
#include "battle/unit_renderer.h"
#include "player/zor_role.h"

namespace {

bool BgSpecialItem(const std::array<int32_t, 3>& looks) {
    const Tzor_Role* role = find<Tzor_Role>();
    return role && BattleHasSpecialItem(role->specialItems, looks);
}

// The stored count is clamped to the table's size, so a loop up to the answer stays inside the
// structures array; without a battle there are no objects.
int32_t BgObjectCount() {
    const TKesh_Fight* fight = find<TKesh_Fight>();
    return fight ? std::clamp(fight->structureCount, 0, BattleStructureCapacity) : 0;
}

// The index is checked against the table's capacity, not the current count, so a slot past the
// count is still answered with whatever it holds. On false, out is left untouched.
bool BgObject(int32_t o, HitListObject& out) {
    const TKesh_Fight* fight = find<TKesh_Fight>();
    if (!fight || o < 0 || o >= BattleStructureCapacity) return false;
    const BattleStructure& s = fight->structures[static_cast<size_t>(o)];
    // Filled by position: the order here has to follow the field order of HitListObject.
    out = HitListObject{s.inUse, s.id, s.row, s.column, s.state, s.inArea, s.camp};
    return true;
}

}  // namespace

void WireBattleGround() {
    BattleFrameHooks& frame = TheBattleFrameHooks();
    frame.backdrop = BattleDrawBackdrop;
    frame.fieldPictures = BattleDrawFieldPictures;
    frame.remains = BattleDrawRemains;
    frame.groundItems = BattleDrawGroundItems;
    frame.drawObject = BattleDrawObject;
    TheUnitRendererHooks().specialItem = BgSpecialItem;
    TheHitListHooks().objectCount = BgObjectCount;
    TheHitListHooks().object = BgObject;
}

// The field-object hooks are reset as a whole, which also drops the zonePiece slot that
// WireBattleSiege fills; wiring the siege pieces has to come after this call for them to stay
// joined.
void UnwireBattleGround() {
    BattleFrameHooks& frame = TheBattleFrameHooks();
    frame.backdrop = nullptr;
    frame.fieldPictures = nullptr;
    frame.remains = nullptr;
    frame.groundItems = nullptr;
    frame.drawObject = nullptr;
    TheUnitRendererHooks().specialItem = nullptr;
    TheHitListHooks().objectCount = nullptr;
    TheHitListHooks().object = nullptr;
    TheFieldObjectHooks() = FieldObjectHooks{};
}
