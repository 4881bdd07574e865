#pragma once
// The login stage's two windows: the login window (account, password, OK, Reset, Exit) and the
// first-login password window, in which an account whose login answer asks for it sets a new password
// and the second password ("暗码"), each typed twice.
//
// The stage controller makes both when the login stage begins (the login window shown, the other hidden)
// and frees both when it ends; they reach it through TheAccountHooks(). Typed passwords are shown masked
// and wiped from the windows once handed on, on Reset and when a window is hidden.
#include <cstdint>
#include <string>

#include "ui/zor_button.h"
#include "ui/zor_edit.h"
#include "ui/zor_menu.h"

class Tzor_LoginForm : public Tzor_Form {
public:
    bool DrawsThroughPainterOnly() const override { return OnlyKind<Tzor_LoginForm>(*this); }
    Tzor_LoginForm();
    ~Tzor_LoginForm() override;

    void Draw() override;
    // Hiding wipes the password field.
    void SetVisible(bool on) override;

    // The login attempt: the checks, then the first attempt connects and later ones log in again.
    void Login();
    // After a refusal with result 2 (no such account) the launcher's account comes back; the password is
    // wiped; the focus goes to the account field.
    void Reset();
    // Reset, then a new attempt may start: the callback of every refusal box of this window and of the
    // stage controller's login refusals.
    void ResetAndUnlock();
    void SetAccount(const std::string& text);
    // Link down, then the program closes.
    void ExitClick();
    // The field a player types into first: the password when an account is filled in, else the account.
    Tzor_Editor* FirstField();

    uint8_t busy = 0;
    Tzor_Button* okButton = nullptr;
    Tzor_Button* resetButton = nullptr;
    Tzor_DoCloseButton* exitButton = nullptr;
    uint8_t lastResult = 0;  // written by the stage controller on a refused login answer
    Tzor_Editor* accountField = nullptr;
    Tzor_PasswdEditor* passwordField = nullptr;
    int32_t attempts = 0;

private:
    void Refuse(const std::string& text);
};

class Tzor_DarkCodeForm : public Tzor_Form {
public:
    static constexpr uint32_t ErrorShowMs = 2000;
    static constexpr int32_t ErrorWidth = 400, ErrorHeight = 110;

    Tzor_DarkCodeForm();
    ~Tzor_DarkCodeForm() override;

    // While an error picture shows, only it is drawn (centred); otherwise the background.
    void Draw() override;
    // Under the pointer where the picture on display is opaque; the children only while no error shows.
    void Update(Tzor_MenuHandler& manager) override;
    // Hiding wipes the four fields.
    void SetVisible(bool on) override;

    // Checks the two pairs and sends both once (message 88).
    void Confirm();
    // Not empty; every byte of 0x80 or above starts a two-byte character; every other byte above 0x20.
    static bool IsValidPassword(const std::string& text);
    // The error picture name of the first failing test of the four texts, empty when all pass.
    static const char* FirstError(const std::string& password, const std::string& repeat, const std::string& second,
                                  const std::string& secondRepeat);

    uint8_t sent = 0;
    uint8_t errorShown = 0;
    uint32_t errorTime = 0;
    int32_t errorPicture = -1;
    Tzor_PasswdEditor* fields[4] = {};
    Tzor_Button* okButton = nullptr;
};

// A password field of the login windows: masked, at most 10 bytes, 12x24 cells, yellow on black.
void SetUpLoginField(Tzor_Editor& field, int32_t left, int32_t top, int32_t width, int32_t height);
// The picture of a name, or of its simplified-script form ("s" appended, or the given name) when the
// display is in simplified script.
int32_t ScriptPicture(const char* name, const char* simplified = nullptr);
