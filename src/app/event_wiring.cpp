// The scene event engine of world/ (scene scripts, not the events slice) reads the stage controller's
// registered stage and the dialogue and NPC data around it, so its neighbours are joined here.
#include "app/event_wiring.h"

#include <algorithm>
#include <array>

#include "account/zor_talkform.h"
#include "base/global.h"
#include "battle/kesh.h"
#include "featurewin/npc_services.h"
#include "hud/zor_noteform.h"
#include "martial/quen_kf_unit.h"
#include "player/npc_data.h"
#include "player/zor_role.h"
#include "shell/zor_stagectrl.h"
#include "ui/zor_cursor.h"
#include "ui/zor_menuhandler.h"
#include "world/interior.h"
#include "world/monsters.h"
#include "world/scene_change_effect.h"
#include "world/scene_events/vosk_effects.h"
#include "world/scene_events/vosk_event.h"
#include "world/scene_events/vosk_objects.h"
#include "world/vosk_draw.h"
#include "world/zor_directory.h"
#include "world/zor_manmanager.h"
#include "world/zor_mapctrl.h"
#include "world/zor_npc.h"
#include "world/zor_scene.h"

namespace {

Tzor_Man* EvwOwn() {
    auto* men = find<Tzor_ManManager>();
    return men ? men->OwnCharacter() : nullptr;
}

Tzor_TalkForm* EvwTalk(const EffectNpc& npc) {
    auto* talk = find<Tzor_TalkForm>();
    if (!talk) return nullptr;
    talk->Clear();
    if (npc.present) talk->SetPortraitByNpcNumber(npc.number);
    else talk->SetNoNpc();
    talk->SetSpeaker(npc.name);
    return talk;
}

// The two five-byte groups of a list entry (byte 4 of each: the shichen window) as one run of ten.
std::array<uint8_t, 10> EvwTimeBytes(const uint8_t (&a)[5], const uint8_t (&b)[5]) {
    std::array<uint8_t, 10> out{};
    std::copy(std::begin(a), std::end(a), out.begin());
    std::copy(std::begin(b), std::end(b), out.begin() + 5);
    return out;
}

}  // namespace

std::vector<Tzor_NpcEntry> NpcEntriesFromPack(const TVosk_EventPack& pack) {
    std::vector<Tzor_NpcEntry> out;
    const int32_t count = std::clamp(pack.npcCount, 0, int32_t(pack.npcList.size()));
    out.reserve(size_t(count));
    for (int32_t i = 0; i < count; ++i) {
        const NpcListEntry& l = pack.npcList[size_t(i)];
        Tzor_NpcEntry e;
        // The event scripts address an NPC by its object slot; the object's NPC number is the NPC kind.
        e.number = int16_t(l.slot);
        e.kind = l.npcNumber;
        e.name = l.name;
        e.cellX = l.x;
        e.cellY = l.y;
        e.direction = l.display;
        e.wanderType = l.npcByte;
        e.secondX = l.npcValue1;
        e.secondY = l.npcValue2;
        e.timeBytes = EvwTimeBytes(l.npcBytesA, l.npcBytesB);
        e.textNo = l.idleTexts[0];
        out.push_back(std::move(e));
    }
    return out;
}

std::vector<HunterEntry> HunterEntriesFromPack(const TVosk_EventPack& pack) {
    std::vector<HunterEntry> out;
    const int32_t count = std::clamp(pack.monsterCount, 0, int32_t(pack.monsterList.size()));
    out.reserve(size_t(count));
    for (int32_t i = 0; i < count; ++i) {
        const MonsterListEntry& l = pack.monsterList[size_t(i)];
        HunterEntry e;
        e.eventIndex = int16_t(l.slot);
        e.kind = l.npcNumber;
        e.name = l.name;
        e.cellX = l.x;
        e.cellY = l.y;
        e.direction = l.display;
        e.timeBytes = EvwTimeBytes(l.npcBytesA, l.npcBytesB);
        out.push_back(std::move(e));
    }
    return out;
}

void WireEventCharacters() {
    NpcHooks& n = Tzor_NPCManager::Hooks();
    n.sceneEntries = [] {
        auto* pack = find<TVosk_EventPack>();
        return pack ? NpcEntriesFromPack(*pack) : std::vector<Tzor_NpcEntry>{};
    };
    // A click on an NPC fires its object's events, with the NPC as the context the effects speak for.
    n.happen = [](int32_t number, Tzor_MapObject* npc) {
        auto* pack = find<TVosk_EventPack>();
        if (!pack || number < 0 || number >= TVosk_objArray::Capacity) return false;
        return pack->Happen(uint32_t(number), npc);
    };
    // The dialogue window shows the clicked NPC's portrait (by its kind) and the name it wears.
    TheEffectHooks().describeNpc = [](Tzor_Object* object) {
        EffectNpc d;
        if (auto* npc = dynamic_cast<Tzor_NPC*>(object)) {
            d.present = true;
            d.number = npc->FKind;
            d.name = npc->FName;
            d.figure = npc->data.FFigure;
        } else if (auto* o = dynamic_cast<TVosk_Object*>(object); o && o->npcNumber >= 0) {
            d.present = true;
            d.number = uint16_t(o->npcNumber);
            d.name = o->name;
        }
        // --- teaching entries ---
        if (const auto* table = find<Tzor_NpcData>(); table && d.present) d.teaching = table->TeachingOf(d.number);
        return d;
    };
    TheEventWorldHooks().makeNpc = [](int32_t listIndex) {
        if (auto* npcs = find<Tzor_NPCManager>()) npcs->ReloadEntry(listIndex);
    };
    TheEventWorldHooks().firstNpc = []() -> Tzor_Object* {
        auto* npcs = find<Tzor_NPCManager>();
        return npcs ? npcs->At(0) : nullptr;
    };

    HunterHooks& h = Tzor_HunterManager::Hooks();
    h.sceneEntries = [] {
        auto* pack = find<TVosk_EventPack>();
        return pack ? HunterEntriesFromPack(*pack) : std::vector<HunterEntry>{};
    };
    h.canHappen = [](int32_t slot) {
        auto* pack = find<TVosk_EventPack>();
        if (!pack || slot < 0 || slot >= TVosk_objArray::Capacity) return false;
        return pack->CanTriggerObject(uint16_t(slot));
    };
    // A monster fires with its own object as the context, so that a queue of running effects holds
    // it back as it holds back the areas.
    h.happen = [](int32_t slot) {
        auto* pack = find<TVosk_EventPack>();
        auto* objects = find<TVosk_objArray>();
        if (pack && objects && slot >= 0 && slot < TVosk_objArray::Capacity)
            pack->Happen(uint32_t(slot), &objects->At(slot));
    };
}

namespace {

// The stage is looked up on each call: the event hooks outlive a stage that a road or a restart tears
// down, and a held reference would read freed memory.
int32_t StageOwnId() {
    const auto* stage = find<Tzor_StageCtrl>();
    return stage ? stage->ownCharacterId : 0;
}

}  // namespace

void WireEventEngine() {
    EventWorldHooks& w = TheEventWorldHooks();
    w.ownId = StageOwnId;
    w.ownMap = [] {
        Tzor_Man* own = EvwOwn();
        return own ? int32_t(own->mapNumber) : 0;
    };
    w.ownFigure = [] {
        Tzor_Man* own = EvwOwn();
        return own ? int32_t(own->GetFigure()) : 0;
    };
    w.sceneHour = [] {
        auto* scene = find<Tzor_SceneCtrl>();
        return scene ? int32_t(scene->Shichen) : 0;
    };
    w.pointerMapPoint = [] {
        auto* windows = find<Tzor_MenuHandler>();
        auto* map = find<Tzor_MapCtrl>();
        if (!windows || !map) return std::pair<int32_t, int32_t>{-1, -1};
        return std::pair{windows->pointerX + map->viewX, windows->pointerY + map->viewY};
    };
    // A pointer over a blocked 16-pixel walk cell of the world map shows no event picture.
    w.cellBlocked = [](int32_t column, int32_t row) { return IsWalkCellBlocked(0, column, row); };
    w.seaAt = [](int32_t x, int32_t y) { const auto* t = find<TVosk_Draw>(); return t && t->IsSeaAt(x, y); };
    w.inTeam = [] { return OwnTeamLeader() != 0; };
    w.teamLeader = [] {
        const Tzor_Man* own = EvwOwn();
        return own && OwnTeamLeader() == own->id;
    };
    // Notices go to the ticker, not to the chat ring: a repeated refusal is looked for there.
    w.noticeListHolds = [](const std::string& text) {
        const auto* notes = find<Tzor_NoteForm>();
        return notes && std::any_of(notes->notices.begin(), notes->notices.end(),
                                    [&](const auto& n) { return n.text == text; });
    };
    // Trigger areas of an interior: no event pointer over a blocked 20-pixel cell.
    w.interiorBlocked = [](int32_t row, int32_t column) {
        const auto* interior = find<TQuen_SceneHandle>();
        return interior && interior->IsBlocked(row, column);
    };
    // An event battle is refused while the battle screen finds too little memory free.
    w.battleMemoryShort = [] {
        const auto* screen = find<TKesh>();
        return screen && screen->HasTooLittleMemory(0);
    };
    // The sect master, as the sect directory records it for the own character's sect.
    w.isSectMaster = [] {
        const auto* sects = find<Tzor_FactionManager>();
        const auto* role = find<Tzor_Role>();
        return sects && role && sects->IsMaster(role->GetSect(), StageOwnId());
    };

    // The practice effect shows the practice pointer of its kind in action mode.
    TheSceneEffectHooks().startPractice = [](int32_t kind) {
        auto* cursor = find<Tzor_Cursor>();
        if (!cursor) return;
        cursor->LoadPracticeCursor(kind);
        cursor->SetMode(15);
        cursor->SetActionMode(true);
    };

    EffectHooks& e = TheEffectHooks();
    // The NPC table's name of an NPC number (empty when the table does not hold it), and the martial
    // arts table's name of a skill.
    e.npcName = [](int32_t number) {
        auto* table = find<Tzor_NpcData>();
        if (!table || number <= 0 || number > 0xFFFF) return std::string();
        const uint16_t at = table->FindNpcDataIndex(uint16_t(number));
        return at != 0 && table->NumberAt(at) == uint16_t(number) ? table->NameAt(at) : std::string();
    };
    e.skillName = [](int32_t skill) {
        auto* arts = find<TQuen_KFManager>();
        return arts ? arts->GetSkillName(skill) : std::string();
    };
    e.runNpcService = [](int32_t service) { return RunNpcService(service) == ServiceResult::Running; };
    e.runParamNpcService = [](int32_t service, int32_t parameter) {
        return RunParamNpcService(service, parameter) == ServiceResult::Running;
    };
    e.talkFirstPage = [] {
        auto* talk = find<Tzor_TalkForm>();
        return talk ? talk->pages[0] : std::string();
    };
    e.showPages = [](const EffectNpc& npc, const std::vector<std::string>& pages) {
        if (auto* talk = EvwTalk(npc)) talk->ShowPages(pages);
    };
    e.showQuestion = [](const EffectNpc& npc, const std::string& text, const std::vector<std::string>& answers,
                        std::function<void(int32_t)> chosen) {
        auto* talk = EvwTalk(npc);
        if (!talk) return;
        talk->SetText(text);
        talk->SetAnswers(answers);
        talk->ShowModal(std::move(chosen));
    };
    e.showConversation = [](const std::vector<int32_t>& speakers, const std::vector<std::string>& texts) {
        auto* talk = find<Tzor_TalkForm>();
        if (!talk) return;
        talk->Clear();
        talk->scriptMode = true;
        talk->ShowScript(speakers, texts);
    };
    e.stopOwnCharacter = [] {
        if (Tzor_Man* own = EvwOwn()) own->StopAndSnap();
    };

    WireEventCharacters();
}
