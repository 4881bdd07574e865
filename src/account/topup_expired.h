#pragma once
// The login stage's top-up for an expired account: the saved-card window routes a prepaid card by its
// two-letter prefix (a choice of top-up mode in the list window, a bonus-item choice, the top-up of
// another account, or a direct top-up); the bonus-item window; the other-account window.
//
// The direct card top-up of the login stage has no request this client can send. Every road that would
// use it says so ("此储值方式暂不开放") and leaves the player where a card can be typed again or the game
// left; none sets the waiting-for-answer flag, so no time-out ends the game behind the player's back.
#include <cstdint>
#include <string>

#include "base/hook.h"
#include "ui/zor_button.h"
#include "ui/zor_edit.h"
#include "ui/zor_menu.h"

struct ExpiredCardHooks {
    // Clears the stage controller's waiting-for-answer flag (the saved-card window's opening).
    Hook<void()> clearWaiting{"ExpiredCardHooks.clearWaiting"};
};
ExpiredCardHooks& TheExpiredCardHooks();

// Where a card goes, from the card number and password as typed.
struct CardRoute {
    enum Kind : uint8_t { Direct, ModeChoice, Bonus, OtherAccount } kind = Direct;
    uint8_t listSubKind = 0;  // 135 for "GF", 134 for "GD" up to 253100
    std::string card;         // the normalised card: two letters, then at least eight digits
    std::string number10, password10;  // the first 10 bytes of each, padded with blanks
};
CardRoute RouteCard(const std::string& number, const std::string& password);

class Tzor_SaveMonthCardForm : public Tzor_Form {
public:
    Tzor_SaveMonthCardForm();
    ~Tzor_SaveMonthCardForm() override;
    void Draw() override;
    void SetVisible(bool on) override;

    void Open();
    void Confirm();
    void Cancel();

    Tzor_Editor* cardField = nullptr;
    Tzor_PasswdEditor* passwordField = nullptr;
    Tzor_ModalButton* okButton = nullptr;
    Tzor_ModalButton* cancelButton = nullptr;

private:
    void FreeSelf();
};

class Tzor_ShoesOrDrug : public Tzor_Form {
public:
    Tzor_ShoesOrDrug();
    ~Tzor_ShoesOrDrug() override;
    void Draw() override;
    void Update(Tzor_MenuHandler& manager) override;
    void MouseDown(uint8_t shift, int32_t x, int32_t y) override;

    void Show(const std::string& number, const std::string& password, uint8_t aKind);
    void Choose();
    void Cancel();
    // Row r (1, 2) from the window's corner.
    UiRect RowRect(int32_t r) const;
    const std::string& RowText(int32_t r) const;

    std::string cardNumber, cardPassword;
    uint8_t kind = 1;
    int32_t selectedRow = 1;
    int32_t hoveredRow = 0;
    Tzor_ModalButton* okButton = nullptr;
    Tzor_ModalButton* cancelButton = nullptr;

private:
    void WipeCard();
};

class Tzor_MonthCardForm2 : public Tzor_Form {
public:
    Tzor_MonthCardForm2();
    ~Tzor_MonthCardForm2() override;
    void Draw() override;
    void SetVisible(bool on) override;

    // Empties both fields and the handed-over card, focuses the account field.
    void Open();
    void HandOver(const std::string& card, const std::string& password10);
    void Confirm();
    void Cancel();

    Tzor_Editor* accountField = nullptr;
    Tzor_PasswdEditor* passwordField = nullptr;
    Tzor_ModalButton* okButton = nullptr;
    Tzor_ModalButton* cancelButton = nullptr;
    std::string cardNumber, cardPassword;

private:
    void WipeAll();
};

// The server reported the account expired in the login stage: the saved-card window, made when missing.
void OpenSavedCardWindow();
// The login stage's windows go: a list closed later brings no card window back.
void EndExpiredCardRoad();
