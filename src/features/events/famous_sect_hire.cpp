#include "features/events/famous_sect_hire.h"

std::array<FamousSectHireEntry, FamousSectHireTable::Count>& FamousSectHireTable::Entries() {
    static std::array<FamousSectHireEntry, Count> entries;
    return entries;
}

const FamousSectHireEntry* FamousSectHireTable::FindByNumber(int32_t number) {
    // An unfilled entry holds 0, which a caption number below 100 would otherwise match.
    if (number == 0) return nullptr;
    for (const FamousSectHireEntry& e : Entries())
        if (e.number == number) return &e;
    return nullptr;
}
