#pragma once
// Our own artwork for the number lottery's draw: the window "lote10" with its track and result row, the
// drum sheet "lote07" (ten 84 x 63 frames, the drum turning), the rolling ball "lote09" (eight 35 x 35
// frames), the stopped ball "lote08" (37 x 24) and the number strip "lote_k1" (number n is the 25 x 24
// cell at n x 25, digits drawn in a small block font). Written as pic\menu10.mrg.
#include <filesystem>
#include <vector>

#include "support/mrg_writer.h"

namespace fixtures {

std::vector<MrgEntry> LotteryDrawPictures();
void WriteLotteryDrawArchive(const std::filesystem::path& dataRoot);

}  // namespace fixtures
