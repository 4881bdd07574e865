#pragma once
// The team battle's pictures in our own art, at the frame sizes the battle draws them: the item overlays
// ("twelve51".."twelve53", 290 x 290 frames), the blink ("twelve62", 500 x 400), the mark sheets
// ("twelve_5".."twelve_7", 194 x 410), the full-screen strip ("twelve_8", 640 x 480), the own fighter's
// strip ("twelve_9", 250 x 390) and the aura ("dotaqex1", one whole picture). Each frame is a ring with a
// dot that goes round it frame by frame, in colours that follow the name. Written by the data kit in place of its small stand-ins, and by the
// team battle's tests.
#include <cstdint>
#include <string>
#include <vector>

#include "support/mrg_writer.h"

namespace fixtures {

struct TeamArtSheet {
    std::string archive, name;  // the archive under the data root, '/' separated
    int32_t frameWidth, frameHeight, frames;
};
std::vector<TeamArtSheet> TeamArtSheets();
// The entries of one archive ("pic/twelve.mrg", "pic/twelve2.mrg", "pic/Valtreen.mrg").
std::vector<MrgEntry> TeamArtEntries(const std::string& archive);
// Puts the archive's team pictures into `entries`, in place of entries of the same name.
void SwapInTeamArt(const std::string& archive, std::vector<MrgEntry>& entries);

}  // namespace fixtures
