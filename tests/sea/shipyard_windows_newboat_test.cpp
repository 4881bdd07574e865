// The new ship window: the requirement block of the hovered kind, the checks of the player's means in
// their order (money, the three materials, fishing, craftsman), the name prompt and the order it sends.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "../ui/ui_fixture.h"
#include "account/zor_textinput.h"
#include "base/frametick.h"
#include "base/gbk.h"
#include "base/global.h"
#include "sea/build_ship.h"
#include "sea/shipyard_shared.h"
#include "sea/windows/do_new_boat.h"
#include "net/msgsender.h"
#include "net/zor_comm.h"
#include "player/zor_items.h"
#include "player/zor_role.h"
#include "platform/codepage.h"
#include "support/captured_notices.h"
#include "support/table_writer.h"
#include "support/wire_fake_socket.h"
#include "ui/form_instance.h"
#include "ui/zor_menuhandler.h"

namespace {

// Presses rows of the new ship window and follows the order to the link, with a recording painter
// for the screen and a fake link for the server. A test sets the player's money, materials and
// skill levels, puts the pointer over a row, lets a frame update make it the hovered kind and
// presses. If the checks pass, the name prompt opens, and an accepted name ends as bytes on the
// link. A closed window is gone only after the window queues have run.
struct NewBoatTest : ::testing::Test {
    uitest::RecordingPainter painter;
    WireFakeLink link;
    Made<Tzor_Commute> commute{link.Factory()};
    Made<Tzor_MsgSender> sender;
    Made<Tzor_ItemTable> items;
    Made<Tzor_Role> role;
    Made<Tzor_MenuHandler> windows;
    Made<Tzor_TextInputForm> input;
    CapturedNotices notes{CapturedNotices::Keep::Utf8};

    void SetUp() override {
        FrameTick = 50'000;
        int32_t row = 1;
        // 44152 alone gets a name of its own, so a notice or requirement that prints it shows
        // which material was looked up.
        for (uint16_t n : {44155, 44153, 44152, 44019})
            items->SetRecord(row++, fixtures::ItemRecordBytes(fixtures::MakeItem(n, platform::Utf8ToGbk(n == 44152 ? "铁钉" : "木料"), 30, 7, 1)));
        windows->AddForm(&*input);
        input->SetVisible(false);
        ShipyardWindowHooks& h = TheShipyardWindowHooks();
        h.acceptableName = [](const std::string& t) { return t != "bad"; };
        PendingShipValue() = 0;
    }
    // Tests may end with the window or the construction model still there, so both are looked up
    // first. The queues finish the close before the prompt form is taken out. Hooks and pending
    // value are shared state and would leak into the next test.
    void TearDown() override {
        if (auto* w = find<TDask_DoNewBoat>()) w->Close();
        windows->ProcessQueues();
        windows->RemoveForm(&*input);
        TheShipyardWindowHooks() = ShipyardWindowHooks{};
        if (find<TDask_BuildShip>()) destroy<TDask_BuildShip>();
        PendingShipValue() = 0;
    }
    TDask_DoNewBoat& Window() {
        TDask_DoNewBoat& w = FormInstance<TDask_DoNewBoat>(1);
        w.Open(1);
        return w;
    }
    void Give(uint16_t item, int n) {
        for (int i = 0; i < n; ++i) role->AddItem(item, 0, 0, 7);
    }
    // Means for kind 3: 150,000 money, exactly the three materials and levels 40 and 10.
    void MeansForTiger() {
        role->StoreAttr(60, 150'000);
        // Stock left from an earlier call is emptied first, so repeated calls end at exactly 20,
        // 10 and 20 pieces instead of adding up.
        for (auto [item, n] : {std::pair<uint16_t, int>{44153, 20}, {44152, 10}, {44019, 20}}) {
            while (role->CompareItemCount(item, 0, 1)) role->RemoveItem(item, 0, 0, 7);
            Give(item, n);
        }
        role->lifeSkillTier1[9] = 40;
        role->lifeSkillTier1[1] = 10;
    }
    // The pointer comes over the row (the frame's update makes it the hovered kind) and presses.
    void PressRow(TDask_DoNewBoat& w, int32_t row) {
        const UiRect r = w.RowRect(row);
        windows->pointerX = r.left + 1;
        windows->pointerY = r.top + 1;
        // The press acts on the hovered kind, so without this update it would use the previous
        // one.
        w.Update(*windows);
        w.MouseDown(0, r.left + 1, r.top + 1);
    }
    std::vector<std::string> Sent() { return Tzor_CommuteTestView(*commute).TakeOutgoing(); }
};

TEST_F(NewBoatTest, RowsCentreTheKindNamesAndHoverShowsTheRequirements) {
    TDask_DoNewBoat& w = Window();
    EXPECT_EQ(windows->modalWindow, &w);
    // With the window at 180, 100, four bytes of 8 pixels make a width of 32, centred on 100: from
    // 84 to 116.
    EXPECT_EQ(w.RowRect(0), (UiRect{180 + 84, 190, 180 + 116, 206}));  // "小艇": 4 bytes
    EXPECT_EQ(w.RowRect(5).top, 100 + 90 + 26 * 5);
    EXPECT_EQ(w.RowAt(180 + 10, 190), -1);
    EXPECT_EQ(GbkToUtf8(w.requirements[2].materialName[1]), "铁钉");

    // Outside every row: only the background.
    windows->pointerX = 0;
    windows->pointerY = 0;
    painter.pics.clear();
    painter.texts.clear();
    w.Update(*windows);
    EXPECT_EQ(w.hoveredKind, -1);
    for (const auto& p : painter.pics) EXPECT_NE(p.pic, w.shipStrip);
    EXPECT_EQ(painter.texts.size(), 6u);  // the six kind names

    // Kind 1 has no second material, no iron and no craftsman: durability and passengers move up.
    const UiRect small = w.RowRect(0);
    windows->pointerX = small.left + 2;
    windows->pointerY = small.top + 2;
    painter.texts.clear();
    w.Update(*windows);
    EXPECT_EQ(w.hoveredKind, 1);
    // Gives the place of a text relative to the window's corner, or -1, -1 when it was not drawn.
    auto at = [&](const char* utf8) -> std::pair<int32_t, int32_t> {
        for (const auto& t : painter.texts)
            if (GbkToUtf8(t.text) == utf8) return {t.x - 180, t.y - 100};
        return {-1, -1};
    };
    EXPECT_EQ(at("船耐久度："), (std::pair<int32_t, int32_t>{335, 112}));
    EXPECT_EQ(at("限乘人数："), (std::pair<int32_t, int32_t>{335, 132}));
    EXPECT_EQ(at("铁："), (std::pair<int32_t, int32_t>{-1, -1}));
    EXPECT_EQ(at("5万"), (std::pair<int32_t, int32_t>{233, 183}));
    const UiRect tiger = w.RowRect(2);
    windows->pointerX = tiger.left + 2;
    windows->pointerY = tiger.top + 2;
    painter.texts.clear();
    w.Update(*windows);
    // Kind 3 has the line that kind 1 lacks, so durability stands 20 pixels lower, at 132 instead
    // of 112.
    EXPECT_EQ(at("船耐久度："), (std::pair<int32_t, int32_t>{335, 132}));
    EXPECT_EQ(at("铁："), (std::pair<int32_t, int32_t>{185, 253}));
}

TEST_F(NewBoatTest, TheFirstMissingMeanIsTheOnlyNotice) {
    struct Case {
        const char* what;
        std::function<void(NewBoatTest&)> spoil;
        const char* notice;
    };
    // The first four cases fall just below what kind 3 asks: 149,999 of 150,000 money, 9 nails of
    // 10, level 39 of 40, level 9 of 10. The last one breaks several means at once and expects the
    // money notice alone, which fixes money as the first check.
    const Case cases[] = {
        {"money one short", [](NewBoatTest& t) { t.role->StoreAttr(60, 149'999); }, "钱不够"},
        {"second material short", [](NewBoatTest& t) { t.role->RemoveItem(44152, 0, 0, 7); }, "铁钉数量不够"},
        {"fishing", [](NewBoatTest& t) { t.role->lifeSkillTier1[9] = 39; }, "捕鱼技能等级不足"},
        {"craftsman", [](NewBoatTest& t) { t.role->lifeSkillTier1[1] = 9; }, "工匠技能等级不足"},
        {"everything short", [](NewBoatTest& t) { t.role->StoreAttr(60, 0); t.role->lifeSkillTier1.fill(0); t.role->RemoveItem(44153, 0, 0, 7); }, "钱不够"},
    };
    for (const Case& c : cases) {
        // Restores the full means, so a shortage from the previous case cannot cause this case's
        // notice.
        MeansForTiger();
        c.spoil(*this);
        notes.texts.clear();
        TDask_DoNewBoat& w = Window();
        PressRow(w, 2);
        EXPECT_EQ(notes.texts, std::vector<std::string>{c.notice}) << c.what;
        EXPECT_EQ(w.chosenKind, -1) << c.what;
        EXPECT_FALSE(input->visible) << c.what;
        w.Close();
        windows->ProcessQueues();
    }
    // Exactly the money and every material: the name is asked.
    MeansForTiger();
    notes.texts.clear();
    TDask_DoNewBoat& w = Window();
    PressRow(w, 2);
    EXPECT_TRUE(notes.texts.empty());
    EXPECT_EQ(w.chosenKind, 3);
    EXPECT_EQ(GbkToUtf8(input->prompt), "请为你的「虎级战船」命名");
}

TEST_F(NewBoatTest, TheNamedOrderIsSentAndTheNameCutBetweenCharacters) {
    MeansForTiger();
    TDask_DoNewBoat& w = Window();
    PressRow(w, 2);
    // Cancelled: back to choosing, modal again.
    w.ShipNameEntered(false, "");
    EXPECT_EQ(w.chosenKind, -1);
    EXPECT_EQ(windows->modalWindow, &w);
    PressRow(w, 2);
    // Neither an empty nor a refused name gives up the chosen kind: the good name below still
    // orders kind 3 without another press.
    w.ShipNameEntered(true, "");  // nothing
    w.ShipNameEntered(true, "bad");
    EXPECT_EQ(notes.texts.back(), "请输入适当的文字");
    EXPECT_TRUE(Sent().empty());
    // 15 ASCII bytes and a double-byte character would make 17: the character goes whole.
    const std::string name = "abcdefghijklmno" + platform::Utf8ToGbk("船");
    w.ShipNameEntered(true, name);
    // The order is the lead byte 156, sub-code 1, the kind and the name bytes, with no length or
    // terminator. A plain cut at 16 bytes would have left half of the double-byte character at the
    // end.
    const std::string order = std::string{static_cast<char>(156), 1, 3} + "abcdefghijklmno";
    EXPECT_EQ(Sent(), std::vector<std::string>{order});
    EXPECT_EQ(PendingShipValue(), 3);
    EXPECT_NE(find<TDask_BuildShip>(), nullptr);
    windows->ProcessQueues();
    EXPECT_EQ(find<TDask_DoNewBoat>(), nullptr);
}

}  // namespace
