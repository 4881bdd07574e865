// Typing into the one-line editor through a real video driver: the input method's UTF-8 text and the
// keys go through SDL's event queue and the platform's event conversion, and the editor ends up with GBK
// bytes. Needs an X display (CTest runs it under xvfb-run); without one it skips, unless
// QL_XVFB_REQUIRED is set, where a missing display is a failure.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <utility>

#include "base/gbk.h"
#include "platform/display.h"
#include "ui/ui_fixture.h"
#include "ui/zor_edit.h"

#include "sdl_input.h"

namespace {

class EditorTypingTest : public uitest::UiBench {
protected:
    // One window for the suite: opening an X window is the slow part.
    static void SetUpTestSuite() {
        platform::Display::Options options;
        options.titleUtf8 = "editor typing";
        display = platform::Display::Open(options);
    }
    static void TearDownTestSuite() { display.reset(); }

    void SetUp() override {
        if (display->Headless()) {
            if (std::getenv("QL_XVFB_REQUIRED")) FAIL() << "no X display could be opened: " << SDL_GetError();
            GTEST_SKIP() << "no X display";
        }
        window = ShownWindow(100, 100, 300, 60);
        editor = new Tzor_Editor(window);
        editor->SetBounds(10, 10, 200, 20);
        editor->SetVisible(true);
        manager->SetFocus(editor);
        editor->OnEnterKey = [this] { entered.push_back(editor->Text()); };
    }

    // Hands every pending event to the focused editor as the main window does: keys to KeyDown, typed
    // bytes to InsertChar.
    void Pump() {
        platform::InputEvent ev;
        while (display->PollEvent(ev)) {
            if (ev.kind == platform::InputEvent::Kind::KeyDown) {
                uint16_t key = ev.key;
                manager->KeyDown(key, ev.shift);
            } else if (ev.kind == platform::InputEvent::Kind::Char) {
                editor->InsertChar(ev.character);
            }
        }
    }

    static std::unique_ptr<platform::Display> display;
    Tzor_Form* window = nullptr;
    Tzor_Editor* editor = nullptr;
    std::vector<std::string> entered;
};

std::unique_ptr<platform::Display> EditorTypingTest::display;

TEST_F(EditorTypingTest, ChineseThroughTheInputMethodAndEnterGiveGbkBytes) {
    PushText("中文");
    PushKey(SDLK_RETURN);
    Pump();
    ASSERT_EQ(entered.size(), 1u);
    EXPECT_EQ(entered[0], "中文"_gbk);
    EXPECT_EQ(entered[0], std::string("\xD6\xD0\xCE\xC4"));
    EXPECT_EQ(editor->shownCursor, 4);
}

TEST_F(EditorTypingTest, KeysFromTheDriverNeverSplitATypedCharacter) {
    PushText("a");
    PushText("青岚");
    PushKey(SDLK_BACKSPACE);
    PushKey(SDLK_LEFT);
    PushKey(SDLK_LEFT);
    PushText("b");
    PushKey(SDLK_RETURN);
    Pump();
    ASSERT_EQ(entered.size(), 1u);
    EXPECT_EQ(entered[0], "b" + "a"_gbk + "青"_gbk);
}

// Punctuation keys reach the routing as keys of their own, so the one that starts a chat command moves
// the focus like a letter does; a key without a code would be dropped before the routing saw it.
TEST_F(EditorTypingTest, PunctuationKeysArriveAsKeysWithTheirCodes) {
    const std::pair<SDL_Keycode, uint16_t> keys[] = {{SDLK_SLASH, 0xBF},     {SDLK_PERIOD, 0xBE},
                                                     {SDLK_SEMICOLON, 0xBA}, {SDLK_MINUS, 0xBD},
                                                     {SDLK_LEFTBRACKET, 0xDB}, {SDLK_QUOTE, 0xDE}};
    for (const auto& [sym, code] : keys) {
        PushKey(sym);
        platform::InputEvent ev;
        bool seen = false;
        while (display->PollEvent(ev))
            if (ev.kind == platform::InputEvent::Kind::KeyDown) {
                EXPECT_EQ(ev.key, code) << SDL_GetKeyName(sym);
                seen = true;
            }
        EXPECT_TRUE(seen) << SDL_GetKeyName(sym) << " was dropped";
    }
}

}  // namespace
