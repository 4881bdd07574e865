// The card collection's two files and the item exchange's recipe file. The first byte picks the reader
// (0 the card sets, 1 the set-count bonuses, 2 the recipes), the rest is the file. A file either loads
// whole or is refused with its own error; whatever loads, the lines, checks and requests built from it
// stay inside their fields.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "features/events/stage_events.h"
#include "events/card_files.h"
#include "events/exchange_recipes.h"

namespace {

struct FuzzExchangeSubject final : ExchangeSubject {
    int64_t OnlineUnits() const override { return 4800; }
    int64_t CombatExperience() const override { return 1'000'000; }
    int64_t Reputation() const override { return 50; }
    int64_t JianghuExperience() const override { return 50; }
    uint8_t TaskItemUses(uint16_t item) const override { return static_cast<uint8_t>(item & 1); }
    int64_t Money() const override { return 0xFFFFFFFFll; }
    bool Holds(uint16_t item, int64_t count, bool full) const override { return count <= (full ? item % 50 : item % 100); }
    bool ItemKnown(uint16_t item) const override { return item % 7 != 0; }
    int32_t ItemWeight(uint16_t item) const override { return item % 256; }
    int64_t CarriedWeight() const override { return 100; }
    int64_t MaxLoad() const override { return 5000; }
    int64_t CarriedItems() const override { return 200; }
};

void FuzzCardSets(std::string_view file) {
    std::vector<CardSetRecord> sets;
    try {
        sets = ReadCardSets(file);
    } catch (const CardDataError&) {
        return;
    }
    StageEvents events;
    for (size_t i = 0; i < events.cardFlags.size(); ++i) events.cardFlags[i] = static_cast<uint8_t>(i * 37);
    const auto names = [](uint16_t item) { return std::to_string(item); };
    for (const CardSetRecord& s : sets) {
        if (s.name.size() > 20 || s.description.size() > 160 || s.rewardAmount < 0) __builtin_trap();
        const int32_t got = CountCollected(s, &events);
        if (got < 0 || got > CountCards(s)) __builtin_trap();
        (void)CardSetLine(s, &events);
        (void)CardClaimRefusal(s, &events);
        const CardHandIn h = CheckCardHandIn(s, s.cards[13], &events, names);
        if (h.slot < 0 || h.slot > CardSlots) __builtin_trap();
    }
    (void)CountCompletedSets(sets, &events);
    for (int32_t p : SearchCardSets(sets, "1", names))
        if (p < 0 || static_cast<size_t>(p) >= sets.size()) __builtin_trap();
}

void FuzzCardBonuses(std::string_view file) {
    try {
        for (const CardBonusRecord& b : ReadCardBonuses(file)) {
            if (b.attribute1 < 1 || b.attribute1 > 23 || b.attribute2 > 23) __builtin_trap();
            (void)CardBonusLine(b);
        }
    } catch (const CardDataError&) {
    }
}

void FuzzRecipes(std::string_view file) {
    std::vector<ExchangeRecipe> recipes;
    try {
        recipes = ReadExchangeRecipes(file);
    } catch (const ExchangeDataError&) {
        return;
    }
    const FuzzExchangeSubject who;
    for (int32_t tab = 0; tab <= 8; ++tab)
        for (const ExchangeRecipe* r : FilterExchangeRecipes(recipes, tab, tab % 2 == 0, who)) {
            (void)ExchangeConditionText(*r);
            for (int32_t q : {1, 7, 99}) (void)CheckQuantity(*r, q, who);
        }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1 || size > (1u << 20)) return 0;
    const std::string_view file(reinterpret_cast<const char*>(data) + 1, size - 1);
    switch (data[0] % 3) {
    case 0: FuzzCardSets(file); break;
    case 1: FuzzCardBonuses(file); break;
    default: FuzzRecipes(file); break;
    }
    return 0;
}
