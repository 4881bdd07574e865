// The item, NPC and start-up tables over any file bytes: the first byte picks the reader, the rest is
// the file. Counts and lengths that do not fit the tables are refused; nothing reads or writes outside.
#include <cstddef>
#include <cstdint>
#include <string>

#include "base/errors.h"
#include "player/effect_tables.h"
#include "player/npc_data.h"
#include "player/zor_items.h"

namespace {
void Check(bool ok) {
    if (!ok) __builtin_trap();
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1) return 0;
    // An input of one byte gives an empty file, which the chosen reader must also handle.
    const std::string bytes(reinterpret_cast<const char*>(data + 1), size - 1);
    try {
        switch (data[0] % 4) {
            case 0: {
                // The table is static, so each input loads into the object that earlier inputs
                // used; the effect, day and point tables below start fresh.
                static Tzor_ItemTable table;
                // The second image is the first half of the same bytes, so 9 bytes give images of
                // 9 and 4.
                table.LoadItemImages({{"Item3", bytes}, {"Item4", bytes.substr(0, bytes.size() / 2)}}, 0x6C1D93A5);
                table.BuildIndex();
                Check(table.count >= 3 && table.count < ItemTableRows);
                (void)table.FindItemByName(bytes.substr(0, 8));
                break;
            }
            case 1: {
                static Tzor_NpcData npcs;
                npcs.ReadNpcFile(bytes, 1, 0x3F8E2B71);
                // The second file starts a third of the way in: 10 bytes skip 3 and leave 7. The
                // offset never passes the end, even for an empty input.
                npcs.ReadNpcFile(bytes.substr(bytes.size() / 3), 2, 0x3F8E2B71);
                npcs.MergeNpc4IntoNpc3();
                npcs.BuildIndex();
                Check(npcs.count < NpcTableRows);
                (void)npcs.FindNpcDataIndex(bytes.empty() ? 0 : static_cast<uint8_t>(bytes[0]));
                break;
            }
            case 2: {
                TEffectTBManager effects;
                effects.ReadRecords(bytes);
                effects.ParseEffectLists();
                for (const EffectTableRecord& r : effects.records)
                    for (int32_t n : r.pairCount) Check(n >= 0 && n <= 8);
                break;
            }
            // Only remainder 3 lands here. Both readers take the same bytes, and a ClientError
            // from the first skips the second.
            default: {
                TDayLoginItemTBManager days;
                days.ReadRecords(bytes);
                TPlugIn_Common points;
                points.ReadRecords(bytes);
                break;
            }
        }
    } catch (const ClientError&) {
    }
    return 0;
}
