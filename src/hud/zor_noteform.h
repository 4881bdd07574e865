#pragma once
// The message window: chat lines and the scrolling notice line.
#include <cstdint>
#include <string>
#include <vector>

#include "ui/zor_menu.h"

class Tzor_NoteForm : public Tzor_Form {
public:
    struct Notice {
        std::string text;
        uint8_t colour = 0;
    };
    ~Tzor_NoteForm() override;

    // Shows a notice (a refusal, a result) on the scrolling notice line; colour 0..3.
    void AddNotice(const std::string& text, uint8_t colour);
    // Draws the scrolling notice line above every window, unless the window is in its hidden mode.
    void DrawNoticeTicker();

    std::vector<Notice> notices;
    uint8_t displayMode = 1;  // 1..3; mode 2 hides the window
    bool hiddenFlag = false;

    // Empties the chat log.
    void ClearChat() { chatLines.clear(); }
    std::vector<std::string> chatLines;
};
