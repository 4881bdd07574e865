#pragma once
// The board and table games this client runs: the mahjong table and the Chinese chess game take their
// mini-game rows.
void WireTableGames();
void UnwireTableGames();
