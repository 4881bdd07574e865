#pragma once
// The system menu.
#include <cstdint>

#include "ui/zor_menu.h"

class Tzor_SysForm : public Tzor_Form {
public:
    ~Tzor_SysForm() override;
};
