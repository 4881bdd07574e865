// The scene effect queue and the two-speaker dialogue.
#include "base/errors.h"
#include "base/filelog.h"
#include "base/global.h"
#include "base/random.h"
#include "net/msgsender.h"
#include "features/events/vosk_event.h"
#include "world/zor_scene.h"

TVosk_Effect& Tzor_SceneCtrl::AddEffect(Tzor_Object* object) {
    Effects.push_back(std::make_unique<TVosk_Effect>());
    EffectNpcs.push_back(object);
    ++queuedEffects;
    return *Effects.back();
}

void Tzor_SceneCtrl::ClearEffects() {
    Effects.clear();
    EffectNpcs.clear();
    effectRunning = false;
    queuedEffects = 0;
}

void Tzor_SceneCtrl::QueuePendingEffects(int32_t eventIndex) {
    TVosk_EventPack* pack = find<TVosk_EventPack>();
    if (!pack) return;
    for (int32_t index : pack->results) {
        // The server names table records; one outside the scene's table is not queued.
        if (index < 0 || index >= pack->effectCount) continue;
        AddEffect(static_cast<Tzor_Object*>(pack->context)).AssignFrom(pack->effects[size_t(index)], eventIndex);
    }
}

int32_t Tzor_SceneCtrl::TakeDialogueLine(std::string& line) {
    int32_t n = 0;
    while (!DialogueLines.empty()) {
        line = std::move(DialogueLines.front());
        DialogueLines.erase(DialogueLines.begin());
        ++n;
        if (!line.empty()) {
            dialogueSpeaker = (dialogueSpeaker + n) % 2 == 1 ? 1 : 2;
            return dialogueSpeaker;
        }
    }
    EndEffect();
    dialogueSpeaker = 0;
    DialogueFirst = DialogueSecond = nullptr;
    return 0;
}

void Tzor_SceneCtrl::NextDialogueLine() {
    std::string line;
    const int32_t speaker = TakeDialogueLine(line);
    if (speaker == 0) return;
    Tzor_Object* who = speaker == 1 ? DialogueFirst : DialogueSecond;
    if (who && Hooks().showSpeech) Hooks().showSpeech(who, line);
}

void Tzor_SceneCtrl::AnswerQuestion(bool yes) {
    TVosk_EventPack* pack = find<TVosk_EventPack>();
    if (!pack) return;
    if (pack->FWaitResult) {
        pack->RunEvent(yes ? pack->outcomeYes : pack->outcomeNo, pack->context);
        pack->FWaitResult = false;
    } else {
        pack->FWaitAnswer = false;
    }
}

void Tzor_SceneCtrl::RunEffect() {
    effectRunning = true;
    if (Effects.empty()) return EndEffect();
    TVosk_Effect& e = *Effects.front();
    Tzor_Object* npc = EffectNpcs.front();
    TVosk_EventPack* pack = find<TVosk_EventPack>();
    switch (e.kind) {
    case 11:
        if (pack) pack->RunEvent(e.parameter, npc);
        return EndEffect();
    case 14:
        if (pack) {
            std::string text;
            pack->GetText(e.number, text);
            if (!text.empty() && Hooks().notice) Hooks().notice(text, 0);
        }
        return EndEffect();
    case 16:
        if (pack && !e.events.empty()) {
            const int32_t event = e.events[ClientRandom(uint32_t(e.events.size()))];
            pack->RunEvent(event, npc);
        }
        return EndEffect();
    case 22:
        if (auto* sender = find<Tzor_MsgSender>()) sender->SendEventStep(e.eventIndex, e.tableIndex);
        return EndEffect();
    case 32:
        // The collected answers come in through kind 34; the server's 184/10 shows the dialogue.
        if (pack) {
            pack->collecting.Clear();
            pack->collecting.number = e.number;
            const std::vector<int32_t> list = e.events;
            for (int32_t event : list) pack->RunEvent(event, npc);
        }
        return;
    case 34:
        if (pack) TVosk_EventPack::AddCollectedAnswer(pack->collecting, e.number, e.parameter);
        return;
    case 1: case 2: case 3: case 9: case 10: case 15: case 18: case 19: case 20: case 25: case 26: case 27:
    case 28: case 35:
        // Kinds whose windows and services are not in this client yet.
        LogInfo("scene effect kind " + std::to_string(e.kind) + " not run");
        return EndEffect();
    default:
        return EndEffect();
    }
}

bool Tzor_SceneCtrl::AnswerTalkChoice(int32_t answer) {
    TVosk_EventPack* pack = find<TVosk_EventPack>();
    if (Effects.empty() || !pack) throw RangeError();
    const TVosk_Effect& head = *Effects.front();
    const std::vector<TextEvent>& list = head.kind == 32 ? pack->collecting.answers : head.answers;
    if (answer < 0 || size_t(answer) >= list.size()) throw RangeError();
    return pack->RunEvent(list[size_t(answer)].event, EffectNpcs.front());
}
