// A new player walks from the practice hall into the lantern hall (map 2808), whose 36 wish lanterns
// stand in the scene's draw list and are painted over its floor; there the player hangs a wish through
// the practice server: the click asks for the lantern, the server offers it, the wish editor sends the
// wish, the server hangs it for everyone and the reading window shows it back; a second wish the same
// day is refused by the client and, asked anyway, by the server.
#include <gtest/gtest.h>

#include "hall_road.h"

#include "app/scene_wiring.h"
#include "base/gbk.h"
#include "base/global.h"
#include "trade/windows/mirv_wishmsg.h"
#include "hud/zor_noteform.h"
#include "media/zor_db_cachepic.h"
#include "media/zor_graph.h"
#include "net/msgsender.h"
#include "platform/surface.h"
#include "support/decoration_art.h"
#include "ui/dask_memo.h"
#include "world/map_drawlist.h"
#include "world/wish_lanterns.h"
#include "world/zor_mapctrl.h"
#include "world/zor_scene.h"

namespace {

struct WishRoad : HallRoad {
    std::vector<std::string> serverLog;
    std::vector<fixtures::MrgEntry> Scenes() override {
        return {{"0103", fixtures::BuildWsgScene(fixtures::PracticeHallSpec())},
                {"2808", fixtures::BuildWsgScene(fixtures::WishLanternHallSpec("92808"))}};
    }
    void SetUp() override {
        fixtures::WriteMrg(dir / "pic" / "menu10.mrg", fixtures::WishLanternPictures());
        HallRoad::SetUp();
        server.log = [this](const std::string& line) { serverLog.push_back(line); };
        // the lantern pictures come from this folder, not from a picture base an earlier road left behind
        make<Tzor_CachePicDB>("pic\\menu.mrg");
    }
    void TearDown() override {
        destroy<Tzor_CachePicDB>();
        HallRoad::TearDown();
    }
    size_t Logged(const std::string& text) const {
        size_t n = 0;
        for (const std::string& l : serverLog) n += l.find(text) != std::string::npos;
        return n;
    }
    // Through the hall's back door into the lantern hall, standing low on its left.
    bool EnterLanternHall() {
        if (!EnterHall()) return false;
        the<Tzor_SceneCtrl>().RequestSceneChange(WishLanternMap, 300, 1000, 4);
        return RunUntil([&] { return Routed(49) == 3; }, 3000) && RunUntil([&] { return find<Tmirv_WhishLightHandler>() != nullptr; });
    }
};

TEST_F(WishRoad, TheLanternHallListsAndPaintsItsLanterns) {
    ASSERT_TRUE(EnterLanternHall());
    EXPECT_EQ(Logged("changed scene to 2808"), 1u);
    Tzor_SceneCtrl& scene = the<Tzor_SceneCtrl>();
    EXPECT_EQ(scene.sceneNumber, WishLanternMap);
    EXPECT_EQ(scene.sceneKind, 1);
    for (int i = 0; i < 5; ++i) Frame();
    platform::Surface back(800, 600);
    DrawSceneOnStage(back);
    const Tzor_MapCtrl& map = the<Tzor_MapCtrl>();
    std::vector<int32_t> listed;
    for (const MapDrawItem& e : map.drawList.Items())
        if (e.kind == MapDrawKind::WishLight) listed.push_back(e.value);
    ASSERT_FALSE(listed.empty());
    // Each lantern fully on screen shows its body's colour (red or orange) below its string.
    auto& lanterns = the<Tmirv_WhishLightHandler>();
    const uint16_t red = 0xD145, orange = 0xE3C3;
    size_t painted = 0;
    for (int32_t n : listed) {
        const Tmirv_WishLight& l = *lanterns.At(n);
        const int32_t sx = l.x - map.viewX, sy = l.y - map.viewY;
        if (sx < 0 || sy < 0 || sx + Tmirv_WishLight::Width > 800 || sy + Tmirv_WishLight::FrameHeight > 600) continue;
        const uint16_t pixel = SceneFramePic.Row(sy + 80)[sx + 47];
        EXPECT_EQ(pixel, l.pictureName == "glt002" ? orange : red) << "lantern " << n;
        ++painted;
    }
    EXPECT_GT(painted, 0u);

    // Back in the practice hall the lanterns are neither listed nor drawn.
    scene.RequestSceneChange(103, 150, 300, 4);
    ASSERT_TRUE(RunUntil([&] { return Routed(49) == 4; }, 3000));
    DrawSceneOnStage(back);
    for (const MapDrawItem& e : the<Tzor_MapCtrl>().drawList.Items()) EXPECT_NE(e.kind, MapDrawKind::WishLight);
    EXPECT_EQ(Stage().droppedMessages, 0u);
}

TEST_F(WishRoad, AWishIsHungAndReadBackAndASecondOneRefused) {
    ASSERT_TRUE(EnterLanternHall());  // a fresh practice server: a new player
    ASSERT_TRUE(RunUntil([&] { return Stage().currentStage == Tzor_StageCtrl::Game && find<Tzor_NoteForm>(); }));
    auto& lanterns = the<Tmirv_WhishLightHandler>();
    lanterns.At(4)->Click();
    ASSERT_TRUE(RunUntil([&] { return find<Tmirv_EditWishMsg>() != nullptr; }));
    EXPECT_EQ(lanterns.offeredLantern, 4);
    EXPECT_EQ(Logged("wish lantern offered 9e 3f 04"), 1u);

    auto& editor = the<Tmirv_EditWishMsg>();
    editor.Send();  // nothing written yet: a notice, the window stays
    EXPECT_EQ(the<Tzor_NoteForm>().notices.back().text, "你还没许愿啊"_gbk);
    const std::string wish = "平安喜乐"_gbk;
    editor.memo->lines = {wish};
    editor.memo->currentIndex = 0;
    editor.memo->currentLine = wish;
    editor.Send();
    ASSERT_TRUE(RunUntil([&] { return lanterns.At(4)->hasWish == 1; }));
    EXPECT_EQ(find<Tmirv_EditWishMsg>(), nullptr);
    EXPECT_EQ(lanterns.At(4)->wishText, wish);
    EXPECT_EQ(lanterns.wishedToday, 1);
    EXPECT_EQ(Logged("wish hung 9e 3e 04"), 1u);

    lanterns.At(4)->Click();  // read back
    ASSERT_NE(find<Tmirv_ReadWishMsg>(), nullptr);
    EXPECT_EQ(the<Tmirv_ReadWishMsg>().WishText(), wish);
    the<Tmirv_ReadWishMsg>().Close();

    lanterns.At(5)->Click();  // a second wish today: the client does not ask
    EXPECT_EQ(the<Tzor_NoteForm>().notices.back().text, "你今天许过愿了"_gbk);
    for (int i = 0; i < 10; ++i) Frame();
    EXPECT_EQ(Logged("9e 3f 05"), 0u);
    the<Tzor_MsgSender>().SendWishLantern(std::string(1, '\5'));  // asked anyway: the server refuses
    ASSERT_TRUE(RunUntil([&] { return Logged("refused (already wished today) 9e 3f 05") == 1; }));
    EXPECT_EQ(find<Tmirv_EditWishMsg>(), nullptr);
    EXPECT_EQ(lanterns.At(5)->hasWish, 0);
    EXPECT_EQ(Stage().droppedMessages, 0u);
}

}  // namespace
