// The small world-map files: with a first byte of 0 the rest is a sea mask (an archive entry or the sea-zone
// editor's file); otherwise the rest is the catalogue, the position file and the record file split by
// "\xFFQL\xFF". The mask reader never reads or writes past a mask; the catalogue reader fills only slots
// that exist, from records that lie inside the record file.
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "world/vosk_draw.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1 || size > (1u << 20)) return 0;
    const std::string_view rest(reinterpret_cast<const char*>(data) + 1, size - 1);
    if (data[0] == 0) {
        std::vector<uint8_t> mask;
        const bool ok = TVosk_Draw::ReadSeaMask(rest, mask);
        if (mask.size() != static_cast<size_t>(TVosk_Draw::SeaMaskBytes)) __builtin_trap();
        if (ok != (rest.size() <= mask.size())) __builtin_trap();
        return 0;
    }
    const size_t split = rest.find("\xFFQL\xFF");
    const std::string_view positions = rest.substr(0, split);
    const std::string_view records = split == std::string_view::npos ? std::string_view() : rest.substr(split + 4);
    std::vector<TVosk_Com> catalogue;
    const int32_t taken = TVosk_Draw::ReadCatalogue(positions, records, catalogue);
    if (catalogue.size() != static_cast<size_t>(TVosk_Draw::CatalogueSize)) __builtin_trap();
    if (taken < 0 || static_cast<size_t>(taken) > positions.size() / 8) __builtin_trap();
    for (const TVosk_Com& c : catalogue)
        if (c.Name.size() > 20 || c.SourceRect.Right != c.Width || c.SourceRect.Bottom != c.FrameHeight) __builtin_trap();
    return 0;
}
