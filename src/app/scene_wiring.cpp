#include "app/scene_wiring.h"

#include <cstdio>

#include "app/bag_wiring.h"
#include "app/itemuse_wiring.h"
#include "app/draw_wiring.h"
#include "app/event_wiring.h"
#include "app/follower_wiring.h"
#include "app/resume_activity.h"

#include <algorithm>

#include "media/mmxutil.h"
#include "media/zor_graph.h"
#include "platform/surface.h"

#include "base/errors.h"
#include "base/filelog.h"
#include "media/zor_file.h"
#include "base/global.h"
#include "base/settings.h"
#include "battle/kesh_fight.h"
#include "handlers/helpers.h"
#include "handlers/scene.h"
#include "hud/zor_noteform.h"
#include "net/msgsender.h"
#include "net/zor_comm.h"
#include "player/effect_tables.h"
#include "player/zor_role.h"
#include "shell/zor_gameset.h"
#include "shell/zor_stagectrl.h"
#include "shell/zor_stagectrl_helpers.h"
#include "ui/zor_cursor.h"
#include "ui/zor_menuhandler.h"
#include "world/interior.h"
#include "world/monsters.h"
#include "world/vosk_draw.h"
#include "world/world_terrain.h"
#include "world/zor_manmanager.h"
#include "world/zor_formation.h"
#include "world/zor_mapctrl.h"
#include "world/zor_npc.h"
#include "world/zor_scene.h"
#include "features/events/vosk_event.h"

namespace {

// The interior scene handler lives as long as the game stage; without a data folder there is none and
// interiors stay unloaded.
void MakeInteriorScene() {
    if (find<TQuen_SceneHandle>() || DataRoot().empty()) return;
    try {
        if (!ElementArchives().slots[SceneElementArchives::PicSlot]) OpenScenePicArchive();
        make<TQuen_SceneHandle>();
    } catch (const ClientError& e) {
        LogError(std::string("interior scenes: ") + e.what());
    }
}

// Roaming monsters report what they see to the server and fire the scene's events.
void WireMonsters() {
    HunterHooks& h = Tzor_HunterManager::Hooks();
    h.sendSpotted = [](uint16_t id) {
        if (auto* sender = find<Tzor_MsgSender>()) sender->SendMonsterContact130(1, {id});
    };
    h.sendLost = [](uint16_t id) {
        if (auto* sender = find<Tzor_MsgSender>()) sender->SendMonsterContact131(1, {id});
    };
    h.cancelPointer = [] {
        if (auto* cursor = find<Tzor_Cursor>()) cursor->CancelAction();
    };
    Tzor_MapCtrl::Hooks().interiorBlocked = [](int32_t row, int32_t column) {
        const auto* interior = find<TQuen_SceneHandle>();
        return interior && interior->IsBlocked(row, column);
    };
}

}  // namespace

void MakeSceneWithManagers(Tzor_StageCtrl* stage) {
    Tzor_SceneCtrl& scene = make<Tzor_SceneCtrl>();
    scene.CreateManagers();
    MakeFlashPictures();
    if (!find<TVosk_EventPack>()) make<TVosk_EventPack>();
    MakeInteriorScene();
    if (!find<TVosk_objArray>()) make<TVosk_objArray>();
    // The own id is known from the login answer on: the role and the scene's own character take it.
    if (!stage) return;
    // The own character is the list's first entry from the start.
    Tzor_ManManager& men = the<Tzor_ManManager>();
    men.ownId = stage->ownCharacterId;
    men.AddMan(men.ownId);
    if (auto* role = find<Tzor_Role>()) role->SetOwnId(stage->ownCharacterId);
}

void TickScene() {
    if (auto* scene = find<Tzor_SceneCtrl>()) scene->Tick();
}

void DrawSceneOnStage(platform::Surface& back) {
    auto* scene = find<Tzor_SceneCtrl>();
    if (!scene) return;
    // The scene picture is only the screen while it has the screen's size (ship building resizes it).
    const bool screenSized = SceneFramePic.Pixels && SceneFramePic.Width == Tzor_SceneCtrl::ViewWidth &&
                             SceneFramePic.Height == Tzor_SceneCtrl::ViewHeight &&
                             SceneFramePic.Pitch == 2 * Tzor_SceneCtrl::ViewWidth;
    if (screenSized) FillRows800(static_cast<uint16_t*>(SceneFramePic.Pixels), 0, Tzor_SceneCtrl::ViewHeight);
    // The figures go into the scene picture and the glows into the light picture; the scene, multiplied
    // by its light and tinted by the hour, then goes to the back surface, and speech and labels are
    // drawn over it unlit.
    scene->DrawScene();
    if (find<Tzor_MapCtrl>()) {
        const platform::PixelView to = back.View();
        const uint16_t* light = Tzor_SceneCtrl::LightPicture();
        if (screenSized && light && to.width == Tzor_SceneCtrl::ViewWidth && to.height == Tzor_SceneCtrl::ViewHeight)
            ComposeLitFrame(static_cast<const uint16_t*>(SceneFramePic.Pixels), to.pixels, light,
                            static_cast<uint16_t>(scene->tint), to.height, to.pitch);
        else if (SceneFramePic.Pixels && !to.Empty())
            for (int32_t y = 0, h = std::min(to.height, SceneFramePic.Height), w = std::min(to.width, SceneFramePic.Width);
                 y < h; ++y)
                std::copy_n(reinterpret_cast<const uint16_t*>(reinterpret_cast<const uint8_t*>(SceneFramePic.Pixels) +
                                                               static_cast<ptrdiff_t>(y) * SceneFramePic.Pitch),
                            w, to.Row(y));
    }
    if (auto* map = find<Tzor_MapCtrl>()) {
        const uint8_t kind = scene->sceneKind;
        if (kind == 0 || kind == 1 || kind == 6 || kind == 8) map->DrawOverlays(back);
    }
}

namespace {

template <class F> auto WithSender(F f) {
    return [f](auto... args) {
        if (auto* sender = find<Tzor_MsgSender>()) f(*sender, args...);
    };
}

void AddNotice(const std::string& text, int32_t colour) {
    if (auto* notes = find<Tzor_NoteForm>()) notes->AddNotice(text, static_cast<uint8_t>(colour));
}

// What the NPCs ask of the stage controller, the logs, the notices and the event texts.
void WireNpcs(Tzor_StageCtrl& stage) {
    NpcHooks& n = Tzor_NPCManager::Hooks();
    n.accountName = [&stage] { return stage.account; };
    n.isListedGmId = [&stage](int32_t id) { return stage.IsListedGmId(id); };
    n.errorLog = [](const std::string& line) { LogError(line); };
    n.mainLog = [](const std::string& line) { LogInfo(line); };
    n.notice = AddNotice;
    n.getText = [](int32_t number, std::string& text) {
        if (auto* pack = find<TVosk_EventPack>()) pack->GetText(number, text);
    };
    // The organisation rank holder's side and the statue look it remembers dress the rank banners.
    n.rankSide = [] {
        auto* rank = find<Tzor_RankUnion>();
        return rank ? rank->statueKind : uint8_t{0};
    };
    n.rankOrgName = [] {
        auto* rank = find<Tzor_RankUnion>();
        return rank ? rank->orgName : std::string();
    };
    n.rememberedRankFigure = [] {
        auto* rank = find<Tzor_RankUnion>();
        return rank ? rank->statueLook : 0;
    };
    n.rememberRankBanner = [](int32_t, int32_t, int32_t figure) {
        if (auto* rank = find<Tzor_RankUnion>()) rank->statueLook = figure;
    };
    if (auto* rank = find<Tzor_RankUnion>())
        rank->setStatueLook = [](int32_t look) {
            if (auto* npcs = find<Tzor_NPCManager>()) npcs->SetBannerFigure(37, static_cast<uint16_t>(look));
        };
}

// The scene controller's requests and neighbours that exist in this client.
void WireSceneController(Tzor_StageCtrl& stage) {
    SceneCtrlHooks& c = Tzor_SceneCtrl::Hooks();
    c.sceneReadyFallback = [] { HandleSceneReady(std::string()); };
    c.quitGame = [&stage] { stage.QuitGame(); };
    c.resetRoute = [] {
        if (auto* sender = find<Tzor_MsgSender>()) sender->CancelRoute();
    };
    c.requestSceneChange = [&stage](uint16_t map, int16_t x, uint8_t facing, uint16_t y) {
        stage.RequestSceneChange(map, static_cast<uint16_t>(x), y, facing);
    };
    c.sendSceneChangeInGroup = WithSender([](Tzor_MsgSender& s, uint16_t map, int16_t x, uint8_t facing, uint16_t y) {
        s.SendSceneReentry(map, static_cast<uint16_t>(x), y, facing);
    });
    c.sendOptionByte = WithSender([](Tzor_MsgSender& s, uint8_t v) { s.SendOptionByte(v); });
    c.sendSceneState = WithSender([](Tzor_MsgSender& s, uint8_t v) { s.SendSceneState(v); });
    c.sendWalkTo = WithSender([](Tzor_MsgSender& s, uint16_t x, uint16_t y, uint8_t f) { s.SendWalkTo(x, y, f); });
    c.dailyLog = [](const std::string& line) { LogInfo(line); };
    c.accountName = [&stage] { return stage.account; };
    c.notice = AddNotice;
    // The event engine: the head effect, the dialogue lines and the scene's event tables.
    c.runHeadEffect = [] { the<Tzor_SceneCtrl>().RunEffect(); };
    c.nextDialogueLine = [] { the<Tzor_SceneCtrl>().NextDialogueLine(); };
    c.loadEventObjects = [](int32_t map) {
        if (auto* pack = find<TVosk_EventPack>()) {
            char key[16];
            std::snprintf(key, sizeof key, "%04d", map);
            pack->LoadScene(key);
        }
    };
    // The scene's NPCs: rebuilt on every scene change that reloads them (not in headquarters or houses),
    // stepped every frame after the characters.
    c.reloadNpcs = [](int32_t) {
        auto* npcs = find<Tzor_NPCManager>();
        const uint8_t kind = CurrentSceneKind();
        if (!npcs || kind == 6 || kind == 8) return;
        npcs->Clear();
        npcs->LoadScene();
    };
    c.worldUpdate = [] { StepSceneNpcs(); };
    WireNpcs(stage);
    c.setPointerPicture = [](int32_t picture) {
        if (auto* cursor = find<Tzor_Cursor>()) cursor->SetMode(picture);
    };
    // The component under the pointer in the child pick mode sets the pointer too.
    TVosk_Draw::Hooks().setPointerPicture = c.setPointerPicture;
    c.ownGroupLeader = [] {
        auto* men = find<Tzor_ManManager>();
        Tzor_Man* own = men ? men->OwnCharacter() : nullptr;
        return own ? own->groupLeader : 0;
    };
    c.drawKind = [](uint8_t kind) {
        if (auto* map = find<Tzor_MapCtrl>()) map->DrawMap(kind);
    };
    c.effectManagerTick = [] {
        if (auto* effects = find<TEffectManager>()) effects->Tick();
    };
    if (auto* effects = find<TEffectManager>()) {
        effects->notice = [](const std::string& text) { AddNotice(text, 0); };
        effects->onlineUnits = []() -> int64_t {
            auto* role = find<Tzor_Role>();
            return role ? role->OnlineKe() : 0;
        };
    }
    RoleHooks& r = Tzor_Role::Hooks();
    r.notice = AddNotice;
    r.inBattle = [] { return find<TKesh_Fight>() != nullptr; };
    c.battleExists = r.inBattle;
    r.sendUseItem = WithSender([](Tzor_MsgSender& s, uint16_t item, uint16_t value, uint8_t uses) {
        s.SendUseItem(item, value, uses, 1, 0);
    });
    r.savedShortcuts = []() -> std::vector<uint8_t>* {
        auto* options = find<Tzor_GameSet>();
        return options ? &options->ShortcutStorage : nullptr;
    };
    r.currentShortcutPage = [] {
        auto* options = find<Tzor_GameSet>();
        return options ? static_cast<int32_t>(options->ShortcutPage) : 0;
    };
}

// The own character's walking and the view: walk legs go through the builder's paced route request, a
// stop is reported at once, and world maps are loaded into the terrain on entry.
void WireWalking() {
    ManManagerHooks& m = Tzor_ManManager::Hooks();
    m.requestWalk = WithSender([](Tzor_MsgSender& s, uint16_t x, uint16_t y) { s.QueueRoute(x, y); });
    m.sendWalkTarget = WithSender([](Tzor_MsgSender& s, uint16_t x, uint16_t y, uint8_t f) {
        // A leader's stop carries its members' places.
        if (!ReportOwnGroupStop(x, y, f)) s.SendWalkTo(x, y, f);
    });
    m.groupWalk = [](int32_t x, int32_t y) { WalkOwnGroup(x, y); };
    m.notice = [](const std::string& text) { AddNotice(text, 0); };
    // The flight's landing, the glow running out, worn items and shortened home-server names.
    m.sendActionCommand = WithSender([](Tzor_MsgSender& s, uint8_t command) { s.SendActionCommand(command, {}); });
    m.sendRestOrStudy = WithSender([](Tzor_MsgSender& s, uint8_t kind) { s.SendRestOrStudy(kind); });
    m.cancelPointerAction = [] {
        if (auto* cursor = find<Tzor_Cursor>()) cursor->CancelAction();
    };
    m.wornItemChanged = [](uint16_t item, uint16_t, uint8_t, uint8_t action) { OnWornItemChanged(item, action); };
    m.shortenName = [](std::string_view name) { return ShortenName(name); };
    // The teleport action: the request when the release ends, the battle that cancels it, and the
    // modal state it holds on the own character. A missing archive is told on the notice line.
    m.sendTeleportRequest = WithSender([](Tzor_MsgSender& s, uint8_t sub, uint8_t value) { s.SendTeleportRequest(sub, value); });
    m.battleExists = [] { return find<TKesh_Fight>() != nullptr; };
    m.releaseModal = [] {
        if (auto* w = find<Tzor_MenuHandler>()) w->SetModal(false, nullptr);
    };
    m.messageBox = [](const std::string& text) { AddNotice(text, 0); };
    WireFollowers();
    Tzor_MapCtrl::Hooks().pointer = []() -> std::pair<int32_t, int32_t> {
        auto* w = find<Tzor_MenuHandler>();
        return w ? std::pair(w->pointerX, w->pointerY) : std::pair(400, 300);
    };
    SceneCtrlHooks& c = Tzor_SceneCtrl::Hooks();
    c.loadScene = [](uint8_t kind, int32_t mapNumber) {
        auto* map = find<Tzor_MapCtrl>();
        auto* men = find<Tzor_ManManager>();
        Tzor_Man* own = men ? men->OwnCharacter() : nullptr;
        if (!map || !own) return;
        if (kind == 0 && find<TVosk_Draw>()) {
            const WorldMapArrival a = EnterWorldMap(mapNumber, own->x, own->y);
            if (a.X != own->x || a.Y != own->y) own->PlaceAt(a.X, a.Y, own->direction);
            map->SetMapSize(a.Width, a.Height);
        } else if (auto* interior = kind == 1 ? find<TQuen_SceneHandle>() : nullptr) {
            try {
                interior->LoadScene(std::to_string(mapNumber));
            } catch (const ClientError& e) {
                LogError(std::string("interior scene: ") + e.what());
            }
            map->SetMapSize(interior->pixelWidth, interior->pixelHeight);
        } else {
            // Scenes whose files this client does not read yet have no known size: the view follows
            // the character over the whole 16-bit map space.
            map->SetMapSize(0xFFFF, 0xFFFF);
        }
        map->CenterOn(own->x, own->y);
    };
    c.freePoint = [](uint8_t kind, int32_t, int32_t x, int32_t y) -> std::optional<std::pair<int32_t, int32_t>> {
        auto* map = find<Tzor_MapCtrl>();
        if (kind == 1)
            if (const auto* interior = find<TQuen_SceneHandle>(); interior && interior->loaded) {
                interior->FindFreePoint(x, y);
                return std::pair(x, y);
            }
        if (kind != 0 || !map) return std::nullopt;
        map->SnapToFreeWorldCell(x, y);
        return std::pair(x, y);
    };
}

}  // namespace

void FreeSceneWithManagers() {
    if (auto* scene = find<Tzor_SceneCtrl>()) scene->FreeManagers();
    FreeFlashPictures();
    destroy<TQuen_SceneHandle>();
    destroy<Tzor_SceneCtrl>();
    destroy<TVosk_objArray>();
    destroy<TVosk_EventPack>();
}

void WireSceneHandlers(Tzor_StageCtrl& stage) {
    if (!find<Tzor_Role>()) make<Tzor_Role>();
    SceneHandlerHooks& h = SceneHooks();
    const SharedKeys& keys = TheSharedKeys();
    h.probeX = keys.probeMoveX;
    h.probeY = keys.probeMoveY;
    h.probeDirection = keys.probeDirection;
    h.probeReply = {static_cast<char>(keys.probeReply & 0xFF), static_cast<char>(keys.probeReply >> 8)};
    h.leaveStage = [&stage] { stage.LeaveStage(); };
    h.currentStage = [&stage] { return static_cast<int32_t>(stage.currentStage); };
    h.setWorldAge = [&stage](int32_t age) { stage.worldAge = age; };
    h.option = [](int32_t n) -> int32_t {
        auto* options = find<Tzor_GameSet>();
        return options ? options->Option(n) : 0;
    };
    h.sendOptionByte = WithSender([](Tzor_MsgSender& s, uint8_t v) { s.SendOptionByte(v); });
    h.sendSceneState = WithSender([](Tzor_MsgSender& s, uint8_t v) { s.SendSceneState(v); });
    h.sendWalkTo = WithSender([](Tzor_MsgSender& s, int32_t x, int32_t y, uint8_t f) {
        s.SendWalkTo(static_cast<uint16_t>(x), static_cast<uint16_t>(y), f);
    });
    h.enteredGame = [&stage](const Tzor_Role& role) { stage.combatExperienceOverflowCount = role.combatExperienceOverflow; };
    WireSceneController(stage);
    WireMonsters();
    WireEventEngine(stage);
    WireWalking();
    WireBag(stage);
    WireItemUse();
    WireMapDrawing();
    h.resetLastTarget = [] {
        if (auto* sender = find<Tzor_MsgSender>()) sender->ResetWalkTarget();
    };
    // Scene entry and scene-ready: the stall command of the market scene, the one-byte ready answer
    // 'r' (no builder of its own: it goes to the transport as it stands) and the end of the hand-over
    // wait, which frees the input again.
    h.sendStallCommand = WithSender([](Tzor_MsgSender& s, uint8_t command) { s.SendStallCommand(command, {}); });
    h.sendSceneReadyAck = [] {
        if (auto* sender = find<Tzor_MsgSender>())
            if (find<Tzor_Commute>()) sender->SendActionResultAck();
    };
    h.clearHandOverWait = [&stage] { stage.handOverInputLock = 0; };
    h.resumeActivity = ResumeSavedActivity;
}
