/*
 * Fills the battle start's hooks for freeing a held item, setting the pointer mode and resetting
 * the command panel. Each lambda looks its windows up when called, so a missing one turns that
 * step into a no-op.
 */
#include "app/art_window_wiring.h"

#include "base/gbk.h"
#include "base/global.h"
#include "base/notices.h"
#include "handlers/battle_start.h"
#include "hud/zor_commandform.h"
#include "player/zor_role.h"
#include "ui/zor_cursor.h"

namespace {

// The pointer mode that waits with an item command of the command panel.
constexpr int32_t ItemCommandMode = 47;
// The bag mark an item carries while a command holds it.
constexpr uint8_t CommandMark = 17;

}  // namespace

void WireArtAndBattleWindows() {
    BattleStartHooks& battle = TheBattleStartHooks();
    battle.releasePendingItem = [] {
        auto* cursor = find<Tzor_Cursor>();
        auto* panel = find<Tzor_CommandForm>();
        auto* role = find<Tzor_Role>();
        // The pointer must still be in mode 47, so this has to run before setPointerMode switches
        // it; in another mode the item keeps its mark. A pendingItem of 0 means no item is held.
        if (!cursor || cursor->mode != ItemCommandMode || !panel || !role || panel->pendingItem == 0) return;
        role->ClearSlotMark(panel->pendingItem, panel->pendingItemValue, CommandMark, panel->pendingItemUses);
    };
    battle.setPointerMode = [](int32_t mode) {
        if (auto* cursor = find<Tzor_Cursor>()) cursor->SetMode(mode);
    };
    battle.resetOwnCharacterState = [] {
        if (auto* panel = find<Tzor_CommandForm>()) panel->ResetOwnCharacterState();
    };
}

void UnwireArtAndBattleWindows() {
    BattleStartHooks& battle = TheBattleStartHooks();
    battle.releasePendingItem = nullptr;
    battle.resetOwnCharacterState = nullptr;
    battle.setPointerMode = nullptr;
}
