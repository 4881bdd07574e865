#include "account/zor_textinput.h"

#include "base/global.h"
#include "ui/zor_menuhandler.h"

namespace {

// The plain callback of the dialog's mode, through a copy: a callback that asks again replaces it.
template <class Form> void AnswerCancel(const Form& form) {
    if (form.numberMode) {
        auto callback = form.numberCallback;
        if (callback) callback(false, -1);
    } else {
        auto callback = form.textCallback;
        if (callback) callback(false, std::string());
    }
}

}  // namespace

Tzor_TextInputForm::~Tzor_TextInputForm() { forget<Tzor_TextInputForm>(this); }

void Tzor_TextInputForm::Cancel() {
    if (auto* manager = find<Tzor_MenuHandler>()) manager->SetModal(false, this);
    AnswerCancel(*this);
}

TDask_TextInputForm::~TDask_TextInputForm() { forget<TDask_TextInputForm>(this); }

void TDask_TextInputForm::CancelClick() {
    if (closed_) return;
    // Closed before the answer, unlike OK's order of old: a callback that opens another modal window (a
    // message, say) would otherwise come back here through the hand-over without end, and the close
    // after it would end that window's modal state.
    Close();
    AnswerCancel(*this);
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

void Tzor_TextInputForm::GiveWayToModal(Tzor_MenuHandler& manager) {
    manager.QueueHide(this);
    Cancel();
}

void TDask_TextInputForm::GiveWayToModal(Tzor_MenuHandler&) { CancelClick(); }
