#pragma once
// The pop-up choice list of the board and table games' widget kit; one instance, made and registered by
// the start-up of the window layer.
#include "ui/zor_menu.h"

class TBolk_SelectForm : public Tzor_Form {
public:
    ~TBolk_SelectForm() override;
};
