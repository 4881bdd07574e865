/*
 * Gives the window layer one place to draw and measure, and lets another painter take that place.
 * Painter() returns the installed painter, or the engine one when none is set. The engine painter
 * looks its caches and text renderer up on each call instead of keeping pointers, so it can be
 * used before they exist and picks them up once they do. Pictures and text go to the back surface.
 */
#include "ui/uipaint.h"

#include <algorithm>

#include "media/zor_db_cachepic.h"
#include "media/zor_db_itempic.h"
#include "media/pixelview.h"
#include "media/zor_tpu_chin.h"
#include "platform/surface.h"
#include "base/global.h"

namespace {

// Over the UI picture cache, the text renderer and the item icon cache, on the back surface. Without them (before the
// surface initialisation made them) nothing is drawn and texts are measured by their cells.
class EnginePainter final : public UiPainter {
public:
    int32_t FindPic(std::string_view name) override {
        auto* db = find<Tzor_CachePicDB>();
        return db ? db->FindPic(name) : -1;
    }
    void DrawPic(int32_t pic, int32_t x, int32_t y, bool keyed) override {
        auto* db = find<Tzor_CachePicDB>();
        // FindPic answers -1 for a missing picture, and such a number can be passed straight on:
        // it draws nothing.
        if (db && pic >= 0) db->DrawPic(pic, platform::BackSurface(), x, y, keyed);
    }
    void DrawPicRect(int32_t pic, int32_t x, int32_t y, const UiRect& src, bool keyed) override {
        auto* db = find<Tzor_CachePicDB>();
        if (db && pic >= 0)
            db->DrawPicRect(pic, platform::BackSurface(), x, y, {src.left, src.top, src.right, src.bottom}, keyed);
    }
    bool IsOpaqueAt(int32_t pic, int32_t x, int32_t y) override {
        auto* db = find<Tzor_CachePicDB>();
        return db && db->IsOpaqueAt(pic, x, y);
    }
    int32_t DrawText(int32_t fontSize, int32_t x, int32_t y, int32_t style, uint16_t textColor, uint16_t backColor,
                     int32_t wrapWidth, int32_t lineStep, std::string_view text, bool keyed) override {
        auto* chinese = find<Tzor_Chinese>();
        // Still moves down one line, so a caller stacking texts by the returned y keeps its
        // spacing.
        if (!chinese) return y + lineStep;
        platform::Surface& back = platform::BackSurface();
        wrapWidth = TextWrapWidth(wrapWidth);
        switch (fontSize) {
        case 1:
            return chinese->DrawText20ToSurface(x, y, style, textColor, backColor, wrapWidth, lineStep, text, back, keyed);
        case 2:
            return chinese->DrawText24ToSurface(x, y, style, textColor, backColor, wrapWidth, lineStep, text, back, keyed);
        default:
            return chinese->DrawTextToSurface(x, y, style, textColor, backColor, wrapWidth, lineStep, text, back, keyed);
        }
    }
    int32_t TextWidth(int32_t fontSize, std::string_view text, int32_t style) override {
        if (auto* chinese = find<Tzor_Chinese>()) {
            switch (fontSize) {
            case 1: return chinese->TextWidth20(text, style);
            case 2: return chinese->TextWidth24(text, style);
            default: return chinese->TextWidth16(text, style);
            }
        }
        // Counts bytes, so a double-byte character takes two cells. Five bytes at size 0 measure
        // 40, or 45 in style 1.
        const int32_t cell = fontSize == 1 ? 10 : fontSize == 2 ? 12 : (style == 1 ? 9 : 8);
        return static_cast<int32_t>(text.size()) * cell;
    }
    void FillRect(const UiRect& r, uint16_t color) override {
        // Needs no cache or renderer, so there is no lookup here that could skip the fill.
        FillView(platform::BackSurface().View(), {r.left, r.top, r.right, r.bottom}, color);
    }
    void DrawItemIcon(int32_t x, int32_t y, uint32_t icon, bool keyed) override {
        // Only the low 16 bits of the icon number reach the cache.
        if (auto* items = find<Tzor_DXSurItemDB>()) items->DrawItemIcon(x, y, static_cast<uint16_t>(icon), keyed);
    }
};

EnginePainter& Engine() {
    // Built on first use, so it does not depend on the order in which globals are initialised.
    static EnginePainter painter;
    return painter;
}

// Null means the engine painter. The pointer is not owned: an installed painter must outlive its
// time here.
UiPainter* installed = nullptr;

}  // namespace

UiPainter& EngineUiPainter() { return Engine(); }
bool EnginePainterInForce() { return installed == nullptr; }

UiPainter& Painter() { return installed ? *installed : Engine(); }

// Passing the returned value back restores the former state, including null for the engine
// painter.
UiPainter* SetPainter(UiPainter* painter) {
    UiPainter* previous = installed;
    installed = painter;
    return previous;
}
