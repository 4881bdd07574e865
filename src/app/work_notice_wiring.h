#pragma once
// The work, escort and post, player-state, practice, small-notice, pill and dice handlers' slots.
void WireWorkNotices();
void UnwireWorkNotices();
