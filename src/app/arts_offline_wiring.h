#pragma once
// The offline practice window's openers: NPC service 206 and the used bag item 37368.
#include <cstdint>
#include <string_view>

// Opens the offline practice window for a used bag item ("TBolk_LogoutStudy"); false for another feature.
bool OpenOfflineStudyFeature(std::string_view what);
void WireArtsOffline();
void UnwireArtsOffline();
