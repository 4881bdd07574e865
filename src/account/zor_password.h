#pragma once
// Two windows of the game stage that deal with the account's password and second password:
// the account-action confirmation (nine actions the server accepts only with both) and the password
// change. Each is one global made on demand (OpenDeleteRoleForm, OpenChgPasswdForm), registered and shown
// by focusing its first field. After sending, a window queues itself for freeing and clears its global;
// Cancel only hides it (and wipes its fields), and the next opening reuses it.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>
#include "base/hook.h"

#include "ui/zor_button.h"
#include "ui/zor_edit.h"
#include "ui/zor_menu.h"

class Tzor_DeleteRoleForm : public Tzor_Form {
public:
    enum Action : int32_t {
        DeleteCharacter = 1,
        LeaveSect = 2,
        ForgetLifeSkills = 3,
        SelfCastration = 4,
        LeaveMaster = 5,
        NpcService = 6,
        ChildToSystem = 7,
        MoveServer = 8,
        LeaveSectByItem = 9,
    };

    // What the windows that open actions 3 and 8 keep; they wire these (unset: nothing to send).
    struct ForgetSkills {
        uint8_t kind = 0;
        std::string skillCodes;
        std::vector<std::string> entries;
    };
    static Hook<ForgetSkills()> forgetSkillsSource;
    static Hook<void()> forgetSkillsDone;  // frees the forgetting window and clears its global

    // Fillers written into the fields after a send, so the typed passwords do not stay in the window.
    static constexpr const char* PasswordFiller = "QLANQLANQLAN";
    static constexpr const char* SecondPasswordFiller = "000000000000";

    Tzor_DeleteRoleForm();
    ~Tzor_DeleteRoleForm() override;

    void Draw() override;
    void SetVisible(bool on) override;

    void ShowFor(int32_t aAction);
    void Confirm();
    // The prompt of an action (action 9 shows that of action 2, whose request it sends).
    static std::string PromptOf(int32_t aAction);

    Tzor_PasswdEditor* passwordField = nullptr;
    Tzor_PasswdEditor* secondPasswordField = nullptr;
    Tzor_ModalButton* okButton = nullptr;
    Tzor_ModalButton* cancelButton = nullptr;
    std::string prompt;
    int32_t action = 0;

private:
    void LayOut(bool lower);
    bool lower_ = false;
};

class Tzor_ChgPasswdForm : public Tzor_Form {
public:
    Tzor_ChgPasswdForm();
    ~Tzor_ChgPasswdForm() override;

    void Draw() override;
    void SetVisible(bool on) override;

    void Open();
    void Confirm();

    Tzor_PasswdEditor* fields[4] = {};  // old, new, new again, second password
    Tzor_Button* okButton = nullptr;
    Tzor_ModalButton* cancelButton = nullptr;
};

// The window's global, made and registered when missing.
Tzor_DeleteRoleForm& OpenDeleteRoleForm(int32_t action);
Tzor_ChgPasswdForm& OpenChgPasswdForm();
