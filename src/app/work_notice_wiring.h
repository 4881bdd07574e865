#pragma once
// The work, escort and post, player-state, practice, small-notice, pill and dice handlers' slots. They
// read the stage controller's contest flag and the game options (shell/) and the sea slice's world map
// marks, none of which the handlers or a slice may include, so they are joined here.
void WireWorkNotices();
void UnwireWorkNotices();
