#pragma once
// The start-up of the window layer, once, before the stage controller exists: the pointer controller, the
// message box, the window manager (which registers the box and gets its hooks), then the input dialog, the
// confirmation, the list window, the countdown confirmation, the friend-picker input dialog and the pop-up
// choice list, each stored in its global, registered and hidden.
void CreateSharedDialogs();
// Frees what CreateSharedDialogs made, in the reverse order (program end and tests).
void DestroySharedDialogs();
