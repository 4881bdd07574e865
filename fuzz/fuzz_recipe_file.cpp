// The composition recipes, dat\cmpnent.dat: the whole input is the file. The table keeps whole records
// only and at most 17,000; the index names records inside the table; requirement fields and the list
// builds stay inside their bounds whatever the records hold.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "crafts/recipe_rules.h"
#include "features/stalls/vosk_compos.h"
#include "player/zor_items.h"

namespace {

struct Facts final : RecipeListFacts {
    int32_t HeldTool() const override { return 45236; }
    int32_t LifeSkillValue(int32_t, int32_t) const override { return 50; }
    bool HasSkillLevel(int32_t, int32_t, int32_t) const override { return true; }
    int32_t EventPhase() const override { return 3; }
    int32_t SceneNumber() const override { return 9604; }
    uint8_t BeastBranch(int32_t) const override { return 2; }
    uint8_t BeastLevel(int32_t) const override { return 255; }
    bool IsExcludedCraftItem(uint16_t) const override { return false; }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > (1u << 21)) return 0;
    const std::string_view image(reinterpret_cast<const char*>(data), size);
    const TVosk_ComPos table(image);
    const int32_t count = table.RecordCount();
    if (count < 0 || count > TVosk_ComPos::Capacity || static_cast<size_t>(count) * RecipeRecord::Size > size) __builtin_trap();
    if (table.RecordOf(0) != 0) __builtin_trap();
    for (int32_t n = 1; n <= count; ++n) {
        const RecipeRecord& r = *table.Record(n);
        if (r.MaterialCount() > RecipeRecord::MaterialSlots || r.SkillCount() > RecipeRecord::SkillSlots) __builtin_trap();
        const int32_t at = table.RecordOf(r.product);
        if (r.product != 0 && (at < n || at > count || table.Record(at)->product != r.product)) __builtin_trap();
        (void)recipeskill::DisplayName(r.skills[0].number);
        (void)BaseItemRuleOf(r.product);
    }
    static Tzor_ItemTable items;
    const Facts facts;
    for (uint16_t s : {11, 23, 96, 99, 101, 41001, 41263, 45011, 45205, 45244, 58098, 61262})
        if (BuildRecipeList(s, table, items, facts).products.size() > RecipeList::Capacity) __builtin_trap();
    return 0;
}
