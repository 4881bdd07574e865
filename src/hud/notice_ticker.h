#pragma once
// The notice ticker: a queue of notices that scroll from right to left along one line of a message
// window, each entering after the one before it, faster the more are waiting.
#include <cstdint>
#include <deque>
#include <string>
#include <vector>

class NoticeTicker {
public:
    struct Notice {
        std::string text;
        uint8_t gap = 0;     // blank columns before the text
        uint8_t colour = 0;  // 0..4
    };
    // A piece of the line as it is drawn this frame.
    struct Piece {
        int32_t offset = 0;  // pixels from the text origin
        std::string text;
        uint8_t colour = 0;
    };
    static constexpr int32_t ColumnWidth = 8;

    // Queues a notice on a line of `columns` columns; a colour above 4 is taken as 0.
    void Add(const std::string& text, uint8_t colour, int32_t columns, uint32_t now);
    // One step of the scroll at tick `now`: one column after the interval, a double-byte character
    // after twice the interval; the first notice leaves once scrolled off, and the interval follows the
    // number left.
    void Step(uint32_t now);
    std::vector<Piece> Pieces(int32_t columns) const;
    // The text and cell colours of a colour index.
    static uint16_t TextColour(uint8_t colour);
    static uint16_t CellColour(uint8_t colour);

    std::deque<Notice> notices;  // oldest first
    int32_t scrollPosition = 0;
    uint32_t lastStep = 0;
    uint8_t stepInterval = 100;
};
