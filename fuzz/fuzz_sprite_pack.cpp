// Sprite files as the composer reads them. The first byte picks the reader: 0 a frame pack (the second
// byte the direction; every decoded frame is then drawn through its runs), 1 role palette records, 2 item
// records (566 bytes each) for the equipment codes. Nothing may read or write outside its buffers, and a
// decoded direction must describe its pixel block exactly.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "media/role_files.h"
#include "media/sprite_buffer.h"
#include "media/sprite_cache.h"
#include "media/zor_file.h"
#include "media/zor_graph.h"
#include "support/mrg_writer.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 2 || size > (1u << 20)) return 0;
    const std::string_view body(reinterpret_cast<const char*>(data + 2), size - 2);
    switch (data[0] % 3) {
    case 0: {
        const int32_t direction = data[1] % 9, limit = data[1] & 0x80 ? 20 : 15;
        // Read from an archive entry as the composer reads it: the head first, then the direction in one read.
        auto archive = Tzor_MrgFile::FromBytes(fixtures::BuildMrg({{"role\\0001w.cp", std::string(body)}}));
        auto frames = DecodePackDirection(*archive, archive->IndexOf("role\\0001w.cp"), direction, limit);
        if (!frames) return 0;
        int64_t total = 0;
        for (int32_t k = 0; k < frames->count; ++k) total += int64_t(frames->info[size_t(k)].width) * frames->info[size_t(k)].height;
        if (total != frames->size) __builtin_trap();
        Tzor_PlainPic target(64, 48);
        for (int32_t k = 0; k < frames->count; ++k)
            DrawFrameDirect(target, -8 + k, -4 + k, frames->Frame(k), frames->palette.data(), TintTable(k % 3 ? 7 : 0),
                            k % 2 == 1, nullptr);
        return 0;
    }
    case 1: {
        std::vector<RolePalette> table;
        AppendRolePalettes(body, table);
        if (table.size() != std::min<size_t>(body.size() / RolePaletteRecordSize, MaxRolePalettes)) __builtin_trap();
        return 0;
    }
    default: {
        std::vector<std::string> records;
        for (size_t at = 0; at < body.size(); at += 566) records.emplace_back(body.substr(at, 566));
        static EquipSpriteCodes codes;
        codes.Fill(records);
        for (const std::string& r : records)
            if (r.size() > 131) codes.Lookup(uint16_t(uint8_t(r[130]) | uint8_t(r[131]) << 8), data[1]);
        return 0;
    }
    }
}
