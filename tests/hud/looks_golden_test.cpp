// A character in a blinking special form, one with a figure walking beside it and two open stalls with
// their signs on either side of the screen, drawn on the world map and compared with a golden picture
// (rewrite it on purpose with QL_UPDATE_GOLDEN=1).
#include <gtest/gtest.h>

#include "base/frametick.h"
#include "base/gbk.h"
#include "base/global.h"
#include "media/mainrole.h"
#include "media/zor_db.h"
#include "media/zor_db_cachepic.h"
#include "media/zor_tpu_chin.h"
#include "platform/surface.h"
#include "support/golden.h"
#include "support/looks_art.h"
#include "support/mrg_writer.h"
#include "support/picture_writer.h"
#include "support/role_art.h"
#include "support/scene_data.h"
#include "support/scene_fonts.h"
#include "support/tempdir.h"
#include "world/action_looks.h"
#include "world/dask_itemnpcmanager.h"
#include "world/zor_man.h"
#include "world/zor_manmanager.h"
#include "world/zor_mapctrl.h"

namespace {

// Writes the scene's data and then the archives this picture adds: bodies with their shadows, the
// figure that walks alongside, the palettes and the sign boards.
void WriteLooksArt(const std::filesystem::path& root) {
    fixtures::WriteSceneData(root);
    using fixtures::ArtPart;
    const auto pack = fixtures::ArtPack;
    fixtures::WriteMrg(root / "role/boy01.mrg", {{"role\\m10000.cp1", pack(ArtPart::Body, 0)},
                                                 {"role\\m10000.cp7", pack(ArtPart::Body, 3)},
                                                 {"role\\b10s.cp1", pack(ArtPart::Shadow, 0)},
                                                 {"role\\b10s.cp7", pack(ArtPart::Shadow, 0)}});
    fixtures::WriteMrg(root / "role/npc11.mrg", fixtures::LooksFigureEntries());
    fixtures::WriteRolePalettes(root);
    std::vector<fixtures::MrgEntry> boards;
    // Each board is drawn with its own tone, counting up from 60, so a sign drawn with the wrong
    // board would change the picture.
    uint32_t tone = 60;
    for (const fixtures::UiArtEntry& e : fixtures::StallSignPictures()) {
        const fixtures::Canvas c = fixtures::DrawEntry(e, tone++);
        boards.push_back({e.name, fixtures::UiPictureEntry(c.width, c.height, c.pixels)});
    }
    fixtures::WriteMrg(root / "pic/menu.mrg", std::move(boards));
}

TEST(LooksGolden, SpecialFormSideFigureAndStallSigns) {
    TempDir dir;
    WriteLooksArt(dir.path());
    fixtures::SceneFontsScope fonts(dir.path());
    {
        // A fixed starting tick puts the blinking and the signs' line changes at the same point in
        // each run.
        FrameTick = 90'000;
        PixelBudget = PixelBudgetForTier(0);
        Made<Tzor_CachePicDB> pictures("pic\\menu.mrg");
        Made<Tzor_Chinese> text;
        Made<Tmainrole> composer;
        Made<Tzor_PlayerManager> players;
        Made<Tzor_ManManager> men;
        Made<Tzor_MapCtrl> view;
        Made<TDask_ItemNpcManager> objects;
        // Man 31 is the player's own character; the two stall owners, 32 and 33, are others.
        men->ownId = 31;
        struct Who {
            int32_t id, x, y;
            uint8_t direction;
        };
        for (const Who& w : {Who{31, 220, 330, 4}, Who{32, 560, 360, 7}, Who{33, 150, 520, 2}}) {
            // AddMan returns what GetMan takes, while FindMan below looks a man up by id. The two
            // are not interchangeable.
            Tzor_Man* m = men->GetMan(men->AddMan(w.id));
            m->mapNumber = 1001;
            m->PlaceAt(w.x, w.y, w.direction);
            m->looks = {-2, 0, 0};
            m->Player()->figure = 1;
        }
        men->FindMan(31)->SetItemEffect(41109);
        men->FindMan(32)->MarkB = 5;  // beside it, by its facing 7: (-65, +25)
        // The signs are keyed by their owner's id. Each copies its owner's position once, here, so
        // the men must already be placed; moving one later would leave its sign behind.
        for (const int32_t owner : {32, 33}) {
            TDask_ItemNpcManager::StallSign& sign = objects->signs[owner];
            sign.marked = true;
            sign.x = men->FindMan(owner)->x;
            sign.y = men->FindMan(owner)->y;
            // Two of the five line slots are in use, and the blank ones lie beyond the count.
            sign.lineCount = 2;
            sign.lines = {"好货便宜卖"_gbk, "欢迎光临"_gbk, "", "", ""};
            sign.lineTick = FrameTick;
        }
        // One sign gets a different label colour, so the picture shows that the colour belongs to
        // the single sign.
        objects->signs[33].labelColour = 0x001F;
        platform::Surface back(800, 600);
        fixtures::DrawMapFrame(*view, 0, back, uint16_t{0x3186});
        const platform::PixelView to = back.View();
        auto r = fixtures::CompareToGolden("looks_form_side_stall_signs", to.pixels, 800, 600, to.pitch);
        EXPECT_TRUE(r.ok) << r.message;
        // 3 s later the signs have turned to their second line.
        FrameTick += 3001;
        // This frame is drawn for its effect on the signs, not for a second picture. The line
        // index is read after drawing, with the tick 3001 ms past the stored one.
        fixtures::DrawMapFrame(*view, 0, back, uint16_t{0x3186});
        EXPECT_EQ(objects->signs[32].lineIndex, 1);
        EXPECT_EQ(objects->signs[33].lineIndex, 1);
        // The looks kept for actions are shared state, so they are cleared before the next test,
        // while the men and the map view still exist.
        ClearActionLooks();
    }
}

}  // namespace
