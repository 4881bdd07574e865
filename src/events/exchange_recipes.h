#pragma once
// The item exchange's recipes (dat\Exchange.dat) and the checks made before an exchange is asked of the
// server: whether a recipe can be made once (its conditions, ingredients and money) and whether a
// quantity of it fits (full-use ingredients, money, the carrying load and the 300-item limit).
#include <array>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

inline constexpr size_t ExchangeRecipeBytes = 47;
inline constexpr int32_t ExchangeTabs = 7;
inline constexpr int32_t ExchangeItemLimit = 300;

struct ExchangeCondition {
    uint8_t type = 0;  // 0 none, 1 online hours, 2 combat experience, 3 reputation, 4 jianghu experience, 5 task item
    uint32_t value = 0;
};

struct ExchangeIngredient {
    uint16_t item = 0;  // 0 is an empty ingredient
    uint8_t count = 0;  // per exchange
};

struct ExchangeRecipe {
    uint16_t id = 0;
    uint8_t tab = 0;  // 1..7
    std::array<ExchangeCondition, 5> conditions{};
    uint16_t product = 0;
    uint8_t productCount = 0;
    std::array<ExchangeIngredient, 4> ingredients{};
    uint32_t money = 0;
};

struct ExchangeDataError : std::runtime_error {
    using std::runtime_error::runtime_error;
};
// The file image: a header of two bytes and a 16-bit count, then the records. A file shorter than its
// count, an online-hour value whose 48-fold overflows 32 bits or a task item above
// 65535 is an ExchangeDataError naming the record.
std::vector<ExchangeRecipe> ReadExchangeRecipes(std::string_view file);
// dat\Exchange.dat under the data root; a missing file gives no recipes. False, logged and in `error`,
// when the file is bad or cannot be read.
bool LoadExchangeRecipes(std::vector<ExchangeRecipe>& out, std::string* error = nullptr);

// The tab names, 1..7; empty for another number.
std::string ExchangeTabName(int32_t tab);
// The texts of a recipe's conditions of types 1..5 joined by "_".
std::string ExchangeConditionText(const ExchangeRecipe& recipe);

// What the checks read of the player; the window answers from the role, tests from a table.
class ExchangeSubject {
public:
    virtual ~ExchangeSubject() = default;
    virtual int64_t OnlineUnits() const = 0;  // 75-second units
    virtual int64_t CombatExperience() const = 0;
    virtual int64_t Reputation() const = 0;
    virtual int64_t JianghuExperience() const = 0;
    virtual uint8_t TaskItemUses(uint16_t item) const = 0;  // uses of the task item on the fifth page
    virtual int64_t Money() const = 0;
    // Whether at least `count` of the item are held: in any slots, or only in slots whose uses are at
    // the item's maximum.
    virtual bool Holds(uint16_t item, int64_t count, bool fullUsesOnly) const = 0;
    virtual bool ItemKnown(uint16_t item) const = 0;
    virtual int32_t ItemWeight(uint16_t item) const = 0;
    virtual int64_t CarriedWeight() const = 0;
    virtual int64_t MaxLoad() const = 0;
    virtual int64_t CarriedItems() const = 0;  // all pages
};

bool ExchangeConditionMet(const ExchangeCondition& c, const ExchangeSubject& who);
// Every condition met, every ingredient held once over, the money for one exchange.
bool CanExchange(const ExchangeRecipe& recipe, const ExchangeSubject& who);
enum class ExchangeCheck : uint8_t { Ok = 0, NotMet = 1, NoRoom = 2 };
ExchangeCheck CheckQuantity(const ExchangeRecipe& recipe, int32_t quantity, const ExchangeSubject& who);
// "兑换成功", "条件不符，无法兑换" or "空间或负重不足，无法兑换".
std::string ExchangeResultText(ExchangeCheck result);

// The recipes of the tab, in file order; with the filter on only those CanExchange allows.
std::vector<const ExchangeRecipe*> FilterExchangeRecipes(const std::vector<ExchangeRecipe>& recipes, int32_t tab,
                                                         bool onlyExchangeable, const ExchangeSubject& who);

// 0x96 0x0F, the recipe id (16-bit little-endian).
std::string ExchangeRequest(uint16_t recipeId);
