/*
 * Registers the opener of the pet skill choice window, which ignores the service argument, and
 * removes it again.
 */
#include "app/pets_skill_wiring.h"

#include <functional>

#include "pets/windows/mirv_petskillform.h"
#include "world/window_openers.h"

void WirePetsSkill() {
    TheWindowOpeners().Register(ServiceWindow::PetSkillChoice, [](int32_t) { Tmirv_SelSkillForm::OpenInstance(); });
}

void UnwirePetsSkill() {
    TheWindowOpeners().Unregister({ServiceWindow::PetSkillChoice});
}
