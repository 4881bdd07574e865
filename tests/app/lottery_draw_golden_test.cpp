// The number lottery's draw half-way drawn for real from the data kit's pictures and fonts, compared
// with a golden picture (QL_UPDATE_GOLDEN=1 writes it): lottery_draw_midway, the third ball rolling
// down the track with two numbers in the result row and the picks list beside it.
#include <gtest/gtest.h>

#include <string>

#include "base/frametick.h"
#include "base/global.h"
#include "base/nowms.h"
#include "base/settings.h"
#include "events/b_num_draw.h"
#include "events/b_num_exchange.h"
#include "media/zor_db.h"
#include "media/zor_db_cachepic.h"
#include "media/zor_tpu_chin.h"
#include "platform/clock.h"
#include "platform/surface.h"
#include "support/font_writer.h"
#include "support/golden.h"
#include "support/table_writer.h"
#include "player/zor_items.h"
#include "platform/codepage.h"
#include "support/lottery_draw_art.h"
#include "support/ui_art.h"
#include "ui/kit_animation.h"
#include "ui/zor_menuhandler.h"

namespace {

class LotteryDrawPicture : public ::testing::Test {
protected:
    void SetUp() override {
        fixtures::WriteUiArchives(root.path());
        fixtures::WriteLotteryDrawArchive(root.path());
        const fixtures::FontPair fonts = fixtures::RenderBig5Fonts(true);
        fixtures::WriteFontSet(root.path(), TheSharedKeys().fontKey, fonts, fonts);
        FontKind = 0;
        LoadFontFiles();
        SetUpGlyphCaches(0);
        make<Tzor_Chinese>();
        PixelBudget = PixelBudgetForTier(0);
        make<Tzor_CachePicDB>("pic\\menu.mrg").SetVideoTier(0);
        make<Tzor_MenuHandler>();
        StartNowMs();
        FrameTick = static_cast<uint32_t>(NowMs());
    }
    void TearDown() override {
        TB_LotteryAnim::CloseWindow();
        destroy<Tzor_MenuHandler>();
        destroy<Tzor_CachePicDB>();
        destroy<Tzor_Chinese>();
        FreeGlyphAtlases();
        FreeFontFiles();
        FrameTick = 0;
    }
    // One 20 ms frame drawn on the back surface, as the client runs it.
    void Frame() {
        clock.Advance(20);
        FrameTick = static_cast<uint32_t>(NowMs());
        Tzor_MenuHandler& manager = the<Tzor_MenuHandler>();
        manager.ProcessQueues();
        // A plain light ground stands for the scene, so the list's dark lines read.
        platform::BackSurface().Fill(0xBDF7);
        manager.SetPointer(0, 0);
        manager.DrawAll();
    }

    fixtures::TempDataRoot root;
    platform::ManualClock clock;
};

TEST_F(LotteryDrawPicture, TheThirdBallRollingWithTwoNumbersShown) {
    StartLottoDraw(27, {3, 14, 22, 31, 40, 49, 7});
    FillPicksList(1, 2, std::string("\x03\x0e\x16\x1f\x28\x31\x01\x02\x03\x04\x05\x06", 12));
    // Two runs of about 6.2 s each, then the third drum spin (about 2.4 s) and two seconds of the roll.
    for (int i = 0; i < 850; ++i) Frame();
    const TB_LotteryAnim& draw = the<TB_LotteryAnim>();
    ASSERT_EQ(draw.Shown[1], 14);
    ASSERT_EQ(draw.Shown[2], 0);
    ASSERT_TRUE(draw.Ball->visible);
    platform::Surface& back = platform::BackSurface();
    const platform::LockedPixels px = back.Lock();
    auto result = fixtures::CompareToGolden("lottery_draw_midway", px.pixels, px.width, px.height, px.pitch);
    back.Unlock();
    EXPECT_TRUE(result.ok) << result.message;
}

}  // namespace

namespace {

// The exchange menu drawn for real: its pane titles, the reward rows with one chosen and one under the
// pointer, and the pointer's copy of the hovered reward.
TEST_F(LotteryDrawPicture, TheExchangeMenuWithOneRewardChosenAndOneHovered) {
    Tzor_ItemTable& items = make<Tzor_ItemTable>();
    const std::pair<uint16_t, const char*> names[] = {
        {58513, "洗髓丹"}, {31081, "乾坤丹"}, {37158, "晶化钻"}, {37151, "神威钻"}, {28205, "替身娃娃"}};
    int32_t row = 1;
    for (const auto& [number, name] : names)
        items.SetRecord(row++, fixtures::ItemRecordBytes(fixtures::MakeItem(number, platform::Utf8ToGbk(name), 1)));
    LottoExchangeAmounts() = {5, 3, 2, 1};
    OpenLottoExchange();
    TRald_Lotto2& menu = the<TRald_Lotto2>();
    const UiRect chosen = menu.RowRect(0, 1);
    menu.MouseDown(LeftButton, chosen.left + 2, chosen.top + 2);
    const UiRect hovered = menu.RowRect(3, 0);
    Frame();
    Tzor_MenuHandler& manager = the<Tzor_MenuHandler>();
    platform::BackSurface().Fill(0xBDF7);
    manager.SetPointer(hovered.left + 20, hovered.top + 4);
    manager.DrawAll();
    platform::Surface& back = platform::BackSurface();
    const platform::LockedPixels px = back.Lock();
    auto result = fixtures::CompareToGolden("lottery_exchange_menu", px.pixels, px.width, px.height, px.pitch);
    back.Unlock();
    EXPECT_TRUE(result.ok) << result.message;
    TRald_Lotto2::CloseWindow();
    LottoExchangeAmounts() = {};
    destroy<Tzor_ItemTable>();
}

}  // namespace
