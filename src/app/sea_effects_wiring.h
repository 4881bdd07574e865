#pragma once
// The sea-battle effects' wiring: the client option that draws jumping numbers with picture digits.
void WireSeaEffects();
void UnwireSeaEffects();
