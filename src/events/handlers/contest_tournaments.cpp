#include "events/handlers/contest_tournaments.h"

#include <array>
#include <string>
#include <vector>

#include "account/zor_dialogs.h"
#include "base/bytes.h"
#include "base/errors.h"
#include "base/gbk.h"
#include "base/global.h"
#include "base/notices.h"
#include "features/events/npc_hero_roles.h"
#include "events/windows/tournament_forms.h"
#include "ui/form_instance.h"
#include "ui/zor_menuhandler.h"
#include "world/zor_scene.h"

namespace {

// A window the server's data only fills: the answer goes to the instance, shown or hidden, and is
// dropped when there is none.
template <class W> W* OpenWindow() { return find<W>(); }

// The result texts of a sign-up or deletion, by result value; an empty text shows nothing.
void NoticeOf(std::initializer_list<const std::string*> texts, uint8_t result, size_t first = 0) {
    if (result < first || result - first >= texts.size()) return;
    const std::string* text = texts.begin()[result - first];
    if (text) notices::Notice(*text, 0);
}

std::string_view Rest(std::string_view body, size_t offset) {
    return offset < body.size() ? body.substr(offset) : std::string_view{};
}

const std::string& NotRunning() { return "目前未办比赛或报名结束"_gbk; }

// The past editions asked for: nothing held, or an edition still to come, is told; true when the
// edition can be shown.
bool EditionHeld(uint16_t held, uint16_t asked) {
    if (held == 0) {
        notices::Notice(NotRunning(), 0);
        return false;
    }
    if (held < asked) {
        notices::Notice("欲查询届数尚未举办"_gbk, 0);
        return false;
    }
    return true;
}

// Reads the 5-byte entries (player id, hero role) from the offset into the slots from slot 1 on. Each
// entry is read whole before it is stored, so a cut entry changes nothing; a negative id or an eleventh
// entry ends the message with the entries before it stored. Returns the entries with a player.
int FillHeroRoleSlots(std::string_view body, size_t pos, std::array<Tzor_SceneCtrl::HeroRoleSlot, 10>& slots) {
    int players = 0;
    for (size_t k = 0; pos < body.size(); ++k, pos += 5) {
        if (k == slots.size()) throw RangeError();
        const int32_t id = bytes::GetI32(body, pos);
        const uint8_t role = bytes::At(body, pos + 4);
        if (id < 0) throw RangeError();
        slots[k] = {id, role};
        if (id != 0) ++players;
    }
    return players;
}

}  // namespace

void HandleMatchAccount(std::string_view body) {
    // Texts as the bytes came: ten of each, fewer when the body is short.
    const std::string account(body.substr(std::min<size_t>(1, body.size()), 10));
    const std::string password(body.size() > 11 ? body.substr(11, 10) : std::string_view{});
    FormInstance<Tzor_JoinRaceForm>().ShowAccount(account, password);
}

void HandleSignUpFailed() {
    if (auto* box = find<Tzor_MessageForm>()) box->ShowMessage("报名失败！"_gbk);
}

void HandleTournamentResult(uint8_t sub, std::string_view body) {
    switch (sub) {
        case 3:
            return NoticeOf({&"您的实战不满足要求, 报名失败"_gbk, &NotRunning(), &"报名成功"_gbk, &"参赛名额已满"_gbk,
                             &"已经报名过"_gbk},
                            bytes::At(body, 2));
        case 4: return NoticeOf({&NotRunning(), &"取消报名成功"_gbk, &"你未参加比赛"_gbk}, bytes::At(body, 2), 1);
        case 12:
            return NoticeOf({&"非报名时间"_gbk, &"报名成功"_gbk, &"报名额满"_gbk, &"有队友已报过名"_gbk,
                             &"资格不符小队非五人"_gbk, &"小队名字已有人使用"_gbk},
                            bytes::At(body, 1), 1);
        case 13:
            return NoticeOf({&"非报名时间"_gbk, &"删除成功"_gbk, &"找不到"_gbk, &"人数不对"_gbk}, bytes::At(body, 1), 1);
        default: return;
    }
}

void HandleTournamentSchedule(uint8_t sub, std::string_view body) {
    if (sub == 5) {
        const uint8_t page = bytes::At(body, 2);
        const std::string_view rest = Rest(body, 3);
        if (page == 0) return notices::Notice(NotRunning(), 0);
        auto* form = OpenWindow<Tzor_WugonRaceForm>();
        if (!form) return;
        switch (page) {
            case 1: return form->ShowOwnSchedule(rest);
            case 2: return form->ShowPlayerSchedule(rest);
            case 3: return form->ShowTopEight(rest);
            case 4: return form->ShowResults(rest);
            default: return;
        }
    }
    if (sub == 8) {
        const uint16_t contest = bytes::GetU16(body, 1);
        const uint8_t page = bytes::At(body, 3);
        const std::string_view rest = Rest(body, 4);
        if (page == 0) return notices::Notice("未有比赛或查无此人"_gbk, 0);
        auto* form = OpenWindow<Tzor_FactionRaceForm>();
        if (!form || form->ContestId != contest) return;
        switch (page) {
            case 1: return form->ShowOwnSchedule(rest);
            case 2: return form->ShowPlayerSchedule(rest);
            case 3: return form->ShowResults(rest);
            default: return;
        }
    }
    auto* form = OpenWindow<Trald_NpcRaceForm>();
    if (!form) return;
    const std::string_view rest = Rest(body, 1);
    switch (sub) {
        case 14: return form->ShowOwnSchedule(rest);
        case 15: return form->ShowOtherSchedules(rest);
        case 16: return form->ShowTopEight(rest);
        case 17: return form->ShowResults(rest);
        case 18: return form->ShowTeamMembers(rest);
        case 19: return form->ShowTeamNames(rest);
        default: return;
    }
}

void HandleTournamentHistory(uint8_t sub, std::string_view body) {
    if (sub == 6) {
        const uint16_t held = bytes::GetU16(body, 1), asked = bytes::GetU16(body, 3);
        if (EditionHeld(held, asked)) FormInstance<Tzor_WugonHistoryForm>().ShowEdition(held, asked, Rest(body, 5));
        return;
    }
    if (sub == 9) {
        const uint16_t contest = bytes::GetU16(body, 1), held = bytes::GetU16(body, 3), asked = bytes::GetU16(body, 5);
        if (EditionHeld(held, asked))
            FormInstance<Tzor_FactionHistoryForm>().ShowEdition(contest, held, asked, Rest(body, 7));
        return;
    }
    if (sub != 20) return;
    auto* form = OpenWindow<Trald_NpcRaceForm>();
    if (!form) return;
    const uint16_t held = bytes::GetU16(body, 1), shown = bytes::GetU16(body, 3);
    std::vector<std::string>& lines = form->Lines;
    lines.clear();
    lines.push_back("已经办 "_gbk + std::to_string(held) + "几届"_gbk);
    lines.push_back("  第"_gbk + std::to_string(shown) + "几届"_gbk);
    if (body.size() > 5) lines.push_back("前八强名单"_gbk);
    for (size_t pos = 5; pos < body.size();) {
        const uint8_t n = bytes::At(body, pos);
        lines.push_back("队员: "_gbk + std::string(bytes::Slice(body, pos + 1, n)));
        pos += size_t{n} + 1;
    }
}

void HandlePrizeChoice(uint8_t, std::string_view body) {
    const uint8_t place = bytes::At(body, 1), result = bytes::At(body, 2);
    if (result == 9) return notices::Notice("选择奖品之时限已过"_gbk, 0);
    if (result == 10) return notices::Notice("你不是前三名"_gbk, 0);
    // Only the first three places choose; another place would open an empty window.
    if (place < 1 || place > 3) throw RangeError();
    Tzor_PrizeForm& form = FormInstance<Tzor_PrizeForm>();
    form.Clear();
    constexpr size_t MaxPrizes = 8;
    std::vector<uint16_t> values;
    for (size_t pos = 3; pos < body.size(); pos += 2) {
        if (values.size() == MaxPrizes) throw RangeError();
        values.push_back(bytes::GetU16(body, pos));
    }
    form.Fill(static_cast<int32_t>(values.size()), values, place, 7);
    form.SetVisible(true);  // hidden by its last OK or Cancel
    the<Tzor_MenuHandler>().SetFocus(&form);
}

void HandleHeroRoleSlots(uint8_t sub, std::string_view body) {
    auto* scene = find<Tzor_SceneCtrl>();
    if (!scene) return;
    auto& slots = scene->HeroRoleSlots;
    if (sub == 22) {
        // A player holding no slot changes nothing; id 0 marks an empty slot, not a player.
        for (size_t pos = 1; pos < body.size(); pos += 5) {
            const int32_t id = bytes::GetI32(body, pos);
            const uint8_t role = bytes::At(body, pos + 4);
            if (id == 0) continue;
            for (auto& slot : slots) {
                if (slot.playerId != id) continue;
                slot.role = role;
                break;
            }
        }
        return;
    }
    if (sub == 24) {
        slots.fill({});
        FillHeroRoleSlots(body, 2, slots);
        return;
    }
    if (sub != 21) return;
    const int players = FillHeroRoleSlots(body, 1, slots);
    if (find<Trald_SelectNpcRole>()) return;
    FormInstance<Trald_SelectNpcRole>().Open(players == 1 ? 1 : 0);
}

void HandleHeroRoleTaken(uint8_t, std::string_view body) {
    const uint8_t role = bytes::At(body, 1);
    if (role == 0 || role > NpcHeroRoleCount) throw RangeError();
    notices::Notice("選擇 "_gbk + NpcHeroRoleNames[role - 1] + "失败,已有人使用"_gbk, 2);
}
