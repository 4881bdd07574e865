// The name labels of the overlay and hover passes: with the every-label option every character shows its
// name; without it only the character the pointer found keeps one, drawn by the hover pass.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "base/bytes.h"
#include "base/client_options.h"
#include "base/frametick.h"
#include "base/gbk.h"
#include "base/global.h"
#include "crafts/handlers/stall_messages.h"
#include "handlers/routing.h"
#include "media/zor_db_cachepic.h"
#include "media/zor_file.h"
#include "support/mrg_writer.h"
#include "support/picture_writer.h"
#include "media/mainrole.h"
#include "media/zor_graph.h"
#include "media/zor_tpu_chin.h"
#include "platform/surface.h"
#include "support/role_art.h"
#include "support/scene_data.h"
#include "support/scene_fonts.h"
#include "support/tempdir.h"
#include "ui/zor_menuhandler.h"
#include "world/objects/world_objects.h"
#include "world/zor_directory.h"
#include "world/zor_man.h"  // the player directory
#include "world/zor_manmanager.h"
#include "world/zor_mapctrl.h"

namespace {

// Pixels the overlay pass changed in the label rows above a character standing at (x, y).
int LabelPixelsChanged(const std::vector<uint16_t>& before, const platform::Surface& back, int32_t x, int32_t y) {
    const platform::PixelView to = back.View();
    int changed = 0;
    for (int32_t row = y - 118; row < y - 118 + 60; ++row)
        for (int32_t col = x - 40; col < x + 120; ++col)
            if (row >= 0 && row < 600 && col >= 0 && col < 800)
                changed += to.Row(row)[col] != before[size_t(row) * 800 + size_t(col)];
    return changed;
}

TEST(MapLabels, WithoutTheEveryLabelOptionOnlyTheHoveredCharacterIsNamed) {
    TempDir dir;
    fixtures::WriteSceneData(dir.path());
    fixtures::WriteRolePalettes(dir.path());
    fixtures::SceneFontsScope fonts(dir.path());
    FrameTick = 80'000;
    Made<Tzor_Chinese> text;
    Made<Tmainrole> composer;
    Made<Tzor_PlayerManager> players;
    Made<Tzor_ManManager> men;
    Made<Tzor_MapCtrl> view;
    Made<Tzor_MenuHandler> windows;
    windows->pointerX = windows->pointerY = -5000;
    men->ownId = 21;
    for (int32_t id : {21, 22}) {
        Tzor_Man* m = men->GetMan(men->AddMan(id));
        m->mapNumber = 1001;
        m->PlaceAt(id == 21 ? 200 : 560, 380, 4);
        m->looks = {-2, 0, 0};
        m->Player()->figure = 1;
        m->Player()->SetName(id == 21 ? "甲"_gbk : "乙"_gbk);
    }
    // The options' every-label switch, as the options window stores it.
    uint8_t& all = TheClientOptions().values[ShowAllLabelsOption];
    all = 1;
    auto frame = [&](Tzor_Object* hovered) {
        platform::Surface back(800, 600);
        if (SceneFramePic.Width != 800 || SceneFramePic.Height != 600) SceneFramePic.SetSize(800, 600);
        for (int32_t y = 0; y < 600; ++y) std::fill_n(SceneFramePic.Row(y), 800, uint16_t{0x3186});
        view->DrawMap(0);
        const platform::PixelView to = back.View();
        std::vector<uint16_t> before(800 * 600);
        for (int32_t y = 0; y < 600; ++y) {
            std::copy_n(SceneFramePic.Row(y), 800, to.Row(y));
            std::copy_n(SceneFramePic.Row(y), 800, before.data() + size_t(y) * 800);
        }
        windows->SetUnderPointer(hovered);
        view->DrawOverlays(back);
        view->DrawHoverHighlight(back);
        return std::pair{LabelPixelsChanged(before, back, 200 - view->viewX, 380 - view->viewY),
                         LabelPixelsChanged(before, back, 560 - view->viewX, 380 - view->viewY)};
    };
    Tzor_Object* second = &men->FindMan(22)->pointerHandle;
    auto [a1, b1] = frame(nullptr);
    ASSERT_EQ(view->drawList.Count(), 2) << view->viewX << "," << view->viewY;
    EXPECT_GT(a1, 0);
    EXPECT_GT(b1, 0);
    all = 0;
    auto [a2, b2] = frame(nullptr);
    EXPECT_EQ(a2, 0);
    EXPECT_EQ(b2, 0);
    auto [a3, b3] = frame(second);
    EXPECT_EQ(a3, 0);
    EXPECT_EQ(b3, b1);
    windows->SetUnderPointer(nullptr);
}

// The challenge mark (message 126) puts the fight mark over the named character, right after the
// overlays: frame by frame of its 80 x 40 strip every 120 ms, gone after 8 seconds.
TEST(MapLabels, TheChallengeMarkShowsTheFightMarkForEightSeconds) {
    TempDir dir;
    fixtures::WriteSceneData(dir.path());
    fixtures::WriteRolePalettes(dir.path());
    fixtures::SceneFontsScope roots(dir.path());
    FrameTick = 80'000;
    // Six frames, frame n filled with colour n + 1.
    std::vector<uint16_t> strip(480 * 40);
    for (size_t i = 0; i < strip.size(); ++i) strip[i] = static_cast<uint16_t>(i % 480 / 80 + 1);
    Tzor_CachePicDB::UiArchives ui;
    ui[0] = Tzor_MrgFile::FromBytes(fixtures::BuildMrg({{"FGT002", fixtures::UiPictureEntry(480, 40, strip)}}));
    Made<Tzor_CachePicDB> pictures(std::move(ui), Tzor_CachePicDB::NewsArchives{});
    Made<Tmainrole> composer;
    Made<Tzor_PlayerManager> players;
    Made<Tzor_ManManager> men;
    Made<Tzor_MapCtrl> view;
    Made<Tzor_MenuHandler> windows;
    men->ownId = 21;
    for (int32_t id : {21, 22}) {
        Tzor_Man* m = men->GetMan(men->AddMan(id));
        m->mapNumber = 1001;
        m->PlaceAt(id == 21 ? 200 : 560, 380, 4);
        m->Player()->figure = 1;
    }
    std::string body;
    bytes::PutI32(body, 22);
    RouteMessage(126, body);
    // The colour at the mark's middle over a character, or 0 where nothing was drawn.
    auto markAt = [&](int32_t x) {
        platform::Surface back(800, 600);
        if (SceneFramePic.Width != 800 || SceneFramePic.Height != 600) SceneFramePic.SetSize(800, 600);
        view->DrawMap(0);
        view->DrawCharacterTopEffects(back);
        return back.View().Row(380 - view->viewY - 120)[x - view->viewX];
    };
    EXPECT_EQ(markAt(560), 1);
    EXPECT_EQ(markAt(200), 0);  // only the named character
    FrameTick += 5 * 120;
    EXPECT_EQ(markAt(560), 6);
    FrameTick += 120;
    EXPECT_EQ(markAt(560), 1);  // the strip starts again
    FrameTick = 80'000 + 8001;
    EXPECT_EQ(markAt(560), 0);
    EXPECT_EQ(men->FindMan(22)->fightMarkShown, 0);
}

// A portable stall put on the map by 189/46 carries its owner's name from the message: the label pass
// writes "<name> 的摊位" over it while names are shown (the option, or Ctrl held), and nothing otherwise.
TEST(MapLabels, APortableStallIsTitledWithItsOwnersNameWhileNamesAreShown) {
    TempDir dir;
    fixtures::WriteSceneData(dir.path());
    fixtures::WriteRolePalettes(dir.path());
    fixtures::SceneFontsScope fonts(dir.path());
    FrameTick = 80'000;
    Made<Tzor_Chinese> text;
    Made<Tmainrole> composer;
    Made<Tzor_ManManager> men;
    Made<Tzor_MapCtrl> view;
    Made<Tzor_MenuHandler> windows;
    windows->pointerX = windows->pointerY = -5000;
    men->ownId = 21;
    auto i32 = [](int32_t v) {
        std::string s;
        bytes::PutI32(s, v);
        return s;
    };
    auto u8 = [](uint8_t v) { return std::string(1, char(v)); };
    // Owner 77 at (400, 400): kind 1, flag 0, no goods, one line "hi", the owner's name "tt".
    HandlePortableStallMessage(u8(46) + i32(77) + i32(400) + i32(400) + u8(1) + u8(0) + u8(0) + u8(1) + u8(2) + "hi" +
                               u8(2) + "tt");
    const TDask_ItemNpcManager& objects = the<TDask_ItemNpcManager>();
    const TDask_ItemNpc* stall = objects.GetObject(objects.FindObject(77, TDask_ItemNpc::Stall));
    ASSERT_NE(stall, nullptr);
    EXPECT_EQ(stall->OwnerName, "tt");
    EXPECT_EQ(stall->AdLines[0], "hi");
    uint8_t& all = TheClientOptions().values[ShowAllLabelsOption];
    all = 1;
    bool ctrl = false;
    MapCtrlHooks& h = Tzor_MapCtrl::Hooks();
    const std::function<bool()> savedCtrl = h.ctrlKeyHeld.Function();
    h.ctrlKeyHeld = [&] { return ctrl; };
    // Pixels the label pass changed where the title goes: 110 right of and 70 above the stall's corner
    // (the carpet stands 60 below its owner's point).
    auto titlePixels = [&] {
        platform::Surface back(800, 600);
        if (SceneFramePic.Width != 800 || SceneFramePic.Height != 600) SceneFramePic.SetSize(800, 600);
        for (int32_t y = 0; y < 600; ++y) std::fill_n(SceneFramePic.Row(y), 800, uint16_t{0x3186});
        view->DrawMap(0);
        const platform::PixelView to = back.View();
        for (int32_t y = 0; y < 600; ++y) std::copy_n(SceneFramePic.Row(y), 800, to.Row(y));
        view->DrawOverlays(back);
        const int32_t x0 = 400 - 140 + 110 - view->viewX, y0 = 400 + 60 - 70 - 70 - view->viewY;
        int changed = 0;
        for (int32_t y = std::max(y0, 0); y < std::min(y0 + 16, 600); ++y)
            for (int32_t x = std::max(x0, 0); x < std::min(x0 + 120, 800); ++x) changed += to.Row(y)[x] != 0x3186;
        return changed;
    };
    EXPECT_GT(titlePixels(), 0);
    all = 0;
    EXPECT_EQ(titlePixels(), 0);
    ctrl = true;
    EXPECT_GT(titlePixels(), 0);
    h.ctrlKeyHeld = savedCtrl;
    destroy<TDask_ItemNpcManager>();
}

}  // namespace
