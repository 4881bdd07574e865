// The skill-forgetting window, the inlay window, the appearance windows, the costume list and the
// self-castration notice: their openers in the NPC services, the shortcut bar's item rows, the feature
// confirmations and the master choices, and the forgetting request the password window sends.
#include "app/equip_services_wiring.h"

#include "account/feature_choice_master.h"
#include "account/feature_confirm.h"
#include "account/zor_password.h"
#include "artwin/fyx_faceoffform.h"
#include "artwin/mirv_cutbbinfoform.h"
#include "artwin/quen_delskillform.h"
#include "base/global.h"
#include "featurewin/bolk_inlay.h"
#include "hud/zor_commandform_combat.h"
#include "player/zor_role.h"
#include "world/window_openers.h"
#include "world/zor_manmanager.h"

void OpenOwnFaceOff(int32_t mode) {
    auto* men = find<Tzor_ManManager>();
    const Tzor_Man* own = men ? men->OwnCharacter() : nullptr;
    // Without an own character the window still opens, with face 1 and figure 1.
    Tfyx_FaceOffForm::OpenInstance(own ? own->GetFace() : 1, own ? own->GetFigure() : 1, mode);
}

void OpenDisguiseList(uint16_t item) {
    const auto* role = find<Tzor_Role>();
    // The kind of list depends on both the item and the role's attribute 64, which counts as 0
    // when there is no role.
    Tmirv_CutBBInfoForm::OpenInstance(Tmirv_CutBBInfoForm::OpeningKind(item, role ? role->Attr(64) : 0), 0);
}

void WireEquipServices() {
    // The password form pulls its request through this slot. It is built from the forgetting
    // window's fields at the moment of the call; with no such window the request keeps its default
    // values.
    Tzor_DeleteRoleForm::forgetSkillsSource = [] {
        Tzor_DeleteRoleForm::ForgetSkills f;
        if (const auto* w = find<TQuen_DelSKillForm>()) {
            f.kind = static_cast<uint8_t>(w->mode);
            f.skillCodes = w->payload;
            f.entries = w->advancedDeletions;
        }
        return f;
    };
    // This closes the window that the source above reads, so the request has to be taken before it
    // runs.
    Tzor_DeleteRoleForm::forgetSkillsDone = [] { TQuen_DelSKillForm::CloseInstance(); };

    WindowOpeners& openers = TheWindowOpeners();
    // A row pairs an opener with a test for the open window. This opener ignores the service's
    // argument.
    openers.Register(ServiceWindow::ForgetLifeSkills, [](int32_t) { TQuen_DelSKillForm::OpenInstance(); },
                     [] { return find<TQuen_DelSKillForm>() != nullptr; });
    // The mode is narrowed to eight bits, so only 0 to 255 arrive unchanged; 257 would arrive as
    // 1.
    openers.Register(ServiceWindow::Inlay, [](int32_t mode) { TBolk_Inlay::OpenFor(static_cast<uint8_t>(mode)); },
                     [] { return find<TBolk_Inlay>() != nullptr; });
    // The service's argument is dropped and the window opens in mode 0; the other modes come from
    // direct callers of OpenOwnFaceOff.
    openers.Register(ServiceWindow::FaceOff, [](int32_t) { OpenOwnFaceOff(0); },
                     [] { return find<Tfyx_FaceOffForm>() != nullptr; });

    FeatureConfirmHooks& confirm = TheFeatureConfirmHooks();
    confirm.faceOffOpen = [] { return find<Tfyx_FaceOffForm>() != nullptr; };
    // Here the confirmation supplies the face and figure, so the own character is not looked up.
    confirm.openFaceOff = [](uint8_t face, uint8_t figure, int32_t kind) { Tfyx_FaceOffForm::OpenInstance(face, figure, kind); };
    TheMasterChoiceHooks().openCastrationInfo = [] { Tmirv_CastrateInfo::OpenInstance(); };
    // The panel's self-castration command (at once, or after its cut-scene) checks before the window opens.
    combatcommands::Services().openWindow.Register("castration information", [] { ShowCastrationInfo(); });
}

void UnwireEquipServices() {
    TheMasterChoiceHooks().openCastrationInfo = nullptr;
    // The text must match the one used at registration exactly, since it is the key. A slot or row
    // added to the wiring needs its counterpart in this function.
    combatcommands::Services().openWindow.Unregister("castration information");
    FeatureConfirmHooks& confirm = TheFeatureConfirmHooks();
    confirm.openFaceOff = nullptr;
    confirm.faceOffOpen = nullptr;
    TheWindowOpeners().Unregister({ServiceWindow::ForgetLifeSkills, ServiceWindow::Inlay, ServiceWindow::FaceOff});
    Tzor_DeleteRoleForm::forgetSkillsDone = nullptr;
    Tzor_DeleteRoleForm::forgetSkillsSource = nullptr;
}
