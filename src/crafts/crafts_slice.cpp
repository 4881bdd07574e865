#include "crafts/crafts_slice.h"

#include "base/global.h"
#include "crafts/windows/mirv_goldstove.h"
#include "crafts/windows/vosk_comchooseform2.h"
#include "ui/zor_menuhandler.h"
#include "world/crafts_services.h"

namespace {

class CraftsSlice final : public CraftsServices {
public:
    void OpenModalRecipeWindow(uint16_t category) override {
        auto& recipes = ::OpenRecipeWindow(category);
        if (auto* menus = find<Tzor_MenuHandler>()) menus->SetModal(true, &recipes);
    }
    void OpenRecipeWindow(uint16_t category) override { ::OpenRecipeWindow(category); }
    bool RecipeWindowShown() override {
        const auto* recipes = find<TVosk_ComChooseForm2>();
        return recipes && recipes->visible;
    }
    bool FurnaceExists() override { return find<Tmirv_GoldStoveForm>() != nullptr; }
    void ShowFurnace(bool shown) override {
        if (auto* stove = find<Tmirv_GoldStoveForm>()) stove->SetVisible(shown);
    }
};

}  // namespace

CraftsServices& TheCraftsSlice() {
    static CraftsSlice slice;
    return slice;
}
