// The board-game hall in the real client beside a raw second link, against the practice server: the client
// chooses the chess hall and opens a table through the set-up pop-up, the second player joins, the owner
// starts, the hall closes and a move of the second player reaches both boards; the first seat's reset
// stands the second player up, ends the client's game and leaves the table open with one player.
#include <gtest/gtest.h>

#include <algorithm>

#include "road_fixture.h"
#include "second_player.h"

#include "base/bytes.h"
#include "base/global.h"
#include "features/tablegames/mirv_chessman.h"
#include "ui/zor_edit.h"
#include "featurewin/casino_hall_rules.h"
#include "featurewin/dask_casino.h"
#include "net/zor_comm.h"
#include "world/zor_manmanager.h"
#include "world/zor_scene.h"

namespace {

using roadpeer::Raw;
using roadpeer::SecondPlayer;

struct ChessHallRoad : GameRoad {
    SecondPlayer second;
    std::vector<std::string> serverLog;
    void SetUp() override {
        GameRoad::SetUp();
        server.log = [this](const std::string& line) { serverLog.push_back(line); };
        afterFrame = [this] { second.Frame(); };
    }
    void Say(const std::string& line) { the<Tzor_Commute>().QueueMessage(Raw({2, 1, 0}, line)); }
    void SecondSays(const std::string& line) { second.link.QueueMessage(Raw({2, 1, 0}, line)); }
    bool Logged(const std::string& part) const {
        return std::any_of(serverLog.begin(), serverLog.end(),
                           [&](const std::string& l) { return l.find(part) != std::string::npos; });
    }
    // The second link received this type-184 body.
    bool SecondGot(const std::string& body) const {
        const auto all = second.OfType(184);
        return std::find(all.begin(), all.end(), body) != all.end();
    }
    static std::string I32(int32_t v) {
        std::string s;
        bytes::PutI32(s, v);
        return s;
    }
};

TEST_F(ChessHallRoad, BothJoinAMoveIsRelayedAndTheFirstSeatResetsTheTable) {
    Stage().ConnectAndLogin("tester", "secret");
    ASSERT_TRUE(RunUntil([&] { return Stage().currentStage == Tzor_StageCtrl::Game && Routed(49) >= 1; }));
    second.Start(server.Port());
    ASSERT_TRUE(RunUntil([&] { return second.ownId != 0 && !second.received.empty(); }));
    const int32_t own = the<Tzor_ManManager>().ownId;
    const int32_t other = second.ownId;
    ASSERT_NE(own, 0);

    // The client chooses the chess hall in the pop-up and opens table 5 through the set-up steps.
    TDask_CasinoMenu::Open(1).Choose(2);
    ASSERT_TRUE(RunUntil([&] { return find<TDask_Casino>() != nullptr; }));
    TDask_Casino& hall = the<TDask_Casino>();
    EXPECT_EQ(hall.gameKind, 2);
    const UiRect place5 = casinohall::PlaceAt(5).hit;
    hall.MouseDown(0, hall.left + place5.left + 5, hall.top + place5.top + 5);
    ASSERT_NE(find<TDask_CasinoMenu>(), nullptr);
    the<TDask_CasinoMenu>().Choose(1);   // public
    the<TDask_CasinoMenu>().OkClick();   // no description
    the<TDask_CasinoMenu>().Choose(1);   // chips
    the<TDask_CasinoMenu>().editor->SetText("0");
    the<TDask_CasinoMenu>().OkClick();   // stake
    ASSERT_EQ(the<TDask_CasinoMenu>().mode, 6);
    the<TDask_CasinoMenu>().editor->SetText("10");
    the<TDask_CasinoMenu>().OkClick();   // time: the stake and the open go out
    ASSERT_TRUE(RunUntil([&] { return hall.joinedTable == 5; }));
    EXPECT_EQ(hall.tables[4].seats, (std::array<int32_t, 4>{own, 0, 0, 0}));

    // The second player enters, joins and is seated; a second opening of the same table is refused.
    SecondSays("/hall");
    SecondSays("/hall join 5");
    ASSERT_TRUE(RunUntil([&] { return hall.tables[4].seats[1] == other && hall.startBlink; }));
    ASSERT_TRUE(RunUntil([&] { return SecondGot(bytes::Of({36, 1})); }));
    ASSERT_TRUE(RunUntil([&] { return !hall.players.empty(); }));
    SecondSays("/hall open 5");
    ASSERT_TRUE(RunUntil([&] { return SecondGot(bytes::Of({33, 0, 0}) + I32(own) + bytes::Of({0})); }));

    // The owner starts the game: the hall closes and the client plays the first side of a chess table.
    hall.StartClick();
    ASSERT_TRUE(RunUntil([&] { return find<Tmirv_ChessMan>() != nullptr; })) << [&] {
        std::string all;
        for (const std::string& l : serverLog) all += l + "\n";
        return all;
    }();
    EXPECT_EQ(find<TDask_Casino>(), nullptr);
    EXPECT_EQ(the<Tzor_SceneCtrl>().miniGameId, 37);
    Tmirv_ChessMan& chess = the<Tmirv_ChessMan>();
    EXPECT_TRUE(chess.firstSide);
    EXPECT_EQ(chess.table, 5);

    // The second player's move reaches both seats with the same bytes; a malformed one is relayed to no one.
    SecondSays("/chess move 5 10 19");
    ASSERT_TRUE(RunUntil([&] { return chess.moved; }));
    EXPECT_EQ(chess.selectedPiece, 5);
    EXPECT_EQ(chess.PieceAt(5).point, 19);
    ASSERT_TRUE(RunUntil([&] { return SecondGot(bytes::Of({70, 5, 10, 19})); }));
    EXPECT_TRUE(Logged("chess move relayed: b8 46 05 0a 13"));
    SecondSays("/chess move 5 10 91");
    ASSERT_TRUE(RunUntil([&] { return Logged("chess request move not read"); }));
    EXPECT_EQ(server.ChessRelay().log.size(), 1u);

    // Only the first seat may reset; the reset stands the second player up, which ends the client's game.
    SecondSays("/hall reset");
    ASSERT_TRUE(RunUntil([&] { return Logged("hall reset refused"); }));
    Say("/hall reset");
    ASSERT_TRUE(RunUntil([&] { return find<Tmirv_ChessMan>() == nullptr; }));
    EXPECT_NE(the<Tzor_SceneCtrl>().sceneKind, 3);
    const PracticeHall::Table* served = server.Hall().FindTable(5);
    ASSERT_NE(served, nullptr);
    EXPECT_EQ(served->seats, (std::array<int32_t, 4>{own, 0, 0, 0}));
    EXPECT_EQ(served->state, 1);
    EXPECT_TRUE(SecondGot(bytes::Of({38, 2, 5}) + I32(other)));
    ASSERT_TRUE(RunUntil([&] {
        for (const std::string& b : second.OfType(184))
            if (b.size() > 4 && b.compare(0, 4, bytes::Of({35, 1, 2, 5})) == 0) return true;
        return false;
    }));
}

}  // namespace

// ---- a hall page drawn for real and compared with a golden picture ----

#include <optional>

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
