#pragma once
// The shared list window; one instance made at start-up and kept registered.
#include "ui/zor_menu.h"

class TDask_Form : public Tzor_Form {
public:
    ~TDask_Form() override;
};
