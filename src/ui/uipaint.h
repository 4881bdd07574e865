#pragma once
// What the window layer draws and measures with. Controls call the painter; the installed painter hands
// the calls to the UI picture cache (Tzor_CachePicDB), the text renderer (Tzor_Chinese) and the item icon
// cache on the back surface. A test installs one that records the calls and answers hit tests from masks.
#include <cstdint>
#include <string_view>

struct UiPoint {
    int32_t x = 0;
    int32_t y = 0;
    friend bool operator==(const UiPoint&, const UiPoint&) = default;
};

// Left and top inside, right and bottom outside.
struct UiRect {
    int32_t left = 0;
    int32_t top = 0;
    int32_t right = 0;
    int32_t bottom = 0;
    bool Holds(int32_t x, int32_t y) const { return x >= left && x < right && y >= top && y < bottom; }
    int32_t Width() const { return right - left; }
    int32_t Height() const { return bottom - top; }
    friend bool operator==(const UiRect&, const UiRect&) = default;
};

class UiPainter {
public:
    virtual ~UiPainter() = default;
    // Number of a UI picture, -1 when no UI archive holds the name.
    virtual int32_t FindPic(std::string_view name) = 0;
    virtual void DrawPic(int32_t pic, int32_t x, int32_t y, bool keyed) = 0;
    virtual void DrawPicRect(int32_t pic, int32_t x, int32_t y, const UiRect& src, bool keyed) = 0;
    // True when the picture is loaded and its pixel at (x, y) is not 0; false outside it and for -1.
    virtual bool IsOpaqueAt(int32_t pic, int32_t x, int32_t y) = 0;
    // Font size 0, 1 or 2 (cells 8x15, 10x19, 12x24); returns the y below the last line. A wrap width of 0
    // or less keeps the text on one line (see TextWrapWidth).
    virtual int32_t DrawText(int32_t fontSize, int32_t x, int32_t y, int32_t style, uint16_t textColor,
                             uint16_t backColor, int32_t wrapWidth, int32_t lineStep, std::string_view text,
                             bool keyed) = 0;
    virtual int32_t TextWidth(int32_t fontSize, std::string_view text, int32_t style) = 0;
    virtual void FillRect(const UiRect& r, uint16_t color) = 0;
    // A 36x36 item icon from the item icon cache.
    virtual void DrawItemIcon(int32_t x, int32_t y, uint32_t icon, bool keyed) = 0;
};

// The wrap width a painter hands the text renderer. Windows that give no width pass 0; the renderer
// would start a line before every character that does not fit (so 0 stacks the glyphs one under the
// other), and a caption is meant to stay on its line.
inline int32_t TextWrapWidth(int32_t wrapWidth) { return wrapWidth > 0 ? wrapWidth : 0x3FFFFFFF; }

// The painter in force.
UiPainter& Painter();
// Installs a painter for the window layer (null: back to the one over the caches and the text renderer);
// returns the one it replaces.
UiPainter* SetPainter(UiPainter* painter);
// The painter over the caches and the text renderer on the back surface, and whether it is the one in
// force (no other painter installed).
UiPainter& EngineUiPainter();
bool EnginePainterInForce();
