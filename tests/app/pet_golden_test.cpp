// The pet status window drawn for real from the data kit's artwork and fonts and compared with a golden
// picture: the attribute rows in their warning colours (tameness 40 red, satiety 31 yellow, fatigue 182
// red), the mood and state texts, the pet's name and the feeding hint.
#include <gtest/gtest.h>

#include <optional>

#include "app/shared_dialogs.h"
#include "base/global.h"
#include "pets/windows/fyx_petform.h"
#include "platform/clock.h"
#include "player/zor_role.h"
#include "support/pet_art.h"
#include "support/window_picture.h"
#include "ui/zor_menuhandler.h"
#include "world/zor_manmanager.h"

namespace {

class PetPicture : public ::testing::Test {
protected:
    void SetUp() override {
        fixtures::WritePetWindowArchive(root.path());
        stage.emplace(root.path());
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
        stage.reset();
    }
    platform::ManualClock clock;
    fixtures::TempDataRoot root;
    std::optional<fixtures::WindowPictureStage> stage;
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
    // The window's own rectangle: the rest of the screen belongs to other windows.
    const auto result = fixtures::DrawWindowsAndCompare("pet_status_window", {135, 58, 535, 421});
    EXPECT_TRUE(result.ok) << result.message;
}

}  // namespace
