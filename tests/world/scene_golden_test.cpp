// A whole world frame: ground, a flat stele, corpses, trees and a house sorted in depth with the
// characters, their labels and a speech line, compared with
// a golden picture (rewrite it on purpose with QL_UPDATE_GOLDEN=1).
#include <gtest/gtest.h>

#include "base/gbk.h"
#include "base/global.h"
#include "base/settings.h"
#include "media/mainrole.h"
#include "media/zor_db.h"
#include "media/zor_file.h"
#include "media/zor_graph.h"
#include "media/zor_tpu_chin.h"
#include "platform/surface.h"
#include "shell/fontorder.h"
#include "client_option.h"
#include "support/font_writer.h"
#include "support/golden.h"
#include "support/mrg_writer.h"
#include "support/role_art.h"
#include "support/scene_fonts.h"
#include "support/scene_data.h"
#include "support/sprite_writer.h"
#include "support/tempdir.h"
#include "support/ui_art.h"
#include "support/worldmap_writer.h"
#include "text/gbbig5.h"
#include "world/vosk_draw.h"
#include "world/zor_directory.h"
#include "world/zor_man.h"
#include "world/zor_manmanager.h"
#include "world/zor_mapctrl.h"

namespace {

TEST(SceneGolden, CharactersNamesAndSpeechOverTheGround) {
    const ScopedClientOption allLabels(ShowAllLabelsOption, 1);  // the names are in the picture
    TempDir dir;
    const auto root = dir.path();
    fixtures::WriteSceneData(root);
    using fixtures::ArtPart;
    const auto pack = fixtures::ArtPack;
    fixtures::WriteMrg(root / "role/boy01.mrg", {{"role\\m10000.cp1", pack(ArtPart::Body, 0)},
                                                 {"role\\m10000.cp7", pack(ArtPart::Body, 3)},
                                                 {"role\\b10s.cp1", pack(ArtPart::Shadow, 0)},
                                                 {"role\\b10s.cp7", pack(ArtPart::Shadow, 0)}});
    fixtures::WriteRolePalettes(root);
    fixtures::WriteItemArchives(root, 1);
    fixtures::SceneFontsScope fonts(root);
    {
        Made<Tzor_Chinese> text;
        Made<Tmainrole> composer;
        Made<TVosk_Draw> terrain;
        ASSERT_TRUE(terrain->LoadMap("1001"));
        // The stele's animation phase is drawn at random on every map load: fixed here.
        terrain->FrameVariants().fill(0);
        terrain->DelayVariants().fill(0);
        Made<Tzor_PlayerManager> players;
        Made<Tzor_ManManager> men;
        Made<Tzor_MapCtrl> view;
        // Two corpses: one lies under the characters' feet, one by itself (another frame of the picture).
        Made<Tzor_BodyManager> bodies;
        bodies->AddBody(0, 40193, 1, 470, 345);
        bodies->AddBody(0, 40194, 1, 250, 420);
        men->ownId = 7;
        struct Who {
            int32_t id, x, y;
            const std::string* name;
            int32_t standing;
            uint8_t walking;
        };
        for (const Who& w :
             {Who{7, 400, 330, &"青岚客"_gbk, 500, 0}, Who{8, 300, 330, &"小二"_gbk, 0, 1},
              Who{9, 520, 420, &"黑风"_gbk, -400, 0}, Who{10, 620, 260, &"阿紫"_gbk, 100, 1}}) {
            Tzor_Man* m = men->GetMan(men->AddMan(w.id));
            m->mapNumber = 1001;
            m->x = w.x;
            m->y = w.y;
            m->value2000 = w.standing;
            m->action = w.walking;
            m->direction = static_cast<uint8_t>(w.id % 8);
            m->looks = {-2, 0, 0};
            m->Player()->SetName(*w.name);
            m->Player()->figure = 1;
        }
        men->FindMan(9)->Player()->sectId = 15;
        men->FindMan(10)->speech = "今日天气甚好"_gbk;
        platform::Surface back(800, 600);
        fixtures::DrawMapFrame(*view, 0, back);
        const platform::PixelView to = back.View();
        EXPECT_EQ(view->drawList.Count(), 9);  // four characters, two corpses, two trees and the house
        auto r = fixtures::CompareToGolden("scene_world_characters", to.pixels, 800, 600, to.pitch);
        EXPECT_TRUE(r.ok) << r.message;
    }
}

} // namespace
