// The pet trade window drawn for real from the data kit's artwork, fonts and item pictures and compared
// with a golden picture: the paying side's view with the pet's attributes, both names, the offered
// items and the offered money.
#include <gtest/gtest.h>

#include "app/shared_dialogs.h"
#include "base/frametick.h"
#include "base/global.h"
#include "base/nowms.h"
#include "base/settings.h"
#include "media/zor_db.h"
#include "media/zor_db_cachepic.h"
#include "media/zor_db_itempic.h"
#include "media/zor_tpu_chin.h"
#include "itemwin/item_icons.h"
#include "petwin/fyx_pettradeform.h"
#include "platform/clock.h"
#include "platform/surface.h"
#include "player/zor_items.h"
#include "player/zor_role.h"
#include "support/font_writer.h"
#include "support/golden.h"
#include "support/mrg_writer.h"
#include "support/pet_trade_art.h"
#include "support/table_writer.h"
#include "support/ui_art.h"
#include "ui/zor_menuhandler.h"
#include "world/zor_manmanager.h"

namespace {

class PetTradePicture : public ::testing::Test {
protected:
    void SetUp() override {
        savedBudget = PixelBudget;
        savedFontKind = FontKind;
        fixtures::WriteUiArchives(root.path());
        fixtures::WriteMrg(root.path() / "pic" / "menu10.mrg", fixtures::PetTradeWindowPictures());
        fixtures::WriteItemArchives(root.path(), 40);
        const fixtures::FontPair fonts = fixtures::RenderBig5Fonts(true);
        fixtures::WriteFontSet(root.path(), TheSharedKeys().fontKey, fonts, fonts);
        FontKind = 0;
        LoadFontFiles();
        SetUpGlyphCaches(0);
        make<Tzor_Chinese>();
        PixelBudget = PixelBudgetForTier(0);
        make<Tzor_CachePicDB>("pic\\menu.mrg").SetVideoTier(0);
        fixtures::OpenItemPictures(40);
        StartNowMs();
        FrameTick = static_cast<uint32_t>(NowMs());
        CreateSharedDialogs();
        make<Tzor_ItemTable>();
        make<Tzor_Role>();
        make<Tzor_ManManager>();
    }
    void TearDown() override {
        if (auto* w = find<Tfyx_PetTradeForm>()) {
            the<Tzor_MenuHandler>().RemoveForm(w);
            delete w;
        }
        destroy<Tzor_ManManager>();
        destroy<Tzor_Role>();
        destroy<Tzor_ItemTable>();
        DestroySharedDialogs();
        destroy<Tzor_DXSurItemDB>();
        ItemPictureSource = nullptr;
        FreeSharedIconSurface();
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

TEST_F(PetTradePicture, TradeWindowWithBothOffers) {
    Tzor_ItemTable& table = the<Tzor_ItemTable>();
    int32_t row = 1;
    for (uint16_t item : {11001, 11002, 16013, 52009})
        table.SetRecord(row++, fixtures::ItemRecordBytes(fixtures::MakeItem(item, "item", 20, 10, 2)));
    for (uint16_t item : {11001, 11002, 16013}) the<Tzor_Role>().AddItem(item, 0, 0, 10);

    auto* w = new Tfyx_PetTradeForm;
    adopt<Tfyx_PetTradeForm>(w);
    Tzor_MenuHandler& manager = the<Tzor_MenuHandler>();
    manager.AddForm(w);
    w->Open(2);
    PetTradeInfo info;
    info.kind = 52009;
    info.tameness = 45;
    info.growth = 300;
    info.satiety = 40;
    info.fatigue = 20;
    info.learning = 10;
    info.ownerName = "Owner";
    info.otherName = "Buyer";
    w->SetPetInfo(info);
    w->AddEntry(52009, 0, 10, 0, {});  // the owner's pet
    for (uint16_t item : {11001, 11002, 16013}) w->AddEntry(item, 0, 10, 0, {});
    w->SetMoney(500);
    manager.ProcessQueues();
    platform::Surface& back = platform::BackSurface();
    back.Fill(0x0841);
    manager.SetPointer(0, 0);
    manager.DrawAll();
    const platform::LockedPixels px = back.Lock();
    const uint16_t* at = px.pixels + size_t(50) * (px.pitch / 2) + 150;
    auto result = fixtures::CompareToGolden("pet_trade_window", at, 536, 425, px.pitch);
    back.Unlock();
    EXPECT_TRUE(result.ok) << result.message;
}

}  // namespace
