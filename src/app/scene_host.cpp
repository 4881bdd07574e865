#include "app/scene_host.h"
#include "platform/written_rows.h"
#include "app/arts_slots_wiring.h"  // the main window's fast-practice flag
#include "housing/house_editor_scene.h"
#include "crafts/life_tools.h"
#include "sea/sea_shots.h"  // the flying balls over the scene
#include "sea/sea_base_scene.h"
#include "app/self_art_wiring.h"
#include "sea/ship_building_scene.h"
#include "app/weather_wiring.h"  // the scene's weather
#include "crafts/gathering_work.h"  // the gathering work and farm plots
#include "features/stalls/mirv_highlevelskill.h"
#include "world/shows/map_decorations.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <utility>

#include "artwin/dask_drillwugon.h"
#include "base/errors.h"
#include "base/filelog.h"
#include "base/frametick.h"
#include "base/global.h"
#include "base/hook.h"
#include "base/notices.h"
#include "battle/battle_frame.h"
#include "battle/kesh.h"
#include "battle/kesh_fight.h"
#include "handlers/scene.h"
#include "housing/housing_scene.h"
#include "housing/handlers/house_plots.h"
#include "housing/hq_editor_scene.h"
#include "hud/zor_controlform.h"
#include "hud/zor_noteform.h"
#include "itemwin/manual_study.h"
#include "media/sernsound.h"
#include "media/zor_graph.h"
#include "net/msgsender.h"
#include "player/effect_tables.h"
#include "player/race_markers.h"
#include "player/zor_role.h"
#include "shell/zor_stagectrl.h"
#include "ui/zor_cursor.h"
#include "ui/zor_menuhandler.h"
#include "world/interior.h"
#include "world/scene_events/vosk_objects.h"
#include "world/scene_host.h"
#include "world/shows/char_fire.h"
#include "world/shows/particle_system.h"
#include "world/vosk_draw.h"
#include "world/world_terrain.h"
#include "world/zor_directory.h"
#include "world/zor_man.h"
#include "world/zor_manmanager.h"
#include "world/zor_mapctrl.h"
#include "world/zor_npc.h"
#include "world/zor_scene.h"

namespace {

template <class F> void WithStage(F f) {
    if (auto* stage = find<Tzor_StageCtrl>()) f(*stage);
}

template <class F> void WithSender(F f) {
    if (auto* sender = find<Tzor_MsgSender>()) f(*sender);
}

void TickAdvancedSkill() {
    if (auto* skills = find<Tmirv_HighLevelSkill>()) skills->Tick(FrameTick);
}

Tzor_Man* OwnMan() {
    auto* men = find<Tzor_ManManager>();
    return men ? men->OwnCharacter() : nullptr;
}

// Every step reaches its neighbour through find<>, never through a captured reference: a stage or a
// window that is gone leaves the step doing nothing instead of touching freed memory.
class AppSceneHost final : public SceneHost {
public:
    void ParticleStep() override {
        if (auto* particles = find<TParticleSystem>()) particles->Update(FrameTick);
    }
    // The rockets and the text fireworks belong to the map they were set off over.
    void ParticleClear() override {
        if (auto* particles = find<TParticleSystem>()) particles->Clear();
        TheCharFireSlots().Clear();
    }
    bool SceneReadyFallback() override {
        HandleSceneReady(std::string());
        return true;
    }
    bool BattleExists() override { return find<TKesh_Fight>() != nullptr; }
    void QuitGame() override {
        WithStage([](Tzor_StageCtrl& s) { s.QuitGame(); });
    }
    void ResetRoute() override {
        if (auto* sender = find<Tzor_MsgSender>()) sender->CancelRoute();
    }
    void UpdateClock() override {
        if (auto* scene = find<Tzor_SceneCtrl>()) scene->UpdateClock();
    }
    void UpdateDaylight() override {
        if (auto* scene = find<Tzor_SceneCtrl>()) scene->UpdateDaylight();
    }
    void SendRestFinished() override {
        WithSender([](Tzor_MsgSender& s) { s.SendRestEnd(); });
    }
    int32_t OwnGroupLeader() override {
        const Tzor_Man* own = OwnMan();
        return own ? own->groupLeader : 0;
    }

    // The timed action is the pointer's: its mode picks the limit, mode 53 carries its own duration.
    int32_t PointerMode() override {
        auto* cursor = find<Tzor_Cursor>();
        return cursor ? cursor->mode : 0;
    }
    int32_t PointerToolSubKind() override {
        auto* cursor = find<Tzor_Cursor>();
        return cursor ? cursor->toolSubKind : 0;
    }
    uint32_t PointerDuration() override {
        auto* cursor = find<Tzor_Cursor>();
        return cursor && cursor->counter > 0 ? static_cast<uint32_t>(cursor->counter) : 0;
    }
    bool FastPractice() override { return ArtsFastPracticeOn(); }
    // Violet oil shortens the study that its question started.
    bool ConfirmationBoost() override { return TheManualStudyQuestion().violetOil; }
    void CompleteTimedAction() override {
        if (auto* cursor = find<Tzor_Cursor>()) cursor->FinishAction();
    }
    void TickTimedAction() override {
        if (auto* cursor = find<Tzor_Cursor>()) cursor->PracticeProgress();
    }
    // While the hall holds the practice pointer (style 1) the last chosen practice repeats: a left
    // press with no shift keys at the window's last row click, every frame; the window itself keeps
    // its pause between requests.
    void AutoPractice() override {
        const auto* cursor = find<Tzor_Cursor>();
        auto* window = find<TDask_DrillWugon>();
        if (cursor && cursor->style == 1 && window) window->RepeatLastClick();
    }
    // Battles of the tournament, bomb and team modes, and the headquarters sparring grounds of mode 12,
    // light the scene fully.
    bool BattleFullyLit() override {
        const auto* fight = find<TKesh_Fight>();
        if (!fight) return false;
        const uint8_t mode = fight->setup.mode;
        const int32_t map = fight->setup.map;
        return mode == 11 || mode == 13 || mode == 15 || mode == 19 || (mode == 12 && map >= 9601 && map <= 9603);
    }

    void RunHeadEffect() override {
        if (auto* scene = find<Tzor_SceneCtrl>()) scene->RunEffect();
    }

    // Kind 2: the battle frame, whose answer BattleOver gives the scene controller right after.
    void KindUpdate(uint8_t kind) override {
        if (kind == 3) {  // the mini-game host
            if (auto* scene = find<Tzor_SceneCtrl>()) scene->TickMiniGame();
            TickLifeTools();  // the furnace keeps refining during a mini-game
            // What the hall command kept running behind the game goes on: the advanced-skill work
            // (style 3); the scene controller runs the gathering work (style 2) itself.
            const auto* cursor = find<Tzor_Cursor>();
            if (cursor && cursor->style == 3) TickAdvancedSkill();
            return;
        }
        if (kind == 11) return SelfArtSceneUpdate(kind);  // the light designer
        if (kind == 5) return ShipBuildingSceneUpdate();  // the ship under construction
        if (kind == 9) return HouseEditorSceneUpdate();  // the house layout editor
        if (kind == 7) return HqEditorSceneUpdate();  // the headquarters layout editor
        if (kind != 2) return;
        auto* screen = find<TKesh>();
        battleOver_ = screen && find<TKesh_Fight>() ? screen->BattleFrameUpdate() : false;
    }
    // Only the world scenes run the advanced life skills (porter, practice, reminders, timed effects)
    // and the furnace: a battle, an editor or a frame frozen by a scene change sends none of their
    // requests.
    void AdvancedSkillTick() override { TickAdvancedSkill(); }
    void FurnaceTick() override { TickLifeTools(); }
    bool BattleOver() override { return std::exchange(battleOver_, false); }
    void GatheringWork(bool ownPlot) override { GatheringWorkTick(ownPlot); }
    void GrowFarmPlots() override { GatheringGrowPlots(); }

    void SendSceneChangeInGroup(uint16_t map, int16_t x, uint8_t facing, uint16_t y) override {
        WithSender([&](Tzor_MsgSender& s) { s.SendSceneReentry(map, static_cast<uint16_t>(x), y, facing); });
    }
    void RequestSceneChange(uint16_t map, int16_t x, uint8_t facing, uint16_t y) override {
        WithStage([&](Tzor_StageCtrl& s) { s.RequestSceneChange(map, static_cast<uint16_t>(x), y, facing); });
    }
    void SendOptionByte(uint8_t value) override {
        WithSender([&](Tzor_MsgSender& s) { s.SendOptionByte(value); });
    }
    void SendSceneState(uint8_t value) override {
        WithSender([&](Tzor_MsgSender& s) { s.SendSceneState(value); });
    }
    void SendWalkTo(uint16_t x, uint16_t y, uint8_t facing) override {
        WithSender([&](Tzor_MsgSender& s) { s.SendWalkTo(x, y, facing); });
    }
    std::string AccountName() override {
        auto* stage = find<Tzor_StageCtrl>();
        return stage ? stage->account : std::string();
    }

    // The control panel shows the name of the map entered.
    void SetMapCaption(const std::string& caption) override {
        if (auto* panel = find<Tzor_ControlForm>()) panel->mapCaption = caption;
    }
    void SetPointerPicture(int32_t picture) override {
        if (auto* cursor = find<Tzor_Cursor>()) cursor->SetMode(picture);
    }
    void LoadScene(uint8_t kind, int32_t mapNumber) override {
        if (auto* role = find<Tzor_Role>()) LoadAspectPictures(*role, FrameTick);  // the race course's markers
        auto* map = find<Tzor_MapCtrl>();
        Tzor_Man* own = OwnMan();
        if (!map || !own) return;
        if (HousingSceneLoaded(kind, mapNumber)) {
            map->CenterOn(own->x, own->y);
            return;
        }
        if (kind == 0 && find<TVosk_Draw>()) {
            // A blocked arrival is moved by the position correction that follows, which tells the server.
            const WorldMapArrival a = EnterWorldMap(mapNumber, own->x, own->y);
            map->SetMapSize(a.Width, a.Height);
        } else if (auto* interior = kind == 1 ? find<TQuen_SceneHandle>() : nullptr) {
            try {
                interior->LoadScene(std::to_string(mapNumber));
            } catch (const ClientError& e) {
                LogError(std::string("interior scene: ") + e.what());
            }
            // A village or town loaded again (after a battle on its battleground, say) starts from
            // its record's pictures: the houses, doors and signboards of the plot list last sent
            // are put back.
            if (mapNumber >= 21000 && mapNumber <= 22999) {
                const std::vector<int32_t>& houses = HouseElementValues();
                if (!houses.empty())
                    interior->ApplyElementStates(houses, static_cast<uint8_t>(std::min<size_t>(houses.size() - 1, 255)));
            }
            map->SetMapSize(interior->pixelWidth, interior->pixelHeight);
        } else {
            // Scenes whose files this client does not read yet have no known size: the view follows
            // the character over the whole 16-bit map space.
            map->SetMapSize(0xFFFF, 0xFFFF);
        }
        map->CenterOn(own->x, own->y);
    }
    std::optional<std::pair<int32_t, int32_t>> FreePoint(uint8_t kind, int32_t mapNumber, int32_t x, int32_t y) override {
        if (kind == 1)
            if (const auto* interior = find<TQuen_SceneHandle>(); interior && interior->loaded) {
                interior->FindFreePoint(x, y);
                return std::pair(x, y);
            }
        // A building's blocked cell gives way to its nearest free neighbour cell.
        if (kind == 6 || kind == 8) {
            const auto* map = find<Tzor_MapCtrl>();
            if (!map || !CurrentBuilding()) return std::nullopt;
            map->WalkToFreeNeighbour(x, y);
            return std::pair(x, y);
        }
        // A world map's blocked arrival goes to the arrival spot of its area (the six large maps have them).
        const auto* terrain = kind == 0 ? find<TVosk_Draw>() : nullptr;
        if (!terrain) return std::nullopt;
        if (terrain->IsCellBlocked(x / TVosk_Draw::WalkCellSize, y / TVosk_Draw::WalkCellSize))
            TVosk_Draw::MoveToArrivalSpot(mapNumber, x, y);
        return std::pair(x, y);
    }
    // The scene's event objects, and with them the event tables of the scene.
    void LoadEventObjects(int32_t map) override {
        if (auto* objects = find<TVosk_objArray>()) objects->LoadScene(map);
    }
    // The scene's NPCs: rebuilt on every scene change that reloads them (not in headquarters or
    // houses), stepped every frame after the characters.
    void ReloadNpcs(int32_t) override {
        auto* npcs = find<Tzor_NPCManager>();
        const uint8_t kind = CurrentSceneKind();
        if (!npcs || kind == 6 || kind == 8) return;
        npcs->Clear();
        npcs->LoadScene();
    }
    void RefreshWeather(int32_t map) override { SceneWeatherFollowsMap(map); }
    // The owner list names headquarters 1..8 once it has arrived (until then it holds no organisation
    // and nobody is taken for an owner); entry 9 is not kept.
    std::optional<int32_t> HeadquartersOwner(int32_t headquarters) override {
        const auto* orgs = find<Tzor_OrgManager>();
        if (!orgs || headquarters < 1 || headquarters > 8) return std::nullopt;
        if (std::all_of(orgs->topOrgs.begin(), orgs->topOrgs.end(), [](uint16_t id) { return id == 0; }))
            return std::nullopt;
        return orgs->topOrgs[static_cast<size_t>(headquarters - 1)];
    }
    int32_t OwnOrganisation() override {
        const Tzor_Man* own = OwnMan();
        const Tzor_Player* record = own ? own->Player() : nullptr;
        return record ? record->orgId : 0;
    }

    // Battle mode draws the battle's own picture; the other kinds are the map's.
    void DrawKind(uint8_t kind) override {
        if (kind == 2) return BattleFrameDraw();
        if (kind == 10 || kind == 11) return SelfArtSceneDraw(kind);  // the light preview and designer
        if (kind == 5) return ShipBuildingSceneDraw();  // the shipyard's building scene in place of the map
        if (kind == 9) return HouseEditorSceneDraw();  // the house layout editor draws the whole interior
        // The mini-game host: a game draws over the plain screen, the dice tables over theirs.
        if (kind == 3 || kind == 4) {
            auto* scene = find<Tzor_SceneCtrl>();
            if (kind == 3 && SceneFramePic.Loaded) {
                for (int32_t y = 0; y < SceneFramePic.Height; ++y)
                    std::fill_n(SceneFramePic.Row(y), SceneFramePic.Width, uint16_t{64});
                platform::NoteWrite(SceneFramePic.Pixels, SceneFramePic.Pitch, 0, 0, SceneFramePic.Width, SceneFramePic.Height);
            }
            if (scene && kind == 3) scene->DrawMiniGame();
            if (scene && kind == 4) scene->DrawDiceGame();
            return;
        }
        if (auto* map = find<Tzor_MapCtrl>()) map->DrawMap(kind);
        if (kind == 12) DrawSeaBaseEditor();
        // The race course's marker and the horses at the start line, while the own role runs the race.
        const auto* role = find<Tzor_Role>();
        if (auto* map = find<Tzor_MapCtrl>(); map && role && kind == 0 && role->raceShown) {
            DrawAspectMarker(*role, map->viewX, map->viewY, FrameTick, SceneFramePic);
            DrawLaneFigures(*role, map->viewX, map->viewY);
        }
    }
    // Over the map and its weather: the arrow volley, then the trap.
    void DrawOverMap(uint8_t kind) override {
        if (auto* map = find<Tzor_MapCtrl>(); map && (kind <= 1 || kind == 6 || kind == 8 || kind == 12))
            DrawMapDecorations(map->viewX, map->viewY, SceneFramePic);
    }
    // Over the lit scene: the map's speech, hit effects, labels and shows; the housing overlays; the
    // highlight of the object under the pointer on top of those; the flying balls; the fireworks last.
    void DrawOverlays(uint8_t, platform::Surface& back) override {
        auto* map = find<Tzor_MapCtrl>();
        if (map) {
            map->DrawOverlays(back);
            map->DrawCharacterTopEffects(back);
        }
        DrawHousingTexts(back);
        if (map) map->DrawHoverHighlight(back);
        DrawSeaAmmunition(back);
        if (map) map->DrawParticles(back);
    }
    void EffectManagerTick() override {
        if (auto* effects = find<TEffectManager>()) effects->Tick();
    }
    void ResetInputState() override {
        if (auto* windows = find<Tzor_MenuHandler>()) windows->ResetInput();
    }
    void LeaveBattle() override {
        if (auto* screen = find<TKesh>()) screen->LeaveBattle();
        else destroy<TKesh_Fight>();
    }
    bool BattleModeFive() override {
        const auto* fight = find<TKesh_Fight>();
        return fight && fight->setup.mode == 5;
    }
    bool ShipBuildingExists() override { return ShipBuildingSceneExists(); }
    void PlaySoundEffect(const std::string& name) override { ::PlaySoundEffect(name, true); }
    // The NPC manager follows the clock itself and applies each new shichen's and ke's rules once; a
    // change the controller notices first is applied now, and the manager's own step then sees no change.
    void ApplyShichen(int32_t) override {
        if (auto* npcs = find<Tzor_NPCManager>()) npcs->FollowClock();
    }
    void ApplyKe() override {
        if (auto* npcs = find<Tzor_NPCManager>()) npcs->FollowClock();
    }

private:
    bool battleOver_ = false;
};

AppSceneHost TheAppSceneHost;

}  // namespace

void InstallSceneHost() {
    SceneHostSlot().Install(&TheAppSceneHost);
}

void UninstallSceneHost() {
    if (SceneHostSlot().Installed() == &TheAppSceneHost) SceneHostSlot().Install(nullptr);
}
