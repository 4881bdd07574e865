#pragma once
// Message boxes: the caption and text go to stderr as UTF-8 and to the hook, and the box answers at once
// with the answer a test set (the first button when none was set).
#include <functional>
#include <string>
#include <string_view>

namespace platform {

enum class MessageButtons { Ok, OkCancel, YesNo };
// The numbers of the system's own answers.
enum class MessageAnswer { Ok = 1, Cancel = 2, Yes = 6, No = 7 };

// text and caption in the given code page (936 GBK, 950 Big5, 65001 UTF-8).
MessageAnswer ShowMessageBox(std::string_view text, std::string_view caption, MessageButtons buttons,
                             int codePage = 936);

// The answer of headless boxes: an affirmative answer (Ok or Yes) presses the first button, any other
// the second (Ok alone is always answered Ok).
void SetMessageBoxAnswer(MessageAnswer answer);
void ResetMessageBoxAnswer();
// Called with the text and caption as GBK for every box shown, so the game can log it.
void SetMessageBoxHook(std::function<void(const std::string& textGbk, const std::string& captionGbk)> hook);
// How many boxes were shown since start (for tests).
int MessageBoxCount();

}  // namespace platform
