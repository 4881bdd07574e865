// The command panel: the common refusal checks as one table, the position numbering, the command table's
// request bytes, the channel switch, the shortcut pages of commands and items, and the text helper.
#include <gtest/gtest.h>

#include <functional>
#include <optional>

#include "../ui/ui_fixture.h"
#include "command_panel_bench.h"
#include "base/frametick.h"
#include "base/gbk.h"
#include "base/global.h"
#include "account/zor_textinput.h"
#include "handlers/routing.h"
#include "hud/chat_options.h"
#include "hud/shortcut_pages.h"
#include "hud/zor_commandform.h"
#include "hud/zor_commandform_checks.h"
#include "hud/zor_commandform_table.h"
#include "hud/zor_controlform.h"
#include "hud/zor_noteform.h"
#include "hud/zor_shortcutbar_view.h"
#include "net/msgsender.h"
#include "ui/zor_cursor.h"
#include "ui/zor_edit.h"
#include "ui/zor_menuhandler.h"
#include "player/zor_role.h"
#include "player/zor_items.h"
#include "support/scripted_role_host.h"
#include "support/table_writer.h"
#include "support/wire_fake_socket.h"
#include "world/window_openers.h"
#include "world/zor_scene.h"
#include "world/objects/world_objects.h"

namespace {

using commandpanel::CommandOfPosition;

// ---- the common checks ----

struct CheckCase {
    const char* name;
    std::function<void(CommandCheckState&)> set;
    int32_t positionNumber;
    int32_t step;            // 0: passes
    const char* notice;      // UTF-8; "" silent
};

TEST(CommandChecks, EachCheckRefusesInItsOrderWithItsNotice) {
    const CheckCase cases[] = {
        {"quiz window", [](auto& s) { s.quizOpen = true; }, 2000, 1, "「智力大挑战活动尚未结束」"},
        {"famous fight", [](auto& s) { s.famousFightOpen = true; }, 2000, 2, ""},
        {"position beyond tab 2", [](auto&) {}, 2031, 3, ""},
        {"position beyond tab 6", [](auto&) {}, 8025, 3, ""},
        {"position beyond tab 3", [](auto&) {}, 3012, 3, ""},
        {"no such tab", [](auto&) {}, 7000, 3, ""},
        {"special scene", [](auto& s) { s.sceneMap = 15920; }, 2000, 4, "特殊场景不能使用此指令"},
        {"quiet scene", [](auto& s) { s.sceneMap = 17050; }, 2000, 4, ""},
        {"jumping", [](auto& s) { s.lightnessJump = true; }, 1000, 5, "轻功跳跃中,不得使用此指令"},
        {"modal", [](auto& s) { s.modalOpen = true; }, 1000, 6, ""},
        {"modal lets the switch through", [](auto& s) { s.modalOpen = true; }, 1010, 0, ""},
        {"casino lobby", [](auto& s) { s.casinoLobby = true; }, 1008, 7, ""},
        {"casino lobby lets chat through", [](auto& s) { s.casinoLobby = true; }, 1007, 0, ""},
        {"drill window", [](auto& s) { s.drillOpen = true; }, 2000, 8, ""},
        {"drill lets the casino through", [](auto& s) { s.drillOpen = true; }, 2021, 0, ""},
        {"scene kind 10", [](auto& s) { s.sceneKind = 10; }, 1000, 9, ""},
        {"mini-game", [](auto& s) { s.sceneKind = 3; }, 1008, 9, ""},
        {"quota spent", [](auto& s) { s.takeQuota = [] { return false; }; }, 1000, 10, ""},
        {"battle", [](auto& s) { s.sceneKind = 2; }, 2000, 11, "战斗中，不得执行本指令"},
        {"battle lets help through", [](auto& s) { s.sceneKind = 2; }, 2002, 0, ""},
        {"coma", [](auto& s) { s.comaStatus = 71; }, 2000, 12, "昏迷中......"},
        {"coma at 70", [](auto& s) { s.comaStatus = 70; }, 2000, 0, ""},
        {"ferry", [](auto& s) { s.vehicle = 512; }, 2008, 13, "在渡轮上，不得执行本指令"},
        {"carriage", [](auto& s) { s.vehicle = 301; }, 5001, 13, "在马车上，不得执行本指令"},
        {"carriage lets evaluation through", [](auto& s) { s.vehicle = 301; }, 2001, 0, ""},
        {"prison PK", [](auto& s) { s.prisonMap = true; }, 2000, 14, "被关在监狱内的玩家，不可使用战斗指令"},
        {"prison auction", [](auto& s) { s.prisonMap = true; }, 8002, 14, "被关在监狱内的玩家，不可使用拍卖指令"},
        {"jail map", [](auto& s) { s.ownMap = 1802; }, 2000, 15, "狱中不能使用任何指令"},
        {"jail map lets the casino through", [](auto& s) { s.ownMap = 1802; }, 2021, 0, ""},
        {"merchant", [](auto& s) { s.face = 140; }, 2000, 16, "商人,不能使用此指令"},
        {"merchant chats", [](auto& s) { s.face = 140; }, 1000, 0, ""},
        {"hand-over team", [](auto& s) { s.handOver = true; }, 2008, 17, ""},
        {"hand-over team on 15049", [](auto& s) { s.handOver = true; s.ownMap = 15049; }, 2008, 0, ""},
        {"hand-over masked", [](auto& s) { s.handOver = true; s.masked = true; }, 2008, 0, ""},
    };
    for (const auto& c : cases) {
        CommandCheckState state;
        int quota = 0;
        state.takeQuota = [&quota] { ++quota; return true; };
        c.set(state);
        const CommandCheckResult r = RunCommonCommandChecks(state, c.positionNumber);
        EXPECT_EQ(r.failedStep, c.step) << c.name;
        if (c.step == 0) {
            EXPECT_FALSE(r.refusal) << c.name;
            EXPECT_TRUE(r.command) << c.name;
        } else {
            ASSERT_TRUE(r.refusal) << c.name;
            EXPECT_EQ(GbkToUtf8(r.refusal->notice), c.notice) << c.name;
            // a refused command never spends quota unless the quota check itself refused it
            if (c.step < 10) { EXPECT_EQ(quota, 0) << c.name; }
        }
    }
}

// ---- numbering ----

TEST(CommandNumbering, PositionNumbersMapThroughTheTabTables) {
    const std::pair<int32_t, std::optional<int32_t>> cases[] = {
        {1000, 1000}, {1012, 1012}, {2020, 2020}, {2021, 2024}, {2022, 2025}, {2024, 2033}, {2028, 2035},
        {2029, 2022}, {2030, 2023}, {3011, 3011}, {4023, 4023}, {5028, 5028}, {8007, 8008}, {8019, 8021},
        {8024, 8037}, {8012, 8019}, {1013, std::nullopt}, {4026, std::nullopt}, {5029, std::nullopt},
        {-1, std::nullopt}, {9000, std::nullopt}, {0, std::nullopt},
    };
    for (auto [position, command] : cases) EXPECT_EQ(CommandOfPosition(position), command) << position;
    EXPECT_EQ(commandpanel::PositionCount(1, false), 12);
    EXPECT_EQ(commandpanel::PositionCount(1, true), 13);
    EXPECT_EQ(commandpanel::PositionCount(2, false), 31);
    EXPECT_EQ(commandpanel::PositionCount(4, false), 26);
    EXPECT_EQ(commandpanel::PositionCount(5, false), 29);
    EXPECT_EQ(commandpanel::PositionCount(6, false), 25);
    EXPECT_EQ(commandpanel::PictureName(4, 25), "btn164");
    EXPECT_EQ(commandpanel::PictureName(4, 24), "btn064");
    EXPECT_EQ(commandpanel::TabPictureName(5, true), "tab021s");
}

// A panel with a wire, a role and the services a test drives; two men stand in sight of the own
// character (a scene without a draw list, where the nearby list looks round the own character).
struct CommandPanel : CommandPanelBench {
    Made<Tzor_SceneCtrl> scene;
    Made<Tzor_CommandForm> form;
    Made<Tzor_ControlForm> control;
    CommandPageArray pages{};

    // Another player's directory record in a party (0: none), as the directory's messages leave it.
    void JoinParty(int32_t id, int16_t party) {
        if (players->IndexOfId(id) < 0) players->AddPlayer(id);
        players->GetPlayer(players->IndexOfId(id))->partyId = party;
    }

    CommandPanel() {
        FrameTick = 1'000'000;  // after the panel took its stamps
        scene->sceneKind = 5;
        for (int32_t id : {7001, 7002}) men->AddMan(id);
        for (auto& page : pages) page.fill(-1);
        TheShortcutPageStore().commandPages = [this] { return &pages; };
        control->visible = true;
    }
    ~CommandPanel() override { TheShortcutPageStore() = ShortcutPageStore{}; }
};

std::string CpWire(std::initializer_list<int> b) { return CommandPanelBench::Wire(b); }

TEST_F(CommandPanel, EachCommandSendsItsRequestBytes) {
    struct Case {
        const char* name;
        int32_t positionNumber;
        std::function<void()> setup;
        std::vector<std::string> sent;
        int32_t picture;
    };
    const std::vector<Case> cases = {
        {"evaluate", 2001, [this] { picked = 0x01020304; }, {CpWire({102, 4, 3, 2, 1})}, 6},
        {"evaluate self", 2001, [this] { picked = 5000; }, {}, 6},
        // on a world scene the invited character stands within the own one's reach
        {"invite as leader", 2009, [this] { SetTeam(3, true); scene->sceneKind = 0; picked = 7001; }, {CpWire({44, 0x59, 0x1B, 0, 0})}, 6},
        {"invite out of reach", 2009, [this] { SetTeam(3, true); picked = 7001; }, {}, 6},
        {"invite not leader", 2009, [this] { SetTeam(3, false); picked = 9; }, {}, -1},
        {"invite without team", 2009, [this] { picked = 9; }, {}, -1},
        {"kick", 2010, [this] { SetTeam(3, true); JoinParty(7001, 3); picked = 7001; }, {CpWire({40, 0x59, 0x1B, 0, 0})}, 6},
        {"kick someone of another team", 2010, [this] { SetTeam(3, true); JoinParty(7001, 4); picked = 7001; }, {}, 6},
        {"invite someone in a team", 2009, [this] { SetTeam(3, true); JoinParty(7001, 4); picked = 7001; }, {}, 6},
        {"leader leaves", 2011, [this] { SetTeam(3, true); }, {CpWire({39})}, -1},
        {"member leaves", 2011, [this] { SetTeam(3, false); }, {CpWire({41})}, -1},
        {"leave without team", 2011, [] {}, {}, -1},
        {"disband", 2012, [this] { SetTeam(3, true); }, {CpWire({39})}, -1},
        {"disband as member", 2012, [this] { SetTeam(3, false); }, {}, -1},
        {"rapport care", 3006, [] {}, {CpWire({144, 3})}, -1},
        {"emote on someone", 4003, [this] { picked = 7002; },
         {CpWire({17, 0x5A, 0x1B, 0, 0, 3, 0x59, 0x1B, 0, 0, 0x5A, 0x1B, 0, 0})}, 7},
        {"emote on ground", 4025, [this] { picked = 0; },
         {CpWire({17, 0, 0, 0, 0, 25, 0x59, 0x1B, 0, 0, 0x5A, 0x1B, 0, 0})}, 7},
        {"emote 4023 does nothing", 4023, [] {}, {}, -1},
    };
    std::vector<std::pair<int, int>> shownEmotes;  // what the own character shows: emote, target
    for (const auto& c : cases) {
        pickPicture = -1;
        picked = 0;
        scene->sceneKind = 5;
        SetTeam(0, false);
        JoinParty(7001, 0);
        Own().drawing.emoteShown = false;
        c.setup();
        FrameTick += 1100;  // a fresh request quota
        form->RunCommand(c.positionNumber);
        EXPECT_EQ(Sent(), c.sent) << c.name;
        EXPECT_EQ(pickPicture, c.picture) << c.name;
        if (Own().drawing.emoteShown) shownEmotes.emplace_back(Own().emote, Own().emoteTarget);
    }
    // the emote on someone is shown locally, the one on the ground too, toward target 0
    EXPECT_EQ(shownEmotes, (std::vector<std::pair<int, int>>{{3, 7002}, {25, 0}}));
}

TEST_F(CommandPanel, TheEmoteShownOnTheOwnCharacterIsSentButNotShown) {
    picked = 5000;
    form->RunCommand(4000);
    EXPECT_EQ(Sent().size(), 1u);
    EXPECT_FALSE(Own().drawing.emoteShown);
}

TEST_F(CommandPanel, HelpOutsideBattleIsRefusedWithANotice) {
    // outside battle the scene kind is 0: the notice, nothing sent
    form->RunCommand(2002);
    EXPECT_TRUE(Sent().empty());
    EXPECT_EQ(GbkToUtf8(notes->notices.back().text), "非战斗中，不得执行本指令");
}

// The jail checks ask where the own character stands, the map rules of the commands ask the scene.
TEST_F(CommandPanel, TheJailChecksReadTheOwnCharactersMap) {
    const struct {
        uint16_t ownMap;
        int32_t sceneMap, command;
        const char* notice;
    } cases[] = {
        {1206, 0, 2000, "被关在监狱内的玩家，不可使用战斗指令"},
        {1802, 0, 2003, "狱中不能使用任何指令"},
        {100, 1802, 2003, "监狱内无法战斗"},
    };
    for (const auto& c : cases) {
        Own().SetMap(c.ownMap);
        scene->sceneNumber = c.sceneMap;
        FrameTick += 1100;
        form->RunCommand(c.command);
        EXPECT_TRUE(Sent().empty()) << c.ownMap;
        ASSERT_FALSE(notes->notices.empty()) << c.ownMap;
        EXPECT_EQ(GbkToUtf8(notes->notices.back().text), c.notice) << c.ownMap;
    }
}

TEST_F(CommandPanel, AClickRunsTheCommandInTheSixthFrameAndHidesThePanel) {
    form->SetVisible(true);
    form->currentTab = 2;
    picked = 42;
    form->PressCommand(1, 0);  // 2001, evaluation
    Made<Tzor_MenuHandler> manager;
    for (int frame = 1; frame <= 5; ++frame) {
        form->Update(*manager);
        EXPECT_TRUE(form->visible) << frame;
        EXPECT_TRUE(Sent().empty()) << frame;
    }
    form->Update(*manager);
    EXPECT_FALSE(form->visible);
    EXPECT_EQ(Sent(), (std::vector<std::string>{CpWire({102, 42, 0, 0, 0})}));
}

TEST_F(CommandPanel, TheGameMasterPositionShowsOnlyOnTheServersFlag) {
    EXPECT_EQ(form->GetCommandPicture(1, 12), -1);
    EXPECT_EQ(form->GetShortcutNumber(1, 12), -1);
    EXPECT_EQ(form->GetCommandHint(1, 12), "");
    role->id = 150;  // a low id alone grants nothing
    EXPECT_EQ(form->GetCommandPicture(1, 12), -1);
    role->gameMaster = 1;
    EXPECT_NE(form->GetCommandPicture(1, 12), -1);
    EXPECT_EQ(form->GetShortcutNumber(1, 12), 1012);
    EXPECT_EQ(GbkToUtf8(form->GetCommandHint(1, 12)), "天外飞仙");
    EXPECT_EQ(form->GetShortcutNumber(6, 19), 8019);
    EXPECT_EQ(form->GetCommandPicture(2, 31), -1);
}

// The immortals' channel answers to the server's low ids, whatever the flag says.
TEST_F(CommandPanel, TheGameMasterChannelNeedsAnIdBelow1100) {
    form->RunCommand(1002);
    EXPECT_EQ(control->chatChannel, 2);
    role->id = 1100;
    role->gameMaster = 1;
    form->RunCommand(1012);
    EXPECT_EQ(control->chatChannel, 2);
    role->id = 1099;
    role->gameMaster = 0;
    FrameTick += 1100;
    form->RunCommand(1012);
    EXPECT_EQ(control->chatChannel, 8);
}

// ---- the channel switch ----

TEST(ChannelSwitch, TriesEachChannelOnceAndKeepsTheChannelWhenNoneIsFlagged) {
    const auto flags = [](std::initializer_list<int> on) {
        std::vector<int> set(on);
        return std::function<bool(int32_t)>([set](int32_t c) { return std::find(set.begin(), set.end(), c) != set.end(); });
    };
    int tries = 0;
    const std::function<bool(int32_t)> none = [&tries](int32_t c) {
        EXPECT_GE(c, 0);
        EXPECT_LE(c, 7);
        ++tries;
        return false;
    };
    EXPECT_EQ(Tzor_CommandForm::NextHotKeyChannel(3, none), 3);
    EXPECT_EQ(tries, 7);  // every other channel once
    tries = 0;
    EXPECT_EQ(Tzor_CommandForm::NextHotKeyChannel(8, none), 8);  // the game-master channel stays, ends
    EXPECT_EQ(tries, 8);
    EXPECT_EQ(Tzor_CommandForm::NextHotKeyChannel(3, flags({1, 5})), 5);
    EXPECT_EQ(Tzor_CommandForm::NextHotKeyChannel(5, flags({1, 5})), 1);  // wraps 7 -> 0
    EXPECT_EQ(Tzor_CommandForm::NextHotKeyChannel(8, flags({0, 4})), 0);
    EXPECT_EQ(Tzor_CommandForm::NextHotKeyChannel(7, flags({6})), 6);
    EXPECT_EQ(Tzor_CommandForm::NextHotKeyChannel(2, flags({2})), 2);
}

TEST_F(CommandPanel, TheSwitchCommandMovesThePanelsChannel) {
    // The options' hot-key flags of channels 0 and 4 are on.
    std::array<uint8_t, ChatOptions::OptionCount> options{};
    options[ChatOptions::HotKeyBase + 0] = options[ChatOptions::HotKeyBase + 4] = 1;
    TheChatOptions().options = &options;
    control->SetChannelQuiet(2);
    form->RunCommand(1010);
    EXPECT_EQ(control->chatChannel, 4);
    FrameTick += 1100;
    form->RunCommand(1010);
    EXPECT_EQ(control->chatChannel, 0);
    TheChatOptions().options = nullptr;
}

// ---- command pages ----

TEST_F(CommandPanel, AddTagCommandFillsTheFirstFreeSlotTurningPagesUpToNine) {
    pages[0].fill(2000);
    pages[0][5] = -1;
    EXPECT_TRUE(control->AddTagCommand(4003));
    EXPECT_EQ(pages[0][5], 4003);
    EXPECT_EQ(control->hotKeyPage, 1);
    EXPECT_EQ(control->commandButtons[5].commandCode, 4003);
    // page 1 full now: the next goes to page 2, whose row is shown
    EXPECT_TRUE(control->AddTagCommand(8019));
    EXPECT_EQ(control->hotKeyPage, 2);
    EXPECT_EQ(pages[1][0], 8019);
    EXPECT_EQ(control->commandButtons[0].commandCode, 8019);
    // every page full: nothing added, the row ends on page 9
    for (auto& page : pages) page.fill(1000);
    EXPECT_FALSE(control->AddTagCommand(1001));
    EXPECT_EQ(control->hotKeyPage, 9);
    for (const auto& page : pages)
        for (int16_t c : page) EXPECT_EQ(c, 1000);
}

TEST_F(CommandPanel, SwappedCommandsSurviveTurningThePageAwayAndBack) {
    ASSERT_TRUE(control->AddTagCommand(2021));
    ASSERT_TRUE(control->AddTagCommand(4000));
    control->DropTagButton(0, 1);
    EXPECT_EQ(control->commandButtons[0].commandCode, 4000);
    EXPECT_EQ(control->commandButtons[1].commandCode, 2021);
    control->DropTagButton(1, 6);  // onto an empty slot: moves
    control->NextHotKeyPage();
    EXPECT_EQ(control->commandButtons[0].commandCode, -1);
    EXPECT_TRUE(control->commandButtons[0].empty);
    control->PrevHotKeyPage();
    EXPECT_EQ(control->commandButtons[0].commandCode, 4000);
    EXPECT_EQ(control->commandButtons[1].commandCode, -1);
    EXPECT_EQ(control->commandButtons[6].commandCode, 2021);
    EXPECT_EQ(pages[0][6], 2021);
    // dropped on nothing: empty, stored empty
    control->DropTagButton(6, -1);
    EXPECT_EQ(pages[0][6], -1);
    // dropped on something else: nothing
    control->DropTagButton(0, -2);
    EXPECT_EQ(pages[0][0], 4000);
    // the stored position number still runs through the table: 2021 is the casino command
    EXPECT_EQ(CommandOfPosition(2021), 2024);
}

TEST_F(CommandPanel, ACommandDraggedToTheBarRunsFromTheBar) {
    // dropped on slot 3: the slot takes picture and position number, the stored page follows
    form->DropCommand(4, 2, 3);
    EXPECT_EQ(pages[0][3], 4002);
    EXPECT_EQ(control->commandButtons[3].picture, painter.FindPic("btn042"));
    // dropped elsewhere: the first free slot
    form->DropCommand(2, 9, -1);
    EXPECT_EQ(pages[0][0], 2009);
    // outside the tab: nothing
    form->DropCommand(3, 12, -1);
    EXPECT_EQ(pages[0][1], -1);
    picked = 7001;
    control->ClickTagButton(3);
    EXPECT_EQ(Sent(), (std::vector<std::string>{CpWire({17, 0x59, 0x1B, 0, 0, 2, 0x59, 0x1B, 0, 0, 0x5A, 0x1B, 0, 0})}));
    SetTeam(3, true);
    scene->sceneKind = 0;  // a world scene, where the own character can walk to the invited one
    FrameTick += 1100;
    control->ClickTagButton(0);
    EXPECT_EQ(Sent(), (std::vector<std::string>{CpWire({44, 0x59, 0x1B, 0, 0})}));
    scene->sceneKind = 5;
    control->ClickTagButton(5);  // empty: nothing
    EXPECT_TRUE(Sent().empty());
    // While the shark race's room is open the bar's commands do nothing.
    TheWindowOpeners().Register(ServiceWindow::SharkRace, [](int32_t) {}, [] { return true; });
    FrameTick += 1100;
    control->ClickTagButton(0);
    EXPECT_TRUE(Sent().empty());
    TheWindowOpeners().Unregister({ServiceWindow::SharkRace});
}

// A gift pick on a man within reach asks for the wedding gift the pointer carries; the pointer returns.
TEST_F(CommandPanel, TheGiftPickAsksForTheCarriedWeddingGift) {
    cursor->PendingItemNumber = 23046;
    picked = 7001;
    // The gift item's use arms the pick with the panel's gift handler.
    cursor->BeginPickTarget([this] { form->PickGiftTarget(); });
    std::string ask = CpWire({155, 51, 0x59, 0x1B, 0, 0});
    ask += CpWire({0x06, 0x5A});
    EXPECT_EQ(Sent(), std::vector<std::string>{ask});
    EXPECT_EQ(GbkToUtf8(notes->notices.back().text), "询问讯息已送出，请耐心等候");
    cursor->PendingItemNumber = 1000;  // not a wedding gift: nothing asked
    cursor->BeginPickTarget([this] { form->PickGiftTarget(); });
    EXPECT_TRUE(Sent().empty());
}

// The heart display starts the own character's flight and arms the spouse pick; a click on nothing ends
// the affection: the flight is over on the own character, the server hears 163/11 and the pointer is back.
TEST_F(CommandPanel, AnEndedAffectionEndsTheOwnFlightAndTellsTheServer) {
    std::string heart = CpWire({15});
    for (int32_t id : {OwnId, 7001}) heart += CpWire({id & 0xFF, (id >> 8) & 0xFF, 0, 0});
    heart += CpWire({1});
    RouteMessage(190, heart);
    ASSERT_NE(Own().markBits & Tzor_Man::FlightBit, 0) << "the heart display starts the flight";
    ASSERT_TRUE(cursor->pickArmed);
    picked = 0;
    EXPECT_EQ(Sent(), std::vector<std::string>{CpWire({163, 11})});
    EXPECT_EQ(Own().markBits & Tzor_Man::FlightBit, 0);
    EXPECT_EQ(Own().circlingSpeed, 0);
    EXPECT_EQ(Own().flightSeconds, 0);
    EXPECT_FALSE(cursor->pickArmed);
    EXPECT_EQ(cursor->mode, 0);
}

TEST_F(CommandPanel, HelpCallsAreSpacedTwoSecondsApart) {
    scene->sceneKind = 2;
    FrameTick += 2001;  // the panel stamps its last help call when it is made
    form->RunCommand(2002);
    EXPECT_EQ(Sent(), (std::vector<std::string>{CpWire({109, 2, 0x59, 0x1B, 0, 0, 0x5A, 0x1B, 0, 0})}));
    FrameTick += 2000;
    form->RunCommand(2002);
    EXPECT_TRUE(Sent().empty());
    FrameTick += 1;
    form->RunCommand(2002);
    EXPECT_EQ(Sent().size(), 1u);
}

TEST_F(CommandPanel, CommandPagesStopAtTheEnds) {
    control->PrevHotKeyPage();
    EXPECT_EQ(control->hotKeyPage, 1);
    for (int i = 0; i < 12; ++i) control->NextHotKeyPage();
    EXPECT_EQ(control->hotKeyPage, 9);
}

TEST_F(CommandPanel, TagButtonsBorrowPicturesAndNamesFromThePanel) {
    Tzor_TagButton b;
    b.SetCommand(8019);
    EXPECT_FALSE(b.empty);
    EXPECT_EQ(b.picture, painter.FindPic("btn193"));  // position 19 of tab 6
    EXPECT_EQ(GbkToUtf8(b.HintText()), "积分兑奖");
    b.SetCommand(2008);
    EXPECT_EQ(b.HintWidth(), 8 * 8 + 4);
    b.SetCommand(2031);  // no picture at that position
    EXPECT_TRUE(b.empty);
    EXPECT_EQ(b.HintText(), "");
    b.SetCommand(1012);  // game-master position without the flag
    EXPECT_TRUE(b.empty);
    b.SetCommand(-1);
    EXPECT_TRUE(b.empty);
    EXPECT_EQ(b.commandCode, -1);
}

// ---- item pages ----

struct ItemPages : CommandPanel {
    std::vector<uint8_t> saved = std::vector<uint8_t>(50 * 8 * ShortcutSlot::Bytes, 0);
    int32_t optionsPage = 1;
    ScriptedRoleHost host;
    ItemPages() {
        ScriptedRoleHost& h = host;
        h.savedShortcuts = [this] { return &saved; };
        h.currentShortcutPage = [this] { return optionsPage; };
        h.setShortcutPage = [this](int32_t p) { optionsPage = p; };
        TheShortcutPageStore().itemPageChanged = [this](int32_t p) { optionsPage = p; };
    }
    void Put(int32_t slot, uint16_t item) {
        role->shortcuts[static_cast<size_t>(slot)] = ShortcutSlot{};
        role->shortcuts[static_cast<size_t>(slot)].item = item;
    }
};

TEST_F(ItemPages, PagesWrapAndSwappedEntriesSurviveTurns) {
    Made<Tzor_Cursor> cursor;
    Put(0, 100);
    Put(1, 200);
    control->DropItemShortcut(0, 1);
    EXPECT_EQ(role->shortcuts[0].item, 200);
    cursor->shortcutEntry = 3;  // an entry in hand: a page turn takes it away
    control->PrevShortcutPage();  // page 1 -> 50
    EXPECT_EQ(cursor->shortcutEntry, 255);
    EXPECT_EQ(control->shortcutPage, 50);
    EXPECT_EQ(optionsPage, 50);
    EXPECT_EQ(role->shortcuts[0].item, 0);
    control->NextShortcutPage();  // 50 -> 1
    EXPECT_EQ(control->shortcutPage, 1);
    EXPECT_EQ(role->shortcuts[0].item, 200);
    EXPECT_EQ(role->shortcuts[1].item, 100);
    EXPECT_EQ(cursor->shortcutEntry, 255);
}

// A shortcut dragged off the bar leaves it; dropped on another window (a slip of the hand) it stays.
TEST_F(ItemPages, ADroppedShortcutLeavesTheBarOnlyWhenDroppedOnNothing) {
    Made<Tzor_MenuHandler> manager;
    Tzor_ShortCutImage* image = nullptr;
    for (int32_t i = 0; i < control->ChildCount(); ++i)
        if (auto* c = dynamic_cast<Tzor_ShortCutImage*>(control->Child(i)); c && c->slot == 0) image = c;
    ASSERT_NE(image, nullptr);
    Put(0, 100);
    image->hidden = false;
    const auto drop = [&](Tzor_Object* target) {
        image->MouseDown(0, 0, 0);
        manager->SetUnderPointer(target);
        image->MouseUp(0, 0, 0);
    };
    drop(form.get());  // the command panel window, not a slot
    EXPECT_EQ(role->shortcuts[0].item, 100);
    // While the shark race's room is open (the pets slice says so through the window openers) a drop
    // on nothing leaves the entry where it is.
    bool raceOpen = true;
    TheWindowOpeners().Register(ServiceWindow::SharkRace, [](int32_t) {}, [&] { return raceOpen; });
    drop(nullptr);
    EXPECT_EQ(role->shortcuts[0].item, 100);
    raceOpen = false;
    drop(nullptr);
    EXPECT_EQ(role->shortcuts[0].item, 0);
    TheWindowOpeners().Unregister({ServiceWindow::SharkRace});
}

// A shortcut dropped on a camp fire offers its item for roasting when it is of the bag's fourth page
// (food) and then leaves the bar; the fire itself refuses what cannot be roasted. Any other item only
// hides its image until the row is drawn again; the entry stays.
TEST_F(ItemPages, AShortcutDroppedOnACampfireOffersFoodToIt) {
    Made<Tzor_MenuHandler> manager;
    Made<Tzor_ItemTable> items;
    items->SetRecord(1, fixtures::ItemRecordBytes(fixtures::MakeItem(44051, "fish", 34)));
    items->SetRecord(2, fixtures::ItemRecordBytes(fixtures::MakeItem(44300, "cake", 45)));
    items->SetRecord(3, fixtures::ItemRecordBytes(fixtures::MakeItem(100, "herb", 30)));
    TDask_ItemNpc fire(TDask_ItemNpc::Campfire);
    fire.Id = 0x01020304;
    Tzor_ShortCutImage* image = nullptr;
    for (int32_t i = 0; i < control->ChildCount(); ++i)
        if (auto* c = dynamic_cast<Tzor_ShortCutImage*>(control->Child(i)); c && c->slot == 2) image = c;
    ASSERT_NE(image, nullptr);
    const auto dropOnFire = [&](uint16_t item) {
        role->shortcuts[2] = ShortcutSlot{item, 0x0506, 7, 1, 0, 0, 0};
        image->hidden = false;
        image->MouseDown(0, 0, 0);
        manager->SetUnderPointer(&fire);
        image->MouseUp(0, 0, 0);
        EXPECT_TRUE(image->hidden) << item;
    };
    dropOnFire(44051);
    EXPECT_EQ(Sent(), std::vector<std::string>{CpWire({0x98, 20, 4, 3, 2, 1, 0x13, 0xAC, 6, 5, 7})});
    EXPECT_EQ(role->shortcuts[2].item, 0);
    dropOnFire(44300);  // food, but not for the fire
    EXPECT_TRUE(Sent().empty());
    EXPECT_EQ(notes->notices.back().text, "此物品不能烤"_gbk);
    EXPECT_EQ(role->shortcuts[2].item, 0);
    dropOnFire(100);  // not food: nothing but the hidden image
    EXPECT_TRUE(Sent().empty());
    EXPECT_EQ(role->shortcuts[2].item, 100);
    image->Draw();
    EXPECT_FALSE(image->hidden) << "the next draw shows the entry again";
}

// A double click on a shortcut cell asks how many of its item go to the equipment bar; the answer takes
// that many entries, never more than the prompt showed.
TEST_F(ItemPages, ADoubleClickedShortcutAsksHowManyAndTakesThatMany) {
    Made<Tzor_MenuHandler> manager;
    Made<Tzor_TextInputForm> input;
    manager->AddForm(&*input);
    Made<Tzor_ItemTable> items;
    items->SetRecord(1, fixtures::ItemRecordBytes(fixtures::MakeItem(100, "herb", 30, 5)));
    Tzor_ShortCutImage* image = nullptr;
    for (int32_t i = 0; i < control->ChildCount(); ++i)
        if (auto* c = dynamic_cast<Tzor_ShortCutImage*>(control->Child(i)); c && c->slot == 1) image = c;
    ASSERT_NE(image, nullptr);
    Put(1, 100);
    Put(4, 100);
    // One linked copy in the bag (state 20): the prompt offers one.
    role->Slot(3, 0) = InventorySlot{100, 0, 5, 1, 20, 0};
    role->Page(3).count = role->Page(3).length = 1;
    manager->SetFocus(image);
    manager->DoubleClick();
    EXPECT_FALSE(input->visible) << "an empty-looking cell takes no double click";
    image->hidden = false;
    manager->DoubleClick();
    ASSERT_TRUE(input->visible);
    EXPECT_EQ(input->prompt, "请输入要放置「herb」的物品到装备栏的数量(1..1)"_gbk);
    input->editor->SetText("5");
    input->OK();
    EXPECT_EQ(role->shortcuts[1].item, 0);
    EXPECT_EQ(role->shortcuts[4].item, 100) << "the answer is lowered to the one shown";
    manager->RemoveForm(&*input);
}

TEST_F(ItemPages, FirstAndLastFindTheFilledPages) {
    control->FirstShortcutPage();  // all empty: stays on 1
    EXPECT_EQ(control->shortcutPage, 1);
    control->TurnShortcutPage(7);
    Put(3, 55);
    control->TurnShortcutPage(2);
    control->TurnShortcutPage(1);
    control->FirstShortcutPage();
    EXPECT_EQ(control->shortcutPage, 7);
    EXPECT_EQ(role->shortcuts[3].item, 55);
    control->FirstShortcutPage();  // from 7 back to 1
    EXPECT_EQ(control->shortcutPage, 1);
    control->LastShortcutPage();   // to 50
    EXPECT_EQ(control->shortcutPage, 50);
    control->LastShortcutPage();   // from 50 to the last filled page
    EXPECT_EQ(control->shortcutPage, 7);
    control->TurnShortcutPage(51);  // outside: refused
    control->TurnShortcutPage(0);
    EXPECT_EQ(control->shortcutPage, 7);
}

// ---- text ----

TEST(TextHasNoBlanks, RefusesBlanksOutsideDoubleByteCharacters) {
    const std::pair<std::string, bool> cases[] = {
        {"", false}, {"a b", false}, {"ab", true}, {"\t", false}, {"中文"_gbk, true},
        {"中"_gbk + "x", true}, {"中"_gbk + " ", false}, {std::string("a\0b", 3), false},
        {std::string("ab\x81"), true}, {std::string("\x81"), true},  // a lone last lead byte is no blank
        {std::string("\x81 "), true},  // the blank is the second byte of a double-byte character
    };
    for (const auto& [text, ok] : cases) EXPECT_EQ(TextHasNoBlanks(text), ok) << GbkToUtf8(text);
}

}  // namespace
