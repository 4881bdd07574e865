// The battle mines and battle-side events are handlers/, the battle-side flag is the main form's, and the
// world reads the control panel's event flags: glue above the world and the handlers.
#include "app/event_mall_wiring.h"

#include <algorithm>

#include "app/main_form.h"
#include "base/global.h"
#include "battle/handlers/battle_mines.h"
#include "battle/handlers/battle_side_events.h"
#include "hud/zor_controlform.h"
#include "pets/handlers/mercenary_pet.h"
#include "player/rule_tables.h"
#include "world/interior.h"
#include "world/monsters.h"
#include "world/scene_events/vosk_objects.h"
#include "world/zor_controlform_events.h"
#include "world/zor_npc.h"

void WireEventMall() {
    TheMercenaryPetHooks().battleMines = HandleBattleMines;
    auto& side = TheBattleSideHooks();
    side.setTimedActionFlag = [] {
        if (auto* form = find<TForm1>()) form->fastPractice = 1;
    };
    // The control panel's event state as the world reads it: the event scene, the 22 event flags that
    // every interior load clears, and the 18 maze marks an event condition asks for.
    Tzor_HunterManager::Hooks().eventSceneActive = [] {
        const Tzor_ControlEvents* ev = ControlEvents();
        return ev && ev->IsEventSceneActive(NpcOwnMap());
    };
    TQuen_SceneHandle::Hooks().eventFlag = [](int32_t flag) {
        const Tzor_ControlEvents* ev = ControlEvents();
        return ev && ev->SlotFlag(flag) != 0;
    };
    TQuen_SceneHandle::Hooks().clearEventFlags = [] {
        if (Tzor_ControlEvents* ev = ControlEvents()) ev->slotFlags.fill(0);
    };
    TheEventWorldHooks().mazeMarksComplete = [] {
        const auto* panel = find<Tzor_ControlForm>();
        return panel && std::all_of(panel->EventMarks.begin(), panel->EventMarks.end(), [](uint8_t m) { return m != 0; });
    };
}

void UnwireEventMall() {
    TheMercenaryPetHooks().battleMines = nullptr;
    TheBattleSideHooks() = {};
    Tzor_HunterManager::Hooks().eventSceneActive = nullptr;
    TQuen_SceneHandle::Hooks().eventFlag = nullptr;
    TQuen_SceneHandle::Hooks().clearEventFlags = nullptr;
    TheEventWorldHooks().mazeMarksComplete = nullptr;
}
