#pragma once
// The martial-arts practice window; one instance while it is open.
#include <array>
#include <cstdint>

#include "ui/zor_menu.h"

class TDask_DrillWugon : public Tzor_Form {
public:
    ~TDask_DrillWugon() override;

    // Closes the open practice window: it ends the modal state it holds, leaves the window manager at
    // once and is freed at the next queue pass (the call may come from inside one of its own handlers);
    // the global is cleared now.
    static void CloseInstance();
    // Shows the window in the given mode (0: the player's own practice).
    void Open(int32_t mode);
    // After a scene change: with the switch set, the automatic essence refill comes back on with the
    // values the controller saved.
    void ResumePractice(bool refillSwitch, const std::array<int32_t, 3>& savedValues);

    // Presses the window again at its last row click while its practice runs (a left press, no shift
    // keys); true when it pressed.
    bool RepeatLastClick();

    int32_t mode = 0;
    // Clear while the chosen practice runs (a request went out); set when none was asked yet or the
    // player stopped it. The click point is the pointer at the last row click, which repeats the
    // practice when pressed again.
    bool idle = true;
    int32_t clickX = 0, clickY = 0;
    bool autoRefill = false;
    std::array<int32_t, 3> refillValues{};
};
