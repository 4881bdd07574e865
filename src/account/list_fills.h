#pragma once
// FillListWindow: sets the shared list window up for one list kind, fills its lines and shows it. Server
// lists pass the body of their message (after the type byte, and after the sub-code byte where there is
// one); client choice lists are kind 255 with a sub-kind 100..138 and a text the caller built, or
// nothing. An unknown kind does nothing. Every entry reader stops at the end of the body and never shows
// an entry cut short.
//
// What the fills read that lives elsewhere (the shipyard's names, the options' friend and shop lists, the
// children's load, the medicine chest) comes through ListFillSources, wired by app/; an unset source gives
// nothing.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>
#include "base/hook.h"

struct ListFillSources {
    Hook<std::string(uint8_t kind)> shipKindName{"ListFillSources.shipKindName"};       // 1-based
    Hook<std::string(uint8_t code)> shipEquipmentName{"ListFillSources.shipEquipmentName"};  // "" for an unknown code
    Hook<std::vector<std::string>()> friendNames{"ListFillSources.friendNames"};
    Hook<std::vector<uint16_t>()> childShopItems{"ListFillSources.childShopItems"};
    Hook<int32_t()> childTotalItemWeight{"ListFillSources.childTotalItemWeight"};
    Hook<int32_t()> childUsedSlots{"ListFillSources.childUsedSlots"};
    // The command panel's answer to a sect name prompt (request 1..4).
    Hook<void(int32_t request, bool ok, const std::string& name)> sectNameAnswer{"ListFillSources.sectNameAnswer"};
};
ListFillSources& TheListFillSources();

void FillListWindow(uint8_t kind, uint8_t subKind, std::string_view data);

// The sect request whose list or name prompt the sect window waits for (111 members, 112 apprentices;
// 1..4 the name prompts); the sect window sets it and the list fills clear it.
int32_t& PendingSectRequest();

// Column formats of the lists: pad with blanks to `width` bytes; longer texts are kept whole.
std::string PadRight(std::string_view text, size_t width);
std::string PadLeft(std::string_view text, size_t width);
// The scrolling choice list the tools and the item-use code open: "cwugon2" at (280, 140), 326 high, the
// title in colour 2113 at y 42, lines in colour 31. Open resets and places it; Show shows the lines
// added meanwhile in 20-pixel rows from y 58.
class TDask_Form;
void OpenChoiceList(TDask_Form& list, int32_t width, const std::string& title);
void ShowChoiceList(TDask_Form& list);
// The own character is its sect's master, or holds an officer place of rank 1..maxRank.
bool IsOwnSectMaster();
bool IsOwnSectOfficer(int32_t maxRank);
