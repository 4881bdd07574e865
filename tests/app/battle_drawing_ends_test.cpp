// The battle frame's last steps in the client: the joint-skill light plays on the frames that draw the
// field and frees itself, and a battle that lost the display draws its participants again once the
// main window has the display back.
#include <gtest/gtest.h>

#include <vector>

#include "app/main_form.h"
#include "base/global.h"
#include "battle/battle_frame.h"
#include "battle/kesh.h"
#include "battle/kesh_fight.h"
#include "martial/kf_sprites.h"
#include "media/zor_file.h"
#include "platform/clock.h"
#include "platform/display.h"
#include "support/tempdir.h"

namespace {

struct BattleDrawingEnds : ::testing::Test {
    platform::ManualClock clock;
    TempDir dir;
    void SetUp() override {
        SetRoots(dir.path(), dir.path());
        BattleScreen();
        make<TKesh_Fight>();
    }
    void TearDown() override {
        destroy<TRALD_CooperateLight>();
        destroy<TKesh_Fight>();
        destroy<TKesh>();
        SetRoots({}, {});
    }
};

TEST_F(BattleDrawingEnds, TheJointLightPlaysOnTheFieldFramesAndFreesItselfAtItsEnd) {
    // Kind 1 is the one the renderer starts; its archive is missing here, so only its frames run.
    make<TRALD_CooperateLight>().Start(1);
    int32_t frames = 0;
    while (find<TRALD_CooperateLight>() && frames < 50) {
        BattleFrameDraw();
        clock.Advance(50);
        ++frames;
    }
    EXPECT_EQ(find<TRALD_CooperateLight>(), nullptr) << "the field frames never stepped the light";
    EXPECT_GE(frames, 8);
    // A light that loops stays while the frames go on.
    make<TRALD_CooperateLight>().Start(2);
    for (int32_t i = 0; i < 30; ++i, clock.Advance(50)) BattleFrameDraw();
    ASSERT_NE(find<TRALD_CooperateLight>(), nullptr);
    EXPECT_TRUE(the<TRALD_CooperateLight>().Active);
}

TEST_F(BattleDrawingEnds, TheDisplayGivenUpSuspendsTheParticipantsUntilItIsBack) {
    Made<TForm1> form;
    form->DXDraw1InitializeSurface();
    TKesh_Fight& fight = the<TKesh_Fight>();
    EXPECT_FALSE(fight.drawingSuspended);
    form->DXDraw1FinalizeSurface();
    EXPECT_TRUE(fight.drawingSuspended);
    form->DXDraw1InitializeSurface();
    EXPECT_FALSE(fight.drawingSuspended);
    form->DXDraw1FinalizeSurface();
}

TEST_F(BattleDrawingEnds, ComingBackToTheWindowRepositionsTheFightersOverTheNextFrames) {
    Made<TForm1> form;
    // The view stands as it did before the switch: coming back sets nothing up again (a set-up here would
    // leave its pictures and caches to the tests that follow).
    form->viewInitialised = true;
    TKesh_Fight& fight = the<TKesh_Fight>();
    platform::InputEvent back;
    back.kind = platform::InputEvent::Kind::Activate;
    form->HandleInput(back);
    EXPECT_EQ(fight.restoreCounter, 1);
    std::vector<int32_t> counters;
    for (int32_t i = 0; i < 6; ++i) {
        fight.UpdateTick();
        counters.push_back(fight.restoreCounter);
    }
    // Frame 1 waits; frames 2 to 5 place the records again; then the counter rests.
    EXPECT_EQ(counters, (std::vector<int32_t>{2, 4, 5, 6, 0, 0}));
}

}  // namespace
