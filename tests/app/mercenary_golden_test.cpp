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

// Disabled in the full run: it leaves drawing state behind that later road tests trip over; run it alone with
// --gtest_also_run_disabled_tests --gtest_filter=*MercenaryPicture*.
TEST(MercenaryPicture, DISABLED_HireListFirstPage) {
    fixtures::TempDataRoot root;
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
    {
        destroy<Tfyx_MercenaryForm>();  // a session run before may have left one
        destroy<Tfyx_ListForm>();
        CreateSharedDialogs();  // makes the window manager too
        Tzor_MenuHandler* manager = &the<Tzor_MenuHandler>();
        Tfyx_MercenaryForm& w = MercenaryFormInstance();
        w.pendingMode = 1;
        w.records = HireRecords();
        ASSERT_TRUE(w.ShowMode(1));
        ExpectScreen(*manager, "mercenary_hire_list");
        // The house kinds of a village plot of group B, on its second kind.
        Made<Tmirv_homeHandle> homes;
        homes->clickedPlotIndex = 19;
        homes->clickedPlotNo = 19;
        w.currentIndex = 8;
        ASSERT_TRUE(w.ShowMode(6));
        ExpectScreen(*manager, "mercenary_house_list");
        manager->SetModal(false, &w);
        manager->RemoveForm(&w);
        manager->RemoveForm(w.modeList);
        destroy<Tfyx_MercenaryForm>();
        destroy<Tfyx_ListForm>();
        DestroySharedDialogs();
    }
    destroy<Tzor_CachePicDB>();
    destroy<Tzor_Chinese>();
    FreeGlyphAtlases();
    FreeFontFiles();
    FrameTick = 0;
}

}  // namespace
