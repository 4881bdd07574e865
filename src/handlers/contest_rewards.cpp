/*
 * Turns the bodies of one message family into notices, window updates and changes to shared game
 * state. The sub-code at offset 0 picks the layout, and values are then read at fixed offsets or
 * from fixed-size records walked to the end of the body. The role, the item table, StageEvents and
 * the windows are looked up on use and may be absent, in which case their part is skipped. Values
 * that do not fit a table or text list raise RangeError, and whatever was stored before that point
 * stays stored.
 */
#include "handlers/contest_rewards.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <string>

#include "account/feature_choice_list.h"
#include "base/bytes.h"
#include "base/errors.h"
#include "base/frametick.h"
#include "base/gbk.h"
#include "base/global.h"
#include "base/notices.h"
#include "base/serverclock.h"
#include "base/texthelpers.h"
#include "events/windows/prize_machines.h"
#include "features/events/stage_events.h"
#include "features/tablegames/bolk_unit.h"
#include "featurewin/bolk_inlay.h"
#include "featurewin/xan_king.h"
#include "player/zor_items.h"
#include "player/zor_role.h"
#include "trade/windows/rald_monthcard.h"
#include "ui/form_instance.h"
#include "world/shows/gush_items.h"
#include "world/shows/show_random.h"
#include "world/zor_manmanager.h"

namespace {

// A field of `width` bytes led by its length byte: the text is the front `length` bytes (never more
// than the field holds).
std::string LengthLedText(std::string_view body, size_t at, size_t width) {
    // The length byte sits at `at` and the text starts one byte later, so a field takes width + 1
    // bytes of the record. A length above the width is cut to it: with width 16, a length of 5
    // gives 5 bytes and 200 gives 16.
    const uint8_t length = bytes::At(body, at);
    const std::string_view field = bytes::Slice(body, at + 1, width);
    return std::string(field.substr(0, length < width ? length : width));
}

std::string ItemName(uint16_t item, size_t maxBytes) {
    const auto* items = find<Tzor_ItemTable>();
    if (!items) return {};
    return CutGbkWhole(items->NameOf(item), maxBytes);
}

std::string FieldBytes(std::string_view body, size_t at, size_t n) { return std::string(bytes::Slice(body, at, n)); }

// The table of sub-code 151 for inner codes 45..60; false when the handling ends there (no list).
bool RecordListStep(uint8_t h, std::string_view body) {
    StageEvents* events = find<StageEvents>();
    switch (h) {
        case 45: {
            const uint8_t g = bytes::At(body, 2);
            const uint16_t value = bytes::GetU16(body, 3);
            // Values arrive one per message under a 1-based number and are stored at g - 1.
            // Numbers 1 to 6 return false below and end the handling; from 7 on the caller goes on
            // to show list 45, so the seventh value is stored before the list appears.
            if (g >= 1 && g <= 7)
                if (auto* role = find<Tzor_Role>()) role->SetTrueMartialValue(g - 1u, value);
            return g >= 7;
        }
        case 46: {
            // Offsets 2 to 6 hold the flags, and the caller hands the bytes from offset 7 on to
            // the list, so the two offsets must change together.
            const std::string_view raw = bytes::Slice(body, 2, 5);
            if (events) StageEvents::LoadFlagBytes(events->eventFlags, raw);
            return true;
        }
        case 47: {
            const uint16_t n = bytes::GetU16(body, 2);
            const uint8_t flag = bytes::At(body, 4);
            if (events) events->SetEventFlag(n, flag != 0);
            return true;
        }
        case 48: {
            const std::string_view raw = bytes::Slice(body, 2, 15);
            if (events) events->SetEventEntries(raw);
            return true;
        }
        case 49: {
            const uint8_t g = bytes::At(body, 2);
            const uint8_t a = bytes::At(body, 3);
            const uint16_t b = bytes::GetU16(body, 4);
            if (g < 1 || g > 5) return false;
            if (events) events->SetEventEntry(g, a, b);
            return true;
        }
        case 50:
            if (bytes::At(body, 2) == 1) notices::Notice("你已经拿过了!!"_gbk, 0);
            return true;
        // i = 1 clears bit 1 of byte 0, i = 8 bit 0 of byte 1 and i = 32 bit 0 of byte 4. Bit 0 of
        // byte 0 and bits 1 to 7 of byte 4 keep their values, so zeroing the five bytes would not
        // be the same.
        case 51:
            // Bits 1..32 counted from bit 1 of the first byte: bit i is bit i % 8 of byte i / 8.
            if (events)
                for (uint32_t i = 1; i <= 32; ++i) events->eventFlags[i / 8] &= static_cast<uint8_t>(~(1u << (i % 8)));
            return true;
        case 52: {
            const std::string_view raw = bytes::Slice(body, 2, 800);
            if (events) StageEvents::LoadFlagBytes(events->cardFlags, raw);
            return true;
        }
        case 53: {
            const uint16_t n = bytes::GetU16(body, 2);
            if (events) events->SetCardFlag(n, true);
            return true;
        }
        case 54: {
            const std::string_view raw = bytes::Slice(body, 2, 50);
            if (events) StageEvents::LoadFlagBytes(events->setBonusFlags, raw);
            return true;
        }
        case 55: {
            const uint16_t n = bytes::GetU16(body, 2);
            if (events) events->SetSetBonusFlag(n, true);
            return true;
        }
        case 56:
            if (bytes::At(body, 2) == 0) notices::Notice("领取成功"_gbk, 0);
            return true;
        case 57: {
            const std::string_view raw = bytes::Slice(body, 2, 7);
            if (events) StageEvents::LoadFlagBytes(events->ClaimBytes, raw);
            return true;
        }
        case 58: {
            const uint16_t prize = bytes::GetU16(body, 2);
            if (auto* laba = find<TDask_Laba>()) laba->StartSpin(prize);
            return true;
        }
        case 59:
            if (bytes::At(body, 2) == 0) notices::Notice("使用成功"_gbk, 0);
            return true;
        case 60:
            // The eight bytes are the little-endian bit pattern of a double, so they are bit-cast
            // and not converted as an integer.
            SetServerClock(std::bit_cast<double>(bytes::GetLE(body, 2, 8)), FrameTick);
            return true;
        default: return true;
    }
}

// Nine bytes come first, of which only byte 0 is used, as a yes or no. The member names follow in
// fields of 17 bytes, a length byte and 16 of text, so the member at index 2 is read at 9 + 17 * 2
// = 43.
StageEvents::ChampionTeam ReadChampionTeam(std::string_view record) {
    StageEvents::ChampionTeam team;
    // Only whether a password is set is kept: its bytes are skipped, never copied.
    if (record.size() < 9) throw RangeError();
    team.hasPassword = bytes::At(record, 0) != 0;
    for (size_t m = 0; m < team.members.size(); ++m) team.members[m] = LengthLedText(record, 9 + 17 * m, 16);
    return team;
}

// 9 leading bytes plus ten name fields of 17 bytes: 9 + 170 = 179.
constexpr size_t ChampionTeamBytes = 179;

// Team number 1..20 of a message; another number is a range error.
size_t ChampionTeamIndex(std::string_view body) {
    const uint8_t k = bytes::At(body, 1);
    if (k < 1 || k > 20) throw RangeError();
    return k - 1u;
}

void RefreshChampionTeams() {
    if (auto* form = find<TXan_KingForm>()) form->Refresh();
}

}  // namespace

void HandleRewardNotice(uint8_t, std::string_view body) {
    const int32_t money = bytes::GetI32(body, 1);
    const int32_t bank = bytes::GetI32(body, 5);
    notices::Notice("获得奖励金: "_gbk + std::to_string(money), 0);
    if (bank != 0) notices::Notice("钱庄获得奖励金: "_gbk + std::to_string(bank), 0);
    const auto* items = find<Tzor_ItemTable>();
    // Item entries take 3 bytes from offset 9, a u16 number and a u8 count. A body of 15 bytes
    // gives two entries, at 9 and 12; a trailing part entry is ignored, and with 9 bytes only the
    // money notices appear.
    for (size_t at = 9; at + 3 <= body.size(); at += 3) {
        const uint16_t item = bytes::GetU16(body, at);
        const uint8_t count = bytes::At(body, at + 2);
        std::string name;
        if (items) {
            if (items->GetItemRecordIndex(item) > 30000) throw RangeError();
            name = items->NameOf(item);
        }
        // The 70-byte limit covers the prefix and the name; the count is added after the cut, so a
        // long name cannot push it out.
        notices::Notice(CutGbkWhole("获得: "_gbk + name, 70) + "X" + std::to_string(count) + "个"_gbk, 0);
    }
}

// Sub-codes 97, 114, 153 and 154 map straight to a list number. 151 carries a second code at
// offset 1: outside 45..60 that code is itself the list number; inside the range RecordListStep
// handles the data first, and only 45 and 46 go on to a list.
void HandleRecordLists(uint8_t sub, std::string_view body) {
    const std::string rest = body.size() > 1 ? std::string(body.substr(1)) : std::string();
    switch (sub) {
        case 97: return ShowFeatureChoiceList(0, 1, rest);
        case 114: return ShowFeatureChoiceList(0, 15, rest);
        case 153: return ShowFeatureChoiceList(0, 19, rest);
        case 154: return ShowFeatureChoiceList(0, 46, rest);
        case 151: break;
        default: return;
    }
    const uint8_t h = body.size() > 1 ? bytes::At(body, 1) : 0;
    if (h < 45 || h > 60) return ShowFeatureChoiceList(0, h, rest);
    if (!RecordListStep(h, body)) return;
    if (h == 45) ShowFeatureChoiceList(0, 45, FieldBytes(body, 3, body.size() - 3));
    else if (h == 46) ShowFeatureChoiceList(0, 46, FieldBytes(body, 7, body.size() - 7));
}

void HandleCardMarket(uint8_t sub, std::string_view body) {
    if (sub == 105) {
        constexpr size_t Record = 37;
        auto& market = FormInstance<Trald_MonthCard_info_type>();
        // The lists are parallel, one sale per index across them, so the old ones are cleared
        // together and each record must push to all ten.
        market.ClearLists();
        for (size_t at = 1; at + Record <= body.size(); at += Record) {
            const std::string_view r = body.substr(at, Record);
            market.saleIds.push_back(bytes::GetI32(r, 0));
            market.cardPoints.push_back(bytes::GetU16(r, 4));
            market.cardDays.push_back(bytes::GetU16(r, 6));
            market.prices.push_back(bytes::GetI32(r, 8));
            market.itemCounts.push_back(bytes::GetU16(r, 12));
            market.itemNumbers.push_back(bytes::GetU16(r, 14));
            market.values.push_back(bytes::GetU16(r, 16));
            market.bytesA.push_back(bytes::At(r, 18));
            market.sellerNames.push_back(LengthLedText(r, 19, 16));
            market.bytesB.push_back(bytes::At(r, 36));
        }
        market.ShowList();
        return;
    }
    static const std::array<std::string, 5> sale = {"储值卡贩卖成功"_gbk, "帐号或密码错误"_gbk, "卡号已用过"_gbk,
                                                    "储值卡贩卖失败"_gbk, "卖卡数量超过1张"_gbk};
    static const std::array<std::string, 2> cancel = {"取消贩卖储值卡成功"_gbk, "取消贩卖储值卡失败"_gbk};
    static const std::array<std::string, 2> buy = {"购买储值卡成功"_gbk, "购买储值卡失败"_gbk};
    const std::string* texts = sub == 106 ? sale.data() : sub == 107 ? cancel.data() : buy.data();
    // The result byte is 1-based into the texts of its sub-code, five for 106 and two for the
    // others. Result 3 thus picks the third text for 106 and is a range error for 107.
    const size_t count = sub == 106 ? sale.size() : 2;
    const uint8_t result = bytes::At(body, 1);
    if (result < 1 || result > count) throw RangeError();
    notices::Notice(texts[result - 1u], 0);
}

// Sub-code 170 replaces all twenty teams, laid end to end from offset 1; 171 replaces one team and
// the other sub-codes empty one, its number at offset 1. In the full list team 3 starts at 1 + 179
// * 2 = 359, while a single team's record starts at offset 2.
void HandleChampionTeams(uint8_t sub, std::string_view body) {
    StageEvents* events = find<StageEvents>();
    if (sub == 170) {
        if (events) events->ChampionTeams = {};
        for (size_t k = 0; k < 20; ++k) {
            const auto team = ReadChampionTeam(bytes::Slice(body, 1 + ChampionTeamBytes * k, ChampionTeamBytes));
            if (events) events->ChampionTeams[k] = team;
        }
        FormInstance<TXan_KingForm>().Refresh();
        return;
    }
    const size_t k = ChampionTeamIndex(body);
    if (sub == 171) {
        const auto team = ReadChampionTeam(bytes::Slice(body, 2, ChampionTeamBytes));
        if (events) events->ChampionTeams[k] = team;
    } else if (events) {
        events->ChampionTeams[k] = {};
    }
    RefreshChampionTeams();
}

void HandleChampionPrizes(uint8_t sub, std::string_view body) {
    if (sub == 176) {
        if (auto* box = find<TXan_KingBox>()) box->Close();
        return;
    }
    StageEvents* events = find<StageEvents>();
    if (events) events->ChampionPrizes = {};
    size_t count = 0;
    // count runs over every whole entry, stored or not, since continue still takes the loop's
    // step; that is why it is capped below. An empty list clears the old prizes without showing
    // the box.
    for (size_t at = 1; at + 4 <= body.size(); at += 4, ++count) {
        if (count >= StageEvents::ChampionPrizeCapacity || !events) continue;
        const uint16_t item = bytes::GetU16(body, at);
        events->ChampionPrizes[count] = {item, bytes::GetU16(body, at + 2), ItemName(item, 20)};
    }
    // The box shows only what was stored: entries past the capacity were read and dropped.
    if (count > 0)
        FormInstance<TXan_KingBox>().ShowItems(static_cast<int32_t>(std::min(count, StageEvents::ChampionPrizeCapacity)));
}

void HandleRemainingTime(uint8_t, std::string_view body) {
    const int32_t n = bytes::GetI32(body, 1);
    // Each unit counts as 5.1 seconds: 7 gives 35.7, shown as 36 seconds. A negative count is
    // refused before the cast to unsigned, which could not hold it.
    if (n < 0) throw RangeError();
    // Nearest whole second, halves to the even one (the default rounding mode).
    const auto seconds = static_cast<uint64_t>(std::nearbyint(n * 5.1));
    notices::Notice("剩余有效时间 "_gbk + FormatDurationText(seconds), 0);
}

void HandleInlayRecords(uint8_t sub, std::string_view body) {
    if (sub == 210) {
        const uint8_t result = bytes::At(body, 1);
        const uint8_t level = bytes::At(body, 2);
        if (auto* inlay = find<TBolk_Inlay>()) inlay->ShowStrengthenResult(result, level);
        return;
    }
    auto* items = find<Tzor_ItemTable>();
    constexpr size_t Record = 47, Capacity = 500;
    for (size_t at = 1; at + Record <= body.size(); at += Record) {
        const std::string_view record = body.substr(at, Record);
        if (!items) continue;
        // A record whose leading number is already listed may still be put when the table is full;
        // only a new number at 500 entries raises the error.
        if (items->FindInlayRecord(bytes::GetU16(record, 0)) < 0 && items->sockets.size() >= Capacity)
            throw RangeError();
        items->PutInlayRecord(record);
    }
}

void HandleItemShower(uint8_t, std::string_view body) {
    auto* shower = find<TBolk_GushItemMrg>();
    if (!shower) shower = &make<TBolk_GushItemMrg>();
    shower->Feed(body.size() > 1 ? body.substr(1) : std::string_view(), FrameTick, TheShowRandom());
}

// Offset 1 picks the part. In part 1 the number 0 means no pick and one above 12 is an error; in
// part 2 a number outside 1..12 is dropped silently, before the chat line and the draw; part 3
// sets bit 0 of the own character's EventBits and keeps the other bits.
void HandleZodiacDraw(uint8_t, std::string_view body) {
    const uint8_t part = bytes::At(body, 1);
    if (part == 1) {
        const uint8_t g = bytes::At(body, 2);
        if (g > 12) throw RangeError();
        notices::Notice(g == 0 ? "签注失败或没有签注"_gbk : "签注:"_gbk + ZodiacPhrase(g), 0);
    } else if (part == 2) {
        const uint8_t g = bytes::At(body, 2);
        if (g < 1 || g > 12) return;
        notices::ChatLine("元宵生肖猜猜乐开奖了！"_gbk, 24, -1);
        FormInstance<TBolk_BallForm>().StartDraw(g);
    } else if (part == 3) {
        if (auto* men = find<Tzor_ManManager>())
            if (Tzor_Man* own = men->OwnCharacter()) own->EventBits |= 1;
    }
}

void HandleSlotSpin(uint8_t, std::string_view body) {
    const uint16_t prize = bytes::GetU16(body, 1);
    if (auto* laba = find<TDask_Laba>()) laba->StartSpin(prize);
}

void HandleBattleTopList(uint8_t, std::string_view body) {
    bytes::Cursor in(body, 1);
    const uint8_t n = in.U8();
    in.Require();
    auto* role = find<Tzor_Role>();
    for (uint8_t i = 0; i < n; ++i) {
        const uint8_t k = in.U8();
        const uint32_t value = in.U32();
        const std::string_view text = in.Text16();
        in.Require();
        // The value travels as 32 bits but is stored as 16, so a larger one is refused before the
        // cast would cut it: 65536 would become 0. Entries before a bad one stay stored.
        if (k < 1 || k > 5 || value > 65535) throw RangeError();
        if (role) role->SetBattleTopEntry(k - 1u, std::string(text), static_cast<uint16_t>(value));
    }
}
