#pragma once
// The shared input dialogs. What the window manager needs of them: the plain input dialog and the
// suggestion input dialog answer Cancel when another window takes the modal state from them.
#include <cstdint>
#include <functional>
#include <string>

#include "ui/zor_menu.h"

class Tzor_TextInputForm : public Tzor_Form {
public:
    using NumberCallback = std::function<void(bool ok, int32_t number)>;
    using TextCallback = std::function<void(bool ok, const std::string& text)>;
    using TaggedNumberCallback = std::function<void(bool ok, int32_t number, int32_t tag)>;
    using TaggedTextCallback = std::function<void(bool ok, const std::string& text, int32_t tag)>;

    ~Tzor_TextInputForm() override;

    // Ends the modal state and answers (false, -1) for a number or (false, "") for a text through the
    // plain callback of the mode; the tagged callbacks are not called.
    void Cancel();
    // Hidden and answered with Cancel.
    void GiveWayToModal(Tzor_MenuHandler& manager) override;

    bool numberMode = false;  // the editor takes digits only
    int32_t tag = 0;
    std::string prompt;
    NumberCallback numberCallback;
    TextCallback textCallback;
    TaggedNumberCallback taggedNumberCallback;
    TaggedTextCallback taggedTextCallback;
};

// Made per use and freed when it closes; the window manager's modal hand-over answers it with Cancel.
class TDask_TextInputForm : public Tzor_Form {
public:
    using NumberCallback = std::function<void(bool ok, int32_t number)>;
    using TextCallback = std::function<void(bool ok, const std::string& text)>;

    ~TDask_TextInputForm() override;

    // Once only: closes, then answers (false, "") (or (false, -1) in number mode).
    void CancelClick();
    // Answers Cancel, which closes it.
    void GiveWayToModal(Tzor_MenuHandler& manager) override;
    // Once only: ends the modal state, leaves the window manager, clears the global and is freed at the
    // next queue pass (it is usually called from one of its own handlers).
    void Close();

    bool numberMode = false;
    NumberCallback numberCallback;
    TextCallback textCallback;

private:
    bool closed_ = false;
};

// The text input dialog with a friend and organisation picker; one instance made at start-up.
class Tfyx_TextInputForm : public Tzor_Form {
public:
    ~Tfyx_TextInputForm() override;
};
