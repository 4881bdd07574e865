// The odd-or-even dice game's archives: "pic\GambleB2.mrg", "pic\Gamble2.mrg" and "pic\Gamble1.mrg".
// The dice tables that share these archives add their entries to these lists.
#include "datakit.h"
#include "support/mrg_writer.h"
#include "support/oddevengame_art.h"

namespace datakit {
// The dice tables' entries (dice_art.cpp).
std::vector<fixtures::MrgEntry> NpcDiceSpriteEntries();
std::vector<fixtures::MrgEntry> DiceBoardEntries();
std::vector<fixtures::MrgEntry> TeamDiceEntries();
}  // namespace datakit

namespace {

void WriteGambleArchives(const datakit::Folders& f) {
    std::vector<fixtures::MrgEntry> backgrounds, dice, buttons;
    // --- odd-or-even dice ---
    for (auto& e : fixtures::OddEvenBackgroundEntries()) backgrounds.push_back(std::move(e));
    for (auto& e : fixtures::OddEvenDiceEntries()) dice.push_back(std::move(e));
    // Its leave buttons are the dice tables' labelled ones, below.
    // --- end of odd-or-even dice ---
    // --- the NPC and team dice tables ---
    for (auto& e : datakit::NpcDiceSpriteEntries()) buttons.push_back(std::move(e));
    for (auto& e : datakit::TeamDiceEntries()) dice.push_back(std::move(e));
    datakit::WriteDataFile(f.data / "pic" / "GambleBG.mrg", fixtures::BuildMrg(datakit::DiceBoardEntries()));
    // --- end of the dice tables ---
    datakit::WriteDataFile(f.data / "pic" / "GambleB2.mrg", fixtures::BuildMrg(backgrounds));
    datakit::WriteDataFile(f.data / "pic" / "Gamble2.mrg", fixtures::BuildMrg(dice));
    datakit::WriteDataFile(f.data / "pic" / "Gamble1.mrg", fixtures::BuildMrg(buttons));
    datakit::WriteUiArchive(f, "menu10.mrg", fixtures::OddEvenChoicePictures());
}

bool registered = datakit::AddStep("odd-or-even dice archives", WriteGambleArchives);

}  // namespace
