// The table games' pictures in "pic\BolkGame.mrg": the card table, the chess-piece mahjong table and the
// pieces they share. Added to the archive beside whatever other steps put there.
#include "datakit.h"
#include "support/bolk_art.h"

namespace {
void WriteBolkGameArt(const datakit::Folders& f) { datakit::WriteUiArchive(f, "BolkGame.mrg", fixtures::BolkGameEntries()); }
const bool bolkArtRegistered = datakit::AddStep("table game pictures", WriteBolkGameArt);
}  // namespace
