#pragma once
// The kit's clickable label: a plain label that reports a press with its id and the press's x.
#include <cstdint>
#include <functional>

#include "ui/zor_label.h"

class TB_Label : public Tzor_Label {
public:
    explicit TB_Label(Tzor_GrBasic* parent) : Tzor_Label(parent) { enabled = true; }
    void MouseDown(uint8_t, int32_t x, int32_t) override {
        if (enabled && OnClick) OnClick(id, x);
    }
    std::function<void(int32_t id, int32_t x)> OnClick;
};
