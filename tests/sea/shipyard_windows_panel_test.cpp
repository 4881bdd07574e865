// The ship-building panel and the ship item window against a construction model: the stock and strip
// buttons at the ends of their ranges, the finish request, the worker places' job bars and their reports,
// the controls the item window covers, and the item window's list, make and hire requests.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../ui/ui_fixture.h"
#include "account/zor_dialogs.h"
#include "account/zor_textinput.h"
#include "app/shipyard_windows_wiring.h"
#include "base/bytes.h"
#include "base/frametick.h"
#include "base/gbk.h"
#include "base/global.h"
#include "sea/build_ship.h"
#include "sea/windows/build_stock.h"
#include "sea/windows/do_ship_item.h"
#include "sea/windows/ship_channel.h"
#include "hud/zor_commandform.h"
#include "net/msgsender.h"
#include "net/zor_comm.h"
#include "platform/codepage.h"
#include "player/zor_items.h"
#include "player/zor_role.h"
#include "support/captured_notices.h"
#include "support/table_writer.h"
#include "support/wire_fake_socket.h"
#include "ui/zor_button.h"
#include "ui/zor_edit.h"
#include "ui/zor_menuhandler.h"
#include "world/zor_man.h"
#include "world/zor_manmanager.h"
#include "world/zor_scene.h"

namespace {

// Exercises the ship-building panel and the ship item window on top of one shared construction
// model. Tests change the model or call the panel's button handlers, then read back the model, the
// visible controls, the drawn texts, the notices and the bytes sent. The item window is opened
// through the model and, while open, blocks parts of the panel. Job bars run on FrameTick, which
// the tests advance by hand, and closed windows disappear when the queues are processed.
constexpr int32_t BpOwn = 600, BpMate = 700;

ShipItemRecord BpItem(uint8_t id, const char* name, uint8_t durability) {
    ShipItemRecord r;
    r.id = id;
    r.name = platform::Utf8ToGbk(name);
    r.durability = durability;
    return r;
}

// A ship message is the lead byte 156, a sub-code and the payload, so an expected request names
// just the last two.
std::string BpShip(uint8_t sub, const std::string& payload) {
    return std::string{static_cast<char>(156), static_cast<char>(sub)} + payload;
}

// The own person starts as captain of a small boat at berth 3, with a second person standing
// nearby. Tests switch single fields of the model, such as the captain, to see the same panel from
// another client's side.
struct BuildPanelTest : ::testing::Test {
    uitest::RecordingPainter painter;
    WireFakeLink link;
    Made<Tzor_Commute> commute{link.Factory()};
    Made<Tzor_MsgSender> sender;
    Made<Tzor_ItemTable> itemTable;
    Made<Tzor_Role> role;
    Made<Tzor_ManManager> men;
    Made<Tzor_PlayerManager> players;
    Made<Tzor_SceneCtrl> scene;
    Made<Tzor_MenuHandler> windows;
    Made<Tzor_TextInputForm> input;
    CapturedNotices notes{CapturedNotices::Keep::Utf8};
    TDask_BuildShip* model = nullptr;

    void SetUp() override {
        FrameTick = 50'000;
        windows->AddForm(&*input);
        input->SetVisible(false);
        men->ownId = BpOwn;
        Person(BpOwn, "me", 100);
        Person(BpMate, "mate", 150);
        scene->sceneKind = 5;
        itemTable->SetRecord(1, fixtures::ItemRecordBytes(fixtures::MakeItem(44100, platform::Utf8ToGbk("木板"), 30, 7, 1)));
        itemTable->SetRecord(2, fixtures::ItemRecordBytes(fixtures::MakeItem(44101, platform::Utf8ToGbk("铁块"), 30, 7, 1)));
        WireShipyardWindows();
        model = &make<TDask_BuildShip>();
        model->captainId = BpOwn;
        model->berth = 3;
        model->shipType = 1;
        model->shipName = "junk";
        for (int32_t p = 13; p <= 17; ++p) model->Ship(p).present = 1;
        TDask_BuildStock::OpenPanel();
        // Discards anything sent while opening, so tests see just their own requests.
        Sent();
    }
    void TearDown() override {
        UnwireShipyardWindows();
        windows->ProcessQueues();
        destroy<TDask_BuildShip>();
        windows->RemoveForm(&*input);
    }
    // A person needs two entries under one id: the player holds the name that hiring looks up, the
    // man holds the position that decides who is near the dock.
    void Person(int32_t id, const char* name, int32_t x) {
        players->GetPlayer(players->AddPlayer(id))->SetName(name);
        Tzor_Man* man = men->GetMan(men->AddMan(id));
        man->x = x;
        man->y = 100;
    }
    TDask_BuildStock& Panel() { return the<TDask_BuildStock>(); }
    std::vector<std::string> Sent() { return Tzor_CommuteTestView(*commute).TakeOutgoing(); }
    void FillPage(int32_t page, int32_t count) {
        for (int32_t p = 1; p <= count; ++p) {
            model->Stock(page, p).partId = 11;
            model->Stock(page, p).filled = 1;
        }
    }
    // Searches the texts gathered since the painter was last cleared, so checking that something
    // is no longer drawn needs a clear before the new Draw.
    bool Drawn(const char* utf8) const {
        for (const auto& t : painter.texts)
            if (GbkToUtf8(t.text) == utf8) return true;
        return false;
    }
};

TEST_F(BuildPanelTest, ButtonsAtTheEndOfTheirRangeHideThemselves) {
    TDask_BuildStock& p = Panel();
    // A small boat has no second strip.
    EXPECT_FALSE(p.strip2Left->visible);
    EXPECT_FALSE(p.strip2Right->visible);

    // The first visible page runs from 1 to 6. A press at the end leaves the page alone and hides
    // its button, and a step the other way shows it again.
    model->firstVisiblePage = 5;
    p.ScrollColumnsRight();
    EXPECT_EQ(model->firstVisiblePage, 6);
    p.ScrollColumnsRight();
    EXPECT_EQ(model->firstVisiblePage, 6);
    EXPECT_FALSE(p.columnsRight->visible);
    p.ScrollColumnsLeft();
    EXPECT_EQ(model->firstVisiblePage, 5);
    EXPECT_TRUE(p.columnsRight->visible);
    model->firstVisiblePage = 1;
    p.ScrollColumnsLeft();
    EXPECT_FALSE(p.columnsLeft->visible);

    // Places 13..17 are all a small boat has: strip 1 right hides at once.
    p.ScrollStrip1Right();
    EXPECT_EQ(model->strip1Start, 13);
    EXPECT_FALSE(p.strip1Right->visible);

    // A full page: place 50 only hides the next button; the selected place and the shown number follow.
    FillPage(1, 50);
    // Columns count from 1 and the array from 0, so column 1 is selectedPlace[0]. The step from 49
    // to 50 leaves the button up; the next press finds no further place and hides it.
    model->selectedColumn = 1;
    model->selectedPlace[0] = 49;
    p.SelectNextPart();
    EXPECT_EQ(model->selectedPlace[0], 50);
    EXPECT_EQ(model->shownPlace, 50);
    EXPECT_TRUE(p.nextPart->visible);
    p.SelectNextPart();
    EXPECT_EQ(model->selectedPlace[0], 50);
    EXPECT_FALSE(p.nextPart->visible);
    model->selectedPlace[0] = 1;
    p.SelectPreviousPart();
    EXPECT_FALSE(p.previousPart->visible);
    // The arrows of the chat line page the stock.
    uint16_t down = 40;
    p.chatLine->KeyDown(down, 0);
    EXPECT_EQ(model->selectedPlace[0], 2);

    // Nothing moves while a part is dragged.
    model->dragState = 1;
    model->firstVisiblePage = 3;
    p.ScrollColumnsRight();
    p.SelectNextPart();
    EXPECT_EQ(model->firstVisiblePage, 3);
    EXPECT_EQ(model->selectedPlace[0], 2);
}

TEST_F(BuildPanelTest, FinishIsTheCaptainsOnlyWithTheItemWindowClosed) {
    Panel().FinishClick();
    EXPECT_EQ(Sent(), std::vector<std::string>{BpShip(7, "\x03")});
    // One condition is broken at a time: first the item window is open, then it is closed but the
    // mate is captain. The empty record at the end covers both clicks.
    model->itemWindowOpen = true;
    Panel().FinishClick();
    model->itemWindowOpen = false;
    model->captainId = BpMate;
    Panel().FinishClick();
    EXPECT_TRUE(Sent().empty());
}

TEST_F(BuildPanelTest, AFullJobBarIsReportedOnceByTheCaptainAndAgainLaterByTheWorker) {
    TDask_BuildStock& p = Panel();
    p.StartJobBar(2);
    // A bar takes 120,000 ms: at 119,000 nothing is reported, and 1,000 more completes it.
    FrameTick += 119'000;
    p.UpdateJobBars();
    EXPECT_TRUE(Sent().empty());
    FrameTick += 1'000;
    p.UpdateJobBars();
    // The report carries the berth, 3, and the worker place, 2. On the captain's client the bar is
    // freed along with it, so no repeat follows.
    EXPECT_EQ(Sent(), std::vector<std::string>{BpShip(4, "\x03\x02")});
    EXPECT_FALSE(p.HasJobBar(2));

    // The hired worker's client: the bar stays full until the server's answer frees it.
    model->captainId = BpMate;
    model->Worker(1).playerName = "me";
    model->Worker(1).filled = 1;
    p.StartJobBar(1);
    FrameTick += 120'000;
    p.UpdateJobBars();
    EXPECT_EQ(Sent().size(), 1u);
    // A frame 20 ms later finds the bar still full and sends nothing. Once JobReportRetryMs more
    // has passed the same report goes out again, and the bar remains until FreeJobBar is called.
    FrameTick += 20;
    p.UpdateJobBars();
    EXPECT_TRUE(Sent().empty()) << "not every frame";
    FrameTick += TDask_BuildShip::JobReportRetryMs;
    p.UpdateJobBars();
    EXPECT_EQ(Sent(), std::vector<std::string>{BpShip(4, std::string("\x03\x01", 2))});
    EXPECT_TRUE(p.HasJobBar(1));
    p.FreeJobBar(1);
    EXPECT_FALSE(p.HasJobBar(1));
}

TEST_F(BuildPanelTest, TheItemWindowCoversTheChatAndTheTypeName) {
    TDask_BuildStock& p = Panel();
    p.Draw();
    EXPECT_TRUE(Drawn("小艇"));
    model->OpenItemWindow();
    ASSERT_NE(find<TDask_DoShipItem>(), nullptr);
    EXPECT_EQ(windows->modalWindow, find<TDask_DoShipItem>());
    EXPECT_FALSE(p.chatLine->visible);
    EXPECT_FALSE(p.channelButton->visible);
    EXPECT_FALSE(p.strip1Right->visible);
    painter.texts.clear();
    p.Draw();
    EXPECT_FALSE(Drawn("小艇"));
    find<TDask_DoShipItem>()->Close();
    windows->ProcessQueues();
    EXPECT_FALSE(model->itemWindowOpen);
    EXPECT_TRUE(p.chatLine->visible);
    // Closing brings controls back by their own rules instead of showing all of them: strip 1
    // returns, strip 2 stays hidden.
    EXPECT_TRUE(p.strip1Right->visible);
    EXPECT_FALSE(p.strip2Right->visible);  // still a small boat
}

TEST_F(BuildPanelTest, TheCommandPanelsChannelKeysSetTheBuildingPanelsChannel) {
    Made<Tzor_CommandForm> commands;
    for (int32_t channel : {4, 0, 6}) {
        commands->RunCommand(1000 + channel);
        EXPECT_EQ(Panel().channelButton->channel, channel);
        EXPECT_FALSE(Panel().channelButton->caption.empty());
    }
}

TEST_F(BuildPanelTest, PartInformationKeepsItsLines) {
    ShipItemRecord gun = BpItem(21, "轻炮", 70);
    gun.power = -2;
    ShipItemRecord bow = BpItem(51, "船首像", 30);
    bow.load = 5;
    model->shipItems = {gun, bow};
    ShipPartRecord part;
    part.partId = 21;
    part.partName = gun.name;
    // The table says 70 for the gun and 30 for the bow, yet both show 60: durability comes from
    // the part, load and power from the table record.
    part.value = 60;
    auto utf8 = [](const std::vector<std::string>& lines) {
        std::vector<std::string> out;
        for (const auto& l : lines) out.push_back(GbkToUtf8(l));
        return out;
    };
    // A zero keeps its line as an empty one: the gun has no load, so its third line is blank, and
    // the bow has no power, so its fourth is. The range line appears for the gun but not for the
    // bow, and the last line is the number passed in.
    EXPECT_EQ(utf8(TDask_BuildStock::PartLines(*model, part, true, 4)),
              (std::vector<std::string>{"轻炮", "耐久度：60", "", "影响动力：-2", "射程：中程", "4"}));
    part.partId = 51;
    part.partName = bow.name;
    EXPECT_EQ(utf8(TDask_BuildStock::PartLines(*model, part, true, 7)),
              (std::vector<std::string>{"船首像", "耐久度：60", "置入量：5", "", "7"}));
    part.partId = 99;  // not in the table: name and durability
    EXPECT_EQ(TDask_BuildStock::PartLines(*model, part, true, 7).size(), 2u);
    EXPECT_EQ(utf8(TDask_BuildStock::PlaceLines(*model, 13)), std::vector<std::string>{"舰长室"});
    EXPECT_TRUE(TDask_BuildStock::PlaceLines(*model, 43).empty());
}

// ---- the item window ----

struct ShipItemWindowTest : BuildPanelTest {
    TDask_DoShipItem& Open(std::vector<ShipItemRecord> table) {
        model->shipItems = std::move(table);
        model->OpenItemWindow();
        return the<TDask_DoShipItem>();
    }
    // The row counts within the page shown, so row 0 on the page that starts at 13 selects item
    // 13.
    void Select(TDask_DoShipItem& w, int32_t row) {
        const UiRect r = w.RowRect(row);
        w.MouseDown(0, r.left, r.top);
    }
    // A make request is the worker's id, the berth, the part and the salary, with id and salary in
    // 32 bits. Making a part oneself is the same request with the own id and salary 0.
    static std::string Make(int32_t worker, uint8_t part, int32_t salary) {
        std::string p;
        bytes::PutI32(p, worker);
        p += '\x03';
        p += static_cast<char>(part);
        bytes::PutI32(p, salary);
        return BpShip(2, p);
    }
};

TEST_F(ShipItemWindowTest, OnlyMakeablePartsAreListedAndPagesStopAtTheEnd) {
    // Of these four records just 11 is listed: 66 is left out in spite of its durability, 12 has
    // none and 0 does not count as a part. With 13 to 24 that makes 1 + 12 = 13 rows.
    std::vector<ShipItemRecord> table{BpItem(11, "主桅", 80), BpItem(66, "旗", 10), BpItem(12, "副桅", 0), BpItem(0, "无", 5)};
    for (uint8_t id = 13; id < 25; ++id) table.push_back(BpItem(id, "帆", 40));
    TDask_DoShipItem& w = Open(table);
    ASSERT_EQ(w.items.size(), 13u);
    EXPECT_EQ(w.items[0].id, 11);
    EXPECT_EQ(w.items[1].id, 13);
    // Thirteen rows fill exactly one page, so the page does not move; a fourteenth item, added
    // below, opens a page that starts at 13.
    w.NextPage();
    EXPECT_EQ(w.firstRow, 0);
    w.Close();
    windows->ProcessQueues();
    table.push_back(BpItem(30, "修复室", 50));
    TDask_DoShipItem& more = Open(table);
    more.NextPage();
    EXPECT_EQ(more.firstRow, 13);
    Select(more, 0);
    EXPECT_EQ(more.selected, 13);
    more.PreviousPage();
    EXPECT_EQ(more.firstRow, 0);
}

TEST_F(ShipItemWindowTest, MakingItOneselfChecksTheJobMaterialsAndSkills) {
    ShipItemRecord mast = BpItem(11, "主桅", 80);
    mast.materials[0] = {44100, 2};
    mast.materials[1] = {44101, 1};
    // Skill 2 is read from lifeSkillTier1[1], as skills count from 1 and the array from 0; setting
    // that entry to 10 just meets the level.
    mast.skills[0] = {2, 10};
    // MakeSelfClick stops at the first thing that is wrong. A missing selection or a running own
    // job ends it silently; after those come the materials and then the skill, which end it with a
    // notice.
    TDask_DoShipItem& w = Open({mast});
    // Nothing selected: nothing.
    w.MakeSelfClick();
    Select(w, 0);
    // The captain's own job runs: nothing, no notice.
    model->ownWorkerPlace = 2;
    w.MakeSelfClick();
    EXPECT_TRUE(notes.texts.empty());
    model->ownWorkerPlace = 0;
    // Both materials missing: only the first is named.
    w.MakeSelfClick();
    EXPECT_EQ(notes.texts, std::vector<std::string>{"木板原料不够"});
    role->AddItem(44100, 0, 0, 7);
    role->AddItem(44100, 0, 0, 7);
    role->AddItem(44101, 0, 0, 7);
    w.MakeSelfClick();
    EXPECT_EQ(notes.texts.back(), "工匠技能不足");
    EXPECT_TRUE(Sent().empty());
    role->lifeSkillTier1[1] = 10;
    w.MakeSelfClick();
    EXPECT_EQ(Sent(), std::vector<std::string>{Make(BpOwn, 11, 0)});
    windows->ProcessQueues();
    EXPECT_EQ(find<TDask_DoShipItem>(), nullptr);
}

TEST_F(ShipItemWindowTest, HiringAsksNameAndSalaryAndRefusesOneBeyond32Bits) {
    TDask_DoShipItem& w = Open({BpItem(11, "主桅", 80)});
    Select(w, 0);
    w.HireClick();
    ASSERT_NE(find<TDask_TextInputForm>(), nullptr);
    EXPECT_EQ(GbkToUtf8(find<TDask_TextInputForm>()->prompt), "请选择要帮你做「主桅」物件的人？");
    find<TDask_TextInputForm>()->Close();
    windows->ProcessQueues();

    // The name is passed in directly, as if the picker had returned it; the salary is then asked
    // through the shared prompt form.
    w.WorkerChosen(true, "mate");
    EXPECT_EQ(GbkToUtf8(input->prompt), "请输入你愿意付给mate多少薪水？");
    // 5,000,000,000 does not fit the request's 32 bits: refused, the window stays.
    input->editor->SetText("5000000000");
    input->OK();
    EXPECT_EQ(notes.texts.back(), "薪水须在0到2147483647之间");
    EXPECT_TRUE(Sent().empty());
    EXPECT_EQ(find<TDask_DoShipItem>(), &w);
    // A name nobody has: nothing sent, the window stays.
    w.WorkerChosen(true, "ghost");
    input->editor->SetText("10");
    input->OK();
    EXPECT_TRUE(Sent().empty());
    EXPECT_EQ(find<TDask_DoShipItem>(), &w);
    EXPECT_EQ(windows->modalWindow, &w);
    w.WorkerChosen(true, "mate");
    input->editor->SetText("2147483647");
    input->OK();
    // The largest signed 32-bit number is still accepted, and the name mate has been turned into
    // the id 700.
    EXPECT_EQ(Sent(), std::vector<std::string>{Make(BpMate, 11, 2'147'483'647)});
    windows->ProcessQueues();
    EXPECT_EQ(find<TDask_DoShipItem>(), nullptr);

    // Nobody near the dock.
    TDask_DoShipItem& alone = Open({BpItem(11, "主桅", 80)});
    // Moved from 150 to 5000, the mate no longer counts as near, so the click gives a notice.
    men->FindMan(BpMate)->x = 5000;
    Select(alone, 0);
    alone.HireClick();
    EXPECT_EQ(notes.texts.back(), "码头附近无人可邀请");
    // Cancelling the salary question closes the window.
    alone.SalaryEntered(false, -1);
    windows->ProcessQueues();
    EXPECT_EQ(find<TDask_DoShipItem>(), nullptr);
}

}  // namespace
