#pragma once
// The shortcut bar's item rows: the windows and managers they reach.

void WireItemRows();
void UnwireItemRows();
