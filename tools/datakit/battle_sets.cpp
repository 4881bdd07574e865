// The 8-bit picture sets some battles load: the cell overlays of the twelve-pillar battles
// ("twelve31".."twelve62" in pic\twelve.mrg, "twelve_1".."twelve_9" and the four snakes in
// pic\twelve2.mrg, "dotaqex1".."4" in pic\Valtreen.mrg) and the seven "Thirteen<n>s" banners of
// pic\Thirteen.mrg. Each is a small paletted picture whose colour follows its number, so the sets tell
// apart on screen.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "datakit.h"
#include "support/battle_art.h"
#include "support/mrg_writer.h"
#include "support/picture_writer.h"
#include "support/team_art.h"

namespace {

// A diamond the size of a battle cell (or a bar for the banners), colour 0 transparent around it.
std::string BsPicture(int32_t width, int32_t height, uint32_t tone, bool diamond) {
    const std::vector<uint16_t> palette = {0, static_cast<uint16_t>(0x0841 + (tone * 0x1F37) % 0xF7BE),
                                           static_cast<uint16_t>(0x39E7 + (tone * 0x0A51) % 0xC000)};
    std::vector<uint8_t> indices(static_cast<size_t>(width * height), 0);
    for (int32_t y = 0; y < height; ++y)
        for (int32_t x = 0; x < width; ++x) {
            const int32_t dx = 2 * x - width + 1, dy = 2 * y - height + 1;
            const bool inside = !diamond || std::abs(dx) * height + std::abs(dy) * width <= width * height;
            if (!inside) continue;
            indices[static_cast<size_t>(y * width + x)] = (x + y) % 7 == 0 ? 2 : 1;
        }
    return fixtures::RlePictureEntry(width, height, 0, 0, palette, indices);
}

void BsWriteBattleSets(const datakit::Folders& f) {
    std::vector<fixtures::MrgEntry> twelve, twelve2, dota, thirteen;
    for (int n = 31; n <= 62; ++n) twelve.push_back({"twelve" + std::to_string(n), BsPicture(64, 32, static_cast<uint32_t>(n), true)});
    // The battle screen's "Twelve" pictures live in the same file (Pic\Twelve.mrg).
    for (auto& entry : fixtures::BattleArtTwelveEntries()) twelve.push_back(std::move(entry));
    for (int n = 1; n <= 9; ++n) twelve2.push_back({"twelve_" + std::to_string(n), BsPicture(64, 32, static_cast<uint32_t>(100 + n), true)});
    for (int n = 1; n <= 4; ++n) twelve2.push_back({"Snake" + std::to_string(n), BsPicture(48, 24, static_cast<uint32_t>(200 + n), false)});
    for (int n = 1; n <= 4; ++n) dota.push_back({"dotaqex" + std::to_string(n), BsPicture(40, 40, static_cast<uint32_t>(300 + n), true)});
    for (int n = 1; n <= 7; ++n)
        thirteen.push_back({"Thirteen" + std::to_string(n) + "s", BsPicture(96, 20, static_cast<uint32_t>(400 + n), false)});
    // --- the team battle's pictures ---
    // The team battle draws these as strips of large frames: the kit's small stand-ins give way to them.
    fixtures::SwapInTeamArt("pic/twelve.mrg", twelve);
    fixtures::SwapInTeamArt("pic/twelve2.mrg", twelve2);
    fixtures::SwapInTeamArt("pic/Valtreen.mrg", dota);
    // --- end of the team battle's pictures ---
    fixtures::WriteMrg(f.data / "pic" / "twelve.mrg", std::move(twelve));
    fixtures::WriteMrg(f.data / "pic" / "twelve2.mrg", std::move(twelve2));
    fixtures::WriteMrg(f.data / "pic" / "Valtreen.mrg", std::move(dota));
    fixtures::WriteMrg(f.data / "pic" / "Thirteen.mrg", std::move(thirteen));
}

const bool bsRegistered = datakit::AddStep("battle picture sets", BsWriteBattleSets);

}  // namespace
