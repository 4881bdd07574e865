/*
 * Carries out the small messages about remembered places, timed pills and effects, a trade's extra
 * value, the confession board and the lifelong sect. Bodies are read through a cursor or at fixed
 * offsets, and the results go into shared objects looked up by type, mainly the skills object's
 * timers and the role, often followed by a notice. A timer holds the FrameTick of its start, or 0
 * when it is not running. The two board routines cut the body into equal records, keep these raw
 * in TheBoardRawLists and pass a decoded copy to TheConfessionBoardLists.
 */
#include "handlers/effect_timers.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <string_view>
#include <vector>

#include "account/valent_notepop.h"
#include "account/zor_dialogs.h"
#include "base/bytes.h"
#include "base/errors.h"
#include "base/frametick.h"
#include "base/gbk.h"
#include "base/global.h"
#include "base/notices.h"
#include "account/feature_choice_list.h"
#include "crafts/windows/mirv_stoneform.h"
#include "trade/windows/quen_playertrade.h"
#include "features/stalls/mirv_highlevelskill.h"
#include "handlers/helpers.h"
#include "base/scene_need.h"
#include "trade/handlers/trade.h"
#include "net/msgsender.h"
#include "net/netcommon.h"
#include "platform/clock.h"
#include "player/zor_role.h"
#include "text/display.h"
#include "ui/zor_cursor.h"
#include "ui/zor_menuhandler.h"
#include "world/map_names.h"
#include "world/zor_manmanager.h"

namespace {

// Record sizes in bytes. A roster record is an i32, two texts of 11 and a u16: 4 + 11 + 11 + 2 =
// 28. Of the 563 bytes of a ranking record only 0..24 and 272..281 are decoded; the rest is kept
// in the raw list alone.
constexpr size_t BoardRecordA = 563, BoardRecordB = 28;
constexpr double EpochDays = 25569.0;  // 1 January 1970 counted from 30 December 1899

// The pill must already be checked as 1..4, because pill - 1 indexes the tables without a test:
// pill 3 with start false gives Ends[2].
const std::string& PillText(uint8_t pill, bool start) {
    static const std::string* const Starts[4] = {&"烈日丹药效开始 日防加200"_gbk, &"月痕丹药效开始 月防加200"_gbk,
                                                  &"星梦丹药效开始 星防加200"_gbk, &"寒冰丹药效开始 冰防加200"_gbk};
    static const std::string* const Ends[4] = {&"烈日丹药效结束"_gbk, &"月痕丹药效结束"_gbk, &"星梦丹药效结束"_gbk,
                                                &"寒冰丹药效结束"_gbk};
    return *(start ? Starts : Ends)[pill - 1];
}

// The slot's name; the start and end texts add "药效开始"/"药效结束", or "开始使用"/"结束使用" for the two
// scrolls. Slots 16 and 17 have no text.
std::string SlotText(uint8_t slot, bool start) {
    static const std::string* const Names[15] = {
        &"自修加倍丹"_gbk, &"海洋之心"_gbk, &"圣洁之心"_gbk, &"热血之心"_gbk, &"涌泉之心"_gbk,
        &"正露丸"_gbk, &"战斗狼烟"_gbk, &"朝阳无极丹"_gbk, &"烈阳乾坤丹"_gbk, &"炽阳扭转丹"_gbk,
        &"幸运之星"_gbk, &"无敌幸运之星"_gbk, &"自修加倍丹(大)"_gbk, &"无极武卷"_gbk, &"无极铠卷"_gbk};
    // HandleEffectSlot lets slots 16 and 17 through, so this test keeps them from reading past the
    // 15 names.
    if (slot < 1 || slot > 15) return {};
    if (slot >= 14) return *Names[slot - 1] + (start ? "开始使用"_gbk : "结束使用"_gbk);
    return *Names[slot - 1] + (start ? "药效开始"_gbk : "药效结束"_gbk);
}

// Gives a reference, so the callers use it without a null test, unlike the find<> lookups in this
// code.
Tmirv_HighLevelSkill& Skills() { return NeedForMessage<Tmirv_HighLevelSkill>(); }

void MemoryTeleport(std::string_view rest) {
    // At least six bytes must follow the sub-code, although just the first two, the map number,
    // are read. A shorter rest is dropped without an error.
    if (rest.size() <= 5) return;
    bytes::Cursor in(rest);
    const uint16_t map = in.U16();
    in.Require();
    if (map == 0) return notices::Notice("无记忆任何点"_gbk);
    const std::string name = GetMapName(map);
    auto* ask = find<Tzor_OKCancelForm>();
    if (!ask) return;
    // The question names the map if GetMapName has a name for it, and otherwise speaks of the last
    // remembered point. The callback captures nothing and looks up the sender or the role when the
    // answer comes, so it holds no pointer that could go stale. A refusal has to clear the role's
    // pending teleport.
    ask->AskWithId(2, name.empty() ? "确定要传送到上一个记忆点吗？"_gbk : "确定要传送到〈"_gbk + name + "〉"_gbk,
                   [](bool ok, int32_t) {
                       if (ok) {
                           if (auto* sender = find<Tzor_MsgSender>()) sender->SendTeleportRequest(34, 2);
                       } else if (auto* role = find<Tzor_Role>()) {
                           role->ClearPendingTeleport();
                       }
                   });
}

void CharacterAction(std::string_view rest) {
    if (rest.size() != 5) return;
    const int32_t id = bytes::GetI32(rest, 0);
    const uint8_t action = bytes::At(rest, 4);
    auto* men = find<Tzor_ManManager>();
    // A man can only be found through an existing manager, so once man is known to be set, men is
    // not null either and ownId can be read below.
    Tzor_Man* man = men ? men->FindMan(id) : nullptr;
    // A cast already running is not started again: its timer and the modal hold it has already taken stand.
    if (!man || man->teleportFlag != 0) return;
    // Indexed by the message's action: 0 gives kind 3, 1 gives 0, 2 gives 1 and 3 gives 2. An
    // action of 4 or more is outside the table and starts nothing.
    static constexpr std::array<int8_t, 4> Kinds{3, 0, 1, 2};
    if (man->crew == 0 && action < Kinds.size()) man->SetActionEffect(1, static_cast<uint8_t>(Kinds[action]));
    // The own character is held only while its cast runs: a cast that did not start (a crew member, an
    // unknown kind, a missing archive) has no release that would ever let it go again.
    if (id == men->ownId && man->teleportFlag != 0)
        if (auto* menus = find<Tzor_MenuHandler>()) menus->SetModal(true, nullptr);
}

// Records of a fixed size from offset 2; a short last record is filled up with zeros.
std::vector<std::string> BoardRecords(const std::string& body, size_t size) {
    std::vector<std::string> out;
    // Starts after the sub-code and the selector, so a body of two bytes or fewer gives no
    // records. With size 28 and a body of 40 bytes, records start at 2 and 30, and the second has
    // 10 real bytes and 18 zeros.
    for (size_t at = 2; at < body.size(); at += size) {
        std::string r = body.substr(at, size);
        r.resize(size, '\0');
        out.push_back(std::move(r));
    }
    return out;
}

std::string LengthText(std::string_view record, size_t at, size_t room) {
    if (at >= record.size()) return {};
    // The length byte is limited by the field's room and by what is left of the record. With room
    // 16, a length byte of 40 gives 16 characters, so a wrong length cannot run into the next
    // field. The subtraction cannot wrap, since at is below the size here.
    const size_t n = std::min<size_t>(bytes::At(record, at), std::min(room, record.size() - at - 1));
    return std::string(record.substr(at + 1, n));
}

// The text ends at the first zero byte or, when there is none, fills the whole width. The record
// must reach at least to at, or substr throws; BoardRecords ensures that by padding.
std::string FixedText(std::string_view record, size_t at, size_t width) {
    std::string_view t = record.substr(at, width);
    return std::string(t.substr(0, t.find('\0')));
}

}  // namespace

BoardRawLists& TheBoardRawLists() {
    static BoardRawLists lists;
    return lists;
}

void HandleMemoryPoint(const std::string& body) {
    const uint8_t sub = bytes::At(body, 0);
    const std::string_view rest = std::string_view(body).substr(1);
    switch (sub) {
        case 31: {
            // Results other than 1 and 2 give no notice.
            const uint8_t result = bytes::At(body, 1);
            if (result == 1) notices::Notice("已成功记忆这个地点"_gbk);
            else if (result == 2) notices::Notice("无法记忆这个地点"_gbk);
            return;
        }
        case 32: return MemoryTeleport(rest);
        case 33: return CharacterAction(rest);
        case 48: return ShowFeatureChoiceList(0, 8, rest);
        default: return;
    }
}

void HandlePillEffect(const std::string& body) {
    bytes::Cursor in(body);
    in.U8();
    const uint8_t pill = in.U8(), state = in.U8();
    in.Require();
    // Must come before the tables and arrays below are indexed with pill - 1.
    if (pill < 1 || pill > 4) throw RangeError("pill effect: pill outside 1..4");
    auto& skills = Skills();
    const bool on = state == 1;
    skills.pillStarts[pill - 1] = on ? FrameTick : 0;
    notices::Notice(PillText(pill, on));
    // A running total, not a fixed value: a start adds 200 and the matching end takes the same 200
    // off again. State 1 is the start and every other state counts as the end. Pill 4 does not
    // touch this array.
    if (pill <= 3) skills.pillDefence[pill - 1] += on ? 200 : -200;
}

void HandleRoleWord(const std::string& body) {
    bytes::Cursor in(body);
    in.U8();
    const uint16_t value = in.U16();
    in.Require();
    NeedForMessage<Tzor_Role>().SetFeatureWord(value);
}

// With the gate closed the body is not even read. Otherwise the id decides whose number is set:
// the own character's id selects the own side, and every other non-negative id the partner's.
void HandleTradeExtraValue(const std::string& body) {
    if (!SecureTradeGateOpen(false)) return;
    bytes::Cursor in(body);
    in.U8();
    const int32_t id = in.I32();
    const uint16_t value = in.U16();
    in.Require();
    if (id < 0) throw RangeError("trade value: negative id");
    auto* trade = find<TQuen_PlayerTradeHandle>();
    if (!trade) return;
    (id == OwnCharacterId() ? trade->OwnSecondNumber : trade->PartnerSecondNumber) = value;
}

// The message is a bare signal whose body is not read. The refiner and the cursor are served
// independently, so one being absent does not stop the other.
void HandleRefiningPointer(const std::string&) {
    // The crystal refiner takes the tick as both of its start times.
    if (auto* refiner = find<Tmirv_StoneMaker>()) refiner->RestartAt(FrameTick);
    if (auto* cursor = find<Tzor_Cursor>()) cursor->LoadModeCursor(0, 15, "cursor\\cur40_02.ani");
}

void HandleEffectSlot(const std::string& body) {
    bytes::Cursor in(body);
    in.U8();
    const uint8_t slot = in.U8(), state = in.U8();
    in.Require();
    // Keeps slot - 1 inside the rows of pills; slot 0 would otherwise wrap to a huge index.
    if (slot < 1 || slot > Tmirv_HighLevelSkill::PillRows) throw RangeError("effect slot outside 1..17");
    auto& skills = Skills();
    auto& row = skills.pills[slot - 1];
    if (state == 1) {
        // The four hearts exclude one another: another heart ends without its end text.
        if (slot >= 2 && slot <= 5)
            for (size_t i = 1; i <= 4; ++i) skills.pills[i].busy = 0;
        // Has to follow the loop, which clears rows 1..4 including this slot's own: for slot 3
        // that is row 2. Set earlier, the new heart's tick would be wiped at once.
        row.busy = FrameTick;
        notices::Notice(SlotText(slot, true));
    } else {
        // Ending a slot resets its whole row, while a heart pushed out by another one loses only
        // its busy tick.
        row = {};
        notices::Notice(SlotText(slot, false));
    }
}

void HandleBigPracticePill(const std::string& body) {
    if (body.size() < 9) throw RangeError("large practice pill: a cut span");
    const double span = ReadDouble(std::string_view(body).substr(1, 8));
    auto& skills = Skills();
    // Local time as a count of days, the unit that span is in too. 43,200,000 ms is half a day and
    // gives 25569.5; with a span of 1.5 the pill ends at 25571.0.
    const double now = static_cast<double>(platform::LocalEpochMs()) / 86'400'000.0 + EpochDays;
    skills.bigPracticePillEnd = now + span;
    // Row 12 is slot 13, the large practice pill in SlotText, so its busy tick is shared with
    // HandleEffectSlot.
    skills.pills[12].busy = FrameTick;
    notices::Notice("自修加倍丹(大)期限至"_gbk + DateTimeToDisplayText(skills.bigPracticePillEnd));
}

void HandleTokenTimeLeft(const std::string& body) {
    if (body.size() < 2) return;
    const uint8_t token = bytes::At(body, 1);
    if (token == 0 || token > 2) return;
    bytes::Cursor in(body);
    in.Skip(2);
    const uint16_t minutes = in.U16();
    in.Require();
    // The minutes are split for display: 135 becomes 2 hours and 15 minutes.
    notices::Notice((token == 1 ? "根骨令牌"_gbk : "胆识令牌"_gbk) + "效果剩余约"_gbk + std::to_string(minutes / 60) +
                    "小时"_gbk + std::to_string(minutes % 60) + "分"_gbk);
}

void StoreBoardListA(const std::string& body) {
    BoardRawLists& raw = TheBoardRawLists();
    raw.a.clear();
    std::vector<ConfessionRecord> records;
    const std::vector<std::string> got = BoardRecords(body, BoardRecordA);
    for (const std::string& r : got) {
        // The first 100 records are kept. On the next one the decoded records are handed over
        // before the throw, so both lists hold the same 100 even after the error.
        if (raw.a.size() == BoardRawLists::CapacityA) {
            TheConfessionBoardLists().SetRanking(std::move(records));
            throw RangeError("confession ranking: more than 100 records");
        }
        raw.a.push_back(r);
        ConfessionRecord c;
        c.popularity = bytes::GetI32(r, 0);
        c.id = bytes::GetI32(r, 4);
        c.author = LengthText(r, 8, 16);
        // The length byte at 272 and up to 8 characters fill 272..280, directly before the flag at
        // 281.
        c.target = LengthText(r, 272, 8);
        c.flag = bytes::At(r, 281);
        records.push_back(std::move(c));
    }
    TheConfessionBoardLists().SetRanking(std::move(records));
}

void StoreBoardListB(const std::string& body) {
    BoardRawLists& raw = TheBoardRawLists();
    raw.b.clear();
    std::vector<std::string> got = BoardRecords(body, BoardRecordB);
    const bool tooMany = got.size() > BoardRawLists::CapacityB;
    // Drops the earliest records, unlike the ranking, which keeps its first ones: of 1003
    // received, the first 3 go. The error is raised only at the end, after both lists are stored.
    if (tooMany) got.erase(got.begin(), got.end() - BoardRawLists::CapacityB);
    // Reversed here once; the decoded entries are built from raw.b and so have the same order.
    raw.b.assign(got.rbegin(), got.rend());
    std::vector<ConfessionRosterEntry> entries;
    for (const std::string& r : raw.b)
        entries.push_back({bytes::GetI32(r, 0), FixedText(r, 4, 11), FixedText(r, 15, 11), bytes::GetU16(r, 26)});
    TheConfessionBoardLists().SetRoster(std::move(entries));
    if (tooMany) throw RangeError("confession roster: more than 1000 records");
}

void HandleLifelongSect(const std::string& body) {
    const uint8_t sub = bytes::At(body, 0);
    auto& role = NeedForMessage<Tzor_Role>();
    if (sub == 21) role.SetLifeDisciple(true);
    else if (sub == 52) role.SetLifeDisciple(false);
    // 21 and 52 are done by now and need no second byte. Only 20 carries a result, and without it
    // nothing happens.
    if (sub != 20 || body.size() < 2) return;
    const uint8_t result = bytes::At(body, 1);
    if (result == 1) {
        role.SetLifeDisciple(true);
        notices::Notice("设定终身NPC门派成功"_gbk);
    } else if (result == 2) {
        notices::Notice("设定终身NPC门派失败"_gbk);
    }
}
