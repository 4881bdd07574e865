#include "player/effect_tables.h"

#include <algorithm>

#include "base/bytes.h"
#include "base/filelog.h"
#include "platform/files.h"

namespace {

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
    if (in.Overrun() || n < 0 || static_cast<uint64_t>(n) * size > in.Remaining()) {
        LogError(std::string(what) + ": the record count does not match the file; records refused");
        return;
    }
    for (int32_t i = 0; i < n; ++i) {
        bytes::Cursor record(in.Bytes(size));
        read(record);
    }
}

// A length byte and its text inside a fixed field; a length beyond the field is cut to it.
std::string FieldText(bytes::Cursor& in, size_t width) {
    std::string_view field = in.Bytes(width);
    if (field.empty()) return {};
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

bool TEffectTBManager::LoadFromFile(const std::filesystem::path& file) {
    std::string data;
    if (!ReadFile(file, data)) return false;
    ReadRecords(data);
    ParseEffectLists();
    return true;
}

void TEffectTBManager::ReadRecords(std::string_view data) {
    records.clear();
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

int32_t TEffectTBManager::CodeOfEffectName(std::string_view name) {
    int32_t code = 0;
    for (int32_t i = 0; i < NameCount; ++i)
        if (name == EffectNames[i]) code = i;
    return code;
}

int32_t TEffectTBManager::ParseList(std::string_view text, std::array<EffectListPair, 8>& pairs) {
    int32_t n = 0;
    while (n < 8 && !text.empty()) {
        const size_t semi = text.find(';');
        std::string_view entry = text.substr(0, semi);
        text = semi == std::string_view::npos ? std::string_view{} : text.substr(semi + 1);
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
        LogError("DayLoginItem.Dat Not Found");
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
    records.clear();
    std::string data;
    if (!ReadFile(file, data)) {
        LogError("PlugIn_MoveMap.dat Not Found");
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
        r.index = static_cast<int32_t>(records.size());
        r.name = FieldText(in, 256);
        r.scene = in.I32();
        r.x = in.I32();
        r.y = in.I32();
        records.push_back(std::move(r));
    });
}

void TEffectSpecial_RecoverConditionManager::AddCondition(int32_t group, int32_t key) {
    if (group <= 0 || group > 0xFFFF) return;
    auto it = std::find_if(conditions.begin(), conditions.end(), [&](const auto& c) { return c.group == group; });
    if (it == conditions.end()) {
        conditions.push_back({static_cast<uint16_t>(group), 0, {}});
        it = conditions.end() - 1;
    }
    if (std::find(it->keys.begin(), it->keys.end(), key) != it->keys.end()) return;
    ++it->keyCount;
    it->keys.push_back(key);
}

const TEffectSpecial_RecoverCondition* TEffectSpecial_RecoverConditionManager::FindCondition(int32_t group,
                                                                                            int32_t key) const {
    if (group <= 0 || conditions.empty()) return nullptr;
    const TEffectSpecial_RecoverCondition* last = nullptr;
    for (const auto& c : conditions) {
        if (c.group != group) continue;
        if (key == 0) {
            last = &c;
            continue;
        }
        if (c.keys.empty()) return nullptr;
        if (std::find(c.keys.begin(), c.keys.end(), key) != c.keys.end()) return &c;
    }
    return last;
}

void TEffectSpecial_RecoverConditionManager::FillDefaults() {
    conditions.clear();
    for (int32_t key : {5, 15, 8, 2, 6, 3, 10, 26}) AddCondition(1, key);
}
