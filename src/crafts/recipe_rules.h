#pragma once
// Which recipes a composition window offers for the value it was opened on (a category, a composing tool,
// a workbench, a feature code or a practice block), the animated pointer worked with, the work skill shown
// and the free selectors. The rules are tables in recipe_rules.cpp read by one interpreter.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "features/stalls/vosk_compos.h"

class Tzor_ItemTable;

// What the rules read outside the recipe table and the item table.
class RecipeListFacts {
public:
    virtual ~RecipeListFacts() = default;
    // The number of the item the player composes with (the held tool).
    virtual int32_t HeldTool() const = 0;
    // The role's life-skill value of the group and skill (1..11), 0 when none.
    virtual int32_t LifeSkillValue(int32_t group, int32_t skill) const = 0;
    virtual bool HasSkillLevel(int32_t tier, int32_t skill, int32_t level) const = 0;
    // The event phase 1..7 (0 none) and the current scene number.
    virtual int32_t EventPhase() const = 0;
    virtual int32_t SceneNumber() const = 0;
    // Headquarters 1..8: the holy beast's branch (0 while not upgraded) and level.
    virtual uint8_t BeastBranch(int32_t hq) const = 0;
    virtual uint8_t BeastLevel(int32_t hq) const = 0;
    virtual bool IsExcludedCraftItem(uint16_t item) const = 0;
};

struct RecipeList {
    static constexpr size_t Capacity = 256;
    std::vector<uint16_t> products;
    std::vector<std::string> names;  // one line per product
    bool freeFlag = false;
    // A file name under the data root when the selector chooses one.
    std::optional<std::string> pointerFile;
    std::optional<uint8_t> workSkill;
    // An index error ended the build; the list holds what was found before it.
    bool abandoned = false;
};

RecipeList BuildRecipeList(uint16_t selector, const TVosk_ComPos& table, const Tzor_ItemTable& items,
                           const RecipeListFacts& facts);
bool IsRecipeOffered(uint16_t selector, const RecipeRecord& record, const Tzor_ItemTable& items);
// The item-table row of the record's product when it is a tool product fitting the selector, else -1;
// RangeError for a product the item table does not hold.
int32_t ToolProductItem(uint16_t selector, const RecipeRecord& record, const Tzor_ItemTable& items);
bool ProductFitsSelector(uint16_t selector, int32_t family);

// Practice recipes: products 61262..61531 and 61544..61723, thirty to a block.
bool IsPracticeProduct(uint32_t product);
struct PracticeSkill {
    int32_t group = 0, skill = 0;
};
// The block's group and skill for a practice product (or a block start); nothing outside.
std::optional<PracticeSkill> PracticeSkillOf(uint32_t product);
bool IsPracticeBlockStart(uint32_t selector);

// Products whose composition first asks for a base item from the bag: group 'D', 'E' or 'G', with the
// bag page (1 or 2) and the base item's number.
struct BaseItemRule {
    char group = 0;
    int32_t page = 0;
    uint16_t key = 0;
};
std::optional<BaseItemRule> BaseItemRuleOf(uint32_t product);

// The advanced tools of the category windows' tool aliases: 45285 composes as 45230 and so on.
int32_t CanonicalTool(int32_t tool);
