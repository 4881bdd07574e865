// A pet trade between two players on the practice server: the second player offers its pet, the road's
// client pays with a bag item chosen in the item pick and with money; both confirm. Neither side's goods
// move before the completion, and afterwards the server's money stands on the paying side.
#include <gtest/gtest.h>

#include "road_fixture.h"

#include <algorithm>
#include "second_player.h"

#include "account/zor_dialogs.h"
#include "base/bytes.h"
#include "base/global.h"
#include "devserver/practice_pet_skill.h"
#include "devserver/practice_pet_status.h"
#include "devserver/practice_pet_trade.h"
#include "net/msgsender.h"
#include "pets/windows/fyx_itemselectform.h"
#include "pets/windows/fyx_pettradeform.h"
#include "player/zor_role.h"
#include "shell/zor_gameset.h"
#include "world/zor_man.h"

namespace {

using roadpeer::Raw;

std::string PetTradeIdBytes(int32_t id) {
    std::string s;
    bytes::PutI32(s, id);
    return s;
}

struct PetTradeRoad : GameRoad {
    roadpeer::SecondPlayer second;
    void SetUp() override {
        GameRoad::SetUp();
        afterFrame = [this] { second.Frame(); };
    }
    void TearDown() override {
        if (auto* w = find<Tfyx_PetTradeForm>()) {
            the<Tzor_MenuHandler>().RemoveForm(w);
            delete w;
        }
        GameRoad::TearDown();
        if (madeOptions) destroy<Tzor_GameSet>();
    }
    bool madeOptions = false;
    void EnterBoth() {
        Stage().ConnectAndLogin("tester", "secret");
        ASSERT_TRUE(RunUntil([&] { return Stage().currentStage == Tzor_StageCtrl::Game; }));
        // The options the main window makes in a full client.
        madeOptions = !find<Tzor_GameSet>();
        if (madeOptions) make<Tzor_GameSet>();
        second.Start(server.Port());
        auto& players = the<Tzor_PlayerManager>();
        ASSERT_TRUE(RunUntil([&] { return second.ownId != 0 && players.IndexOfId(second.ownId) >= 0; }));
        ASSERT_TRUE(RunUntil([&] { return Routed(123) >= 1; }));  // the bag is in
    }
};

TEST_F(PetTradeRoad, APetTradedForAnItemAndMoneyMovesTheGoodsOnlyAtCompletion) {
    EnterBoth();
    the<Tzor_GameSet>().SetOption(74, 1);  // the player accepts pet trades
    Tzor_Role& role = the<Tzor_Role>();
    const int32_t own = Stage().ownCharacterId;
    // The second player's pet is of a kind the practice item table knows.
    constexpr uint16_t PetKind = 52008;
    PracticePetOf(second.ownId).kind = PetKind;
    PracticePetTrade& ledger = ThePracticePetTrade();
    // The first item of the practice bag goes on the table.
    const PracticeTradeItem offered = ledger.ItemsOf(own).front();
    const int32_t page = role.PageOfItem(offered.item);
    ASSERT_GT(page, 0);
    int32_t slot = -1;
    for (int32_t i = 0; i < role.Page(page).length && slot < 0; ++i) {
        const InventorySlot& s = role.Page(page).slots[static_cast<size_t>(i)];
        if (s.item == offered.item && s.value == offered.value && s.uses == offered.uses) slot = i;
    }
    ASSERT_GE(slot, 0);
    const int32_t heldBefore = role.CountItemSlots(offered.item);
    const uint32_t moneyBefore = role.Money();
    const int64_t serverMoney = PracticePlayerMoney(own);
    const size_t ownerItemsBefore = ledger.ItemsOf(second.ownId).size();

    // The pet's owner picks the client as its partner and offers its pet.
    second.link.QueueMessage(Raw({151, 21}) + PetTradeIdBytes(own));
    ASSERT_TRUE(RunUntil([&] { return find<Tfyx_PetTradeForm>() && find<Tfyx_PetTradeForm>()->visible; }));
    Tfyx_PetTradeForm& trade = the<Tfyx_PetTradeForm>();
    EXPECT_EQ(trade.side, 2);
    std::string petEntry = Raw({151, 23, 1});
    bytes::PutU16(petEntry, PetKind);
    petEntry += Raw({0, 0, 1, 1});
    second.link.QueueMessage(petEntry);
    ASSERT_TRUE(RunUntil([&] { return trade.PetCount() == 1; }));

    // The client chooses the item in the pick and offers money.
    trade.OfferItemsClick();
    Tfyx_ItemSelectForm& pick = the<Tfyx_ItemSelectForm>();
    pick.ChooseSlot(page, slot);
    pick.OkClick();
    ASSERT_TRUE(RunUntil([&] { return trade.ItemCount() == 1; }));
    trade.MoneyEntered(true, 300);
    ASSERT_TRUE(RunUntil([&] { return trade.money == 300; }));
    EXPECT_EQ(role.Money(), moneyBefore);
    EXPECT_EQ(role.CountItemSlots(PetKind), 0);
    EXPECT_EQ(ledger.ItemsOf(second.ownId).size(), ownerItemsBefore);
    EXPECT_EQ(PracticePlayerMoney(own), serverMoney);

    trade.ConfirmClick();
    ASSERT_TRUE(RunUntil([&] { return !second.OfType(183).empty() && second.OfType(183).back()[0] == 31; }));
    EXPECT_EQ(role.CountItemSlots(PetKind), 0);
    second.link.QueueMessage(Raw({151, 22, 1}));
    ASSERT_TRUE(RunUntil([&] { return !trade.visible && !trade.tradePending; }));
    EXPECT_EQ(role.CountItemSlots(PetKind), 1);
    EXPECT_EQ(role.CountItemSlots(offered.item), heldBefore - 1);
    // The server pays the 300 offered from its record of the purse, which starts afresh with each server
    // whatever roads ran before, and the completion's answer brings the purse the client then shows.
    EXPECT_EQ(PracticePlayerMoney(own), serverMoney - 300);
    EXPECT_EQ(role.Money(), static_cast<uint32_t>(serverMoney - 300));
    EXPECT_EQ(ledger.ItemsOf(second.ownId).size(), ownerItemsBefore + 1);
    EXPECT_EQ(ledger.ItemsOf(second.ownId).back(), offered);
    // The owner heard the end of the trade and gave its pet up.
    const auto heard = [&](const std::string& body) {
        const auto got = second.OfType(183);
        return std::find(got.begin(), got.end(), body) != got.end();
    };
    EXPECT_TRUE(RunUntil([&] { return heard(Raw({30})) && heard(Raw({15, 1})); }));
    EXPECT_EQ(Stage().droppedMessages, 0u);
}

}  // namespace
