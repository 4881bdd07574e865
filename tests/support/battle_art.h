#pragma once
// The battle screen's named pictures in our own art: paletted sheets whose colour follows the name (framed
// cells, floor tiles and bars, command buttons, windows, giants one row per frame and their effects),
// spread over nine of the ten battle picture archives (FightPic\FightPic.mrg, with "bone", belongs to the
// UI art). Folder names are written as the other writers write them ("pic"): the client finds files
// whatever their case, so "Pic" and "pic" must not become two folders. Written by the data kit and used by the battle picture tests.
#include <filesystem>
#include <string>
#include <vector>

#include "support/mrg_writer.h"

namespace fixtures {

struct BattleArtArchive {
    std::string path;  // under the data root, '/' separated ("FightPic/FightM.mrg")
    std::vector<MrgEntry> entries;
};

// One picture of the set: a sheet of `width` x `height` cut into framed cells, in colours that follow `name`.
std::string BattleArtPicture(const std::string& name, int32_t width, int32_t height, int32_t cellWidth,
                             int32_t cellHeight);
// The archives under the data root; the "Twelve" pictures share pic\twelve.mrg with the 8-bit sets, so
// they come only with withTwelve (an archive of theirs alone) or from BattleArtTwelveEntries.
std::vector<BattleArtArchive> BattleArtArchives(bool withTwelve = false);
// The sheets of the set with their cell sizes (the giants and effects hold one row of cells per frame).
struct BattleArtSheet {
    std::string path, name;
    int32_t width, height, cellWidth, cellHeight;
};
std::vector<BattleArtSheet> BattleArtSheets();
// The command strip's buttons, its menu frame and the talk window as the UI picture cache draws them
// ("Table2" .. "Table30s", "m9_004", "KBut28", "cwugon29", "TalkWin2", "TalkWin1"): appended to the last UI
// archive so that no other UI picture changes its number.
std::vector<MrgEntry> BattlePanelUiPictures();
std::vector<MrgEntry> BattleArtTwelveEntries();
void WriteBattleArt(const std::filesystem::path& dataRoot, bool withTwelve = false);

}  // namespace fixtures
