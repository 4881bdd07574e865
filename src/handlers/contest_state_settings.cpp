/*
 * Applies short server messages to the role, the event store, the characters on the scene and a
 * few windows, and sends two fixed requests back. HandleStateSettings picks the layout by
 * sub-code, while the other handlers each serve a narrow task. The state lives in objects looked
 * up on each call, and an absent one turns the setting into a no-op. RangeError marks ids, numbers
 * or sizes that do not fit; list entries applied before it stay applied.
 */
#include "handlers/contest_state_settings.h"

#include <algorithm>
#include <array>
#include <string>
#include <tuple>

#include "base/bytes.h"
#include "base/errors.h"
#include "base/gbk.h"
#include "base/global.h"
#include "base/notices.h"
#include "battle/kesh_fight.h"
#include "featurewin/dask_npctalk.h"
#include "features/events/stage_events.h"
#include "net/msgsender.h"
#include "net/zor_comm.h"
#include "player/role_lookups.h"
#include "player/zor_role.h"
#include "ui/form_instance.h"
#include "world/zor_man.h"
#include "world/zor_manmanager.h"
#include "world/zor_scene.h"

namespace {

// An id the server sends as not negative; a negative one is a range error.
int32_t IdAt(std::string_view body, size_t at) {
    const int32_t id = bytes::GetI32(body, at);
    if (id < 0) throw RangeError();
    return id;
}

// Entries of 5 bytes from offset 1 (i32 id, u8 value): the mark of each character on the scene; an
// absent character is skipped, a trailing part entry ignored.
void SetCharacterMarks(std::string_view body, uint8_t Tzor_Man::*mark) {
    auto* men = find<Tzor_ManManager>();
    for (size_t at = 1; at + 5 <= body.size(); at += 5) {
        // The id is checked even when no manager exists, so a negative one raises the error either
        // way; marks set by earlier entries stay.
        const int32_t id = IdAt(body, at);
        const uint8_t value = bytes::At(body, at + 4);
        if (Tzor_Man* man = men ? men->FindMan(id) : nullptr) man->*mark = value;
    }
}

void ResetBattleValues(Tzor_Role& role) {
    // The role's values saved when the battle started come back.
    RestoreBattleValues(role);
    role.ClearStatusesButSeventeen();
}

// Entries of 20 bytes (i32 player id, length byte and up to 15 bytes of text); a final part entry
// counts its missing bytes as 0.
void SetTitleTexts(std::string_view body) {
    auto* players = find<Tzor_PlayerManager>();
    // A body of 27 bytes holds a full entry at 1 and 6 bytes at 21: the id, the length and one
    // text byte, the other 14 filled with zeros. The padding keeps the fixed offsets readable, and
    // the cap of 15 keeps the text inside the entry (5 + 15 = 20).
    for (size_t at = 1; at < body.size(); at += 20) {
        std::string entry(body.substr(at, 20));
        entry.resize(20, '\0');
        const int32_t id = bytes::GetI32(entry, 0);
        const size_t length = std::min<size_t>(bytes::At(entry, 4), 15);
        const std::string text = entry.substr(5, length);
        if (!players) continue;
        Tzor_Player* player = players->GetPlayer(players->IndexOfId(id));
        if (!player) continue;
        player->tagText = text;
        players->LastTitleText = text;
    }
}

}  // namespace

void HandleStateSettings(uint8_t sub, std::string_view body) {
    auto* role = find<Tzor_Role>();
    auto* events = find<StageEvents>();
    switch (sub) {
        case 10:
            if (role) ResetBattleValues(*role);
            return;
        case 47: {
            const uint8_t code = bytes::At(body, 1);
            if (!events) return;
            // Codes come in on/off pairs: 1 sets flag A and 2 clears it, 3 sets flag B and 4
            // clears it; other codes change nothing.
            if (code == 1 || code == 2) events->EventItemFlagA = code == 1;
            else if (code == 3 || code == 4) events->EventItemFlagB = code == 3;
            return;
        }
        case 59: {
            const uint16_t value = bytes::GetU16(body, 1);
            if (role) role->SetContestValueA(value);
            return;
        }
        case 94: {
            const uint16_t a = bytes::GetU16(body, 1);
            // The second value is signed: the bytes FF FF mean -1, not 65535.
            const auto b = static_cast<int16_t>(bytes::GetU16(body, 3));
            const uint8_t c = bytes::At(body, 5);
            if (role) role->SetContestTriple(a, b, c);
            return;
        }
        case 109: return SetCharacterMarks(body, &Tzor_Man::MarkA);
        case 187: return SetCharacterMarks(body, &Tzor_Man::MarkB);
        case 188: return SetCharacterMarks(body, &Tzor_Man::MarkC);
        case 150: {
            const int32_t a = IdAt(body, 1);
            const uint8_t b = bytes::At(body, 5);
            const int32_t c = IdAt(body, 6);
            if (role) role->SetContestQuad(a, b, c);
            return;
        }
        case 186: {
            if (body.size() <= 1) throw RangeError();
            // Up to 48 bytes fill two rows of 24, and a short body puts zeros over the older
            // values in the rest. Byte 30 goes to row 1, column 6.
            std::string raw(body.substr(1, 48));
            raw.resize(48, '\0');
            if (events)
                for (size_t i = 0; i < 48; ++i) events->EventRecords[i / 24][i % 24] = static_cast<uint8_t>(raw[i]);
            return;
        }
        case 192: {
            const uint16_t value = bytes::GetU16(body, 1);
            if (role) role->SetContestValueB(value);
            return;
        }
        case 193: return SetTitleTexts(body);
        case 195:
            // The full channel set: the transport's masked mode, kept while the transport lives.
            if (auto* commute = find<Tzor_Commute>()) commute->SetRestrictedMode(true);
            return;
        case 204: {
            const uint16_t value = bytes::GetU16(body, 1);
            if (role) role->SetKillValue(value);
            return;
        }
        case 208:
            for (size_t at = 1; at + 4 <= body.size(); at += 4) {
                const int32_t id = IdAt(body, at);
                if (!events) continue;
                // Ids are appended after those already held, as the count is not reset here; the
                // test comes before the write so that it stays inside the list.
                if (static_cast<size_t>(events->IdCount) >= StageEvents::IdListCapacity) throw RangeError();
                events->IdList[static_cast<size_t>(events->IdCount++)] = id;
            }
            return;
        default: return;
    }
}

void HandleNpcDialogue(uint8_t, std::string_view body) {
    // An open dialogue is left as it is and the message is dropped.
    if (find<TDask_NpcTalk>()) return;
    static constexpr std::array<uint8_t, 10> Bases = {15, 17, 19, 21, 23, 26, 28, 33, 35, 37};
    const uint8_t value = bytes::At(body, 1);
    const uint8_t kind = bytes::At(body, 2);
    if (kind < 1 || kind > 10) return;
    // The kind picks a base and the value is added to it: kind 3 with value 2 gives 19 + 2 = 21.
    // The sum is an int, so it cannot wrap before the test against 255.
    const int32_t dialogue = value + Bases[kind - 1u];
    if (dialogue > 255) throw RangeError();
    FormInstance<TDask_NpcTalk>(dialogue).SetUpDialogue({}, 0);
}

void HandleSkillMasterRefusal(uint8_t, std::string_view body) {
    static const std::array<std::string, 11> LifeSkillNames = {
        "伐木"_gbk, "工匠"_gbk, "织布"_gbk, "裁缝"_gbk, "猎人"_gbk, "采矿"_gbk,
        "打铁"_gbk, "铸剑"_gbk, "农夫"_gbk, "捕鱼"_gbk, "厨师"_gbk};
    const uint8_t master = bytes::At(body, 1);
    // The number is zero-based, so 0 names the first skill and 10 the last; 11 and above are
    // errors.
    if (master >= LifeSkillNames.size()) throw RangeError();
    notices::Notice("『"_gbk + LifeSkillNames[master] + "』技能师,条件或所携物品不符"_gbk, 2);
}

void HandleServerRequests(uint8_t sub, std::string_view) {
    auto* sender = find<Tzor_MsgSender>();
    if (!sender) return;
    if (sub == 56) return sender->SendDropItem(0, 0, 0, 0, 0);
    // Sub-code 115 asks for a battle with the fixed setup below, but not while a TKesh_Fight
    // exists.
    if (sub != 115 || find<TKesh_Fight>()) return;
    Tzor_MsgSender::BattleSetup setup;
    setup.kind = 1;
    setup.optionA = 1;
    setup.optionB = 0;
    setup.mode = 3;
    setup.optionC = 0;
    setup.optionD = 1;
    setup.battlegroundId = 17503;
    setup.randomSeed = 0;
    sender->SendBattleRequest(0, setup, 0, 0);
}

void HandleEndSceneEffect(uint8_t, std::string_view) {
    if (auto* scene = find<Tzor_SceneCtrl>()) {
        scene->EndEffect();
        scene->effectRunning = false;
    }
}

void HandleUnequipWeapon(uint8_t, std::string_view) {
    if (auto* role = find<Tzor_Role>()) role->UnequipSlot(6);
}
