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
#include "world/man_pictures.h"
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

// A character's status mark (the low six bits of status flags 1 in its view entry) is drawn over its
// head in the first overlay pass: scaled from the list's effect picture of its kind into 40 x 30 (fight,
// kind 2) or 32 x 32 on the world map, its frame moving on every 240 ms; kinds without a mark draw nothing.
TEST(MapLabels, StatusMarksFromTheViewEntryAnimateOverTheHead) {
    TempDir dir;
    fixtures::WriteSceneData(dir.path());
    fixtures::WriteRolePalettes(dir.path());
    fixtures::SceneFontsScope roots(dir.path());
    FrameTick = 80'000;
    // "fgt001": six 80 x 60 frames, frame n filled with n + 1; "anm001": three 64 x 64 frames, 11 + n.
    std::vector<uint16_t> fight(480 * 60), anim(192 * 64);
    for (size_t i = 0; i < fight.size(); ++i) fight[i] = static_cast<uint16_t>(i % 480 / 80 + 1);
    for (size_t i = 0; i < anim.size(); ++i) anim[i] = static_cast<uint16_t>(i % 192 / 64 + 11);
    Tzor_CachePicDB::UiArchives ui;
    ui[0] = Tzor_MrgFile::FromBytes(fixtures::BuildMrg({{"fgt001", fixtures::UiPictureEntry(480, 60, fight)},
                                                        {"anm001", fixtures::UiPictureEntry(192, 64, anim)}}));
    Made<Tzor_CachePicDB> pictures(std::move(ui), Tzor_CachePicDB::NewsArchives{});
    Made<Tmainrole> composer;
    Made<Tzor_PlayerManager> players;
    Made<Tzor_ManManager> men;
    Made<Tzor_MapCtrl> view;
    Made<Tzor_MenuHandler> windows;
    windows->pointerX = windows->pointerY = -5000;
    men->Create();
    men->ownId = 21;
    Tzor_Man* own = men->GetMan(men->AddMan(21));
    own->mapNumber = 1001;
    own->PlaceAt(200, 380, 4);
    own->Player()->figure = 1;
    // Characters 22, 23 and 24 come in view with marks 2, 3 and 7.
    auto viewEntry = [](int32_t id, uint16_t x, uint8_t mark) {
        std::string s;
        bytes::PutI32(s, id);
        bytes::PutU16(s, 1001);
        bytes::PutU16(s, x);
        bytes::PutU16(s, 380);
        s += std::string(1, '\4') + std::string(34, '\0');  // direction, empty name and nickname
        s += std::string(8, '\0');                           // sect, organisation, team, face, figure
        s += std::string(6, '\0');                           // worn items
        bytes::PutU16(s, 2000);
        s += std::string(1, '\0') + std::string(1, static_cast<char>(mark)) + std::string(3, '\0');
        s += std::string(29, '\0');
        bytes::PutU8(s, 20);  // speed level
        return s;
    };
    RouteMessage(2, viewEntry(22, 420, 2) + viewEntry(23, 560, 3) + viewEntry(24, 680, 7));
    ASSERT_EQ(men->FindMan(23)->StatusMarkKind(), 3);
    platform::Surface back(800, 600);
    auto frame = [&] {
        back.Fill(0);
        if (SceneFramePic.Width != 800 || SceneFramePic.Height != 600) SceneFramePic.SetSize(800, 600);
        view->DrawMap(0);
        view->DrawOverlays(back);
    };
    auto at = [&](int32_t x, int32_t dx, int32_t dy) { return back.View().Row(380 - view->viewY + dy)[x - view->viewX + dx]; };
    frame();
    // The first pass moves each mark to its second frame.
    EXPECT_EQ(at(420, -16, -120), 2);
    EXPECT_EQ(at(420, 23, -91), 2);   // the fight mark's last pixel: 40 x 30
    EXPECT_EQ(at(420, 24, -91), 0);
    EXPECT_EQ(at(420, 23, -90), 0);
    EXPECT_EQ(at(560, -16, -120), 12);
    EXPECT_EQ(at(560, 15, -89), 12);  // 32 x 32
    EXPECT_EQ(at(560, 16, -89), 0);
    EXPECT_EQ(at(680, 0, -105), 0);   // kind 7 shows no mark
    FrameTick += 240;
    frame();
    EXPECT_EQ(at(560, 0, -105), 12);  // not yet: the period has to be passed
    FrameTick += 1;
    frame();
    EXPECT_EQ(at(420, 0, -105), 3);
    EXPECT_EQ(at(560, 0, -105), 13);
    FrameTick += 241;
    frame();
    EXPECT_EQ(at(560, 0, -105), 11);  // three frames, then the first again
}

// The ranked players of the honour message (47/9) wear their place pictures in the figure pass: on the
// world map the first place 240 x 240 at (-120, -150), the third 102 x 69 at (-50, -40), each framed by
// its own shared counter, which the list's tick moves on every 200 ms while that place is held.
TEST(MapLabels, RankedPlayersWearTheirPlacePicturesFramedByTheSharedCounters) {
    FrameTick = 90'000;
    Made<Tzor_PlayerManager> players;
    Made<Tzor_ManManager> men;
    Made<Tzor_MapCtrl> view;
    Made<Tzor_MenuHandler> windows;
    windows->pointerX = windows->pointerY = -5000;
    // Two frames per strip, frame 0 in colour index 1, frame 1 in index 2 of the palette.
    auto strip = [](int32_t w, int32_t h, uint16_t first, uint16_t second) {
        std::vector<uint8_t> px(size_t(w) * h * 2, 2);
        std::fill_n(px.begin(), size_t(w) * h, uint8_t{1});
        return fixtures::RlePictureEntry(w, h * 2, 0, 0, std::vector<uint16_t>{0, first, second}, px);
    };
    men->pictures = std::make_unique<ManSharedPictures>();
    men->pictures->effectNumbers.fill(-1);
    men->pictures->groupLoaded[static_cast<size_t>(ManSharedPictures::Group::Ranks)] = true;
    ASSERT_TRUE(men->pictures->places[3].LoadFromBytes(strip(240, 240, 0x0011, 0x0012)));  // first, world map
    ASSERT_TRUE(men->pictures->places[5].LoadFromBytes(strip(102, 69, 0x0031, 0x0032)));   // third, world map
    men->ownId = 21;
    for (int32_t id : {21, 22, 23}) {
        Tzor_Man* m = men->GetMan(men->AddMan(id));
        m->mapNumber = 1001;
        m->PlaceAt(id == 21 ? 100 : id == 22 ? 400 : 650, 400, 4);
    }
    std::string honours(1, '\x09');
    for (int32_t id : {22, 5, 23}) bytes::PutI32(honours, id);
    RouteMessage(47, honours);
    if (SceneFramePic.Width != 800 || SceneFramePic.Height != 600) SceneFramePic.SetSize(800, 600);
    auto frame = [&] {
        for (int32_t y = 0; y < 600; ++y) std::fill_n(SceneFramePic.Row(y), 800, uint16_t{0});
        view->DrawMap(0);
    };
    auto at = [&](int32_t x, int32_t y) { return SceneFramePic.Row(y - view->viewY)[x - view->viewX]; };
    frame();
    EXPECT_EQ(at(400 - 120, 400 - 150), 0x0011);
    EXPECT_EQ(at(400 + 119, 400 + 89), 0x0011);  // the last pixel of the 240 x 240 frame
    EXPECT_EQ(at(400 + 120, 400 + 89), 0);
    EXPECT_EQ(at(650 - 50, 400 - 40), 0x0031);
    EXPECT_EQ(at(650 + 51, 400 + 28), 0x0031);
    EXPECT_EQ(at(650 + 52, 400 + 28), 0);
    EXPECT_EQ(at(100, 400 - 100), 0);  // the unranked own character wears nothing
    FrameTick += 201;
    men->Tick();
    frame();
    EXPECT_EQ(at(400, 400), 0x0012);  // the next frame of the strip
    EXPECT_EQ(at(650, 400), 0x0032);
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
