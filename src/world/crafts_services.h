#pragma once
// What the game core asks of the crafts slice (the composition windows and the alchemy furnace): one door,
// which the slice implements and app/ installs at start-up. Until then the null implementation below
// answers, doing nothing, so a test that makes no crafts slice runs the core alone.
#include <cstdint>
#include <optional>

#include "base/hook.h"

// One 9-byte candidate of the composition recipe window's equipment choice.
struct CompositionCandidate {
    uint16_t item = 0, value = 0;
    uint8_t uses = 0;
};

class CraftsServices {
public:
    virtual ~CraftsServices() = default;
    // The headquarters building menu's composition choice: the recipe window of that building's
    // category, shown as the only window that takes input until it closes.
    virtual void OpenModalRecipeWindow(uint16_t /*category*/) {}
    // The recipe window of a category, opened from a service list (the sea base's special recipes), an
    // NPC's recipe service or a profession tool chosen from the feature list.
    virtual void OpenRecipeWindow(uint16_t /*category*/) {}
    // The category window set up for a profession tool.
    virtual void OpenCategoryWindow(uint16_t /*tool*/) {}
    // Entry `index` (0-based) of the recipe window's candidate table; empty outside it.
    virtual std::optional<CompositionCandidate> RecipeCandidate(int32_t /*index*/) { return std::nullopt; }
    // The composition recipe window is up (its cells hold bag items, so a trade may not start under it).
    virtual bool RecipeWindowShown() { return false; }
    // The alchemy furnace window exists; showing or hiding it while a mini-game covers the scene.
    virtual bool FurnaceExists() { return false; }
    virtual void ShowFurnace(bool /*shown*/) {}
    // A battle starts: the item-composition windows close and the recipe table is freed.
    virtual void CloseComposition() {}
};

HostSlot<CraftsServices>& CraftsServicesSlot();
inline CraftsServices& TheCraftsServices() { return CraftsServicesSlot().Get(); }
