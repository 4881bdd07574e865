// Two characters with an escort cart, a horse and a pet, facing two ways: one rides its horse, the other
// leads it. Figures, the own horse's label with its bars and a pet's speech are compared with a golden
// picture (rewrite it on purpose with QL_UPDATE_GOLDEN=1); the every-label pass names no pet, which is
// named only under the pointer.
#include <gtest/gtest.h>

#include <algorithm>

#include "base/frametick.h"
#include "base/gbk.h"
#include "base/global.h"
#include "base/bytes.h"
#include "handlers/routing.h"
#include "player/zor_role.h"
#include "media/mainrole.h"
#include "media/zor_graph.h"
#include "media/zor_tpu_chin.h"
#include "platform/surface.h"
#include "client_option.h"
#include "support/follower_art.h"
#include "support/golden.h"
#include "support/mrg_writer.h"
#include "support/role_art.h"
#include "support/scene_data.h"
#include "support/scene_fonts.h"
#include "support/sprite_writer.h"
#include "support/tempdir.h"
#include "world/zor_directory.h"
#include "world/zor_followers.h"
#include "world/zor_man.h"
#include "world/zor_man_followers.h"
#include "world/zor_manmanager.h"
#include "world/zor_mapctrl.h"

namespace {

void WriteFollowerArt(const std::filesystem::path& root) {
    fixtures::WriteSceneData(root);
    using fixtures::ArtPart;
    const auto pack = fixtures::ArtPack;
    fixtures::WriteMrg(root / "role/boy01.mrg", {{"role\\m10000.cp1", pack(ArtPart::Body, 0)},
                                                 {"role\\m10000.cp7", pack(ArtPart::Body, 3)},
                                                 {"role\\m10000.cp8", pack(ArtPart::Body, 1)},
                                                 {"role\\m10000.cp9", pack(ArtPart::Body, 2)},
                                                 {"role\\b10s.cp1", pack(ArtPart::Shadow, 0)},
                                                 {"role\\b10s.cp7", pack(ArtPart::Shadow, 0)}});
    // The riding poses (8 and 9) come from the horse archive, as in the game's data.
    fixtures::WriteMrg(root / "role/Horse.mrg", {{"role\\m10000.cp8", pack(ArtPart::Body, 1)},
                                                {"role\\m10000.cp9", pack(ArtPart::Body, 2)}});
    fixtures::WriteMrg(root / "role/npc12.mrg", fixtures::FollowerFigureEntries());
    fixtures::WriteRolePalettes(root);
}

// Every follower of the character on its place for the character's facing, standing.
void SettleFollowers(Tzor_Man& m) {
    for (Tzor_Car* car : {m.cargo.get(), m.companion.get()})
        if (car) {
            car->FollowTo(m.x, m.y);
            car->PlaceAt(car->destX, car->destY);
            car->moving = 0;
        }
    if (m.pet) {
        m.pet->FollowTo(m.x, m.y);
        m.pet->PlaceAt(m.pet->destX, m.pet->destY);
        m.pet->walking = 0;
    }
    if (m.horse && !m.riding) {
        m.horse->FollowTo(m.x, m.y);
        m.horse->PlaceAt(m.horse->destX, m.horse->destY);
        m.horse->state = Tzor_Horse::Standing;
    }
}

TEST(FollowersGolden, CartMountAndPetInTwoDirections) {
    const ScopedClientOption allLabels(ShowAllLabelsOption, 1);  // the names are in the picture
    TempDir dir;
    WriteFollowerArt(dir.path());
    fixtures::SceneFontsScope fonts(dir.path());
    {
        FrameTick = 80'000;
        Made<Tzor_Chinese> text;
        Made<Tmainrole> composer;
        Made<Tzor_PlayerManager> players;
        Made<Tzor_ManManager> men;
        Made<Tzor_MapCtrl> view;
        men->ownId = 21;
        struct Who {
            int32_t id, x, y;
            uint8_t direction;
            bool rides;
            const std::string* pet;
        };
        for (const Who& w : {Who{21, 260, 330, 6, false, &"小白"_gbk}, Who{22, 560, 380, 3, true, &"阿花"_gbk}}) {
            Tzor_Man* m = men->GetMan(men->AddMan(w.id));
            m->mapNumber = 1001;
            m->PlaceAt(w.x, w.y, w.direction);
            m->looks = {-2, 0, 0};
            m->Player()->figure = 1;
            m->SetCargo(47040);
            m->SetHorse(0);
            m->SetPet(52001, *w.pet);
            m->pet->followDx = -20;  // side A, fixed against the random side
            m->pet->followDy = -45;
            if (w.rides) m->Mount();
            SettleFollowers(*m);
        }
        men->FindMan(21)->horse->stamina = 700;
        men->FindMan(21)->horse->attack = 35;
        men->FindMan(22)->pet->Say("汪！汪！汪！"_gbk);
        platform::Surface back(800, 600);
        fixtures::DrawMapFrame(*view, 0, back, uint16_t{0x3186});
        const platform::PixelView to = back.View();
        // Two characters with a cart, a pet and a horse each.
        EXPECT_EQ(view->drawList.Count(), 8);
        auto r = fixtures::CompareToGolden("followers_cart_mount_pet", to.pixels, 800, 600, to.pitch);
        EXPECT_TRUE(r.ok) << r.message;
    }
}

// Pixels of the scene picture that differ from the ground in the 160 x 200 box over the feet at (x, y).
int FigurePixels(int32_t x, int32_t y, uint16_t ground) {
    int n = 0;
    for (int32_t row = std::max(0, y - 170); row < std::min(600, y + 30); ++row)
        for (int32_t col = std::max(0, x - 80); col < std::min(800, x + 80); ++col) n += SceneFramePic.Row(row)[col] != ground;
    return n;
}

// On the race map, once the line-up is in (169/81), a merchant rides the race's horse 20581, an entrant
// is drawn as anywhere on the world map, and a character that neither runs nor trades is left out; off
// the race map all three are drawn as usual.
TEST(CharacterDrawing, OnTheRaceMapMerchantsRideTheRaceHorseAndOnlyEntrantsShow) {
    TempDir dir;
    WriteFollowerArt(dir.path());
    fixtures::SceneFontsScope root(dir.path());  // the data root the composer reads the art from
    constexpr uint16_t Ground = 0x3186;
    FrameTick = 80'000;
    Made<Tmainrole> composer;
    Made<Tzor_PlayerManager> players;
    Made<Tzor_ManManager> men;
    Made<Tzor_MapCtrl> view;
    Made<Tzor_Role> role;
    men->ownId = 21;
    struct Who {
        int32_t id, x;
        uint8_t figure;
    };
    const Who who[] = {{21, 150, 1}, {22, 400, 1}, {23, 650, 11}};  // the runner, a bystander, a merchant
    for (const Who& w : who) {
        Tzor_Man* m = men->GetMan(men->AddMan(w.id));
        m->mapNumber = 6457;
        m->PlaceAt(w.x, 400, 4);
        m->looks = {-2, 0, 0};
        m->Player()->figure = w.figure;
    }
    std::string lineup{static_cast<char>(81)};
    for (int32_t k = 0; k < 7; ++k) {
        bytes::PutI32(lineup, k == 0 ? 21 : 100000000 + k);
        lineup += std::string{static_cast<char>(5), static_cast<char>(k + 1)};
    }
    RouteMessage(169, lineup);
    ASSERT_EQ(role->raceLineup[0].id, 21);
    auto frame = [&] {
        platform::Surface back(800, 600);
        fixtures::DrawMapFrame(*view, 0, back, Ground);
        std::array<int, 3> n{};
        for (size_t i = 0; i < 3; ++i) n[i] = FigurePixels(who[i].x - view->viewX, 400 - view->viewY, Ground);
        return n;
    };
    role->EnterSceneFlags(1001);  // any other map: everyone as usual
    const auto plain = frame();
    EXPECT_GT(plain[0], 0);
    EXPECT_GT(plain[1], 0);
    role->EnterSceneFlags(6457);  // the race map
    const auto race = frame();
    EXPECT_EQ(race[0], plain[0]) << "the entrant";
    EXPECT_EQ(race[1], 0) << "neither an entrant nor a merchant";
    EXPECT_GT(race[2], plain[2]) << "the merchant on its horse (the practice art has no merchant figure)";
}

// A ship's crew member is drawn at its deck place, full size, while the sea scene is shown; with the sea
// scene away its body is left to the ship, even for the captain that the map's list still holds.
TEST(CharacterDrawing, TheCrewStandsAtItsDeckPlaceOnlyWhileTheSeaSceneIsShown) {
    TempDir dir;
    WriteFollowerArt(dir.path());
    fixtures::SceneFontsScope root(dir.path());  // the data root the composer reads the art from
    constexpr uint16_t Ground = 0x3186;
    FrameTick = 80'000;
    Made<Tmainrole> composer;
    Made<Tzor_PlayerManager> players;
    Made<Tzor_ManManager> men;
    Made<Tzor_MapCtrl> view;
    men->ownId = 21;
    for (int32_t id : {21, 22}) {
        Tzor_Man* m = men->GetMan(men->AddMan(id));
        m->mapNumber = 1001;
        m->PlaceAt(id == 21 ? 150 : 400, 400, 4);
        m->looks = {-2, 0, 0};
        m->Player()->figure = 1;
    }
    Tzor_Man& captain = *men->FindMan(22);
    captain.crew = 1;
    captain.ship = 22;  // its own ship: the map's list keeps it
    captain.displayX = 650;
    captain.displayY = 420;
    bool seaShown = false;
    Tzor_ManManager::Hooks().seaSceneShown = [&] { return seaShown; };
    platform::Surface back(800, 600);
    fixtures::DrawMapFrame(*view, 0, back, Ground);
    EXPECT_EQ(view->drawList.Count(), 2);
    EXPECT_EQ(FigurePixels(400 - view->viewX, 400 - view->viewY, Ground), 0) << "no body on the map";
    EXPECT_EQ(FigurePixels(650 - view->viewX, 420 - view->viewY, Ground), 0);
    seaShown = true;
    fixtures::DrawMapFrame(*view, 0, back, Ground);
    EXPECT_EQ(FigurePixels(400 - view->viewX, 400 - view->viewY, Ground), 0);
    EXPECT_GT(FigurePixels(650 - view->viewX, 420 - view->viewY, Ground), 0) << "at the deck place";
    Tzor_ManManager::Hooks().seaSceneShown = nullptr;
}

}  // namespace
