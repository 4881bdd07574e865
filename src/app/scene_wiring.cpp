#include "app/scene_wiring.h"
#include "app/game_session.h"

#include <cstdio>

#include "app/bag_wiring.h"
#include "app/itemuse_wiring.h"
#include "app/draw_wiring.h"
#include "app/event_wiring.h"
#include "app/follower_wiring.h"
#include "app/resume_activity.h"
#include "app/scene_host.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <utility>
#include <vector>

#include "base/notices.h"
#include "media/mmxutil.h"
#include "media/zor_graph.h"
#include "platform/surface.h"
#include "platform/written_rows.h"

#include "account/zor_dialogs.h"
#include "crafts/gathering_work.h"  // the gathering work and farm plots
#include "base/errors.h"
#include "base/filelog.h"
#include "base/global.h"
#include "base/settings.h"
#include "battle/kesh_fight.h"
#include "handlers/helpers.h"
#include "handlers/scene.h"
#include "hud/zor_commandform.h"
#include "hud/zor_controlform.h"
#include "hud/zor_noteform.h"
#include "martial/quen_kf_unit.h"
#include "media/zor_file.h"
#include "net/msgsender.h"
#include "net/zor_comm.h"
#include "player/effect_tables.h"
#include "player/zor_role.h"
#include "shell/zor_stagectrl.h"
#include "shell/zor_stagectrl_helpers.h"
#include "ui/zor_cursor.h"
#include "ui/zor_menuhandler.h"
#include "world/interior.h"
#include "world/monsters.h"
#include "world/scene_change_effect.h"
#include "world/scene_events/vosk_event.h"
#include "world/vosk_draw.h"
#include "world/world_terrain.h"
#include "world/zor_directory.h"
#include "world/zor_formation.h"
#include "world/zor_man.h"
#include "world/zor_manmanager.h"
#include "world/zor_mapctrl.h"
#include "world/zor_npc.h"
#include "world/zor_scene.h"
#include "games/minigames/minigame_host.h"
#include "world/games_services.h"

namespace {

// Roaming monsters report what they see to the server and fire the scene's events.
void WireMonsters() {
    HunterHooks& h = Tzor_HunterManager::Hooks();
    h.shichen = [] { return static_cast<int32_t>(CurrentNpcClock().shichen); };
    h.tagText = NpcTagText;
    Tzor_MapCtrl::Hooks().interiorBlocked = [](int32_t row, int32_t column) {
        const auto* interior = find<TQuen_SceneHandle>();
        return interior && interior->IsBlocked(row, column);
    };
}

}  // namespace

void TickScene() {
    ApplyViewOptions();
    if (auto* scene = find<Tzor_SceneCtrl>()) scene->Tick();
}

namespace {

// The scene picture is only the screen while it has the screen's size (ship building resizes it).
bool SceneScreenSized() {
    return SceneFramePic.Pixels && SceneFramePic.Width == Tzor_SceneCtrl::ViewWidth &&
           SceneFramePic.Height == Tzor_SceneCtrl::ViewHeight && SceneFramePic.Pitch == 2 * Tzor_SceneCtrl::ViewWidth;
}

// The lit composite writes every pixel of a screen-sized back surface.
bool ComposesWholeBack(const platform::PixelView& to) {
    return SceneScreenSized() && Tzor_SceneCtrl::LightPicture() && to.width == Tzor_SceneCtrl::ViewWidth &&
           to.height == Tzor_SceneCtrl::ViewHeight;
}

// The stage left the back surface as the last frame left it, counting on the composite to cover it.
bool backUncleared = false;

// What the frame wrote into the scene picture, while it is the screen (a resized one is not tracked).
platform::TrackedBuffer& SceneWrites() {
    static auto* writes = new platform::TrackedBuffer;
    return *writes;
}
bool sceneTracked = false;

// The scene picture is tracked where it now is, before the frame draws into it: a moved or resized
// picture counts as wholly written.
void PlaceScenePicture() {
    platform::TrackedBuffer& writes = SceneWrites();
    if (SceneScreenSized()) {
        writes.Place(SceneFramePic.Pixels, SceneFramePic.Pitch, SceneFramePic.Width, SceneFramePic.Height);
        if (!sceneTracked) sceneTracked = platform::Track(writes);
        return;
    }
    if (sceneTracked) platform::Untrack(writes);
    sceneTracked = false;
    writes.Place(nullptr, 0, 0, 0);
}

// The back surface's tracked writes, when the view is the whole of what is tracked.
platform::TrackedBuffer* TrackedBack(platform::Surface& back, const platform::PixelView& to) {
    platform::TrackedBuffer& writes = back.Writes();
    const bool whole = platform::TrackedAt(to.pixels) == &writes &&
                       writes.base == reinterpret_cast<const uint8_t*>(to.pixels) && writes.pitch == to.pitch &&
                       writes.width == to.width && writes.height == to.height;
    return whole ? &writes : nullptr;
}

// What the lit scene on the back surface is composed from: the scene picture, the one light word, the
// tint, the display's format, the scene and its view (never 0). A light picture with glows combined
// into it has no key and is composed whole.
uint64_t LitSceneKey(const Tzor_SceneCtrl& scene, const Tzor_MapCtrl& map, std::optional<uint16_t> even, uint16_t tint) {
    if (!even) return 0;
    return platform::BottomKeyMix()
        .Add(reinterpret_cast<uintptr_t>(SceneFramePic.Pixels))
        .Add(*even)
        .Add(tint)
        .Add(Rgb555Display ? 1 : 0)
        .Add(scene.sceneKind)
        .Add(static_cast<uint32_t>(scene.sceneNumber))
        .Add(uint64_t(static_cast<uint32_t>(map.viewX)) << 32 | static_cast<uint32_t>(map.viewY))
        .Key();
}

// `rows` rows of the lit scene from row `top` on, columns [left, right), as the whole composite draws them.
void ComposeRows(const uint16_t* scene, const platform::PixelView& to, std::optional<uint16_t> even, uint16_t tint,
                 int32_t top, int32_t rows, int32_t left = 0, int32_t right = ScreenRowPixels) {
    const ptrdiff_t offset = ptrdiff_t(top) * Tzor_SceneCtrl::ViewWidth;
    const uint16_t* light = Tzor_SceneCtrl::LightPicture();
    // An RGB555 back surface takes the scene converted in the same pass that lights it.
    if (Rgb555Display)
        ComposeLitFrame555(scene + offset, to.Row(top), light + offset, tint, rows, to.pitch, left, right);
    else if (even)
        ComposeEvenlyLitFrame(scene + offset, to.Row(top), *even, tint, rows, to.pitch, left, right);
    else
        ComposeLitFrame(scene + offset, to.Row(top), light + offset, tint, rows, to.pitch, left, right);
}

// The chunks `chunks(y)` of each row of the lit scene: rows with the same chunks make one band, and each
// run of chunks of a band is composed apart (the hud's windows at both edges leave the still middle alone).
template <class Chunks>
void ComposeChunks(const uint16_t* scene, const platform::PixelView& to, std::optional<uint16_t> even, uint16_t tint,
                   const platform::WrittenMarks& shape, Chunks&& chunks) {
    int32_t top = 0;
    platform::WrittenMarks::ChunkMask band = 0;
    const auto compose = [&](int32_t bottom) {
        shape.ForEachRun(band, [&](int32_t left, int32_t right) {
            ComposeRows(scene, to, even, tint, top, bottom - top, left, right);
        });
    };
    for (int32_t y = 0; y < to.height; ++y) {
        const platform::WrittenMarks::ChunkMask row = chunks(y);
        if (row == band) continue;
        compose(y);
        top = y;
        band = row;
    }
    compose(to.height);
}

// The check of the shortcut: the whole composite, made apart, equals the back surface row by row, but
// for the chunks of `owed` (left for the window pass, see LateComposite).
void VerifyComposed(const uint16_t* scene, const platform::PixelView& to, std::optional<uint16_t> even, uint16_t tint,
                    const platform::WrittenMarks& owed) {
    static std::vector<uint16_t> whole;
    whole.resize(size_t(to.width) * size_t(to.height));
    const platform::PixelView apart{whole.data(), to.width * 2, to.width, to.height};
    ComposeRows(scene, apart, even, tint, 0, to.height);
    for (int32_t y = 0; y < to.height; ++y) {
        int32_t x = 0;
        const auto check = [&](int32_t first, int32_t end) {
            if (first > x && !std::equal(apart.Row(y) + x, apart.Row(y) + first, to.Row(y) + x))
                platform::UnmarkedWrite("compose", y);
            x = end;
        };
        owed.ForEachRun(owed.Row(y), check);
        check(to.width, to.width);
    }
}

// The lit scene under the hud's windows, composed late. At idle the windows cover most of what the
// composite would redo each frame (they were drawn over it), and they draw the same again: where last
// frame's windows lie, the composite is owed instead, and the window pass composes only the chunks under
// the windows it draws again (see WindowKeeper). What the scene draws over the composite before the
// windows (speech, labels) must lie over a finished composite: chunks it drew on last frame are composed
// at once, and a frame whose overlays reach an owed chunk anyway composes the chunks they drew on and
// draws them again over it.
struct LateComposite {
    platform::WrittenMarks owed;       // chunks under last frame's windows still showing them
    platform::WrittenMarks drawnOver;  // chunks the scene's overlays drew on, this frame (last frame's until then)
    platform::WrittenMarks underWindows;  // chunks of last frame's windows whose bottom is written anew
    platform::WrittenMarks scratch;
    const uint16_t* scene = nullptr;
    platform::PixelView to;
    std::optional<uint16_t> even;
    uint16_t tint = 0;
    std::vector<uint16_t> bottom;  // QL_VERIFY_ROWS=1: the bottom laid whole, for the kept windows' check

    bool Owes() const { return owed.Any(); }
    // Composes the owed chunks of `chunks` and takes them out of what is owed and covered.
    void Pay(platform::TrackedBuffer& writes, const platform::WrittenMarks& chunks) {
        if (!owed.Any()) return;
        {
            const platform::RestoringScope restoring(writes);
            ComposeChunks(scene, to, even, tint, owed, [&](int32_t y) { return owed.Row(y) & chunks.Row(y); });
        }
        platform::WrittenMarks& paid = scratch;
        paid = owed;
        paid.KeepOnly(chunks);
        writes.covered.Remove(paid);
        owed.Remove(chunks);
    }
};
LateComposite& Late() {
    static auto* late = new LateComposite;
    return *late;
}

// A minigame draws its bars over the scene after the overlays: no window is kept over an owed chunk then.
// Nor while a show is on that steps as the overlays draw it: a frame whose overlays reach an owed chunk
// draws them a second time, which would launch its bursts and move its gifts twice.
bool SomethingDrawsOverScene() {
    const auto* map = find<Tzor_MapCtrl>();
    if (map && map->ShowsStepWhenDrawn()) return true;
    const auto* host = dynamic_cast<const MiniGameHost*>(GamesServicesSlot().Installed());
    return host && host->Running();
}

// The lit scene onto the back surface: where the back is tracked and the scene was composed with the
// same key last time, only what changed or was covered since; else whole. Either way the composite is
// the back's bottom layer: it marks `changed` only, and nothing covers it yet.
void ComposeLitScene(platform::Surface& back, const platform::PixelView& to, const Tzor_SceneCtrl& scene,
                     const Tzor_MapCtrl& map) {
    const auto* pixels = static_cast<const uint16_t*>(SceneFramePic.Pixels);
    const auto tint = static_cast<uint16_t>(scene.tint);
    const std::optional<uint16_t> even = Tzor_SceneCtrl::EvenLight();
    LateComposite& late = Late();
    late.owed.Clear();
    platform::TrackedBuffer* backWrites = TrackedBack(back, to);
    if (!backWrites) {
        // An untracked surface takes the whole composite and leaves the scene's marks to the back
        // surface that consumes them.
        ComposeRows(pixels, to, even, tint, 0, to.height);
        return;
    }
    // The scene's marks tell what changed since the last composite onto this surface only.
    static const platform::TrackedBuffer* composedInto = nullptr;
    const bool sameBack = std::exchange(composedInto, backWrites) == backWrites;
    const bool same = backWrites->SameBottom(sceneTracked ? LitSceneKey(scene, map, even, tint) : 0) && sameBack;
    // Asked before anything is written: last frame's windows still lie untouched on the surface.
    const Tzor_MenuHandler* windows = find<Tzor_MenuHandler>();
    const bool lateCompose = same && sceneTracked && windows && windows->keeper.CanKeep(*backWrites) && !SomethingDrawsOverScene();
    const platform::WrittenMarks& sceneChanged = SceneWrites().changed;
    if (lateCompose) {
        // Owed: last frame's windows' chunks but where the overlays drew last frame.
        const platform::WrittenMarks& windowed = windows->keeper.Covering();
        late.owed = windowed;
        late.owed.KeepOnly(backWrites->covered);
        if (late.drawnOver.Width() == to.width && late.drawnOver.Height() == to.height) late.owed.Remove(late.drawnOver);
        else late.owed.Clear();
        late.scene = pixels;
        late.to = to;
        late.even = even;
        late.tint = tint;
    }
    {
        const platform::RestoringScope restoring(*backWrites);
        if (same)
            ComposeChunks(pixels, to, even, tint, backWrites->covered, [&](int32_t y) {
                return (sceneChanged.Row(y) | backWrites->covered.Row(y)) & ~late.owed.Row(y);
            });
        else ComposeRows(pixels, to, even, tint, 0, to.height);
    }
    if (late.Owes()) {
        // Under the windows the bottom is new wherever it was composed, or is owed where its scene changed:
        // of the chunks composed or owed, all but the owed ones whose scene stood still.
        platform::WrittenMarks& under = late.underWindows;
        under = sceneChanged;
        under.Add(backWrites->covered);
        under.KeepOnly(windows->keeper.Covering());
        platform::WrittenMarks& still = late.scratch;
        still = late.owed;
        still.Remove(sceneChanged);
        under.Remove(still);
    }
    // What stays covered is what is owed; the overlays' writes are told apart from it until they are done.
    backWrites->covered.Clear();
    if (sceneTracked) SceneWrites().changed.Clear();
    if (platform::VerifyWrittenRows()) VerifyComposed(pixels, to, even, tint, late.owed);
}

// After the scene's overlays: hands what is owed to the window pass; where an overlay drew on an owed
// chunk, that chunk is composed first and the overlays are drawn again over a finished composite.
void SettleLateComposite(platform::Surface& back, Tzor_SceneCtrl& scene) {
    LateComposite& late = Late();
    platform::TrackedBuffer& writes = back.Writes();
    Tzor_MenuHandler* windows = find<Tzor_MenuHandler>();
    const bool owes = late.Owes();
    if (!owes) {
        if (windows) windows->keeper.Keep(nullptr);
        late.drawnOver = writes.covered;
        return;
    }
    for (bool whole = false; writes.covered.Overlaps(late.owed); whole = true) {
        // The overlays drew over last frame's windows. What they drew on is composed and they are drawn
        // again over it, which is then owed no more; should they reach an owed chunk once more, all that
        // is owed is composed with it, they are drawn a last time and the windows are drawn whole.
        platform::WrittenMarks& again = late.scratch;
        again = writes.covered;
        if (whole) again.Add(late.owed);
        {
            const platform::RestoringScope restoring(writes);
            ComposeChunks(late.scene, late.to, late.even, late.tint, again, [&](int32_t y) { return again.Row(y); });
        }
        late.owed.Remove(again);
        late.underWindows.Add(again);
        writes.covered.Clear();
        scene.DrawOverlays(back);
        if (whole) {
            late.drawnOver = writes.covered;
            windows->keeper.Keep(nullptr);
            return;
        }
    }
    late.drawnOver = writes.covered;
    // What the overlays drew lies over a finished composite: no kept window's pixels are under it.
    if (platform::VerifyWrittenRows() && late.drawnOver.Overlaps(late.owed))
        platform::UnmarkedWrite("scene overlays over last frame's windows", -1);
    late.underWindows.Add(writes.covered);
    // Still covered: the owed chunks, which show last frame's windows.
    writes.covered.Add(late.owed);
    WindowKeeper::LayChunks layWhole = nullptr;
    if (platform::VerifyWrittenRows()) {
        // The bottom whole as the windows find it: the surface now, with what is owed composed.
        const platform::PixelView& v = late.to;
        late.bottom.resize(size_t(v.width) * size_t(v.height));
        const platform::PixelView copy{late.bottom.data(), v.width * 2, v.width, v.height};
        for (int32_t y = 0; y < v.height; ++y) std::copy_n(v.Row(y), v.width, copy.Row(y));
        ComposeChunks(late.scene, copy, late.even, late.tint, late.owed, [&](int32_t y) { return late.owed.Row(y); });
        layWhole = [](const platform::WrittenMarks&) {
            LateComposite& l = Late();
            const platform::PixelView& to = l.to;
            for (int32_t y = 0; y < to.height; ++y) std::copy_n(l.bottom.data() + size_t(y) * size_t(to.width), to.width, to.Row(y));
            platform::NoteWrite(to.pixels, to.pitch, 0, 0, to.width, to.height);
        };
    }
    windows->keeper.Keep([&back](const platform::WrittenMarks& chunks) { Late().Pay(back.Writes(), chunks); },
                         &late.underWindows, std::move(layWhole));
}

}  // namespace

bool SceneCoversBack(platform::Surface& back) {
    backUncleared = find<Tzor_SceneCtrl>() && find<Tzor_MapCtrl>() && ComposesWholeBack(back.View());
    return backUncleared;
}

void DrawSceneOnStage(platform::Surface& back) {
    const bool uncleared = std::exchange(backUncleared, false);
    // Owed chunks are of the composite of this frame only.
    Late().owed.Clear();
    auto* scene = find<Tzor_SceneCtrl>();
    if (!scene) {
        if (uncleared) back.Fill(0);
        return;
    }
    PlaceScenePicture();
    // Under the world map's ground the scene picture is not cleared: the ground covers it, and clears
    // itself what its tiles leave uncovered. Elsewhere the clear stays whole: it is the bottom of a
    // scene that is drawn whole every frame.
    const auto* map = find<Tzor_MapCtrl>();
    if (SceneScreenSized() && !(map && map->GroundClearsScene(scene->sceneKind)))
        FillRows800(static_cast<uint16_t*>(SceneFramePic.Pixels), 0, Tzor_SceneCtrl::ViewHeight);
    // The figures go into the scene picture and the glows into the light picture; the scene, multiplied
    // by its light and tinted by the hour, then goes to the back surface, and speech and labels are
    // drawn over it unlit.
    scene->DrawScene();
    const platform::PixelView to = back.View();
    // Drawing the scene seldom changes what it is drawn with; where it did, the stage's clear is owed.
    if (uncleared && !(find<Tzor_MapCtrl>() && ComposesWholeBack(to))) back.Fill(0);
    if (const auto* drawn = find<Tzor_MapCtrl>()) {
        if (ComposesWholeBack(to)) {
            ComposeLitScene(back, to, *scene, *drawn);
        } else {
            // The unlit copy is no lit composite: the next one is made whole.
            if (platform::TrackedBuffer* backWrites = TrackedBack(back, to)) backWrites->SameBottom(0);
            if (SceneFramePic.Pixels && !to.Empty()) {
                const int32_t h = std::min(to.height, SceneFramePic.Height), w = std::min(to.width, SceneFramePic.Width);
                for (int32_t y = 0; y < h; ++y)
                    std::copy_n(reinterpret_cast<const uint16_t*>(reinterpret_cast<const uint8_t*>(SceneFramePic.Pixels) +
                                                                   static_cast<ptrdiff_t>(y) * SceneFramePic.Pitch),
                                w, to.Row(y));
                platform::NoteWrite(to.pixels, to.pitch, 0, 0, w, h);
            }
        }
    }
    scene->DrawOverlays(back);
    SettleLateComposite(back, *scene);
}

namespace {

template <class F> auto WithSender(F f) {
    return [f](auto... args) {
        if (auto* sender = find<Tzor_MsgSender>()) f(*sender, args...);
    };
}

void AddNotice(const std::string& text, int32_t colour) {
    notices::Notice(text, static_cast<uint8_t>(colour));
}

// What the NPCs ask of the stage controller, the logs, the notices and the event texts.
void WireNpcs(Tzor_StageCtrl& stage) {
    NpcHooks& n = Tzor_NPCManager::Hooks();
    n.panelDisplayMode = [] {
        const auto* panel = find<Tzor_ControlForm>();
        return panel ? int32_t{panel->displayMode} : 0;
    };
    n.hiderTimerMark = []() -> uint32_t* {
        auto* panel = find<Tzor_ControlForm>();
        return panel ? &panel->sceneTimer : nullptr;
    };
    n.accountName = [&stage] { return stage.account; };
    n.isListedGmId = [&stage](int32_t id) { return stage.IsListedGmId(id); };
    n.errorLog = [](const std::string& line) { LogError(line); };
    n.mainLog = [](const std::string& line) { LogInfo(line); };
    n.notice = AddNotice;
    n.queueMessage = [](std::string message) {
        if (auto* link = find<Tzor_Commute>()) link->QueueMessage(std::move(message));
    };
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
    n.rememberRankBanner = [](int32_t, int32_t, int32_t figure) {
        if (auto* rank = find<Tzor_RankUnion>()) rank->statueLook = figure;
    };
    // A banner blocks its footprint in the interior's grid until the next load rewrites the grid.
    n.markFootprint = [](int32_t figure, int32_t x, int32_t y) {
        if (auto* interior = find<TQuen_SceneHandle>())
            interior->MarkNpcFootprint(figure, static_cast<uint16_t>(x), static_cast<uint16_t>(y));
    };
}

// The scene controller's host, and the neighbours of the scene that exist in this client.
void WireSceneController(Tzor_StageCtrl& stage) {
    InstallSceneHost();
    WireNpcs(stage);
    // The component under the pointer in the child pick mode sets the pointer too.
    TVosk_Draw::Hooks().setPointerPicture = [](int32_t picture) {
        if (auto* cursor = find<Tzor_Cursor>()) cursor->SetMode(picture);
    };
}

// The art in the own role's eleventh equipped-skill place (the lightness place) with its kind, the
// rounded first strength factor of its record (ties to even), and the own level of it. Arts numbered
// above 9998 count as kind 1.
std::optional<std::pair<int32_t, int32_t>> OwnLightnessArt() {
    const auto* role = find<Tzor_Role>();
    if (!role) return std::nullopt;
    const int64_t art = role->Attr(95);
    if (art <= 0 || art > 0xFFFF) return std::nullopt;
    int32_t kind = 1;
    if (art <= 9998) {
        const auto* arts = find<TQuen_KFManager>();
        const int32_t at = arts ? arts->FindSkillAttr(static_cast<int32_t>(art)) : -1;
        if (at < 0 || static_cast<size_t>(at) >= SkillAttrs.size()) return std::nullopt;
        const float factor = SkillAttrs[static_cast<size_t>(at)].StrengthFactor;
        if (!std::isfinite(factor) || std::fabs(factor) > 1000.0f) return std::nullopt;
        kind = static_cast<int32_t>(std::nearbyint(factor));
    }
    return std::pair(kind, static_cast<int32_t>(role->GetSkillLevel(static_cast<uint16_t>(art))));
}

// Doors and gates: a walking group follows its leader through them, and the siege notice is added once.
void WireSceneChanges() {
    SceneChangeEffectHooks& s = TheSceneChangeEffectHooks();
    // Inside the scene the members gather round the leader's new place; to another map they follow by
    // the group scene change, built by the stage's builder when the stage sent the leader's request.
    s.clearAutoWork = [] { ClearSavedActivity(); };
    s.moveTeamInScene = [](int32_t x, int32_t y, uint8_t facing) { ReportOwnGroupStop(x, y, facing); };
    s.changeTeamScene = [](bool inGroup, uint16_t map, int16_t x, uint8_t facing, uint16_t y) {
        SendOwnGroupChangeScene(map, x, y, facing, !inGroup);
    };
    s.noticeListHolds = [](const std::string& text) {
        const auto* notes = find<Tzor_NoteForm>();
        if (!notes) return false;
        return std::any_of(notes->notices.begin(), notes->notices.end(), [&](const auto& n) { return n.text == text; });
    };
    s.addNoticeLine = [](const std::string& text) { AddNotice(text, 0); };
}

// The directories' neighbours: the friend list hears of a player gone, the sects' honour titles skip
// the stage's listed ids and the organisation commands check names and answer in the message box.
void WireDirectories() {
    Tzor_PlayerManager::Hooks().friendOffline = [](int32_t id) {
        if (auto* notes = find<Tzor_NoteForm>()) notes->NotifyFriendOnline(id, 2);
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
    m.lightnessArt = OwnLightnessArt;
    // The command panel greets the own master once, when the master first stands near.
    m.greetMaster = [](int32_t masterId) {
        if (auto* panel = find<Tzor_CommandForm>()) panel->GreetMaster(masterId);
    };
    // The rank holder's record is the one entry of the rank data: the badges animate while a champion
    // organisation is named.
    m.ranksPresent = [] {
        const auto* rank = find<Tzor_RankUnion>();
        return rank && rank->orgId > 0;
    };
    // The glow of item 40333 goes on while a usable one is still in the bag.
    m.ownHoldsGlowItem = [] {
        const auto* role = find<Tzor_Role>();
        return role && role->IsItem40333Ready();
    };
    WireFollowers();
    Tzor_MapCtrl::Hooks().pointer = []() -> std::pair<int32_t, int32_t> {
        auto* w = find<Tzor_MenuHandler>();
        return w ? std::pair(w->pointerX, w->pointerY) : std::pair(400, 300);
    };
}

}  // namespace

void WireSceneHandlers(Tzor_StageCtrl& stage) {
    SceneHandlerHooks& h = SceneHooks();
    const SharedKeys& keys = TheSharedKeys();
    h.probeX = keys.probeMoveX;
    h.probeY = keys.probeMoveY;
    h.probeDirection = keys.probeDirection;
    h.probeReply = {static_cast<char>(keys.probeReply & 0xFF), static_cast<char>(keys.probeReply >> 8)};
    h.leaveStage = [&stage] { stage.LeaveStage(); };
    h.setWorldAge = [&stage](int32_t age) { stage.worldAge = age; };
    h.enteredGame = [](const Tzor_Role&) {
        NameOwnRoleFromMap();
    };
    WireSceneController(stage);
    WireMonsters();
    WireEventEngine();
    WireWalking();
    WireSceneChanges();
    WireDirectories();
    WireBag();
    WireItemUse();
    WireMapDrawing();
    WireGatheringWork();
    // The scene-ready message ends the hand-over wait, which frees the input again.
    h.clearHandOverWait = [&stage] { stage.handOverInputLock = 0; };
    h.resumeActivity = ResumeSavedActivity;
}

void WireSessionDirectories() {
    if (auto* sects = find<Tzor_FactionManager>())
        sects->isListedId = [](int32_t id) {
            const auto* stage = find<Tzor_StageCtrl>();
            return stage && stage->IsTitleHidden(id);
        };
    if (auto* orgs = find<Tzor_OrgManager>()) {
        orgs->hooks.hasForbiddenWord = [](const std::string& text) { return HasForbiddenWord(text); };
        orgs->hooks.messageBox = [](const std::string& text) {
            if (auto* box = find<Tzor_MessageForm>()) box->ShowMessage(text);
        };
    }
}
