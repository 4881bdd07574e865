// The item windows of the weapon upgrade, the learning points, the treasure map and the bonus window,
// the important-notice marquee on the manual clock and the mall's bulletin file.
#include <gtest/gtest.h>

#include <fstream>

#include "base/frametick.h"
#include "base/gbk.h"
#include "trade/windows/bulletin_file.h"
#include "trade/windows/dask_bonus.h"
#include "trade/windows/dask_treasure.h"
#include "trade/windows/learn_points.h"
#include "trade/windows/mirv_importantmes.h"
#include "trade/windows/weapon_power.h"
#include "handlers/routing.h"
#include "hud/zor_commandform.h"
#include "itemwin/dask_grid.h"
#include "itemwin/zor_itemform.h"
#include "list_fixture.h"
#include "media/zor_file.h"
#include "player/item_use_frame.h"
#include "support/tempdir.h"
#include "player/attribute_weapon_tables.h"
#include "support/byte_list.h"
#include "ui/form_instance.h"
#include "world/zor_controlform_events.h"
#include "world/zor_manmanager.h"

namespace {

std::string Bytes(std::initializer_list<int> v) { return fixtures::ByteList(v); }
// Window texts are held in GBK while the expectations here are UTF-8 literals, so texts go through
// this before they are compared.
std::string U(const std::string& gbk) { return GbkToUtf8(gbk); }

// ---- the mall's bulletin file ----

TEST(MallBulletins, SectionsFieldsAndLines) {
    // The marker is a GBK literal because the parser works on raw file bytes.
    const std::string marker = "公告项目"_gbk;
    const std::string body80(80, 'b');
    // A line's fields are split at tabs into begin mark, title and body. With "1\tA\tone" followed
    // by "\t\ttwo", the second line has an empty mark, so its body joins bulletin A. "1\tB" opens
    // a bulletin that has no lines at all.
    struct Case {
        std::string name, text;
        std::vector<std::pair<std::string, std::vector<size_t>>> want;  // title, line lengths
    } cases[] = {
        {"80-byte body in 38-byte segments", marker + "\n1\tTitle\t" + body80 + "\n", {{"Title", {38, 38, 4}}}},
        {"lines before the marker are ignored", "1\tEarly\tx\n" + marker + "\r\n1\tLate\tyy\r\n", {{"Late", {2}}}},
        {"an empty begin mark adds to the current bulletin",
         marker + "\n1\tA\tone\n\n\t\ttwo\n1\tB\n", {{"A", {3, 3}}, {"B", {}}}},
        {"a body line before any bulletin adds nothing", marker + "\n\t\tlost\n1\tA\t\n", {{"A", {}}}},
        {"a second marker restarts with the next bulletin",
         marker + "\n1\tA\tx\n1\tB\ty\n" + marker + "\n\t\tz\n1\tC\tw\n", {{"C", {1}}}},
        {"a second marker with no bulletin after it keeps the list", marker + "\n1\tA\tx\n" + marker + "\n\t\tz\n",
         {{"A", {1}}}},
        {"a line without a tab is all begin mark", marker + "\nSolo\n", {{"", {}}}},
        {"no marker: no bulletins", "1\tA\tx\n", {}},
    };
    for (const Case& c : cases) {
        // A second marker does not empty the list by itself; the next bulletin to open does. In
        // between there is no current bulletin, so the body "z" is lost in both cases: with C
        // following, the result is C alone, and with nothing following, A survives.
        const std::vector<TBolk_Bulletin> got = mallbulletins::Parse(c.text);
        // This has to stop the test on a mismatch, because the loop below indexes the expected
        // list with positions of the parsed one.
        ASSERT_EQ(got.size(), c.want.size()) << c.name;
        for (size_t i = 0; i < got.size(); ++i) {
            EXPECT_EQ(got[i].title, c.want[i].first) << c.name;
            std::vector<size_t> lengths;
            for (const std::string& line : got[i].lines) lengths.push_back(line.size());
            EXPECT_EQ(lengths, c.want[i].second) << c.name;
        }
    }
}

// A piece of text ends before a two-byte character that does not fit whole, so a segment may be
// one byte shorter than the limit.
TEST(MallBulletins, ChineseTextIsCutAtWholeCharacters) {
    // 19 Latin letters then Chinese: byte 38 would split the second half of a character.
    const std::string body = std::string(19, 'a') + "公告公告公告公告公告公告公告公告公告公告"_gbk;
    // With its last character the title would be 61 bytes long. It comes back with 59, so the
    // character is dropped whole and no half of it is left behind.
    const std::string title = std::string(59, 't') + "字"_gbk;
    const auto got = mallbulletins::Parse("公告项目"_gbk + "\n1\t" + title + "\t" + body + "\n");
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].title, std::string(59, 't'));
    ASSERT_EQ(got[0].lines.size(), 2u);
    // 19 letters and nine two-byte characters make 19 + 18 = 37 bytes; a tenth character would end
    // at byte 39, past the limit of 38.
    EXPECT_EQ(got[0].lines[0].size(), 37u);
    // Joining the segments must give the body again, which shows that the cut loses and repeats
    // nothing.
    EXPECT_EQ(got[0].lines[0] + got[0].lines[1], body);
}

TEST(MallBulletins, TheFileReplacesTheListAndAMissingOneKeepsIt) {
    TempDir dir;
    // The roots are global to the program, so they are saved here and put back at the end for the
    // tests that run later.
    const std::string oldData = DataRoot(), oldProgram = ProgramRoot();
    SetRoots(dir.path(), dir.path());
    // The list is filled before any file exists, so that a failed read can be told apart from a
    // read that finds no bulletins.
    MallBulletins() = {{"kept", {}}};
    mallbulletins::ReadBulletins();
    ASSERT_EQ(MallBulletins().size(), 1u);
    EXPECT_EQ(MallBulletins()[0].title, "kept");
    std::filesystem::create_directories(dir.path() / "dat");
    std::ofstream(dir.path() / "dat" / "BolkBulletin.dat", std::ios::binary) << "公告项目"_gbk << "\r\n1\tNew\tbody\r\n";
    mallbulletins::ReadBulletins();
    ASSERT_EQ(MallBulletins().size(), 1u);
    EXPECT_EQ(MallBulletins()[0].title, "New");
    EXPECT_EQ(MallBulletins()[0].lines, std::vector<std::string>{"body"});
    // The list outlives the test, so it is emptied by hand.
    MallBulletins().clear();
    SetRoots(oldData, oldProgram);
}

// ---- the marquee ----

class Marquee : public uitest::UiBench {
protected:
    // The clock starts at the same tick that the tests first pass to At, so the first step falls
    // due after 1250.
    Marquee() { FrameTick = 1000; }
    // Steps until the first item's scroll position changes; returns the ms it took, in steps of 10.
    std::vector<Tmirv_ImportantMes::Segment> At(uint32_t tick) { return line.DrawMarquee(tick); }
    Tmirv_ImportantMes line;
};

// The column of a text is its gap less the scroll position, so a gap of 29 needs 29 steps to bring
// the text to column 0.
TEST_F(Marquee, ANoticeEntersAtTheRightEdgeAndTakes29StepsToTheLeft) {
    line.AddNotice("Hi", 1);
    ASSERT_EQ(line.queue.front().gap, 29);
    uint32_t t = 1000;
    auto segments = At(t);
    EXPECT_TRUE(segments.empty());  // the text starts past the line's end
    // 251 ms is the smallest wait that passes the 250 ms limit, so one call makes one step. After
    // 28 steps the text stands at column 29 - 28 = 1.
    for (int step = 1; step < 29; ++step) {
        segments = At(t += 251);
        ASSERT_EQ(line.scrollPosition, step);
    }
    ASSERT_EQ(segments.size(), 1u);
    EXPECT_EQ(segments[0], (Tmirv_ImportantMes::Segment{1, "Hi", 1}));
    segments = At(t += 251);
    EXPECT_EQ(segments[0], (Tmirv_ImportantMes::Segment{0, "Hi", 1}));
    // Within 250 ms nothing moves.
    At(t + 250);
    EXPECT_EQ(line.scrollPosition, 29);
}

TEST_F(Marquee, ChineseStepsTwoBytesAfter500MsLatinOneAfter250) {
    // Pushed straight into the queue, the item has no gap before it and starts at the left edge,
    // so the first step already meets the Chinese character.
    line.queue.push_back({"中a"_gbk, 0, 0});
    line.lastStepTick = 1000;
    // 300 ms would be enough for a Latin letter but not for the two-byte character that is now at
    // the edge.
    At(1300);
    EXPECT_EQ(line.scrollPosition, 0);
    At(1501);
    EXPECT_EQ(line.scrollPosition, 2);
    // The position would become 2 + 1 = 3, the full length of the item, so the item leaves the
    // queue and the position starts again at 0.
    At(1752);
    EXPECT_TRUE(line.queue.empty());  // the Latin letter stepped after 251 ms and the item scrolled out
    EXPECT_EQ(line.scrollPosition, 0);
}

TEST_F(Marquee, WithoutNoticesTheEmptyStandingNoticeKeepsScrolling) {
    EXPECT_TRUE(At(1000).empty());
    ASSERT_EQ(line.queue.size(), 1u);
    EXPECT_EQ(line.queue.front().gap, 29);
    uint32_t t = 1000;
    // The item has no text, so its 29 blanks are its whole width and the last of these steps
    // removes it. Refilling the empty queue is left to the next draw.
    for (int step = 0; step < 29; ++step) EXPECT_TRUE(At(t += 251).empty());
    EXPECT_TRUE(line.queue.empty());
    At(t += 251);
    EXPECT_EQ(line.queue.size(), 1u);  // queued again
}

TEST_F(Marquee, ThreeShortNoticesShareTheLine) {
    line.AddNotice("aa", 0);
    line.AddNotice("bb", 1);
    line.AddNotice("cc", 2);
    // The first enters at the right edge; the others follow six blanks behind the one before.
    EXPECT_EQ(line.queue[0].gap, 29);
    EXPECT_EQ(line.queue[1].gap, 6);
    EXPECT_EQ(line.queue[2].gap, 6);
    line.scrollPosition = 20;
    // With the last step set to the tick being drawn no time has passed, so drawing leaves the
    // position chosen by hand as it is.
    line.lastStepTick = 5000;
    // The first text starts at 29 - 20 = 9. The next one follows after two letters and six blanks,
    // at 9 + 2 + 6 = 17, and the last at 17 + 2 + 6 = 25.
    EXPECT_EQ(At(5000), (std::vector<Tmirv_ImportantMes::Segment>{{9, "aa", 0}, {17, "bb", 1}, {25, "cc", 2}}));
    // Once the first has reached the left edge all three still show; near the end "cc" is cut whole.
    line.scrollPosition = 29;
    EXPECT_EQ(At(5000), (std::vector<Tmirv_ImportantMes::Segment>{{0, "aa", 0}, {8, "bb", 1}, {16, "cc", 2}}));
    line.scrollPosition = 22;
    EXPECT_EQ(At(5000), (std::vector<Tmirv_ImportantMes::Segment>{{7, "aa", 0}, {15, "bb", 1}, {23, "cc", 2}}));
    line.queue[2].text = "ccccccc";
    // Seven letters from column 23 would end at 30. The line ends at 29, so six of them remain.
    EXPECT_EQ(At(5000)[2], (Tmirv_ImportantMes::Segment{23, "cccccc", 2}));
}

// The sample is four bytes: one, two and one. Width 2 would split the middle character and gives
// just "a", while width 3 holds "a" and the whole character. Zero and negative widths give an
// empty text.
TEST(MarqueeCut, WholeCharactersOnly) {
    const std::string mixed = "a中b"_gbk;
    EXPECT_EQ(Tmirv_ImportantMes::CutToWidth(mixed, 4), mixed);
    EXPECT_EQ(Tmirv_ImportantMes::CutToWidth(mixed, 2), "a");
    EXPECT_EQ(Tmirv_ImportantMes::CutToWidth(mixed, 3), "a中"_gbk);
    EXPECT_EQ(Tmirv_ImportantMes::CutToWidth(mixed, 0), "");
    EXPECT_EQ(Tmirv_ImportantMes::CutToWidth(mixed, -3), "");
}

// ---- the windows over a bag ----

class WeaponWindows : public listtest::ListBench {
protected:
    WeaponWindows() {
        men->ownId = OwnId;
        // The own man has to be in the manager before the first use of Own(), which dereferences
        // the pointer it gets.
        men->AddMan(OwnId);
        Own().SetMap(9606);
        Own().SetX(1000);
        Own().SetY(1000);
        role->SetOwnId(OwnId);
        role->id = OwnId;
    }
    ~WeaponWindows() override {
        CloseFormLater(find<TDask_Bonus>());
        CloseFormLater(find<Trald_WeapPowerAdd>());
        CloseFormLater(find<TDask_Treasure>());
        // The closes requested above are carried out here, while the bench behind the windows
        // still exists.
        manager->ProcessQueues();
        TClrLearnPt::Release();
        // Both weapon tables are shared by the whole program; records left in them would count as
        // announced in the next test.
        TheAttributeWeapons().first.Clear();
        TheAttributeWeapons().second.Clear();
    }
    static constexpr int32_t OwnId = 4321;
    Tzor_Man& Own() { return *men->OwnCharacter(); }
    // Fills a slot directly and keeps the page's totals in step with it. Use it once per slot,
    // since the count rises with every call. Length is one past the highest slot used: slot 4
    // makes it at least 5.
    void Put(int32_t page, int32_t slot, uint16_t item, uint16_t value = 0, uint8_t uses = 0, uint8_t state = 0) {
        role->Slot(page, slot) = InventorySlot{item, value, uses, 1, state, 0};
        BagPage& p = role->Page(page);
        ++p.count;
        p.length = std::max(p.length, slot + 1);
    }
    // Returns just the messages that the step added, by skipping as many as were queued before.
    // The step must therefore not drain the queue.
    std::vector<std::string> Sent(const std::function<void()>& step) {
        const size_t before = Queued().size();
        step();
        const auto all = Queued();
        return {all.begin() + static_cast<std::ptrdiff_t>(before), all.end()};
    }
    // Gives an empty text when there is no notice, so comparing with an empty text also tests for
    // silence.
    std::string LastNotice() const { return notes->notices.empty() ? std::string() : U(notes->notices.back().text); }
    // Writes one announced weapon, low byte first: the value at bytes 0 and 1, the item at bytes 6
    // and 7. Value 0x1234 becomes 34 12 and item 11182, which is 0x2BAE, becomes AE 2B.
    void Announce(size_t place, uint16_t value, uint16_t item) {
        std::string& r = TheAttributeWeapons().second.MutableRecord(place);
        r[0] = static_cast<char>(value & 0xFF), r[1] = static_cast<char>(value >> 8);
        r[6] = static_cast<char>(item & 0xFF), r[7] = static_cast<char>(item >> 8);
    }
    Made<Tzor_ManManager> men;
};

// ---- weapon upgrade ----

TEST_F(WeaponWindows, WeaponUpgradeOffersTheMapsWeaponsAndTheCrystals) {
    int32_t slot = 0;
    // Five neighbouring numbers of each weapon go into the bag, but on map 9606 just the third is
    // expected in the grid, for example 11180 + 2 = 11182.
    for (uint16_t first : {11180, 12181, 13105, 14095, 15119, 18120})
        for (uint16_t k = 0; k < 5; ++k) Put(1, slot++, static_cast<uint16_t>(first + k), 7);
    Put(1, slot++, 1003);
    Put(4, 0, 44076);
    Put(4, 1, 44086);
    Put(4, 2, 44087);
    auto& w = FormInstance<Trald_WeapPowerAdd>();
    w.Show();
    std::vector<uint16_t> weapons, crystals;
    for (const auto& c : w.bagGrid->CellLists[0])
        if (c.Item) weapons.push_back(c.Item);
    // Bag page 4 is shown by list 3, since the lists count from 0. Item 44086 is still taken as a
    // crystal and 44087 no longer is.
    for (const auto& c : w.bagGrid->CellLists[3])
        if (c.Item) crystals.push_back(c.Item);
    EXPECT_EQ(weapons, (std::vector<uint16_t>{11182, 12183, 13107, 14097, 15121, 18122}));
    EXPECT_EQ(crystals, (std::vector<uint16_t>{44076, 44086}));
    EXPECT_TRUE(w.bagGrid->CellLists[1].empty());
}

TEST_F(WeaponWindows, WeaponUpgradeDropsAndRequest) {
    auto& w = FormInstance<Trald_WeapPowerAdd>();
    w.Show();
    Announce(3, 0x1234, 11182);
    // Not an ancient weapon, or shown from the fourth tab: the notice; not announced: refused silently.
    EXPECT_FALSE(w.CheckWeaponDrop(44076, 0, 0));
    EXPECT_EQ(LastNotice(), "请挑选上古武器");
    notes->notices.clear();
    // The value is one off the announced 0x1234. Item and value must both match the announcement.
    EXPECT_FALSE(w.CheckWeaponDrop(11182, 0x1235, 0));
    EXPECT_TRUE(notes->notices.empty());
    // The same weapon and value that are accepted below are refused here, so the tab alone
    // decides.
    w.bagGrid->id = 3;
    EXPECT_FALSE(w.CheckWeaponDrop(11182, 0x1234, 0));
    EXPECT_EQ(LastNotice(), "请挑选上古武器");
    w.bagGrid->id = 0;
    EXPECT_TRUE(w.CheckWeaponDrop(11182, 0x1234, 9));
    EXPECT_FALSE(w.CheckCrystalDrop(11182, 0, 0));
    EXPECT_EQ(LastNotice(), "请放入属性水晶");
    EXPECT_TRUE(w.CheckCrystalDrop(44080, 3, 1));
    // Dragging the weapon back clears it; OK with the crystal alone sends nothing and closes.
    EXPECT_TRUE(w.CheckBagDrop(11182));
    EXPECT_EQ(w.weapon.item, 0);
    EXPECT_TRUE(Sent([&] { w.Confirm(); }).empty());
    EXPECT_EQ(find<Trald_WeapPowerAdd>(), nullptr);
    // The closed window is already out of reach of find, but its removal has to finish before a
    // new one is opened.
    manager->ProcessQueues();

    auto& again = FormInstance<Trald_WeapPowerAdd>();
    again.Show();
    ASSERT_TRUE(again.CheckWeaponDrop(11182, 0x1234, 9));
    ASSERT_TRUE(again.CheckCrystalDrop(44080, 3, 1));
    // After the two code bytes come the weapon's value and the crystal's item number, low byte
    // first: 0x1234 as 34 12 and 44080, which is 0xAC30, as 30 AC. The weapon's own item number is
    // not sent.
    EXPECT_EQ(Sent([&] { again.Confirm(); }), std::vector<std::string>{Bytes({49, 114, 0x34, 0x12, 0x30, 0xAC})});
}

TEST_F(WeaponWindows, WeaponUpgradeCellsTakeDragsFromTheBagGridAndGiveThemBack) {
    Put(1, 0, 11182, 0x1234, 9);
    Put(4, 0, 44080, 3, 1);
    Announce(1, 0x1234, 11182);
    auto& w = FormInstance<Trald_WeapPowerAdd>();
    w.Show();
    Frame(0, 0);  // the cells learn what they show
    TDask_GridImage* bagCell = w.bagGrid->CellImages[0][0];
    TDask_GridImage* weaponCell = w.weaponCell->CellImages[0][0];
    w.bagGrid->HandleDrop(bagCell, weaponCell);
    EXPECT_EQ(w.weapon.item, 11182);
    EXPECT_EQ(w.weapon.value, 0x1234);
    ASSERT_NE(w.weaponCell->CellAt(0, 0), nullptr);
    EXPECT_EQ(w.weaponCell->CellAt(0, 0)->Item, 11182);
    // Back onto the bag grid: the choice and the cell are emptied.
    Frame(0, 0);
    w.weaponCell->HandleDrop(weaponCell, w.bagGrid->CellImages[1][0]);
    EXPECT_EQ(w.weapon.item, 0);
    // An emptied cell still exists and carries item 0, so emptiness is read from the item and not
    // from a null pointer.
    EXPECT_EQ(w.weaponCell->CellAt(0, 0)->Item, 0);
}

// ---- learning points ----

TEST_F(WeaponWindows, LearningPointsNeedAnItemOnTheThirdPage) {
    // This item lies on page 2 and does not count, so the window finds nothing to convert.
    Put(2, 0, 58182);
    EXPECT_TRUE(Sent([] {
                    TClrLearnPt::Open();
                    TClrLearnPt::Release();
                }).empty());
    EXPECT_EQ(LastNotice(), "未持有该道具");
    EXPECT_FALSE(ask->visible);
    Put(3, 4, 63524);
    TClrLearnPt::Open();
    EXPECT_EQ(find<TClrLearnPt>()->counts, (std::array<int32_t, 3>{0, 0, 1}));
    // The question outlives the window: its OK still sends the request after the release.
    TClrLearnPt::Release();
    EXPECT_EQ(find<TClrLearnPt>(), nullptr);
    ASSERT_TRUE(ask->visible);
    EXPECT_EQ(Sent([&] { ask->OKClick(); }), std::vector<std::string>{Bytes({165, 1})});
    EXPECT_EQ(LastNotice(), "开始转换");
    TClrLearnPt::Open();
    TClrLearnPt::Release();
    EXPECT_TRUE(Sent([&] { ask->CancelClick(); }).empty());
    EXPECT_EQ(LastNotice(), "取消转换");
}

// ---- treasure map ----

TEST_F(WeaponWindows, TreasureSpotReachAndRequests) {
    Own().SetMap(9806);
    // One step too far on one axis is enough to lose the question in the text and the request on
    // OK.
    Own().SetX(8736 + 201);
    Own().SetY(2304);
    auto& far = FormInstance<TDask_Treasure>();
    far.ShowTreasureSpot(9806, 8736, 2304, 0);
    EXPECT_EQ(far.seaArea, 6);
    EXPECT_EQ(U(far.text), "宝藏深藏于「第6海域」，座标：(8736_2304) ");
    EXPECT_TRUE(Sent([&] { far.Confirm(); }).empty());
    manager->ProcessQueues();

    Own().SetX(8736 + 200);
    // Each axis is measured by itself. Here both are exactly 200 away and the spot is in reach,
    // although the straight distance is about 283.
    Own().SetY(2304 - 200);
    auto& near = FormInstance<TDask_Treasure>();
    near.ShowTreasureSpot(9806, 8736, 2304, 0);
    EXPECT_EQ(U(near.text), "宝藏深藏于「第6海域」，座标：(8736_2304) ，你现在要挖宝吗？");
    // The dig repeats the pending map item (what the bag's use of the map recorded).
    const auto dig = Sent([&] { near.Confirm(); });
    ASSERT_EQ(dig.size(), 1u);
    EXPECT_EQ(dig[0].substr(0, 2), Bytes({152, 9}));
    // Five more bytes follow the two codes; their content is not checked here.
    EXPECT_EQ(dig[0].size(), 7u);
    manager->ProcessQueues();
    Made<Tzor_ControlEvents> events;
    events->commandSwitches[TDask_Treasure::WorshipSwitch] = 1;  // 169/183 with 1
    OpenTreasureMapItem(-4);
    ASSERT_NE(find<TDask_Treasure>(), nullptr);
    EXPECT_EQ(find<TDask_Treasure>()->kind, 1);
    EXPECT_EQ(Tzor_ItemUse::State().rememberedSlot, 0);  // a negative slot counts as 0
    EXPECT_TRUE(U(find<TDask_Treasure>()->text).ends_with("，你现在要祭拜澜公吗？"));
    // A second map while one is open does nothing.
    OpenTreasureMapItem(5);
    EXPECT_EQ(Tzor_ItemUse::State().rememberedSlot, 0);
    // The item-use state is shared by the whole program, so it is reset for later tests.
    Tzor_ItemUse::State() = ItemUseState{};
}

// ---- bonus window ----

TEST(BonusRules, ReferrerCodes) {
    // A good code has ten characters: one of the known two-letter prefixes in upper or lower case,
    // then eight digits that are read as a decimal number, so HK00001234 gives 1234. A wrong
    // length gets its own notice; a wrong prefix, a letter or a sign among the digits gets the
    // other.
    struct Case {
        const char* code;
        int32_t id;
        const char* refusal;
    } cases[] = {
        {"HK00001234", 1234, ""},         {"hk12345678", 12345678, ""}, {"Td00000007", 7, ""},
        {"sh00000001", 1, ""},            {"Sc00000002", 2, ""},        {"jF00000003", 3, ""},
        {"GN12345678", 0, "请正确输入帐号"}, {"TD1234567X", 0, "请正确输入帐号"}, {"TD-1234567", 0, "请正确输入帐号"},
        {"TD1234567", 0, "请填完整十码"},  {"TD123456789", 0, "请填完整十码"}, {"", 0, "请填完整十码"},
    };
    for (const Case& c : cases) {
        // Starts empty for each code, so an accepted code must also leave it empty.
        std::string refusal;
        EXPECT_EQ(bonusrules::ReferrerId(c.code, refusal), c.id) << c.code;
        EXPECT_EQ(U(refusal), c.refusal) << c.code;
    }
}

// Modes 5, 6 and 7 lead to sub codes 100, 101 and 102. In mode 6 the value is the row plus 2, so
// row 1 gives 3; in the other two it is the row itself. A mode or row outside the table gives
// zeros.
TEST(BonusRules, RewardExchangeCodes) {
    struct Case {
        uint8_t mode;
        int32_t row;
        uint8_t sub, value;
    } cases[] = {{5, 1, 100, 1}, {5, 4, 100, 4}, {6, 1, 101, 3}, {6, 3, 101, 5}, {7, 2, 102, 2}, {4, 1, 0, 0}, {5, 5, 0, 0}};
    for (const Case& c : cases) {
        const auto e = bonusrules::ExchangeOf(c.mode, c.row);
        // The mode is a uint8_t and would be printed as a character without the cast.
        EXPECT_EQ(e.subCode, c.sub) << int(c.mode) << " " << c.row;
        EXPECT_EQ(e.value, c.value) << int(c.mode) << " " << c.row;
    }
}

TEST_F(WeaponWindows, ReferrerAccountAnswers) {
    // Opens a fresh window and hands it the typed account directly, without going through the
    // input box.
    const auto answer = [&](const std::string& code) {
        OpenBonusWindow(1, {}, false);
        return Sent([&] { find<TDask_Bonus>()->OnReferrerAccount(true, code); });
    };
    // The prefix is checked but not sent; the number 99 goes out as four bytes, low byte first.
    EXPECT_EQ(answer("sc00000099"), std::vector<std::string>{Bytes({138, 16, 99, 0, 0, 0})});
    EXPECT_EQ(find<TDask_Bonus>(), nullptr);
    manager->ProcessQueues();
    // The digits give 4321, which is the player's own id.
    EXPECT_TRUE(answer("TD00004321").empty());
    EXPECT_EQ(LastNotice(), "介绍人不能是自己");
    manager->ProcessQueues();
    EXPECT_TRUE(answer("GN00000099").empty());
    EXPECT_EQ(LastNotice(), "请正确输入帐号");
}

TEST_F(WeaponWindows, ReferrerNameIsConfirmedOrAskedAgain) {
    OpenBonusWindow(1, {}, false);
    auto* w = find<TDask_Bonus>();
    w->OnReferrerName(true, "Master");
    EXPECT_EQ(U(ask->prompt), "确定推荐「Master」？");
    ask->CancelClick();
    EXPECT_TRUE(input->visible);  // asked again
    input->editor->SetText("Master");
    input->OK();
    // The explicit length counts two code bytes and six letters. The second escape ends before the
    // M, which is not a hexadecimal digit.
    EXPECT_EQ(Sent([&] { ask->OKClick(); }), std::vector<std::string>{std::string("\x31\x3CMaster", 8)});
    EXPECT_EQ(find<TDask_Bonus>(), nullptr);
}

class BonusActions : public WeaponWindows {
protected:
    BonusActions() {
        table->SetRecord(4, listtest::ItemRecord(Stone, "Stone", 1, 5));
        // The final 8 is what sets this item apart from Stone: it makes the item one that cannot
        // be dropped.
        table->SetRecord(5, listtest::ItemRecord(Relic, "Relic", 1, 5, 8));
        // Records set in the table are found by item number once the index is built again.
        table->BuildIndex();
        bag->SetVisible(false);
    }
    // Runs before the bag member is destroyed, so windows waiting to close are finished while the
    // bag still exists.
    ~BonusActions() override { manager->ProcessQueues(); }
    // Imitates picking an item in the bag: the window works on what the bag remembers and on its
    // page, here 1. The text holds the name and the range on either side of "#@#", and the prompts
    // put them in separate places.
    void Choose(uint16_t item, uint16_t value, uint8_t uses, int32_t held) {
        bag->rememberedItem = item;
        bag->rememberedValue = static_cast<int16_t>(value);
        bag->rememberedUses = uses;
        bag->id = 1;
        OpenBonusWindow(4, "Name#@#(1.." + std::to_string(held) + ")");
    }
    void Count(int32_t n) {
        input->editor->SetText(std::to_string(n));
        input->OK();
    }
    static constexpr uint16_t Stone = 1010, Relic = 1011;
    Made<Tzor_ItemForm> bag;
};

TEST_F(BonusActions, DiscardCounts) {
    for (int32_t i = 0; i < 60; ++i) Put(1, i, Stone, 1, 5);
    Choose(Stone, 1, 5, 60);
    EXPECT_EQ(find<TDask_Bonus>()->heldCount, 60);
    find<TDask_Bonus>()->ChooseRow(2);
    EXPECT_EQ(U(input->prompt), "请输入要丢弃「Name」物品的数量(1..60)");
    // 60 are held, so it is the limit of 50 per request that refuses 51.
    EXPECT_TRUE(Sent([&] { Count(51); }).empty());
    EXPECT_EQ(LastNotice(), "一次最多只能丢弃50个");
    manager->ProcessQueues();

    Choose(Stone, 1, 5, 60);
    find<TDask_Bonus>()->ChooseRow(2);
    const auto sent = Sent([&] { Count(50); });
    ASSERT_EQ(sent.size(), 1u);
    // One type byte and nine bytes for each piece make 451 bytes. An entry begins with item
    // 0x03F2, value 1 and uses 5; its last four bytes are not checked.
    ASSERT_EQ(sent[0].size(), 1u + 50 * 9);
    EXPECT_EQ(sent[0][0], char(13));
    EXPECT_EQ(sent[0].substr(1, 5), Bytes({0xF2, 3, 1, 0, 5}));
    EXPECT_EQ(role->Page(1).count, 60);  // the bag changes when the server answers
}

TEST_F(BonusActions, RecyclingGroupsTheSlotsAndRemovesThemAtThePress) {
    // Five of one kind in three places of the page, two of another value, one of another item.
    for (int32_t i : {0, 3, 7, 8, 12}) Put(1, i, Stone, 1, 5);
    Put(1, 4, Stone, 2, 5);
    Put(1, 5, Stone, 2, 5, 4);
    Put(1, 6, 1003, 1, 5);
    Choose(Stone, 1, 5, 7);
    find<TDask_Bonus>()->ChooseRow(3);
    Count(6);
    EXPECT_EQ(U(ask->prompt), "确定要系统回收「Name」物品6个");
    const auto sent = Sent([&] { ask->OKClick(); });
    // Pieces that share item, value and uses are sent as one group with a two-byte count, wherever
    // they lie on the page. The six asked for become five of value 1 and one of value 2.
    EXPECT_EQ(sent, std::vector<std::string>{Bytes({153, '#', 0xF2, 3, 1, 0, 5, 5, 0, 0xF2, 3, 2, 0, 5, 1, 0})});
    // Eight slots were filled and six are gone without any answer from the server.
    EXPECT_EQ(role->Page(1).count, 2);  // one of value 2 and the other item stay
    EXPECT_EQ(find<TDask_Bonus>(), nullptr);
}

TEST_F(BonusActions, RefusalsCloseTheWindow) {
    Put(1, 0, Relic, 0, 5);
    Choose(Relic, 0, 5, 1);
    EXPECT_TRUE(Sent([&] { find<TDask_Bonus>()->ChooseRow(2); }).empty());
    EXPECT_EQ(LastNotice(), "此物品无法丢弃");
    EXPECT_EQ(find<TDask_Bonus>(), nullptr);
    manager->ProcessQueues();
    // An item off the special list goes neither to the ground nor to the recycling.
    Choose(Relic, 0, 5, 1);
    EXPECT_TRUE(Sent([&] { find<TDask_Bonus>()->ChooseRow(3); }).empty());
    EXPECT_EQ(LastNotice(), "此物品无法丢弃");
    EXPECT_FALSE(input->visible);
}

// A listed item of a kind that cannot be dropped may still be recycled; once the server put the transport
// in masked mode (169/195) the sect weapons are off the list, the other listed items stay on it.
TEST_F(BonusActions, ListedItemsOfAnUndroppableKindMayBeRecycled) {
    constexpr uint16_t SectWeapon = 11180, Token = 58494;
    // Both items carry the same 8 as Relic, so neither can be dropped and being on the list is
    // what decides.
    table->SetRecord(6, listtest::ItemRecord(SectWeapon, "Blade", 1, 5, 8));
    table->SetRecord(7, listtest::ItemRecord(Token, "Token", 1, 5, 8));
    table->BuildIndex();
    Put(1, 0, SectWeapon, 0, 5);
    Put(1, 1, Token, 0, 5);
    // Tells whether the window went on to ask for an amount without a notice. It then hides the
    // input and closes the window by hand, so the next call does not see leftovers of this one.
    const auto recycles = [&](uint16_t item) {
        manager->ProcessQueues();
        // Cleared before the attempt and not after it, so the caller can still read the notice of
        // a refusal.
        notes->notices.clear();
        Choose(item, 0, 5, 1);
        find<TDask_Bonus>()->ChooseRow(3);
        const bool asked = input->visible && LastNotice().empty();
        input->visible = false;
        CloseFormLater(find<TDask_Bonus>());
        return asked;
    };
    EXPECT_TRUE(recycles(SectWeapon));
    EXPECT_TRUE(recycles(Token));
    RouteMessage(169, Bytes({195}));
    EXPECT_FALSE(recycles(SectWeapon));
    EXPECT_EQ(LastNotice(), "此物品无法丢弃");
    EXPECT_TRUE(recycles(Token));
}

TEST_F(WeaponWindows, RewardListExchangeAndRedemption) {
    OpenBonusWindow(6, {});
    auto* w = find<TDask_Bonus>();
    ASSERT_EQ(w->rows.size(), 3u);
    w->ChooseRow(2);
    EXPECT_EQ(U(ask->prompt), "确定要换『勇闯侠客岛-求救信号弹一枚+飞影马一匹_(一经按下「确认」后,恕无法退换宝物)");
    // Mode 6 gives sub code 101, and row 2 gives the value 2 + 2 = 4.
    EXPECT_EQ(Sent([&] { ask->OKClick(); }), std::vector<std::string>{Bytes({152, 101, 4})});
    manager->ProcessQueues();
    OpenBonusWindow(1, {});
    find<TDask_Bonus>()->ChooseRow(2);
    // Row 2 of mode 1 leads on to another window; it is there in mode 2 once the queues have run.
    manager->ProcessQueues();
    ASSERT_NE(find<TDask_Bonus>(), nullptr);
    EXPECT_EQ(find<TDask_Bonus>()->mode, 2);
    find<TDask_Bonus>()->ChooseRow(3);
    EXPECT_EQ(U(ask->prompt), "你已确定选择兑换 C 選項");
    // Here the row number itself is sent, and the prompt names row 3 by the third letter, C.
    EXPECT_EQ(Sent([&] { ask->OKClick(); }), std::vector<std::string>{Bytes({138, 17, 3})});
}

}  // namespace
