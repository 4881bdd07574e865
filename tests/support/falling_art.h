#pragma once
// The pictures of the catch-the-falling game, the needle game and the falling-ball duel, in our own
// artwork, by the archive each belongs to. Several archives are shared with other games: the data kit
// adds these entries to them.
#include <vector>

#include "support/mrg_writer.h"

namespace fixtures {

// Catch-the-falling: "pic\CatchMan.mrg" (the 640 x 480 field), "pic\CatchMp.mrg" (the catcher's eleven
// poses, 60 x 90, and variant 0's figures), "pic\ItemNpc1.mrg" / "pic\ItemNpc2.mrg" (variants 1, 2 and 4)
// and "pic\KongFu9.mrg" (variant 3). Figures are 40 x 40.
std::vector<MrgEntry> CatchManFieldEntries();
std::vector<MrgEntry> CatchManCatcherEntries();
std::vector<MrgEntry> CatchManItemNpc1Entries();
std::vector<MrgEntry> CatchManItemNpc2Entries();
std::vector<MrgEntry> CatchManKongFuEntries();

// The needle game: "Pic\DaskGB2.mrg" (the 800 x 600 picture with the groove), "Pic\DaskGame2.mrg" (the
// counter, the bee sheet of 100 x 100 cells, the failure picture, the checkpoint marks and the needle),
// "Pic\CatchPic.mrg" (the two hit pictures) and "Pic\DaskGame3.mrg" (the three creatures' sheets).
std::vector<MrgEntry> CarveBeeBackgroundEntries();
std::vector<MrgEntry> CarveBeeSpriteEntries();
std::vector<MrgEntry> CarveBeeHitEntries();
std::vector<MrgEntry> CarveBeeCreatureEntries();

// The falling-ball duel: "Pic\DaskGB3.mrg" (the 640 x 480 field with both wells), "Pic\DaskGame3.mrg" (the
// seven colours, 25 x 50 two frames, and the four blasts, 140 x 150 six frames) and "Pic\DaskGame4.mrg"
// (the stone).
std::vector<MrgEntry> MagicBallBackgroundEntries();
std::vector<MrgEntry> MagicBallSpriteEntries();
std::vector<MrgEntry> MagicBallStoneEntries();

}  // namespace fixtures
