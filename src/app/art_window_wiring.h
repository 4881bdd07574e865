#pragma once
// The window steps of the self-created-art messages, the battle start and the daily login whose
// windows this client does not have yet: each leaves a line in the log, so a practice run shows which
// window the server asked for. Windows that exist are made by the handlers themselves.
void WireArtAndBattleWindows();
void UnwireArtAndBattleWindows();
