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

namespace fixtures {

// The records as the writers take them: plain fields in file order, the writers' own (the data kit may
// not see the client's records).
struct KfNameSpec {
    int32_t Number = 0;
    std::string Name;  // at most 30 bytes
};
struct KfAttrSpec {
    int32_t Number = 0;
    uint8_t ArtClass = 0;
    std::array<uint8_t, 3> Categories{};
    float StrengthFactor = 0, StrengthExponent = 0, StrengthOffset = 0;
    int16_t CommandValue = 0;
    uint8_t SpecialClass = 0, ArtKind = 0, UltimateFlag = 0;
};
struct KfLearnSpec {
    uint16_t Number = 0;
    uint16_t Sect = 0;
    uint8_t SexRule = 0;
    int16_t MinGoodEvil = 0, MaxGoodEvil = 0;
    uint8_t ForbiddenSkill = 0;
    std::array<uint8_t, 3> SkillCodes{}, SkillLevels{};
    std::array<uint8_t, 2> BasicCodes{};
    std::array<uint16_t, 2> BasicLevels{};
    std::array<uint16_t, 3> PrereqArts{}, PrereqLevels{};
    std::array<uint8_t, 8> AttrCodes{};
    std::array<int32_t, 8> AttrValues{};
    int32_t ItemLow = 0, ItemHigh = 0;
};
// One self-created art in the 24-byte layout the server sends.
struct KfSelfCreatedSpec {
    uint16_t Number = 0;
    uint8_t BaseIndex = 0;
    uint8_t Kept = 0;
    std::array<uint8_t, 4> Layers{};
    uint8_t Sound = 0;
    std::string Name;  // at most 14 bytes
};
// An effect script: pages of sprites (and 77-byte extra records), the speed and the two sounds.
struct KfSpriteSpec {
    int16_t XOffset = 0, YOffset = 0;
    uint8_t NeedsPicture = 0;
    std::string Name;  // at most 50 bytes
    uint16_t PictureSlot = 0;
    uint8_t Reserved = 0;
    int32_t Left = 0, Top = 0, Right = 0, Bottom = 0;
};
struct KfPageSpec {
    std::vector<KfSpriteSpec> Sprites;
    std::vector<std::string> Extras;
};
struct KfScriptSpec {
    uint8_t LastPage = 0;
    std::vector<KfPageSpec> Pages;
    int16_t Speed = -1;
    uint8_t EffectType = 0;
    std::string Sound1, Sound2;  // at most 60 bytes
    int16_t Sound1Page = -1, Sound2Page = -1;
    uint8_t LoopPage = 0;
};

// A table file: the uint16 count, then the records as given (the count may lie on purpose).
std::string KfTableFile(uint16_t count, const std::vector<std::string>& records);
std::string KfTableFile(const std::vector<std::string>& records);
std::string KfNameRecord(int32_t number, std::string_view name);
std::string KfAttrRecord(const KfAttrSpec& r);
std::string KfLearnRecord(const KfLearnSpec& r);
std::string KfSelfCreatedRecord(const KfSelfCreatedSpec& r);

// An effect entry from its script; the page count is the script's LastPage + 1 unless pages says more
// or fewer on purpose (-1: as the script holds).
std::string KfEffectEntry(const KfScriptSpec& script, std::array<uint8_t, 3> header = {}, int32_t lastPage = -1);
// A script of one sprite per page named picture, frames of size × size from the column, `pages` pages.
KfScriptSpec KfSimpleScript(uint8_t type, uint8_t loopPage, int32_t pages, const std::string& picture, int32_t size,
                         int32_t framesInPicture);

// A glowing disc of the tone, one square frame of `size` per frame, growing and fading down the column.
std::string KfGlowPicture(int32_t size, int32_t frames, uint32_t tone);

// The arts of the standard data: a few dozen, the arts of the edge cases among them.
std::vector<KfNameSpec> KfStandardNames();
std::vector<KfAttrSpec> KfStandardAttrs();
std::vector<KfLearnSpec> KfStandardLearn();

// Writes dat\KFName.dat, dat\KFLearn.dat, dat\KFAtr.dat, the effect archives dat\KKF*.dat and the
// effect pictures pic\KongFu*.mrg under the data root.
void WriteKfData(const std::filesystem::path& dataRoot);

}  // namespace fixtures
