// The window manager: z-order and hit tests, focus, the modal state, the deferred queues, hints, pointer
// enter and leave, the server name look-up and the start-up of the window layer.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "account/dask_form.h"
#include "app/shared_dialogs.h"
#include "account/zor_dialogs.h"
#include "account/zor_textinput.h"
#include "features/boardgames/bolk_selectform.h"
#include "games/windows/dask_casino.h"
#include "hud/zor_commandform.h"
#include "artwin/dask_drillwugon.h"
#include "media/zor_file.h"
#include "media/zor_graph.h"
#include "base/errors.h"
#include "ui/form_instance.h"
#include "ui/zor_cursor.h"
#include "ui_fixture.h"

using uitest::Box;
using uitest::UiBench;

namespace {

class WindowManager : public UiBench {};

// Who is under the pointer after a frame, for a few layouts of two overlapping windows.
TEST_F(WindowManager, TopmostWindowWinsAndWithinItTheEarliestAddedChild) {
    Tzor_Form* lower = ShownWindow(0, 0, 200, 200);
    auto* lowerChild = new Box(lower);
    lowerChild->SetBounds(10, 10, 50, 50);
    Tzor_Form* upper = ShownWindow(100, 100, 200, 200);
    auto* first = new Box(upper);
    first->SetBounds(0, 0, 100, 100);
    auto* second = new Box(upper);
    second->SetBounds(50, 50, 100, 100);
    upper->SetVisible(true);
    lower->SetVisible(true);

    struct Case {
        int32_t x, y;
        Tzor_Object* expected;
    } cases[] = {
        {20, 20, lowerChild},  // only the lower window's child
        {150, 10, lower},      // the lower window's background
        {120, 120, first},     // both windows: the upper one
        {160, 160, first},     // both children of the upper window: the first added
        {240, 240, second},    // only the second child
        {290, 120, upper},     // the upper window's background
        {500, 500, nullptr},   // nothing
    };
    for (const auto& c : cases) {
        Frame(c.x, c.y);
        EXPECT_EQ(manager->UnderPointer(), c.expected) << c.x << "," << c.y;
    }

    // Focusing the lower window brings it on top: now it wins where they overlap.
    manager->SetFocus(lower);
    Frame(150, 150);
    EXPECT_EQ(manager->UnderPointer(), lower);
    // First-added children are drawn last, so they lie on top.
    EXPECT_EQ(manager->windows.Items(manager->WindowCount() - 1), lower);
}

TEST_F(WindowManager, HiddenWindowsAndControlsAreNeitherDrawnNorHit) {
    Tzor_Form* form = ShownWindow(0, 0, 100, 100);
    auto* box = new Box(form);
    box->SetBounds(0, 0, 50, 50);
    box->visible = false;
    Frame(10, 10);
    EXPECT_EQ(manager->UnderPointer(), form);
    EXPECT_EQ(box->draws, 0);
    form->SetVisible(false);
    Frame(10, 10);
    EXPECT_EQ(manager->UnderPointer(), nullptr);
}

TEST_F(WindowManager, FocusShowsTheHoldingWindowAndBringsItToTheTop) {
    Tzor_Form* a = ShownWindow(0, 0, 100, 100);
    Tzor_Form* b = ShownWindow(0, 0, 100, 100);
    auto* control = new Box(a);
    a->SetVisible(false);

    EXPECT_EQ(manager->SetFocus(control), nullptr);
    EXPECT_TRUE(a->visible);
    EXPECT_TRUE(control->focused);
    EXPECT_EQ(manager->windows.Items(1), a);

    // Focusing the same control again changes nothing and answers it as the previous focus.
    EXPECT_EQ(manager->SetFocus(control), control);

    auto* other = new Box(b);
    EXPECT_EQ(manager->SetFocus(other), control);
    EXPECT_FALSE(control->focused);
    EXPECT_EQ(manager->windows.Items(1), b);

    // A control that no registered window holds can still take the focus.
    Box loose;
    manager->SetFocus(&loose);
    EXPECT_EQ(manager->focus, &loose);
    EXPECT_FALSE(loose.focused);
    manager->SetFocus(nullptr);
}

TEST_F(WindowManager, FocusByClickBringsToTopWithoutShowing) {
    Tzor_Form* a = ShownWindow(0, 0, 100, 100);
    Tzor_Form* b = ShownWindow(200, 0, 100, 100);
    auto* control = new Box(a);
    control->SetBounds(0, 0, 10, 10);
    a->SetVisible(true);
    Frame(5, 5);
    ASSERT_EQ(manager->UnderPointer(), control);
    manager->FocusControlUnderPointer();
    EXPECT_EQ(manager->focus, control);
    EXPECT_TRUE(control->focused);
    EXPECT_EQ(manager->windows.Items(1), a);

    // Nothing under the pointer: no focus.
    Frame(500, 500);
    manager->FocusControlUnderPointer();
    EXPECT_EQ(manager->focus, nullptr);
    EXPECT_FALSE(control->focused);
    (void)b;
}

TEST_F(WindowManager, QueuedHideAndShowInOneTickEndVisibleAndFocused) {
    Tzor_Form* form = ShownWindow(0, 0, 100, 100);
    manager->QueueShow(form);
    manager->QueueHide(form);
    EXPECT_TRUE(form->visible);  // nothing happens before the queue pass
    manager->ProcessQueues();
    EXPECT_TRUE(form->visible);
    EXPECT_EQ(manager->focus, form);
    EXPECT_TRUE(manager->ShowQueue().empty());
    EXPECT_TRUE(manager->HideQueue().empty());
}

TEST_F(WindowManager, HidingDropsFocusPointerAndModalState) {
    Tzor_Form* form = ShownWindow(0, 0, 100, 100);
    auto* control = new Box(form);
    manager->SetFocus(control);
    manager->SetModal(true, form);
    Frame(10, 10);
    ASSERT_EQ(manager->UnderPointer(), form);
    manager->QueueHide(form);
    manager->ProcessQueues();
    EXPECT_FALSE(form->visible);
    EXPECT_EQ(manager->focus, nullptr);
    EXPECT_EQ(manager->UnderPointer(), nullptr);
    EXPECT_FALSE(manager->modal);
    EXPECT_EQ(manager->modalWindow, nullptr);
}

TEST_F(WindowManager, AWindowClosingItselfFromItsHandlerIsFreedAtTheNextPass) {
    Tzor_Form* form = ShownWindow(0, 0, 100, 100);
    auto* button = new Box(form);
    bool freed = false;
    struct Watch : Box {
        using Box::Box;
        bool* flag = nullptr;
        ~Watch() override { *flag = true; }
    };
    auto* watch = new Watch(form);
    watch->flag = &freed;
    button->OnPress = [&] {
        manager->QueueFree(form);
        manager->QueueFree(form);  // queued twice, freed once
        EXPECT_TRUE(button->Parent() == form);
    };
    button->MouseDown(LeftButton, 0, 0);
    EXPECT_FALSE(freed);
    manager->ProcessQueues();
    EXPECT_TRUE(freed);
    EXPECT_FALSE(manager->IsRegistered(form));
    owned.clear();
}

TEST_F(WindowManager, RemovingTheModalWindowEndsTheModalState) {
    Tzor_Form* form = ShownWindow(0, 0, 100, 100);
    auto* control = new Box(form);
    manager->SetFocus(control);
    manager->SetModal(true, form);
    manager->RemoveForm(form);
    EXPECT_FALSE(manager->modal);
    EXPECT_EQ(manager->modalWindow, nullptr);
    EXPECT_EQ(manager->focus, nullptr);
    delete form;
    owned.clear();
}

TEST_F(WindowManager, FreeingAControlClearsEveryReferenceToIt) {
    Tzor_Form* form = ShownWindow(0, 0, 100, 100);
    auto* control = new Box(form);
    control->SetBounds(0, 0, 10, 10);
    form->SetVisible(true);
    manager->SetFocus(control);
    manager->SetModal(true, form);
    manager->draggedControl = control;
    manager->activePopup = control;
    manager->QueueShow(control);
    Frame(5, 5);
    Frame(5, 5);  // now also the previous control under the pointer
    ASSERT_EQ(manager->PreviousUnderPointer(), control);

    delete form;  // not through RemoveForm: the manager still drops it
    owned.clear();
    EXPECT_EQ(manager->WindowCount(), 0);
    EXPECT_EQ(manager->focus, nullptr);
    EXPECT_FALSE(manager->modal);
    EXPECT_EQ(manager->draggedControl, nullptr);
    EXPECT_EQ(manager->activePopup, nullptr);
    EXPECT_EQ(manager->PreviousUnderPointer(), nullptr);
    manager->ProcessQueues();  // the blanked show entry is skipped
}

TEST_F(WindowManager, ModalStateWithoutAWindowSwallowsInputAtEveryControl) {
    Tzor_Form* form = ShownWindow(0, 0, 100, 100);
    auto* inside = new Box(form);
    Tzor_Form* other = ShownWindow(200, 0, 100, 100);

    EXPECT_FALSE(manager->IsOutsideModal(inside));
    manager->SetModal(true, form);
    EXPECT_FALSE(manager->IsOutsideModal(inside));
    EXPECT_TRUE(manager->IsOutsideModal(other));
    EXPECT_FALSE(manager->IsOutsideModal(nullptr));
    manager->SetModal(true, nullptr);
    EXPECT_TRUE(manager->modal);
    EXPECT_TRUE(manager->IsOutsideModal(inside));
    EXPECT_TRUE(manager->IsOutsideModal(other));
    manager->SetModal(false, nullptr);
    EXPECT_FALSE(manager->IsOutsideModal(other));
}

TEST_F(WindowManager, ResetInputDropsFocusPointerAndModal) {
    Tzor_Form* form = ShownWindow(0, 0, 100, 100);
    auto* control = new Box(form);
    manager->SetFocus(control);
    manager->SetModal(true, form);
    Frame(10, 10);
    manager->ResetInput();
    EXPECT_EQ(manager->focus, nullptr);
    EXPECT_FALSE(control->focused);
    EXPECT_FALSE(manager->modal);
    EXPECT_EQ(manager->UnderPointer(), nullptr);
    EXPECT_EQ(manager->PreviousUnderPointer(), nullptr);
}

TEST_F(WindowManager, PopupsReplaceEachOtherThroughTheShowQueue) {
    Tzor_Form* first = ShownWindow(0, 0, 10, 10);
    Tzor_Form* second = ShownWindow(0, 0, 10, 10);
    second->SetVisible(false);
    manager->OpenPopup(first);
    manager->OpenPopup(second);
    EXPECT_FALSE(first->visible);
    EXPECT_EQ(manager->activePopup, second);
    manager->ProcessQueues();
    EXPECT_TRUE(second->visible);
    manager->UnqueueShow(first);
    manager->OpenPopup(nullptr);
    EXPECT_FALSE(second->visible);
    EXPECT_EQ(manager->activePopup, nullptr);
}

class HintBox : public Box {
public:
    using Box::Box;
    void DrawHint() override { ++hints; }
    int hints = 0;
};

TEST_F(WindowManager, HintShowsAfterThePointerRestsMoreThan400Ms) {
    Tzor_Form* form = ShownWindow(0, 0, 100, 100);
    auto* box = new HintBox(form);
    box->SetBounds(0, 0, 50, 50);
    box->showHint = true;
    box->visible = true;

    Frame(10, 10);
    Advance(400);
    Frame(10, 10);
    EXPECT_EQ(box->hints, 0);  // exactly 400 ms is not more
    Advance(1);
    Frame(10, 10);
    EXPECT_EQ(box->hints, 1);
    Frame(11, 10);  // one pixel restarts the wait
    Advance(401);
    Frame(11, 10);
    EXPECT_EQ(box->hints, 2);

    // Not while a pop-up is open or the pointer carries something, nor without the show-hint flag.
    Made<Tzor_Cursor> cursor;
    cursor->carrying = true;
    Frame(11, 10);
    cursor->carrying = false;
    manager->activePopup = form;
    Frame(11, 10);
    manager->activePopup = nullptr;
    box->showHint = false;
    Frame(11, 10);
    EXPECT_EQ(box->hints, 2);
}

TEST_F(WindowManager, DraggedIconIsDrawnCentredOnThePointerOnce) {
    Tzor_Form* form = ShownWindow(0, 0, 100, 100);
    manager->draggedControl = form;
    manager->draggedIcon = 77;
    Frame(100, 200);
    ASSERT_EQ(painter.icons.size(), 1u);
    EXPECT_EQ(painter.icons[0].pic, 77);
    EXPECT_EQ(painter.icons[0].x, 82);
    EXPECT_EQ(painter.icons[0].y, 182);
    EXPECT_EQ(manager->draggedIcon, 0u);
    Frame(100, 200);
    EXPECT_EQ(painter.icons.size(), 1u);
}

TEST_F(WindowManager, EnterAndLeaveFollowTheControlUnderThePointer) {
    Tzor_Form* form = ShownWindow(0, 0, 100, 100);
    auto* a = new Box(form);
    a->SetBounds(0, 0, 10, 10);
    auto* b = new Box(form);
    b->SetBounds(20, 0, 10, 10);
    std::vector<std::string> log;
    a->OnEnter = [&] { log.push_back("enter a"); };
    a->OnLeave = [&] { log.push_back("leave a"); };
    b->OnEnter = [&] { log.push_back("enter b"); };
    b->OnLeave = [&] {
        log.push_back("leave b");
        throw GeneralError("swallowed");
    };
    form->SetVisible(true);

    Frame(5, 5);   // the pass finds a
    Frame(25, 5);  // enter a; the pass finds b
    Frame(25, 5);  // leave a, enter b
    Frame(5, 5);   // the pass finds a again
    manager->buttonState = Tzor_MenuHandler::LeftDragBit;
    Frame(5, 5);  // b to a during a drag: nothing fires, the record moves on
    manager->buttonState = 0;
    Frame(5, 5);
    Frame(25, 5);
    Frame(25, 5);  // leave a, enter b
    Frame(5, 5);
    Frame(5, 5);  // leave b (throws, swallowed), enter a
    EXPECT_EQ(log, (std::vector<std::string>{"enter a", "leave a", "enter b", "leave a", "enter b", "leave b",
                                             "enter a"}));
}

// The scene's hit-testing draws record their objects in the same field before the windows' pass.
TEST_F(WindowManager, SceneObjectsUnderThePointerAreNoControlsAndAreForgottenWhenFreed) {
    Tzor_Form* form = ShownWindow(0, 0, 100, 100);
    auto* control = new Box(form);
    form->SetVisible(true);
    manager->SetFocus(control);
    struct SceneThing : Tzor_Object {};
    auto* npc = new SceneThing;
    ObjectUnderPointer = static_cast<Tzor_Object*>(npc);  // as a hit-testing draw leaves it
    EXPECT_EQ(manager->UnderPointer(), npc);
    manager->FocusControlUnderPointer();
    EXPECT_EQ(manager->focus, nullptr);
    manager->FireEnterLeave();  // nothing to enter: no control
    EXPECT_EQ(manager->PreviousUnderPointer(), npc);
    delete npc;
    EXPECT_EQ(manager->PreviousUnderPointer(), nullptr);
    Frame(5, 5);  // no leave for the freed object
    EXPECT_EQ(manager->UnderPointer(), form);
}

TEST_F(WindowManager, ServerNameComesFromTheFirstMatchingLine) {
    const auto dir = std::filesystem::temp_directory_path() / "ql_ui_server_ini";
    std::filesystem::create_directories(dir);
    {
        std::ofstream f(dir / "server.ini", std::ios::binary);
        f << "Alpha*10.0.0.1*x\r\n"
             "Beta*10.0.0.2\r\n"
             "10.0.0.3\r\n"
             "Gamma*10.0.0.2\r\n";
    }
    SetRoots(dir, dir);
    struct Case {
        const char* address;
        const char* name;
    } cases[] = {{"10.0.0.1", "Alpha"}, {"10.0.0.2", "Beta"}, {"10.0.0.3", ""}, {"10.0.0.9", "unchanged"},
                 {"10.0.0.1*x", "unchanged"}};
    for (const auto& c : cases) {
        std::string name = "unchanged";
        manager->ServerNameOf(c.address, name);
        EXPECT_EQ(name, c.name) << c.address;
    }
    std::filesystem::remove(dir / "server.ini");
    std::string name;
    EXPECT_THROW(manager->ServerNameOf("10.0.0.1", name), InOutError);
    std::filesystem::remove_all(dir);
}

TEST(WindowLayerStartUp, SharedDialogsAreMadeRegisteredAndHiddenInOrder) {
    uitest::RecordingPainter painter;
    CreateSharedDialogs();
    Tzor_MenuHandler& manager = the<Tzor_MenuHandler>();
    ASSERT_NE(find<Tzor_Cursor>(), nullptr);
    const std::vector<Tzor_GrBasic*> expected{&the<Tzor_MessageForm>(), &the<Tzor_TextInputForm>(),
                                              &the<Tzor_OKCancelForm>(), &the<TDask_Form>(),
                                              &the<TDask_OKCancelForm>(), &the<Tfyx_TextInputForm>(),
                                              &the<TBolk_SelectForm>()};
    ASSERT_EQ(manager.WindowCount(), static_cast<int32_t>(expected.size()));
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(manager.windows.Items(static_cast<int32_t>(i)), expected[i]) << i;
        EXPECT_FALSE(expected[i]->visible) << i;
    }
    DestroySharedDialogs();
    EXPECT_EQ(find<Tzor_MenuHandler>(), nullptr);
    EXPECT_EQ(find<Tzor_MessageForm>(), nullptr);
}

// The practice window closes when another modal window takes over while the shared confirmation still
// asks the command panel's pending question.
TEST(WindowLayerStartUp, PendingCommandConfirmationClosesThePracticeWindow) {
    platform::ManualClock clock;
    uitest::RecordingPainter painter;
    CreateSharedDialogs();
    Tzor_MenuHandler& manager = the<Tzor_MenuHandler>();
    Made<Tzor_CommandForm> panel;
    auto* drill = new TDask_DrillWugon;
    adopt<TDask_DrillWugon>(drill);
    manager.AddForm(drill);

    panel->pendingRequestId = 5;
    the<Tzor_OKCancelForm>().requestId = 5;
    // The message box and the board-game hall windows do not close it.
    manager.SetModal(true, &the<Tzor_MessageForm>());
    Made<TDask_Casino> casino;
    manager.SetModal(true, casino.get());
    EXPECT_EQ(find<TDask_DrillWugon>(), drill);

    Tzor_Form other;
    manager.SetModal(true, &other);
    EXPECT_EQ(find<TDask_DrillWugon>(), nullptr);
    EXPECT_FALSE(manager.IsRegistered(drill));
    manager.ProcessQueues();  // freed here
    EXPECT_TRUE(manager.FreeQueue().empty());
    manager.SetModal(false, nullptr);
    DestroySharedDialogs();
}

// A window made on demand goes when the client's run ends, with the shared dialogs: the next run in the
// same process makes its own in its own manager, instead of finding one that no manager draws.
struct OnDemandWindow : Tzor_Form {
    ~OnDemandWindow() override { forget<OnDemandWindow>(this); }
};

TEST(WindowLayerStartUp, AWindowMadeOnDemandEndsWithTheRunAndTheNextRunMakesItsOwn) {
    uitest::RecordingPainter painter;
    CreateSharedDialogs();
    FormInstance<OnDemandWindow>();
    DestroySharedDialogs();
    EXPECT_EQ(find<OnDemandWindow>(), nullptr);

    CreateSharedDialogs();
    OnDemandWindow& again = FormInstance<OnDemandWindow>();
    EXPECT_TRUE(the<Tzor_MenuHandler>().IsRegistered(&again));
    DestroySharedDialogs();
    EXPECT_EQ(find<OnDemandWindow>(), nullptr);
}

}  // namespace
