#pragma once
// The shared modal dialogs through which every feature asks the player something, and the small button
// classes of the same module. Each dialog is one global made by CreateSharedDialogs (app/shared_dialogs.h)
// and kept registered, hidden, for the whole run. An ask shows the dialog modally and returns at once; the
// answer comes through the callback, the answer (true for OK) first.
//
//   the<Tzor_OKCancelForm>().AskWithId(7, "确定吗?"_gbk, [](bool ok, int32_t id) { ... });
//
// Asking again while the same dialog is still open first answers the earlier question with Cancel through
// its own callback and id or key, then shows the new one, still modal. When another window takes the
// modal state, the window manager hides the dialog and answers it with Cancel (the message box is only
// hidden).
#include <cstdint>
#include <functional>
#include <string>

#include "base/hook.h"
#include "ui/zor_button.h"
#include "ui/zor_menu.h"

// Where a prompt starts: centred in the 160-pixel text area 18 pixels from the left when it is shorter
// than 20 bytes, else at its left edge; 24 pixels from the top.
UiPoint PromptPlace(const std::string& prompt);

class Tzor_MessageForm : public Tzor_Form {
public:
    // Only hidden: a message asks nothing.
    void GiveWayToModal(Tzor_MenuHandler& manager) override;
    using Callback = std::function<void()>;

    Tzor_MessageForm();
    ~Tzor_MessageForm() override;

    void Draw() override;

    // Shows the box modally at the next queue pass.
    void ShowMessage(const std::string& text);
    // The same; the callback runs when the box is closed with OK.
    void ShowMessageThen(const std::string& text, Callback callback);
    // The OK button's handler, once its pressed frame has shown: hides the box, ends the modal state,
    // clears the keyboard focus, then runs the callback.
    void Close();

    int32_t promptWidth = 20;
    Tzor_DoCloseButton* okButton = nullptr;
    Callback closeCallback;
};

class Tzor_OKCancelForm : public Tzor_Form {
public:
    using IdCallback = std::function<void(bool ok, int32_t id)>;
    using KeyCallback = std::function<void(bool ok, const std::string& key)>;

    Tzor_OKCancelForm();
    ~Tzor_OKCancelForm() override;

    void Draw() override;

    void AskWithId(int32_t aId, const std::string& aPrompt, IdCallback callback);
    void AskWithKey(const std::string& aKey, const std::string& aPrompt, KeyCallback callback);
    // OK answers true, unless a mini-game is running: then the notice "请先离开小游戏" and false.
    void OKClick();
    // Answers false with the id, or with an empty key.
    void CancelClick();
    // Hidden and answered with Cancel.
    void GiveWayToModal(Tzor_MenuHandler& manager) override;

    static constexpr uint8_t KeyAnswer = 0;
    static constexpr uint8_t IdAnswer = 1;

    int32_t promptWidth = 20;
    std::string prompt;
    uint16_t promptColor = 0x0841;
    uint16_t promptBackColor = 0;
    uint8_t answerKind = IdAnswer;
    int32_t requestId = 0;
    std::string key;
    Tzor_ModalButton* okButton = nullptr;
    Tzor_ModalButton* cancelButton = nullptr;
    IdCallback idCallback;
    KeyCallback keyCallback;

private:
    void BeginAsk(const std::string& aPrompt);
    void Answer(bool ok, bool cancelled);
};

// A yes/no question by id that can answer Cancel by itself when its countdown runs out.
class TDask_OKCancelForm : public Tzor_Form {
public:
    using IdCallback = std::function<void(bool ok, int32_t id)>;

    TDask_OKCancelForm();
    ~TDask_OKCancelForm() override;

    void Draw() override;
    // Counts the seconds down from the time of the question (not by frames); at 0 it presses Cancel.
    void Update(Tzor_MenuHandler& manager) override;

    // seconds 0: no countdown.
    void AskWithId(int32_t aId, const std::string& aPrompt, IdCallback callback, int32_t seconds);
    void OKClick();
    void CancelClick();
    // Hidden and answered with Cancel.
    void GiveWayToModal(Tzor_MenuHandler& manager) override;

    int32_t promptWidth = 20;
    std::string prompt;
    uint16_t promptColor = 0x0841;
    uint16_t promptBackColor = 0;
    int32_t requestId = 0;
    Tzor_ModalButton* okButton = nullptr;
    Tzor_ModalButton* cancelButton = nullptr;
    IdCallback idCallback;
    bool showCountdown = false;
    int32_t remainingSeconds = 0;
    uint32_t countedSeconds = 0;
    int32_t initialSeconds = 0;
    uint32_t startTime = 0;

private:
    void Answer(bool ok);
};

// The close button of many windows: pointer 9; once the pressed frame has shown it hides its window,
// except the list window, which hides itself. (The martial-arts learning window, which also hides
// itself, draws its own close box and has none of these.)
class Tzor_CloseButton : public Tzor_Button {
public:
    explicit Tzor_CloseButton(Tzor_GrBasic* parent);
    void Draw() override;
};

// A skill card: a press reports only the id; the hint shows in a yellow box.
class Tzor_CardButton : public Tzor_Button {
public:
    using Tzor_Button::Tzor_Button;
    void MouseDown(uint8_t shift, int32_t x, int32_t y) override;
    void DrawHint() override;

    Hook<void(int32_t id)> OnCardClick{"Tzor_CardButton.OnCardClick"};
};

// A panel button: click and id events on the press, its caption as a yellow label below it while the
// pointer is on it, its hint in a yellow box.
class TDask_CartButton : public Tzor_Button {
public:
    using Tzor_Button::Tzor_Button;
    void Draw() override;
    void Update(Tzor_MenuHandler& manager) override;
    void DrawHint() override;
};

// The yellow hint box under a control's top-left corner, 8 pixels per byte of the hint.
void DrawYellowHint(const Tzor_GrBasic& control);
