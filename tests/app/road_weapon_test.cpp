// The item windows against the practice server, through the real wiring: the server's notice scrolls on
// the marquee, a reward list exchanges a row and a referrer question is answered, the bonus points are
// redeemed, and an ancient weapon is upgraded with a crystal. After each answer the bag holds what the
// server gave or took, and the server's log holds each request's exact bytes.
#include <gtest/gtest.h>

#include "road_fixture.h"
#include "second_player.h"

#include "account/zor_dialogs.h"
#include "account/zor_textinput.h"
#include "app/item_rows_wiring.h"
#include "base/frametick.h"
#include "base/gbk.h"
#include "trade/windows/dask_bonus.h"
#include "trade/windows/mirv_importantmes.h"
#include "trade/windows/weapon_power.h"
#include "hud/shortcut_rows.h"
#include "hud/zor_noteform.h"
#include "net/zor_comm.h"
#include "player/attribute_weapon_tables.h"
#include "player/zor_items.h"
#include "player/zor_role.h"
#include "support/table_writer.h"
#include "ui/zor_edit.h"
#include "world/trade_services.h"

namespace {

using roadpeer::Raw;

struct WeaponRoad : GameRoad {
    Made<Tzor_ItemTable> items;
    std::vector<std::string> serverLog;
    void SetUp() override {
        GameRoad::SetUp();
        server.log = [this](const std::string& line) { serverLog.push_back(line); };
        int32_t row = 1;
        for (auto [number, kind] : std::initializer_list<std::pair<uint16_t, uint8_t>>{{11182, 1}, {44080, 35}, {37014, 35}})
            items->SetRecord(row++, fixtures::ItemRecordBytes(fixtures::MakeItem(number, "i", kind, 1)));
        items->BuildIndex();
        // The shared dialogs as the start-up makes them (the road starts after it).
        MakeDialog<Tzor_OKCancelForm>(ownAsk);
        MakeDialog<Tzor_TextInputForm>(ownInput);
    }
    void TearDown() override {
        TheAttributeWeapons().first.Clear();
        TheAttributeWeapons().second.Clear();
        GameRoad::TearDown();
        DropDialog<Tzor_OKCancelForm>(ownAsk);
        DropDialog<Tzor_TextInputForm>(ownInput);
    }
    template <class D> void MakeDialog(bool& own) {
        if (find<D>()) return;
        make<D>().SetVisible(false);
        windows->AddForm(&the<D>());
        own = true;
    }
    template <class D> void DropDialog(bool own) {
        if (!own) return;
        if (windows->IsRegistered(find<D>())) windows->RemoveForm(find<D>());
        destroy<D>();
    }
    bool ownAsk = false, ownInput = false;
    void Say(const std::string& line) { the<Tzor_Commute>().QueueMessage(Raw({2, 1, 0}, line)); }
    bool ServerLogged(const std::string& text) const {
        for (const std::string& l : serverLog)
            if (l.find(text) != std::string::npos) return true;
        return false;
    }
    bool InGame() {
        Stage().ConnectAndLogin("tester", "secret");
        if (!RunUntil([&] { return Routed(49) == 1 && Routed(123) >= 1; })) return false;
        EXPECT_NE(find<Tzor_NoteForm>(), nullptr);
        EXPECT_NE(find<Tzor_OKCancelForm>(), nullptr);
        EXPECT_NE(find<Tzor_TextInputForm>(), nullptr);
        return true;
    }
    std::string LastNotice() const {
        const auto& n = the<Tzor_NoteForm>().notices;
        return n.empty() ? std::string() : GbkToUtf8(n.back().text);
    }
};

TEST_F(WeaponRoad, TheServersNoticeScrollsOnTheMarquee) {
    ASSERT_TRUE(InGame());
    Say("/marquee Welcome");
    ASSERT_TRUE(RunUntil([&] { return find<Tmirv_ImportantMes>() && the<Tmirv_ImportantMes>().standingNotice == "Welcome"; }));
    EXPECT_TRUE(ServerLogged("marquee: bc 42 57 65 6c 63 6f 6d 65"));
    auto& marquee = the<Tmirv_ImportantMes>();
    ASSERT_FALSE(marquee.queue.empty());
    // Thirty steps of 260 ms bring the text in at the right edge and past it to the left.
    std::vector<Tmirv_ImportantMes::Segment> seen;
    for (int i = 0; i < 400 && seen.empty(); ++i) {
        Frame();
        const auto segments = marquee.DrawMarquee(FrameTick);
        if (!segments.empty() && segments.front().column == 0) seen = segments;
    }
    ASSERT_FALSE(seen.empty());
    EXPECT_EQ(seen.front().text, "Welcome");
}

TEST_F(WeaponRoad, ARewardRowAReferrerAndTheBonusRedemption) {
    ASSERT_TRUE(InGame());
    Tzor_Role& role = the<Tzor_Role>();
    // 58116's reward list, opened as the item row opens it.
    TheItemRowHooks().openWindow("TDask_Bonus", 6, ItemRowUse{});
    ASSERT_NE(find<TDask_Bonus>(), nullptr);
    the<TDask_Bonus>().ChooseRow(2);
    the<Tzor_OKCancelForm>().OKClick();
    ASSERT_TRUE(RunUntil([&] { return role.CountItemSlots(37014) == 1; }));
    EXPECT_TRUE(ServerLogged("reward exchange: 98 65 04"));
    EXPECT_EQ(find<TDask_Bonus>(), nullptr);

    // The server asks for a referrer: the account typed goes out as the referrer's id.
    Say("/referrer");
    ASSERT_TRUE(RunUntil([&] { return find<TDask_Bonus>() && the<Tzor_TextInputForm>().visible; }));
    auto& input = the<Tzor_TextInputForm>();
    input.editor->SetText("sc00000099");
    input.OK();
    ASSERT_TRUE(RunUntil([&] { return ServerLogged("referrer 99: 8a 10 63 00 00 00"); }));
    ASSERT_TRUE(RunUntil([&] { return find<TDask_Bonus>() == nullptr; }));

    // Ten of the twelve points for pack C; a second C is refused by the server with the points left.
    for (int32_t round = 0; round < 2; ++round) {
        OpenBonusWindow(1, {});
        the<TDask_Bonus>().ChooseRow(2);
        ASSERT_TRUE(RunUntil([&] { return find<TDask_Bonus>() && the<TDask_Bonus>().mode == 2; }));
        the<TDask_Bonus>().ChooseRow(3);
        the<Tzor_OKCancelForm>().OKClick();
        ASSERT_TRUE(RunUntil([&] { return Routed(174) >= static_cast<size_t>(2 + round); }));
    }
    EXPECT_TRUE(ServerLogged("bonus redemption 3 (too few points): 8a 11 03"));
    EXPECT_EQ(LastNotice(), "红利点数不足，剩余红利点数：2");
}

TEST_F(WeaponRoad, AnAncientWeaponIsUpgradedWithACrystal) {
    ASSERT_TRUE(InGame());
    Tzor_Role& role = the<Tzor_Role>();
    Say("/weaponkit");
    // The items, then the weapon announced as an attribute weapon (50/105).
    ASSERT_TRUE(RunUntil([&] {
        return role.CountItemSlots(44080) == 1 && role.CountItemSlots(11182) == 1 &&
               weaponpower::IsAnnouncedAttributeWeapon(11182, 0x1234);
    }));
    TheTradeServices().OpenWeaponPowerAdd();
    auto* w = find<Trald_WeapPowerAdd>();
    ASSERT_NE(w, nullptr);
    ASSERT_TRUE(w->CheckWeaponDrop(11182, 0x1234, 1));
    ASSERT_TRUE(w->CheckCrystalDrop(44080, 0, 1));
    w->Confirm();
    ASSERT_TRUE(RunUntil([&] { return role.CountItemSlots(44080) == 0; }));
    EXPECT_TRUE(ServerLogged("weapon upgrade: 31 72 34 12 30 ac"));
    EXPECT_EQ(role.CountItemSlots(11182), 1);
    EXPECT_EQ(find<Trald_WeapPowerAdd>(), nullptr);
}

}  // namespace
