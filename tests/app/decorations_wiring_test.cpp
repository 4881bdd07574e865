// The decorations through the client's wiring: the NPC services' volley and trap, the trap hiding the
// effect's NPC and showing that very NPC again when it ends, and the wish windows the lantern
// messages and clicks open.
#include <gtest/gtest.h>

#include "app/decorations_wiring.h"
#include "base/frametick.h"
#include "base/global.h"
#include "featurewin/npc_services.h"
#include "handlers/merge_lantern_messages.h"
#include "media/zor_graph.h"
#include "trade/windows/mirv_wishmsg.h"
#include "ui/zor_menuhandler.h"
#include "world/shows/map_decorations.h"
#include "world/wish_lanterns.h"
#include "world/zor_mapctrl.h"
#include "world/zor_npc.h"
#include "world/zor_scene.h"

namespace {

// The managers are members, so they exist before SetUp wires the decorations and are still alive
// when TearDown unwires them.
struct DecorationWiring : ::testing::Test {
    Made<Tzor_SceneCtrl> scene;
    Made<Tzor_MapCtrl> map;
    Made<Tzor_NPCManager> npcs;
    Made<Tzor_MenuHandler> windows;
    Tzor_PlainPic target;
    void SetUp() override {
        FrameTick = 30'000;
        scene->sceneNumber = 3100;
        scene->sceneKind = 1;
        WireDecorations();
    }
    void TearDown() override {
        UnwireDecorations();
        // This runs after each test, including those that opened no wish window, so a destroy may
        // find nothing to remove.
        destroy<Tmirv_EditWishMsg>();
        destroy<Tmirv_ReadWishMsg>();
        destroy<Tmirv_WhishLightHandler>();
    }
    // The home position depends on the number, which lets a test tell whose place a trap took: NPC
    // 21 stands at 221, 300 and NPC 22 at 222, 300.
    Tzor_NPC& AddNpc(int16_t number, uint16_t kind) {
        Tzor_NPC& npc = *npcs->At(npcs->AddNpc(number, kind, "npc"));
        npc.FHomeX = 200 + number;
        npc.FHomeY = 300;
        npc.SetShown(1);
        return npc;
    }
};

TEST_F(DecorationWiring, TheTrapHidesItsNpcAndShowsThatOneAgain) {
    Tzor_NPC& trapNpc = AddNpc(21, 41240);
    Tzor_NPC& next = AddNpc(22, 41241);
    ServiceHooks& services = TheServiceHooks();
    scene->EffectNpcs = {&trapNpc};
    // The trap is checked only after both calls. Its kind is the 4 passed to the opener, and its
    // place is the home of the NPC listed in EffectNpcs.
    TheWindowOpeners().Open(ServiceWindow::MovingTrap, 4);
    services.hideEffectNpc();
    ASSERT_NE(find<Tmirv_MovinGjiguan>(), nullptr);
    EXPECT_TRUE(TheWindowOpeners().IsOpen(ServiceWindow::MovingTrap));
    EXPECT_EQ(the<Tmirv_MovinGjiguan>().kind, 4);
    EXPECT_EQ(the<Tmirv_MovinGjiguan>().x, 221);
    EXPECT_EQ(the<Tmirv_MovinGjiguan>().y, 300);
    EXPECT_EQ(trapNpc.FShown, 0);
    // A second trap while one runs is not made.
    scene->EffectNpcs = {&next};
    TheWindowOpeners().Open(ServiceWindow::MovingTrap, 7);
    services.hideEffectNpc();
    // Kind 4 rather than 7 shows the running trap was left alone, and the second NPC must not be
    // hidden for a trap that was never made.
    EXPECT_EQ(the<Tmirv_MovinGjiguan>().kind, 4);
    EXPECT_EQ(next.FShown, 1);
    // The effect ended at once; the queue now names the next effect's NPC, hidden for its own reasons.
    next.SetShown(0);
    // Drawing is what moves the trap on, so time advances 600 ms before each draw. Five draws
    // bound the wait to 3000 ms, and a trap that never ends fails the check below instead of
    // hanging.
    for (int i = 0; i < 5 && find<Tmirv_MovinGjiguan>(); ++i) {
        FrameTick += 600;
        DrawMapDecorations(0, 0, target);
    }
    EXPECT_EQ(find<Tmirv_MovinGjiguan>(), nullptr);
    EXPECT_EQ(trapNpc.FShown, 1);
    // Were the NPC to show again looked up in EffectNpcs at the end, this one would turn to 1 and
    // the trap's own NPC would stay hidden.
    EXPECT_EQ(next.FShown, 0);
}

TEST_F(DecorationWiring, OnlyTrapNpcsSpringATrapAndOneVolleyFliesAtATime) {
    // Kind 41000 springs no trap, unlike 41240 above, so the NPC's kind decides and not the
    // request alone.
    Tzor_NPC& plain = AddNpc(23, 41000);
    scene->EffectNpcs = {&plain};
    ServiceHooks& services = TheServiceHooks();
    TheWindowOpeners().Open(ServiceWindow::MovingTrap, 3);
    services.hideEffectNpc();
    EXPECT_EQ(find<Tmirv_MovinGjiguan>(), nullptr);
    EXPECT_EQ(plain.FShown, 1);
    // The view is set before the volley because the arrows start relative to it: 500 + 800 and 700
    // + 600 both give 1300 for arrow 3.
    map->viewX = 500;
    map->viewY = 700;
    TheWindowOpeners().Open(ServiceWindow::MovingArrow, 1);
    ASSERT_NE(find<Tmirv_MovingArrow>(), nullptr);
    Tmirv_MovingArrow* first = find<Tmirv_MovingArrow>();
    EXPECT_EQ(first->arrows[3].x, 1300);
    EXPECT_EQ(first->arrows[3].y, 1300);
    EXPECT_TRUE(TheWindowOpeners().IsOpen(ServiceWindow::MovingArrow));
    TheWindowOpeners().Open(ServiceWindow::MovingArrow, 1);
    EXPECT_EQ(find<Tmirv_MovingArrow>(), first);
}

TEST_F(DecorationWiring, LanternMessagesAndClicksOpenTheWishWindows) {
    HandleLanternsEnd(std::string{char(77), char(1)});
    HandleWishEditor(std::string{char(76), char(12)});
    ASSERT_NE(find<Tmirv_EditWishMsg>(), nullptr);
    EXPECT_TRUE(the<Tmirv_EditWishMsg>().visible);
    auto& lanterns = the<Tmirv_WhishLightHandler>();
    // The wish is filled in before the click; the reading window then has to name lantern 3 and
    // return its text.
    lanterns.At(3)->hasWish = 1;
    lanterns.At(3)->wishText = "w";
    lanterns.At(3)->Click();
    ASSERT_NE(find<Tmirv_ReadWishMsg>(), nullptr);
    EXPECT_EQ(the<Tmirv_ReadWishMsg>().lantern, 3);
    EXPECT_EQ(the<Tmirv_ReadWishMsg>().WishText(), "w");
}

}  // namespace
