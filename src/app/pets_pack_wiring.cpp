#include "app/pets_pack_wiring.h"

#include "base/global.h"
#include "hud/zor_commandform_rules.h"
#include "media/mainrole.h"
#include "petwin/fyx_petform.h"
#include "petwin/mirv_petskillform.h"
#include "petwin/rald_inputeditform.h"
#include "petwin/rald_petbankform.h"
#include "petwin/rald_petlifeskillform.h"
#include "platform/surface.h"
#include "player/pet_items.h"
#include "player/pets.h"
#include "shell/zor_gameset.h"
#include "world/zor_followers.h"
#include "world/zor_manmanager.h"

namespace {

Tfyx_Pet* OwnCompanion() {
    auto* men = find<Tzor_ManManager>();
    Tzor_Man* own = men ? men->OwnCharacter() : nullptr;
    return own ? own->pet.get() : nullptr;
}

}  // namespace

void WirePetsPack() {
    PetWindowHooks& windows = ThePetWindowHooks();
    windows.petPackExists = [] { return find<Trald_PetBankForm>() != nullptr; };
    windows.openPetPack = [] { Trald_PetBankForm::OpenInstance(); };
    ThePetMoneyHooks().returnToPetPack = [] {
        if (auto* pack = find<Trald_PetBankForm>()) pack->TakeFocusBack();
    };
    PetHooks& pets = ThePetHooks();
    pets.petHasItems = [] { return ThePetItemStore().HasItems(); };
    pets.petCarriesLoadItem = [] {
        const auto* pack = find<Trald_PetBankForm>();
        const Tfyx_Pet* companion = OwnCompanion();
        return (pack && pack->PackHoldsBackpack()) || (companion && companion->backpack != 0);
    };
    ThePetPackHooks().drawFigure = [](int32_t figure, int32_t frame, int32_t turn, int32_t x, int32_t y) {
        if (auto* composer = find<Tmainrole>())
            composer->DrawFigureToSurface(x, y, 0, PicRect{}, platform::BackSurface().View(), frame, turn, 2, figure);
    };
    ThePetSkillHooks().openErrandWindow = [](bool friendList) { Trald_PetLifeSkillForm::OpenInstance(friendList); };
    ThePetErrandHooks().friendNames = [] {
        const auto* options = find<Tzor_GameSet>();
        return options ? options->FriendNames : std::vector<std::string>();
    };
    // Out on an errand, out playing or practising: the pet windows wait for it to come back.
    TheSocialCommandServices().petAway = [] {
        const Tfyx_Pet* companion = OwnCompanion();
        if (!companion) return false;
        for (size_t k = 1; k <= 6; ++k)
            if (companion->errandFlags[k]) return true;
        return companion->OutPlaying() || companion->resting != 0;
    };
}

void UnwirePetsPack() {
    ThePetWindowHooks().petPackExists = nullptr;
    ThePetWindowHooks().openPetPack = nullptr;
    ThePetMoneyHooks().returnToPetPack = nullptr;
    ThePetHooks().petHasItems = nullptr;
    ThePetHooks().petCarriesLoadItem = nullptr;
    ThePetPackHooks() = PetPackHooks{};
    ThePetSkillHooks().openErrandWindow = nullptr;
    ThePetErrandHooks() = PetErrandHooks{};
    TheSocialCommandServices().petAway = nullptr;
}
