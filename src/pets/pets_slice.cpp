/*
 * Connects the pet, mercenary, horse and shark windows with the rest of the program. PetsSlice
 * answers questions and opens windows through the PetServices interface, while RegisterPetsWindows
 * puts opening functions into the service, command panel and item use tables. Plain questions
 * mostly use find, which yields null for a window that was not made, and opening goes through the
 * instance functions, which supply one. UnregisterPetsWindows undoes the registrations and then
 * frees the shark and guardian windows.
 */
#include "pets/pets_slice.h"

#include <string>

#include "base/gbk.h"
#include "base/global.h"
#include "base/notices.h"
#include "hud/zor_commandform_rules.h"
#include "pets/windows/bolk_sharkmenu.h"
#include "pets/windows/bolk_sharkpoint.h"
#include "pets/windows/bolk_sharkracemenu.h"
#include "pets/windows/bolk_sharkrecord.h"
#include "pets/windows/bolk_smallmenu.h"
#include "pets/windows/fyx_mercenaryform.h"
#include "pets/windows/fyx_petform.h"
#include "pets/windows/fyx_petstoreform.h"
#include "pets/windows/mirv_petskillform.h"
#include "pets/windows/rald_godangel.h"
#include "pets/windows/rald_petbankform.h"
#include "pets/windows/rald_petlifeskillform.h"
#include "pets/windows/tb_devilform.h"
#include "pets/windows/zor_horseform.h"
#include "player/item_use_frame.h"
#include "player/pet_services.h"
#include "player/pets.h"
#include "player/zor_role.h"
#include "ui/form_instance.h"
#include "world/window_openers.h"
#include "world/zor_followers.h"
#include "world/zor_manmanager.h"

namespace {

// Null while there is no character manager or no own character yet; callers check for both with
// one test.
Tzor_Man* OwnCharacter() {
    auto* men = find<Tzor_ManManager>();
    return men ? men->OwnCharacter() : nullptr;
}

// The merchant's services: 1 the hire list, 2 collect (the list request has gone out; the answer shows
// the window).
void OpenMercenaryService(int32_t arg) {
    if (arg == 1) {
        const auto* role = find<Tzor_Role>();
        // A full roster is refused before the mercenary window is touched, so whatever it showed
        // stays.
        if (role && role->HasMaxMercenaries()) {
            notices::Notice("你目前拥有的佣兵人数已达最大数量,无法再雇用佣兵!"_gbk, 0);
            return;
        }
        Tfyx_MercenaryForm& w = MercenaryFormInstance();
        w.pendingMode = 1;
        w.records = HireRecords();
        // The mode and the hire records are in place before the window is shown.
        w.ShowMode(1);
    } else if (arg == 2) {
        Tfyx_MercenaryForm& w = MercenaryFormInstance();
        w.pendingMode = 2;
        // Hidden until the answer arrives, so an older list is not seen under the new mode.
        w.Hide();
    }
}

void OpenSharkMenu(int32_t) {
    TBolk_SharkMenu& menu = FormInstance<TBolk_SharkMenu>();
    // Id 0 stands for no shark. The menu object has been made by then, but it starts hidden and
    // stays so.
    if (TheSharkRecord().Id() != 0) menu.Show();
    else notices::Notice("你没有鲨鱼了！"_gbk);
}

class PetsSlice final : public PetServices {
public:
    bool DevilNamed() const override {
        const auto* devil = find<TB_DevilForm>();
        // A devil window that was never opened counts as not named.
        return devil && devil->unnamed == 0;
    }

    void OpenOwnMercenary(bool inBattle) override {
        Tfyx_MercenaryForm& w = MercenaryFormInstance();
        // In battle just the window's own list is shown; the records and the mode stay untouched.
        if (inBattle) {
            if (w.modeList) w.modeList->ShowList(0);
            return;
        }
        const auto* role = find<Tzor_Role>();
        const MercenaryRecord* m = role ? role->CurrentMercenary() : nullptr;
        if (!m) return;
        Tfyx_Mercenary r;
        r.kind = static_cast<uint32_t>(m->kind);
        // The name is cut to ten bytes, which is five Chinese characters at two bytes each in GBK;
        // a shorter name is taken whole.
        r.name = m->name.substr(0, 10);
        r.level = m->level;
        r.experience = static_cast<uint32_t>(m->experience);
        r.qi = static_cast<uint32_t>(m->qi);
        r.maxQi = static_cast<uint32_t>(m->maxQi);
        r.mode = m->mode;
        // Replaces all earlier records, such as the hire list, with the one current mercenary
        // before mode 0 is shown.
        w.records = {r};
        w.ShowMode(0);
    }

    // The list exists once the mercenary window has been made (making it here when missing).
    bool MercenaryListExists() const override { return MercenaryFormInstance().modeList != nullptr; }
    void ShowMercenaryList() override {
        // Does nothing when the window is missing, while MercenaryListExists makes it; ask that
        // first if the list has to appear.
        if (auto* w = find<Tfyx_MercenaryForm>(); w && w->modeList) w->modeList->ShowList(0);
    }
    void OpenHorseNaming() override { FormInstance<Tzor_HorseNameForm>().Show(); }
    void OpenHouseCatalogue(uint8_t firstKind) override {
        Tfyx_MercenaryForm& list = MercenaryFormInstance();
        // The first kind is set before mode 6 is shown, so the catalogue starts there.
        list.currentIndex = firstKind;
        list.ShowMode(6);
    }
    bool SharkRaceRoomOpen() const override {
        const auto* room = find<TBolk_SharkRaceMenu>();
        // During play at a table the room itself may be hidden, so a visible table counts as well.
        return room && (room->visible || (room->table && room->table->visible));
    }
    // The backpack counts from the pet pack's own list while that window is open, and from the shown
    // companion's flag while the pet's errand window is open; with neither open the pet carries no more.
    bool PetCarriesLoadItem() const override {
        const auto* pack = find<Trald_PetBankForm>();
        // A pack window without the backpack does not settle the answer: the errand window is
        // still asked.
        if (pack && pack->PackHoldsBackpack()) return true;
        if (!find<Trald_PetLifeSkillForm>()) return false;
        const Tzor_Man* own = OwnCharacter();
        const Tfyx_Pet* companion = own ? own->pet.get() : nullptr;
        return companion && companion->backpack != 0;
    }
    // Out on an errand, out playing or practising: the pet windows wait for it to come back.
    bool PetAway() const override {
        const Tzor_Man* own = OwnCharacter();
        const Tfyx_Pet* companion = own ? own->pet.get() : nullptr;
        if (!companion) return false;
        // Errand flags are numbered 1 to 6; slot 0 is not looked at.
        for (size_t k = 1; k <= 6; ++k)
            if (companion->errandFlags[k]) return true;
        return companion->OutPlaying() || companion->resting != 0;
    }
    // The own character shows its companion with the following mercenary's name and kind.
    void MercenaryChanged() override {
        Tzor_Man* own = OwnCharacter();
        const auto* role = find<Tzor_Role>();
        // Kind 0 means that no companion is shown. It is left alone, so a changed mercenary record
        // does not make one appear.
        if (!own || !role || own->companionKind == 0) return;
        own->companionKind = static_cast<uint16_t>(role->GetMercenaryKind());
        own->companionName = role->GetMercenaryName();
    }
    uint8_t SharkColour() const override { return TheSharkRecord().Byte(SharkRecord::KindAt); }
    std::string SharkRaceEntrantName(int32_t id) const override {
        // The found flag is needed for the call and then dropped; the caller gets whatever name
        // comes back.
        bool found = false;
        return SharkRaceOwnerName(id, found);
    }
};

}  // namespace

PetServices& ThePetsSlice() {
    // Made at the first call and the same object from then on, so callers may keep the reference.
    static PetsSlice slice;
    return slice;
}

void RegisterPetsWindows() {
    WindowOpeners& openers = TheWindowOpeners();
    openers.Register(ServiceWindow::MercenaryWindow, OpenMercenaryService);
    openers.Register(ServiceWindow::PetStore, [](int32_t) { FormInstance<Tfyx_PetStoreForm>().ShowStore(); });
    openers.Register(ServiceWindow::PetSkillChoice, [](int32_t) { Tmirv_SelSkillForm::OpenInstance(); });
    // The second function tells the table whether the window is on screen. It uses find, so asking
    // does not create the window.
    openers.Register(ServiceWindow::SharkMenu, OpenSharkMenu, [] {
        const auto* menu = find<TBolk_SharkMenu>();
        return menu && menu->visible;
    });
    openers.Register(ServiceWindow::SharkRace, [](int32_t) { FormInstance<TBolk_SharkRaceMenu>().Show(); }, [] {
        // This looks at the room alone, while SharkRaceRoomOpen also counts its table.
        const auto* race = find<TBolk_SharkRaceMenu>();
        return race && race->visible;
    });
    // These two tables go by text keys, and UnregisterPetsWindows has to use exactly the same
    // strings.
    TheSocialCommandServices().openWindow.Register("Tfyx_PetForm", [](int32_t) { Tfyx_PetForm::OpenInstance(); });
    Tzor_ItemUse::Hooks().openFeature.Register("guardian god", [](uint16_t item, int32_t) { OpenGuardianForItem(item); });
}

void UnregisterPetsWindows() {
    // The openers leave first, so no request can bring a window back through them while the
    // windows are destroyed. A window newly registered above needs its entry here too.
    TheWindowOpeners().Unregister({ServiceWindow::MercenaryWindow, ServiceWindow::PetStore,
                                   ServiceWindow::PetSkillChoice, ServiceWindow::SharkMenu,
                                   ServiceWindow::SharkRace});
    TheSocialCommandServices().openWindow.Unregister("Tfyx_PetForm");
    Tzor_ItemUse::Hooks().openFeature.Unregister("guardian god");
    destroy<TBolk_SharkPoint>();
    destroy<TBolk_SharkMenu>();
    destroy<TBolk_SharkRaceMenu>();
    destroy<TRald_God_Angel_Point>();
    destroy<TRald_God_Angel>();
    // The record outlives the windows, so it is reset by hand; a fresh one keeps no values of the
    // last shark.
    TheSharkRecord() = {};
}
