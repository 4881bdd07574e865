#pragma once
// A picture button of a HUD window, placed relative to its parent's client origin, shown and enabled.
#include <cstdint>
#include <utility>

#include "ui/uipaint.h"
#include "ui/zor_button.h"

template <class Button = Tzor_Button>
Button* MakeHudButton(Tzor_GrBasic* parent, int32_t x, int32_t y, int32_t w, int32_t h, const char* picture,
                      Tzor_GrBasic::Event onClick = nullptr) {
    auto* b = new Button(parent);
    b->SetBounds(x, y, w, h);
    b->picture = Painter().FindPic(picture);
    b->OnClick = std::move(onClick);
    b->visible = b->enabled = true;
    return b;
}
