// A character's full label: honour lines and the sect line stack above the name, each one line step.
#include <gtest/gtest.h>

#include "base/gbk.h"
#include "base/global.h"
#include "base/settings.h"
#include "battle/kesh.h"
#include "net/msgsender.h"
#include "net/zor_comm.h"
#include "player/zor_role.h"
#include "media/zor_db.h"
#include "media/zor_db_cachepic.h"
#include "media/zor_tpu_chin.h"
#include "platform/surface.h"
#include "base/bytes.h"
#include "support/battle_door.h"
#include "support/mrg_writer.h"
#include "support/picture_writer.h"
#include "support/scene_data.h"
#include "support/scene_fonts.h"
#include "support/tempdir.h"
#include "support/wire_fake_socket.h"
#include "world/event_services.h"
#include "world/man_draw.h"
#include "world/zor_directory.h"
#include "world/zor_man.h"
#include "world/zor_manmanager.h"

namespace {

// The label's pixels, drawn on black.
std::vector<uint16_t> LabelPixels(const Tzor_Man& man) {
    platform::Surface back(800, 600);
    const platform::PixelView v = back.View();
    for (int32_t y = 0; y < 600; ++y) std::fill_n(v.Row(y), 800, uint16_t{0});
    DrawManLabels(man, 0, 0, back);
    std::vector<uint16_t> out;
    for (int32_t y = 0; y < 600; ++y) out.insert(out.end(), v.Row(y), v.Row(y) + 800);
    return out;
}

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
    ScopedBattleDoor door;  // the watch request asks the battle screen whom it last asked about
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

// On the cross-server link a character of sect 101 and up is labelled with its home server's name of
// that sect, not its record's; off the link, or with no server row, the record's name stays.
TEST_F(ManLabels, CrossServerSectLineNamesTheHomeServersSect) {
    struct Servers : EventServices {
        std::string ServerSectName(int32_t server, int32_t sect) override {
            return server == 7 && sect == 120 ? "乙"_gbk : "";
        }
    } servers;
    EventServicesSlot().Install(&servers);
    bool link = false;
    Tzor_ManManager::Hooks().crossServer = [&link] { return link; };
    Tzor_Man* man = men->GetMan(men->AddMan(21));
    ASSERT_NE(man, nullptr);
    man->PlaceAt(300, 300, 4);
    man->Player()->SetName("甲"_gbk);
    man->Player()->sectId = 120;
    man->Player()->sectTitle = "丙"_gbk;
    man->Player()->sectName = "乙"_gbk;
    const std::vector<uint16_t> homeName = LabelPixels(*man);
    man->Player()->sectName = "丁"_gbk;
    const std::vector<uint16_t> ownName = LabelPixels(*man);
    ASSERT_NE(homeName, ownName);
    man->crossServerRow = 7;
    EXPECT_EQ(LabelPixels(*man), ownName);  // off the link
    link = true;
    EXPECT_EQ(LabelPixels(*man), homeName);
    man->crossServerRow = 0;
    EXPECT_EQ(LabelPixels(*man), ownName);  // no home server row
    Tzor_ManManager::Hooks().crossServer = nullptr;
    EventServicesSlot().Install(nullptr);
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

// The badges of the top organisations: each slot has its own picture; the character's organisation
// holding slots 1 and 3 shows two badges, slot 3's drawn first on the row of two remaining, slot 1's on
// the row of one, around an origin 92 pixels above the feet. The short label of a vehicle's rider uses
// its own rows and, for a line above 500, stands at the view.
TEST_F(ManLabels, TopOrganisationBadgesStandOnTheRowsOfTheirCount) {
    // One 6 x 6 picture of its own colour for each slot's badge.
    static constexpr const char* Names[] = {"god004", "god003", "god002",  "god005",
                                            "god001", "xztg001", "xztd001", "xztw001"};
    std::vector<fixtures::MrgEntry> art;
    for (uint16_t slot = 0; slot < 8; ++slot) {
        const std::vector<uint16_t> px(36, static_cast<uint16_t>(0x1000 + slot));
        art.push_back({Names[slot], fixtures::UiPictureEntry(6, 6, px)});
    }
    fixtures::WriteMrg(dir.path() / "pic" / "menu.mrg", std::move(art));
    const int32_t savedBudget = PixelBudget;
    PixelBudget = PixelBudgetForTier(0);
    {
        Made<Tzor_CachePicDB> cache("pic\\menu.mrg");
        men->Create();  // looks the badges up in the cache
        Made<Tzor_OrgManager> orgs;
        // The ranking message: sub-code 6, three places held by organisations 7, 9 and 7.
        std::string ranking{char(6), char(3)};
        for (uint16_t org : {7, 9, 7}) bytes::PutU16(ranking, org);
        orgs->SetTopOrgs(ranking);
        Tzor_Man* man = men->GetMan(men->AddMan(21));
        ASSERT_NE(man, nullptr);
        man->PlaceAt(300, 300, 4);
        man->Player()->SetName("甲"_gbk);
        man->Player()->orgId = 7;
        platform::Surface back(800, 600);
        const platform::PixelView v = back.View();
        auto clear = [&] {
            for (int32_t y = 0; y < 600; ++y) std::fill_n(v.Row(y), 800, uint16_t{0});
        };
        auto at = [&](int32_t x, int32_t y) { return v.Row(y + 3)[x + 3]; };  // inside the 6 x 6 badge
        auto count = [&](uint16_t colour) {
            int n = 0;
            for (int32_t y = 0; y < 600; ++y) n += static_cast<int>(std::count(v.Row(y), v.Row(y) + 800, colour));
            return n;
        };
        clear();
        DrawManLabels(*man, 0, 0, back);
        EXPECT_EQ(at(300 - 5, 300 - 92 - 78), 0x1002);   // slot 3, two remaining
        EXPECT_EQ(at(300 - 28, 300 - 92 - 78), 0x1000);  // slot 1, one remaining
        EXPECT_EQ(count(0x1001), 0);                     // slot 2 is another organisation's
        // The same character seen from a vehicle of line 600, the view at (100, 50).
        man->cart = 600;
        clear();
        DrawManShortLabel(*man, 100, 50, back);
        EXPECT_EQ(at(200 - 40, 250 - 92 - 60), 0x1002);
        EXPECT_EQ(at(200 - 18, 250 - 92 - 78), 0x1000);
        // An organisation without a place has no badge.
        man->Player()->orgId = 8;
        clear();
        DrawManLabels(*man, 0, 0, back);
        EXPECT_EQ(count(0x1000) + count(0x1002), 0);
    }
    PixelBudget = savedBudget;
}

}  // namespace
