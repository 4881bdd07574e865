// The readers beside the stage controller, on any bytes. The first byte picks one: 0 the money-button
// file, 1 the champion record's body, 2 a run of title-hidden ids, 3 the raw event entries and flag
// sets. Each reads only what is there and keeps its caps.
#include <cstddef>
#include <cstdint>
#include <string>

#include "base/global.h"
#include "features/events/stage_events.h"
#include "net/zor_comm.h"
#include "shell/zor_stagectrl.h"
#include "shell/zor_stagectrl_helpers.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    const std::string_view rest(reinterpret_cast<const char*>(data) + 1, size - 1);
    switch (data[0] % 4) {
        case 0: {
            auto records = ReadMoneyButtonRecords(rest);
            if (records.size() > 2 || records.size() > rest.size() / 8) __builtin_trap();
            if (ReadMoneyButtonRecords(WriteMoneyButtonRecords(records)) != records) __builtin_trap();
            break;
        }
        case 1: {
            Tzor_RankUnion rank;
            rank.ReadMessage(rest);
            if (rank.championName.size() > Tzor_RankUnion::ChampionNameMax) __builtin_trap();
            break;
        }
        default: {
            // A controller needs a transport; without sockets it never connects.
            Made<Tzor_Commute> commute;
            Made<Tzor_StageCtrl> stage;
            stage->AddTitleHiddenIds(rest);
            stage->AddTitleHiddenIds(rest);
            if (stage->titleHiddenIds.size() > Tzor_StageCtrl::TitleHiddenCapacity) __builtin_trap();
            StageEvents& events = the<StageEvents>();
            events.SetEventEntries(rest);
            StageEvents::LoadFlagBytes(events.cardFlags, rest);
            for (size_t i = 0; i + 1 < rest.size() && i < 64; i += 2) {
                const auto n = static_cast<uint16_t>(static_cast<uint8_t>(rest[i]) | static_cast<uint8_t>(rest[i + 1]) << 8);
                events.SetCardFlag(n, i % 4 == 0);
                events.TestSetBonusFlag(n);
                events.SetEventFlag(n, true);
            }
            break;
        }
    }
    return 0;
}
