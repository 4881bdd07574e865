#pragma once
// The real-name registration of the play-time limit for minors ("网络游戏防沉迷登记系统"): opened
// modally in the login stage by the login answer's result 7; the player types the legal name and the
// 18-character identity number (shown masked); the window refuses malformed numbers and minors itself and
// sends the registration. The server's verdict comes as a further login answer.
#include <string>

#include "ui/zor_button.h"
#include "ui/zor_edit.h"
#include "ui/zor_menu.h"

class Tzor_MonthCardForm3 : public Tzor_Form {
public:
    Tzor_MonthCardForm3();
    ~Tzor_MonthCardForm3() override;

    void Draw() override;
    // Hiding wipes both fields.
    void SetVisible(bool on) override;

    // Empties both fields, focuses the name field and makes the window modal.
    void Open();
    void Submit();
    // The server accepted: fields emptied, modal state ended, window hidden.
    void CloseAccepted();
    // The registration request: [1][1] + name + number, each with a 16-bit length, blanks removed and
    // lower-cased.
    static std::string BuildRequest(const std::string& name, const std::string& number);

    Tzor_Editor* nameField = nullptr;
    Tzor_PasswdEditor* numberField = nullptr;
    Tzor_ModalButton* submitButton = nullptr;
    Tzor_Button* reenterButton = nullptr;

private:
    void Refuse(const std::string& text, bool endsGame);
};

// Makes the window when missing, registers it and opens it.
void ShowRealNameWindow();
// Closes it after the server's acceptance and frees it (its global is cleared).
void CloseRealNameWindow();
