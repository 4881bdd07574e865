/*
 * Implements the CraftsServices interface on top of the recipe, category and furnace windows. The
 * object holds no state of its own: each call finds the live window, and a missing one gives
 * false, an empty result or no action. Closing the composition is the one call with a fixed order,
 * from the recipe table through the category window to the recipe window.
 */
#include "crafts/crafts_slice.h"

#include "base/global.h"
#include "crafts/windows/mirv_goldstove.h"
#include "crafts/windows/vosk_comchooseform1.h"
#include "crafts/windows/vosk_comchooseform2.h"
#include "features/stalls/vosk_compos.h"
#include "ui/form_instance.h"
#include "ui/zor_menuhandler.h"
#include "world/crafts_services.h"

namespace {

class CraftsSlice final : public CraftsServices {
public:
    void OpenModalRecipeWindow(uint16_t category) override {
        // The leading `::` picks the free function, which returns the window needed for SetModal;
        // the member of the same name returns nothing.
        auto& recipes = ::OpenRecipeWindow(category);
        if (auto* menus = find<Tzor_MenuHandler>()) menus->SetModal(true, &recipes);
    }
    // Without the `::` this would call itself without end.
    void OpenRecipeWindow(uint16_t category) override { ::OpenRecipeWindow(category); }
    void OpenCategoryWindow(uint16_t tool) override { ::OpenCategoryWindow(tool); }
    std::optional<CompositionCandidate> RecipeCandidate(int32_t index) override {
        const auto* w = find<TVosk_ComChooseForm2>();
        // With three base items, indexes 0 to 2 give a candidate, while -1 and 3 give nullopt. The
        // window test must stay first, since the size is read through `w`.
        if (!w || index < 0 || index >= static_cast<int32_t>(w->baseItems.size())) return std::nullopt;
        const SpecialArmorType& e = w->baseItems[static_cast<size_t>(index)];
        return CompositionCandidate{e.item, e.value, e.uses};
    }
    bool RecipeWindowShown() override {
        const auto* recipes = find<TVosk_ComChooseForm2>();
        return recipes && recipes->visible;
    }
    bool FurnaceExists() override { return find<Tmirv_GoldStoveForm>() != nullptr; }
    void ShowFurnace(bool shown) override {
        if (auto* stove = find<Tmirv_GoldStoveForm>()) stove->SetVisible(shown);
    }
    void CloseComposition() override {
        // The recipe table decides whether there is anything to close: without it both windows are
        // left as they are, even if one is open.
        if (!find<TVosk_ComPos>()) return;
        FreeRecipeTable();
        if (auto* categories = find<TVosk_ComChooseForm1>()) {
            // The drop-down is marked closed before the window is handed over for closing.
            categories->dropDownOpen = false;
            CloseFormLater(categories);
        }
        RelinkPointerShortcut();
        // The modal state ends first, so that a window whose closing fails stays whole and registered.
        if (auto* recipes = find<TVosk_ComChooseForm2>()) {
            if (auto* manager = find<Tzor_MenuHandler>()) manager->SetModal(false, recipes);
            CloseFormLater(recipes);
        }
        RelinkPointerShortcut();
    }
};

}  // namespace

CraftsServices& TheCraftsSlice() {
    // Built on the first call and kept until the program ends, so callers may hold the reference.
    static CraftsSlice slice;
    return slice;
}
