/*
 * Holds the one process-wide material table, built empty on first use.
 */
#include "player/material_bag.h"

MaterialBag& TheMaterialBag() {
    static MaterialBag bag;
    return bag;
}
