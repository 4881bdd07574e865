#pragma once
// The martial-arts learning window; it hides itself from its own close handler.
#include "ui/zor_menu.h"

class TDask_StudyWugon : public Tzor_Form {
public:
    ~TDask_StudyWugon() override;
};
