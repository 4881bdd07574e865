// The society slice as the client wires it: the help carries on with its topic, the command panel opens
// the slice's windows by name, and unwiring takes them back.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/feature_choice_wiring.h"
#include "app/society_wiring.h"
#include "base/global.h"
#include "featurewin/dask_npctalk.h"
#include "featurewin/rald_holygrowitem.h"
#include "society/windows/dask_myfactionform.h"
#include "society/windows/rald_expelgang.h"
#include "society/windows/simulate_help.h"
#include "hud/b_jpganim.h"
#include "hud/zor_commandform_rules.h"
#include "player/zor_role.h"
#include "shell/zor_gameset.h"
#include "support/captured_notices.h"
#include "ui/zor_cursor.h"
#include "ui/zor_menuhandler.h"
#include "world/window_openers.h"

namespace {

struct SocietyWiring : ::testing::Test {
    Made<Tzor_MenuHandler> manager;
    Made<Tzor_Role> role;
    CapturedNotices notes{CapturedNotices::Keep::Utf8};
    void SetUp() override { WireSociety(); }
    void TearDown() override {
        if (auto* form = find<TDask_MyFactionForm>()) form->Close();
        if (auto* expel = find<TRald_ExpelGang>()) expel->CloseGang();
        manager->ProcessQueues();
        UnwireSociety();
    }
};

TEST_F(SocietyWiring, TheHelpCarriesOnWithTakingAnApprentice) {
    SimulateHelpTopic() = 1;
    ContinueAfterHelp();  // no teaching set up yet
    ASSERT_FALSE(notes.texts.empty());
    EXPECT_EQ(notes.texts.back(), "你已经达到师父的条件 但你还没有设定武功传授");
}

// Looking for a master after the help: the apprenticeship cut-scene plays only when becoming an
// apprentice is possible, and its end arms the master pick.
TEST_F(SocietyWiring, TheHelpPlaysTheApprenticeshipCutSceneThenPicksTheMaster) {
    Made<Tzor_GameSet> options;
    Made<Tzor_Cursor> cursor;
    WireFeatureChoices();
    struct Unwire {
        ~Unwire() { UnwireFeatureChoices(); }
    } unwire;
    struct Case {
        const char* what;
        bool switchOn;
        int32_t master, apprentice;
        bool plays;
    } cases[] = {
        {"switch off", false, 0, 0, false},
        {"has a master", true, 900, 0, false},
        {"has an apprentice", true, 0, 901, false},
        {"possible", true, 0, 0, true},
    };
    for (const Case& c : cases) {
        options->SetOption(79, c.switchOn ? 1 : 0);
        role->SetMaster(c.master, c.master ? "M" : "");
        role->ClearApprentices();
        if (c.apprentice) role->SetApprentice(0, c.apprentice, "A");
        cursor->mode = 0;
        SimulateHelpTopic() = 2;
        ContinueAfterHelp();
        TB_JPGAnim* anim = find<TB_JPGAnim>();
        ASSERT_EQ(anim != nullptr, c.plays) << c.what;
        EXPECT_EQ(cursor->mode, 0) << c.what;  // nothing is picked before the scene ends
        if (!anim) continue;
        EXPECT_EQ(anim->kind, 1);
        EXPECT_EQ(manager->modalWindow, anim);
        uint32_t now = anim->frameTick;
        for (int32_t i = 0; i < 400 && find<TB_JPGAnim>(); ++i) anim->Step(now += 5000);
        EXPECT_EQ(find<TB_JPGAnim>(), nullptr);
        EXPECT_EQ(cursor->mode, 6);
        EXPECT_TRUE(cursor->pickArmed);
        manager->ProcessQueues();
    }
}

TEST_F(SocietyWiring, ThePanelOpensTheSlicesWindowsByNameUntilUnwired) {
    // The necklace's amount window and the headquarters dialogue of the NPC services are the slice's.
    cmdrules::OpenWindow("TInputEditForm");
    ASSERT_NE(find<TInputEditForm>(), nullptr);
    EXPECT_TRUE(cmdrules::WindowExists("TInputEditForm"));
    find<TInputEditForm>()->Close();
    manager->ProcessQueues();
    TheWindowOpeners().Open(ServiceWindow::HqNpcTalk, 4);
    ASSERT_NE(find<TDask_NpcTalk>(), nullptr);
    EXPECT_EQ(find<TDask_NpcTalk>()->dialogue, 4);
    EXPECT_TRUE(TheWindowOpeners().IsOpen(ServiceWindow::HqNpcTalk));
    find<TDask_NpcTalk>()->Close();
    manager->ProcessQueues();

    cmdrules::OpenWindow("TRald_ExpelGang");
    ASSERT_NE(find<TRald_ExpelGang>(), nullptr);
    EXPECT_EQ(manager->modalWindow, find<TRald_ExpelGang>());
    find<TRald_ExpelGang>()->CloseGang();
    manager->ProcessQueues();
    EXPECT_FALSE(TheSocialCommandServices().windowExists("Tzor_OrgRuleForm"));
    UnwireSociety();
    cmdrules::OpenWindow("TRald_ExpelGang");
    EXPECT_EQ(find<TRald_ExpelGang>(), nullptr);
    EXPECT_FALSE(TheWindowOpeners().Registered(ServiceWindow::HqNpcTalk));
    WireSociety();
}

}  // namespace
