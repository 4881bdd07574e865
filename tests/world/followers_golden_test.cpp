// Two characters with an escort cart, a horse and a pet, facing two ways: one rides its horse, the other
// leads it. Figures, the own horse's label with its bars and a pet's speech are compared with a golden
// picture (rewrite it on purpose with QL_UPDATE_GOLDEN=1); the every-label pass names no pet, which is
// named only under the pointer.
#include <gtest/gtest.h>

#include <algorithm>

#include "base/frametick.h"
#include "base/gbk.h"
#include "base/global.h"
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

}  // namespace
