/*
 * Decides which window, scene or battle gets each key press, key release and typed character.
 * WireKeyRouting hangs the three Route functions on the window manager and registers the control
 * kinds that accept text. RouteKeyDown is an ordered ladder, numbered in its margin: most steps
 * swallow the key by returning, while those marked "and on" act and let it continue. The order is
 * the priority, so moving a step changes who wins a key. A press also records whether its
 * character may be typed, which RouteChar checks and the next release resets.
 */
#include "battle/battle_prep.h"
#include "battle/entry_requests.h"
#include "sea/sea_base_scene.h"
#include "app/key_routing.h"
#include "app/system_menu_wiring.h"

#include <string>
#include <vector>

#include "account/zor_textinput.h"
#include "app/game_windows.h"
#include "housing/house_editor_scene.h"
#include "app/main_form.h"
#include "artwin/dask_drillwugon.h"
#include "base/gbk.h"
#include "base/global.h"
#include "base/notices.h"
#include "base/settings.h"
#include "events/windows/rald_warkind19form.h"
#include "battle/kesh.h"
#include "battle/kesh_fight.h"
#include "featurewin/form3.h"
#include "hud/rald_showmap.h"
#include "hud/zor_controlform.h"
#include "hud/zor_noteform.h"
#include "net/msgsender.h"
#include "net/zor_comm.h"
#include "player/rule_tables.h"
#include "player/zor_role.h"
#include "sea/windows/build_stock.h"
#include "sea/build_ship.h"
#include "sea/windows/dask_ctrlboat.h"
#include "sea/windows/vosk_mapform.h"
#include "shell/zor_gameset.h"
#include "shell/zor_stagectrl.h"
#include "ui/dask_memo.h"
#include "ui/vosk_memo.h"
#include "ui/zor_cursor.h"
#include "ui/zor_edit.h"
#include "ui/zor_menuhandler.h"
#include "world/scene_events/vosk_event.h"
#include "world/zor_manmanager.h"
#include "world/zor_mapctrl.h"
#include "world/zor_scene.h"

namespace {

// These are Windows virtual-key codes. Letters and digits have the code of their upper-case ASCII
// character, which is why the ladder compares with 'M' or '1' directly.
enum : uint16_t {
    KeyCtrl = 17, KeyEsc = 27, KeySpace = 32, KeyPageUp = 33, KeyPageDown = 34, KeyEnd = 35, KeyHome = 36,
    KeyLeft = 37, KeyUp = 38, KeyRight = 39, KeyDown = 40, KeyDelete = 46, KeyF1 = 112, KeyF4 = 115,
    KeyF8 = 119, KeyF9 = 120, KeyF10 = 121, KeyF11 = 122, KeyF12 = 123,
};
// Bits of the shift mask, so they combine: Ctrl with Alt arrives as 6.
enum : uint8_t { Shift = 1, Alt = 2, Ctrl = 4 };

// A static inside the function is built on first use, so a kind can be registered before anything
// else here has run.
std::vector<TextEntryKind>& TextEntryKinds() {
    static std::vector<TextEntryKind> kinds;
    return kinds;
}

bool InBattle() { return find<TKesh_Fight>() != nullptr; }
// Without a scene the answer is 255, which matches none of the kinds tested below. A match with a
// real kind therefore also proves that the scene exists.
uint8_t SceneKind() {
    auto* scene = find<Tzor_SceneCtrl>();
    return scene ? scene->sceneKind : 255;
}
// Narrower than InBattle: the fight must exist and the scene must also be of kind 2.
bool InBattleScene() { return InBattle() && SceneKind() == 2; }
bool IsGameMaster() { return IsStaff(); }
// The stage's id and the role's id come from different objects, and the permission lists differ in
// which they check: jump uses RoleId, the others OwnId. Both are 0 when their object is absent.
int32_t OwnId() {
    auto* stage = find<Tzor_StageCtrl>();
    return stage ? stage->ownCharacterId : 0;
}
int32_t RoleId() {
    auto* role = find<Tzor_Role>();
    return role ? role->id : 0;
}
bool PanelVisible() {
    auto* panel = find<Tzor_ControlForm>();
    return panel && panel->visible;
}
// Relies on the four arrow codes being consecutive, 37 to 40.
bool IsArrow(uint16_t key) { return key >= KeyLeft && key <= KeyDown; }
void Notice(const std::string& text) {
    notices::Notice(text, 0);
}
void Queue(std::string message) {
    if (auto* comm = find<Tzor_Commute>()) comm->QueueMessage(std::move(message));
}
// Low byte first, and always four characters: 1 becomes 01 00 00 00. The braces fix the length, so
// zero bytes stay in the string.
std::string Le32(uint32_t v) {
    return {static_cast<char>(v & 0xFF), static_cast<char>((v >> 8) & 0xFF), static_cast<char>((v >> 16) & 0xFF),
            static_cast<char>((v >> 24) & 0xFF)};
}
// Only the low 16 bits survive: 70000 is cut to 4464 (0x1170) and written as 70 11.
std::string Le16(uint32_t v) { return {static_cast<char>(v & 0xFF), static_cast<char>((v >> 8) & 0xFF)}; }

// The shared input dialog asks a text; the answer goes to `then` on OK.
void AskText(const std::string& prompt, std::function<void(const std::string&)> then) {
    auto* dialog = find<Tzor_TextInputForm>();
    auto* windows = find<Tzor_MenuHandler>();
    if (!dialog || !windows) return;
    dialog->numberMode = false;
    dialog->prompt = prompt;
    // Cancel arrives as ok == false and is dropped here, so `then` runs only for a confirmed
    // answer.
    dialog->textCallback = [then = std::move(then)](bool ok, const std::string& text) {
        if (ok && then) then(text);
    };
    windows->SetFocus(dialog);
    windows->SetModal(true, dialog);
}

// Esc: every HUD piece flips together, so the panel, its shortcut rows and its layout stay in step.
void ToggleHud() {
    if (auto* panel = find<Tzor_ControlForm>()) {
        for (auto& button : panel->sysButtons) button.Toggle();
        panel->TogglePanelHeight();
        panel->ToggleShortcutRows();
        // State 1 is moved on to 2 first, so the cycle below never starts from 1.
        if (panel->layoutState == 1) panel->layoutState = 2;
        panel->CyclePanelLayout();
    }
}

void OpenWorldMap(Tzor_MenuHandler& windows) {
    auto* manMap = find<Tzor_ManManager>();
    const Tzor_Man* own = manMap ? manMap->OwnCharacter() : nullptr;
    const int32_t map = own ? own->mapNumber : 0;
    // Integer division picks maps 9500 to 9599: 9512 / 100 is 95, 9600 / 100 is 96. Without an own
    // character the map counts as 0 and the window opens.
    if (map / 100 == 95) {
        Notice("农场内无法使用地图"_gbk);
        return;
    }
    // Step 3 of RouteKeyDown reads this flag: while it is set, the next key closes the map and
    // does nothing else.
    windows.worldMapOpen = true;
    TVosk_MapForm* mapForm = &WorldMapWindow();
    windows.SetFocus(mapForm);
    mapForm->pageFlag = false;
    mapForm->ClearMarks();
    if (auto* sender = find<Tzor_MsgSender>()) sender->SendWorldMapOpen();
}

void ArmLeap(Tzor_MenuHandler& windows) {
    auto* role = find<Tzor_Role>();
    auto* men = find<Tzor_ManManager>();
    auto* cursor = find<Tzor_Cursor>();
    if (!role || !men) return;
    // A leap needs a scene of kind 0, no battle, no mount, ship or transport, no modal window and
    // no pick already armed. Otherwise the key does nothing, without a notice.
    if (SceneKind() != 0 || InBattle() || men->OwnHasMount() || role->shipId != 0 || role->transport != 0 ||
        windows.modal || (cursor && cursor->pickArmed))
        return;
    // Either entry holding one of these two numbers waives the inner power check below.
    const bool special = role->leapEntries[0] == 45307 || role->leapEntries[0] == 26099 ||
                         role->leapEntries[1] == 45307 || role->leapEntries[1] == 26099;
    if (special || role->Attr(27) >= 5) {  // inner power
        // This only arms the leap; nothing is sent from here.
        men->leapFlag = true;
        if (auto* panel = find<Tzor_ControlForm>()) windows.SetFocus(panel);
    } else {
        Notice("内力不足"_gbk);
    }
}

bool ShortcutKeyAllowed(const Tzor_MenuHandler& windows, int32_t entry) {
    // These two entries work even under a modal window, during a pick or with the panel hidden.
    if (entry == 1010 || entry == 2024) return true;
    auto* cursor = find<Tzor_Cursor>();
    const bool pick = cursor && cursor->pickArmed;
    const bool action = cursor && cursor->actionMode;
    const bool mode22 = cursor && cursor->mode == 22;
    return !pick && !action && !windows.modal && !mode22 && PanelVisible();
}

void SendTestBattle(Tzor_MenuHandler& windows) {
    // Values out of range are replaced in the window manager itself, so the defaults stay for the
    // next use: scene 9614 becomes 9602, duration 0 becomes 300.
    if (windows.testHqScene < 9601 || windows.testHqScene > 9613) windows.testHqScene = 9602;
    if (windows.testDuration <= 0) windows.testDuration = 300;
    if (auto* sender = find<Tzor_MsgSender>()) sender->SendHeadquartersTimer(windows.testHqScene, windows.testDuration);
}

void TextEntryFocus(Tzor_MenuHandler& windows, Tzor_GrBasic* editor) {
    // Skips SetFocus when the editor already has the focus, and leaves the focus alone when there
    // is no editor.
    if (editor && windows.focus != editor) windows.SetFocus(editor);
}

// A letter typed with Alt held (and no Ctrl: Ctrl+Alt is the AltGr of many keyboards, which types) is a
// system character, never text: Alt+P takes the screenshot and leaves no "p" in the chat line. A key's
// character comes between its press and its release, so the press decides and the next release ends it.
bool& SystemCharacterKeys() {
    static bool held = false;
    return held;
}
void NoteKeyPress(uint8_t shift) { SystemCharacterKeys() = (shift & Alt) && !(shift & Ctrl); }
void NoteKeyRelease() { SystemCharacterKeys() = false; }

void ScrollMap(uint16_t key) {
    auto* role = find<Tzor_Role>();
    // Transport numbers 1 to 499 block scrolling by key; 0 and anything from 500 up do not.
    if (role && role->transport >= 1 && role->transport <= 499) return;
    if (auto* map = find<Tzor_MapCtrl>()) {
        static const uint8_t Directions[4] = {4, 3, 2, 1};  // Left, Up, Right, Down
        auto* options = find<Tzor_GameSet>();
        // The caller must have checked IsArrow, since key - KeyLeft indexes four entries: Right is
        // 39 - 37 = 2, giving direction 2. Without a settings object the arrows scroll; with the
        // option off the direction is set to 0.
        map->scrollDirection = options && !options->arrowKeysScrollMap ? 0 : Directions[key - KeyLeft];
    }
}

}  // namespace

// Kinds are asked in the order they were registered and the first match wins, so register a
// narrower kind before a broader one.
void RegisterTextEntryKind(TextEntryKind kind) { TextEntryKinds().push_back(std::move(kind)); }

bool IsTextEntry(const Tzor_GrBasic* control) {
    if (!control) return false;
    for (const auto& k : TextEntryKinds())
        if (k.is && k.is(control)) return true;
    return false;
}

// True means a kind claimed the control, even if that kind has no insert function and the
// character went nowhere.
bool TypeInto(Tzor_GrBasic* control, uint8_t character) {
    if (!control) return false;
    for (const auto& k : TextEntryKinds()) {
        if (k.is && k.is(control)) {
            if (k.insert) k.insert(control, character);
            return true;
        }
    }
    return false;
}

// Returns the message to queue and the name to show in the notice. The usual layout is 's', four
// bytes of target, one function byte, then any extras: target 1 with function 2 gives 73 01 00 00
// 00 02. An empty message with a name means the caller does the work another way or just shows the
// notice; both empty means nothing happens.
GmSpecial BuildGmSpecial(const Tzor_MenuHandler& w, int32_t ownId) {
    const GameMasterIds& ids = TheGameMasterIds();
    const std::string s(1, 's');
    const std::string target = Le32(w.gmTarget);
    const std::string value = Le16(w.gmValue);
    auto b = [](int n) { return std::string(1, static_cast<char>(n)); };
    switch (w.gmFunction) {
    case 1: return {s + target + b(1), "禁言"_gbk};
    case 2: return {s + target + b(2), "解言"_gbk};
    case 3: return {s + target + b(3), "跳到玩家身边"_gbk};
    case 4: return {s + target + b(4), "断线"_gbk};
    // The one function here with a byte after the value, nine bytes in all: 's', target (4), 5,
    // value (2), 1.
    case 5: return {s + target + b(5) + value + b(1), "锁帐号"_gbk};
    case 6: return {s + target + b(6), "查玩家IP"_gbk};
    case 7: return {s + target + b(7), "抓某人到身边"_gbk};
    case 8: return {s + target + b(8) + w.gmText, "帮玩家改名字"_gbk};
    case 9: return {s + Le32(8) + b(9), "查询玩家被锁状况"_gbk};
    case 10: return {{}, "关人"_gbk};  // sent through SendGmCommandValue
    case 11: return {s + target + b(11), "放人"_gbk};
    // For an id outside the senior list both parts stay empty, so the caller neither sends nor
    // shows anything.
    case 12:
        if (!ids.senior.Holds(ownId)) return {};
        return {s + target + b(12) + value + static_cast<char>(w.gmByte), "要物品"_gbk};
    case 13:
        if (!ids.senior.Holds(ownId)) return {};
        return {s + target + b(13) + w.gmText, "删组织"_gbk};
    case 14: return {s + Le32(0) + b(14) + w.gmText, "查玩家ID"_gbk};
    case 15: return {s + target + b(15), "查玩家属性"_gbk};
    case 16: return {s + Le32(15) + b(16), "查玩家被关状况"_gbk};
    case 17: return {{}, "观战"_gbk};
    case 18: return {s + target + b(17), "解锁"_gbk};
    case 19: return {{}, "地表透明"_gbk};
    case 20: return {s + target + b(20), "战斗插槽"_gbk};
    case 21: return {s + target + b(20), "查询实战经验"_gbk};
    default: return {};
    }
}

std::string ScreenshotFolderName(int32_t month, int32_t day, const std::string& server, int32_t battle) {
    // The server's name comes from server.ini: it must not lead the shot out of the data root.
    std::string clean;
    for (char c : server)
        if (c != '/' && c != '\\' && c != ':' && c != '\0') clean += c;
    // Runs after the separators are gone, because removing them can create a pair: "./." becomes
    // ".." and is then erased. The loop repeats until no pair is left, so "..." ends as ".". For
    // month 3, day 7, server "S1" and battle 0 the result is "3-7-S1-0".
    for (size_t p; (p = clean.find("..")) != std::string::npos;) clean.erase(p, 2);
    return std::to_string(month) + "-" + std::to_string(day) + "-" + clean + "-" + std::to_string(battle);
}

// The press is noted before any step can return, so RouteChar knows about Alt even for keys that
// the ladder swallows.
void RouteKeyDown(uint16_t& key, uint8_t shift) {
    NoteKeyPress(shift);
    auto& windows = the<Tzor_MenuHandler>();
    auto* stage = find<Tzor_StageCtrl>();
    auto* scene = find<Tzor_SceneCtrl>();
    auto* cursor = find<Tzor_Cursor>();
    auto* panel = find<Tzor_ControlForm>();
    auto* notes = find<Tzor_NoteForm>();
    const bool alt = shift & Alt, ctrl = shift & Ctrl;

    if (!stage || stage->quitting) return;                                          // 1
    if (stage->currentStage == Tzor_StageCtrl::Splash) return stage->LeaveStage();  // 2
    // Any key closes the open map and is used up by it, Esc included, so the HUD does not flip as
    // well.
    if (windows.worldMapOpen) {                                                     // 3
        windows.worldMapOpen = false;
        if (auto* map = find<TVosk_MapForm>()) windows.QueueHide(map);
        return;
    }
    if (windows.mazeMapOpen) {  // 4
        windows.mazeMapOpen = false;
        if (auto* maze = find<Trald_ShowMap>()) windows.QueueHide(maze);
        return;
    }
    // The assistant is asked ahead of Esc and all the shortcuts below; when it returns true the
    // key is gone.
    if (auto* assistant = find<TForm3>(); assistant && assistant->HandleHotKey(key, shift)) return;  // 5
    // Esc stops here in every stage but acts only in the game stage.
    if (key == KeyEsc) {                                                                             // 6
        if (stage->currentStage == Tzor_StageCtrl::Game) {
            ToggleHud();
            // In a team battle the key also takes back the hero, skill and map command chosen so far.
            if (const auto* fight = find<TKesh_Fight>(); fight && fight->battleKind == 19)
                if (auto* hud = find<Trald_Warkind_19_Form>()) hud->ResetOwnSelection();
        }
        return;
    }
    // No return here: the key goes on as F4, which is skill key selection in battle (step 15) and
    // shortcut slot 4 outside it (step 17).
    if (alt && key == KeyF4) stage->quitRequested = 1;  // 7, and on as F4
    if (alt && key == KeySpace) {                        // 8
        if (notes) notes->CycleMode();
        return;
    }
    // In battle the test fails and the key continues down the ladder.
    if (ctrl && key == 'M' && !InBattle()) return OpenWorldMap(windows);  // 9
    if (alt && key == 'P' && scene) {                                     // 10
        TakeScreenshot();
        return;
    }
    if (alt && key == 'J' && scene) return ArmLeap(windows);              // 11
    if (alt && key == 'T' && IsGameMaster() && scene) {                   // 12
        auto* gm = find<TQuen_GMForm>();
        auto* sender = find<Tzor_MsgSender>();
        // With no target in the game master window nothing is sent, yet the key is still used up.
        if (gm && gm->targetId != 0 && sender) sender->SendGmCommand(static_cast<int32_t>(gm->targetId), 3);
        return;
    }
    // Needs both the staff flag and an entry for the own id in the staff list. The key is not
    // swallowed afterwards.
    if (alt && key == 'Z' && IsGameMaster() && TheGameMasterIds().staff.Holds(OwnId())) {  // 13, and on
        const GmSpecial gm = BuildGmSpecial(windows, OwnId());
        // Functions 10, 17 and 19 come back with a name but no message, so nothing is queued for
        // them; 10 and 17 are handled separately below.
        if (!gm.message.empty()) Queue(gm.message);
        // Function 10 jails through its builder: the value layout, and the record the reply handler reads.
        if (windows.gmFunction == 10)
            if (auto* sender = find<Tzor_MsgSender>())
                sender->SendGmCommandValue(static_cast<int32_t>(windows.gmTarget), 10, static_cast<int32_t>(windows.gmValue & 0xFFFF));
        // Function 17 watches the target's battle: the same set-up as the command panel's watch.
        if (windows.gmFunction == 17 && scene && find<Tzor_MsgSender>()) {
            auto id = static_cast<int32_t>(windows.gmTarget);
            FillBattleSetup(*scene, id, 1, 0, 1, 2, 6);
            SendRequestedBattle(id, 0, 0);
        }
        if (!gm.name.empty()) {
            if (notes) notes->AddNotice("使用了GM 特异功能 "_gbk + gm.name, 2);
        }
    }
    // Pairs with RouteKeyUp, which turns mode 2 back into 10 when Ctrl is released. This return
    // comes before step 30, so such a press does not set ctrlHeld.
    if (key == KeyCtrl && cursor && cursor->mode == 10) return cursor->SetMode(2);  // 14
    // Must stay above step 17, or F1 to F8 with Alt would click shortcut slots in battle. With Alt
    // and Ctrl both down, Alt wins over step 16.
    if (key >= KeyF1 && key <= KeyF12 && alt && InBattle()) {                       // 15
        if (auto* battle = find<TKesh>()) battle->SelectSkillHotKey(key, 0);
        return;
    }
    if (key >= KeyF1 && key <= KeyF12 && ctrl && InBattle()) {  // 16
        if (auto* battle = find<TKesh>()) battle->BattleSkillHotKey(key);
        return;
    }
    if (key >= KeyF1 && key <= KeyF8) {  // 17
        // F1 is slot 1 and F8 slot 8: 119 - 112 + 1 = 8.
        const int32_t slot = key - KeyF1 + 1;
        if (panel && ShortcutKeyAllowed(windows, panel->ShortcutEntry(slot))) panel->ClickShortcutSlot(slot);
        return;
    }
    const GameMasterIds& gmIds = TheGameMasterIds();
    if (key == KeyF9 && IsGameMaster()) {  // 18
        // Staff missing from the tools list fall through, so for them F9 goes on like an ordinary
        // key.
        if (gmIds.tools.Holds(OwnId())) {
            // Opening the window ends the repetition of command 15 until it is asked again.
            TQuen_GMForm* gm = find<TQuen_GMForm>();
            if (!gm) gm = &make<TQuen_GMForm>();
            gm->monitoring = false;
            gm->Open();
            return;
        }
    }
    if (key == KeyF10) {  // 19
        if (IsGameMaster() && scene && gmIds.jump.Holds(RoleId()))
            AskText("场景号码-X-Y"_gbk, [](const std::string& text) {
                if (auto* s = find<Tzor_SceneCtrl>()) s->GmJumpTo(text);
            });
        return;
    }
    // The event test runs events without their switch or conditions: only for a server-flagged game
    // master listed in [GameMaster] Test.
    if (key == KeyF11 && scene && TVosk_EventPack::MayDebugFire()) {  // 20
        AskText("EvtNO:"_gbk, [](const std::string& text) {
            if (auto* pack = find<TVosk_EventPack>()) pack->DebugFireEvent(text);
        });
        if (!InBattle()) return;
    }
    if (key == KeyF12) {  // 21
        if (stage->currentStage == Tzor_StageCtrl::Game) {
            // Staff also have the settings file read again with this key; for everyone it toggles
            // the assistant.
            if (IsGameMaster()) LoadSettingIni(stage->programRoot);
            if (auto* assistant = find<TForm3>()) assistant->ToggleAssistant(1);
        }
        return;
    }
    if (alt && key >= '1' && key <= '8') {  // 22
        // PanelVisible is true only when the panel exists, so panel is not null in the call below.
        // The digit's character gives the slot: '3' - '0' is 3.
        if (stage->currentStage == Tzor_StageCtrl::Game && PanelVisible())
            panel->RightClickItemShortcut(key - '0', windows.pointerX, windows.pointerY);
        return;
    }
    // When one of these conditions fails, the digit is not swallowed and continues below.
    if (ctrl && key >= '1' && key <= '5' && !InBattle() && !find<TDask_DrillWugon>() && !windows.modal) {  // 23
        if (panel) panel->ClickSysButton(key - '0', windows.pointerX, windows.pointerY);
        return;
    }
    const bool testId = IsGameMaster() && gmIds.test.Holds(OwnId()) && !InBattle();
    if (key == KeyEnd && testId)  // 24, and on
        AskText("总坛场景-秒数"_gbk, [](const std::string& text) {
            if (auto* s = find<Tzor_SceneCtrl>()) s->OnGmPairEntered(true, text);
        });
    if (key == KeyHome && testId) SendTestBattle(windows);  // 25, and on
    // Runs ahead of the modal check, so this object sees the key even while a dialog is open.
    if (auto* mini = find<TKesh_Handle>()) mini->KeyDown(key);  // 26
    // Under a modal window the key reaches the focused control only if that control lies inside
    // the window. The exception is the cursor's action mode with a style other than 3, where the
    // chat editor gets it. The return holds either way, so no step below runs behind a dialog.
    if (windows.modal) {                                        // 27
        if (!cursor || !cursor->actionMode || cursor->style == 3) {
            if (windows.focus && windows.modalWindow && windows.modalWindow->Contains(windows.focus))
                windows.focus->KeyDown(key, shift);
        } else if (panel && panel->chatEditor) {
            TextEntryFocus(windows, panel->chatEditor);
            panel->chatEditor->KeyDown(key, shift);
        }
        return;
    }
    // Kind 3 implies that the scene exists, so it is used without a check. Everything but the
    // Delete handling belongs to the mini game.
    if (SceneKind() == 3) {  // 28
        scene->PassKeyDownToMiniGame(key, shift);
        if (key == KeyDelete && notes) {
            notes->ClearChat();
            notes->AddNotice("荧幕对话清除"_gbk, 0);
        }
        return;
    }
    // The battle sees the key but does not consume it; the later steps still run. The second
    // argument is 1 only for Shift+A.
    if (InBattleScene()) {  // 29, and on
        if (auto* battle = find<TKesh>()) battle->BattleKeyDown(key, (shift & Shift) && key == 'A' ? 1 : 0);
    }
    if (scene && key == KeyCtrl && panel) panel->ctrlHeld = true;  // 30
    // The boat window gets the key whenever it is visible. The key goes no further if the window
    // had the focus before or has it afterwards; otherwise the steps below also see it.
    if (auto* boat = find<TDask_CtrlBoat>(); scene && boat && boat->visible) {  // 31
        // A key the window held the focus for is its own, even when it hands the focus to its chat line.
        const bool boatFocused = windows.focus == boat;
        boat->KeyDown(key, shift);
        if (boatFocused || windows.focus == boat) return;
    }
    // Has to precede the arrow and Delete steps, or editing text would scroll the map and clear
    // the chat.
    if (IsTextEntry(windows.focus)) return windows.focus->KeyDown(key, shift);  // 32
    if (ctrl && PanelVisible()) {                                               // 33
        switch (key) {
        case KeyUp: return panel->PrevHotKeyPage();
        case KeyDown: return panel->NextHotKeyPage();
        case KeyLeft: return panel->PrevShortcutPage();
        case KeyRight: return panel->NextShortcutPage();
        case KeyPageUp: return panel->FirstShortcutPage();
        case KeyPageDown: return panel->LastShortcutPage();
        default: break;
        }
    }
    // The return is outside the inner test, so arrows end here in kind 5 even when no stock window
    // is open.
    if (SceneKind() == 5 && IsArrow(key)) {  // 34: the open parts stock window, wherever the focus is
        if (auto* stock = find<TDask_BuildStock>(); stock && find<TDask_BuildShip>()) stock->KeyDown(key, shift);
        return;
    }
    if (SceneKind() == 9 && IsArrow(key)) return HouseEditorArrowKey(key);  // the house layout editor's view
    if (SeaBaseEditorKey(SceneKind(), key)) return;  // the sea-base editor scrolls its own view
    // Last of the arrow users: the editors above have had their chance, and ScrollMap relies on
    // this IsArrow test for its table index.
    if (IsArrow(key)) return ScrollMap(key);       // 35
    if (key == KeyDelete && notes) {               // 36
        notes->ClearChat();
        notes->AddNotice("荧幕对话清除"_gbk, 0);
        return;
    }
    // A key nobody wanted moves the focus to the chat line. Its character is delivered after the
    // press, so RouteChar finds the editor focused and the first letter typed is not lost.
    if (panel && !IsTextEntry(windows.focus) && !ctrl && SceneKind() != 5 && panel->visible)  // 37
        TextEntryFocus(windows, panel->chatEditor);
}

// The held flag is cleared before any return, so no early exit can leave typing blocked.
void RouteKeyUp(uint16_t& key, uint8_t shift) {
    NoteKeyRelease();
    auto& windows = the<Tzor_MenuHandler>();
    if (!find<Tzor_StageCtrl>()) return;
    auto* scene = find<Tzor_SceneCtrl>();
    if (key == KeyCtrl) {
        if (auto* panel = find<Tzor_ControlForm>(); panel && scene) panel->ctrlHeld = false;
        if (auto* cursor = find<Tzor_Cursor>(); cursor && cursor->mode == 2) cursor->SetMode(10);
    }
    // Stops the scrolling before the modal check. Otherwise a dialog opened while an arrow is held
    // would leave the map moving after the release.
    if (IsArrow(key))
        if (auto* map = find<Tzor_MapCtrl>()) map->scrollDirection = 0;
    if (windows.modal) {
        if (windows.focus && windows.modalWindow && windows.modalWindow->Contains(windows.focus))
            windows.focus->KeyUp(key, shift);
        return;
    }
    // The focused control gets the release first, and the battle or mini game gets it as well.
    if (windows.focus) windows.focus->KeyUp(key, shift);
    if (InBattleScene()) {
        if (auto* battle = find<TKesh>()) battle->BattleKeyUp(key);
        return;
    }
    if (scene && scene->sceneKind == 3) scene->PassKeyUpToMiniGame(key, shift);
}

// Characters of an Alt press are dropped here. The rest go to the focused control, and TypeInto
// ignores a control that no registered kind claims.
void RouteChar(uint8_t character) {
    if (!find<Tzor_StageCtrl>() || SystemCharacterKeys()) return;
    TypeInto(the<Tzor_MenuHandler>().focus, character);
}

void WireKeyRouting(Tzor_MenuHandler& windows) {
    windows.routeKeyDown = RouteKeyDown;
    windows.routeKeyUp = RouteKeyUp;
    windows.routeChar = RouteChar;
    // A new window manager starts with no key held.
    NoteKeyRelease();
    // The one-line editors (the password and mail editors among them) take typed bytes; once per run.
    static const bool editorsRegistered = [] {
        // The insert function can use static_cast because TypeInto calls it only after the
        // matching test has accepted the same control.
        RegisterTextEntryKind({[](const Tzor_GrBasic* c) { return dynamic_cast<const Tzor_Editor*>(c) != nullptr; },
                               [](Tzor_GrBasic* c, uint8_t ch) { static_cast<Tzor_Editor*>(c)->InsertChar(ch); }});
        // The memos (mail and message memos, the page editor) take keys and typed bytes the same way.
        RegisterTextEntryKind({[](const Tzor_GrBasic* c) { return dynamic_cast<const TVosk_Memo*>(c) != nullptr; },
                               [](Tzor_GrBasic* c, uint8_t ch) { static_cast<TVosk_Memo*>(c)->InputChar(ch); }});
        RegisterTextEntryKind({[](const Tzor_GrBasic* c) { return dynamic_cast<const TDask_Memo*>(c) != nullptr; },
                               [](Tzor_GrBasic* c, uint8_t ch) { static_cast<TDask_Memo*>(c)->InputChar(ch); }});
        // The value itself is unused; initialising the static runs the lambda once, so wiring
        // another window manager adds no duplicate kinds.
        return true;
    }();
    (void)editorsRegistered;
}
