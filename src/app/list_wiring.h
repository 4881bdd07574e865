#pragma once
// The list window's and the talk window's view of the options and the game stage: the friends list of
// the friends-on-line list. Called when the game windows stand; undone before the options go.
void WireListWindow();
void UnwireListWindow();
