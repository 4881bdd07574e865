// The mercenary window's openers: the merchant's hire and collect services, the own follower's double
// click outside and inside a battle, and the battle's action-mode list.
#include <gtest/gtest.h>

#include <vector>

#include "app/pets_wiring.h"
#include "base/global.h"
#include "featurewin/npc_services.h"
#include "pets/windows/fyx_mercenaryform.h"
#include "player/zor_role.h"
#include "support/captured_notices.h"
#include "support/scoped_window_openers.h"
#include "ui/zor_menuhandler.h"
#include "player/pet_services.h"

namespace {

struct MercenaryWiring : ::testing::Test {
    Made<Tzor_MenuHandler> manager;
    Made<Tzor_Role> role;
    CapturedNotices notes{CapturedNotices::Keep::Utf8};
    ScopedWindowOpeners openers;
    void SetUp() override {
        destroy<Tfyx_MercenaryForm>();  // a session run before may have left one
        destroy<Tfyx_ListForm>();
        WirePets();
    }
    // Runs while the menu handler and role members still exist, since members are destroyed only
    // after TearDown. The wiring goes first, then the forms.
    void TearDown() override {
        UnwirePets();
        destroy<Tfyx_MercenaryForm>();
        destroy<Tfyx_ListForm>();
    }
};

// Service 1 shows the window at once in mode 1 with ten records. Service 2 hides it and leaves 2
// in pendingMode. The queues are run before visibility is checked again.
TEST_F(MercenaryWiring, MerchantServicesOpenTheHireListOrWaitForTheStoredOne) {
    WindowOpeners& h = *openers;
    h.Open(ServiceWindow::MercenaryWindow, 1);
    Tfyx_MercenaryForm* w = find<Tfyx_MercenaryForm>();
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(w->visible);
    EXPECT_EQ(w->mode, 1);
    EXPECT_EQ(w->records.size(), 10u);
    EXPECT_EQ(w->records[4].price, 8000u);

    h.Open(ServiceWindow::MercenaryWindow, 2);
    manager->ProcessQueues();
    EXPECT_EQ(w->pendingMode, 2);
    EXPECT_FALSE(w->visible);

    // Four mercenaries already: the hire list does not open.
    for (size_t i = 1; i <= 4; ++i) role->mercenaries[i].state = 1;
    // Slots 1 to 4 now have state 1, so the same call that worked at the start is turned down.
    h.Open(ServiceWindow::MercenaryWindow, 1);
    manager->ProcessQueues();
    EXPECT_FALSE(w->visible);
    // Compares the whole list, so exactly one notice may appear in the test; the two earlier
    // openings must have raised none.
    EXPECT_EQ(notes.texts, std::vector<std::string>{"你目前拥有的佣兵人数已达最大数量,无法再雇用佣兵!"});
}

TEST_F(MercenaryWiring, TheFollowerOpensItsAttributesOrInBattleTheModeList) {
    // Stored at index 1, which currentMercenary then selects. Outside battle this one record fills
    // the window in mode 0; in battle its 4 comes back as the highlighted entry of the mode list.
    role->mercenaries[1] = {"Lin", 43003, 0, 5, 0, 0, 600, 300, 350, 4, 1};
    role->currentMercenary = 1;
    ThePetServices().OpenOwnMercenary(false);
    Tfyx_MercenaryForm& w = the<Tfyx_MercenaryForm>();
    EXPECT_TRUE(w.visible);
    EXPECT_EQ(w.mode, 0);
    ASSERT_EQ(w.records.size(), 1u);
    EXPECT_EQ(w.records[0].name, "Lin");
    EXPECT_FALSE(w.modeList->visible);

    // Hiding keeps the form alive, so the reference w stays usable for the battle half of the
    // test.
    w.Hide();
    manager->ProcessQueues();
    ThePetServices().OpenOwnMercenary(true);
    EXPECT_TRUE(w.modeList->visible);
    EXPECT_EQ(w.modeList->highlighted, 4);

    PetServices& pets = ThePetServices();
    EXPECT_TRUE(pets.MercenaryListExists());
    // Hidden first, so the last check passes only if ShowMercenaryList itself brings the list
    // back.
    w.modeList->SetVisible(false);
    pets.ShowMercenaryList();
    EXPECT_TRUE(w.modeList->visible);
}

}  // namespace
