// The home storage windows: the cabinet and bookcase through their messages (187/5..8), the jewel box's
// deposit and withdrawal limits, the storage bag's place and load limits, and the portable menus.
#include <gtest/gtest.h>

#include "base/bytes.h"
#include "base/hook.h"
#include "trade/windows/bank_forms.h"
#include "trade/windows/dask_superpili.h"
#include "trade/windows/home_cabinet.h"
#include "trade/windows/home_storage_rules.h"
#include "trade/windows/jewel_box.h"
#include "trade/handlers/logistics_messages.h"
#include "trade/windows/portable_services.h"
#include "handlers/bag.h"
#include "handlers/bag_answers.h"
#include "handlers/feature_event_messages.h"
#include "housing/handlers/home_furniture_messages.h"
#include "housing/handlers/house_furnishing.h"
#include "handlers/merge_lantern_messages.h"
#include "itemwin/dask_grid.h"
#include "platform/codepage.h"
#include "service_bench.h"
#include "support/scripted_role_host.h"

namespace svcbench {
namespace {

// Plays the server's side of the home storage windows: bodies are handed to the handlers, the
// player's clicks are called directly, and the requests that come out are compared. A cabinet or
// bookcase goes through a fixed order of layout, permission, request for contents and contents,
// which the fixture's Open covers up to the request. The limits of the jewel box, storage bag and
// portable menus are tested first as plain functions and then through their windows. TakeSent
// hands over the messages so far, so a test calls it before a step whose requests it wants alone.
constexpr uint16_t Manual = 56001, Manual2 = 57001, Jewel = 59201, Heavy = 45007;

// The five-byte item entry shared by contents, stores and withdrawals: item, value, uses.
std::string Entry5(uint16_t item, uint16_t value, uint8_t uses) { return U16(item) + U16(value) + U8(uses); }

// A 157 request's fields: sub-code, piece, then item u16, value u16, uses u8 for stores and withdrawals.
struct FurnitureRequest {
    uint8_t sub, piece;
    uint16_t item = 0, value = 0;
    uint8_t uses = 0;
    // Compares the fields one by one. The item fields default to zero, so {6, 7} stands for a
    // request that carries no item.
    friend bool operator==(const FurnitureRequest&, const FurnitureRequest&) = default;
};

// Picks the furniture requests out of the sent messages and drops the others without a word, so an
// expected list says nothing about messages of another type.
std::vector<FurnitureRequest> FurnitureRequests(const std::vector<std::string>& sent) {
    std::vector<FurnitureRequest> out;
    for (const std::string& m : sent) {
        if (m.size() < 3 || uint8_t(m[0]) != 157) continue;
        FurnitureRequest r{uint8_t(m[1]), uint8_t(m[2])};
        // Just sub-codes 7 and 8 carry an item, at bytes 3 to 7. A shorter one is kept with zero
        // fields, so the comparison fails instead of reading past the end.
        if ((r.sub == 7 || r.sub == 8) && m.size() >= 8) {
            r.item = bytes::GetU16(m, 3);
            r.value = bytes::GetU16(m, 5);
            r.uses = uint8_t(m[7]);
        }
        out.push_back(r);
    }
    return out;
}

// Adds two manuals, a jewel and the bank item to the bench's item table. Their kind and weight
// matter to the tests: the jewel weighs 10, the other three 1.
struct HomeStorage : ServiceBench {
    void SetUp() override {
        // The base goes first because it prepares the item table that the records below are
        // written into.
        ServiceBench::SetUp();
        int32_t row = 60;
        for (auto [number, kind, weight] : std::initializer_list<std::tuple<uint16_t, uint8_t, uint8_t>>{
                 {Manual, 30, 1}, {Manual2, 30, 1}, {Jewel, 34, 10}, {48012, 30, 1}})
            (*items)->SetRecord(row++, fixtures::ItemRecordBytes(fixtures::MakeItem(number, "i" + std::to_string(number), kind, 100, weight)));
    }
    // The windows are destroyed before the bench they were opened on is taken down.
    void TearDown() override {
        destroy<RALD_PlayerBoxHandle>();
        destroy<RALD_PlayerBookHandle>();
        ServiceBench::TearDown();
    }
    void Furniture(const std::string& body) { HandleHomeFurniture(body); }
    // The own floor's layout (187/3) puts the piece's kind at its place, rugs before it; then the use
    // is permitted.
    void Open(uint8_t piece, int32_t kind) {
        men().FindMan(scenetest::OwnId)->mapNumber = 23301;
        std::string layout = U8(3) + U8(2) + U8(0);
        // A piece's number is its position in the layout. To open piece 7, six entries of kind 69
        // are put in front, and the wanted kind becomes the seventh.
        for (uint8_t p = 1; p < piece; ++p) layout += U8(69) + U8(1) + U8(1);
        HandleHouseLayout(layout + U8(static_cast<uint8_t>(kind)) + U8(1) + U8(1));
        Furniture(U8(5) + U8(piece) + U8(1));
    }
    RALD_PlayerBoxHandle& Box() { return the<RALD_PlayerBoxHandle>(); }
};

TEST_F(HomeStorage, CabinetOpensAsksForContentsAndFillsRowByRow) {
    Open(7, 2);
    ASSERT_NE(find<RALD_PlayerBoxHandle>(), nullptr);
    EXPECT_EQ(find<RALD_PlayerBookHandle>(), nullptr);
    // Permission opens the window and at once asks for the contents, sub-code 6 with the piece's
    // number. No item is shown before the answer.
    EXPECT_EQ(FurnitureRequests(TakeSent()), (std::vector<FurnitureRequest>{{6, 7}}));
    std::string contents = U8(6) + U8(7);
    for (uint16_t i = 0; i < 12; ++i) contents += Entry5(Herb, i, 9);
    Furniture(contents);
    EXPECT_EQ(Box().shelves.count, 12);
    // Twelve entries fill rows 0 and 1 and shelves 0 and 1 of row 2.
    EXPECT_EQ(Box().shelves.At(4, 1)->value, 9);
    EXPECT_EQ(Box().shelves.At(1, 2)->value, 11);
    EXPECT_EQ(Box().shelves.At(2, 2)->item, 0);
    // Contents for another piece are not ours.
    Furniture(U8(6) + U8(8) + Entry5(Sword, 1, 1));
    EXPECT_EQ(Box().shelves.count, 12);
}

TEST_F(HomeStorage, ShelfRowsFollowTheKind) {
    // Kinds 1 to 8 open a cabinet and 9 to 16 a bookcase. The cases take values at the edges of
    // these ranges and of the groups that differ in shelfMax.
    struct Case {
        int32_t kind;
        bool cabinet;
        int32_t shelfMax;
    } cases[] = {{1, true, 4}, {4, true, 4}, {5, true, 0}, {8, true, 0}, {9, false, 4}, {13, false, 0}, {16, false, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        Open(3, c.kind);
        Furniture(U8(6) + U8(3));
        const HomeShelfForm* w = c.cabinet ? static_cast<HomeShelfForm*>(find<RALD_PlayerBoxItemForm>())
                                           : static_cast<HomeShelfForm*>(find<RALD_PlayerBookItemForm>());
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(w->shelfMax, c.shelfMax);
        EXPECT_EQ(w->ShelfTopRow(), 0);
    }
    for (int32_t kind : {0, 17, 200}) {
        // The windows of the previous kind must be gone first, or the checks below would find them
        // and say nothing about this kind.
        destroy<RALD_PlayerBoxHandle>();
        destroy<RALD_PlayerBookHandle>();
        Open(3, kind);
        EXPECT_EQ(find<RALD_PlayerBoxHandle>(), nullptr);
        EXPECT_EQ(find<RALD_PlayerBookHandle>(), nullptr);
    }
}

TEST_F(HomeStorage, TheFortyFirstStoreIsIgnoredAndAWithdrawnRecordIsFilledFirst) {
    Open(2, 5);  // four rows shown, forty places all the same
    Fill(Herb, 1, 0, 0, 5);
    std::string contents = U8(6) + U8(2);
    for (uint16_t i = 0; i < 40; ++i) contents += Entry5(Sword, i, 1);
    Furniture(contents);
    TakeSent();
    auto& form = the<RALD_PlayerBoxItemForm>();
    const int32_t slot = 0;
    // All 40 records are taken, so the click sends no request and the count stays.
    form.BagCellClicked(3, slot);
    EXPECT_TRUE(TakeSent().empty());
    EXPECT_EQ(Box().shelves.count, 40);

    Box().WithdrawItem(2, 1);  // record 7
    EXPECT_EQ(FurnitureRequests(TakeSent()), (std::vector<FurnitureRequest>{{8, 2, Sword, 7, 1}}));
    // The record is emptied when the request goes out, but the count is lowered by the server's
    // answer, sub-code 8, which follows.
    EXPECT_EQ(Box().shelves.At(2, 1)->item, 0);
    Furniture(U8(8) + U8(2) + Entry5(Sword, 7, 1));
    EXPECT_EQ(Box().shelves.count, 39);
    form.BagCellClicked(3, slot);
    EXPECT_EQ(FurnitureRequests(TakeSent()), (std::vector<FurnitureRequest>{{7, 2, Herb, 0, 5}}));
    // The stored item appears at once in record 7, the gap left by the withdrawal, and not behind
    // record 39.
    EXPECT_EQ(Box().shelves.At(2, 1)->item, Herb);
    EXPECT_EQ(Box().shelves.count, 40);
    // The bag changes only by the server's own item messages.
    EXPECT_EQ(Held(Herb), 1);
}

TEST_F(HomeStorage, CabinetRefusesWhatMayNotGoIn) {
    Open(2, 1);
    Furniture(U8(6) + U8(2));
    struct Case {
        uint16_t item;
        const char* notice;
    } cases[] = {{48012, "此物品不可存放"}, {Manual, "秘笈手札只能存放于书柜"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.item);
        // Clears the page so that this case's item lands in slot 0, the cell clicked below.
        role().Page(3) = BagPage{};
        Fill(c.item, 1, 0, 0, 1);
        TakeSent();
        the<RALD_PlayerBoxItemForm>().BagCellClicked(3, 0);
        EXPECT_TRUE(TakeSent().empty());
        EXPECT_EQ(NoticesText(), std::string(c.notice) + "|");
        // Notices add up, so they are cleared to let the next case compare its text alone.
        notes->texts.clear();
        EXPECT_EQ(Box().shelves.count, 0);
    }
}

TEST_F(HomeStorage, BookcaseOffersSixManualsAndTakesThemBack) {
    // Seven manuals for six places: even values are Manual, odd ones Manual2, and the one with
    // value 6 is not offered.
    for (uint16_t v = 0; v < 7; ++v) Fill(v % 2 ? Manual2 : Manual, 1, 0, v, 3);
    Fill(Herb, 1, 0, 0, 1);  // not a manual: never offered
    Open(9, 12);
    RALD_PlayerBookHandle& book = the<RALD_PlayerBookHandle>();
    for (int32_t i = 0; i < 6; ++i) EXPECT_EQ(book.carried.slots[size_t(i)].value, i) << i;
    TakeSent();
    book.StoreBook(1, 0);  // the second manual
    EXPECT_EQ(FurnitureRequests(TakeSent()), (std::vector<FurnitureRequest>{{7, 9, Manual2, 1, 3}}));
    // The manual leaves the offered list and counts as stored as soon as it is sent, without
    // waiting for an answer.
    EXPECT_EQ(book.carried.At(1, 0)->item, 0);
    EXPECT_EQ(book.shelves.count, 1);
    book.WithdrawBook(0, 0);
    Furniture(U8(8) + U8(9) + Entry5(Manual2, 1, 3));
    EXPECT_EQ(book.shelves.count, 0);
    // The returned manual goes back to the place it left. The seventh manual had not moved up into
    // the gap.
    EXPECT_EQ(book.carried.At(1, 0)->item, Manual2);
    EXPECT_NE(NoticesText().find("您已经成功提出"), std::string::npos);
}

TEST_F(HomeStorage, UseRefusalsAndMalformedBodies) {
    NamePlayer(500, "lin");
    // Answer 2 means in use and carries the user's id, which is turned into a name; answer 3 means
    // no right and carries nothing more.
    Furniture(U8(5) + U8(4) + U8(2) + I32(500));
    Furniture(U8(5) + U8(4) + U8(3));
    EXPECT_EQ(NoticesText(), "lin正在使用此家俱|您无权使用此柜|");
    EXPECT_EQ(find<RALD_PlayerBoxHandle>(), nullptr);
    // In turn: no answer byte, an id of one byte instead of four, an entry cut after its first
    // byte, a withdrawal without an item, and contents without a piece number.
    for (const std::string& body : {U8(5) + U8(4), U8(5) + U8(4) + U8(2) + U8(1), U8(7) + U8(4) + U8(1), U8(8) + U8(1),
                                    U8(6)})
        EXPECT_THROW(Furniture(body), RangeError) << body.size();
    Furniture(U8(99));  // the housing feature's sub-codes pass by
}

TEST_F(HomeStorage, ModuleNumbersOutsideTheLayoutEndTheirMessage) {
    // A permitted use, the contents and a withdrawal name one of the layout's places 1..120.
    for (uint8_t module : {0, 121, 255}) {
        EXPECT_THROW(Furniture(U8(5) + U8(module) + U8(1)), RangeError) << int(module);
        EXPECT_THROW(Furniture(U8(6) + U8(module) + Entry5(Herb, 1, 1)), RangeError) << int(module);
        EXPECT_THROW(Furniture(U8(8) + U8(module) + Entry5(Herb, 1, 1)), RangeError) << int(module);
    }
    EXPECT_EQ(find<RALD_PlayerBoxHandle>(), nullptr);
    // The number is checked before anything else happens, so a refused message neither opens a
    // window nor sends a request.
    EXPECT_TRUE(TakeSent().empty());
    // The last place is a place; a refusal names no place and is shown whatever its number.
    Open(120, 2);
    Furniture(U8(6) + U8(120) + Entry5(Herb, 1, 1));
    EXPECT_EQ(Box().shelves.count, 1);
    // The same number 0 that throws with a permission is accepted here.
    Furniture(U8(5) + U8(0) + U8(3));
    EXPECT_EQ(NoticesText(), "您无权使用此柜|");
}

TEST_F(HomeStorage, ClosingReleasesThePieceAndFreesTheVisit) {
    Open(11, 3);
    // Drops the request for contents that opening sent, so the release is the one request left to
    // compare.
    TakeSent();
    RALD_PlayerBoxHandle::Close();
    EXPECT_EQ(find<RALD_PlayerBoxHandle>(), nullptr);
    EXPECT_EQ(find<RALD_PlayerBoxItemForm>(), nullptr);
    // Sub-code 14 gives the piece back. It names piece 11, the one that was opened, and goes out
    // once although two windows close.
    EXPECT_EQ(FurnitureRequests(TakeSent()), (std::vector<FurnitureRequest>{{14, 11}}));
}

// ---- jewel box ----

TEST(JewelRules, DepositAndWithdrawalLimits) {
    // An entry holds at most five jewels: 3 stored and 2 more make 5 and are sent, 3 more would
    // make 6. Zero and negative numbers send nothing and are not answered with a notice either.
    struct Deposit {
        int64_t n;
        uint8_t stored;
        int32_t inBag;
        bool send;
        const char* notice;
    } deposits[] = {
        {2, 3, 9, true, ""},        // the prompt's bound
        {3, 3, 9, false, "输入数量不符"},  // past five: never sent
        {300, 0, 400, false, "输入数量不符"},  // would wrap in one byte
        {2, 0, 1, false, "输入数量不符"},  // more than the bag holds
        {0, 0, 9, false, ""},
        {-1, 0, 9, false, ""},
    };
    for (const Deposit& d : deposits) {
        const JewelVerdict v = JewelDepositVerdict(d.n, d.stored, d.inBag);
        EXPECT_EQ(v.send, d.send) << d.n;
        EXPECT_EQ(platform::GbkToUtf8(v.notice), d.notice) << d.n;
    }
    // Five jewels of weight 10 are stored. Against a maximum load of 100 with 85 carried, one
    // makes 95 and fits, two make 105 and do not. Taking 6 fails on the number before any load
    // matters.
    const JewelEntry five{Jewel, 5, "j", 10};
    struct Withdrawal {
        int64_t n, maxLoad, carried;
        bool send;
        const char* notice;
    } withdrawals[] = {
        {1, 100, 85, true, ""},   // the unit taken fits though all five would not
        {2, 100, 85, false, "负重不足"},
        {6, 1000, 0, false, "输入数量不符"},
        {0, 1000, 0, false, ""},
    };
    for (const Withdrawal& w : withdrawals) {
        const JewelVerdict v = JewelWithdrawVerdict(w.n, five, w.maxLoad, w.carried);
        EXPECT_EQ(v.send, w.send) << w.n;
        EXPECT_EQ(platform::GbkToUtf8(v.notice), w.notice) << w.n;
    }
    // Two ranges count as jewels, 59201 to 59300 and 61766 to 61810, ends included; the next line
    // tries the numbers just outside.
    for (uint16_t item : {59201, 59300, 61766, 61810}) EXPECT_TRUE(IsJewelItem(item)) << item;
    for (uint16_t item : {59200, 59301, 61765, 61811}) EXPECT_FALSE(IsJewelItem(item)) << item;
}

TEST(JewelRules, TableAndScrolling) {
    JewelBoxTable t;
    std::string contents;
    for (uint16_t i = 0; i < 7; ++i) contents += U16(uint16_t(59201 + i)) + U8(uint8_t(i));
    // Entries are 3 bytes: item and count. The odd byte at the end is ignored, and an entry whose
    // count is 0, the first one here, is still kept.
    EXPECT_EQ(t.Parse(contents + "\x01", nullptr), 7);
    EXPECT_EQ(t.ShownLines(), 6);
    t.ScrollBy(1);
    EXPECT_EQ(t.top, 1);
    // Seven entries on six lines leave one step to scroll, so a second step changes nothing. That
    // single step takes the thumb from 280 to 412.
    t.ScrollBy(1);
    EXPECT_EQ(t.top, 1);
    EXPECT_EQ(t.ThumbPosition(), 412);
    t.ThumbMovedTo(280);
    EXPECT_EQ(t.top, 0);
    // A jewel already in the table goes to its own entry, here index 2, before an empty one is
    // considered.
    EXPECT_EQ(t.DepositEntry(59203, nullptr), 2);
    EXPECT_EQ(t.DepositEntry(61766, nullptr), 7);  // the first empty entry is taken
    std::string full;
    // One more than the table holds: the 31st entry is dropped, and a jewel not yet listed then
    // finds no entry.
    for (uint16_t i = 0; i < 31; ++i) full += U16(uint16_t(59201 + i)) + U8(1);
    EXPECT_EQ(t.Parse(full, nullptr), 30);
    EXPECT_EQ(t.DepositEntry(61766, nullptr), std::nullopt);
    JewelBoxTable few;
    // 18 bytes are six entries, which fit on the six lines, so there is nothing to scroll.
    few.Parse(contents.substr(0, 18), nullptr);
    few.ScrollBy(1);
    EXPECT_EQ(few.top, 0);
    EXPECT_EQ(few.ThumbPosition(), 280);
}

TEST_F(HomeStorage, JewelBoxOpensOnceAndDepositsAfterThePrompt) {
    Fill(Jewel, 3, 0, 0, 1);
    HandleTreasureBoxOpen(U8(79) + U16(Jewel) + U8(3));
    Tmirv_JewelBox* box = find<Tmirv_JewelBox>();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->table.used, 1);
    // The second message has no entries. If it were read as a new table, the count would fall to
    // 0.
    HandleTreasureBoxOpen(U8(79));  // a second opening changes nothing
    EXPECT_EQ(box->table.used, 1);
    TakeSent();
    box->GridPressed(Jewel);
    // Three more would exceed the limit of five because three are already stored. The prompt sends
    // nothing, and the following answer of 2 is the one request.
    box->DepositCountEntered(true, 3);
    box->DepositCountEntered(true, 2);
    const auto sent = TakeSent();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].substr(0, 5), U8(158) + U8(65) + U16(Jewel) + U8(2));
    HandleTreasureBoxMoved(80, U8(80) + U16(Jewel) + U8(2));
    EXPECT_EQ(find<Tmirv_JewelBox>(), nullptr);
}

// ---- storage bag ----

TEST(StorageBagRules, PlacesAndCarriedLimits) {
    using namespace storagebag;
    // The bag has 100 places, and those stored and those already chosen count together: 60 + 40 is
    // full, 60 + 39 leaves one.
    EXPECT_EQ(StoreRefusal(Herb, 60, 40, nullptr), "数量过多"_gbk);
    EXPECT_EQ(StoreRefusal(Herb, 60, 39, nullptr), std::nullopt);
    EXPECT_EQ(StoreRefusal(40943, 0, 0, nullptr), "此物品不可存放"_gbk);
    EXPECT_EQ(StoreRefusal(58405, 0, 0, nullptr), std::nullopt);
    struct Take {
        int64_t carried, chosenWeight, itemWeight, maxLoad;
        int32_t items, itemsNoFifth, chosen;
        std::optional<std::string> click, drop;
    } cases[] = {
        {50, 40, 10, 100, 0, 0, 0, std::nullopt, std::nullopt},
        {50, 41, 10, 100, 0, 0, 0, "身上负重已满"_gbk, "负重不足"_gbk},
        // The click counts the fifth page and stops at 300; the drag leaves it out and refuses above 300.
        {0, 0, 0, 100, 290, 290, 10, "空间不足"_gbk, "空间不足"_gbk},
        {0, 0, 0, 100, 290, 289, 10, "空间不足"_gbk, std::nullopt},
        {0, 0, 0, 100, 289, 289, 9, std::nullopt, std::nullopt},
    };
    for (const Take& t : cases) {
        // In the fourth case the click sees 290 + 10 = 300 items and refuses, while the drag,
        // without the fifth page, sees 289 + 10 = 299 and agrees. For weight, 50 + 40 + 10 just
        // reaches the load of 100; one more fails, with a different text for each way.
        EXPECT_EQ(TakeClickRefusal(t.carried, t.chosenWeight, t.itemWeight, t.maxLoad, t.items, t.chosen), t.click);
        EXPECT_EQ(TakeDropRefusal(t.carried, t.chosenWeight, t.itemWeight, t.maxLoad, t.itemsNoFifth, t.chosen), t.drop);
    }
    // The value is padded to five digits and the uses to three, so 58276, 7 and 3 give 58276 00007
    // 003 written together and the fields cannot run into each other.
    EXPECT_EQ(StoredKey(58276, 7, 3), "5827600007003");
}

TEST_F(HomeStorage, StorageBagStoresThePickedItemsInOneRequest) {
    role().AddItem(storagebag::BagItem, 0, 0, 1);
    Fill(Herb, 2, 0, 4, 6);
    auto& w = FormInstance<TDask_SuperPiLi>();
    // 99 stored entries leave one place. The first pick takes it at once, before anything is
    // confirmed, so the second herb is refused.
    std::vector<BeltBagEntry> stored(99, BeltBagEntry{Sword, 1, 1});
    w.Fill(1, stored);
    EXPECT_EQ(w.FreePlaces(), 1);
    EXPECT_TRUE(w.PickToStore(Herb, 4, 6, 0));
    EXPECT_EQ(w.FreePlaces(), 0);
    EXPECT_FALSE(w.PickToStore(Herb, 4, 6, 1));
    EXPECT_EQ(NoticesText(), "数量过多|");
    w.ReturnAll();
    EXPECT_EQ(w.CountChosen(), 0);
    EXPECT_EQ(w.FreePlaces(), 1);
    // Picking the same herb again works, which shows that ReturnAll gave back both the place and
    // the item.
    EXPECT_TRUE(w.PickToStore(Herb, 4, 6, 0));
    TakeSent();
    w.Confirm();
    const auto sent = TakeSent();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].substr(0, 7), U8(152) + U8(173) + Entry5(Herb, 4, 6));
    EXPECT_EQ(find<TDask_SuperPiLi>(), nullptr);
    EXPECT_EQ(Held(Herb), 2);  // the answer removes them
}

TEST_F(HomeStorage, StorageBagTakeWeighsTheChosenItemsAndEmptyConfirmSendsNothing) {
    auto& w = FormInstance<TDask_SuperPiLi>();
    w.Fill(2, {{Jewel, 1, 1}, {Jewel, 2, 1}});
    // The first jewel brings the load to 5 below the maximum; the second would go 5 above it. The
    // chosen items are weighed although they are not carried yet.
    w.carriedWeight = role().GetMaxLoad() - 15;  // room for one jewel of weight 10
    EXPECT_TRUE(w.PickToTake(Jewel, 1, 1, 0));
    EXPECT_FALSE(w.PickToTake(Jewel, 2, 1, 1));
    EXPECT_EQ(NoticesText(), "身上负重已满|");
    // Putting the first one back frees its weight, so the second, refused a moment ago, can now be
    // taken.
    w.ReturnTaken(Jewel, 1, 1, 0);
    EXPECT_EQ(w.ChosenWeight(), 0);
    EXPECT_TRUE(w.PickToTake(Jewel, 2, 1, 1));
    w.ReturnAll();
    EXPECT_EQ(w.CountLeft(), 2);  // back on the one stored list
    TakeSent();
    w.Confirm();
    // With nothing chosen, confirming just closes the window.
    EXPECT_TRUE(TakeSent().empty());
    EXPECT_EQ(find<TDask_SuperPiLi>(), nullptr);
}

// ---- portable menus ----

TEST(PortableMenus, HotAreasAndLines) {
    std::vector<std::string> lines;
    // The lines must be GBK because the hot area's width comes from the byte count. The same text
    // in UTF-8 would be longer and the area too wide.
    for (const char* l : PortableMenuOf(PortableMenu::Bank).lines) lines.push_back(platform::Utf8ToGbk(l));
    ASSERT_EQ(lines.size(), 6u);
    EXPECT_EQ(PortableMenuLineAt(lines, 80, 100), 0);
    // The lines are 28 apart, so a point at 113 + 28 = 141 belongs to the second one.
    EXPECT_EQ(PortableMenuLineAt(lines, 80, 113 + 28), 1);
    EXPECT_EQ(PortableMenuLineAt(lines, 80, 120), -1);  // between two lines
    EXPECT_EQ(PortableMenuLineAt(lines, 79, 100), -1);
    // The area runs from 80 to 70 plus 10 for each byte, both ends included, so a longer line can
    // be hit further to the right.
    const int32_t right = 70 + 10 * int32_t(lines[0].size());
    EXPECT_EQ(PortableMenuLineAt(lines, right, 105), 0);
    EXPECT_EQ(PortableMenuLineAt(lines, right + 1, 105), -1);
    EXPECT_EQ(PortableMenuOf(PortableMenu::Logistics).lines.size(), 7u);
    EXPECT_EQ(PortableMenuOf(PortableMenu::Escort).lines.size(), 3u);
}

TEST_F(HomeStorage, PortableWindowsOpenFromTheirItems) {
    Fill(58519, 1, 0, 0, 5);
    EXPECT_FALSE(OpenPortableService(58519, 0, true));
    EXPECT_EQ(NoticesText(), "战斗中不能使用此物品|");
    EXPECT_EQ(find<Tmirv_VIExpress>(), nullptr);
    EXPECT_FALSE(OpenPortableService(48012, 0, true));  // the bank says nothing in battle
    EXPECT_EQ(find<Tmirv_VIBank>(), nullptr);
    // The money lock stops the bank outside battle as well, so both refusals are tried before the
    // hook is removed and the window may open.
    the<Tzor_MsgSender>().moneyLocked = [] { return true; };
    EXPECT_FALSE(OpenPortableService(48012, 3, false));
    EXPECT_EQ(find<Tmirv_VIBank>(), nullptr);
    the<Tzor_MsgSender>().moneyLocked = nullptr;
    EXPECT_TRUE(OpenPortableService(48012, 3, false));
    ASSERT_NE(find<Tmirv_VIBank>(), nullptr);
    EXPECT_TRUE(OpenPortableService(48012, 3, false));  // the same window again
    CloseFormLater(find<Tmirv_VIBank>());

    TakeSent();
    ASSERT_TRUE(OpenPortableService(58519, 0, false));
    auto* w = find<Tmirv_VIExpress>();
    ASSERT_NE(w, nullptr);
    // Starts from 0 so that the 3 found below must come from running the line.
    TheLogisticsState().listMode = 0;
    EXPECT_TRUE(w->RunLine(5));
    EXPECT_EQ(TheLogisticsState().listMode, 3);  // the names answer only lists them
    EXPECT_EQ(find<Tmirv_VIExpress>(), nullptr);
    const auto sent = TakeSent();
    // Looks at the last message alone, so it does not depend on what opening the service may have
    // sent before.
    ASSERT_FALSE(sent.empty());
    EXPECT_EQ(uint8_t(sent.back()[0]), 158);
    EXPECT_EQ(uint8_t(sent.back()[1]), 47);
}

TEST_F(HomeStorage, ThePortableBankSpendsFromTheSlotItsItemHoldsNow) {
    // Each bank request first spends a use of the bank item: the value tells which copy.
    ScriptedRoleHost host;
    std::vector<uint16_t> spent;
    // Records the value of the bank item whose use is requested, which tells the two copies apart:
    // 1 for the first, 2 for the one given later.
    host.sendUseRequest = [&](uint16_t item, uint16_t value, uint8_t, uint8_t, int32_t) {
        if (item == 48012) spent.push_back(value);
    };
    role().StoreAttr(60, 1000);  // money to deposit
    Fill(Manual, 1);             // page 3, slot 0
    Fill(48012, 1, 0, 1, 30);    // slot 1
    ASSERT_TRUE(OpenPortableService(48012, 1, false));
    bankvisit::DepositAmountEntered(true, "100");
    EXPECT_EQ(spent, std::vector<uint16_t>{1});
    // The manual wears out (105 with no uses left) and a fresh bank item the server hands over takes
    // its gap: the bank spends from that one.
    HandleToolWear(U16(Manual) + U16(0) + U8(100) + U8(0));
    HandleItemsGiven(U16(48012) + U16(2) + U8(30) + U8(1));
    // The old copy with value 1 still lies in slot 1, the slot the window was opened from. The
    // fresh one is now ahead of it in slot 0.
    ASSERT_EQ(role().Page(3).slots[0].item, 48012);
    bankvisit::DepositAmountEntered(true, "100");
    // The second deposit spends value 2, so the item is looked up again at each request and the
    // slot passed at opening is not kept.
    EXPECT_EQ(spent, (std::vector<uint16_t>{1, 2}));
    CloseFormLater(find<Tmirv_VIBank>());
}

}  // namespace
}  // namespace svcbench
