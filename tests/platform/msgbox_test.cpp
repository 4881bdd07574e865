// Headless message boxes.
#include "platform/msgbox.h"

#include <gtest/gtest.h>

#include "platform/codepage.h"

namespace {

using platform::MessageAnswer;
using platform::MessageButtons;

TEST(MessageBox, HeadlessBoxesAnswerWhatTheTestSet) {
    // The chosen answer outlives a single box, so it is reset here and again at the end.
    platform::ResetMessageBoxAnswer();
    EXPECT_EQ(platform::ShowMessageBox("t", "c", MessageButtons::YesNo), MessageAnswer::Yes);
    EXPECT_EQ(platform::ShowMessageBox("t", "c", MessageButtons::OkCancel), MessageAnswer::Ok);
    // An answer the box has no button for is turned into one it has: No becomes Cancel for
    // OkCancel and Ok for a lone Ok button.
    platform::SetMessageBoxAnswer(MessageAnswer::No);
    EXPECT_EQ(platform::ShowMessageBox("t", "c", MessageButtons::YesNo), MessageAnswer::No);
    EXPECT_EQ(platform::ShowMessageBox("t", "c", MessageButtons::OkCancel), MessageAnswer::Cancel);
    EXPECT_EQ(platform::ShowMessageBox("t", "c", MessageButtons::Ok), MessageAnswer::Ok);
    platform::SetMessageBoxAnswer(MessageAnswer::Ok);
    EXPECT_EQ(platform::ShowMessageBox("t", "c", MessageButtons::YesNo), MessageAnswer::Yes);
    platform::ResetMessageBoxAnswer();
}

TEST(MessageBox, TheHookSeesEveryBoxAsGbk) {
    std::string text, caption;
    platform::SetMessageBoxHook([&](const std::string& t, const std::string& c) {
        text = t;
        caption = c;
    });
    // Earlier tests may have shown boxes already, so only the difference is checked.
    const int before = platform::MessageBoxCount();
    // The last argument names the text's code page, 950 here; the hook must still receive the
    // character in GBK.
    platform::ShowMessageBox(platform::ConvertCodePage("書", 65001, 950), "x", MessageButtons::Ok, 950);
    EXPECT_EQ(text, platform::Utf8ToGbk("書"));
    EXPECT_EQ(caption, "x");
    platform::ShowMessageBox(platform::Utf8ToGbk("网路传输中断"), "", MessageButtons::Ok);
    EXPECT_EQ(text, platform::Utf8ToGbk("网路传输中断"));
    EXPECT_EQ(platform::MessageBoxCount(), before + 2);
    // The hook refers to this test's local strings, so it is removed before they go.
    platform::SetMessageBoxHook(nullptr);
}

}  // namespace
