#include <gtest/gtest.h>

#include "base/gbk.h"
#include "routing_fixture.h"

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

}  // namespace
}  // namespace routing
