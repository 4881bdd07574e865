// Dat\SuitStone.dat over any file bytes, then the stone strengthening that reads its records: every
// record kept is offered to the strengthening page at levels 0..20 and its level lines are built.
// Nothing reads past a record, whatever its maximum level or bonus kind.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

#include "base/bytes.h"
#include "base/errors.h"
#include "base/global.h"
#include "featurewin/bolk_inlay.h"
#include "itemwin/dask_grid.h"
#include "player/zor_items.h"

namespace {
void Check(bool ok) {
    if (!ok) __builtin_trap();
}

std::filesystem::path Root() {
    static const std::filesystem::path root =
        std::filesystem::temp_directory_path() / ("ql-fuzz-suitstones-" + std::to_string(::getpid()));
    return root;
}
}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    std::filesystem::create_directories(Root() / "dat");
    make<Tzor_ItemTable>();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    {
        std::ofstream out(Root() / "dat" / "SuitStone.dat", std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    Tzor_ItemTable& items = the<Tzor_ItemTable>();
    static TBolk_Inlay inlay(4);
    try {
        items.LoadSuitStones(Root());
        Check(items.suitStones.size() <= 100);
        for (const std::string& record : items.suitStones) {
            Check(record.size() == 65);
            const uint16_t item = bytes::GetU16(record, 0);
            for (uint16_t level = 0; level <= 20; ++level) {
                inlay.AcceptItem(item, level);
                inlay.UpdateLevelTexts(level);
                *inlay.itemCell->CellAt(0, 0) = {item, level, 1, 0, 1, 1, 2};
                inlay.ShowStrengthenResult(static_cast<uint8_t>(level % 2), static_cast<uint8_t>(level));
            }
        }
    } catch (const ClientError&) {
    }
    return 0;
}
