#pragma once
// Our own artwork for the character panels, the stunt-point window, the rebirth attribute window and the
// small confirmation window: the panel background "inf007", the four state pictures and their figure
// strips, the page arrows, the add buttons, the rebirth window "bne001" and the OK and Cancel faces.
// Written as pic\menu7.mrg (the data kit adds them to that archive's other pictures).
#include <filesystem>
#include <vector>

#include "support/mrg_writer.h"

namespace fixtures {

std::vector<MrgEntry> CharPanelPictures();
void WriteCharPanelArchive(const std::filesystem::path& dataRoot);

}  // namespace fixtures
