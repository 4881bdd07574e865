// Bag items whose use opens the shared list window against the practice server: the list each one
// fills, and what a click on its lines sends or refuses.
#include <gtest/gtest.h>

#include "road_fixture.h"

#include <algorithm>

#include "account/dask_form.h"
#include "account/list_item_use.h"
#include "account/zor_dialogs.h"
#include "account/zor_textinput.h"
#include "artwin/mirv_cutbbinfoform.h"
#include "base/gbk.h"
#include "hud/zor_noteform.h"
#include "player/item_use_frame.h"
#include "player/zor_items.h"
#include "player/zor_role.h"
#include "support/table_writer.h"

namespace {

struct RoadItemLists : GameRoad {
    Made<Tzor_ItemTable> items;
    std::vector<std::string> serverLog;
    bool ownInput = false;
    void SetUp() override {
        GameRoad::SetUp();
        int32_t row = 1;
        auto add = [&](uint16_t number, const char* name, uint8_t kind) {
            items->SetRecord(row++, fixtures::ItemRecordBytes(fixtures::MakeItem(number, name, kind, 5)));
        };
        // The used items (kind 30, bag page 3), the books the restore list offers and the materials of
        // the doubling list (kind 34, bag page 4).
        for (uint16_t used : {58384, 58535, 58522, 37284, 48021, 48033, 58520, 37159, 37160, 48018, 58013})
            add(used, "used", 30);
        add(37300, "special", 30);
        add(57701, "first treasure", 30);
        add(11186, "special blade", 1);
        add(57005, "manual", 30);
        add(57010, "worn manual", 30);
        add(57720, "treasure", 30);
        add(45033, "iron", 34);
        add(45034, "jade", 34);
        add(58513, "hole tool", 30);
        // An upgradable sword (handling class 11) of grade 2: two added holes are its limit.
        fixtures::ItemSpec sword = fixtures::MakeItem(15001, "sword", 1, 50);
        sword.handling = 11;
        std::string record = fixtures::ItemRecordBytes(sword);
        record[itemrec::Grade] = 2;
        items->SetRecord(row++, record);
        server.log = [this](const std::string& line) { serverLog.push_back(line); };
        make<Tzor_OKCancelForm>().SetVisible(false);
        windows->AddForm(&the<Tzor_OKCancelForm>());
        windows->AddForm(&make<TDask_Form>());
        the<TDask_Form>().SetVisible(false);
        if (!find<Tzor_TextInputForm>()) {
            make<Tzor_TextInputForm>().SetVisible(false);
            windows->AddForm(&the<Tzor_TextInputForm>());
            ownInput = true;
        }
    }
    void TearDown() override {
        if (ownInput) {
            windows->RemoveForm(find<Tzor_TextInputForm>());
            destroy<Tzor_TextInputForm>();
        }
        windows->RemoveForm(find<TDask_Form>());
        destroy<TDask_Form>();
        windows->RemoveForm(&the<Tzor_OKCancelForm>());
        destroy<Tzor_OKCancelForm>();
        GameRoad::TearDown();
    }
    void EnterGame() {
        Stage().ConnectAndLogin("tester", "secret");
        ASSERT_TRUE(RunUntil([&] { return Routed(49) == 1 && Routed(123) >= 1; }));
    }
    // Puts a copy in the bag and uses it as a right click on its slot does.
    void Use(uint16_t item) {
        Tzor_Role& role = the<Tzor_Role>();
        role.AddItem(item, 0, 0, 1);
        const BagPage& p = role.Page(3);
        for (int32_t i = 0; i < p.length; ++i)
            if (p.slots[static_cast<size_t>(i)].item == item) return Tzor_ItemUse::UseBagItem(role, 3, i);
        FAIL() << "item " << item << " is not on bag page 3";
    }
    // A line click as the window manager passes it: the list closes, then its handler runs.
    static void Click(TDask_Form& list, int32_t line) {
        const UiRect r = list.LineRect(line - 1);
        list.MouseDown(0, r.left + 1, r.top + 1);
    }
    std::string LastNotice() {
        const auto& notes = the<Tzor_NoteForm>().notices;
        return notes.empty() ? std::string() : notes.back().text;
    }
    // Messages the server took as they are (not dropped or refused).
    size_t Taken(const std::string& what) const {
        return static_cast<size_t>(std::count_if(serverLog.begin(), serverLog.end(), [&](const std::string& l) {
            return l.find(what) != std::string::npos && l.find("dropped") == std::string::npos &&
                   l.find("refused") == std::string::npos;
        }));
    }
};

// The costume items: 48018 lists the other sex's leads, 58013 its own kind; the confirmation sends the
// choice and takes exactly the used copy (its uses are part of both).
TEST_F(RoadItemLists, CostumeItemsOpenTheirKindsAndConfirmingTakesTheUsedCopy) {
    EnterGame();
    Tzor_Role& role = the<Tzor_Role>();
    role.StoreAttr(64, 1);  // a male character
    role.AddItem(48018, 0, 0, 2);
    const BagPage& p = role.Page(3);
    int32_t slot = -1;
    for (int32_t i = 0; i < p.length; ++i)
        if (p.slots[static_cast<size_t>(i)].item == 48018) slot = i;
    ASSERT_GE(slot, 0);
    Tzor_ItemUse::UseBagItem(role, 3, slot);
    auto* w = find<Tmirv_CutBBInfoForm>();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->kind, 7);
    ASSERT_EQ(Tmirv_CutBBInfoForm::EntryCount(w->kind), 6);
    const UiRect r = w->EntryRect(3);
    w->MouseDown(0, r.left + 1, r.top + 1);
    w->Confirm();
    EXPECT_EQ(role.CountItemSlots(48018), 0);
    ASSERT_TRUE(RunUntil([&] { return Taken("type 152/150") == 1; }));

    role.StoreAttr(64, 2);
    Use(58013);
    w = find<Tmirv_CutBBInfoForm>();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->kind, 2);
    EXPECT_EQ(Tmirv_CutBBInfoForm::EntryCount(w->kind), 12);
}

TEST_F(RoadItemLists, TheOwlGoesOutOnceAndComesBackOnce) {
    EnterGame();
    Use(58384);
    TDask_Form& list = the<TDask_Form>();
    ASSERT_TRUE(list.IsOpen());
    EXPECT_EQ(list.title, "寻找资源"_gbk);
    ASSERT_EQ(list.LineCount(), 4);
    EXPECT_EQ(list.LineText(4), "4. 召回"_gbk);

    list.onClick(2);
    EXPECT_EQ(LastNotice(), "枭出去罗"_gbk);
    ASSERT_TRUE(RunUntil([&] { return Taken("type 158/51, 3 bytes") == 1; }));
    // Out already: another resource is refused, and so is the call back once it is home again.
    Use(58384);
    list.onClick(1);
    EXPECT_EQ(LastNotice(), "你的枭已经在外面罗"_gbk);
    Use(58384);
    list.onClick(4);
    EXPECT_EQ(LastNotice(), "枭回来罗"_gbk);
    Use(58384);
    list.onClick(4);
    EXPECT_EQ(LastNotice(), "你的枭又没有出去"_gbk);
    ASSERT_TRUE(RunUntil([&] { return Taken("type 158/51, 3 bytes") == 2; }));
}

TEST_F(RoadItemLists, TheRestoreAndDoublingListsOfferWhatTheBagHolds) {
    EnterGame();
    Tzor_Role& role = the<Tzor_Role>();
    role.AddItem(57005, 0, 0, 3);  // a manual with three uses: offered
    role.AddItem(57010, 0, 0, 2);  // two are too few
    role.AddItem(57720, 0, 0, 5);  // a treasure book needs five
    Use(58522);
    TDask_Form& list = the<TDask_Form>();
    ASSERT_EQ(list.LineCount(), 2);
    EXPECT_EQ(list.LineText(1), "manual");
    EXPECT_EQ(list.LineText(2), "treasure");
    list.onClick(2);
    // The chosen book, then the used restore item's number, value and uses.
    ASSERT_TRUE(RunUntil([&] { return Taken("type 158/84, 9 bytes") == 1; }));

    role.AddItem(45033, 0, 0, 1);
    role.AddItem(45033, 1, 0, 1);  // the same item again shows once
    role.AddItem(45034, 0, 0, 1);
    Use(58535);
    ASSERT_EQ(list.LineCount(), 2);
    EXPECT_EQ(list.LineText(1), "iron");
    list.onClick(2);
    auto& ask = the<Tzor_OKCancelForm>();
    ASSERT_TRUE(ask.visible);
    EXPECT_EQ(ask.prompt, "确定要加倍吗?(jade)"_gbk);
    ask.OKClick();
    ASSERT_TRUE(RunUntil([&] { return Taken("type 158/79, 4 bytes") == 1; }));
}

TEST_F(RoadItemLists, TheHoleToolRefusesAWeaponAtItsGradeAndAddsAHoleBelowIt) {
    EnterGame();
    Tzor_Role& role = the<Tzor_Role>();
    role.AddItem(15001, 8, 0, 50);  // value bits 2-3: two holes added
    role.AddItem(15001, 0, 0, 50);
    Use(58513);
    TDask_Form& list = the<TDask_Form>();
    ASSERT_TRUE(list.IsOpen());
    EXPECT_EQ(list.title, "请选择要加洞装备"_gbk);
    ASSERT_EQ(list.LineCount(), 2);
    list.onClick(1);
    EXPECT_EQ(LastNotice(), "已经到该物品最大上限无法使用"_gbk);
    Use(58513);
    list.onClick(2);
    // The weapon's number, value and uses.
    ASSERT_TRUE(RunUntil([&] { return Taken("type 158/81, 7 bytes") == 1; }));
}

TEST_F(RoadItemLists, TheGuardianListWithNoGuardianIsEmptyAndFindingNobodyIsRefused) {
    EnterGame();
    Use(37284);
    TDask_Form& list = the<TDask_Form>();
    ASSERT_TRUE(list.IsOpen());
    EXPECT_EQ(list.title, "请选择守护神"_gbk);
    EXPECT_EQ(list.subtitle, " 守护神    虔诚度"_gbk);
    EXPECT_EQ(list.LineCount(), 0);

    Use(48021);
    auto& input = the<Tzor_TextInputForm>();
    ASSERT_TRUE(input.visible);
    EXPECT_EQ(input.prompt, "请输入要寻找的人"_gbk);
    input.editor->SetText("nobody");
    input.OK();
    EXPECT_EQ(LastNotice(), "此人目前不在线上"_gbk);
    EXPECT_EQ(the<Tzor_Role>().CountItemSlots(48021), 1);
}

TEST_F(RoadItemLists, TheProfessionGuideListsTheToolsOfTheChosenProfession) {
    EnterGame();
    Use(48033);
    TDask_Form& list = the<TDask_Form>();
    ASSERT_TRUE(list.IsOpen());
    EXPECT_EQ(list.title, "职业种类"_gbk);
    ASSERT_EQ(list.LineCount(), 11);
    EXPECT_EQ(list.LineText(11), "厨师"_gbk);
    auto uses = [&] { return Taken("type 11,") + Taken("type 11/"); };
    const size_t usesBefore = uses();
    Click(list, 2);  // the carpenter: the guide is used, then his two tools
    ASSERT_TRUE(RunUntil([&] { return uses() == usesBefore + 1; }));
    ASSERT_TRUE(list.IsOpen());
    EXPECT_EQ(list.title, "工具种类"_gbk);
    ASSERT_EQ(list.LineCount(), 2);
    EXPECT_EQ(list.LineText(2), "2.刨刀"_gbk);
    Click(list, 2);  // the plane is used on a target
    ASSERT_TRUE(RunUntil([&] { return Taken("type 95,") == 1; }));

    Use(48033);
    Click(list, 5);  // the hunter's oven does nothing after the guide's use
    ASSERT_EQ(list.LineCount(), 1);
    Click(list, 1);
    EXPECT_FALSE(list.IsOpen());
    EXPECT_EQ(Taken("type 95,"), 1u);
}

TEST_F(RoadItemLists, TheTreasureBookMergeNeedsTwentyManualsAndSendsTheChosenBook) {
    EnterGame();
    Tzor_Role& role = the<Tzor_Role>();
    for (int i = 0; i < 19; ++i) role.AddItem(57005, 0, 0, 3);
    Use(58520);
    TDask_Form& list = the<TDask_Form>();
    EXPECT_FALSE(list.IsOpen());
    EXPECT_EQ(LastNotice(), "你身上要有20本以上的秘本才能换宝典"_gbk);
    role.AddItem(57005, 0, 0, 3);
    Use(58520);
    ASSERT_TRUE(list.IsOpen());
    EXPECT_EQ(list.title, "选 择 欲 合 定 的 宝 典"_gbk);
    EXPECT_EQ(list.LineCount(), static_cast<int32_t>(BindableBooks(2).size()));
    EXPECT_EQ(list.LineText(1), "first treasure");
    Click(list, 1);
    // The chosen book, then the used item's number, value and uses.
    ASSERT_TRUE(RunUntil([&] { return Taken("type 158/83, 9 bytes") == 1; }));
}

TEST_F(RoadItemLists, TheSpecialWeaponListShowsTheHoveredWeaponAndSendsTheChosenOne) {
    EnterGame();
    Tzor_Role& role = the<Tzor_Role>();
    role.AddItem(11186, 12, 0, 9);
    role.AddItem(15001, 0, 0, 50);  // not of the special class
    role.AddItem(11186, 1000, 0, 9);
    Use(37300);
    TDask_Form& list = the<TDask_Form>();
    ASSERT_TRUE(list.IsOpen());
    EXPECT_EQ(list.title, "special");
    ASSERT_EQ(list.LineCount(), 2);
    EXPECT_TRUE(list.tooltipMode);
    // The pointer rests on the second row: it is remembered for the tooltip.
    const UiRect second = list.LineRect(1);
    windows->pointerX = second.left + 1;
    windows->pointerY = second.top + 1;
    list.Update(*windows);
    EXPECT_EQ(list.tooltipRow, 1);
    EXPECT_TRUE(list.tooltipPending);
    Click(list, 2);  // valued 1000: nothing
    Use(37300);
    Click(list, 1);
    ASSERT_TRUE(RunUntil([&] { return Taken("type 159/54, 7 bytes") == 1; }));
}

TEST_F(RoadItemLists, TheNibbleToolsOfferWeaponsWhoseNibbleIsSetAndAskFirst) {
    EnterGame();
    Tzor_Role& role = the<Tzor_Role>();
    role.AddItem(15001, 0x0010, 0, 50);  // the first nibble set
    role.AddItem(15001, 0x0100, 0, 50);  // only the second
    Use(37159);
    TDask_Form& list = the<TDask_Form>();
    ASSERT_TRUE(list.IsOpen());
    EXPECT_EQ(list.title, "请选择武器装备"_gbk);
    ASSERT_EQ(list.LineCount(), 1);
    Use(37160);
    ASSERT_EQ(list.LineCount(), 1);
    Click(list, 1);
    auto& ask = the<Tzor_OKCancelForm>();
    ASSERT_TRUE(ask.visible);
    EXPECT_EQ(ask.prompt, "确定选择「sword」？"_gbk);
    ask.OKClick();
    // The tool, then the weapon's number, value and uses.
    ASSERT_TRUE(RunUntil([&] { return Taken("type 163/21, 9 bytes") == 1; }));
}

}  // namespace
