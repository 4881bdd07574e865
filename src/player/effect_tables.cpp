/*
 * Reads three start-up tables from counted binary files and runs the list of timed effects that
 * refer to one of them. The loaders read a whole file and pass its image through one shared record
 * walker, which checks the count before a record is read. Effect records then have their list
 * texts parsed into code and value pairs, which the use conditions are tested against. Active
 * effects sit in numbered slots that hold plain pointers into the effect table, so that table must
 * not be reloaded while a slot still refers to it. Adding or removing an effect changes the slots,
 * and Tick runs their time down.
 */
#include "player/effect_tables.h"
#include "player/zor_role.h"

#include <algorithm>

#include "base/bytes.h"
#include "base/filelog.h"
#include "base/gbk.h"
#include "base/global.h"
#include "base/notices.h"
#include "base/nowms.h"
#include "base/texthelpers.h"
#include "platform/files.h"
#include "platform/msgbox.h"
#include "text/display.h"

namespace {

// The position in this array is the effect code, so the order must not change: CheckCondition
// relies on CheckPlayTime being 27 and CheckPlayTimeLowTo being 28.
const char* const EffectNames[TEffectTBManager::NameCount] = {
    "nil", "NewKuangBaoDan", "SuperKuangBaoDan", "NewTieJiaDan", "SuperTieJiaDan", "AddMaxLife", "AddNowLife",
    "ChangeBody", "AddFightExpRate", "AddPotentRate", "JinGeTieMa", "LiuYangZhengQi", "ChangeTrainWuGongState",
    "AddTrainWuGongExp", "ResistCondition", "OddsResistLv", "OddsResistValue", "ReliefDamageValue",
    "ReliefDamageRate", "ReliefDamageMaxValue", "KaiTypeAddDefendValue", "KaiTypeAddAttackValue",
    "Wugon_HuaXueValue", "Wugon_HuaXueRate", "Wugon_HuaneiValue", "Wugon_HuaneiRate", "CheckMaxLife",
    "CheckPlayTime", "CheckPlayTimeLowTo",
};

// The records of a counted file image, each handed to `read` as a cursor over its bytes. A count that
// the image does not hold refuses every record: the caller's table stays empty.
template <class Read> void ForEachCountedRecord(std::string_view data, size_t size, const char* what, Read read) {
    bytes::Cursor in(data);
    const int32_t n = in.I32();
    // The product is taken in 64 bits so that a huge count cannot wrap and pass. With 16-byte
    // records, a count of 3 needs 48 bytes after the count field; bytes beyond those are ignored.
    if (in.Overrun() || n < 0 || static_cast<uint64_t>(n) * size > in.Remaining()) {
        std::string line(what);
        line.append(": the record count does not match the file; records refused");
        LogError(line);
        return;
    }
    for (int32_t i = 0; i < n; ++i) {
        // Each record gets its own cursor of exactly `size` bytes, so a reader that uses fewer
        // fields than the record holds cannot shift the records after it.
        bytes::Cursor record(in.Bytes(size));
        read(record);
    }
}

// A length byte and its text inside a fixed field; a length beyond the field is cut to it.
std::string FieldText(bytes::Cursor& in, size_t width) {
    std::string_view field = in.Bytes(width);
    if (field.empty()) return {};
    // The length byte takes one place of the field, so a 66-byte field holds at most 65
    // characters. A length byte of 200 there is cut to 65.
    const size_t n = std::min<size_t>(static_cast<uint8_t>(field[0]), width - 1);
    return std::string(field.substr(1, n));
}

bool ReadFile(const std::filesystem::path& file, std::string& data) {
    return platform::ReadWholeFile(file, data);
}

// The decimal value of the text; 0 when it is not a whole decimal number in range.
int32_t DecimalOrZero(std::string_view s) {
    if (s.empty()) return 0;
    bool negative = false;
    if (s[0] == '-' || s[0] == '+') {
        negative = s[0] == '-';
        s.remove_prefix(1);
    }
    // Ten digits at most keep the sum far inside 64 bits; the range test below then decides.
    // "2147483647" is accepted, "2147483648" gives 0, and so does an eleven-digit text with
    // leading zeros.
    if (s.empty() || s.size() > 10) return 0;
    int64_t v = 0;
    for (char c : s) {
        if (c < '0' || c > '9') return 0;
        v = v * 10 + (c - '0');
    }
    if (negative) v = -v;
    if (v < INT32_MIN || v > INT32_MAX) return 0;
    return static_cast<int32_t>(v);
}

}  // namespace

// Parsing must follow reading, because freshly read records have pair counts of 0 and
// CheckConditions would let them all pass. When the file cannot be read, the earlier records stay
// in place.
bool TEffectTBManager::LoadFromFile(const std::filesystem::path& file) {
    std::string data;
    if (!ReadFile(file, data)) return false;
    ReadRecords(data);
    ParseEffectLists();
    return true;
}

void TEffectTBManager::ReadRecords(std::string_view data) {
    records.clear();
    // The fields read or skipped here make up 1681 of the record's 1957 bytes; the other 276 are
    // left unread. The skips of 66 and 5 bytes keep the later texts aligned.
    ForEachCountedRecord(data, EffectTableRecord::Size, "dat\\Effect.dat", [&](bytes::Cursor& in) {
        EffectTableRecord r;
        r.number = in.I32();
        r.kind = in.I32();
        r.listName = FieldText(in, 66);
        r.messageName = FieldText(in, 256);
        in.Skip(66);
        r.addedText = FieldText(in, 256);
        r.lists[0] = FieldText(in, 256);
        in.Skip(5);
        for (size_t k = 1; k < 4; ++k) r.lists[k] = FieldText(in, 256);
        records.push_back(std::move(r));
    });
    count = static_cast<int32_t>(records.size());
}

// An unknown name and "nil" both give 0, which CheckCondition refuses, so a misspelt condition
// blocks the use of the item.
int32_t TEffectTBManager::CodeOfEffectName(std::string_view name) {
    int32_t code = 0;
    for (int32_t i = 0; i < NameCount; ++i)
        if (name == EffectNames[i]) code = i;
    return code;
}

// Tokens are numbered from 1, and the first empty one ends the list. "CheckPlayTime:10;AddMaxLife"
// gives the pairs (27, 10) and (5, 0), since a missing value counts as 0. Entries after the eighth
// are dropped.
int32_t TEffectTBManager::ParseList(std::string_view text, std::array<EffectListPair, 8>& pairs) {
    int32_t n = 0;
    while (n < 8) {
        const std::string field = GetToken(text, n + 1, ';');
        const std::string_view entry = field;
        if (entry.empty()) break;
        const size_t colon = entry.find(':');
        std::string_view name = entry.substr(0, colon);
        std::string_view value = colon == std::string_view::npos ? std::string_view{} : entry.substr(colon + 1);
        pairs[static_cast<size_t>(n)] = {CodeOfEffectName(name) & 0x7F, DecimalOrZero(value)};
        ++n;
    }
    return n;
}

void TEffectTBManager::ParseEffectLists() {
    for (EffectTableRecord& r : records)
        for (size_t k = 0; k < 4; ++k) {
            r.pairs[k] = {};
            r.pairCount[k] = ParseList(r.lists[k], r.pairs[k]);
        }
}

const EffectTableRecord* TEffectTBManager::FindEffect(int32_t number) const {
    for (const EffectTableRecord& r : records)
        if (r.number == number) return &r;
    return nullptr;
}

bool TDayLoginItemTBManager::LoadFromFile(const std::filesystem::path& file) {
    std::string data;
    if (!ReadFile(file, data)) {
        platform::ShowMessageBox("DayLoginItem.Dat Not Found", "", platform::MessageButtons::Ok);
        return false;
    }
    ReadRecords(data);
    return true;
}

void TDayLoginItemTBManager::ReadRecords(std::string_view data) {
    records.clear();
    maxKey = 0;
    ForEachCountedRecord(data, DayLoginItemRecord::Size, "dat\\DayLoginItem.dat", [&](bytes::Cursor& in) {
        DayLoginItemRecord r;
        r.dayKey = in.I32();
        for (size_t i = 0; i < 3; ++i) {
            r.items[i] = in.U16();
            r.counts[i] = in.U16();
        }
        // maxKey starts from 0, so an empty or refused file leaves it at 0.
        maxKey = std::max(maxKey, r.dayKey);
        records.push_back(r);
    });
}

const DayLoginItemRecord* TDayLoginItemTBManager::FindByKey(int32_t dayKey) const {
    if (dayKey == 0) return nullptr;
    for (const DayLoginItemRecord& r : records)
        if (r.dayKey == dayKey) return &r;
    return nullptr;
}

bool TPlugIn_Common::LoadFromFile(const std::filesystem::path& file) {
    // Cleared before the read, so a missing file also drops the points of an earlier load.
    records.clear();
    std::string data;
    if (!ReadFile(file, data)) {
        platform::ShowMessageBox("PlugIn_MoveMap.dat Not Found", "", platform::MessageButtons::Ok);
        return false;
    }
    ReadRecords(data);
    return true;
}

void TPlugIn_Common::ReadRecords(std::string_view data) {
    records.clear();
    ForEachCountedRecord(data, MoveMapPointRecord::Size, "Dat\\PlugIn_MoveMap.dat", [&](bytes::Cursor& in) {
        MoveMapPointRecord r;
        r.groupFlag = in.U8();
        in.Skip(4);  // the file's index is not used: the assistant numbers the points itself
        // The index is the position in the vector, starting at 0, and must be taken before the
        // record is pushed.
        r.index = static_cast<int32_t>(records.size());
        // Shown as the display script has it (traditional Big5 outside a simplified system).
        r.name = ToDisplayText(FieldText(in, 256)).substr(0, 255);
        r.scene = in.I32();
        r.x = in.I32();
        r.y = in.I32();
        records.push_back(std::move(r));
    });
}

// ---- timed effects ----

void TEffectOperator::Clear() {
    record_ = nullptr;
    filled = 0;
    state_ = {};
}

// The lookup can still find nothing. The slot is then active without a record: it runs down as
// usual, but FindByKind passes over it.
void TEffectOperator::Assign(int32_t effectNumber, uint8_t kind, const EffectTableRecord* record, int64_t remainingMs,
                             const std::array<int32_t, 3>& further) {
    if (!record)
        if (auto* table = find<TEffectTBManager>()) record = table->FindEffect(effectNumber);
    record_ = record;
    state_.effectNumber = effectNumber;
    state_.kind = kind;
    state_.remainingMs = remainingMs;
    state_.further = further;
    filled = 1;
}

TEffectManager::TEffectManager() {
    for (int32_t i = 0; i <= Slots; ++i) slots_[static_cast<size_t>(i)] = TEffectOperator(i);
    Reset();
}

void TEffectManager::Reset() {
    count_ = 0;
    for (TEffectOperator& s : slots_) s.Clear();
}

// Any index from 1 to 50 gives a slot, even one that is free or lies beyond count_.
TEffectOperator* TEffectManager::GetSlot(int32_t index) {
    return index >= 1 && index <= Slots ? &slots_[static_cast<size_t>(index)] : nullptr;
}

TEffectOperator* TEffectManager::FindEffect(int32_t effectNumber) {
    if (effectNumber == 0) return nullptr;
    for (int32_t i = 1; i <= count_; ++i)
        if (slots_[static_cast<size_t>(i)].GetEffectNumber() == effectNumber) return &slots_[static_cast<size_t>(i)];
    return nullptr;
}

// The kind compared is the one in the table record, not the kind byte stored in the slot's state.
TEffectOperator* TEffectManager::FindByKind(int32_t kind) {
    if (kind == 0) return nullptr;
    for (int32_t i = 1; i <= count_; ++i) {
        TEffectOperator& s = slots_[static_cast<size_t>(i)];
        if (s.GetEffectNumber() > 0 && s.GetRecord() && s.GetRecord()->kind == kind) return &s;
    }
    return nullptr;
}

// An effect that is already active is overwritten in its own slot, so its time restarts and no
// duplicate appears. Otherwise the first free slot is used, and only then does count_ grow. count_
// is thus the highest slot used since the last Reset, not the number of active effects.
int32_t TEffectManager::AddEffect(int32_t effectNumber, uint8_t kind, const EffectTableRecord* record,
                                  int64_t remainingMs, const std::array<int32_t, 3>& further) {
    if (effectNumber == 0) return 0;
    TEffectOperator* slot = FindEffect(effectNumber);
    for (int32_t i = 1; !slot && i <= count_; ++i)
        if (slots_[static_cast<size_t>(i)].GetEffectNumber() == 0) slot = &slots_[static_cast<size_t>(i)];
    if (!slot) {
        if (count_ >= Slots) return 0;
        slot = &slots_[static_cast<size_t>(++count_)];
    }
    // Assign does not touch valueA, valueB and valueC, so without this they would carry over from
    // the slot's previous effect.
    slot->Clear();
    slot->Assign(effectNumber, kind, record, remainingMs, further);
    return slot->GetSlotIndex();
}

bool TEffectManager::RemoveEffect(int32_t effectNumber) {
    TEffectOperator* slot = FindEffect(effectNumber);
    if (!slot) return false;
    slot->Clear();
    return true;
}

void TEffectManager::Tick() { Tick(NowMs()); }

void TEffectManager::Tick(int64_t now) {
    if (count_ <= 0) return;
    // One call takes off 1000 ms however long the gap was, and the next interval is counted from
    // this call.
    if (now - lastTick_ < 1000) return;
    lastTick_ = now;
    // The walk stops at the first free slot: the effects behind it wait until a new effect fills it
    // (the server's end-of-effect message still ends them on time).
    for (int32_t i = 1; i <= count_; ++i) {
        TEffectOperator& s = slots_[static_cast<size_t>(i)];
        if (s.GetEffectNumber() == 0) break;
        // An effect with 2500 ms left goes to 1500, then 500, and is freed on the third pass. The
        // walk goes on behind a slot freed in this pass; the next pass stops there.
        s.state_.remainingMs -= 1000;
        if (s.state_.remainingMs <= 0) s.Clear();
    }
}

// Both tests include the limit: 10 hours are 480 units, and exactly 480 passes either one. The
// 64-bit cast keeps a large hour value from overflowing.
bool HasPlayTimeAtLeast(int64_t onlineUnits, int32_t hours) { return onlineUnits >= static_cast<int64_t>(hours) * 48; }
bool HasPlayTimeAtMost(int64_t onlineUnits, int32_t hours) { return static_cast<int64_t>(hours) * 48 >= onlineUnits; }

// Only the first of the four lists holds use conditions. They are tested in order, and the first
// failure ends the test, so at most one notice appears. A null record or an empty list allows the
// use.
bool TEffectManager::CheckConditions(const EffectTableRecord* record) const {
    if (!record) return true;
    for (int32_t i = 0; i < std::min(record->pairCount[0], 8); ++i)
        if (!CheckCondition(record->pairs[0][static_cast<size_t>(i)])) return false;
    return true;
}

bool TEffectManager::CheckCondition(const EffectListPair& pair) const {
    const int32_t code = pair.code & 0xFF;
    // The role's online record counts 75-second ke, 48 to the hour.
    const auto* role = find<Tzor_Role>();
    const int64_t online = role ? role->OnlineKe() : 0;
    switch (code) {
        case 0: return false;
        case 27:
            if (pair.value <= 0 || HasPlayTimeAtLeast(online, pair.value)) return true;
            break;
        case 28:
            if (pair.value <= 0 || HasPlayTimeAtMost(online, pair.value)) return true;
            break;
        // Codes other than 0, 27 and 28 are not tested here and do not block the use.
        default: return true;
    }
    ShowPlayTimeRefusal(code, pair.value);
    return false;
}

void TEffectManager::ShowPlayTimeRefusal(int32_t code, int32_t hours) const {
    if (code != 27 && code != 28) return;
    if (hours <= 0) {
        notices::Notice(code == 27 ? "上线时间不足"_gbk : "上线时间过高"_gbk);
        return;
    }
    const std::string n = std::to_string(hours);
    notices::Notice(code == 27 ? "上线时间不足，需要"_gbk + n + "小时"_gbk : "上线时间高于"_gbk + n + "小时,不可使用"_gbk);
}

// The whole flag word is replaced, so bits set earlier are lost unless value repeats them. An even
// kind changes nothing.
void TEffectManager::SetEffectFlags(uint8_t kind, int32_t value) {
    if (!(kind & 1)) return;
    if (auto* role = find<Tzor_Role>()) role->effectFlags = value;
}

bool TEffectManager::TestEffectFlag(uint8_t kind, int32_t bit) const {
    const auto* role = find<Tzor_Role>();
    if (!(kind & 1) || !role || bit < 0 || bit > 31) return false;
    // The shift is done on the unsigned value, so bit 31 reads correctly when the word is
    // negative.
    return (static_cast<uint32_t>(role->effectFlags) >> bit & 1u) != 0;
}
