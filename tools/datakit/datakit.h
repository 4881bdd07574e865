#pragma once
// Each file of the data kit registers the steps that write its part of the data folder; main runs them
// all in registration order. root/vizud is the program folder, root/share the data folder.
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "support/mrg_writer.h"

namespace datakit {

struct Folders {
    std::filesystem::path root;     // the folder given on the command line
    std::filesystem::path program;  // root/vizud
    std::filesystem::path data;     // root/share
};

using Step = std::function<void(const Folders&)>;

// Writes a file of the data folder, making its folders; throws when it cannot.
void WriteDataFile(const std::filesystem::path& file, const std::string& bytes);

// Adds pictures to one of the client's shared picture archives (pic\menu6.mrg, pic\rtmenu2.mrg, the
// training games' pic\DaskGame.mrg...) and writes it again with everything added so far: several windows'
// or games' pictures share an archive, and a step that wrote the archive alone would drop the others'.
// A name already added keeps its first picture (games that share a frame strip each bring one).
void WriteUiArchive(const Folders& f, const std::string& archive, std::vector<fixtures::MrgEntry> entries);

// The entries of an archive already written (none when the file is absent), to add to it in place.
std::vector<fixtures::MrgEntry> ReadArchiveEntries(const std::filesystem::path& file);

// --- the carriage station of the start map (cart_npc_kit.cpp): its keepers' cells, names (GBK) and the
// scene effect each runs ---
struct CartStationKeeper {
    int32_t x, y;
    std::string name;
    std::string effect;
};
std::vector<CartStationKeeper> CartStationKeepers();
// --- the reel machine's, zodiac's and 0-31 lottery's keepers on the start map (reels_kit.cpp) ---
std::vector<CartStationKeeper> ReelKeepers();

// The [Keys] InteriorKinds value of the Setting.ini the data kit writes (startup_files.cpp), with which it
// also writes the interior kind files.
std::string InteriorKindsSetting();

// Returns true so it can initialise a static: `static bool registered = datakit::AddStep("fonts", WriteFonts);`
bool AddStep(const std::string& name, Step step);

}  // namespace datakit
