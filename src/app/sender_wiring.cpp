#include "app/sender_wiring.h"

#include "base/global.h"
#include "battle/kesh_fight.h"
#include "hud/zor_noteform.h"
#include "martial/dask_drillwugon.h"
#include "martial/dask_studywugon.h"
#include "martial/ultimate_category.h"
#include "net/msgsender.h"
#include "shell/zor_stagectrl.h"
#include "ui/zor_menuhandler.h"
#include "world/zor_man.h"
#include "world/zor_manmanager.h"
#include "world/zor_scene.h"

void WireSenderHooks(Tzor_MsgSender& sender) {
    sender.ownId = [] {
        auto* stage = find<Tzor_StageCtrl>();
        return stage ? stage->ownCharacterId : 0;
    };
    sender.ownPlace = [] {
        Tzor_MsgSender::OwnPlace place;
        if (auto* men = find<Tzor_ManManager>())
            if (const Tzor_Man* own = men->OwnCharacter()) {
                place.x = own->x;
                place.y = own->y;
            }
        if (auto* scene = find<Tzor_SceneCtrl>()) place.map = static_cast<uint16_t>(scene->sceneNumber);
        return place;
    };
    sender.addChatLine = [](const std::string& line, int kind) {
        if (auto* notes = find<Tzor_NoteForm>()) notes->AddChatLine(line, kind, 0, 0);
    };
    sender.inBattle = [] {
        auto* scene = find<Tzor_SceneCtrl>();
        return find<TKesh_Fight>() != nullptr || (scene && scene->sceneKind == 2);
    };
    sender.learningWindowOpen = [] { return find<TDask_StudyWugon>() != nullptr; };
    sender.closePracticeWindow = [] { TDask_DrillWugon::CloseInstance(); };
    sender.ultimateCategory = GetUltimateSkillCategory;
    // The reply handler of the game-master window shows what was asked from this record.
    sender.recordGmCommand = [](const Tzor_MsgSender::GmCommandRecord& r) {
        auto* windows = find<Tzor_MenuHandler>();
        if (!windows) return;
        windows->gmTarget = r.target;
        windows->gmFunction = r.command;
        if (r.value) windows->gmValue = *r.value;
        if (r.count) windows->gmByte = *r.count;
        if (r.text) windows->gmText = *r.text;
    };
    sender.programFolder = [] {
        auto* stage = find<Tzor_StageCtrl>();
        return stage ? stage->programRoot : std::filesystem::path(".");
    };
}
