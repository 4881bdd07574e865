// The headquarters building menu, the necklace upgrade, the holy beast window and the two feeding
// windows: what each line or button sends, the refusals, and the beast's bar and figure.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../ui/ui_fixture.h"
#include "account/zor_textinput.h"
#include "base/bytes.h"
#include "base/frametick.h"
#include "base/gbk.h"
#include "base/global.h"
#include "featurewin/hq_building_menu.h"
#include "world/org_state.h"
#include "world/zor_directory.h"
#include "featurewin/rald_holygrowitem.h"
#include "featurewin/rald_newholy.h"
#include "featurewin/rald_zonecompound.h"
#include "itemwin/dask_grid.h"
#include "net/msgsender.h"
#include "player/zor_items.h"
#include "player/zor_role.h"
#include "support/captured_notices.h"
#include "support/table_writer.h"
#include "support/wire_fake_socket.h"
#include "support/byte_list.h"
#include "ui/zor_edit.h"
#include "ui/zor_menuhandler.h"
#include "world/zor_manmanager.h"

namespace {

// The beastRecord hook answers from records, indexed 0 to 8 by headquarters id, so a test sets up
// a beast by writing its entry. The order of the members matters: commute needs link, and view
// needs commute.
struct HqWindows : ::testing::Test {
    uitest::RecordingPainter painter;
    WireFakeLink link;
    Made<Tzor_Commute> commute{link.Factory()};
    Made<Tzor_MsgSender> sender;
    Made<Tzor_Role> role;
    Made<Tzor_ManManager> men;
    Made<Tzor_MenuHandler> manager;
    Made<Tzor_ItemTable> items;
    Made<Tzor_TextInputForm> input;
    Tzor_CommuteTestView view{*commute};
    CapturedNotices notes{CapturedNotices::Keep::Utf8};
    HqBeastRecord records[9]{};
    Made<Tzor_OrgManager> orgs;
    // The own seat in the own organisation: seat 1 leads (rank 1), seat 2 is of rank 2.
    void SeatRank(int32_t rank) {
        // The organisation must have been added already, as the constructor does before its
        // SeatRank(2).
        Tzor_Organization& org = *orgs->GetOrg(orgs->IndexOfId(OrgId));
        // The seat that does not match is cleared with 0, so id 77 never sits in both; a rank
        // other than 1 or 2 leaves both empty.
        org.memberIds[0] = rank == 1 ? 77 : 0;
        org.memberIds[1] = rank == 2 ? 77 : 0;
    }
    static constexpr uint16_t OrgId = 5;

    HqWindows() {
        // The number form is handed to the manager and hidden; AskCount later puts its prompt into
        // it.
        manager->AddForm(&*input);
        input->SetVisible(false);
        men->ownId = 77;
        men->GetMan(men->AddMan(77))->mapNumber = 9603;
        auto& h = TheHqMenuHooks();
        // The hook captures the fixture, which is why the destructor replaces the whole hook set
        // before the fixture goes.
        h.beastRecord = [this](int32_t id) { return records[id]; };
        ResetOrgState();
        role->id = 77;
        role->SetOrganizationId(OrgId);
        orgs->AddOrg(OrgId);
        SeatRank(2);
    }
    ~HqWindows() override {
        for (auto* w : std::initializer_list<Tzor_GrBasic*>{find<Trald_ZoneCompound_Pop>(), find<Trald_ZoneCompound>(),
                                                            find<Trald_NewHoly>(), find<Trald_HolyGrowItem>(),
                                                            find<TInputEditForm>()})
            if (w) {
                manager->RemoveForm(w);
                delete w;
            }
        // The form belongs to its Made member, so it is taken out of the manager but not deleted,
        // unlike the windows above.
        manager->RemoveForm(&*input);
        manager->ProcessQueues();
        TheHqMenuHooks() = HqMenuHooks{};
        ResetOrgState();
    }
    void OnMap(int32_t map) { men->OwnCharacter()->mapNumber = map; }
    std::vector<std::string> Sent() { return view.TakeOutgoing(); }
    Trald_ZoneCompound_Pop& Menu() {
        // Opens a menu when none is up, so Press can be used again after a line that closed it.
        if (!find<Trald_ZoneCompound_Pop>()) {
            EXPECT_TRUE(Trald_ZoneCompound_Pop::OpenForBuilding(94));
        }
        return *find<Trald_ZoneCompound_Pop>();
    }
    // A press in the middle of line 1..6 of the open menu.
    void Press(int32_t line) {
        auto& m = Menu();
        m.MouseDown(0, m.left + 30, m.top + 50 + 25 * (line - 1));
        manager->ProcessQueues();
    }
    void PutInPage(int32_t page, std::initializer_list<InventorySlot> slots) {
        BagPage& p = role->Page(page);
        int32_t i = 0;
        // An empty slot in the list counts like a filled one. Slots past the new list keep their
        // old contents; the length and count set below mark where the page ends.
        for (const InventorySlot& s : slots) p.slots[static_cast<size_t>(i++)] = s;
        p.length = p.count = i;
    }
    void AddFeedItem(uint16_t number, int32_t effectCode) {
        auto record = fixtures::MakeItem(number, "bun", 34);
        record.effectCode = effectCode;
        // Records are indexed from 40000, so item 45001 goes to record 5001.
        items->SetRecord(number - 40000, fixtures::ItemRecordBytes(record));
    }
};

// ---- the building menu ----

TEST_F(HqWindows, MenuOpensOnlyForServiceBuildingsAndOnlyOnce) {
    for (int32_t kind : {92, 98, 159, 163}) EXPECT_FALSE(Trald_ZoneCompound_Pop::OpenForBuilding(kind)) << kind;
    EXPECT_TRUE(Trald_ZoneCompound_Pop::OpenForBuilding(161));
    EXPECT_EQ(find<Trald_ZoneCompound_Pop>()->buildingKind, 161);
    EXPECT_EQ(manager->modalWindow, find<Trald_ZoneCompound_Pop>());
    // Refused because the menu of 161 is still open. It is closed and the queues are run before
    // the last attempt, so that refusal is due to the feeding window.
    EXPECT_FALSE(Trald_ZoneCompound_Pop::OpenForBuilding(93));
    find<Trald_ZoneCompound_Pop>()->Close();
    manager->ProcessQueues();
    Trald_HolyGrowItem::Open();
    EXPECT_FALSE(Trald_ZoneCompound_Pop::OpenForBuilding(93));  // not while feeding
}

TEST_F(HqWindows, MenuLineBoxesAndAClickOnNoLineCloses) {
    auto& m = Menu();
    EXPECT_EQ(m.LineAt(m.left + 18, m.top + 42), 1);
    EXPECT_EQ(m.LineAt(m.left + 18, m.top + 60), 1);
    EXPECT_EQ(m.LineAt(m.left + 18, m.top + 61), 0);  // between lines 1 and 2
    EXPECT_EQ(m.LineAt(m.left + 18, m.top + 67), 2);
    // A line's box ends at 12 pixels per byte counted from the window's left.
    EXPECT_EQ(m.LineAt(m.left + 12 * 11 - 1, m.top + 70), 2);  // "2. 升级装备": 11 bytes
    // 12 * 11 is 132: offset 131 is still on the line, 132 is off it. The bytes are those of the
    // GBK text, three for "2. " and two for each of the four characters.
    EXPECT_EQ(m.LineAt(m.left + 12 * 11, m.top + 70), 0);
    m.MouseDown(0, m.left + 30, m.top + 63);
    manager->ProcessQueues();
    EXPECT_EQ(find<Trald_ZoneCompound_Pop>(), nullptr);
    EXPECT_TRUE(Sent().empty());
}

TEST_F(HqWindows, BeastUpgradeIsTheLeadersAndKeepsTheMenu) {
    SeatRank(1);
    Press(3);
    EXPECT_EQ(Sent(), std::vector<std::string>{fixtures::ByteList({155, 31, 3})});
    EXPECT_NE(find<Trald_ZoneCompound_Pop>(), nullptr);
    // Without the lead the same press gives a notice and closes the menu, which had stayed open
    // after the request.
    SeatRank(2);
    Press(3);
    EXPECT_TRUE(Sent().empty());
    EXPECT_EQ(notes.texts.back(), "您不是帮主,无法使用此指令");
    EXPECT_EQ(find<Trald_ZoneCompound_Pop>(), nullptr);
}

TEST_F(HqWindows, HolyBeastLineUsesTheHeadquartersOfTheMap) {
    // Map 9603 is headquarters 3: not upgraded, then upgraded.
    Press(4);
    // records[3] is still all zero here, which counts as not upgraded.
    EXPECT_EQ(notes.texts.back(), "圣兽尚未升级");
    EXPECT_TRUE(Sent().empty());
    EXPECT_EQ(find<Trald_ZoneCompound_Pop>(), nullptr);
    // Level 2, 3250 experience and figure 44022. The refusal closed the menu, so the next Press
    // opens a fresh one.
    records[3] = {1, 2, 3250, 44022};
    Press(4);
    EXPECT_EQ(Sent(), std::vector<std::string>{fixtures::ByteList({155, 33})});
    auto* beast = find<Trald_NewHoly>();
    ASSERT_NE(beast, nullptr);
    EXPECT_EQ(beast->headquartersId, 3);
    EXPECT_EQ(beast->experienceShown, 3250);
    EXPECT_EQ(beast->frameInterval, 200);
    EXPECT_EQ(find<Trald_ZoneCompound_Pop>(), nullptr);
    // Off the headquarters maps the line does nothing and the menu stays.
    OnMap(9614);
    Press(4);
    EXPECT_TRUE(Sent().empty());
    EXPECT_NE(find<Trald_ZoneCompound_Pop>(), nullptr);
}

// Which rings count depends on the beast's level: on map 9611 ring 23104 does not block the
// request at level 5 but does at level 4, while 23107 blocks it at level 5. The menu closes in
// each case, sent or not.
TEST_F(HqWindows, RingLineLooksUpTheRingsOfTheBeastLevel) {
    struct Case {
        const char* name;
        int32_t map;
        uint8_t level;
        uint16_t held;
        bool sent;
        const char* notice;
    };
    const Case cases[] = {
        {"map 9603 is not a building map", 9603, 5, 0, false, ""},
        {"level 5 looks up only the single ring", 9611, 5, 23104, true, ""},
        {"level 5 ring held", 9611, 5, 23107, false, "已领过总坛戒指"},
        {"lower levels look up both", 9611, 4, 23104, false, "已领过总坛戒指"},
        {"nothing held", 9606, 3, 0, true, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        notes.texts.clear();
        OnMap(c.map);
        // The entry is the map number less 9605: 9611 gives 6 and 9606 gives 1. Map 9603 would
        // give -2 and is held at 0 to stay inside the array.
        records[c.map - 9605 > 0 ? c.map - 9605 : 0].level = c.level;
        PutInPage(1, {InventorySlot{c.held, 0, 1, 1, 0}});
        Press(5);
        EXPECT_EQ(Sent(), c.sent ? std::vector<std::string>{fixtures::ByteList({148, 20})} : std::vector<std::string>{});
        EXPECT_EQ(notes.texts.empty() ? "" : notes.texts.back(), std::string(c.notice));
        EXPECT_EQ(find<Trald_ZoneCompound_Pop>(), nullptr);
    }
    // During a battle the line only closes the menu.
    TheHqMenuHooks().battleRunning = [] { return true; };
    // Map 9606 and level 3 are left over from the last case, which did send with no ring held, so
    // the silence here comes from the battle.
    PutInPage(1, {});
    Press(5);
    EXPECT_TRUE(Sent().empty());
    EXPECT_EQ(find<Trald_ZoneCompound_Pop>(), nullptr);
}

// ---- the necklace upgrade ----

TEST_F(HqWindows, NecklaceAndStoneByMap) {
    // Maps can share a pair, as 9601 does with 9606 and 9603 with 9608. The stone's number is the
    // necklace's plus 20003 in each pair, and a map without one gives 0 for both.
    const std::tuple<int32_t, uint16_t, uint16_t> cases[] = {
        {9601, 24034, 44037}, {9606, 24034, 44037}, {9603, 24036, 44039}, {9608, 24036, 44039},
        {9605, 24038, 44041}, {9611, 24038, 44041}, {9613, 24038, 44041}, {9614, 0, 0}, {9600, 0, 0}};
    for (const auto& [map, necklace, stone] : cases)
        EXPECT_EQ(Trald_ZoneCompound::NecklaceAndStoneOf(map), std::pair(necklace, stone)) << map;
}

TEST_F(HqWindows, NecklaceListShowsTheMapsPairAndConfirmSendsBoth) {
    OnMap(9612);
    // Map 9612 calls for 24038 and 44041; the 24036, the empty slot and the 44039 are there to be
    // left out.
    PutInPage(2, {{24036, 1, 1, 1, 0}, {24038, 7, 2, 1, 0}, {}, {24038, 8, 3, 1, 0}});
    PutInPage(4, {{44041, 5, 1, 1, 0}, {44039, 5, 1, 1, 0}});
    auto& w = Trald_ZoneCompound::Open();
    EXPECT_EQ(manager->modalWindow, &w);
    ASSERT_EQ(w.bagList->CellLists.size(), 4u);
    EXPECT_EQ(w.bagList->CellLists[0].size(), 1u);
    // Four slots give four cells: a slot that is not shown keeps its place as a blank cell.
    EXPECT_EQ(w.bagList->CellLists[1].size(), 4u);
    std::vector<uint16_t> shown;
    for (const auto& list : w.bagList->CellLists)
        for (const auto& c : list)
            if (c.Item) shown.push_back(c.Item);
    EXPECT_EQ(shown, (std::vector<uint16_t>{24038, 24038, 44041}));

    // Any headquarters' necklace fits the slot; anything else is refused.
    EXPECT_FALSE(w.AcceptNecklace(44041, 0, 1));
    EXPECT_EQ(notes.texts.back(), "属性不合");
    EXPECT_FALSE(w.AcceptStone(24038, 0, 1));
    EXPECT_TRUE(w.AcceptNecklace(24034, 0x0102, 3));
    EXPECT_TRUE(w.AcceptStone(44041, 0x0506, 9));
    // Dropping the necklace back empties only its slot.
    *w.necklaceSlot->CellAt(0, 0) = {24034, 0x0102, 3, 0, 1, 1, 2};
    *w.stoneSlot->CellAt(0, 0) = {44041, 0x0506, 9, 0, 1, 1, 3};
    // The item number tells which slot to empty. The two cells were filled by hand just above, so
    // that one can be seen to clear and the other to stay.
    EXPECT_TRUE(w.AcceptBackInList(24034));
    EXPECT_EQ(w.necklace.item, 0);
    EXPECT_EQ(w.necklaceSlot->CellAt(0, 0)->Item, 0);
    EXPECT_EQ(w.stoneSlot->CellAt(0, 0)->Item, 44041);
    w.Confirm();  // a slot is empty: closes without a request
    manager->ProcessQueues();
    EXPECT_TRUE(Sent().empty());
    EXPECT_EQ(find<Trald_ZoneCompound>(), nullptr);

    auto& again = Trald_ZoneCompound::Open();
    again.AcceptNecklace(24038, 0x0102, 3);
    again.AcceptStone(44041, 0x0506, 9);
    again.Confirm();
    manager->ProcessQueues();
    // 24038 goes as E6 5D with the low byte first, 0x0102 as 2, 1, then the 3; the stone follows
    // in the same form. The test fills no cells this time, so what the two Accept calls were given
    // is enough for the request.
    EXPECT_EQ(Sent(), std::vector<std::string>{fixtures::ByteList({150, 200, 0xE6, 0x5D, 2, 1, 3, 0x09, 0xAC, 6, 5, 9})});
}

TEST_F(HqWindows, NecklaceListStaysEmptyOffTheHeadquarters) {
    OnMap(2000);
    PutInPage(2, {{24038, 7, 2, 1, 0}});
    auto& w = Trald_ZoneCompound::Open();
    // The bag does hold a 24038, so it is the map that keeps the lists empty.
    for (const auto& list : w.bagList->CellLists) EXPECT_TRUE(list.empty());
    w.Confirm();
    manager->ProcessQueues();
    EXPECT_TRUE(Sent().empty());
}

// ---- the holy beast window ----

TEST_F(HqWindows, BeastBarAndExperience) {
    struct Case {
        int32_t level, experience, width, shown;
    };
    // The widths fit a fixed experience per pixel for each level: 1482 / 228 is 6.5 at level 1,
    // 3250 / 100 is 32.5 at level 2 and 326000 / 200 is 1630 at level 4. At 6.5 the full 1500
    // would come to 230, so the width is held at 229. Level 5 has a full bar and shows 375000
    // whatever the experience; a negative value or a level of 0 or 6 draws no bar but shows the
    // number as it is.
    const Case cases[] = {{2, 3250, 100, 3250}, {1, 1500, 229, 1500}, {1, 1482, 228, 1482}, {4, 326000, 200, 326000},
                          {5, 12, 229, 375000}, {1, 0, 0, 0},          {3, -70, 0, -70},      {0, 9999, 0, 9999},
                          {6, 9999, 0, 9999}};
    for (const Case& c : cases) {
        EXPECT_EQ(Trald_NewHoly::BarWidth(c.level, c.experience), c.width) << c.level << " " << c.experience;
        EXPECT_EQ(Trald_NewHoly::ShownExperience(c.level, c.experience), c.shown);
    }
    EXPECT_EQ(Trald_NewHoly::RangeText(3), "0                    75000");
    EXPECT_EQ(Trald_NewHoly::RangeText(5), "375000");
    EXPECT_EQ(Trald_NewHoly::RangeText(6), "");
    EXPECT_EQ(GbkToUtf8(Trald_NewHoly::LevelText(4)), "等级：四级");
    // A level or beast number outside the known ones gives an empty text.
    EXPECT_EQ(Trald_NewHoly::LevelText(11), "");
    EXPECT_EQ(GbkToUtf8(Trald_NewHoly::BeastName(6)), "青龙圣兽");
    EXPECT_EQ(Trald_NewHoly::BeastName(9), "");
}

TEST_F(HqWindows, BeastWindowNeedsAHeadquartersAndPlacesItsFigure) {
    // An id of 0 or 9 gives a null pointer, so a caller has to test the result.
    EXPECT_EQ(Trald_NewHoly::Open(0), nullptr);
    EXPECT_EQ(Trald_NewHoly::Open(9), nullptr);
    EXPECT_EQ(Trald_NewHoly::FigurePlace(44022), std::optional(std::pair(280, 430)));
    EXPECT_EQ(Trald_NewHoly::FigurePlace(44047), std::optional(std::pair(340, 400)));
    EXPECT_EQ(Trald_NewHoly::FigurePlace(44016), std::nullopt);

    // Level 5 with 10 experience: the window must show 375000 in its place, which the text search
    // below looks for.
    records[6] = {1, 5, 10, 44047};
    std::vector<std::tuple<int32_t, int32_t, int32_t, int32_t>> figures;
    TheHqMenuHooks().drawFigure = [&](int32_t figure, int32_t frame, int32_t x, int32_t y) {
        figures.emplace_back(figure, frame, x, y);
    };
    auto* w = Trald_NewHoly::Open(6);
    ASSERT_NE(w, nullptr);
    // 101 ticks past the window's own animation clock brings the figure to frame 1 at the next
    // Update.
    FrameTick = w->animationTick + 101;
    w->Update(*manager);
    // The figure stands at the table's offset from the window's left.
    EXPECT_EQ(figures, (std::vector<std::tuple<int32_t, int32_t, int32_t, int32_t>>{{44047, 1, 160 + 340, 400}}));
    bool exp = false;
    for (const auto& t : painter.texts) exp = exp || t.text == "Exp:375000";
    EXPECT_TRUE(exp);

    // The feed button opens the feeding window and closes this one.
    w->MouseDown(0, 410, 410);
    manager->ProcessQueues();
    EXPECT_EQ(find<Trald_NewHoly>(), nullptr);
    EXPECT_NE(find<Trald_HolyGrowItem>(), nullptr);
}

// ---- feeding ----

TEST_F(HqWindows, FeedingUnitValue) {
    struct Case {
        const char* text;
        bool sent, open;
        const char* notice;
        const char* left;
    };
    // Values from 1 to 10000 are sent and close the window. A refused text leaves it open with the
    // editor emptied, except for "0", which stays as typed.
    const Case cases[] = {
        {"10000", true, false, "", ""},
        {"1", true, false, "", ""},
        {"10001", false, true, "喂养单位值不可大于 1 万", ""},
        {"12a", false, true, "", ""},
        {"", false, true, "请输入正确数字", ""},
        {"0", false, true, "", "0"},  // neither sent nor refused
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        notes.texts.clear();
        notes.colours.clear();
        // A former case may have left its window open; SetText replaces whatever stood there.
        auto& w = TInputEditForm::Open();
        w.editor->SetText(c.text);
        w.Confirm();
        manager->ProcessQueues();
        // std::stoi throws on the empty text, so it runs for the sent cases alone.
        const int32_t value = c.sent ? std::stoi(c.text) : 0;
        std::string expected = fixtures::ByteList({155, 32});
        bytes::PutI32(expected, value);
        EXPECT_EQ(Sent(), c.sent ? std::vector<std::string>{expected} : std::vector<std::string>{});
        EXPECT_EQ(find<TInputEditForm>() != nullptr, c.open);
        EXPECT_EQ(notes.texts.empty() ? "" : notes.texts.back(), std::string(c.notice));
        if (!notes.colours.empty()) {
            EXPECT_EQ(notes.colours.back(), 2);
        }
        if (c.open) {
            EXPECT_EQ(find<TInputEditForm>()->editor->Text(), std::string(c.left));
        }
    }
}

TEST_F(HqWindows, FeedingItemsOfTheBeastAndTheirCount) {
    records[3] = {2, 3, 0, 0};
    AddFeedItem(45001, 8002);  // this beast's branch
    AddFeedItem(45002, 8004);  // every beast
    AddFeedItem(45003, 8001);  // another branch
    EXPECT_TRUE(Trald_HolyGrowItem::FeedsBeast(45001, 2));
    // Code 8002 feeds branch 2 and not branch 1, while 8004 is also good for branch 3.
    EXPECT_FALSE(Trald_HolyGrowItem::FeedsBeast(45001, 1));
    EXPECT_TRUE(Trald_HolyGrowItem::FeedsBeast(45002, 3));
    EXPECT_FALSE(Trald_HolyGrowItem::FeedsBeast(45009, 0));  // not in the table

    BagPage& page = role->Page(4);
    for (int32_t i = 0; i < 300; ++i) page.slots[static_cast<size_t>(i)] = {45001, 0, 1, 1, 0};
    page.slots[300] = {45003, 0, 1, 1, 0};
    page.slots[301] = {45002, 0, 1, 1, 0};
    page.length = page.count = 302;
    auto& w = Trald_HolyGrowItem::Open();
    w.Refill();
    int32_t offered = 0;
    // A wrong item adds 100, so one 45003 in the list would give 401 and could not pass for the
    // expected 301.
    for (const auto& c : w.bagGrid->CellLists[3]) offered += c.Item == 45001 || c.Item == 45002 ? 1 : c.Item ? 100 : 0;
    EXPECT_EQ(offered, 301);

    w.AskCount(45001, 0);
    // The limit is the number held of the asked item, added up over its slots; the one 45002 is
    // not part of it.
    EXPECT_EQ(w.limit, 300);
    EXPECT_TRUE(w.busy);
    EXPECT_EQ(GbkToUtf8(input->prompt), "请输入要喂养「bun」物品的数量(1..300)");
    // -1 and 0 come as declined answers, 301 as an accepted one beyond the limit. Each clears busy
    // but leaves the window open, and the limit still holds for the answer of 300 below.
    for (int32_t answer : {-1, 0, 301}) {
        w.CountAnswered(answer > 0, answer);
        EXPECT_EQ(notes.texts.back(), "请输入正确数量");
        EXPECT_FALSE(w.busy);
    }
    EXPECT_TRUE(Sent().empty());
    w.CountAnswered(true, 300);
    manager->ProcessQueues();
    // 45001 goes as C9 AF and 300 as 2C 01, low byte first.
    EXPECT_EQ(Sent(), std::vector<std::string>{fixtures::ByteList({155, 34, 0xC9, 0xAF, 0x2C, 0x01})});
    EXPECT_EQ(find<Trald_HolyGrowItem>(), nullptr);
}

}  // namespace
