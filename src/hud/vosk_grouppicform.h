#pragma once
// The group picture window.
#include <cstdint>

#include "ui/zor_menu.h"

class TVosk_GroupPicForm : public Tzor_Form {
public:
    ~TVosk_GroupPicForm() override;
};
