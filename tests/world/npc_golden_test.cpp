// NPCs standing and walking in an interior with their tag lines, names by repute, an idle line and a
// speech line, compared with a golden picture (rewrite it on purpose with QL_UPDATE_GOLDEN=1).
#include <gtest/gtest.h>

#include <algorithm>

#include "base/frametick.h"
#include "base/gbk.h"
#include "base/global.h"
#include "media/mainrole.h"
#include "media/zor_tpu_chin.h"
#include "media/zor_graph.h"
#include "platform/surface.h"
#include "client_option.h"
#include "support/golden.h"
#include "support/mrg_writer.h"
#include "support/role_art.h"
#include "support/scene_fonts.h"
#include "support/scene_data.h"
#include "support/sprite_writer.h"
#include "support/tempdir.h"
#include "world/zor_manmanager.h"
#include "world/zor_mapctrl.h"
#include "world/zor_npc.h"
#include "world/zor_scene.h"

namespace {

// Two figures are packed, 10598 and 10001, under names ending in w and in s; the walking NPC and
// one of the standing ones share 10598. The figures set in the test have to be among these names.
void WriteNpcArt(TempDir& dir) {
    const auto root = dir.path();
    fixtures::WriteSceneData(root);
    using fixtures::ArtPart;
    const auto pack = fixtures::ArtPack;
    fixtures::WriteMrg(root / "role/npc11.mrg", {{"role\\10598w.cp", pack(ArtPart::Body, 4)},
                                                 {"role\\10598s.cp", pack(ArtPart::Body, 4)},
                                                 {"role\\10001w.cp", pack(ArtPart::Monster, 2)},
                                                 {"role\\10001s.cp", pack(ArtPart::Monster, 2)}});
    fixtures::WriteRolePalettes(root);
}

TEST(NpcGolden, FiguresTagsNamesAndLinesInAnInterior) {
    const ScopedClientOption allLabels(ShowAllLabelsOption, 1);  // the names are in the picture
    TempDir dir;
    WriteNpcArt(dir);
    // Declared after the directory and before the inner block, so the managers and composers end
    // first, then the fonts, and the directory they were read from goes last.
    fixtures::SceneFontsScope fonts(dir.path());
    {
        // A fixed tick keeps whatever follows the frame clock the same from run to run, which a
        // pixel comparison needs.
        FrameTick = 50'000;
        Made<Tzor_Chinese> text;
        Made<Tmainrole> composer;
        Made<Tzor_SceneCtrl> scene;
        Made<Tzor_ManManager> men;
        Made<Tzor_MapCtrl> view;
        Made<Tzor_NPCManager> npcs;
        scene->sceneKind = 1;
        scene->sceneNumber = 2001;
        struct Who {
            int16_t number;
            int32_t x, y;
            uint16_t figure;
            uint8_t tag;
            int16_t repute;
            const std::string* name;
            uint8_t moving;
        };
        // The reputes 500, 0 and -400 fall on the three sides of the limits 350 and -350 that
        // NpcNameColour uses, so one picture holds the three name colours.
        for (const Who& w : {Who{1, 200, 300, 10598, 10, 500, &"少林掌门"_gbk, 0},
                             Who{2, 420, 320, 10598, 0, 0, &"店小二"_gbk, 1},
                             Who{3, 600, 420, 10001, 25, -400, &"山贼"_gbk, 0}}) {
            const int32_t slot = npcs->AddNpc(w.number, 2000, "");
            Tzor_NPC& n = *npcs->At(slot);
            n.PlaceHome(w.x, w.y);
            n.FShown = 1;
            n.FMoveState = w.moving;
            // Numbers 1, 2 and 3 give directions 2, 4 and 6, so the figures face different ways.
            n.FDir = static_cast<uint8_t>(w.number * 2);
            n.FName = *w.name;
            n.data.FFigure = w.figure;
            n.data.FTag = w.tag;
            n.data.FRepute = w.repute;
        }
        // Slots count from 0 in the order of adding, so slot 1 is NPC 2, the walking one.
        npcs->At(1)->FLine = "客官里面请"_gbk;
        platform::Surface back(800, 600);
        fixtures::DrawMapFrame(*view, 1, back, uint16_t{0x2104});
        const platform::PixelView to = back.View();
        // The frame must be drawn first, since that fills the list. The count tells an NPC missing
        // from the list apart from one drawn wrongly.
        EXPECT_EQ(view->drawList.Count(), 3);
        auto r = fixtures::CompareToGolden("scene_npcs_labels", to.pixels, 800, 600, to.pitch);
        EXPECT_TRUE(r.ok) << r.message;
    }
}

}  // namespace
