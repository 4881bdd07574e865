// The mercenary window's hire list drawn for real from generated pictures and fonts, compared pixel for
// pixel with a golden picture (QL_UPDATE_GOLDEN=1 writes it): the first of the ten mercenaries with its
// attributes, price, description and page counter, the arrows and the OK and cancel buttons; then the
// house kinds of a clicked plot with the kind's picture cell.
#include <gtest/gtest.h>

#include "app/shared_dialogs.h"
#include "base/frametick.h"
#include "base/global.h"
#include "base/nowms.h"
#include "base/settings.h"
#include "features/housing/mirv_homehandle.h"
#include "media/zor_db.h"
#include "media/zor_db_cachepic.h"
#include "media/zor_tpu_chin.h"
#include "petwin/fyx_mercenaryform.h"
#include "platform/clock.h"
#include "platform/surface.h"
#include "support/font_writer.h"
#include "support/golden.h"
#include "support/mercenary_art.h"
#include "support/ui_art.h"
#include "ui/zor_menuhandler.h"

namespace {

void ExpectScreen(Tzor_MenuHandler& manager, const char* name) {
    manager.ProcessQueues();
    platform::Surface& back = platform::BackSurface();
    back.Fill(0x0841);
    manager.SetPointer(5, 5);
    manager.DrawAll();
    const platform::LockedPixels px = back.Lock();
    const auto result = fixtures::CompareToGolden(name, px.pixels, px.width, px.height, px.pitch);
    back.Unlock();
    EXPECT_TRUE(result.ok) << result.message;
}

// The frame clock, the picture budget and the font kind are process-wide: the test starts the clock on a
// manual one and puts the budget and font kind back, so the roads after it keep the clock they run on
// (started from the real clock, the count would stand still under their manual clocks).
class MercenaryPicture : public ::testing::Test {
protected:
    void SetUp() override {
        savedBudget = PixelBudget;
        savedFontKind = FontKind;
        fixtures::WriteUiArchives(root.path());
        fixtures::WriteMercenaryWindowArchive(root.path());
        const fixtures::FontPair fonts = fixtures::RenderBig5Fonts(true);
        fixtures::WriteFontSet(root.path(), TheSharedKeys().fontKey, fonts, fonts);
        FontKind = 0;
        LoadFontFiles();
        SetUpGlyphCaches(0);
        make<Tzor_Chinese>();
        PixelBudget = PixelBudgetForTier(0);
        make<Tzor_CachePicDB>("pic\\menu.mrg").SetVideoTier(0);
        StartNowMs();
        FrameTick = 1000;
        destroy<Tfyx_MercenaryForm>();  // a session run before may have left one
        destroy<Tfyx_ListForm>();
        CreateSharedDialogs();  // makes the window manager too
    }
    void TearDown() override {
        if (auto* w = find<Tfyx_MercenaryForm>()) {
            Tzor_MenuHandler& manager = the<Tzor_MenuHandler>();
            manager.SetModal(false, w);
            manager.RemoveForm(w);
            if (w->modeList) manager.RemoveForm(w->modeList);
        }
        destroy<Tfyx_MercenaryForm>();
        destroy<Tfyx_ListForm>();
        DestroySharedDialogs();
        destroy<Tzor_CachePicDB>();
        destroy<Tzor_Chinese>();
        FreeGlyphAtlases();
        FreeFontFiles();
        FrameTick = 0;
        PixelBudget = savedBudget;
        FontKind = savedFontKind;
    }
    platform::ManualClock clock;
    fixtures::TempDataRoot root;
    int32_t savedBudget = 0;
    uint16_t savedFontKind = 0;
};

TEST_F(MercenaryPicture, HireListFirstPageThenHouseKinds) {
    Tzor_MenuHandler& manager = the<Tzor_MenuHandler>();
    Tfyx_MercenaryForm& w = MercenaryFormInstance();
    w.pendingMode = 1;
    w.records = HireRecords();
    ASSERT_TRUE(w.ShowMode(1));
    ExpectScreen(manager, "mercenary_hire_list");
    // The house kinds of a village plot of group B, on its second kind.
    Made<Tmirv_homeHandle> homes;
    homes->clickedPlotIndex = 19;
    homes->clickedPlotNo = 19;
    w.currentIndex = 8;
    ASSERT_TRUE(w.ShowMode(6));
    ExpectScreen(manager, "mercenary_house_list");
}

}  // namespace
