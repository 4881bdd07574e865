#pragma once
// The martial-arts window.
#include <cstdint>

#include "ui/zor_menu.h"

class Tzor_WugonForm : public Tzor_Form {
public:
    ~Tzor_WugonForm() override;
};
