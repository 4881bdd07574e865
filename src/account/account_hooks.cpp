#include "account/account_hooks.h"

#include "base/texthelpers.h"
#include "ui/zor_edit.h"

AccountHooks& TheAccountHooks() {
    static AccountHooks hooks;
    return hooks;
}

void WipeText(std::string& text) {
    volatile char* p = text.data();
    for (size_t i = 0; i < text.size(); ++i) p[i] = 0;
    text.clear();
}

void WipeEditor(Tzor_Editor& editor) {
    WipeText(editor.stored);
    WipeText(editor.shown);
    WipeText(editor.pending);
    if (auto* masked = dynamic_cast<Tzor_PasswdEditor*>(&editor)) WipeText(masked->masked);
    editor.Clear();
}

std::string UpperText(const std::string& text) { return UpperCaseAscii(text); }

bool IsPrintableText(const std::string& text) {
    if (text.empty()) return false;
    size_t i = 0;
    while (i < text.size()) {
        const auto b = static_cast<uint8_t>(text[i]);
        if (b >= 0x80) {
            i += 2;
        } else if (b <= 0x20) {
            return false;
        } else {
            ++i;
        }
    }
    return true;
}
