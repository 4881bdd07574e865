/*
 * Feeds key presses and typed characters to the client's windows and checks who receives them, in
 * what order, and what state or message results. Fixture tests share a bench whose recording
 * receivers add a line to Calls(), while outgoing messages show up in Sent(); both keep growing
 * within a test, so a test clears Calls() when it wants only the next key's receivers. Plain tests
 * at the side cover how id lists are parsed and how screenshot folder names are built.
 */
#include <gtest/gtest.h>

#include "app/main_form.h"
#include "base/gbk.h"
#include "platform/display.h"
#include "ui/zor_edit.h"
#include "events/windows/rald_warkind19form.h"
#include "featurewin/form3.h"
#include "routing_fixture.h"
#include "sea/build_ship.h"
#include "sea/windows/build_stock.h"
#include "shell/zor_gameset.h"

namespace routing {
namespace {

using Strings = std::vector<std::string>;
// Bits of the shift byte, so they combine by or: A | C is 6, the state AltGr gives.
enum : uint8_t { S = 1, A = 2, C = 4 };

// The bench plus a recording chat line. The chat window is a plain recorder, so it must be
// registered as a text entry before the router treats it as one.
struct KeyRouting : RoutingBench {
    RecControl* chat = nullptr;
    void SetUp() override {
        RoutingBench::SetUp();
        // SetUp runs many times in one process, once per test and again per table row, so the
        // static keeps the registration to a single run.
        static const bool registered = [] {
            RegisterTextEntryKind({[](const Tzor_GrBasic* c) {
                                       auto* r = dynamic_cast<const RecControl*>(c);
                                       // Matched by name, not by pointer, because each SetUp makes
                                       // a new chat window while the registration stays. A window
                                       // of another type gives a null cast and is turned down
                                       // before its name is read.
                                       return r && r->name == "chat";
                                   },
                                   [](Tzor_GrBasic*, uint8_t ch) { Call(std::string("typed ") + char(ch)); }});
            return true;
        }();
        (void)registered;
        chat = Window("chat");
        panel->chatEditor = chat;
    }
    // A battle takes both the fight object and a scene kind; rows that need only another scene set
    // sceneKind themselves.
    void InBattle(uint8_t sceneKind = 2) {
        make<TKesh_Fight>();
        scene->sceneKind = sceneKind;
    }
};

// One key in one state, and the receivers that got it, in order.
struct KeyCase {
    const char* name;
    // Runs on the fresh bench before the key is sent; null leaves the bench as SetUp made it.
    std::function<void(KeyRouting&)> state;
    uint16_t key;
    uint8_t shift;
    // The whole list in order: an extra receiver fails the row as much as a missing one, and an
    // empty list means nobody recorded the key.
    Strings expected;
};

TEST_F(KeyRouting, EachStateSendsTheKeyToItsReceiver) {
    const std::vector<KeyCase> table = {
        {"F1 with Ctrl outside battle clicks slot 1, not the battle hot key", nullptr, 112, C, {"slot 1"}},
        {"F1 with Ctrl in battle is the battle hot key", [](KeyRouting& t) { t.InBattle(); }, 112, C,
         {"battle hotkey 112"}},
        {"F2 with Alt in battle selects the battle skill", [](KeyRouting& t) { t.InBattle(); }, 113, A,
         {"battle select 113"}},
        {"Alt+F4 asks to quit and then acts as F4", nullptr, 115, A, {"slot 4"}},
        {"F3 with a modal window clicks nothing", [](KeyRouting& t) { t.windows->modal = true; }, 114, 0, {}},
        {"F3 holding entry 1010 is clicked whatever the state",
         [](KeyRouting& t) {
             t.windows->modal = true;
             // Entries count from 0 and slots from 1: F3 is key 114, the third from 112, so entry
             // 2 answers as slot 3. The modal flag alone would silence the key, as the row above
             // shows.
             t.panel->shortcutEntries[2] = 1010;
         },
         114, 0, {"slot 3"}},
        {"F5 while a pick is armed clicks nothing", [](KeyRouting& t) { t.cursor->pickArmed = true; }, 116, 0, {}},
        {"Ctrl+1 clicks system button 1", nullptr, '1', C, {"sys 1"}},
        {"Ctrl+6 is no system-button key and keeps the focus", nullptr, '6', C, {"mini ui key"}},
        {"Alt+3 right-clicks item shortcut 3", nullptr, '3', A, {"item 3"}},
        {"Shift+A in a battle scene passes 1", [](KeyRouting& t) { t.InBattle(); }, 'A', S,
         {"mini ui key", "battle key 65 1"}},
        {"B in a battle scene passes 0", [](KeyRouting& t) { t.InBattle(); }, 'B', 0,
         {"mini ui key", "battle key 66 0"}},
        {"a mini-game takes the key", [](KeyRouting& t) { t.scene->sceneKind = 3; }, 'Q', 0,
         {"mini ui key", "minigame key"}},
        {"the assistant's hot key is taken first", [](KeyRouting&) { static_cast<RecAssistant&>(make<TForm3, RecAssistant>()).takes = 'K'; },
         'K', 0, {}},
        {"F12 toggles the assistant", [](KeyRouting&) { make<TForm3, RecAssistant>(); }, 123, 0,
         {"assistant"}},
    };
    for (const KeyCase& c : table) {
        SCOPED_TRACE(c.name);
        // Each row gets a bench of its own, so a fight, modal flag or armed pick from one row
        // cannot steer the next. The first pass tears down the bench that gtest has just set up.
        TearDown();
        SetUp();
        if (c.state) c.state(*this);
        // Cleared after the state is prepared, so that only what the key itself causes is
        // compared.
        Calls().clear();
        uint16_t key = c.key;
        Key(key, c.shift);
        EXPECT_EQ(Calls(), c.expected);
        // The assistant is made by the rows, not by SetUp. Left alive, it could take the keys of
        // later rows.
        destroy<TForm3>();
    }
}

// These states use the key up before any receiver sees it, which is why Calls() is still empty at
// the end.
TEST_F(KeyRouting, StageAndMapStatesEndTheKeyFirst) {
    stage->currentStage = Tzor_StageCtrl::Splash;
    uint16_t key = 'X';
    Key(key);
    EXPECT_EQ(stage->currentStage, Tzor_StageCtrl::Login);

    stage->currentStage = Tzor_StageCtrl::Game;
    windows->worldMapOpen = true;
    Key('M', C);  // only closes the open map
    EXPECT_FALSE(windows->worldMapOpen);
    EXPECT_TRUE(Sent().empty());
    Key('M', C);
    EXPECT_TRUE(windows->worldMapOpen);
    // Only opening the map sends a message; the close before it sent none, so the list holds a
    // single entry.
    EXPECT_EQ(Sent(), Strings{"z"});
    Key(27);  // any key closes it again
    EXPECT_FALSE(windows->worldMapOpen);

    men->ownId = 4242;
    men->GetMan(men->AddMan(men->ownId))->mapNumber = 9512;  // the farm maps
    Key('M', C);
    EXPECT_FALSE(windows->worldMapOpen);
    ASSERT_FALSE(notes->notices.empty());
    EXPECT_EQ(notes->notices.back().text, "农场内无法使用地图"_gbk);
    EXPECT_TRUE(Calls().empty());
}

TEST_F(KeyRouting, EscTogglesTheHudAndAltSpaceCyclesTheMessageWindow) {
    Key(27);
    EXPECT_EQ(panel->sysButtons[0].state, 1);
    EXPECT_EQ(panel->heightState, 1);
    EXPECT_EQ(panel->layoutState, 1);
    Key(27);
    EXPECT_EQ(panel->layoutState, 0);  // raised from 1 to 2, then cycled
    EXPECT_TRUE(Calls().empty());

    // Mode and frame change together: 2 is framed, 3 and 1 are not. The third press yields 1, so
    // the modes go round.
    std::vector<std::pair<int, bool>> seen;
    for (int i = 0; i < 3; ++i) {
        Key(32, A);
        seen.emplace_back(notes->displayMode, notes->framed);
    }
    EXPECT_EQ(seen, (std::vector<std::pair<int, bool>>{{2, true}, {3, false}, {1, false}}));
}

TEST_F(KeyRouting, EscInATeamBattleTakesBackTheOwnChoice) {
    InBattle();
    auto& hud = Trald_Warkind_19_Form::Open();
    hud.SetOwnHero(3);
    // Kind 1 is the control: Esc leaves the map click standing. For kind 19 the click is made
    // afresh, then Esc drops it and the hud is back to choosing the own hero.
    for (uint8_t kind : {uint8_t{1}, uint8_t{19}}) {
        find<TKesh_Fight>()->battleKind = kind;
        hud.MapClick(120, 80, 4100);
        Key(27);
        EXPECT_EQ(hud.mapClicked, kind != 19) << "battle kind " << int(kind);
        EXPECT_EQ(hud.SelectingOwnHero(), kind == 19) << "battle kind " << int(kind);
    }
    destroy<Trald_Warkind_19_Form>();
}

TEST_F(KeyRouting, ArrowsInTheShipyardReachTheOpenPartsStockWhereverTheFocusIs) {
    scene->sceneKind = 5;
    auto& model = make<TDask_BuildShip>();
    model.shipType = 1;
    // Three filled places in the selected column give the arrows room to move: down takes the
    // selection from 1 to 2, up brings it back to 1.
    for (int32_t p = 1; p <= 3; ++p) {
        model.Stock(1, p).partId = 11;
        model.Stock(1, p).filled = 1;
    }
    model.selectedColumn = 1;
    model.selectedPlace[0] = 1;
    TDask_BuildStock& stock = TDask_BuildStock::OpenPanel();
    windows->SetFocus(nullptr);  // a click beside the panel took the focus from its chat line
    Key(40);
    EXPECT_EQ(model.selectedPlace[0], 2);
    Key(38);
    EXPECT_EQ(model.selectedPlace[0], 1);
    stock.Close();
    windows->ProcessQueues();
    destroy<TDask_BuildShip>();
}

TEST_F(KeyRouting, ModalWindowsTheFocusAndTheChatLine) {
    RecControl* dialog = Window("dialog");
    windows->SetFocus(dialog);
    windows->SetModal(true, dialog);
    Key('Q');
    EXPECT_EQ(Calls(), (Strings{"mini ui key", "dialog key"}));

    // A pointer action under way sends typed keys to the chat line, not to the dialog.
    Calls().clear();
    cursor->actionMode = true;
    Key('Q');
    EXPECT_EQ(Calls(), (Strings{"mini ui key", "chat key"}));
    EXPECT_EQ(windows->focus, chat);
    windows->SetModal(false, dialog);
    cursor->actionMode = false;

    // Without a modal window an editor with the focus takes keys; other keys move the focus to the chat line.
    Calls().clear();
    // The dialog is no text entry, since only the window named chat is registered. The first Q
    // therefore just moves the focus, and the second one reaches the chat line.
    windows->SetFocus(dialog);
    Key('Q');
    EXPECT_EQ(windows->focus, chat);
    Key('Q');
    EXPECT_EQ(Calls(), (Strings{"mini ui key", "mini ui key", "chat key"}));
    windows->CharInput('x');
    EXPECT_EQ(Calls().back(), "typed x");
}

TEST_F(KeyRouting, CtrlArrowsPageTheBarsAndArrowsScrollTheMap) {
    panel->shortcutPageCount = 3;
    const struct {
        uint16_t key;
        int hot, page;
    } steps[] = {{40, 2, 1}, {38, 1, 1}, {38, 1, 1}, {37, 1, 3}, {39, 1, 1}, {34, 1, 3}, {33, 1, 1}};
    // The steps build on each other. Up stops at hot-key page 1, while the shortcut pages wrap:
    // left from 1 gives 3, right from 3 gives 1. Keys 34 and 33 page the same way as left and
    // right.
    for (auto s : steps) {
        Key(s.key, C);
        EXPECT_EQ(panel->hotKeyPage, s.hot) << s.key;
        EXPECT_EQ(panel->shortcutPage, s.page) << s.key;
    }
    auto& map = the<Tzor_MapCtrl>();
    const std::pair<uint16_t, uint8_t> arrows[] = {{38, 3}, {40, 1}, {37, 4}, {39, 2}};
    for (auto [key, direction] : arrows) {
        Key(key);
        EXPECT_EQ(map.scrollDirection, direction);
    }
    // The last arrow pressed was 39, yet releasing 38 ends the scrolling.
    uint16_t up = 38;
    windows->KeyUp(up, 0);
    EXPECT_EQ(map.scrollDirection, 0);
    role->transport = 12;  // riding a carriage: arrows do nothing
    Key(38);
    EXPECT_EQ(map.scrollDirection, 0);
}

TEST_F(KeyRouting, HoldingCtrlSwapsThePointerPictureAndMarksThePanel) {
    cursor->mode = 10;
    Key(17, C);
    EXPECT_EQ(cursor->mode, 2);
    EXPECT_FALSE(panel->ctrlHeld);  // test 14 ends the key before the panel's flag
    // The pointer already shows mode 2, so this press gets through to the panel. It must not
    // replace the remembered mode, or the release below could not bring back 10.
    Key(17, C);
    EXPECT_TRUE(panel->ctrlHeld);
    uint16_t ctrl = 17;
    windows->KeyUp(ctrl, 0);
    EXPECT_EQ(cursor->mode, 10);
    EXPECT_FALSE(panel->ctrlHeld);
}

TEST_F(KeyRouting, DeleteClearsTheChatLog) {
    notes->AddChatLine("a", 0, -1, 0);
    notes->AddChatLine("b", 0, -1, 0);
    Key(46);
    EXPECT_TRUE(notes->chatLines.empty());
    EXPECT_EQ(notes->notices.back().text, "荧幕对话清除"_gbk);
}

TEST_F(KeyRouting, AltJArmsTheLeapOnlyWithEnoughEnergy) {
    Key('J', A);
    EXPECT_FALSE(men->leapFlag);
    EXPECT_EQ(notes->notices.back().text, "内力不足"_gbk);
    role->leapEntries[1] = 26099;  // the special item leaps without energy
    Key('J', A);
    EXPECT_TRUE(men->leapFlag);
    // Nothing in this test uses up the flag, so it is put back by hand; otherwise the next checks
    // would see the earlier leap.
    men->leapFlag = false;
    role->leapEntries[1] = 0;
    role->StoreAttr(27, 5);  // inner power
    cursor->pickArmed = true;  // a pick is armed: nothing
    Key('J', A);
    EXPECT_FALSE(men->leapFlag);
    cursor->pickArmed = false;
    Key('J', A);
    EXPECT_TRUE(men->leapFlag);
}

// The game-master keys act only for a character the server flagged, and only for ids the settings name.
TEST_F(KeyRouting, GameMasterKeysNeedTheServerFlagAndAConfiguredId) {
    windows->gmFunction = 1;
    windows->gmTarget = 0x01020304;
    Key('Z', A);
    Key(36);
    EXPECT_TRUE(Sent().empty());  // no flag, no ids

    GameMaster(1001);
    Key('Z', A);
    Key(36);
    Key(120);  // F9
    EXPECT_TRUE(Sent().empty());  // flag, but no configured id set holds 1001
    EXPECT_EQ(find<TQuen_GMForm>(), nullptr);

    GameMasterIds ids;
    // Both sets hold 1001, but the tools set is still empty, so F9 is not tried until that one is
    // filled further down.
    ids.staff = ParseIdSet("1000-1099");
    ids.test = ParseIdSet("1001");
    SetGameMasterIdsForTest(ids);
    Key('Z', A);
    Key(36);  // scene 0 and seconds 0 become 9602 and 300
    // Numbers travel low byte first: target 0x01020304 becomes 04 03 02 01, followed by function
    // 1, and 300 seconds is 0x012C, hence 2C 01.
    EXPECT_EQ(Sent(), (Strings{std::string("s\x04\x03\x02\x01\x01"), std::string("\x95\x02\x2c\x01", 4)}));
    EXPECT_EQ(notes->notices.back().text, "使用了GM 特异功能 "_gbk + "禁言"_gbk);
    EXPECT_EQ(windows->testHqScene, 9602);
    EXPECT_EQ(windows->testDuration, 300);

    ids.tools = ParseIdSet("1000-1999");
    SetGameMasterIdsForTest(ids);
    Key(120);
    ASSERT_NE(find<TQuen_GMForm>(), nullptr);
    EXPECT_TRUE(windows->modal);
    // Modal state and window list are cleared while the form still exists, so neither is left
    // pointing at a destroyed window.
    windows->SetModal(false, find<TQuen_GMForm>());
    windows->RemoveForm(find<TQuen_GMForm>());
    destroy<TQuen_GMForm>();
}

TEST_F(KeyRouting, GameMasterSpecialFunctions) {
    GameMasterIds ids;
    ids.senior = ParseIdSet("7-9");
    SetGameMasterIdsForTest(ids);
    windows->gmTarget = 0x11223344;
    windows->gmValue = 0x0506;
    windows->gmByte = 9;
    windows->gmText = "ab";
    const std::string t = "\x44\x33\x22\x11";
    // Messages with zero bytes state their length, as a plain literal would end at the first zero.
    // The text "ab" is a separate literal because a and b are hex digits and would be read into
    // the escape before them.
    const struct {
        uint8_t function;
        int32_t own;
        std::string message;
    } table[] = {
        {5, 1, "s" + t + "\x05\x06\x05\x01"},
        {8, 1, "s" + t + "\x08" + "ab"},
        {9, 1, std::string("s\x08\0\0\0\x09", 6)},
        {12, 1, ""},  // outside the senior range
        {12, 8, "s" + t + "\x0c\x06\x05\x09"},
        {14, 1, std::string("s\0\0\0\0\x0e", 6) + "ab"},
        {21, 1, "s" + t + "\x14"},
        {19, 1, ""},
        {0, 1, ""},
        {22, 1, ""},
    };
    for (const auto& row : table) {
        windows->gmFunction = row.function;
        EXPECT_EQ(BuildGmSpecial(*windows, row.own).message, row.message) << int(row.function);
    }
    // An empty message does not mean an unknown function: 19 has a name but sends nothing, while
    // 22 has neither.
    windows->gmFunction = 19;
    EXPECT_EQ(BuildGmSpecial(*windows, 1).name, "地表透明"_gbk);
    windows->gmFunction = 22;
    EXPECT_EQ(BuildGmSpecial(*windows, 1).name, "");
}

TEST(IdSets, ParseListsAndSkipMalformedItems) {
    // Two items survive: 10-12, and 40 as the range 40 to 40 despite its leading space. Dropped
    // are a letter, a reversed range, a number too large for 32 bits and a range without an end.
    const IdSet set = ParseIdSet("10-12, 40,x,9-3,99999999999,77-");
    EXPECT_EQ(set.ranges, (std::vector<std::pair<int32_t, int32_t>>{{10, 12}, {40, 40}}));
    EXPECT_TRUE(set.Holds(11));
    EXPECT_FALSE(set.Holds(13));
    EXPECT_FALSE(ParseIdSet("").Holds(0));
}

TEST(Screenshot, TheServerNameCannotLeaveTheDataRoot) {
    EXPECT_EQ(ScreenshotFolderName(3, 3, "East", 17), "3-3-East-17");
    // Dots, slashes, backslashes and colons are removed from the name, not replaced: "../../etc/x"
    // becomes "etcx", so it adds no folder level.
    EXPECT_EQ(ScreenshotFolderName(12, 31, "../../etc/x", 1), "12-31-etcx-1");
    EXPECT_EQ(ScreenshotFolderName(1, 2, "a\\..\\b:c", 5), "1-2-abc-5");
}

}  // namespace
}  // namespace routing

namespace routing {
namespace {

// Typed bytes reach a focused one-line editor whole, a double-byte character as its two bytes.
TEST_F(KeyRouting, TypedBytesReachTheFocusedEditor) {
    Tzor_Editor editor;
    windows->focus = &editor;
    // The literal is split because a is a hex digit and would join the escape before it. Reading
    // as uint8_t keeps bytes such as D6 from turning negative.
    for (uint8_t b : std::string("\xD6\xD0" "a"))
        windows->CharInput(b);
    EXPECT_EQ(editor.Text(), "\xD6\xD0" "a");
    // The editor lives on this test's stack, so the focus must let go of it before it goes out of
    // scope.
    windows->focus = nullptr;
}

// The main window's key and character events as the keyboard sends them: a letter typed with Alt held
// is a hot key, never text, while Ctrl+Alt (AltGr) and plain typing reach the chat line.
TEST_F(KeyRouting, LettersTypedWithAltHeldNeverReachTheChatLine) {
    Made<TForm1> form;
    using Kind = platform::InputEvent::Kind;
    auto send = [&](Kind kind, uint16_t key, uint8_t shift, uint8_t character = 0) {
        platform::InputEvent e;
        e.kind = kind;
        e.key = key;
        e.shift = shift;
        e.character = character;
        form->HandleInput(e);
    };
    // One press as the keyboard delivers it: the key, its character, its release.
    auto press = [&](uint16_t key, uint8_t shift, char typed) {
        send(Kind::KeyDown, key, shift);
        // The character event carries key 0, so whether it counts as text has to follow from the
        // shift state and the key before it.
        send(Kind::Char, 0, shift, static_cast<uint8_t>(typed));
        send(Kind::KeyUp, key, shift);
    };
    Calls().clear();
    send(Kind::KeyDown, platform::VkMenu, A);
    press('Q', A, 'q');  // a letter with no hot key of its own
    press('3', A, '3');  // an item shortcut key
    send(Kind::KeyUp, platform::VkMenu, 0);
    press('W', 0, 'w');
    press('E', A | C, 'e');  // AltGr
    send(Kind::Char, 0, 0, 0xD6);  // an input method's character arrives with no key of its own
    send(Kind::Char, 0, 0, 0xD0);
    Strings got;
    // Other receivers, such as the mini ui, record these presses too, so only typed text and item
    // shortcuts are kept.
    for (const std::string& c : Calls())  // what was typed, and the hot key that acted
        if (c.rfind("typed", 0) == 0 || c.rfind("item", 0) == 0) got.push_back(c);
    // Alt+Q leaves no text, and Alt+3 gives the shortcut without a typed 3. The W, the AltGr E and
    // the two bytes without a key all arrive as text, in order.
    EXPECT_EQ(got, (Strings{"item 3", "typed w", "typed e", "typed \xD6", "typed \xD0"}));
    EXPECT_EQ(windows->focus, chat);
}

}  // namespace
}  // namespace routing
