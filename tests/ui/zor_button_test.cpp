// Buttons: act on the press, the 250 ms pressed frame as a click lock, opaque-pixel hits, caption
// centring, the closing and modal kinds, drag buttons and tabs.
#include <gtest/gtest.h>

#include "ui/zor_button.h"
#include "ui_fixture.h"

using uitest::UiBench;

namespace {

// Each test builds a window through the fixture, attaches a button, and calls its mouse handlers
// directly instead of going through the manager. Time moves by Advance, but a button notices it
// when Frame draws it, so tests that wait out a press need both calls, in that order. Frame also
// takes the pointer position and settles what UnderPointer returns. What was drawn is read back
// from the recording painter, and deferred hiding is read from the manager's hide queue.
class Buttons : public UiBench {
protected:
    // The 48-pixel width doubles as the frame width: the normal frame is read from x 0 to 48 of
    // the picture and the pressed one from 48 to 96.
    Tzor_Button* MakeButton(Tzor_Form* form) {
        auto* b = new Tzor_Button(form);
        b->SetBounds(10, 10, 48, 20);
        b->picture = painter.Pic("yes001");
        b->id = 42;
        return b;
    }
};

// The log proves the order as well as the number of calls: one accepted press adds "click" and
// then "id 42", so two accepted presses leave four entries. The release adds nothing.
TEST_F(Buttons, PressFiresClickThenIdAndLocksFor250Ms) {
    Tzor_Form* form = ShownWindow(0, 0, 200, 200);
    Tzor_Button* button = MakeButton(form);
    std::vector<std::string> log;
    button->OnClick = [&] { log.push_back("click"); };
    button->OnClickId = [&](int32_t id) { log.push_back("id " + std::to_string(id)); };
    form->SetVisible(true);

    button->MouseDown(LeftButton, 20, 20);
    EXPECT_EQ(button->pressed, 1);
    button->MouseUp(LeftButton, 20, 20);
    Advance(100);
    Frame(0, 0);
    button->MouseDown(LeftButton, 20, 20);  // still showing the pressed frame
    EXPECT_EQ(log, (std::vector<std::string>{"click", "id 42"}));

    Advance(200);  // 300 ms after the press; the next frame ends the pressed frame
    Frame(0, 0);
    EXPECT_EQ(button->pressed, 0);
    button->MouseDown(LeftButton, 20, 20);
    EXPECT_EQ(log.size(), 4u);

    // A button that is not drawn stays pressed.
    Advance(1000);
    // A full second has passed since the last press, but no Frame ran in between, so the lock
    // still holds and the count stays at 4.
    button->MouseDown(LeftButton, 20, 20);
    EXPECT_EQ(log.size(), 4u);

    // Disabled: neither presses nor right clicks act.
    Frame(0, 0);
    // The frame just drawn has ended the earlier press, so the disabled flag alone is what refuses
    // the next one.
    button->enabled = false;
    int right = 0;
    button->OnRightClick = [&] { ++right; };
    button->MouseDown(LeftButton, 20, 20);
    button->RightMouseDown(RightButton, 20, 20);
    EXPECT_EQ(log.size(), 4u);
    EXPECT_EQ(right, 0);
    button->enabled = true;
    button->RightMouseDown(RightButton, 20, 20);
    EXPECT_EQ(right, 1);
}

TEST_F(Buttons, DrawsTheFrameShownAndIsHitOnlyOnOpaquePixels) {
    Tzor_Form* form = ShownWindow(100, 100, 200, 200);
    Tzor_Button* button = MakeButton(form);
    painter.SetSize("yes001", 96, 20);
    // Punched pixels are picture coordinates. The button's corner is at screen (110, 110), so that
    // pointer position reads picture pixel (0, 0).
    painter.Punch("yes001", 0, 0);    // transparent corner of the normal frame
    // Picture x 49 is 48 + 1, which is pixel (1, 1) of the pressed frame. The same pixel of the
    // normal frame stays opaque, so one pointer position gives different hits in the two states.
    painter.Punch("yes001", 49, 1);   // transparent pixel of the pressed frame
    form->SetVisible(true);

    Frame(110, 110);  // the transparent corner: the window, not the button
    EXPECT_EQ(manager->UnderPointer(), form);
    Frame(111, 111);
    EXPECT_EQ(manager->UnderPointer(), button);
    ASSERT_FALSE(painter.pics.empty());
    EXPECT_EQ(painter.pics.back().src, (UiRect{0, 0, 48, 20}));
    EXPECT_EQ(painter.pics.back().x, 110);
    EXPECT_TRUE(painter.pics.back().keyed);

    button->MouseDown(LeftButton, 111, 111);
    // Clearing first makes sure that back() below comes from the pressed drawing and not from an
    // earlier frame. No time is advanced, so the press is still showing.
    painter.Clear();
    Frame(111, 111);
    EXPECT_EQ(painter.pics.back().src, (UiRect{48, 0, 96, 20}));
    EXPECT_EQ(manager->UnderPointer(), form);  // pixel (1, 1) of the pressed frame is transparent

    // Without a picture a button is never hit.
    button->picture = -1;
    // 300 ms lets the earlier press run out. The pointer then reads pixel (10, 5), which was not
    // punched in either frame, so the miss comes from the missing picture.
    Advance(300);
    Frame(120, 115);
    EXPECT_EQ(manager->UnderPointer(), form);
}

TEST_F(Buttons, CaptionIsCentredByBytesAndCells) {
    Tzor_Form* form = ShownWindow(0, 0, 200, 200);
    auto* b = new Tzor_Button(form);
    b->SetBounds(10, 10, 80, 20);
    b->SetCaption("abcdef");
    // Six bytes of 8 pixels make 48, and (80 - 48) / 2 = 16. Vertically (20 - 15) / 2 is cut down
    // to 2. Both results include the button's own left and top, whereas a label's captionX is
    // relative to its box.
    EXPECT_EQ(b->captionX, 10 + 16);
    EXPECT_EQ(b->captionY, 10 + 2);
    painter.Clear();
    b->Draw();
    ASSERT_EQ(painter.texts.size(), 1u);
    EXPECT_EQ(painter.texts[0].font, 0);
    EXPECT_EQ(painter.texts[0].step, 15);
    delete b;
}

TEST_F(Buttons, CloseButtonHidesItsWindowBeforeItsClickAfterThePressedFrame) {
    Tzor_Form* form = ShownWindow(0, 0, 200, 200);
    auto* close = new Tzor_DoCloseButton(form);
    close->SetBounds(0, 0, 20, 20);
    bool hideQueuedFirst = false;
    int clicks = 0;
    // The queue is inspected inside the callback because afterwards it could no longer be told
    // whether the hide request or the click came first.
    close->OnClick = [&] {
        ++clicks;
        hideQueuedFirst = !manager->HideQueue().empty() && manager->HideQueue().back() == form;
    };
    form->SetVisible(true);
    close->MouseDown(LeftButton, 5, 5);
    EXPECT_EQ(clicks, 0);
    // Exactly 250 ms is not enough; the click comes with the first frame drawn at 251 ms.
    Advance(250);
    Frame(0, 0);
    EXPECT_EQ(clicks, 0);
    Advance(1);
    Frame(0, 0);
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(hideQueuedFirst);
    // The finished press merely queues the hide; the window's visible flag is checked after the
    // queues are processed.
    manager->ProcessQueues();
    EXPECT_FALSE(form->visible);
}

TEST_F(Buttons, ModalButtonFiresAtOnceAndHidesItsWindowLater) {
    Tzor_Form* form = ShownWindow(0, 0, 200, 200);
    auto* ok = new Tzor_ModalButton(form);
    ok->SetBounds(0, 0, 20, 20);
    int clicks = 0;
    ok->OnClick = [&] { ++clicks; };
    form->SetVisible(true);
    ok->MouseDown(LeftButton, 5, 5);
    EXPECT_EQ(clicks, 1);
    // Click and hide are separate steps here: the handler has already run while the window is not
    // yet queued, and the frame drawn 251 ms after the press queues it.
    EXPECT_TRUE(manager->HideQueue().empty());
    Advance(251);
    Frame(0, 0);
    ASSERT_EQ(manager->HideQueue().size(), 1u);
    EXPECT_EQ(manager->HideQueue()[0], form);
}

TEST_F(Buttons, SecondModalButtonDrawsWithItsOwnMode) {
    Tzor_Form* form = ShownWindow(0, 0, 200, 200);
    auto* b = new Tzor_ModalButton2(form);
    b->SetBounds(0, 0, 20, 20);
    b->picture = painter.Pic("pic");
    b->Draw();
    ASSERT_EQ(painter.pics.size(), 1u);
    EXPECT_FALSE(painter.pics[0].keyed);
    // The painter is not cleared between the two draws, so index 1 below is the second one.
    b->drawMode = 1;
    b->Draw();
    EXPECT_TRUE(painter.pics[1].keyed);
}

TEST_F(Buttons, DragButtonDropsOnWhatLiesUnderThePointerOrClicksEvenWhenDisabled) {
    Tzor_Form* target = ShownWindow(300, 300, 100, 100);
    // This button has no parent window, so it is registered with the manager as a form of its own
    // and must be made visible by hand.
    auto* drag = new Tzor_DragButton;
    drag->SetBounds(10, 10, 44, 44);
    drag->picture = painter.Pic("money");
    drag->id = 3;
    drag->visible = true;
    manager->AddForm(drag);
    int clickedId = -1;
    Tzor_Object* droppedOn = nullptr;
    drag->OnClick = [&](int32_t id) { clickedId = id; };
    drag->OnDrop = [&](Tzor_DragButton*, Tzor_Object* on) { droppedOn = on; };

    // With no drag between press and release the pair counts as a click, and the disabled flag
    // does not stop it.
    drag->enabled = false;
    drag->MouseDown(LeftButton, 20, 20);
    drag->MouseUp(LeftButton, 20, 20);
    EXPECT_EQ(clickedId, 3);

    drag->enabled = true;
    drag->MouseDown(LeftButton, 20, 20);
    drag->MouseDrag(LeftButton, 350, 360);
    // Dragging centres the 44-pixel button on the pointer: 350 - 22 = 328 and 360 - 22 = 338. The
    // grab point is not kept; with its offset of 10 the left edge would be 340.
    EXPECT_EQ(drag->left, 328);
    EXPECT_EQ(drag->top, 338);
    manager->SetFocus(target);  // the target above the dragged button
    // A frame has to run before the release so that the manager works out what lies under (320,
    // 320), a point inside the target's square from 300 to 400.
    Frame(320, 320);
    drag->MouseUp(LeftButton, 320, 320);
    EXPECT_EQ(droppedOn, target);
    EXPECT_FALSE(drag->dragging);
    // The test owns this button, so it takes it off the manager's list before deleting it.
    manager->RemoveForm(drag);
    delete drag;
}

TEST_F(Buttons, TabStaysPressedAndStoresItsIdInTheWindow) {
    Tzor_Form* form = ShownWindow(0, 0, 200, 200);
    auto* tab = new Tzor_TabButton(form);
    tab->SetBounds(0, 0, 40, 20);
    tab->picture = painter.Pic("tab001");
    tab->id = 2;
    int clicks = 0;
    tab->OnClick = [&] { ++clicks; };
    form->SetVisible(true);

    tab->MouseDown(LeftButton, 5, 5);
    EXPECT_EQ(form->id, 2);
    Advance(1000);
    Frame(5, 5);
    EXPECT_EQ(tab->pressed, 1);
    EXPECT_EQ(painter.pics.back().src, (UiRect{40, 0, 80, 20}));

    // Resetting the window's id shows that the second press really writes it again, although the
    // tab is already down and its click is held back.
    form->id = 0;
    tab->MouseDown(LeftButton, 5, 5);  // already pressed: the id is stored, no click
    EXPECT_EQ(form->id, 2);
    EXPECT_EQ(clicks, 1);

    tab->SetSelected(false);
    EXPECT_EQ(tab->pressed, 0);
    tab->SetSelected(true);
    EXPECT_EQ(tab->pressed, 1);
}

}  // namespace
