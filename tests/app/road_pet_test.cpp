// The pet status window against the practice server: the account's pet arrives on entry, a feed item of
// the bag goes out as the feeding request and comes back as the pet's new satiety, and growth points
// spent in the growth point window come back as the pet's new attributes, shown by the window.
#include <gtest/gtest.h>

#include "road_fixture.h"

#include <algorithm>
#include <string>
#include <vector>

#include "hud/zor_commandform_rules.h"
#include "pets/windows/fyx_petform.h"
#include "pets/windows/fyx_petitemimage.h"
#include "pets/windows/fyx_petpointform.h"
#include "player/zor_role.h"
#include "world/zor_manmanager.h"

namespace {

struct RoadPet : GameRoad {
    std::vector<std::string> serverLines;
    std::string LauncherAccount() const override { return "testerpet"; }
    void SetUp() override {
        server.log = [this](const std::string& line) { serverLines.push_back(line); };
        GameRoad::SetUp();
    }
    void TearDown() override {
        Tfyx_PetForm::Drop();
        GameRoad::TearDown();
    }
    bool ServerRead(const std::string& bytes) const {
        return std::any_of(serverLines.begin(), serverLines.end(),
                           [&](const std::string& l) { return l.find("pet request " + bytes) != std::string::npos; });
    }
};

TEST_F(RoadPet, FeedingAndGrowthPointsGoOutAndTheirAnswersAreShown) {
    Stage().ConnectAndLogin("testerpet", "secret");
    ASSERT_TRUE(RunUntil([&] {
        const auto* role = find<Tzor_Role>();
        auto* men = find<Tzor_ManManager>();
        return Stage().currentStage == Tzor_StageCtrl::Game && role && role->currentPet == 1 && men &&
               men->OwnCharacter() && men->OwnCharacter()->pet;
    })) << "183 routed " << Routed(183) << ", server: " << (serverLines.empty() ? "" : serverLines.back());
    Tzor_Role& role = the<Tzor_Role>();
    ASSERT_EQ(role.GetPetKind(), 52009);
    PetRecord& pet = role.pets[1];

    // A feed item of the third bag page is the window's first feed cell.
    InventorySlot& feed = role.Page(3).slots[0];
    feed.item = 54002, feed.value = 0, feed.uses = 1, feed.state = 0;
    role.Page(3).count = std::max(role.Page(3).count, 1);
    role.Page(3).length = std::max(role.Page(3).length, 1);
    cmdrules::OpenWindow("Tfyx_PetForm", 0);
    Tfyx_PetForm* window = find<Tfyx_PetForm>();
    ASSERT_NE(window, nullptr);
    ASSERT_EQ(window->feed.size(), 1u);

    const uint8_t satiety = pet.satiety;
    window->cells[0]->RightMouseDown(0, 0, 0);
    ASSERT_TRUE(RunUntil([&] { return pet.satiety > satiety; }));
    EXPECT_TRUE(ServerRead("97 0D F2 D2"));

    // Learning +3 and speed +1 from the growth point window.
    const uint8_t learning = pet.learning, speed = pet.speed, points = pet.growthPoints;
    window->GrowthPointsClick();
    Tfyx_PetPointForm* growth = window->pointForm;
    ASSERT_NE(growth, nullptr);
    for (int i = 0; i < 3; ++i) growth->RaiseClick(0);
    growth->RaiseClick(3);
    growth->OkClick();
    EXPECT_EQ(pet.growthPoints, points - 4);
    ASSERT_TRUE(RunUntil([&] { return pet.learning == learning + 3 && pet.speed == speed + 1; }));
    EXPECT_TRUE(ServerRead("97 12 01 03 04 01"));
    EXPECT_EQ(pet.growthPoints, points - 4);
    window->RefreshFromRole();
    EXPECT_EQ(window->view.learning, learning + 3);
    EXPECT_EQ(window->view.speed, speed + 1);
}

}  // namespace
