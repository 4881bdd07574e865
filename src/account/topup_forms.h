#pragma once
// The game stage's top-up windows: the choice between a point card and payment by QR code, the
// point-card window, the QR window (Alipay or WeChat) and the stored-value window of servers 301..400
// with its card sellers' pages. Card numbers show as typed and card passwords masked; both are wiped
// from the editors on OK and on every close, and never logged.
#include <array>
#include <cstdint>
#include <string>

#include "base/hook.h"
#include "ui/uipaint.h"
#include "ui/zor_button.h"
#include "ui/zor_edit.h"
#include "ui/zor_menu.h"

class Tzor_CloseButton;

// What the top-up windows reach above their layer; app/ wires them.
struct TopUpHooks {
    // The batch top-up window of the assistant panel is shown or busy topping up.
    Hook<bool()> batchTopUpBusy{"TopUpHooks.batchTopUpBusy"};
    // Hands a seller's page to the system browser; false when it could not.
    Hook<bool(const std::string& url)> openPage{"TopUpHooks.openPage"};
    // The QR window's retry: the manager encodes and converts its pictures again.
    Hook<void()> retryQrPictures{"TopUpHooks.retryQrPictures"};
};
TopUpHooks& TheTopUpHooks();

// The top-up switch word of the character data: 2 Alipay, 4 WeChat, 8 stored-value window, 16 ATM
// pages, 32 MyCard pages. Off without a character.
uint16_t TopUpSwitches();
bool TopUpSwitchOn(uint16_t bit);
// The account's points held by the character (0 without one).
int32_t TopUpPoints();

// The refresh stopwatch shared by the stored-value and QR windows, and the QR retry stopwatch; both
// count on the frame tick and start with the module.
namespace topup {
constexpr uint32_t RefreshMs = 5000;
// Refresh of a window whose own first-refresh flag is passed: sends [193][5] when the flag is set or
// 5 s have passed since the last refresh (flag cleared, stopwatch restarted); else the notice.
void Refresh(uint8_t& refreshAllowed);
// True at most once per 5 s (the QR window's retry pace).
bool RetryDue();
// Starts both stopwatches afresh (the module's start-up; tests).
void RestartStopwatches();
// A card number and password of 10..20 bytes each.
bool CardTextsValid(const std::string& number, const std::string& password);
}  // namespace topup

// Background "add002" at the window, and its columns 180..259 again at screen x 480 (the wide panel).
void DrawTopUpPanel(int32_t picture, int32_t left, int32_t top, bool strip);

class Tzor_UsePointCardForm : public Tzor_Form {
public:
    Tzor_UsePointCardForm();
    ~Tzor_UsePointCardForm() override;
    void Draw() override;
    void SetVisible(bool on) override;

    void Open();
    void UseCard();
    void Close();

    Tzor_Editor* cardField = nullptr;
    Tzor_PasswdEditor* passwordField = nullptr;
    Tzor_ModalButton* okButton = nullptr;
    Tzor_Button* cancelButton = nullptr;
};

class Tzor_MonthCardForm : public Tzor_Form {
public:
    static constexpr int32_t OptionCount = 5;
    Tzor_MonthCardForm();
    ~Tzor_MonthCardForm() override;
    void Draw() override;
    void Update(Tzor_MenuHandler& manager) override;
    void MouseDown(uint8_t shift, int32_t x, int32_t y) override;
    void SetVisible(bool on) override;

    void FocusFirstOption();
    void Refresh();
    // Opens the seller's page of option 1..5 in the system browser (the ATM switch first, for every
    // option; then the page must be set).
    void OpenPage(int32_t option);
    void UseCard();
    void Close();

    Tzor_Button* refreshButton = nullptr;
    uint8_t refreshAllowed = 1;
    Tzor_ModalButton2* atmButton = nullptr;
    Tzor_ModalButton* closeButton = nullptr;
    Tzor_ModalButton2* myCardButton = nullptr;
    int32_t hoveredOption = -1;  // 0-based, -1 none
    std::array<UiPoint, OptionCount> optionPoints{};
    std::array<UiRect, OptionCount> optionRects{};
    Tzor_Editor* cardField = nullptr;
    Tzor_PasswdEditor* passwordField = nullptr;
    Tzor_ModalButton* okButton = nullptr;
    Tzor_Button* cancelButton = nullptr;

private:
    // A click on the text of option 1..5: its switch, then the page.
    void ClickOption(int32_t option);
};

class Tzor_SelectRechargeForm : public Tzor_Form {
public:
    Tzor_SelectRechargeForm();
    ~Tzor_SelectRechargeForm() override;
    void Draw() override;

    void Open();
    void ChoosePointCard();
    void ChooseQr(int32_t kind);

    Tzor_ModalButton* pointCardButton = nullptr;
    Tzor_ModalButton* alipayButton = nullptr;
    Tzor_ModalButton* weChatButton = nullptr;
};

class Tzor_PhoneRechargeForm : public Tzor_Form {
public:
    Tzor_PhoneRechargeForm();
    ~Tzor_PhoneRechargeForm() override;
    void Draw() override;

    void Open();
    void Refresh();
    // Ends the modal state and frees the window on the next queue pass; its global is cleared now.
    void CloseWindow();

    Tzor_CloseButton* closeButton = nullptr;
    Tzor_Button* refreshButton = nullptr;
    uint8_t refreshAllowed = 1;
    uint8_t kind = 2;  // 2 Alipay, 4 WeChat
};

// The server number of the character data (0 without a character).
int32_t TopUpServerNumber();
// The command panel's top-up command: on servers 301..400 the stored-value window when switch 8 is on
// (else the "not open" notice), elsewhere the choice window.
void RunTopUpCommand();
// The money button's card choice: the stored-value window, shown with its first option unless visible.
void OpenMonthCardWindow();
