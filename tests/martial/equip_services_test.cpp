// The skill-forgetting window and its answer (122), the inlay window's stone strengthening, the repair
// box, the appearance windows, the costume list and the profession pop-up.
#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "../ui/ui_fixture.h"
#include "artwin/fyx_faceoffform.h"
#include "artwin/mirv_cutbbinfoform.h"
#include "artwin/quen_delskillform.h"
#include "artwin/rald_repairbox.h"
#include "base/bytes.h"
#include "base/errors.h"
#include "base/gbk.h"
#include "base/global.h"
#include "featurewin/bolk_inlay.h"
#include "handlers/player_state_messages.h"
#include "account/list_item_use.h"
#include "hud/zor_commandform.h"
#include "itemwin/dask_grid.h"
#include "net/msgsender.h"
#include "player/zor_items.h"
#include "player/zor_role.h"
#include "support/captured_notices.h"
#include "support/suit_stone_writer.h"
#include "support/table_writer.h"
#include "support/wire_fake_socket.h"
#include "ui/zor_menuhandler.h"

namespace {

std::string Bytes(std::initializer_list<int> b) {
    std::string s;
    for (int v : b) s.push_back(static_cast<char>(v));
    return s;
}

struct EquipServices : ::testing::Test {
    uitest::RecordingPainter painter;
    WireFakeLink link;
    Made<Tzor_Commute> commute{link.Factory()};
    Made<Tzor_MsgSender> sender;
    Made<Tzor_Role> role;
    Made<Tzor_MenuHandler> manager;
    Made<Tzor_ItemTable> items;
    Tzor_CommuteTestView view{*commute};
    CapturedNotices notes{CapturedNotices::Keep::Utf8};

    ~EquipServices() override {
        TheUsedItem() = {};  // the item a test used stays with the program, not with the test
        TQuen_DelSKillForm::CloseInstance();
        TBolk_Inlay::CloseInstance();
        Trald_RepairBox::CloseInstance();
        // The casts give the four window types one common pointer type, which the braced list
        // needs. A window that was not opened yields null and is skipped.
        for (auto* w : {static_cast<Tzor_GrBasic*>(find<Tfyx_FaceOffForm>()), static_cast<Tzor_GrBasic*>(find<TRald_FaceOffForm>()),
                        static_cast<Tzor_GrBasic*>(find<TRald_FaceOffForm2>()), static_cast<Tzor_GrBasic*>(find<Tmirv_CutBBInfoForm>())}) {
            if (!w) continue;
            manager->RemoveForm(w);
            delete w;
        }
        manager->ProcessQueues();
    }
    // Taking the messages also empties the store, so a bare Sent() before an action discards what
    // opening the window may have sent.
    std::vector<std::string> Sent() { return view.TakeOutgoing(); }
    // A press on choice k of the open level chooser.
    void Choose(int32_t k) {
        auto* c = find<Tmirv_PickSkillPtForm>();
        ASSERT_NE(c, nullptr);
        // The choices stand in two columns of five, 20 pixels apart. Choice 7, for example, is
        // pressed at left + 100 and top + 46 + 40.
        c->MouseDown(0, c->left + (k < 5 ? 20 : 100), c->top + 46 + 20 * (k % 5));
        // The queues are run so that the chooser's closing has taken effect before the test looks
        // at the list again.
        manager->ProcessQueues();
    }
    // A press on the visible row k of the forgetting list, or on its text's end with the right button.
    static void Press(TQuen_DelSKillForm& w, int32_t k) {
        const UiRect r = w.listBox->ScreenRect();
        // Rows are 15 pixels high and k counts from the first visible row, so with the list
        // scrolled by 2, k = 10 hits row 12.
        w.listBox->MouseDown(0, r.left + 25, r.top + 12 + 15 * k);
    }
    // Only the slot is filled. The number of known arts is attribute 180, which a test has to
    // store itself.
    void Learn(size_t slot, uint16_t art, uint16_t level) {
        role->skills[slot].skill = art;
        role->skills[slot].level = level;
    }
    // An item of the table with a maximum yield and, for the repair boxes, a repair class at byte 150.
    void AddItem(int32_t row, uint16_t number, uint8_t maxYield, int32_t repairClass = 0) {
        std::string r = fixtures::ItemRecordBytes(fixtures::MakeItem(number, "item" + std::to_string(number), 1, maxYield));
        // The record is padded with zeros to its full size first, so that bytes 150 to 153 exist.
        // The class is then written low byte first: 2201 is 0x0899 and becomes 99 08 00 00.
        r.resize(ItemRecordSize, '\0');
        for (int i = 0; i < 4; ++i) r[150 + i] = static_cast<char>((repairClass >> (8 * i)) & 0xFF);
        items->SetRecord(row, r);
    }
};

// ---- forgetting ----

TEST_F(EquipServices, LifeSkillTabBuildsRowLevelPayloadAndAdvancedDeletions) {
    role->lifeSkills[0] = {2, 7, 33, 0};  // (月)打铁
    role->lifeSkills[2] = {0, 1, 12, 0};  // 伐木 without a grade; entry 1 stays empty
    auto& w = TQuen_DelSKillForm::OpenInstance();
    ASSERT_EQ(w.listBox->lineCount, 13);
    // The name takes 8 bytes in GBK, and 25 blanks bring the level to column 33. The padding is
    // counted in GBK bytes, not in the longer UTF-8 text compared here.
    EXPECT_EQ(GbkToUtf8(w.listBox->lines[11]), std::string("(月)打铁") + std::string(25, ' ') + "33");
    // The first eleven rows are the basic skills, so list row 11 is entry 0 and row 12 is entry 2;
    // the empty entry 1 gets no row.
    EXPECT_EQ(w.rowToEntry, (std::vector<int32_t>{0, 2}));

    Press(w, 5);  // 采矿技能 opens the level chooser
    EXPECT_EQ(w.mode, TQuen_DelSKillForm::Handed);
    Choose(2);  // "30个等级"
    EXPECT_EQ(w.mode, TQuen_DelSKillForm::LifeTab);
    EXPECT_EQ(w.listBox->entries[5].ticked, 1);
    w.listBox->first = 2;  // scrolled: row 12 is the tenth visible row
    Press(w, 10);  // the advanced entry 2: no chooser
    EXPECT_EQ(w.mode, TQuen_DelSKillForm::LifeTab);
    w.Delete();
    // Row 5, a zero and 30 levels: choice 2 stands for (2 + 1) * 10. Advanced skills go into their
    // own list, as the grade 0 and trade 1 of entry 2.
    EXPECT_EQ(w.payload, Bytes({5, 0, 30}));
    EXPECT_EQ(w.advancedDeletions, (std::vector<std::string>{Bytes({0, 1})}));
    // The window is hidden rather than closed, because the password step may still hand control
    // back to it.
    EXPECT_FALSE(w.visible);
    EXPECT_TRUE(w.handedToPassword);
}

TEST_F(EquipServices, LevelChooserPicksByRectangleAndItsCancelUnticks) {
    auto& w = TQuen_DelSKillForm::OpenInstance();
    Press(w, 5);
    Tmirv_PickSkillPtForm& chooser = *find<Tmirv_PickSkillPtForm>();
    // 40 pixels below the first row's edge is the third row, so choice 2. The next press point
    // lies in the right column's first row, choice 5, and 5 pixels from the left edge is outside
    // both columns.
    EXPECT_EQ(chooser.ChoiceAt(chooser.left + 20, chooser.top + 45 + 40), 2);
    EXPECT_EQ(chooser.ChoiceAt(chooser.left + 100, chooser.top + 46), 5);
    EXPECT_EQ(chooser.ChoiceAt(chooser.left + 5, chooser.top + 46), -1);
    chooser.MouseDown(0, chooser.left + 5, chooser.top + 46);  // a press elsewhere does nothing
    EXPECT_EQ(find<Tmirv_PickSkillPtForm>(), &chooser);
    // The cancel button: the ticked row loses its tick and the window is back on its tab.
    chooser.Close();
    manager->ProcessQueues();
    EXPECT_EQ(w.listBox->entries[5].ticked, 0);
    EXPECT_EQ(w.mode, TQuen_DelSKillForm::LifeTab);
}

TEST_F(EquipServices, ArtTabSendsTickedArtIdsInRowOrderAndTabsClearTicks) {
    Learn(0, 1050, 10);
    Learn(1, 2130, 99);
    Learn(2, 1051, 3);
    // Without this count the three filled slots would not match the number of arts the role claims
    // to know.
    role->StoreAttr(180, 3);
    auto& w = TQuen_DelSKillForm::OpenInstance();
    // This press on the life skill tab leaves a ticked row behind, which the change of tab must
    // clear.
    Press(w, 0);
    w.ShowMartialArts();
    EXPECT_EQ(w.listBox->entries[0].ticked, 0);  // switching tabs clears every tick
    Press(w, 2);
    Press(w, 0);
    // A right press on the blank area right of the text keeps the tick; one on the text takes it off.
    const UiRect r = w.listBox->ScreenRect();
    w.listBox->RightMouseDown(0, r.left + 299, r.top + 12);
    EXPECT_EQ(w.listBox->entries[0].ticked, 1);
    w.Delete();
    EXPECT_EQ(w.mode, TQuen_DelSKillForm::ArtTab);
    // 1050 is 0x041A and 1051 is 0x041B, each sent low byte first. Row 2 was ticked before row 0,
    // yet the payload follows the rows.
    EXPECT_EQ(w.payload, Bytes({0x1A, 0x04, 0x1B, 0x04}));
}

TEST_F(EquipServices, SecondOpeningReusesTheWindowAndPasswordCancelBringsItBack) {
    auto& w = TQuen_DelSKillForm::OpenInstance();
    EXPECT_EQ(&TQuen_DelSKillForm::OpenInstance(), &w);
    Press(w, 0);
    Choose(0);
    w.Delete();
    EXPECT_EQ(w.payload, Bytes({0, 0, 10}));
    // Cancelling the password shows the same window again with its tick kept, so the choice need
    // not be repeated.
    w.ReturnFromPassword();
    EXPECT_TRUE(w.visible);
    EXPECT_EQ(w.mode, TQuen_DelSKillForm::LifeTab);
    EXPECT_EQ(w.listBox->entries[0].ticked, 1);
}

TEST_F(EquipServices, TheServersAnswerRemovesTheArtsAndSetsTheAdvancedSkillLevels) {
    for (size_t i = 0; i < 10; ++i) Learn(i, static_cast<uint16_t>(1000 + i), 5);
    role->StoreAttr(180, 10);
    // Attribute 85 refers to one of the arts about to be removed, so the answer has to reset it to
    // 0.
    role->StoreAttr(85, 1003);
    HandleSkillsRemoved(Bytes({2, 0xEB, 0x03, 0xEF, 0x03}));  // 1003 and 1007 go, the rest move up
    EXPECT_EQ(role->Attr(180), 8);
    EXPECT_EQ(role->Attr(85), 0);
    std::vector<uint16_t> held;
    for (const SkillSlot& s : role->skills) held.push_back(s.skill);
    // Eight arts remain: 1000 to 1002, 1004 to 1006, 1008 and 1009. The gaps close, so slot 3
    // holds 1004, slot 7 holds 1009 and slot 8 is cleared.
    EXPECT_EQ(held[7], 1009);
    EXPECT_EQ(held[8], 0);
    EXPECT_EQ(held[3], 1004);
    EXPECT_EQ(notes.texts.back(), "删除成功");

    role->lifeSkills[4].level = 80;
    role->lifeSkills[4].experience = 999;
    // The index counts from 1, so 5 means lifeSkills[4]. The last byte is the new level, not the
    // number of levels lost: 80 becomes 50, and the experience starts again at 0.
    HandleSkillsRemoved(Bytes({3, 5, 0, 50}));
    EXPECT_EQ(role->lifeSkills[4].level, 50);
    EXPECT_EQ(role->lifeSkills[4].experience, 0);
    // An index outside 1..10 or a cut entry ends the message after the whole entries before it.
    EXPECT_THROW(HandleSkillsRemoved(Bytes({3, 5, 0, 20, 11, 0, 20})), RangeError);
    EXPECT_EQ(role->lifeSkills[4].level, 20);
    EXPECT_THROW(HandleSkillsRemoved(Bytes({3, 0, 0, 30})), RangeError);
    EXPECT_EQ(role->lifeSkills[4].level, 20);
}

// ---- stone strengthening ----

struct Strengthening : EquipServices {
    static constexpr uint16_t Item = 61811;
    TBolk_Inlay* w = nullptr;
    void SetUp() override {
        // The item's record has to be in the table before the window opens in mode 4, since the
        // bonus texts and limits depend on it.
        items->suitStones.push_back(fixtures::SuitStoneRecord(fixtures::PracticeSuitStone(Item)));
        w = &TBolk_Inlay::OpenFor(4);
    }
    void Put(uint16_t level) {
        // AcceptItem checks the item and updates the level lines; the cell is filled by hand
        // afterwards, with the level as its second value.
        ASSERT_TRUE(w->AcceptItem(Item, level));
        *w->itemCell->CellAt(0, 0) = {Item, level, 1, 0, 1, 1, 2};
    }
};

TEST_F(Strengthening, StonesByLevel) {
    struct Case {
        uint16_t level, stone;
        bool accepted;
    };
    // The cases sit on the edges of the level bands: 44119 serves at 2 but not at 3, 44120 from 3
    // to 6 but not at 7, and 44121 at 10. At level 11 even 50000 is accepted.
    const Case cases[] = {{2, 44119, true}, {3, 44119, false}, {3, 44120, true}, {6, 44120, true},
                          {7, 44120, false}, {10, 44121, true}, {11, 50000, true}};
    for (const Case& c : cases) {
        Put(c.level);
        EXPECT_EQ(w->AcceptStone(c.stone), c.accepted) << c.level << " " << c.stone;
    }
    EXPECT_EQ(notes.texts.back(), "请放入强化石");
    *w->itemCell->CellAt(0, 0) = {};
    // With the item cell empty the stone is refused whatever its number would allow, and the
    // message speaks of the missing item.
    EXPECT_FALSE(w->AcceptStone(44119));
    EXPECT_EQ(notes.texts.back(), "未放入武器防具,或武器防具不符");
}

TEST_F(Strengthening, ResultsFailAndBreakOrSucceedAndLevelUp) {
    Put(4);
    *w->stoneCell->CellAt(0, 0) = {44120, 0, 1, 0, 1, 1, 3};
    // The arguments are success and the new level. The stone is used up, the item moves from 4 to
    // 5, and both lines are rewritten for levels 5 and 6.
    w->ShowStrengthenResult(1, 5);
    EXPECT_EQ(w->itemCell->CellAt(0, 0)->Value, 5);
    EXPECT_EQ(w->stoneCell->CellAt(0, 0)->Item, 0);
    EXPECT_EQ(GbkToUtf8(w->currentLine.text), "5级:攻加50");
    EXPECT_EQ(GbkToUtf8(w->nextLine.text), "6级:攻加60");
    EXPECT_EQ(notes.texts.size(), 2u);
    EXPECT_EQ(notes.texts[0] + notes.texts[1], "强化成功物品升级");

    // Each result adds two notices, so the failure's are at 2 and 3. Here the item itself is lost.
    w->ShowStrengthenResult(0, 0);
    EXPECT_EQ(notes.texts[2] + notes.texts[3], "强化失败物品损毁");
    EXPECT_EQ(w->itemCell->CellAt(0, 0)->Item, 0);
    EXPECT_EQ(w->stoneCell->CellAt(0, 0)->Item, 0);
}

TEST_F(Strengthening, ConfirmSendsTheStoneRequestUntilTheLimit) {
    Put(3);
    *w->stoneCell->CellAt(0, 0) = {44120, 9, 4, 0, 1, 1, 3};
    Sent();
    w->Confirm();
    std::string expected = Bytes({159, '8'});
    // Item 61811 is 0xF173 and stone 44120 is 0xAC58, both low byte first. Each is followed by its
    // second cell value in two bytes and its third in one: 3 and 1 for the item, 9 and 4 for the
    // stone.
    for (int v : {0x73, 0xF1, 3, 0, 1, 0x58, 0xAC, 9, 0, 4}) expected += static_cast<char>(v);
    EXPECT_EQ(Sent(), std::vector<std::string>{expected});
    EXPECT_EQ(find<TBolk_Inlay>(), w);  // the window waits for the answer

    Put(10);
    EXPECT_EQ(GbkToUtf8(w->nextLine.text), "已达上限");
    w->Confirm();
    EXPECT_TRUE(Sent().empty());
    EXPECT_EQ(notes.texts.back(), "已达强化上限");
    // A level from bag data beyond the record's bonuses shows no lines instead of reading past it.
    w->UpdateLevelTexts(16);
    EXPECT_TRUE(w->currentLine.text.empty());
}

TEST_F(EquipServices, TheInlayBagShowsOnlyWhatTheModeTakes) {
    // Mode 2 takes 37297 but not 37300. Bag page 3 becomes tab 2 of the grid, so page 1 is looked
    // up as tab 0.
    role->Page(3).slots[0] = {37300, 0, 1, 1, 0, 0};
    role->Page(3).slots[4] = {37297, 0, 1, 1, 0, 0};
    role->Page(1).slots[0] = {1001, 0, 30, 1, 0, 0};
    TBolk_Inlay& w = TBolk_Inlay::OpenFor(2);
    ASSERT_EQ(w.bagGrid->CountOf(2), 1);  // packed: the stone sits in the first cell
    EXPECT_EQ(w.bagGrid->CellAt(2, 0)->Item, 37297);
    EXPECT_EQ(w.bagGrid->CountOf(0), 0);
}

TEST_F(EquipServices, AttributeInlayRefusesFullSockets) {
    auto& w = TBolk_Inlay::OpenFor(1);
    // 4128 and 32 differ by 4096 alone, and that difference decides between full and free sockets.
    EXPECT_FALSE(w.AcceptItem(1, 4096 + 32));
    EXPECT_EQ(notes.texts.back(), "镶嵌格数已满");
    EXPECT_TRUE(w.AcceptItem(1, 32));
    EXPECT_FALSE(TBolk_Inlay::OpenFor(3).AcceptItem(61811, 0));  // no item is socketed
}

// ---- repair boxes ----

struct RepairBoxes : EquipServices {
    void Fill(int32_t count, uint8_t yield = 50) {
        AddItem(1, 30001 - 29000, 100, 2201);
        BagPage& page = role->Page(1);
        for (int32_t i = 0; i < count; ++i) page.slots[static_cast<size_t>(i)] = {1001, static_cast<uint16_t>(i), yield, 1, 0, 0};
        // Slots beyond count keep what an earlier, larger Fill put there, so the length is what
        // bounds the list.
        page.length = page.count = count;
    }
};

TEST_F(RepairBoxes, PagesOfTenAndTheLastPageRemainder) {
    // Twenty items make exactly two pages with no empty third one, and an empty bag still has one
    // page. Two steps forward reach the last page in each case, because NextPage stops there.
    for (const auto& [count, pages, lastRows] : {std::tuple{23, 3, 3}, {20, 2, 10}, {0, 1, 0}, {7, 1, 7}}) {
        Fill(count);
        // OpenFor returns null while a box is open, so the previous round's box must be closed and
        // the queues run first.
        Trald_RepairBox::CloseInstance();
        manager->ProcessQueues();
        Trald_RepairBox* w = Trald_RepairBox::OpenFor(48031, 5);
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(w->pageCount, pages) << count;
        w->NextPage();
        w->NextPage();
        EXPECT_EQ(static_cast<int32_t>(w->rows.size()), lastRows) << count;
    }
    EXPECT_EQ(Trald_RepairBox::OpenFor(48031, 5), nullptr);  // one window at most
}

TEST_F(RepairBoxes, TicksAreBoundedByUsesAndYieldAndConfirmSendsThem) {
    Fill(4);
    role->Page(1).slots[3].uses = 100;  // full yield
    Trald_RepairBox* w = Trald_RepairBox::OpenFor(48030, 2);
    ASSERT_NE(w, nullptr);
    // The list depends on the repair kind, so it has to be filled again after the kind is changed.
    w->repairKind = 2201;
    w->FillList();
    // Rows are counted from 1 and are 27 pixels apart: row 1 is pressed at top + 110, row 4 at top
    // + 191.
    auto row = [&](int32_t i) { return std::pair{w->left + 120, w->top + 110 + 27 * (i - 1)}; };
    // Two uses allow two ticks, so rows 3 and 4 are both refused for the limit. Row 4's full yield
    // shows up as the reason later, once unticking row 2 has made room.
    for (int32_t i : {1, 2, 3, 4}) w->ToggleRow(row(i).first, row(i).second);
    EXPECT_EQ(w->selectedCount, 2);
    EXPECT_EQ(notes.texts.back(), "修复数量已达上限");
    w->ToggleRow(row(2).first, row(2).second);  // unticking is always allowed
    w->ToggleRow(row(4).first, row(4).second);
    EXPECT_EQ(notes.texts.back(), "此物品良率完整,无须修复");
    EXPECT_EQ(w->selectedCount, 1);
    Sent();
    w->Confirm();
    // 48030 is 0xBB9E and the ticked item 1001 is 0x03E9, low byte first; the 2 is the number of
    // uses and the final 50 the item's yield.
    EXPECT_EQ(Sent(), std::vector<std::string>{Bytes({155, 29, 0x9E, 0xBB, 0, 0, 2, 0xE9, 0x03, 0, 0, 50})});
    EXPECT_EQ(find<Trald_RepairBox>(), nullptr);
}

TEST_F(RepairBoxes, PacksAreUsedOnceAndNoMaximumYieldShowsNoPercentage) {
    // Item 58537 counts as one use however many are given, while 48031 passes the number on.
    EXPECT_EQ(Trald_RepairBox::UsesOf(58537, 9), 1);
    EXPECT_EQ(Trald_RepairBox::UsesOf(48031, 9), 9);
    // A maximum yield of 0 leaves nothing to divide by, so the entry is listed without a
    // percentage.
    AddItem(1, 1001, 0, 2201);
    role->Page(1).slots[0] = {1001, 0, 30, 1, 0, 0};
    role->Page(1).length = 1;
    Trald_RepairBox* w = Trald_RepairBox::OpenFor(58537, 9);
    ASSERT_EQ(w->entries.size(), 1u);
    EXPECT_TRUE(w->entries[0].yieldText.empty());
    w->Confirm();  // nothing ticked: nothing sent, the window stays
    EXPECT_EQ(find<Trald_RepairBox>(), w);
}

// ---- appearance ----

TEST_F(EquipServices, FigureStepsSkipFiveAnd131AndStayInTheirRange) {
    auto& w = Tfyx_FaceOffForm::OpenInstance(1, 4, 1);
    EXPECT_FALSE(w.previousArrow[0]->enabled);
    w.Next(1);
    EXPECT_EQ(w.second, 6);
    w.Previous(1);
    EXPECT_EQ(w.second, 4);
    // Figures run from 1 to 8 or from 128 to 132. The first is at its upper end and stays; the
    // second goes from 130 to 132 because 131 is passed over.
    w.Open(132, 130, 1);
    EXPECT_FALSE(w.nextArrow[0]->enabled);
    w.Next(0);
    EXPECT_EQ(w.first, 132);
    w.Next(1);
    EXPECT_EQ(w.second, 132);
    w.Open(128, 128, 1);
    w.Previous(0);
    EXPECT_EQ(w.first, 128);
    // Dragging onto 5 gives 4: the thumb's place for 5 of 1..8 lies between 4 and 6.
    w.Open(1, 1, 1);
    // The track of 51 pixels covers seven steps, so figure 5 lies 51 * 4 / 7 = 29 pixels along it,
    // at 248 + 29 = 277.
    w.thumb[1]->left = 248 + 51 * 4 / 7;
    w.ThumbMoved(1);
    EXPECT_EQ(w.second, 4);
}

TEST_F(EquipServices, ThirdTurnFiguresMapBothWaysAndModeBytes) {
    role->thirdTurn = 1;
    auto& w = Tfyx_FaceOffForm::OpenInstance(2, 22, 3);
    // In mode 3 the figure 22 is shown as 1, so second holds the shown number and has to be mapped
    // back when it is sent.
    EXPECT_EQ(w.second, 1);
    w.second = 12;
    Sent();
    w.Confirm();
    const std::vector<std::string> sent = Sent();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].substr(0, 3), Bytes({145, 23, 2}));
    EXPECT_EQ(sent[0].size(), 9u);
    EXPECT_EQ(sent[0].back(), 1);  // mode 3 goes as 1
    manager->ProcessQueues();

    auto& again = Tfyx_FaceOffForm::OpenInstance(1, 1, 3);
    again.Cancel();
    // Cancelling in mode 3 also clears the third-turn mark that was set at the start.
    EXPECT_EQ(role->thirdTurn, 0);
    manager->ProcessQueues();
    Tfyx_FaceOffForm::OpenInstance(1, 1, 0).Confirm();
    EXPECT_EQ(Sent().at(0).size(), 8u);  // mode 0: no mode byte
}

TEST_F(EquipServices, StallLookPreviewsKeeperFigures) {
    // Keeper figures follow no single offset: 1 gives 11, but 9 gives 138.
    EXPECT_EQ(TRald_FaceOffForm2::KeeperFigure(9), 138);
    EXPECT_EQ(TRald_FaceOffForm2::KeeperFigure(1), 11);
    auto& w = TRald_FaceOffForm2::OpenInstance();
    w.Previous(0);
    EXPECT_EQ(w.first, 1);
    w.Next(1);
    w.Confirm();
    EXPECT_EQ(Sent().back(), Bytes({160, 45, 1, 2}));
}

// ---- costumes ----

TEST_F(EquipServices, CostumeKindSevenSendsFemaleLooksAsKindSixEntries) {
    auto& w = Tmirv_CutBBInfoForm::OpenInstance(200, 0);
    EXPECT_EQ(w.kind, 7);
    EXPECT_EQ(GbkToUtf8(Tmirv_CutBBInfoForm::EntryText(7, 3)), "女主角3");
    EXPECT_EQ(Tmirv_CutBBInfoForm::PreviewLook(7, 3), 130);
    EXPECT_EQ(Tmirv_CutBBInfoForm::PreviewLook(3, 13), 10317);
    const UiRect r = w.EntryRect(3);
    w.MouseDown(0, r.left + 1, r.top + 1);
    EXPECT_EQ(w.selected, 3);
    role->Page(4).slots[0] = {48018, 0, 2, 1, 0, 0};
    role->Page(4).length = 1;
    // The used item is program-wide state and has to agree with the two uses in the bag slot
    // above.
    TheUsedItem().uses = 2;
    Sent();
    w.Confirm();
    const std::vector<std::string> sent = Sent();
    ASSERT_EQ(sent.size(), 1u);
    // Entry 3 leaves as 10, so the number on the wire is not the one selected in the window.
    EXPECT_EQ(sent[0].substr(0, 4), Bytes({152, 150, 7, 10}));
}

TEST_F(EquipServices, CostumeLayoutAndTheChildRoute) {
    auto& w = Tmirv_CutBBInfoForm::OpenInstance(2, Tmirv_CutBBInfoForm::ChildMenu);
    // A column holds eight entries, so entry 9 starts the second one, level with entry 1.
    EXPECT_EQ(w.EntryRect(9).top, w.EntryRect(1).top);  // entry 9 beside entry 1
    EXPECT_EQ(w.EntryRect(9).left, w.left + 190);
    Sent();
    w.Confirm();  // no selection: entry 0
    EXPECT_EQ(Sent().at(0), Bytes({152, 176, 3, 0, 0}));
}

}  // namespace
