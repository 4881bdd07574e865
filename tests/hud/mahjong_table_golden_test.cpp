// The mahjong table's golden picture in the data kit's artwork: a hand in play seen from seat 2, with
// exposed sets on three sides, a concealed kong, discards with a claimed gap, the drawn tile, the claim
// buttons and the counters.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "base/bytes.h"
#include "base/global.h"
#include "base/random.h"
#include "games/tablegames/rald_mj.h"
#include "games/handlers/table_game_messages.h"
#include "media/zor_graph.h"
#include "platform/clock.h"
#include "support/font_writer.h"
#include "support/golden.h"
#include "support/mahjong_art.h"
#include "support/mrg_writer.h"
#include "support/window_picture.h"
#include "ui/zor_menuhandler.h"
#include "world/table_players.h"
#include "world/zor_man.h"
#include "world/zor_manmanager.h"
#include "world/zor_scene.h"

namespace {

std::string MgI32(int32_t v) {
    std::string s;
    bytes::PutI32(s, v);
    return s;
}

TEST(MahjongTablePicture, AHandInPlaySeenFromTheSecondSeat) {
    platform::ManualClock clock;
    fixtures::TempDataRoot root;
    // The archive must be in the folder before the stage is built over it.
    fixtures::WriteMrg(root.path() / "pic" / "DaskGame4.mrg", fixtures::MahjongTableEntries());
    std::optional<fixtures::WindowPictureStage> stage;
    stage.emplace(root.path());
    Made<Tzor_MenuHandler> windows;
    Made<Tzor_SceneCtrl> scene;
    Made<Tzor_ManManager> men;
    Made<Tzor_PlayerManager> players;
    men->ownId = 7;
    for (int32_t id : {5, 7, 8, 9}) {
        Tzor_Player* p = players->GetPlayer(players->AddPlayer(id));
        p->SetName("P" + std::to_string(id));
        p->face = static_cast<uint8_t>(id == 8 ? 128 : 2);
    }
    scene->TableNumber = 4;
    TableGameHandOver() = {20, 1};
    // The ids stand in seat order. The player's own id, 7, is second, which makes this the view
    // from seat 2.
    MiniGamePlayers() = {5, 7, 8, 9};
    // A fixed seed keeps anything drawn at random the same for the golden picture.
    SeedClientRandom(38);
    SceneFramePic.SetSize(800, 600);
    // The table is drawn over this picture, so it starts with one known value in each pixel.
    for (int32_t y = 0; y < 600; ++y) std::fill_n(SceneFramePic.Row(y), 800, uint16_t{64});

    auto mj = std::make_unique<TRALD_Mj>();
    std::string deal = MgI32(5) + bytes::Of({1}) + MgI32(0);
    // This adds one 32-bit value per seat: 60010, 60020, 60030 and 60040. The thirteen tiles of
    // the player's own hand follow as single bytes.
    for (int s = 1; s <= 4; ++s) deal += MgI32(60000 + 10 * s);
    deal += bytes::Of({1, 2, 3, 8, 8, 8, 14, 15, 22, 22, 27, 31, 35});
    // The messages are played in order because each works on the table the earlier ones left.
    // Event 57 takes the tile of the 59 just before it: seat 3 gives up 19 and seat 4 takes it,
    // and later seat 3's 22 goes to seat 2, who was dealt two of them. The 8 in events 58 and 56
    // was dealt to seat 2 three times.
    HandleMahjongEvent(52, deal);
    HandleMahjongEvent(53, bytes::Of({4, 1, 0, 43}));
    HandleMahjongEvent(59, bytes::Of({1, 1, 9}));
    HandleMahjongEvent(59, bytes::Of({1, 3, 19}));
    HandleMahjongEvent(57, bytes::Of({1, 4, 19}));
    HandleMahjongEvent(59, bytes::Of({1, 4, 35}));
    HandleMahjongEvent(61, bytes::Of({2, 60}));
    HandleMahjongEvent(58, bytes::Of({1, 2, 8}));
    HandleMahjongEvent(56, bytes::Of({1, 2, 8, 36}));
    HandleMahjongEvent(59, bytes::Of({1, 2, 35}));
    HandleMahjongEvent(59, bytes::Of({1, 3, 22}));
    HandleMahjongEvent(57, bytes::Of({1, 2, 22}));
    HandleMahjongEvent(61, bytes::Of({2, 52}));
    mj->Phase = 0;
    // The pointer is placed before drawing, so whatever lies under (470, 415) has its hovered look
    // in the picture.
    mj->MouseMove({0, 0, 470, 415});
    mj->Draw();
    const auto result = fixtures::CompareToGolden("mahjong_table", SceneFramePic);
    EXPECT_TRUE(result.ok) << result.message;
    // The table goes before the player list and the frame picture it was using. Both are shared,
    // so they are emptied for the tests that follow.
    mj.reset();
    MiniGamePlayers().clear();
    SceneFramePic.SetSize(0, 0);
}

}  // namespace
