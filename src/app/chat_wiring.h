#pragma once
// The chat road's hooks: the chat windows' view of the client options and the own character, the item
// names of links, the double click's private target, the channel button's services, what a chat line
// costs and where it goes, and the command panel's view of the scene and the pointer.
#include <cstdint>
#include <string>

// Points the chat windows at the options and the stage controller; called when the game windows stand.
void WireChat();
// The player becomes the private-talk target of the window the player talks through: the ship control
// window when it shows, else the team battle's window when it shows and the control panel does not,
// else the control panel when it shows.
void ChooseTalkTarget(int32_t playerId);
// Leaves the chat windows without options (the options object may go before them).
void UnwireChat();

// The stage controller's forbidden-word test: the banned-word list, lifted on the worlds 201..400.
bool HasForbiddenWordNow(const std::string& text);
