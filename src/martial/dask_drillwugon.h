#pragma once
// The martial-arts practice window; one instance while it is open.
#include "ui/zor_menu.h"

class TDask_DrillWugon : public Tzor_Form {
public:
    ~TDask_DrillWugon() override;

    // Closes the open practice window: it ends the modal state it holds, leaves the window manager at
    // once and is freed at the next queue pass (the call may come from inside one of its own handlers);
    // the global is cleared now.
    static void CloseInstance();
};
