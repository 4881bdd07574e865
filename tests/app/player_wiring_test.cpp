// The own role's steps that reach the layers above it, through the app's role host against the practice
// server: the scroll pills' rows of the advanced-skill manager, the items whose use opens a window
// (the rename question), the learning-point option in battle and the steps after the entry message.
#include <gtest/gtest.h>

#include "road_fixture.h"

#include <algorithm>

#include "account/dask_form.h"
#include "account/zor_textinput.h"
#include "base/frametick.h"
#include "base/gbk.h"
#include "base/hook.h"
#include "battle/kesh_fight.h"
#include "features/stalls/mirv_highlevelskill.h"
#include "hud/zor_noteform.h"
#include "net/netcommon.h"
#include "player/item_use_frame.h"
#include "player/zor_items.h"
#include "player/zor_role.h"
#include "shell/zor_gameset.h"
#include "support/table_writer.h"

namespace {

struct RoadPlayer : GameRoad {
    Made<Tzor_ItemTable> items;
    std::vector<std::string> serverLog;
    void SetUp() override {
        GameRoad::SetUp();
        int32_t row = 1;
        // Kind 30: items with their own use test, on bag page 3.
        for (uint16_t number : {37339, 37340, 37466, 37750, 58264, 58276, 58414})
            items->SetRecord(row++, fixtures::ItemRecordBytes(fixtures::MakeItem(number, "i", 30, 1)));
        server.log = [this](const std::string& line) { serverLog.push_back(line); };
        // The shared text dialog, as the start-up makes it (hidden, on the window manager).
        if (!find<Tzor_TextInputForm>()) {
            make<Tzor_TextInputForm>().SetVisible(false);
            windows->AddForm(&the<Tzor_TextInputForm>());
            ownInput = true;
        }
        // The client options, as the start-up makes them.
        if (!find<Tzor_GameSet>()) {
            make<Tzor_GameSet>();
            ownOptions = true;
        }
    }
    void TearDown() override {
        GameRoad::TearDown();
        if (ownInput) {
            if (windows->IsRegistered(find<Tzor_TextInputForm>())) windows->RemoveForm(find<Tzor_TextInputForm>());
            destroy<Tzor_TextInputForm>();
        }
        if (ownOptions) destroy<Tzor_GameSet>();
    }
    bool ownInput = false, ownOptions = false;
    void EnterGame() {
        Stage().ConnectAndLogin("tester", "secret");
        ASSERT_TRUE(RunUntil([&] { return Routed(49) == 1 && Routed(123) >= 1; }));
    }
    // A fresh copy of the item on page 3 (value tells the copies apart); its slot.
    static int32_t Give(Tzor_Role& role, uint16_t item, uint16_t value) {
        role.AddItem(item, value, 0, 1);
        const BagPage& p = role.Page(3);
        for (int32_t i = 0; i < p.length; ++i)
            if (p.slots[static_cast<size_t>(i)].item == item && p.slots[static_cast<size_t>(i)].value == value) return i;
        return -1;
    }
    static int32_t Code(const Tzor_Role& role, int32_t slot) { return role.Page(3).slots[static_cast<size_t>(slot)].Code(); }
    std::string LastNotice() {
        const auto& notes = the<Tzor_NoteForm>().notices;
        return notes.empty() ? std::string() : notes.back().text;
    }
    size_t UseRequests() const { return Logged("type 11,") + Logged("type 11/"); }
    size_t Logged(const std::string& part) const {
        return static_cast<size_t>(std::count_if(serverLog.begin(), serverLog.end(),
                                                 [&](const std::string& l) { return l.find(part) != std::string::npos; }));
    }
};

TEST_F(RoadPlayer, ScrollPillsTakeTheirRowOnceUntilItsTimeIsUp) {
    EnterGame();
    Tzor_Role& role = the<Tzor_Role>();
    auto& skills = the<Tmirv_HighLevelSkill>();
    const int32_t first = Give(role, 37339, 1), second = Give(role, 37339, 2), armour = Give(role, 37340, 1);
    ASSERT_GE(first, 0);
    ASSERT_GE(second, 0);
    ASSERT_GE(armour, 0);
    const size_t uses = UseRequests();

    Tzor_ItemUse::UseBagItem(role, 3, first);
    EXPECT_EQ(skills.pills[13].item, 37339);
    EXPECT_EQ(skills.pills[13].value, 1);
    EXPECT_NE(skills.pills[13].busy, 0u);
    ASSERT_TRUE(RunUntil([&] { return UseRequests() == uses + 1; }, 50));

    // Its row is busy: the second copy is refused at once and no request leaves.
    Tzor_ItemUse::UseBagItem(role, 3, second);
    EXPECT_EQ(LastNotice(), "无极武卷使用中..."_gbk);
    EXPECT_EQ(skills.pills[13].value, 1);

    // The armour scroll keeps its own row.
    Tzor_ItemUse::UseBagItem(role, 3, armour);
    EXPECT_EQ(skills.pills[14].item, 37340);
    ASSERT_TRUE(RunUntil([&] { return UseRequests() == uses + 2; }, 50));

    // Ten minutes after its start the row is free again.
    skills.pills[13].busy = FrameTick - Tmirv_HighLevelSkill::ScrollPillMs;
    const int32_t again = [&] {
        const BagPage& p = role.Page(3);
        for (int32_t i = 0; i < p.length; ++i)
            if (p.slots[static_cast<size_t>(i)].item == 37339 && p.slots[static_cast<size_t>(i)].value == 2) return i;
        return -1;
    }();
    ASSERT_GE(again, 0);
    Tzor_ItemUse::UseBagItem(role, 3, again);
    EXPECT_EQ(skills.pills[13].value, 2);
    EXPECT_TRUE(RunUntil([&] { return UseRequests() == uses + 3; }, 50));
}

TEST_F(RoadPlayer, TheRenameItemAsksForTheNameAndSendsIt) {
    EnterGame();
    Tzor_Role& role = the<Tzor_Role>();
    auto& input = the<Tzor_TextInputForm>();
    const int32_t rename = Give(role, 37750, 1);
    ASSERT_GE(rename, 0);
    Tzor_ItemUse::UseBagItem(role, 3, rename);
    EXPECT_EQ(Code(role, rename), 0);  // no use request: the question stands for it
    ASSERT_TRUE(input.visible);
    EXPECT_EQ(input.tag, 37750);
    EXPECT_EQ(input.prompt, "确定选择「更改名称」"_gbk);

    // A blank name is refused on the spot.
    input.editor->SetText("a b");
    input.OK();
    EXPECT_EQ(LastNotice(), "不正确的新名称"_gbk);

    // A good one goes to the server as [49][59].
    const size_t before = Logged("type 49/59");
    Tzor_ItemUse::UseBagItem(role, 3, rename);
    ASSERT_TRUE(input.visible);
    input.editor->SetText("newname");
    input.OK();
    EXPECT_TRUE(RunUntil([&] { return Logged("type 49/59") > before; }, 50));

    // The service-centre letter item runs the command panel's command and sends no use either.
    const int32_t letter = Give(role, 37466, 1);
    Tzor_ItemUse::UseBagItem(role, 3, letter);
    EXPECT_EQ(Code(role, letter), 0);
}

// Items whose row opens one of the client's own lists name it by its sub-kind: the list shown is that
// one, whatever list the shortcut bar's rows open by kind.
TEST_F(RoadPlayer, AnItemOpensTheClientListItsRowNames) {
    EnterGame();
    Tzor_Role& role = the<Tzor_Role>();
    windows->AddForm(&make<TDask_Form>());
    auto& list = the<TDask_Form>();
    struct Case {
        uint16_t item;
        const char* title;
        bool useRequest;
    } cases[] = {{58414, "产婆功能", true}, {58276, "百纳袋", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.item);
        list.SetVisible(false);
        const int32_t slot = Give(role, c.item, 1);
        ASSERT_GE(slot, 0);
        const size_t before = UseRequests();
        Tzor_ItemUse::UseBagItem(role, 3, slot);
        EXPECT_TRUE(list.visible);
        EXPECT_EQ(GbkToUtf8(list.title), c.title);
        RunUntil([&] { return UseRequests() > before; }, 30);
        EXPECT_EQ(UseRequests() > before, c.useRequest);
    }
    windows->RemoveForm(&list);
    destroy<TDask_Form>();
}

TEST_F(RoadPlayer, LearningPointsAreStoredInBattleOnlyWithTheOption) {
    EnterGame();
    Tzor_Role& role = the<Tzor_Role>();
    auto* found = find<Tzor_GameSet>();
    ASSERT_NE(found, nullptr);
    Tzor_GameSet& options = *found;
    const int32_t book = Give(role, 58264, 1);
    ASSERT_GE(book, 0);
    make<TKesh_Fight>();
    FrameTick += 8'000;  // past the spacing of the stores
    const std::string points = std::string(1, char(40)) + std::string(1, '\0') + PackDWord(12'000);

    options.SetOption(84, 0);
    role.ReadAttributeList(points);
    EXPECT_EQ(role.Attr(40), 12'000);

    options.SetOption(84, 1);
    const size_t uses = UseRequests();
    role.ReadAttributeList(points);
    EXPECT_EQ(role.Attr(40), 2'000);
    destroy<TKesh_Fight>();
    EXPECT_TRUE(RunUntil([&] { return UseRequests() > uses; }, 50));
}

}  // namespace
