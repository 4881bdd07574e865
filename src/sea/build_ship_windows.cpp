// The windows the construction model opens, closes and marks: the building panel with its job bars and
// part buttons, the ship item window, the HUD's control panel that the building panel stands in for, and
// the shared question of a hire offer.
#include <utility>

#include "account/zor_dialogs.h"
#include "base/global.h"
#include "hud/zor_controlform.h"
#include "sea/build_ship.h"
#include "sea/windows/build_stock.h"
#include "sea/windows/do_ship_item.h"
#include "ui/form_instance.h"
#include "ui/zor_menuhandler.h"

namespace shipyardwin {

void OpenPanel() {
    if (find<Tzor_MenuHandler>()) TDask_BuildStock::OpenPanel();
}

void ClosePanel() {
    if (auto* panel = find<TDask_BuildStock>()) panel->Close();
    if (auto* item = find<TDask_DoShipItem>()) item->Close();
}

void OpenItemWindow() {
    if (find<Tzor_MenuHandler>()) FormInstance<TDask_DoShipItem>().Open();
}

void ShowPartButtons() {
    if (auto* panel = find<TDask_BuildStock>()) panel->ShowPartButtons();
}

void StartJobBar(uint8_t place) {
    if (auto* panel = find<TDask_BuildStock>()) panel->StartJobBar(place);
}

void FreeJobBar(uint8_t place) {
    if (auto* panel = find<TDask_BuildStock>()) panel->FreeJobBar(place);
}

void ShowControlPanel(bool shown) {
    // The control panel gives way to the building panel while the scene lasts.
    auto* windows = find<Tzor_MenuHandler>();
    auto* panel = find<Tzor_ControlForm>();
    if (!windows || !panel) return;
    if (shown) {
        windows->UnqueueHide(panel);
        windows->QueueShow(panel);
    } else {
        windows->UnqueueShow(panel);
        windows->QueueHide(panel);
    }
}

void AskWithId(int32_t id, const std::string& prompt, std::function<void(bool ok, int32_t id)> answer) {
    if (auto* ask = find<Tzor_OKCancelForm>()) ask->AskWithId(id, prompt, std::move(answer));
}

}  // namespace shipyardwin
