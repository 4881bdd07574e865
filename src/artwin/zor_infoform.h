#pragma once
// The first character panel; `stateValue` is cleared when a war scene hides it.
#include <cstdint>

#include "ui/zor_menu.h"

class Tzor_InfoForm : public Tzor_Form {
public:
    ~Tzor_InfoForm() override;
    int32_t stateValue = 0;
};
