#pragma once
// The board-game hall and its pop-up menu.
#include "ui/zor_menu.h"

class TDask_Casino : public Tzor_Form {
public:
    ~TDask_Casino() override;
};

class TDask_CasinoMenu : public Tzor_Form {
public:
    ~TDask_CasinoMenu() override;
};
