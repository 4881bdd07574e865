#include "app/battle_feature_windows_wiring.h"

#include <exception>
#include <string>

#include "base/filelog.h"
#include "base/global.h"
#include "battle/kesh.h"
#include "features/stalls/vosk_compos.h"
#include "trade/quen_backhandle.h"
#include "trade/quen_bank.h"
#include "trade/vosk_store.h"
#include "trade/windows/bank_forms.h"
#include "trade/windows/npc_shop_form.h"
#include "trade/windows/received_objects_form.h"
#include "events/windows/tournament_forms.h"
#include "crafts/windows/vosk_comchooseform1.h"
#include "crafts/windows/vosk_comchooseform2.h"
#include "hud/zor_noteform.h"
#include "player/zor_role.h"
#include "ui/form_instance.h"
#include "ui/zor_menuhandler.h"
#include "world/zor_scene.h"

namespace {

// One closing step: a window that fails to close must not keep the others open.
template <class F> void BfwStep(const char* name, F&& step) {
    try {
        step();
    } catch (const std::exception& e) {
        LogError(std::string("battle start: closing ") + name + " failed: " + e.what());
    }
}

template <class W> void BfwQueueHide(Tzor_MenuHandler* manager) {
    W* w = find<W>();
    if (!w) return;
    if (manager) manager->QueueHide(w);
    else w->SetVisible(false);
}

void BfwHideTournamentWindows() {
    auto* manager = find<Tzor_MenuHandler>();
    BfwQueueHide<Tzor_FactionHistoryForm>(manager);
    BfwQueueHide<Tzor_FactionRaceForm>(manager);
    BfwQueueHide<Tzor_WugonHistoryForm>(manager);
    BfwQueueHide<Tzor_WugonRaceForm>(manager);
}

// The window's modal state ends first, so that a window whose closing fails stays whole and registered.
template <class W> void BfwEndModalAndFree(W* w) {
    if (!w) return;
    if (auto* manager = find<Tzor_MenuHandler>()) manager->SetModal(false, w);
    CloseFormLater(w);
}

void BfwCloseShop() {
    auto* store = find<TVosk_Store>();
    if (!store) return;
    // Bag units marked for a sale that never went out become plain bag items again, as when the
    // player closes the shop.
    store->ClearSellBasket();
    if (auto* role = find<Tzor_Role>()) role->ClearShopMarks();
    destroy<TVosk_Store>();
    BfwEndModalAndFree(find<TVosk_Store_Form>());
    if (auto* scene = find<Tzor_SceneCtrl>()) scene->EndEffect();
}

void BfwCloseComposition() {
    if (!find<TVosk_ComPos>()) return;
    FreeRecipeTable();
    if (auto* categories = find<TVosk_ComChooseForm1>()) {
        categories->dropDownOpen = false;
        CloseFormLater(categories);
    }
    RelinkPointerShortcut();
    BfwEndModalAndFree(find<TVosk_ComChooseForm2>());
    RelinkPointerShortcut();
}

// The framed message window may be half-way through an edge drag that locks its size to the pointer; the
// battle screen takes the mouse, so the release would never reach it: the lock goes now.
void BfwReleaseMessageWindow() {
    auto* notes = find<Tzor_NoteForm>();
    if (!notes || notes->displayMode != 2) return;
    notes->dragging = false;
}

}  // namespace

void CloseFeatureWindowsForBattle() {
    BfwStep("the message window", BfwReleaseMessageWindow);
    BfwStep("the tournament windows", BfwHideTournamentWindows);
    BfwStep("the bank", [] {
        if (find<TQuen_BankHandle>()) bankvisit::CloseBank();
    });
    BfwStep("the received objects", [] {
        if (find<TQuen_BackHandle>()) receivedobjects::Hide();
    });
    BfwStep("the NPC shop", BfwCloseShop);
    BfwStep("the item composition", BfwCloseComposition);
    // The team-battle shop is closed here too on its maps (17011..17090) once the client has that window;
    // the team battle mode is not part of this client, so there is nothing to close yet.
}

void WireBattleFeatureWindows() { TheBattleScreenHooks().closeFeatureWindows = CloseFeatureWindowsForBattle; }

void UnwireBattleFeatureWindows() { TheBattleScreenHooks().closeFeatureWindows = nullptr; }
