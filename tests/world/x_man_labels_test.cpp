// A character's full label: honour lines and the sect line stack above the name, each one line step.
#include <gtest/gtest.h>

#include "base/gbk.h"
#include "base/global.h"
#include "base/settings.h"
#include "battle/kesh.h"
#include "net/msgsender.h"
#include "net/zor_comm.h"
#include "player/zor_role.h"
#include "media/zor_tpu_chin.h"
#include "platform/surface.h"
#include "support/scene_data.h"
#include "support/scene_fonts.h"
#include "support/tempdir.h"
#include "support/wire_fake_socket.h"
#include "world/man_draw.h"
#include "world/zor_man.h"
#include "world/zor_manmanager.h"

namespace {

// The lowest screen row the label drew into (-1 for none).
int32_t LowestLabelRow(const Tzor_Man& man) {
    platform::Surface back(800, 600);
    const platform::PixelView v = back.View();
    for (int32_t y = 0; y < 600; ++y) std::fill_n(v.Row(y), 800, uint16_t{0});
    DrawManLabels(man, 0, 0, back);
    int32_t lowest = -1;
    for (int32_t y = 0; y < 600; ++y)
        for (int32_t x = 0; x < 800; ++x)
            if (v.Row(y)[x] != 0) lowest = y;
    return lowest;
}

// The scene data, fonts and character tables a label pass draws with.
struct ManLabels : ::testing::Test {
    TempDir dir;
    bool written = (fixtures::WriteSceneData(dir.path()), true);
    fixtures::SceneFontsScope fonts{dir.path()};
    Made<Tzor_Chinese> text;
    Made<Tzor_PlayerManager> players;
    Made<Tzor_ManManager> men;
    void TearDown() override { SetGameMasterIdsForTest({}); }
};

TEST_F(ManLabels, HonourAndSectLinesStackAboveTheName) {
    Tzor_Man* man = men->GetMan(men->AddMan(21));
    ASSERT_NE(man, nullptr);
    man->PlaceAt(300, 300, 4);
    man->Player()->SetName("甲"_gbk);
    const int32_t plain = LowestLabelRow(*man);
    ASSERT_GT(plain, 0);
    players->warGod = 21;                 // "战神"
    man->Player()->sectId = 10;           // the sect line
    EXPECT_EQ(LowestLabelRow(*man), plain + 2 * 18);
    players->topThree = {0, 21, 0};       // the second honour title
    EXPECT_EQ(LowestLabelRow(*man), plain + 3 * 18);
    players->warGod = 22;                 // someone else's honour adds nothing
    EXPECT_EQ(LowestLabelRow(*man), plain + 2 * 18);
}

// A game master's label pass asks once to watch each fighting character's battle, and again after that
// character stopped fighting and fights anew.
TEST_F(ManLabels, GameMasterAsksToWatchAFightingCharacterOnce) {
    WireFakeLink link;
    Made<Tzor_Commute> comm(link.Factory());
    Made<Tzor_MsgSender> sender;
    Made<TKesh> battle;
    Made<Tzor_Role> role;
    GameMasterIds ids;
    ids.staff = ParseIdSet("1001");
    SetGameMasterIdsForTest(ids);
    role->gameMaster = 1;
    Tzor_Man* own = men->GetMan(men->AddMan(1001));
    Tzor_Man* other = men->GetMan(men->AddMan(21));
    ASSERT_TRUE(own && other);
    men->ownId = 1001;
    // The status mark the character state messages set (kind 2: fighting).
    auto fighting = [](Tzor_Man& man, bool on) { man.actionState = on ? 2 : 0; };
    platform::Surface back(800, 600);
    auto frame = [&] {
        DrawManLabels(*own, 0, 0, back);
        DrawManLabels(*other, 0, 0, back);
    };
    fighting(*own, true);  // the own character is never watched
    fighting(*other, true);
    frame();
    frame();
    const std::string ask = std::string("\x96\x02\x15\x00\x00\x00", 6);
    EXPECT_EQ(Tzor_CommuteTestView(*comm).Outgoing(), std::vector<std::string>{ask});
    fighting(*other, false);
    frame();
    fighting(*other, true);
    frame();
    EXPECT_EQ(Tzor_CommuteTestView(*comm).Outgoing(), (std::vector<std::string>{ask, ask}));
}

}  // namespace
