#include "app/pets_skill_wiring.h"

#include <functional>

#include "featurewin/npc_services.h"
#include "petwin/fyx_petform.h"
#include "petwin/mirv_petskillform.h"

namespace {

std::function<void(ServiceWindow, int32_t)>& OtherOpen() {
    static std::function<void(ServiceWindow, int32_t)> f;
    return f;
}

}  // namespace

void WirePetsSkill() {
    ThePetWindowHooks().openSkillWindow = [] { Tmirv_PetSkillForm::OpenInstance(); };
    ServiceHooks& s = TheServiceHooks();
    OtherOpen() = s.open.Function();
    s.open = [](ServiceWindow w, int32_t arg) {
        if (w == ServiceWindow::PetSkillChoice) return void(Tmirv_SelSkillForm::OpenInstance());
        if (OtherOpen()) OtherOpen()(w, arg);
    };
}

void UnwirePetsSkill() {
    ThePetWindowHooks().openSkillWindow = nullptr;
    TheServiceHooks().open = OtherOpen();
    OtherOpen() = nullptr;
}
