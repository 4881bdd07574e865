#include "world/zor_scene.h"

#include "world/objects/world_objects.h"

#include "world/shows/weather.h"  // --- weather ---

#include <algorithm>
#include <cstdio>

#include "base/filelog.h"
#include "base/frametick.h"
#include "base/gbk.h"
#include "base/global.h"
#include "base/notices.h"
#include "base/settings.h"
#include "media/b_musicctrl.h"
#include "media/mmxutil.h"
#include "media/zor_graph.h"
#include "platform/consumed_copy.h"
#include "platform/written_rows.h"
#include "player/zor_role.h"
#include "ui/zor_cursor.h"
#include "world/children/child_manager.h"
#include "world/map_names.h"
#include "world/monsters.h"
#include "world/scene_events/vosk_event.h"
#include "world/scene_host.h"
#include "world/scene_light.h"
#include "world/sea_services.h"
#include "world/vosk_draw.h"
#include "world/zor_directory.h"
#include "world/zor_formation.h"
#include "world/zor_man.h"
#include "world/zor_followers.h"
#include "world/zor_manmanager.h"
#include "world/zor_mapctrl.h"
#include "world/zor_npc.h"

bool RestActive = false;
bool RestRegenActive = false;

namespace {

constexpr uint32_t RestMs = 15'000;
constexpr uint32_t RequestLockMs = 3'000;

// The four vitals: current and maximum attribute codes (essence, qi, spirit, inner power).
constexpr std::pair<int32_t, int32_t> Vitals[] = {{22, 21}, {24, 23}, {26, 25}, {27, 28}};

Tzor_Man* OwnMan() {
    auto* men = find<Tzor_ManManager>();
    return men ? men->OwnCharacter() : nullptr;
}

}  // namespace

int32_t OwnTeamLeader() {
    const Tzor_Man* own = OwnMan();
    const Tzor_Player* record = own ? own->Player() : nullptr;
    if (!record || record->partyId == 0) return 0;
    auto* parties = find<Tzor_PartyManager>();
    const Tzor_Party* party = parties ? parties->FindParty(static_cast<uint16_t>(record->partyId)) : nullptr;
    // The team rules follow the directory: a party it has no record of yet is taken by its walking
    // group (the party messages build both), and a record without a leader leads nobody.
    return party ? party->leaderId : own->groupLeader;
}

int32_t MusicKindForMap(int32_t map, uint32_t tick) {
    const int32_t block = map / 100;
    if (block == 13 || block == 28 || block == 33 || block == 81 || (map >= 20 && map <= 24) ||
        (map >= 56 && map <= 60))
        return 2;
    if (map >= 9801 && map <= 9899) return 3;
    return (tick & 1) ? 1 : 4;
}

Tzor_SceneCtrl::~Tzor_SceneCtrl() { forget<Tzor_SceneCtrl>(this); }

HostSlot<SceneHost>& SceneHostSlot() {
    static NullSceneHost none;
    static HostSlot<SceneHost> slot{"SceneHost", none};
    return slot;
}

int32_t Tzor_SceneCtrl::GetMusicKind() const {
    // The own character's map decides, not the controller's: it is placed before the scene changes.
    const Tzor_Man* own = OwnMan();
    return MusicKindForMap(own ? own->mapNumber : sceneNumber, FrameTick);
}

void Tzor_SceneCtrl::SetClock(int32_t value) {
    clockValue = value & ~3;
    clockStart = FrameTick - 75'000u * static_cast<uint32_t>(value & 3);
}

void Tzor_SceneCtrl::SetClockExact(int32_t value) {
    clockValue = value;
    clockStart = FrameTick;
}

// ---- the frame ----

uint32_t Tzor_SceneCtrl::TimedActionLimit(int32_t mode, int32_t toolSubKind, bool fast, uint32_t duration, bool boost) {
    if ((mode == 47 || mode == 65 || mode == 67) && SpWugonOpen) return static_cast<uint32_t>(std::max(SpWugonProcessTime, 0));
    switch (mode) {
        case 22: return toolSubKind == 2 ? 8000 : 5000;
        case 47: return fast ? 180'000 : 360'000;
        case 48: return 2500;
        case 49: return 1500;
        case 53: return duration;
        case 55: case 60: return 15'000;
        case 63: case 78: return 8000;
        case 65: return fast ? 600'000 : boost ? 120'000 : 1'200'000;
        case 66: return 18'000;
        case 67: return fast ? 450'000 : 900'000;
        case 102: return 10'000;
        default: return 5000;
    }
}

void Tzor_SceneCtrl::Tick() {
    SceneHost& h = TheSceneHost();
    const uint32_t now = FrameTick;
    h.ParticleStep();
    if (sceneChangePending && now - sceneChangeTick > RepeatMs) RechangeScene();
    if (sceneLoading && now - awaitingSince > RepeatMs && !h.SceneReadyFallback()) sceneLoading = 0;
    if (sceneLoading || sceneChangePending) return;

    if (battlePending && !h.BattleExists() && now - battlePendingTick > RepeatMs) battlePending = false;
    // The event engine's request lock gives way 3000 ms after its request, answered or not.
    if (auto* pack = find<TVosk_EventPack>(); pack && pack->FRequestLock && now - pack->requestTick >= RequestLockMs)
        pack->FRequestLock = false;
    const Tzor_Role* role = find<Tzor_Role>();
    if (!role || role->gameMaster == 0) CheckHeadquartersAccess();
    h.UpdateClock();
    h.UpdateDaylight();

    // Overnight rest: every frame each vital gains its maximum times the time since the rest began over
    // 15 s, so the gain grows as the rest goes on and the vitals are full well before the 15 s are over.
    // Then one rest-finished request goes out (by the group leader only, in a group).
    if (RestActive && RestRegenActive)
        if (Tzor_Role* r = find<Tzor_Role>()) {
            const uint32_t elapsed = now - restStartTick;
            for (auto [current, maximum] : Vitals) {
                const int64_t max = r->Attr(maximum);
                const int64_t value = r->Attr(current) + max * int64_t(elapsed) / RestMs;
                r->RestoreVital(current, value, max);
            }
            if (elapsed > RestMs) {
                RestRegenActive = false;
                const int32_t leader = h.OwnGroupLeader();
                if (leader == 0 || leader == r->id) h.SendRestFinished();
            }
        }

    if (actionFlag) {
        const int32_t mode = h.PointerMode();
        const uint32_t limit = TimedActionLimit(mode, h.PointerToolSubKind(), h.FastPractice(), h.PointerDuration(),
                                                h.ConfirmationBoost());
        if (now - actionStart > limit) {
            h.CompleteTimedAction();
        } else {
            h.TickTimedAction();
            // Mode 60 restores the vitals over its limit, measured from the action's start each frame.
            if (mode == 60)
                if (Tzor_Role* r = find<Tzor_Role>())
                    for (auto [current, maximum] : Vitals) {
                        const int64_t max = r->Attr(maximum);
                        const int64_t gain = max * int64_t(now - actionStart) / std::max<uint32_t>(limit, 1);
                        r->RestoreVital(current, r->Attr(current) + gain, max);
                    }
        }
    }
    h.AutoPractice();
    if (!effectRunning && queuedEffects >= 1) h.RunHeadEffect();

    switch (sceneKind) {
        case 0: case 1: case 6: case 8: {
            // The managers step in a fixed order: characters, children, NPCs, monsters, vehicles, the
            // advanced life skills; then the shots, the furnace, the ships and the world objects.
            SeaServices& sea = TheSeaServices();
            if (auto* men = find<Tzor_ManManager>()) men->Tick();
            if (auto* kids = find<TDask_ChildManager>()) kids->StepAll();
            StepSceneNpcs();
            if (auto* hunters = find<Tzor_HunterManager>()) hunters->StepAll();
            // The view follows before the vehicles and the ships step: a ridden carriage then sets the view
            // of its inside and a shake of the boarded ship moves the view for the frame it falls in; a
            // follow after them would take either back at once (the riders sit in the inside's own
            // coordinates, and on the deck the view is held inside the deck scene). What they moved is
            // followed from the next frame.
            FollowOwnView();
            sea.StepVehicles(now);
            h.AdvancedSkillTick();
            sea.StepShots(now);
            h.FurnaceTick();
            sea.StepShips(now);
            if (auto* objects = find<TDask_ItemNpcManager>()) objects->Tick(now);
            WorldUpdate();
            break;
        }
        case 2:
            h.KindUpdate(sceneKind);
            if (h.BattleOver()) ReturnFromBattle();
            break;
        case 3:
            h.KindUpdate(sceneKind);
            MiniGameWorkUpdate();
            break;
        case 5: case 7: case 9: case 11: h.KindUpdate(sceneKind); break;
        default: break;  // 4, 10, 12: nothing from the controller
    }
}

void Tzor_SceneCtrl::FollowOwnView() {
    const Tzor_Man* own = OwnMan();
    auto* map = find<Tzor_MapCtrl>();
    if (!own || !map) return;
    // At sea the ship manager says what the view follows.
    const auto [x, y] = TheSeaServices().ViewFocus(*own);
    map->FollowView(x, y);
}

void Tzor_SceneCtrl::WorldUpdate() {
    Tzor_Man* own = OwnMan();
    if (!own) return;
    // A team member who does not lead follows the leader: no objects fire for it, it does no work.
    if (const int32_t leader = OwnTeamLeader(); leader != 0 && leader != own->id) return;
    FireObjectsUnderOwn();
    SceneHost& h = TheSceneHost();
    const Tzor_Role* role = find<Tzor_Role>();
    if (role && role->workProgress == 5) h.GatheringWork(false);
    if (sceneNumber / 100 == 95) h.GrowFarmPlots();
    UpdateToolPointer();
}

void Tzor_SceneCtrl::MiniGameWorkUpdate() {
    // Gathering goes on behind the mini-game screen only while the pointer keeps automatic work (style 2).
    const auto* cursor = find<Tzor_Cursor>();
    if (!cursor || cursor->style != 2) return;
    const Tzor_Role* role = find<Tzor_Role>();
    if (!role || role->workProgress != 5) return;
    // Tilling (the automatic kind 1) ages the own plot; every other work runs the 8-second clock.
    TheSceneHost().GatheringWork(role->autoWorkKind == 1);
    if (sceneNumber / 100 == 95) TheSceneHost().GrowFarmPlots();
    UpdateToolPointer();
}

void Tzor_SceneCtrl::UpdateToolPointer() {
    auto* terrain = find<TVosk_Draw>();
    auto* cursor = find<Tzor_Cursor>();
    const Tzor_Role* role = find<Tzor_Role>();
    if (!terrain || !cursor || !role) return;
    const int32_t picture =
        ToolPointerPicture(terrain->pickedWorkKind, static_cast<uint16_t>(role->workTool), cursor->mode);
    if (picture != cursor->mode) cursor->SetMode(picture);
}

int32_t Tzor_SceneCtrl::ToolPointerPicture(int32_t areaKind, uint16_t tool, int32_t picture) {
    static constexpr uint16_t Trees[] = {45010, 45023, 45035, 45039, 45403, 45423};
    static constexpr uint16_t Fishing[] = {45001, 45002, 45018, 45033, 45037, 45405, 45425};
    static constexpr uint16_t Rocks[] = {45007, 45021, 45034, 45038, 45401, 45421};
    static constexpr uint16_t Plots[] = {45014, 45026, 45214, 45269, 45321, 45036, 45040, 45408, 45428};
    auto holds = [tool](const auto& list) { return std::find(std::begin(list), std::end(list), tool) != std::end(list); };
    bool fits = false;
    switch (areaKind) {
        case -1: return picture == 21 ? 20 : picture;
        case 1: fits = holds(Trees); break;
        case 2: fits = holds(Fishing); break;
        case 3: fits = holds(Rocks); break;
        case 4: fits = holds(Plots) || Tzor_Role::IsAdvancedWorkItem(tool); break;
        default: return picture;
    }
    return fits && picture == 20 ? 21 : picture;
}

namespace {
// The last plain fill of the light picture, and how many glows had been combined when it was made: a
// glow since leaves the picture uneven.
struct EvenFill {
    const uint16_t* pixels = nullptr;
    uint16_t value = 0;
    uint64_t glows = 0;
};
EvenFill evenFill;
}  // namespace

uint16_t* Tzor_SceneCtrl::LightPicture() {
    // Only the screen-sized picture of contiguous rows is the frame's light; a resized one is left alone.
    if (!LightMapPic.Pixels || LightMapPic.Width != ViewWidth || LightMapPic.Height != ViewHeight ||
        LightMapPic.Pitch != 2 * ViewWidth)
        return nullptr;
    return static_cast<uint16_t*>(LightMapPic.Pixels);
}

void Tzor_SceneCtrl::FillLightMask() {
    uint16_t* light = LightPicture();
    if (!light) return;
    const bool fullyLit = sceneKind == 3 || sceneKind == 10 || sceneKind == 11 || TheSceneHost().BattleFullyLit();
    const Tzor_Role* role = find<Tzor_Role>();
    const int16_t value = static_cast<int16_t>(fullyLit ? 64 : std::clamp(brightness, 0, 0x7FFF));
    // Unconscious: the scene seen through the diagonal half-light pattern.
    const bool pattern = !fullyLit && role && role->statuses[9] != 0;
    // A picture that holds the same fill as last frame, with no glow combined into it since, is left as
    // it is: in daylight no glow shows, and refilling it every frame cost a pass over 960 KB.
    struct Fill {
        const uint16_t* pixels = nullptr;
        int16_t value = 0;
        bool pattern = false;
        uint64_t glows = 0;
        bool operator==(const Fill&) const = default;
    };
    static Fill last;
    const Fill now{light, value, pattern, GlowsCombined()};
    // A picture made again at a freed one's address holds whatever was there: a few samples of the
    // expected fill catch that.
    const auto holdsFill = [&] {
        const uint16_t v = static_cast<uint16_t>(value), h = static_cast<uint16_t>(int16_t(value / 2));
        for (int32_t row = 0; row < ViewHeight; row += 97)
            for (int32_t column = row % 7; column < ViewWidth; column += 131) {
                const uint16_t want = !pattern ? v : ((column - row) & 3) == 0 ? v : ((column - row) & 3) == 3 ? 0 : h;
                if (light[row * ViewWidth + column] != want) return false;
            }
        return true;
    };
    if (!(now == last && holdsFill())) {
        if (pattern) FillLightPattern800(light, value, ViewHeight);
        else FillRows800(light, static_cast<uint16_t>(value), ViewHeight);
        last = now;
    }
    evenFill = pattern ? EvenFill{} : EvenFill{light, static_cast<uint16_t>(value), now.glows};
}

std::optional<uint16_t> Tzor_SceneCtrl::EvenLight() {
    const uint16_t* light = LightPicture();
    if (!light || evenFill.pixels != light || evenFill.glows != GlowsCombined()) return std::nullopt;
    return evenFill.value;
}

namespace {

// The scene picture as the lit composite last read it.
platform::ConsumedCopy& LastComposedScene() {
    static auto* copy = new platform::ConsumedCopy;
    return *copy;
}

// The frame draws again much that comes out as it was (a standing figure over the ground put back
// under it): of what the scene picture marks as written, only what differs from what the lit composite
// last read stays marked, and the composite and the present do the work of the real changes only.
void KeepOnlySceneChanges() {
    platform::TrackedBuffer* writes = platform::TrackedAt(SceneFramePic.Pixels);
    const bool exact = writes && writes->base == reinterpret_cast<const uint8_t*>(SceneFramePic.Pixels) &&
                       writes->pitch == SceneFramePic.Pitch && writes->width == SceneFramePic.Width &&
                       writes->height == SceneFramePic.Height;
    if (!exact) {
        LastComposedScene().Forget();
        return;
    }
    LastComposedScene().KeepOnlyDiffering(*writes);
    if (platform::VerifyWrittenRows())
        if (const int32_t row = LastComposedScene().FirstRowDiffering(*writes); row >= 0)
            platform::UnmarkedWrite("scene kept as composed", row);
}

}  // namespace

void Tzor_SceneCtrl::DrawScene() {
    FillLightMask();
    SceneHost& h = TheSceneHost();
    h.EffectManagerTick();
    h.DrawKind(sceneKind);
    // --- weather: over the map, under its decorations and everything drawn on the back surface ---
    DrawSceneWeather(sceneKind, battleWeather != 0);
    h.DrawOverMap(sceneKind);
    KeepOnlySceneChanges();
}

void Tzor_SceneCtrl::DrawOverlays(platform::Surface& back) {
    if (sceneKind == 0 || sceneKind == 1 || sceneKind == 6 || sceneKind == 8) TheSceneHost().DrawOverlays(sceneKind, back);
}

void Tzor_SceneCtrl::CheckHeadquartersAccess() {
    const int32_t map = sceneNumber;
    if (headquartersBattleRequested) return;
    int32_t hq = 0;
    if (map >= 9601 && map <= 9605) hq = map - 9600;
    else if (map >= 9606 && map <= 9613) hq = map - 9605;
    else if (map >= 9701 && map <= 9705) hq = map - 9700;
    // Maps 9711..9713 have no entry in the owner table: their owner is not known, so nobody is put out.
    if (hq == 0) return;
    SceneHost& h = TheSceneHost();
    const std::optional<int32_t> owner = h.HeadquartersOwner(hq);
    if (!owner) return;
    if (*owner == 0 || *owner != h.OwnOrganisation()) h.QuitGame();
}

// ---- scene change ----

void Tzor_SceneCtrl::RequestSceneChange(uint16_t map, int16_t x, uint16_t y, uint8_t facing) {
    pendingMap = map;
    pendingX = x;
    pendingY = y;
    pendingFacing = facing;
    sceneChangeTick = FrameTick;
    SceneHost& h = TheSceneHost();
    const Tzor_Man* own = OwnMan();
    const bool inGroup = own && SameMapGroup(map, own->mapNumber);
    if (inGroup) h.SendSceneChangeInGroup(map, x, facing, y);
    else h.RequestSceneChange(map, x, facing, y);
    sceneChangePending = true;
    SendOwnGroupChangeScene(map, x, y, facing, !inGroup);
}

void Tzor_SceneCtrl::RechangeScene() {
    SceneHost& h = TheSceneHost();
    Tzor_Man* own = OwnMan();
    const bool inGroup = own && SameMapGroup(pendingMap, own->mapNumber);
    char line[160];
    const std::string account = h.AccountName();
    std::snprintf(line, sizeof line, "Tzor_SceneCtrl.RechangeScene(%s)! map=%d, account=%s",
                  inGroup ? "ChangeScene" : "Sd_ChangeScene", pendingMap, account.c_str());
    LogInfo(line);
    h.SendOptionByte(2);
    sceneChangeTick = FrameTick;
    if (own) own->StopAndSnap();
    if (inGroup) h.SendSceneChangeInGroup(pendingMap, pendingX, pendingFacing, pendingY);
    else h.RequestSceneChange(pendingMap, pendingX, pendingFacing, pendingY);
    SendOwnGroupChangeScene(pendingMap, pendingX, pendingY, pendingFacing, !inGroup);
}

void Tzor_SceneCtrl::CorrectAndReportPosition(uint8_t kind) {
    SceneHost& h = TheSceneHost();
    Tzor_Man* own = OwnMan();
    if (!own) return;
    const auto point = h.FreePoint(kind, sceneNumber, own->x, own->y);
    if (!point || (point->first == own->x && point->second == own->y)) return;
    // The report carries 16-bit positions: a point beyond them is not sent.
    if (point->first < 0 || point->first > 0xFFFF || point->second < 0 || point->second > 0xFFFF) throw RangeError();
    own->PlaceAt(point->first, point->second, own->direction);
    if (auto* men = find<Tzor_ManManager>()) {
        men->ownX = point->first;
        men->ownY = point->second;
    }
    if (auto* map = find<Tzor_MapCtrl>()) map->CenterOn(own->x, own->y);
    h.SendSceneState(3);
    h.SendWalkTo(static_cast<uint16_t>(point->first), static_cast<uint16_t>(point->second), own->direction);
}

void Tzor_SceneCtrl::LoadWorldOffset() {
    const WorldOffset o = GetWorldOffset(sceneNumber);
    worldOffsetX = o.x;
    worldOffsetY = o.y;
}

bool Tzor_SceneCtrl::ShowSceneNotice(uint8_t action) {
    const std::string text = SceneRuleNotice(sceneNumber, action);
    if (text.empty()) return false;
    notices::Notice(text, 0);
    return true;
}

void Tzor_SceneCtrl::ChangeScene(int32_t scene) {
    SceneHost& h = TheSceneHost();
    Tzor_Role* role = find<Tzor_Role>();
    if ((scene == 1800 || scene == 1801) && (!role || role->gameMaster == 0)) h.QuitGame();
    inHousingArea = scene / 1000 == 21 || scene / 1000 == 22;
    if (role) {
        role->EnterSceneFlags(scene);
    }
    h.ParticleClear();
    h.ResetRoute();
    sceneChangePending = false;
    // The light picture starts the new scene dark; the next draw fills it with the scene's light.
    if (uint16_t* light = LightPicture()) {
        FillRows800(light, 0, ViewHeight);
        evenFill = EvenFill{};
    }
    sceneKind = SceneKindOfMap(scene);
    h.SetMapCaption(GetMapName(static_cast<uint32_t>(scene)));
    // On a scheduled carriage aboard a ship the scene goes on without waiting for new scene data.
    if (!(role && role->carriageId != 0 && role->shipId != 0)) sceneLoading = 1;
    awaitingSince = FrameTick;
    h.SetPointerPicture(11);
    if (sceneNumber == 9000 && scene == 9135) notices::Notice("咻~你哇的一声跌入洞内"_gbk, 0);
    sceneNumber = scene;
    if (sceneKind == 0) lastWorldMap = scene;
    LoadWorldOffset();
    // The player's fixed music plays on every entry; otherwise the music changes only with the kind, so
    // whatever another piece of the game plays meanwhile goes on until the next kind of scene.
    const int32_t musicKind = GetMusicKind();
    if (CustomMusicOn) PlayMusicLogged(CustomMusicName.c_str());
    else if (musicKind != currentMusicKind) PlayChosenMusic(musicKind);
    currentMusicKind = musicKind;
    ++sceneChanges;
    // The ground textures belong to the world map left; a world map entered loads its own set.
    if (auto* terrain = find<TVosk_Draw>()) terrain->ReleaseTextures();

    // Maps 9902 and 9903 are sea scenes kept as world scenes: loaded, and nothing else reloads.
    if (TheSeaServices().IsDeckScene(scene)) {
        TheSeaServices().LoadDeckScene(scene);
        return;
    }
    if (sceneKind == 8) inHouseScene = true;
    h.LoadScene(sceneKind, scene);
    // --- ships at sea: the own ship that has put to sea sails on from the own character's place ---
    if (sceneKind == 0 && role && role->shipId != 0) TheSeaServices().SailOnInScene();
    if (sceneKind <= 1 || sceneKind == 6 || sceneKind == 8) CorrectAndReportPosition(sceneKind);
    if (sceneKind == 8) return;
    if (inHousingArea) inHouseScene = false;
    if (!(scene >= 23000 && scene <= 24999)) h.LoadEventObjects(scene);
    if (sceneKind != 6) h.ReloadNpcs(scene);
    if (sceneKind != 6)
        if (auto* hunters = find<Tzor_HunterManager>()) {
            hunters->Clear();
            hunters->LoadScene();
        }
    if (battleWeather == 0) h.RefreshWeather(scene);
}

void Tzor_SceneCtrl::EndBattle() {
    if (sceneKind != 2) return;
    TheSceneHost().LeaveBattle();
    sceneKind = 0;
}

void Tzor_SceneCtrl::ReturnFromBattle() {
    EndBattle();
    Tzor_Man* own = OwnMan();
    // Standing where the battle found it: the reloaded scene's position correction moves it, and says so.
    if (own) own->SetAction(Tzor_Man::Standing, 0, 8, 100);
    sceneKind = SceneKindOfMap(own ? own->mapNumber : sceneNumber, true);
    TheSceneHost().LoadScene(sceneKind, own ? own->mapNumber : sceneNumber);
    CorrectAndReportPosition(sceneKind);
    // The battle sent the rider down; the mount walks up to be ridden again.
    if (own && own->horse) own->horse->TryMount();
    // The effects after an event battle run for the NPC that started it, found again by its key.
    if (eventBattle)
        if (auto* pack = find<TVosk_EventPack>())
            if (auto* npcs = find<Tzor_NPCManager>()) pack->SetContext(npcs->FindByNumber(pack->contextKey));
    sceneLoading = 0;
    TheSceneHost().SetPointerPicture(0);
}

void Tzor_SceneCtrl::ResetForSceneChange() {
    if (auto* cursor = find<Tzor_Cursor>()) {
        if (cursor->mode == 20 || cursor->mode == 23) cursor->FinishAction();
        cursor->CancelAction();
    }
    ClearEffects();
    TheSceneHost().ResetInputState();
}

void Tzor_SceneCtrl::EndEffect() {
    // The controller owns the queue: the head effect and its object go here, nowhere else.
    if (queuedEffects > 0) --queuedEffects;
    if (!Effects.empty()) {
        Effects.erase(Effects.begin());
        EffectNpcs.erase(EffectNpcs.begin());
    }
    effectRunning = false;
    if (auto* pack = find<TVosk_EventPack>()) pack->FWaitAnswer = false;
}
