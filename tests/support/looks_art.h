#pragma once
// Our own artwork for the characters' special looks: the special forms (41107..41112), the action
// figures (10692..10697), the figures walking beside a character (10785..10793), the special bodies'
// costumes (10772..10775) and the companion figure (20507) as figure packs, walking (w) and standing (s);
// and the two stall sign boards "vendor03" and "vendor04" and the pet's two return faces as UI pictures.
#include <vector>

#include "support/mrg_writer.h"
#include "support/sprite_writer.h"
#include "support/ui_art.h"

namespace fixtures {

std::vector<MrgEntry> LooksFigureEntries();
// The figure numbers LooksFigureEntries draws.
std::vector<int> LooksFigureNumbers();
std::vector<UiArtEntry> StallSignPictures();
// The pet's faces after an errand, "ptface1" (in good spirits) and "ptface2": four 88-pixel frames side
// by side.
std::vector<UiArtEntry> PetReturnFacePictures();
// One frame of a looks figure (8 frames per direction) and the palette of its pack, for references that
// blit the same pictures.
PackFrame LooksFigureFrame(int figure, int direction, int frame);
SpritePalette LooksFigurePalette(int figure);

}  // namespace fixtures
