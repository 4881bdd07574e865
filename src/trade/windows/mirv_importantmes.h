#pragma once
// The important-notice marquee: one line above the message area on which the server's notices scroll from
// right to left, one character a step. The standing notice repeats whenever nothing else is queued. Made
// on the first link and kept for the game stage; scene entry queues it for showing or hiding. A float
// window that cannot be dragged: it draws itself and holds no frame pieces.
#include <cstdint>
#include <deque>
#include <string>
#include <string_view>
#include <vector>

#include "ui/zor_popform.h"

class Tmirv_ImportantMes : public Tmirv_FloatForm {
public:
    bool DrawsThroughPainterOnly() const override { return OnlyKind<Tmirv_ImportantMes>(*this); }
    Tmirv_ImportantMes();
    ~Tmirv_ImportantMes() override;

    static constexpr int32_t LineChars = 29, MinGap = 6, CharWidth = 8;
    static constexpr uint32_t StepMs = 250;
    static constexpr uint16_t Highlight = 0xA800;
    struct Item {
        std::string text;
        int32_t gap = 0;     // blanks in front of the text
        int32_t colour = 0;  // colour index 0..4
    };
    // One text placed on the line: its first column (of 8 pixels) and its colour index.
    struct Segment {
        int32_t column = 0;
        std::string text;
        int32_t colour = 0;
        friend bool operator==(const Segment&, const Segment&) = default;
    };
    // Queues a notice: it enters at the line's right edge when little is queued, else six blanks behind
    // the one before.
    void AddNotice(const std::string& text, int32_t colour);
    // The server's standing notice: it becomes the text repeated whenever nothing else is queued, and is
    // queued now.
    void SetStandingNotice(const std::string& text);
    // One frame of the marquee at the tick: refills an empty queue (and places nothing then), steps the
    // scroll position, drops the item that scrolled out and places the queue on the line.
    std::vector<Segment> DrawMarquee(uint32_t now);
    // The text cut before the first character that would end past byte n; a double-byte character is
    // never split.
    static std::string CutToWidth(std::string_view text, int32_t n);
    static uint16_t ColourOf(int32_t index);

    void Draw() override;
    void Update(Tzor_MenuHandler& manager) override;

    std::deque<Item> queue;
    std::string standingNotice;
    int32_t scrollPosition = 0;
    uint32_t lastStepTick = 0;
};
