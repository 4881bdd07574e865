#pragma once
// Where the small-games kit's light objects draw: into the mini-game frame picture (outside the window
// tree), through the UI picture cache and the text renderer. A test installs a painter that records.
#include <cstdint>
#include <string_view>

#include "ui/uipaint.h"

class Tzor_Mem8bit;
class Tzor_PlainPic;

class KitPainter {
public:
    virtual ~KitPainter() = default;
    virtual int32_t FindPic(std::string_view name) = 0;
    virtual void DrawPic(int32_t pic, int32_t x, int32_t y, bool keyed) = 0;
    virtual void DrawPicRect(int32_t pic, int32_t x, int32_t y, const UiRect& src, bool keyed) = 0;
    // A rectangle of a picture loaded from an archive entry.
    virtual void DrawStripRect(const Tzor_Mem8bit& strip, int32_t x, int32_t y, const UiRect& src, bool keyed) = 0;
    virtual void DrawText(int32_t x, int32_t y, int32_t style, uint16_t textColor, uint16_t backColor,
                          int32_t wrapWidth, int32_t lineStep, std::string_view text, bool keyed) = 0;
    // The 24-pixel font; a painter without one draws with the 16-pixel font.
    virtual void DrawText24(int32_t x, int32_t y, int32_t style, uint16_t textColor, uint16_t backColor,
                            int32_t wrapWidth, int32_t lineStep, std::string_view text, bool keyed) {
        DrawText(x, y, style, textColor, backColor, wrapWidth, lineStep, text, keyed);
    }
};

// The painter in force (by default the one into the frame picture).
KitPainter& KitPaint();
// Installs a painter (null: back to the default); returns the one it replaces.
KitPainter* SetKitPainter(KitPainter* painter);
// The picture the default painter draws into (null: the scene frame picture).
void SetKitFramePicture(Tzor_PlainPic* picture);

// The kit's nearest integer: halves go to the even neighbour.
int32_t KitRound(double v);
