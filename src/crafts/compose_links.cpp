/*
 * Opens the composition windows, holds them in place and drives the automatic composition run
 * through a pointer hook. The run lives in the recipe window's `automatic` flag: the hook composes
 * one step per call while it is set, and disarming clears it. Each function looks its window up
 * anew, so a closed window makes the call do nothing.
 */
#include "crafts/compose_links.h"

#include "account/dask_form.h"
#include "base/global.h"
#include "crafts/windows/vosk_comchooseform1.h"
#include "crafts/windows/vosk_comchooseform2.h"
#include "features/stalls/vosk_compos.h"
#include "player/zor_role.h"
#include "ui/zor_cursor.h"
#include "world/window_openers.h"

void OpenRoleComposeWindow(uint16_t selector, bool categoryWindow) {
    if (categoryWindow) OpenCategoryWindow(selector);
    else OpenRecipeWindow(selector);
}

bool CompositionWindowOpen() { return find<TVosk_ComChooseForm2>() != nullptr; }

void DisarmComposition() {
    // Only the flag changes and the window stays open; the next continueComposition call then
    // returns false before it sends or composes anything.
    if (auto* w = find<TVosk_ComChooseForm2>()) w->automatic = false;
}

void HoldCompositionWindows() {
    if (auto* w = find<TVosk_ComChooseForm1>()) w->held = true;
    if (auto* w = find<TVosk_ComChooseForm2>()) w->held = true;
}

void WireComposeCursorHooks(Tzor_Cursor& cursor) {
    cursor.hooks.continueComposition = [] {
        auto* w = find<TVosk_ComChooseForm2>();
        if (!w || !w->automatic) return false;
        auto* list = find<TDask_Form>();
        // Slot 0 means no use is pending. A pending use is sent before ComposeNext runs.
        if (list && list->pendingUseSlot != 0)
            if (auto* role = find<Tzor_Role>()) role->SendUseItem(3, list->pendingUseSlot, 0);
        w->ComposeNext();
        // The lookup comes before `w->automatic` is read: if the window went away during
        // ComposeNext, `w` would dangle.
        return find<TVosk_ComChooseForm2>() == w && w->automatic;
    };
}

void WireCompose() {
    TheWindowOpeners().Register(ServiceWindow::ComposeCategory, [](int32_t category) {
        if (auto* cursor = find<Tzor_Cursor>()) cursor->SetMode(0);
        OpenRecipeWindow(static_cast<uint16_t>(category));
    });
}

void UnwireCompose() {
    TheWindowOpeners().Unregister({ServiceWindow::ComposeCategory});
    // The recipe table belongs to the session's data folder: a repair may have made it without a window.
    destroy<TVosk_ComPos>();
}
