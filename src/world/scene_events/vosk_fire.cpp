// Firing events: the switch and condition test, then one of three roads — the request to the server,
// the reports while a battle outcome is awaited, or the scene's effect queue.
#include <string>

#include "base/bytes.h"
#include "base/errors.h"
#include "base/filelog.h"
#include "base/frametick.h"
#include "base/gbk.h"
#include "base/global.h"
#include "base/notices.h"
#include "net/msgsender.h"
#include "world/scene_events/vosk_event.h"
#include "world/scene_events/vosk_objects.h"
#include "world/scene_host.h"
#include "world/zor_npc.h"
#include "world/zor_scene.h"

namespace {

// The daily log's lines of a firing that stopped, with the account they happened to.
void FireLog(const std::string& line, const std::string& gap = " ") {
    LogInfo(line + gap + "account=" + TheSceneHost().AccountName());
}

void FireOptionReport(uint8_t value) {
    if (auto* sender = find<Tzor_MsgSender>()) sender->SendOptionValue(5, value);
}

}  // namespace

void TVosk_EventPack::SetContext(void* object) {
    if (!object) return;
    context = object;
    // The key is the low half of the object's first field: an NPC's number (its object slot), a scene
    // object's x cell. After a battle the scene controller finds the NPC again by it.
    auto* o = static_cast<Tzor_Object*>(object);
    if (const auto* npc = dynamic_cast<const Tzor_NPC*>(o)) contextKey = npc->FNumber;
    else if (const auto* obj = dynamic_cast<const TVosk_Object*>(o)) contextKey = static_cast<int16_t>(obj->x & 0xFFFF);
}

bool TVosk_EventPack::CheckConditions(const TVosk_Event& event) {
    tested.clear();
    if (!event.conditions.empty()) {
        currentCondition.Clear();
        FNeedServer = true;
    }
    tested.reserve(event.conditions.size());
    for (int32_t c : event.conditions) {
        if (c < 0 || c >= conditionCount) throw RangeError();
        tested.push_back(c);
        currentCondition = conditions[size_t(c)];
        if (!CheckCondition()) return false;
    }
    return true;
}

int32_t TVosk_EventPack::EffectCheckValue(int32_t e) const {
    if (e < 0 || e >= effectCount) throw RangeError();
    const TVosk_Effect& f = effects[size_t(e)];
    // Shared with the practice server: kind, number, parameter and the list lengths, mixed by position.
    uint32_t v = uint32_t(f.kind) * 131u + uint32_t(f.number) * 7u + uint32_t(f.parameter) * 3u;
    v += uint32_t(f.texts.size() + f.events.size() * 5 + f.answers.size() * 11 + f.choices.size() * 13);
    v += uint32_t(e) * 17u;
    return int32_t(v & 0x7FFFFFFF);
}

int32_t TVosk_EventPack::IntegrityValue(const std::vector<int32_t>& testedList,
                                        const std::vector<int32_t>& effectList) const {
    int64_t total = 0;
    for (int32_t c : testedList) total += c;
    for (int32_t e : effectList) total += EffectCheckValue(e);
    return int32_t(total & 0x7FFFFFFF);
}

bool TVosk_EventPack::Fire(int32_t n, void* object, bool byObject) {
    if (n == -1) {
        if (byObject) FireLog("TVosk_EventPack.Happen1(EventID=-1)!");
        return false;
    }
    if (n < 0 || n >= eventCount) throw RangeError();
    const TVosk_Event& event = events[size_t(n)];
    if (byObject) {
        if (event.status != 1) {
            FireLog("TVosk_EventPack.Happen1(Vosk_Event.EventTable.Items[" + std::to_string(n) + "].Status=" + "关"_gbk + ")!");
            return false;
        }
        FNeedServer = false;
    }
    if (!CheckConditions(event)) return false;
    results.clear();
    SetContext(object);
    for (int32_t e : event.effects)
        if (e < 0 || e >= effectCount) throw RangeError();
    auto lowMemory = [&](int32_t e) {
        if (effects[size_t(e)].kind != 2) return false;
        return TheEventWorldHooks().battleMemoryShort();
    };

    if (FNeedServer) {
        FWaitAnswer = FRequestLock = true;
        requestTick = FrameTick;
        FireOptionReport(2);
        for (int32_t e : event.effects) {
            results.push_back(e);
            if (lowMemory(e)) {
                FWaitAnswer = FRequestLock = false;
                requestTick = FrameTick;
                FireOptionReport(1);
                return false;
            }
        }
        if (auto* sender = find<Tzor_MsgSender>()) sender->SendEventReport(n, tested, results, IntegrityValue(tested, results));
        if (byObject) FFired = true;
        return true;
    }
    if (FWaitResult) {
        for (int32_t e : event.effects) {
            results.push_back(e);
            if (lowMemory(e)) {
                if (byObject) FireLog("TVosk_EventPack.Happen1(FWaitResult: Kesh.MemoryNotEnough())!", "　"_gbk);
                return false;
            }
            if (auto* sender = find<Tzor_MsgSender>()) sender->SendEventStep(n, e);
        }
        if (byObject) FFired = true;
        return true;
    }
    Tzor_SceneCtrl* scene = find<Tzor_SceneCtrl>();
    for (int32_t e : event.effects) {
        if (lowMemory(e)) {
            if (byObject) FireLog("TVosk_EventPack.Happen1(Kesh.MemoryNotEnough())!", "　"_gbk);
            return false;
        }
        // The merchant service (parameterised service 35) is for merchants only when an effect or an
        // answer runs it; an object's own events leave that to the server.
        const TVosk_Effect& effect = effects[size_t(e)];
        if (!byObject && effect.kind == 27 && effect.number == 35 &&
            !IsMerchantFigure(TheEventWorldHooks().ownFigure ? TheEventWorldHooks().ownFigure() : 0)) {
            notices::Notice("你不是商人"_gbk, 0);
            return false;
        }
        if (scene) scene->AddEffect(static_cast<Tzor_Object*>(object)).AssignFrom(effects[size_t(e)], n);
    }
    if (byObject) FFired = true;
    return true;
}

bool TVosk_EventPack::Happen1(int32_t number, void* object) { return Fire(number, object, true); }
bool TVosk_EventPack::RunEvent(int32_t number, void* object) { return Fire(number, object, false); }

void TVosk_EventPack::SetResultEffects(uint32_t count, std::string_view body) {
    results.clear();
    for (uint32_t i = 0; i < count && 2 * size_t(i) + 1 < body.size(); ++i)
        results.push_back(int32_t(bytes::GetU16(body, 2 * size_t(i))));
}

void TVosk_EventPack::RunOutcomeEvent(int32_t outcome, int32_t effectIndex) {
    if (effectIndex < 0 || effectIndex >= effectCount) throw RangeError();
    const TVosk_War& war = effects[size_t(effectIndex)].war;
    const int32_t event = outcome == 1 ? war.outcome1Event : outcome == 0 ? war.outcome0Event : -1;
    if (event != -1) RunEvent(event, context);
}

void TVosk_EventPack::ResetRun() {
    FWaitAnswer = false;
    pending.clear();
    pendingPosition = 0;
    FNeedServer = false;
}

bool TVosk_EventPack::FirePending(size_t from, void* object) {
    for (size_t p = from; p < pending.size(); ++p) {
        pendingPosition = int32_t(p);
        FFired = false;
        if (Happen1(pending[p], object) || FFired) return true;
    }
    return false;
}

void TVosk_EventPack::HandleEventAnswer(std::string_view body) {
    // An empty answer (or one naming no effect) is the server's refusal: the object's next event is tried.
    bytes::Cursor in(body);
    const uint32_t number = in.U32();
    if (!in.Overrun() && number > 65535) {
        FWaitAnswer = false;
        return;
    }
    const std::string_view rest = in.Overrun() ? std::string_view() : in.Rest();
    if (!in.Overrun()) FRequestLock = false;
    const uint32_t count = uint32_t(rest.size() / 2);
    bool fired = false;
    if (count == 0) {
        FWaitAnswer = false;
        FireOptionReport(1);
        fired = FirePending(size_t(pendingPosition) + 1, context);
    }
    if (!fired) {
        SetResultEffects(count, rest);
        if (auto* scene = find<Tzor_SceneCtrl>()) scene->QueuePendingEffects(int32_t(number));
        FWaitAnswer = false;
        FireOptionReport(1);
    }
}
