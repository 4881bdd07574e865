#pragma once
// The steps of the self-created-art messages, the battle start and the daily login that open windows
// this client does not have yet: each leaves a line in the log, so a practice run shows which window
// the server asked for. Closing a window that cannot be open needs nothing; windows that exist are made
// by the handlers themselves.
void WireArtAndBattleWindows();
void UnwireArtAndBattleWindows();
