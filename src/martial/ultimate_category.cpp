/*
 * Matches a skill id against a fixed table and writes the paired category through the caller's
 * reference.
 */
#include "martial/ultimate_category.h"

#include <array>
#include <utility>

namespace {
// Skill 5506 is deliberately absent: it keeps the caller's category.
constexpr std::array<std::pair<uint16_t, uint8_t>, 29> UltimateCategories{{
    {5500, 11}, {5502, 11}, {5504, 11}, {5508, 11}, {5511, 11}, {5513, 11}, {5515, 11}, {5518, 11},
    {5523, 11}, {5524, 11}, {5525, 11}, {5527, 11}, {5529, 11}, {5501, 2},  {5503, 2},  {5505, 2},
    {5512, 2},  {5514, 2},  {5516, 2},  {5526, 2},  {5507, 0},  {5517, 0},  {5509, 3},  {5519, 3},
    {5528, 3},  {5510, 4},  {5520, 4},  {5521, 4},  {5522, 1},
}};
} // namespace

void GetUltimateSkillCategory(uint16_t skillId, uint8_t& category) {
    // Each id occurs once in the table, so entry order does not matter: 5510 gives 4, while 5506
    // matches nothing and leaves the byte untouched.
    for (const auto& [skill, cat] : UltimateCategories)
        if (skill == skillId) {
            category = cat;
            return;
        }
}
