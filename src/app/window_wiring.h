#pragma once
// What the shared windows of the game stage read of the game: the chat channel button's channel limits,
// the talk window's NPC figure, the text input's nearby names and the account-action window's server
// address. Wired when the game windows stand; undone with them.
void WireWindowServices();
void UnwireWindowServices();
