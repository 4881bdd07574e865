// The pet shark games' pictures (training, feeding, race) added to "pic\BolkGame.mrg".
#include "datakit.h"
#include "support/shark_game_art.h"

namespace {
void WriteSharkGameArt(const datakit::Folders& f) { datakit::WriteUiArchive(f, "BolkGame.mrg", fixtures::SharkGameEntries()); }
const bool sharkGameArtRegistered = datakit::AddStep("shark game pictures", WriteSharkGameArt);
}  // namespace
