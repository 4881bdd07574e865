#pragma once
// The important-message window (made on the first link only); scene entry queues it for showing or hiding.
#include <cstdint>
#include <deque>
#include <string>

#include "ui/zor_menu.h"

class Tmirv_ImportantMes : public Tzor_Form {
public:
    ~Tmirv_ImportantMes() override;

    // --- the notice queue the server's important notice feeds ---
    static constexpr int32_t LineChars = 29, MinGap = 6;
    struct Item {
        std::string text;
        int32_t gap = 0;     // blanks in front of the text
        int32_t colour = 0;  // colour index 0..4
    };
    // Queues a notice: it enters at the line's right edge when little is queued, else six blanks behind
    // the one before.
    void AddNotice(const std::string& text, int32_t colour);
    // The server's standing notice: it becomes the text repeated whenever nothing else is queued, and is
    // queued now.
    void SetStandingNotice(const std::string& text);
    std::deque<Item> queue;
    std::string standingNotice;
    int32_t scrollPosition = 0;
    uint32_t lastStepTick = 0;
};
