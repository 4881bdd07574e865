#include "hud/zor_controlform.h"

#include "text/dirtyword.h"

#include <utility>

#include "base/frametick.h"
#include "base/global.h"

void Tzor_SysButton::Toggle() {
    state = state ? 0 : 1;
    changedAt = FrameTick;
}

void Tzor_TagButton::SetCommandCode(int32_t code) { commandCode = code < 0 ? -1 : code; }

Tzor_ControlForm::~Tzor_ControlForm() { forget<Tzor_ControlForm>(this); }

void Tzor_ControlForm::TogglePanelHeight() { heightState = heightState ? 0 : 1; }

void Tzor_ControlForm::ToggleShortcutRows() { shortcutRowsState = shortcutRowsState ? 0 : 1; }

void Tzor_ControlForm::CyclePanelLayout() { layoutState = layoutState >= 2 ? 0 : layoutState + 1; }

void Tzor_ControlForm::SetChatChannel(uint8_t channel, std::string caption) {
    chatChannel = channel;
    chatChannelCaption = std::move(caption);
}

std::string Tzor_ControlForm::FilterDirtyWords(const std::string& text, const std::string& upperText) {
    const auto* words = find<DGL_DirtyWord>();
    if (!words) return text;
    std::string out = text;
    for (const auto& w : words->Words()) {
        if (w.word.empty()) continue;
        for (const std::string* hay : {&text, &upperText}) {
            for (size_t at = hay->find(w.word); at != std::string::npos && at + w.word.size() <= out.size();
                 at = hay->find(w.word, at + w.word.size()))
                out.replace(at, w.word.size(), w.word.size(), '*');
        }
    }
    return out;
}
