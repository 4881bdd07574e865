// The hall page's golden picture: a kind-5 page with seated figures, the hall list and the information
// panel of a hovered place.
#include <gtest/gtest.h>

#include <optional>

#include "base/bytes.h"
#include "base/global.h"
#include "featurewin/casino_hall_rules.h"
#include "featurewin/dask_casino.h"
#include "world/zor_manmanager.h"
#include "hud/panel_looks.h"
#include "support/font_writer.h"
#include "support/mrg_writer.h"
#include "support/picture_writer.h"
#include "support/ui_art.h"
#include "support/window_picture.h"
#include "ui/form_instance.h"
#include "ui/zor_menuhandler.h"
#include "world/zor_man.h"

namespace {

// The hall's pictures at the data kit's sizes (tools/datakit/casino_hall_art.cpp draws the same names).
std::vector<fixtures::MrgEntry> HallPagePictures() {
    using fixtures::ArtStyle;
    std::vector<fixtures::UiArtEntry> art = {
        {"amuse01", 538, 507, ArtStyle::Panel}, {"amuse03", 102, 106, ArtStyle::Portrait},
        {"amuse11", 106, 112, ArtStyle::Frame}, {"amuse23", 106, 112, ArtStyle::Frame},
        {"add013", 196, 200, ArtStyle::Panel},  {"amuse17", 52, 26, ArtStyle::Portrait},
        {"amuse18", 52, 26, ArtStyle::Portrait}, {"amuse12", 52, 26, ArtStyle::Portrait},
    };
    std::vector<fixtures::MrgEntry> entries;
    uint32_t tone = 210;
    for (const auto& a : art) {
        const fixtures::Canvas cv = fixtures::DrawEntry(a, tone++);
        entries.push_back({a.name, fixtures::UiPictureEntry(cv.width, cv.height, cv.pixels)});
    }
    return entries;
}

std::string HallPageI32(int32_t v) {
    std::string s;
    bytes::PutI32(s, v);
    return s;
}

TEST(CasinoHallPicture, AKindFivePageWithSeatedFiguresTheListAndAnInformationPanel) {
    fixtures::TempDataRoot root;
    fixtures::WriteMrg(root.path() / "pic" / "menu10.mrg", HallPagePictures());
    std::optional<fixtures::WindowPictureStage> stage(std::in_place, root.path());
    make<Tzor_MenuHandler>();
    make<Tzor_ManManager>().ownId = 7;
    Tzor_PlayerManager& players = make<Tzor_PlayerManager>();
    const std::pair<int32_t, uint8_t> seated[] = {{7, 1}, {8, 2}, {9, 128}, {10, 11}};
    for (const auto& [id, face] : seated) {
        Tzor_Player* p = players.GetPlayer(players.AddPlayer(id));
        p->SetName("P" + std::to_string(id));
        p->face = face;
    }
    ThePanelLooks().boardGameChoice = 5;
    TDask_Casino& hall = FormInstance<TDask_Casino>();
    hall.SetKind();
    std::string list;
    const auto entry = [&](int table, int status, int time, int chip, int stake, const std::string& text,
                           std::array<int32_t, 4> ids) {
        list += bytes::Of({table, status, time, chip, stake, static_cast<int>(text.size())}) + text;
        for (int32_t id : ids) list += HallPageI32(id);
    };
    entry(1, 2, 7, 1, 2, "abc", {7, 8, 0, 0});
    entry(3, 3, 9, 1, 1, "", {9, 10, 8, 0});
    entry(8, 1, 5, 1, 4, "late", {10, 0, 0, 0});
    hall.ReadTableList(list);
    hall.AddHallPlayers(bytes::Of({5}) + HallPageI32(8) + HallPageI32(9) + HallPageI32(10));
    hall.currentTable = 1;
    hall.currentNames[0] = "P8";
    // The pointer rests on place 8: its information panel shows over the page.
    const UiRect over = casinohall::PlaceAt(8).hit;
    const auto result = fixtures::DrawWindowsAndCompare("casino_hall_page", {0, 0, 800, 507}, hall.left + over.left + 5,
                                                        hall.top + over.top + 5);
    EXPECT_TRUE(result.ok) << result.message;
    destroy<TDask_Casino>();
    destroy<Tzor_PlayerManager>();
    destroy<Tzor_ManManager>();
    destroy<Tzor_MenuHandler>();
    stage.reset();
}

}  // namespace
