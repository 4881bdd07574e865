#pragma once
// The kit's text list: lines of at most 30 bytes, each with its own colour and selection mark, in
// 16-pixel rows over a background picture, with its own step buttons, track (page scrolling) and drag
// thumb, single or multiple selection, a hover highlight with a hover event, and a 64-bit line count.
// The buttons, track and thumb are children of the list's window.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "ui/zor_menu.h"

class TB_Image;
class Tzor_Button;

class TB_ListBox : public Tzor_GrBasic {
public:
    static constexpr int32_t MaxText = 30;
    static constexpr int32_t RowHeight = 16;
    static constexpr uint16_t DefaultColor = 0x0841;
    struct Line {
        std::string Text;  // at most 30 bytes
        uint8_t Selected = 0;
        uint16_t Color = 0;  // 0: the default colour
        friend bool operator==(const Line&, const Line&) = default;
    };
    using LineEvent = std::function<void(int32_t line)>;

    explicit TB_ListBox(Tzor_GrBasic* window);

    int32_t AddLine(std::string_view text);
    void DeleteLine(int64_t index);
    void Clear();
    void ClearWithCapacity(int32_t n);
    // The line's record, all zeros outside the list (what tests read back).
    Line GetLine(int64_t index) const;
    void SetLineText(int64_t index, std::string_view text);
    void SetLineColor(int64_t index, uint16_t color);

    // Rectangles carry (x, y, width, height) in left, top, right, bottom; the background's is the list's
    // place in its window, the others are relative to the list.
    void SetBackground(std::string_view pictureName, const UiRect& r);
    void SetUpButton(std::string_view pictureName, const UiRect& r);
    void SetDownButton(std::string_view pictureName, const UiRect& r);
    void SetTrack(std::string_view pictureName, const UiRect& r);
    void SetThumb(std::string_view pictureName, const UiRect& r);
    void MoveTo(int32_t x, int32_t y);

    void SetTopLine(uint32_t n);
    void LineUp();
    void LineDown();
    void PageClick();
    int32_t Rows() const { return static_cast<int32_t>(RowRects.size()); }

    void Draw() override;
    void Update(Tzor_MenuHandler& manager) override;
    void DoubleClick() override;
    void MouseDown(uint8_t shift, int32_t x, int32_t y) override;
    void RightMouseDown(uint8_t shift, int32_t x, int32_t y) override;

    Tzor_Button* UpButton = nullptr;
    Tzor_Button* DownButton = nullptr;
    TB_Image* Track = nullptr;
    TB_Image* Thumb = nullptr;
    uint8_t Margin = 10;
    std::vector<UiRect> RowRects;  // relative to the list
    std::vector<Line> Lines;       // may hold more records than LineCount (capacity)
    int64_t LineCount = 0;
    bool ThumbDragging = false;
    uint32_t TopLine = 0;
    // Kept in 32 bits so that a list anywhere in its window can be dragged.
    int32_t DragOffset = 0;
    bool LineHit = false;
    bool MultiSelect = false;
    int32_t LastClicked = -1;
    LineEvent OnLineClick, OnLineRightClick, OnHover;
    std::function<void()> OnMouseDownDone, OnRightMouseDownDone, OnDoubleClick;
    bool HoverHighlight = false;
    uint16_t HoverBack = 0xFD55;
    bool HoverReported = false;

private:
    void LayoutRows();
    void StartThumbDrag();
    void DragThumb();
    // The line under a press at (x, y), or -1.
    int64_t LineAt(int32_t x, int32_t y) const;
    static void Place(Tzor_GrBasic* part, int32_t x, int32_t y, const UiRect& r);
    int32_t ThumbTravel() const;
};
