#include "pets/pets_slice.h"

#include "base/global.h"
#include "pets/windows/bolk_sharkracemenu.h"
#include "pets/windows/bolk_sharkrecord.h"
#include "pets/windows/fyx_mercenaryform.h"
#include "pets/windows/rald_petbankform.h"
#include "pets/windows/tb_devilform.h"
#include "pets/windows/zor_horseform.h"
#include "player/pets.h"
#include "player/zor_role.h"
#include "ui/form_instance.h"
#include "player/pet_services.h"
#include "world/zor_followers.h"
#include "world/zor_manmanager.h"

namespace {

class PetsSlice final : public PetServices {
public:
    bool DevilNamed() const override {
        const auto* devil = find<TB_DevilForm>();
        return devil && devil->unnamed == 0;
    }

    void OpenOwnMercenary(bool inBattle) override {
        Tfyx_MercenaryForm& w = MercenaryFormInstance();
        if (inBattle) {
            if (w.modeList) w.modeList->ShowList(0);
            return;
        }
        const auto* role = find<Tzor_Role>();
        const MercenaryRecord* m = role ? role->CurrentMercenary() : nullptr;
        if (!m) return;
        Tfyx_Mercenary r;
        r.kind = static_cast<uint32_t>(m->kind);
        r.name = m->name.substr(0, 10);
        r.level = m->level;
        r.experience = static_cast<uint32_t>(m->experience);
        r.qi = static_cast<uint32_t>(m->qi);
        r.maxQi = static_cast<uint32_t>(m->maxQi);
        r.mode = m->mode;
        w.records = {r};
        w.ShowMode(0);
    }

    // The list exists once the mercenary window has been made (making it here when missing).
    bool MercenaryListExists() const override { return MercenaryFormInstance().modeList != nullptr; }
    void ShowMercenaryList() override {
        if (auto* w = find<Tfyx_MercenaryForm>(); w && w->modeList) w->modeList->ShowList(0);
    }
    void OpenHorseNaming() override { FormInstance<Tzor_HorseNameForm>().Show(); }
    void OpenHouseCatalogue(uint8_t firstKind) override {
        Tfyx_MercenaryForm& list = MercenaryFormInstance();
        list.currentIndex = firstKind;
        list.ShowMode(6);
    }
    bool SharkRaceRoomOpen() const override {
        const auto* room = find<TBolk_SharkRaceMenu>();
        return room && (room->visible || (room->table && room->table->visible));
    }
    bool PetCarriesLoadItem() const override {
        const auto* pack = find<Trald_PetBankForm>();
        const auto* men = find<Tzor_ManManager>();
        const Tzor_Man* own = men ? men->OwnCharacter() : nullptr;
        const Tfyx_Pet* companion = own ? own->pet.get() : nullptr;
        return (pack && pack->PackHoldsBackpack()) || (companion && companion->backpack != 0);
    }
    uint8_t SharkColour() const override { return TheSharkRecord().Byte(SharkRecord::KindAt); }
    std::string SharkRaceEntrantName(int32_t id) const override {
        bool found = false;
        return SharkRaceOwnerName(id, found);
    }
};

}  // namespace

PetServices& ThePetsSlice() {
    static PetsSlice slice;
    return slice;
}
