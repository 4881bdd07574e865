#pragma once
// The message window: chat lines and the scrolling notice line.
#include <array>
#include <cstddef>
#include <cstdint>
#include <deque>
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
    struct ChatLine {
        std::string text;
        int32_t kind = 0;      // the channel the line shows under
        int32_t senderId = -1;
        std::vector<std::array<uint8_t, 5>> links;  // the line's item links, in text order
    };
    // The log keeps this many lines; older ones scroll away.
    static constexpr size_t ChatLogSize = 300;

    // A line of the chat log. With checkLinks the item links read last (ReadItemLinks) go with it.
    void AddChatLine(const std::string& text, int32_t kind, uint8_t checkLinks, int32_t senderId);
    // Takes the item-link block (a count byte, then 5-byte entries) from the front of a chat text into
    // the link table. RangeError when the block claims more entries than the text holds.
    void ReadItemLinks(std::string& text);

    std::deque<ChatLine> chatLines;
    std::vector<std::array<uint8_t, 5>> linkTable;
    uint8_t displayMode = 1;  // 1..3; mode 2 hides the window
    bool hiddenFlag = false;

    // Empties the chat log.
    void ClearChat() { chatLines.clear(); }
};
