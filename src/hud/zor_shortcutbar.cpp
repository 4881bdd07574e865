// The command buttons of the shortcut row borrow their pictures and names from the command panel.
#include "base/global.h"
#include "hud/zor_commandform.h"
#include "hud/zor_commandform_table.h"
#include "hud/zor_controlform.h"
#include "world/window_openers.h"

namespace {

// The panel tab and position of a command code (category x 1000 + position); tab 0 for none.
std::pair<int32_t, int32_t> SbTabPosition(int32_t code) {
    // Code 3012 splits into category 3 and position 12. Negative codes give tab 0, which callers
    // read as no command.
    if (code < 0) return {0, 0};
    const int32_t category = code / 1000;
    return {commandpanel::TabOfCategory(category), code - category * 1000};
}

}  // namespace

// Looks the picture up from the code. If there is none, the code is kept but the slot counts as
// empty, so it is neither drawn nor run.
void Tzor_TagButton::SetCommand(int32_t code) {
    if (code < 0) {
        commandCode = -1;
        empty = true;
        return;
    }
    commandCode = code;
    empty = false;
    const auto [tab, position] = SbTabPosition(code);
    const int32_t p = tab == 0 ? -1 : CommandPictureOf(tab, position);
    if (p == -1) empty = true;
    else picture = p;
}

// Leaves the picture as it was, unlike SetCommand.
void Tzor_TagButton::AssignCommand(int32_t code) {
    commandCode = code;
    empty = code < 0;
}

// No hint during a drag, when the picture follows the pointer.
std::string Tzor_TagButton::HintText() const {
    if (empty || dragging) return {};
    const auto [tab, position] = SbTabPosition(commandCode);
    return tab == 0 ? std::string{} : commandpanel::Hint(tab, position);
}

// Blocks both running a command slot and dropping an item shortcut.
bool SharkRaceMenusOpen() {
    const WindowOpeners& openers = TheWindowOpeners();
    return openers.IsOpen(ServiceWindow::SharkMenu) || openers.IsOpen(ServiceWindow::SharkRace);
}

// Does nothing for a bad slot, an empty button or a negative code; otherwise the command panel
// runs the code.
void Tzor_ControlForm::ClickTagButton(int32_t slot) {
    if (slot < 0 || slot >= static_cast<int32_t>(commandButtons.size())) return;
    const Tzor_TagButton& button = commandButtons[static_cast<size_t>(slot)];
    if (button.empty || button.commandCode < 0 || SharkRaceMenusOpen()) return;
    if (auto* panel = find<Tzor_CommandForm>()) panel->RunCommand(button.commandCode);
}
