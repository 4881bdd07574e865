#pragma once
// The scene shows: fireworks, the wedding show and the flying items, joined to the handlers, the item
// use and the windows that start them.
void WireShows();
void UnwireShows();
