#pragma once
// What the work, escort, player-state, practice, small-notice, pill and dice handlers need of the
// layers above them (the options, the stage controller, windows not in this client yet). app/ wires
// them; an empty slot is noted once and its step is skipped.
#include <cstdint>
#include <string>
#include <vector>

#include "base/hook.h"

struct WorkNoticeHooks {
    // Automatic recycling is on (option switch 86) and the item is one the options' item menu leaves
    // unmarked: the gathered items go to the system recycling instead of the bag.
    Hook<bool(uint16_t item)> recyclesItem{"WorkNoticeHooks.recyclesItem"};
    // Another advanced tool of the same number on the third bag page takes over the broken one and the
    // advanced work carries on; false when there is none.
    Hook<bool(uint16_t tool)> continueAdvancedWork{"WorkNoticeHooks.continueAdvancedWork"};
    // The stage controller's contest flag (items cannot be dropped, players not attacked while set).
    Hook<void(uint8_t on)> setContestFlag{"WorkNoticeHooks.setContestFlag"};
    // A client option switch of the options (25 lottery tips, 70 partner invitations).
    Hook<bool(int32_t option)> optionOn{"WorkNoticeHooks.optionOn"};
    // The forget-skill window, when open, is marked answered and refreshed.
    Hook<void()> refreshForgetSkills{"WorkNoticeHooks.refreshForgetSkills"};
    // The dice tables: the single-player (party false) or party table opens when none of its kind is
    // open (false when one already was); a throw reaches the open single-player table (false without one).
    Hook<bool(bool party)> openDiceTable{"WorkNoticeHooks.openDiceTable"};
    Hook<bool(uint8_t d1, uint8_t d2, uint8_t d3, int32_t moneyBefore, int32_t moneyAfter)> diceThrow{
        "WorkNoticeHooks.diceThrow"};
    // The game master's locked-player list shows its lines.
    Hook<void(const std::vector<std::string>& lines)> showLockList{"WorkNoticeHooks.showLockList"};
    // A character on the scene shows the challenge mark.
    Hook<void(int32_t id)> showChallengeMark{"WorkNoticeHooks.showChallengeMark"};
};
WorkNoticeHooks& TheWorkNoticeHooks();
