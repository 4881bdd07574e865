#pragma once
// The chat road's hooks: the chat windows' view of the client options and the own character, the item
// names of links, the double click's private target, the channel button's services, what a chat line
// costs and where it goes, and the command panel's view of the scene and the pointer.
#include <string>

// Points the chat windows at the options and the stage controller; called when the game windows stand.
void WireChat();
// Leaves the chat windows without options (the options object may go before them).
void UnwireChat();

// The stage controller's forbidden-word test: the banned-word list, lifted on the worlds 201..400.
bool HasForbiddenWordNow(const std::string& text);
