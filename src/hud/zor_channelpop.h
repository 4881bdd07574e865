#pragma once
// The chat channel pop-up; scene entry moves it beside or away from the war-mode window.
#include <cstdint>

#include "ui/zor_menu.h"

class Tzor_ChannelPop : public Tzor_Form {
public:
    ~Tzor_ChannelPop() override;
};
