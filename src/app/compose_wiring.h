#pragma once
// What composition reads of the running client beyond the role and the panels: the scene number, the
// headquarters beasts the stage helpers keep, the weapon records, the gathering to stop and the spirit
// food to eat. The beasts' records live in the handlers' stage helpers, above the crafts slice, so these
// facts are joined here rather than in the slice.
void WireCompositionFacts();
void UnwireCompositionFacts();
