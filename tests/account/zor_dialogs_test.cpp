// The shared message and confirmation dialogs: answers through their callbacks, the modal hand-over,
// asking again while open, the countdown, and the small button classes of the same module.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "account/dask_form.h"
#include "account/zor_dialogs.h"
#include "account/zor_textinput.h"
#include "hud/zor_noteform.h"
#include "base/gbk.h"
#include "ui/ui_fixture.h"
#include "world/zor_scene.h"

namespace {

// Drives the shared dialogs through the bench's window manager, with mouse presses, advanced time
// and painted frames, and checks which answers reach the callbacks. An answer and the release of
// the modal state come at once, while showing, hiding and freeing wait for ProcessQueues, so many
// tests check the state both before and after a pass. The dialogs are single shared instances that
// join the manager hidden and leave it before they are destroyed. Asking again, or handing the
// modal state to another window, first settles the question still open. The button classes at the
// end use a plain bench without the dialogs.
class SharedDialogs : public uitest::UiBench {
protected:
    SharedDialogs() {
        // The bench's manager stands in for the one the start-up makes; the dialogs join it.
        make<Tzor_MessageForm>();
        make<Tzor_OKCancelForm>();
        make<TDask_OKCancelForm>();
        make<Tzor_TextInputForm>();
        for (Tzor_GrBasic* d : Dialogs()) {
            d->SetVisible(false);
            manager->AddForm(d);
        }
    }
    ~SharedDialogs() override {
        // Unregister first, destroy second: the manager holds plain pointers to these forms and
        // would otherwise keep ones to destroyed objects.
        for (Tzor_GrBasic* d : Dialogs()) manager->RemoveForm(d);
        destroy<Tzor_TextInputForm>();
        destroy<TDask_OKCancelForm>();
        destroy<Tzor_OKCancelForm>();
        destroy<Tzor_MessageForm>();
    }
    std::vector<Tzor_GrBasic*> Dialogs() {
        return {&the<Tzor_MessageForm>(), &the<Tzor_OKCancelForm>(), &the<TDask_OKCancelForm>(),
                &the<Tzor_TextInputForm>()};
    }
    // Frames until the buttons' pressed frames have ended, then the tick's queue pass.
    void Settle() {
        // The order matters: time must pass before the frame is drawn, because drawing is what
        // lets a pressed button act, and the hide it queues takes effect in the queue pass.
        Advance(251);
        Frame(0, 0);
        manager->ProcessQueues();
    }

    // One record serves both callback kinds. An id answer leaves key empty and a key answer leaves
    // id at 0, so whole records can be compared with the defaulted equality.
    struct Answer {
        bool ok;
        int32_t id;
        std::string key;
        bool operator==(const Answer&) const = default;
    };
    std::vector<Answer> answers;
    // The returned callback captures the fixture and appends in call order, so an extra or missing
    // answer shows up as a different vector size.
    Tzor_OKCancelForm::IdCallback Record() {
        return [this](bool ok, int32_t id) { answers.push_back({ok, id, {}}); };
    }
};

TEST_F(SharedDialogs, ConfirmationShowsModallyAndAnswersThroughItsCallback) {
    auto& ask = the<Tzor_OKCancelForm>();
    ask.AskWithId(11, "0123456789", Record());
    EXPECT_TRUE(ask.visible);
    // The last item in the manager's list is the topmost window.
    EXPECT_EQ(manager->windows.Items(manager->WindowCount() - 1), &ask);
    EXPECT_EQ(manager->focus, ask.okButton);
    EXPECT_TRUE(manager->modal);
    EXPECT_EQ(manager->modalWindow, &ask);
    // The caption moves right by 4 for each byte short of twenty, starting from 18: ten bytes give
    // 18 + 4 * (20 - 10) = 58.
    EXPECT_EQ(ask.captionX, 58);
    EXPECT_EQ(ask.captionY, 24);

    Frame(0, 0);
    auto calls = painter.TextsOf("0123456789");
    ASSERT_EQ(calls.size(), 1u);
    // The painter records screen positions, so the dialog's origin of 300, 200 is added to the
    // caption's own offset.
    EXPECT_EQ(calls[0].x, 300 + 58);
    EXPECT_EQ(calls[0].y, 200 + 24);
    EXPECT_EQ(calls[0].wrap, 160);
    EXPECT_EQ(calls[0].step, 18);
    EXPECT_EQ(calls[0].color, 0x0841);

    ask.okButton->MouseDown(LeftButton, 0, 0);
    // The callback has already run inside MouseDown, and the modal state is released with it; no
    // frame or queue pass is needed for either.
    EXPECT_EQ(answers, (std::vector<Answer>{{true, 11, {}}}));
    EXPECT_FALSE(manager->modal);
    EXPECT_TRUE(ask.visible);  // hidden by the button once its pressed frame has shown
    Settle();
    EXPECT_FALSE(ask.visible);

    ask.AskWithId(12, "a prompt of twenty or more bytes", Record());
    // This prompt has 32 bytes, past the twenty where the shift reaches zero, so the caption stays
    // at 18 and does not go negative.
    EXPECT_EQ(ask.captionX, 18);
    ask.cancelButton->MouseDown(LeftButton, 0, 0);
    EXPECT_EQ(answers.back(), (Answer{false, 12, {}}));
}

TEST_F(SharedDialogs, KeyQuestionsAnswerTheKeyOrAnEmptyTextOnCancel) {
    auto& ask = the<Tzor_OKCancelForm>();
    std::vector<Answer> got;
    auto record = [&](bool ok, const std::string& key) { got.push_back({ok, 0, key}); };
    ask.AskWithKey("Zhang", "p", record);
    ask.okButton->MouseDown(LeftButton, 0, 0);
    Settle();
    ask.AskWithKey("Li", "p", record);
    ask.cancelButton->MouseDown(LeftButton, 0, 0);
    // Cancel does not hand back "Li": the caller gets an empty key and cannot tell from the answer
    // which question was refused.
    EXPECT_EQ(got, (std::vector<Answer>{{true, 0, "Zhang"}, {false, 0, ""}}));
}

TEST_F(SharedDialogs, OkDuringAMiniGameIsARefusalWithANotice) {
    Made<Tzor_SceneCtrl> scene;
    Made<Tzor_NoteForm> notes;
    // Scene kind 3 is the mini-game. OKClick is called directly below, so the refusal is shown to
    // sit in the click handler and not in the button.
    scene->sceneKind = 3;
    the<Tzor_OKCancelForm>().AskWithId(5, "p", Record());
    the<Tzor_OKCancelForm>().OKClick();
    the<TDask_OKCancelForm>().AskWithId(6, "p", Record(), 0);
    the<TDask_OKCancelForm>().OKClick();
    // The OK arrives as ok = false with the id kept, so a caller sees an ordinary cancel; the
    // notice is what tells the player why.
    EXPECT_EQ(answers, (std::vector<Answer>{{false, 5, {}}, {false, 6, {}}}));
    ASSERT_EQ(notes->notices.size(), 2u);
    EXPECT_EQ(notes->notices[0].text, "请先离开小游戏"_gbk);

    scene->sceneKind = 0;
    the<Tzor_OKCancelForm>().AskWithId(7, "p", Record());
    the<Tzor_OKCancelForm>().OKClick();
    EXPECT_EQ(answers.back(), (Answer{true, 7, {}}));
}

TEST_F(SharedDialogs, AskingAgainWhileOpenAnswersTheEarlierQuestionAndKeepsTheNewOne) {
    auto& ask = the<Tzor_OKCancelForm>();
    std::vector<std::string> log;
    ask.AskWithId(1, "first", [&](bool ok, int32_t id) { log.push_back("first " + std::to_string(ok) + " " + std::to_string(id)); });
    ask.AskWithId(2, "second", [&](bool ok, int32_t id) { log.push_back("second " + std::to_string(ok) + " " + std::to_string(id)); });
    // The earlier callback runs inside the second AskWithId, before any frame. The text reads as
    // ok = 0, id = 1.
    EXPECT_EQ(log, (std::vector<std::string>{"first 0 1"}));
    // A hide left over from the first question would take effect here and must not take the second
    // one down.
    Settle();
    EXPECT_TRUE(ask.visible);
    EXPECT_EQ(manager->modalWindow, &ask);
    EXPECT_EQ(ask.prompt, "second");
    ask.okButton->MouseDown(LeftButton, 0, 0);
    EXPECT_EQ(log.back(), "second 1 2");

    // The same for the countdown confirmation.
    auto& countdown = the<TDask_OKCancelForm>();
    countdown.AskWithId(3, "p", Record(), 0);
    countdown.AskWithId(4, "p", Record(), 0);
    Settle();
    EXPECT_EQ(answers, (std::vector<Answer>{{false, 3, {}}}));
    EXPECT_TRUE(countdown.visible);
    EXPECT_EQ(manager->modalWindow, &countdown);
}

TEST_F(SharedDialogs, AskingAgainFromTheAnswerKeepsTheNewQuestionUp) {
    auto& ask = the<Tzor_OKCancelForm>();
    int asked = 0;
    // The callback refers to itself by reference, so it has to outlive the dialog's use of it. The
    // counter ends the chain: the first answer asks question 2, the second is just recorded.
    Tzor_OKCancelForm::IdCallback chain = [&](bool ok, int32_t id) {
        answers.push_back({ok, id, {}});
        if (++asked == 1) ask.AskWithId(id + 1, "next", chain);
    };
    ask.AskWithId(1, "first", chain);
    ask.okButton->MouseDown(LeftButton, 0, 0);
    // Question 2 was asked while the first OK press was still showing. Two full rounds give that
    // press time to finish, and its hide must not reach the new question.
    Settle();
    Settle();
    EXPECT_TRUE(ask.visible);
    EXPECT_EQ(manager->modalWindow, &ask);
    ask.cancelButton->MouseDown(LeftButton, 0, 0);
    EXPECT_EQ(answers, (std::vector<Answer>{{true, 1, {}}, {false, 2, {}}}));
}

TEST_F(SharedDialogs, AnotherModalWindowAnswersTheOpenQuestionWithCancel) {
    auto& ask = the<Tzor_OKCancelForm>();
    ask.AskWithId(9, "p", Record());
    Tzor_Form* other = ShownWindow(0, 0, 50, 50);
    // Taking over the modal state is itself the cancel: the open question is answered inside this
    // call, while its window is hidden at the next pass.
    manager->SetModal(true, other);
    EXPECT_EQ(answers, (std::vector<Answer>{{false, 9, {}}}));
    EXPECT_EQ(manager->modalWindow, other);
    manager->ProcessQueues();
    EXPECT_FALSE(ask.visible);
    // Hiding the old dialog must not release the modal state, which belongs to the other window by
    // now.
    EXPECT_EQ(manager->modalWindow, other);

    // The input dialog answers Cancel through the plain callback of its mode.
    auto& input = the<Tzor_TextInputForm>();
    int32_t number = 0;
    input.numberMode = true;
    // An OK would store 1000 whatever the number, so the -1 expected below proves both a refusal
    // and the value passed with it.
    input.numberCallback = [&](bool ok, int32_t n) { number = ok ? 1000 : n; };
    manager->SetModal(true, &input);
    manager->SetModal(true, other);
    EXPECT_EQ(number, -1);

    // The message box is only hidden; its callback does not run.
    int closed = 0;
    the<Tzor_MessageForm>().ShowMessageThen("m", [&] { ++closed; });
    manager->SetModal(true, other);
    manager->ProcessQueues();
    EXPECT_EQ(closed, 0);
    manager->SetModal(false, nullptr);
}

TEST_F(SharedDialogs, SuggestionDialogAnsweredByTheHandOverIsFreedAtTheNextPass) {
    auto* suggest = new TDask_TextInputForm;
    // The adopted dialog becomes the instance that find returns. It is freed through the manager's
    // queue, so the test must not delete it.
    adopt<TDask_TextInputForm>(suggest);
    manager->AddForm(suggest);
    std::string text = "unset";
    bool answeredOk = true;
    suggest->textCallback = [&](bool ok, const std::string& t) {
        answeredOk = ok;
        text = t;
    };
    manager->SetModal(true, suggest);
    Tzor_Form* other = ShownWindow(0, 0, 50, 50);
    manager->SetModal(true, other);
    EXPECT_FALSE(answeredOk);
    EXPECT_EQ(text, "");
    // The shared slot is emptied at once although the object lives on in the free queue, so a new
    // suggestion dialog could be made before the pass.
    EXPECT_EQ(find<TDask_TextInputForm>(), nullptr);
    EXPECT_EQ(manager->modalWindow, other);
    EXPECT_EQ(manager->FreeQueue().size(), 2u);  // the dialog and its drop-down
    manager->ProcessQueues();
    EXPECT_TRUE(manager->FreeQueue().empty());
    manager->SetModal(false, nullptr);
}

TEST_F(SharedDialogs, SuggestionDialogCancelledIntoAMessageAnswersOnceAndLeavesTheMessageModal) {
    auto* suggest = new TDask_TextInputForm;
    adopt<TDask_TextInputForm>(suggest);
    manager->AddForm(suggest);
    auto& box = the<Tzor_MessageForm>();
    int answered = 0;
    // The answer opens another modal window while the dialog is still closing. The counter catches
    // a second answer, which the hand-over to the message could otherwise cause.
    suggest->textCallback = [&](bool ok, const std::string& t) {
        ++answered;
        EXPECT_FALSE(ok);
        EXPECT_EQ(t, "");
        box.ShowMessage("cancelled");
    };
    manager->SetModal(true, suggest);
    suggest->CancelClick();
    EXPECT_EQ(answered, 1);
    EXPECT_EQ(find<TDask_TextInputForm>(), nullptr);
    EXPECT_TRUE(manager->modal);
    EXPECT_EQ(manager->modalWindow, &box);
    manager->ProcessQueues();
    EXPECT_TRUE(box.visible);
    EXPECT_EQ(manager->modalWindow, &box);
    // The pass has removed the dialog, so the pointer serves here as an address to look up and
    // must not be dereferenced.
    EXPECT_FALSE(manager->IsRegistered(suggest));
    box.Close();
}

TEST_F(SharedDialogs, MessageBoxShowsAtTheNextPassAndCallsBackAfterOk) {
    auto& box = the<Tzor_MessageForm>();
    int closed = 0;
    box.ShowMessageThen("hello", [&] { ++closed; });
    EXPECT_FALSE(box.visible);
    // The box is modal before it is visible: input is already claimed during the gap until the
    // queue pass shows it.
    EXPECT_EQ(manager->modalWindow, &box);
    manager->ProcessQueues();
    EXPECT_TRUE(box.visible);
    // Focus goes to the box itself, unlike the confirmation, which focuses its OK button.
    EXPECT_EQ(manager->focus, &box);
    // Same centring rule as the confirmation: "hello" has five bytes, fifteen short of twenty,
    // giving 78.
    EXPECT_EQ(box.captionX, 18 + 4 * 15);

    box.okButton->MouseDown(LeftButton, 0, 0);
    EXPECT_EQ(closed, 0);  // the close button acts once its pressed frame has shown
    Advance(251);
    Frame(0, 0);
    EXPECT_EQ(closed, 1);
    EXPECT_FALSE(box.visible);
    EXPECT_FALSE(manager->modal);
    EXPECT_EQ(manager->focus, nullptr);
    // One more pass checks that no queued show is left to bring the closed box back.
    manager->ProcessQueues();
    EXPECT_FALSE(box.visible);
}

// A window opened while the message box is modal (the server's answer to an earlier request, say) goes
// beneath the box: the player reads the message, presses its OK, and then the window takes clicks. With
// the window raised over the box, the box was covered and every press was swallowed as outside it.
TEST_F(SharedDialogs, AWindowOpenedUnderAnOpenMessageTakesClicksOnceTheMessageIsClosed) {
    auto& box = the<Tzor_MessageForm>();
    box.ShowMessage("done");
    manager->ProcessQueues();
    ASSERT_TRUE(box.visible);
    // It covers the whole box, as the holy beast's window does, and is shown and focused as it opens.
    Tzor_Form* window = ShownWindow(185, 105, 489, 331);
    auto* button = new uitest::Box(window);
    button->SetBounds(335, 215, 86, 30);
    manager->SetFocus(window);
    EXPECT_EQ(manager->windows.Items(manager->WindowCount() - 1), &box);

    // A press on the window is swallowed while the box is modal; the box's OK is on top and answers.
    auto click = [&](int32_t x, int32_t y) {
        // A frame is drawn at the point first, so the manager has the pointer there before the
        // press arrives.
        Frame(x, y);
        manager->MouseDown(0, 0, x, y);
        manager->MouseUp(0, 0, x, y);
    };
    click(185 + 335 + 40, 105 + 215 + 15);
    EXPECT_EQ(button->presses, 0);
    // This is 388, 308, on the box's OK. The point also lies inside the window beneath, but clear
    // of its button, which starts at x = 520.
    click(300 + 64 + 24, 200 + 98 + 10);
    Settle();
    EXPECT_FALSE(box.visible);
    EXPECT_FALSE(manager->modal);

    // The same point as the swallowed press: what changed is that the box is closed.
    click(185 + 335 + 40, 105 + 215 + 15);
    EXPECT_EQ(button->presses, 1);

    // The window, modal now, asks a question: the confirmation stands above it and its OK answers.
    manager->SetModal(true, window);
    auto& ask = the<Tzor_OKCancelForm>();
    bool answered = false;
    ask.AskWithId(3, "sure?", [&](bool ok, int32_t) { answered = ok; });
    EXPECT_EQ(manager->windows.Items(manager->WindowCount() - 1), &ask);
    click(300 + 30 + 24, 200 + 89 + 10);
    EXPECT_TRUE(answered);

    // Its drop-down list, a window of its own, opens above it: the list takes its presses first.
    manager->SetModal(true, window);
    Tzor_Form* list = ShownWindow(400, 300, 100, 100);
    // Hidden again so that it is OpenPopList and the following pass that bring the list up, not
    // its creation.
    list->SetVisible(false);
    manager->OpenPopList(list);
    manager->ProcessQueues();
    EXPECT_EQ(manager->windows.Items(manager->WindowCount() - 1), list);
    manager->OpenPopList(nullptr);
    manager->SetModal(false, window);
}

TEST_F(SharedDialogs, MessageShownAgainStaysModalWhetherFromItsCallbackOrWhileOpen) {
    auto& box = the<Tzor_MessageForm>();
    std::vector<std::string> log;
    // "two" is requested from inside the closing of "one", so that closing must not hide the box
    // or drop its modal state afterwards.
    box.ShowMessageThen("one", [&] {
        log.push_back("one closed");
        box.ShowMessageThen("two", [&] { log.push_back("two closed"); });
    });
    manager->ProcessQueues();
    box.okButton->MouseDown(LeftButton, 0, 0);
    Settle();
    EXPECT_TRUE(box.visible);
    EXPECT_EQ(manager->modalWindow, &box);
    EXPECT_EQ(box.caption, "two");

    // While "two" is open, a third message answers it first.
    box.ShowMessageThen("three", [&] { log.push_back("three closed"); });
    manager->ProcessQueues();
    EXPECT_TRUE(box.visible);
    EXPECT_EQ(manager->modalWindow, &box);
    EXPECT_EQ(log, (std::vector<std::string>{"one closed", "two closed"}));
    box.ShowMessage("four");  // no callback
    // Replacing an open message runs its callback straight away, without waiting for a pass.
    EXPECT_EQ(log.back(), "three closed");
    box.Close();
    // "four" has no callback, so closing it must not run the one kept from "three" again.
    EXPECT_EQ(log.size(), 3u);
}

TEST_F(SharedDialogs, CountdownFollowsTheElapsedTimeAndAnswersCancelAtZero) {
    auto& ask = the<TDask_OKCancelForm>();
    ask.AskWithId(8, "duel?", Record(), 60);
    ask.showCountdown = true;
    std::vector<std::string> shown;
    // Clearing the painter first keeps each frame's texts apart, and the colour filter picks the
    // countdown out from the prompt.
    auto frame = [&](int64_t ms) {
        Advance(ms);
        painter.Clear();
        Frame(0, 0);
        for (const auto& t : painter.texts)
            if (t.color == 0xF800) shown.push_back(t.text);
    };
    frame(0);
    frame(999);
    frame(2);
    frame(5000);  // a stalled frame jumps several seconds
    // Elapsed time is 0, 999, 1001 and 6001 ms. Whole seconds are taken off 60, so 999 ms still
    // shows 60 and 6001 ms shows 54.
    EXPECT_EQ(shown, (std::vector<std::string>{"60", "60", "59", "54"}));
    EXPECT_TRUE(answers.empty());
    frame(60000);
    // The total is now 66001 ms, past the sixty seconds; overshooting zero still gives exactly one
    // cancel.
    EXPECT_EQ(answers, (std::vector<Answer>{{false, 8, {}}}));
    EXPECT_FALSE(ask.showCountdown);
    Settle();
    EXPECT_FALSE(ask.visible);

    // Without seconds it waits for a click.
    ask.AskWithId(9, "p", Record(), 0);
    frame(100000);
    // Still the one answer from the expired question: a hundred seconds pass without a limit set
    // and nothing is sent.
    EXPECT_EQ(answers.size(), 1u);
    EXPECT_TRUE(ask.visible);
    ask.okButton->MouseDown(LeftButton, 0, 0);
    EXPECT_EQ(answers.back(), (Answer{true, 9, {}}));
}

class DialogButtons : public uitest::UiBench {};

TEST_F(DialogButtons, CloseButtonHidesItsWindowExceptTheSelfHidingOnes) {
    Tzor_Form* plain = ShownWindow(0, 0, 100, 100);
    auto* close = new Tzor_CloseButton(plain);
    EXPECT_EQ(close->GetCursorId(), 9);
    int clicks = 0;
    close->OnClick = [&] { ++clicks; };
    close->MouseDown(LeftButton, 0, 0);
    EXPECT_EQ(clicks, 1);
    Advance(251);
    // The click callback ran on the press, but the hide is queued when the button is drawn after
    // its pressed time.
    close->Draw();
    EXPECT_EQ(manager->HideQueue().size(), 1u);

    TDask_Form list;
    auto* listClose = new Tzor_CloseButton(&list);
    listClose->MouseDown(LeftButton, 0, 0);
    Advance(251);
    listClose->Draw();
    // The count stays at one, which is the plain window's entry: the list form's close button
    // queues no hide, yet its pressed state still ends.
    EXPECT_EQ(manager->HideQueue().size(), 1u);
    EXPECT_EQ(listClose->pressed, 0);
}

TEST_F(DialogButtons, CardButtonReportsOnlyItsIdAndCartButtonLabelsItselfOnHover) {
    Tzor_Form* form = ShownWindow(0, 0, 200, 200);
    auto* card = new Tzor_CardButton(form);
    card->id = 4;
    int clicks = 0, cardId = 0;
    card->OnClick = [&] { ++clicks; };
    card->OnCardClick = [&](int32_t id) { cardId = id; };
    card->MouseDown(LeftButton, 0, 0);
    EXPECT_EQ(cardId, 4);
    // OnClick is set just to prove that a card press does not reach it; a handler placed there
    // would stay silent.
    EXPECT_EQ(clicks, 0);

    auto* cart = new TDask_CartButton(form);
    cart->SetBounds(50, 50, 40, 20);
    cart->picture = painter.Pic("cart");
    cart->SetCaption("bag");
    cart->hint = "ab";
    form->SetVisible(true);
    // The cart covers 50 to 90 across and 50 to 70 down, so 10, 10 misses it and 60, 55 is a
    // hover.
    Frame(10, 10);
    EXPECT_TRUE(painter.TextsOf("bag").empty());
    Frame(60, 55);
    auto label = painter.TextsOf("bag");
    ASSERT_EQ(label.size(), 1u);
    EXPECT_EQ(label[0].y, cart->captionY + 30);
    EXPECT_EQ(label[0].back, 0xFFE0);
    EXPECT_EQ(manager->UnderPointer(), cart);
    cart->DrawHint();
    ASSERT_EQ(painter.fills.size(), 1u);
    // The hint box starts at the button's corner and is sized by its text: 16 for the two letters
    // plus 4 puts the right edge at 70.
    EXPECT_EQ(painter.fills[0].first, (UiRect{50, 50, 50 + 16 + 4, 69}));
}

}  // namespace
