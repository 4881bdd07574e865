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

    // A friend came on line (state 1) or left (state 2).
    void NotifyFriendOnline(int32_t id, uint8_t state) { friendNotices.push_back({id, state}); }

    std::vector<Notice> notices;
    struct FriendNotice {
        int32_t id = 0;
        uint8_t state = 0;
    };
    std::vector<FriendNotice> friendNotices;
    uint8_t displayMode = 1;  // 1..3; mode 2 hides the window
};
