#include "ui/uipaint.h"

namespace {

// Over the UI picture cache, the text renderer and the item icon cache.
class EnginePainter final : public UiPainter {
public:
    int32_t FindPic(std::string_view) override { return -1; }
    void DrawPic(int32_t, int32_t, int32_t, bool) override {}
    void DrawPicRect(int32_t, int32_t, int32_t, const UiRect&, bool) override {}
    bool IsOpaqueAt(int32_t, int32_t, int32_t) override { return false; }
    int32_t DrawText(int32_t, int32_t, int32_t y, int32_t, uint16_t, uint16_t, int32_t, int32_t lineStep,
                     std::string_view, bool) override {
        return y + lineStep;
    }
    int32_t TextWidth(int32_t fontSize, std::string_view text, int32_t style) override {
        const int32_t cell = fontSize == 1 ? 10 : fontSize == 2 ? 12 : (style == 1 ? 9 : 8);
        return static_cast<int32_t>(text.size()) * cell;
    }
    void FillRect(const UiRect&, uint16_t) override {}
    void DrawItemIcon(int32_t, int32_t, uint32_t, bool) override {}
};

EnginePainter& Engine() {
    static EnginePainter painter;
    return painter;
}

UiPainter* installed = nullptr;

}  // namespace

UiPainter& Painter() { return installed ? *installed : Engine(); }

UiPainter* SetPainter(UiPainter* painter) {
    UiPainter* previous = installed;
    installed = painter;
    return previous;
}
