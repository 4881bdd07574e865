/*
 * Connects the mini-games and dice tables to the rest of the client. Two service classes answer
 * the games' questions by looking up the scene, role, windows or sender at the moment of the call,
 * and fall back to a neutral answer or do nothing when the object is absent. The install functions
 * place the host, hooks and tables in shared slots, and the remove functions empty them again. The
 * host must be installed before the dice tables, since they are entered in its table list.
 */
#include "games/games_slice.h"

#include <algorithm>
#include <memory>
#include <utility>

#include "account/zor_dialogs.h"
#include "account/zor_textinput.h"
#include "artwin/dask_drillwugon.h"
#include "base/errors.h"
#include "base/filelog.h"
#include "base/frametick.h"
#include "base/global.h"
#include "base/notices.h"
#include "features/tablegames/bolk_unit.h"
#include "games/tablegames/quen_multidice.h"
#include "games/windows/dask_casino.h"
#include "hud/zor_controlform.h"
#include "hud/zor_noteform.h"
#include "itemwin/zor_iteminfoform.h"
#include "net/msgsender.h"
#include "player/zor_role.h"
#include "ui/zor_cursor.h"
#include "ui/zor_menuhandler.h"
#include "world/games_services.h"
#include "world/scene_events/vosk_effects.h"
#include "world/scene_events/vosk_event.h"
#include "world/shows/weather.h"
#include "world/zor_directory.h"
#include "world/zor_manmanager.h"
#include "world/zor_scene.h"

namespace {

// The command panel's toy flag: item 58464 started the jigsaw.
bool ItemGameFlag = false;

// The scene effect whose request opens the NPC dice table; the table's close finishes it.
constexpr uint8_t DiceEffectKind = 25;

// Sends nothing when no sender is registered; the caller is not told.
template <class F> void GsSend(F f) {
    if (auto* sender = find<Tzor_MsgSender>()) f(*sender);
}

// Returns 0 without a scene, the same value a scene of kind 0 would give.
uint8_t GsSceneMode() {
    const auto* scene = find<Tzor_SceneCtrl>();
    return scene ? scene->sceneKind : 0;
}

void GsSetSceneMode(uint8_t mode) {
    if (auto* scene = find<Tzor_SceneCtrl>()) scene->sceneKind = mode;
}

// The single owner of the host. InstalledMiniGameHost hands out a plain pointer that
// RemoveMiniGameHost makes invalid, so look it up on each use.
std::unique_ptr<MiniGameHost>& InstalledHost() {
    static std::unique_ptr<MiniGameHost> host;
    return host;
}

}  // namespace

// ---- the mini-game host's services ----

uint32_t GamesMiniGameServices::Tick() { return FrameTick; }
uint8_t GamesMiniGameServices::SceneMode() { return GsSceneMode(); }
void GamesMiniGameServices::SetSceneMode(uint8_t mode) { GsSetSceneMode(mode); }

// Copies the host's state to the scene for others to read. The id is stored in one byte, so it has
// to stay within 0..255.
void GamesMiniGameServices::Publish(int32_t id, uint8_t savedMode, uint32_t lastEnd) {
    if (auto* scene = find<Tzor_SceneCtrl>()) {
        scene->miniGameId = static_cast<uint8_t>(id);
        scene->savedSceneKind = savedMode;
        scene->miniGameEndTick = lastEnd;
    }
}

void GamesMiniGameServices::SendWeddingCommand(uint8_t payload) {
    GsSend([&](Tzor_MsgSender& s) { s.SendWeddingCommand(std::string(1, static_cast<char>(payload))); });
}
void GamesMiniGameServices::SendOptionValue(uint8_t code, uint8_t value) {
    GsSend([&](Tzor_MsgSender& s) { s.SendOptionValue(code, value); });
}
void GamesMiniGameServices::SendQuizRequest() {
    GsSend([](Tzor_MsgSender& s) { s.SendMiscRequest(13, 0, 0, {}); });
}
void GamesMiniGameServices::SendSkillAward(uint8_t kind, uint8_t value) {
    GsSend([&](Tzor_MsgSender& s) { s.SendMiniGameResult(kind, value); });
}

void GamesMiniGameServices::SetMessageMode(int32_t mode, bool clearSecond) {
    auto* notes = find<Tzor_NoteForm>();
    if (!notes) return;
    notes->displayMode = static_cast<uint8_t>(mode);
    // The framed look belongs to mode 2: a game's start takes the window out of it.
    if (clearSecond) notes->framed = false;
}

void GamesMiniGameServices::FocusChat() {
    auto* windows = find<Tzor_MenuHandler>();
    auto* panel = find<Tzor_ControlForm>();
    if (windows && panel && panel->chatEditor) windows->SetFocus(panel->chatEditor);
}

bool GamesMiniGameServices::ControlPanelShown() {
    const auto* panel = find<Tzor_ControlForm>();
    return panel && panel->visible;
}

void GamesMiniGameServices::PressOnWindows(uint8_t button, uint8_t shift, int32_t x, int32_t y) {
    if (auto* windows = find<Tzor_MenuHandler>()) windows->MiniGameMouseDown(button, shift, x, y);
}

int32_t GamesMiniGameServices::Sect() {
    const auto* role = find<Tzor_Role>();
    return role ? role->GetSect() : 0;
}

// No value means the art is not held, which keeps it apart from an art held at level 0.
std::optional<int32_t> GamesMiniGameServices::ArtLevel(uint16_t art) {
    const auto* role = find<Tzor_Role>();
    if (!role || !role->HasSkill(art)) return std::nullopt;
    return static_cast<int32_t>(role->GetSkillLevel(art));
}

bool GamesMiniGameServices::HoldsExactlyOne(uint16_t item) {
    const auto* role = find<Tzor_Role>();
    return role && role->CompareItemCount(item, 2, 1);
}

bool GamesMiniGameServices::GameMaster() {
    const auto* role = find<Tzor_Role>();
    return role && role->gameMaster != 0;
}

// Looks at the front effect alone and copies its two fields, so the answer stays usable after the
// effect has ended.
std::optional<MiniGameEffect> GamesMiniGameServices::HeadEffect() {
    const auto* scene = find<Tzor_SceneCtrl>();
    if (!scene || scene->Effects.empty() || !scene->Effects.front()) return std::nullopt;
    const TVosk_Effect& e = *scene->Effects.front();
    return MiniGameEffect{e.kind, e.tableIndex};
}

void GamesMiniGameServices::BranchOnResult(int32_t value, int32_t position) { RunMiniGameBranch(value, position); }

void GamesMiniGameServices::EndEffect() {
    if (auto* scene = find<Tzor_SceneCtrl>()) scene->EndEffect();
}

void GamesMiniGameServices::Notice(const std::string& text) { notices::Notice(text, 0); }

void GamesMiniGameServices::SetCursor(int32_t slot) {
    if (auto* cursor = find<Tzor_Cursor>()) cursor->ApplyCursor(slot);
}

// Goes back to the cursor's current mode, undoing a slot chosen through SetCursor.
void GamesMiniGameServices::DefaultCursor() {
    if (auto* cursor = find<Tzor_Cursor>()) cursor->ApplyCursor(cursor->mode);
}

void GamesMiniGameServices::LoadBirdCursors() {
    auto* cursor = find<Tzor_Cursor>();
    if (!cursor) return;
    cursor->LoadPicture(16, "cursor\\Cur80_01.ani");
    cursor->LoadPicture(17, "cursor\\Cur80_03.ani");
    cursor->LoadPicture(18, "cursor\\Cur80_04.ani");
}

bool GamesMiniGameServices::ToyFlag() { return ItemGameFlag; }

// Clears one flag per call: a jigsaw started by the item drops the item flag and leaves the home
// flag alone.
void GamesMiniGameServices::ClearPracticeFlags() {
    if (ToyFlag()) ItemGameFlag = false;
    else ClearHomeFlag();
}

// The leading :: picks the free function; without it the method would call itself without end.
void GamesMiniGameServices::FreeWeatherManager() { ::FreeWeatherManager(); }

// The action the game interrupted takes its pointer back, by the style the hall command left on the
// pointer: the practice window shows again with the practice pointer, automatic work goes on with its
// pointer, the furnace keeps its own.
void GamesMiniGameServices::RestoreInterruptedPointer() {
    auto* cursor = find<Tzor_Cursor>();
    if (!cursor) return;
    // Reading the style also resets it to 0, so a second call does not restore the same action
    // again.
    const uint8_t style = std::exchange(cursor->style, uint8_t{0});
    if (style == 1) {
        // A practice window that is already visible is left as it is, and an idle one is shown
        // without the practice pointer.
        if (auto* drill = find<TDask_DrillWugon>(); drill && !drill->visible) {
            drill->SetVisible(true);
            if (!drill->idle) cursor->LoadModeCursor(1, 45, "cursor\\cur36_02.ani");
        }
    } else {
        RestoreKeptWorkPointer(*cursor, style);
    }
}

void GamesMiniGameServices::Log(const std::string& line) { LogInfo(line); }

// ---- the dice tables' services ----

uint8_t GamesDiceServices::SceneMode() { return GsSceneMode(); }
void GamesDiceServices::SetSceneMode(uint8_t mode) { GsSetSceneMode(mode); }

// The mode lives in the host, so the call has no effect while none is installed.
void GamesDiceServices::SetDiceMode(int32_t mode) {
    if (MiniGameHost* host = InstalledMiniGameHost()) host->DiceMode = mode;
}

int64_t GamesDiceServices::Money() {
    const auto* role = find<Tzor_Role>();
    return role ? int64_t{role->Money()} : 0;
}

// The role keeps money as an unsigned 32-bit amount.
void GamesDiceServices::SetMoney(int64_t money) {
    // The clamp prevents wrapping: -50 is stored as 0 and 5000000000 as 4294967295.
    if (auto* role = find<Tzor_Role>()) role->StoreAttr(60, std::clamp<int64_t>(money, 0, UINT32_MAX));
}

// The leader comes first and is not repeated: leader 7 with members 3, 7, 9 gives 7, 3, 9. Without
// a group the list is empty, and when the manager does not know the group it holds the leader
// alone.
std::vector<int32_t> GamesDiceServices::OwnTeam() {
    auto* men = find<Tzor_ManManager>();
    auto* groups = find<Tzor_GroupManager>();
    const Tzor_Man* own = men ? men->OwnCharacter() : nullptr;
    if (!own || !groups || own->groupLeader == 0) return {};
    std::vector<int32_t> team{own->groupLeader};
    if (const Tzor_Group* g = groups->GetGroup(groups->IndexOfGroup(own->groupLeader)))
        for (int32_t id : g->members)
            if (id != own->groupLeader) team.push_back(id);
    return team;
}

void GamesDiceServices::AskNumber(const std::string& prompt, std::function<void(bool, int32_t)> answer) {
    auto* input = find<Tzor_TextInputForm>();
    // Answers at once with a refusal when the form is absent, so the table is not left waiting for
    // a reply.
    if (!input) return answer(false, 0);
    input->AskNumber(prompt, 0, std::move(answer));
}

void GamesDiceServices::AskOkCancel(const std::string& prompt, std::function<void(bool)> answer) {
    auto* dialog = find<Tzor_OKCancelForm>();
    if (!dialog) return answer(false);
    // The dialog's id is of no use here: 0 goes in and the wrapper drops it from the answer.
    dialog->AskWithId(0, prompt, [answer = std::move(answer)](bool ok, int32_t) { answer(ok); });
}

void GamesDiceServices::EndDiceEffect() {
    // Only the keeper's own effect goes: a later effect waiting behind it is no business of the table.
    auto* scene = find<Tzor_SceneCtrl>();
    // The front pointer itself can be null, so it is tested before its kind is read.
    if (scene && !scene->Effects.empty() && scene->Effects.front() && scene->Effects.front()->kind == DiceEffectKind)
        scene->EndEffect();
}

void GamesDiceServices::Notice(const std::string& text) { notices::Notice(text, 0); }
void GamesDiceServices::SendDiceBets(const std::string& bets) {
    GsSend([&](Tzor_MsgSender& s) { s.SendDiceBets(bets); });
}
void GamesDiceServices::SendDiceCommand(uint8_t code) {
    GsSend([&](Tzor_MsgSender& s) { s.SendDiceCommand(code); });
}
void GamesDiceServices::SendTeamDiceStake(uint8_t code, int32_t amount) {
    GsSend([&](Tzor_MsgSender& s) { s.SendTeamDiceStake(code, amount); });
}
void GamesDiceServices::SendTeamDiceCommand(uint8_t code) {
    GsSend([&](Tzor_MsgSender& s) { s.SendTeamDiceCommand(code); });
}
void GamesDiceServices::SendDiceTableLeave() {
    GsSend([](Tzor_MsgSender& s) { s.SendDiceTableLeave(); });
}

// ---- installing ----

MiniGameHost* InstalledMiniGameHost() { return InstalledHost().get(); }

void InstallMiniGameHost(GamesMiniGameServices& services) {
    auto& host = InstalledHost();
    host = std::make_unique<MiniGameHost>(services);
    // The slot gets a plain pointer while ownership stays with InstalledHost, so it has to be
    // emptied before the host is destroyed.
    GamesServicesSlot().Install(host.get());

    EffectHooks& effects = TheEffectHooks();
    // Finds the scene when the effect runs, not now, so the hook outlasts a change of scene
    // object.
    effects.startMiniGame = [](int32_t id) {
        if (auto* scene = find<Tzor_SceneCtrl>()) scene->StartMiniGame(id);
    };
    effects.clearMiniGameWon = [] { MiniGameResult = 0; };
    effects.setMessageMode = [](int32_t mode) {
        if (auto* notes = find<Tzor_NoteForm>()) notes->displayMode = static_cast<uint8_t>(mode);
    };
}

// The hooks and the slot are emptied before the host is destroyed, so that nothing reaches it
// through them afterwards. The item flag is cleared too and does not carry over to the next host.
void RemoveMiniGameHost() {
    EffectHooks& effects = TheEffectHooks();
    effects.startMiniGame = nullptr;
    effects.clearMiniGameWon = nullptr;
    effects.setMessageMode = nullptr;
    GamesServicesSlot().Install(nullptr);
    InstalledHost().reset();
    ItemGameFlag = false;
}

void InstallDiceTables(GamesDiceServices& services) {
    // The address is installed, so the services object must live until RemoveDiceTables. Without a
    // host the tables get no entries, and a newly installed host needs this call again.
    DiceTableServicesSlot().Install(&services);
    if (MiniGameHost* host = InstalledMiniGameHost()) {
        // Plain functions that look the table up on every call: a table that closed inside one of its own
        // calls is freed at the next call, never under its own feet.
        host->diceTables[0] = {NpcDiceDraw, NpcDiceMouseDown, NpcDiceMouseUp, NpcDiceMouseMove};
        host->diceTables[1] = {TeamDiceDraw, TeamDiceMouseDown, TeamDiceMouseUp, TeamDiceMouseMove};
    }
}

// The host's entries go first so that no draw or mouse call reaches a table being discarded. The
// services slot is emptied last, while both tables are already gone.
void RemoveDiceTables() {
    if (MiniGameHost* host = InstalledMiniGameHost()) host->diceTables = {};
    DiscardNpcDiceTable();
    DiscardTeamDiceTable();
    DiceTableServicesSlot().Install(nullptr);
}

void AttachTableGamesKit() {
    // The tip window is looked up on each call, so the hook can be set before that window exists.
    TheBolkKitHooks().showItemTip = [](uint16_t item, uint16_t value, uint8_t uses, int32_t x, int32_t y,
                                       int32_t price) {
        if (auto* tip = find<Tzor_ItemInfoForm>()) tip->ShowItem(item, value, uses, x, y, price);
    };
}

void DetachTableGamesKit() {
    TheBolkKitHooks().showItemTip = nullptr;
    // The hint pop-up lives until the game windows go; it is made on first use, so it may not exist.
    if (auto* hint = find<TBolk_ShowHint>()) {
        // The manager must drop its pointer before the hint is destroyed, or it would keep one to
        // a dead form.
        if (auto* manager = find<Tzor_MenuHandler>()) manager->RemoveForm(hint);
        destroy<TBolk_ShowHint>();
    }
}

// The script branch of a kind-26 game: the effect's event for a result of 1 or of 0.
void RunMiniGameBranch(int32_t result, int32_t position) {
    // Without an event pack the result has no script branch to run, and the call simply returns.
    auto* pack = find<TVosk_EventPack>();
    if (!pack) return;
    // Only a RangeError is caught and logged with the position; other exceptions pass on to the
    // caller.
    try {
        pack->RunOutcomeEvent(result, position);
    } catch (const RangeError&) {
        // A script whose branch names no effect or event ends the game without a branch.
        LogError("mini-game branch: no such effect or event (" + std::to_string(position) + ")");
    }
}

// The flag stays set until ClearPracticeFlags or RemoveMiniGameHost clears it.
void SetItemGameFlag() { ItemGameFlag = true; }
