/*
 * Shows modal messages and yes/no questions and reports each answer through a stored callback. An
 * ask stores its prompt and callback, takes the modal state from Tzor_MenuHandler and returns; a
 * button, a newer ask or another modal window later leads to Close or to one of the click
 * handlers. Those give up the modal state first and run the callback last, so that a callback may
 * open the same dialog again. The drawing and pressing of a few small button classes is here too.
 */
#include "account/zor_dialogs.h"

#include <string>

#include "account/dask_form.h"
#include "base/notices.h"
#include "base/gbk.h"
#include "base/global.h"
#include "base/frametick.h"
#include "ui/zor_menuhandler.h"
#include "world/zor_scene.h"

namespace {

constexpr int32_t PromptWrapWidth = 160;
constexpr int32_t PromptLineStep = 18;
constexpr uint8_t MiniGameScene = 3;

// May be null: the closing paths test it and still run their callback without a manager.
Tzor_MenuHandler* Manager() { return find<Tzor_MenuHandler>(); }

void DrawPrompt(const Tzor_GrBasic& form, const std::string& text, uint16_t color, uint16_t back) {
    // The caption position is relative to the form's corner, so the prompt moves with the window.
    Painter().DrawText(0, form.left + form.captionX, form.top + form.captionY, 0, color, back, PromptWrapWidth,
                       PromptLineStep, text, true);
}

// OK turns into a refusal while a mini-game runs.
bool OkAllowed() {
    auto* scene = find<Tzor_SceneCtrl>();
    // A missing scene counts as no mini-game and lets OK through.
    if (!scene || scene->sceneKind != MiniGameScene) return true;
    notices::Notice("请先离开小游戏"_gbk, 0);
    return false;
}

template <class B> B* MakeButton(Tzor_GrBasic* parent, int32_t x, int32_t y, const char* pictureName) {
    // The button is handed to its parent here. The forms keep plain pointers, and their
    // destructors do not delete them.
    auto* b = new B(parent);
    b->SetBounds(x, y, 48, 20);
    b->picture = Painter().FindPic(pictureName);
    return b;
}

}  // namespace

UiPoint PromptPlace(const std::string& prompt) {
    const auto length = static_cast<int32_t>(prompt.size());
    // Each byte short of 20 moves the start by 4 pixels, half of an 8-pixel byte. A prompt of 12
    // bytes starts at 18 + 32 = 50 and is 96 pixels wide, which leaves 32 free on both sides of
    // the text area.
    return {length < 20 ? 18 + 4 * (20 - length) : 18, 24};
}

// ---- Tzor_MessageForm ---------------------------------------------------------------------------------

Tzor_MessageForm::Tzor_MessageForm() {
    SetBounds(300, 200, 196, 144);
    SetBorderWidth(8);
    UseFrameStyle3();
    picture = Painter().FindPic("add004");
    okButton = MakeButton<Tzor_DoCloseButton>(this, 64, 98, "yes001");
    okButton->OnClick = [this] { Close(); };
}

Tzor_MessageForm::~Tzor_MessageForm() { forget<Tzor_MessageForm>(this); }

void Tzor_MessageForm::Draw() {
    Painter().DrawPic(picture, left, top, true);
    DrawPrompt(*this, caption, 0x0841, 0);
}

void Tzor_MessageForm::ShowMessage(const std::string& text) { ShowMessageThen(text, nullptr); }

void Tzor_MessageForm::ShowMessageThen(const std::string& text, Callback callback) {
    Tzor_MenuHandler& manager = the<Tzor_MenuHandler>();
    if (manager.modalWindow == this) {
        // The message still up counts as read: its own callback runs before the new one is stored.
        Callback earlier = std::move(closeCallback);
        // Cleared before the call, so a callback that shows another message finds nothing stored
        // here and is not run a second time.
        closeCallback = nullptr;
        if (earlier) earlier();
    }
    // A hide queued by the box's own close (or by a hand-over) must not take the new message away.
    manager.UnqueueHide(this);
    manager.SetModal(true, this);
    manager.QueueShow(this);
    // Stored after SetModal, which can make another dialog answer Cancel. If that answer's
    // callback shows a message in this box, the text and callback of this call still win.
    closeCallback = std::move(callback);
    caption = text;
    const UiPoint at = PromptPlace(caption);
    captionX = at.x;
    captionY = at.y;
}

void Tzor_MessageForm::Close() {
    SetVisible(false);
    if (auto* manager = Manager()) {
        manager->SetModal(false, this);
        manager->SetFocus(nullptr);
    }
    // The callback runs last and from a local copy. It may show the next message at once: running
    // it before SetModal(false) would end the new message's modal state, and clearing the member
    // after it would lose the new callback.
    Callback callback = std::move(closeCallback);
    closeCallback = nullptr;
    if (callback) callback();
}

// ---- Tzor_OKCancelForm --------------------------------------------------------------------------------

Tzor_OKCancelForm::Tzor_OKCancelForm() {
    SetBounds(300, 200, 194, 133);
    SetBorderWidth(8);
    UseFrameStyle3();
    picture = Painter().FindPic("add009");
    okButton = MakeButton<Tzor_ModalButton>(this, 30, 89, "yes001");
    okButton->OnClick = [this] { OKClick(); };
    cancelButton = MakeButton<Tzor_ModalButton>(this, 112, 89, "yes002");
    cancelButton->OnClick = [this] { CancelClick(); };
}

Tzor_OKCancelForm::~Tzor_OKCancelForm() { forget<Tzor_OKCancelForm>(this); }

void Tzor_OKCancelForm::Draw() {
    Painter().DrawPic(picture, left, top, true);
    DrawPrompt(*this, prompt, promptColor, promptBackColor);
}

// The part shared by both kinds of question. The caller has already settled an earlier question
// and stored the kind and the id or key; it stores the callback afterwards.
void Tzor_OKCancelForm::BeginAsk(const std::string& aPrompt) {
    Tzor_MenuHandler& manager = the<Tzor_MenuHandler>();
    // A hide still queued from giving way to another window would otherwise take the new question
    // away.
    manager.UnqueueHide(this);
    manager.SetFocus(okButton);
    manager.SetModal(true, this);
    prompt = aPrompt;
    const UiPoint at = PromptPlace(prompt);
    captionX = at.x;
    captionY = at.y;
}

void Tzor_OKCancelForm::AskWithId(int32_t aId, const std::string& aPrompt, IdCallback callback) {
    // The earlier question must be answered before any field is overwritten, because Answer reads
    // the kind, id or key and callback from the members.
    if (the<Tzor_MenuHandler>().modalWindow == this) CancelClick();
    okButton->pressed = 0;
    cancelButton->pressed = 0;
    answerKind = IdAnswer;
    requestId = aId;
    BeginAsk(aPrompt);
    idCallback = std::move(callback);
}

void Tzor_OKCancelForm::AskWithKey(const std::string& aKey, const std::string& aPrompt, KeyCallback callback) {
    if (the<Tzor_MenuHandler>().modalWindow == this) CancelClick();
    okButton->pressed = 0;
    cancelButton->pressed = 0;
    // The kind selects which callback Answer runs, so an id callback left from an earlier question
    // is not called.
    answerKind = KeyAnswer;
    key = aKey;
    BeginAsk(aPrompt);
    keyCallback = std::move(callback);
}

void Tzor_OKCancelForm::Answer(bool ok, bool cancelled) {
    // Copies: a callback that asks again replaces the stored ones while it runs.
    if (answerKind == IdAnswer) {
        IdCallback callback = idCallback;
        const int32_t answeredId = requestId;
        if (callback) callback(ok, answeredId);
    } else {
        KeyCallback callback = keyCallback;
        // Only a real Cancel empties the key. An OK refused because of a mini-game gives false
        // with the key kept, so a callback can tell the two apart; with an id there is no such
        // difference.
        const std::string answeredKey = cancelled ? std::string() : key;
        if (callback) callback(ok, answeredKey);
    }
}

void Tzor_OKCancelForm::OKClick() {
    // The modal state ends before the answer, so a callback that asks again finds the dialog free
    // and does not cancel itself.
    if (auto* manager = Manager()) manager->SetModal(false, this);
    // OkAllowed is evaluated first, so its notice is raised before the callback hears false.
    Answer(OkAllowed(), false);
}

void Tzor_OKCancelForm::CancelClick() {
    if (auto* manager = Manager()) manager->SetModal(false, this);
    Answer(false, true);
}

// ---- TDask_OKCancelForm -------------------------------------------------------------------------------

TDask_OKCancelForm::TDask_OKCancelForm() {
    SetBounds(300, 200, 194, 133);
    SetBorderWidth(8);
    picture = Painter().FindPic("add009");
    okButton = MakeButton<Tzor_ModalButton>(this, 25, 85, "yes001");
    okButton->OnClick = [this] { OKClick(); };
    cancelButton = MakeButton<Tzor_ModalButton>(this, 107, 85, "yes002");
    cancelButton->OnClick = [this] { CancelClick(); };
}

TDask_OKCancelForm::~TDask_OKCancelForm() { forget<TDask_OKCancelForm>(this); }

void TDask_OKCancelForm::Draw() {
    Painter().DrawPic(picture, left, top, true);
    DrawPrompt(*this, prompt, promptColor, promptBackColor);
    if (showCountdown)
        Painter().DrawText(0, left + 166, top + 10, 0, 0xF800, 0, PromptWrapWidth, PromptLineStep,
                           std::to_string(remainingSeconds), true);
}

void TDask_OKCancelForm::Update(Tzor_MenuHandler& manager) {
    if (!visible) return;
    // Zero means no countdown or one that has run out, so an expired question presses Cancel just
    // once.
    if (remainingSeconds != 0) {
        // The unsigned difference stays right when the tick counter wraps round.
        const uint32_t elapsed = FrameTick - startTime;
        // Recomputes at most once per frame, when another second has passed. With 10 seconds, 1 ms
        // gives 10, 1001 ms gives 9 and 10001 ms gives 0. The value comes from the elapsed time,
        // so after a long frame it jumps to the right second: 5500 ms gives 5 at once. The 64-bit
        // product cannot overflow.
        if (static_cast<uint64_t>(countedSeconds) * 1000 < elapsed && remainingSeconds > 0) {
            remainingSeconds = initialSeconds - static_cast<int32_t>(elapsed / 1000);
            ++countedSeconds;
            // A frame that comes late can give a negative value, such as 10 - 12 = -2; it is
            // raised to 0 so that the test below sees the end.
            if (remainingSeconds < 0) remainingSeconds = 0;
        }
        if (remainingSeconds == 0) {
            showCountdown = false;
            // Expiry goes through the button's own press, so it takes the same road as a click by
            // the player.
            cancelButton->MouseDown(LeftButton, 0, 0);
        }
    }
    Draw();
    RecordWhenUnderPointer(manager);
    UpdateChildren(manager);
}

void TDask_OKCancelForm::AskWithId(int32_t aId, const std::string& aPrompt, IdCallback callback, int32_t seconds) {
    Tzor_MenuHandler& manager = the<Tzor_MenuHandler>();
    // Answers the earlier question while its id and callback are still stored.
    if (manager.modalWindow == this) CancelClick();
    okButton->pressed = 0;
    cancelButton->pressed = 0;
    requestId = aId;
    manager.UnqueueHide(this);
    manager.SetFocus(okButton);
    manager.SetModal(true, this);
    idCallback = std::move(callback);
    prompt = aPrompt;
    const UiPoint at = PromptPlace(prompt);
    captionX = at.x;
    captionY = at.y;
    // Two copies: remainingSeconds is counted down, while initialSeconds stays as the base it is
    // recomputed from. The start time and the counter restart with them, so no time carries over
    // from the last question.
    remainingSeconds = seconds;
    initialSeconds = seconds;
    startTime = FrameTick;
    countedSeconds = 0;
}

void TDask_OKCancelForm::Answer(bool ok) {
    // Called through a copy because the callback may ask again, and that would replace the stored
    // function while it is still running.
    IdCallback callback = idCallback;
    const int32_t answeredId = requestId;
    if (callback) callback(ok, answeredId);
}

void TDask_OKCancelForm::OKClick() {
    if (auto* manager = Manager()) manager->SetModal(false, this);
    Answer(OkAllowed());
}

void TDask_OKCancelForm::CancelClick() {
    if (auto* manager = Manager()) manager->SetModal(false, this);
    Answer(false);
}

// ---- button classes -----------------------------------------------------------------------------------

void DrawYellowHint(const Tzor_GrBasic& control) {
    const UiPoint o = control.Origin();
    const auto n = static_cast<int32_t>(control.hint.size());
    const int32_t x = o.x + control.left;
    const int32_t y = o.y + control.top;
    // The 4 extra pixels are 2 on each side of the text, so a hint of 5 bytes gets a box 44 wide
    // and 19 high.
    Painter().FillRect({x, y, x + 8 * n + 4, y + 19}, 0xFFE0);
    Painter().DrawText(0, x + 2, y + 2, 0, 0x0841, 0, 8 * n + 4, 19, control.hint, true);
}

Tzor_CloseButton::Tzor_CloseButton(Tzor_GrBasic* parent) : Tzor_Button(parent) { SetCursorId(9); }

void Tzor_CloseButton::Draw() {
    // The window is hidden from Draw, not from the press, so the pressed picture is seen first.
    // The cast also spares windows derived from TDask_Form.
    if (EndPressedFrame()) {
        Tzor_GrBasic* window = Parent();
        if (window && !dynamic_cast<TDask_Form*>(window)) HideParent();
    }
    DrawFrame(true);
}

void Tzor_CardButton::MouseDown(uint8_t, int32_t, int32_t) {
    // A refused press reports nothing. The base MouseDown is not called, so OnCardClick is the
    // only event raised here.
    if (!Press()) return;
    if (OnCardClick) OnCardClick(id);
}

void Tzor_CardButton::DrawHint() { DrawYellowHint(*this); }

void TDask_CartButton::Draw() {
    // The result is not needed because the click was already reported on the press, but the
    // pressed frame must still be ended, even for a button without a picture.
    EndPressedFrame();
    if (picture != -1) DrawFrame(true);
}

void TDask_CartButton::Update(Tzor_MenuHandler& manager) {
    if (!visible) return;
    Draw();
    const UiPoint o = Origin();
    // Everything below needs the pointer inside the button's rectangle, so the label disappears as
    // soon as it leaves.
    if (!ScreenRect().Holds(manager.pointerX, manager.pointerY)) return;
    RecordWhenOpaqueUnderPointer(manager);
    if (!caption.empty())
        Painter().DrawText(0, o.x + captionX, o.y + captionY + 30, 0, 0x0841, 0xFFE0, 100, 15, caption, false);
}

void TDask_CartButton::DrawHint() { DrawYellowHint(*this); }

// ---- giving way to another modal window ---------------------------------------------------------------

void Tzor_MessageForm::GiveWayToModal(Tzor_MenuHandler& manager) { manager.QueueHide(this); }

void Tzor_OKCancelForm::GiveWayToModal(Tzor_MenuHandler& manager) {
    // The hide is queued before the answer. If the Cancel callback asks again in this dialog,
    // BeginAsk removes that hide; in the other order the new question would be hidden.
    manager.QueueHide(this);
    CancelClick();
}

void TDask_OKCancelForm::GiveWayToModal(Tzor_MenuHandler& manager) {
    // The same order matters here, where AskWithId itself takes the queued hide back.
    manager.QueueHide(this);
    CancelClick();
}
