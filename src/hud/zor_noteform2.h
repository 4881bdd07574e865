#pragma once
// The second message window at the bottom right, above the control panel: kill reports and event
// results of the server's text notices, each in one of eight colours, with a ticker of its own. The
// same row mechanics as the message window, without links, modes or a menu, and a ring of 100 rows.
#include <cstddef>
#include <cstdint>
#include <deque>
#include <string>

#include "hud/picture_numbers.h"
#include "hud/notice_ticker.h"
#include "ui/zor_menu.h"

class Tzor_Button;

class Tzor_NoteForm2 : public Tzor_Form {
public:
    bool DrawsThroughPainterOnly() const override { return OnlyKind<Tzor_NoteForm2>(*this); }
    static constexpr size_t RingSize = 100;
    static constexpr int32_t LineHeight = 15;

    struct Line {
        std::string text;
        int32_t kind = 0;
        int32_t senderId = -1;
    };

    Tzor_NoteForm2();
    ~Tzor_NoteForm2() override;

    // Kinds up to 9 wrap at 27 columns, the others at 23; continuation rows start with four blanks.
    void AddChatLine(const std::string& text, int32_t kind, int32_t senderId);
    void ClearLog();
    void ClearWithNotice();
    void AddNotice(const std::string& text, uint8_t colour) { ticker.Add(text, colour, Columns(), lastTick); }
    int32_t Columns() const { return (width - 32) / 8; }
    struct LogScroll Scroll();
    void ScrollToEnd();
    void PlaceThumb();
    void ScrollUp();
    void ScrollDown();
    void ThumbMoved(int32_t top);
    // Resizing by the top edge; y outside 402..492 is ignored. The bottom edge stays at 600.
    void DragTopTo(int32_t y);
    int32_t ThumbMin() const { return 36; }
    int32_t ThumbMax() const { return height - 46; }
    static uint16_t TextColour(int32_t kind);
    static uint16_t CellColour(int32_t kind);

    void Draw() override;
    void Update(Tzor_MenuHandler& manager) override;
    int32_t GetCursorId() override;
    void MouseDown(uint8_t shift, int32_t x, int32_t y) override;
    void MouseUp(uint8_t shift, int32_t x, int32_t y) override;
    void MouseDrag(uint8_t shift, int32_t x, int32_t y) override;
    UiPoint GetClientOrigin() const override { return {left, top + 8}; }

    std::deque<Line> lines;
    int32_t firstLine = 0;
    int32_t visibleRows = 4;
    int32_t thumbTop = 36;
    bool dragging = false;
    NoticeTicker ticker;
    uint32_t lastTick = 0;

private:
    // The pictures drawn every frame, by name.
    PictureNumbers pictureNumbers_;
    void AppendRow(std::string row, int32_t kind, int32_t senderId);
    Tzor_Button* downButton_ = nullptr;
};
