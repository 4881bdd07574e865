// The Chinese chess table of a side-2 player drawn from the data kit's pictures and fonts, compared pixel
// for pixel with a golden picture (QL_UPDATE_GOLDEN=1 writes it): the own (dark) pieces at the bottom,
// the opponent's cannon moved and marked, an own horse taken, an own piece dragged under the
// pointer, both clocks, the turn label and the check text.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>

#include "base/frametick.h"
#include "base/global.h"
#include "games/tablegames/mirv_chessman.h"
#include "media/zor_graph.h"
#include "support/chess_art.h"
#include "support/font_writer.h"
#include "support/golden.h"
#include "support/mrg_writer.h"
#include "support/window_picture.h"
#include "world/table_players.h"
#include "world/zor_man.h"
#include "world/zor_manmanager.h"

namespace {

TEST(ChessBoardPicture, TheSecondSideSeesItsOwnPiecesAtTheBottom) {
    fixtures::TempDataRoot root;
    fixtures::WriteMrg(root.path() / "pic" / "DaskGame4.mrg", fixtures::ChessTableEntries());
    fixtures::WriteMrg(root.path() / "pic" / "BolkGame.mrg", fixtures::ChessPanelEntries());
    std::optional<fixtures::WindowPictureStage> stage(std::in_place, root.path());
    make<Tzor_ManManager>().ownId = 31;
    Tzor_PlayerManager& players = make<Tzor_PlayerManager>();
    for (const auto& [id, face] : {std::pair{31, uint8_t{2}}, std::pair{32, uint8_t{129}}}) {
        Tzor_Player* p = players.GetPlayer(players.AddPlayer(id));
        p->SetName("P" + std::to_string(id));
        p->face = face;
    }
    MiniGamePlayers() = {32, 31};
    TableGameHandOver() = {10, 2};
    SceneFramePic.SetSize(800, 600);
    {
        Tmirv_ChessMan game;
        game.StartGame(32, 120, 45);
        // Side 1's cannon jumps the own cannon and takes the own horse (side-1 numbering 71 -> 8).
        game.ApplyOpponentMove(11, 71, 8, 25);
        game.SetClocks(75, 1, 30, 0);
        game.ShowCheck();
        // The own chariot (bottom right, 90 on this board) is picked up and held over the board.
        const int32_t x = Tmirv_ChessMan::PointX(90) + 20, y = Tmirv_ChessMan::PointY(90) + 20;
        game.MouseDown({0, 0, x, y});
        game.MouseMove({0, 0, x - 10, y - 70});
        for (int32_t row = 0; row < SceneFramePic.Height; ++row) std::fill_n(SceneFramePic.Row(row), SceneFramePic.Width, uint16_t{0});
        game.Draw();
        const auto r = fixtures::CompareToGolden("chess_side2", SceneFramePic);
        EXPECT_TRUE(r.ok) << r.message;
    }
    MiniGamePlayers().clear();
    TableGameHandOver() = {};
    destroy<Tzor_PlayerManager>();
    destroy<Tzor_ManManager>();
    stage.reset();
}

}  // namespace
