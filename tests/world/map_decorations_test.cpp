// The decorations over the map: the wish lanterns of map 2808 (which are listed, what a click does),
// the arrow volley's end test, the trap's frames and the three-picture effect's life.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "base/frametick.h"
#include "base/gbk.h"
#include "base/global.h"
#include "base/random.h"
#include "net/msgsender.h"
#include "net/zor_comm.h"
#include "platform/clock.h"
#include "support/byte_list.h"
#include "support/captured_notices.h"
#include "support/decoration_art.h"
#include "support/font_writer.h"
#include "support/mrg_writer.h"
#include "support/wire_fake_socket.h"
#include "world/man_triple_effect.h"
#include "world/map_drawlist.h"
#include "world/moving_pic.h"
#include "world/shows/map_decorations.h"
#include "world/trade_services.h"
#include "world/wish_lanterns.h"
#include "world/zor_manmanager.h"
#include "world/zor_npc.h"
#include "world/zor_scene.h"

namespace {

using fixtures::ByteList;

std::vector<int32_t> Listed(const MapDrawList& list) {
    std::vector<int32_t> numbers;
    for (const MapDrawItem& e : list.Items())
        if (e.kind == MapDrawKind::WishLight) numbers.push_back(e.value);
    std::sort(numbers.begin(), numbers.end());
    return numbers;
}

struct WishLanterns : ::testing::Test {
    Made<Tzor_SceneCtrl> scene;
    Made<Tmirv_WhishLightHandler> lanterns;
    MapDrawList list;
    void SetUp() override {
        scene->sceneNumber = WishLanternMap;
        scene->sceneKind = 1;
    }
    std::vector<int32_t> ListedFrom(int32_t vx, int32_t vy) {
        list.Clear();
        lanterns->AddVisible(vx, vy, list);
        return Listed(list);
    }
};

TEST_F(WishLanterns, StandAtTheirPlacesAndAreListedAroundTheView) {
    EXPECT_EQ(lanterns->At(0), nullptr);
    EXPECT_EQ(lanterns->At(37), nullptr);
    ASSERT_NE(lanterns->At(1), nullptr);
    ASSERT_NE(lanterns->At(36), nullptr);
    EXPECT_EQ(lanterns->At(1)->x, 103);
    EXPECT_EQ(lanterns->At(21)->y, 900);  // 180 below lantern 1
    EXPECT_EQ(lanterns->At(36)->x, 1582);
    EXPECT_EQ(lanterns->At(36)->y, 656);
    EXPECT_EQ(lanterns->At(11)->pictureName, "glt002");
    EXPECT_EQ(lanterns->At(12)->pictureName, "glt001");
    EXPECT_EQ(lanterns->At(31)->pictureName, "glt002");
    EXPECT_EQ(lanterns->At(32)->pictureName, "glt001");
    EXPECT_EQ(ListedFrom(0, 0), (std::vector<int32_t>{1, 2, 3, 4, 5, 6, 7, 8, 25, 26, 27, 28}));
    // The window's left and top edges are inside, its right and bottom edges outside.
    std::vector<int32_t> atCorner = ListedFrom(103 + 95, 720 + 204);
    EXPECT_NE(std::find(atCorner.begin(), atCorner.end(), 1), atCorner.end());
    std::vector<int32_t> atRight = ListedFrom(103 - 895, 0);
    EXPECT_EQ(std::find(atRight.begin(), atRight.end(), 1), atRight.end());
    scene->sceneNumber = 2809;  // another map: the lanterns stay but are not shown
    EXPECT_TRUE(ListedFrom(0, 0).empty());
}

struct WishClicks : WishLanterns {
    WireFakeLink link;
    Made<Tzor_Commute> commute{link.Factory()};
    Tzor_CommuteTestView state{*commute};
    Made<Tzor_MsgSender> sender{5000u};
    CapturedNotices notices{CapturedNotices::Keep::Utf8};
    // The reading window belongs to the trade slice; this stand-in records which lantern it was asked for.
    struct Reader final : TradeServices {
        std::vector<int32_t> read;
        void ReadWish(int32_t lantern) override { read.push_back(lantern); }
    } trade;
    std::vector<int32_t>& read = trade.read;
    void SetUp() override {
        WishLanterns::SetUp();
        TradeServicesSlot().Install(&trade);
    }
    void TearDown() override { TradeServicesSlot().Install(nullptr); }
};

TEST_F(WishClicks, OneWishADayButWishesCanAlwaysBeRead) {
    lanterns->At(7)->Click();  // empty lantern, no wish made today: the server is asked
    EXPECT_EQ(state.TakeOutgoing(), (std::vector<std::string>{ByteList({158, 63, 7})}));
    lanterns->wishedToday = 1;
    lanterns->At(8)->Click();  // a second wish the same day: only the notice
    EXPECT_TRUE(state.Outgoing().empty());
    EXPECT_EQ(notices.texts, (std::vector<std::string>{"你今天许过愿了"}));
    lanterns->At(9)->hasWish = 1;
    lanterns->At(9)->Click();  // a lantern with a wish opens the reading window even so
    EXPECT_EQ(read, (std::vector<int32_t>{9}));
    EXPECT_TRUE(state.Outgoing().empty());
}

// ---- arrow volley ----

// Steps the volley until its first arrow (which started at view x `startX`) has taken `steps` steps in
// all; the number of steps taken.
int32_t StepVolley(Tmirv_MovingArrow& volley, platform::ManualClock& clock, int32_t steps, int32_t startX) {
    for (int guard = 0; guard < 1000 && (volley.arrows[0].x - startX) / 61 < steps; ++guard) {
        clock.Advance(10);
        volley.Update();
    }
    return (volley.arrows[0].x - startX) / 61;
}

TEST(ArrowVolley, EndsOnMapCoordinatesNotOnTheScreen) {
    platform::ManualClock clock;
    Tmirv_MovingArrow near(0, 0);  // no archive: the places and the end test still run
    EXPECT_EQ(near.arrows[7].x, 800);
    EXPECT_EQ(near.arrows[7].y, 400);
    ASSERT_EQ(StepVolley(near, clock, 10, 0), 10);
    EXPECT_EQ(near.active, 1);
    ASSERT_EQ(StepVolley(near, clock, 11, 0), 11);
    EXPECT_EQ(near.arrows[7].y, -106);
    EXPECT_EQ(near.active, 0);
    // Far from the map's corner the arrows have long left the screen and the volley still runs.
    Tmirv_MovingArrow far(2000, 2000);
    ASSERT_EQ(StepVolley(far, clock, 30, 2000), 30);
    EXPECT_EQ(far.active, 1);
}

// ---- trap ----

TEST(Trap, KindsNameTheirPicturesAndFrameHeights) {
    EXPECT_EQ(Tmirv_MovinGjiguan::EntryOf(0), nullptr);
    EXPECT_STREQ(Tmirv_MovinGjiguan::EntryOf(1), "jiguan11");
    EXPECT_STREQ(Tmirv_MovinGjiguan::EntryOf(10), "jiguan5");
    EXPECT_EQ(Tmirv_MovinGjiguan::EntryOf(11), nullptr);
    for (int32_t kind = 1; kind <= 10; ++kind)
        EXPECT_EQ(Tmirv_MovinGjiguan::FrameHeightOf(kind), kind == 5 || kind == 6 ? 46 : 50) << kind;
}

struct TrapScene : ::testing::Test {
    Made<Tzor_SceneCtrl> scene;
    Made<Tzor_NPCManager> npcs;
    Tzor_PlainPic target;  // not loaded: the steps run, nothing is drawn
    void SetUp() override {
        FrameTick = 10'000;
        scene->sceneNumber = 3000;
        scene->sceneKind = 1;
    }
};

TEST_F(TrapScene, RunsThreeFramesAndShowsAgainTheNpcItHid) {
    Tzor_NPC& hidden = *npcs->At(npcs->AddNpc(17, 41236, "trap"));
    Tzor_NPC& other = *npcs->At(npcs->AddNpc(18, 41237, "other"));
    hidden.SetShown(0);
    other.SetShown(0);
    auto& trap = make<Tmirv_MovinGjiguan>(5, 300, 200);
    trap.hiddenNpc = 17;
    trap.hiddenOnMap = 3000;
    DrawMapDecorations(0, 0, target);  // frame 0 is never shown
    EXPECT_EQ(trap.frame, 1);
    EXPECT_EQ(trap.sourceRect.Top, 46);
    EXPECT_EQ(trap.sourceRect.Bottom, 92);
    for (int frame : {1, 2, 3}) {
        FrameTick += 560;  // not more than 560 ms: the frame stays
        DrawMapDecorations(0, 0, target);
        EXPECT_EQ(trap.frame, frame);
        FrameTick += 1;
        DrawMapDecorations(0, 0, target);
        if (frame < 3) {
            EXPECT_EQ(trap.frame, frame + 1);
        }
    }
    // The update that would leave frame 3 ended it, and the draw step freed it.
    EXPECT_EQ(find<Tmirv_MovinGjiguan>(), nullptr);
    EXPECT_EQ(hidden.FShown, 1);
    EXPECT_EQ(other.FShown, 0);
}

TEST_F(TrapScene, AfterASceneChangeNoNpcIsShown) {
    Tzor_NPC& npc = *npcs->At(npcs->AddNpc(17, 41236, "trap"));
    npc.SetShown(0);
    auto& trap = make<Tmirv_MovinGjiguan>(2, 0, 0);
    trap.hiddenNpc = 17;
    trap.hiddenOnMap = 2999;  // hidden on the map before
    trap.frame = 3;
    DrawMapDecorations(0, 0, target);
    EXPECT_EQ(find<Tmirv_MovinGjiguan>(), nullptr);
    EXPECT_EQ(npc.FShown, 0);
}

// ---- with the data kit's artwork ----

int32_t Changed(const Tzor_PlainPic& pic, uint16_t ground) {
    int32_t n = 0;
    for (int32_t y = 0; y < pic.Height; ++y)
        for (int32_t x = 0; x < pic.Width; ++x) n += pic.Row(y)[x] != ground;
    return n;
}

TEST(DecorationArt, FogCoversTheFieldAndTheTrapDrawsOnlyItsFrame) {
    fixtures::TempDataRoot root;
    fixtures::WriteMrg(root.path() / "pic" / "ItemNpc3.mrg", fixtures::FogPictures());
    fixtures::WriteMrg(root.path() / "pic" / "ItemNpc5.mrg", fixtures::ArrowAndTrapPictures());
    platform::ManualClock clock;
    Tzor_PlainPic field;
    field.SetSize(800, 600);
    for (int32_t y = 0; y < 600; ++y) std::fill_n(field.Row(y), 800, uint16_t{0x0010});
    SeedClientRandom(11);
    Tmirv_MovingPic fog(0, 0);
    for (const auto& p : fog.pictures) ASSERT_TRUE(p.Loaded);
    fog.x = {0, 400, 100, 500};  // laid out to cover the upper field
    fog.y = {0, 0, 200, 200};
    fog.Draw(0, 0, field);
    // Keyed: the clouds cover a large part of the field, their transparent corners none of it.
    EXPECT_GT(Changed(field, 0x0010), 50'000);
    EXPECT_EQ(field.Row(599)[799], 0x0010);

    for (int32_t y = 0; y < 600; ++y) std::fill_n(field.Row(y), 800, uint16_t{0x0010});
    FrameTick = 20'000;
    Tmirv_MovinGjiguan trap(6, 330, 240);
    ASSERT_TRUE(trap.picture.Loaded);
    EXPECT_EQ(trap.picture.Height, 46 * 4);
    trap.Draw(300, 200, field);
    // One 38 x 46 frame at (30, 40) on the screen, nothing outside it.
    int32_t outside = 0, inside = 0;
    for (int32_t y = 0; y < 600; ++y)
        for (int32_t x = 0; x < 800; ++x) {
            const bool in = x >= 30 && x < 68 && y >= 40 && y < 86;
            (in ? inside : outside) += field.Row(y)[x] != 0x0010;
        }
    EXPECT_GT(inside, 0);
    EXPECT_EQ(outside, 0);
}

// ---- three-picture effect ----

TEST(TripleEffect, EndsByItselfOnceTheThirdCounterReaches25) {
    FrameTick = 50'000;
    Made<Tzor_ManManager> men;
    Tzor_Man& man = *men->GetMan(men->AddMan(77));
    StartTripleEffect(man);  // no archives: empty pictures, the counters still run
    ASSERT_NE(TripleEffectOf(man), nullptr);
    Tzor_PlainPic target;
    for (int step = 1; step <= 48; ++step) {
        FrameTick += 200;
        DrawTripleEffect(man, 0, 0, target);
    }
    ASSERT_NE(TripleEffectOf(man), nullptr);
    EXPECT_EQ(TripleEffectOf(man)->counter1, 48);
    EXPECT_EQ(TripleEffectOf(man)->counter2, 45);
    EXPECT_EQ(TripleEffectOf(man)->counter3, 24);
    FrameTick += 199;
    DrawTripleEffect(man, 0, 0, target);
    EXPECT_NE(TripleEffectOf(man), nullptr);
    FrameTick += 1;
    DrawTripleEffect(man, 0, 0, target);
    EXPECT_EQ(TripleEffectOf(man), nullptr);
}

}  // namespace
