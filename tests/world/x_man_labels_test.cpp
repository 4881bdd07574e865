// A character's full label: honour lines and the sect line stack above the name, each one line step.
#include <gtest/gtest.h>

#include <algorithm>

#include "base/client_options.h"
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
#include "handlers/contest.h"
#include "handlers/directory.h"
#include "handlers/org_messages.h"
#include "handlers/party.h"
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

// A body of message 47: the sub-code, then the ids.
std::string HonourIds(uint8_t sub, std::initializer_list<int32_t> ids) {
    std::string s(1, static_cast<char>(sub));
    for (int32_t id : ids) bytes::PutI32(s, id);
    return s;
}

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
    Made<Tzor_FactionManager> sects;
    Tzor_Man* man = men->GetMan(men->AddMan(21));
    ASSERT_NE(man, nullptr);
    man->PlaceAt(300, 300, 4);
    man->Player()->SetName("甲"_gbk);
    const int32_t plain = LowestLabelRow(*man);
    ASSERT_GT(plain, 0);
    // The sect honours (sub-code 5) naming the self-made art champion: "自创第一人".
    auto champion = [](int32_t id) {
        std::string s{char(5), char(1), char(101), char(1)};
        bytes::PutI32(s, id);
        return s;
    };
    HandlePartyAndHonours(champion(21));
    man->Player()->sectId = 10;  // the sect line
    EXPECT_EQ(LowestLabelRow(*man), plain + 2 * 18);
    // The featured top three carry no title of their own; the title holders (sub-code 4) do.
    HandlePartyAndHonours(HonourIds(9, {5, 21, 6}));
    EXPECT_EQ(LowestLabelRow(*man), plain + 2 * 18);
    HandlePartyAndHonours(HonourIds(4, {5, 21, 6}));  // "武林霸主"
    EXPECT_EQ(LowestLabelRow(*man), plain + 3 * 18);
    HandlePartyAndHonours(HonourIds(4, {21, 21, 21}));  // holding all three shows all three
    EXPECT_EQ(LowestLabelRow(*man), plain + 5 * 18);
    HandlePartyAndHonours(HonourIds(4, {5, 6, 7}));
    HandlePartyAndHonours(champion(22));  // someone else's honour adds nothing
    EXPECT_EQ(LowestLabelRow(*man), plain + 1 * 18);
}

// The first organisation's label line: the scene list's "org1st" picture when the cache has it, in place
// of the text, on a line of its own 20 pixels high; the organisation's name follows in red.
TEST_F(ManLabels, TheFirstOrganisationShowsItsPictureWhenTheSceneListHasOne) {
    const std::vector<uint16_t> px(36, uint16_t{0x1234});
    fixtures::WriteMrg(dir.path() / "pic" / "menu.mrg", {{"org1st", fixtures::UiPictureEntry(6, 6, px)}});
    const int32_t savedBudget = PixelBudget;
    PixelBudget = PixelBudgetForTier(0);
    {
        Made<Tzor_OrgManager> orgs;
        Tzor_Man* man = men->GetMan(men->AddMan(21));
        ASSERT_NE(man, nullptr);
        man->PlaceAt(300, 300, 4);
        man->Player()->SetName("甲"_gbk);
        man->Player()->orgId = 7;
        man->Player()->SetOrgName("乙"_gbk);
        const int32_t plain = LowestLabelRow(*man);
        std::string first{char(3)};
        bytes::PutU16(first, 7);
        HandlePartyAndHonours(first);  // organisation 7 is the first
        // Without the picture: the text line, one line step more.
        EXPECT_EQ(LowestLabelRow(*man), plain + 18);
        Made<Tzor_CachePicDB> cache("pic\\menu.mrg");
        men->Create();  // looks the picture up in the cache
        const std::vector<uint16_t> shown = LabelPixels(*man);
        EXPECT_EQ(shown[size_t(300 - 118 + 3) * 800 + size_t(300 - 40 + 3)], 0x1234);
        EXPECT_EQ(LowestLabelRow(*man), plain + 20);
    }
    PixelBudget = savedBudget;
}

// On the race map, while the own role runs there, the own character's label ends in its race speed: a
// bar ten pixels per point, green from 10, yellow from 6, red below, 38 pixels under the name line.
// Another character, or the own one off the race, has none.
TEST_F(ManLabels, TheOwnRaceSpeedBarStandsUnderTheOwnName) {
    Made<Tzor_Role> role;
    men->ownId = 21;
    Tzor_Man* own = men->GetMan(men->AddMan(21));
    Tzor_Man* other = men->GetMan(men->AddMan(22));
    ASSERT_TRUE(own && other);
    for (Tzor_Man* m : {own, other}) {
        m->PlaceAt(300, 300, 4);
        m->SetMap(6457);
        m->Player()->SetName("甲"_gbk);
    }
    const int32_t barTop = 300 - 118 + 20 + 18;  // the name is the first line
    auto barRow = [&](const Tzor_Man& man) {
        const std::vector<uint16_t> px = LabelPixels(man);
        return std::vector<uint16_t>(px.begin() + barTop * 800 + 260, px.begin() + barTop * 800 + 260 + 120);
    };
    auto bar = [](int32_t width, uint16_t colour) {
        std::vector<uint16_t> row(120, 0);
        std::fill_n(row.begin(), width, colour);
        return row;
    };
    role->EnterSceneFlags(6457);  // the scene entry onto the race map
    struct Case {
        uint8_t energy;
        int32_t width;
        uint16_t colour;
    };
    for (const Case c : {Case{10, 100, 0x07E0}, Case{7, 70, 0xFFE0}, Case{6, 60, 0xFFE0}, Case{5, 50, 0xF800}}) {
        HandleContestMessage(std::string{char(82), char(c.energy)});  // the own race energy
        EXPECT_EQ(barRow(*own), bar(c.width, c.colour)) << int(c.energy);
    }
    EXPECT_EQ(barRow(*other), bar(0, 0));
    role->EnterSceneFlags(1000);
    EXPECT_EQ(barRow(*own), bar(0, 0));
}

// The short label of a vehicle's rider names the organisation as the organisation directory knows it: a
// dissolved organisation's name goes from it at once.
TEST_F(ManLabels, TheShortLabelNamesOnlyAnOrganisationTheDirectoryKnows) {
    Made<Tzor_OrgManager> orgs;
    std::string record;
    bytes::PutU16(record, 7);
    record += std::string(15 * 4, '\0');
    bytes::PutU8(record, 2);
    record += "乙"_gbk;
    HandleOrgRecords(record);
    Tzor_Man* man = men->GetMan(men->AddMan(21));
    ASSERT_NE(man, nullptr);
    man->PlaceAt(300, 300, 4);
    man->cart = 600;
    man->Player()->SetName("甲"_gbk);
    man->Player()->orgId = 7;
    auto lowest = [&] {
        platform::Surface back(800, 600);
        const platform::PixelView v = back.View();
        for (int32_t y = 0; y < 600; ++y) std::fill_n(v.Row(y), 800, uint16_t{0});
        DrawManShortLabel(*man, 0, 0, back);
        int32_t row = -1;
        for (int32_t y = 0; y < 600; ++y)
            if (std::any_of(v.Row(y), v.Row(y) + 800, [](uint16_t p) { return p != 0; })) row = y;
        return row;
    };
    const int32_t named = lowest();
    std::string dissolved;
    bytes::PutI32(dissolved, 5);
    bytes::PutU16(dissolved, 7);
    HandleOrgDissolved(dissolved + "乙"_gbk);
    EXPECT_EQ(lowest(), named - 18);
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
    // The pointer passing over a character that does not fight makes the battle screen forget, so the
    // fighter is asked about again when the pointer comes back to it.
    Tzor_Man* idle = men->GetMan(men->AddMan(22));
    ASSERT_NE(idle, nullptr);
    DrawManLabels(*other, 0, 0, back);
    DrawManLabels(*idle, 0, 0, back);
    DrawManLabels(*other, 0, 0, back);
    EXPECT_EQ(Tzor_CommuteTestView(*comm).Outgoing(), (std::vector<std::string>{ask, ask, ask}));
    // With every label shown the pass labels every fighter each frame: it asks about none of them.
    uint8_t& all = TheClientOptions().values[ShowAllLabelsOption];
    all = 1;
    DrawManLabels(*idle, 0, 0, back);
    DrawManLabels(*other, 0, 0, back);
    all = 0;
    EXPECT_EQ(Tzor_CommuteTestView(*comm).Outgoing().size(), 3u);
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
