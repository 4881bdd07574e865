#include "app/self_art_wiring.h"
#include "features/world/command_rules.h"

#include "account/feature_choice_master.h"
#include "app/chat_wiring.h"
#include "artwin/dask_buildlight.h"
#include "artwin/dask_lightform.h"
#include "artwin/dask_mainwugon.h"
#include "artwin/learn_restriction.h"
#include "artwin/rald_editlight.h"
#include "artwin/self_art_common.h"
#include "artwin/wugon_train.h"
#include "base/global.h"
#include "handlers/battle_start.h"
#include "handlers/martial.h"
#include "martial/quen_kf_unit.h"
#include "media/mainrole.h"
#include "media/zor_graph.h"
#include "ui/zor_cursor.h"
#include "ui/zor_menuhandler.h"
#include "world/man_draw.h"
#include "world/zor_manmanager.h"
#include "world/zor_mapobject.h"
#include "world/zor_scene.h"

namespace {

constexpr int32_t PartnerPointer = 50;

void CloseAllCreationWindows() {
    TDask_MainWugon::CloseInstance();
    TRALD_KFDemo::ClosePreview();
    TDask_LightForm::Close();
}

// Kind 3: the light of an art the player already owns changes. The art is the one the panel's
// light-change request named, else the first of the own self-created arts.
void OpenLightChange() {
    if (find<TDask_LightForm>()) return;
    auto* kf = find<TQuen_KFManager>();
    uint16_t art = static_cast<uint16_t>(TheSelfCreateState().LightChangeArt);
    if (art == 0 && kf)
        for (const SelfCreatedArt& own : kf->OwnSelfCreated)
            if (own.Number != 0) {
                art = own.Number;
                break;
            }
    auto* form = new TDask_LightForm();
    adopt<TDask_LightForm>(form);
    if (auto* manager = find<Tzor_MenuHandler>()) manager->AddForm(form);
    auto& design = make<TDask_BuildLight>();
    design.StartLightChange(art);
    form->FillSounds(design.SoundCount);
    form->SetVisible(true);
    if (auto* scene = find<Tzor_SceneCtrl>()) scene->sceneKind = 11;
}

void JointPreview(int32_t caster, int32_t partner, uint8_t sound, const std::string& layers) {
    std::array<int32_t, 4> lights{};
    for (size_t i = 0; i < 4 && i < layers.size(); ++i) lights[i] = static_cast<uint8_t>(layers[i]);
    if (auto* form = find<TDask_LightForm>()) form->SetVisible(false);
    if (auto* preview = find<TRALD_EditLight>()) return preview->Start(caster, partner, 2, SelfArtSoundEntry(sound), lights);
    make<TRALD_EditLight>().Start(caster, partner, 1, SelfArtSoundEntry(sound), lights);
}

void ArmPartnerPick() {
    auto* cursor = find<Tzor_Cursor>();
    if (!cursor) return;
    cursor->LoadModeCursor(1, PartnerPointer, "cursor\\cur24_02.ani");
    cursor->BeginPickTarget([] {
        auto* windows = find<Tzor_MenuHandler>();
        const auto* object = windows ? dynamic_cast<const Tzor_MapObject*>(windows->UnderPointer()) : nullptr;
        const int32_t id = object && object->kind == Tzor_MapObject::Kind::Character ? object->characterId : 0;
        if (auto* c = find<Tzor_Cursor>()) c->CancelAction();
        TDask_MainWugon::PickPartner(id);
    });
}

}  // namespace

int32_t SelfArtWeaponNature() { return TheSelfCreateState().WeaponNature; }

void SelfArtSceneDraw(uint8_t kind) {
    if (kind == 11) {
        if (auto* design = find<TDask_BuildLight>()) design->Draw(SceneFramePic);
    } else if (auto* preview = find<TRALD_EditLight>()) {
        preview->Draw(SceneFramePic);
        preview->Tick();
    }
}

void SelfArtSceneUpdate(uint8_t kind) {
    if (kind != 11) return;
    if (auto* design = find<TDask_BuildLight>()) design->Tick();
}

bool SelfArtSceneMouseDown(int32_t kind, uint8_t button, int32_t x, int32_t y) {
    if (kind == 10) {
        TRALD_KFDemo::PlaceLight(x, y, button);
        return true;
    }
    if (kind != 11) return false;
    if (auto* design = find<TDask_BuildLight>()) design->MouseDown(button, x, y);
    return true;
}

void SelfArtSceneMouseUp(int32_t kind, uint8_t button, int32_t x, int32_t y) {
    if (kind != 11) return;
    if (auto* design = find<TDask_BuildLight>()) design->MouseUp(button, x, y);
}

void SelfArtSceneMouseMove(int32_t kind, int32_t x, int32_t y) {
    if (kind != 11) return;
    if (auto* design = find<TDask_BuildLight>()) design->MouseMove(x, y);
}

void WireSelfArtCursorHooks(Tzor_Cursor& cursor) {
    cursor.hooks.askCombinedPartner = [] {
        if (find<TDask_MainWugon>()) TDask_MainWugon::AskInvite();
    };
}

void WireSelfArt() {
    SelfCreatedArtHooks& h = TheSelfCreatedArtHooks();
    h.creationWindowOpen = [] { return find<TDask_MainWugon>() != nullptr; };
    h.openCreationWindow = [](int32_t mode, int32_t side, const std::string& partners) {
        TDask_MainWugon::CloseInstance();
        if (mode == 4) TDask_MainWugon::Open(4, side, partners);
        else TDask_MainWugon::Open(1, -1);
    };
    h.closeCreationWindow = [] { TDask_MainWugon::CloseInstance(); };
    h.hideCreationWindow = [] {
        if (auto* w = find<TDask_MainWugon>()) w->SetVisible(false);
    };
    h.challengeWon = [] {
        if (auto* w = find<TDask_MainWugon>()) w->AdvanceAfterChallenge();
    };
    h.setArtData = [](const std::string& data) {
        if (auto* w = find<TDask_MainWugon>()) w->SetPartnerChoice(data);
    };
    h.closeCreationWindows = CloseAllCreationWindows;
    h.openLightChoice = OpenLightChange;
    h.lightPreview = [](int32_t owner, int32_t value, uint8_t sound, const std::string& layers) {
        JointPreview(owner, value, sound, layers);
    };
    // The conditions of the three sets are the server's: it refuses an unmet one itself (182/14).
    h.testCreationSet = [](int32_t set) { return cmdrule::CheckSelfMadeSetRequirements(static_cast<uint8_t>(set)); };
    h.clearCreationWait = [] { TheSelfCreateState().CreationWait = false; };
    h.setBattleRequested = [] { TheSelfCreateState().BattleRequested = true; };

    TheBattleStartHooks().closeArtWindows = [](bool lightEditor) {
        TDask_MainWugon::CloseInstance();
        if (lightEditor) TDask_LightForm::Close();
    };

    SelfArtHooks& s = TheSelfArtHooks();
    s.hasForbiddenWord = HasForbiddenWordNow;
    s.armPartnerPick = ArmPartnerPick;
    s.drawCharacter = [](int32_t id, int32_t x, int32_t y, int32_t, int32_t, int32_t) {
        auto* men = find<Tzor_ManManager>();
        Tzor_Man* man = men ? men->FindMan(id) : nullptr;
        if (man && SceneFramePic.Loaded) DrawManFigure(*man, man->x - x, man->y - y, SceneFramePic, 10);
    };
    s.drawTrainingFigure = [](int32_t x, int32_t y, int32_t frame) {
        auto* composer = find<Tmainrole>();
        if (!composer || !SceneFramePic.Loaded) return;
        FigureDrawing f;
        f.x = x;
        f.y = y;
        f.frame = frame;
        f.direction = 5;
        f.kind = 1;
        f.figure = 10507;
        composer->DrawFigure(f, SceneFramePic, nullptr);
    };

    MasterChoiceHooks& m = TheMasterChoiceHooks();
    m.openTeachingWindow = [] {
        auto* w = find<Tmirv_WuGonTrain>();
        if (!w) {
            w = new Tmirv_WuGonTrain();
            adopt<Tmirv_WuGonTrain>(w);
            if (auto* manager = find<Tzor_MenuHandler>()) manager->AddForm(w);
        }
        w->Open();
    };
    m.openLearnRestriction = [](uint16_t art, const std::string& name) {
        auto* w = find<Tmirv_LearnRestriction>();
        if (!w) {
            w = new Tmirv_LearnRestriction();
            adopt<Tmirv_LearnRestriction>(w);
            if (auto* manager = find<Tzor_MenuHandler>()) manager->AddForm(w);
        }
        if (!w->Open(art, name)) Tmirv_LearnRestriction::CloseInstance();
    };
}

void UnwireSelfArt() {
    MasterChoiceHooks& m = TheMasterChoiceHooks();
    m.openLearnRestriction = nullptr;
    m.openTeachingWindow = nullptr;
    SelfArtHooks& s = TheSelfArtHooks();
    s.drawTrainingFigure = nullptr;
    s.drawCharacter = nullptr;
    s.armPartnerPick = nullptr;
    s.hasForbiddenWord = nullptr;
    TheBattleStartHooks().closeArtWindows = nullptr;
    SelfCreatedArtHooks& h = TheSelfCreatedArtHooks();
    h.setBattleRequested = nullptr;
    h.clearCreationWait = nullptr;
    h.testCreationSet = nullptr;
    h.lightPreview = nullptr;
    h.openLightChoice = nullptr;
    h.closeCreationWindows = nullptr;
    h.setArtData = nullptr;
    h.challengeWon = nullptr;
    h.hideCreationWindow = nullptr;
    h.closeCreationWindow = nullptr;
    h.openCreationWindow = nullptr;
    h.creationWindowOpen = nullptr;
}
