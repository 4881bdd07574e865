// UI pictures as the UI picture cache reads them: each input chunk becomes one entry of a UI archive held
// in memory, either a plain one (int32 W, H, S header and pixels) or one of the two run-length archives.
// Every picture is then drawn whole, in part, stretched and into a picture, through the surface and the
// straight-from-the-pool paths, over frames with a pool small enough to force compaction.
//
// Input: one flag byte (video tier, RGB555, pool size), then chunks split by "\xFFQL\xFF"; a chunk is
// one byte of where and how to draw it, then the entry's bytes.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "media/zor_db.h"
#include "media/zor_db_cachepic.h"
#include "media/zor_file.h"
#include "media/zor_graph.h"
#include "platform/surface.h"
#include "support/mrg_writer.h"

namespace {

void Check(bool ok) {
    if (!ok) __builtin_trap();
}

std::vector<std::string_view> Chunks(std::string_view rest) {
    static constexpr std::string_view Separator = "\xFFQL\xFF";
    std::vector<std::string_view> out;
    while (out.size() < 24) {
        const size_t at = rest.find(Separator);
        out.push_back(rest.substr(0, at));
        if (at == std::string_view::npos) break;
        rest.remove_prefix(at + Separator.size());
    }
    return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1) return 0;
    const uint8_t flags = data[0];
    const std::string_view rest(reinterpret_cast<const char*>(data + 1), size - 1);

    // Plain pictures go to archives 0, 6 and 14, run-length ones to 12 and 13.
    static constexpr int Homes[6] = {0, 12, 6, 13, 14, 12};
    std::vector<fixtures::MrgEntry> entries[Tzor_CachePicDB::UiArchiveCount];
    std::vector<uint8_t> how;
    std::vector<std::string> names;
    for (std::string_view chunk : Chunks(rest)) {
        if (chunk.empty()) continue;
        const auto h = static_cast<uint8_t>(chunk[0]);
        const std::string name = "p" + std::to_string(names.size());
        entries[Homes[(h & 1) + (h >> 6) * 2 % 6]].push_back({name, std::string(chunk.substr(1))});
        how.push_back(h);
        names.push_back(name);
    }
    Tzor_CachePicDB::UiArchives archives;
    for (int k = 0; k < Tzor_CachePicDB::UiArchiveCount; ++k)
        if (!entries[k].empty()) archives[k] = Tzor_MrgFile::FromBytes(fixtures::BuildMrg(std::move(entries[k])));

    PixelBudget = 64 << ((flags >> 3) & 7);  // 64 .. 8,192 pixels
    Rgb555Display = (flags & 4) != 0;
    Tzor_CachePicDB cache(std::move(archives), {});
    cache.SetVideoTier(flags & 3);
    // A small surface budget too, so surfaces are released and drawing falls back to the pool.
    cache.SurfaceBudget = cache.SurfaceBudget >> 10;

    platform::Surface target(48, 40);
    Tzor_PlainPic picture(33, 21);
    for (int32_t y = 0; y < picture.Height; ++y) std::fill_n(picture.Row(y), picture.Width, uint16_t(0));

    for (int frame = 0; frame < 3; ++frame) {
        for (size_t i = 0; i < names.size(); ++i) {
            const int32_t pic = cache.FindPic(names[i]);
            Check(pic >= 0 && pic < cache.PictureCount());
            const uint8_t h = how[i];
            const int32_t x = (h >> 1 & 7) * 9 - 30, y = (h >> 4 & 7) * 8 - 24;
            const bool keyed = (h & 0x80) != 0;
            if ((frame + i) % 3 == 0 || frame == 0) cache.DrawPic(pic, target, x, y, keyed);
            cache.DrawPicRect(pic, target, x, y, {x / 3, y / 3, x + 17, y + 13}, keyed);
            cache.DrawPicScaled(pic, target, {x, y, x + 5 + h % 60, y + 3 + h % 45}, {h % 5, h % 7, 3 + h % 11, 2 + h % 9},
                                keyed);
            cache.DrawPicToPic(pic, picture, x, y, keyed);
            cache.DrawPicRectToPic(pic, picture, y, x, {-2, -1, 40, 30}, !keyed);
            cache.GetPixel(pic, x + 30, y + 24);
            cache.IsOpaqueAt(pic, h, h / 2);
            if (cache.IsLoaded(pic)) Check(cache.PoolPixels(pic) != nullptr && cache.SlotOf(pic) >= 0);
        }
        Check(cache.PoolBytes() >= 0 && cache.PoolBytes() <= int64_t(PixelBudget) * 2);
        Check(cache.SurfaceBytes() >= 0);
        cache.Upkeep();
        cache.Upkeep();
    }
    cache.CompactPool();
    Rgb555Display = false;
    return 0;
}
