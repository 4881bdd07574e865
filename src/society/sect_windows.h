#pragma once
// The sect windows the sect messages open or fill: each exists once; a message whose block the window
// cannot read leaves nothing behind.
#include <cstdint>
#include <string_view>

// Whether the named window ("TDask_MyFactionFeature", "TDask_MyFactionRecord", "TDask_MyFactionMember")
// is open now.
bool SectWindowOpen(std::string_view window);
// The feature window with its preset kind, or (kind 0) the server's feature values.
void ShowSectFeatures(uint8_t kind, std::string_view values);
// The rules window in mode 1 (the master edits) or 2 (read only); an open one takes the new block.
void ShowSectRules(int32_t mode, std::string_view rules);
// The member window in mode 1 (the master's) or 2 with the status payload.
void ShowSectMembers(int32_t mode, std::string_view status);
// The sect notes window; the master may edit them.
void ShowSectRecords(std::string_view notes);
