/*
 * Holds the single FighterBonus, built on first use and shared by callers.
 */
#include "battle/fighter_bonus.h"

FighterBonus& TheFighterBonus() {
    static FighterBonus bonus;
    return bonus;
}
