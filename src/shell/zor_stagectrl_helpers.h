#pragma once
// What lives beside the stage controller besides its own helpers (declared in zor_stagectrl.h): the
// money-button file's records and the reigning champion's record.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>
#include "base/hook.h"

// The money-button file: 8-byte records (left, top; signed little-endian), one per button.
using MoneyButtonRecord = std::pair<int32_t, int32_t>;
std::string WriteMoneyButtonRecords(const std::vector<MoneyButtonRecord>& records);
// Whole records from the start, at most `limit`; a partial record at the end is not one.
std::vector<MoneyButtonRecord> ReadMoneyButtonRecords(std::string_view bytes, size_t limit = 2);

// The reigning champion and his organisation (incoming type 181 sub-code 35). One instance, made by the
// main window at start-up and freed at shutdown.
class Tzor_RankUnion {
public:
    static constexpr size_t ChampionNameMax = 16;
    // The statue NPC looks: by statue kind 1 and 2, and the plain statue.
    static constexpr int32_t StatueLookKind1 = 41387;
    static constexpr int32_t StatueLookKind2 = 41390;
    static constexpr int32_t PlainStatueLook = 41378;

    ~Tzor_RankUnion();

    // The body after the sub-code. Fields the body lacks read as 0 and empty.
    void ReadMessage(std::string_view body);
    // The statue NPCs' look follows the record: kind 1 or 2 gives their look, anything else puts a
    // remembered champion look back to the plain statue.
    void UpdateChampionStatue();

    int32_t orgId = 0;  // 0 or below: no champion
    int32_t championId = 0;
    uint8_t statueKind = 0;
    std::string championName;
    std::string orgName;
    int32_t statueLook = 0;  // the look last given to the statues (the banner NPCs 37 of the scene), 0 none
};
