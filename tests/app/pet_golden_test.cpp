// The pet status window drawn for real from the data kit's artwork and fonts and compared with a golden
// picture: the attribute rows in their warning colours (tameness 40 red, satiety 31 yellow, fatigue 182
// red), the mood and state texts, the pet's name and the feeding hint.
#include <gtest/gtest.h>

#include "app/shared_dialogs.h"
#include "base/frametick.h"
#include "base/global.h"
#include "base/nowms.h"
#include "base/settings.h"
#include "media/zor_db.h"
#include "media/zor_db_cachepic.h"
#include "media/zor_tpu_chin.h"
#include "petwin/fyx_petform.h"
#include "platform/clock.h"
#include "platform/surface.h"
#include "player/zor_role.h"
#include "support/font_writer.h"
#include "support/golden.h"
#include "support/pet_art.h"
#include "support/ui_art.h"
#include "ui/zor_menuhandler.h"
#include "world/zor_manmanager.h"

namespace {

class PetPicture : public ::testing::Test {
protected:
    void SetUp() override {
        savedBudget = PixelBudget;
        savedFontKind = FontKind;
        fixtures::WriteUiArchives(root.path());
        fixtures::WritePetWindowArchive(root.path());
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
        make<Tzor_Role>();
        make<Tzor_ManManager>();
    }
    void TearDown() override {
        Tfyx_PetForm::Drop();
        the<Tzor_MenuHandler>().ProcessQueues();
        destroy<Tzor_ManManager>();
        destroy<Tzor_Role>();
        DestroySharedDialogs();
        destroy<Tzor_CachePicDB>();
        destroy<Tzor_Chinese>();
        FreeGlyphAtlases();
        FreeFontFiles();
        FrameTick = 0;
        // The roads after this one start from the budget and font kind they always had.
        PixelBudget = savedBudget;
        FontKind = savedFontKind;
    }
    platform::ManualClock clock;
    fixtures::TempDataRoot root;
    int32_t savedBudget = 0;
    uint16_t savedFontKind = 0;
};

TEST_F(PetPicture, StatusWindowWithWarningColours) {
    Tzor_Role& role = the<Tzor_Role>();
    role.currentPet = 1;
    PetRecord& p = role.pets[1];
    p.kind = 52009, p.name = "Mimi", p.state = 1;
    p.tameness = 40, p.growth = 1234, p.satiety = 31, p.fatigue = 182;
    p.learning = 13, p.strength = 21, p.stamina = 34, p.speed = 55;
    p.moodValue = 80, p.mood = 2, p.sick = 1, p.growthPoints = 6;
    Tzor_ManManager& men = the<Tzor_ManManager>();
    men.ownId = 7;
    men.AddMan(7);
    men.OwnCharacter()->SetPet(52009, "Mimi");

    Tfyx_PetForm::OpenInstance();
    Tzor_MenuHandler& manager = the<Tzor_MenuHandler>();
    manager.ProcessQueues();
    platform::Surface& back = platform::BackSurface();
    back.Fill(0x0841);
    manager.SetPointer(0, 0);
    manager.DrawAll();
    const platform::LockedPixels px = back.Lock();
    // The window's own rectangle: the rest of the screen belongs to other windows.
    const uint16_t* at = px.pixels + size_t(58) * (px.pitch / 2) + 135;
    auto result = fixtures::CompareToGolden("pet_status_window", at, 535, 421, px.pitch);
    back.Unlock();
    EXPECT_TRUE(result.ok) << result.message;
}

}  // namespace
