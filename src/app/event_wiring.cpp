#include "app/event_wiring.h"

#include <algorithm>

#include "account/zor_talkform.h"
#include "base/global.h"
#include "features/events/vosk_effects.h"
#include "features/events/vosk_event.h"
#include "hud/zor_noteform.h"
#include "player/zor_role.h"
#include "shell/zor_stagectrl.h"
#include "ui/zor_menuhandler.h"
#include "world/scene_change_effect.h"
#include "world/zor_manmanager.h"
#include "world/zor_mapctrl.h"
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

}  // namespace

void WireEventEngine(Tzor_StageCtrl& stage) {
    EventWorldHooks& w = TheEventWorldHooks();
    w.ownId = [&stage] { return stage.ownCharacterId; };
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
    w.noticeListHolds = [](const std::string& text) {
        auto* notes = find<Tzor_NoteForm>();
        return notes && std::find(notes->messages.begin(), notes->messages.end(), text) != notes->messages.end();
    };

    EffectHooks& e = TheEffectHooks();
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

    TalkFormHooks& t = TheTalkFormHooks();
    t.endSceneEffect = [] {
        if (auto* scene = find<Tzor_SceneCtrl>(); scene && scene->effectRunning) scene->EndEffect();
    };
    t.clearEventFlag = [] {
        if (auto* pack = find<TVosk_EventPack>()) pack->dialogueOpen = pack->CloseFight = false;
    };

    SceneChangeEffectHooks& s = TheSceneChangeEffectHooks();
    s.stopOwn = e.stopOwnCharacter;
    s.placeOwn = [](int32_t x, int32_t y, uint8_t facing) {
        if (Tzor_Man* own = EvwOwn()) own->PlaceAt(x, y, facing);
    };

    SceneCtrlHooks& c = Tzor_SceneCtrl::Hooks();
    c.updateClock = [] { the<Tzor_SceneCtrl>().UpdateClock(); };
    c.updateDaylight = [] { the<Tzor_SceneCtrl>().UpdateDaylight(); };
    c.loadEventObjects = [](int32_t map) {
        if (auto* objects = find<TVosk_objArray>()) objects->LoadScene(map);
    };
}
