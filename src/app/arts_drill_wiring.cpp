/*
 * Opens the practice windows by feature name and fills the drill hooks with access to the saved
 * activity, the pointer and the message box. It also registers a check by which the command panel
 * learns whether the practice window exists.
 */
#include "app/arts_drill_wiring.h"

#include "account/zor_dialogs.h"
#include "artwin/dask_drillwugon.h"
#include "artwin/drill_rules.h"
#include "artwin/rald_drillwugon.h"
#include "base/global.h"
#include "handlers/helpers.h"
#include "hud/zor_commandform_rules.h"
#include "ui/zor_cursor.h"

bool OpenPracticeFeature(std::string_view what, uint16_t item) {
    if (what == "TDask_DrillWugon") {
        TDask_DrillWugon::OpenInstance(item);
        return true;
    }
    if (what == "Trald_DrillWugon") {
        // A negative type opens no window, yet the name counts as handled and the caller still
        // gets true.
        if (const int32_t type = drill::DistributionTypeOfItem(item); type >= 0) Trald_DrillWugon::OpenForItem(type);
        return true;
    }
    return false;
}

void WireArtsDrill() {
    DrillHooks& h = TheDrillHooks();
    h.saveActivity = [](bool refill, int32_t scroll, int32_t x, int32_t y) {
        StageHelperState& s = HelperState();
        s.practiceFlag = refill ? 1 : 0;
        s.savedValues = {scroll, x, y};
    };
    h.clearActivity = [] { ClearSavedActivity(); };
    h.cancelPointerAction = [] {
        if (auto* cursor = find<Tzor_Cursor>()) cursor->CancelAction();
    };
    h.showMessage = [](const std::string& text, std::function<void()> onOk) {
        // Without a message form nothing is shown and onOk is dropped uncalled.
        if (auto* box = find<Tzor_MessageForm>()) box->ShowMessageThen(text, std::move(onOk));
    };
    // The command panel's checks ask whether the practice window is up.
    TheSocialCommandServices().windowExists.Register("TDask_DrillWugon", [] { return find<TDask_DrillWugon>() != nullptr; });
}

void UnwireArtsDrill() {
    // Resets the whole struct, including startCoPractice, which WireArtsSlots fills.
    TheDrillHooks() = DrillHooks{};
    TheSocialCommandServices().windowExists.Unregister("TDask_DrillWugon");
}
