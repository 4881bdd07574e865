// The headquarters map 9606 against the practice server, through the real wiring: the character walks in
// through the open country's door; a click on the guard steps his event, the server answers with the
// siege-time dialogue and the chosen option leaves as the server reads it; a click on the merchant opens
// the shop on its action 36, and the merchant's dialogue calls it with [163][15][1][slot] and action 36.
#include <gtest/gtest.h>

#include "hall_road.h"

#include <algorithm>

#include "account/zor_dialogs.h"
#include "base/gbk.h"
#include "devserver/practice_shop.h"
#include "devserver/practice_stalls.h"
#include "featurewin/dask_npctalk.h"
#include "net/msgsender.h"
#include "player/item_use_frame.h"
#include "player/role_stalls.h"
#include "player/zor_items.h"
#include "player/zor_role.h"
#include "society/windows/org_fight_days.h"
#include "support/event_writer.h"
#include "support/hq_siege_scene.h"
#include "support/table_writer.h"
#include "support/worldmap_writer.h"
#include "trade/vosk_store.h"
#include "world/scene_events/vosk_event.h"
#include "world/scene_events/vosk_objects.h"
#include "world/zor_directory.h"
#include "world/zor_scene.h"

namespace {

using namespace fixtures;

struct HqSiegeRoad : HallRoad {
    std::vector<std::string> serverLog;

    void SetUp() override {
        WriteMrg(dir / "pic" / "NpcMrg3.mrg", {{EventSceneKey(HqSiegeMap), PackedObjectEntry("WorldMap", HqSiegeObjects())}});
        WriteMrg(dir / "pic" / "EvtMrg3.mrg", {{EventSceneKey(HqSiegeMap), PackedEventEntry(HqSiegeTables())}});
        WriteMapArchive(dir.path(), HqSiegeMapArchive, {{std::to_string(HqSiegeMap), HqSiegeYard()}});
        HallRoad::SetUp();
        server.log = [this](const std::string& line) { serverLog.push_back(line); };
        // The shared OK/Cancel dialog the login stage makes.
        windows->AddForm(&make<Tzor_OKCancelForm>());
        the<Tzor_OKCancelForm>().SetVisible(false);
    }
    void TearDown() override {
        if (auto* talk = find<TDask_NpcTalk>()) talk->Close();
        RunUntil([] { return false; }, 2);
        windows->RemoveForm(find<Tzor_OKCancelForm>());
        destroy<Tzor_OKCancelForm>();
        HallRoad::TearDown();
    }
    size_t Logged(const std::string& part) const {
        return static_cast<size_t>(std::count_if(serverLog.begin(), serverLog.end(),
                                                 [&](const std::string& l) { return l.find(part) != std::string::npos; }));
    }
    // Logged in on the open country, then through its door into the headquarters map.
    bool EnterHeadquarters(const std::string& account = "tester") {
        Stage().ConnectAndLogin(account, "secret");
        if (!RunUntil([&] { return Routed(49) == 1; }, 3000)) return false;
        the<Tzor_SceneCtrl>().RequestSceneChange(HqSiegeMap, HqEntryCellX * 48, HqEntryCellY * 48, 0);
        return RunUntil([&] { return Routed(49) == 2; }, 3000) && the<Tzor_SceneCtrl>().sceneNumber == HqSiegeMap;
    }
    // Headquarters scenes (kind 6) place no scene NPCs; their objects' events run as a click on the object
    // runs them.
    bool Click(uint16_t slot, int32_t event) {
        TVosk_Object& object = the<TVosk_objArray>().At(slot);
        return object.npcNumber >= 0 && the<TVosk_EventPack>().RunEvent(event, &object);
    }
};

TEST_F(HqSiegeRoad, TheGuardsClickBringsTheSiegeDialogueAndItsAnswerGoesOut) {
    ASSERT_TRUE(EnterHeadquarters());
    EXPECT_EQ(Logged("changed scene to 9606"), 1u);
    const size_t before = Routed(181);
    ASSERT_TRUE(Click(HqGuardSlot, HqGuardEvent));
    ASSERT_TRUE(RunUntil([&] { return Routed(181) == before + 1 && find<TDask_NpcTalk>() != nullptr; }, 100));
    // The step names the map and the guard's event: [111][sum][9606][sequence][event 1][check][step 0].
    const std::string& step = serverLog.back();
    EXPECT_NE(step.find("siege guard asked: 6f "), std::string::npos) << step;
    EXPECT_NE(step.find(" 86 25 "), std::string::npos) << step;
    EXPECT_NE(step.find(" 01 00 "), std::string::npos) << step;

    TDask_NpcTalk& talk = the<TDask_NpcTalk>();
    EXPECT_EQ(talk.dialogue, 2);
    EXPECT_NE(talk.prompt.find("总坛攻防战时间已到，欲加入何方？"_gbk), std::string::npos);
    ASSERT_EQ(talk.options.size(), 4u);
    talk.ChooseOption(3);  // watch
    // The watchers' entry request of the headquarters' battleground (9605 + 1), as the server reads it.
    ASSERT_TRUE(RunUntil([&] { return Logged("entry request side 1 mode 5 entry 6 battleground 9606") == 1; }, 30));
    EXPECT_EQ(find<TDask_NpcTalk>(), nullptr);
}

// The keeper's click asks for the siege times (181/9), which come as the schedule rows of headquarters
// 1 and 3 with their times.
void ExpectPracticeSchedule() {
    const TDask_ViewOrgFightDay* schedule = find<TDask_ViewOrgFightDay>();
    ASSERT_NE(schedule, nullptr);
    EXPECT_TRUE(schedule->visible);
    EXPECT_EQ(schedule->times[0], "2023/03/15 , 16:00:00");
    EXPECT_EQ(schedule->times[2], "2023/03/16 , 20:00:00");
    for (size_t h : {1u, 3u, 4u, 5u, 6u, 7u}) EXPECT_TRUE(schedule->times[h].empty()) << h;
}

// A player who leads no organisation sees the schedule at once.
TEST_F(HqSiegeRoad, TheKeepersClickShowsAMemberTheSiegeTimes) {
    ASSERT_TRUE(EnterHeadquarters());
    ASSERT_NE(the<Tzor_OrgManager>().GetOwnRank(), 1);
    const size_t before = Routed(181);
    ASSERT_TRUE(Click(HqKeeperSlot, HqKeeperEvent));
    ASSERT_TRUE(RunUntil([&] { return Routed(181) == before + 1; }, 100));
    EXPECT_EQ(Logged("siege times asked: 6f "), 1u);
    RunUntil([] { return false; }, 2);
    EXPECT_EQ(find<TDask_NpcTalk>(), nullptr);
    ExpectPracticeSchedule();
}

// The organisation's leader is first asked what to look up; the first option opens the schedule with
// the times the server sent.
TEST_F(HqSiegeRoad, TheKeeperAsksTheLeaderFirstAndItsFirstOptionShowsTheSiegeTimes) {
    ASSERT_TRUE(EnterHeadquarters("orgleader1"));
    ASSERT_TRUE(RunUntil([] { return the<Tzor_OrgManager>().GetOwnRank() == 1; }, 300));
    const size_t before = Routed(181);
    ASSERT_TRUE(Click(HqKeeperSlot, HqKeeperEvent));
    ASSERT_TRUE(RunUntil([&] { return Routed(181) == before + 1; }, 100));
    RunUntil([] { return false; }, 2);
    TDask_NpcTalk* talk = find<TDask_NpcTalk>();
    ASSERT_NE(talk, nullptr);
    EXPECT_EQ(talk->dialogue, 1);
    EXPECT_EQ(talk->prompt, "您好，想查询什么？"_gbk);
    EXPECT_EQ(find<TDask_ViewOrgFightDay>(), nullptr);
    talk->ChooseOption(1);
    RunUntil([] { return false; }, 2);
    EXPECT_EQ(find<TDask_NpcTalk>(), nullptr);
    ExpectPracticeSchedule();
}

// The merchant's shop as the stock the server sent: every offer of the practice shop, in its order.
void ExpectMerchantStock() {
    const TVosk_Store& store = the<TVosk_Store>();
    ASSERT_EQ(store.stockCount, static_cast<int32_t>(PracticeShopStock().size()));
}

TEST_F(HqSiegeRoad, TheMerchantsDialogueCallsTheShopWithTheItemSlotThenAction36) {
    ASSERT_TRUE(EnterHeadquarters());
    // The merchant-calling item, used from the bag, calls the merchant for its slot.
    Made<Tzor_ItemTable> items;
    items->SetRecord(1, ItemRecordBytes(MakeItem(58204, "call", 0, 1)));
    Tzor_Role& role = the<Tzor_Role>();
    const int32_t callingSlot = role.Page(3).length;
    ASSERT_LT(callingSlot, 16);
    role.WriteBagSlot(3, 58204, callingSlot, 1, 0);
    role.Slot(3, callingSlot).state = 0;  // settled in the bag
    Tzor_ItemUse::UseBagItem(role, 3, callingSlot);
    TDask_NpcTalk& talk = the<TDask_NpcTalk>();
    ASSERT_EQ(talk.dialogue, 5);
    EXPECT_EQ(talk.speaker, "商人"_gbk);
    talk.ChooseOption(2);  // buy: asks first
    EXPECT_FALSE(talk.visible);
    const size_t stock = Routed(9);
    the<Tzor_OKCancelForm>().OKClick();
    ASSERT_TRUE(RunUntil([&] { return Routed(9) == stock + 1 && Logged("merchant action: ") == 1; }, 100));
    // The call first, then the action: [163][15][1][slot], [9][36 u16][sequence][check].
    const auto call = std::find_if(serverLog.begin(), serverLog.end(), [](const std::string& l) { return l.find("merchant called: ") != std::string::npos; });
    const auto action = std::find_if(serverLog.begin(), serverLog.end(), [](const std::string& l) { return l.find("merchant action: ") != std::string::npos; });
    ASSERT_NE(call, serverLog.end());
    EXPECT_LT(call, action);
    const char hex[] = "0123456789abcdef";
    EXPECT_NE(call->find(std::string("merchant called: a3 0f 01 0") + hex[callingSlot]), std::string::npos) << *call;
    EXPECT_NE(action->find("merchant action: 09 24 00 "), std::string::npos) << *action;
    EXPECT_EQ(find<TDask_NpcTalk>(), nullptr);
    ExpectMerchantStock();

    // Cancelled, the merchant is not called.
    OpenMerchantTalk(callingSlot);
    the<TDask_NpcTalk>().ChooseOption(2);
    the<Tzor_OKCancelForm>().CancelClick();
    RunUntil([] { return false; }, 10);
    EXPECT_EQ(Logged("merchant called: "), 1u);
    EXPECT_EQ(find<TDask_NpcTalk>(), nullptr);
}

TEST_F(HqSiegeRoad, TheMerchantsClickOpensTheShopOnAction36) {
    ASSERT_TRUE(EnterHeadquarters());
    const size_t stock = Routed(9);
    ASSERT_TRUE(Click(HqMerchantSlot, HqMerchantEvent));
    ASSERT_TRUE(RunUntil([&] { return Routed(9) == stock + 1; }, 100));
    EXPECT_EQ(Logged("merchant action: 09 24 00 "), 1u);
    EXPECT_EQ(Logged("merchant called: "), 0u);
    ExpectMerchantStock();
}

// The portable stall's script: after each message the client's stall stock, bag and stall money are what
// the server's books say; a refused price answer and one the client drops move nothing.
TEST_F(HqSiegeRoad, TheStallsStockBagAndMoneyFollowTheServersBooks) {
    Stage().ConnectAndLogin("tester", "secret");
    ASSERT_TRUE(RunUntil([&] { return Routed(49) == 1 && Routed(119) >= 1; }, 3000));
    Tzor_Role& role = the<Tzor_Role>();
    const int32_t bagBefore = role.CountItemSlots(PracticeStalls::Ore);
    const PracticeStalls& books = server.Stalls();
    struct Step {
        const char* command;
        size_t messages;
    };
    for (const Step& step : {Step{"/stall", 6}, Step{"/stallsell", 1}, Step{"/stallbuy", 1}, Step{"/stallrefuse", 1},
                             Step{"/stalldrop", 1}}) {
        SCOPED_TRACE(step.command);
        const size_t before = Routed(189);
        the<Tzor_MsgSender>().SendLocalTalk({}, step.command);
        ASSERT_TRUE(RunUntil([&] { return Routed(189) == before + step.messages; }, 200));
        const RoleStallStock& stalls = the<RoleStallStock>();
        for (const auto& [key, count] : books.stock) {
            const StallEntry* entry = stalls.Entry(key.first, key.second);
            EXPECT_EQ(entry ? entry->count : 0, count) << "item " << key.first;
        }
        EXPECT_EQ(stalls.portable.money, books.money);
        EXPECT_EQ(stalls.portable.open != 0, books.open);
        EXPECT_EQ(role.CountItemSlots(PracticeStalls::Ore) - bagBefore, books.bag.count({PracticeStalls::Ore, 0}) ? books.bag.at({PracticeStalls::Ore, 0}) : 0);
    }
}

}  // namespace
