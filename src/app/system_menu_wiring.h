#pragma once
// The options window, the system menu and its panel button, the help and prize pictures, the region map
// and the screenshot (Alt+P) with its companion file.
class TForm1;
void WireSystemMenu(TForm1& form), UnwireSystemMenu();  // system_menu_wiring.cpp
// The panel's system buttons this wiring answers (1 the character panel, 4 the system menu); false
// for the others.
bool PressSystemPanelButton(int index);
// Alt+P: the screenshot, its companion file first. Returns the picture's path ("" when none was taken).
#include <filesystem>
std::filesystem::path TakeScreenshot();
