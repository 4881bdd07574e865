// The mercenary window's hire list drawn for real from generated pictures and fonts, compared pixel for
// pixel with a golden picture (QL_UPDATE_GOLDEN=1 writes it): the first of the ten mercenaries with its
// attributes, price, description and page counter, the arrows and the OK and cancel buttons.
#include <gtest/gtest.h>

#include "app/shared_dialogs.h"
#include "base/frametick.h"
#include "base/global.h"
#include "base/nowms.h"
#include "base/settings.h"
#include "media/zor_db.h"
#include "media/zor_db_cachepic.h"
#include "media/zor_tpu_chin.h"
#include "petwin/fyx_mercenaryform.h"
#include "platform/surface.h"
#include "support/font_writer.h"
#include "support/golden.h"
#include "support/mrg_writer.h"
#include "support/picture_writer.h"
#include "support/ui_art.h"
#include "ui/zor_menuhandler.h"

namespace {

std::string MercArt(fixtures::ArtStyle style, int32_t w, int32_t h, uint32_t tone) {
    const fixtures::Canvas cv = fixtures::DrawArt(style, w, h, tone);
    return fixtures::UiPictureEntry(cv.width, cv.height, cv.pixels);
}

TEST(MercenaryPicture, HireListFirstPage) {
    fixtures::TempDataRoot root;
    fixtures::WriteUiArchives(root.path());
    using fixtures::ArtStyle;
    fixtures::WriteMrg(root.path() / "pic" / "rtmenu2.mrg",
                       {{"alf001", MercArt(ArtStyle::Panel, 599, 422, 31)},
                        {"saf001", MercArt(ArtStyle::Button, 56, 30, 32)},
                        {"saf002", MercArt(ArtStyle::Button, 56, 30, 33)},
                        {"map011", MercArt(ArtStyle::ArrowUp, 25, 25, 34)},
                        {"map012", MercArt(ArtStyle::ArrowDown, 25, 25, 35)},
                        {"add006", MercArt(ArtStyle::Panel, 238, 150, 36)}});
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
        CreateSharedDialogs();  // makes the window manager too
        Tzor_MenuHandler* manager = &the<Tzor_MenuHandler>();
        Tfyx_MercenaryForm& w = MercenaryFormInstance();
        w.pendingMode = 1;
        w.records = HireRecords();
        ASSERT_TRUE(w.ShowMode(1));
        manager->ProcessQueues();
        platform::Surface& back = platform::BackSurface();
        back.Fill(0x0841);
        manager->SetPointer(5, 5);
        manager->DrawAll();
        const platform::LockedPixels px = back.Lock();
        const auto result = fixtures::CompareToGolden("mercenary_hire_list", px.pixels, px.width, px.height, px.pitch);
        back.Unlock();
        EXPECT_TRUE(result.ok) << result.message;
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
