// The battle screen's key and mouse entry points: the window layer hands them what no window took while
// a battle runs. Keys keep the held flags, pick battle commands (Ctrl + letter) and skills (Ctrl or Alt
// + F1..F12); the mouse goes on to the battlefield's pointer handling (targeting.cpp).
#include <charconv>
#include <cstdint>
#include <initializer_list>
#include <string>

#include "account/zor_textinput.h"
#include "base/gbk.h"
#include "base/global.h"
#include "base/notices.h"
#include "battle/battle_send.h"
#include "battle/command_buttons.h"
#include "battle/command_exec.h"
#include "battle/highlight.h"
#include "battle/kesh.h"
#include "battle/kesh_fight.h"
#include "battle/mounts.h"
#include "battle/targeting.h"
#include "martial/quen_kf_unit.h"
#include "net/msgsender.h"
#include "player/rule_tables.h"
#include "player/pet_services.h"
#include "ui/zor_edit.h"
#include "world/zor_manmanager.h"
#include "world/zor_scene.h"

BattleInputHooks& TheBattleInputHooks() {
    static BattleInputHooks hooks;
    return hooks;
}

namespace {

enum : uint16_t { BiKeyCtrl = 17, BiKeyLeft = 37, BiKeyUp = 38, BiKeyRight = 39, BiKeyDown = 40, BiKeyZ = 90, BiKeyF1 = 112,
                  BiKeyF11 = 122, BiKeyF12 = 123 };
constexpr int32_t BiPlayerIdLimit = 100'000'000;
constexpr uint8_t BiSpectatorEntry = 6;
constexpr uint8_t BiLeaveWatching = 33;
constexpr uint8_t BiUltimateCategory = 16;

bool BiIn(int32_t v, std::initializer_list<int32_t> list) {
    for (int32_t x : list)
        if (x == v) return true;
    return false;
}

void BiNotice(const std::string& text) { notices::Notice(text, 0); }

std::string BiSkillName(int32_t skill) {
    const auto* arts = find<TQuen_KFManager>();
    return arts ? arts->GetSkillName(skill) : std::string();
}

void BiSendSkillChoice(uint8_t category, int32_t skill) {
    if (auto* sender = find<Tzor_MsgSender>()) sender->SendSelectMartialArt(category, static_cast<uint16_t>(skill));
}

int32_t BiOwnCharacterId() {
    const auto* men = find<Tzor_ManManager>();
    return men ? men->ownId : 0;
}

int32_t BiSceneNumber() {
    const auto* scene = find<Tzor_SceneCtrl>();
    return scene ? scene->sceneNumber : 0;
}

// The staff's target-id input asks through the shared text-input dialog. Its answer is handed to the battle
// while the dialog closes, when its editor is already wiped: the battle reads the answer as at its next key.
struct BiAnswer {
    std::string text;
    bool answering = false;
};
BiAnswer& TheBiAnswer() {
    static BiAnswer answer;
    return answer;
}

void BiAskTargetId(const std::string& prompt) {
    auto* dialog = find<Tzor_TextInputForm>();
    if (!dialog) return;
    dialog->AskText(prompt, [](bool ok, const std::string& text) {
        TKesh_Fight* fight = find<TKesh_Fight>();
        if (!fight || fight->watchedId != 1) return;
        if (!ok) {
            fight->watchedId = 0;
            return;
        }
        BiAnswer& answer = TheBiAnswer();
        answer.text = text;
        answer.answering = true;
        BattleScreen().BattleInputTargetId(0);
        answer.answering = false;
        answer.text.clear();
    });
}

std::string BiDialogText() {
    if (TheBiAnswer().answering) return TheBiAnswer().text;
    const auto* dialog = find<Tzor_TextInputForm>();
    return dialog && dialog->editor ? dialog->editor->Text() : std::string();
}

void BiSetDialogText(const std::string& text) {
    if (TheBiAnswer().answering) TheBiAnswer().text = text;
    auto* dialog = find<Tzor_TextInputForm>();
    if (dialog && dialog->editor) dialog->editor->SetText(text);
}

// The skill hot keys wait while a command of the panel (12..15) is chosen, the own fighter acts, in the
// modes without skill choice, and for the holders of the siege engines.
bool BiSkillHotKeysBarred(const TKesh_Fight& f) {
    const Human& own = f.fighters[0];
    return BiIn(f.validatingCommand, {12, 13, 14, 15}) || own.actionState != 0 || f.battleKind == 9 ||
           f.battleKind == 19 || own.siegeRole == 1 || own.siegeRole == 2;
}

}  // namespace

namespace battleinput {

uint8_t HotKeyCommand(uint16_t key) {
    switch (key) {
        case 'W': return 1;
        case 'A': return 2;
        case 'S': return 3;
        case 'T': return 4;
        case 'P': return 5;
        case 'M': return 6;
        case 'G': return 7;
        case 'R': return 9;
        case 'E': return 10;
        case 'D': return 16;
        case 'I': return 17;
        case 'J': return 18;
        case 'H': return 19;
        case 'F': return 27;
        case 'Z': return 30;
        case 'X': return 31;
        case 'C': return 32;
        case 'V': return 33;
        case 'L': return 34;
        default: return 0;
    }
}

int32_t WeaponSkillCategory() {
    // The sect tokens carry categories of their own; every other weapon its class.
    const int32_t weapon = BattleWeaponInHand().first;
    switch (weapon) {
        case 15901: return 0;
        case 15902: return 11;
        case 15903: return 14;
        case 15904: return 12;
        case 15905: return 15;
        case 15906: return 13;
        default: return TKesh_Fight::WeaponClass(weapon);
    }
}

}  // namespace battleinput

void TKesh::BattleKeyDown(uint16_t key, int32_t /*flag: Shift+A changes nothing yet*/) {
    TKesh_Fight* f = find<TKesh_Fight>();
    if (!f) return;
    Human& own = f->fighters[0];
    if (key == BiKeyCtrl) {
        f->controlKey = true;
        const BattleCell* pointed = f->CellAt(f->hoverRow, f->hoverColumn);
        if (!f->continuousArmed && pointed && pointed->targetMark != 0) f->continuousArmed = true;
        if (own.id == BiOwnCharacterId() && own.id < BiPlayerIdLimit && commandexec::IsFirearm(own.weapon) &&
            own.chargeTimer.has_value()) {
            f->continuousArmed = false;
            if (!own.chargeRunning)
                for (int32_t row = 0; row <= f->highestCell; ++row)
                    for (int32_t column = 0; column <= f->highestCell; ++column) {
                        BattleCell& cell = f->Cell(row, column);
                        cell.targetMark = 0;
                        cell.areaMark = 0;
                    }
        }
    }
    if (key == BiKeyLeft) f->arrowLeft = true;
    if (key == BiKeyUp) f->arrowUp = true;
    if (key == BiKeyRight) f->arrowRight = true;
    if (key == BiKeyDown) f->arrowDown = true;

    if (f->battleKind == 19 && BiIn(key, {'A', 'B', 'D', 'F', 'G', 'I', 'O', 'S', 'W'}))
        TheBattleInputHooks().teamCommandKey(key);
    else
        BattleCommandHotKey(key);
    // The hot key may have ended the battle state's targeting, never the state itself; look it up again.
    f = find<TKesh_Fight>();
    if (!f) return;

    if (f->resultCode != 0 && f->battleKind != 14) {
        // A key pressed while a result waits is the player's wish to leave now: the result takes its
        // leave-now form and goes out without the full wait.
        if (f->resultCode < TKesh_Fight::ReportedOutcome) f->leaveNow = 1;
        f->outcomeForce = 1;
        f->CheckOutcome();
    }
    if (key == BiKeyF11 && f->setup.typeByte == BiSpectatorEntry) {
        f->resultCode = BiLeaveWatching;
        // The server checks the spectator's exit against the value both derive from the battle's masks.
        f->outcomeDetail = BattleMessageMasks(*f).spectatorExit;
        f->outcomeRequest = 1;
        f->CheckOutcome();
    }
}

void TKesh::BattleCommandHotKey(uint16_t key) {
    TKesh_Fight* f = find<TKesh_Fight>();
    if (!f) return;
    Human& own = f->fighters[0];
    const bool choosing = f->setup.typeByte != BiSpectatorEntry && f->IsReadyToAct() && own.actionState == 0 &&
                          f->controlKey && f->entryState == 1 && !BiIn(f->validatingCommand, {12, 13, 14, 15});
    if (choosing) {
        uint8_t command = battleinput::HotKeyCommand(key);
        if (BiSceneNumber() == 2807 && BiIn(command, {4, 5, 6, 9, 10})) return;
        if (f->battleKind == 19 && command != 0 && command != 1 && command != 2) return;
        if (command >= 30 && command <= 33 && !f->HasSectCommand(command - 29)) command = 0;
        if (command == 27 && !f->KnowsUltimateSkill()) command = 0;
        if (command != 0 && own.hiddenWeapon.item != 0) {
            BiNotice("此状态下无法使用热键"_gbk);
            command = 0;
        }
        if (f->battleKind == 15 && command != 0 && !BiIn(command, {1, 2, 3, 4, 10})) return;
        if ((own.siegeRole == 1 || own.siegeRole == 2) && command != 0 && !BiIn(command, {1, 3, 10})) return;
        if (command != 0) {
            f->validatingCommand = 0;
            BattleHighlightRange(*f, 3, 0);
            f->selectedCommand = command;
            f->validatingCommand = command;
            f->ExecuteCommand(true);
        }
    }
    BattleInputTargetId(key);
}

void TKesh::BattleInputTargetId(uint16_t key) {
    TKesh_Fight* f = find<TKesh_Fight>();
    // Marking a fighter by id is a staff view; the server grants it, not an id range.
    if (!f || !IsStaff()) return;
    if (f->watchedId == 1) {
        std::string text = BiDialogText();
        if (!text.empty() && (text[0] < '0' || text[0] > '9')) {
            text.erase(0, 1);
            BiSetDialogText(text);
        }
        int32_t id = 0;
        const char* end = text.data() + text.size();
        const auto [at, error] = std::from_chars(text.data(), end, id);
        if (text.empty() || error != std::errc() || at != end) BiNotice("输入ID不正确"_gbk);
        else f->watchedId = id;
    }
    if (f->controlKey && key == BiKeyZ) {
        BiAskTargetId("输入目标者ID"_gbk);
        f->watchedId = 1;
        f->controlKey = false;
    }
}

void TKesh::BattleSkillHotKey(uint16_t key) {
    TKesh_Fight* f = find<TKesh_Fight>();
    if (!f || key < BiKeyF1 || key > BiKeyF12 || BiSkillHotKeysBarred(*f)) return;
    const int32_t category = battleinput::WeaponSkillCategory();
    const int32_t skill = TheBattleInputHooks().categoryHotKeySkill(category, key - BiKeyF1);
    if (skill == 0) return BiNotice("无此武功热键"_gbk);
    BiNotice("选用"_gbk + BiSkillName(skill));
    BiSendSkillChoice(static_cast<uint8_t>(category), skill);
    f->skillHotKeyChosen = true;
}

void TKesh::SelectSkillHotKey(uint16_t key, int32_t flag) {
    TKesh_Fight* f = find<TKesh_Fight>();
    if (!f || BiSkillHotKeysBarred(*f) || !f->KnowsUltimateSkill()) return;
    int32_t slot = -1;
    if (flag == 0 && key >= BiKeyF1 && key <= BiKeyF12) slot = key - BiKeyF1;
    else if (flag >= 1 && flag <= 3) slot = flag - 1;
    if (slot < 0) return;
    // An empty slot, or a skill that the weapon in hand does not carry.
    if (TheCommandButtonHooks().hotKeySkill(slot) == 0) return BiNotice("无此武功热键"_gbk);
    const int32_t skill = f->UltimateForSlot(slot);
    if (skill == 0) return BiNotice("手上武器不符"_gbk);
    BiNotice("选用"_gbk + BiSkillName(skill));
    BiSendSkillChoice(BiUltimateCategory, skill);
    f->ultimateHotKeyChosen = true;
}

void TKesh::BattleKeyUp(uint16_t key) {
    TKesh_Fight* f = find<TKesh_Fight>();
    if (!f) return;
    if (key == BiKeyLeft) f->arrowLeft = false;
    if (key == BiKeyUp) f->arrowUp = false;
    if (key == BiKeyRight) f->arrowRight = false;
    if (key == BiKeyDown) f->arrowDown = false;
    if (key == BiKeyCtrl) {
        f->controlKey = false;
        f->continuousArmed = false;
    }
}

void TKesh::BattleMouseDown(int32_t x, int32_t y, uint8_t button) {
    TKesh_Fight* f = find<TKesh_Fight>();
    if (!f) return;
    // The click after a hot-key skill choice answers the choice's notice and stops there; the one after
    // it reaches the field again, so a choice never holds the clicks back for the rest of the battle.
    if (f->skillHotKeyChosen || f->ultimateHotKeyChosen) {
        f->skillHotKeyChosen = f->ultimateHotKeyChosen = false;
        return;
    }
    // Acting by hand while riding hands the fighter back to the player.
    BattleCancelAutoOnMount(*f);
    f->ClickCell(x, y, button);
}

void TKesh::BattleMouseUp(int32_t /*x*/, int32_t /*y*/, uint8_t /*button*/) {
    if (TKesh_Fight* f = find<TKesh_Fight>()) f->PointerReleased();
}

void TKesh::BattleMouseMove(int32_t x, int32_t y) {
    if (TKesh_Fight* f = find<TKesh_Fight>()) f->PointerMoved(x, y);
}

void TKesh::BattleDoubleClick() {
    TKesh_Fight* f = find<TKesh_Fight>();
    if (!f) return;
    const int32_t mercenary = f->fighters[0].mercenaryIndex;
    if (mercenary < 0 || mercenary >= TKesh_Fight::UnitCount) return;
    const Human& unit = f->units[static_cast<size_t>(mercenary)];
    if (unit.row != f->hoverRow || unit.column != f->hoverColumn) return;
    PetServices& pets = ThePetServices();
    if (!pets.MercenaryListExists()) return;
    pets.ShowMercenaryList();
    if (auto* sender = find<Tzor_MsgSender>()) sender->SendPetRequest26();
}
