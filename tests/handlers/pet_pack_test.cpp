// The pet pack window, the pet's item answers (183/35..38) and the pet errand window.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "../ui/ui_fixture.h"
#include "account/zor_dialogs.h"
#include "app/pets_wiring.h"
#include "base/bytes.h"
#include "base/frametick.h"
#include "base/gbk.h"
#include "base/global.h"
#include "pets/handlers/pet_items.h"
#include "net/msgsender.h"
#include "pets/windows/rald_petbankform.h"
#include "pets/windows/rald_petlifeskillform.h"
#include "player/pet_items.h"
#include "player/zor_items.h"
#include "player/zor_role.h"
#include "support/captured_notices.h"
#include "support/wire_fake_socket.h"
#include "ui/zor_edit.h"
#include "ui/zor_menuhandler.h"
#include "player/pet_services.h"
#include "world/zor_followers.h"
#include "world/zor_man.h"
#include "world/zor_manmanager.h"
#include "world/zor_scene.h"

namespace {

// Rows are written by position as item, class, weight, full uses, price. {48012} alone is
// therefore class 1, weight 1, 10 uses and price 10, while {45001, 1, 25} changes only the weight.
struct PackItemRow {
    uint16_t item;
    uint8_t tradeClass = 1, weight = 1, usesMax = 10;
    int32_t price = 10;
};

// A 566-byte item record of kind 20 (the third bag page).
std::string PackItemRecord(const PackItemRow& r) {
    // The record starts as all zero bytes, so a field not written below reads as zero. The name is
    // stored as a length byte followed by its characters.
    std::string rec(ItemRecordSize, '\0');
    const std::string name = "item" + std::to_string(r.item);
    rec[0] = static_cast<char>(name.size());
    rec.replace(1, name.size(), name);
    bytes::SetLE(rec, itemrec::Number, r.item, 2);
    rec[itemrec::Kind] = 20;
    rec[itemrec::UsesMax] = static_cast<char>(r.usesMax);
    rec[itemrec::Class] = static_cast<char>(r.tradeClass);
    bytes::SetLE(rec, itemrec::Price, static_cast<uint32_t>(r.price), 4);
    rec[itemrec::Weight] = static_cast<char>(r.weight);
    return rec;
}

std::string PackWire(std::initializer_list<int> b) { return bytes::Of(b); }
// Builds one wire entry in the order item, value, uses. The tests use the same form for answers,
// pending lists and expected requests, so these can be compared byte for byte.
std::string PackEntry(uint16_t item, uint16_t value, uint8_t uses) { return PackPetWireItem({item, value, uses}); }

// Shared ground for the pack and errand tests. Members are built top to bottom and destroyed in
// reverse, so link must come before commute and commute before view, each being used by the next.
struct PetItemsBase : ::testing::Test {
    uitest::RecordingPainter painter;
    WireFakeLink link;
    Made<Tzor_Commute> commute{link.Factory()};
    Made<Tzor_MsgSender> sender;
    Made<Tzor_ItemTable> table;
    Made<Tzor_Role> role;
    Made<Tzor_ManManager> men;
    Made<Tzor_PlayerManager> players;
    Made<Tzor_MenuHandler> manager;
    Tzor_CommuteTestView view{*commute};
    CapturedNotices notes{CapturedNotices::Keep::Utf8};
    int32_t nextRow = 1;

    // The pet item store is reached through a global accessor and outlives the fixture. It is
    // reset here and again in the destructor, so entries from one test cannot reach the next.
    PetItemsBase() {
        ThePetItemStore() = PetItemStore{};
        role->currentPet = 1;
        PetRecord& p = role->pets[1];
        p.kind = 52009;
        p.name = "Mimi";
        p.state = 1;
        p.strength = 60;
        p.stamina = 60;  // carries 20
        role->StoreAttr(30, 100);  // the player carries 500
        // The player's own limit of 500 is far above the pet's 20, so in these tests it is the
        // pet's load that refuses an item.
        men->ownId = 7;
        men->AddMan(7);
        // The pet exists twice: as the record in role->pets[1] and as the companion following the
        // character on the map. Both are set up, because load, mood and money come from the record
        // and the errand flags from the companion.
        men->OwnCharacter()->SetPet(52009, "Mimi");
        WirePets();
    }
    // This body runs before the members are destroyed, so the windows close while manager, role
    // and men still exist. A test may therefore end with its window open.
    ~PetItemsBase() override {
        UnwirePets();
        ThePetItemStore() = PetItemStore{};
        if (auto* w = find<Trald_PetBankForm>()) w->Close();
        if (auto* w = find<Trald_PetLifeSkillForm>()) w->Close();
        manager->ProcessQueues();
    }
    void Items(std::initializer_list<PackItemRow> rows) {
        // nextRow keeps counting across calls, so a later call adds records after the earlier ones
        // and does not overwrite them.
        for (const PackItemRow& r : rows) table->SetRecord(nextRow++, PackItemRecord(r));
    }
    // Valid only while the own character exists and has a pet; the pointer is not checked.
    Tfyx_Pet& Companion() { return *men->OwnCharacter()->pet; }
    std::vector<std::string> Sent() { return view.TakeOutgoing(); }
    // Hands over the notices and empties the list, so each expectation sees only what came since
    // the previous call.
    std::vector<std::string> Notes() {
        std::vector<std::string> out = notes.texts;
        notes.texts.clear();
        return out;
    }
    // Counts by item number alone. Where value and uses matter, the tests call CountMatchingItems.
    int32_t Held(uint16_t item) const { return role->CountItemSlots(item); }
};

// ---- the pet pack window ----

struct PetPack : PetItemsBase {
    // The weights are picked against the pet's load of 20: 45001 weighs 25 and can never fit,
    // while 45002 weighs nothing, so any number of them leaves the load unchanged.
    PetPack() {
        Items({{11001, 1, 2}, {11002, 1, 3}, {PetBackpackItem, 1, 1}, {48012}, {28019}, {12001, 10}, {12002, 9},
               {33553}, {45001, 1, 25}, {45002, 1, 0}});
    }
    Trald_PetBankForm& Open() { return Trald_PetBankForm::OpenInstance(); }
    // The bag slot of the first item with this number on the third page.
    int32_t SlotOf(uint16_t item) {
        // Looks only at page 3, where the kind 20 items made by PackItemRecord lie, and gives -1
        // when the item is absent. With two items of one number the first slot wins.
        const BagPage& page = role->Page(3);
        for (int32_t s = 0; s < page.length; ++s)
            if (page.slots[static_cast<size_t>(s)].item == item) return s;
        return -1;
    }
    // The pack window must already be open and the item already in the bag, as neither is checked
    // here.
    void PutIn(uint16_t item) { find<Trald_PetBankForm>()->PutIn(3, SlotOf(item)); }
};

// Each case must give exactly one notice and leave the bag as it was. Cases that break two rules
// at once settle which check comes first.
TEST_F(PetPack, PutInRefusalsComeInTheirOrder) {
    struct Case {
        const char* what;
        std::function<void(PetPack&)> setUp;
        uint16_t item;
        const char* notice;  // nullptr: silently ignored
    };
    // No load beats sickness, and sickness beats sadness. Item 48012 is refused as unstorable
    // further down, yet a tired pet gives the tiredness notice for it, so the pet's state is
    // checked before the item.
    const Case cases[] = {
        {"no load left, also sick", [](PetPack& t) { t.role->pets[1].strength = 0, t.role->pets[1].stamina = 5, t.role->pets[1].sick = 1; },
         11001, "宠物无足够负重！"},
        {"sick and sad", [](PetPack& t) { t.role->pets[1].sick = 1, t.role->pets[1].mood = 4; }, 11001, "宠物生病了无法帮你背负物品！"},
        {"tired", [](PetPack& t) { t.role->pets[1].fatigue = 201; }, 48012, "宠物太累了无法帮你背负物品！"},
        {"sad", [](PetPack& t) { t.role->pets[1].mood = 4; }, 11001, "宠物难过中无法帮你背负物品！"},
        {"backpack onto a loaded pack", [](PetPack&) { ThePetItemStore().Add({11002, 0, 1}); }, PetBackpackItem,
         "放入宠物背包失败,请先清空宠物身上其他物品"},
        {"listed on page 3", nullptr, 48012, "此物品不可存放"},
        {"class 9", nullptr, 12002, "此物品不可存放"},
        {"listed unstorable", nullptr, 28019, "此物品不可储存"},
        {"class 10", nullptr, 12001, "此物品不可储存"},
        {"secret manual", nullptr, 33553, "秘笈手札只能存放于书柜"},
        {"too heavy", nullptr, 45001, "宠物负重量不足"},
    };
    for (const Case& c : cases) {
        // The pet is rebuilt for each case; otherwise the sickness of the first case would still
        // be there and hide the later refusals.
        role->pets[1] = PetRecord{};
        role->pets[1].kind = 52009, role->pets[1].state = 1, role->pets[1].strength = 60, role->pets[1].stamina = 60;
        ThePetItemStore() = PetItemStore{};
        if (c.setUp) c.setUp(*this);
        role->AddItem(c.item, 1, 0, 3);
        Open();
        // Items added for earlier cases stay in the bag, so the count is measured just before the
        // attempt and not taken to be 1.
        const int32_t before = Held(c.item);
        PutIn(c.item);
        EXPECT_EQ(Notes(), std::vector<std::string>{c.notice}) << c.what;
        EXPECT_EQ(Held(c.item), before) << c.what;
        // Closing the window makes the next round open a new one on the freshly reset store.
        find<Trald_PetBankForm>()->CancelClick();
        manager->ProcessQueues();
    }
}

TEST_F(PetPack, TheHundredAndFirstItemIsIgnoredAndTheBackpackGoesOnlyOntoAnEmptyPack) {
    // The hundred fillers weigh nothing, so the pack is full by count while the load is still 0.
    // Only the count limit can then stop the next item.
    for (int i = 0; i < 100; ++i) ThePetItemStore().Add({45002, static_cast<uint16_t>(i), 1});
    role->AddItem(11001, 0, 0, 1);
    Open();
    EXPECT_EQ(find<Trald_PetBankForm>()->packCount, 100);
    PutIn(11001);
    // No notice, and the item still in the bag below: a full pack ignores the put-in without a
    // word.
    EXPECT_TRUE(Notes().empty());
    EXPECT_EQ(Held(11001), 1);
    find<Trald_PetBankForm>()->CancelClick();
    manager->ProcessQueues();

    // An empty pack takes the backpack, and the pet then carries 20 more.
    ThePetItemStore() = PetItemStore{};
    role->AddItem(PetBackpackItem, 0, 0, 1);
    Trald_PetBankForm& w = Open();
    EXPECT_EQ(role->GetPetMaxLoad(), 20);
    PutIn(PetBackpackItem);
    EXPECT_TRUE(Notes().empty());
    // The extra 20 counts as soon as the backpack is in the window's list, before anything is sent
    // or confirmed.
    EXPECT_EQ(role->GetPetMaxLoad(), 40);
    PutIn(11001);
    ASSERT_EQ(w.packCount, 2);
    // Taking the backpack off a pack that holds more is refused and closes the window, the bag restored.
    w.TakeOut(0, 0);
    // The backpack sits at block 0, entry 0 with 11001 also in the pack, so the take-out is
    // refused. Both put-ins are then undone, which is why the bag holds each item once more.
    EXPECT_EQ(Notes(), std::vector<std::string>{"取下宠物背包失败,请先清空宠物身上其他物品"});
    EXPECT_EQ(find<Trald_PetBankForm>(), nullptr);
    EXPECT_EQ(Held(PetBackpackItem), 1);
    EXPECT_EQ(Held(11001), 1);
    // Moves live only in the window until OK, so closing it this way leaves the server nothing to
    // hear about.
    EXPECT_TRUE(Sent().empty());
}

// OK sends the net result of the moves. An item put in and taken out again drops out of both
// lists, but only if item number, value and uses are all equal.
TEST_F(PetPack, OkCancelsOnlyPairsThatMatchInItemValueAndUses) {
    // The pet carries 11002 (value 4, uses 9); the bag holds 11002 (value 4, uses 2) and 11001.
    ThePetItemStore().Add({11002, 4, 9});
    role->AddItem(11002, 4, 0, 2);
    role->AddItem(11001, 5, 0, 7);
    Trald_PetBankForm& w = Open();
    PutIn(11001);  // into entry 0 of block 1
    // TakeOut takes block, then entry. New items go to the next block first: with block 0, entry 0
    // used by 11002, the put-in landed at block 1, entry 0.
    w.TakeOut(1, 0);  // and straight back out: a pair
    PutIn(11002);  // uses 2 into block 1
    // Uses 9 against uses 2 keeps the two 11002 moves apart. Cancelling them by number alone would
    // lose the change in uses and send nothing.
    w.TakeOut(0, 0);  // the pet's uses-9 twin: no pair, though the item number matches
    EXPECT_TRUE(Notes().empty());
    w.OkClick();
    // The take request (29) goes out before the put request (28), and 11001 is in neither because
    // its two moves cancelled.
    EXPECT_EQ(Sent(), (std::vector<std::string>{PackWire({151, 29}) + PackEntry(11002, 4, 9),
                                                PackWire({151, 28}) + PackEntry(11002, 4, 2)}));
    EXPECT_EQ(find<Trald_PetBankForm>(), nullptr);
    // The moves stay in the bag until the answers.
    EXPECT_EQ(role->CountMatchingItems(11002, 4, 9), 1);
    // The bag already shows the result that was asked for. The pending lists remember these moves
    // so that answers 36 and 37 can settle them.
    EXPECT_EQ(role->CountMatchingItems(11002, 4, 2), 0);
}

TEST_F(PetPack, CancelPutsBackWhatWentInAndTakesAgainWhatCameOut) {
    ThePetItemStore().Add({11002, 0, 4});
    role->AddItem(11001, 0, 0, 1);
    Trald_PetBankForm& w = Open();
    PutIn(11001);
    // Entry (0, 0) is the pet's own 11002, because the 11001 just put in went to block 1.
    w.TakeOut(0, 0);
    EXPECT_EQ(Held(11001), 0);
    EXPECT_EQ(Held(11002), 1);
    // Cancel runs the moves backwards on the bag: 11001 returns and 11002 leaves, with no request
    // sent.
    w.CancelClick();
    EXPECT_EQ(Held(11001), 1);
    EXPECT_EQ(Held(11002), 0);
    EXPECT_TRUE(Sent().empty());
    // A sad pet refuses every put-in but still gives items back; OK with nothing moved sends nothing.
    manager->ProcessQueues();
    // Mood 4 is the value that gives the sadness refusal in the list of refusals above.
    role->pets[1].mood = 4;
    Trald_PetBankForm& again = Open();
    PutIn(11001);
    again.TakeOut(0, 0);
    EXPECT_EQ(Held(11002), 1);
    // One notice for two moves: it belongs to the put-in, and the take-out passed without any.
    EXPECT_EQ(Notes(), std::vector<std::string>{"宠物难过中无法帮你背负物品！"});
}

TEST_F(PetPack, BagPagesScrollByWholeRowsOfFive) {
    // 21 slots fill five rows, numbered 0 to 4, with a single slot in the last, so the top row may
    // go as far as 4. Exactly 5 slots are one row, and an empty page must give 0, not -1.
    EXPECT_EQ(Trald_PetBankForm::LastTopRow(21), 4);
    EXPECT_EQ(Trald_PetBankForm::LastTopRow(5), 0);
    EXPECT_EQ(Trald_PetBankForm::LastTopRow(0), 0);
}

// ---- the answers ----

TEST_F(PetPack, AnswersFillTheStoresAndSettleThePendingLists) {
    // 35: five items fill entry 0 of the four pack blocks, then entry 1 of block 0.
    std::string body = PackWire({35});
    // The value i tells the five equal items apart, so the checks below can see which cell each
    // one landed in.
    for (uint16_t i = 0; i < 5; ++i) body += PackEntry(11001, i, 1);
    HandlePetItems(body + PackWire({1, 2}));  // a cut sixth entry is dropped
    const PetItemStore& s = ThePetItemStore();
    // The filling goes across blocks first. With four blocks, value 3 lands at [3][0] and value 4
    // wraps to [0][1]; with three, value 4 lands at [1][1].
    EXPECT_EQ(s.store.cells[3][0].value, 3);
    EXPECT_EQ(s.store.cells[0][1].value, 4);
    EXPECT_EQ(s.list.cells[1][1].value, 4);  // the errand list has three blocks
    EXPECT_EQ(s.store.Count(), 5);
    // Five items of weight 2 make 10; the cut entry adds nothing.
    EXPECT_EQ(s.weight, 10);

    // 36 with nothing: the failure, the pending list kept.
    ThePetItemStore().pendingPut = PackEntry(11002, 1, 1);
    HandlePetItems(PackWire({36}));
    EXPECT_EQ(Notes(), std::vector<std::string>{"将物品放于宠物身上失败"});
    EXPECT_EQ(ThePetItemStore().pendingPut, PackEntry(11002, 1, 1));
    // 36 confirming another item than the one shown as moved: the bag gets the pending one back and
    // gives up the confirmed one.
    role->AddItem(11001, 9, 0, 9);
    HandlePetItems(PackWire({36}) + PackEntry(11001, 9, 9));
    EXPECT_EQ(role->CountMatchingItems(11002, 1, 1), 1);
    EXPECT_EQ(role->CountMatchingItems(11001, 9, 9), 0);
    // The store follows the item the server confirmed, not the one that was pending.
    EXPECT_TRUE(ThePetItemStore().store.Find(11001, 9, 9));
    EXPECT_EQ(Notes(), std::vector<std::string>{"已成功将物品放于宠物身上"});

    // 37: the pending take leaves the bag again, the confirmed ones come in and leave the store.
    role->AddItem(11001, 3, 0, 1);  // shown as taken out before the answer
    ThePetItemStore().pendingTake = PackEntry(11001, 3, 1);
    // The same item is both pending and confirmed, so one leaves the bag and one comes in. The
    // count stays 1: without the removal it would be 2, without the adding 0.
    HandlePetItems(PackWire({37}) + PackEntry(11001, 3, 1));
    EXPECT_EQ(role->CountMatchingItems(11001, 3, 1), 1);
    EXPECT_FALSE(ThePetItemStore().store.Find(11001, 3, 1));
    EXPECT_FALSE(ThePetItemStore().list.Find(11001, 3, 1));
    EXPECT_EQ(Notes(), std::vector<std::string>{"已成功从宠物身上取回物品"});
}

// The backpack the server lists on the pet (35) adds its 20 only where a window shows it: in the pet
// pack's own list, or through the companion's flag in the errand window.
TEST_F(PetPack, TheBackpackCountsOnlyWhileAPetWindowShowsIt) {
    HandlePetItems(PackWire({35}) + PackEntry(PetBackpackItem, 0, 1));
    // Answer 35 also sets the companion's backpack flag, and the errand window depends on it
    // below.
    ASSERT_NE(Companion().backpack, 0);
    EXPECT_EQ(role->GetPetMaxLoad(), 20) << "no pet window open";
    Trald_PetLifeSkillForm::OpenInstance(false);
    EXPECT_EQ(role->GetPetMaxLoad(), 40) << "the errand window reads the companion's flag";
    find<Trald_PetLifeSkillForm>()->Close();
    manager->ProcessQueues();
    EXPECT_EQ(role->GetPetMaxLoad(), 20);
    Open();
    EXPECT_EQ(role->GetPetMaxLoad(), 40) << "the pack window reads its own list";
}

TEST_F(PetPack, ErrandResultsTellTheGainAndWhereThePersonIs) {
    role->pets[1].money = 100;
    Companion().errandFlags[1] = 1;
    // After the sub-code come the errand number 1 and the outcome 1, then the pet's new total in
    // low-byte-first order: 0x015E is 350. The notice shows the difference, 350 - 100 = 250.
    HandlePetItems(PackWire({38, 1, 1}) + PackWire({0x5E, 1, 0, 0}));  // 350
    EXPECT_EQ(role->GetPetMoney(), 350);
    EXPECT_EQ(Notes(), std::vector<std::string>{"Q宝卖掉物品带回来250元。"});
    // The answer ends the errand: its flag is cleared, and returnMood becomes 1 for success or,
    // further down, 0 for failure.
    EXPECT_EQ(Companion().errandFlags[1], 0);
    EXPECT_EQ(Companion().returnMood, 1);

    // The find result writes its position into the scene, so a scene must exist before the search
    // answers arrive.
    Made<Tzor_SceneCtrl> scene;
    const auto search = [](uint16_t map) {
        std::string b = PackWire({38, 6, 1});
        bytes::PutI32(b, 42);
        bytes::PutU16(b, map);
        bytes::PutI32(b, 300);
        bytes::PutI32(b, 400);
        return b;
    };
    HandlePetItems(search(9512));
    EXPECT_EQ(Notes(), std::vector<std::string>{"你的宠物已成功找到行踪  此人正在崆峒的耕种区"});
    EXPECT_EQ(scene->searchX, 300);
    HandlePetItems(search(9805));
    // The mark still held 300 from the first search. Map 9805 overwrites it with -2000 on both
    // axes, so the old place does not linger.
    EXPECT_EQ(scene->searchX, -2000);
    EXPECT_EQ(scene->searchY, -2000);
    // Drops the notice of the second search, so that the next check sees only that of the failed
    // errand.
    Notes();

    // A failed errand, and one whose outcome byte is missing.
    HandlePetItems(PackWire({38, 3, 0}));
    EXPECT_EQ(Notes(), std::vector<std::string>{"Q宝没帮你寄放物品！"});
    EXPECT_EQ(Companion().returnMood, 0);
    // A missing outcome byte raises RangeError and is not taken as a failed errand.
    EXPECT_THROW(HandlePetItems(PackWire({38, 2})), RangeError);
}

// ---- the pet errand window ----

TEST(PetErrandPrices, HalvesGoToTheEvenInteger) {
    // Buying costs 110% and selling yields 70%, with exact halves going to the even integer. Price
    // 15 gives 16.5 and 10.5, hence 16 and 10; price 25 gives 27.5 and 17.5, hence 28 and 18.
    const struct {
        int32_t price;
        int64_t buy, sell;
    } cases[] = {{5, 6, 4}, {15, 16, 10}, {25, 28, 18}, {45, 50, 32}, {55, 60, 38}, {0, 0, 0}, {10, 11, 7}, {-5, -6, -4}};
    for (const auto& c : cases) {
        EXPECT_EQ(PetPurchasePrice(c.price), c.buy) << c.price;
        EXPECT_EQ(PetSaleValue(c.price), c.sell) << c.price;
    }
}

struct PetErrand : PetItemsBase {
    PetErrand() {
        // All six life skills are learnt, so no errand is barred for lack of one. Skill k is
        // stored at index k - 1, while the errand flags are indexed by k itself.
        for (int32_t k = 1; k <= 6; ++k) role->pets[1].skills[static_cast<size_t>(k - 1)].experience = 10;
        role->pets[1].money = 1000;
    }
    // The window takes its errand from the companion's flags, so the others are cleared first and
    // just one is set. Codes 5 and 6 open it with the friend list, as those errands name a player.
    Trald_PetLifeSkillForm& Open(int32_t code) {
        Companion().errandFlags = {};
        Companion().errandFlags[static_cast<size_t>(code)] = 1;
        return Trald_PetLifeSkillForm::OpenInstance(code >= 5);
    }
};

TEST_F(PetErrand, TheBuyErrandStocksAtMost238ItemsAndSendsValueZeroWithFullUses) {
    // All 243 items of the buy list, sold in town; 11001 costs 55 and weighs 2.
    int32_t listed = 0;
    for (uint32_t item = 11001; item <= 55048; ++item)
        if (Trald_PetLifeSkillForm::InBuyList(static_cast<uint16_t>(item))) {
            ++listed;
            Items({{static_cast<uint16_t>(item), 1, static_cast<uint8_t>(item == 11001 ? 2 : 1), 7, item == 11001 ? 55 : 10}});
        }
    // Checks the ground of the test: with 238 listed items or fewer the limit would never be
    // reached.
    ASSERT_EQ(listed, 243);
    Trald_PetLifeSkillForm& w = Open(2);
    EXPECT_EQ(w.errand, Trald_PetLifeSkillForm::Buy);
    EXPECT_EQ(w.stock.Count(), 238);
    // Across three blocks, 237 items fill entries 0 to 78 of each. The 238th goes to block 0,
    // entry 79, and the same entry in block 1 stays empty.
    EXPECT_TRUE(w.stock.cells[1][79].Empty());
    EXPECT_FALSE(w.stock.cells[0][79].Empty());

    // Three of the same: three prices of 60; one back returns its price and weight.
    for (int i = 0; i < 3; ++i) w.SourceDropped(0, 0);
    // 55 costs 60.5 with the surcharge, rounded to 60. Three make 180, leaving the pet 820 of its
    // 1000 and a load of 3 x 2 = 6.
    EXPECT_EQ(w.total, 180u);
    EXPECT_EQ(w.petMoney, 820u);
    EXPECT_EQ(w.petLoad, 6);
    // Choices also spread across the blocks, so (1, 0) is the second of the three.
    w.ChosenDropped(1, 0);
    EXPECT_EQ(w.total, 120u);
    EXPECT_EQ(w.petLoad, 4);
    w.SendClick();
    EXPECT_EQ(Sent(), std::vector<std::string>{PackWire({151, 30, 2}) + PackEntry(11001, 0, 7) + PackEntry(11001, 0, 7)});
    EXPECT_EQ(Notes(), std::vector<std::string>{"Q宝帮忙购买物品中...."});
    // The flag outlives the window: sending only starts the errand, and the answer 38 clears it.
    EXPECT_EQ(Companion().errandFlags[2], 1);
    EXPECT_EQ(find<Trald_PetLifeSkillForm>(), nullptr);
}

TEST_F(PetErrand, SellingStopsAtThePetsMoneyLimitAndRefusesOtherClasses) {
    Items({{11001, 1, 1, 1, 400'000}, {11002, 3}});
    role->pets[1].money = 500'000;
    // The three items land at entry 0 of blocks 0, 1 and 2, which is how the drops below address
    // them.
    ThePetItemStore().Add({11001, 0, 1});
    ThePetItemStore().Add({11002, 0, 1});
    ThePetItemStore().Add({11001, 1, 1});
    Trald_PetLifeSkillForm& w = Open(1);
    ASSERT_EQ(w.errand, Trald_PetLifeSkillForm::Sell);
    w.SourceDropped(1, 0);
    EXPECT_EQ(Notes(), std::vector<std::string>{"此物品不能贩卖"});
    w.SourceDropped(0, 0);  // 280,000: 780,000 in all
    EXPECT_EQ(w.total, 280'000u);
    w.SourceDropped(2, 0);  // another 280,000 would pass 1,000,000
    // 500,000 + 280,000 + 280,000 is 1,060,000, over the pet's limit. The item already chosen
    // stays chosen and is sent alone.
    EXPECT_EQ(Notes(), std::vector<std::string>{"宠物金额上限已满,请先提领出宠物身上金额"});
    EXPECT_EQ(w.chosenCount, 1);
    w.SendClick();
    EXPECT_EQ(Sent(), std::vector<std::string>{PackWire({151, 30, 1}) + PackEntry(11001, 0, 1)});
}

TEST_F(PetErrand, DeliverAndFindNeedAPlayerInTheDirectory) {
    Items({{11001}});
    ThePetItemStore().Add({11001, 2, 3});
    // The player record opens with a length byte and the name, padded with zeros.
    std::string bob = PackWire({3, 'B', 'o', 'b', 0, 0, 0, 0, 0, 0, 0, 0, 0});
    players->ReadPlayer(players->AddPlayer(0x01020304), bob);
    Trald_PetLifeSkillForm& w = Open(5);
    ASSERT_EQ(w.errand, Trald_PetLifeSkillForm::Deliver);
    EXPECT_TRUE(w.friendButton->visible);
    w.editor->SetText("Ann");
    w.SendClick();
    EXPECT_EQ(Notes(), std::vector<std::string>{"名称输入错误，或此人不在线上，请重新输入！"});
    EXPECT_EQ(w.editor->Text(), "");
    // The lower-case spelling finds Bob, so names match without regard to case. The notice that
    // follows is about the missing item, which shows that the name is checked first.
    w.editor->SetText("bob");
    w.SendClick();
    EXPECT_EQ(Notes(), std::vector<std::string>{"你没点选物品"});
    w.SourceDropped(0, 0);
    w.SendClick();
    // The player number 0x01020304 travels low byte first, as 4, 3, 2, 1, ahead of the items. The
    // name was left in the editor by the refused try and did not need typing again.
    EXPECT_EQ(Sent(), std::vector<std::string>{PackWire({151, 30, 5, 4, 3, 2, 1}) + PackEntry(11001, 2, 3)});
    manager->ProcessQueues();

    Trald_PetLifeSkillForm& search = Open(6);
    EXPECT_EQ(search.errand, Trald_PetLifeSkillForm::Find);
    search.editor->SetText("Bob");
    search.SendClick();
    // Finding a person sends the player number alone and asks for no item.
    EXPECT_EQ(Sent(), std::vector<std::string>{PackWire({151, 30, 6, 4, 3, 2, 1})});
}

TEST_F(PetErrand, SwitchingErrandsEmptiesTheChoiceAndCancelClearsTheFlags) {
    Items({{11001}});
    ThePetItemStore().Add({11001, 0, 1});
    Trald_PetLifeSkillForm& w = Open(3);
    ASSERT_EQ(w.errand, Trald_PetLifeSkillForm::Deposit);
    EXPECT_FALSE(w.friendButton->visible);
    w.SourceDropped(0, 0);
    EXPECT_EQ(w.chosenCount, 1);
    w.NextModeClick();
    EXPECT_EQ(w.errand, Trald_PetLifeSkillForm::Repair);
    // The title names the pet with up to 13 bytes of its name.
    role->pets[1].name = "Mimi-the-quick-one";
    // Only the texts of the next draw should be searched, and the title is picked out by its
    // position.
    painter.texts.clear();
    manager->DrawAll();
    const auto titled = std::find_if(painter.texts.begin(), painter.texts.end(),
                                     [](const auto& t) { return t.x == 248 && t.y == 372; });
    ASSERT_NE(titled, painter.texts.end());
    // The first 13 bytes of the name are "Mimi-the-quic"; the rest is cut and a space follows.
    EXPECT_EQ(titled->text, "让 "_gbk + "Mimi-the-quic " + "去钱庄修复物品"_gbk);
    EXPECT_EQ(w.chosenCount, 0);
    EXPECT_EQ(w.chosen.Count(), 0);
    // Switching gave the chosen item back to the pet's list.
    EXPECT_EQ(w.petItems.Count(), 1);
    w.PrevModeClick();
    w.PrevModeClick();
    w.PrevModeClick();
    // Three steps back from Repair reach Buy, and a fourth wraps round to Find. Flag code 1 opens
    // Sell and 2 opens Buy, so the switching order is not the order of the codes.
    EXPECT_EQ(w.errand, Trald_PetLifeSkillForm::Buy);
    w.PrevModeClick();
    EXPECT_EQ(w.errand, Trald_PetLifeSkillForm::Find);
    w.CancelClick();
    // The flag cleared is the one the window was opened with, although the window now stands on
    // Find.
    EXPECT_EQ(Companion().errandFlags[3], 0);
    EXPECT_TRUE(Sent().empty());
}

}  // namespace
