#pragma once
// The two deck scenes on disk, with the scene handler that loads them, for the tests that take the
// player on deck: going on deck without its scene leaves the player in the sea view.
#include "base/global.h"
#include "support/font_writer.h"
#include "support/sea_deck_art.h"
#include "world/interior.h"

namespace seatest {

inline void WriteDeckScenes(const fixtures::TempDataRoot& root) {
    fixtures::WriteMrg(root.path() / "dat" / fixtures::SeaDeckLayoutArchive, fixtures::SeaDeckLayouts());
}

// The files come first: the scene handler opens its archives when it is made.
struct DeckFiles {
    fixtures::TempDataRoot root;
    DeckFiles() { WriteDeckScenes(root); }
};
struct DeckScenes : DeckFiles {
    Made<TQuen_SceneHandle> scenes;
};

}  // namespace seatest
