#pragma once
// The war-mode window, shown in the war scenes and freed outside them.
#include <cstdint>

#include "ui/zor_menu.h"

class Trald_Warkind_19_Form : public Tzor_Form {
public:
    ~Trald_Warkind_19_Form() override;
    // Its one maker: the window in its global, made and registered (when a window manager exists) when
    // missing. The war scenes and the team battle's start both show it.
    static Trald_Warkind_19_Form& Open();
};
