// The teleport action's pictures in our own artwork: the casting ring (pic\KongFu3.mrg "179"), the near
// release (pic\KongFu.mrg "002") and the far release (pic\KongFu4.mrg "242"), added to the effect
// archives the martial-arts step wrote (which calls this once they exist).
#include <cstdint>
#include <vector>

#include "datakit.h"
#include "support/picture_writer.h"

namespace {

// A ring of light `size` pixels across on a transparent ground (index 0), two colours deep.
std::string TaRing(int32_t size, uint16_t outer, uint16_t inner) {
    const std::vector<uint16_t> palette{0, outer, inner};
    std::vector<uint8_t> dots(static_cast<size_t>(size * size), 0);
    const int32_t c = size / 2, r2 = c * c;
    for (int32_t y = 0; y < size; ++y)
        for (int32_t x = 0; x < size; ++x) {
            const int32_t d = (x - c) * (x - c) + (y - c) * (y - c);
            if (d <= r2 && d >= r2 / 2) dots[static_cast<size_t>(y * size + x)] = d >= r2 * 3 / 4 ? 1 : 2;
        }
    return fixtures::RlePictureEntry(size, size, -c, -c, palette, dots);
}

// Adds the entry to the archive unless it already holds that name.
void TaAdd(const datakit::Folders& f, const char* archive, const char* name, std::string picture) {
    const auto path = f.data / "pic" / archive;
    std::vector<fixtures::MrgEntry> entries = datakit::ReadArchiveEntries(path);
    for (const fixtures::MrgEntry& e : entries)
        if (e.name == name) return;
    entries.push_back({name, std::move(picture)});
    datakit::WriteDataFile(path, fixtures::BuildMrg(entries));
}

}  // namespace

namespace datakit {

void WriteTeleportArt(const Folders& f) {
    TaAdd(f, "KongFu3.mrg", "179", TaRing(48, 0x07FF, 0xFFFF));
    TaAdd(f, "KongFu.mrg", "002", TaRing(64, 0xFFE0, 0xFFFF));
    TaAdd(f, "KongFu4.mrg", "242", TaRing(80, 0xF81F, 0xFFFF));
}

}  // namespace datakit
