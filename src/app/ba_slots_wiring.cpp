// Slots of the battle screen that the shared dialogs answer: a battle of mode 12 starting while the
// countdown confirmation waits presses its Cancel, so its question never outlives the battle's start.
#include "app/system_menu_wiring.h"

#include "account/zor_dialogs.h"
#include "base/global.h"
#include "battle/kesh.h"

void WireBaSlots() {
    TheBattleScreenHooks().cancelConfirmation = [] {
        if (auto* confirm = find<TDask_OKCancelForm>(); confirm && confirm->visible) confirm->CancelClick();
    };
}

void UnwireBaSlots() { TheBattleScreenHooks().cancelConfirmation = nullptr; }
