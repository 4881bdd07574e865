/*
 * Reads the exchange recipes from their data file, checks them against a player and builds the
 * request for one. ReadExchangeRecipes parses and validates a file image and throws on bad data;
 * LoadExchangeRecipes wraps it and turns that exception into a log line and a false result.
 * FilterExchangeRecipes lists a tab, using CanExchange for a single exchange, while CheckQuantity
 * makes the stricter test for a chosen quantity. The player is seen only through ExchangeSubject,
 * so nothing here changes what the player holds.
 */
#include "events/exchange_recipes.h"

#include "base/bytes.h"
#include "base/filelog.h"
#include "base/gbk.h"
#include "media/zor_file.h"
#include "platform/files.h"

namespace {

constexpr std::string_view ExchangeFile = "dat\\Exchange.dat";
constexpr int64_t ExchangeUnitsPerHour = 48;

[[noreturn]] void ExFail(size_t record, std::string_view what) {
    // Records are counted from 1 in the message, so index 0 is reported as record 1.
    throw ExchangeDataError(std::string(ExchangeFile) + ": record " + std::to_string(record + 1) + ": " +
                            std::string(what));
}

}  // namespace

std::vector<ExchangeRecipe> ReadExchangeRecipes(std::string_view file) {
    bytes::Cursor in(file);
    in.Skip(2);
    const uint16_t n = in.U16();
    if (in.Overrun()) throw ExchangeDataError(std::string(ExchangeFile) + ": shorter than its header");
    // Tested before anything is reserved or read. A record takes 2 + 1 + 5 * 5 + 2 + 1 + 4 * 3 + 4
    // = 47 bytes, so a count of 2 needs 94 bytes after the header; further bytes are ignored.
    if (in.Remaining() < size_t{n} * ExchangeRecipeBytes)
        throw ExchangeDataError(std::string(ExchangeFile) + ": shorter than its count");
    std::vector<ExchangeRecipe> recipes;
    recipes.reserve(n);
    for (size_t i = 0; i < n; ++i) {
        ExchangeRecipe r;
        r.id = in.U16();
        r.tab = in.U8();
        for (ExchangeCondition& c : r.conditions) {
            c.type = in.U8();
            c.value = in.U32();
        }
        r.product = in.U16();
        r.productCount = in.U8();
        for (ExchangeIngredient& g : r.ingredients) {
            g.item = in.U16();
            g.count = in.U8();
        }
        r.money = in.U32();
        in.Require();
        for (const ExchangeCondition& c : r.conditions) {
            // The product is taken in 64 bits so that it can't wrap before the comparison. The
            // largest value that passes is 89478485, whose product is 4294967280.
            if (c.type == 1 && int64_t{c.value} * ExchangeUnitsPerHour > 0xFFFFFFFFll) ExFail(i, "online hours too large");
            if (c.type == 5 && c.value > 0xFFFF) ExFail(i, "task item above 65535");
        }
        recipes.push_back(r);
    }
    return recipes;
}

bool LoadExchangeRecipes(std::vector<ExchangeRecipe>& out, std::string* error) {
    out.clear();
    const auto path = ResolveDataPath(ExchangeFile);
    // A missing file counts as success with an empty list, and `error` is left untouched.
    if (!path) return true;
    std::string why;
    std::string data;
    if (!platform::ReadWholeFile(*path, data)) {
        why = std::string(ExchangeFile) + ": cannot be read";
    } else {
        try {
            out = ReadExchangeRecipes(data);
            return true;
        } catch (const ExchangeDataError& e) {
            why = e.what();
        }
    }
    out.clear();
    LogError("item exchange: " + why);
    if (error) *error = why;
    return false;
}

std::string ExchangeTabName(int32_t tab) {
    static const std::array<const std::string*, 7> names{&"丹药"_gbk, &"道具"_gbk, &"原料"_gbk, &"秘笈"_gbk,
                                                         &"活动"_gbk, &"其他"_gbk, &"装备"_gbk};
    if (tab < 1 || tab > ExchangeTabs) return {};
    return *names[static_cast<size_t>(tab - 1)];
}

std::string ExchangeConditionText(const ExchangeRecipe& recipe) {
    std::string out;
    for (const ExchangeCondition& c : recipe.conditions) {
        std::string part;
        switch (c.type) {
        case 1: part = "上线时数"_gbk + std::to_string(c.value); break;
        case 2: part = "实战经验"_gbk + std::to_string(c.value); break;
        case 3: part = "名声"_gbk + std::to_string(c.value); break;
        case 4: part = "江湖历练"_gbk + std::to_string(c.value); break;
        case 5: part = "完成某特定任务"_gbk; break;
        // Continues the loop over the conditions, not just the switch, so an unused slot adds
        // neither text nor a separator. Types 1 (value 10), 0 and 5 give "上线时数10_完成某特定任务".
        default: continue;
        }
        if (!out.empty()) out += '_';
        out += part;
    }
    return out;
}

bool ExchangeConditionMet(const ExchangeCondition& c, const ExchangeSubject& who) {
    const int64_t v = c.value;
    switch (c.type) {
    // Hours are compared in 75-second units, 48 to the hour: a condition of 2 hours needs 96
    // units.
    case 1: return who.OnlineUnits() >= ExchangeUnitsPerHour * v;
    case 2: return who.CombatExperience() >= v;
    case 3: return who.Reputation() >= v;
    case 4: return who.JianghuExperience() >= v;
    // Value 0 names no item and is met by anyone. The range test keeps the cast from cutting a
    // larger number down to some other item's id.
    case 5: return v == 0 || (v <= 0xFFFF && who.TaskItemUses(static_cast<uint16_t>(v)) > 0);
    default: return true;
    }
}

bool CanExchange(const ExchangeRecipe& recipe, const ExchangeSubject& who) {
    for (const ExchangeCondition& c : recipe.conditions)
        if (!ExchangeConditionMet(c, who)) return false;
    for (const ExchangeIngredient& g : recipe.ingredients)
        if (g.item != 0 && !who.Holds(g.item, g.count, false)) return false;
    return who.Money() >= int64_t{recipe.money};
}

ExchangeCheck CheckQuantity(const ExchangeRecipe& recipe, int32_t quantity, const ExchangeSubject& who) {
    // Widened first, so that the products with counts, weights and money below are formed in 64
    // bits.
    const int64_t q = quantity;
    int64_t consumedCount = 0, consumedWeight = 0;
    for (const ExchangeIngredient& g : recipe.ingredients) {
        if (g.item == 0) continue;
        const int64_t need = q * g.count;
        if (!who.ItemKnown(g.item) || !who.Holds(g.item, need, true)) return ExchangeCheck::NotMet;
        consumedCount += need;
        consumedWeight += need * who.ItemWeight(g.item);
    }
    if (who.Money() < q * int64_t{recipe.money}) return ExchangeCheck::NotMet;
    if (!who.ItemKnown(recipe.product)) return ExchangeCheck::NotMet;
    const int64_t produced = q * recipe.productCount;
    // The ingredients leave before the product arrives, so only the net load counts. For quantity
    // 2, with 3 ingredients of weight 5 and one product of weight 10 each time, a load of 100
    // becomes 100 - 30 + 20 = 90. Reaching the maximum exactly is allowed.
    if (who.CarriedWeight() - consumedWeight + produced * who.ItemWeight(recipe.product) > who.MaxLoad())
        return ExchangeCheck::NoRoom;
    // The same net reckoning for the number of items; ending at exactly 300 still fits.
    if (who.CarriedItems() - consumedCount + produced > ExchangeItemLimit) return ExchangeCheck::NoRoom;
    return ExchangeCheck::Ok;
}

std::string ExchangeResultText(ExchangeCheck result) {
    switch (result) {
    case ExchangeCheck::Ok: return "兑换成功"_gbk;
    case ExchangeCheck::NotMet: return "条件不符，无法兑换"_gbk;
    case ExchangeCheck::NoRoom: return "空间或负重不足，无法兑换"_gbk;
    }
    return {};
}

std::vector<const ExchangeRecipe*> FilterExchangeRecipes(const std::vector<ExchangeRecipe>& recipes, int32_t tab,
                                                         bool onlyExchangeable, const ExchangeSubject& who) {
    std::vector<const ExchangeRecipe*> list;
    // The list points into `recipes`, so it holds only while that vector lives unchanged.
    // LoadExchangeRecipes on the same vector clears it and leaves such pointers dangling.
    for (const ExchangeRecipe& r : recipes)
        if (r.tab == tab && (!onlyExchangeable || CanExchange(r, who))) list.push_back(&r);
    return list;
}

// The low byte goes first: id 0x1234 is sent as 96 0F 34 12.
std::string ExchangeRequest(uint16_t recipeId) { return bytes::Of({0x96, 0x0F, recipeId & 0xFF, recipeId >> 8}); }
