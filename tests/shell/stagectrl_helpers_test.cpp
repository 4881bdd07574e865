// The stage controller's helpers: the flag sets in the server's bit order, event entries, the title
// list, the money-button file and the champion record.
#include <gtest/gtest.h>

#include "account/topup_forms.h"
#include "base/errors.h"
#include "base/frametick.h"
#include "base/global.h"
#include "base/settings.h"
#include "features/events/stage_events.h"
#include "handlers/routing.h"
#include "media/zor_file.h"
#include "net/zor_comm.h"
#include "player/zor_role.h"
#include "shell/zor_stagectrl.h"
#include "shell/zor_stagectrl_helpers.h"
#include "support/tempdir.h"
#include "support/wire_fake_socket.h"
#include "trade/windows/mall_store.h"
#include "ui/zor_button.h"
#include "ui/zor_menuhandler.h"
#include "world/zor_directory.h"
#include "world/zor_npc.h"

namespace {

std::string Le32(int32_t v) {
    std::string s;
    for (int i = 0; i < 4; ++i) s += static_cast<char>(static_cast<uint32_t>(v) >> (8 * i) & 0xFF);
    return s;
}

struct Helpers : ::testing::Test {
    TempDir dir;
    WireFakeLink link;
    Tzor_StageCtrl* stage = nullptr;

    void SetUp() override {
        SetRoots(dir.path(), dir.path());
        FrameTick = 1000;
        make<Tzor_Commute>(link.Factory());
        stage = &make<Tzor_StageCtrl>();
        stage->dataRoot = dir.path();
    }
    void TearDown() override {
        destroy<Tzor_StageCtrl>();
        destroy<Tzor_Role>();
        SetRoots({}, {});
    }
};

TEST_F(Helpers, FlagsUseTheServersBitOrder) {
    the<StageEvents>().SetCardFlag(8, true);
    EXPECT_EQ(the<StageEvents>().cardFlags[0], 0x01);  // flag 8 is the lowest bit of the first byte
    the<StageEvents>().SetCardFlag(9, true);
    EXPECT_EQ(the<StageEvents>().cardFlags[1], 0x02);  // flag 9 the second-lowest of the second
    the<StageEvents>().SetCardFlag(1, true);
    EXPECT_EQ(the<StageEvents>().cardFlags[0], 0x03);
    EXPECT_TRUE(the<StageEvents>().TestCardFlag(1));
    the<StageEvents>().SetCardFlag(8, false);
    EXPECT_EQ(the<StageEvents>().cardFlags[0], 0x02);
    EXPECT_TRUE(the<StageEvents>().TestCardFlag(9));
    EXPECT_FALSE(the<StageEvents>().TestCardFlag(8));

    // Numbers 0 and above each set's size answer false and change nothing.
    struct Set {
        const char* name;
        uint16_t size;
        std::function<void(uint16_t, bool)> set;
        std::function<bool(uint16_t)> test;
        std::function<size_t()> bytesSet;
    };
    auto count = [](const auto& a) { return size_t(std::count_if(a.begin(), a.end(), [](uint8_t b) { return b != 0; })); };
    Set sets[] = {
        {"event", 40, [&](uint16_t n, bool on) { the<StageEvents>().SetEventFlag(n, on); }, [&](uint16_t n) { return the<StageEvents>().TestEventFlag(n); },
         [&] { return count(the<StageEvents>().eventFlags); }},
        {"card", 6400, [&](uint16_t n, bool on) { the<StageEvents>().SetCardFlag(n, on); }, [&](uint16_t n) { return the<StageEvents>().TestCardFlag(n); },
         [&] { return count(the<StageEvents>().cardFlags); }},
        {"set bonus", 400, [&](uint16_t n, bool on) { the<StageEvents>().SetSetBonusFlag(n, on); },
         [&](uint16_t n) { return the<StageEvents>().TestSetBonusFlag(n); }, [&] { return count(the<StageEvents>().setBonusFlags); }},
    };
    for (Set& s : sets) {
        SCOPED_TRACE(s.name);
        const size_t before = s.bytesSet();
        s.set(0, true);
        s.set(static_cast<uint16_t>(s.size + 1), true);
        s.set(65535, true);
        EXPECT_EQ(s.bytesSet(), before);
        EXPECT_FALSE(s.test(0));
        EXPECT_FALSE(s.test(static_cast<uint16_t>(s.size + 1)));
        s.set(s.size, true);  // the last flag exists
        EXPECT_TRUE(s.test(s.size));
    }
    EXPECT_EQ(StageEvents::FlagMask(true, 3), 0x08);
    EXPECT_EQ(StageEvents::FlagMask(false, 3), 0xF7);

    StageEvents::LoadFlagBytes(the<StageEvents>().eventFlags, std::string("\x04\0\0\0\0\xFF\xFF", 7));
    EXPECT_TRUE(the<StageEvents>().TestEventFlag(2));
    EXPECT_FALSE(the<StageEvents>().TestEventFlag(10));
}

TEST_F(Helpers, EventEntriesFromRawBytesAndSingleChanges) {
    the<StageEvents>().SetEventEntries(std::string("\x01\x10\x00\x05\x34\x12\x05\x99\x00\x00\x00\x00\x02\x01\x00", 15));
    EXPECT_EQ(the<StageEvents>().FindEventEntry(5), (StageEvents::EventEntry{5, 0x1234}));  // the first of its kind
    EXPECT_EQ(the<StageEvents>().FindEventEntry(1).value, 0x10);
    EXPECT_EQ(the<StageEvents>().FindEventEntry(7), (StageEvents::EventEntry{}));
    the<StageEvents>().SetEventEntry(2, 7, 300);
    EXPECT_EQ(the<StageEvents>().FindEventEntry(7).value, 300);
    const auto before = the<StageEvents>().eventEntries;
    the<StageEvents>().SetEventEntry(0, 9, 1);
    the<StageEvents>().SetEventEntry(6, 9, 1);
    EXPECT_EQ(the<StageEvents>().eventEntries, before);
}

TEST_F(Helpers, TitleHiddenIdsAreTheOnesMessage169Sub208Listed) {
    std::string run;
    for (int32_t id = 1; id <= 199; ++id) run += Le32(id);
    RouteMessage(169, "\xD0" + run + Le32(500));
    EXPECT_TRUE(stage->IsTitleHidden(500));
    EXPECT_TRUE(stage->IsTitleHidden(1));
    EXPECT_FALSE(stage->IsTitleHidden(501));
    EXPECT_FALSE(stage->IsTitleHidden(0));  // an unused place of the list is no id
    // The list is full: a further id is refused and never listed.
    EXPECT_THROW(RouteMessage(169, "\xD0" + Le32(777)), RangeError);
    EXPECT_FALSE(stage->IsTitleHidden(777));
}

TEST_F(Helpers, GmIdsOnlyInGameMasterMode) {
    GameMasterIds ids;
    ids.debug = ParseIdSet("1001-1003,2000");
    SetGameMasterIdsForTest(ids);
    stage->ownCharacterId = 2000;
    EXPECT_FALSE(stage->IsListedGmId(1002));  // no role, no game-master mode
    make<Tzor_Role>().gameMaster = 1;
    EXPECT_TRUE(stage->IsListedGmId(1002));
    EXPECT_TRUE(stage->IsListedGmId(0));  // the own character
    EXPECT_FALSE(stage->IsListedGmId(1004));
    the<Tzor_Role>().gameMaster = 0;
    EXPECT_FALSE(stage->IsListedGmId(1002));
    SetGameMasterIdsForTest({});
}

TEST_F(Helpers, MoneyButtonFileRoundTripsAndIsWrittenWhenMissing) {
    // The controller owns its buttons and frees them with itself.
    stage->moneyButtons = {new Tzor_DragButton, new Tzor_DragButton};
    Tzor_DragButton& a = *stage->moneyButtons[0];
    Tzor_DragButton& b = *stage->moneyButtons[1];
    a.left = 660, a.top = 5, b.left = -3, b.top = 400;
    stage->ownCharacterId = 1234;
    std::filesystem::create_directories(dir / "prlfile");
    EXPECT_EQ(stage->MoneyButtonFile().filename(), "MoneyBtn1234.prl");
    stage->LoadMoneyButtonPositions();  // missing: written from the buttons
    EXPECT_EQ(dir.Read(stage->MoneyButtonFile()), Le32(660) + Le32(5) + Le32(-3) + Le32(400));
    dir.Write("prlfile/MoneyBtn1234.prl", Le32(10) + Le32(20) + Le32(30) + Le32(40) + Le32(50) + "xyz");
    stage->LoadMoneyButtonPositions();
    EXPECT_EQ(std::tie(a.left, a.top, b.left, b.top), std::make_tuple(10, 20, 30, 40));
    stage->SaveMoneyButtonPositions();
    EXPECT_EQ(dir.Read(stage->MoneyButtonFile()).size(), 16u);
    // A record cut short is not applied.
    dir.Write("prlfile/MoneyBtn1234.prl", Le32(1) + Le32(2) + Le32(3));
    stage->LoadMoneyButtonPositions();
    EXPECT_EQ(std::tie(a.left, a.top, b.left, b.top), std::make_tuple(1, 2, 30, 40));
    // Without its folder the file cannot be written: an input/output error for the caller's guard.
    stage->ownCharacterId = -7;
    stage->dataRoot = dir / "missing";
    EXPECT_EQ(stage->MoneyButtonFile().filename(), "MoneyBtn-7.prl");
    EXPECT_THROW(stage->SaveMoneyButtonPositions(), InOutError);

}

// The money buttons' clicks open their windows: tag 0 the item mall, tag 1 the month card; others none.
TEST_F(Helpers, MoneyButtonsOpenTheItemMallAndTheMonthCard) {
    make<Tzor_MenuHandler>();
    for (int32_t tag : {2, -1}) stage->MoneyButtonClick(tag);
    EXPECT_EQ(find<TBolk_store>(), nullptr);
    EXPECT_EQ(find<Tzor_MonthCardForm>(), nullptr);
    stage->MoneyButtonClick(0);
    ASSERT_NE(find<TBolk_store>(), nullptr);
    EXPECT_EQ(find<Tzor_MonthCardForm>(), nullptr);
    stage->MoneyButtonClick(1);
    ASSERT_NE(find<Tzor_MonthCardForm>(), nullptr);
    the<Tzor_MenuHandler>().RemoveForm(find<Tzor_MonthCardForm>());
    the<Tzor_MenuHandler>().RemoveForm(find<TBolk_store>());
    destroy<Tzor_MonthCardForm>();
    destroy<TBolk_store>();
    destroy<Tzor_MenuHandler>();
}

TEST(RankUnion, ReadsTheChampionAndFollowsTheStatue) {
    Made<Tzor_OrgManager> orgs;
    orgs->GetOrg(orgs->AddOrg(0x0005))->name = "Org5";
    Tzor_RankUnion rank;
    // The champion statues of the scene are its banner NPCs numbered 37; another banner keeps its look.
    Made<Tzor_NPCManager> npcs;
    Tzor_NPC& statue = *npcs->FItems[static_cast<size_t>(npcs->AddNpc(37, 41288, "statue"))];
    Tzor_NPC& banner = *npcs->FItems[static_cast<size_t>(npcs->AddNpc(38, 41288, "banner"))];
    banner.data.FFigure = 7;
    std::vector<int32_t> looks;
    auto seen = [&] {
        if (looks.empty() || looks.back() != statue.data.FFigure) looks.push_back(statue.data.FFigure);
    };

    // The organisation is looked up by the low 16 bits of its id; the name is cut to 16 bytes.
    rank.ReadMessage(Le32(0x10005) + Le32(42) + "\x02" + std::string("\x14\x00", 2) + std::string(20, 'n'));
    seen();
    EXPECT_EQ(rank.orgId, 0x10005);
    EXPECT_EQ(rank.championId, 42);
    EXPECT_EQ(rank.statueKind, 2);
    EXPECT_EQ(rank.championName, std::string(16, 'n'));
    EXPECT_EQ(rank.orgName, "Org5");
    EXPECT_EQ(rank.statueLook, Tzor_RankUnion::StatueLookKind2);

    // Champion id 0: no organisation name.
    rank.ReadMessage(Le32(5) + Le32(0) + "\x01" + std::string("\x00\x00", 2));
    seen();
    EXPECT_EQ(rank.orgName, "");
    EXPECT_EQ(rank.statueLook, Tzor_RankUnion::StatueLookKind1);

    // Organisation 0 empties the record and puts the statue back.
    rank.ReadMessage(Le32(0) + Le32(42) + "\x02");
    seen();
    EXPECT_EQ(rank.championId, 0);
    EXPECT_EQ(rank.championName, "");
    EXPECT_EQ(rank.statueLook, 0);
    EXPECT_EQ(looks, (std::vector<int32_t>{41390, 41387, 41378}));
    rank.ReadMessage(Le32(-1));
    seen();
    EXPECT_EQ(looks.size(), 3u);  // no look was remembered: nothing to put back
    EXPECT_EQ(banner.data.FFigure, 7);

    // A body that ends after the organisation reads zeros and an empty name.
    rank.ReadMessage(Le32(9));
    seen();
    EXPECT_EQ(rank.championId, 0);
    EXPECT_EQ(rank.statueKind, 0);
}

}  // namespace
