#pragma once
// The martial-arts panel's reach into the client: the control panel's martial-arts button, the rebuild
// that the character and the handlers ask for, and the battle's hot keys that read the panel's lists.
void WireArtsPanel();
void UnwireArtsPanel();
// Rebuilds the panel's lists from the character; nothing when the panel is not made.
void RebuildMartialArtsPanel();
// The control panel's martial-arts button: a merchant is refused; otherwise the panel takes the focus,
// rebuilds, and the side panels make way.
void PressMartialArtsButton();
