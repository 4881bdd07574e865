#pragma once
// The character panels' rules that do not depend on a window: page turning, the status list and its
// lines, the names, the percentages and the sect warnings.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace infopanel {

// 0 advanced entries: mode 0 (pages 6 and 7 skipped); 1..11: mode 1 (page 7 skipped); 12 or more: mode 2.
uint8_t AdvancedMode(int32_t count);
int32_t NextPage(int32_t page, uint8_t mode, int32_t lastPage);
int32_t PrevPage(int32_t page, uint8_t mode);

// Statuses 1..27 except 13 and 14 in order, then 14, then 13, then 103 and 104 while pregnant, then 105.
std::vector<int32_t> BuildStatusList(const std::array<int16_t, 28>& statuses, double pregnancyStart,
                                     double pregnancyPossible);
std::string StatusLineText(int32_t entry, const std::array<int16_t, 28>& statuses, double pregnancyStart,
                           double pregnancyPossible);
// A date-time (days since 1899-12-30) as "yyyy/m/d,hh:mm".
std::string DateText(double dateTime);

// Empty for a number without a name.
const std::string& StatusName(int32_t status);
const std::string& LifeSkillName(int32_t skill);  // 1..11
const std::string& BasicArtName(int32_t entry);   // 0..14
const std::string& SectSkillName(int32_t sect);
const std::string& RankName(int32_t rank);          // 1..4, else "无"
const std::string& OfficialRankName(int32_t rank);  // 0..10
const std::string& GradeName(int32_t grade);        // 0..3

// The advanced entry's caption: empty for a life skill outside 1..11, the name for grade 0, else "(grade)name".
std::string AdvancedCaption(uint8_t grade, uint8_t skill);
// (proficiency × 100) div ((level + 4)² × 10) and " %"; empty when level and proficiency are both 0.
std::string AdvancedPercent(uint16_t level, int32_t proficiency);

// Kind 1 kill aura, 3 PK value, 4 good and evil; false for sect 0 and sects without the rule.
bool SectWarning(int32_t sect, int32_t kind, int64_t value);

}  // namespace infopanel
