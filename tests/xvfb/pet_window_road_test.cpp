// The pet status window in a real window: an account that owns a pet enters the game with the pet at
// its side; Ctrl+4 shows the command panel, a click on the social tab and then on its pet-status cell
// asks the server for the pet's values and opens the window, which draws the feeding hint and the pet's
// name on its background.
#include "xvfb_road.h"

#include <algorithm>

#include "hud/zor_commandform.h"
#include "pets/windows/fyx_petform.h"
#include "platform/surface.h"
#include "player/zor_role.h"
#include "world/zor_manmanager.h"

namespace {

// Pixels of one colour in a screen rectangle (clipped to the screen).
int32_t PetColourCount(uint16_t colour, int32_t left, int32_t top, int32_t right, int32_t bottom) {
    const platform::PixelView v = platform::BackSurface().View();
    int32_t n = 0;
    for (int32_t y = std::max(top, 0); y < std::min(bottom, v.height); ++y)
        for (int32_t x = std::max(left, 0); x < std::min(right, v.width); ++x) n += v.Row(y)[x] == colour;
    return n;
}

TEST_F(XvfbRoad, ThePetStatusCommandOpensThePetWindowFromTheCommandPanel) {
    InGame();
    Then("the pet at the character's side", [] {
        const auto* role = find<Tzor_Role>();
        const auto* men = find<Tzor_ManManager>();
        return role && role->CurrentPet() && men && men->OwnCharacter() && men->OwnCharacter()->pet;
    });
    OpenByCtrlKey<Tzor_CommandForm>("the command panel", SDLK_4);
    Click("the social tab", 150 + 33 + 50 * 2 + 20, 30 + 153 + 10);
    Then("the social tab shown", [] { return the<Tzor_CommandForm>().currentTab == 2; });
    // The pet-status command: third row, second cell of the tab.
    Click("the pet-status cell", 150 + 85 + 40 * 1 + 18, 30 + 177 + 40 * 2 + 18);
    Then("the pet window open", [] {
        const auto* w = find<Tfyx_PetForm>();
        return w && w->visible && !w->view.name.empty();
    });
    Do("the window drawn", [this] {
        EXPECT_TRUE(ServerLogged("pet request 97 19")) << "the panel's command asks for the pet's values";
        const Tfyx_PetForm& w = the<Tfyx_PetForm>();
        // The feeding hint along the window's top, in its violet.
        EXPECT_GT(PetColourCount(0xA815, w.left + 124, w.top + 22, w.left + 544, w.top + 36), 100);
        // The pet's name in the 24-pixel font under the figure, in cyan.
        EXPECT_GT(PetColourCount(0x07FF, w.left + 40, w.top + 189, w.left + 260, w.top + 215), 30);
        // The background picture covers the window: its middle is not the black of an empty screen.
        EXPECT_LT(PetColourCount(0x0000, w.left + 200, w.top + 100, w.left + 400, w.top + 180), 200 * 80 / 2);
    });
    EXPECT_EQ(Run("testerpet"), 0);
}

}  // namespace
