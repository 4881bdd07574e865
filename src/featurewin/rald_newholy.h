#pragma once
// The holy beast window of an organisation's headquarters: the beast, its level and the feeding total
// shown as its experience. The window takes its values from the headquarters record when it is made;
// a feeding reported while it is open writes the new total into it.
#include <cstdint>

#include "ui/zor_menu.h"

class Trald_NewHoly : public Tzor_Form {
public:
    ~Trald_NewHoly() override;
    // Ends the modal state, unregisters and frees the window.
    void Close();

    uint8_t beastBranch = 0, beastLevel = 0;
    int32_t experienceShown = 0;  // the beast's feeding total
    int32_t beastFigure = 0;
    uint8_t headquartersId = 0;
};
