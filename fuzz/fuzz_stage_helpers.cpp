// The readers beside the stage controller, on any bytes. The first byte picks one: 0 the money-button
// file, 1 the champion record's body, 2 a run of title-hidden ids, 3 the raw event entries and flag
// sets. Each reads only what is there and keeps its caps.
#include <cstddef>
#include <cstdint>
#include <string>

#include "base/global.h"
#include "features/events/stage_events.h"
#include "handlers/routing.h"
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
            // The title-hidden ids arrive as message 169/208; a full list refuses the message.
            const std::string ids = std::string(1, static_cast<char>(208)) + std::string(rest);
            DispatchGuarded(169, ids);
            DispatchGuarded(169, ids);
            StageEvents& events = the<StageEvents>();
            if (events.IdCount < 0 || static_cast<size_t>(events.IdCount) > StageEvents::IdListCapacity) __builtin_trap();
            for (int32_t i = 0; i < events.IdCount; ++i)
                if (stage->IsTitleHidden(events.IdList[static_cast<size_t>(i)]) != true) __builtin_trap();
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
