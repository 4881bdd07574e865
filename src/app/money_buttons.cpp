/*
 * Keeps two draggable buttons in the stage controller's array, registered with the window handler.
 * A drop saves their positions and a build loads them again. A repeated build keeps existing
 * buttons but shows and places them anew.
 */
#include "app/money_buttons.h"

#include <string>

#include "base/errors.h"
#include "base/filelog.h"
#include "base/global.h"
#include "shell/zor_stagectrl.h"
#include "ui/zor_button.h"
#include "ui/zor_menuhandler.h"

namespace {

// A file that cannot be written costs the saved places, nothing else.
template <class F> void LoggedFileStep(const char* what, F step) {
    // Only ClientError is logged and swallowed here; other exceptions reach the caller.
    try {
        step();
    } catch (const ClientError& e) {
        TryLogError(std::string("money buttons: ") + what + ": " + e.what());
    }
}

}  // namespace

void BuildMoneyButtons() {
    Tzor_StageCtrl& stage = the<Tzor_StageCtrl>();
    Tzor_MenuHandler& windows = the<Tzor_MenuHandler>();
    for (int32_t i = 0; i < 2; ++i) {
        Tzor_DragButton*& b = stage.moneyButtons[static_cast<size_t>(i)];
        if (!b) {
            b = new Tzor_DragButton;
            // Default places are x = 660 and 710; at 44 wide, that leaves a gap of 6.
            b->SetBounds(660 + 50 * i, 5, 44, 44);
            b->picture = Painter().FindPic("Btn21" + std::to_string(i + 1));
            b->id = i;
            b->SetEnabled(true);
            b->OnClick = [](int32_t tag) { the<Tzor_StageCtrl>().MoneyButtonClick(tag); };
            b->OnDrop = [](Tzor_DragButton*, Tzor_Object*) {
                LoggedFileStep("save", [] { the<Tzor_StageCtrl>().SaveMoneyButtonPositions(); });
            };
        }
        // Outside the creation branch, so a kept button that is no longer registered is added
        // again.
        if (!windows.IsRegistered(b)) windows.AddForm(b);
        windows.SetFormVisible(b, true);
    }
    // Runs after the loop, when both buttons exist, so saved places override the defaults.
    LoggedFileStep("load", [&stage] { stage.LoadMoneyButtonPositions(); });
}

void FreeMoneyButtons() {
    if (auto* stage = find<Tzor_StageCtrl>()) stage->FreeMoneyButtons();
}
