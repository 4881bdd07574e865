#include <gtest/gtest.h>

#include "account/zor_dialogs.h"
#include "account/zor_textinput.h"
#include "artwin/dask_drillwugon.h"
#include "base/bytes.h"
#include "base/gbk.h"
#include "events/windows/rald_crosscamp.h"
#include "features/stalls/mirv_highlevelskill.h"
#include "handlers/routing.h"
#include "hud/picture_windows.h"
#include "media/zor_tpu_chin.h"
#include "ui/ui_fixture.h"
#include "routing_fixture.h"
#include "ui/zor_popform.h"

namespace routing {
namespace {

using Strings = std::vector<std::string>;
enum : uint8_t { L = 0, R = 1, M = 2 };

struct MouseRouting : RoutingBench {
    void Press(uint8_t button, int32_t x = 100, int32_t y = 50) { windows->MouseDown(button, 0, x, y); }
    void Release(uint8_t button, int32_t x = 100, int32_t y = 50) { windows->MouseUp(button, 0, x, y); }
    void Under(Tzor_Object* o) { windows->SetUnderPointer(o); }
};

TEST_F(MouseRouting, TheWalkWaitsMoreThan250MsAfterASceneChange) {
    windows->lastSceneChangeTime = FrameTick;
    const struct {
        uint32_t after;
        bool walks;
    } table[] = {{0, false}, {250, false}, {251, true}};
    for (auto row : table) {
        Calls().clear();
        FrameTick = windows->lastSceneChangeTime + row.after;
        Press(L);
        Release(L);
        EXPECT_EQ(!Calls().empty() && Calls().back().rfind("walk", 0) == 0, row.walks) << row.after;
    }
}

TEST_F(MouseRouting, TheWalkGoesToTheMapPointOnAnEvenCell) {
    auto& map = the<Tzor_MapCtrl>();
    map.viewX = 1000;
    map.viewY = 2001;
    Press(L, 100, 50);  // 1100 + 2051 is odd: x moves one to the right
    EXPECT_EQ(Calls(), (Strings{"mini ui down", "walk 1101,2051"}));
    Release(L);

    Calls().clear();
    men->leapFlag = true;
    Press(L, 100, 51);
    Release(L);
    Press(L, 100, 51);
    EXPECT_EQ(Calls(), (Strings{"mini ui down", "leap 1100,2052", "mini ui down", "walk 1100,2052"}));
}

TEST_F(MouseRouting, WalkRefusalsShowTheirNotice) {
    const struct {
        std::function<void(Tzor_Role&)> state;
        const char* notice;  // null: refused without a notice
    } table[] = {
        {[](Tzor_Role& r) { r.paralysed = true; }, "麻痹中......"},
        {[](Tzor_Role& r) { r.sealed = true; }, "封穴中......"},
        {[](Tzor_Role& r) { r.unconscious = 1; }, "昏迷中......"},
        {[](Tzor_Role& r) { r.waitingAnswer = true; }, "稍待对方回应"},
        {[](Tzor_Role& r) { r.transport = 3; }, nullptr},
    };
    for (const auto& row : table) {
        *role = Tzor_Role{};
        row.state(*role);
        notes->notices.clear();
        Calls().clear();
        Press(L);
        Release(L);
        EXPECT_EQ(Calls(), Strings{"mini ui down"});
        if (row.notice) {
            ASSERT_EQ(notes->notices.size(), 1u);
            EXPECT_EQ(GbkToUtf8(notes->notices[0].text), row.notice);
        } else {
            EXPECT_TRUE(notes->notices.empty());
        }
    }
}

TEST_F(MouseRouting, ModalDialogsSwallowPressesOnOtherWindows) {
    RecControl* dialog = Window("dialog");
    RecControl* beside = Window("beside");
    windows->SetFocus(dialog);
    windows->SetModal(true, dialog);

    Under(beside);
    Press(L);
    EXPECT_TRUE(Calls().empty());
    Under(dialog);
    Press(L);
    Release(L);
    EXPECT_EQ(Calls(), (Strings{"mini ui down", "dialog down"}));

    // Empty ground goes on to the battle mini UI and no further: no walk under a modal window.
    Calls().clear();
    Under(nullptr);
    Press(L);
    EXPECT_EQ(Calls(), Strings{"mini ui down"});
}

TEST_F(MouseRouting, LeftAndRightSequencesExcludeEachOther) {
    RecControl* w = Window("w");
    Under(w);
    Press(R);
    EXPECT_EQ(Calls(), (Strings{"mini ui down", "w right"}));
    Calls().clear();
    Press(L);  // the right button is down on the window layer
    EXPECT_EQ(Calls(), Strings{"mini ui down"});
    Release(L);
    EXPECT_EQ(windows->buttonState, Tzor_MenuHandler::RightDownBit);
    Release(R);
    EXPECT_EQ(windows->buttonState, 0);
}

TEST_F(MouseRouting, ObjectsOfTheWorldGetTheLeftPress) {
    const struct {
        Tzor_MapObject::Kind kind;
        std::function<void(MouseRouting&)> state;
        Strings expected;
    } table[] = {
        {Tzor_MapObject::Kind::Follower, nullptr, {"mini ui down", "object click"}},
        {Tzor_MapObject::Kind::Npc, nullptr, {"mini ui down", "object click"}},
        {Tzor_MapObject::Kind::Npc, [](MouseRouting& t) { t.scene->busy = true; }, {"mini ui down"}},
        {Tzor_MapObject::Kind::Npc, [](MouseRouting& t) { t.role->unconscious = 71; }, {"mini ui down"}},
        {Tzor_MapObject::Kind::GroundItem, [](MouseRouting& t) { t.role->unconscious = 31; }, {"mini ui down"}},
        {Tzor_MapObject::Kind::GroundItem, [](MouseRouting& t) { t.role->unconscious = 30; },
         {"mini ui down", "object click"}},
        {Tzor_MapObject::Kind::Carriage, [](MouseRouting& t) { t.men->ownInCarriageNotDriving = true; },
         {"mini ui down"}},
    };
    for (const auto& row : table) {
        *role = Tzor_Role{};
        scene->busy = false;
        men->ownInCarriageNotDriving = false;
        if (row.state) row.state(*this);
        RecObject object(row.kind);
        Under(&object);
        Calls().clear();
        Press(L);
        Release(L);
        EXPECT_EQ(Calls(), row.expected) << int(row.kind);
        Under(nullptr);
    }
}

TEST_F(MouseRouting, PicksAndPointerActionsTakeThePressFirst) {
    int picked = 0;
    cursor->mode = 9;
    cursor->BeginPickTarget([&] { ++picked; });
    Press(L);
    EXPECT_EQ(picked, 1);
    EXPECT_FALSE(cursor->pickArmed);
    EXPECT_EQ(Calls(), Strings{"mini ui down"});  // no walk
    EXPECT_EQ(cursor->resumeMode, 9);

    // A right press on empty ground re-arms the last pick.
    Release(L);
    Press(R);
    Release(R);
    EXPECT_TRUE(cursor->pickArmed);
    EXPECT_EQ(cursor->mode, 9);

    // An action under way: the press goes to the action, not to the world.
    cursor->pickArmed = false;
    cursor->actionMode = true;
    Calls().clear();
    Press(L);
    EXPECT_EQ(Calls(), Strings{"mini ui down"});
    Press(M);
}

TEST_F(MouseRouting, ThePopupKeepsPressesOnItsChildrenAndClosesOnItself) {
    RecControl* popup = Window("popup");
    auto* child = new RecControl("child");
    popup->AddChild(child);
    windows->activePopup = popup;
    Under(child);
    Press(L);
    EXPECT_EQ(Calls(), Strings{"child down"});
    EXPECT_EQ(windows->activePopup, popup);

    Calls().clear();
    Under(popup);
    Press(L);
    EXPECT_EQ(Calls(), Strings{"popup down"});
    EXPECT_EQ(windows->activePopup, nullptr);
    EXPECT_FALSE(popup->visible);

    // A right press leaves a pop-up list on screen, no longer active.
    RecControl* list = Window("list");
    windows->activePopList = list;
    Under(nullptr);
    Press(R);
    EXPECT_TRUE(list->visible);
    EXPECT_EQ(windows->activePopList, nullptr);
}

TEST_F(MouseRouting, BattleAndMiniGamePresses) {
    scene->sceneKind = 3;
    Press(L);
    EXPECT_EQ(Calls(), Strings{"minigame down"});

    Calls().clear();
    scene->sceneKind = 2;
    make<TKesh_Fight>();
    Press(L);
    Release(L);
    EXPECT_EQ(Calls(), (Strings{"mini ui down", "battle down"}));
    Calls().clear();
    windows->DoubleClick();
    EXPECT_EQ(Calls(), Strings{"battle double"});
}

TEST_F(MouseRouting, DoubleClicks) {
    windows->DoubleClick();  // empty ground, no focus: nothing
    EXPECT_TRUE(Calls().empty());
    RecObject follower(Tzor_MapObject::Kind::Follower);
    Under(&follower);
    windows->DoubleClick();
    EXPECT_EQ(Calls(), Strings{"object double"});
    Under(nullptr);
}

TEST_F(MouseRouting, ARightPressOnTheChatLinePastesEveryByte) {
    static const bool registered = [] {
        RegisterTextEntryKind({[](const Tzor_GrBasic* c) {
                                   auto* r = dynamic_cast<const RecControl*>(c);
                                   return r && r->name == "line";
                               },
                               [](Tzor_GrBasic*, uint8_t ch) { Call(std::string("typed ") + char(ch)); }});
        return true;
    }();
    (void)registered;
    auto* line = new RecControl("line");
    panel->AddChild(line);
    std::string clipboard = "ab";
    ClipboardHook() = [&] { return clipboard; };
    Under(line);
    Press(R);
    Release(R);
    EXPECT_EQ(Calls(), (Strings{"mini ui down", "line right", "typed a", "typed b"}));

    Calls().clear();
    clipboard.clear();  // an empty clipboard lets the press go on
    Press(R);
    Release(R);
    EXPECT_EQ(Calls(), (Strings{"mini ui down", "line right"}));
    ClipboardHook() = nullptr;
    Under(nullptr);
}

// A pop-up that reads its row from the pointer (the ranking list of the famous-sect slots): every press
// while it is open closes it and ends there, a left one after reaching it.
struct RowPop : Tzor_PopForm {
    void MouseDown(uint8_t, int32_t, int32_t) override { Call("rows down"); }
    bool TakesEveryPress() const override { return true; }
};

TEST_F(MouseRouting, APopupThatReadsThePointerTakesEveryPressAndEndsIt) {
    RowPop pop;
    windows->AddForm(&pop);
    const struct {
        uint8_t button;
        Strings calls;
    } table[] = {{L, {"rows down"}}, {R, {}}};
    for (const auto& row : table) {
        pop.visible = true;
        windows->activePopup = &pop;
        Under(nullptr);  // beside it, on the ground: no walk, no mini UI
        Calls().clear();
        Press(row.button);
        Release(row.button);
        EXPECT_EQ(Calls(), row.calls) << int(row.button);
        EXPECT_EQ(windows->activePopup, nullptr);
        EXPECT_FALSE(pop.visible);
    }
    // An ordinary pop-up closes on the same press and lets it go on to the ground.
    RecControl* plain = Window("plain");
    windows->activePopup = plain;
    Calls().clear();
    Press(L);
    EXPECT_EQ(Calls(), (Strings{"mini ui down", "walk 100,50"}));
    windows->RemoveForm(&pop);
}

TEST_F(MouseRouting, TheCrossServerCampWindowSwallowsPressesBesideItWhileNoDialogIsUp) {
    auto& camp = make<TRald_WCGSelParty>();
    windows->AddForm(&camp);
    auto& box = make<Tzor_MessageForm>();
    auto& confirm = make<Tzor_OKCancelForm>();
    auto& input = make<Tzor_TextInputForm>();
    box.visible = confirm.visible = input.visible = false;
    Press(L);  // the ground
    Release(L);
    EXPECT_EQ(Calls(), Strings{"mini ui down"});

    Calls().clear();
    Under(camp.leaveButton);  // its own buttons take presses
    Press(L);
    Release(L);
    EXPECT_EQ(windows->focus, camp.leaveButton);

    // A shared dialog on screen lets presses beside the window through.
    Under(nullptr);
    input.visible = true;
    Calls().clear();
    Press(L);
    EXPECT_EQ(Calls(), (Strings{"mini ui down", "walk 100,50"}));
    windows->RemoveForm(&camp);
    destroy<Tzor_TextInputForm>();
    destroy<Tzor_OKCancelForm>();
    destroy<Tzor_MessageForm>();
    destroy<TRald_WCGSelParty>();
}

TEST_F(MouseRouting, APressBesideTheWorkedObjectsEndsTheAdvancedWork) {
    auto& skills = make<Tmirv_HighLevelSkill>();
    skills.StartWork(1, 7, 45251, 3, 2);
    skills.SetWorkState(0);  // the click on the resource object that the tool suits
    const size_t started = Sent().size();

    RecObject tree(Tzor_MapObject::Kind::WorldObject);
    Under(&tree);
    Press(L);
    Release(L);
    EXPECT_EQ(skills.workState, 0);  // a press on a world object is left to it
    EXPECT_EQ(Sent().size(), started);

    Under(nullptr);
    Calls().clear();
    Press(L);
    Release(L);
    EXPECT_EQ(skills.workState, 1);
    EXPECT_EQ(Calls(), Strings{"mini ui down"});  // the press only ends the work: no walk
    const Strings sent = Sent();
    ASSERT_EQ(sent.size(), started + 1);
    ASSERT_GE(sent.back().size(), 7u);
    EXPECT_EQ(uint8_t(sent.back()[0]), 160);
    EXPECT_EQ(uint8_t(sent.back()[6]), 3);  // the work request's stop
    EXPECT_EQ(GbkToUtf8(notes->notices.back().text), "工作结束");
    destroy<Tmirv_HighLevelSkill>();
}

TEST_F(MouseRouting, ARightPressOnTheRaceGroundAsksForASprint) {
    scene->sceneNumber = 6457;
    const Strings sprint{std::string{char(155), char(42)}};
    const struct {
        int32_t enteredMap;
        bool sprinting;
        int32_t kind;
        uint8_t button;
        Strings sent;
    } table[] = {
        {6457, false, 0, R, sprint},
        {6457, true, 0, R, {}},   // already sprinting
        {6457, false, 0, L, {}},  // the left button walks
        {1000, false, 0, R, {}},  // no race flag
        {6457, false, 1, R, {}},  // not the world scene
    };
    for (const auto& row : table) {
        role->EnterSceneFlags(row.enteredMap);
        role->SetSprinting(row.sprinting);
        scene->sceneKind = row.kind;
        const size_t before = Sent().size();
        Press(row.button);
        Release(row.button);
        const Strings sent = Sent();
        EXPECT_EQ(Strings(sent.begin() + static_cast<std::ptrdiff_t>(before), sent.end()), row.sent)
            << row.enteredMap << " " << row.sprinting << " " << row.kind << " " << int(row.button);
    }
}

TEST_F(MouseRouting, APressDuringThePracticePointerPausesThePractice) {
    auto& practice = make<TDask_DrillWugon>();
    practice.idle = false;
    cursor->mode = 45;
    cursor->actionMode = true;
    const struct {
        uint8_t style;
        bool pauses;
    } table[] = {{0, true}, {1, false}, {2, false}};  // styles 1 and 2 go to the pointer's cancel alone
    for (const auto& row : table) {
        practice.idle = false;
        cursor->style = row.style;
        cursor->mode = 45;
        cursor->actionMode = true;
        Calls().clear();
        Press(L);
        Release(L);
        EXPECT_EQ(practice.idle, row.pauses) << int(row.style);
        EXPECT_EQ(Calls(), Strings{"mini ui down"}) << int(row.style);  // never a walk
    }
    destroy<TDask_DrillWugon>();
}

TEST_F(MouseRouting, TheHelpPagesTurnOnLeftAndRightPressesAndReturnToTheList) {
    uitest::RecordingPainter painter;  // the OK button takes the pointer where its picture is opaque
    auto& help = make<Tzor_NewInfoForm>();
    windows->AddForm(&help);
    help.visible = true;
    auto pressAt = [&](uint8_t button, int32_t x, int32_t y) {
        windows->SetPointer(x, y);
        windows->DrawAll();
        Press(button, x, y);
        Release(button, x, y);
    };
    const UiRect topic = help.EntryRect(2);
    pressAt(L, topic.left + 1, topic.top + 1);
    ASSERT_EQ(help.selected, 2);
    pressAt(L, help.left + 70, help.top + 180);  // OK (inside the 8-pixel border)
    ASSERT_TRUE(help.showing);
    std::vector<int32_t> pages{help.fullPicture};
    pressAt(R, 400, 300);
    pages.push_back(help.fullPicture);
    pressAt(L, 400, 300);
    pages.push_back(help.fullPicture);
    EXPECT_EQ(pages, (std::vector<int32_t>{painter.FindPic(Tzor_NewInfoForm::PageName(2, 0, IsSimplifiedChinese(false))),
                                           painter.FindPic(Tzor_NewInfoForm::PageName(2, 1, IsSimplifiedChinese(false))),
                                           painter.FindPic(Tzor_NewInfoForm::PageName(2, 2, IsSimplifiedChinese(false)))}));
    pressAt(R, 400, 300);  // past the third page: the list again, same topic
    EXPECT_FALSE(help.showing);
    EXPECT_EQ(help.selected, 2);
    // Any other topic's single page ends on a right press too; on the list a right press selects nothing.
    const UiRect first = help.EntryRect(0);
    pressAt(L, first.left + 1, first.top + 1);
    FrameTick += 300;  // the OK button is up again
    pressAt(L, help.left + 70, help.top + 180);
    ASSERT_TRUE(help.showing);
    pressAt(R, 400, 300);
    EXPECT_FALSE(help.showing);
    const UiRect third = help.EntryRect(3);
    pressAt(R, third.left + 1, third.top + 1);
    EXPECT_EQ(help.selected, 0);
    windows->RemoveForm(&help);
    destroy<Tzor_NewInfoForm>();
}

// The server's heart display holds the own pointer from the pairing to its end: meanwhile a click only
// answers the open question with Cancel (its Cancel button pressed, so the box goes once the pressed
// frame has shown) and leaves the heart pointer as it is.
TEST_F(MouseRouting, AHeartDisplayHoldsThePointerAndAClickCancelsTheQuestion) {
    constexpr int32_t Partner = 7001;
    men->ownId = 5001;
    auto pair = [](int32_t a, int32_t b, uint8_t action) {
        std::string body = bytes::Of({15});
        bytes::PutI32(body, a);
        bytes::PutI32(body, b);
        return body + std::string(1, char(action));
    };
    std::string accepted = bytes::Of({12});
    bytes::PutI32(accepted, Partner);
    RouteMessage(190, accepted + "\x01");  // the partner said yes: the heart pointer, action mode on
    ASSERT_EQ(cursor->mode, 54);
    RouteMessage(190, pair(5001, Partner, 2));

    auto& ask = make<TDask_OKCancelForm>();
    auto& confirm = make<Tzor_OKCancelForm>();
    for (Tzor_Form* f : {static_cast<Tzor_Form*>(&ask), static_cast<Tzor_Form*>(&confirm)}) {
        f->SetVisible(false);
        windows->AddForm(f);
    }
    Strings answers;
    auto record = [&](const char* who) { return [&answers, who](bool ok, int32_t id) {
        answers.push_back(std::string(who) + (ok ? " ok " : " cancel ") + std::to_string(id)); }; };
    auto frameLater = [&] {
        FrameTick += 251;
        windows->DrawAll();
        windows->ProcessQueues();
    };
    confirm.AskWithId(3, "q", record("confirm"));
    Press(L);
    Release(L);
    frameLater();
    ask.AskWithId(4, "q", record("ask"), 0);
    Press(L);
    Release(L);
    frameLater();
    EXPECT_EQ(answers, (Strings{"confirm cancel 3", "ask cancel 4"}));
    EXPECT_FALSE(ask.visible);
    EXPECT_FALSE(confirm.visible);
    EXPECT_EQ(cursor->mode, 54);  // the press cancelled no pointer action
    EXPECT_TRUE(cursor->actionMode);

    // The end of the display lets go: a click no longer answers, and the pointer can change again.
    RouteMessage(190, pair(Partner, 5001, 3));
    ask.AskWithId(5, "q", record("ask"), 0);
    Press(L);
    Release(L);
    EXPECT_EQ(answers.size(), 2u);
    cursor->CancelAction();
    EXPECT_EQ(cursor->mode, 0);
    ask.CancelClick();
    for (Tzor_Form* f : {static_cast<Tzor_Form*>(&ask), static_cast<Tzor_Form*>(&confirm)}) windows->RemoveForm(f);
    destroy<TDask_OKCancelForm>();
    destroy<Tzor_OKCancelForm>();
}

}  // namespace
}  // namespace routing
