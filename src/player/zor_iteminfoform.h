#pragma once
// The item description window.
#include <cstdint>

#include "ui/zor_menu.h"

class Tzor_ItemInfoForm : public Tzor_Form {
public:
    ~Tzor_ItemInfoForm() override;
};
