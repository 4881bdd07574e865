#include "app/pets_skill_wiring.h"

#include <functional>

#include "app/service_open_chain.h"
#include "featurewin/npc_services.h"
#include "petwin/fyx_petform.h"
#include "petwin/mirv_petskillform.h"

namespace {

ServiceOpenLink otherOpen;

}  // namespace

void WirePetsSkill() {
    ThePetWindowHooks().openSkillWindow = [] { Tmirv_PetSkillForm::OpenInstance(); };
    ServiceHooks& s = TheServiceHooks();
    otherOpen.Wire(s.open, [](ServiceWindow w, int32_t arg) {
        if (w == ServiceWindow::PetSkillChoice) return void(Tmirv_SelSkillForm::OpenInstance());
        otherOpen.Next(w, arg);
    });
}

void UnwirePetsSkill() {
    ThePetWindowHooks().openSkillWindow = nullptr;
    otherOpen.Unwire(TheServiceHooks().open);
}
