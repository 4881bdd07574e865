/*
 * Answers message boxes without opening a window or waiting. Each call counts the box, hands it to
 * the hook, prints it to stderr and then picks a button from the stored answer. Answer, hook and
 * count live in one static State, so a set answer holds for later boxes until it is replaced or
 * reset.
 */
#include "platform/msgbox.h"

#include <cstdio>
#include <optional>

#include "platform/codepage.h"

namespace platform {
namespace {

struct State {
    std::optional<MessageAnswer> answer;
    std::function<void(const std::string&, const std::string&)> hook;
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

}  // namespace

MessageAnswer ShowMessageBox(std::string_view text, std::string_view caption, MessageButtons buttons, int codePage) {
    State& s = TheState();
    ++s.count;
    // The hook runs before the answer is looked at, so an answer it sets already applies to this
    // box.
    if (s.hook) s.hook(ConvertCodePage(text, codePage, 936), ConvertCodePage(caption, codePage, 936));
    const std::string utf8Text = ConvertCodePage(text, codePage, 65001);
    const std::string utf8Caption = ConvertCodePage(caption, codePage, 65001);
    std::fprintf(stderr, "[message box] %s: %s\n", utf8Caption.c_str(), utf8Text.c_str());
    if (!s.answer) return First(buttons);
    // The stored answer only chooses between the two buttons: on an OkCancel box, Yes gives Ok and
    // No gives Cancel.
    return Affirmative(*s.answer) ? First(buttons) : Second(buttons);
}

void SetMessageBoxAnswer(MessageAnswer answer) { TheState().answer = answer; }
void ResetMessageBoxAnswer() { TheState().answer.reset(); }
void SetMessageBoxHook(std::function<void(const std::string&, const std::string&)> hook) { TheState().hook = std::move(hook); }
int MessageBoxCount() { return TheState().count; }

}  // namespace platform
