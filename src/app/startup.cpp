// The main window's start-up, view initialisation and shutdown, in the order the client runs them.
#include <cstdio>
#include <stdexcept>

#include "app/role_host.h"
#include "app/services_wiring.h"
#include "app/stage_host.h"
#include "app/handler_wiring.h"
#include "app/item_pictures.h"
#include "app/martial_wiring.h"
#include "app/mouse_routing.h"
#include "app/shared_dialogs.h"
#include "app/sound_wiring.h"
#include "app/scene_host.h"
#include "app/scene_wiring.h"
#include "app/stage_wiring.h"
#include "base/client_options.h"
#include "base/errors.h"
#include "base/filelog.h"
#include "base/gbk.h"
#include "base/global.h"
#include "base/hook.h"
#include "base/nowms.h"
#include "base/random.h"
#include "base/settings.h"
#include "battle/battle_files.h"
#include "battle/battle_pictures.h"
#include "battle/kesh.h"
#include "battle/kesh_fight.h"
#include "battle/kesh_menu.h"
#include "hud/zor_noteform.h"
#include "media/zor_db.h"
#include "media/zor_db_cachepic.h"
#include "media/mainrole.h"
#include "media/mmxutil.h"
#include "media/sernsound.h"
#include "media/zor_file.h"
#include "media/zor_graph.h"
#include "media/zor_tpu_chin.h"
#include "net/zor_comm.h"
#include "platform/clock.h"
#include "platform/display.h"
#include "platform/files.h"
#include "platform/msgbox.h"
#include "platform/surface.h"
#include "platform/sysinfo.h"
#include "player/effect_tables.h"
#include "player/npc_data.h"
#include "player/zor_items.h"
#include "shell/contract.h"
#include "shell/fontorder.h"
#include "shell/zor_gameset.h"
#include "app/main_form.h"
#include "shell/startup_files.h"
#include "shell/zor_stagectrl.h"
#include "shell/zor_stagectrl_helpers.h"
#include "text/dirtyword.h"
#include "ui/zor_menuhandler.h"
#include "world/window_openers.h"

namespace {

void LogDropped(const char* step, const std::exception& e) { LogError(std::string(step) + ": " + e.what()); }

// A table the client cannot run without: a missing one stops the start-up.
template <class T> void LoadRequiredTable(TForm1& form, const char* name) {
    auto& table = make<T>();
    // A missing file still goes to its loader: the daily-login loader says so in a box of its own
    // before the start-up's halt.
    const auto file = ResolveDataPath(name);
    const std::filesystem::path path = file ? *file : ResolveDataPathForWrite(name).value_or(std::filesystem::path());
    if (!table.Load(path)) form.Halt(std::string("do not find <") + name + ">", 1);
}

// The sprite composer reads the item table loaded before it; its frame caches get the tier's budgets.
void MakeSpriteComposer(int32_t memoryTier) {
    const Tzor_ItemTable* items = find<Tzor_ItemTable>();
    auto& composer = make<Tmainrole>(items ? std::span<const std::string>(items->records) : std::span<const std::string>());
    const MemoryBudgets b = BudgetsForMemoryTier(memoryTier);
    composer.SetBudgets(b.bodyFrames, b.equipmentLayers, b.figures);
}

// The item table and its index, then the NPC table (base merged with its supplement) and its index.
void LoadItemAndNpcTables(const std::filesystem::path& dataRoot) {
    const SharedKeys& keys = TheSharedKeys();
    Tzor_ItemTable& items = make<Tzor_ItemTable>();
    items.LoadItemTable(dataRoot, keys.itemTableKey);
    items.BuildIndex();
    Tzor_NpcData& npcs = make<Tzor_NpcData>();
    npcs.LoadNpcData(0, dataRoot, std::filesystem::current_path(), keys.npcTableKey);
    npcs.BuildIndex();
}

}  // namespace

void TForm1::FormCreate(int argc, char** argv) {
    programRoot = ProgramRoot();
    dataRoot = DataRoot();
    handOverTicket = HandOverNoTicket;
    handOverDone = 0;
    serverKind[0] = 0;
    edition[0] = 1, edition[1] = 1, edition[2] = 0, edition[3] = 0;
    CheckFileVersion();
    languageType = ReadLanguageType(dataRoot);
    ParseLauncherCommandLine(argc, argv);
    // Without its glyph files the client still starts: the error log names the missing file and the
    // windows come up without text, instead of the process ending at once with nothing to say why.
    try {
        StartFontModule();
    } catch (const ClientError& e) {
        LogDropped("fonts", e);
    }
    LoadFontOrderTables();
    if (!HasMMX()) Halt("Playing the game needs MMX CPU !");
    RequireExpansionFiles();
    ReadOtherDatAtStart();
    if (!display) {
        platform::Display::Options o;
        o.fullScreen = fullScreen == 1;
        o.titleUtf8 = platform::GbkToUtf8(Caption());
        display = platform::Display::Open(o);
    }
    display->SetTitle(platform::GbkToUtf8(Caption()));
    firstInitialisation = 1;
    SeedClientRandom(static_cast<uint64_t>(platform::MonotonicMs()));
    if (launcher.showAgreement) ShowAgreement();
    StartNowMs();
    // The window system tells the client no description of the input method in use, so the HUD shows
    // the name it shows when there is none.
    inputMethodName = "英数"_gbk;
    // The battle screen's controller is there from the start, so the keys and clicks routed to it and the
    // battle messages find the same one.
    BattleScreen();
    LoadItemAndNpcTables(dataRoot);
    LoadRequiredTable<TEffectTBManager>(*this, "dat\\Effect.dat");
    LoadRequiredTable<TDayLoginItemTBManager>(*this, "dat\\DayLoginItem.dat");
    if (auto* words = find<DGL_DirtyWord>())
        if (auto path = ResolveDataPath("Dat\\DirtyWord.Dat")) words->LoadFromFile(*path);
    make<TEffectManager>();
    make<Tzor_RankUnion>();
    DXDraw1Initialize();
    DXDraw1InitializeSurface();
}

void TForm1::DXDraw1Initialize() {
    InstallUpdate(programRoot);
    if (!firstInitialisation) return;
    // The options object is made here, at the first display initialisation, and freed at shutdown.
    if (!find<Tzor_GameSet>()) make<Tzor_GameSet>();
    memoryTier = MemoryTier(platform::InstalledMemoryBytes() / 1024);
    the<Tzor_GameSet>().SetOption(15, static_cast<uint8_t>(memoryTier));
    // The UI picture cache is made at the surface initialisation that follows, with this pool size.
    PixelBudget = PixelBudgetForTier(memoryTier);
    MakeSpriteComposer(memoryTier);
    MakeMartialArts(memoryTier);
    MakeSoundManager();
}

void TForm1::DXDraw1InitializeSurface() {
    // No display reports its free video memory any more; a window of our size always has room for the
    // largest glyph caches, so the tier is the one 64 MiB of video memory gives.
    constexpr uint64_t AssumedFreeVideoMemoryKiB = 65'536;
    videoTier = VideoTier(AssumedFreeVideoMemoryKiB);
    if (auto* options = find<Tzor_GameSet>()) options->SetOption(14, static_cast<uint8_t>(videoTier));
    SetUpGlyphCaches(videoTier);
    // Pictures stay RGB565 whatever the display is; only the last copy onto the back surface converts.
    Rgb555Display = platform::BackSurface().RedMask() == 0x7C00;
    if (LoadedFullGlyphs16() > 0) make<Tzor_Chinese>();
    // A missing archive counts as empty, so the client runs on without the windows' own pictures; the log
    // says why they are missing (a cut or unreadable archive is logged by the cache itself).
    constexpr const char* MenuArchive = "pic\\menu.mrg";
    if (!ResolveDataPath(MenuArchive))
        TryLogError(std::string("UI pictures: ") + MenuArchive + " is missing, the windows are drawn without its pictures");
    try {
        make<Tzor_CachePicDB>(MenuArchive).SetVideoTier(videoTier);
    } catch (const ClientError& e) {
        LogDropped("ui pictures", e);
    }
    if (firstInitialisation) {
        CreateSharedDialogs();
        WireStage(*this);
        auto& stage = make<Tzor_StageCtrl>();
        WireSceneHandlers(stage);
        WireServices();
        stage.languageType = languageType;
        stage.gatewayAddress = launcher.gatewayAddress;
        stage.gatewayPort = launcher.gatewayPort;
        stage.handOverTicket = [this] { return handOverTicket; };
        WireHandlerHooks(*this);
        // Every window the services open has exactly one opener, or the client stops here naming the ids.
        TheWindowOpeners().CheckComplete();
        firstInitialisation = 0;
    } else if (auto* stage = find<Tzor_StageCtrl>()) {
        stage->ReloadStageBackground();
        if (stage->currentStage == Tzor_StageCtrl::Game) MakeItemPictures(videoTier);
    }
    battlefiles::LoadRandomTable(BattleScreen());
    // The display is back: a battle that lost it draws its participants again.
    if (auto* fight = find<TKesh_Fight>()) fight->drawingSuspended = false;
    // The battle kit's input object and container live as long as the display surface.
    make<TKesh_Handle>();
    make<TKesh_Menu>();
    viewInitialised = true;
}

void TForm1::DXDraw1FinalizeSurface() {
    if (auto* stage = find<Tzor_StageCtrl>()) {
        if (stage->currentStage == Tzor_StageCtrl::Login || stage->currentStage == Tzor_StageCtrl::NewRole)
            stage->FreeStageBackground();
        else if (stage->currentStage == Tzor_StageCtrl::Game)
            FreeItemPictures();
    }
    destroy<TKesh_Menu>();
    destroy<TKesh_Handle>();
    destroy<Tzor_CachePicDB>();
    destroy<Tzor_Chinese>();
    FreeGlyphAtlases();
    if (auto* screen = find<TKesh>()) battlepictures::FreeBattlePictures(*screen);
    // Without the display a running battle draws no participants.
    if (auto* fight = find<TKesh_Fight>()) fight->drawingSuspended = true;
    viewInitialised = false;
}

void TForm1::FormDestroy() {
    handOverTicket = 0;
    UnwireHandlerHooks();
    UninstallSceneHost();
    // The clipboard hooks reach this window's display, which goes with it.
    ClipboardHook() = nullptr;
    Tzor_NoteForm::copyToClipboard = nullptr;
    // A stopped start-up leaves every file as it found it, Other.dat included.
    if (!halted) {
        // -1 tells Other.dat that no options object was made this run.
        const int32_t option80 = find<Tzor_GameSet>() ? ClientOption(80) : -1;
        WriteOtherDatFile(programRoot, fullScreen, option80);
        SaveGameSettingIni();
        try {
            SaveCharacterFilesAtExit();
        } catch (const ClientError& e) {
            LogDropped("per-character files", e);
        }
        if (auto* commute = find<Tzor_Commute>(); commute && commute->Connected()) commute->Disconnect();
    }
    destroy<Tzor_StageCtrl>();
    stageHost.reset();
    if (viewInitialised) DXDraw1FinalizeSurface();
    if (find<Tzor_MenuHandler>()) DestroySharedDialogs();
    destroy<TEffectManager>();
    destroy<TKesh>();
    DestroyMartialArts();
    destroy<Tmainrole>();
    destroy<TDayLoginItemTBManager>();
    destroy<TEffectTBManager>();
    destroy<TsoundForm>();
    destroy<Tzor_RankUnion>();
    destroy<Tzor_NpcData>();
    destroy<Tzor_ItemTable>();
    // The options outlive every stage: made once at the first display initialisation, read by the
    // per-character save above and by the role's shortcut pages until the stage controller is gone.
    destroy<Tzor_GameSet>();
    // Last, as the steps above may still raise a notice or reach the role's neighbours.
    UninstallRoleHost();
    WipeLauncherPassword(launcher);
    display.reset();
    // The glyph files read at start-up: the renderer went with the surfaces above.
    FreeFontFiles();
    // Nothing made after this point may reach a freed window or stage object through a hook.
    HookSlot::ResetAll();
}
