#pragma once
// The own bag's, equipment's and shortcut bar's reach into the options, the windows, the pointer, the
// battle and the request builders (the role's host, app/role_host.h).
void WireBag();
// The ground items' step into the bag window (part of WireBag).
void WireGroundItems();
// What the control panel's bag button runs: packs the pages and opens the bag window.
void OpenBagWindow();
// Once the game windows are made: the bag's right click goes to the item-use road and the control
// panel's system buttons to their windows.
void WireBagWindows();
// The six panel buttons on the right edge (first link only), and their freeing with the game windows.
void BuildSysButtons();
void FreeSysButtons();
// Queues the six panel buttons for showing (a battle's end brings them back).
void QueueShowSysButtons();
// The column goes while a mini-game or a dice table has the screen.
void QueueHideSysButtons();
