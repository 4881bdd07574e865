#pragma once
// The composition recipes of dat\cmpnent.dat: 55-byte records numbered from 1 in file order (the number is
// what a composition request names, so the order is shared with the server), indexed by product item.
// One instance lives while a composition window needs it; the table holds at most 17,000 records.
#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

struct RecipeMaterial {
    uint16_t item = 0;
    int32_t quantity = 0;
};

struct RecipeRecord {
    static constexpr size_t Size = 55;
    static constexpr size_t MaterialSlots = 5;
    static constexpr size_t SkillSlots = 2;

    uint16_t product = 0;  // 0: an empty record
    std::array<RecipeMaterial, MaterialSlots> materials{};
    uint8_t level = 0;
    struct Skill {
        int32_t number = 0;
        uint16_t level = 0;
    };
    std::array<Skill, SkillSlots> skills{};
    int32_t station = 0;
    uint16_t rank = 0;
    uint8_t talismanFlag = 0;
    std::array<uint8_t, 2> carried{};

    // Reads one record from exactly Size bytes.
    static RecipeRecord Read(std::string_view bytes);
    // The materials up to the first quantity 0, and the skills up to the first level 0.
    size_t MaterialCount() const;
    size_t SkillCount() const;
};

class TVosk_ComPos {
public:
    static constexpr int32_t Capacity = 17000;

    // Reads DataRoot + dat\cmpnent.dat; a missing file shows its message box and leaves the table empty.
    TVosk_ComPos();
    // A table over a file image (tests, tools).
    explicit TVosk_ComPos(std::string_view image);
    ~TVosk_ComPos();

    void LoadFromFile();
    // Records from the image: its size div 55, at most Capacity (the rest is logged and left out); the
    // index names the last record of each product.
    void LoadFromImage(std::string_view image);

    int32_t RecordCount() const { return count; }
    // The record number of the product's recipe, 0 when none (product 0 never has one).
    int32_t RecordOf(uint32_t product) const { return product >= 1 && product <= 0xFFFF ? index[product] : 0; }
    // Record n (1..count); nullptr outside.
    const RecipeRecord* Record(int32_t n) const;
    // The product's recipe, nullptr when none.
    const RecipeRecord* RecipeOf(uint32_t product) const { return Record(RecordOf(product)); }

private:
    std::vector<RecipeRecord> records;
    std::vector<uint16_t> index = std::vector<uint16_t>(65536, 0);
    int32_t count = 0;
};

// Skill numbers of the recipes: below 10000 a martial art, from 10000 a role attribute.
namespace recipeskill {
// The attribute code the number is compared as: 2 x (s div 10) - 37810.
int32_t AttributeCode(int32_t s);
// The recipe grade of a first skill number: 0, 1, 2, 3, 21, 22 or 23.
int32_t RecipeGrade(int32_t s);
// The skill's display name ("" when it has none) and the separator before its level.
std::string DisplayName(int32_t s);
std::string LevelSeparator(int32_t s);
}  // namespace recipeskill
