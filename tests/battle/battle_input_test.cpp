// The battle's keys and mouse: which letter hot keys choose a command in which state, the skill hot keys
// and their notices, the spectator's F11, the staff's target id, the mercenary's double click and the
// clicks a pending skill choice holds back.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "account/zor_textinput.h"
#include "base/gbk.h"
#include "base/global.h"
#include "battle/battle_send.h"
#include "battle/command_buttons.h"
#include "battle/command_exec.h"
#include "battle/kesh.h"
#include "battle/kesh_fight.h"
#include "battle/targeting.h"
#include "net/msgsender.h"
#include "player/zor_role.h"
#include "support/captured_notices.h"
#include "support/wire_fake_socket.h"
#include "ui/zor_edit.h"
#include "ui/zor_menuhandler.h"
#include "player/pet_services.h"
#include "world/zor_manmanager.h"

namespace {

// The id that SetUp gives both to men->ownId and to fighter 0, which makes that record the
// player's own fighter.
constexpr int32_t BiOwnId = 5000;
// Windows virtual-key codes. The function keys count up from F1 at 112, so F3 is 114 and F11 is
// 122. A letter key's code is its upper-case ASCII value, which is why the tests can pass 'W' or
// 'Z' directly.
constexpr uint16_t BiCtrl = 17, BiF3 = 114, BiF11 = 122;

// Member order matters here: commute is built from link's factory and view refers to *commute, so
// each must be declared after what it uses. Notices are kept as UTF-8 so they compare directly
// with the literals in this file.
struct BattleInputBench : ::testing::Test {
    WireFakeLink link;
    Made<Tzor_Commute> commute{link.Factory()};
    Made<Tzor_MsgSender> sender;
    Made<Tzor_ManManager> men;
    Made<Tzor_Role> role;
    Tzor_CommuteTestView view{*commute};
    CapturedNotices notices{CapturedNotices::Keep::Utf8};
    TKesh_Fight* fight = nullptr;
    std::vector<uint16_t> teamKeys;
    int32_t hotKeySkill = 0;

    // Builds a battle in which a command may be chosen at once: the gauge is at 35, entryState is
    // 1 and the fighter is not acting. A test then changes one condition to see its effect. The
    // hooks capture this, so every SetUp needs its TearDown. hotKeySkill, role and the notices are
    // not reset here.
    void SetUp() override {
        teamKeys.clear();
        fight = &make<TKesh_Fight>();
        fight->highestCell = 40;
        men->ownId = BiOwnId;
        Human& own = fight->fighters[0];
        own.id = own.kind = BiOwnId;
        own.present = own.inUse = 1;
        own.gauge = 35;
        own.row = 10;
        own.column = 12;
        fight->entryState = 1;
        BattleInputHooks& h = TheBattleInputHooks();
        h.teamCommandKey = [this](uint16_t key) { teamKeys.push_back(key); };
        TheCommandButtonHooks().hotKeySkill = [this](int32_t) { return hotKeySkill; };
        TheBattleSendListener() = [](uint8_t, uint8_t, int32_t) {};
    }
    // Puts the default hooks back so that no lambda outlives the fixture it captured. The hot-key
    // table test also calls this by hand between cases, so it must stay repeatable after each
    // SetUp.
    void TearDown() override {
        destroy<TKesh_Fight>();
        TheCommandExecHooks() = CommandExecHooks{};
        TheBattleInputHooks() = BattleInputHooks{};
        TheCommandButtonHooks() = CommandButtonHooks{};
        TheTargetingHooks() = TargetingHooks{};
        TheBattleSendListener() = nullptr;
    }
    // Ctrl held, then the letter.
    void CtrlKey(uint16_t key) {
        // No key-up follows, so this helper by itself leaves Ctrl held.
        BattleScreen().BattleKeyDown(BiCtrl, 0);
        BattleScreen().BattleKeyDown(key, 0);
    }
    // Empties the list while returning it, so each check sees just the notices raised since the
    // previous call.
    std::vector<std::string> Notices() { return std::exchange(notices.texts, {}); }
    // Keeps the outgoing messages whose first byte is the type and discards the rest of that
    // batch. The cast to uint8_t matters for types above 127, such as 151, which a signed char
    // would hold as a negative number.
    std::vector<std::string> Sent(uint8_t type) {
        std::vector<std::string> out;
        for (const std::string& m : view.TakeOutgoing())
            if (!m.empty() && uint8_t(m[0]) == type) out.push_back(m);
        return out;
    }
};

TEST_F(BattleInputBench, LetterHotKeysChooseACommandOnlyWhenAllowed) {
    // One row changes one thing in the ready state through arrange, then presses Ctrl and the key.
    // chosen is the expected selectedCommand, where 0 means that nothing was chosen.
    struct Case {
        const char* name;
        std::function<void(TKesh_Fight&)> arrange;
        uint16_t key;
        uint8_t chosen;
        std::vector<std::string> notices;
    };
    const std::vector<Case> cases = {
        {"Ctrl+W moves", [](TKesh_Fight&) {}, 'W', 1, {}},
        {"Ctrl+A attacks", [](TKesh_Fight&) {}, 'A', 2, {}},
        {"a spectator chooses nothing", [](TKesh_Fight& f) { f.setup.typeByte = 6; }, 'W', 0, {}},
        {"a gauge not full", [](TKesh_Fight& f) { f.fighters[0].gauge = 34; }, 'W', 0, {}},
        {"an acting fighter", [](TKesh_Fight& f) { f.fighters[0].actionState = 2; }, 'W', 0, {}},
        {"no command being chosen", [](TKesh_Fight& f) { f.entryState = 2; }, 'W', 0, {}},
        {"a panel command being validated", [](TKesh_Fight& f) { f.validatingCommand = 13; }, 'W', 0, {}},
        {"a letter without a command", [](TKesh_Fight&) {}, 'Q', 0, {}},
        {"mode 19 drops Ctrl+T", [](TKesh_Fight& f) { f.battleKind = 19; }, 'T', 0, {}},
        {"mode 15 drops Ctrl+M", [](TKesh_Fight& f) { f.battleKind = 15; }, 'M', 0, {}},
        {"siege engine holders drop Ctrl+A", [](TKesh_Fight& f) { f.fighters[0].siegeRole = 1; }, 'A', 0, {}},
        {"a sect command without its grant", [](TKesh_Fight&) {}, 'Z', 0, {}},
        {"the ultimate without the skill", [](TKesh_Fight&) {}, 'F', 0, {}},
        {"a prepared hidden weapon", [](TKesh_Fight& f) { f.fighters[0].hiddenWeapon.item = 30001; }, 'A', 0,
         {"此状态下无法使用热键"}},
    };
    for (const Case& c : cases) {
        // Gives each case a fresh battle. In the first round this undoes the SetUp already run by
        // the test framework, and the framework's final TearDown pairs with the last SetUp.
        TearDown();
        SetUp();
        c.arrange(*fight);
        CtrlKey(c.key);
        EXPECT_EQ(fight->selectedCommand, c.chosen) << c.name;
        EXPECT_EQ(Notices(), c.notices) << c.name;
    }
}

TEST_F(BattleInputBench, Mode19HandsItsLettersToTheTeamWindow) {
    fight->battleKind = 19;
    CtrlKey('W');
    CtrlKey('S');
    // Only the letters are handed on, not the Ctrl presses that come before them.
    EXPECT_EQ(teamKeys, (std::vector<uint16_t>{'W', 'S'}));
    EXPECT_EQ(fight->selectedCommand, 0);
}

TEST_F(BattleInputBench, KeysKeepTheHeldFlags) {
    for (uint16_t key : {37, 38, 39, 40}) BattleScreen().BattleKeyDown(key, 0);
    EXPECT_TRUE(fight->arrowLeft && fight->arrowUp && fight->arrowRight && fight->arrowDown);
    // The hovered cell is marked before Ctrl goes down, because the arming is checked right after
    // that key press.
    fight->Cell(fight->hoverRow, fight->hoverColumn).targetMark = 1;
    BattleScreen().BattleKeyDown(BiCtrl, 0);
    EXPECT_TRUE(fight->controlKey);
    EXPECT_TRUE(fight->continuousArmed);
    BattleScreen().BattleKeyUp(BiCtrl);
    BattleScreen().BattleKeyUp(37);
    // Releasing Ctrl clears both flags it set, while releasing Left (37) leaves the other arrows
    // held.
    EXPECT_FALSE(fight->controlKey || fight->continuousArmed || fight->arrowLeft);
    EXPECT_TRUE(fight->arrowUp);
}

TEST_F(BattleInputBench, F11LeavesWatchingOnlyForASpectator) {
    BattleScreen().BattleKeyDown(BiF11, 0);
    EXPECT_EQ(fight->resultCode, 0);
    fight->setup.typeByte = 6;
    // For a spectator Ctrl+W chooses nothing, and the held Ctrl does not stop F11 from leaving.
    CtrlKey('W');
    EXPECT_EQ(fight->selectedCommand, 0);
    BattleScreen().BattleKeyDown(BiF11, 0);
    EXPECT_EQ(fight->resultCode, 33);
    EXPECT_EQ(fight->outcomeRequest, 1);
    EXPECT_EQ(fight->outcomeDetail, BattleMessageMasks(*fight).spectatorExit);
}

TEST_F(BattleInputBench, SkillHotKeysNoticeChooseAndHoldTheClicks) {
    BattleInputHooks& h = TheBattleInputHooks();
    int32_t slotAsked = -1;
    int32_t bound = 0;
    // Records the slot, then returns bound through the comma operator. Both are captured by
    // reference, so the test changes the answer by assigning to bound. Slots count from 0: F3 is
    // 114 - 112 = 2.
    h.categoryHotKeySkill = [&](int32_t, int32_t slot) { return slotAsked = slot, bound; };
    BattleScreen().BattleSkillHotKey(BiF3);
    EXPECT_EQ(slotAsked, 2);
    EXPECT_EQ(Notices(), (std::vector<std::string>{"无此武功热键"}));
    EXPECT_FALSE(fight->skillHotKeyChosen);

    bound = 1234;
    BattleScreen().BattleSkillHotKey(BiF3);
    // Besides counting, this call removes the notice, so the later emptiness check starts from
    // nothing.
    ASSERT_EQ(Notices().size(), 1u);
    EXPECT_TRUE(fight->skillHotKeyChosen);
    const std::vector<std::string> choices = Sent(97);
    ASSERT_EQ(choices.size(), 1u);
    // The skill number follows the first two bytes, low byte first: 1234 is 0x04D2, so the bytes
    // are 0xD2 and 0x04.
    EXPECT_EQ(choices[0].substr(2, 2), (std::string{char(1234 & 0xFF), char(1234 >> 8)}));
    // The click after the choice answers its notice and stops there; the next one reaches the field.
    fight->ClickCell(0, 0, 0);
    // Cleared so that the two presses below show by themselves which one reached the field.
    fight->clickHeld = false;
    BattleScreen().BattleMouseDown(300, 300, 0);
    EXPECT_FALSE(fight->clickHeld);
    BattleScreen().BattleMouseDown(300, 300, 0);
    EXPECT_TRUE(fight->clickHeld);

    // The modes without skill choice say nothing.
    fight->battleKind = 9;
    // bound is still 1234, so the silence comes from the mode and not from an empty slot.
    BattleScreen().BattleSkillHotKey(BiF3);
    EXPECT_TRUE(Notices().empty());
}

TEST_F(BattleInputBench, AltF3ChoosesTheUltimateOfSlot2) {
    role->SetSkill(5501, 1, 0);
    BattleScreen().SelectSkillHotKey(BiF3, 0);
    EXPECT_EQ(Notices(), (std::vector<std::string>{"无此武功热键"}));
    // The hook reads this member at each call, so assigning it is enough to bind another skill.
    hotKeySkill = 5506;  // no weapon carries it
    BattleScreen().SelectSkillHotKey(BiF3, 0);
    EXPECT_EQ(Notices(), (std::vector<std::string>{"手上武器不符"}));
    EXPECT_FALSE(fight->ultimateHotKeyChosen);
    hotKeySkill = 5500;
    BattleScreen().SelectSkillHotKey(BiF3, 0);
    EXPECT_EQ(Notices().size(), 1u);
    EXPECT_TRUE(fight->ultimateHotKeyChosen);
    const std::vector<std::string> choices = Sent(97);
    ASSERT_EQ(choices.size(), 1u);
    EXPECT_EQ(uint8_t(choices[0][1]), 16);
}

TEST_F(BattleInputBench, CtrlZOpensTheTargetIdDialogForStaffOnly) {
    Made<Tzor_MenuHandler> windows;
    Made<Tzor_TextInputForm> dialog;
    // The dialog has to be registered with the window handler, which then shows it as the modal
    // window.
    windows->AddForm(&*dialog);
    // An id in the old staff range is no proof.
    fight->fighters[0].id = 100;
    CtrlKey('Z');
    EXPECT_FALSE(dialog->visible);
    EXPECT_EQ(fight->watchedId, 0);

    role->gameMaster = 1;
    CtrlKey('Z');
    EXPECT_TRUE(dialog->visible);
    EXPECT_EQ(windows->modalWindow, &*dialog);
    EXPECT_EQ(GbkToUtf8(dialog->prompt), "输入目标者ID");
    // While the dialog waits for its answer watchedId holds 1, and 0 means that nobody is watched.
    EXPECT_EQ(fight->watchedId, 1);
    EXPECT_FALSE(fight->controlKey);
    // The answer: a leading non-digit is dropped, the rest is the id watched.
    dialog->editor->SetText("x123");
    dialog->OK();
    EXPECT_EQ(fight->watchedId, 123);
    EXPECT_TRUE(Notices().empty());

    // Not a number: the notice, and the input waits for another answer.
    CtrlKey('Z');
    // Only the leading part is forgiven: "x123" gave 123, but letters after the digits make the
    // whole answer invalid.
    dialog->editor->SetText("12ab");
    dialog->OK();
    EXPECT_EQ(Notices(), (std::vector<std::string>{"输入ID不正确"}));
    EXPECT_EQ(fight->watchedId, 1);
    // A key while it waits reads the dialog's editor and writes the digits back to it.
    dialog->editor->SetText("y77");
    // 13 is Enter. watchedId is still 1 from the refused answer, so the battle's key handler takes
    // "y77" from the editor and keeps 77.
    BattleScreen().BattleKeyDown(13, 0);
    EXPECT_EQ(dialog->editor->Text(), "77");
    EXPECT_EQ(fight->watchedId, 77);

    // Cancelled: no fighter is watched.
    CtrlKey('Z');
    dialog->Cancel();
    EXPECT_EQ(fight->watchedId, 0);
    // The dialog is declared after windows and so is destroyed first; it leaves the handler's list
    // while it still exists.
    windows->RemoveForm(&*dialog);
    role->gameMaster = 0;
}

TEST_F(BattleInputBench, ADoubleClickOnTheMercenaryOpensItsList) {
    struct MercenaryList final : PetServices {
        bool open = true;
        int shown = 0;
        bool MercenaryListExists() const override { return open; }
        void ShowMercenaryList() override { ++shown; }
    } pets;
    bool& open = pets.open;
    const int& shown = pets.shown;
    PetServicesSlot().Install(&pets);
    // Declared after pets, so its destructor empties the slot before pets goes away.
    struct Uninstall {
        ~Uninstall() { PetServicesSlot().Install(nullptr); }
    } uninstall;
    // mercenaryIndex is an index into fight->units, so unit 3, placed at (11, 12), is the
    // mercenary. The first hover is one column off.
    fight->fighters[0].mercenaryIndex = 3;
    fight->units[3].row = 11;
    fight->units[3].column = 12;
    fight->hoverRow = 11;
    fight->hoverColumn = 13;
    BattleScreen().BattleDoubleClick();  // not on the mercenary
    fight->hoverColumn = 12;
    open = false;
    BattleScreen().BattleDoubleClick();  // the window is closed
    // Covers both refused double clicks at once: neither asked the server for the list.
    EXPECT_TRUE(Sent(151).empty());
    open = true;
    BattleScreen().BattleDoubleClick();
    EXPECT_EQ(shown, 1);
    // The request is two bytes long, the type 151 and then 26.
    EXPECT_EQ(Sent(151), (std::vector<std::string>{std::string{char(151), char(26)}}));
    // The pointer still rests on unit 3's cell, so only the index can refuse this double click. It
    // has to be range-checked before units is read.
    fight->fighters[0].mercenaryIndex = 250;  // outside the units table
    BattleScreen().BattleDoubleClick();
    EXPECT_EQ(shown, 1);
}

}  // namespace
