#pragma once
// The world map window.
#include <cstdint>

#include "ui/zor_menu.h"

class TVosk_MapForm : public Tzor_Form {
public:
    ~TVosk_MapForm() override;
    bool pageFlag = false;
};
