// The item deposit window in its four modes (what each lays, marks and sends, the bag untouched until the
// server answers), the headquarters bid list and the war news rows.
#include <gtest/gtest.h>

#include <tuple>

#include "base/bytes.h"
#include "base/gbk.h"
#include "featurewin/dask_itemform.h"
#include "society/windows/org_compete_news.h"
#include "list_fixture.h"
#include "ui/form_instance.h"
#include "world/zor_directory.h"

namespace {

using accounttest::B;

// Drives the windows through clicks, count answers and clock steps, then compares the raw bytes
// queued for sending with literal messages. The fixture registers the item records, and tests fill
// bag pages before they open a window that lists them. Laying and sending change marks on the
// window's list entries, so the tests check the marks beside the messages. Closing and replacing
// windows takes effect through the manager's queues, which are drained before looking for a
// window. The war news tests need no fixture: they build a binary block by hand and compare the
// text made from it.
constexpr uint16_t Wood1 = 44151, Stone3 = 44003, Charcoal5 = 44161, NotDonatable = 44162, Herb = 40805;
constexpr uint16_t Weapon = 12001, Poison = 46010, Drug = 31002, StrongPoison = 43001, Class9 = 44004;

std::string Le16(uint16_t v) {
    std::string s;
    bytes::PutU16(s, v);
    return s;
}

// Five bytes for one entry: two for the item, two for the value, one for the uses. The char cast
// appends the uses as a raw byte, not as digits.
std::string Cell5(uint16_t item, uint16_t value, uint8_t uses) { return Le16(item) + Le16(value) + char(uses); }

class HqDeposit : public listtest::ListBench {
protected:
    // The ten records take rows 20 to 29, so a test that adds its own must use another row and
    // build the index again, as the medicine chest test does with row 40.
    HqDeposit() {
        int32_t row = 20;
        auto add = [&](uint16_t item, uint8_t group, uint16_t need, uint8_t cls) {
            std::string r = listtest::ItemRecord(item, "I" + std::to_string(item), 1, 1, cls);
            r[itemrec::Group] = static_cast<char>(group);
            // The needed level is split low byte first: 30 is stored as 30, 0.
            r[itemrec::Amount] = static_cast<char>(need & 0xFF);
            r[itemrec::Amount + 1] = static_cast<char>(need >> 8);
            table->SetRecord(row++, r);
        };
        for (uint16_t item : {Wood1, Stone3, Charcoal5, NotDonatable, Herb}) add(item, 0, 0, 0);
        add(Class9, 0, 0, 9);
        add(Weapon, 1, 0, 0);
        add(Drug, 2, 0, 0);
        add(Poison, 0, 10, 0);
        add(StrongPoison, 0, 30, 0);
        table->BuildIndex();
        Advance(5000);
    }
    // Runs before the base fixture is torn down, so the manager still exists. The window gives up
    // its modal state and its place in the manager before it is deleted; a test that already
    // closed it finds none here and skips that part.
    ~HqDeposit() override {
        if (auto* w = find<TDask_ItemForm>()) {
            manager->SetModal(false, w);
            manager->RemoveForm(w);
            delete w;
        }
        manager->ProcessQueues();
    }
    // Overwrites the page from slot 0, so a slot's place in the braces is its index. Slots past
    // the new length keep their old content but fall outside the page. The caller must not pass
    // more slots than the page holds.
    void Put(int32_t page, std::initializer_list<InventorySlot> slots) {
        BagPage& p = role->Page(page);
        int32_t i = 0;
        for (const InventorySlot& s : slots) p.slots[static_cast<size_t>(i++)] = s;
        p.length = p.count = i;
    }
    // The stock view is read while the caller's temporary string is still alive, so a B(...)
    // argument can be passed directly.
    TDask_ItemForm& Open(uint8_t mode, std::string_view stock = {}) {
        auto& w = FormInstance<TDask_ItemForm>(mode);
        w.ShowStock(stock);
        return w;
    }
    // Returns just the messages the step added, by cutting the queue at its earlier size. This
    // holds only while the step does not drain the queue.
    std::vector<std::string> Sent(const std::function<void()>& step) {
        const size_t before = Queued().size();
        step();
        const auto all = Queued();
        return {all.begin() + static_cast<std::ptrdiff_t>(before), all.end()};
    }
    // Needs the count prompt open, so a right click on a cell has to come first.
    void Answer(int32_t n) {
        input->editor->SetText(std::to_string(n));
        input->OK();
    }
    // Tabs count from 1 while the lists count from 0. In the expected values 1 is an entry that is
    // free and 4 is one that has been sent.
    std::vector<uint8_t> Marks(const TDask_ItemForm& w, int32_t tab) const {
        std::vector<uint8_t> out;
        for (const auto& e : w.rules.lists[static_cast<size_t>(tab - 1)]) out.push_back(e.mark);
        return out;
    }
};

TEST_F(HqDeposit, DonationLaysConfirmsAndWaitsASecond) {
    Put(4, {{Wood1, 7, 1}, {Stone3, 0, 2}, {NotDonatable, 0, 1}, {Charcoal5, 1, 1}});
    auto bagItems = [&] {
        std::vector<std::tuple<uint16_t, uint16_t, uint8_t>> out;
        for (int32_t i = 0; i < role->Page(4).length; ++i) {
            const InventorySlot& s = role->Page(4).slots[static_cast<size_t>(i)];
            out.emplace_back(s.item, s.value, s.uses);
        }
        return out;
    };
    // Taken before the window opens, so the final comparison covers laying, taking back and both
    // sends.
    const auto before = bagItems();
    auto& w = Open(1, B({10, 0, 0, 0, 20, 0, 0, 0}));
    EXPECT_EQ(w.rules.totals[0], 10);
    EXPECT_EQ(w.rules.totals[1], 20);
    w.rules.Clicked(4, 0);
    w.rules.Clicked(4, 1);
    w.rules.Clicked(4, 2);  // refused: not a material
    w.rules.Clicked(4, 3);
    // Still the notice from the third click, which shows that laying the charcoal after it raised
    // none.
    EXPECT_EQ(Notices().back(), "此物品不能捐"_gbk);
    EXPECT_EQ(w.rules.points[0], 60);
    EXPECT_EQ(w.rules.points[1], 16);
    // Points are kept by kind of material, not by cell: the charcoal is the third item laid yet
    // counts at index 3, and the count test finds stone points at index 1 without laying a cell.
    EXPECT_EQ(w.rules.points[3], 300);
    // The second cell taken back gives its points back.
    w.rules.TakeBack(1);
    EXPECT_EQ(w.rules.points[1], 0);
    EXPECT_TRUE(Sent([&] { w.Confirm(); }).empty());  // within the first second
    Advance(1000);
    EXPECT_EQ(Sent([&] { w.Confirm(); }),
              std::vector<std::string>{B({147, 2}) + Cell5(Wood1, 7, 1) + Cell5(Charcoal5, 1, 1)});
    EXPECT_EQ(Marks(w, 4), (std::vector<uint8_t>{4, 1, 1, 4}));
    // Laid again at once: the second confirm waits for its second; all empty sends nothing and does
    // not restart the wait.
    w.rules.Clicked(4, 1);
    Advance(999);
    EXPECT_TRUE(Sent([&] { w.Confirm(); }).empty());
    Advance(1);
    EXPECT_EQ(Sent([&] { w.Confirm(); }).size(), 1u);
    Advance(1000);
    EXPECT_TRUE(Sent([&] { w.Confirm(); }).empty());
    // Nothing left the bag: only the server's item messages change it.
    EXPECT_EQ(bagItems(), before);
}

// Entries are equal only if the uses match too, so the third stone, with 3 uses instead of 2, is
// not counted with the first two. The 256 is refused whole and marks nothing, or the next request
// could not find both entries free.
TEST_F(HqDeposit, DonationCountMarksWhatIsThereUpTo255) {
    Put(4, {{Stone3, 0, 2}, {Stone3, 0, 2}, {Stone3, 0, 3}, {Class9, 0, 1}});
    auto& w = Open(1);
    EXPECT_TRUE(Sent([&] { w.CellRightClicked(*w.gridCells[0]); Answer(256); }).empty());
    EXPECT_EQ(Notices().back(), "数量过多"_gbk);
    // 3 asked, 2 equal entries: 2 marked and sent in one byte.
    EXPECT_EQ(Sent([&] { w.CellRightClicked(*w.gridCells[0]); Answer(3); }),
              std::vector<std::string>{B({147, 14}) + Cell5(Stone3, 0, 2) + char(2)});
    EXPECT_EQ(Marks(w, 4), (std::vector<uint8_t>{4, 4, 1, 1}));
    // Each two-use stone gives 16 points, so the two marked make 32.
    EXPECT_EQ(w.rules.points[1], 32);
    // 255 is taken whole.
    EXPECT_EQ(Sent([&] { w.CellRightClicked(*w.gridCells[2]); Answer(255); }),
              std::vector<std::string>{B({147, 14}) + Cell5(Stone3, 0, 3) + char(1)});
    // Laying a class-9 item into a cell is refused, yet it reaches the count prompt and goes out.
    const size_t notes = Notices().size();
    w.rules.Clicked(4, 3);
    // One new notice for the refused click; the same total after the right click shows that the
    // prompt path raised none.
    EXPECT_EQ(Notices().size(), notes + 1);
    EXPECT_EQ(Sent([&] { w.CellRightClicked(*w.gridCells[3]); Answer(1); }),
              std::vector<std::string>{B({147, 14}) + Cell5(Class9, 0, 1) + char(1)});
    EXPECT_EQ(Notices().size(), notes + 1);
}

TEST_F(HqDeposit, PoisonCellsPairByTabAndCloseAfterSending) {
    // 20 lies between the needs of the two poisons, 10 and 30, so the first is listed and the
    // second left out. Page 3 is split: the poison goes to tab 2 and the drug to tab 3.
    role->StoreAttr(116, 20);
    Put(1, {{Weapon, 3, 5}});
    Put(3, {{Poison, 0, 1}, {Drug, 0, 1}, {StrongPoison, 0, 1}});  // the strong poison needs level 30
    auto& w = Open(2);
    ASSERT_EQ(w.rules.lists[0].size(), 1u);
    ASSERT_EQ(w.rules.lists[1].size(), 1u);
    ASSERT_EQ(w.rules.lists[2].size(), 1u);
    EXPECT_TRUE(w.rules.lists[3].empty());
    // A tab-3 drug first: a tab-2 poison cannot join it, nor a tab-1 item replace it by click.
    w.rules.Clicked(3, 0);
    w.rules.Clicked(2, 0);
    EXPECT_TRUE(w.rules.cells[1].Empty());
    w.rules.Clicked(1, 0);
    EXPECT_EQ(w.rules.cells[0].sourceTab, 3);
    // Dropping the weapon on cell 0 returns the drug; then the poison pairs with it.
    w.rules.Dropped(1, 0, 0);
    w.rules.Clicked(1, 0);
    EXPECT_EQ(Marks(w, 3), std::vector<uint8_t>{1});
    w.rules.Clicked(2, 0);
    Advance(1000);
    EXPECT_EQ(Sent([&] { w.Confirm(); }), std::vector<std::string>{B({152, 2}) + Cell5(Weapon, 3, 5) + Cell5(Poison, 0, 1)});
    // The window is gone only after the queues run, so w must not be used past this point.
    manager->ProcessQueues();
    EXPECT_EQ(find<TDask_ItemForm>(), nullptr);
}

TEST_F(HqDeposit, MedicineChestAsksForTheChestOnceAndCountsPerItem) {
    Put(3, {{Herb, 0, 1}, {Herb, 0, 1}, {Wood1, 0, 1}});
    Put(4, {{55004, 0, 1}, {Herb, 0, 1}});
    table->SetRecord(40, listtest::ItemRecord(55004, "H2", 1, 1));
    table->BuildIndex();
    auto& w = Open(3);
    // Pages 3 and 4 both feed tab 4. Of their five slots the wood is left out, leaving three herbs
    // and the 55004.
    ASSERT_EQ(w.rules.lists[3].size(), 4u);
    w.rules.Clicked(4, 0);
    w.rules.Clicked(4, 2);
    w.rules.Clicked(4, 1);
    Advance(1000);
    EXPECT_EQ(Sent([&] { w.Confirm(); }),
              (std::vector<std::string>{B({152, 151}), B({152, 152}) + Le16(Herb) + Le16(2) + Le16(55004) + Le16(1)}));
    role->medicineBoxReceived = 1;
    // The count prompt: 256 refused, otherwise the marked number in one byte, and modal again.
    EXPECT_TRUE(Sent([&] { w.CellRightClicked(*w.gridCells[3]); Answer(256); }).empty());
    EXPECT_EQ(Sent([&] { w.CellRightClicked(*w.gridCells[3]); Answer(255); }),
              std::vector<std::string>{B({152, 152}) + Le16(Herb) + char(1)});
    EXPECT_EQ(manager->modalWindow, &w);
}

TEST_F(HqDeposit, SectStoreClampsTheCountAndSendsTwoBytes) {
    Put(2, {{Herb, 1, 1}, {Herb, 1, 1}, {Wood1, 0, 0}});
    auto& w = Open(4);
    // The grid cells stand for entries of the shown tab, so this must be set before right-clicking
    // them.
    w.rules.shownTab = 2;
    w.rules.Clicked(2, 0);
    EXPECT_EQ(Notices().back(), "按右键可输入数量"_gbk);
    EXPECT_EQ(Sent([&] { w.CellRightClicked(*w.gridCells[0]); Answer(300); }),
              std::vector<std::string>{B({161, 17}) + Cell5(Herb, 1, 1) + Le16(2)});
    EXPECT_EQ(Marks(w, 2), (std::vector<uint8_t>{4, 4, 1}));
    // A restricted item is refused before any prompt.
    TheDepositFormHooks().restrictedItem = [](uint16_t) { return true; };
    EXPECT_TRUE(Sent([&] { w.CellRightClicked(*w.gridCells[2]); }).empty());
    EXPECT_EQ(Notices().back(), "此物品不可储存"_gbk);
    // The hook is reached through a global accessor and would go on refusing items in later tests
    // if left set. The EXPECT checks above do not leave the test on failure, so this line still
    // runs.
    TheDepositFormHooks().restrictedItem = nullptr;
}

TEST_F(HqDeposit, ListsStopAt310AndTotalsStayInsideTheBody) {
    BagPage& p = role->Page(1);
    for (int32_t i = 0; i < BagPage::Slots; ++i) p.slots[static_cast<size_t>(i)] = {Wood1, 0, 1};
    p.length = p.count = BagPage::Slots;
    ItemFormRules r(4, 0);
    r.LoadLists(*role, 0);
    EXPECT_EQ(r.lists[0].size(), 310u);
    r.UpdateScrollRanges();
    // 310 entries at five to a row make 62 rows, so the last possible first row is 61.
    EXPECT_EQ(r.lastFirstRow[0], 61);
    EXPECT_EQ(r.lastFirstRow[1], 0);  // no entries: 0 to 0
    r.firstRow[0] = 61;
    // Column 4 of the top row is 61 * 5 + 4 = 309, the last entry; the next row starts at 310,
    // which is past the end and gives -1.
    EXPECT_EQ(r.IndexAt(4, 0), 309);
    EXPECT_EQ(r.IndexAt(0, 1), -1);
    // Totals: 8 bytes set two, a short tail is read from what is there, past 16 bytes is ignored.
    ItemFormRules t(1, 0);
    t.totals = {1, 2, 3, 4};
    t.ReadTotals(B({5, 0, 0, 0, 6, 0, 0, 0}));
    EXPECT_EQ(t.totals, (std::array<int64_t, 4>{5, 6, 3, 4}));
    t.ReadTotals(B({1, 0, 0, 0, 2, 0, 0, 0, 3, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF, 9}));
    // The totals are read as unsigned into 64 bits, so four 0xFF bytes give 4294967295, not -1.
    EXPECT_EQ(t.totals, (std::array<int64_t, 4>{1, 2, 3, 0xFFFFFFFF}));
    t.ReadTotals(B({7, 0, 1}));
    // The missing fourth byte counts as zero: 7 + 0 * 256 + 1 * 65536 = 0x10007.
    EXPECT_EQ(t.totals[0], 0x10007);
}

// Asking for the mode already open hands back the same window. After a request for another mode,
// the queues must run before the search is sure to meet the window the last call returned.
TEST_F(HqDeposit, ListEntriesReuseTheOpenWindow) {
    auto& medicine = OpenItemForm(3);
    EXPECT_EQ(&OpenItemForm(3), &medicine);
    auto& sect = OpenItemForm(4);
    manager->ProcessQueues();
    EXPECT_EQ(find<TDask_ItemForm>(), &sect);
    EXPECT_EQ(sect.rules.mode, 4);
}

// ---- bids and news ----

TEST(HqNews, WarTimeIsMonthDayDoubleHourAndKe) {
    // The value counts ke, 96 to a day and 8 to a double hour, with 30-day months. 3005 is 31 days
    // and 29 ke: day 31 from zero is month 2, day 2, and 29 is 3 * 8 + 5, the fourth double hour
    // and ke 5.
    EXPECT_EQ(TDask_OrgsNews::FormatWarTime(3005), "2月2日卯时5刻"_gbk);
    EXPECT_EQ(TDask_OrgsNews::FormatWarTime(0), "");
    // 34560 is 360 * 96, a whole year, so the date wraps to month 1, day 1; 95 is 11 * 8 + 7.
    // Zero, by contrast, gives empty text.
    EXPECT_EQ(TDask_OrgsNews::FormatWarTime(34560 + 95), "1月1日亥时7刻"_gbk);
}

// A length byte followed by 20 bytes of name, padded with zeros. The length is passed separately
// so that a test can make it disagree with the name.
std::string NameField(const std::string& name, uint8_t length) {
    std::string f(21, '\0');
    f[0] = static_cast<char>(length);
    f.replace(1, std::min<size_t>(name.size(), 20), name.substr(0, 20));
    return f;
}

// 703 bytes: ally fields of 21 bytes from 0, the three sides at 630, 653 and 676, and the end time
// in the last four. There is room for 30 allies (30 * 21 = 630); one more would overwrite the
// first side. Each replacement is as long as what it replaces, so the offsets hold.
std::string Block(const std::string& a, const std::string& d, const std::string& h, int32_t end,
                  const std::vector<std::string>& allies) {
    std::string b(703, '\0');
    for (size_t k = 0; k < allies.size(); ++k) b.replace(21 * k, 21, NameField(allies[k], uint8_t(allies[k].size())));
    b.replace(630, 21, NameField(a, uint8_t(a.size())));
    b.replace(653, 21, NameField(d, uint8_t(d.size())));
    b.replace(676, 21, NameField(h, uint8_t(h.size())));
    bytes::SetLE(b, 699, static_cast<uint32_t>(end), 4);
    return b;
}

TEST(HqNews, RowsFollowTheOwnSideAndWrapWideStatus) {
    // The end time in these blocks is 0, which formats as empty text, so the expected status stops
    // right after this label.
    const std::string time = "，战争结束时间："_gbk;
    struct Case {
        std::string a, d, h, own, one, two;
        size_t rows;
    } cases[] = {
        {"Own", "Foe", "", "Own", "Foe(" + "被宣战"_gbk + ")", "本组织向"_gbk + "Foe" + "宣战"_gbk + time, 3},
        {"Foe", "Own", "Pal", "Own", "Foe(" + "宣战"_gbk + ")",
         "Foe" + "向"_gbk + "我方宣战"_gbk + "_" + "本组织向"_gbk + "Pal" + "求援"_gbk + time, 3},
        {"Foe", "Def", "Own", "Own", "Foe(" + "求援"_gbk + ")",
         "Foe" + "向"_gbk + "Def" + "宣战"_gbk + "_" + "Def" + "向"_gbk + "我方求援"_gbk + time, 3},
        {"X", "Y", "Z", "Own", "Ally", "结盟"_gbk, 1},  // no side is own: allies only
        {"X", "", "", "", "Ally", "结盟"_gbk, 1},       // own unknown: never matches an empty name
    };
    for (const Case& c : cases) {
        const WarNewsRows rows = BuildWarNewsRows(Block(c.a, c.d, c.h, 0, {"Ally"}), c.own);
        // Three rows are the war row, a blank one and the ally; without a war row the blank one is
        // missing too.
        ASSERT_EQ(rows.column1.size(), c.rows) << c.a;
        EXPECT_EQ(rows.column1[0], c.one);
        EXPECT_EQ(rows.column2[0], c.two);
        EXPECT_EQ(rows.column1.back(), "Ally");
    }
}

TEST(HqNews, LongNamesAreCutToTheirFieldsAndShortBlocksReadAsZeros) {
    std::string b = Block("Own", "Foe", "", 0, {"A", "", "B"});
    b[630] = static_cast<char>(200);  // a length past the field: cut to 20 bytes
    b.replace(631, 20, std::string(20, 'o'));
    const WarNewsRows rows = BuildWarNewsRows(b, std::string(20, 'o'));
    // The empty name between A and B takes no row. The war row appears because the cut name equals
    // the 20-letter own name.
    ASSERT_EQ(rows.column1.size(), 4u);  // the war row, one blank, two allies
    EXPECT_EQ(rows.column1[2], "A");
    EXPECT_EQ(rows.column1[3], "B");
    // 30 bytes hold the first ally field and part of the empty second; the sides read as empty, so
    // A is the only row.
    EXPECT_TRUE(BuildWarNewsRows(b.substr(0, 30), "Own").column1.size() == 1);
}

TEST_F(HqDeposit, BidListScrollsElevenRowsAndSelects) {
    auto& bids = FormInstance<TDask_OrgCompetePrice>();
    std::vector<std::pair<std::string, int64_t>> rows;
    for (int i = 0; i < 12; ++i) rows.emplace_back("org" + std::to_string(i), 1000 + i);
    bids.ShowBids("破军城"_gbk, rows);
    EXPECT_EQ(bids.title, "「破军城」竞标情况"_gbk);
    EXPECT_EQ(bids.column1[0], "1_org0");
    EXPECT_EQ(bids.column2[11], "1011");
    EXPECT_EQ(bids.shownRows, 11);
    // With 12 bids and 11 shown, one step of scrolling spans the thumb's travel from 100 to 305.
    // The position is rounded down, so 304 still shows the first bid at the top.
    for (int32_t top : {100, 304, 305}) {
        bids.thumb->top = top;
        bids.ThumbMoved();
        EXPECT_EQ(bids.firstShown, top == 305 ? 1 : 0) << top;
    }
    bids.ScrollDown();
    EXPECT_EQ(bids.thumb->top, 305);
    bids.ScrollUp();
    EXPECT_EQ(bids.thumb->top, 100);
    // The point lies 62 below the 110 offset, and 62 / 20 is row 3. The list was scrolled back to
    // the top first, so the shown row is also the bid's index.
    bids.MouseDown(LeftButton, bids.left + 90, bids.top + 110 + 20 * 3 + 2);
    EXPECT_EQ(bids.selected, 3);
    // The fixture's destructor removes only the deposit window, so this test has to close the bid
    // list itself.
    bids.Close();
    manager->ProcessQueues();
    EXPECT_EQ(find<TDask_OrgCompetePrice>(), nullptr);
}

}  // namespace
