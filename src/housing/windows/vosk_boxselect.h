#pragma once
// The menu of an organisation cabinet in a headquarters: store items, take items out, cancel.
#include <cstdint>

#include "ui/zor_menu.h"

class TVosk_ListBox7;

class TVosk_BoxSelectMenu : public Tzor_Form {
public:
    // Makes, shows and registers a menu at the pointer's position (a new one replaces an open one).
    static TVosk_BoxSelectMenu& Open(int32_t x, int32_t y);
    TVosk_BoxSelectMenu(int32_t x, int32_t y);
    ~TVosk_BoxSelectMenu() override;
    void Close();
    void Draw() override;

    TVosk_ListBox7* list = nullptr;
    int32_t background = -1;
};

// The cabinet last clicked was a locked one: what the take request and the editor switch of 147 send.
bool& HqLockedCabinet();
