// The item windows, the shortcut bar and the scene reach the battle state's item use through their
// slots; each finds the battle state when it is called, and without one (no battle) does nothing and
// answers "not blocked".
#include "base/global.h"
#include "battle/battle_items.h"
#include "battle/kesh_fight.h"
#include "hud/shortcut_use.h"
#include "itemwin/zor_itemform.h"
#include "player/item_use_frame.h"
#include "world/zor_scene.h"

namespace {

void BwClearTargeting() {
    if (auto* fight = find<TKesh_Fight>()) fight->ClearTargeting();
}

}  // namespace

void WireBattleItems() {
    Tzor_ItemForm::Hooks().clearBattleTargeting = BwClearTargeting;
    ItemUseHooks& use = Tzor_ItemUse::Hooks();
    use.clearTargeting = BwClearTargeting;
    use.beginBattleItemUse = [](uint16_t item, uint16_t value, uint8_t uses) {
        if (auto* fight = find<TKesh_Fight>()) fight->BeginItemUse(item, value, uses);
    };
    use.markSummonItemUsed = [](uint16_t item) {
        if (auto* fight = find<TKesh_Fight>()) fight->MarkSummonItemUsed(item);
    };
    use.setClayFigure = [](uint16_t item) { battleitems::SetClayFigure(find<TKesh_Fight>(), item); };
    ShortcutUse().itemUseBlocked = [] { return battleitems::ItemUseBlocked(find<TKesh_Fight>()); };
    TheSceneEffectHooks().clearBattleCarryOver = [] { battleitems::ClearCarryOver(find<TKesh_Fight>()); };
}

void UnwireBattleItems() {
    Tzor_ItemForm::Hooks().clearBattleTargeting = nullptr;
    ItemUseHooks& use = Tzor_ItemUse::Hooks();
    use.clearTargeting = nullptr;
    use.beginBattleItemUse = nullptr;
    use.markSummonItemUsed = nullptr;
    use.setClayFigure = nullptr;
    ShortcutUse().itemUseBlocked = nullptr;
    TheSceneEffectHooks().clearBattleCarryOver = nullptr;
    TheBattleItemSteps() = BattleItemSteps{};
}
