#pragma once
// The cross-server game list's name rule, which lives in handlers/.
void WireCrossServer();
void UnwireCrossServer();
