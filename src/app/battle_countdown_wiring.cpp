// Slots of the battle screen that the shared dialogs answer: a battle of mode 12 starting while the
// countdown confirmation waits presses its Cancel, so its question never outlives the battle's start.
#include "app/system_menu_wiring.h"

#include "account/zor_dialogs.h"
#include "base/global.h"
#include "battle/kesh.h"
#include "ui/zor_menuhandler.h"

void WireBattleCountdownCancel() {
    TheBattleScreenHooks().cancelConfirmation = [] {
        // Still waiting means still modal: an answered dialog stays drawn until its delayed hide.
        auto* confirm = find<TDask_OKCancelForm>();
        auto* windows = find<Tzor_MenuHandler>();
        if (confirm && windows && windows->modalWindow == confirm) confirm->CancelClick();
    };
}

void UnwireBattleCountdownCancel() { TheBattleScreenHooks().cancelConfirmation = nullptr; }
