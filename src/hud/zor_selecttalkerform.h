#pragma once
// The private-partner selection window.
#include <cstdint>

#include "ui/zor_menu.h"

class Tzor_SelectTalkerForm : public Tzor_Form {
public:
    ~Tzor_SelectTalkerForm() override;
};
