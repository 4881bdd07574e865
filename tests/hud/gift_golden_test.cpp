// The sky-lantern window drawn for real from the data kit's pictures and fonts with its wish list open
// and a wish under the pointer, compared with a golden picture.
#include <gtest/gtest.h>

#include "app/shared_dialogs.h"
#include "base/frametick.h"
#include "base/gbk.h"
#include "base/global.h"
#include "base/nowms.h"
#include "base/settings.h"
#include "hud/fyx_airlight.h"
#include "media/zor_db.h"
#include "media/zor_db_cachepic.h"
#include "media/zor_tpu_chin.h"
#include "platform/surface.h"
#include "support/font_writer.h"
#include "support/gift_art.h"
#include "support/golden.h"
#include "support/list_art.h"
#include "support/ui_art.h"
#include "ui/zor_edit.h"
#include "ui/zor_menuhandler.h"

namespace {

class GiftPicture : public ::testing::Test {
protected:
    void SetUp() override {
        fixtures::WriteUiArchives(root.path());
        fixtures::WriteListWindowArchive(root.path());
        fixtures::WriteGiftWindowArchive(root.path());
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
        CreateSharedDialogs();
    }
    void TearDown() override {
        if (auto* form = find<Tfyx_AirLightForm>()) {
            form->CloseLists();
            the<Tzor_MenuHandler>().RemoveForm(form);
            delete form;
        }
        the<Tzor_MenuHandler>().ProcessQueues();
        DestroySharedDialogs();
        destroy<Tzor_CachePicDB>();
        destroy<Tzor_Chinese>();
        FreeGlyphAtlases();
        FreeFontFiles();
        FrameTick = 0;
    }
    fixtures::TempDataRoot root;
};

TEST_F(GiftPicture, LanternWindowWithItsWishListOpen) {
    OpenSkyLanternWindow(40497);
    auto& form = the<Tfyx_AirLightForm>();
    form.themeEditor->SetText("恭喜"_gbk);
    form.ToggleWishes();
    Tzor_MenuHandler& manager = the<Tzor_MenuHandler>();
    manager.ProcessQueues();
    platform::Surface& back = platform::BackSurface();
    back.Fill(0x0841);
    const auto& shape = form.wishList->Shape();
    manager.SetPointer(form.wishList->left + 40, form.wishList->top + shape.textY + 17 + 4);
    manager.DrawAll();
    const platform::LockedPixels px = back.Lock();
    auto result = fixtures::CompareToGolden("lantern_wish_list", px.pixels, px.width, px.height, px.pitch);
    back.Unlock();
    EXPECT_TRUE(result.ok) << result.message;
}

}  // namespace
