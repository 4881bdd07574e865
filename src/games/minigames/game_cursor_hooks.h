#pragma once
// The screen pointer as the skill games that change it see it: the pointer controller lives in the
// window layer above, so app/ wires these.
#include <cstdint>
#include <string>

#include "base/hook.h"

struct GameCursorHooks {
    // Loads a cursor file of the data root into a pointer slot; false when it could not.
    Hook<bool(int32_t slot, const std::string& file)> load{"GameCursorHooks.load"};
    // Shows a pointer slot.
    Hook<void(int32_t slot)> show{"GameCursorHooks.show"};
    // Back to the pointer of the current pointer mode.
    Hook<void()> restoreDefault{"GameCursorHooks.restoreDefault"};
};

GameCursorHooks& TheGameCursorHooks();
