// The timetable window drawn for real from our own pictures and fonts, compared with its golden picture:
// the capital up line leaving at 丑, seen from 京城站, whose row is red.
#include <gtest/gtest.h>

#include "base/frametick.h"
#include "base/global.h"
#include "base/nowms.h"
#include "base/settings.h"
#include "features/transport/cart_schedule.h"
#include "media/zor_db.h"
#include "media/zor_db_cachepic.h"
#include "media/zor_tpu_chin.h"
#include "platform/clock.h"
#include "platform/surface.h"
#include "support/cart_art.h"
#include "support/font_writer.h"
#include "support/golden.h"
#include "support/ui_art.h"
#include "ui/form_instance.h"
#include "ui/zor_menuhandler.h"

namespace {

class CartSchedulePicture : public ::testing::Test {
protected:
    CartSchedulePicture() {
        fixtures::WriteUiArchives(root.path());
        fixtures::WriteCartWindowArchive(root.path());
        const fixtures::FontPair fonts = fixtures::RenderBig5Fonts(true);
        fixtures::WriteFontSet(root.path(), TheSharedKeys().fontKey, fonts, fonts);
        FontKind = 0;
        LoadFontFiles();
        SetUpGlyphCaches(0);
        make<Tzor_Chinese>();
        PixelBudget = PixelBudgetForTier(0);
        make<Tzor_CachePicDB>("pic\\menu.mrg").SetVideoTier(0);
        StartNowMs();
        FrameTick = static_cast<uint32_t>(NowMs());
    }
    ~CartSchedulePicture() override {
        if (auto* w = find<TDask_CartSchedule>()) w->CloseClick();
        manager->ProcessQueues();
        destroy<Tzor_CachePicDB>();
        destroy<Tzor_Chinese>();
        FreeGlyphAtlases();
        FreeFontFiles();
        FrameTick = 0;
    }

    fixtures::TempDataRoot root;
    platform::ManualClock clock;
    Made<Tzor_MenuHandler> manager;
};

TEST_F(CartSchedulePicture, UpLineFromTheCapital) {
    TDask_CartSchedule& w = FormInstance<TDask_CartSchedule>();
    w.OpenAtStation(1);
    w.ChooseEntry(0);
    manager->ProcessQueues();
    platform::Surface& back = platform::BackSurface();
    back.Fill(0x0841);
    manager->SetPointer(0, 0);
    manager->DrawAll();
    const platform::LockedPixels px = back.Lock();
    auto result = fixtures::CompareToGolden("cart_schedule_up_line", px.pixels, px.width, px.height, px.pitch);
    back.Unlock();
    EXPECT_TRUE(result.ok) << result.message;
}

}  // namespace
