#pragma once
// The second message window: shown or hidden as the scene and the control panel's layout ask.
#include <cstdint>

#include "ui/zor_menu.h"

class Tzor_NoteForm2 : public Tzor_Form {
public:
    ~Tzor_NoteForm2() override;
};
