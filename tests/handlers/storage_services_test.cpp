// The strong box, the porter, the logistics store, the escort agency and the post office: what a press
// gathers from the bag, the exact bytes each confirmed step sends, what waits for the server's answer,
// and the refusals that send nothing.
#include <gtest/gtest.h>

#include "account/dask_form.h"
#include "account/list_actions.h"
#include "account/zor_talkform.h"
#include "app/storage_services_wiring.h"
#include "base/bytes.h"
#include "base/gbk.h"
#include "features/stalls/mirv_highlevelskill.h"
#include "trade/quen_escort.h"
#include "trade/storage_rules.h"
#include "trade/windows/escort_agency.h"
#include "trade/windows/post_office.h"
#include "trade/windows/strong_box_window.h"
#include "trade/handlers/safebox_messages.h"
#include "handlers/type188.h"
#include "service_bench.h"
#include "ui/form_instance.h"

namespace svcbench {
namespace {

// Byte strings are compared as hex text so that a failed check prints readable bytes instead of
// control characters.
std::string SsHex(const std::string& s) { return bytes::Hex(s); }

// Bag page 3 holding the herb once per uses value, in order; the slots' indices.
struct StorageServices : ServiceBench {
    // Owns the skill object that the tests reach through Skills(): the porter flag, the porter
    // slots and the strong-box flag live there. A fresh one for each test keeps a hire from
    // leaking into the next.
    std::unique_ptr<Made<Tmirv_HighLevelSkill>> skills;
    void SetUp() override {
        ServiceBench::SetUp();
        skills = std::make_unique<Made<Tmirv_HighLevelSkill>>();
        // Attribute 60 is the money that Money() reads. The million here is the base for the sums
        // below.
        role().StoreAttr(60, 1'000'000);
        (*items)->SetRecord(60, fixtures::ItemRecordBytes(fixtures::MakeItem(47162, "job", 30, 0, 0)));
        // The client's own wiring of these windows to the handlers and the list.
        WireStorageServices();
        // The lists are shared state outside this fixture, so they are emptied both here and in
        // TearDown. A chosen line, amount or box content left by one test would otherwise change
        // the next one's request.
        TheStorageLists() = StorageLists{};
    }
    void TearDown() override {
        // A test may already have closed some of these windows, so each lookup can give null. The
        // ones still there are taken off the menu handler before they are destroyed, so that it
        // holds no pointer to a deleted form. The casts give the list one common pointer type.
        for (auto* w : {static_cast<Tzor_Form*>(find<Tmirv_SaveStuffForm>()), static_cast<Tzor_Form*>(find<Trald_SaveStuffForm>()),
                        static_cast<Tzor_Form*>(find<Tmirv_ApplyStrongBox>())})
            if (w) (*manager)->RemoveForm(w);
        destroy<Tmirv_SaveStuffForm>();
        destroy<Trald_SaveStuffForm>();
        destroy<Tmirv_ApplyStrongBox>();
        destroy<TQuen_BodyGaurdHandle>();
        destroy<TQuen_PostOfficeHandle>();
        TheStorageLists() = StorageLists{};
        UnwireStorageServices();
        skills.reset();
        ServiceBench::TearDown();
    }
    Tmirv_HighLevelSkill& Skills() { return the<Tmirv_HighLevelSkill>(); }
    // Adds one unit per listed value, so the order of the list is the order in which a scan of the
    // bag meets the uses.
    void FillUses(uint16_t item, std::initializer_list<uint8_t> uses, uint16_t value = 0) {
        for (uint8_t u : uses) Fill(item, 1, 0, value, u);
    }
    // Gives the index within page 3 that CellPressed expects, or -1 if the page lacks the item.
    // Fill the bag before calling it.
    int32_t FirstSlot(uint16_t item) {
        const BagPage& p = role().Page(3);
        for (int32_t i = 0; i < p.length; ++i)
            if (p.slots[static_cast<size_t>(i)].item == item) return i;
        return -1;
    }
    // The five bytes that identify a group of units: item and value as two bytes each, uses as
    // one. The count follows separately, and its width depends on the message: one byte in the
    // strong-box and escort requests, two in the logistics and porter requests and in the server's
    // answers.
    static std::string Entry(uint16_t item, uint16_t value, uint8_t uses) { return U16(item) + U16(value) + U8(uses); }
};

TEST_F(StorageServices, CountUnitsGroupsByUsesInFirstSeenOrder) {
    FillUses(Herb, {5, 9, 5, 9, 2, 5, 9}, 4);
    const UnitCount c = CountUnits(role().Page(3), Herb);
    ASSERT_EQ(c.table.size(), 3u);
    // The scan meets 5, 9, 5, 9, 2, 5, 9, so the groups stand as 5, 9, 2 with counts 3, 3, 1. They
    // are not sorted by uses, and the store requests depend on this order.
    EXPECT_EQ(std::vector<int32_t>({c.table[0].uses, c.table[1].uses, c.table[2].uses}), std::vector<int32_t>({5, 9, 2}));
    EXPECT_EQ(std::vector<int32_t>({c.table[0].count, c.table[1].count, c.table[2].count}), std::vector<int32_t>({3, 3, 1}));
    EXPECT_EQ(c.units, 7);
    EXPECT_EQ(c.smallestUses, 2);
    EXPECT_EQ(CountUnits(role().Page(3), Sword).units, 0);
    // With no match the smallest uses stays at 200, which is no real reading. Look at units before
    // relying on it.
    EXPECT_EQ(CountUnits(role().Page(3), Sword).smallestUses, 200);
}

TEST_F(StorageServices, StoreEntriesSplitOneByteCountsAndSpreadTheNumberTyped) {
    const std::vector<SavingStuff> big{{Herb, 0, 7, 300}};
    // 300 does not fit the one-byte count, so the group goes out as two entries with the same key:
    // 255 and then 45.
    EXPECT_EQ(SsHex(StoreEntryBytes(StrongBoxStoreEntries(big, 300), false)),
              SsHex(Entry(Herb, 0, 7) + U8(255) + Entry(Herb, 0, 7) + U8(45)));
    const std::vector<SavingStuff> table{{Herb, 0, 5, 3}, {Herb, 0, 9, 3}, {Herb, 0, 2, 1}};
    struct Case {
        int32_t n;
        std::vector<uint16_t> counts;
    };
    // The strong box uses up the groups in turn. For 4 it takes all 3 of the first and 1 of the
    // second, and the third gets no entry. For 9 it stops at the 7 units held, and 0 yields no
    // entries at all.
    for (const Case& c : {Case{4, {3, 1}}, Case{7, {3, 3, 1}}, Case{1, {1}}, Case{0, {}}, Case{9, {3, 3, 1}}}) {
        SCOPED_TRACE(c.n);
        std::vector<uint16_t> box, logistics;
        for (const SavingStuff& e : StrongBoxStoreEntries(table, c.n)) box.push_back(e.count);
        for (const SavingStuff& e : LogisticsStoreEntries(table, c.n)) logistics.push_back(e.count);
        EXPECT_EQ(box, c.counts);
        // The logistics centre is told the number typed for every uses group.
        const std::vector<uint16_t> typed = c.n > 0 ? std::vector<uint16_t>(3, static_cast<uint16_t>(c.n)) : std::vector<uint16_t>{};
        // This function does not limit the number to what a group holds: 9 goes out as 9, 9, 9 for
        // groups of 3, 3 and 1. The check against the total held is made earlier, in
        // QuantityEntered.
        EXPECT_EQ(logistics, typed);
    }
    // Less than one load of 50 passes unchanged, so 49 stays 49. Above that the remainder is
    // dropped: 149 becomes 100.
    EXPECT_EQ(PorterQuantity(49), 49);
    EXPECT_EQ(PorterQuantity(50), 50);
    EXPECT_EQ(PorterQuantity(149), 100);
}

TEST_F(StorageServices, ARightPressStoresTheNumberTypedFromTheTableInOrder) {
    FillUses(Herb, {5, 9, 5, 9, 2, 5, 9}, 4);
    auto& form = FormInstance<Tmirv_SaveStuffForm>();
    form.ShowMode(0);
    form.CellPressed(3, FirstSlot(Herb), true);
    // The fee query names the smallest uses seen.
    EXPECT_EQ(SsHex(TakeSent().at(0)), SsHex(U8(153) + U8(39) + Entry(Herb, 4, 2)));
    // A right press offers all the units of the item whatever their uses, here 3 + 3 + 1.
    EXPECT_EQ(form.quantity, 7);
    // The answer sets the fee per unit to 70. Storing 4 units therefore costs 280, which leaves
    // the 999'720 that the server reports below.
    HandleSafeBoxMessage(37, U8(37) + U16(Herb) + I32(70));
    form.QuantityEntered(true, 8);
    // A find result of 0 means that the notice was shown and is the first text, not that it is
    // missing. Entering 8 with 7 held is refused.
    EXPECT_EQ(NoticesText().find("您没有那么多"), 0u);
    EXPECT_TRUE(TakeSent().empty());
    form.QuantityEntered(true, 4);
    form.ConfirmStore(true, 4);
    // Both groups travel in one message, one entry after the other: three units with 5 uses, then
    // one with 9.
    EXPECT_EQ(SsHex(TakeSent().at(0)), SsHex(U8(153) + U8(37) + Entry(Herb, 4, 5) + U8(3) + Entry(Herb, 4, 9) + U8(1)));
    // The bag changes only with the server's answer.
    EXPECT_EQ(Held(Herb), 7);
    // The answer carries the new money total, not the fee, followed by the entries to remove with
    // two-byte counts.
    HandleSafeBoxMessage(35, U8(35) + I32(999'720) + Entry(Herb, 4, 5) + U16(3) + Entry(Herb, 4, 9) + U16(1));
    EXPECT_EQ(Held(Herb), 3);
    EXPECT_EQ(CountUnits(role().Page(3), Herb).table.size(), 2u);  // the 9s and the 2 remain
    EXPECT_EQ(role().Money(), 999'720u);

    // A second item kind starts the count afresh; the money test is against n x fee. Too little money
    // closes the window and ends any porter at the server, in the strong-box mode too.
    Fill(Materials, 2, 0, 0, 1);
    form.CellPressed(3, FirstSlot(Materials), true);
    EXPECT_EQ(form.quantity, 2);
    // Drops the fee query for the second item, so that the check below sees the cancel message
    // alone.
    TakeSent();
    HandleSafeBoxMessage(37, U8(37) + U16(Materials) + I32(600'000));
    notes->texts.clear();
    // One unit at 600'000 could be paid, but two cost 1'200'000 against 999'720 held. From here on
    // the window is gone and form must not be used.
    form.ConfirmStore(true, 2);
    EXPECT_NE(NoticesText().find("您的钱不够喔"), std::string::npos);
    EXPECT_EQ(TakeSent(), std::vector<std::string>{U8(158) + U8(38)});
    EXPECT_EQ(find<Tmirv_SaveStuffForm>(), nullptr);
    EXPECT_EQ(Skills().porterFlag, 0);
}

TEST_F(StorageServices, TheOneUnitWithdrawalNamesItsItemAsItGoesAndCountsFitOneByte) {
    TheStorageLists().strongBox = {{Herb, 0, 7, 300, "herb"}};
    // The chosen line counts from 1, so 1 means strongBox[0].
    TheStorageLists().chosenLine = 1;
    // The mode picks what Confirm sends after the password: 0 rents the box, 1 withdraws one unit
    // of the chosen line, 2 withdraws the amount in the lists, 3 ends the rent.
    strongbox::ShowDialog(1);
    auto& dialog = the<Tmirv_ApplyStrongBox>();
    dialog.edit->SetText("7788");
    dialog.Confirm();
    EXPECT_EQ(SsHex(TakeSent().at(0)), SsHex(U8(153) + U8(38) + U8(4) + "7788" + Entry(Herb, 0, 7) + U8(1)));
    EXPECT_EQ(NoticesText(), "已成功提领出:herb|");
    EXPECT_EQ(Held(Herb), 0);  // the unit comes with the server's answer
    HandleSafeBoxMessage(38, U8(38) + Entry(Herb, 0, 7) + U16(1));
    EXPECT_EQ(NoticesText(), "已成功提领出:herb|");  // the answer adds no second notice
    EXPECT_EQ(TheStorageLists().strongBox[0].count, 299);
    EXPECT_EQ(Held(Herb), 1);
    // The whole notice is cut to 33 bytes.
    TheStorageLists().strongBox = {{Herb, 0, 7, 3, std::string(30, 'n')}};
    notes->texts.clear();
    strongbox::ShowDialog(1);
    the<Tmirv_ApplyStrongBox>().edit->SetText("7788");
    the<Tmirv_ApplyStrongBox>().Confirm();
    // In GBK the heading takes 13 bytes, six characters of two bytes and a colon. That leaves room
    // for 20 of the 30 letters.
    EXPECT_EQ(NoticesText(), "已成功提领出:" + std::string(20, 'n') + "|");
    TakeSent();
    notes->texts.clear();

    // Mode 2: 255 goes out, 256 does not fit the byte and sends nothing; neither shows a notice.
    TheStorageLists().strongBox = {{Herb, 0, 7, 300, "herb"}};
    for (auto [amount, sent] : {std::pair{255, true}, {256, false}}) {
        TheStorageLists().amount = amount;
        strongbox::ShowDialog(2);
        the<Tmirv_ApplyStrongBox>().edit->SetText("7788");
        the<Tmirv_ApplyStrongBox>().Confirm();
        const auto out = TakeSent();
        ASSERT_EQ(out.size(), sent ? 1u : 0u) << amount;
        // The count is the last byte of the request. Put into that byte, 256 would wrap to 0.
        if (sent) { EXPECT_EQ(uint8_t(out[0].back()), 255); }
    }
    EXPECT_EQ(NoticesText(), "");
    // Renting and ending the rent send the password behind its length.
    strongbox::ShowDialog(0);
    the<Tmirv_ApplyStrongBox>().edit->SetText("abc");
    the<Tmirv_ApplyStrongBox>().Confirm();
    strongbox::ShowDialog(3);
    the<Tmirv_ApplyStrongBox>().edit->SetText("abc");
    the<Tmirv_ApplyStrongBox>().Confirm();
    EXPECT_EQ(TakeSent(), (std::vector<std::string>{U8(153) + U8(36) + U8(3) + "abc", U8(153) + U8(44) + U8(3) + "abc"}));
}

TEST_F(StorageServices, RentingNeedsThreeMillion) {
    // One coin below the limit, so that this and the exact 3'000'000 further down pin both sides
    // of it.
    role().StoreAttr(60, 2'999'999);
    HandleSafeBoxMessage(34, U8(34));
    EXPECT_EQ(find<Tmirv_ApplyStrongBox>(), nullptr);
    EXPECT_EQ(NoticesText(), "你的金钱不足 申请保险箱需要300万|");
    role().StoreAttr(60, 3'000'000);
    HandleSafeBoxMessage(34, U8(34));
    ASSERT_NE(find<Tmirv_ApplyStrongBox>(), nullptr);
    EXPECT_EQ(the<Tmirv_ApplyStrongBox>().mode, 0);
    // 188/44 tells the porter the player has a strong box.
    EXPECT_FALSE(Skills().hasStrongBox);
    DispatchType188(U8(44));
    EXPECT_TRUE(Skills().hasStrongBox);
}

TEST_F(StorageServices, ThePorterNamesThreeItemsSendsWholeLoadsAndCancelsAnEmptyHire) {
    // Choice 2 needs a strong box, which this player lacks, so no window opens. Choice 1 opens
    // without one.
    strongbox::ChoosePorterStore(2);
    EXPECT_EQ(NoticesText(), "你没有保险箱|");
    EXPECT_EQ(find<Tmirv_SaveStuffForm>(), nullptr);
    strongbox::ChoosePorterStore(1);
    auto& form = the<Tmirv_SaveStuffForm>();
    EXPECT_TRUE(form.PorterMode());
    // Closing with no item named ends the hire at the server.
    form.Close();
    EXPECT_EQ(TakeSent(), std::vector<std::string>{U8(158) + U8(38)});
    EXPECT_NE(NoticesText().find("脚夫运送物品尚未设定完成 雇用失败"), std::string::npos);
    EXPECT_EQ(Skills().porterFlag, 0);

    Fill(Herb, 120, 0, 0, 1);
    Fill(Materials, 3, 0, 0, 1);
    strongbox::ChoosePorterStore(1);
    auto& porter = the<Tmirv_SaveStuffForm>();
    porter.CellPressed(3, FirstSlot(Herb), true);  // ignored for the porter
    EXPECT_TRUE(TakeSent().empty());
    porter.CellPressed(3, FirstSlot(Herb), false);
    // 120 herbs are offered as 100, since the 20 left over make no whole load.
    EXPECT_EQ(porter.quantity, 100);
    TakeSent();
    porter.ConfirmStore(true, porter.quantity);  // fee 0 in this bench
    // The first nine bytes are compared: the two leading bytes, the five-byte key and the two-byte
    // count. What follows them is not checked here.
    EXPECT_EQ(SsHex(TakeSent().at(0).substr(0, 9)), SsHex(U8(34) + U8(0) + Entry(Herb, 0, 1) + U16(100)));
    EXPECT_NE(Skills().porterCheck, 0u);
    porter.CellPressed(3, FirstSlot(Materials), false);
    TakeSent();
    porter.ConfirmStore(true, porter.quantity);
    EXPECT_TRUE(TakeSent().empty());  // below 50: the porter stores it later
    // The small lot is still named in the second slot although nothing was sent, so it counts
    // towards the limit of three.
    EXPECT_EQ(Skills().porterSlots[1].item, Materials);
    Skills().porterSlots[2] = {Sword, 0, 1};
    notes->texts.clear();
    porter.CellPressed(3, FirstSlot(Herb), false);
    EXPECT_EQ(NoticesText(), "脚夫要送物品已超过上限3个物品|");
    EXPECT_TRUE(TakeSent().empty());
    // With items named, closing completes the hire instead of cancelling it, the opposite of the
    // empty close above.
    porter.Close();
    EXPECT_NE(NoticesText().find("脚夫运送物品设定完成 雇用成功"), std::string::npos);
    EXPECT_TRUE(strongbox::PorterHired());
    strongbox::CancelPorter();
    EXPECT_FALSE(strongbox::PorterHired());
}

TEST_F(StorageServices, TheLogisticsStoreGivesEveryEntryTheNumberTyped) {
    FillUses(Herb, {5, 9, 5, 9, 2, 5, 9});
    strongbox::OpenLogisticsStore(2);
    auto& form = the<Trald_SaveStuffForm>();
    form.CellPressed(3, FirstSlot(Herb), true);
    EXPECT_TRUE(TakeSent().empty());  // no fee is asked
    form.QuantityEntered(true, 8);
    EXPECT_NE(NoticesText().find("您没有那么多"), std::string::npos);
    form.ConfirmStore(true, 4);
    // The text 1y stands for the two bytes 49 and 121. Counts here are two bytes wide, and the
    // groups keep first-seen order.
    EXPECT_EQ(SsHex(TakeSent().at(0)),
              SsHex(std::string("1y") + U8(2) + Entry(Herb, 0, 5) + U16(4) + Entry(Herb, 0, 9) + U16(4) + Entry(Herb, 0, 2) + U16(4)));
    // A left press names the one slot pressed, so a single entry with 5 uses goes out.
    form.CellPressed(3, FirstSlot(Herb), false);
    form.ConfirmStore(true, 1);
    EXPECT_EQ(SsHex(TakeSent().at(0)), SsHex(std::string("1y") + U8(2) + Entry(Herb, 0, 5) + U16(1)));
    form.ConfirmStore(false, 1);
    EXPECT_TRUE(TakeSent().empty());
}

TEST_F(StorageServices, EscortFeesAndConsignmentsGoOutByUsesRuns) {
    // The results fit a twentieth of the amount, rounded down, with a floor of 100: 1000 gives 50
    // and is raised to 100, 3019 gives 150, and a negative amount also ends at the floor.
    EXPECT_EQ(EscortFeePerUnit(1000), 100);
    EXPECT_EQ(EscortFeePerUnit(3019), 150);
    EXPECT_EQ(EscortFeePerUnit(-5), 100);
    EXPECT_EQ(EscortFeePerUnit(1'000'000), 50'000);

    std::vector<ConsignUnit> order;
    // Equal uses end up next to each other, so the sender can form its runs by comparing
    // neighbours.
    for (uint8_t u : {3, 5, 3, 5, 3}) InsertByUses(order, {Herb, 0, u});
    std::vector<int32_t> uses;
    for (const ConsignUnit& u : order) uses.push_back(u.uses);
    EXPECT_EQ(uses, (std::vector<int32_t>{3, 3, 3, 5, 5}));

    FillUses(Herb, {3, 5, 3, 5, 3});
    escortvisit::Create(1);
    auto& agency = the<TQuen_BodyGaurdHandle>();
    agency.pressKind = 2;
    escortvisit::ConsignItem(3, Herb, 0, 3);
    EXPECT_EQ(agency.count, 5);
    agency.count = 5;
    TakeSent();
    escortvisit::SendConsignment("bob");
    // Unlike the strong box, the escort sends one message per run of equal uses, and each repeats
    // the length and name of the receiver. Five units make a run of 3 and a run of 2.
    EXPECT_EQ(TakeSent(), (std::vector<std::string>{U8(61) + U8(3) + "bob" + Entry(Herb, 0, 3) + U8(3),
                                                    U8(61) + U8(3) + "bob" + Entry(Herb, 0, 5) + U8(2)}));
    EXPECT_EQ(find<TQuen_BodyGaurdHandle>(), nullptr);
    EXPECT_EQ(Held(Herb), 5);  // the server's answer takes them

    // 300 matching slots offer at most 255; an empty name sends nothing.
    Fill(Herb, 300, 0, 9, 1);
    escortvisit::Create(1);
    // The value 9 keeps these apart from the five herbs of value 0 still in the bag. 255 is also
    // the most that the one-byte count of a consignment can hold.
    EXPECT_EQ(escortvisit::CollectMatchingSlots(3, Herb, 9), 255);
    escortvisit::SendConsignment("");
    EXPECT_TRUE(TakeSent().empty());
    EXPECT_EQ(NoticesText(), "姓名不可为空白|");
}

TEST_F(StorageServices, ShiftAndCtrlChooseRangesAndRightClicksMoveTheAnchor) {
    LineChoice c;
    c.LeftClick(1, false, false);
    c.LeftClick(6, true, false);
    EXPECT_EQ(c.ChosenNumbers(), (std::vector<uint8_t>{2, 3, 4, 5, 6, 7}));
    EXPECT_EQ(c.anchor, 6);
    // A right click drops that line from the choice and moves the anchor one line up.
    c.RightClick(6);
    EXPECT_EQ(c.anchor, 5);
    // Ctrl adds a line and keeps the rest, whereas the plain click after it clears them first.
    c.LeftClick(9, false, true);
    EXPECT_EQ(c.ChosenNumbers(), (std::vector<uint8_t>{2, 3, 4, 5, 6, 10}));
    c.LeftClick(0, false, false);
    EXPECT_EQ(c.ChosenNumbers(), (std::vector<uint8_t>{1}));
    c.RightClick(0);
    EXPECT_EQ(c.anchor, -1);
    EXPECT_TRUE(c.ChosenNumbers().empty());
    // A Shift click without an anchor chooses that line alone; lines past the flags are never chosen.
    c.LeftClick(3, true, false);
    EXPECT_EQ(c.ChosenNumbers(), (std::vector<uint8_t>{4}));
    // Capacity is the first index past the flags. The click is ignored, so the anchor stays at 3.
    c.LeftClick(LineChoice::Capacity, false, false);
    EXPECT_EQ(c.anchor, 3);
}

TEST_F(StorageServices, JobItemsBlockNewJobsAndThePostOfficeLooksOnPageThreeOnly) {
    // The two kinds overlap without being equal. The neighbours 47084 and 47085 fall on different
    // sides, and 47163 belongs to neither, so both tests are needed.
    for (auto [item, escort, post] : {std::tuple{47162, true, true}, {47073, false, true}, {47001, true, false},
                                      {51501, true, false}, {47085, true, false}, {47084, false, true}, {47163, false, false}}) {
        SCOPED_TRACE(item);
        EXPECT_EQ(IsEscortJobItem(uint16_t(item)), escort);
        EXPECT_EQ(IsPostOfficeJobItem(uint16_t(item)), post);
    }
    // The rewards match the job names by position: a pays 1000 and b pays 0.
    make<TQuen_PostOfficeHandle>().payments = {1000, 0};
    postoffice::ShowJobList({"a", "b"});
    auto& form = the<TQuen_PostOfficeWorkForm>();
    form.JobClicked(1);  // a reward of 0
    EXPECT_TRUE(TakeSent().empty());
    form.JobClicked(0);
    const auto sent = TakeSent();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].substr(0, 6), U8(67) + U8(1) + I32(1000));
    EXPECT_EQ(find<TQuen_PostOfficeHandle>(), nullptr);

    role().AddItem(47162, 0, 0, 0);
    // Taking the job above destroyed the previous handle, so the list needs a new one.
    make<TQuen_PostOfficeHandle>();
    postoffice::ShowJobList({"a"});
    EXPECT_EQ(NoticesText(), "您的身上已经有打工物品|");
    escortvisit::Create(3);
    escortvisit::ChooseJobKind();
    // The first notice is the post office's and the second the escort agency's. Item 47162 counts
    // as a job item for both, so it blocks both.
    EXPECT_EQ(NoticesText(), "您的身上已经有打工物品|您的身上已经有打工物品|");
    EXPECT_EQ(find<TQuen_BodyGaurdHandle>(), nullptr);
    postoffice::DeliverJobItem();
    EXPECT_EQ(TakeSent().at(0).substr(0, 6), U8(60) + Entry(47162, 0, 0));
}


TEST_F(StorageServices, AWornPieceDroppedOnAnEmptyBagCellIsTakenOffIntoTheBag) {
    escortvisit::Create(1);
    escortvisit::OpenConsignment();
    auto& window = the<TQuen_BodyGaurdItemForm>();
    Fill(Sword, 1);
    role().equipment[6] = {Sword, 0, 7, 0};
    window.bag.SelectPage(1);
    // The cell of slot 6 shows the worn piece; the ninth slot has a cell of its own.
    auto* cell = window.equipCells[5];
    // The cells are indexed from 0 but carry the slot number from 1, so equipCells[5] stands for
    // equipment[6].
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(cell->id, 6);
    cell->Draw();
    EXPECT_FALSE(cell->hidden);
    EXPECT_EQ(window.equipCells[8]->id, 9);
    const auto centre = [](const Tzor_GrBasic& c) {
        const UiRect r = c.ScreenRect();
        return std::pair<int32_t, int32_t>{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
    };
    StorageGridCell* full = nullptr;
    StorageGridCell* empty = nullptr;
    // Keeps the last filled and the last empty cell of the page. The sword put in the bag provides
    // the filled one.
    for (StorageGridCell* c : window.bag.cells) (c->Shown().item != 0 ? full : empty) = c;
    ASSERT_TRUE(full && empty);

    // Off the grid, or onto a cell that shows an item: the piece stays on.
    for (auto [x, y] : {std::pair<int32_t, int32_t>{5, 5}, centre(*full)}) {
        window.EquipDropped(6, x, y);
        EXPECT_EQ(role().equipment[6].item, Sword);
    }
    EXPECT_EQ(Held(Sword), 1);

    const auto [x, y] = centre(*empty);
    window.EquipDropped(6, x, y);
    EXPECT_EQ(role().equipment[6].item, 0);
    EXPECT_EQ(Held(Sword), 2);
    // Ends the visit here, because TearDown does not destroy the consignment window by name.
    escortvisit::Close();
}

}  // namespace
}  // namespace svcbench
