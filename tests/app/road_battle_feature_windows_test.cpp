// The game stage against the practice server: the feature windows open when a battle starts (the bank,
// the received objects, the NPC shop, the item composition, a tournament window) are closed or hidden by
// the real battle start, the pointer's shortcut entry is linked again and the shop's scene effect ends;
// a window that fails to close leaves the others closing. The role's money lock refuses the bank's
// opening through the client's own sender wiring.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "hall_road.h"

#include "base/errors.h"
#include "base/gbk.h"
#include "base/notices.h"
#include "battle/kesh_fight.h"
#include "features/stalls/vosk_compos.h"
#include "trade/quen_backhandle.h"
#include "trade/quen_bank.h"
#include "trade/vosk_store.h"
#include "trade/windows/bank_forms.h"
#include "featurewin/npc_services.h"
#include "trade/windows/npc_shop_form.h"
#include "trade/windows/received_objects_form.h"
#include "events/windows/tournament_forms.h"
#include "crafts/windows/vosk_comchooseform1.h"
#include "crafts/windows/vosk_comchooseform2.h"
#include "trade/handlers/shop_messages.h"
#include "hud/zor_noteform.h"
#include "net/msgsender.h"
#include "player/role_lookups.h"
#include "player/zor_role.h"
#include "support/recipe_fixture.h"
#include "ui/form_instance.h"
#include "ui/zor_cursor.h"
#include "world/zor_npc.h"
#include "world/trade_services.h"

namespace {

// Takes the notices while it lives, then gives them back to the one that took them before.
struct BfwNotices : NoticeSink {
    std::vector<std::string> texts;
    NoticeSink* before = notices::Subscriber();
    BfwNotices() { notices::Subscribe(this); }
    ~BfwNotices() override {
        notices::Unsubscribe(this);
        if (before) notices::Subscribe(before);
    }
    void AddNotice(const std::string& text, uint8_t) override { texts.push_back(text); }
    void AddChatLine(const std::string&, int32_t, int32_t, uint8_t) override {}
};

struct RoadBattleFeatureWindows : HallRoad {
    std::vector<std::string> serverLog;
    void SetUp() override {
        HallRoad::SetUp();
        server.log = [this](const std::string& line) { serverLog.push_back(line); };
    }
    void TearDown() override {
        RoleMoneyLock() = 0;
        windows->onSetModal = nullptr;
        bankvisit::CloseBank();
        if (auto* shop = find<TVosk_Store_Form>()) CloseFormLater(shop);
        if (find<TVosk_Store>()) destroy<TVosk_Store>();
        if (auto* w = find<TVosk_ComChooseForm1>()) CloseFormLater(w);
        if (auto* w = find<TVosk_ComChooseForm2>()) CloseFormLater(w);
        if (find<TVosk_ComPos>()) destroy<TVosk_ComPos>();
        if (auto* w = find<Tzor_WugonRaceForm>()) CloseFormLater(w);
        server.log = nullptr;
        HallRoad::TearDown();
    }
    size_t LoggedCount(const std::string& text) const {
        size_t n = 0;
        for (const std::string& line : serverLog) n += line.find(text) != std::string::npos;
        return n;
    }

    // Opens the bank's stored list, the received objects, the NPC shop (with its scene effect running
    // and one bag unit in its sell basket), both composition windows and a tournament window.
    void OpenFeatureWindows() {
        GetBankHandle();
        bankvisit::ShowStoredItems({"stored"});
        receivedobjects::Show();
        TheTradeServices().PrepareNpcShop();
        the<Tzor_SceneCtrl>().effectRunning = true;
        TVosk_Store& store = the<TVosk_Store>();
        store.shopPage = 0;
        store.sellBasket[0] = 4;
        store.sellCount = 1;
        InventorySlot& sold = the<Tzor_Role>().Slot(1, 3);
        sold.item = 20001;
        sold.state = 0x80 | TVosk_Store::InSellBasket;
        TVosk_Store_Form::Open();
        make<TVosk_ComPos>(fixtures::RecipeFile({{.product = 49055, .materials = {{1, 1}}}}));
        FormInstance<TVosk_ComChooseForm1>().SetVisible(true);
        auto& recipes = FormInstance<TVosk_ComChooseForm2>();
        recipes.SetVisible(true);
        windows->SetModal(true, &recipes);
        // A window an earlier game left behind belongs to no window manager of this one.
        if (find<Tzor_WugonRaceForm>()) destroy<Tzor_WugonRaceForm>();
        FormInstance<Tzor_WugonRaceForm>().SetVisible(true);
    }

    // The pointer carries shortcut entry 2, linked to bag slot 5 of page 3.
    void PointerCarriesShortcut(Tzor_Cursor& cursor) {
        Tzor_Role& role = the<Tzor_Role>();
        role.shortcuts[2] = ShortcutSlot{};
        role.shortcuts[2].toolFlag = 1;
        role.shortcuts[2].bagSlot = 5;
        role.pages[2].slots[5].item = 44201;
        cursor.shortcutEntry = 2;
    }

    // A click on a fought NPC: the client asks for its battle and the server's battle start runs.
    bool StartBattle(Tzor_Cursor& cursor) {
        for (int i = 0; i < 45; ++i) Frame();  // past the NPC's selection gap
        Tzor_NPC npc;
        npc.FKind = 40001;
        npc.FNumber = 5;
        npc.data.FTag = 20;
        cursor.mode = 1;  // the attack pointer
        npc.DoSelect();
        if (!RunUntil([&] { return Routed(209) == 1; }, 100)) return false;
        Frame();  // the manager's queued hides and frees
        return find<TKesh_Fight>() != nullptr;
    }
};

TEST_F(RoadBattleFeatureWindows, TheBattleStartClosesTheFeatureWindowsAndGivesThePointerItsShortcutBack) {
    ASSERT_TRUE(EnterHall());
    Made<Tzor_Cursor> cursor;
    OpenFeatureWindows();
    PointerCarriesShortcut(*cursor);
    ASSERT_TRUE(find<TQuen_BankReciveObjForm>() && find<TVosk_Store_Form>() && find<TVosk_ComChooseForm2>());
    // The framed message window half-way through an edge drag.
    auto& notes = the<Tzor_NoteForm>();
    notes.displayMode = 2;
    notes.framed = true;
    notes.dragging = true;

    ASSERT_TRUE(StartBattle(*cursor));
    EXPECT_FALSE(notes.dragging);
    EXPECT_EQ(find<TQuen_BankHandle>(), nullptr);
    EXPECT_EQ(find<TQuen_BankReciveObjForm>(), nullptr);
    const auto* received = find<TQuen_BackFormReciveObj>();
    EXPECT_TRUE(!received || !received->visible);
    EXPECT_EQ(find<TVosk_Store>(), nullptr);
    EXPECT_EQ(find<TVosk_Store_Form>(), nullptr);
    EXPECT_FALSE(the<Tzor_SceneCtrl>().effectRunning);
    // The unit the shop was to buy is a plain bag item again.
    EXPECT_EQ(the<Tzor_Role>().Slot(1, 3).state, 0);
    EXPECT_EQ(find<TVosk_ComPos>(), nullptr);
    EXPECT_EQ(find<TVosk_ComChooseForm1>(), nullptr);
    EXPECT_EQ(find<TVosk_ComChooseForm2>(), nullptr);
    EXPECT_FALSE(windows->modal);
    ASSERT_NE(find<Tzor_WugonRaceForm>(), nullptr);
    EXPECT_FALSE(the<Tzor_WugonRaceForm>().visible);
    const ShortcutSlot& entry = the<Tzor_Role>().shortcuts[2];
    EXPECT_EQ(entry.present, 1);
    EXPECT_EQ(entry.item, 44201);
}

TEST_F(RoadBattleFeatureWindows, AShopThatFailsToCloseLeavesTheOtherWindowsClosing) {
    ASSERT_TRUE(EnterHall());
    Made<Tzor_Cursor> cursor;
    OpenFeatureWindows();
    Tzor_GrBasic* shop = find<TVosk_Store_Form>();
    ASSERT_NE(shop, nullptr);
    int failures = 0;
    windows->onSetModal = [&](Tzor_GrBasic* w) {
        if (w == shop && failures++ == 0) throw ClientError("no modal end");
    };

    ASSERT_TRUE(StartBattle(*cursor));
    EXPECT_EQ(failures, 1);
    // The shop window's step stopped where it failed: the window stays whole and registered.
    EXPECT_EQ(find<TVosk_Store_Form>(), shop);
    // The steps before and after it ran.
    EXPECT_EQ(find<TQuen_BankReciveObjForm>(), nullptr);
    EXPECT_EQ(find<TVosk_ComChooseForm1>(), nullptr);
    EXPECT_EQ(find<TVosk_ComChooseForm2>(), nullptr);
    EXPECT_FALSE(the<Tzor_WugonRaceForm>().visible);
}

TEST_F(RoadBattleFeatureWindows, TheMoneyLockKeepsTheBankShutAndItsClearStateOpensIt) {
    ASSERT_TRUE(EnterHall());
    BfwNotices notes;

    RoleMoneyLock() = 1;
    the<Tzor_MsgSender>().SendOpenBank();
    for (int i = 0; i < 5; ++i) Frame();
    EXPECT_EQ(LoggedCount("bank open"), 0u);
    EXPECT_EQ(std::count(notes.texts.begin(), notes.texts.end(), "钱装上锁，请开通手机锁"_gbk), 1);

    RoleMoneyLock() = 0;
    the<Tzor_MsgSender>().SendOpenBank();
    ASSERT_TRUE(RunUntil([&] { return LoggedCount("bank open") == 1; }, 50));
    EXPECT_EQ(LoggedCount("bank open 23"), 1u);
}

}  // namespace
