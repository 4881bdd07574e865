/*
 * Keeps the latest shower's data as received and counts the launches.
 */
#include "features/shows/gush_items.h"

#include "base/global.h"

TBolk_GushItemMrg::~TBolk_GushItemMrg() { forget<TBolk_GushItemMrg>(this); }

void TBolk_GushItemMrg::LaunchFromMessage(std::string_view data) {
    lastData = std::string(data);
    ++launchCount;
}
