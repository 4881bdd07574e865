// What the item-use, equipment-work, storage and small lists send for a line or an answer, or the
// notice they show instead: one table of handler -> request bytes or notice.
#include <gtest/gtest.h>

#include <functional>

#include "../hud/list_fixture.h"
#include "account/list_item_use.h"
#include "account/storage_lists.h"
#include "base/gbk.h"
#include "features/events/stage_events.h"
#include "features/stalls/mirv_highlevelskill.h"
#include "handlers/routing.h"
#include "player/attribute_weapon_tables.h"
#include "sea/windows/vosk_mapform.h"
#include "hud/bolk_mapform.h"
#include "hud/zor_commandform.h"
#include "player/guardians.h"
#include "world/zor_manmanager.h"
#include "world/zor_scene.h"

namespace {

using accounttest::B;
using listtest::ListBench;

// Packs the low 16 bits of v with the low byte first: W(58520) gives 0x98, 0xE4. Higher bits are
// dropped, so a number comes through whole only from 0 to 65535.
std::string W(int v) { return B({v & 0xFF, (v >> 8) & 0xFF}); }

class ListRequests : public ListBench {
protected:
    static constexpr uint16_t BladeItem = 34481;  // upgrade tier 1, group 1
    static constexpr uint16_t AxeItem = 34661;    // upgrade tier 4, group 2
    // Treasure book 57701 is made from manual 57001; 57857 from none.
    static constexpr uint16_t FragmentItem = 56001, ManualItem = 57001, BookItem = 57701, UnmadeBook = 57857;

    // The grade byte goes into the blade's string before SetRecord is given it, and BuildIndex
    // runs after the last SetRecord, so the index is built from the finished records.
    ListRequests() {
        role->StoreAttr(30, 20);  // carrying capacity 100
        std::string blade = listtest::ItemRecord(BladeItem, "Blade", 1, 9);
        blade[itemrec::Grade] = 2;  // the add-hole tools' limit
        table->SetRecord(4, blade);
        table->SetRecord(5, listtest::ItemRecord(AxeItem, "Axe", 1, 9));
        table->SetRecord(6, listtest::ItemRecord(FragmentItem, "Frag", 0, 1));
        table->SetRecord(7, listtest::ItemRecord(ManualItem, "Manual", 0, 1));
        table->BuildIndex();
        // These numbers return in the expected requests, 58520 and 3 as words and 7 as a byte. The
        // feed cases replace the used item and nothing sets it back, so a case that expects 58520
        // has to stand before them in the table.
        TheUsedItem() = {58520, 3, 7};
    }
    // The weapon records are reached through a function and are not a member of the fixture, so
    // without this a record sent in one test would still be there for the next.
    ~ListRequests() override { TheAttributeWeapons().second.Clear(); }
    // Message 50/106 with one own ancient-weapon record: value, item, the two kinds with their levels.
    static void SendAncientWeapon(uint16_t value, uint16_t item, uint8_t kind1, uint8_t level1, uint8_t kind2,
                                  uint8_t level2) {
        // The record is 25 bytes of zero to start with, so the bytes not written below, such as 2
        // to 5 and 8, reach the reader as 0.
        std::string r(25, '\0');
        r[0] = static_cast<char>(value & 0xFF), r[1] = static_cast<char>(value >> 8);
        r[6] = static_cast<char>(item & 0xFF), r[7] = static_cast<char>(item >> 8);
        r[9] = static_cast<char>(kind1), r[10] = static_cast<char>(level1);
        r[11] = static_cast<char>(kind2), r[12] = static_cast<char>(level2);
        // The braces build the string from single characters, which keeps the 0 after the 1; a
        // plain literal would end at that 0. With the record the body is 3 + 25 = 28 bytes.
        RouteMessage(50, std::string{char(106), 1, 0} + r);
    }
    // Message 169/186 with guardian 1 and 2 as kind, level and piety (the rest 0).
    static void SendGuardians(std::array<std::array<uint8_t, 3>, 2> g) {
        // One byte 186 and two records of 24 bytes make a body of 49 bytes. Both guardians are
        // sent even when one is unset; an unset one is a record of zeros.
        std::string body(1, char(186));
        for (const auto& [kind, level, piety] : g) {
            std::string r(24, '\0');
            r[0] = static_cast<char>(kind), r[1] = static_cast<char>(level), r[9] = static_cast<char>(piety);
            body += r;
        }
        RouteMessage(169, body);
    }
    Made<StageEvents> events;
    // Fills one slot with a single piece. The state is last here so that most cases can leave it
    // 0, though in the slot it stands before the final field.
    void Carry(int32_t page, int32_t slot, uint16_t item, uint16_t value, uint8_t uses, uint8_t state = 0) {
        role->Slot(page, slot) = InventorySlot{item, value, uses, 1, state, 0};
        // Count and length grow to reach the slot and never shrink: filling slots 0 to 19 gives
        // 20, but filling slot 4 alone gives 5, gaps included. Fill from slot 0 without gaps when
        // the count matters.
        role->Page(page).count = std::max(role->Page(page).count, slot + 1);
        role->Page(page).length = std::max(role->Page(page).length, slot + 1);
    }
    // Item table A (or B) holds one entry for line 1.
    void OneEntry(uint16_t item, uint16_t value, uint8_t uses) {
        list->itemTableA[0] = {item, value, uses};
        list->itemTableB[0] = {item, value, uses};
        list->itemTableB[TDask_Form::ItemTableACapacity] = {item, value, uses};
        list->lines = {"one"};
        list->lineX = {0};
    }
    // Answers the question window a handler has opened. For handlers that ask first, the request
    // is expected after this click, and CancelClick in its place must leave the queue as it was.
    void AnswerOK() { ask->OKClick(); }

    Made<Tzor_CommandForm> panel;
    Made<Tmirv_HighLevelSkill> skill;
    Made<Tzor_SceneCtrl> scene;
};

// Runs each row of the table against one shared fixture. The lambdas capture by reference and run
// in the loop at the end, so the order of the rows is the order in which their side effects pile
// up.
TEST_F(ListRequests, EachHandlerSendsItsRequestOrShowsItsRefusal) {
    // With both strings empty a case demands silence: the handler may neither queue a message nor
    // show a notice.
    struct Case {
        const char* name;
        std::function<void()> act;
        std::string sent;    // empty: nothing sent
        std::string notice;  // empty: none
    };
    const std::string blade = W(BladeItem), axe = W(AxeItem);
    // Must match the used item set in the constructor; the book requests carry these five bytes
    // after the book's own number.
    const std::string used = W(58520) + W(3) + B({7});
    // Between rows the loop resets just the list, the notices and the bag pages. The used item,
    // the equipment, the list's user words, the scene number and the skill window's fields keep
    // what an earlier row gave them, so a row sets those it depends on.
    const Case cases[] = {
        // ---- equipment work of the item-use lists ----
        {"add hole by tool", [&] { OneEntry(BladeItem, 0x04, 9); AddHoleByTool(*list, 1); },
         B({158, 81}) + blade + B({4, 0, 9}), ""},
        {"add hole by tool at the grade", [&] { OneEntry(BladeItem, 0x08, 9); AddHoleByTool(*list, 1); }, "",
         "已经到该物品最大上限无法使用"_gbk},
        {"add hole with stone", [&] { OneEntry(AxeItem, 0x04, 9); AddHoleWithStone(*list, 1); },
         B({49, 184}) + axe + B({4, 0, 9}), ""},
        {"add hole with stone at the group's limit", [&] { OneEntry(BladeItem, 0x04, 9); AddHoleWithStone(*list, 1); },
         "", "已经到该物品最大上限无法使用"_gbk},
        {"add hole with stone on an item without a tier", [&] { OneEntry(SwordItem, 0, 9); AddHoleWithStone(*list, 1); },
         "", ""},
        {"exchange a whole item", [&] { OneEntry(AxeItem, 5, 9); ExchangeEquipment(*list, 1); },
         B({49, 185, 4}) + axe + B({5, 0, 9}), ""},
        {"exchange a worn item", [&] { OneEntry(AxeItem, 5, 8); ExchangeEquipment(*list, 1); }, "",
         "完整物品方可置换"_gbk},
        {"exchange past the lines", [&] { OneEntry(AxeItem, 5, 9); ExchangeEquipment(*list, 2); }, "", ""},
        {"table item confirmed",
         [&] { OneEntry(SwordItem, 6, 9); list->userValue1 = 37160; ConfirmTableItem(*list, 1); AnswerOK(); },
         B({163, 21}) + W(37160) + W(SwordItem) + B({6, 0, 9}), ""},
        {"table item cancelled", [&] { OneEntry(SwordItem, 6, 9); ConfirmTableItem(*list, 1); ask->CancelClick(); },
         "", ""},
        // ---- item-use lists ----
        {"bind a manual with 20 fragments", [&] {
             // Twenty slots of one fragment each meet the limit exactly; the next case has one
             // fewer and gets the notice.
             for (int i = 0; i < 20; ++i) Carry(3, i, FragmentItem, 0, 1);
             skill->bookKind = 1;
             skill->bookTable = {ManualItem};
             CheckAndBindBook(*list, 1); },
         B({163, 19, 1}) + W(ManualItem) + W(0), ""},
        {"bind a manual with 19 fragments", [&] {
             for (int i = 0; i < 19; ++i) Carry(3, i, FragmentItem, 0, 1);
             skill->bookKind = 1;
             skill->bookTable = {ManualItem};
             CheckAndBindBook(*list, 1); },
         "", "你身上要有20本以上的残章才能换秘本"_gbk},
        {"bind a manual that cannot be bound", [&] {
             // Enough fragments are carried on purpose, so the silence comes from the book 57003
             // and not from a shortage.
             for (int i = 0; i < 20; ++i) Carry(3, i, FragmentItem, 0, 1);
             skill->bookKind = 1;
             skill->bookTable = {57003};
             CheckAndBindBook(*list, 1); },
         "", ""},
        {"bind a treasure book without a source manual", [&] {
             // Nothing is carried here, yet the notice is about the missing source and not about
             // fragments: that check comes first.
             skill->bookKind = 2;
             skill->bookTable = {UnmadeBook};
             CheckAndBindBook(*list, 1); },
         "", "无法合成此宝典"_gbk},
        {"bind a treasure book from fifteen fragments and five manuals", [&] {
             // Slots 0 to 14 hold fragments and 15 to 19 manuals, so both amounts are exactly at
             // their minimum.
             for (int i = 0; i < 15; ++i) Carry(3, i, FragmentItem, 0, 1);
             for (int i = 15; i < 20; ++i) Carry(3, i, ManualItem, 0, 1);
             skill->bookKind = 2;
             skill->bookTable = {BookItem};
             CheckAndBindBook(*list, 1); },
         B({163, 19, 2}) + W(BookItem) + W(0), ""},
        {"bind a treasure book short of fragments", [&] {
             // Fourteen fragments and six manuals still make twenty books. A check of the total
             // alone would let this pass; the fragments have to be counted by themselves.
             for (int i = 0; i < 20; ++i) Carry(3, i, i < 14 ? FragmentItem : ManualItem, 0, 1);
             skill->bookKind = 2;
             skill->bookTable = {BookItem};
             CheckAndBindBook(*list, 1); },
         "", "你身上要有15本以上的残章加相关秘本5本"_gbk},
        {"combine a book without a source manual", [&] { list->userWords[0] = UnmadeBook; CombineTreasureBook(*list, 1); },
         "", "无法合成此宝典"_gbk},
        {"combine a treasure book", [&] { list->userWords[0] = BookItem; CombineTreasureBook(*list, 1); },
         B({158, 83}) + W(BookItem) + used, ""},
        {"combine an empty line", [&] { list->userWords[0] = 0; CombineTreasureBook(*list, 1); }, "", ""},
        {"restore a book", [&] { list->userWords[1] = ManualItem; RestoreBook(*list, 2); },
         B({158, 84}) + W(ManualItem) + used, ""},
        {"doubling confirmed", [&] {
             list->userWords[0] = HerbItem; list->lines = {"Herb"}; ConfirmDoubling(*list, 1);
             list->userWords[0] = 0;  // a refill meanwhile does not change what was asked
             AnswerOK(); },
         B({158, 79}) + W(HerbItem), ""},
        {"owl sent out", [&] { skill->owlChoice = 0; SendOwlCommand(*list, 2); }, B({158, 51, 2}), "枭出去罗"_gbk},
        {"owl sent while out", [&] { skill->owlChoice = 1; SendOwlCommand(*list, 3); }, "", "你的枭已经在外面罗"_gbk},
        {"owl called back", [&] { skill->owlChoice = 3; SendOwlCommand(*list, 4); }, B({158, 51, 4}), "枭回来罗"_gbk},
        {"owl called while home", [&] { skill->owlChoice = 4; SendOwlCommand(*list, 4); }, "", "你的枭又没有出去"_gbk},
        {"memory scroll here", [&] { scene->sceneNumber = 1302; ChooseQianKunAction(*list, 1); AnswerOK(); },
         B({153, 31, 0}), ""},
        {"memory scroll on a map it cannot keep", [&] { scene->sceneNumber = 1306; ChooseQianKunAction(*list, 1); },
         "", "无法记忆这个地点"_gbk},
        {"find a known player", [&] { AddPlayer(77, "wang"); AnswerFindPerson(true, "wang"); },
         B({163, 14, 77, 0, 0, 0, 7}), ""},
        {"find an unknown player", [&] { AnswerFindPerson(true, "nobody"); }, "", "此人目前不在线上"_gbk},
        {"feed what is held", [&] {
             // Replaces the used item for the rest of the table. The carried herbs share its item
             // number and its 5, and three slots of one piece allow an amount of 3.
             TheUsedItem() = {HerbItem, 0, 5};
             for (int i = 0; i < 3; ++i) Carry(1, i, HerbItem, 0, 5);
             AnswerFeedAmount(true, 3); },
         B({155, 64}) + W(HerbItem) + W(3), ""},
        {"feed more than held", [&] {
             TheUsedItem() = {HerbItem, 0, 5};
             for (int i = 0; i < 3; ++i) Carry(1, i, HerbItem, 0, 5);
             AnswerFeedAmount(true, 4); },
         "", "请输入正确数字"_gbk},
        {"feed above 250", [&] {
             // With 260 pieces carried, 251 is not more than what is held, so the refusal can come
             // only from the upper limit.
             TheUsedItem() = {HerbItem, 0, 5};
             for (int i = 0; i < 260; ++i) Carry(1, i, HerbItem, 0, 5);
             AnswerFeedAmount(true, 251); },
         "", "请输入正确数字"_gbk},
        {"ancient weapon attribute", [&] {
             role->Equipment(6) = {11180, 901, 9, 0};
             SendAncientWeapon(901, 11180, 5, 2, 6, 0);
             ChooseAncientWeaponAttribute(*list, 1); },
         B({49, 114}) + W(901) + W(44097) + B({5}), ""},
        {"ancient weapon attribute not set", [&] {
             role->Equipment(6) = {11180, 901, 9, 0};
             SendAncientWeapon(901, 11180, 5, 2, 6, 0);
             ChooseAncientWeaponAttribute(*list, 2); },
         "", "尚未设定武器属性"_gbk},
        {"ancient weapon attribute at the top", [&] {
             // Level 10 is the top: the case with level 2 sends its request, this one gets the
             // notice.
             role->Equipment(6) = {11180, 901, 9, 0};
             SendAncientWeapon(901, 11180, 5, 10, 6, 0);
             ChooseAncientWeaponAttribute(*list, 1); },
         "", "该属性等级已达上限"_gbk},
        {"special weapon", [&] { OneEntry(SwordItem, 12, 9); ChooseSpecialWeapon(*list, 1); },
         B({159, '6'}) + W(SwordItem) + B({12, 0, 9}), ""},
        {"special weapon valued 1000", [&] { OneEntry(SwordItem, 1000, 9); ChooseSpecialWeapon(*list, 1); }, "", ""},
        {"guardian prayer", [&] {
             // Guardian 1 has kind 0 and gets no line, so row 0 belongs to guardian 2. The request
             // ends with the guardian's number 2, not with the row.
             SendGuardians({{{0, 0, 0}, {3, 4, 50}}});
             ShowGuardianDevotionChoice(*list); ClickLine(0); },
         B({49, 172}) + W(37284) + B({2}), ""},
        {"guardian raised at the top", [&] {
             // Level 10 is refused after the click; the guardian still has its line in the list.
             SendGuardians({{{1, 10, 5}, {0, 0, 0}}});
             ShowGuardianLevelChoice(*list); ClickLine(0); },
         "", "守护神等级已达上限"_gbk},
        // ---- storage and small lists ----
        {"play time query", [&] { ChooseAntiAddictionQuery(*list, 1); }, B({49, 133}), ""},
        {"offline study query", [&] { ChooseAntiAddictionQuery(*list, 2); }, B({49, 181}), ""},
        {"keep the character", [&] { ChooseDeletionAnswer(*list, 4); }, B({49, 195}), ""},
        {"authoriser's items", [&] {
             TheStorageLists().authorisers = {"wang", "li"};
             ShowAuthoriserActions(*list, 2); ClickLine(0); },
         B({158, 45}) + "li", ""},
        {"shortcut placing", [&] {
             // Two herbs in state 20 are carried and one is asked for, which is within the count.
             // Placing them puts nothing in the send queue and shows no notice.
             role->shortcuts[2] = {HerbItem, 0, 5, 1, 0, 0, 1};
             for (int i = 0; i < 2; ++i) Carry(1, i, HerbItem, 0, 5, 20);
             DoubleClickShortcutCell(2);
             input->editor->SetText("1");
             input->OK(); },
         "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        notes->notices.clear();
        // The queue is not emptied between cases, so each case is judged by how much it grows: by
        // nothing, or by exactly one message.
        const size_t before = Queued().size();
        c.act();
        if (c.sent.empty()) {
            EXPECT_EQ(Queued().size(), before) << (Queued().empty() ? "" : Queued().back());
        } else {
            // ASSERT leaves the whole test, so a failure here also skips the cases that follow. It
            // has to stand before Last(), which would otherwise show a message of an earlier case.
            ASSERT_EQ(Queued().size(), before + 1);
            EXPECT_EQ(Last(), c.sent);
        }
        // Compares the whole vector, so a second notice fails a case just as a missing one does.
        EXPECT_EQ(Notices(), c.notice.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.notice});
        list->Close();
        // Without this the 20 fragments of one case would leave slot 19 filled, and the case with
        // 19 fragments would find 20.
        for (int32_t page = 1; page <= 5; ++page) role->Page(page) = BagPage{};
    }
}

// Calls the drawing directly and reads the recorded pictures and texts. The painter collects until
// it is cleared, hence the Clear before each draw.
TEST_F(ListRequests, TheHolePanelShowsTheCountAndTheLimitOrThatTheItemIsFull) {
    list->SetBounds(280, 140, 275, 326);
    // The panel's picture is handed over in the list's userValue1, so it must be set before
    // DrawHoleInfo.
    list->userValue1 = painter.Pic("add004");
    OneEntry(AxeItem, 0x04, 9);  // one hole of the stone's limit 2 (group 2)
    painter.Clear();
    DrawHoleInfo(*list, 0);
    ASSERT_EQ(painter.pics.size(), 1u);
    // The panel stands outside the list: the list ends at 280 + 275 = 555 and the picture starts
    // at 578.
    EXPECT_EQ(painter.pics[0].x, 280 + 298);
    const auto count = painter.TextsOf("目前该装备打洞数: 1"_gbk), limit = painter.TextsOf("该装备洞数上限: 2"_gbk);
    ASSERT_EQ(count.size(), 1u);
    ASSERT_EQ(limit.size(), 1u);
    EXPECT_EQ(count[0].y, 140 + 30);
    EXPECT_EQ(limit[0].y, 140 + 60);

    OneEntry(SwordItem, 0x0C, 9);  // no stone limit: the grade (0) is the limit
    painter.Clear();
    DrawHoleInfo(*list, 0);
    EXPECT_EQ(painter.TextsOf("已经到该物品最大上限无法使用"_gbk).size(), 1u);
    painter.Clear();
    // The list has one line, so its last valid row is 0; for row 5 the drawing must leave before
    // it writes a text.
    DrawHoleInfo(*list, 5);  // a row the list does not have
    EXPECT_TRUE(painter.texts.empty());
}

}  // namespace

namespace {

using accounttest::B;
using listtest::ListBench;

// Builds message bodies from parts, so that a test can cut or join entries at a known byte.
class StorageReaders : public ListBench {
protected:
    // Seven bytes: item, value and count as words, with uses as a single byte between value and
    // count.
    static std::string Entry(int item, int value, int uses, int count) {
        return W(item) + W(value) + B({uses}) + W(count);
    }
    // Six bytes, for the logistics lists: the same order as Entry but without uses.
    static std::string Entry6(int item, int value, int count) { return W(item) + W(value) + W(count); }
    // A length byte and a field of 16 bytes padded with zeros. The name may have at most 16 bytes:
    // the subtraction is unsigned, so 17 would ask for an enormous padding and throw.
    static std::string Name17(const std::string& n) {
        std::string f(1, static_cast<char>(n.size()));
        return f + n + std::string(16 - n.size(), '\0');
    }
};

TEST_F(StorageReaders, BodiesBecomeWholeEntriesAndLines) {
    struct Case {
        const char* name;
        std::function<void()> show;
        std::vector<std::string> lines;
        std::string notice;
    };
    // The strong box body is 7 + 7 + 6 = 20 bytes, so two entries are whole, and the second has
    // count 0, which leaves one line. In the storage box the herb with value 2 stays ahead of the
    // one with value 1, so value plays no part in the order. The bank list announces 3 entries,
    // but 14 bytes hold two of 6 and a rest of 2.
    const Case cases[] = {
        {"strong box: a cut last entry and a zero count are left out",
         [] { ShowStrongBoxMessage(Entry(HerbItem, 1, 2, 3) + Entry(PillItem, 0, 0, 0) + Entry(SwordItem, 0, 9, 1).substr(0, 6)); },
         {"Herb                    x 3"}, ""},
        {"storage box: sorted by item number, equal numbers in arrival order",
         [] { ShowStorageBoxMessage(B({1}) + Entry(SwordItem, 0, 9, 1) + Entry(HerbItem, 2, 0, 4) + Entry(HerbItem, 1, 0, 5)); },
         {"Herb                    x 4", "Herb                    x 5", "Sword                   x 1"}, ""},
        {"logistics bank list: the count is cut to what the body holds",
         [] { ShowLogisticsMessage(48, W(3) + Entry6(HerbItem, 0, 7) + Entry6(PillItem, 0, 1) + B({1, 2})); },
         {"Herb                    x 7", "Pill                    x 1"}, ""},
        {"logistics: an empty list says so", [] { ShowLogisticsMessage(48, W(0)); }, {}, "钱庄没有任何物品"_gbk},
        {"authorisers stop at an empty name",
         [] { ShowLogisticsMessage(50, W(3) + Name17("wang") + Name17("") + Name17("li")); }, {"wang"}, ""},
        {"an authoriser's items after the id and the name",
         [] { ShowLogisticsMessage(51, B({77, 0, 0, 0, 4}) + "wang" + W(1) + Entry6(SwordItem, 3, 2)); },
         {"Sword                   x 2"}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        notes->notices.clear();
        // The lines are cleared as well as the window closed, since the empty list must end with
        // no lines and could otherwise show those of the case before.
        list->Close();
        list->ClearLines();
        c.show();
        EXPECT_EQ(list->lines, c.lines);
        EXPECT_EQ(Notices(), c.notice.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.notice});
    }
    // Left by the last case, whose id bytes 77, 0, 0, 0 are read low byte first.
    EXPECT_EQ(TheStorageLists().grantorId, 77);
    // Cut inside the name: the grantor's list is cleared and the message ends.
    EXPECT_THROW(ShowLogisticsMessage(51, B({78, 0, 0, 0, 9}) + "wa"), RangeError);
    // Together with the 78 checked below, this shows the order of work: the id is kept and the old
    // list dropped before the name is read.
    EXPECT_TRUE(TheStorageLists().logistics.empty());
    // A negative grantor id ends it before the id is kept.
    EXPECT_THROW(ShowLogisticsMessage(51, B({1, 0, 0, 0x80, 0}) + W(0)), RangeError);
    // Still the id of the cut message: bytes 1, 0, 0, 0x80 have the sign bit set and were refused
    // before they could replace it.
    EXPECT_EQ(TheStorageLists().grantorId, 78);
}

// Entries beyond the capacity are dropped without an error, while an item number missing from the
// item table throws.
TEST_F(StorageReaders, ListsKeepTheirCapacityAndRefuseUnknownItems) {
    std::string many;
    for (int i = 0; i < 120; ++i) many += Entry(HerbItem, i, 0, 1);
    ShowStorageBoxMessage(B({0}) + many);
    EXPECT_EQ(TheStorageLists().storage.size(), StorageLists::StorageCapacity);
    EXPECT_EQ(list->LineCount(), 100);

    std::string box;
    for (int i = 0; i < 5001; ++i) box += Entry(PillItem, i, 0, 1);
    ShowStrongBoxMessage(box);
    EXPECT_EQ(TheStorageLists().strongBox.size(), StorageLists::StrongBoxCapacity);

    // 4242 has no record. The exception has to come before the stored list is replaced, or the
    // size checked next would no longer be the capacity.
    EXPECT_THROW(ShowStrongBoxMessage(Entry(4242, 0, 0, 1)), RangeError);
    EXPECT_EQ(TheStorageLists().strongBox.size(), StorageLists::StrongBoxCapacity) << "the list stays as it was";
}

TEST_F(StorageReaders, AScrolledStorageBoxTakesTheEntryOfTheRowClicked) {
    role->StoreAttr(30, 20);  // carrying capacity 100
    // The leading byte 2 is the box; the request must carry it back as its third byte.
    std::string body = B({2});
    // Each entry's value is its own row number, so the value in the request tells which row was
    // taken.
    for (int i = 0; i < 30; ++i) body += Entry(HerbItem, i, 1, 2);
    ShowStorageBoxMessage(body);
    ASSERT_EQ(list->LineCount(), 30);
    for (int i = 0; i < 5; ++i) list->scrollBar->LineDown();
    const int32_t offset = list->ScrollOffset();
    // At offset 0 a handler that ignored scrolling would pass too, so the test has no meaning
    // unless the list really moved.
    ASSERT_GT(offset, 0);
    ClickLine(offset);
    // The stored count is 2 and neither closing byte is, so a click does not ask for the whole
    // stack. With an offset of 5 the value word would be 5, 0.
    EXPECT_EQ(Last(), B({49, 120, 2}) + W(HerbItem) + W(offset) + B({1, 1}));
    // The chosen line counts from 1, the offset from 0.
    EXPECT_EQ(TheStorageLists().chosenLine, offset + 1);
}

TEST_F(ListBench, TheBookKindListsEveryBindableBookAndKeepsItsItems) {
    Made<Tmirv_HighLevelSkill> skill;
    ChooseBookKind(*list, 1);
    EXPECT_EQ(list->title, "选 择 欲 合 定 的 秘 本"_gbk);
    EXPECT_EQ(list->LineCount(), 245);
    EXPECT_EQ(skill->bookTable.size(), 245u);
    EXPECT_EQ(skill->bookKind, 1);
    // The second choice replaces the lines and the book table of the first: 243 remain, not 245 +
    // 243.
    ChooseBookKind(*list, 2);
    EXPECT_EQ(list->LineCount(), 243);
    // The line stays although its item is missing, which keeps bookTable in step with the lines by
    // index.
    EXPECT_EQ(skill->bookTable[0], 0) << "a book the item table lacks keeps no item";
    ChooseBookKind(*list, 3);
    EXPECT_EQ(skill->bookKind, 2) << "no third kind";
}

TEST_F(ListBench, ShortcutDoubleClickAsksForAtMostTheCountItShowed) {
    Made<Tzor_SceneCtrl> scene;
    role->shortcuts[1] = {HerbItem, 0, 5, 1, 0, 0, 1};
    // Three slots of one herb each, matching the shortcut's item, make the upper bound 3 in the
    // prompt below.
    for (int i = 0; i < 3; ++i) role->Slot(1, i) = InventorySlot{HerbItem, 0, 5, 1, 20, 0};
    role->Page(1).count = role->Page(1).length = 3;
    // The refused map is tried first, while the input window is still hidden; after a successful
    // double click its visibility would prove nothing.
    scene->sceneNumber = 1750;
    DoubleClickShortcutCell(1);
    EXPECT_FALSE(input->visible) << "map 1750 takes no double click";
    scene->sceneNumber = 1000;
    DoubleClickShortcutCell(1);
    ASSERT_TRUE(input->visible);
    EXPECT_EQ(input->prompt, "请输入要放置「Herb」的物品到装备栏的数量(1..3)"_gbk);
}

// The hundreds of the map number give the city: 1401 belongs to 14 and 1399 to 13.
TEST(ListSmallPieces, TheCityMapAndTheWrongGuess) {
    Made<Tzor_MenuHandler> windows;
    TVosk_MapForm map;
    map.ShowCityMap(1, 1401);  // 14 is not a city with a plan
    EXPECT_EQ(map.viewState, 1);
    map.ShowCityMap(0, 8);  // not an interior
    EXPECT_EQ(map.viewState, 1);
    // Neither refused call may create the region map; the call for map 8 does, which is why it is
    // checked again afterwards.
    EXPECT_EQ(find<TBolk_MapForm>(), nullptr);
    map.ShowCityMap(1, 8);  // map 8 has its region plan: the region map shows instead
    EXPECT_EQ(map.viewState, 2);
    ASSERT_NE(find<TBolk_MapForm>(), nullptr);
    EXPECT_TRUE(find<TBolk_MapForm>()->visible);
    map.ShowCityMap(1, 1399);  // city 13, but past its drawn maps
    EXPECT_EQ(map.viewState, 1);

    Tzor_Man own(5);
    AnswerWrongGuess(own, 6);
    // A wrong guess is kept on the man passed in, as a mark and the guessed number.
    EXPECT_EQ(own.guessed, 1);
    EXPECT_EQ(own.guessedValue, 6);
}

}  // namespace
