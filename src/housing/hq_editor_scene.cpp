#include "housing/hq_editor_scene.h"

#include <algorithm>
#include <array>
#include <vector>

#include "base/frametick.h"
#include "account/zor_dialogs.h"
#include "base/gbk.h"
#include "base/global.h"
#include "player/battle_services.h"
#include "base/notices.h"
#include "housing/house_draw.h"
#include "housing/hq_editor.h"
#include "housing/hq_interior.h"
#include "housing/hq_siege.h"
#include "featurewin/hq_building_menu.h"
#include "housing/windows/vosk_boxselect.h"
#include "housing/windows/vosk_zone.h"
#include "media/mainrole.h"
#include "media/zor_tpu_chin.h"
#include "hud/zor_commandform_rules.h"
#include "net/msgsender.h"
#include "media/zor_file.h"
#include "ui/bound_listbox.h"
#include "ui/kit_chooseform.h"
#include "ui/form_instance.h"
#include "ui/zor_menuhandler.h"
#include "world/zor_mapctrl.h"
#include "world/zor_scene.h"

namespace {

// The scene's buttons as the editor saw them last frame.
uint8_t HqePrevButtons = 0;

int32_t HqeOwnMap() { return OwnMapNumber(); }


// The beast's slot follows the holy-beast record of the headquarters it stands in; its figure is drawn
// as a character at the cell and, under the pointer, its name above it.
void HqeDrawBeastFigure(KInteriorEngine& engine, uint16_t picture, int32_t x, int32_t y) {
    const int32_t slotIndex = hq_siege::SlotOfBeastPicture(picture);
    if (slotIndex < 0) return;
    hq_siege::BeastSlot& slot = hq_siege::BeastSlots()[static_cast<size_t>(slotIndex)];
    if (const int32_t site = hq_siege::HolyBeastSiteOfMap(HqeOwnMap()); site != 0) {
        // The stage keeps the holy-beast records; the building menu's slot reads them.
        const auto& record = TheHqMenuHooks().beastRecord;
        const HqBeastRecord holy = record ? record(site) : HqBeastRecord{};
        slot = hq_siege::BeastSlotFromHolyBeast(holy.branch, holy.level, holy.figure);
    }
    static constexpr uint16_t Kinds[8] = {93, 94, 95, 97, 96, 160, 161, 162};
    const uint16_t kind = Kinds[slotIndex];
    // Before any holy-beast record the beast shows as its kind's own battle figure.
    if (slot.look == 0) slot.look = KLayoutStore::UnitCodeOf(kind);
    if (!engine.Target || !engine.Target->Loaded) return;
    const KSceneRef scene = engine.Store.scene ? engine.Store.scene() : KSceneRef{};
    // The editing and battle scenes draw the figure without answering the pointer.
    HqBuildingModule* module = scene.sceneKind == 7 || scene.sceneKind == 2 ? nullptr : HqModuleOfKind(kind);
    if (auto* composer = find<Tmainrole>(); composer && slot.look > 0)
        composer->DrawFigureFrame(x, y, false, 0, *engine.Target, 0, 4, 3, slot.look, module);
    const auto* windows = find<Tzor_MenuHandler>();
    if (!module || !windows || windows->UnderPointer() != module) return;
    engine.Store.HoverKind = kind;
    // The name is drawn by the scene's hover pass, over the lit scene and every label.
    HqDrawState& state = TheHqDrawState();
    state.hoveredBeastKind = kind;
    state.hoveredBeastLabel = hq_siege::BeastLabelAt(kind, slot, x, y);
    state.hoveredBeastTick = FrameTick;
}


}  // namespace

KSceneRef HqEditorSceneRef() {
    KSceneRef s;
    const auto* draw = find<TVosk_KDraw>();
    const auto* scene = find<Tzor_SceneCtrl>();
    s.map = draw ? draw->map : 0;
    s.sceneKind = scene ? scene->sceneKind : 6;
    if (const BattleServices& fight = TheBattleServices(); fight.InBattle()) {
        s.battleRunning = true;
        s.battleKind = fight.BattleKind() != 0 ? fight.BattleKind() : fight.SetupMode();
        s.battleground = fight.Battlefield();
    }
    return s;
}

bool HqToolbarOpen() { return find<TVosk_ZoneWorkForm>() != nullptr; }

void ResetHeadquartersEditor() {
    HqePrevButtons = 0;
}

void AttachHeadquartersEditor() {
    auto* draw = find<TVosk_KDraw>();
    if (!draw) return;
    draw->sceneRef = HqEditorSceneRef;
    KInteriorEngine& e = *draw->engine;
    // A guardian-beast figure is drawn as a character; the picture cache keeps its cell for the see-through
    // square over the pieces in front of it.
    e.drawBeast = [](uint16_t picture, int32_t screenX, int32_t screenY) {
        auto* d = find<TVosk_KDraw>();
        if (!d) return;
        TheHqDrawState().beastX = screenX;
        TheHqDrawState().beastY = screenY;
        HqeDrawBeastFigure(*d->engine, picture, screenX, screenY);
    };
    // A building's pieces answer the pointer as its module; the store keeps the kind under the pointer.
    e.hitObject = [](uint16_t record) -> void* {
        const auto* d = find<TVosk_KDraw>();
        HqBuildingModule* m = d ? HqModuleOfKind(d->engine->Store.KindOfRecord(record)) : nullptr;
        return m ? static_cast<Tzor_Object*>(m) : nullptr;
    };
    e.onHit = [](uint16_t record) {
        if (auto* d = find<TVosk_KDraw>()) d->engine->Store.HoverKind = d->engine->Store.KindOfRecord(record);
    };
    try {
        Tzor_MrgFile tenth("pic\\Tenth.mrg");
        TheHqDrawState().effects.Load(&tenth);
    } catch (const std::exception&) {
        // Without the archive every strip stays empty and no effect is drawn.
        TheHqDrawState().effects.Load(nullptr);
    }
}

void AttachHeadquartersSender(Tzor_MsgSender& sender) {
    sender.headquartersEditing = [] { return HqLockedCabinet(); };
}

void HqEditorSceneUpdate() {
    auto* draw = find<TVosk_KDraw>();
    auto* bar = find<TVosk_ZoneWorkForm>();
    auto* windows = find<Tzor_MenuHandler>();
    if (!draw) return;
    KInteriorEngine& e = *draw->engine;
    if (windows) e.Grid.SetPointer(windows->pointerX, windows->pointerY);
    if (bar && windows) {
        const uint8_t buttons = windows->buttonState;
        const bool left = buttons & Tzor_MenuHandler::LeftDownBit, wasLeft = HqePrevButtons & Tzor_MenuHandler::LeftDownBit;
        const bool right = buttons & Tzor_MenuHandler::RightDownBit, wasRight = HqePrevButtons & Tzor_MenuHandler::RightDownBit;
        // Presses on a window are the window's; only those on the ground edit.
        const bool onGround = windows->UnderPointer() == nullptr && !find<TB_ChooseForm>();
        if (left && !wasLeft && onGround) bar->editor.Press();
        if (!left && wasLeft && bar->editor.PressActive) bar->editor.Release();
        if (right && !wasRight && onGround) bar->editor.RightClick();
        HqePrevButtons = buttons;
        bar->editor.Tick();
    }
    HqDrawEditingScene(*draw, e.Grid.ViewX, e.Grid.ViewY);
}
