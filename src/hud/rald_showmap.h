#pragma once
// The show-map window (made on the first link only).
#include <cstdint>

#include "ui/zor_menu.h"

class Trald_ShowMap : public Tzor_Form {
public:
    ~Trald_ShowMap() override;
};
