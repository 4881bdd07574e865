#pragma once
// The chat road's hooks: the chat windows' view of the client options and the own character, the item
// names of links, the double click's private target and the channel button's services.

// Points the chat windows at the options and the stage controller; called when the game windows stand.
void WireChat();
// Leaves the chat windows without options (the options object may go before them).
void UnwireChat();
