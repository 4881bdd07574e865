// Holding Ctrl on the map draws every listed ground item once more after the labels: an item lying just
// behind a character shows its whole picture over that character's name while the key is down, and lies
// under the name again once it is let go.
#include <gtest/gtest.h>

#include <string>

#include "app/draw_wiring.h"
#include "base/bytes.h"
#include "base/client_options.h"
#include "base/gbk.h"
#include "handlers/routing.h"
#include "media/mainrole.h"
#include "media/zor_db_itempic.h"
#include "media/zor_graph.h"
#include "media/zor_tpu_chin.h"
#include "platform/surface.h"
#include "routing_fixture.h"
#include "support/role_art.h"
#include "support/scene_data.h"
#include "support/scene_fonts.h"
#include "support/ui_art.h"
#include "world/zor_directory.h"
#include "world/zor_gditemmanager.h"
#include "world/zor_man.h"

namespace routing {
namespace {

using CtrlGroundItems = RoutingBench;
constexpr uint8_t CtrlShift = 4;

TEST_F(CtrlGroundItems, WhileCtrlIsHeldAGroundItemLiesOverTheLabelInFrontOfIt) {
    fixtures::WriteSceneData(dir.path());
    fixtures::WriteRolePalettes(dir.path());
    fixtures::WriteItemArchives(dir.path(), 4);
    fixtures::SceneFontsScope fonts(dir.path());
    Tzor_DXSurItemDB& pictures = fixtures::OpenItemPictures(4);
    Made<Tzor_Chinese> text;
    Made<Tmainrole> composer;
    Made<Tzor_PlayerManager> players;
    Made<Tzor_GdItemManager> ground;
    WireMapDrawing();
    // The every-label switch, as the options window stores it: every character's name is drawn.
    uint8_t& allLabels = TheClientOptions().values[ShowAllLabelsOption];
    const uint8_t savedLabels = allLabels;
    allLabels = 1;
    scene->sceneKind = 0;
    scene->sceneNumber = 1001;
    men->ownId = 5001;
    for (int32_t id : {5001, 22}) {
        Tzor_Man* m = men->GetMan(men->AddMan(id));
        m->mapNumber = 1001;
        m->PlaceAt(id == 5001 ? 600 : 300, id == 5001 ? 450 : 330, 4);
        m->looks = {-2, 0, 0};
        m->Player()->figure = 1;
        m->Player()->SetName(id == 5001 ? "甲"_gbk : "甲乙丙丁戊己"_gbk);
    }
    // The server lays item 1 on the ground 12 pixels left of and 102 above character 22's feet: its
    // three-quarter picture covers the start of the name (drawn from 40 left of and 118 above the feet).
    std::string items;
    for (uint16_t w : {uint16_t{1}, uint16_t{0}}) bytes::PutU16(items, w);
    bytes::PutU8(items, 0);
    bytes::PutU16(items, 288);
    bytes::PutU16(items, 228);
    RouteMessage(61, items);
    ASSERT_EQ(ground->Count(), 1);
    platform::Surface back(800, 600);
    Tzor_MapCtrl& view = the<Tzor_MapCtrl>();
    // The drawn pixels of the item's picture that the frame does not show as the picture has them.
    auto covered = [&] {
        fixtures::DrawMapFrame(view, 0, back, uint16_t{0x3186});
        const int32_t slot = pictures.FindGroundSlot(1);
        if (slot < 0) return -1;
        const Tzor_PlainPic& pic = pictures.GroundPicture(slot, true);
        const int32_t left = 288 - view.viewX - 18, top = 228 - view.viewY - 18;
        if (left < 0 || top < 0 || left + pic.Width > 800 || top + pic.Height > 600) return -2;
        const platform::PixelView to = back.View();
        int n = 0;
        for (int32_t y = 0; y < pic.Height; ++y)
            for (int32_t x = 0; x < pic.Width; ++x)
                if (pic.PixelAt(x, y) != 0) n += to.Row(top + y)[left + x] != pic.PixelAt(x, y);
        return n;
    };
    EXPECT_GT(covered(), 0) << "the name lies over the item";
    Key(17, CtrlShift);
    if (!panel->ctrlHeld) Key(17, CtrlShift);  // the first press may only swap the pointer picture
    ASSERT_TRUE(panel->ctrlHeld);
    EXPECT_EQ(covered(), 0) << "with Ctrl held the item lies over the name";
    uint16_t ctrl = 17;
    windows->KeyUp(ctrl, 0);
    EXPECT_GT(covered(), 0);
    allLabels = savedLabels;
    destroy<Tzor_DXSurItemDB>();
    // The fixture's picture lookup goes with its store: the client's start-up installs its own only where
    // none is set, so a later road on the data kit would draw this fixture's pictures.
    ItemPictureSource = nullptr;
}

}  // namespace
}  // namespace routing
