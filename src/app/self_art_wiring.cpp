/*
 * Connects the self-created-art windows to the pointer, the scene and the teaching choices through
 * hook slots. The scene functions sort by scene kind, 11 going to the designer and 10 to the
 * preview, and look the window up on each call, so a missing one is passed over. A partner pick
 * starts in the pointer and ends in the main art window. The pointer's own hook is set by a
 * separate call that needs the cursor.
 */
#include "app/self_art_wiring.h"

#include "account/feature_choice_master.h"
#include "app/chat_wiring.h"
#include "app/games_wiring.h"
#include "artwin/dask_buildlight.h"
#include "artwin/dask_mainwugon.h"
#include "artwin/learn_restriction.h"
#include "artwin/rald_editlight.h"
#include "artwin/self_art_common.h"
#include "artwin/wugon_train.h"
#include "base/global.h"
#include "media/mainrole.h"
#include "media/zor_graph.h"
#include "ui/zor_cursor.h"
#include "ui/zor_menuhandler.h"
#include "world/man_draw.h"
#include "world/zor_manmanager.h"
#include "world/zor_mapobject.h"

namespace {

constexpr int32_t PartnerPointer = 50;

// The pick finishes in a later callback, which takes whatever object the window manager then has
// under the pointer.
void ArmPartnerPick() {
    auto* cursor = find<Tzor_Cursor>();
    if (!cursor) return;
    cursor->LoadModeCursor(1, PartnerPointer, "cursor\\cur24_02.ani");
    cursor->BeginPickTarget([] {
        auto* windows = find<Tzor_MenuHandler>();
        const auto* object = windows ? dynamic_cast<const Tzor_MapObject*>(windows->UnderPointer()) : nullptr;
        // Anything but a character gives 0, and PickPartner is still called with it.
        const int32_t id = object && object->kind == Tzor_MapObject::Kind::Character ? object->characterId : 0;
        // The pointer is looked up again because this runs after ArmPartnerPick has returned.
        if (auto* c = find<Tzor_Cursor>()) c->CancelAction();
        TDask_MainWugon::PickPartner(id);
    });
}

}  // namespace

int32_t SelfArtWeaponNature() { return TheSelfCreateState().WeaponNature; }

// Any kind other than 11 falls to the preview if one exists.
void SelfArtSceneDraw(uint8_t kind) {
    if (kind == 11) {
        if (auto* design = find<TDask_BuildLight>()) design->Draw(SceneFramePic);
    } else if (auto* preview = find<TRALD_EditLight>()) {
        preview->Draw(SceneFramePic);
        // The preview advances as it is drawn, so SelfArtSceneUpdate leaves it out; ticking it
        // there too would step it twice.
        preview->Tick();
    }
}

void SelfArtSceneUpdate(uint8_t kind) {
    if (kind != 11) return;
    if (auto* design = find<TDask_BuildLight>()) design->Tick();
}

// Kinds 10 and 11 answer true even when no designer is found, so the press counts as taken.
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
    SelfArtHooks& s = TheSelfArtHooks();
    s.hasForbiddenWord = HasForbiddenWordNow;
    s.armPartnerPick = ArmPartnerPick;
    s.sideWindows = GameScreenWindows;
    s.drawCharacter = [](int32_t id, int32_t x, int32_t y, int32_t, int32_t, int32_t) {
        auto* men = find<Tzor_ManManager>();
        Tzor_Man* man = men ? men->FindMan(id) : nullptr;
        // The given point is the view's origin: a man at x 500 with origin 300 is drawn at 200.
        // The last three arguments are ignored.
        if (man && SceneFramePic.Loaded) DrawManFigure(*man, man->x - x, man->y - y, SceneFramePic, 10);
    };
    // Only place and frame come from the caller; the figure, kind and direction are fixed.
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
    // A window that already exists is reused; otherwise one is made, adopted and, if there is a
    // window manager, added to it.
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
        // When Open answers false the window is closed again, including one just made for this
        // call.
        if (!w->Open(art, name)) Tmirv_LearnRestriction::CloseInstance();
    };
}

// Slots are cleared one by one because the master choice hooks also hold sectTrainee, which the
// sect windows' wiring owns.
void UnwireSelfArt() {
    MasterChoiceHooks& m = TheMasterChoiceHooks();
    m.openLearnRestriction = nullptr;
    m.openTeachingWindow = nullptr;
    SelfArtHooks& s = TheSelfArtHooks();
    s.drawTrainingFigure = nullptr;
    s.drawCharacter = nullptr;
    s.armPartnerPick = nullptr;
    s.sideWindows = nullptr;
    s.hasForbiddenWord = nullptr;
}
