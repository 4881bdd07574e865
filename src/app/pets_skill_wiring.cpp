#include "app/pets_skill_wiring.h"

#include <functional>

#include "petwin/fyx_petform.h"
#include "petwin/mirv_petskillform.h"
#include "world/window_openers.h"

void WirePetsSkill() {
    ThePetWindowHooks().openSkillWindow = [] { Tmirv_PetSkillForm::OpenInstance(); };
    TheWindowOpeners().Register(ServiceWindow::PetSkillChoice, [](int32_t) { Tmirv_SelSkillForm::OpenInstance(); });
}

void UnwirePetsSkill() {
    ThePetWindowHooks().openSkillWindow = nullptr;
    TheWindowOpeners().Unregister({ServiceWindow::PetSkillChoice});
}
