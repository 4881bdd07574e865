#pragma once
// The house purchase and sales stalls in the running client: the stall messages open, fill and close
// their windows.
void WireHouseStalls();
void UnwireHouseStalls();
