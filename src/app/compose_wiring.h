#pragma once
// What composition reads above the crafts slice: the headquarters beasts the handlers' stage helpers keep
// and the sea headquarters' holy beast the sea slice keeps. The slice may include neither the handlers nor
// another slice, so these facts are joined here; everything else the slice reads itself.
void WireCompositionFacts();
void UnwireCompositionFacts();
