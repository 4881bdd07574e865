#pragma once
// The list window's view of the options and the own character: the friends list of the friends-on-line
// list and the medicine box. Called when the game windows stand; undone before the options go.
void WireListWindow();
void UnwireListWindow();
