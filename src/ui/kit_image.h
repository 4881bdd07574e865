#pragma once
// The light picture cell of the small-games kit: a picture, or a part of one, with an optional line of
// text over it, and press and release events carrying the cell's id. A cell without a picture draws
// nothing, not even its text, and never takes the pointer.
#include <cstdint>
#include <functional>
#include <string>

#include "ui/zor_menu.h"

class TB_Image : public Tzor_GrBasic {
public:
    bool DrawsThroughPainterOnly() const override { return OnlyKind<TB_Image>(*this); }
    explicit TB_Image(Tzor_GrBasic* parent = nullptr);

    // Takes effect at the next SetText.
    void SetAlignment(uint8_t a) { alignment = a; }
    // The text's place is fixed now, from the parent's outer corner: it does not follow a later move.
    void SetText(std::string text);
    void SetBounds(int32_t aLeft, int32_t aTop, int32_t aWidth, int32_t aHeight) override;
    void Draw() override {}
    void Update(Tzor_MenuHandler& manager) override;
    void MouseDown(uint8_t shift, int32_t x, int32_t y) override;
    void MouseUp(uint8_t shift, int32_t x, int32_t y) override;

    uint8_t alignment = 1;  // 0 left, 1 centre, 2 right
    std::string text;
    int32_t textX = 0;
    int32_t textY = 0;
    int32_t textWidth = 0;
    int32_t lineHeight = 16;
    std::function<void(int32_t id)> OnClick;
    std::function<void(int32_t id)> OnMouseUp;
    UiRect source;  // the part of the picture drawn
};
