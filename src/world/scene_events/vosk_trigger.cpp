// Object triggers: whether a scene object fires now (areas under the own character, a clicked NPC, a
// roaming monster that meets the player), the random encounter of encounter areas, and the game master's
// event test.
#include <cstdlib>
#include <string>

#include "base/bytes.h"
#include "base/filelog.h"
#include "base/frametick.h"
#include "base/gbk.h"
#include "base/global.h"
#include "base/notices.h"
#include "base/random.h"
#include "base/settings.h"
#include "net/msgsender.h"
#include "player/zor_items.h"
#include "player/zor_role.h"
#include "world/scene_events/vosk_event.h"
#include "world/scene_events/vosk_objects.h"
#include "world/scene_host.h"
#include "world/zor_scene.h"

namespace {

std::string TrigAccount() { return TheSceneHost().AccountName(); }

void TrigLog(const std::string& line) { LogInfo(line + " account=" + TrigAccount()); }

std::string TrigObj(uint32_t slot) { return "ObjID=" + std::to_string(slot); }

void NoticeOnceImpl(const std::string& text) {
    // The text is posted only if the notice list does not hold it yet; without the hook there is
    // nothing to compare with, so each call posts it.
    auto& w = TheEventWorldHooks();
    if (w.noticeListHolds && w.noticeListHolds(text)) return;
    notices::Notice(text, 0);
}

// Asks a hook that may not be wired: an empty one gives the value-initialised result, so 0 for a
// number and false for a flag.
template <class H> auto TrigAsk(const H& hook) -> decltype(hook()) { return hook ? hook() : decltype(hook()){}; }

// The escort cargo's price sets how likely a missed encounter is.
int32_t TrigEscortThreshold(const Tzor_Role& role) {
    const uint16_t cargo = role.GetEscortKind();
    if (cargo == 0) return 50;
    int32_t price = 0;
    if (auto* table = find<Tzor_ItemTable>()) {
        const std::string& rec = table->GetItemRecord(cargo);
        // The length check keeps the four-byte read inside the record; a shorter record leaves the
        // price at 0, which ends in the final return.
        if (rec.size() >= itemrec::Price + 4) price = int32_t(bytes::GetU32(rec, itemrec::Price));
    }
    // The dearer the cargo, the smaller the chance of a miss: a price of 1500 gives 30, while 4001
    // or more, or an unknown price, gives 0.
    if (price >= 1 && price <= 1000) return 40;
    if (price >= 1001 && price <= 2000) return 30;
    if (price >= 2001 && price <= 3000) return 20;
    if (price >= 3001 && price <= 4000) return 10;
    return 0;
}

}  // namespace

// A generator set in the random member takes precedence over ClientRandom, here and in
// RollPermille, so the encounter rolls can be steered from outside.
int32_t TVosk_EventPack::RollPercent() { return random ? random(100) : int32_t(ClientRandom(100)); }
int32_t TVosk_EventPack::RollPermille() { return random ? random(1000) : int32_t(ClientRandom(1000)); }

bool TVosk_EventPack::IsEncounterMap() const {
    const int32_t m = TrigAsk(TheEventWorldHooks().ownMap);
    // Both ends of a range belong to it: map 1868 counts, 1869 does not. A single map is written
    // as a range with equal ends.
    static constexpr std::pair<int32_t, int32_t> Ranges[] = {
        {1000, 1000}, {1800, 1868}, {2000, 2000}, {2600, 2655}, {3000, 3000}, {3600, 3647}, {4000, 4000},
        {4700, 4750}, {5000, 5000}, {6000, 6000}, {7000, 7000}, {8000, 8000}, {9000, 9099}, {9301, 9302}};
    for (auto [a, b] : Ranges)
        if (m >= a && m <= b) return true;
    return false;
}

bool TVosk_EventPack::FireEvents(TVosk_Object& object, Tzor_Object* ctx) {
    // The object's events replace whatever was pending, and this must come before FirePending,
    // which starts from index 0.
    pending = object.events;
    return FirePending(0, ctx);
}

bool TVosk_EventPack::CanTriggerObject(uint16_t slot) {
    auto* objects = find<TVosk_objArray>();
    if (!objects) return false;
    // The slot must be below 3200, as At raises RangeError beyond that; unlike Happen, this method
    // does not test the range first.
    return objects->At(slot).CanTrigger();
}

bool TVosk_EventPack::Happen(uint32_t slot, Tzor_Object* ctx) {
    // Cleared before the first refusal, so that a refused call does not leave the result of an
    // earlier one standing.
    FFired = false;
    if (FWaitAnswer || dialogueOpen) return false;
    const std::string obj = TrigObj(slot);
    if (FWaitResult) {
        TrigLog("TVosk_EventPack.Happen(FWaitResult, " + obj + ")!");
        return false;
    }
    if (CloseFight) {
        TrigLog("TVosk_EventPack.Happen(CloseFight, " + obj + ")!");
        return false;
    }
    auto* scene = find<Tzor_SceneCtrl>();
    // Nothing fires while a scene loads or a change is under way. OnGmTeleportEntered sets the
    // same pending flag, so a teleport request also holds triggers back.
    if (scene && (scene->sceneLoading || scene->sceneChangePending)) {
        TrigLog("TVosk_EventPack.Happen(" + obj + ", SceChanging=" + std::to_string(scene->sceneLoading) +
                ", SendChangeScene=" + std::to_string(int(scene->sceneChangePending)) + ")!");
        return false;
    }
    auto* objects = find<TVosk_objArray>();
    // The slot is compared unsigned and before At is called, so 3200 or more ends in false instead
    // of a RangeError.
    if (!objects || slot >= uint32_t(TVosk_objArray::Capacity)) return false;
    TVosk_Object& object = objects->At(int32_t(slot));
    // A context that is no scene object is a clicked NPC: it counts as an NPC here.
    auto* ctxObject = dynamic_cast<TVosk_Object*>(ctx);
    const int32_t ctxType = ctxObject ? ctxObject->objType : 2;
    // Queued effects hold back trigger areas and roaming monsters only; encounter areas and
    // clicked NPCs go on. A null context also counts as type 2 and passes.
    if (scene && !scene->Effects.empty() && (ctxType == 0 || ctxType == 3)) {
        TrigLog("TVosk_EventPack.Happen(" + obj + ", EffCount=" + std::to_string(scene->Effects.size()) +
                ", objtype=" + std::to_string(ctxType) + ")!");
        return false;
    }
    auto& hooks = TheEventWorldHooks();
    const std::string typeLine =
        "TVosk_EventPack.Happen(objType = " + std::to_string(object.objType) + ", " + obj + ")!";
    bool fired = false;
    // The tests above looked at the type of the context; from here the type of the object in the
    // slot decides, and the two may be different objects.
    switch (object.objType) {
    case 0:
        TrigLog(typeLine);
        // The events come from the context object, not from the slot; a context that is no scene
        // object fires nothing.
        if (ctxObject) fired = FireEvents(*ctxObject, ctx);
        if (fired) FByMonster = false;
        return fired;
    case 1: {
        if (!ctxObject) return false;
        const int32_t r = EncounterRule(*ctxObject, slot);
        return r == 1;
    }
    case 2: {
        TrigLog(typeLine);
        const int32_t map = TrigAsk(hooks.ownMap);
        // Maps 17011 to 17090 skip the full-bag test below, so an NPC there answers however much
        // the player carries.
        if (map >= 17011 && map <= 17090) {
            TrigLog("TVosk_EventPack.Happen(objType(1) = " + std::to_string(object.objType) + ", " + obj +
                    ", zor_Mans.MyRole.NowMap=" + std::to_string(map) + ")!");
        } else {
            auto* role = find<Tzor_Role>();
            // Both limits must be exceeded: 390 items in all with 285 counted by the second call
            // still pass. Without a role the test is skipped.
            if (role && role->CountAllItems() > 385 && role->CountBagItemsExceptFifth() > 285) {
                NoticeOnceImpl("身上物品已满"_gbk);
                return false;
            }
            TrigLog("TVosk_EventPack.Happen(objType(2) = " + std::to_string(object.objType) + ", " + obj + ")!");
        }
        fired = FireEvents(object, ctx);
        if (fired) FByMonster = false;
        return fired;
    }
    case 3: {
        TrigLog(typeLine);
        const int32_t figure = TrigAsk(hooks.ownFigure);
        if (IsMerchantFigure(figure)) {
            TrigLog("TVosk_EventPack.Happen(items[" + std::to_string(slot) + "].objType=" +
                    std::to_string(object.objType) + ", FBody=" + std::to_string(figure) + ")!");
            return false;
        }
        // The monster itself is passed on as the context, whatever the caller gave, so its events
        // run for it. This is the one case that sets FByMonster to true.
        fired = FireEvents(object, &object);
        if (fired) FByMonster = true;
        return fired;
    }
    default:
        return false;
    }
}

int32_t TVosk_EventPack::EncounterRule(TVosk_Object& area, uint32_t slot) {
    auto& hooks = TheEventWorldHooks();
    auto fire = [&] {
        const bool fired = FireEvents(area, &area);
        if (fired) FByMonster = false;
        return fired ? 1 : 0;
    };
    auto* role = find<Tzor_Role>();
    if (!role) return 0;
    // A miss is marked on the role, whereas a plain return of 0 leaves the role unmarked; keep the
    // two apart when adding a condition.
    auto miss = [&] {
        role->MarkEncounterMissed();
        return 0;
    };
    const int32_t figure = TrigAsk(hooks.ownFigure);
    if (IsMerchantFigure(figure)) {
        TrigLog("TVosk_EventPack.Happen(items[" + std::to_string(slot) + "].objType=" +
                std::to_string(area.objType) + ", FBody=" + std::to_string(figure) + ")!");
        return 0;
    }
    const int32_t id = TrigAsk(hooks.ownId);
    if (id >= 90 && id <= 400) {
        TrigLog("TVosk_EventPack.Happen(ID=" + std::to_string(id) + ")!");
        return 0;
    }
    // Only retry values 0 and 1 have to pass the walking gate; any other value goes straight to
    // the conditions and rolls below.
    if (role->encounterRetry == 0 || role->encounterRetry == 1) {
        // A roll of 99 fires at once, past the walking gate and all later rolls, and leaves the
        // walk counters as they are. The roll is drawn only if the item state is not 0.
        if (role->encounterRetry == 0 && TrigAsk(hooks.item58524State) != 0 && RollPercent() == 99) return fire();
        float* ship = hooks.sailingShipCounter ? hooks.sailingShipCounter() : nullptr;
        if (ship) {
            // On the own ship its counter stands in for the walked distance, with 800 needed even
            // on a retry. It is reset only once the gate is passed, so a shorter trip keeps adding
            // up.
            if (!(*ship >= 800 && TrigAsk(hooks.sailingShipKind) != 7)) return 0;
            *ship = 0;
        } else {
            // A first try needs a walked distance of 800, a retry only 50. Below the gate the
            // distance is kept, so 799 now can pass a little later.
            const double gate = role->encounterRetry == 0 ? 800 : 50;
            if (!(role->walkedDistance >= gate)) return 0;
            role->ResetWalkedDistance();
        }
    }
    if (role->mountKind != 0 && role->modeByte == 1) return miss();
    const bool inTeam = TrigAsk(hooks.inTeam);
    const int32_t hour = TrigAsk(hooks.sceneHour);
    if (role->Equipment(3).item == 27068 && IsEncounterMap() && hour >= 0 && hour <= 2 && !inTeam) return miss();
    // Rolls 0 to 5 fire, 6 in 1000. This branch always returns, so the area's own rate and the
    // escort roll play no part in it.
    if (role->lowEncounter && IsEncounterMap() && !inTeam) return RollPermille() <= 5 ? fire() : miss();
    // An equal roll passes: a rate of 30 lets 0 to 30 through, 31 values of 100.
    if (RollPercent() > area.encounterRate) return miss();
    // Mode 2 drops rolls 51 to 99 and mode 3 drops 71 to 99, both without marking a miss.
    if (role->modeByte == 2 && RollPercent() > 50) return 0;
    if (role->modeByte == 3 && RollPercent() > 70) return 0;
    // The last roll depends on the cargo. With none the threshold is 50, so a rate of 30 fires in
    // about 0.31 * 0.5, or 15.5 percent, of tries; a threshold of 0 never misses.
    if (RollPercent() < TrigEscortThreshold(*role)) return miss();
    return fire();
}

bool TVosk_EventPack::MayDebugFire() {
    auto* role = find<Tzor_Role>();
    // Three things are needed: a role, its game-master flag, and its id in the test list.
    return role && role->gameMaster != 0 && TheGameMasterIds().test.Holds(role->id);
}

void TVosk_EventPack::DebugFireEvent(const std::string& text) {
    if (!MayDebugFire()) return;
    char* end = nullptr;
    const long n = std::strtol(text.c_str(), &end, 10);
    // Text without a leading number leaves end at the start and is refused; strtol ignores what
    // follows the digits, so "12abc" means event 12.
    if (end == text.c_str() || n < 0 || n >= eventCount) return;
    auto& hooks = TheEventWorldHooks();
    if (Tzor_Object* npc = hooks.firstNpc ? hooks.firstNpc() : nullptr) SetContext(npc);
    results.clear();
    const TVosk_Event& event = events[size_t(n)];
    // The effect numbers are all checked before the first one is used as an index or sent, so an
    // event with one bad number runs none of its effects.
    for (int32_t e : event.effects)
        if (e < 0 || e >= effectCount) return;
    // Only effects of kind 2 ask about memory. The loops below stop at the first refused one, and
    // the effects before it have already gone out.
    auto lowMemory = [&](int32_t e) {
        if (effects[size_t(e)].kind != 2) return false;
        return TheEventWorldHooks().battleMemoryShort();
    };
    auto* sender = find<Tzor_MsgSender>();
    if (FNeedServer) {
        // The whole effect list goes out in one report, and FWaitAnswer makes Happen refuse
        // further triggers while it stays set. The results are filled first because the integrity
        // value is computed from them.
        FWaitAnswer = FRequestLock = true;
        requestTick = FrameTick;
        results = event.effects;
        if (sender) sender->SendEventReport(int32_t(n), {}, results, IntegrityValue({}, results));
    } else if (FWaitResult) {
        for (int32_t e : event.effects) {
            if (lowMemory(e)) break;
            if (sender) sender->SendEventStep(int32_t(n), e);
        }
    } else if (auto* scene = find<Tzor_SceneCtrl>()) {
        for (int32_t e : event.effects) {
            if (lowMemory(e)) break;
            // Without a server step the effects are queued locally in list order, each with the
            // event number it came from.
            scene->AddEffect(static_cast<Tzor_Object*>(context)).AssignFrom(effects[size_t(e)], int32_t(n));
        }
    }
}
