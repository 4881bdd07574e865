// The scene effect queue and the two-speaker dialogue.
#include "base/errors.h"
#include "base/filelog.h"
#include "base/frametick.h"
#include "base/gbk.h"
#include "base/global.h"
#include "base/notices.h"
#include "base/random.h"
#include "net/msgsender.h"
#include "player/zor_role.h"
#include "ui/zor_cursor.h"
#include "ui/zor_menu.h"
#include "ui/zor_menuhandler.h"
#include "player/battle_services.h"
#include "world/scene_events/vosk_effects.h"
#include "world/scene_events/vosk_event.h"
#include "world/scene_events/vosk_objects.h"
#include "world/scene_host.h"
#include "world/trade_services.h"
#include "world/zor_manmanager.h"
#include "world/zor_scene.h"

namespace {

int32_t EffOwnId() {
    auto& h = TheEventWorldHooks();
    return h.ownId ? h.ownId() : 0;
}

// The contest battle of each sect, refused outside the registration time.
int32_t EffSectContestBattle(int32_t sect) {
    // Sects not listed have no contest battle and get -1.
    switch (sect) {
    case 10: return 24029;
    case 11: case 21: case 22: return 11415;
    case 12: return 55207;
    case 15: return 22021;
    case 19: return 21101;
    case 23: return 23104;
    case 25: return 46046;
    case 26: return 52041;
    case 32: return 32019;
    case 33: return 33101;
    case 36: return 36009;
    default: return -1;
    }
}

// Without the hook the registration counts as closed, so the contest checks below refuse.
bool EffRegistrationOpen() {
    auto& h = TheSceneEffectHooks();
    return h.contestRegistration && h.contestRegistration();
}

}  // namespace

SceneEffectHooks& TheSceneEffectHooks() {
    static SceneEffectHooks hooks;
    return hooks;
}

// True means the battle is to be refused: it is the contest of the own sect and registration is
// closed.
bool Tzor_SceneCtrl::IsSectContestBattle(int32_t battle) const {
    if (EffRegistrationOpen()) return false;
    auto* role = find<Tzor_Role>();
    return role && EffSectContestBattle(role->GetSect()) == battle;
}

bool Tzor_SceneCtrl::IsSectContestNpc(int32_t sect, const std::string& name) const {
    if (EffRegistrationOpen()) return false;
    return (sect == 21 && name == "门派比武"_gbk) || (sect == 22 && name == "明教门派比武报名"_gbk);
}

// Any result other than Ended leaves the effect at the head of the queue, to be ended later by
// whatever it waits for.
void Tzor_SceneCtrl::Finish(EffectRun run) {
    if (run == EffectRun::Ended) EndEffect();
}

// Runs the refusals first, each ending the effect, and then asks for the battle. Once the battle
// is requested the effect is not ended here; battlePending stays set and also makes scene-change
// effects end without moving.
void Tzor_SceneCtrl::RunEventBattleEffect(const TVosk_Effect& e, Tzor_Object* npc) {
    const int32_t id = EffOwnId();
    auto& world = TheEventWorldHooks();
    if (IsGameMasterId(id) || id == 1066) return EndEffect();
    if (IsMerchantFigure(world.ownFigure ? world.ownFigure() : 0)) return EndEffect();
    auto* role = find<Tzor_Role>();
    std::string npcName;
    // A scene object brings its own name; for any other NPC the hook describes it. The name stays
    // empty when neither applies, and then no contest NPC matches.
    if (auto* o = dynamic_cast<TVosk_Object*>(npc)) npcName = o->name;
    else if (auto& describe = TheEffectHooks().describeNpc; describe && npc) npcName = describe(npc).name;
    if (IsSectContestBattle(e.war.battleNumber) || (role && IsSectContestNpc(role->GetSect(), npcName))) {
        notices::Notice("目前非报名时间"_gbk, 0);
        return EndEffect();
    }
    const bool inTeam = world.inTeam && world.inTeam(), leader = inTeam && world.teamLeader && world.teamLeader();
    // This battle is refused to a team leader, who is told to disband the team; members are turned
    // away silently by the next check.
    if (leader && e.war.battleNumber == 46099) {
        notices::Notice("请解散队伍"_gbk, 0);
        return EndEffect();
    }
    if (inTeam && !leader) return EndEffect();
    // The event step is reported before the battle is requested, and the character is stopped
    // before the pending flag is set.
    if (auto* sender = find<Tzor_MsgSender>()) sender->SendEventStep(e.eventIndex, e.tableIndex);
    if (auto& stop = TheEffectHooks().stopOwnCharacter) stop();
    battlePending = true;
    battlePendingTick = FrameTick;
    // Index 0 is sent when the event did not come from a scene object.
    int32_t objectIndex = 0;
    if (auto* pack = find<TVosk_EventPack>())
        if (auto* o = dynamic_cast<TVosk_Object*>(static_cast<Tzor_Object*>(pack->context))) objectIndex = o->slot;
    TheBattleServices().RequestEventBattle(*this, uint16_t(e.tableIndex), uint16_t(objectIndex));
    if (role) {
        // A battle starts a fresh encounter count, and the battle screen's carry-over starts empty.
        role->SettleEncounter();
    }
    TheBattleServices().ClearCarryOver();
}

// Effects and EffectNpcs run in parallel: entry i of one belongs to entry i of the other, so they
// must grow and shrink together. The effect lives on the heap, so the returned reference survives
// later additions to the queue.
TVosk_Effect& Tzor_SceneCtrl::AddEffect(Tzor_Object* object) {
    Effects.push_back(std::make_unique<TVosk_Effect>());
    EffectNpcs.push_back(object);
    ++queuedEffects;
    return *Effects.back();
}

// Destroys the running effect as well, so references to queued effects must not be used
// afterwards.
void Tzor_SceneCtrl::ClearEffects() {
    Effects.clear();
    EffectNpcs.clear();
    effectRunning = false;
    queuedEffects = 0;
}

// Must run before an object is destroyed, as queued effects hold plain pointers to it. Entries are
// set to null rather than removed, which keeps both lists aligned.
void Tzor_SceneCtrl::ForgetEffectObject(const Tzor_Object* object) {
    if (!object) return;
    for (Tzor_Object*& o : EffectNpcs)
        if (o == object) o = nullptr;
    if (auto* pack = find<TVosk_EventPack>(); pack && pack->context == object) pack->context = nullptr;
}

// Fills each new entry from the scene's effect table and ties it to the object in the pack's
// context, in the order of the results.
void Tzor_SceneCtrl::QueuePendingEffects(int32_t eventIndex) {
    TVosk_EventPack* pack = find<TVosk_EventPack>();
    if (!pack) return;
    for (int32_t index : pack->results) {
        // The server names table records; one outside the scene's table is not queued.
        if (index < 0 || index >= pack->effectCount) continue;
        AddEffect(static_cast<Tzor_Object*>(pack->context)).AssignFrom(pack->effects[size_t(index)], eventIndex);
    }
}

void Tzor_SceneCtrl::AnswerQuestion(bool yes) {
    TVosk_EventPack* pack = find<TVosk_EventPack>();
    if (!pack) return;
    // A question waiting for a result runs the event of the chosen outcome, and its flag falls
    // only after that event has run. Otherwise the answer just lifts the wait, whether it was yes
    // or no.
    if (pack->FWaitResult) {
        pack->RunEvent(yes ? pack->outcomeYes : pack->outcomeNo, pack->context);
        pack->FWaitResult = false;
    } else {
        pack->FWaitAnswer = false;
    }
}

// Starts the effect at the head of the queue. Kinds that finish at once call EndEffect; those that
// wait for a window or the server return without it, so the effect stays at the head and
// effectRunning stays true.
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
            // A notice already waiting on the line is not added again (an object fired twice).
            auto& holds = TheEventWorldHooks().noticeListHolds;
            if (!text.empty() && !(holds && holds(text))) notices::Notice(text, 0);
        }
        return EndEffect();
    case 16:
        if (pack && !e.events.empty()) {
            // Picks one event of the list at random, each entry with the same chance; a number
            // listed twice is twice as likely.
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
            // Cleared before the events run, because they append their answers to this list.
            pack->collecting.Clear();
            pack->collecting.number = e.number;
            // A copy, so the loop does not depend on the effect's own list while the events run.
            const std::vector<int32_t> list = e.events;
            for (int32_t event : list) pack->RunEvent(event, npc);
        }
        return;
    case 34:
        if (pack) TVosk_EventPack::AddCollectedAnswer(pack->collecting, e.number, e.parameter);
        return;
    case 1: return Finish(RunTextPagesEffect(e, npc));
    case 2: return RunEventBattleEffect(e, npc);
    case 3: return RunSceneChangeEffect(e);
    case 9: return Finish(RunQuestionEffect(e, npc));
    case 10: {
        if (IsGameMasterId(EffOwnId())) return EndEffect();
        // Only the shop window's close ends this effect; a client without the trade slice ends it now,
        // or every later event of the scene would wait behind it until the scene changes.
        if (!TradeServicesSlot().Installed()) return EndEffect();
        // The shop is prepared before the request leaves, so it is ready when the server answers.
        TheTradeServices().PrepareNpcShop();
        if (auto* sender = find<Tzor_MsgSender>()) sender->SendNpcAction(uint16_t(e.number));
        return;
    }
    case 15: return Finish(RunTeachingEffect(npc));
    case 18: case 26: return Finish(RunMiniGameEffect(e));
    case 19: return Finish(RunNpcServiceEffect(e.number));
    case 20:
        if (auto& start = TheSceneEffectHooks().startPractice) start(e.number);
        // The start time and flag are kept for the running practice, and the effect is left open.
        practiceTick = FrameTick;
        practiceFlag = true;
        notices::Notice("修练中........"_gbk, 0);
        return;
    case 25:
        if (IsGameMasterId(EffOwnId())) return EndEffect();
        // The effect runs on until the dice table the server opens ends it (leave, or no second game),
        // so the keeper's event cannot fire again while its table is asked for or open.
        if (auto* sender = find<Tzor_MsgSender>()) sender->SendDiceCommand(1);
        return;
    case 28: return Finish(RunConversationEffect(e));
    case 35:
        // Only parameter 680 starts something; with others the effect simply ends.
        if (e.parameter == 680)
            if (auto& start = TheSceneEffectHooks().startTripleEffect) start();
        return EndEffect();
    case 27:
        // True from the hook means it has taken the effect over and it stays open. False or no
        // hook ends it now.
        if (auto& run = TheEffectHooks().runParamNpcService; run && run(e.number, e.parameter)) return;
        return EndEffect();
    default:
        return EndEffect();
    }
}

// Runs the event behind the chosen answer, with the head effect's object. A head of kind 32 takes
// its answers from the collected list, other kinds from the effect itself. An empty queue or an
// index outside the list throws.
bool Tzor_SceneCtrl::AnswerTalkChoice(int32_t answer) {
    TVosk_EventPack* pack = find<TVosk_EventPack>();
    if (Effects.empty() || !pack) throw RangeError();
    const TVosk_Effect& head = *Effects.front();
    const std::vector<TextEvent>& list = head.kind == 32 ? pack->collecting.answers : head.answers;
    if (answer < 0 || size_t(answer) >= list.size()) throw RangeError();
    return pack->RunEvent(list[size_t(answer)].event, EffectNpcs.front());
}

// Shows the answers gathered by a kind 32 effect, which must still be at the head since its object
// is the speaker. The answers keep the order of collecting, so the index sent back fits
// AnswerTalkChoice.
void Tzor_SceneCtrl::ShowCollectedDialogue() {
    TVosk_EventPack* pack = find<TVosk_EventPack>();
    if (!pack) return;
    if (Effects.empty()) throw RangeError();
    pack->CloseFight = true;
    auto& h = TheEffectHooks();
    std::string text = h.talkFirstPage ? h.talkFirstPage() : std::string();
    // The text of the collecting effect replaces the first page, except for number 54186, which
    // keeps the page.
    if (pack->collecting.number != 54186) pack->GetText(pack->collecting.number, text);
    std::vector<std::string> answers;
    for (const TextEvent& a : pack->collecting.answers) {
        std::string answer;
        pack->GetText(a.text, answer);
        answers.push_back(std::move(answer));
    }
    EffectNpc who;
    if (auto* o = dynamic_cast<TVosk_Object*>(EffectNpcs.front())) {
        who.present = true;
        who.number = uint16_t(o->npcNumber);
        who.name = o->name;
    } else if (h.describeNpc && EffectNpcs.front()) {
        who = h.describeNpc(EffectNpcs.front());
    }
    if (h.showQuestion)
        h.showQuestion(who, text, answers, [](int32_t answer) {
            if (auto* scene = find<Tzor_SceneCtrl>()) scene->AnswerTalkChoice(answer);
        });
}

// Only a confirmation sends anything, but the wait flags are cleared and the effect ended on a
// refusal too, so the queue moves on either way.
void Tzor_SceneCtrl::OnRestConfirm(bool confirmed) {
    auto* sender = find<Tzor_MsgSender>();
    if (confirmed && sender) {
        auto& h = TheSceneEffectHooks();
        if (h.pendingPanelService && h.pendingPanelService() == 58204) {
            const uint8_t service = h.panelServiceByte ? h.panelServiceByte() : 0;
            // Two raw bytes, 1 and the service. The brace list keeps a service of 0 as a byte of
            // the string. The service goes out before the scene confirmation and is then cleared,
            // so it is not sent twice.
            sender->SendActionCommand(15, std::string{char(1), char(service)});
            if (h.clearPanelService) h.clearPanelService();
        }
        sender->SendSceneConfirm();
    }
    if (auto* pack = find<TVosk_EventPack>()) {
        pack->CloseFight = false;
        pack->FWaitAnswer = false;
    }
    EndEffect();
}

// Finds the trigger areas at the own position, keeps the pointer picture up to date and fires at
// most one object per call.
void Tzor_SceneCtrl::FireObjectsUnderOwn() {
    auto* pack = find<TVosk_EventPack>();
    auto* men = find<Tzor_ManManager>();
    Tzor_Man* own = men ? men->OwnCharacter() : nullptr;
    if (!pack || !own || !find<TVosk_objArray>()) return;
    auto& h = TheEventWorldHooks();
    // Without the hook the pointer is put at -1, -1.
    const auto [px, py] = h.pointerMapPoint ? h.pointerMapPoint() : std::pair<int32_t, int32_t>{-1, -1};
    std::vector<int32_t> hits;
    eventPointer = pack->FindObjects(own->x, own->y, hits, py, px) == 1;
    // Over a trigger area, with no window control over it and the own character free, the pointer
    // shows the event picture 4; it goes back to the normal picture as soon as one of these ends.
    auto* cursor = find<Tzor_Cursor>();
    if (cursor) {
        auto* windows = find<Tzor_MenuHandler>();
        const bool overControl = windows && dynamic_cast<Tzor_GrBasic*>(windows->UnderPointer()) != nullptr;
        if (eventPointer && !overControl && own->StatusMarkKind() == 0) {
            // Only the normal picture is replaced, and only picture 4 is taken back below, so a
            // pointer in another mode is left alone.
            if (cursor->mode == 0) cursor->SetMode(4);
        } else if (cursor->mode == 4) {
            cursor->SetMode(0);
        }
    }
    // Objects wait while an effect runs, aboard a scheduled carriage and while a heart display holds
    // the pointer.
    const Tzor_Role* role = find<Tzor_Role>();
    // Stands after the pointer update, so the picture stays right while objects are held back.
    if (effectRunning || (role && role->carriageId != 0) || (cursor && cursor->locked)) return;
    auto& objects = the<TVosk_objArray>();
    // The hits are tried in order until one happens; slots outside the array are skipped.
    for (int32_t slot : hits)
        if (slot >= 0 && slot < TVosk_objArray::Capacity && pack->Happen(uint32_t(slot), &objects.At(slot))) break;
}
