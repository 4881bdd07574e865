#pragma once
// What the game core asks of the crafts slice (the recipe window and the alchemy furnace): one door,
// which the slice implements and app/ installs at start-up. Until then the null implementation below
// answers, doing nothing, so a test that makes no crafts slice runs the core alone.
#include <cstdint>

#include "base/hook.h"

class CraftsServices {
public:
    virtual ~CraftsServices() = default;
    // The headquarters building menu's composition choice: the recipe window of that building's
    // category, shown as the only window that takes input until it closes.
    virtual void OpenModalRecipeWindow(uint16_t /*category*/) {}
    // The recipe window of a category, opened from a service list (the sea base's special recipes).
    virtual void OpenRecipeWindow(uint16_t /*category*/) {}
    // The composition recipe window is up (its cells hold bag items, so a trade may not start under it).
    virtual bool RecipeWindowShown() { return false; }
    // The alchemy furnace window exists; showing or hiding it while a mini-game covers the scene.
    virtual bool FurnaceExists() { return false; }
    virtual void ShowFurnace(bool /*shown*/) {}
};

HostSlot<CraftsServices>& CraftsServicesSlot();
inline CraftsServices& TheCraftsServices() { return CraftsServicesSlot().Get(); }
