#pragma once
// The bag window; hidden in the war scenes.
#include <cstdint>

#include "ui/zor_menu.h"

class Tzor_ItemForm : public Tzor_Form {
public:
    ~Tzor_ItemForm() override;
};
