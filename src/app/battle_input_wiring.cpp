// The battle input's wiring: the shared text-input dialog that the staff's target-id input reads. The
// other slots of the pointer and key handling belong to features still to come (see unwired.txt).
#include <string>

#include "account/zor_textinput.h"
#include "base/global.h"
#include "battle/kesh.h"
#include "battle/kesh_fight.h"
#include "battle/targeting.h"
#include "ui/zor_edit.h"

namespace {

// The answer being handed to the battle while the dialog closes (its editor is wiped then).
std::string& AnsweredText() {
    static std::string text;
    return text;
}
bool& Answering() {
    static bool on = false;
    return on;
}

void AskTargetId(const std::string& prompt) {
    auto* dialog = find<Tzor_TextInputForm>();
    if (!dialog) return;
    dialog->AskText(prompt, [](bool ok, const std::string& text) {
        TKesh_Fight* fight = find<TKesh_Fight>();
        if (!fight || fight->watchedId != 1) return;
        if (!ok) {
            fight->watchedId = 0;
            return;
        }
        // The answer is the id typed: the battle reads it as at its next key.
        AnsweredText() = text;
        Answering() = true;
        BattleScreen().BattleInputTargetId(0);
        Answering() = false;
        AnsweredText().clear();
    });
}

std::string DialogText() {
    if (Answering()) return AnsweredText();
    const auto* dialog = find<Tzor_TextInputForm>();
    return dialog && dialog->editor ? dialog->editor->Text() : std::string();
}

void SetDialogText(const std::string& text) {
    if (Answering()) AnsweredText() = text;
    auto* dialog = find<Tzor_TextInputForm>();
    if (dialog && dialog->editor) dialog->editor->SetText(text);
}

}  // namespace

void WireBattleInput() {
    BattleInputHooks& input = TheBattleInputHooks();
    input.askText = AskTargetId;
    input.dialogText = DialogText;
    input.setDialogText = SetDialogText;
}

void UnwireBattleInput() {
    BattleInputHooks& input = TheBattleInputHooks();
    input.askText = nullptr;
    input.dialogText = nullptr;
    input.setDialogText = nullptr;
}
