// The item picture cache over archives made from the input: icons and ground pictures (raw 16-bit entries)
// and item pictures (JPEG) of a handful of items, spread over the main archive and two add-on archives, all
// held in memory. Every item is drawn as an icon, a held icon, an item picture and a ground item with its
// shadows, in caches small enough that slots are taken over by other items.
//
// Input: one flag byte (atlas, cache sizes, RGB555), then chunks split by "\xFFQL\xFF"; a chunk is one
// byte naming the entry (kind, item, archive), then the entry's bytes.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "media/zor_db.h"
#include "media/zor_db_itempic.h"
#include "media/zor_file.h"
#include "media/zor_graph.h"
#include "platform/surface.h"
#include "support/mrg_writer.h"

namespace {

constexpr int ItemCount = 8;

void Check(bool ok) {
    if (!ok) __builtin_trap();
}

std::string Named(const char* prefix, int number) {
    char name[16];
    std::snprintf(name, sizeof name, "%s%.5d", prefix, number);
    return name;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1) return 0;
    static const bool once = [] {
        SceneFramePic.SetSize(50, 40);
        MakeSharedIconSurface();
        ItemPictureSource = [](uint16_t item) { return ItemPictureRecord{item, Named("dm", item)}; };
        return true;
    }();
    (void)once;
    const uint8_t flags = data[0];
    std::string_view rest(reinterpret_cast<const char*>(data + 1), size - 1);

    std::vector<fixtures::MrgEntry> archives[3];
    std::vector<std::string> taken;
    static constexpr std::string_view Separator = "\xFFQL\xFF";
    for (int n = 0; n < 24; ++n) {
        const size_t at = rest.find(Separator);
        const std::string_view chunk = rest.substr(0, at);
        if (!chunk.empty()) {
            const auto h = static_cast<uint8_t>(chunk[0]);
            static const char* const Kinds[3] = {"bm", "jg", "dm"};
            const std::string name = Named(Kinds[h % 3], 1 + (h >> 2) % ItemCount);
            const int archive = (h >> 5) % 3;
            bool seen = false;
            for (const auto& t : taken) seen |= t == name + char('0' + archive);
            if (!seen) {
                taken.push_back(name + char('0' + archive));
                archives[archive].push_back({name, std::string(chunk.substr(1))});
            }
        }
        if (at == std::string_view::npos) break;
        rest.remove_prefix(at + Separator.size());
    }
    // The main archive, the first add-on and the third (searched first of the three).
    Tzor_DXSurItemDB::Archives open;
    for (int k = 0; k < 3; ++k) open[k == 2 ? 3 : k] = Tzor_MrgFile::FromBytes(fixtures::BuildMrg(std::move(archives[k])));

    IconCacheSize = 1 + (flags >> 1) % 4;
    GroundCacheSize = 1 + (flags >> 3) % 4;
    Rgb555Display = (flags & 0x20) != 0;
    Tzor_DXSurItemDB cache((flags & 1) != 0);
    cache.OpenArchives(std::move(open));

    platform::Surface target(44, 38);
    Tzor_PlainPic picture(120, 120);
    Tzor_PlainPic wrongSize(119, 120);
    for (int round = 0; round < 2; ++round) {
        for (uint16_t item = 0; item <= ItemCount; ++item) {
            const int32_t x = item * 7 - 20, y = item * 5 - 18;
            cache.DrawItemIcon(target, x, y, item, (item + round) % 2 == 0);
            cache.CopyIconToSurface(item);
            cache.DrawHeldIcon(target, x, y, -3, -25, round == 1);
            cache.DrawItemPicture(target, x * 3, y * 3, item);
            cache.LoadItemPictureInto(item, picture);
            Check(!cache.LoadItemPictureInto(item, wrongSize));
            cache.DrawPicRectToBack(target, x, y, picture, {x, y, x + 60, y + 50});
            cache.DrawGroundItem(x + 3, y + 3, x, y, item);
            cache.DrawGroundItemSmall(x + 3, y + 3, y, x, item);
            cache.DrawGroundItemShadow(x, y, item, 1 + (item + round) % 2);
            Check(cache.IconNext() >= 0 && cache.IconNext() < IconCacheSize);
            Check(cache.GroundNext() >= 0 && cache.GroundNext() < GroundCacheSize);
        }
    }
    Rgb555Display = false;
    return 0;
}
