#pragma once
// The private-partner pop-up.
#include <cstdint>

#include "ui/zor_menu.h"

class Tzor_TalkerPop : public Tzor_Form {
public:
    ~Tzor_TalkerPop() override;
};
