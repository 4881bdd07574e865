#include "account/zor_textinput.h"

#include "shell/global.h"
#include "ui/zor_menuhandler.h"

Tzor_TextInputForm::~Tzor_TextInputForm() { forget<Tzor_TextInputForm>(this); }

void Tzor_TextInputForm::Cancel() {
    if (auto* manager = find<Tzor_MenuHandler>()) manager->SetModal(false, this);
    if (numberMode) {
        NumberCallback callback = numberCallback;
        if (callback) callback(false, -1);
    } else {
        TextCallback callback = textCallback;
        if (callback) callback(false, std::string());
    }
}

TDask_TextInputForm::~TDask_TextInputForm() { forget<TDask_TextInputForm>(this); }

void TDask_TextInputForm::CancelClick() {
    if (closed_) return;
    // Closed before the answer, unlike OK's order of old: a callback that opens another modal window (a
    // message, say) would otherwise come back here through the hand-over without end, and the close
    // after it would end that window's modal state.
    Close();
    if (numberMode) {
        NumberCallback callback = numberCallback;
        if (callback) callback(false, -1);
    } else {
        TextCallback callback = textCallback;
        if (callback) callback(false, std::string());
    }
}

void TDask_TextInputForm::Close() {
    if (closed_) return;
    closed_ = true;
    forget<TDask_TextInputForm>(this);
    if (auto* manager = find<Tzor_MenuHandler>()) {
        manager->SetModal(false, this);
        manager->RemoveForm(this);
        manager->QueueFree(this);
    }
}

Tfyx_TextInputForm::~Tfyx_TextInputForm() { forget<Tfyx_TextInputForm>(this); }
