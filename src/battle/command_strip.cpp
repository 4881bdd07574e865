#include "battle/battle_painter.h"

// Until the command strip is built the panel shows the menu alone.
void TMyImage::DrawCommandPanel() {
    DrawCommandStrip();
    DrawCommandMenu();
}
void TMyImage::DrawCommandStrip() {}
