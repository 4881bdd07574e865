#include "platform/msgbox.h"

#include <SDL.h>

#include <cstdio>
#include <optional>

#include "platform/codepage.h"

namespace platform {
namespace {

struct State {
    std::optional<MessageAnswer> answer;
    std::function<void(const std::string&, const std::string&)> hook;
    bool windowed = false;
    int count = 0;
};

State& TheState() {
    static State s;
    return s;
}

bool Affirmative(MessageAnswer a) { return a == MessageAnswer::Ok || a == MessageAnswer::Yes; }

MessageAnswer First(MessageButtons b) { return b == MessageButtons::YesNo ? MessageAnswer::Yes : MessageAnswer::Ok; }
MessageAnswer Second(MessageButtons b) {
    return b == MessageButtons::YesNo ? MessageAnswer::No : b == MessageButtons::OkCancel ? MessageAnswer::Cancel : MessageAnswer::Ok;
}

std::optional<MessageAnswer> ShowWindowed(const std::string& text, const std::string& caption, MessageButtons buttons) {
    SDL_MessageBoxButtonData data[2] = {};
    int n = 1;
    data[0] = {SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT, static_cast<int>(First(buttons)),
               buttons == MessageButtons::YesNo ? "Yes" : "OK"};
    if (buttons != MessageButtons::Ok) {
        data[1] = {SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT, static_cast<int>(Second(buttons)),
                   buttons == MessageButtons::YesNo ? "No" : "Cancel"};
        n = 2;
    }
    SDL_MessageBoxData box{};
    box.flags = SDL_MESSAGEBOX_INFORMATION;
    box.title = caption.c_str();
    box.message = text.c_str();
    box.numbuttons = n;
    box.buttons = data;
    int pressed = -1;
    if (SDL_ShowMessageBox(&box, &pressed) != 0 || pressed < 0) return std::nullopt;
    return static_cast<MessageAnswer>(pressed);
}

}  // namespace

MessageAnswer ShowMessageBox(std::string_view text, std::string_view caption, MessageButtons buttons, int codePage) {
    State& s = TheState();
    ++s.count;
    if (s.hook) s.hook(ConvertCodePage(text, codePage, 936), ConvertCodePage(caption, codePage, 936));
    const std::string utf8Text = ConvertCodePage(text, codePage, 65001);
    const std::string utf8Caption = ConvertCodePage(caption, codePage, 65001);
    if (s.windowed) {
        if (auto a = ShowWindowed(utf8Text, utf8Caption, buttons)) return *a;
    }
    std::fprintf(stderr, "[message box] %s: %s\n", utf8Caption.c_str(), utf8Text.c_str());
    if (!s.answer) return First(buttons);
    return Affirmative(*s.answer) ? First(buttons) : Second(buttons);
}

void SetMessageBoxAnswer(MessageAnswer answer) { TheState().answer = answer; }
void ResetMessageBoxAnswer() { TheState().answer.reset(); }
void SetMessageBoxHook(std::function<void(const std::string&, const std::string&)> hook) { TheState().hook = std::move(hook); }
void UseWindowedMessageBoxes(bool on) { TheState().windowed = on; }
int MessageBoxCount() { return TheState().count; }

}  // namespace platform
