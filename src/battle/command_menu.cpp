#include "battle/battle_painter.h"

// Until the menu and the talk window are built they show nothing.
void TMyImage::DrawCommandMenu() {}
void TMyImage::DrawTalkWindow() {}
