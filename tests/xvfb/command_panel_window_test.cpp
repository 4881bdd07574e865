// The command panel in a real window: Ctrl+4 shows it, a tab click turns to the emotes, a right drag
// carries an emote onto the shortcut row, a click on the slot runs it (the pointer waits for a target)
// and a click on the ground ends the pick with the emote sent.
#include "xvfb_road.h"

#include "hud/zor_commandform.h"
#include "hud/zor_controlform.h"
#include "ui/zor_cursor.h"

namespace {

bool CpwSlotHolds(int32_t slot, int32_t command) {
    const auto* control = find<Tzor_ControlForm>();
    return control && control->commandButtons[size_t(slot)].commandCode == command && !control->commandButtons[size_t(slot)].empty;
}

TEST_F(XvfbRoad, ACommandDraggedFromThePanelRunsFromTheRow) {
    InGame();
    OpenByCtrlKey<Tzor_CommandForm>("the command panel", SDLK_4);
    Click("the emote tab", 150 + 33 + 50 * 4 + 20, 30 + 153 + 10);
    Then("the emote tab shown", [] { return the<Tzor_CommandForm>().currentTab == 4; });
    // "掌声鼓励", the fourth cell of the first row, onto the third command slot
    const int32_t cx = 150 + 85 + 40 * 3 + 18, cy = 30 + 177 + 18;
    const int32_t sx = 190 + 42 * 2 + 18, sy = 600 - 102 + 18;
    Drag("cell", cx, cy, sx, sy, SDL_BUTTON_RIGHT);
    Then("the slot holds the emote", [] { return CpwSlotHolds(2, 4003); });
    Click("the slot", sx, sy);
    Then("the emote waits for a target", [] {
        const auto* cursor = find<Tzor_Cursor>();
        return cursor && cursor->pickArmed && cursor->mode == 7;
    });
    Click("the ground", 60, 300);
    Then("the pick ended", [] { return !the<Tzor_Cursor>().pickArmed; });
    EXPECT_EQ(Run(), 0);
}

}  // namespace
