#pragma once
// Writers of the martial-arts data for tests, fuzz seeds and the data kit: the name, learning and
// attribute tables, self-created art records, effect entries of the effect archives and the effect
// pictures (glowing shapes in columns of square frames).
#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "martial/kf_script.h"
#include "martial/quen_kf_unit.h"

namespace fixtures {

// A table file: the uint16 count, then the records as given (the count may lie on purpose).
std::string KfTableFile(uint16_t count, const std::vector<std::string>& records);
std::string KfTableFile(const std::vector<std::string>& records);
std::string KfNameRecord(int32_t number, std::string_view name);
std::string KfAttrRecord(const SkillAttrRecord& r);
std::string KfLearnRecord(const LearnRecord& r);
std::string KfSelfCreatedRecord(const SelfCreatedArt& r);

// An effect entry from its script; the page count is the script's LastPage + 1 unless pages says more
// or fewer on purpose (-1: as the script holds).
std::string KfEffectEntry(const TFileType& script, std::array<uint8_t, 3> header = {}, int32_t lastPage = -1);
// A script of one sprite per page named picture, frames of size × size from the column, `pages` pages.
TFileType KfSimpleScript(uint8_t type, uint8_t loopPage, int32_t pages, const std::string& picture, int32_t size,
                         int32_t framesInPicture);

// A glowing disc of the tone, one square frame of `size` per frame, growing and fading down the column.
std::string KfGlowPicture(int32_t size, int32_t frames, uint32_t tone);

// The arts of the standard data: a few dozen, the arts of the edge cases among them.
std::vector<SkillNameRecord> KfStandardNames();
std::vector<SkillAttrRecord> KfStandardAttrs();
std::vector<LearnRecord> KfStandardLearn();

// Writes dat\KFName.dat, dat\KFLearn.dat, dat\KFAtr.dat, the effect archives dat\KKF*.dat and the
// effect pictures pic\KongFu*.mrg under the data root.
void WriteKfData(const std::filesystem::path& dataRoot);

}  // namespace fixtures
