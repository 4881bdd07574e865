#pragma once
// The children's answers that only the shell's options and the handlers' name rules know (the name
// switch, the recycled and restricted items, the own filter flags, the purchase goods, an acceptable
// child name), and the child window's own wiring, installed and removed together.
void WireChildren();
void UnwireChildren();
