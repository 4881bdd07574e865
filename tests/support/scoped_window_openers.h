#pragma once
// The window openers' table for one test: empty when made and emptied again when it goes, so one test's
// registrations never stand in the way of the next test's wiring.
#include "world/window_openers.h"

class ScopedWindowOpeners {
public:
    ScopedWindowOpeners() { TheWindowOpeners().Reset(); }
    ~ScopedWindowOpeners() { TheWindowOpeners().Reset(); }
    ScopedWindowOpeners(const ScopedWindowOpeners&) = delete;
    ScopedWindowOpeners& operator=(const ScopedWindowOpeners&) = delete;
    WindowOpeners& operator*() const { return TheWindowOpeners(); }
    WindowOpeners* operator->() const { return &TheWindowOpeners(); }
};
