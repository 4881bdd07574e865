#pragma once
// The second character panel.
#include <cstdint>

#include "ui/zor_menu.h"

class Tzor_InfoForm2 : public Tzor_Form {
public:
    ~Tzor_InfoForm2() override;
};
