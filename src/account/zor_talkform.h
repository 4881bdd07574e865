#pragma once
// The NPC talk window.
#include <cstdint>

#include "ui/zor_menu.h"

class Tzor_TalkForm : public Tzor_Form {
public:
    ~Tzor_TalkForm() override;
};
