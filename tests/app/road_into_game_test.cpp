// The road from the login stage into the game against the practice server, driven headless frame by
// frame on the manual tick: the client's own stage controller, routing table, handlers, builders and the
// login stage's windows (typed into through the key routing, as a player would).
#include <gtest/gtest.h>

#include "account/zor_dialogs.h"
#include "account/zor_loginform.h"
#include "account/zor_newrole.h"
#include "account/zor_realname.h"
#include "ui/zor_button.h"

#include "road_fixture.h"
#include "second_player.h"

#include "app/handler_wiring.h"
#include "app/scene_wiring.h"
#include "app/stage_wiring.h"
#include "base/bytes.h"
#include "base/frametick.h"
#include "base/gbk.h"
#include "base/global.h"
#include "devserver/wire_devserver.h"
#include "handlers/account.h"
#include "hud/zor_noteform.h"
#include "net/msgsender.h"
#include "net/zor_comm.h"
#include "platform/clock.h"
#include "platform/display.h"
#include "platform/socket.h"
#include "app/main_form.h"
#include "shell/zor_stagectrl.h"
#include "ui/zor_menuhandler.h"
#include "world/zor_man.h"
#include "world/zor_manmanager.h"

namespace {

using RoadIntoGame = GameRoad;

TEST_F(RoadIntoGame, LoginSlotRequestWorldEntryChatAndWalk) {
    ASSERT_EQ(Stage().currentStage, Tzor_StageCtrl::Login);
    Stage().ConnectAndLogin("tester", "secret");

    // The login answer: logged in, own id known, the slot request sent and the game next.
    ASSERT_TRUE(RunUntil([&] { return TheLoginRecord().loggedIn != 0; }));
    EXPECT_EQ(Stage().ownCharacterId, 10001);
    EXPECT_EQ(Stage().nextStage, Tzor_StageCtrl::Game);
    EXPECT_EQ(Stage().skipCreation, 1);
    EXPECT_EQ(TheLoginRecord().characterName, "练习生"_gbk);
    EXPECT_EQ(form->serverKind[0], 1);
    EXPECT_EQ(Stage().connecting, 0);

    // The slot request brings the world entry (30) and the scene ready (49).
    ASSERT_TRUE(RunUntil([&] { return Routed(49) == 1; }));
    ASSERT_EQ(Routed(30), 1u);
    EXPECT_EQ(Stage().currentStage, Tzor_StageCtrl::Game);
    Tzor_NoteForm* notes = find<Tzor_NoteForm>();
    ASSERT_NE(notes, nullptr);  // the game stage's windows are made
    EXPECT_TRUE(windows->IsRegistered(notes));
    // The two money buttons stand at their places.
    for (Tzor_DragButton* b : Stage().moneyButtons) {
        ASSERT_NE(b, nullptr);
        EXPECT_TRUE(windows->IsRegistered(b));
    }
    EXPECT_EQ(Stage().moneyButtons[1]->left, 710);

    // Chat goes out and its echo lands in the message window. The own record in the directory stands in
    // for the directory messages.
    auto& players = find<Tzor_PlayerManager>() ? the<Tzor_PlayerManager>() : make<Tzor_PlayerManager>();
    players.GetPlayer(players.AddPlayer(10001))->name = "练习生"_gbk;
    the<Tzor_MsgSender>().SendChatLine(1, {}, "你好"_gbk);
    ASSERT_TRUE(RunUntil([&] { return !notes->chatLines.empty(); }));
    EXPECT_EQ(notes->chatLines[0].text, "<全>练习生: 你好"_gbk);
    EXPECT_EQ(notes->chatLines[0].senderId, 10001);

    // A walk request (7/1: x, y, direction, check byte) is answered with the character's new place.
    std::string walk = bytes::Of({7, 1});
    bytes::PutU16(walk, 700);
    bytes::PutU16(walk, 500);
    walk += bytes::Of({2, 0});
    the<Tzor_Commute>().QueueMessage(walk);
    ASSERT_TRUE(RunUntil([&] { return Routed(7) == 1; }));
    // The answer (character 10001 at 700, 500 facing 2) placed the own character there.
    auto& men = the<Tzor_ManManager>();
    EXPECT_EQ(men.ownX, 700);
    EXPECT_EQ(men.ownY, 500);
    const Tzor_Man* own = men.FindMan(10001);
    ASSERT_NE(own, nullptr);
    EXPECT_EQ(own->x, 700);
    EXPECT_EQ(own->y, 500);
    EXPECT_EQ(own->direction, 2);
    EXPECT_EQ(Stage().droppedMessages, 0u);
}

TEST_F(RoadIntoGame, HandOverLogsInAgainOnTheNewLinkAndReentersTheGame) {
    Stage().ConnectAndLogin("tester", "secret");
    ASSERT_TRUE(RunUntil([&] { return Routed(49) == 1; }));
    ASSERT_EQ(Stage().currentStage, Tzor_StageCtrl::Game);

    EXPECT_EQ(server.HandOverAll(), 1);
    ASSERT_TRUE(RunUntil([&] { return Routed(50) == 1; }));
    EXPECT_NE(form->handOverTicket, HandOverNoTicket);
    EXPECT_EQ(Stage().handOverInputLock, 1);
    // The first link's loss is the hand-over: the second link logs in with the ticket, the answer takes
    // the slot again and the world entry and scene ready follow on the new link.
    ASSERT_TRUE(RunUntil([&] { return Routed(49) == 2; }));
    EXPECT_TRUE(the<Tzor_Commute>().OnSecondLink());
    EXPECT_EQ(Routed(1), 2u);
    EXPECT_EQ(Routed(30), 2u);
    EXPECT_EQ(Stage().currentStage, Tzor_StageCtrl::Game);
    EXPECT_EQ(Stage().endedByServer, 0);
    // Unlocking the input and confirming the second link fall to the scene-ready handler (type 49); once
    // the table routes it: EXPECT_EQ(Stage().handOverInputLock, 0) and SecondLinkConfirmed().
}

}  // namespace

namespace {

// The road as a player takes it: keys typed into the login window's focused field, Enter, the windows
// of the login and new-character stages, the practice server's answers.
struct LoginRoad : RoadIntoGame {
    std::string account = "newbie";
    std::string LauncherAccount() const override { return account; }

    // Through the main window, as the view's events reach it.
    void Type(const std::string& text) {
        platform::InputEvent e;
        e.kind = platform::InputEvent::Kind::Char;
        for (char c : text) {
            e.character = static_cast<uint8_t>(c);
            form->HandleInput(e);
        }
    }
    void Press(uint16_t key) {
        platform::InputEvent e;
        e.kind = platform::InputEvent::Kind::KeyDown;
        e.key = key;
        form->HandleInput(e);
    }
    Tzor_LoginForm& Login() { return the<Tzor_LoginForm>(); }
    // The map click, the name and nickname typed, every free point spent, Create.
    void CreateCharacter(const std::string& name) {
        auto& role = the<Tzor_NewRoleForm>();
        role.MouseDown(0, 742, 87);  // the third spot of the start map
        EXPECT_EQ(role.startScene, 2802);
        EXPECT_EQ(windows->focus, role.nameField);
        Type(name);
        Press(9);  // Tab to the nickname
        Type("xiaoxia");
        for (int i = 0; role.freePoints > 0; i = (i + 1) % 7) role.plusButtons[i]->MouseDown(0, 0, 0);
        role.createButton->MouseDown(0, 0, 0);
    }
    // What the client sent of one type (the transport's log of queued messages is not kept; the server
    // logs types only, so the test watches the dispatcher and the windows instead).
};

TEST_F(LoginRoad, LauncherAccountFillsTheWindowAndEnterLogsInThenANewAccountCreatesItsCharacter) {
    ASSERT_NE(find<Tzor_LoginForm>(), nullptr);
    EXPECT_TRUE(Login().visible);
    EXPECT_TRUE(windows->IsRegistered(&Login()));
    EXPECT_EQ(Login().accountField->Text(), "newbie");
    ASSERT_NE(find<Tzor_DarkCodeForm>(), nullptr);
    EXPECT_FALSE(the<Tzor_DarkCodeForm>().visible);
    // The launcher gave the account and no password: the password field takes the keys; Tab goes back to
    // the account and forth again.
    EXPECT_EQ(windows->focus, Login().passwordField);
    Press(9);
    EXPECT_EQ(windows->focus, Login().accountField);
    Press(9);
    EXPECT_EQ(windows->focus, Login().passwordField);
    Type("secret1");
    EXPECT_EQ(Login().passwordField->Text(), "secret1");
    Press(13);
    EXPECT_EQ(Login().busy, 1);
    EXPECT_EQ(Login().attempts, 1);
    // Handed to the stage controller upper-cased; the window keeps no copy.
    EXPECT_EQ(Stage().account, "NEWBIE");
    EXPECT_EQ(Stage().loginPassword, "SECRET1");
    EXPECT_TRUE(Login().passwordField->Text().empty());

    // "*2": the new-character stage with the login answer's starting values and 12 free points.
    ASSERT_TRUE(RunUntil([&] { return Stage().currentStage == Tzor_StageCtrl::NewRole; }));
    EXPECT_EQ(find<Tzor_LoginForm>(), nullptr);
    auto& role = the<Tzor_NewRoleForm>();
    EXPECT_TRUE(role.mapMode);
    EXPECT_EQ(role.freePoints, 12);
    EXPECT_EQ(role.values[0], 10);

    CreateCharacter("侠客"_gbk);
    EXPECT_EQ(role.busy, 1);
    EXPECT_TRUE(windows->modal);
    // The name is free: the creation request (25) goes out and the world entry (30) leads into the game.
    ASSERT_TRUE(RunUntil([&] { return Routed(49) == 1; }));
    EXPECT_EQ(Routed(32), 1u);
    EXPECT_EQ(Routed(30), 1u);
    EXPECT_EQ(Stage().currentStage, Tzor_StageCtrl::Game);
    EXPECT_EQ(find<Tzor_NewRoleForm>(), nullptr);
    EXPECT_FALSE(windows->modal);
    EXPECT_EQ(Stage().droppedMessages, 0u);
}

TEST_F(LoginRoad, ATakenNameIsRefusedAndAnotherOneCreates) {
    Type("secret1");
    Press(13);
    ASSERT_TRUE(RunUntil([&] { return Stage().currentStage == Tzor_StageCtrl::NewRole; }));
    CreateCharacter("练习生"_gbk);  // the practice character's name
    ASSERT_TRUE(RunUntil([&] { return Routed(32) == 1; }));
    auto& role = the<Tzor_NewRoleForm>();
    EXPECT_EQ(role.busy, 0);
    EXPECT_EQ(the<Tzor_MessageForm>().caption, "此名字已有人使用"_gbk);
    EXPECT_EQ(windows->modalWindow, &the<Tzor_MessageForm>());
    the<Tzor_MessageForm>().Close();
    EXPECT_FALSE(windows->modal);

    // A re-roll brings new base values (8..15) and resets the points.
    role.RequestReroll();
    EXPECT_EQ(role.rerollAsked, 1);
    ASSERT_TRUE(RunUntil([&] { return Routed(118) == 1; }));
    EXPECT_EQ(role.rerollAsked, 0);
    EXPECT_EQ(role.freePoints, 12);
    for (int i = 0; i < 7; ++i) {
        EXPECT_GE(role.values[i], 8);
        EXPECT_LE(role.values[i], 15);
        EXPECT_EQ(role.values[i], role.baseValues[i]);
    }

    role.nameField->SetText("侠女"_gbk);
    for (int i = 0; role.freePoints > 0; i = (i + 1) % 7) role.AddPoint(i);
    role.CreateCharacter();
    ASSERT_TRUE(RunUntil([&] { return Routed(49) == 1; }));
    EXPECT_EQ(Stage().currentStage, Tzor_StageCtrl::Game);

    // Another player entering the world learns the new character under the name it was created with.
    roadpeer::SecondPlayer second;
    afterFrame = [&] { second.Frame(); };
    second.Start(server.Port());
    auto named = [&](const std::string& name) {
        std::string head;
        bytes::PutI32(head, Stage().ownCharacterId);
        head += static_cast<char>(name.size()) + name;
        for (const std::string& body : second.OfType(64))
            if (body.compare(0, head.size(), head) == 0) return true;
        return false;
    };
    RunUntil([&] { return named("侠女"_gbk); });
    EXPECT_TRUE(named("侠女"_gbk));
    afterFrame = nullptr;
}

struct FirstLoginRoad : LoginRoad {
    FirstLoginRoad() { account = "firstone"; }
};

TEST_F(FirstLoginRoad, BothPasswordsAreSetThenTheCharacterIsCreated) {
    Type("secret1");
    Press(13);
    // "*#": the login window hides and the first-login window takes the keys.
    ASSERT_TRUE(RunUntil([&] { return find<Tzor_DarkCodeForm>() && the<Tzor_DarkCodeForm>().visible; }));
    auto& codes = the<Tzor_DarkCodeForm>();
    EXPECT_FALSE(Login().visible);
    EXPECT_EQ(windows->focus, codes.fields[0]);
    EXPECT_EQ(TheLoginRecord().secondPasswordThenCreate, 1);
    // A mismatch shows its picture for two seconds and sends nothing.
    for (const char* t : {"newpass1", "newpass2", "second1", "second1"}) {
        Type(t);
        Press(13);
    }
    EXPECT_EQ(codes.errorShown, 1);
    EXPECT_EQ(codes.sent, 0);
    for (auto* f : codes.fields) f->Clear();
    windows->SetFocus(codes.fields[0]);
    for (const char* t : {"newpass1", "newpass1", "second1", "second1"}) {
        Type(t);
        Press(13);
    }
    EXPECT_EQ(codes.sent, 1);
    EXPECT_EQ(Stage().newPassword, "NEWPASS1");
    EXPECT_EQ(Stage().secondPassword, "SECOND1");
    for (auto* f : codes.fields) EXPECT_TRUE(f->Text().empty());
    // 88 -> 22 result 1: on to character creation.
    ASSERT_TRUE(RunUntil([&] { return Stage().currentStage == Tzor_StageCtrl::NewRole; }));
    EXPECT_EQ(Routed(22), 1u);
    CreateCharacter("侠客"_gbk);
    ASSERT_TRUE(RunUntil([&] { return Routed(49) == 1; }));
    EXPECT_EQ(Stage().currentStage, Tzor_StageCtrl::Game);
}

struct SetPasswordRoad : LoginRoad {
    SetPasswordRoad() { account = "setpw01"; }
};

TEST_F(SetPasswordRoad, PasswordsThenStraightIntoTheGame) {
    Type("secret1");
    Press(13);
    ASSERT_TRUE(RunUntil([&] { return find<Tzor_DarkCodeForm>() && the<Tzor_DarkCodeForm>().visible; }));
    EXPECT_EQ(TheLoginRecord().secondPasswordThenGame, 1);
    for (const char* t : {"newpass1", "newpass1", "second1", "second1"}) {
        Type(t);
        Press(13);
    }
    ASSERT_TRUE(RunUntil([&] { return Routed(49) == 1; }));
    EXPECT_EQ(Stage().currentStage, Tzor_StageCtrl::Game);
    EXPECT_EQ(TheLoginRecord().characterName, "练习生"_gbk);
}

struct RefusedRoad : LoginRoad {
    RefusedRoad() { account = "refuse8"; }
};

TEST_F(RefusedRoad, TheRefusalShowsItsBoxWhoseOkLetsThePlayerTryAgain) {
    Type("secret1");
    Press(13);
    ASSERT_TRUE(RunUntil([&] { return Routed(1) == 1; }));
    EXPECT_EQ(Login().lastResult, 8);
    EXPECT_EQ(Login().busy, 1);
    EXPECT_EQ(Stage().connecting, 0);
    auto& box = the<Tzor_MessageForm>();
    EXPECT_EQ(box.caption, "密码错误"_gbk);
    EXPECT_EQ(windows->modalWindow, &box);
    box.Close();
    // The callback: password wiped, account kept, focus on the account, a new attempt possible.
    EXPECT_EQ(Login().busy, 0);
    EXPECT_TRUE(Login().passwordField->Text().empty());
    EXPECT_EQ(Login().accountField->Text(), "refuse8");
    EXPECT_EQ(windows->focus, Login().accountField);

    // The second attempt logs in again on the open link with another account.
    Login().accountField->SetText("tester");
    Login().passwordField->SetText("secret1");
    Login().Login();
    EXPECT_EQ(Login().attempts, 2);
    ASSERT_TRUE(RunUntil([&] { return Routed(49) == 1; }));
    EXPECT_EQ(Stage().currentStage, Tzor_StageCtrl::Game);
}

struct RealNameRoad : LoginRoad {
    RealNameRoad() { account = "realname1"; }
};

TEST_F(RealNameRoad, ResultSevenOpensTheRegistrationAndAnAcceptedOneLeadsToCreation) {
    Type("secret1");
    Press(13);
    ASSERT_TRUE(RunUntil([&] { return find<Tzor_MonthCardForm3>() != nullptr; }));
    auto& card = the<Tzor_MonthCardForm3>();
    EXPECT_TRUE(card.visible);
    EXPECT_EQ(windows->modalWindow, &card);
    EXPECT_EQ(windows->focus, card.nameField);
    // An adult's number (born 1990-03-07): check character by MOD 11-2 of the first 17 digits.
    card.nameField->SetText("张三丰"_gbk);
    card.numberField->SetText("110105199003071239");
    card.Submit();
    EXPECT_TRUE(card.numberField->Text().empty());
    // 50 closes the window; the accepted answer ("*2") follows.
    ASSERT_TRUE(RunUntil([&] { return Stage().currentStage == Tzor_StageCtrl::NewRole; }));
    EXPECT_EQ(find<Tzor_MonthCardForm3>(), nullptr);
}

}  // namespace
