// A new player hangs a wish on a lantern through the practice server: the click asks for the lantern,
// the server offers it, the wish editor sends the wish, the server hangs it for everyone and the
// reading window shows it back; a second wish the same day is refused by the client and, asked anyway,
// by the server.
#include <gtest/gtest.h>

#include "road_fixture.h"

#include "base/gbk.h"
#include "base/global.h"
#include "featurewin/mirv_wishmsg.h"
#include "hud/zor_noteform.h"
#include "net/msgsender.h"
#include "ui/dask_memo.h"
#include "world/wish_lanterns.h"
#include "world/zor_scene.h"

namespace {

struct WishRoad : GameRoad {
    std::vector<std::string> serverLog;
    void SetUp() override {
        GameRoad::SetUp();
        server.log = [this](const std::string& line) { serverLog.push_back(line); };
    }
    size_t Logged(const std::string& text) const {
        size_t n = 0;
        for (const std::string& l : serverLog) n += l.find(text) != std::string::npos;
        return n;
    }
};

TEST_F(WishRoad, AWishIsHungAndReadBackAndASecondOneRefused) {
    Stage().ConnectAndLogin("tester", "secret");  // a fresh practice server: a new player
    ASSERT_TRUE(RunUntil([&] { return Stage().currentStage == Tzor_StageCtrl::Game && find<Tzor_NoteForm>(); }));
    ASSERT_TRUE(RunUntil([&] { return find<Tmirv_WhishLightHandler>() != nullptr; }));
    // The practice world has no scene 2808: the lanterns answer clicks wherever the player stands.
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
